#pragma once
// Menu states as the views decide them: which commands are enabled and
// which are checked, and the texts of the items that name a player. The
// shell applies them to the menu bar in the order they were set, so a later
// setting of the same item wins.

#include <string>
#include <utility>
#include <vector>

class MenuStates {
public:
    struct Change {
        int id;
        bool check;  // a check mark, else the enabled state
        bool on;
    };

    struct Text {
        int id;
        std::string text;
    };

    void Enable(int id, bool enabled) { changes_.push_back(Change{id, false, enabled}); }
    void Check(int id, bool checked) { changes_.push_back(Change{id, true, checked}); }
    void EnableRange(int first, int last, bool enabled) {
        for (int id = first; id <= last; ++id)
            Enable(id, enabled);
    }

    // The last setting of an item: 1 on, 0 off, -1 never set.
    int Enabled(int id) const { return Last(id, false); }
    int Checked(int id) const { return Last(id, true); }
    const std::vector<Change>& Changes() const { return changes_; }
    // A new text for an item; the last one given an item is its text.
    void SetText(int id, std::string text) { texts_.push_back(Text{id, std::move(text)}); }
    // The item's text; empty when none was given.
    std::string TextOf(int id) const {
        for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
            if (it->id == id)
                return it->text;
        return {};
    }
    const std::vector<Text>& Texts() const { return texts_; }

private:
    int Last(int id, bool check) const {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
            if (it->id == id && it->check == check)
                return it->on ? 1 : 0;
        return -1;
    }

    std::vector<Change> changes_;
    std::vector<Text> texts_;
};
