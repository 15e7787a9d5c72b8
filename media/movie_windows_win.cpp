// The movie layer on Win32: frames are drawn into the movie's window with
// SetDIBitsToDevice, clipped to the movie's shape; a thread timer gives the
// movies time once per frame while any plays, whatever loop runs meanwhile.

#include <windows.h>

#include <cstring>
#include <vector>

#include "media/movie_bridge.h"
#include "toolbox/win/app_window_win.h"
#include "toolbox/win/drawing_win.h"

namespace {

// 50 ms asks for up to 20 steps a second; timer messages come late when the queue is busy.
constexpr UINT kFramePeriodMs = 50;

// Runs on the thread that set the timer, from whichever loop dispatches its message, so movies and
// game code never run at the same moment.
void CALLBACK OnFrameTimer(HWND, UINT, UINT_PTR, DWORD) { ServiceAllMovies(); }

class GdiMovieWindows final : public MovieWindows {
public:
    void* ActiveWindow() override { return GetActiveWindow(); }
    void* MainWindow() override { return gMainWindow; }

    // Vertical first. If the call fails, the zeroed rectangle gives (0, 0).
    Point WindowOrigin(void* window) override {
        RECT r{};
        GetWindowRect(static_cast<HWND>(window), &r);
        return {r.top, r.left};
    }

    void* CurrentPort() override {
        HWND port = nullptr;
        GetPort(&port);
        return port;
    }
    void SetCurrentPort(void* window) override { SetPort(static_cast<HWND>(window)); }

    Point DialogFrameOffset() override {
        return {GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME) +
                    GetSystemMetrics(SM_CYSIZE),
                GetSystemMetrics(SM_CXDLGFRAME)};
    }

    void DrawFrame(void* window, const Rect& area, const SorMovie& movie, std::size_t frame,
                   const MovieClip& clip) override {
        HWND hwnd = static_cast<HWND>(window);
        // The window may have closed since the movie started; nothing is drawn then.
        if (!IsWindow(hwnd) || frame >= movie.frames.size())
            return;
        // Laid out as a BITMAPINFO with a full colour table, so a movie may have at most 256
        // colours or the copy below overruns it.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = movie.width;
        info.header.biHeight = -int(movie.height);  // rows from the top
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        info.header.biCompression = BI_RGB;
        info.header.biClrUsed = DWORD(movie.colours.size());
        static_assert(sizeof(RGBQUAD) == sizeof(uint32_t));
        std::memcpy(info.colours, movie.colours.data(), movie.colours.size() * 4);
        // DIB rows start on 4-byte boundaries.
        const std::size_t stride = (std::size_t(movie.width) + 3) & ~std::size_t(3);
        const std::vector<uint8_t>& pixels = movie.frames[frame];
        std::vector<uint8_t> rows;
        const uint8_t* bits = pixels.data();
        // A width of 41 needs rows of 44 bytes and is copied row by row; a width of 40 is used as
        // it is. The buffer lives outside this block because bits points into it until the frame
        // is drawn.
        if (stride != movie.width) {
            rows.resize(stride * movie.height);
            for (std::size_t y = 0; y < movie.height; ++y)
                std::memcpy(rows.data() + y * stride, pixels.data() + y * movie.width, movie.width);
            bits = rows.data();
        }
        // The movie's place is in window terms, frame and caption included (a
        // dialog's story movie is placed past them); frames go to the client area.
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        POINT client{0, 0};
        ClientToScreen(hwnd, &client);
        // The width of the frame and the height of the caption, taken off each coordinate to get
        // from window to client terms.
        const int dx = client.x - outer.left;
        const int dy = client.y - outer.top;
        HDC dc = GetDC(hwnd);
        if (clip.clipped) {
            HRGN shape = CreateRectRgn(clip.first.left - dx, clip.first.top - dy, clip.first.right - dx,
                                       clip.first.bottom - dy);
            HRGN second = CreateRectRgn(clip.second.left - dx, clip.second.top - dy, clip.second.right - dx,
                                        clip.second.bottom - dy);
            CombineRgn(shape, shape, second, RGN_OR);
            // The device context takes a copy of the region, so both can be deleted at once.
            SelectClipRgn(dc, shape);
            DeleteObject(second);
            DeleteObject(shape);
        }
        // Drawn at the movie's own size; only the area's top-left corner counts.
        SetDIBitsToDevice(dc, area.left - dx, area.top - dy, movie.width, movie.height, 0, 0, 0, movie.height,
                          bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        SelectClipRgn(dc, nullptr);
        ReleaseDC(hwnd, dc);
    }

    void PaintClipped(void* window, const Rect& area, const std::function<void()>& paint) override {
        HWND old = nullptr;
        GetPort(&old);
        SetPort(static_cast<HWND>(window));
        HDC dc = GetPortDC();
        // GetClipRgn fills an existing region, so an empty one is made first; it returns 1 only
        // when a clip was set.
        HRGN saved = CreateRectRgn(0, 0, 0, 0);
        const bool hadClip = dc != nullptr && GetClipRgn(dc, saved) == 1;
        if (dc != nullptr)
            IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        paint();
        // The port is asked for again, since paint may have changed it. A null region takes the
        // clip off where there was none before.
        if (HDC after = GetPortDC())
            SelectClipRgn(after, hadClip ? saved : nullptr);
        DeleteObject(saved);
        if (old != nullptr)
            SetPort(old);
    }

    // Repeated calls with the same value change nothing. If SetTimer fails, timer_ stays 0 and the
    // next call tries again.
    void KeepFramesComing(bool running) override {
        if (running && timer_ == 0)
            timer_ = SetTimer(nullptr, 0, kFramePeriodMs, OnFrameTimer);
        else if (!running && timer_ != 0) {
            KillTimer(nullptr, timer_);
            timer_ = 0;
        }
    }

private:
    UINT_PTR timer_ = 0;
};

}  // namespace

MovieWindows* PlatformMovieWindows() {
    // One object for the whole run, made at the first call, so the timer's id outlasts each movie
    // and callers never delete the pointer.
    static GdiMovieWindows windows;
    return &windows;
}
