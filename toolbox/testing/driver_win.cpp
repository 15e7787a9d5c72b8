#include "toolbox/testing/driver_win.h"

#include <psapi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Search {
    DWORD processId;
    const wchar_t* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner == search->processId && wcscmp(name, search->className) == 0 &&
        (!search->visibleOnly || IsWindowVisible(window)))
        search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM context) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Static") != 0)
        return TRUE;
    wchar_t text[1024] = {};
    GetWindowTextW(child, text, 1024);
    if (text[0] != L'\0') {
        auto* joined = reinterpret_cast<std::wstring*>(context);
        if (!joined->empty())
            *joined += L"\n";
        *joined += text;
    }
    return TRUE;
}

std::string Narrow(const std::wstring& text) {
    char buffer[2048] = {};
    WideCharToMultiByte(1252, 0, text.c_str(), -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}

}  // namespace

GameProcess::~GameProcess() {
    if (Running())
        Kill();
    if (info_.hProcess)
        CloseHandle(info_.hProcess);
    if (info_.hThread)
        CloseHandle(info_.hThread);
}

bool GameProcess::Start(const std::string& folder, const std::string& program) {
    std::string command = "\"" + folder + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info_) != 0;
}

bool GameProcess::Running() {
    return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND GameProcess::WaitForMainWindow(DWORD timeoutMs) {
    HWND window = nullptr;
    WaitUntil(timeoutMs, [&] {
        std::vector<HWND> found = WindowsOfProcess(info_.dwProcessId, L"DokoClass", true);
        window = found.empty() ? nullptr : found.front();
        return window != nullptr || !Running();
    });
    return window;
}

HWND GameProcess::WaitForDialog(DWORD timeoutMs) {
    HWND dialog = nullptr;
    WaitUntil(timeoutMs, [&] {
        std::vector<HWND> found = BoxesOf(info_.dwProcessId);
        dialog = found.empty() ? nullptr : found.front();
        return dialog != nullptr || !Running();
    });
    return dialog;
}

bool GameProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
    if (info_.hProcess == nullptr || WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(info_.hProcess, exitCode) != 0;
}

void GameProcess::Kill() {
    if (info_.hProcess != nullptr) {
        TerminateProcess(info_.hProcess, 99);
        // Until it has ended, as long as a busy machine takes: while it holds
        // the program's one-instance lock, the next test's start ends at once.
        WaitForSingleObject(info_.hProcess, 60000);
    }
}

std::vector<HWND> WindowsOfProcess(DWORD processId, const wchar_t* className, bool visibleOnly) {
    Search search{processId, className, visibleOnly, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> BoxesOf(DWORD processId) {
    std::vector<HWND> boxes = WindowsOfProcess(processId, L"#32770", true);
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [](HWND w) { return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0; }),
                boxes.end());
    return boxes;
}

std::string DialogText(HWND dialog) {
    std::wstring joined;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&joined));
    return Narrow(joined);
}

std::string DialogsOf(DWORD processId) {
    std::string shown;
    for (HWND dialog : WindowsOfProcess(processId, L"#32770", false)) {
        std::string items;
        for (HWND item = GetWindow(dialog, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
            items.append(items.empty() ? "" : " ").append(WindowClassName(item));
            if (!IsWindowVisible(item))
                items.append("(hidden)");
        }
        shown.append(shown.empty() ? "\"" : "; \"").append(WindowTitle(dialog)).append("\"");
        shown.append(IsWindowVisible(dialog) ? "" : " hidden").append(IsWindowEnabled(dialog) ? "" : " disabled");
        shown.append(" \"").append(DialogText(dialog)).append("\" items: ").append(items.empty() ? "none" : items);
    }
    return shown.empty() ? "no dialog" : shown;
}

void PressDialogButton(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

void AnswerOkOrNo(HWND box) {
    PressDialogButton(box, GetDlgItem(box, IDOK) != nullptr ? IDOK : IDNO);
}

HWND DialogTitled(DWORD processId, const std::string& title) {
    for (HWND dialog : WindowsOfProcess(processId, L"#32770", true))
        if (WindowTitle(dialog) == title)
            return dialog;
    return nullptr;
}

void CloseGreeting(GameProcess& game, DWORD timeoutMs) {
    for (const char* title : {"Notes", "Intro"}) {
        HWND dialog = nullptr;
        WaitUntil(timeoutMs, [&] {
            dialog = DialogTitled(game.ProcessId(), title);
            return dialog != nullptr || !game.Running();
        });
        if (dialog == nullptr)
            continue;
        PressDialogButton(dialog, IDCANCEL);
        WaitUntil(timeoutMs, [&] { return !IsWindow(dialog); });
    }
}

std::string WindowClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return Narrow(name);
}

std::string WindowTitle(HWND window) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return Narrow(title);
}

std::vector<COLORREF> ScreenPixels(const RECT& r) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return {};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> colours(size_t(width) * size_t(height));
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = RGB((pixels[i] >> 16) & 0xFF, (pixels[i] >> 8) & 0xFF, pixels[i] & 0xFF);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colours;
}

bool SaveScreenRect(const RECT& r, const std::string& path) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const std::vector<COLORREF> colours = ScreenPixels(r);
    if (colours.empty())
        return false;
    // A 24-bit BMP stores its rows bottom-up, each padded to four bytes.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> image(stride * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colours[size_t(y) * size_t(width) + size_t(x)];
            uint8_t* at = &image[size_t(height - 1 - y) * stride + size_t(x) * 3];
            at[0] = GetBValue(c);
            at[1] = GetGValue(c);
            at[2] = GetRValue(c);
        }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = DWORD(file.bfOffBits + image.size());
    bool ok = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        ok = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&header, sizeof header, 1, out) == 1 &&
             std::fwrite(image.data(), image.size(), 1, out) == 1;
        ok = std::fclose(out) == 0 && ok;
    }
    return ok;
}

bool SaveWindowScreenshot(HWND window, const std::string& path) {
    RECT r{};
    if (!GetWindowRect(window, &r))
        return false;
    // Other programs share the display: for the picture, the window stays on top.
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    Sleep(500);
    const bool ok = SaveScreenRect(r, path);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    return ok;
}

HWND WaitForTableWindow(HWND mainWindow, DWORD timeoutMs) {
    if (mainWindow == nullptr || !WaitUntil(timeoutMs, [&] { return TableWindowOf(mainWindow) != nullptr; }))
        return nullptr;
    return TableWindowOf(mainWindow);
}

std::string TestProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string MakeProgramFolder(const std::string& buildBin, const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveFolder(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* program : {kQuarnelProgram, kSkatTableProgram, kSchafTableProgram})
        CopyFileA((buildBin + program).c_str(), (folder + program).c_str(), FALSE);
    CopyFileA((buildBin + "Book.htm").c_str(), (folder + "Book.htm").c_str(), FALSE);
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((buildBin + "*.dll").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            CopyFileA((buildBin + found.cFileName).c_str(), (folder + found.cFileName).c_str(), FALSE);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return folder;
}

void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolder(path + "\\");
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    bytes->clear();
    uint8_t buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    std::fclose(in);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, out) == 1;
    return std::fclose(out) == 0 && ok;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// ---- The table window ----

namespace {

BOOL CALLBACK FindTable(HWND child, LPARAM context) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (wcscmp(name, L"#32770") == 0 && GetParent(child) != nullptr) {
        *reinterpret_cast<HWND*>(context) = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindEdit(HWND child, LPARAM context) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Edit") == 0 && IsWindowVisible(child)) {
        *reinterpret_cast<HWND*>(context) = child;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND TableWindowOf(HWND mainWindow) {
    HWND table = nullptr;
    EnumChildWindows(mainWindow, FindTable, reinterpret_cast<LPARAM>(&table));
    return table;
}

bool ItemVisible(HWND table, int id) {
    HWND item = GetDlgItem(table, id);
    return item != nullptr && IsWindowVisible(item);
}

bool ItemUsable(HWND table, int id) { return ItemVisible(table, id) && IsWindowEnabled(GetDlgItem(table, id)); }

void PostCommand(HWND window, int id) { PostMessageW(window, WM_COMMAND, WPARAM(id), 0); }

namespace {

// The scan code and flags of a key message.
LPARAM KeyData(UINT virtualKey, bool up) {
    LPARAM data = 1 | LPARAM(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    switch (virtualKey) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE:
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        data |= LPARAM(1) << 24;  // an extended key
        break;
    default: break;
    }
    if (up)
        data |= LPARAM(3) << 30;  // was down, goes up
    return data;
}

}  // namespace

void PostKey(HWND window, UINT virtualKey) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    HWND target = info.hwndFocus != nullptr ? info.hwndFocus : info.hwndActive;
    const bool system = info.hwndFocus == nullptr;
    if (target == nullptr)
        target = window;
    PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, KeyData(virtualKey, true));
}

// ---- Input through the queue, until the program has handled it ----
//
// Posted input is taken by the program's own message loop, accelerators and
// translation included; when its handling ended is read from outside in two
// steps. First a one-pixel paint of the main window: a paint comes only once
// the queue holds nothing posted, so the paint done means the input was taken
// from the queue (and the character its key typed too). Then the program's
// thread must stand waiting in its outermost message loop: a handler that
// runs the computer seats waits in nested loops, deeper on its stack, and a
// handler still running is elsewhere.

namespace {

struct ThreadWatch {
    HANDLE thread = nullptr;
    uintptr_t getMessage = 0;  // NtUserGetMessage in the program, where a waiting loop stands
    uintptr_t loopStack = 0;   // the stack pointer of its outermost loop: the shallowest seen waiting
};

uintptr_t ModuleBaseIn(HANDLE process, const char* name) {
    HMODULE modules[512];
    DWORD bytes = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &bytes, LIST_MODULES_ALL))
        return 0;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        char base[MAX_PATH] = {};
        GetModuleBaseNameA(process, modules[i], base, MAX_PATH);
        if (_stricmp(base, name) == 0)
            return uintptr_t(modules[i]);
    }
    return 0;
}

ThreadWatch* WatchOf(HWND window) {
    static std::vector<std::pair<DWORD, ThreadWatch>> watches;
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(window, &processId);
    if (threadId == 0)
        return nullptr;
    for (auto at = watches.begin(); at != watches.end(); ++at) {
        if (at->first != threadId)
            continue;
        if (WaitForSingleObject(at->second.thread, 0) == WAIT_TIMEOUT)
            return &at->second;
        CloseHandle(at->second.thread);  // an ended program's thread: its number is taken again
        watches.erase(at);
        break;
    }
    ThreadWatch watch;
    watch.thread = OpenThread(SYNCHRONIZE | THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId);
    // The entry lies at the same offset in the program's copy of the library.
    HMODULE mine = GetModuleHandleA("win32u.dll");
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    const auto entry = mine != nullptr ? uintptr_t(GetProcAddress(mine, "NtUserGetMessage")) : 0;
    const uintptr_t theirs = process != nullptr ? ModuleBaseIn(process, "win32u.dll") : 0;
    if (process != nullptr)
        CloseHandle(process);
    if (watch.thread == nullptr || entry == 0 || theirs == 0) {
        if (watch.thread != nullptr)
            CloseHandle(watch.thread);
        return nullptr;
    }
    watch.getMessage = entry - uintptr_t(mine) + theirs;
    watches.emplace_back(threadId, watch);
    return &watches.back().second;
}

// Where the held thread stands: waiting in a message loop (at the stack
// pointer given), or not.
bool StandsWaitingAt(ThreadWatch& watch, uintptr_t* stack) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    const BOOL read = GetThreadContext(watch.thread, &context);
#ifdef _WIN64
    const uintptr_t at = context.Rip;
    *stack = context.Rsp;
#else
    const uintptr_t at = context.Eip;
    *stack = context.Esp;
#endif
    constexpr uintptr_t kEntryLength = 32;  // the system call stub
    return read && at >= watch.getMessage && at < watch.getMessage + kEntryLength;
}

// Where the thread stands, held for the moment of the look.
bool WaitingAt(ThreadWatch& watch, uintptr_t* stack) {
    if (SuspendThread(watch.thread) == DWORD(-1))
        return false;
    const bool waiting = StandsWaitingAt(watch, stack);
    ResumeThread(watch.thread);
    return waiting;
}

// True when the thread stands waiting in its outermost message loop: the
// shallowest loop it was ever seen waiting in.
bool WaitsInItsLoop(ThreadWatch& watch) {
    uintptr_t stack = 0;
    if (!WaitingAt(watch, &stack))
        return false;
    watch.loopStack = std::max(watch.loopStack, stack);
    return stack == watch.loopStack;
}

// Input goes to a program that has handled what came before: it waits in its
// loop, where it is looked for before the input goes (for a while, in case a
// tick of its timer keeps it busy). A thread never seen waiting is looked for
// until it is, as long as a busy machine takes: the first loop it is seen in
// stands for its outermost one, and the input's own handling must not teach
// it a nested loop (the pause after "I deal!", a computer seat's wait), where
// the input would pass for handled while the handler still runs.
void LearnItsLoop(ThreadWatch& watch) {
    const ULONGLONG end = GetTickCount64() + (watch.loopStack == 0 ? 10000 : 200);
    while (!WaitsInItsLoop(watch) && GetTickCount64() < end)
        Sleep(2);
}

// Watches one input from before it is given until it was handled.
class InputWatch {
public:
    explicit InputWatch(HWND window)
        : window_(window), main_(GetAncestor(window, GA_ROOTOWNER)), thread_(WatchOf(main_)) {
        GetWindowThreadProcessId(main_, &processId_);
        shown_ = BoxesOf(processId_);
        // Input to a box or dialog that holds the program in its own loop is
        // handled once taken: its handlers run no computer seats.
        inBox_ = !IsWindowEnabled(main_);
        if (thread_ != nullptr && !inBox_)
            LearnItsLoop(*thread_);
    }

    bool WaitUntilHandled() {
        if (thread_ == nullptr)
            return false;
        RECT pixel{0, 0, 1, 1};
        RedrawWindow(main_, &pixel, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
        bool taken = false;
        const ULONGLONG end = GetTickCount64() + 60000;  // a program that hangs
        while (GetTickCount64() < end) {
            if (!IsWindow(window_) || !IsWindow(main_))  // the program closed the window
                return true;
            if (BoxOpened())
                return false;
            taken = taken || !GetUpdateRect(main_, nullptr, FALSE);
            if (taken && (inBox_ || WaitsInItsLoop(*thread_)))
                return true;
            Sleep(5);
        }
        return false;
    }

private:
    // A box the input opened: a dialog shown beside those already there,
    // while the main window waits for it.
    bool BoxOpened() const {
        if (!IsWindow(main_) || IsWindowEnabled(main_))
            return false;
        for (HWND dialog : BoxesOf(processId_))
            if (std::find(shown_.begin(), shown_.end(), dialog) == shown_.end())
                return true;
        return false;
    }

    HWND window_;
    HWND main_;
    ThreadWatch* thread_;
    DWORD processId_ = 0;
    std::vector<HWND> shown_;
    bool inBox_ = false;
};

// The key that types the character without Shift, Ctrl or Alt: a letter,
// digit or sign of the keyboard, or of its number block (where "+" lies
// without Shift on every layout); 0 when none does.
UINT KeyTyping(char character) {
    if (character == '\n' || character == '\r')
        return VK_RETURN;
    const SHORT key = VkKeyScanW(wchar_t(uint8_t(character)));
    if (key != -1 && HIBYTE(key) == 0)
        return LOBYTE(key);
    switch (character) {
    case '+': return VK_ADD;
    case '-': return VK_SUBTRACT;
    case '*': return VK_MULTIPLY;
    case '/': return VK_DIVIDE;
    default: return 0;
    }
}

}  // namespace

bool PostUntilHandled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    InputWatch watch(window);
    if (!PostMessageW(window, message, wParam, lParam))
        return false;
    return watch.WaitUntilHandled();
}

bool PostBetweenWaits(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ThreadWatch* thread = WatchOf(GetAncestor(window, GA_ROOTOWNER));
    if (thread == nullptr)
        return false;
    LearnItsLoop(*thread);
    const ULONGLONG end = GetTickCount64() + 60000;  // a program that never stops waiting
    while (GetTickCount64() < end) {
        if (SuspendThread(thread->thread) != DWORD(-1)) {
            // Held in its outermost loop, the program takes what is posted
            // before the next tick of its timer can start a wait.
            // A loop shallower than the one learned is the outermost: the
            // first look may have found the program in a wait.
            uintptr_t stack = 0;
            const bool waiting = StandsWaitingAt(*thread, &stack);
            if (waiting)
                thread->loopStack = std::max(thread->loopStack, stack);
            const bool posted =
                waiting && stack == thread->loopStack && PostMessageW(window, message, wParam, lParam);
            ResumeThread(thread->thread);
            if (posted)
                return true;
        }
        Sleep(2);
    }
    return false;
}

std::string WhereItWaits(HWND window) {
    ThreadWatch* thread = WatchOf(GetAncestor(window, GA_ROOTOWNER));
    if (thread == nullptr)
        return "no thread to watch";
    int outermost = 0, deeper = 0, shallower = 0, running = 0, unheld = 0;
    uintptr_t shallowest = 0;
    for (const ULONGLONG end = GetTickCount64() + 1000; GetTickCount64() < end; Sleep(2)) {
        if (SuspendThread(thread->thread) == DWORD(-1)) {
            ++unheld;
            continue;
        }
        uintptr_t stack = 0;
        const bool waiting = StandsWaitingAt(*thread, &stack);
        ResumeThread(thread->thread);
        if (!waiting) {
            ++running;
            continue;
        }
        shallowest = std::max(shallowest, stack);
        ++(stack == thread->loopStack ? outermost : stack < thread->loopStack ? deeper : shallower);
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "in a second: %d in the loop at %#llx, %d in deeper loops, %d in shallower ones (up to %#llx), "
                  "%d running, %d not held",
                  outermost, static_cast<unsigned long long>(thread->loopStack), deeper, shallower,
                  static_cast<unsigned long long>(shallowest), running, unheld);
    return text;
}

void PostClick(HWND window, int x, int y, bool doubleClick) {
    // The mouse gives a double click's messages one after the other: posted
    // one by one, the program could take a mouse move of the system between
    // them (a window shown or closed under the still pointer), and the table
    // takes a double click where the mouse last was. Held while they are
    // posted, the program takes them before any move.
    ThreadWatch* thread = WatchOf(GetAncestor(window, GA_ROOTOWNER));
    const bool held = thread != nullptr && SuspendThread(thread->thread) != DWORD(-1);
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
    if (doubleClick) {
        PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageW(window, WM_LBUTTONUP, 0, at);
    }
    if (held)
        ResumeThread(thread->thread);
}

bool ChooseCommand(HWND window, int id) { return PostUntilHandled(window, WM_COMMAND, WPARAM(id), 0); }

bool PressKey(HWND window, UINT virtualKey) {
    InputWatch watch(window);
    PostKey(window, virtualKey);
    return watch.WaitUntilHandled();
}

bool TypeText(HWND window, const std::string& text) {
    for (char c : text) {
        const UINT key = KeyTyping(c);
        if (key == 0 || !PressKey(window, key))
            return false;
    }
    return true;
}

bool Click(HWND window, int x, int y, bool doubleClick) {
    InputWatch watch(window);
    PostClick(window, x, y, doubleClick);
    return watch.WaitUntilHandled();
}

bool ReleaseLeftButton(HWND window, int x, int y) {
    return PostUntilHandled(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

namespace {

// A press and release of a mouse button at a client point, until handled.
bool ButtonClick(HWND window, int x, int y, UINT down, UINT up, WPARAM held) {
    InputWatch watch(window);
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageW(window, down, held, at);
    PostMessageW(window, up, 0, at);
    return watch.WaitUntilHandled();
}

}  // namespace

bool RightClick(HWND window, int x, int y) { return ButtonClick(window, x, y, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON); }

bool MiddleClick(HWND window, int x, int y) {
    return ButtonClick(window, x, y, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON);
}

bool ClickItem(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(item, &r);
    return item != nullptr && Click(item, r.right / 2, r.bottom / 2, false);
}

bool SetCheck(HWND dialog, int id, bool on) {
    const bool radio = (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if ((IsDlgButtonChecked(dialog, id) == BST_CHECKED) == on || (radio && !on))
        return true;
    return ClickItem(dialog, id);
}

bool ChooseListEntry(HWND dialog, int id, int position) {
    HWND list = GetDlgItem(dialog, id);
    wchar_t kind[32] = {};
    GetClassNameW(list, kind, 32);
    const bool combo = _wcsicmp(kind, L"ComboBox") == 0;
    // A click gives the list the focus (and opens a combo box's list); the
    // keys go to the first entry and down to the one wanted.
    if (combo) {
        if (!ClickItem(dialog, id))
            return false;
    } else if (!Click(list, 4, 4, false)) {
        return false;
    }
    bool done = PressKey(list, VK_HOME);
    for (int i = 0; done && i < position; ++i)
        done = PressKey(list, VK_DOWN);
    return done && (!combo || PressKey(list, VK_RETURN));
}

bool ReplaceItemText(HWND dialog, int id, const std::string& text) {
    HWND field = GetDlgItem(dialog, id);
    RECT r{};
    GetClientRect(field, &r);
    if (field == nullptr || !Click(field, r.right - 2, r.bottom / 2, false) || !PressKey(field, VK_END))
        return false;
    // The field's own text (the window's title, which another process reads, is not kept).
    for (auto n = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0); n > 0; --n)
        if (!PressKey(field, VK_BACK))
            return false;
    return TypeText(field, text);
}

std::string ItemText(HWND dialog, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    char narrow[512] = {};
    WideCharToMultiByte(1252, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

int64_t TenthsIn(const std::string& text) {
    const size_t at = text.find_first_of("-0123456789");
    if (at == std::string::npos)
        return -1;
    return std::llround(std::strtod(text.c_str() + at, nullptr) * 10.0);
}

bool WaitForKeys(HWND window, DWORD timeoutMs) {
    return WaitUntil(timeoutMs, [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus == window;
    });
}

namespace {

std::string Described(HWND window) {
    if (window == nullptr)
        return "none";
    wchar_t kind[64] = {};
    GetClassNameW(window, kind, 64);
    return Narrow(kind) + " " + std::to_string(GetDlgCtrlID(window)) + " \"" + WindowTitle(window) + "\"" +
           (IsWindowVisible(window) ? "" : " hidden") + (IsWindowEnabled(window) ? "" : " disabled");
}

}  // namespace

std::string KeysHolder(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return "active: " + Described(info.hwndActive) + "; focus: " + Described(info.hwndFocus) +
           "; front: " + Described(GetForegroundWindow());
}

namespace {

void SendKeyInput(UINT virtualKey, bool control) {
    std::vector<INPUT> keys;
    auto key = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    if (control)
        key(VK_CONTROL, false);
    key(WORD(virtualKey), false);
    key(WORD(virtualKey), true);
    if (control)
        key(VK_CONTROL, true);
    SendInput(UINT(keys.size()), keys.data(), sizeof(INPUT));
}

}  // namespace

bool TypeKey(HWND window, UINT virtualKey, bool control) {
    InputWatch watch(window);
    SetForegroundWindow(window);
    // Keys typed go to the window at the front, with the focus its thread
    // gives them: on a busy machine the program takes a while to get there.
    const HWND root = GetAncestor(window, GA_ROOT);
    WaitUntil(10000, [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetForegroundWindow() == root &&
               GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndActive == root &&
               info.hwndFocus != nullptr;
    });
    SendKeyInput(virtualKey, control);
    return watch.WaitUntilHandled();
}

bool TypeKeyAsItStands(HWND window, UINT virtualKey, bool control) {
    InputWatch watch(window);
    SendKeyInput(virtualKey, control);
    return watch.WaitUntilHandled();
}

COLORREF ClientPixel(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

void KeepOnTop(HWND window, bool onTop) {
    SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool AnswerFileDialog(HWND dialog, const std::string& path) {
    // Open first offers to save a changed game, as Quit does: not saved here.
    if (dialog != nullptr && DialogText(dialog) == "Should I save the current game?") {
        DWORD processId = 0;
        GetWindowThreadProcessId(dialog, &processId);
        PressDialogButton(dialog, IDNO);
        WaitUntil(5000, [&] { return !IsWindow(dialog); });
        HWND next = nullptr;
        WaitUntil(5000, [&] {
            const std::vector<HWND> shown = BoxesOf(processId);
            next = shown.empty() ? nullptr : shown.front();
            return next != nullptr;
        });
        dialog = next;
    }
    // The dialog may be found before its controls are made.
    HWND edit = nullptr;
    WaitUntil(5000, [&] {
        EnumChildWindows(dialog, FindEdit, reinterpret_cast<LPARAM>(&edit));
        return edit != nullptr;
    });
    if (edit == nullptr)
        return false;
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PressDialogButton(dialog, IDOK);
    return true;
}

bool Settled(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result) != 0;
}

std::vector<std::string> AnswerBoxes(DWORD processId, HWND main, int rounds,
                                     const std::function<void(HWND box)>& answer) {
    std::vector<std::string> texts;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<HWND> boxes = BoxesOf(processId);
        if (boxes.empty())
            break;
        for (HWND box : boxes) {
            texts.push_back(DialogText(box));
            if (answer)
                answer(box);
            else
                AnswerOkOrNo(box);
            // The answer is posted: until the box has gone, the next round would see it again.
            WaitUntil(5000, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
        }
        Settled(main);
    }
    return texts;
}

namespace {

// The process's GDI objects by the type byte of their entries; false when
// the table cannot be read.
bool CountGdiObjects(DWORD processId, std::array<int, 256>* kinds) {
#ifdef _WIN64
    // One entry of the handle table; a used entry has a type.
#pragma pack(push, 1)
    struct Entry {
        uint64_t object;
        uint32_t owner;  // the owning process in its low 16 bits; 0 for none (and always under Wine)
        uint16_t unique;
        uint8_t type;
        uint8_t flags;
        uint64_t user;
    };
#pragma pack(pop)
    static_assert(sizeof(Entry) == 24);
    constexpr size_t kEntries = 0x10000;
    constexpr size_t kTableInProcessBlock = 0xF8;
    struct BasicInformation {
        LONG exitStatus;
        void* processBlock;
        ULONG_PTR affinity;
        LONG priority;
        ULONG_PTR id;
        ULONG_PTR parent;
    };
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (query == nullptr || process == nullptr) {
        if (process != nullptr)
            CloseHandle(process);
        return false;
    }
    bool counted = false;
    BasicInformation info{};
    ULONG length = 0;
    uint64_t table = 0;
    SIZE_T read = 0;
    if (query(process, 0, &info, sizeof info, &length) == 0 &&
        ReadProcessMemory(process, static_cast<const char*>(info.processBlock) + kTableInProcessBlock, &table,
                          sizeof table, &read) &&
        table != 0) {
        std::vector<Entry> entries(kEntries);
        if (ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                              entries.size() * sizeof(Entry), &read)) {
            counted = true;
            kinds->fill(0);
            for (const Entry& e : entries) {
                const uint32_t owner = e.owner & 0xFFFF;
                if (e.type != 0 && (owner == 0 || owner == (processId & 0xFFFF)))
                    ++(*kinds)[e.type];
            }
        }
    }
    CloseHandle(process);
    return counted;
#else
    (void)processId;
    (void)kinds;
    return false;
#endif
}

}  // namespace

int GdiObjectCount(DWORD processId) {
    std::array<int, 256> kinds{};
    if (!CountGdiObjects(processId, &kinds))
        return -1;
    int count = 0;
    for (int n : kinds)
        count += n;
    return count;
}

std::string GdiObjectKinds(DWORD processId) {
    std::array<int, 256> kinds{};
    if (!CountGdiObjects(processId, &kinds))
        return "not read";
    std::string text;
    for (size_t type = 0; type < kinds.size(); ++type) {
        if (kinds[type] == 0)
            continue;
        const char* name = type == 0x01 ? "dc" : type == 0x04 ? "region" : type == 0x08 ? "palette"
                         : type == 0x0a ? "font" : type == 0x10 ? "brush" : nullptr;
        char kind[16];
        std::snprintf(kind, sizeof kind, "%#zx", type);
        text.append(text.empty() ? "" : ", ").append(name != nullptr ? name : kind).append(" ");
        text.append(std::to_string(kinds[type]));
    }
    return text;
}



namespace {

void CopyFolder(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((from + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolder(from + name + "\\", to + name + "\\");
        else
            CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

void CopyFilmFolder(const std::string& programFolder) {
    CopyFolder(TestProgramFolder() + "film\\", programFolder + "film\\");
}
