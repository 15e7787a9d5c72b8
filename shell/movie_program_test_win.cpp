// The opponents' movies of the real Quarnel.exe, watched from outside: with
// animations on, a deal by New Deal and the cards of the computer seats play
// as movies in their places on the table. A movie is seen as pixels that
// change from one look at the screen to the next while the table stands
// still; every change lies inside the movie's box, and none inside the part
// its shape cuts off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/movie_names.h"
#include "media/sor_format.h"
#include "records/preferences.h"
#include "records/profile_image.h"
#include "records/rules_records.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/layout_table.h"
#include "views/table_items.h"

namespace {

constexpr int kScreen = 0;  // 800 by 600: the table is 792 by 556
constexpr int kRoomCode = 0;

constexpr int kFirstRoom = 257;  // the reception's room buttons: level n is 256 + n

// The table as a player without sound but with the opponents' movies has it;
// in the story the reception comes first.
void WriteProfile(const std::string& path, bool story) {
    Preferences preferences;
    preferences.SetDefaults();
    PreferencesImage& d = preferences.data;
    d.storyWord = story ? 2 : 1;
    d.screenMode = kScreen;
    d.fullSizeCards = 0;
    d.singleClickPlay = 0;
    d.speed = 0;
    d.animationsOn = 1;
    d.animationExclusions = 0;
    d.soundOn = 0;
    d.autoPutAway = 0;
    d.startNotesHidden = 1;
    DokoSettings doko = DefaultRules();
    doko.waitTime = 0;
    doko.conventions[ConventionIndex(616)] = 0;
    doko.beginnerNotes = 0;
    doko.seriesEndRule = 8;  // a series to win: the best room asks more than a new player has
    ASSERT_TRUE(WritePlayerProfile(path, d, doko));
}

// What the screen shows of the table window's client area, one word a pixel.
struct Look {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Look LookAt(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Look look;
    look.width = client.right;
    look.height = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = look.width;
    info.bmiHeader.biHeight = -look.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, look.width, look.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    look.pixels.assign(words, words + std::size_t(look.width) * std::size_t(look.height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return look;
}

// A look kept for the eye, as a 24-bit BMP in the screenshots.
void SaveLook(const Look& look, const std::string& name) {
    const int stride = (look.width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = look.width;
    info.biHeight = look.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = DWORD(stride * look.height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> bytes(sizeof file + sizeof info + info.biSizeImage);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x) {
            const uint32_t p = look.pixels[std::size_t(look.height - 1 - y) * std::size_t(look.width) + std::size_t(x)];
            uint8_t* at = bytes.data() + file.bfOffBits + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 3;
            at[0] = uint8_t(p);
            at[1] = uint8_t(p >> 8);
            at[2] = uint8_t(p >> 16);
        }
    EXPECT_TRUE(WriteWholeFile(ScreenshotFolder() + name + ".bmp", bytes)) << name;
}

// The pixels that differ between two looks, in rows, inside an area.
std::vector<POINT> Changes(const Look& a, const Look& b, const RECT& within) {
    std::vector<POINT> changed;
    if (a.width != b.width || a.height != b.height)
        return changed;
    for (int y = std::max<LONG>(within.top, 0); y < std::min<LONG>(within.bottom, a.height); ++y)
        for (int x = std::max<LONG>(within.left, 0); x < std::min<LONG>(within.right, a.width); ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
            if (a.pixels[at] != b.pixels[at])
                changed.push_back(POINT{x, y});
        }
    return changed;
}

bool Inside(const POINT& p, const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A table movie's box on the table: its layout place and the size its file gives.
RECT MovieBox(const std::string& filmFolder, int kind, int element) {
    std::string name = BuildMovieName(kind, kRoomCode, kScreen, true);
    std::replace(name.begin(), name.end(), ':', '\\');
    std::vector<uint8_t> bytes;
    RECT box{};
    if (!ReadWholeFile(filmFolder + name, &bytes) || bytes.size() < 8 || std::memcmp(bytes.data(), "SOR1", 4) != 0)
        return box;
    const int width = bytes[4] | bytes[5] << 8;
    const int height = bytes[6] | bytes[7] << 8;
    const Rect place = LayoutElement(element, kScreen);
    return RECT{place.left, place.top, place.left + width, place.top + height};
}

// The table clock in the top right corner ticks on its own.
constexpr RECT kClock{720, 0, 792, 40};

// One step of the screen: the pixels that changed, without the clock.
struct Step {
    std::vector<POINT> changed;

    bool Within(const RECT& r) const {
        return !changed.empty() && std::all_of(changed.begin(), changed.end(), [&](POINT p) { return Inside(p, r); });
    }
};

Step StepOf(const Look& a, const Look& b, bool table) {
    Step step;
    for (POINT p : Changes(a, b, RECT{0, 0, a.width, a.height}))
        if (!table || !Inside(p, kClock))
            step.changed.push_back(p);
    return step;
}

class MovieProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    bool Start(bool story) {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-movies");
        film = folder + "film\\";
        CopyFilmFolder(folder);
        WriteProfile(folder + "quarnel.prf", story);
        if (!game.Start(folder))
            return false;
        if (story) {  // the story greets with its intro at every start
            HWND intro = WaitForTitled("Intro");
            if (intro == nullptr)
                return false;
            PressDialogButton(intro, IDCANCEL);
        }
        table = WaitForStartedTable(game, &main);
        if (table == nullptr || (story && !WaitUntil(kTimeout, [&] { return ItemUsable(table, kFirstRoom); })))
            return false;
        KeepOnTop(main, true);
        return Settled(main);
    }

    // The Schafkopf table through its opener, with the same view settings.
    bool StartSchafTable() {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-schaf-movies");
        film = folder + "film\\";
        CopyFilmFolder(folder);
        WriteProfile(folder + "schaf.prf", false);
        table = StartTableProgram(game, folder, kSchafTableProgram, main);
        if (table == nullptr)
            return false;
        KeepOnTop(main, true);
        return Settled(main);
    }

    // The Skat table through its opener, with the same view settings.
    bool StartSkatTable() {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-skat-movies");
        film = folder + "film\\";
        CopyFilmFolder(folder);
        WriteProfile(folder + "skat.prf", false);
        table = StartTableProgram(game, folder, kSkatTableProgram, main);
        if (table == nullptr)
            return false;
        KeepOnTop(main, true);
        return Settled(main);
    }

    // Counts the frames New Deal shows in the dealer's movie box.
    int DealMovieFrames(const std::string& picture) {
        RECT deal[4];
        for (int dealer = 0; dealer < 4; ++dealer)
            deal[dealer] = MovieBox(film, 4 + dealer, 12 + dealer);
        int framesSeen = 0;
        PostCommand(main, kItemNewDeal);
        Watch([&](const Step& step) {
            framesSeen += std::any_of(std::begin(deal), std::end(deal), [&](const RECT& r) { return step.Within(r); });
            return framesSeen == 3;
        }, picture);
        return framesSeen;
    }

    HWND WaitForTitled(const std::string& title) {
        HWND found = nullptr;
        WaitUntil(kTimeout, [&] { return (found = DialogTitled(game.ProcessId(), title)) != nullptr; });
        return found;
    }

    std::vector<HWND> Boxes() { return WindowsOfProcess(game.ProcessId(), L"#32770", true); }

    void DismissBoxes() {
        for (HWND box : Boxes())
            AnswerOkOrNo(box);
        WaitUntil(5000, [&] { return Boxes().empty(); });  // the answers are posted
    }

    // Answers the reservation round as a player without reservations, until
    // the cards are played; the opponents' spoken movies take their time.
    bool AnswerIntoPlay() {
        const ULONGLONG end = GetTickCount64() + kTimeout;
        while (!ItemVisible(table, kItemPutAway) && GetTickCount64() < end) {
            DismissBoxes();
            for (int item : {kItemPass, kItemContinue, kItemNo, kItemContinueLater, kItemReady})
                if (ItemUsable(table, item)) {
                    PostCommand(main, item);
                    break;
                }
            Sleep(300);
        }
        return ItemVisible(table, kItemPutAway);
    }

    // Looks at the screen until it stood still for a while, and takes the
    // picture at the first step the condition picks; the steps seen.
    std::vector<Step> Watch(const std::function<bool(const Step&)>& pick, const std::string& picture,
                            HWND window = nullptr, bool* pictureTaken = nullptr) {
        constexpr ULONGLONG kStillMs = 1500;
        constexpr ULONGLONG kLimitMs = 15000;
        if (window == nullptr)
            window = table;
        std::vector<Step> steps;
        Look previous = LookAt(window);
        const ULONGLONG start = GetTickCount64();
        ULONGLONG moved = start;
        bool shot = false;
        while (GetTickCount64() - moved < kStillMs && GetTickCount64() - start < kLimitMs) {
            Sleep(20);
            Look now = LookAt(window);
            Step step = StepOf(previous, now, window == table);
            previous = std::move(now);
            if (step.changed.empty())
                continue;
            moved = GetTickCount64();
            if (!shot && pick(step)) {
                Screenshot(picture, window);
                shot = true;
                previous = LookAt(window);  // the movie went on meanwhile
            }
            steps.push_back(std::move(step));
        }
        if (pictureTaken != nullptr)
            *pictureTaken = shot;
        else
            EXPECT_TRUE(shot) << picture;
        return steps;
    }

    // The screen as it stands, at once: the window is in front already, and a
    // movie does not wait.
    void Screenshot(const std::string& name, HWND window) {
        RECT r{};
        GetWindowRect(window == table ? main : window, &r);
        EXPECT_TRUE(SaveScreenRect(r, ScreenshotFolder() + name + ".bmp"));
    }

    std::string folder;
    std::string film;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
};

TEST_F(MovieProgramTest, TheDealAndTheOpponentsCardsPlayAsMoviesInTheirBoxes) {
    ASSERT_TRUE(Start(false));
    // The dealer's movie: the cards fly from the dealer's hands to the others.
    EXPECT_GE(DealMovieFrames("table-movie-dealing"), 3) << "frames of the deal movie";

    ASSERT_TRUE(AnswerIntoPlay());
    // The human's card, then the computer seats' cards, each in its movie. A
    // trick the human's card closes shows no movie: the play goes on.
    const RECT seat1 = MovieBox(film, 39, 29);
    const RECT seat2 = MovieBox(film, 40, 30);
    const RECT seat3 = MovieBox(film, 41, 31);
    int framesSeen = 0;
    bool shot = false;
    std::size_t changes = 0;
    for (int card = 0; card < 4 && !shot; ++card) {
        DismissBoxes();
        if (ItemUsable(table, kItemPutAway))
            PostUntilHandled(main, WM_COMMAND, kItemPutAway, 0);
        // The suggestion selects the card; a note it gives is answered before the card is played.
        if (!PostUntilHandled(main, WM_COMMAND, kMenuSuggestion, 0))
            DismissBoxes();
        PostKey(main, VK_RETURN);
        changes += Watch([&](const Step& step) {
            framesSeen += step.Within(seat1) || step.Within(seat2) || step.Within(seat3);
            return framesSeen == 3;  // the arm on its way to the trick
        }, "table-movie-at-play", nullptr, &shot).size();
    }
    EXPECT_TRUE(shot) << "frames of the card movies: " << framesSeen << " in " << changes << " changes";
}

// The deal's movies end with the table as the table itself draws it: every
// opponent sits there whole (the right-hand one too, whose chair stands empty
// under the movies until they show him), and the bar along the bottom of the
// play area is whole where the player's cards came down. Seen in the last
// look before the player's hand is drawn, against the table drawn anew once
// the first question stands.
TEST_F(MovieProgramTest, TheDealsMoviesLeaveTheOpponentsWholeAndTheBarWhole) {
    ASSERT_TRUE(Start(false));
    constexpr int kPlayAreaBottom = 366;  // above the two rows of the hand, at the most (800 by 600)
    constexpr int kBarHeight = 22;
    Look previous = LookAt(table);
    Look lastOfTheMovies;
    PostCommand(main, kItemNewDeal);
    const ULONGLONG end = GetTickCount64() + kTimeout;
    int movieSteps = 0;
    while (lastOfTheMovies.pixels.empty() && GetTickCount64() < end) {
        Sleep(20);
        Look now = LookAt(table);
        const Step step = StepOf(previous, now, true);
        const bool hand = std::any_of(step.changed.begin(), step.changed.end(),
                                      [](POINT p) { return p.y >= kPlayAreaBottom; });
        if (hand && movieSteps > 0)
            lastOfTheMovies = std::move(previous);
        else if (!step.changed.empty())
            ++movieSteps;
        previous = std::move(now);
    }
    ASSERT_FALSE(lastOfTheMovies.pixels.empty()) << "the hand never came after " << movieSteps << " steps";
    SaveLook(lastOfTheMovies, "table-movie-deal-ended");
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass) || ItemVisible(table, kItemPutAway); }));
    RedrawWindow(table, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Settled(main);
    Sleep(300);
    const Look drawn = LookAt(table);
    ASSERT_EQ(drawn.width, lastOfTheMovies.width);
    auto differing = [&](const RECT& r) { return Changes(lastOfTheMovies, drawn, r).size(); };
    // The opponents' bodies, away from their hands and name plates.
    const struct {
        const char* who;
        RECT body;
    } opponents[] = {{"left", {60, 140, 120, 220}}, {"across", {355, 95, 405, 150}}, {"right", {680, 150, 740, 230}}};
    for (const auto& o : opponents)
        EXPECT_EQ(differing(o.body), 0u) << "the " << o.who << "-hand opponent";
    // The bar left of the game counter written on it, at the bottom of the
    // play area: the client area less the two rows of the hand, whatever
    // height the table gave up to fit the screen.
    RECT client{};
    GetClientRect(table, &client);
    constexpr int kCardHeight = 94;
    const int bottom = client.bottom - 2 * kCardHeight - 2;
    EXPECT_EQ(differing(RECT{0, bottom - kBarHeight, 560, bottom}), 0u) << "the bar";
}

TEST_F(MovieProgramTest, TheSchafkopfTableDealsInAMovieToo) {
    ASSERT_TRUE(StartSchafTable());
    EXPECT_GE(DealMovieFrames("schaf-table-movie-dealing"), 3) << "frames of the deal movie";
}

// The Skat dealer deals in its movie above the table, the clock running in
// its corner; then the opponents bid.
TEST_F(MovieProgramTest, TheSkatTableDealsInAMovieToo) {
    ASSERT_TRUE(StartSkatTable());
    constexpr int kSkatNewDeal = 201;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatNewDeal); }));
    const RECT aboveTheHand{0, 40, 792, 420};
    // The opponents' places, the chairs empty before the first deal.
    auto place = [&](int seatPlace) {
        const Rect r = LayoutElement(kElementSeatArea + seatPlace, kScreen800x600);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        MapWindowPoints(table, nullptr, corners, 2);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    };
    const RECT places[2] = {place(1), place(3)};
    const std::vector<COLORREF> emptyChairs[2] = {ScreenPixels(places[0]), ScreenPixels(places[1])};
    std::vector<COLORREF> dealing[2];
    int framesSeen = 0;
    PostCommand(main, kSkatNewDeal);
    Watch([&](const Step& step) {
        framesSeen += step.Within(aboveTheHand);
        if (framesSeen == 3)
            for (int i = 0; i < 2; ++i)
                dealing[i] = ScreenPixels(places[i]);
        return framesSeen == 3;
    }, "skat-table-movie-dealing");
    EXPECT_GE(framesSeen, 3) << "frames of the deal movie";
    // While the dealer deals in its movie both opponents sit at the table.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(dealing[i].size(), emptyChairs[i].size());
        size_t changed = 0;
        for (size_t k = 0; k < dealing[i].size(); ++k)
            changed += dealing[i][k] != emptyChairs[i][k] ? 1 : 0;
        EXPECT_GT(changed, dealing[i].size() / 5) << "the opponent at place " << (i == 0 ? 1 : 3);
    }
}

// The cemetery tells how it came to this once, in a movie at its top-left
// corner: thrown out at the entrance, the first of the story's movies.
TEST_F(MovieProgramTest, TheCemeteryPlaysTheStoryOfItsCauseOnce) {
    ASSERT_TRUE(Start(true));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(film + "StoryMovieEng.sor", &bytes));
    const std::optional<SorMovie> story = DecodeSor(bytes, nullptr);
    ASSERT_TRUE(story);
    const RECT box{0, 0, story->width, story->height};

    // The best room asks more than the player has: refused twice, each time
    // with a box that says why, thrown out at the third try.
    PostCommand(table, kFirstRoom + 7);
    HWND entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        PressDialogButton(entry, IDOK);
        HWND refusal = nullptr;
        ASSERT_TRUE(WaitUntil(kTimeout, [&] {
            for (HWND shown : Boxes())
                if (GetWindow(shown, GW_OWNER) == entry)
                    refusal = shown;
            return refusal != nullptr;
        })) << attempt;
        PressDialogButton(refusal, IDOK);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(refusal); }));
        Settled(main);
    }
    PressDialogButton(entry, IDOK);
    HWND cemetery = WaitForTitled("Cemetery");
    ASSERT_NE(cemetery, nullptr);
    int framesSeen = 0;
    const std::vector<Step> steps = Watch([&](const Step& step) {
        framesSeen += step.Within(box);
        return framesSeen == 8;  // the door open, the player on his way out
    }, "pub-cemetery-movie", cemetery);
    EXPECT_GE(framesSeen, 3);
    // From its first frame on, nothing but the movie moves, and only in its box.
    const auto first = std::find_if(steps.begin(), steps.end(), [&](const Step& step) { return step.Within(box); });
    for (auto step = first; step != steps.end(); ++step)
        EXPECT_TRUE(step->Within(box)) << step->changed.size() << " pixels changed, from " << step->changed[0].x
                                       << ", " << step->changed[0].y;

    // Its last frame stays in the corner.
    const Look end = LookAt(cemetery);
    int wrong = 0;
    for (int y = 0; y < story->height; ++y)
        for (int x = 0; x < story->width; ++x)
            wrong += end.pixels[std::size_t(y) * std::size_t(end.width) + std::size_t(x)] !=
                     (story->colours[story->frames.back()[std::size_t(y) * story->width + std::size_t(x)]] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "pixels of the story's last frame";

    // Drawn again, as when another window covered it: the picture alone, no second showing.
    InvalidateRect(cemetery, nullptr, TRUE);
    Settled(cemetery);
    Sleep(300);
    const Look redrawn = LookAt(cemetery);
    EXPECT_NE(redrawn.pixels, end.pixels) << "the picture drawn over the movie's last frame";
    Sleep(500);
    EXPECT_TRUE(StepOf(redrawn, LookAt(cemetery), false).changed.empty()) << "the movie played again";
    PressDialogButton(cemetery, IDOK);
}

}  // namespace
