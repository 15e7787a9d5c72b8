#pragma once
// A drawing port for tests: records what is drawn, keeps the state of each
// window's dialog items, and makes pictures of given sizes on demand, so a
// view can be run without a screen and its drawing looked at afterwards.

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "toolbox/drawing_port.h"

class RecordingPort final : public DrawingPort {
public:
    // What was drawn, in order.
    struct Op {
        enum class Kind { Erase, Fill, Frame, Line, Clip, Text, Picture };
        Kind kind = Kind::Erase;
        WindowRef window = nullptr;  // the port at the time
        Rect rect;         // Line: (from h, from v, to h, to v); Text: the pen at the start
        int picture = 0;   // the picture's id
        int penSize = 1;
        std::string text;
        int font = 0;
        int size = 0;
        int face = 0;
        Rect clip;         // the clip in force; empty for none
    };

    struct Item {
        bool visible = true;
        bool enabled = true;
        bool checked = false;
        Rect rect;
        std::string text;
        int redraws = 0;
        std::vector<std::string> entries;  // of a combo box
        int selection = 1;
    };

    struct Window {
        Rect client;
        std::string title;
        std::vector<Rect> invalidated;
        std::vector<Rect> validated;
        std::vector<Rect> redrawn;  // painted at once
        std::map<int, Item> items;
    };

    RecordingPort();
    ~RecordingPort() override;

    // ---- Set-up ----
    // A window with its client size and the items it holds.
    Window& AddWindow(WindowRef window, int width, int height);
    Window& WindowOf(WindowRef window) { return windows_[window]; }
    Item& ItemOf(WindowRef window, int id) { return windows_[window].items[id]; }
    // The picture of an id, made with the frame given by SetPictureSize or a
    // 10 by 10 frame; the same handle every time.
    PictureHandle Picture(int id);
    void SetPictureSize(int id, int width, int height);
    void SetPictureMissing(int id) { missing_.insert(id); }
    int PictureId(PictureHandle picture) const;  // -1 for a picture the port did not make

    // ---- What happened ----
    std::vector<Op> ops;
    std::vector<int> loaded;    // picture ids in the order asked for
    std::vector<int> released;  // picture ids released
    int desktopWidth = 1280;
    int mainWindowFrameHeight = 0;
    bool mainWindowActive = true;
    // The ops of one kind (and picture id, when given).
    std::vector<Op> Drawn(Op::Kind kind, int picture = -1) const;
    // The first text drawn with exactly these characters; null when none.
    const Op* FindText(const std::string& text) const;
    void Forget() { ops.clear(); }

    // ---- DrawingPort ----
    WindowRef Port() override { return port_; }
    void SetPort(WindowRef window) override { port_ = window; }
    Rect ClientRect(WindowRef window) override { return windows_[window].client; }
    void InvalidateRect(WindowRef window, const Rect& rect) override;
    void ValidateRect(WindowRef window, const Rect& rect) override;
    void RedrawRect(WindowRef window, const Rect& rect) override { windows_[window].redrawn.push_back(rect); }
    void SizeWindow(WindowRef window, int width, int height) override;
    std::string WindowTitle(WindowRef window) override { return windows_[window].title; }
    void SetWindowTitle(WindowRef window, const std::string& title) override { windows_[window].title = title; }
    int DesktopWidth() override { return desktopWidth; }
    int MainWindowFrameHeight() override { return mainWindowFrameHeight; }
    bool MainWindowActive() override { return mainWindowActive; }
    void EraseRect(const Rect& rect) override;
    void FillBackground(const Rect& rect) override;
    void FrameRect(const Rect& rect) override;
    void PenSize(int width) override { pen_ = width; }
    void MoveTo(int h, int v) override { penH_ = h; penV_ = v; }
    void LineTo(int h, int v) override;
    void ClipRect(const Rect& rect) override;
    void IntersectClip(const Rect& rect) override;
    int SaveClip() override;
    void RestoreClip(int state) override;
    void TextFont(int font) override { font_ = font; }
    void TextSize(int size) override { size_ = size; }
    void TextFace(int style) override { face_ = style; }
    void DrawString(const std::string& text) override;
    // Every character is charWidth pixels wide (6 unless a test sets it), at
    // text size 10 and, when widthFollowsSize is set, in proportion to the size.
    int StringWidth(const std::string& text) override {
        return (widthFollowsSize ? charWidth * size_ / 10 : charWidth) * int(text.size());
    }
    int charWidth = 6;
    bool widthFollowsSize = false;
    void DrawStringInRect(const std::string& text, const Rect& rect) override;
    PictureHandle LoadPicture(int id) override;
    void ReleasePicture(PictureHandle picture) override;
    Rect PictureFrame(PictureHandle picture) override;
    void DrawPicture(PictureHandle picture, const Rect& rect) override;
    void ShowItem(WindowRef window, int id, bool shown) override { ItemOf(window, id).visible = shown; }
    void EnableItem(WindowRef window, int id, bool enabled) override { ItemOf(window, id).enabled = enabled; }
    bool ItemVisible(WindowRef window, int id) override;
    bool ItemEnabled(WindowRef window, int id) override;
    void CheckItem(WindowRef window, int id, bool checked) override { ItemOf(window, id).checked = checked; }
    bool ItemChecked(WindowRef window, int id) override;
    Rect ItemRect(WindowRef window, int id) override;
    void MoveItemTo(WindowRef window, int id, int left, int top) override;
    void SetItemText(WindowRef window, int id, const std::string& text) override { ItemOf(window, id).text = text; }
    void RedrawItem(WindowRef window, int id) override { ++ItemOf(window, id).redraws; }
    // Emptied, a combo box has no entry chosen, which the Windows port reads
    // as its first.
    void ResetCombo(WindowRef window, int id) override {
        ItemOf(window, id).entries.clear();
        ItemOf(window, id).selection = 1;
    }
    void AddComboEntry(WindowRef window, int id, const std::string& text) override {
        ItemOf(window, id).entries.push_back(text);
    }
    int ComboSelection(WindowRef window, int id) override { return ItemOf(window, id).selection; }
    void SelectComboEntry(WindowRef window, int id, int entry) override { ItemOf(window, id).selection = entry; }

    int penSize() const { return pen_; }
    int font() const { return font_; }
    int textSize() const { return size_; }
    Rect clip() const { return clip_; }

private:
    struct FakePicture {
        int id;
        Rect frame;
    };
    Op Make(Op::Kind kind, const Rect& rect) const;
    const Item* FindItem(WindowRef window, int id);  // null when the window has no such item

    std::map<WindowRef, Window> windows_;
    std::deque<FakePicture> pictures_;
    std::map<int, FakePicture*> byId_;
    std::map<int, Rect> sizes_;
    std::set<int> missing_;
    WindowRef port_ = nullptr;
    int pen_ = 1;
    int penH_ = 0;
    int penV_ = 0;
    int font_ = 0;
    int size_ = 12;
    int face_ = 0;
    Rect clip_;
    Rect savedClip_;
    bool clipSaved_ = false;
};

// Installs a recording port for the lifetime of a scope.
class ScopedRecordingPort {
public:
    ScopedRecordingPort() : scope_(port) {}
    RecordingPort port;

private:
    ScopedDrawingPort scope_;
};
