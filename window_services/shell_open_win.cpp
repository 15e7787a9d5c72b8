#include "window_services/shell_open_win.h"

#include <shellapi.h>

#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

namespace {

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
    return ShellOpen(window, address) > 32;
}
