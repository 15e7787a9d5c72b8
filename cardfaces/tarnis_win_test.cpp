// Checks the built card-face library against its contract: the pictures,
// strings, version and exports, as the program and any other reader see them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the built DLLs by loading them from the folder of the running test program and reading
// their resources, version block and exports. The fixture loads tarnis.dll before each of its
// tests and frees it afterwards, so the resource pointers a test gets from Header hold only within
// that test. Pixel builds on Header and decodes the stored bitmap by hand, which lets the face
// tests look at single points of a card. The last two tests manage their own module handles; the
// one that expects tarnis.dll to be gone also needs each earlier load in the process to have been
// freed.
std::string BinFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The trailing separator is kept so that a file name can be appended directly. Without a
    // separator, npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

class TarnisLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA((BinFolder() + "tarnis.dll").c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, so the handle may still be
        // null here.
        if (module_)
            FreeLibrary(module_);
    }
    // A bitmap resource has no file header, so its data begins with the BITMAPINFOHEADER. The
    // pointer leads into the loaded module: nothing is to be freed, and it ends with the module.
    const BITMAPINFOHEADER* Header(int id) const {
        // FindResourceExW takes the type before the name, the reverse of FindResourceW.
        HRSRC found = FindResourceExW(module_, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(id),
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
        return found ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, found)))
                     : nullptr;
    }
    // Colour of the pixel (x, y), counted from the top-left, as the table gives it.
    COLORREF Pixel(int id, int x, int y) const {
        // The picture must exist and the point must lie inside it; neither is checked here.
        const BITMAPINFOHEADER* h = Header(id);
        // A biClrUsed of 0 stands for the full table of the depth, 256 entries at 8 bits.
        const int colours = h->biClrUsed ? int(h->biClrUsed) : 1 << h->biBitCount;
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(h) + 40);
        const BYTE* rows = reinterpret_cast<const BYTE*>(table + colours);
        // Rows are padded to whole 4-byte units: 101 pixels at 4 bits are 404 bits, which take 13
        // units or 52 bytes.
        const int stride = (h->biWidth * h->biBitCount + 31) / 32 * 4;
        const BYTE* row = rows + stride * (h->biHeight - 1 - y);  // bottom-up
        int index = 0;
        switch (h->biBitCount) {
        case 8: index = row[x]; break;
        // Two pixels share a byte, the left one in the high half, so an even x shifts by 4.
        case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F; break;
        // Eight pixels share a byte, the leftmost in the top bit: x = 50 is bit 5 of byte 6.
        default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
        }
        const RGBQUAD q = table[index];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    HMODULE module_ = nullptr;
};

// The three colour tests leave gaps between them, so a blended edge pixel may match none; sample
// points should lie well inside a pip or the background.
bool IsRed(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool IsBlack(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool IsWhite(COLORREF c) { return GetRValue(c) > 240 && GetGValue(c) > 240 && GetBValue(c) > 240; }

// Depth of picture index i of a group: the classic depths in the two small
// groups, 8 bits in the others.
int ExpectedDepth(int group, int index) {
    if (group != 1000 && group != 1200)
        return 8;
    if (index == 0)
        return 4;
    // Index 0 stands apart; 1 to 32 are four suits of eight. Index 14 gives suit 1, rank 5 and so
    // 8 bits; index 25 gives suit 3, rank 0 and so 1 bit.
    const int suit = (index - 1) / 8, rank = (index - 1) % 8;
    if (rank >= 4 && rank <= 6)
        return 8;
    return suit < 2 ? 4 : 1;
}

TEST_F(TarnisLibrary, HoldsTheFiveGroupsInTheirSizesAndDepths) {
    struct Group {
        int base, width, height;
    };
    const Group groups[] = {{1000, 101, 80}, {1100, 60, 48}, {1200, 101, 160},
                            {2000, 118, 94}, {2200, 118, 188}};
    for (const Group& g : groups) {
        for (int i = 0; i < 33; ++i) {
            SCOPED_TRACE(g.base + i);
            const BITMAPINFOHEADER* h = Header(g.base + i);
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->biSize, 40u);
            EXPECT_EQ(h->biWidth, g.width);
            EXPECT_EQ(h->biHeight, g.height);  // positive: bottom-up rows
            EXPECT_EQ(h->biPlanes, 1);
            EXPECT_EQ(h->biCompression, DWORD(BI_RGB));
            const int depth = ExpectedDepth(g.base, i);
            EXPECT_EQ(h->biBitCount, depth);
            // The two small groups must state their table size, 2, 16 or 256 by depth; the others
            // leave it at 0, which Pixel reads as a full table.
            const DWORD counted = (g.base == 1000 || g.base == 1200) ? DWORD(1u << depth) : 0u;
            EXPECT_EQ(h->biClrUsed, counted);
            EXPECT_EQ(h->biClrImportant, counted);
        }
    }
}

BOOL CALLBACK CountBitmap(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR count) {
    const auto id = reinterpret_cast<uintptr_t>(name);
    // A resource name is either a number or a pointer to text. Only a number can belong to a
    // group: 1232 does (12 and 32), 1033 does not, as 33 is past the last picture.
    const bool inGroup = IS_INTRESOURCE(name) &&
                         ((id % 100) < 33) && (id / 100 == 10 || id / 100 == 11 || id / 100 == 12 ||
                                               id / 100 == 20 || id / 100 == 22);
    auto* counts = reinterpret_cast<int*>(count);
    ++counts[inGroup ? 0 : 1];
    // TRUE keeps the enumeration going; FALSE would end it at this bitmap.
    return TRUE;
}

TEST_F(TarnisLibrary, HoldsNoOtherBitmap) {
    int counts[2] = {0, 0};
    EnumResourceNamesW(module_, MAKEINTRESOURCEW(2), CountBitmap, reinterpret_cast<LONG_PTR>(counts));
    // Five groups of 33 pictures make 165.
    EXPECT_EQ(counts[0], 165);
    EXPECT_EQ(counts[1], 0);
}

TEST_F(TarnisLibrary, NamesItsSetAndKind) {
    wchar_t text[256];
    // LoadStringW returns the length without the terminator, and 0 when there is no string to
    // load.
    ASSERT_EQ(LoadStringW(module_, 2620, text, 256), 11);
    EXPECT_EQ(std::wstring(text), L"Franz\u00f6sisch");
    EXPECT_EQ(LoadStringW(module_, 2621, text, 256), 0);  // French suits
    ASSERT_EQ(LoadStringW(module_, 2622, text, 256), 2);
    EXPECT_EQ(std::wstring(text), L"10");
}

TEST_F(TarnisLibrary, CarriesItsVersion) {
    const std::string path = BinFolder() + "tarnis.dll";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    // VerQueryValueA hands out pointers into this block, so it must stay alive and unchanged while
    // they are read.
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_DLL));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // Four bytes are exactly one pair of language and code page. In hexadecimal the pair 0x0409
    // and 1200 reads 040904B0, the key of the string table queried below.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1200);
    char* text = nullptr;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\OriginalFilename",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "Tarnis.dll");
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "1, 0, 0, 0");
}

using CardHandle = void*(WINAPI*)(HMODULE, uint16_t);

// An export as the function type it has (through void*, as the loader hands it out).
template <class Function>
Function Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
using EntryPoint = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
using ProgramEntry = int(WINAPI*)(HINSTANCE, HINSTANCE, LPSTR, int);

TEST_F(TarnisLibrary, ExportsItsFiveFunctions) {
    // The names stand in ordinal order: ordinal n is names[n - 1].
    const char* names[] = {"GetTarnisCardHandle", "WinMain", "DLLEntryPoint", "LibMain", "Tarnis"};
    for (int ordinal = 1; ordinal <= 5; ++ordinal) {
        SCOPED_TRACE(names[ordinal - 1]);
        FARPROC byName = GetProcAddress(module_, names[ordinal - 1]);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName, GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)));
    }
    // The loop has asserted that each name is exported, so these pointers can be called without
    // another check.
    const auto program = Export<ProgramEntry>(module_, "WinMain");
    EXPECT_EQ(program(nullptr, nullptr, nullptr, 0), 1);
    for (const char* name : {"DLLEntryPoint", "LibMain", "Tarnis"}) {
        const auto entry = Export<EntryPoint>(module_, name);
        EXPECT_EQ(entry(module_, DLL_THREAD_ATTACH, nullptr), 1) << name;
    }
}

TEST_F(TarnisLibrary, HandsOutPicturesById) {
    const auto cardHandle = Export<CardHandle>(module_, "GetTarnisCardHandle");
    ASSERT_NE(cardHandle, nullptr);
    void* back = cardHandle(module_, 1000);
    ASSERT_NE(back, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(back));
    EXPECT_EQ(header->biWidth, 101);
    EXPECT_EQ(header->biHeight, 80);
    // The first group ends at 1032, so 1033 is the first id past it and 1099 the last before the
    // next group.
    EXPECT_EQ(cardHandle(module_, 1033), nullptr);
    EXPECT_EQ(cardHandle(module_, 1099), nullptr);
    EXPECT_EQ(cardHandle(GetModuleHandleW(nullptr), 1000), nullptr);  // no such bitmap there
}

// The face order: index 8 the ace of diamonds, 9 the seven of hearts, 32 the
// ace of clubs. An ace has one large pip on the middle of the card; a seven
// has none there.
TEST_F(TarnisLibrary, PutsTheFacesInCardPictureOrder) {
    // The full cards are 101 by 160, so x = 50 is the middle column and y = 80 the row just below
    // the middle.
    EXPECT_TRUE(IsRed(Pixel(1208, 50, 80)));    // ace of diamonds: a red pip in the middle
    EXPECT_TRUE(IsWhite(Pixel(1209, 50, 80)));  // seven of hearts: nothing in the middle...
    EXPECT_TRUE(IsRed(Pixel(1209, 31, 32)));    // ...but red pips in the classic places
    EXPECT_TRUE(IsRed(Pixel(1209, 69, 80)));
    EXPECT_TRUE(IsBlack(Pixel(1232, 50, 80)));  // ace of clubs: a black pip in the middle
    EXPECT_TRUE(IsWhite(Pixel(1225, 50, 80)));  // seven of clubs: none
    // The diamond pip is pointed: the row just under its top is narrow; the
    // heart's lobes are wide there.
    EXPECT_TRUE(IsWhite(Pixel(1208, 50 - 12, 80 - 18)));
    // Index 16 is the ace of hearts, sampled at the same point (38, 62) as the diamond.
    EXPECT_TRUE(IsRed(Pixel(1216, 50 - 12, 80 - 18)));
}

TEST(TarnisLoading, LoadingAndFreeingRepeatedlyLeavesNothingBehind) {
    const std::string path = BinFolder() + "tarnis.dll";
    for (int i = 0; i < 100; ++i) {
        HMODULE module = LoadLibraryA(path.c_str());
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(FreeLibrary(module));
    }
    // The handle is null only once the load count has dropped to zero, so a single unmatched load
    // would show here.
    EXPECT_EQ(GetModuleHandleA("tarnis.dll"), nullptr);
}

TEST(SecondCardSet, ShowsGermanSuits) {
    // Loaded as data, the library runs no code; only its strings and pictures can be read.
    HMODULE module = LoadLibraryExA((BinFolder() + "deutsch.dll").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    wchar_t text[256];
    EXPECT_GT(LoadStringW(module, 2620, text, 256), 0);
    EXPECT_GT(LoadStringW(module, 2621, text, 256), 0);
    ASSERT_GT(LoadStringW(module, 2622, text, 256), 0);
    EXPECT_EQ(std::wstring(text), L"7");
    // One id from each of the five groups; the last four are the final picture, index 32, of
    // theirs.
    for (int id : {1000, 1132, 1232, 2032, 2232})
        EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2)), nullptr) << id;
    FreeLibrary(module);
}

}  // namespace
