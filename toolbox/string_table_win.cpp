#include <windows.h>

#include "toolbox/string_table.h"

int LoadTextById(uint16_t id, char* buffer, std::size_t capacity) {
    if (capacity == 0)
        return 0;
    buffer[0] = '\0';
    wchar_t wide[1024];
    int length = LoadStringW(GetModuleHandleW(nullptr), id, wide, 1024);
    if (length <= 0)
        return 0;
    // The scripts are Windows-1252 whatever the system's code page is.
    int bytes = WideCharToMultiByte(1252, 0, wide, length, buffer, int(capacity - 1), nullptr,
                                    nullptr);
    if (bytes <= 0 && length > 0) {
        // Too long for the buffer: convert whole, then cut.
        char whole[2048];
        int all = WideCharToMultiByte(1252, 0, wide, length, whole, sizeof whole, nullptr, nullptr);
        bytes = all < int(capacity - 1) ? all : int(capacity - 1);
        for (int i = 0; i < bytes; ++i)
            buffer[i] = whole[i];
    }
    buffer[bytes > 0 ? bytes : 0] = '\0';
    return bytes > 0 ? bytes : 0;
}
