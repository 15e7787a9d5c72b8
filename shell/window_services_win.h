#pragma once
// The window services of the Windows program: what the side windows and
// dialogs ask of the shell (window_services/window_services_win.h).

// Puts them in place; once, at start-up.
void InstallWindowServices();
