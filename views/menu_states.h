#pragma once
// Menu states as the views decide them: which commands are enabled and
// which are checked. The shell applies them to the menu bar in the order they
// were set, so a later setting of the same item wins.

#include <vector>

class MenuStates {
public:
    struct Change {
        int id;
        bool check;  // a check mark, else the enabled state
        bool on;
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

private:
    int Last(int id, bool check) const {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
            if (it->id == id && it->check == check)
                return it->on ? 1 : 0;
        return -1;
    }

    std::vector<Change> changes_;
};
