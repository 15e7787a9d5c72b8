/*
 * Supplies the screen-size arithmetic and the default behaviour shared by the window contents.
 * Every size question goes through ScreenSizeIndex first, so an odd setting ends up as 640 by 480
 * throughout. GetBounds takes the content size and subtracts the title bar reduction, which
 * depends on the desktop and the window frame. The two card methods turn a card code into a
 * picture from the preferences and add frames where needed.
 */
#include "views/pane.h"

#include <algorithm>

#include "doko/game_session.h"
#include "records/preferences.h"
#include "toolbox/string_lists.h"

int ScreenSizeIndex(int screenMode) {
    return screenMode == kScreen800x600 || screenMode == kScreen1024x768 ? screenMode : kScreen640x480;
}

ContentSize ContentSizeOf(int screenSize) {
    switch (ScreenSizeIndex(screenSize)) {
    case kScreen800x600: return {792, 556};
    case kScreen1024x768: return {1016, 724};
    default: return {636, 436};
    }
}

int ScreenHeightOf(int screenSize) {
    switch (ScreenSizeIndex(screenSize)) {
    case kScreen800x600: return 600;
    case kScreen1024x768: return 768;
    default: return 480;
    }
}

// Takes the larger of the option's share and the real overflow. At 800 by 600 on a desktop 800
// wide the option gives 20; a frame height of 48 overflows by 556 + 1 + 48 - 600 = 5, so 20
// stands, while a frame height of 70 overflows by 27 and wins. It never goes below 0.
int TitleBarReduction(bool reduceOption, int screenSize, int desktopWidth, int frameHeight) {
    const int size = ScreenSizeIndex(screenSize);
    int reduction = 0;
    if (reduceOption && size != kScreen640x480 && desktopWidth - ContentSizeOf(size).width < 60)
        reduction = size == kScreen800x600 ? 20 : 25;
    // Each size is named after the screen it is made for: on that screen the
    // main window, a pixel taller than the content with its frame, title bar
    // and menu bar, shows the whole hand.
    const int overflow = ContentSizeOf(size).height + 1 + frameHeight - ScreenHeightOf(size);
    return std::max(reduction, overflow);
}

// The owner, the preferences and the extra object are kept as plain pointers and not released
// here, so they must outlive the pane.
void Pane::Init(GameSession* owner, Preferences* preferences, WindowRef window, RootObject* extra) {
    InitObject();
    owner_ = owner;
    preferences_ = preferences;
    smallPictures_ = false;
    fullPictures_ = false;
    window_ = window;
    extra_ = extra;
    ClearSelection();
}

std::string Pane::GetStyleName(int code) {
    // Each family's codes run on from the item of its first code.
    struct Family {
        int first, last, item;
    };
    static constexpr Family kFamilies[] = {{1, 4, 32},   {6, 7, 36},   {9, 12, 38},  {14, 17, 42},
                                           {19, 22, 60}, {24, 27, 64}, {29, 32, 68}};
    // Code 11 lies in the family 9 to 12 and reads item 38 + 11 - 9 = 40. Codes in the gaps, such
    // as 5, 8 or 13, have no name.
    for (const Family& f : kFamilies)
        if (code >= f.first && code <= f.last)
            return IndString(kCardNameList, f.item + code - f.first);
    return {};
}

int Pane::ScreenSize() const { return ScreenSizeIndex(preferences_ ? preferences_->data.screenMode : 1); }

int Pane::TitleBarReduction() {
    if (preferences_ == nullptr)
        return 0;
    // The leading colons are needed: the member of the same name hides the free function inside
    // the class.
    return ::TitleBarReduction(preferences_->data.reduceTaskbarHeight == 1, ScreenSize(), Port().DesktopWidth(),
                               Port().MainWindowFrameHeight());
}

Rect Pane::GetBounds() {
    const ContentSize size = ContentSizeOf(ScreenSize());
    return Rect{0, 0, size.width, size.height - TitleBarReduction()};
}

void Pane::Invalidate() { Port().InvalidateRect(window_, Port().ClientRect(window_)); }

void Pane::EraseRect(const Rect& rect) {
    KeepPort keep;
    Port().SetPort(window_);
    Port().EraseRect(rect);
}

// The owner learns only whether the code was nonzero, together with the value; a pane without an
// owner drops the message.
void Pane::NotifyOwner(int code, int value) {
    if (owner_ != nullptr)
        owner_->SetPendingValue(code != 0, value);
}

void Pane::DrawCard(int card, const Rect& rect) {
    DrawingPort& port = Port();
    if (card == 0)
        port.EraseRect(rect);
    else if (card >= 1 && card <= 32)
        port.DrawPicture(preferences_->GetSmallCardPicture(card), rect);
    else if (card == kCardBack)
        port.DrawPicture(preferences_->GetSmallCardPicture(0), rect);
    // The selection is compared with the card code, not with a position. The thick pen stays on
    // for the frame below, so a selected card back also gets the wide one.
    if (card == selectedItem_) {
        port.PenSize(3);
        port.FrameRect(rect);
    }
    if (card == 0 || card >= kCardBack)
        port.FrameRect(rect);
    // Puts the pen back to one pixel, or later drawing through the same port would be thick.
    port.PenSize(1);
}

void Pane::DrawCardAt(int card, const Rect& rect) {
    DrawingPort& port = Port();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    PictureHandle picture = nullptr;
    if (card < 1) {
        port.EraseRect(rect);
    } else if (card <= 32) {
        // A face 105 pixels wide is drawn small on the two larger screens but not at 640 by 480;
        // below 100 it is small everywhere. This choice goes before fullPictures_.
        const bool small = smallPictures_ || width < 100 || (width < 112 && ScreenSize() != kScreen640x480);
        picture = small           ? preferences_->GetSmallCardPicture(card)
                  : fullPictures_ ? preferences_->GetTinyCardPicture(card)
                                  : preferences_->GetCardPicture(card);
    } else if (card == kCardBack) {
        // The back follows the two flags alone, whatever the width of the rectangle.
        picture = smallPictures_  ? preferences_->GetSmallCardPicture(0)
                  : fullPictures_ ? preferences_->GetTinyCardPicture(0)
                                  : preferences_->GetCardPicture(0);
    } else if (card >= kFirstExtraPicture && card <= kFirstExtraPicture + 2) {
        picture = preferences_->GetExtraPicture(card - kFirstExtraPicture);
    }
    if (picture != nullptr)
        port.DrawPicture(picture, rect);
    // Frames anything but a face when the rectangle is less than 30 pixels taller than wide: 70 by
    // 96 gets a frame, 70 by 100 does not.
    if ((card < 1 || card > 32) && height < width + 30) {
        port.PenSize(1);
        port.FrameRect(rect);
    }
}

// There is room for one saved clip, so calls must alternate with RestoreClip; a second save
// overwrites the first.
void Pane::SaveClip() { clipState_ = Port().SaveClip(); }

void Pane::RestoreClip() {
    Port().RestoreClip(clipState_);
    clipState_ = -1;
}
