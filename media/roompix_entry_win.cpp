// The room-picture library holds pictures only; the program opens it as a
// data file, so this entry point runs only for a reader that loads it as code.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
