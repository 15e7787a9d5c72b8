// The loader and the pictures with the real libraries of this build, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "media/card_sets.h"
#include "media/library_access_win.h"
#include "records/preferences.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/resource_reports.h"
#include "toolbox/resources.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/win/modules_win.h"

namespace {

// A fresh folder holding copies of the named libraries of bin/ (as name -> copy).
class LibraryFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // folders of one process apart. GetTempPathA ends its path with a backslash, so the name is
    // appended directly.
    LibraryFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "quarnel-cards-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++serial_) + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~LibraryFolder() {
        for (const std::string& file : files_)
            DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    // The copy may bear another name than its source, which lets a test pass one library off as
    // another. A failed copy is a test failure but leaves only this method, as ASSERT_TRUE merely
    // returns from the function it stands in.
    void Copy(const char* from, const char* to) {
        const std::string target = path_ + to;
        ASSERT_TRUE(CopyFileA((ProgramFolder() + from).c_str(), target.c_str(), FALSE)) << from;
        files_.push_back(target);
    }
    const std::string& Path() const { return path_; }

private:
    static inline int serial_ = 0;
    std::string path_;
    std::vector<std::string> files_;
};

class RealLibraries : public ::testing::Test {
protected:
    void SetUp() override { gQuitRequested = 0; }
    void TearDown() override {
        // The loader goes first, then the picture services CreateCardSets installed. Reports still
        // waiting are forgotten last, so that a picture missed in one test raises no alert in the
        // next.
        DestroyCardSets();
        SetCardPictureServices(nullptr);
        gQuitRequested = 0;
        gEnglishLanguage = 1;
        ForgetResourceReports();
    }
    ScopedRecordingAlerts alerts;
};

TEST_F(RealLibraries, FindsBothCardSetsWithTheirNamesAndKinds) {
    LibraryFolder folder;
    folder.Copy("tarnis.dll", "tarnis.dll");
    folder.Copy("deutsch.dll", "deutsch.dll");
    folder.Copy("Roompix4.dll", "Roompix4.dll");
    // The empty third folder is skipped, as there is no medium to search.
    ASSERT_TRUE(CreateCardSets(nullptr, {folder.Path(), folder.Path(), ""}));
    ASSERT_EQ(gCardSets->CardSetCount(), 2);
    EXPECT_STREQ(gCardSets->DisplayName(0), "Franz\366sisch");
    EXPECT_EQ(gCardSets->Kind(0), 10);
    EXPECT_STREQ(gCardSets->DisplayName(1), "Deutsches Blatt");
    EXPECT_EQ(gCardSets->Kind(1), 7);
    gCardSets->RefreshSuitStyle();
    EXPECT_EQ(gGermanSuits, 0);
    ASSERT_TRUE(gCardSets->SelectCardSet(1));
    gCardSets->RefreshSuitStyle();
    EXPECT_EQ(gGermanSuits, 1);
    gGermanSuits = 0;
    // The handle went through DataFileLibraries to the resource layer's global, from which room
    // pictures are looked up.
    EXPECT_EQ(gRoomLibrary, gCardSets->RoomLibrary());
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(RealLibraries, WithoutTheCardLibraryStopsAndAsksToQuit) {
    LibraryFolder folder;
    folder.Copy("Roompix4.dll", "Roompix4.dll");
    // The program folder is named explicitly: left empty, CreateCardSets would fill in the real
    // one, where tarnis.dll lies, and the load would not fail.
    EXPECT_FALSE(CreateCardSets(nullptr, {folder.Path(), folder.Path(), ""}));
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Stop);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(RealLibraries, ReadsALibraryWhoseStartUpWouldRefuse) {
    LibraryFolder folder;
    folder.Copy("refusing_set.dll", "tarnis.dll");
    folder.Copy("Roompix4.dll", "Roompix4.dll");
    // An ordinary load runs the library's entry point, and a FALSE from it makes LoadLibraryA
    // return null. The loader opens the same file as data, so the entry point is not called and
    // the strings can be read.
    EXPECT_EQ(LoadLibraryA((folder.Path() + "tarnis.dll").c_str()), nullptr);  // as code: refused
    ASSERT_TRUE(CreateCardSets(nullptr, {folder.Path(), folder.Path(), ""}));
    ASSERT_EQ(gCardSets->CardSetCount(), 1);
    EXPECT_STREQ(gCardSets->DisplayName(0), "Refusing");
    EXPECT_EQ(gCardSets->Kind(0), 4);
}

// Colour depth is the product of both values, since a device may spread a pixel's bits over
// several planes.
int ScreenBitsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}

// Reads one pixel by selecting the bitmap into a memory device context. The old object is selected
// back before the context is deleted, because a bitmap can be in only one context at a time and
// the picture is used again afterwards.
COLORREF PixelOf(PictureHandle picture, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, static_cast<HBITMAP>(picture));
    const COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Checks the size and that the picture has the screen's own depth, whatever depth it was stored
// in. The assertions end only this helper; the caller's loop goes on, and its SCOPED_TRACE lines
// name the mode and picture that failed.
void ExpectScreenPicture(PictureHandle picture, int width, int height) {
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectW(static_cast<HBITMAP>(picture), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, width);
    EXPECT_EQ(info.bmHeight, height);
    EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, ScreenBitsPerPixel());
}

TEST_F(RealLibraries, LoadsTheCardPicturesOfEveryScreenSize) {
    ASSERT_TRUE(CreateCardSets(nullptr, {ProgramFolder(), ProgramFolder(), ""}));
    Preferences preferences;
    preferences.SetDefaults();
    preferences.data.fullSizeCards = 1;
    struct Size {
        int16_t mode;
        int normalWidth, normalHeight, smallWidth, smallHeight, fullWidth, fullHeight;
    };
    // A whole card is twice as high as the normal picture: 80 and 160 on the small screen, 94 and
    // 188 on the others. The two larger screens share one set of sizes.
    const Size sizes[] = {{kScreen640x480, 101, 80, 60, 48, 101, 160},
                          {kScreen800x600, 118, 94, 101, 80, 118, 188},
                          {kScreen1024x768, 118, 94, 101, 80, 118, 188}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.mode);
        preferences.data.screenMode = s.mode;
        preferences.Validate();
        // The whole-card sizes are expected with this setting on, so the test stops here if
        // Validate has changed it.
        ASSERT_EQ(preferences.data.fullSizeCards, 1);
        for (int i = 0; i < kCardPicturesPerSet; ++i) {
            SCOPED_TRACE(i);
            ExpectScreenPicture(preferences.GetCardPicture(i), s.normalWidth, s.normalHeight);
            ExpectScreenPicture(preferences.GetSmallCardPicture(i), s.smallWidth, s.smallHeight);
            // This getter yields the whole cards while fullSizeCards is on, for example 101 x 160
            // at 640 x 480.
            ExpectScreenPicture(preferences.GetTinyCardPicture(i), s.fullWidth, s.fullHeight);
        }
        for (int i = 0; i < 3; ++i)
            ExpectScreenPicture(preferences.GetExtraPicture(i), s.normalWidth, s.normalHeight);
    }
    // On the small screen the whole cards are the 1-, 4- and 8-bit pictures:
    // each became a full-colour screen picture with its own colours.
    preferences.data.screenMode = kScreen640x480;
    // The loop ended on 1024 x 768, so the preferences are validated again for the new mode before
    // pictures are fetched.
    preferences.Validate();
    // The point (50, 80) is the middle of the 101 x 160 picture.
    EXPECT_EQ(PixelOf(preferences.GetTinyCardPicture(32), 50, 80), RGB(0, 0, 0));    // 1 bit
    EXPECT_EQ(PixelOf(preferences.GetTinyCardPicture(32), 50, 20), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(preferences.GetTinyCardPicture(8), 50, 80), RGB(204, 0, 0));    // 4 bits
    EXPECT_NE(PixelOf(preferences.GetTinyCardPicture(6), 50, 40), RGB(255, 255, 255));  // 8 bits
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(RealLibraries, TakesEachPictureFromItsModule) {
    ASSERT_TRUE(CreateCardSets(nullptr, {ProgramFolder(), ProgramFolder(), ""}));
    // Fetches a picture by id, reads its frame and releases it at once. For an id found nowhere
    // the result is an empty Rect.
    const auto frame = [](int id) {
        PictureHandle picture = GetResource(kPictureType, id);
        Rect r;
        GetPictureFrame(picture, &r);
        ReleaseResourceHandle(picture, kPictureKind);
        return r;
    };
    EXPECT_EQ(frame(1036), (Rect{0, 0, 101, 80}));   // the program's, though in the card range
    EXPECT_EQ(frame(3010), (Rect{0, 0, 90, 17}));    // the program's
    EXPECT_EQ(frame(1505), (Rect{0, 0, 220, 200}));  // the room library's
    gEnglishLanguage = 1;
    // The edition adds 20000 to the id here and 10000 below; both pictures have the same frame.
    EXPECT_EQ(frame(1403), (Rect{0, 0, 216, 436}));  // 21403
    gEnglishLanguage = 0;
    EXPECT_EQ(frame(1403), (Rect{0, 0, 216, 436}));  // 11403
    // Chooses the first set's library directly, without going through a card picture request.
    SetCardLibrary(static_cast<HMODULE>(gCardSets->Library(0)));
    EXPECT_EQ(frame(1100), (Rect{0, 0, 60, 48}));    // the card library's
    EXPECT_TRUE(alerts.sink.alerts.empty());
    SetCardLibrary(nullptr);                         // no card library, no own 1100
    EXPECT_EQ(frame(1100), Rect{});
    // Asked a second time on purpose: the two misses must end in a single report.
    EXPECT_EQ(frame(1100), Rect{});
    EXPECT_TRUE(alerts.sink.alerts.empty());         // never from inside the asking code
    // Missing pictures are only noted when asked for; this call turns the notes into alerts.
    ShowPendingResourceReports();
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);        // reported once
    EXPECT_EQ(alerts.sink.alerts[0].text, "Pict fehlt:  1100");
}

}  // namespace
