/*
 * Opens web pages and the manual through the Windows shell. Both go through ShellOpen, which calls
 * the replacement set by SetShellOpenFunction or, without one, ShellExecuteA. Addresses from the
 * string table must pass IsWebAddress first.
 */
#include "window_services/shell_open_win.h"

#include <shellapi.h>

#include "program/folders.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

namespace {

// Also the starting result in OpenManualPage, so a file that is absent and a shell that cannot
// find it take the same fallback.
constexpr intptr_t kShellFileNotFound = 2;

intptr_t SystemShellOpen(HWND window, const std::string& target) {
    return reinterpret_cast<intptr_t>(
        ShellExecuteA(window, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

ShellOpenFunction gShellOpen = nullptr;

}  // namespace

ShellOpenFunction SetShellOpenFunction(ShellOpenFunction open) {
    ShellOpenFunction old = gShellOpen;
    gShellOpen = open;
    return old;
}

intptr_t ShellOpen(HWND window, const std::string& target) {
    return (gShellOpen ? gShellOpen : SystemShellOpen)(window, target);
}

bool OpenWebPage(HWND window, WebPage page) {
    const std::string address = IndString(WebPageAddressId(page, gEnglishLanguage != 0), 0);
    if (!IsWebAddress(address)) {
        SysBeep(1);
        return false;
    }
    // ShellExecute reports failure with values up to 32.
    return ShellOpen(window, address) > 32;
}

intptr_t OpenManualPage(HWND window, int, int) {
    // By its full path, so that the current folder does not decide what opens.
    const std::string manual = gProgramFolder + ManualFileName(gEnglishLanguage != 0);
    intptr_t result = kShellFileNotFound;
    if (GetFileAttributesA(manual.c_str()) != INVALID_FILE_ATTRIBUTES)
        result = ShellOpen(window, manual);
    // Other shell errors are returned unchanged. A web page that opened gives 33, the smallest
    // value that counts as success.
    if (result == kShellFileNotFound)
        return OpenWebPage(window, WebPage::Manual) ? 33 : kShellFileNotFound;
    return result;
}
