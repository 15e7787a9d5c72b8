#include "shell/help_pages_win.h"

#include <shellapi.h>

#include "program/folders.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

namespace {

constexpr intptr_t kShellFileNotFound = 2;

}  // namespace

intptr_t OpenManualPage(HWND window, int, int) {
    // By its full path, so that the current folder does not decide what opens.
    const std::string manual = gProgramFolder + ManualFileName(gEnglishLanguage != 0);
    intptr_t result = kShellFileNotFound;
    if (GetFileAttributesA(manual.c_str()) != INVALID_FILE_ATTRIBUTES)
        result = ShellOpen(window, manual);
    if (result == kShellFileNotFound)
        return OpenWebPage(window, WebPage::Manual) ? 33 : kShellFileNotFound;
    return result;
}
