// The views' drawing port on Windows: the drawing layer's current port and
// device context, the program's pictures and the dialog items of a window.

#include "toolbox/drawing_port.h"

#include "toolbox/resources.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/dialog_items_win.h"
#include "toolbox/win/drawing_win.h"
#include "toolbox/win/text_1252_win.h"

namespace {

HWND Window(WindowRef window) { return static_cast<HWND>(window); }

// The id is cut to 16 bits and its sign extended, so 65535 and -1 name the same item. The result
// is null when the window has no such item.
HWND Item(WindowRef window, int id) { return GetDlgItem(Window(window), int(int16_t(id))); }

// Mostly forwards to the drawing layer, whose functions often share a method's name; the leading
// :: picks the layer's or the system's function and keeps a method from calling itself. The one
// state held here is the saved clip.
class WinDrawingPort final : public DrawingPort {
public:
    WindowRef Port() override {
        HWND window = nullptr;
        ::GetPort(&window);
        return window;
    }
    // The layer ignores a null window, and any window while an offscreen paint runs; otherwise
    // this may also activate the window.
    void SetPort(WindowRef window) override { ::SetPort(Window(window)); }
    Rect ClientRect(WindowRef window) override {
        // Zeroed first, so a null window gives an empty rectangle.
        RECT r{};
        if (window != nullptr)
            GetClientRect(Window(window), &r);
        return ToRect(r);
    }
    void InvalidateRect(WindowRef window, const Rect& rect) override {
        RECT r = ToRECT(rect);
        ::InvalidateRect(Window(window), &r, FALSE);
    }
    void ValidateRect(WindowRef window, const Rect& rect) override {
        if (IsOffscreenDrawing())
            return;  // a paint validates its own area when it ends
        RECT r = ToRECT(rect);
        ::ValidateRect(Window(window), &r);
    }
    void RedrawRect(WindowRef window, const Rect& rect) override {
        RECT r = ToRECT(rect);
        // Painting at once would start a second paint inside the running one, so the part is only
        // marked.
        if (IsOffscreenDrawing()) {
            ::InvalidateRect(Window(window), &r, FALSE);  // a paint runs: the next one takes it
            return;
        }
        // RDW_UPDATENOW has the window paint before the call returns, which is why a later
        // validation comes too late to stop it.
        RedrawWindow(Window(window), &r, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void SizeWindow(WindowRef window, int width, int height) override {
        ::SizeWindow(Window(window), width, height);
    }
    std::string WindowTitle(WindowRef window) override {
        // GetWTitle writes up to 255 characters and a terminator, so the buffer must not be
        // smaller than 256.
        char title[256] = {};
        GetWTitle(Window(window), title);
        return title;
    }
    void SetWindowTitle(WindowRef window, const std::string& title) override {
        SetWTitle(Window(window), title.c_str());
    }
    int DesktopWidth() override {
        RECT r{};
        GetWindowRect(GetDesktopWindow(), &r);
        return r.right - r.left;
    }
    int MainWindowFrameHeight() override {
        // Before the main window exists, the usual styles of an overlapped window stand in for its
        // real ones.
        const bool made = gMainWindow != nullptr;
        const DWORD style = made ? DWORD(GetWindowLongW(gMainWindow, GWL_STYLE)) : WS_OVERLAPPEDWINDOW;
        const DWORD exStyle = made ? DWORD(GetWindowLongW(gMainWindow, GWL_EXSTYLE)) : 0;
        // A client area of 100 by 100 is grown to its window rectangle, and taking the 100 off
        // again leaves the frame. If top becomes -50 and bottom 110, the height is 160 and the
        // answer 60. TRUE counts one row of menu bar.
        RECT r{0, 0, 100, 100};
        AdjustWindowRectEx(&r, style, TRUE, exStyle);
        return (r.bottom - r.top) - 100;
    }
    bool MainWindowActive() override { return GetActiveWindow() == gMainWindow; }

    void EraseRect(const Rect& rect) override { ::EraseRect(&rect); }
    void FillBackground(const Rect& rect) override { FillBackgroundRect(&rect); }
    void FrameRect(const Rect& rect) override { ::FrameRect(&rect); }
    void PenSize(int width) override { ::PenSize(width, width); }
    void MoveTo(int h, int v) override { ::MoveTo(h, v); }
    // ColorLineTo makes a pen from the fore colour and pen size; the layer's plain LineTo would
    // use whatever pen the context holds and ignore SetForeColor.
    void LineTo(int h, int v) override { ::ColorLineTo(h, v); }
    void SetForeColor(int red, int green, int blue) override {
        RGBColor color{};
        SetRGBColor(&color, red, green, blue);
        RGBForeColor(&color);
    }
    uint32_t ForeColor() override {
        RGBColor color{};
        GetForeColor(&color);
        return uint32_t(RGB(BYTE(color.red), BYTE(color.green), BYTE(color.blue)));
    }
    void ClipRect(const Rect& rect) override { ::ClipRect(&rect); }
    void IntersectClip(const Rect& rect) override {
        HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
        // The context takes a copy of the region, so the region can be deleted right after.
        ExtSelectClipRgn(GetPortDC(), region, RGN_AND);
        DeleteObject(region);
    }
    int SaveClip() override {
        // There is room for one saved region, so a second SaveClip drops the first: pairs of
        // SaveClip and RestoreClip must not be nested, and DrawStringWithin uses a pair when it
        // cuts text.
        ForgetSavedClip();
        // GetClipRgn fills an existing region and does not make one, so an empty region is created
        // for it.
        saved_ = CreateRectRgn(0, 0, 0, 0);
        return GetClipRgn(GetPortDC(), saved_);
    }
    void RestoreClip(int state) override {
        HDC dc = GetPortDC();
        // With state 1 the kept region is copied into the context; with 0 a null region removes
        // the clip; with -1 neither branch runs and the clip stays as it is.
        if (state == 1 && saved_ != nullptr)
            SelectClipRgn(dc, saved_);
        else if (state == 0)
            SelectClipRgn(dc, nullptr);
        ForgetSavedClip();
    }

    void TextFont(int font) override { ::TextFont(font); }
    void TextSize(int size) override { ::TextSize(size); }
    void TextFace(int style) override { ::TextFace(style); }
    // The false says that the text ends at its terminator and does not start with a length byte.
    void DrawString(const std::string& text) override { ::DrawString(text.c_str(), false); }
    int StringWidth(const std::string& text) override { return ::StringWidth(text.c_str()); }
    void DrawStringInRect(const std::string& text, const Rect& rect) override {
        ::DrawStringInRect(text.c_str(), &rect);
    }

    PictureHandle LoadPicture(int id) override { return GetResource(kPictureType, id); }
    void ReleasePicture(PictureHandle picture) override {
        if (picture != nullptr)
            ReleaseResourceHandle(picture, kPictureKind);
    }
    Rect PictureFrame(PictureHandle picture) override {
        Rect frame;
        GetPictureFrame(picture, &frame);
        return frame;
    }
    void DrawPicture(PictureHandle picture, const Rect& rect) override { ::DrawPicture(picture, &rect); }

    void ShowItem(WindowRef window, int id, bool shown) override {
        ShowWindow(Item(window, id), shown ? SW_SHOW : SW_HIDE);
    }
    void EnableItem(WindowRef window, int id, bool enabled) override {
        EnableWindow(Item(window, id), enabled);
    }
    bool ItemVisible(WindowRef window, int id) override {
        HWND item = Item(window, id);
        return item != nullptr && IsWindowVisible(item);
    }
    bool ItemEnabled(WindowRef window, int id) override {
        HWND item = Item(window, id);
        return item != nullptr && IsWindowEnabled(item);
    }
    void CheckItem(WindowRef window, int id, bool checked) override {
        SetDialogItemCheck(Window(window), id, checked);
    }
    bool ItemChecked(WindowRef window, int id) override { return IsDialogItemChecked(Window(window), id); }
    Rect ItemRect(WindowRef window, int id) override {
        // Asked first, so that a missing item gives an empty rectangle as the port promises.
        if (Item(window, id) == nullptr)
            return Rect{};
        Rect rect;
        GetDialogItemClientRect(Window(window), id, &rect);
        return rect;
    }
    void MoveItemTo(WindowRef window, int id, int left, int top) override {
        HWND item = Item(window, id);
        // Left and top count from the parent's client area, and the flags keep size, stacking
        // order and activation as they are.
        if (item != nullptr)
            SetWindowPos(item, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void SetItemText(WindowRef window, int id, const std::string& text) override {
        SetDialogItemText(Window(window), text.c_str(), id);
    }
    // The item alone: its parent's area is the table's own to paint.
    void RedrawItem(WindowRef window, int id) override {
        HWND item = Item(window, id);
        if (item != nullptr && IsWindowVisible(item))
            RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void ResetCombo(WindowRef window, int id) override { ResetComboBox(Window(window), id); }
    void AddComboEntry(WindowRef window, int id, const std::string& text) override {
        // SendMessageW returns only after the combo box has handled the message, so the temporary
        // wide string lives long enough.
        SendMessageW(Item(window, id), CB_ADDSTRING, 0, LPARAM(Widen1252(text).c_str()));
    }
    int ComboSelection(WindowRef window, int id) override {
        const LRESULT selection = SendMessageW(Item(window, id), CB_GETCURSEL, 0, 0);
        // The combo box counts from 0 and answers a negative number when nothing is chosen: -1
        // gives 1, 0 gives 1 and 2 gives 3.
        return selection < 0 ? 1 : int(selection) + 1;
    }
    void SelectComboEntry(WindowRef window, int id, int entry) override {
        // Entry 1 is index 0. Entry 0 becomes -1, which clears the selection.
        SendMessageW(Item(window, id), CB_SETCURSEL, WPARAM(entry - 1), 0);
    }

private:
    void ForgetSavedClip() {
        if (saved_ != nullptr)
            DeleteObject(saved_);
        // Set to null so that a second call does not delete the same region twice.
        saved_ = nullptr;
    }

    // Owned here from SaveClip until the next SaveClip or RestoreClip; null when nothing is kept.
    HRGN saved_ = nullptr;
};

}  // namespace

DrawingPort& PlatformDrawingPort() {
    // Built at the first call and shared by all callers, so a clip saved through one reference is
    // restored through another.
    static WinDrawingPort port;
    return port;
}
