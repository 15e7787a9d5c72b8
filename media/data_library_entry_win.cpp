// The room-picture and sound libraries hold resources only; the program opens
// them as data files, so this entry point runs only for a reader that loads
// one as code.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
