// A card-set library whose start-up refuses every load: loaded as code it
// never comes up, loaded as data its pictures and strings are still there.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return FALSE; }
