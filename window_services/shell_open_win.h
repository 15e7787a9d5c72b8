#pragma once
// Files and addresses handed to the system shell: the web pages of the
// Help/Internet menu and of the information dialogs, the manual, and the
// pages shipped with the program.

#include <windows.h>

#include <cstdint>
#include <string>

#include "window_services/web_pages.h"

// How the shell is asked to open a file or an address (verb "open", shown
// normally); tests put their own in place so that no browser starts. Answers
// the shell's result: above 32 on success, 2 when the file was not found.
using ShellOpenFunction = intptr_t (*)(HWND window, const std::string& target);
ShellOpenFunction SetShellOpenFunction(ShellOpenFunction open);  // null restores the system's
intptr_t ShellOpen(HWND window, const std::string& target);

// Opens the page's address for the edition; false (with a beep) when the
// setting is not a web address.
bool OpenWebPage(HWND window, WebPage page);

// Opens the edition's manual from the program folder; when it is missing, the
// manual's web page. Kind 1 is Read Rules, 150 to 154 the dialogs' help buttons.
intptr_t OpenManualPage(HWND window, int unused, int kind);
