#pragma once
// Pane: the base of every piece of window content (the table views, the
// reception, the panels of the side windows). It is bound to one window, an
// owning game object and the preferences, knows the content size of the
// screen-size setting, keeps one selected item, draws card pictures into
// rectangles and receives the mouse, key and command events that the window
// procedures pass on. Almost every operation has an empty body here.
//
// Mouse positions arrive vertical first (v, h), as the input record keeps them.

#include <cstdint>
#include <string>

#include "toolbox/drawing_port.h"
#include "toolbox/root_object.h"

class GameSession;
class MenuStates;
class Preferences;

// The screen-size setting as an index of the per-size tables: 0 800 by 600,
// 1 640 by 480, 2 1024 by 768; any other value of the profile counts as 1.
int ScreenSizeIndex(int screenMode);

// Content size of a screen size, before the title bar takes its share.
struct ContentSize {
    int width;
    int height;
};
ContentSize ContentSizeOf(int screenSize);

// Pixels the content gives up to the window's title bar: with the "reduce
// taskbar height" option, on the larger screens, 20 or 25 when the desktop is
// less than 60 pixels wider than the content; at least as many as the main
// window, with the frame height its frame, title bar and menu bar add, would
// otherwise reach beyond the height of the screen the size is named after.
int TitleBarReduction(bool reduceOption, int screenSize, int desktopWidth, int frameHeight);

// Card picture codes beside the faces 1 to 32.
inline constexpr int kCardBack = 33;
inline constexpr int kFirstExtraPicture = 35;  // 35 to 37: the extra pictures of the card set

class Pane : public RootObject {
public:
    Pane() = default;
    ~Pane() override = default;
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    virtual void Init(GameSession* owner, Preferences* preferences, WindowRef window, RootObject* extra);
    // The display name of a playing style for the league tables; empty for
    // a code without a name.
    virtual std::string GetStyleName(int styleCode);
    virtual void Layout(bool /*flag*/) {}
    virtual Rect GetBounds();
    virtual void ClearSelection() { selectedItem_ = -1; }
    virtual void SetSelection(int item) { selectedItem_ = int16_t(item); }
    virtual void Invalidate();
    virtual void EraseRect(const Rect& rect);
    virtual bool PrintPage(const Rect& /*rect*/, int /*page*/) { return false; }
    virtual void Paint(const Rect& /*rect*/) {}
    // A small card picture: code 0 erases, 33 is the back; the selected card is framed.
    virtual void DrawCard(int card, const Rect& rect);
    // A card picture sized to the rectangle (picture index: 0 the back, 1 to 32 faces).
    virtual void DrawCardAt(int card, const Rect& rect);
    virtual void OnRightClick() {}
    virtual void OnMiddleClick() {}
    virtual void OnClick(int /*v*/, int /*h*/, bool /*doubleClick*/) {}
    virtual void OnKey(int /*character*/) {}
    virtual void OnCommand(int /*item*/) {}
    virtual void ReloadData() {}
    virtual void NotifyOwner(int code, int value);
    virtual void GiveUp(int /*seat*/, bool /*failedToFollow*/, bool /*withoutQuestion*/) {}
    virtual void UpdateTitle() {}
    virtual void SetPhase(int /*phase*/, bool /*replay*/) {}
    virtual void UpdateMenus(MenuStates& /*menus*/) {}
    virtual void ApplySettings() {}
    virtual void OnSubCommand(int /*id*/) {}

    int TitleBarReduction();
    // Keeps the port's clip and puts it back (DrawingPort::SaveClip).
    void SaveClip();
    void RestoreClip();

    WindowRef Window() const { return window_; }
    int Selection() const { return selectedItem_; }
    Preferences* GetPreferences() const { return preferences_; }

protected:
    int ScreenSize() const;
    DrawingPort& Port() const { return CurrentDrawingPort(); }

    GameSession* owner_ = nullptr;
    Preferences* preferences_ = nullptr;
    int16_t selectedItem_ = -1;
    bool smallPictures_ = false;  // miniature faces whatever the rectangle's width
    bool fullPictures_ = false;   // whole cards in wide rectangles instead of upper halves
    WindowRef window_ = nullptr;
    RootObject* extra_ = nullptr;
    int clipState_ = -1;
};
