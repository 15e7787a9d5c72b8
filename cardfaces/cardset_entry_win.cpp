// The entry points of a card-set library, exported by its .def file by
// ordinal and undecorated name. The program reads only the library's pictures
// and strings; these answer 1 so that no loader is ever refused, and
// GetTarnisCardHandle hands out a picture by id.
#include <windows.h>

#include <cstdint>

extern "C" {

void* WINAPI GetTarnisCardHandle(HMODULE module, uint16_t id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    return found ? LoadResource(module, found) : nullptr;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 1; }

BOOL WINAPI LibMain(HINSTANCE, DWORD, LPVOID) { return 1; }

BOOL WINAPI DLLEntryPoint(HINSTANCE, DWORD, LPVOID) { return 1; }

BOOL WINAPI Tarnis(HINSTANCE, DWORD, LPVOID) { return 1; }

// Every attach and detach of a process or thread goes through LibMain.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return LibMain(module, reason, reserved);
}

}  // extern "C"
