/*
 * Records drawing calls instead of painting: each becomes an Op in `ops`, stamped by Make with the
 * port, pen, font and clip in force at that moment. Pen and clip move along with the calls, so
 * later ops depend on earlier ones. Pictures are made on first request, and windows keep their
 * items and invalidated rectangles for a test to read back.
 */
#include "toolbox/testing/recording_port.h"

#include <algorithm>

RecordingPort::RecordingPort() = default;
RecordingPort::~RecordingPort() = default;

// For a window already known this resets only the client rectangle; its items and recorded
// rectangles stay.
RecordingPort::Window& RecordingPort::AddWindow(WindowRef window, int width, int height) {
    Window& w = windows_[window];
    w.client = Rect{0, 0, width, height};
    return w;
}

// The handle is the element's own address, so pictures_ must not move its elements when it grows.
// An id without a set size gets 10 by 10.
PictureHandle RecordingPort::Picture(int id) {
    auto found = byId_.find(id);
    if (found != byId_.end())
        return found->second;
    auto size = sizes_.find(id);
    pictures_.push_back(FakePicture{id, size != sizes_.end() ? size->second : Rect{0, 0, 10, 10}});
    byId_[id] = &pictures_.back();
    return &pictures_.back();
}

// Works before or after the picture is first asked for: the size is kept for later, and an
// existing picture is changed in place.
void RecordingPort::SetPictureSize(int id, int width, int height) {
    sizes_[id] = Rect{0, 0, width, height};
    auto found = byId_.find(id);
    if (found != byId_.end())
        found->second->frame = sizes_[id];
}

// Compares addresses without reading through the handle, so a null or unknown one gives -1.
int RecordingPort::PictureId(PictureHandle picture) const {
    for (const FakePicture& p : pictures_)
        if (&p == picture)
            return p.id;
    return -1;
}

// A negative picture matches every op of the kind; the result keeps the drawing order.
std::vector<RecordingPort::Op> RecordingPort::Drawn(Op::Kind kind, int picture) const {
    std::vector<Op> found;
    for (const Op& op : ops)
        if (op.kind == kind && (picture < 0 || op.picture == picture))
            found.push_back(op);
    return found;
}

// Matches the whole text and gives the first hit. The pointer leads into `ops`, so use it before
// more is drawn.
const RecordingPort::Op* RecordingPort::FindText(const std::string& text) const {
    for (const Op& op : ops)
        if (op.kind == Op::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

void RecordingPort::InvalidateRect(WindowRef window, const Rect& rect) {
    windows_[window].invalidated.push_back(rect);
}

void RecordingPort::ValidateRect(WindowRef window, const Rect& rect) {
    windows_[window].validated.push_back(rect);
}

void RecordingPort::SizeWindow(WindowRef window, int width, int height) {
    Rect& client = windows_[window].client;
    client.right = client.left + width;
    client.bottom = client.top + height;
}

RecordingPort::Op RecordingPort::Make(Op::Kind kind, const Rect& rect) const {
    Op op;
    op.kind = kind;
    op.window = port_;
    op.rect = rect;
    op.penSize = pen_;
    op.font = font_;
    op.size = size_;
    op.face = face_;
    op.clip = clip_;
    return op;
}

void RecordingPort::EraseRect(const Rect& rect) { ops.push_back(Make(Op::Kind::Erase, rect)); }

void RecordingPort::FillBackground(const Rect& rect) { ops.push_back(Make(Op::Kind::Fill, rect)); }

void RecordingPort::FrameRect(const Rect& rect) { ops.push_back(Make(Op::Kind::Frame, rect)); }

void RecordingPort::LineTo(int h, int v) {
    // The rectangle holds start and end point unsorted: a line from (10, 20) to (5, 20) has left
    // 10 and right 5.
    ops.push_back(Make(Op::Kind::Line, Rect{penH_, penV_, h, v}));
    penH_ = h;
    penV_ = v;
}

void RecordingPort::ClipRect(const Rect& rect) {
    // Set first, so that the recorded op already carries the new clip.
    clip_ = rect;
    ops.push_back(Make(Op::Kind::Clip, rect));
}

void RecordingPort::IntersectClip(const Rect& rect) {
    // An empty Rect stands for no clip, so the first rectangle is taken whole. Otherwise (0, 0,
    // 100, 50) with (20, 10, 200, 40) leaves (20, 10, 100, 40).
    if (clip_ != Rect{})
        clip_ = Rect{std::max(clip_.left, rect.left), std::max(clip_.top, rect.top), std::min(clip_.right, rect.right),
                     std::min(clip_.bottom, rect.bottom)};
    else
        clip_ = rect;
    ops.push_back(Make(Op::Kind::Clip, clip_));
}

// Holds one clip, not a stack: a second save replaces the first. The answer, 0 for no clip and 1
// for a saved one, is what RestoreClip needs back.
int RecordingPort::SaveClip() {
    savedClip_ = clip_;
    clipSaved_ = true;
    return clip_ == Rect{} ? 0 : 1;
}

void RecordingPort::RestoreClip(int state) {
    if (state == 1 && clipSaved_)
        clip_ = savedClip_;
    else if (state == 0)
        clip_ = Rect{};
    clipSaved_ = false;
}

void RecordingPort::DrawString(const std::string& text) {
    // Both corners are the pen position before the text; the pen then advances by the text's
    // width, so the next string follows on.
    Op op = Make(Op::Kind::Text, Rect{penH_, penV_, penH_, penV_});
    op.text = text;
    ops.push_back(op);
    penH_ += StringWidth(text);
}

void RecordingPort::DrawStringInRect(const std::string& text, const Rect& rect) {
    Op op = Make(Op::Kind::Text, rect);
    op.text = text;
    ops.push_back(op);
}

PictureHandle RecordingPort::LoadPicture(int id) {
    // Logged before the check for missing pictures, so `loaded` also lists requests that failed.
    loaded.push_back(id);
    if (missing_.count(id) != 0)
        return nullptr;
    return Picture(id);
}

// Only notes the id; the picture stays, and loading it again gives the same handle.
void RecordingPort::ReleasePicture(PictureHandle picture) {
    if (picture != nullptr)
        released.push_back(PictureId(picture));
}

Rect RecordingPort::PictureFrame(PictureHandle picture) {
    for (const FakePicture& p : pictures_)
        if (&p == picture)
            return p.frame;
    return Rect{};
}

void RecordingPort::DrawPicture(PictureHandle picture, const Rect& rect) {
    if (picture == nullptr)
        return;
    const Rect frame = PictureFrame(picture);
    // Only the left top corner of the given rectangle counts; the extent is the picture's own. A
    // 10 by 10 picture at (50, 30) is recorded as (50, 30, 60, 40).
    Op op = Make(Op::Kind::Picture, Rect{rect.left, rect.top, rect.left + frame.right, rect.top + frame.bottom});
    op.picture = PictureId(picture);
    ops.push_back(op);
}

// Looking up an unknown item does not create it; the queries below then answer false or an empty
// rectangle.
const RecordingPort::Item* RecordingPort::FindItem(WindowRef window, int id) {
    auto& items = windows_[window].items;
    auto found = items.find(id);
    return found != items.end() ? &found->second : nullptr;
}

bool RecordingPort::ItemVisible(WindowRef window, int id) {
    const Item* item = FindItem(window, id);
    return item != nullptr && item->visible;
}

bool RecordingPort::ItemEnabled(WindowRef window, int id) {
    const Item* item = FindItem(window, id);
    return item != nullptr && item->enabled;
}

bool RecordingPort::ItemChecked(WindowRef window, int id) {
    const Item* item = FindItem(window, id);
    return item != nullptr && item->checked;
}

Rect RecordingPort::ItemRect(WindowRef window, int id) {
    const Item* item = FindItem(window, id);
    return item != nullptr ? item->rect : Rect{};
}

void RecordingPort::MoveItemTo(WindowRef window, int id, int left, int top) {
    Rect& r = ItemOf(window, id).rect;
    // Keeps width and height: (10, 10, 40, 30) moved to (100, 50) becomes (100, 50, 130, 70).
    r = Rect{left, top, left + (r.right - r.left), top + (r.bottom - r.top)};
}
