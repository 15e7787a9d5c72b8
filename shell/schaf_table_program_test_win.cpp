// The Schafkopf table, reached through the table opener: the program's own
// start-up with the game kind Schafkopf, driven from outside as a player
// drives it: the calling round by its buttons, the game list and the suit of
// the called ace, cards by clicks, refused cards, the result panel, New Deal
// and whole series by the keyboard alone and by the mouse alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "records/preferences.h"
#include "records/rules_records.h"
#include "shell/command_ids.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "testing/pub_visit_win.h"
#include "views/layout_table.h"
#include "views/pub_tables.h"
#include "views/schaf_table_view.h"
#include "views/table_geometry.h"
#include "views/table_items.h"
#include "windows/schaf_rules_form.h"

namespace {

constexpr int kSchafCards = 8;
constexpr const char* kOwnName = "Alex";
constexpr int kScreen1024x768 = 2;

const std::string kMustFollow = "This card cannot be played. You must follow suit!";
const std::string kMisplayLost = "Since you've not followed suit, the remaining tricks go to your opponent(s).";
// Why the rules of the called ace refuse a card.
const std::vector<std::string> kCalledAceRefusals = {
    "You must select an Ace!", "You may not lead the called suit until it has first been lead by another player.",
    "The called Ace may be thrown off only in the last trick.",
    "You may not lead the called suit because you have only one card."};

bool IsRefusal(const std::string& text) {
    return text == kMustFollow ||
           std::find(kCalledAceRefusals.begin(), kCalledAceRefusals.end(), text) != kCalledAceRefusals.end();
}

// The rules of these tests: the variant given, every solo allowed, and a
// series that ends after the games given (0: never).
SchafSettings SchafRules(int variant, bool misplayLoses = false, int seriesGames = 0) {
    SchafSettings r = DefaultSchafRules();
    r.ruleVariant = int16_t(variant);
    r.normalTrumpSuit = int16_t(variant == kSchafCalledAce ? 1 : 0);
    r.allowedGames = kSuitSolo | kJacksSolo | kQueensSolo | kKingsSolo | kJacksQueensSolo | kJacksKingsSolo |
                     kQueensJacksSolo | kQueensJacksKingsSolo | kSuitJacksSolo | kSuitQueensSolo | kPureSuitSolo |
                     kAceSolo;
    r.options24[kSchafMisplayLoses] = int16_t(misplayLoses ? 1 : 0);
    r.seriesEndRule = seriesGames > 0 ? 8 : 1;
    if (seriesGames > 0)
        r.seriesGames = seriesGames;
    return r;
}

// The entries of a drop-down list, as the program shows them.
std::vector<std::string> ListEntries(HWND dialog, int id) {
    HWND list = GetDlgItem(dialog, id);
    std::vector<std::string> entries;
    const int count = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        if (SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(std::size(text)))
            SendMessageW(list, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        char narrow[256] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, int(sizeof narrow), nullptr, nullptr);
        entries.emplace_back(narrow);
    }
    return entries;
}

class SchafTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.Kill();
        if (!folder.empty())
            RemoveFolder(folder);
    }

    // The Schafkopf table with these rules at the screen size given, a card
    // played by a single click; waiting to deal.
    bool Start(const SchafSettings& rules, int screen = kScreen1024x768) {
        folder = MakeProgramFolder(TestProgramFolder(), "quarnel-schaf");
        PreferencesImage d = QuietTablePreferences();
        d.screenMode = int16_t(screen);
        d.singleClickPlay = int16_t(singleClickPlay ? 1 : 0);
        d.speed = 0;
        std::strcpy(d.playerNames[0], kOwnName);  // the player's own name, for the podium
        if (!WritePlayerProfile(folder + "schaf.prf", d, DefaultRules(), rules))
            return false;
        table = StartTableProgram(game, folder, kSchafTableProgram, main);
        if (table == nullptr)
            return false;
        KeepOnTop(main, true);
        // The card tops of the shipped card set at the screen size.
        const Rect card = screen == kScreen640x480 ? Rect{0, 0, 101, 80} : Rect{0, 0, 118, 94};
        places = TwoRowHandPlaces(screen, TableBounds(table), card, kSchafCards);
        tricks = TrickPlaces(screen, Rect{0, 0, 101, 80});
        return Settled(main);
    }

    std::vector<HWND> Boxes() { return WindowsOfProcess(game.ProcessId(), L"#32770", true); }
    // Answers every box with OK; the texts, oldest first.
    std::vector<std::string> DismissBoxes() { return AnswerBoxes(game.ProcessId(), main, 5); }

    void Screenshot(const std::string& name) {
        Settled(main);
        Sleep(300);
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + ".bmp"));
    }

    bool InPlay() { return ItemVisible(table, kItemPutAway); }
    bool GameOver() { return ItemVisible(table, kItemNewDeal); }
    // Gives the game up, the question answered that he does; a give-up while
    // the computer seats still play is refused with a note, so it is asked
    // again. True when the game is over.
    bool GiveUpTheGame() {
        for (int attempt = 0; attempt < 5 && !GameOver(); ++attempt) {
            ChooseCommand(main, kSchafMenuGiveUp);
            AnswerBoxes(game.ProcessId(), main, 2, [](HWND box) {
                PressDialogButton(box, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK);
            });
            WaitUntil(3000, [&] { return GameOver(); });
        }
        return GameOver();
    }
    bool CallPanel() { return ItemUsable(table, kSchafItemPlay) || ItemUsable(table, kSchafItemPass); }
    bool GamePanel() { return ItemVisible(table, kSchafItemGameCombo) && ItemUsable(table, kSchafItemConfirm); }
    bool SuitPanel() {
        return !ItemVisible(table, kSchafItemGameCombo) && ItemUsable(table, kSchafItemConfirm);
    }

    // File > Save As into the path given, the first save of the game.
    void SaveAs(const std::string& path) {
        PostCommand(main, kMenuSaveAs);
        HWND dialog = game.WaitForDialog(kTimeout);
        ASSERT_NE(dialog, nullptr) << "the first save asks where";
        ASSERT_TRUE(AnswerFileDialog(dialog, path));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return FileExists(path); }));
        ASSERT_TRUE(Settled(main));
    }

    // A click on a table button, as a player gives it.
    void Press(int id) {
        ASSERT_TRUE(ItemUsable(table, id)) << "item " << id;
        ClickItem(table, id);
        WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
    }

    // New Deal (its button on the result panel, else the menu), until the
    // calling round (or a game that starts at once) shows.
    bool Deal() {
        if (ItemUsable(table, kItemNewDeal))
            Press(kItemNewDeal);
        else
            EXPECT_TRUE(ChooseCommand(main, kSchafMenuNewDeal));
        return WaitUntil(kTimeout, [&] { return CallPanel() || InPlay() || GamePanel() || SuitPanel(); });
    }

    // The game list's entry by its text (the list stands on it when it
    // offers nothing else), the first suit where the game is played with
    // one, then OK: false when the list does not offer the game.
    bool ChooseGame(const std::string& name) {
        const std::vector<std::string> entries = ListEntries(table, kSchafItemGameCombo);
        const auto at = std::find(entries.begin(), entries.end(), name);
        if (at == entries.end())
            return false;
        const int position = int(at - entries.begin());
        if (SendDlgItemMessageW(table, kSchafItemGameCombo, CB_GETCURSEL, 0, 0) != position) {
            EXPECT_TRUE(ChooseListEntry(table, kSchafItemGameCombo, position));
        }
        CheckFirstSuit();
        Press(kSchafItemConfirm);
        return true;
    }
    void CheckFirstSuit() {
        for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id) {
            if (ItemUsable(table, id)) {
                EXPECT_TRUE(SetCheck(table, id, true));
                return;
            }
        }
    }

    // The first game of the list (after "***") with the first suit, then OK:
    // the human who said "I play" and does not get the game he meant.
    void ChooseFirstGame() {
        const std::vector<std::string> entries = ListEntries(table, kSchafItemGameCombo);
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(ChooseGame(entries[entries.size() > 1 ? 1 : 0]));
    }

    // "I play"; the other seats answer, and Continue leads on to the game
    // list, until it shows (or the suit panel, the card play or the result).
    void SayIPlay() {
        Press(kSchafItemPlay);
        for (int step = 0; step < 20 && !GamePanel() && !SuitPanel() && !InPlay() && !GameOver(); ++step) {
            if (ItemUsable(table, kSchafItemContinue))
                Press(kSchafItemContinue);
            else
                Sleep(100);
        }
    }

    // The first suit the suit panel lets the human call, then OK.
    void CallFirstAce() {
        CheckFirstSuit();
        Press(kSchafItemConfirm);
    }

    // The rest of the calling round as a player who passes answers it: Pass,
    // giving way to a higher game, Continue; until the cards are played or
    // nobody plays.
    bool PassIntoPlay() {
        for (int step = 0; step < 20 && !InPlay() && !GameOver(); ++step) {
            for (const std::string& text : DismissBoxes())
                ADD_FAILURE() << "in the calling round: " << text;
            const int answers[] = {kSchafItemPass, kSchafItemGiveWay, kSchafItemSoloNo, kSchafItemContinue,
                                   kSchafItemSoloContinue};
            const auto usable = std::find_if(std::begin(answers), std::end(answers),
                                             [&](int id) { return ItemUsable(table, id); });
            if (usable != std::end(answers))
                Press(*usable);
            else if (SuitPanel())
                CallFirstAce();
            else if (GamePanel())
                ChooseFirstGame();
            else
                Sleep(100);
        }
        if (!InPlay() && !GameOver())
            Screenshot("schaf-calling-stuck");
        return InPlay() || GameOver();
    }

    POINT PlacePoint(int place) const {
        const Rect& r = places[size_t(place)];
        return POINT{(r.left + r.right) / 2, r.top + 20};
    }
    std::vector<COLORREF> EdgePixels() const { return HandEdgePixels(table, places, kSchafCards); }

    // The place of the card the suggestion frames; -1 when it frames none.
    int SuggestedPlace() {
        const std::vector<COLORREF> before = EdgePixels();
        PostCommand(main, kSchafMenuSuggestion);
        WaitUntil(kTimeout, [&] { return !Boxes().empty() || Settled(main); });
        Sleep(50);
        for (const std::string& text : DismissBoxes())
            ADD_FAILURE() << "at the suggestion: " << text;
        const std::vector<int> changed = ChangedPlaces(before, EdgePixels());
        EXPECT_EQ(changed.size(), 1u) << "the suggestion frames one card";
        return changed.empty() ? -1 : changed.front();
    }

    // The card at the place pressed, dragged in steps onto the human's
    // trick place and let go there: true when it was played.
    bool DragOntoTrick(int place) {
        const POINT from = PlacePoint(place);
        const Rect& card = places[size_t(place)];
        const Rect& target = tricks[0];
        const int dx = (target.left + target.right) / 2 - (card.left + card.right) / 2;
        const int dy = (target.top + target.bottom) / 2 - (card.top + card.bottom) / 2;
        if (!PostUntilHandled(table, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y)))
            return false;
        for (int step = 1; step <= 10; ++step)
            if (!PostUntilHandled(table, WM_MOUSEMOVE, MK_LBUTTON,
                                  MAKELPARAM(from.x + dx * step / 10, from.y + dy * step / 10)))
                return false;
        if (!PostUntilHandled(table, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy)))
            for (const std::string& text : DismissBoxes())
                ADD_FAILURE() << "at the drop: " << text;
        Settled(main);
        return ItemUsable(table, kItemPutAway);
    }

    // One card of the human by clicks (double clicks where a single click
    // does not play): the suggestion's card first when asked, else the
    // places from the left until one is taken; answers the texts of the
    // boxes the refused cards opened.
    std::vector<std::string> PlayOneCard(bool suggested) {
        std::vector<int> order;
        if (suggested) {
            if (const int place = SuggestedPlace(); place >= 0)
                order.push_back(place);
        }
        for (int place = 0; place < kSchafCards; ++place)
            order.push_back(place);
        std::vector<std::string> refusals;
        for (int place : order) {
            if (ItemUsable(table, kItemPutAway) || GameOver())
                break;
            const POINT p = PlacePoint(place);
            Click(table, p.x, p.y, !singleClickPlay);  // until handled: a place played before takes nothing
            Settled(main);
            for (const std::string& text : DismissBoxes())
                refusals.push_back(text);
            if (suggested && place == order.front()) {
                EXPECT_TRUE(refusals.empty()) << "the suggested card is refused: " << refusals.front();
            }
            if (!refusals.empty() && refusals.back() == kMisplayLost)
                break;
        }
        return refusals;
    }

    // The cards by clicks to the result panel: each trick's card, then Put
    // Away; answers the refusals met on the way.
    std::vector<std::string> PlayByClicks(bool suggested) {
        std::vector<std::string> refusals;
        for (int trick = 0; trick < kSchafCards && !GameOver(); ++trick) {
            for (const std::string& text : PlayOneCard(suggested))
                refusals.push_back(text);
            if (GameOver())
                break;
            if (!ItemUsable(table, kItemPutAway)) {
                ADD_FAILURE() << "no card of the human was taken in trick " << trick + 1;
                Screenshot("schaf-play-stuck");
                break;
            }
            Press(kItemPutAway);
        }
        WaitUntil(kTimeout, [&] { return GameOver(); });
        return refusals;
    }

    std::string folder;
    GameProcess game;
    HWND main = nullptr;
    HWND table = nullptr;
    HandPlaces places{};
    std::array<Rect, 4> tricks{};
    bool singleClickPlay = true;  // as the profile of Start sets it
};

// ---- A game of each variant: the human passes, plays a called game or a solo ----

// What the human answers in the calling round.
enum class Answer { Pass, CalledGame, Solo };

class SchafGameTest : public SchafTableTest,
                      public ::testing::WithParamInterface<std::tuple<int, Answer>> {
protected:
    int SchafVariant() const { return variant_; }
    int variant_ = kSchafCalledAce;

    // "I play", then the game of the answer from the list, and the ace to
    // call where the game needs one; false when this deal does not let the
    // human play it (the list does not offer it, or a computer seat's game
    // is higher), so that the next deal is tried.
    bool Declare(Answer answer, bool screenshots) {
        if (!ItemUsable(table, kSchafItemPlay))
            return false;
        SayIPlay();
        if (GamePanel()) {
            EXPECT_EQ(LayoutFault(table), "") << "the game list";
            if (screenshots) {
                // The list is open and stands on a game the human can play.
                EXPECT_TRUE(ItemUsable(table, kSchafItemGameCombo));
                EXPECT_GE(SendDlgItemMessageW(table, kSchafItemGameCombo, CB_GETCURSEL, 0, 0), 0);
                Screenshot(SchafVariant() == kSchafCalledAce ? "schaf-game-list" : "schaf-partner-cards-game-list");
            }
            // With partner cards the human's own game is the suit solo.
            const bool chosen = answer == Answer::Solo ? ChooseGame("Jacks Solo") || ChooseGame("Suit Solo")
                                                       : ChooseGame("Call (with partner)");
            if (!chosen)
                return false;
        }
        // The suit panel follows the game, unless the list asks again over a
        // seat's higher game, or the round is over.
        WaitUntil(kTimeout, [&] { return SuitPanel() || GamePanel() || InPlay() || GameOver() || CallPanel(); });
        if (SuitPanel()) {
            EXPECT_EQ(LayoutFault(table), "") << "the suit panel";
            if (screenshots)
                Screenshot("schaf-suit-panel");
            CallFirstAce();
            return true;
        }
        // A called game names its ace: without the suit panel another seat's
        // game came first.
        return answer != Answer::CalledGame;
    }
};

TEST_P(SchafGameTest, IsAnsweredAndPlayedOutByClicks) {
    const auto [variant, answer] = GetParam();
    variant_ = variant;
    const bool screenshots = variant == kSchafCalledAce;
    // The called game's player drags his first card onto the table.
    singleClickPlay = !(screenshots && answer == Answer::CalledGame);
    ASSERT_TRUE(Start(SchafRules(variant)));
    bool declared = answer == Answer::Pass;
    // Most hands cannot call an ace above the games said before the human's
    // turn: one deal in four or five lets him, so twenty make it all but sure.
    constexpr int kDeals = 20;
    for (int deal = 0; deal < kDeals; ++deal) {
        ASSERT_TRUE(Deal());
        if (deal == 0 && screenshots && answer == Answer::Pass) {
            EXPECT_TRUE(CallPanel());
            Screenshot("schaf-calling-panel");
        }
        if (answer != Answer::Pass)
            declared = Declare(answer, (screenshots && answer == Answer::CalledGame) ||
                                           (variant == kSchafPartnerCards && answer == Answer::Solo));
        ASSERT_TRUE(PassIntoPlay());
        if (declared)
            break;
        // The human could not play his game with this hand: the deal is played out all the same.
        PlayByClicks(true);
    }
    ASSERT_TRUE(declared) << "no deal in " << kDeals << " let the human play his game";
    if (InPlay() && !singleClickPlay) {
        const int place = SuggestedPlace();
        ASSERT_GE(place, 0);
        ASSERT_TRUE(DragOntoTrick(place)) << "the suggested card dropped on the trick place is played";
        Screenshot("schaf-trick");
        Press(kItemPutAway);
    }
    if (InPlay()) {
        for (const std::string& text : PlayByClicks(true))
            EXPECT_TRUE(IsRefusal(text)) << text;
    }
    ASSERT_TRUE(GameOver()) << "the result panel";
    if (screenshots && answer == Answer::CalledGame)
        Screenshot("schaf-result-panel");
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Answer>>& param) {
    const char* const variants[] = {"DirectGame", "PartnerCards", "CalledAce"};
    const char* const answers[] = {"Pass", "CalledGame", "Solo"};
    return std::string(variants[std::get<0>(param.param)]) + answers[int(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(EachVariant, SchafGameTest,
                         ::testing::Values(std::tuple{kSchafCalledAce, Answer::Pass},
                                           std::tuple{kSchafPartnerCards, Answer::Pass},
                                           std::tuple{kSchafDirectGame, Answer::Pass},
                                           std::tuple{kSchafCalledAce, Answer::CalledGame},
                                           std::tuple{kSchafCalledAce, Answer::Solo},
                                           std::tuple{kSchafPartnerCards, Answer::Solo}),
                         CaseName);

// ---- Saving ----

TEST_F(SchafTableTest, SaveAsWritesTheSchafkopfGameAtItsPhase) {
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce)));
    ASSERT_TRUE(Deal());
    ASSERT_TRUE(PassIntoPlay());
    const int phase = InPlay() ? kPhasePlay : kPhaseGameOver;
    const std::string path = folder + "schaf-running.dat";
    ASSERT_NO_FATAL_FAILURE(SaveAs(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, &bytes));
    ASSERT_GT(bytes.size(), 4u + 138u);
    int16_t saved = 0;
    std::memcpy(&saved, &bytes[4 + 132], 2);  // the table's phase in the file's header
    EXPECT_EQ(saved, phase);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("3Schaf "), std::string::npos) << "the Schafkopf block";
    EXPECT_EQ(text.find("2Doppel"), std::string::npos) << "no Doppelkopf block";

    // The table moves on (the human's card, or the next deal), and File >
    // Open brings the saved game back at its phase: in card play the trick
    // waits for the human's card again.
    if (phase == kPhasePlay) {
        for (const std::string& refusal : PlayOneCard(false))
            EXPECT_TRUE(IsRefusal(refusal)) << refusal;
        ASSERT_TRUE(ItemUsable(table, kItemPutAway)) << "the human's card was taken";
    } else {
        ASSERT_TRUE(Deal());
    }
    PostCommand(main, kMenuOpen);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return phase == kPhasePlay ? InPlay() && !ItemUsable(table, kItemPutAway) && !CallPanel() : GameOver();
    }));
    ASSERT_TRUE(Settled(main));
    for (const std::string& box : DismissBoxes())
        ADD_FAILURE() << "at the opening: " << box;
    Screenshot("schaf-opened-game");
}

// Saved after the human passed and the seats after him answered, the game
// opens with those calls and the round's next step, Continue; it is not
// asked again. Whoever deals, the human is not the dealer in one of two
// deals, so four make it all but sure. (The dealer answers last: after his
// pass the round goes on at once, and a seat's game is settled on a panel
// of its own, Continue without the calls' buttons; that one is not saved.)
TEST_F(SchafTableTest, AGameSavedInTheCallingRoundOpensWithItsCallsAndItsNextQuestion) {
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce)));
    // The calling round's panel stands, the human's pass said: Continue is next.
    auto waitsForContinue = [&] {
        return ItemUsable(table, kSchafItemContinue) && ItemVisible(table, kSchafItemPass) &&
               !ItemUsable(table, kSchafItemPass) && !ItemUsable(table, kSchafItemPlay);
    };
    bool saved = false;
    const std::string path = folder + "schaf-calling.dat";
    for (int deal = 0; deal < 4 && !saved; ++deal) {
        ASSERT_TRUE(Deal());
        if (ItemUsable(table, kSchafItemPass)) {
            Press(kSchafItemPass);
            WaitUntil(kTimeout, [&] { return waitsForContinue() || !ItemVisible(table, kSchafItemPass); });
        }
        if (waitsForContinue()) {
            Screenshot("schaf-calling-round-saved");
            ASSERT_NO_FATAL_FAILURE(SaveAs(path));
            saved = true;
        }
        // The round goes on: the deal is played out.
        ASSERT_TRUE(PassIntoPlay());
        if (InPlay())
            PlayByClicks(false);
    }
    ASSERT_TRUE(saved) << "no deal let the human pass before the round went on";

    // The score sheet, open beside the table, has the row of the deal
    // played out since; the opened game's list has not.
    KeepOnTop(main, false);
    ASSERT_TRUE(ChooseCommand(main, kSchafMenuScore));
    HWND score = nullptr;
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (HWND w : Boxes())
            if (WindowTitle(w) == "Score")
                score = w;
        return score != nullptr;
    }));
    auto rows = [&] {
        Settled(main);
        Sleep(300);
        POINT origin{2, 20};
        ClientToScreen(score, &origin);
        return ScreenPixels(RECT{origin.x, origin.y, origin.x + 590, origin.y + 60});
    };
    const std::vector<COLORREF> rowsBefore = rows();
    PostCommand(main, kMenuOpen);
    HWND dialog = nullptr;
    auto nextBox = [&] {
        return WaitUntil(kTimeout, [&] {
            for (HWND w : Boxes())
                if (w != score && w != dialog)
                    dialog = w;
            return dialog != nullptr && IsWindowVisible(dialog);
        });
    };
    ASSERT_TRUE(nextBox());
    // The game played on since the save is offered for saving first: not saved.
    if (DialogText(dialog) == "Should I save the current game?") {
        HWND question = dialog;
        PressDialogButton(question, IDNO);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(question) || !IsWindowVisible(question); }));
        dialog = nullptr;
        ASSERT_TRUE(nextBox());
    }
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, waitsForContinue)) << "the calling round waits for Continue, the human's pass said";
    ASSERT_TRUE(Settled(main));
    Screenshot("schaf-calling-round-opened");
    EXPECT_NE(rows(), rowsBefore) << "the score sheet shows the opened game's list";
    EXPECT_TRUE(SaveWindowScreenshot(score, ScreenshotFolder() + "schaf-calling-round-opened-score.bmp"));
    PostMessageW(score, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindowVisible(score); }));
    for (const std::string& box : DismissBoxes())
        ADD_FAILURE() << "at the opening: " << box;
    Press(kSchafItemContinue);
    EXPECT_TRUE(PassIntoPlay()) << "the round goes on from the opened game";
}

// A game opened over the result of another is drawn alone: the result
// panel, which reaches down over the hand on the smaller screens, leaves
// nothing behind beside the opened hand. Saved as the calling round asks the
// human, the game opens at the same question, and the foot of the table
// looks as it did when it was dealt.
TEST_F(SchafTableTest, AGameOpenedOverAResultLeavesNothingOfTheResultBehind) {
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce), kScreen800x600));
    const std::string path = folder + "schaf-asked.dat";
    auto asked = [&] { return ItemUsable(table, kSchafItemPlay) && ItemUsable(table, kSchafItemPass); };
    // The strip of the hand's rows under the bottom bar, left and right of
    // the cards, where the result panel reached.
    auto foot = [&] {
        Settled(main);
        Sleep(300);
        const Rect bounds = TableBounds(table);
        int cardsLeft = bounds.right, cardsRight = bounds.left;
        for (int place = 0; place < kSchafCards; ++place) {
            cardsLeft = std::min<int>(cardsLeft, places[size_t(place)].left);
            cardsRight = std::max<int>(cardsRight, places[size_t(place)].right);
        }
        std::vector<COLORREF> pixels;
        for (const auto& [left, right] : {std::pair{bounds.left, cardsLeft}, std::pair{cardsRight, bounds.right}}) {
            POINT from{left, places[0].top}, to{right, bounds.bottom};
            ClientToScreen(table, &from);
            ClientToScreen(table, &to);
            const std::vector<COLORREF> side = ScreenPixels(RECT{from.x, from.y, to.x, to.y});
            pixels.insert(pixels.end(), side.begin(), side.end());
        }
        return pixels;
    };
    std::vector<COLORREF> dealt;
    for (int deal = 0; deal < 4 && dealt.empty(); ++deal) {
        ASSERT_TRUE(Deal());
        if (asked()) {
            dealt = foot();
            ASSERT_NO_FATAL_FAILURE(SaveAs(path));
        }
        ASSERT_TRUE(PassIntoPlay());
        ASSERT_TRUE(GiveUpTheGame());
    }
    ASSERT_FALSE(dealt.empty()) << "no deal asked the human before a seat's game ended the round";
    Screenshot("schaf-result-before-open-800x600");

    PostCommand(main, kMenuOpen);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    if (DialogText(dialog) == "Should I save the current game?") {
        HWND question = dialog;
        PressDialogButton(question, IDNO);
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(question) || !IsWindowVisible(question); }));
        dialog = game.WaitForDialog(kTimeout);
        ASSERT_NE(dialog, nullptr);
    }
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, asked)) << "the calling round asks the human again";
    for (const std::string& box : DismissBoxes())
        ADD_FAILURE() << "at the opening: " << box;
    const std::vector<COLORREF> opened = foot();
    // The screen as it stands, not painted again for the picture.
    RECT window{};
    GetWindowRect(main, &window);
    EXPECT_TRUE(SaveScreenRect(window, ScreenshotFolder() + "schaf-opened-over-result-800x600.bmp"));
    EXPECT_EQ(opened, dealt) << "the foot of the table beside the hand as it was dealt";
}

// Bock rounds run: the calling round's bar announces them and counts the
// series' games, and the game line of card play names the game with its
// trump suit's picture and the bock round. The bock rounds come from a game
// file whose deal state was given three of them, as a won Schwarz would.
TEST_F(SchafTableTest, BockRoundsAreToldInTheCallingRoundAndOnTheGameLine) {
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce, false, 6)));
    ASSERT_TRUE(Deal());
    ASSERT_TRUE(PassIntoPlay());
    ASSERT_TRUE(GiveUpTheGame());
    const std::string path = folder + "schaf-bock.dat";
    ASSERT_NO_FATAL_FAILURE(SaveAs(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, &bytes));
    // The version and the header, the Schafkopf block's tag, the score list; then the deal state.
    const size_t tag = 4 + 138;
    ASSERT_GT(bytes.size(), tag + 12);
    ASSERT_EQ(std::memcmp(&bytes[tag], "3Schaf ", 8), 0);
    int32_t listSize = 0;
    std::memcpy(&listSize, &bytes[tag + 8], 4);
    const size_t deal = tag + 12 + size_t(listSize);
    constexpr size_t kGamesPlayed = 112, kBockGames = 128;
    ASSERT_GT(bytes.size(), deal + kBockGames + 2);
    int16_t played = 0;
    std::memcpy(&played, &bytes[deal + kGamesPlayed], 2);
    ASSERT_EQ(played, 1) << "the deal state of the file";
    const int16_t bock = 3;
    std::memcpy(&bytes[deal + kBockGames], &bock, 2);
    ASSERT_TRUE(WriteWholeFile(path, bytes));

    PostCommand(main, kMenuOpen);
    HWND dialog = game.WaitForDialog(kTimeout);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(AnswerFileDialog(dialog, path));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
    ASSERT_TRUE(Settled(main));
    ASSERT_TRUE(GameOver()) << "the opened game shows its result";
    for (const std::string& box : DismissBoxes())
        ADD_FAILURE() << "at the opening: " << box;

    // The human asks for a suit solo in each bock game until he plays one.
    bool calling = false, declared = false;
    for (int bockGame = 0; bockGame < bock && !declared; ++bockGame) {
        ASSERT_TRUE(Deal());
        if (CallPanel() && !calling) {
            calling = true;
            Screenshot("schaf-bock-calling-round");
        }
        if (ItemUsable(table, kSchafItemPlay)) {
            SayIPlay();
            if (GamePanel()) {
                const std::vector<std::string> offered = ListEntries(table, kSchafItemGameCombo);
                declared = std::find(offered.begin(), offered.end(), "Suit Solo") != offered.end() &&
                           ChooseGame("Suit Solo");
            }
        }
        ASSERT_TRUE(PassIntoPlay());
        if (InPlay() && (declared || bockGame + 1 == bock))
            Screenshot("schaf-bock-game-line");
        if (InPlay() && declared) {
            // The bubble of the left seat, an opponent of the solo: its
            // partners' card points are the other opponents'.
            const Rect area = LayoutElement(kElementSeatArea + 1, kScreen1024x768);
            const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
            const COLORREF before = ClientPixel(table, area.left + 8, area.top + 100);
            ASSERT_TRUE(Click(table, x, y, false));
            ASSERT_TRUE(Settled(main));
            EXPECT_NE(ClientPixel(table, area.left + 8, area.top + 100), before) << "the bubble shows";
            Screenshot("schaf-bubble-opponent");
        }
        ASSERT_TRUE(GiveUpTheGame());
    }
    EXPECT_TRUE(calling) << "no bock game asked the human";
}

// ---- The rules ----

// Preferences > Settings at this table shows the Schafkopf rules of the
// profile: between games they change (the variant here), while a game runs
// they are shown and stay.
TEST_F(SchafTableTest, SettingsShowsTheSchafkopfRulesAndChangesThemBetweenGames) {
    ASSERT_TRUE(Start(SchafRules(kSchafPartnerCards)));
    auto openRules = [&] {
        PostCommand(main, kCmdSettings);
        HWND dialog = game.WaitForDialog(kTimeout);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_EQ(WindowTitle(dialog), "Schafkopf Rules");
        }
        return dialog;
    };
    HWND dialog = openRules();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsVariantFirst + kSchafPartnerCards), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 221), BST_CHECKED) << "the jacks solo is allowed";
    EXPECT_EQ(IsDlgButtonChecked(dialog, 232), BST_UNCHECKED) << "\"You\" is not";
    EXPECT_EQ(LayoutFault(dialog), "");
    EXPECT_TRUE(SaveWindowScreenshot(dialog, ScreenshotFolder() + "schaf-settings.bmp"));
    ASSERT_TRUE(ClickItem(dialog, kSchafSettingsVariantFirst + kSchafCalledAce));
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); }));

    // While the next deal runs its rules are shown, not changed.
    ASSERT_TRUE(Deal());
    dialog = openRules();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsVariantFirst + kSchafCalledAce), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSchafSettingsVariantFirst)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kSchafSettingsBetweenGames)));
    PressDialogButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(dialog); }));
}

// The English defaults play partner cards, where "I play" announces the
// suit solo although the record allows no solo: the dialog shows it allowed,
// and opened and closed with OK, or with the called ace chosen, it leaves the
// solo allowed. The called ace takes hearts as the called game's trump suit.
TEST_F(SchafTableTest, TheRulesDialogClosedWithOkLeavesEveryAllowedSoloAllowed) {
    ASSERT_TRUE(Start(DefaultSchafRules()));
    auto openRules = [&] {
        PostCommand(main, kCmdSettings);
        HWND dialog = game.WaitForDialog(kTimeout);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    };
    auto close = [&](HWND dialog) {
        PressDialogButton(dialog, IDOK);
        return WaitUntil(kTimeout, [&] { return !IsWindow(dialog); });
    };
    auto trumpSuit = [&](HWND dialog) {
        return int(SendDlgItemMessageW(dialog, kSchafSettingsTrumpSuitList, CB_GETCURSEL, 0, 0));
    };
    constexpr int kDiamondsEntry = 0, kHeartsEntry = 1;
    for (int opening = 0; opening < 2; ++opening) {
        HWND dialog = openRules();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsVariantFirst + kSchafPartnerCards), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsSuitSolo), BST_CHECKED) << "opening " << opening;
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSchafSettingsSuitSolo))) << "always allowed here";
        EXPECT_EQ(trumpSuit(dialog), kDiamondsEntry);
        if (opening == 0) {
            EXPECT_TRUE(SaveWindowScreenshot(dialog, ScreenshotFolder() + "schaf-rules-partner-cards.bmp"));
        }
        ASSERT_TRUE(close(dialog));
    }

    HWND dialog = openRules();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ClickItem(dialog, kSchafSettingsVariantFirst + kSchafCalledAce));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return trumpSuit(dialog) == kHeartsEntry; }))
        << "the called ace plays hearts as trumps";
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsSuitSolo), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSchafSettingsSuitSolo)));
    EXPECT_TRUE(SaveWindowScreenshot(dialog, ScreenshotFolder() + "schaf-rules-called-ace.bmp"));
    ASSERT_TRUE(close(dialog));
    dialog = openRules();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsVariantFirst + kSchafCalledAce), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSchafSettingsSuitSolo), BST_CHECKED);
    EXPECT_EQ(trumpSuit(dialog), kHeartsEntry);
    ASSERT_TRUE(close(dialog));

    // At the table the human who says "I play" may declare the suit solo.
    // A deal on which a computer seat's game leaves him nothing to choose is given up.
    std::vector<std::string> offered;
    for (int deal = 0; deal < 8 && offered.size() < 2; ++deal) {
        ASSERT_TRUE(Deal());
        if (ItemUsable(table, kSchafItemPlay)) {
            SayIPlay();
            if (GamePanel())
                offered = ListEntries(table, kSchafItemGameCombo);
        }
        if (offered.size() >= 2)
            break;
        ASSERT_TRUE(PassIntoPlay());
        ASSERT_TRUE(GiveUpTheGame());
    }
    ASSERT_GE(offered.size(), 2u) << "no deal let the human choose a game";
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), "Suit Solo") != offered.end() ||
                std::find(offered.begin(), offered.end(), "Suit Solo Tout") != offered.end())
        << "the game list offers the suit solo";
    Screenshot("schaf-called-ace-game-list");
}

// ---- The story ----

constexpr int kSchafSettingsPot = 244;  // "Pot" of the Schafkopf rules
constexpr int kEntryPot = 155;          // the entry's "-> Pot:"

// The pub of the real SchafTable.exe in its story, at the 1024 by 768 table.
class SchafPubTest : public ::testing::Test, protected PubVisit {
protected:
    bool Start(const char* name, const SchafSettings& rules) {
        folder = MakeProgramFolder(TestProgramFolder(), std::string("schaf-pub-") + name);
        PreferencesImage d = QuietTablePreferences();
        d.storyWord = 2;
        d.screenMode = int16_t(kScreen1024x768);
        d.sessionKind = kSessionSingleTable;
        d.skatSeriesEndRule = 1;
        d.capitalUnits = 3000;
        d.capitalTenths = 0;
        d.liquidReserve = d.dailyLiquid = 2000;
        d.foodReserve = d.dailyFood = 2000;
        if (!WritePlayerProfile(folder + "schaf.prf", d, DefaultRules(), rules))
            return false;
        if (ArriveAtReception(kSchafTableProgram))
            return true;
        for (const std::string& text : boxTexts) ADD_FAILURE() << text;
        return false;
    }

    // New Deal at the room's table: answers whether the calling round asks
    // the player, or the cards are played.
    bool Deal() {
        if (!ChooseCommand(main, kSchafMenuNewDeal))
            DismissBoxes();
        return WaitUntil(kTimeout, [&] {
            return ItemUsable(table, kSchafItemPlay) || ItemUsable(table, kSchafItemPass) ||
                   ItemVisible(table, kItemPutAway);
        });
    }
};

// A first start, without a profile, is in story mode: the intro tells the
// Schafkopf program's own story, and the reception follows.
TEST_F(SchafPubTest, ANewPlayerIsGreetedWithTheSchafkopfStoryAndTheReception) {
    folder = MakeProgramFolder(TestProgramFolder(), "schaf-pub-new");
    ASSERT_TRUE(ArriveAtReception(kSchafTableProgram, "schaf-pub-intro.bmp"))
        << (boxTexts.empty() ? std::string() : boxTexts.front());
    for (int id = kFirstRoom; id <= 264; ++id)
        EXPECT_TRUE(ItemVisible(table, id)) << id;
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "schaf-pub-reception.bmp"));
}

// A championship entered from the Side Room (3/4-Persons unticked, four
// games a pairing on two days) seats the players and deals at once, as the
// other games' organizer rooms do: the calling round asks, or the cards are
// played, without New Deal.
TEST_F(SchafPubTest, AChampionshipRoomIsDealtAsItIsEntered) {
    constexpr int kSideRoom = 4;
    folder = MakeProgramFolder(TestProgramFolder(), "schaf-pub-championship");
    ASSERT_TRUE(ArriveAtReception(kSchafTableProgram)) << (boxTexts.empty() ? std::string() : boxTexts.front());
    // A player whom the championship's first draw leaves out is told so and
    // stays in the reception, his wager untouched: he tries again.
    bool entered = false;
    for (int attempt = 0; attempt < 10 && !entered; ++attempt) {
        entered = EnterRoom(kSideRoom, "200", [&](HWND entry) {
            // Unticking 3/4-Persons sets the wager of the series; the player's own goes in after it.
            EXPECT_TRUE(SetCheck(entry, 127, false) && ReplaceItemText(entry, 132, "4") &&
                        ReplaceItemText(entry, 134, "2") && ReplaceItemText(entry, 136, "200"));
            if (attempt == 0) {
                EXPECT_TRUE(SaveWindowScreenshot(entry, ScreenshotFolder() + "schaf-championship-entry.bmp"));
            }
        });
        if (!entered) {
            DismissBoxes();
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kFirstRoom + kSideRoom - 1); }))
                << ::testing::PrintToString(boxTexts);
        }
    }
    ASSERT_TRUE(entered) << ::testing::PrintToString(boxTexts);
    const auto dealt = [&] {
        return ItemUsable(table, kSchafItemPlay) || ItemUsable(table, kSchafItemPass) ||
               ItemUsable(table, kSchafItemContinue) || ItemUsable(table, kSchafItemSoloContinue) ||
               ItemUsable(table, kSchafItemConfirm) || ItemVisible(table, kItemPutAway);
    };
    // The notes of the opponents' movies that the test's folder lacks are answered as they come.
    EXPECT_TRUE(WaitUntil(kTimeout, [&] {
        DismissBoxes();
        return dealt();
    })) << "no deal after the entry; " << ::testing::PrintToString(boxTexts);
    Settled(main);
    Sleep(300);
    DismissBoxes();
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "schaf-championship-entered.bmp"));
}

// "House Rules" play Schafkopf without the pot, and the entry's pot shows
// their bonus. Where the player takes the pot back under Rules, the box is
// unchecked, the bonus goes with it, and the table plays with the pot.
TEST_F(SchafPubTest, RulesThatBringThePotBackUncheckTheHouseRulesAndTakeTheirBonus) {
    ASSERT_TRUE(Start("house-rules", SchafRules(kSchafCalledAce, false, 8)));  // a series to win
    PostCommand(table, kFirstRoom + 1);
    HWND entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    const std::string plainPot = ItemText(entry, kEntryPot);
    ASSERT_NE(plainPot, "0") << "a series to win has a pot";
    ASSERT_TRUE(SetCheck(entry, kEntryHouseRulesBox, true));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemText(entry, kEntryPot) != plainPot; })) << "the bonus";

    ClickItem(entry, 130);  // the rules open inside the click
    HWND rules = WaitForTitled("Schafkopf Rules");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(rules, kSchafSettingsPot), BST_UNCHECKED) << "the house rules took the pot away";
    ASSERT_TRUE(SetCheck(rules, kSchafSettingsPot, true));
    PressDialogButton(rules, IDOK);
    ASSERT_TRUE(Gone(rules));
    ASSERT_TRUE(Settled(main));
    EXPECT_EQ(IsDlgButtonChecked(entry, kEntryHouseRulesBox), BST_UNCHECKED);
    EXPECT_EQ(ItemText(entry, kEntryPot), plainPot) << "no bonus for the pot played";
    EXPECT_TRUE(SaveWindowScreenshot(entry, ScreenshotFolder() + "schaf-pub-entry-pot-chosen.bmp"));

    PressDialogButton(entry, IDOK);
    ASSERT_TRUE(Gone(entry)) << DialogText(entry);
    DismissBoxes();
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !ItemVisible(table, kFirstRoom); }));
    ASSERT_TRUE(Deal());
    EXPECT_TRUE(ItemVisible(table, kSchafItemPot)) << "the calling round offers the pot";
}

// The player's own place is the middle of the table's near edge, just above
// the bar, under his card in the trick: a click there shows his bubble with
// his capital and his wager.
TEST_F(SchafPubTest, AClickOnThePlayersOwnPlaceShowsHisBubble) {
    ASSERT_TRUE(Start("own-bubble", SchafRules(kSchafCalledAce)));
    ASSERT_TRUE(EnterRoom(2, "0.2"));
    DismissBoxes();
    for (int deal = 0; deal < 12 && !ItemVisible(table, kItemPutAway); ++deal) {
        ASSERT_TRUE(Deal());
        for (int step = 0; step < 20 && !ItemVisible(table, kItemPutAway) && !ItemUsable(table, kItemNewDeal); ++step) {
            DismissBoxes();
            for (int id : {kSchafItemPass, kSchafItemGiveWay, kSchafItemSoloNo, kSchafItemContinue,
                           kSchafItemSoloContinue})
                if (ItemUsable(table, id)) {
                    ClickItem(table, id);
                    break;
                }
            Settled(main);
        }
    }
    ASSERT_TRUE(ItemVisible(table, kItemPutAway)) << "the cards are played";
    EXPECT_TRUE(OwnBubbleShown("schaf-pub-own-bubble"));
}

// ---- Refused cards ----

// Cards clicked from the left until one is refused: without the revoke rule
// the box says why and the trick waits for another card; with it the game
// is lost at once and the result panel shows. A deal whose cards are all
// taken is played out, and the next one tried.
class SchafRevokeTest : public SchafTableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SchafRevokeTest, ARefusedCardWaitsWithoutTheRuleAndLosesWithIt) {
    const bool revokeRule = GetParam();
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce, revokeRule)));
    std::vector<std::string> refusals;
    for (int deal = 0; deal < 4 && refusals.empty(); ++deal) {
        ASSERT_TRUE(Deal());
        ASSERT_TRUE(PassIntoPlay());
        for (int trick = 0; trick < kSchafCards && InPlay() && !GameOver() && refusals.empty(); ++trick) {
            refusals = PlayOneCard(false);
            if (refusals.empty() && ItemUsable(table, kItemPutAway))
                Press(kItemPutAway);
        }
        if (refusals.empty() && !GameOver())
            PlayByClicks(false);
    }
    ASSERT_FALSE(refusals.empty()) << "no card was refused in four deals";
    if (revokeRule) {
        // The rules of the called ace may say why first; a card that does
        // not follow suit is not explained, the game is lost.
        EXPECT_EQ(refusals.back(), kMisplayLost);
        for (size_t i = 0; i + 1 < refusals.size(); ++i)
            EXPECT_TRUE(IsRefusal(refusals[i]) && refusals[i] != kMustFollow) << refusals[i];
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return GameOver(); })) << "the game is lost at once";
    } else {
        for (const std::string& text : refusals)
            EXPECT_TRUE(IsRefusal(text)) << text;
        EXPECT_TRUE(ItemUsable(table, kItemPutAway) || InPlay()) << "the trick took another card";
        EXPECT_FALSE(GameOver());
    }
}

INSTANTIATE_TEST_SUITE_P(RevokeRule, SchafRevokeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("On") : std::string("Off");
                         });

// ---- New Deal and the smaller screens ----

// After the result panel, New Deal deals again and the calling round asks
// the human anew; the table is drawn at each of the smaller screen sizes.
// The human gives the game up to come to the result panel at once.
class SchafScreenTest : public SchafTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(SchafScreenTest, NewDealStartsTheNextCallingRound) {
    const int screen = GetParam();
    const std::string picture = screen == kScreen640x480 ? "schaf-table-640x480" : "schaf-table-800x600";
    ASSERT_TRUE(Start(SchafRules(kSchafCalledAce), screen));
    ASSERT_TRUE(Deal());
    Screenshot(picture);
    ASSERT_TRUE(PassIntoPlay());
    ASSERT_TRUE(GiveUpTheGame());
    Screenshot(picture + "-result");
    ASSERT_TRUE(Deal());
    EXPECT_TRUE(CallPanel() || InPlay()) << "a new game";
}

INSTANTIATE_TEST_SUITE_P(SmallerScreens, SchafScreenTest, ::testing::Values(kScreen800x600, kScreen640x480),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == kScreen640x480 ? std::string("640x480") : std::string("800x600");
                         });

// ---- Whole series ----

class SchafSeriesTest : public SchafTableTest {
protected:
    static constexpr int kSeriesGames = 2;

    bool StartSeries() {
        SchafSettings rules = SchafRules(kSchafCalledAce, false, kSeriesGames);
        return Start(rules);
    }

    // The end-of-series dialog, once it is open.
    HWND WaitForPodium() {
        HWND end = nullptr;
        WaitUntil(kTimeout, [&] {
            for (HWND box : Boxes())
                if (WindowTitle(box) == "The End ...")
                    end = box;
            return end != nullptr;
        });
        return end;
    }

    // The podium names three different players of the table.
    void ExpectPodium(HWND end) {
        std::vector<std::string> names;
        for (int place = 0; place < 3; ++place) {
            char text[80] = {};
            GetDlgItemTextA(end, 201 + place, text, sizeof text);
            names.emplace_back(text);
        }
        std::vector<std::string> seats = {kOwnName};
        for (int seat = 1; seat < 4; ++seat)
            seats.push_back(DefaultPlayerName(seat));
        for (const std::string& name : names)
            EXPECT_NE(std::find(seats.begin(), seats.end(), name), seats.end()) << name;
        EXPECT_TRUE(names[0] != names[1] && names[1] != names[2] && names[0] != names[2]);
    }

    // Characters typed at the table.
    void Key(const std::string& characters) {
        TypeText(main, characters);
        Settled(main);
    }

    // The calling round by the keys of the default assignment: "n" passes
    // (and says no to the required solo), Enter continues.
    bool PassByKeys() {
        for (int step = 0; step < 20 && !InPlay() && !GameOver(); ++step) {
            for (const std::string& text : DismissBoxes())
                ADD_FAILURE() << "in the calling round: " << text;
            if (ItemUsable(table, kSchafItemPass) || ItemUsable(table, kSchafItemSoloNo))
                Key("n");
            else if (ItemUsable(table, kSchafItemContinue) || ItemUsable(table, kSchafItemSoloContinue))
                Key("\n");
            else
                Sleep(100);
        }
        return InPlay() || GameOver();
    }

    // The cards as a player plays them who follows the suggestion: Ctrl+H
    // selects the card, Enter plays it, and Enter puts the finished trick away.
    bool PlayByKeys() {
        for (int step = 0; step < 3 * kSchafCards && !GameOver(); ++step) {
            if (!ItemUsable(table, kItemPutAway)) {
                TypeKey(main, 'H', true);
                Settled(main);
            }
            Key("\n");
            for (const std::string& text : DismissBoxes())
                ADD_FAILURE() << "while playing: " << text;
        }
        if (!WaitUntil(kTimeout, [&] { return GameOver(); })) {
            Screenshot("schaf-keys-stuck");
            return false;
        }
        return true;
    }
};

TEST_F(SchafSeriesTest, IsPlayedToItsPodiumWithTheKeyboardAlone) {
    ASSERT_TRUE(StartSeries());
    // Game > New Deal by its shortcut, Ctrl+K.
    TypeKey(main, 'K', true);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return CallPanel() || InPlay(); })) << "the first game is dealt";
    for (int played = 1; played <= kSeriesGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(PassByKeys());
        if (InPlay()) {
            ASSERT_TRUE(PlayByKeys());
        }
        ASSERT_TRUE(GameOver());
        if (played < kSeriesGames) {
            Key("\n");
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return !GameOver(); })) << "Enter deals the next game";
        }
    }
    // Enter after the last game ends the series: the podium, closed by Enter.
    PostKey(main, VK_RETURN);
    HWND end = WaitForPodium();
    ASSERT_NE(end, nullptr);
    ExpectPodium(end);
    PostKey(end, VK_RETURN);
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); })) << "Enter closes the podium";
    // The series is over: Enter deals no further game.
    Key("\n");
    EXPECT_FALSE(WaitUntil(3000, [&] { return CallPanel() || InPlay(); }));
}

TEST_F(SchafSeriesTest, IsPlayedToItsPodiumWithTheMouseAlone) {
    ASSERT_TRUE(StartSeries());
    for (int played = 1; played <= kSeriesGames; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(Deal());  // the menu's New Deal first, then the result panel's button
        ASSERT_TRUE(PassIntoPlay());
        if (InPlay()) {
            for (const std::string& text : PlayByClicks(true))
                EXPECT_TRUE(IsRefusal(text)) << text;
        }
        ASSERT_TRUE(GameOver());
    }
    // New Deal after the last game ends the series: the podium, closed by its OK.
    const HWND button = GetDlgItem(table, kItemNewDeal);
    RECT r{};
    GetClientRect(button, &r);
    PostClick(button, r.right / 2, r.bottom / 2, false);
    HWND end = WaitForPodium();
    ASSERT_NE(end, nullptr);
    ExpectPodium(end);
    HWND ok = GetDlgItem(end, IDOK);
    GetClientRect(ok, &r);
    Click(ok, r.right / 2, r.bottom / 2, false);
    EXPECT_TRUE(WaitUntil(kTimeout, [&] { return !IsWindow(end); })) << "OK closes the podium";
}

}  // namespace


