#pragma once
// The web pages the Help/Internet menu opens. Their addresses are settings in
// the string table, one English and one German; an address is handed to the
// shell only when it is a web address, so a changed setting cannot make the
// program start an arbitrary file.

#include <string>

enum class WebPage { Update, Home, Club, QuickTimeDownload, Manual };

// String id of the page's address for the edition.
int WebPageAddressId(WebPage page, bool english);

// An "http://" or "https://" address with a host and no blanks or control
// characters.
bool IsWebAddress(const std::string& address);

// The local manual of the edition, in the program folder.
const char* ManualFileName(bool english);
