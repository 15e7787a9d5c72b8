/*
 * Chooses address ids and manual names by edition, and checks the form of an address before it
 * goes to the shell.
 */
#include "window_services/web_pages.h"

#include <cctype>

namespace {

// The English addresses in the string table (resources/strings/shell.rc);
// each German one follows at id + 1.
constexpr int kStrAddressUpdateEnglish = 5120;
constexpr int kStrAddressHomeEnglish = 5122;
constexpr int kStrAddressClubEnglish = 5124;
constexpr int kStrAddressQuickTimeEnglish = 5126;
constexpr int kStrAddressManualEnglish = 5128;

}  // namespace

int WebPageAddressId(WebPage page, bool english) {
    int base = kStrAddressUpdateEnglish;
    switch (page) {
    case WebPage::Update: base = kStrAddressUpdateEnglish; break;
    case WebPage::Home: base = kStrAddressHomeEnglish; break;
    case WebPage::Club: base = kStrAddressClubEnglish; break;
    case WebPage::QuickTimeDownload: base = kStrAddressQuickTimeEnglish; break;
    case WebPage::Manual: base = kStrAddressManualEnglish; break;
    }
    // For example, the manual's address is string 5128 in English and 5129 in German.
    return english ? base : base + 1;  // the German address follows the English one
}

bool IsWebAddress(const std::string& address) {
    std::string scheme;
    std::size_t colon = address.find("://");
    if (colon == std::string::npos)
        return false;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : address.substr(0, colon))
        scheme += char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return false;
    // Skips the three characters of "://": with "https" the colon is at 5 and the host starts at
    // 8. An address that ends there or goes on with a slash has no host.
    std::size_t host = colon + 3;
    if (host >= address.size() || address[host] == '/')
        return false;
    // Bytes of 0x80 and above pass; blanks, control characters and DEL do not.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    return true;
}

const char* ManualFileName(bool english) { return english ? "Book.htm" : "handbuch.htm"; }
