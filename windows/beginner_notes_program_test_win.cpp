// The Beginner Notes of the real Quarnel.exe, driven from outside: with the
// rule notes switched off no note window appears during a game; switched on
// from the Help menu, the next moment of the game opens the window, its note
// follows the tricks, "&Ready" closes it and the next moment opens it again.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "views/table_geometry.h"
#include "views/table_items.h"

namespace {

constexpr int kNoteItem = 100;
const char* const kNotesTitle = "Beginner Notes";

constexpr Rect kCardFrame{0, 0, 118, 94};

const std::string kYouLead =
    "You must play the 1st card in this trick. If you don't know which to play, call up a suggestion. ";

class BeginnerNotesProgramTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    // The program at the quiet table with these rules, in a fresh program folder.
    void Start(const char* name, const DokoSettings& rules) {
        folder = MakeProgramFolder(TestProgramFolder(), name);
        ASSERT_TRUE(WritePlayerProfile(folder + "quarnel.prf", QuietTablePreferences(), rules));
        ASSERT_TRUE(game.Start(folder));
        main = game.WaitForMainWindow(kTimeout);
        table = WaitForTableWindow(main, kTimeout);
        ASSERT_NE(table, nullptr);
        Settled(main);
    }

    HWND Notes() { return DialogTitled(game.ProcessId(), kNotesTitle); }
    std::string NoteText(HWND notes) {
        char text[1024] = {};
        GetDlgItemTextA(notes, kNoteItem, text, sizeof text);
        return text;
    }

    // Answers the message boxes the game raised (never the notes window).
    void DismissBoxes() {
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(box) != kNotesTitle && !DialogText(box).empty())
                AnswerOkOrNo(box);
        WaitUntil(5000, [&] { return Box() == nullptr; });
        Settled(main);
    }

    // Through the reservation round by passing, up to the card play.
    bool ToCardPlay() {
        for (int step = 0; step < 8 && !ItemVisible(table, kItemPutAway); ++step) {
            if (ItemUsable(table, kItemPass))
                ChooseCommand(main, kItemPass);
            if (ItemUsable(table, kItemContinue))
                ChooseCommand(main, kItemContinue);
            DismissBoxes();
        }
        return ItemVisible(table, kItemPutAway);
    }

    // A message box of the game, or null (never the notes window).
    HWND Box() {
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(w) != kNotesTitle && !DialogText(w).empty())
                return w;
        return nullptr;
    }

    // Plays the user's first card that may be played and puts the trick away.
    // Places where no card was taken get a second try.
    bool PlayTrick() {
        const HandPlaces places = TwoRowHandPlaces(2, TableBounds(table), kCardFrame, kMaxHandPlaces);
        std::set<int> refused;
        std::ostringstream log;
        for (int round = 0; round < 2; ++round)
            for (int place = 0; place < kMaxHandPlaces; ++place) {
                // A card's place stays empty once it is played.
                if (played.count(place) != 0 || refused.count(place) != 0)
                    continue;
                const Rect& r = places[size_t(place)];
                if (!Click(table, r.left + 4, (r.top + r.bottom) / 2, true)) {
                    if (HWND box = Box()) {  // a refused card
                        log << ' ' << place << '[' << DialogText(box) << ']';
                        refused.insert(place);
                        DismissBoxes();
                        ReleaseLeftButton(table, r.left + 4, (r.top + r.bottom) / 2);  // as a player's button comes up
                        continue;
                    }
                }
                // The other seats answer the card within a few seconds, on a slow machine too.
                if (!WaitUntil(5000, [&] { return ItemUsable(table, kItemPutAway); })) {
                    log << ' ' << place;
                    continue;
                }
                played.insert(place);
                Settled(main);
                if (!ChooseCommand(main, kItemPutAway))
                    return false;
                WaitUntil(kTimeout, [&] { return !ItemUsable(table, kItemPutAway); });
                return Settled(main);
            }
        ADD_FAILURE() << "no card taken:" << log.str();
        return false;
    }

    // The note of the user's turn: the lead, or who holds the trick and what to play.
    void ExpectTurnNote(const std::string& text) {
        if (text == kYouLead)
            return;
        bool named = false;
        for (int seat = 1; seat <= 3; ++seat) {
            const bool man = QuietTablePreferences().characterCodes[seat] > 3;
            named |= text.rfind(std::string("To this point, the trick belongs to ") + (man ? "Mr. " : "Ms ") +
                                    DefaultPlayerName(seat) + ". ",
                                0) == 0;
        }
        EXPECT_TRUE(named) << text;
        EXPECT_TRUE(text.find("You must now follow suit. ") != std::string::npos ||
                    text.find("You must follow suit. ") != std::string::npos ||
                    text.find("You can throw off a card or play a trump. ") != std::string::npos)
            << text;
    }

    std::set<int> played;  // the places of the user's hand already played
    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
};

TEST_F(BeginnerNotesProgramTest, SwitchedOnTheNotesFollowTheGameUntilReady) {
    ASSERT_NO_FATAL_FAILURE(Start("quarnel-beginner-notes", DefaultRules()));

    // Switched off: a deal, its reservation round and a trick show no note.
    ASSERT_TRUE(ChooseCommand(main, kMenuNewDeal));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }));
    ASSERT_TRUE(ToCardPlay());
    ASSERT_TRUE(PlayTrick());
    EXPECT_EQ(Notes(), nullptr);

    // Switched on from the menu: the user's next turn opens the window.
    ASSERT_TRUE(ChooseCommand(main, kMenuShowRuleNotes));
    ASSERT_TRUE(PlayTrick());
    HWND notes = nullptr;
    ASSERT_TRUE(WaitUntil(5000, [&] { return (notes = Notes()) != nullptr; }));
    // Beside the table, wholly on the screen.
    RECT place{}, tableRect{}, both{};
    GetWindowRect(notes, &place);
    GetWindowRect(main, &tableRect);
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= GetSystemMetrics(SM_CXSCREEN) &&
                place.bottom <= GetSystemMetrics(SM_CYSCREEN))
        << place.left << ", " << place.top << " to " << place.right << ", " << place.bottom;
    EXPECT_FALSE(IntersectRect(&both, &place, &tableRect)) << place.left << ", " << place.top;
    std::set<std::string> seen{NoteText(notes)};
    ExpectTurnNote(NoteText(notes));
    // The deal is the program's own: a few tricks in a row can bring the same
    // note, so play on (while tricks are left for the rest) until it changed.
    for (int trick = 0; trick < 5 && (trick < 2 || seen.size() < 2); ++trick) {
        ASSERT_TRUE(PlayTrick());
        ASSERT_EQ(Notes(), notes) << "one window, kept";
        ExpectTurnNote(NoteText(notes));
        seen.insert(NoteText(notes));
    }
    EXPECT_GE(seen.size(), 2u) << "the note follows the tricks";
    Settled(main);
    Sleep(300);
    RECT area{}, shown{};
    GetWindowRect(main, &area);
    GetWindowRect(notes, &shown);
    UnionRect(&area, &area, &shown);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&area, &area, &screen);
    EXPECT_TRUE(SaveScreenRect(area, ScreenshotFolder() + "side-beginner-notes.bmp"));
    EXPECT_EQ(LayoutFault(notes), "");

    // "&Ready" closes it; the next turn opens it again, and no drawing object
    // is left behind. A leak grows with every closing; what is made once does
    // not: the system makes objects of its own (the box's icon, more cached
    // drawing contexts) the first time a box shows, and again the first time
    // one shows beside the notes, at whatever refused card of the deal that
    // comes. So of three closings one at least leaves the count as it was.
    std::vector<int> counts{GdiObjectCount(game.ProcessId())};
    std::vector<std::string> kinds{GdiObjectKinds(game.ProcessId())};
    EXPECT_GT(counts[0], 0) << "the count is read from the process";
    bool kept = false;
    for (int closing = 0; closing < 3; ++closing) {
        PressDialogButton(notes, IDOK);
        ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(notes); }));
        ASSERT_TRUE(PlayTrick());
        ASSERT_TRUE(WaitUntil(5000, [&] { return (notes = Notes()) != nullptr; }));
        ExpectTurnNote(NoteText(notes));
        Settled(main);
        // What the table draws for a moment (a card on its way, a seat's
        // plate) holds objects of its own until it is done.
        int count = 0;
        kept |= WaitUntil(3000, [&] { return (count = GdiObjectCount(game.ProcessId())) <= counts.back() + 2; });
        counts.push_back(count);
        kinds.push_back(GdiObjectKinds(game.ProcessId()));
    }
    std::string counted;
    for (size_t i = 0; i < counts.size(); ++i)
        counted += "\n" + std::to_string(counts[i]) + ": " + kinds[i];
    EXPECT_TRUE(kept) << "every closing left objects behind:" << counted;
    std::printf("GDI objects with the notes open, then closed and opened again:%s\n", counted.c_str());

    // Switched off again, the open window stays with the game but no new one comes.
    ASSERT_TRUE(ChooseCommand(main, kMenuShowRuleNotes));
    PressDialogButton(notes, IDOK);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !IsWindow(notes); }));
    ASSERT_TRUE(PlayTrick());
    EXPECT_EQ(Notes(), nullptr);
    game.Kill();
}

// With the notes on from the start: the window that opens with the deal
// leaves the table's keys to the table, and Panic hides it with the game
// until the game is restored.
TEST_F(BeginnerNotesProgramTest, TheTableKeepsItsKeysBesideTheNotesAndPanicHidesThemWithTheGame) {
    DokoSettings rules = DefaultRules();
    rules.beginnerNotes = 1;
    ASSERT_NO_FATAL_FAILURE(Start("quarnel-beginner-notes-keys", rules));

    ASSERT_TRUE(ChooseCommand(main, kMenuNewDeal));
    HWND notes = nullptr;
    ASSERT_TRUE(WaitUntil(5000, [&] { return (notes = Notes()) != nullptr; })) << "the reservation's note";
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kItemPass); }));
    Settled(main);
    ASSERT_TRUE(TypeText(main, "g"));
    EXPECT_FALSE(ItemUsable(table, kItemPass)) << "\"g\" passed";

    // Restored from the task bar, or by the desktop without a word to the game.
    const std::function<void()> restores[] = {
        [&] { ASSERT_TRUE(PostUntilHandled(main, WM_SYSCOMMAND, SC_RESTORE, 0)); },
        [&] { ShowWindow(main, SW_RESTORE); },
    };
    for (const auto& restore : restores) {
        ASSERT_TRUE(PressKey(main, VK_ESCAPE));  // Panic
        ASSERT_TRUE(WaitUntil(5000, [&] { return IsIconic(main) != 0; }));
        EXPECT_FALSE(IsWindowVisible(notes)) << "the notes go with the game";
        restore();
        ASSERT_TRUE(WaitUntil(5000, [&] { return IsIconic(main) == 0; }));
        EXPECT_TRUE(WaitUntil(5000, [&] { return IsWindowVisible(notes) != 0; })) << "and come back with it";
    }
    game.Kill();
}

}  // namespace
