// The native build has no windows: its port draws nothing and has no items.

#include "toolbox/drawing_port.h"

namespace {

// Lets view code run unchanged without a screen: drawing calls do nothing, and queries give fixed
// answers whatever was set before, so a title or a checked item cannot be read back.
class NullDrawingPort final : public DrawingPort {
public:
    WindowRef Port() override { return nullptr; }
    void SetPort(WindowRef) override {}
    Rect ClientRect(WindowRef) override { return Rect{}; }
    void InvalidateRect(WindowRef, const Rect&) override {}
    void ValidateRect(WindowRef, const Rect&) override {}
    void RedrawRect(WindowRef, const Rect&) override {}
    void SizeWindow(WindowRef, int, int) override {}
    std::string WindowTitle(WindowRef) override { return {}; }
    void SetWindowTitle(WindowRef, const std::string&) override {}
    int DesktopWidth() override { return 800; }
    int MainWindowFrameHeight() override { return 0; }
    bool MainWindowActive() override { return false; }
    void EraseRect(const Rect&) override {}
    void FillBackground(const Rect&) override {}
    void FrameRect(const Rect&) override {}
    void PenSize(int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void ClipRect(const Rect&) override {}
    void IntersectClip(const Rect&) override {}
    // -1 is the state for a clip that could not be read, so the matching RestoreClip has nothing
    // to put back.
    int SaveClip() override { return -1; }
    void RestoreClip(int) override {}
    void TextFont(int) override {}
    void TextSize(int) override {}
    void TextFace(int) override {}
    void DrawString(const std::string&) override {}
    // Text always measures 0, so DrawStringWithin keeps its first size and takes the uncut branch
    // for a room of 0 or more.
    int StringWidth(const std::string&) override { return 0; }
    void DrawStringInRect(const std::string&, const Rect&) override {}
    PictureHandle LoadPicture(int) override { return nullptr; }
    void ReleasePicture(PictureHandle) override {}
    Rect PictureFrame(PictureHandle) override { return Rect{}; }
    void DrawPicture(PictureHandle, const Rect&) override {}
    void ShowItem(WindowRef, int, bool) override {}
    void EnableItem(WindowRef, int, bool) override {}
    // False here and in ItemEnabled makes ItemUsable false whatever the id.
    bool ItemVisible(WindowRef, int) override { return false; }
    bool ItemEnabled(WindowRef, int) override { return false; }
    void CheckItem(WindowRef, int, bool) override {}
    bool ItemChecked(WindowRef, int) override { return false; }
    Rect ItemRect(WindowRef, int) override { return Rect{}; }
    void MoveItemTo(WindowRef, int, int, int) override {}
    void SetItemText(WindowRef, int, const std::string&) override {}
    void RedrawItem(WindowRef, int) override {}
    void ResetCombo(WindowRef, int) override {}
    void AddComboEntry(WindowRef, int, const std::string&) override {}
    // Entries count from 1, and 1 also stands for nothing chosen, so a caller that subtracts 1
    // gets 0 and not a negative index.
    int ComboSelection(WindowRef, int) override { return 1; }
    void SelectComboEntry(WindowRef, int, int) override {}
};

}  // namespace

DrawingPort& PlatformDrawingPort() {
    // Made at the first call and kept until the program ends, so callers such as KeepPort may hold
    // the reference.
    static NullDrawingPort port;
    return port;
}
