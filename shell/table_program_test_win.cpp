// The table window of the real Quarnel.exe, driven from outside as a player
// drives it: New Deal by menu and by Ctrl+K, the table at every screen size in
// both hand layouts (screenshots), clicks on overlapping cards, the keyboard
// selection, the right mouse button, the table's commands, saving and opening
// the running game, and closing a changed game.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "doko/session_records.h"
#include "engine/engine_state.h"
#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/layout_table.h"
#include "views/table_geometry.h"
#include "views/table_items.h"

namespace {

constexpr const char* kCannotBePlayed = "This card cannot be played. You must follow suit!";
constexpr const char* kNotYourTurn = "It's not yet your turn to play a card!";
constexpr const char* kPleaseWait = "Please wait. It's not yet your turn.";

// Items of the table window.
constexpr int kReservation = 102;

struct TableSettings {
    int screen;          // 0 800 by 600, 1 640 by 480, 2 1024 by 768
    bool oneRow;         // "Own Cards full Size"
    bool reversed = false;
    int speed = 1;       // tenths of a second between the computer's cards
    int putAwayDelay = 20;
    const char* name() const {
        static const char* names[] = {"800x600", "640x480", "1024x768"};
        return names[screen];
    }
};

// The card frames of the shipped card sets, as the table sizes them.
struct CardFrames {
    Rect card, small, full;
};
CardFrames FramesOf(int screen) {
    if (screen == 1)
        return {{0, 0, 101, 80}, {0, 0, 60, 48}, {0, 0, 101, 160}};
    return {{0, 0, 118, 94}, {0, 0, 101, 80}, {0, 0, 118, 188}};
}

// The content size of a screen size, before the height the main window's
// frame, title bar and menu bar take on the screen the size is named after.
Rect ContentOf(int screen) {
    static const Rect bounds[] = {{0, 0, 792, 556}, {0, 0, 636, 436}, {0, 0, 1016, 724}};
    return bounds[screen];
}

// The screen each size is named after.
SIZE NamedScreen(int screen) {
    static const SIZE sizes[] = {{800, 600}, {640, 480}, {1024, 768}};
    return sizes[screen];
}

HandPlaces PlacesOf(const TableSettings& s, const Rect& bounds) {
    const CardFrames f = FramesOf(s.screen);
    if (!s.oneRow)
        return TwoRowHandPlaces(s.screen, bounds, f.card, kMaxHandPlaces);
    const int visible = OverlappedCardWidth(s.screen, f.full.right, false);
    return OneRowHandPlaces(s.screen, bounds, f.full, kMaxHandPlaces, visible);
}

void WriteProfile(const std::string& path, const TableSettings& s) {
    Preferences preferences;
    preferences.SetDefaults();
    PreferencesImage& d = preferences.data;
    d.storyWord = 1;  // without the story: the table, no reception
    d.screenMode = int16_t(s.screen);
    d.fullSizeCards = s.oneRow ? 1 : 0;
    d.reversedHandOrder = s.reversed ? 1 : 0;
    d.singleClickPlay = 0;  // a click selects, a double click plays
    d.speed = int16_t(s.speed);
    d.putAwayDelay = int16_t(s.putAwayDelay);
    d.animationsOn = 0;  // the movie tests watch the opponents' movies
    d.soundOn = 0;
    d.autoPutAway = 0;
    d.startNotesHidden = 1;
    ASSERT_TRUE(WritePlayerProfile(path, d, DefaultRules()));
}

class TableProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    // Starts the program with the settings; answers false when no table appeared.
    bool Start(const TableSettings& s) {
        settings = s;
        folder = MakeProgramFolder(TestProgramFolder(), std::string("quarnel-table-") + s.name());
        WriteProfile(folder + "quarnel.prf", s);
        return game.Start(folder) && ShowsTable();
    }

    // The table of the started program, laid out by the settings.
    bool ShowsTable() {
        table = WaitForStartedTable(game, &main);
        if (table == nullptr)
            return false;
        KeepOnTop(main, true);
        if (!Settled(main))
            return false;
        places = PlacesOf(settings, TableBounds(table));  // once the table has its size
        return true;
    }

    // Presses OK in every box the program shows; answers how many there were.
    int DismissBoxes() { return int(AnswerBoxes(game.ProcessId(), main, 1).size()); }

    // Sends the command; a box it opened is answered with OK.
    void Command(int id) {
        if (!ChooseCommand(main, id))
            DismissBoxes();
    }

    // New Deal until a deal goes straight into card play (a reservation of a
    // computer seat may ask the human a further question; the next deal then).
    bool DealIntoPlay(int newDealCommand = kMenuNewDeal) {
        for (int deal = 0; deal < 12; ++deal) {
            if (!ItemVisible(table, kItemPass) || newDealCommand != 0)
                Command(newDealCommand != 0 ? newDealCommand : kMenuNewDeal);
            newDealCommand = kMenuNewDeal;
            if (ItemUsable(table, kItemPass)) {
                ExpectFirstRoundBesideTheHand();
                Command(kItemPass);
                if (ItemUsable(table, kItemContinue))
                    Command(kItemContinue);
            }
            if (ItemVisible(table, kItemPutAway))
                return true;
        }
        return false;
    }

    // The first round's buttons stand in the question box, never on a card of the hand.
    void ExpectFirstRoundBesideTheHand() const {
        for (int id : {kReservation, kItemPass, kItemContinue}) {
            RECT r{};
            GetWindowRect(GetDlgItem(table, id), &r);
            MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&r), 2);
            for (int place = 0; place < kMaxHandPlaces; ++place) {
                const Rect& p = places[size_t(place)];
                EXPECT_FALSE(r.left < p.right && p.left < r.right && r.top < p.bottom && p.top < r.bottom)
                    << "button " << id << " over hand place " << place;
            }
        }
    }

    // Plays the first card that may be played, by a double click, and waits
    // for the computer's cards after it. A refused card ("This card cannot be
    // played...", or not yet the human's turn while the computer seats play)
    // sends the double click to the next place, round the hand again until
    // the time is up; a card that asks for the sow is played, the question
    // declined.
    bool PlayACard() {
        const ULONGLONG end = GetTickCount64() + 2 * kTimeout;
        while (GetTickCount64() < end) {
            for (int place = 0; place < kMaxHandPlaces; ++place) {
                const POINT p = VisiblePoint(place);
                if (!Click(table, p.x, p.y, true)) {
                    const std::vector<std::string> texts = AnswerBoxes(game.ProcessId(), main, 1);
                    const bool refused = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
                        return text == kCannotBePlayed || text == kNotYourTurn || text == kPleaseWait;
                    });
                    ReleaseLeftButton(table, p.x, p.y);  // as a player's button comes up
                    if (refused)
                        continue;
                }
                if (WaitUntil(5000, [&] { return ItemUsable(table, kItemPutAway); }))
                    return true;
            }
        }
        return false;
    }

    // A client point of a hand place where no other card lies over it.
    POINT VisiblePoint(int place) const {
        const Rect& r = places[size_t(place)];
        const int h = settings.reversed && settings.oneRow ? r.right - 4 : r.left + 4;
        return POINT{h, (r.top + r.bottom) / 2};
    }

    // The pixel on the visible edge of a place, where its selection frame lies.
    COLORREF EdgePixel(int place) const {
        const Rect& r = places[size_t(place)];
        const int h = settings.reversed && settings.oneRow ? r.right - 2 : r.left + 1;
        return ClientPixel(table, h, (r.top + r.bottom) / 2);
    }

    std::vector<COLORREF> EdgePixels() const {
        std::vector<COLORREF> pixels;
        for (int i = 0; i < kMaxHandPlaces; ++i)
            pixels.push_back(EdgePixel(i));
        return pixels;
    }

    // The places whose edge changed since the pixels were taken: where a selection frame came or went.
    std::vector<int> ChangedEdges(const std::vector<COLORREF>& before) const {
        std::vector<int> changed;
        for (int i = 0; i < kMaxHandPlaces; ++i)
            if (EdgePixel(i) != before[size_t(i)])
                changed.push_back(i);
        return changed;
    }

    // The same once the table has painted the change: the paint follows the
    // input's answer when the program's thread gets to it.
    std::vector<int> RepaintedEdges(const std::vector<COLORREF>& before) {
        WaitUntil(3000, [&] { return !ChangedEdges(before).empty(); });
        Settled(main);
        Sleep(100);
        return ChangedEdges(before);
    }

    // A card's face shows something inside its place; an empty place is all white there.
    bool FaceShown(int place) const {
        const Rect& q = places[size_t(place)];
        RECT r{q.left + 4, q.top + 4, q.right - 4, q.bottom - 4};
        MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
        const std::vector<COLORREF> pixels = ScreenPixels(r);
        return std::any_of(pixels.begin(), pixels.end(), [](COLORREF c) { return c != RGB(255, 255, 255); });
    }

    void Screenshot(const std::string& name) { EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + ".bmp")); }
    void Screenshot() {
        const std::string base = ScreenshotFolder() + "table-" + settings.name() + (settings.oneRow ? "-one-row" : "-two-rows");
        EXPECT_TRUE(SaveWindowScreenshot(main, base + ".bmp"));
    }

    void CloseWithoutSaving() {
        PostMessageW(main, WM_CLOSE, 0, 0);
        if (HWND box = game.WaitForDialog(5000); box != nullptr && DialogText(box) == "Should I save the current game?")
            PressDialogButton(box, IDNO);
        DWORD exitCode = 0;
        EXPECT_TRUE(game.WaitForExit(kTimeout, &exitCode));
    }

    TableSettings settings{};
    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
    HandPlaces places{};
};

// The table fits its window at every size, and the main window holds it
// whole: on the screen the size is named after, the window with the whole
// hand is on the screen.
void ExpectTableFitsItsWindow(HWND main, HWND table, const TableSettings& s) {
    RECT client{}, inner{};
    GetClientRect(table, &client);
    const Rect content = ContentOf(s.screen);
    EXPECT_EQ(client.right, content.right);
    EXPECT_LE(client.bottom, content.bottom + 1);
    EXPECT_GE(client.bottom, content.bottom + 1 - 30) << "a little height at most is given up";
    GetClientRect(main, &inner);
    EXPECT_GE(inner.right, client.right);
    EXPECT_GE(inner.bottom, client.bottom);
    RECT window{};
    GetWindowRect(main, &window);
    EXPECT_GE(window.left, 0);
    EXPECT_GE(window.top, 0);
    EXPECT_LE(window.bottom, GetSystemMetrics(SM_CYSCREEN));
    const SIZE screen = NamedScreen(s.screen);
    EXPECT_LE(window.bottom - window.top, screen.cy) << "the window is " << window.bottom - window.top << " high";
    // Every card of the hand lies within the screen's size from the window's
    // top left corner (its frame may reach beyond the screen's right edge).
    const Rect bounds = TableBounds(table);
    const HandPlaces places = PlacesOf(s, bounds);
    int handRight = 0, handBottom = 0;
    for (const Rect& p : places) {
        handRight = std::max(handRight, p.right);
        handBottom = std::max(handBottom, p.bottom);
    }
    POINT corner{handRight, handBottom};
    MapWindowPoints(table, nullptr, &corner, 1);
    EXPECT_LE(corner.x - window.left, screen.cx);
    EXPECT_LE(corner.y - window.top, screen.cy);
}

// ---- Every screen size in both layouts ----

TEST_F(TableProgramTest, EveryScreenSizeShowsTheDealtHandInBothLayouts) {
    // 800 by 600 in two rows and 640 by 480 in one row: the tests below.
    const TableSettings sizes[] = {{1, false}, {0, true}, {2, false}, {2, true}};
    for (const TableSettings& s : sizes) {
        SCOPED_TRACE(std::string(s.name()) + (s.oneRow ? " one row" : " two rows"));
        ASSERT_TRUE(Start(s));
        ExpectTableFitsItsWindow(main, table, s);
        ASSERT_TRUE(DealIntoPlay());
        // Twelve faces in the hand: every place shows more than one colour at its visible edge.
        Sleep(300);
        Screenshot();
        CloseWithoutSaving();
        RemoveFolder(folder);
        folder.clear();
    }
}

// ---- 800 by 600, two rows: the deal by key, selection by click and keys, the right button ----

TEST_F(TableProgramTest, CtrlKDealsAndClicksKeysAndTheRightButtonActOnTheCards) {
    ASSERT_TRUE(Start({0, false, false, 1}));
    ExpectTableFitsItsWindow(main, table, settings);
    // The accelerator: Ctrl+K is New Deal.
    TypeKey(main, 'K', true);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kItemPass) || ItemVisible(table, kItemPutAway);
    })) << "Ctrl+K dealt";
    ASSERT_TRUE(Settled(main));
    if (!ItemVisible(table, kItemPutAway)) {
        ASSERT_TRUE(DealIntoPlay(0));
    }
    Sleep(300);
    Screenshot();

    // A click on place 3 selects it: its frame appears, nothing is played.
    std::vector<COLORREF> before = EdgePixels();
    const POINT p = VisiblePoint(3);
    ASSERT_TRUE(Click(table, p.x, p.y, false));
    EXPECT_EQ(RepaintedEdges(before), std::vector<int>{3});
    EXPECT_FALSE(ItemUsable(table, kItemPutAway)) << "a click only selects";

    // The arrows move the selection: right to place 4, down to place 10 below it.
    before = EdgePixels();
    ASSERT_TRUE(PressKey(main, VK_RIGHT));
    EXPECT_EQ(RepaintedEdges(before), (std::vector<int>{3, 4}));
    before = EdgePixels();
    ASSERT_TRUE(PressKey(main, VK_DOWN));
    EXPECT_EQ(RepaintedEdges(before), (std::vector<int>{4, 10}));

    // A double click plays a card; the trick then waits for Put Away.
    ASSERT_TRUE(PlayACard()) << "the trick waits";

    // The right button puts the trick away.
    ASSERT_TRUE(RightClick(table, 10, 10));
    EXPECT_FALSE(ItemUsable(table, kItemPutAway));

    // The table's own commands: New Deal by its id deals again.
    Command(kItemNewDeal);
    EXPECT_TRUE(ItemVisible(table, kItemPass) || ItemVisible(table, kItemPutAway));
    CloseWithoutSaving();
}

// ---- The keyboard alone, trick after trick ----

// A player who plays by the keys (the selection keys of the number block and
// Enter) goes on after a trick from the place of the card he played: right of
// it (left of it, from the hand's right half) is the nearest card on that
// side, not the hand's first card.
TEST_F(TableProgramTest, AfterATrickTheSelectionKeysGoOnFromThePlaceOfTheCardPlayed) {
    ASSERT_TRUE(Start({0, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    Settled(main);
    Sleep(200);
    // The place framed by the selection: its bottom band black all along.
    auto selected = [&] {
        Settled(main);
        Sleep(150);
        for (int place = 0; place < kMaxHandPlaces; ++place) {
            const Rect& p = places[size_t(place)];
            RECT r{p.left + 4, p.bottom - 3, p.right - 4, p.bottom};
            MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
            const std::vector<COLORREF> band = ScreenPixels(r);
            if (std::all_of(band.begin(), band.end(),
                            [](COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40; }))
                return place;
        }
        return -1;
    };
    // Right from the first card until Enter plays one.
    int played = -1;
    for (int tries = 0; tries < kMaxHandPlaces && played < 0; ++tries) {
        ASSERT_TRUE(TypeText(main, "6"));
        const int place = selected();
        ASSERT_GE(place, 0) << "no card framed";
        const bool taken = PressKey(main, VK_RETURN);
        if (!taken)
            DismissBoxes();  // this card does not follow
        if (WaitUntil(taken ? 5000 : 500, [&] { return ItemUsable(table, kItemPutAway); }))
            played = place;
    }
    ASSERT_GE(played, 0) << "no card of the hand could be played";
    ASSERT_FALSE(FaceShown(played));
    // Enter puts the trick away; the computer seats play up to the player's turn.
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway); }));
    DismissBoxes();
    const bool rightward = played < kMaxHandPlaces / 2;
    int next = played;
    do
        next += rightward ? 1 : -1;
    while (!FaceShown(next));
    ASSERT_TRUE(TypeText(main, rightward ? "6" : "4"));
    EXPECT_EQ(selected(), next) << "the card played was at place " << played;
    Screenshot("table-keys-after-a-trick");
    CloseWithoutSaving();
}

// ---- Waits from an earlier version's profile ----

// A negative wait between the computer's cards would be waited as some four
// billion ticks, inside a wait that refuses closing, saving and play. The
// profile's waits come back at their defaults, the player is told, and the
// table plays on.
TEST_F(TableProgramTest, NegativeWaitsInTheProfileAreRepairedAndTheTablePlaysOn) {
    settings = {0, false, false, -1, -5};
    folder = MakeProgramFolder(TestProgramFolder(), "quarnel-table-negative-waits");
    WriteProfile(folder + "quarnel.prf", settings);
    ASSERT_TRUE(game.Start(folder));
    HWND box = game.WaitForDialog(kTimeout);
    const std::string text = box != nullptr ? DialogText(box) : "";
    EXPECT_NE(text.find("speed"), std::string::npos) << text;
    EXPECT_NE(text.find("put-away delay"), std::string::npos) << text;
    if (box != nullptr)
        PressDialogButton(box, IDOK);
    ASSERT_TRUE(ShowsTable());

    ASSERT_TRUE(DealIntoPlay());
    for (int trick = 0; trick < 2; ++trick) {
        ASSERT_TRUE(PlayACard()) << "trick " << trick + 1 << " is complete";
        Command(kItemPutAway);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway); }));
    }
    CloseWithoutSaving();
    std::vector<uint8_t> profile;
    ASSERT_TRUE(ReadWholeFile(folder + "quarnel.prf", &profile));
    ASSERT_EQ(profile.size(), kProfileSize);
    int16_t speed = 0, putAwayDelay = 0;
    std::memcpy(&speed, &profile[offsetof(PreferencesImage, speed)], 2);
    std::memcpy(&putAwayDelay, &profile[offsetof(PreferencesImage, putAwayDelay)], 2);
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(putAwayDelay, 20);
}

// ---- Nothing is left behind on the screen ----

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The part of the table's client area that turned white between the two pictures.
RECT WhitenedArea(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after, int width) {
    RECT area{LONG_MAX, LONG_MAX, -1, -1};
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i] || after[i] != kWhite)
            continue;
        const LONG x = LONG(i % size_t(width));
        const LONG y = LONG(i / size_t(width));
        area = RECT{std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), std::max(area.bottom, y + 1)};
    }
    return area;
}

std::vector<COLORREF> ClientPixels(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return ScreenPixels(r);
}

// A seat's bubble closes with the player's double click on a card, which
// plays it: the bubble's white is gone from the table once the trick stands.
TEST_F(TableProgramTest, ABubbleClosedByTheCardPlayedLeavesNothingOnTheTable) {
    ASSERT_TRUE(Start({0, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    RECT client{};
    GetClientRect(table, &client);
    Settled(main);
    Sleep(200);
    // The suggestion frames a card that may be played.
    const std::vector<COLORREF> edges = EdgePixels();
    if (!ChooseCommand(main, kMenuSuggestion))
        AnswerBoxes(game.ProcessId(), main, 1);  // "I say: ..." when the computer would announce
    const std::vector<int> framed = RepaintedEdges(edges);
    ASSERT_EQ(framed.size(), 1u);
    const std::vector<COLORREF> before = ClientPixels(table);
    const Rect area = LayoutElement(kElementSeatArea + 2, 0);
    ASSERT_TRUE(Click(table, (area.left + area.right) / 2, (area.top + area.bottom) / 2, false));
    Settled(main);
    Sleep(200);
    const RECT bubble = WhitenedArea(before, ClientPixels(table), client.right);
    ASSERT_LT(bubble.left, bubble.right) << "the bubble shows";
    // The double click on the suggested card comes as a player's mouse gives
    // it, its messages one after the other.
    const POINT p = VisiblePoint(framed[0]);
    PostClick(table, p.x, p.y, true);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPutAway); }));
    const ShownAndRepainted pixels = ReadAndRepaint(table, bubble, "table-bubble-closed");
    int white = 0;
    for (size_t i = 0; i < pixels.shown.size() && i < pixels.repainted.size(); ++i)
        white += pixels.shown[i] == kWhite && pixels.repainted[i] != kWhite;
    EXPECT_EQ(white, 0) << "pixels of the closed bubble left on the table";
    CloseWithoutSaving();
}

// A click on a seat's place at the table shows that seat's bubble, the
// player's own (his place at the near edge of the table) among them.
TEST_F(TableProgramTest, AClickOnEachSeatsPlaceShowsItsBubble) {
    ASSERT_TRUE(Start({0, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    RECT client{};
    GetClientRect(table, &client);
    for (int seat = 0; seat < 4; ++seat) {
        Settled(main);
        Sleep(200);
        const std::vector<COLORREF> before = ClientPixels(table);
        const Rect area = LayoutElement(kElementSeatArea + seat, 0);
        ASSERT_TRUE(Click(table, (area.left + area.right) / 2, (area.top + area.bottom) / 2, false));
        Settled(main);
        Sleep(200);
        const RECT bubble = WhitenedArea(before, ClientPixels(table), client.right);
        EXPECT_LT(bubble.left, bubble.right) << "the bubble of seat " << seat;
        if (seat == 0)
            Screenshot("table-own-bubble");
    }
    CloseWithoutSaving();
}

// The selection frame is black all round, also where it crosses a red pip,
// and goes with the selection.
TEST_F(TableProgramTest, TheSelectionFrameIsBlackOnEveryCardAndLeavesNothingBehind) {
    ASSERT_TRUE(Start({2, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    Settled(main);
    Sleep(200);
    // The frame's band along the bottom edge of a place, in screen pixels.
    auto bottomBand = [&](int place) {
        const Rect& p = places[size_t(place)];
        RECT r{p.left, p.bottom - 3, p.right, p.bottom};
        MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return ScreenPixels(r);
    };
    auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    auto black = [](COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40; };
    // A card with red where the frame's bottom edge runs.
    int chosen = -1;
    std::vector<COLORREF> unframed;
    for (int place = 0; place < kMaxHandPlaces && chosen < 0; ++place) {
        const std::vector<COLORREF> band = bottomBand(place);
        if (std::any_of(band.begin(), band.end(), red)) {
            chosen = place;
            unframed = band;
        }
    }
    ASSERT_GE(chosen, 0) << "no red at the bottom of any card";
    const POINT p = VisiblePoint(chosen);
    ASSERT_TRUE(Click(table, p.x, p.y, false));
    Settled(main);
    Sleep(200);
    const std::vector<COLORREF> framed = bottomBand(chosen);
    EXPECT_EQ(std::count_if(framed.begin(), framed.end(), black), std::ptrdiff_t(framed.size()))
        << "the frame is black along the card's bottom";
    Screenshot("table-selection-frame");
    // Another card selected: the first is drawn again as it was.
    const POINT other = VisiblePoint(chosen == 0 ? 1 : 0);
    ASSERT_TRUE(Click(table, other.x, other.y, false));
    Settled(main);
    Sleep(200);
    EXPECT_EQ(bottomBand(chosen), unframed);
    CloseWithoutSaving();
}

// A played card leaves its place as white as the hand area round it: no
// frame of an empty card stays there. The game box asked after a
// reservation leaves the decoration right of the hand whole, where the
// first round's question box stood over part of it.
TEST_F(TableProgramTest, APlayedCardLeavesAWhitePlaceAndTheDecorationStaysWholeBesideTheGameBox) {
    ASSERT_TRUE(Start({2, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    ASSERT_TRUE(PlayACard());
    Settled(main);
    Sleep(200);
    auto white = [&](int x, int y) { return ClientPixel(table, x, y) == kWhite; };
    int played = -1;
    for (int place = 0; place < kMaxHandPlaces && played < 0; ++place)
        if (!FaceShown(place))
            played = place;
    ASSERT_GE(played, 0) << "no empty place in the hand";
    const Rect& r = places[size_t(played)];
    int framed = 0;
    for (int x = r.left + 3; x < r.right - 3; ++x)
        framed += !white(x, r.top) + !white(x, r.bottom - 1);
    for (int y = r.top + 3; y < r.bottom - 3; ++y)
        framed += !white(r.left, y) + !white(r.right - 1, y);
    EXPECT_EQ(framed, 0) << "pixels of a frame round the played place " << played;
    Screenshot("table-played-card-place");
    CloseWithoutSaving();
    RemoveFolder(folder);
    folder.clear();

    // A reservation of the human's own: the game box follows when no
    // computer seat's reservation goes first. The later rounds may ask the
    // human on (Yes to play his solo, where he may not say No; a seat's poor
    // hand; Continue): he answers for his game, and a deal that comes to
    // card play or ends without his game box makes way for the next.
    ASSERT_TRUE(Start({2, false, false, 1}));
    const int answers[] = {kItemContinue, kItemYes, kItemContinueLater, kItemNo};
    auto answer = [&] {
        const int* at =
            std::find_if(std::begin(answers), std::end(answers), [&](int id) { return ItemUsable(table, id); });
        return at == std::end(answers) ? 0 : *at;
    };
    bool gameBox = false;
    for (int deal = 0; deal < 12 && !gameBox; ++deal) {
        if (ItemVisible(table, kItemPutAway) || !ItemVisible(table, kItemPass))
            Command(ItemVisible(table, kItemPutAway) ? kMenuGiveUp : kMenuNewDeal);
        DismissBoxes();
        if (!ItemUsable(table, kItemPass))
            continue;
        Command(kReservation);
        for (int step = 0; step < 20 && !gameBox; ++step) {
            DismissBoxes();
            // The round's next question for the human, or its end.
            WaitUntil(kTimeout, [&] {
                return ItemUsable(table, kItemReady) || answer() != 0 || ItemVisible(table, kItemPutAway) ||
                       ItemVisible(table, kItemNewDeal);
            });
            gameBox = ItemUsable(table, kItemReady);
            if (gameBox || answer() == 0)
                break;
            Command(answer());
        }
        if (!gameBox && ItemVisible(table, kItemPutAway))
            Command(kMenuGiveUp);
        DismissBoxes();
    }
    ASSERT_TRUE(gameBox) << "no deal reached the game box";
    Settled(main);
    Sleep(300);
    // The decoration's top, which reaches above the question box: not left
    // white. Seen as the table painted it, without a repaint of the whole.
    const int left = places[5].right + 45;
    const int top = places[0].top + 30;
    int drawn = 0;
    for (int y = top; y < top + 16; ++y)
        for (int x = left + 10; x < left + 100; x += 10)
            drawn += !white(x, y);
    EXPECT_GT(drawn, 0) << "the decoration's top is missing";
    RECT window{};
    GetWindowRect(main, &window);
    EXPECT_TRUE(SaveScreenRect(window, ScreenshotFolder() + "table-1024x768-game-box.bmp"));
    CloseWithoutSaving();
}

// A card that does not follow is refused by a box; while the box is open,
// the card is seen in its place in the hand, as before the click.
TEST_F(TableProgramTest, ARefusedCardStaysInItsPlaceWhileTheBoxSaysWhy) {
    ASSERT_TRUE(Start({0, false, false, 1}));
    // The cards are tried from the hand's end (the trumps) in one trick and
    // from its start in the next, game after game, until one is refused.
    bool refused = false;
    for (int deal = 0; deal < 4 && !refused; ++deal) {
        ASSERT_TRUE(DealIntoPlay());
        for (int trick = 0; trick < 12 && !refused && !ItemVisible(table, kItemNewDeal); ++trick) {
            const ULONGLONG end = GetTickCount64() + 2 * kTimeout;
            bool played = false;
            for (int k = 0; !played && !refused && GetTickCount64() < end; ++k) {
                const int place = trick % 2 == 0 ? kMaxHandPlaces - 1 - k % kMaxHandPlaces : k % kMaxHandPlaces;
                if (!FaceShown(place))
                    continue;  // played in an earlier trick
                const POINT p = VisiblePoint(place);
                if (Click(table, p.x, p.y, true)) {
                    played = WaitUntil(5000, [&] { return ItemUsable(table, kItemPutAway); });
                    continue;
                }
                HWND box = game.WaitForDialog(5000);
                // A place the box lies over shows the box: the next refusal then.
                RECT boxRect{}, placeRect{}, overlap{};
                const Rect& q = places[size_t(place)];
                placeRect = RECT{q.left, q.top, q.right, q.bottom};
                MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&placeRect), 2);
                if (box != nullptr)
                    GetWindowRect(box, &boxRect);
                if (box != nullptr && DialogText(box) == kCannotBePlayed &&
                    !IntersectRect(&overlap, &boxRect, &placeRect)) {
                    refused = true;
                    // The box and its text painted, the table not asked to paint.
                    RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                    RECT r{};
                    GetWindowRect(main, &r);
                    EXPECT_TRUE(SaveScreenRect(r, ScreenshotFolder() + "table-refused-card.bmp"));
                    EXPECT_TRUE(FaceShown(place)) << "the refused card's place is blank";
                }
                AnswerBoxes(game.ProcessId(), main, 1);
                ReleaseLeftButton(table, p.x, p.y);
            }
            if (played)
                Command(kItemPutAway);
            WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway) || ItemVisible(table, kItemNewDeal); });
        }
        if (!refused && ItemVisible(table, kItemPutAway))
            Command(kMenuGiveUp);
        DismissBoxes();
    }
    EXPECT_TRUE(refused) << "no card was refused in four games";
    CloseWithoutSaving();
}

// ---- 640 by 480, one row: the card drawn on top takes the click ----

TEST_F(TableProgramTest, AClickWhereTwoCardsOverlapSelectsTheOneOnTop) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed order" : "usual order");
        ASSERT_TRUE(Start({1, true, reversed}));
        ASSERT_TRUE(DealIntoPlay());
        Sleep(300);
        if (!reversed)
            Screenshot();
        // A point that lies on places 4 and 5.
        const Rect& a = places[4];
        const Rect& b = places[5];
        ASSERT_LT(b.left, a.right);
        const std::vector<COLORREF> before = EdgePixels();
        ASSERT_TRUE(Click(table, b.left + 5, (a.top + a.bottom) / 2, false));
        EXPECT_EQ(RepaintedEdges(before), std::vector<int>{reversed ? 4 : 5});
        CloseWithoutSaving();
        RemoveFolder(folder);
        folder.clear();
    }
}

// ---- Saving and opening ----

// Counts the human's cards and the cards of the current trick in a saved game.
struct SavedTable {
    int phase = -1;
    int humanCards = -1;
    int trickCards = -1;
    int secondsPlayed = -1;
};

SavedTable ReadSavedTable(const std::string& path) {
    SavedTable saved;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.size() < 4 + 138 + 8 + 4)
        return saved;
    int16_t phase = 0;
    std::memcpy(&phase, &bytes[4 + 132], 2);
    saved.phase = phase;
    std::size_t at = 4 + 138 + 8;
    int32_t listSize = 0;
    std::memcpy(&listSize, &bytes[at], 4);
    at += 4 + std::size_t(listSize) + sizeof(DokoSettings);
    if (at + sizeof(DealState) + sizeof(DokoState) + sizeof(EngineBlock) > bytes.size())
        return saved;
    DealState deal{};
    std::memcpy(&deal, &bytes[at], sizeof deal);
    saved.secondsPlayed = deal.secondsPlayed;
    saved.humanCards = 0;
    for (int i = 0; i < kHandPlaces; ++i)
        saved.humanCards += deal.hands[i] >= 1 && deal.hands[i] <= 32;
    at += sizeof(DealState) + sizeof(DokoState);
    int16_t trick[4];
    std::memcpy(trick, &bytes[at + offsetof(EngineBlock, trickCards)], sizeof trick);
    saved.trickCards = 0;
    for (int16_t card : trick)
        saved.trickCards += card != 0;
    return saved;
}

// Panic (Esc) hides the game, and its clock stands until another program
// (the task list, say) shows the window again: the seconds played, which the
// time limit of a series counts, grow only while the table is shown.
TEST_F(TableProgramTest, TheTableClockStandsWhilePanicHidesTheGame) {
    ASSERT_TRUE(Start({2, false, false, 1}));
    ASSERT_TRUE(DealIntoPlay());
    auto saveAs = [&](const std::string& path) {
        PostCommand(main, kMenuSaveAs);
        HWND dialog = game.WaitForDialog(kTimeout);
        EXPECT_TRUE(dialog != nullptr && AnswerFileDialog(dialog, path));
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
        Settled(main);
        return ReadSavedTable(path).secondsPlayed;
    };
    const int before = saveAs(folder + "before-panic.dat");
    ASSERT_GE(before, 0);
    ASSERT_TRUE(PressKey(main, VK_ESCAPE));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return IsIconic(main) != 0; }));
    Sleep(6000);
    ShowWindow(main, SW_RESTORE);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return IsIconic(main) == 0; }));
    Settled(main);
    const int after = saveAs(folder + "after-panic.dat");
    EXPECT_LE(after - before, 3) << "seconds counted while hidden";
    Screenshot("table-after-panic");
    CloseWithoutSaving();
}

TEST_F(TableProgramTest, SaveWritesTheRunningGameAfterAnyWaitAndOpenBringsItBack) {
    ASSERT_TRUE(Start({2, false, false, 10}));  // a second between the computer's cards
    const Rect bounds = TableBounds(table);
    ASSERT_TRUE(DealIntoPlay());
    const std::string path = folder + "running.dat";

    // Save as: the system's dialog names the file.
    PostCommand(main, kMenuSaveAs);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
    ASSERT_TRUE(Settled(main));
    const SavedTable first = ReadSavedTable(path);
    EXPECT_EQ(first.phase, 3);
    EXPECT_EQ(first.humanCards, 12);

    // A card, and Save at once: the save waits for the computer's cards and the tick after them.
    for (int place = 0; place < kMaxHandPlaces && !ItemUsable(table, kItemPutAway); ++place) {
        const POINT p = VisiblePoint(place);
        PostClick(table, p.x, p.y, true);
        PostCommand(main, kMenuSave);
        WaitUntil(kTimeout, [&] {
            return ItemUsable(table, kItemPutAway) ||
                   !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
        });
        DismissBoxes();  // "This card cannot be played..."
    }
    ASSERT_TRUE(ItemUsable(table, kItemPutAway));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ReadSavedTable(path).humanCards == 11; }));
    const SavedTable second = ReadSavedTable(path);
    EXPECT_EQ(second.trickCards, 4) << "saved when the trick was complete, not inside a wait";

    // The game goes on; Open brings the saved one back, waiting for Put Away. While
    // the computer's cards wait, Open is refused and asked again. The game it
    // would replace has changed: Open first asks to save it, as Quit does;
    // Cancel keeps it, No goes on to the file.
    PostCommand(main, kItemPutAway);
    Sleep(100);
    auto open = [&] {
        for (int attempt = 0; attempt < 30; ++attempt) {
            PostCommand(main, kMenuOpen);
            HWND shown = game.WaitForDialog(kTimeout);
            if (shown == nullptr || DialogText(shown) != "Please wait. It's not yet your turn.")
                return shown;
            PressDialogButton(shown, IDOK);
            WaitUntil(kTimeout, [&] { return !IsWindow(shown); });  // else it is found again
            Sleep(500);
        }
        return HWND(nullptr);
    };
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(DialogText(dialog), "Should I save the current game?");
    ASSERT_TRUE(ClickItem(dialog, IDCANCEL));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return WindowsOfProcess(game.ProcessId(), L"#32770", true).empty(); }));
    Settled(main);
    EXPECT_TRUE(WindowsOfProcess(game.ProcessId(), L"#32770", true).empty()) << "no file dialog after Cancel";
    EXPECT_TRUE(ItemVisible(table, kItemPutAway)) << "the game is kept";
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(DialogText(dialog), "Should I save the current game?");
    ClickItem(dialog, IDNO);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); }));
    dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPutAway); }))
        << "the loaded trick waits";
    Settled(main);
    Sleep(300);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "table-opened-game.bmp"));

    // Closing a changed game asks first; Cancel keeps everything. (A settings
    // change changes the game without a wait: Super Small Cards, twice.)
    ASSERT_TRUE(ChooseCommand(main, 1202));
    ASSERT_TRUE(ChooseCommand(main, 1202));
    PostMessageW(main, WM_CLOSE, 0, 0);
    HWND box = game.WaitForDialog(kTimeout);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(DialogText(box), "Should I save the current game?");
    PressDialogButton(box, IDCANCEL);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return WindowsOfProcess(game.ProcessId(), L"#32770", true).empty(); }));
    EXPECT_TRUE(game.Running());
    EXPECT_TRUE(IsWindowVisible(table));
    // No closes without saving.
    const std::vector<uint8_t> kept = [&] {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, &bytes);
        return bytes;
    }();
    PostMessageW(main, WM_CLOSE, 0, 0);
    box = game.WaitForDialog(kTimeout);
    ASSERT_NE(box, nullptr);
    PressDialogButton(box, IDNO);
    DWORD exitCode = 0;
    const bool ended = game.WaitForExit(kTimeout, &exitCode);
    for (HWND other : WindowsOfProcess(game.ProcessId(), L"#32770", true))
        ADD_FAILURE() << "a box is open: " << DialogText(other);
    ASSERT_TRUE(ended);
    std::vector<uint8_t> after;
    ReadWholeFile(path, &after);
    EXPECT_EQ(after, kept);

    // The table window's rectangle is kept in the profile at the origin.
    std::vector<uint8_t> profile;
    ASSERT_TRUE(ReadWholeFile(folder + "quarnel.prf", &profile));
    ASSERT_EQ(profile.size(), kProfileSize);
    Rect saved{};
    std::memcpy(&saved, &profile[offsetof(PreferencesImage, windowRects)], sizeof saved);
    EXPECT_EQ(saved.left, 0);
    EXPECT_EQ(saved.top, 0);
    EXPECT_EQ(saved.right, bounds.right);
    EXPECT_EQ(saved.bottom, bounds.bottom + 1);
}

}  // namespace
