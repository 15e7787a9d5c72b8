#pragma once
// The program's texts are Windows-1252 whatever the system's code page is;
// they reach the system as UTF-16.

#include <string>
#include <string_view>

std::wstring Widen1252(std::string_view text);
std::string Narrow1252(std::wstring_view text);
