// The pub of the real SkatTable.exe, driven from outside as a player drives
// it: a new player arrives at the reception, enters a room for three, pays
// the wager, plays for money, eats at the restaurant and goes back to the
// reception; a player who cannot pay ends in the cemetery, and New starts
// a new story.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "records/profile_image.h"
#include "toolbox/testing/driver_win.h"
#include "testing/player_profile_win.h"
#include "testing/program_tests_win.h"
#include "testing/pub_visit_win.h"
#include "testing/skat_game_file_win.h"
#include "views/skat_table_view.h"
#include "views/table_items.h"

void PrintTo(const SavedSkatTable& s, std::ostream* os) {
    *os << "phase " << s.phase << ", games " << s.games << ", game " << s.code << " of seat " << s.declarer << " at "
        << s.bid << ", skat " << s.skat[0] << " " << s.skat[1] << ", deck " << ::testing::PrintToString(s.deck)
        << ", play " << ::testing::PrintToString(s.play) << ", points " << ::testing::PrintToString(s.points);
}

namespace {

// A story whose games are settled one by one, at a single table.
PreferencesImage StoryPreferences() {
    PreferencesImage preferences = QuietTablePreferences();
    preferences.storyWord = 2;
    preferences.skatSeriesEndRule = 1;
    preferences.sessionKind = kSessionSingleTable;
    return preferences;
}

// A story under way: its capital, and its player fed.
PreferencesImage FedStoryPreferences(int capitalUnits) {
    PreferencesImage preferences = StoryPreferences();
    preferences.capitalUnits = capitalUnits;
    preferences.capitalTenths = 0;
    preferences.liquidReserve = preferences.dailyLiquid = 2000;
    preferences.foodReserve = preferences.dailyFood = 2000;
    return preferences;
}

constexpr int kMealBreakButton = 266;  // the reception's

class SkatPubTest : public ::testing::Test, protected PubVisit {
protected:
    // SkatTable.exe with the profile given, or none at all as for a new
    // player: the notes and the intro answered, the reception's rooms open.
    // With the film folder the tables play their movies.
    bool Start(const char* name, const PreferencesImage* preferences, bool withFilm = false) {
        folder = MakeProgramFolder(TestProgramFolder(), std::string("skat-pub-") + name);
        if (preferences != nullptr && !WritePlayerProfile(folder + "skat.prf", *preferences, DefaultRules()))
            return false;
        if (withFilm)
            CopyFilmFolder(folder);
        if (ArriveAtReception(kSkatTableProgram, "skat-pub-intro.bmp"))
            return true;
        for (const std::string& text : boxTexts) ADD_FAILURE() << text;
        if (main != nullptr)
            SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-no-reception.bmp");
        return false;
    }

    // Walks into the room with the wager typed as a player types it; answers
    // whether the room's table came up, waiting for the first deal.
    bool EnterRoom(int level, const char* wager) {
        if (PubVisit::EnterRoom(level, wager, {}, kSkatItemStart))
            return true;
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-not-entered.bmp");
        for (const std::string& text : boxTexts) ADD_FAILURE() << text;
        return false;
    }

    bool BackToReception() { return PubVisit::BackToReception(kSkatMenuReception); }

    // The table's controls and boxes, for a word that does not come.
    std::string TableShows() {
        std::string text = "the table shows:";
        const std::pair<int, const char*> items[] = {
            {kSkatItemBidCombo, "bid values"}, {kSkatItemBid, "Bid"},           {kSkatItemHold, "I have it"},
            {kSkatItemPass, "Pass"},           {kSkatItemTakeSkat, "Use Skat"}, {kSkatItemPlayHand, "Play Hand"},
            {kSkatItemDeclare, "Declare"},     {kSkatItemStart, "New Deal"}};
        for (const auto& [id, name] : items)
            if (ItemVisible(table, id))
                text += std::string(" ") + name + (ItemUsable(table, id) ? "" : " (disabled)") + ";";
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            text += " box \"" + DialogText(box) + "\";";
        return text;
    }

    // The human bids (or holds) until the others pass and takes the skat
    // up; answers whether the declaration shows. dealt: looks at the table
    // once the player has his first word.
    bool BidUntilHeDeclares(const std::function<void()>& dealt = {}) {
        for (int step = 0; step < 80 && !ItemVisible(table, kSkatItemDeclare); ++step) {
            const bool word = WaitUntil(kTimeout, [&] {
                return ItemUsable(table, kSkatItemTakeSkat) || ItemUsable(table, kSkatItemBid) ||
                       ItemUsable(table, kSkatItemHold) || ItemVisible(table, kSkatItemDeclare);
            });
            if (!word) {
                SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-no-word.bmp");
                ADD_FAILURE() << "the player's word did not come at step " << step << "; " << TableShows();
                return false;
            }
            if (step == 0 && dealt) {
                Settled(main);
                dealt();
            }
            const int item = ItemUsable(table, kSkatItemTakeSkat) ? kSkatItemTakeSkat
                             : ItemUsable(table, kSkatItemBid)    ? kSkatItemBid
                             : ItemUsable(table, kSkatItemHold)   ? kSkatItemHold
                                                                  : 0;
            if (item != 0)
                ClickItem(table, item);
            Settled(main);
        }
        return ItemVisible(table, kSkatItemDeclare);
    }

    // One game the human declares and gives up: he bids until the others
    // pass, takes up the skat and gives the game up. Answers whether the
    // result is shown. dealt: looks at the table once the player has his first word.
    bool LoseAGame(const std::function<void()>& dealt = {}) {
        if (!ClickItem(table, kSkatItemStart) || !BidUntilHeDeclares(dealt))
            return false;
        PostCommand(main, kSkatMenuGiveUp);
        WaitUntil(kTimeout, [&] { return !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty(); });
        for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            PressDialogButton(box, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK);
        return WaitUntil(kTimeout, [&] {
                   return ItemUsable(table, kSkatItemStart) ||
                          !WindowsOfProcess(game.ProcessId(), L"#32770", true).empty();
               }) && Settled(main);
    }

    // Walks into the room for a league of so many participants at four games
    // a pairing, with the ante typed; answers whether the player has his
    // first word at the organizer's table. The boxes answered go to boxes.
    bool EnterLeague(int room, const char* participants, const char* ante, std::vector<std::string>& boxes) {
        PostCommand(table, kFirstRoom + room - 1);
        HWND entry = WaitForTitled("Entry");
        if (entry == nullptr || !SetCheck(entry, 127, false) || !SetCheck(entry, 129, true) ||
            !ReplaceItemText(entry, 132, "4") || !ReplaceItemText(entry, 134, participants) ||
            !ReplaceItemText(entry, 136, ante))
            return false;
        PressDialogButton(entry, IDOK);
        if (!Gone(entry)) {
            boxes.push_back("Entry stays: " + DialogText(entry));
            return false;
        }
        return WaitUntil(kTimeout, [&] {
                   for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
                   // The player's first word: the deal and the bids before it
                   // are shown in waits, during which Reception is refused.
                   return !ItemVisible(table, kFirstRoom) && ItemUsable(table, kSkatItemPass);
               }) && Settled(main);
    }

    // The player gives the game up, every question answered yes; answers
    // whether New Deal comes.
    bool GiveTheGameUp(std::vector<std::string>& boxes) {
        PostCommand(main, kSkatMenuGiveUp);
        return WaitUntil(kTimeout, [&] {
                   for (HWND box : BoxesOf(game.ProcessId())) {
                       boxes.push_back(DialogText(box));
                       PressDialogButton(box, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK);
                   }
                   return ItemUsable(table, kSkatItemStart);
               }) && Settled(main);
    }

    // The capital as the restaurant shows it; the player eats nothing.
    int64_t CapitalAtTheRestaurant() {
        PostCommand(main, kSkatMenuMealBreak);
        HWND restaurant = WaitForTitled("Restaurant");
        if (restaurant == nullptr) {
            DismissBoxes();  // what came instead, for the failure
            SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-no-restaurant.bmp");
            return -1;
        }
        const int64_t capital = TenthsIn(ItemText(restaurant, 209));
        PressDialogButton(restaurant, IDCANCEL);
        return Gone(restaurant) ? capital : -1;
    }

    // The organizer's table once it has dealt, its movies playing: the player
    // bids once and then passes (playing a grand hand when the others pass
    // first), puts the tricks away and plays his cards by the keys; the
    // table's seats answer on the organizer's timer until the game's result.
    // A deal that ends before a trick waits is followed by the next. The
    // pictures are named after `name`; the boxes answered go to boxes.
    void BidAndPlayAGameAtTheOrganizersTable(const std::string& name, std::vector<std::string>& boxes) {
        auto answer = [&] {
            for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
        };
        // Where the opponents sit, left and right, clear of their plates and hands.
        auto onScreen = [&](RECT r) {
            MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        const RECT opponents[2] = {onScreen(RECT{45, 100, 175, 380}), onScreen(RECT{830, 100, 980, 390})};
        std::vector<COLORREF> seated[2];
        bool bid = false, bidPicture = false, trickPicture = false, barChecked = false;
        // Once a bid is made the bar reads its value alone, not written over the
        // "---" or the value before: what a full repaint draws.
        auto checkBidValue = [&] {
            if (barChecked)
                return;
            const Rect card{0, 0, 118, 94};
            const int handTop = SkatPlaces(2, TableBounds(table), card, card, card, false, 0, 0, 0).hand[0].top;
            const RECT bidValue{8, handTop - 22, 160, handTop - 3};
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + "-bid-value.bmp"));
            EXPECT_EQ(Differing(ReadAndRepaint(table, bidValue, name + "-bid-value-bar")), 0u)
                << "pixels of the bid value";
            barChecked = true;
        };
        // A deal may end before a trick waits to be put away (all pass, a null
        // game lost in its first trick): the table deals the next one.
        for (int deal = 0; deal < 3 && !trickPicture; ++deal) {
            if (deal > 0) {
                ASSERT_TRUE(ClickItem(table, kSkatItemStart));
                ASSERT_TRUE(WaitUntil(kTimeout, [&] {
                    answer();
                    return ItemVisible(table, kSkatItemPass) || ItemVisible(table, kSkatItemPutAway);
                })) << ::testing::PrintToString(boxes);
            }
            bid = false;
            bool over = false;
            const ULONGLONG end = GetTickCount64() + 180000;
            while (!over && GetTickCount64() < end) {
                answer();
                if (ItemUsable(table, kSkatItemStart) && !ItemVisible(table, kSkatItemPutAway) &&
                    !ItemVisible(table, kSkatItemPass)) {
                    over = true;
                } else if (ItemUsable(table, kSkatItemPlayHand)) {
                    // The others passed first: the player takes the game at 18.
                    checkBidValue();
                    ClickItem(table, kSkatItemPlayHand);
                    bid = true;
                    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kSkatItemDeclareHand); }));
                    ChooseListEntry(table, kSkatItemGameCombo, 5);  // a grand, after "***" and the four suits
                    ClickItem(table, kSkatItemDeclareHand);
                    WaitForKeys(main, kTimeout);  // the keys come back to the main window on the table's next tick
                } else if (!bid && ItemUsable(table, kSkatItemPass) && !ItemUsable(table, kSkatItemBid) &&
                           !ItemUsable(table, kSkatItemHold) &&
                           WaitUntil(2000, [&] {
                               return ItemUsable(table, kSkatItemBid) || ItemUsable(table, kSkatItemHold);
                           })) {
                    // The table enables Pass before Bid or Hold: the player's word was
                    // seen half given and is looked at again.
                    continue;
                } else if (!bid && (ItemUsable(table, kSkatItemBid) || ItemUsable(table, kSkatItemHold))) {
                    if (ItemUsable(table, kSkatItemHold))
                        checkBidValue();  // a seat has bid to the player
                    if (!bidPicture) {
                        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + "-bidding.bmp"));
                        for (int i = 0; i < 2; ++i)
                            seated[i] = ScreenPixels(opponents[i]);
                        bidPicture = true;
                    }
                    ClickItem(table, ItemUsable(table, kSkatItemBid) ? kSkatItemBid : kSkatItemHold);
                    bid = true;
                } else if (ItemUsable(table, kSkatItemPass)) {
                    if (bid)
                        checkBidValue();
                    ClickItem(table, kSkatItemPass);
                } else if (ItemUsable(table, kSkatItemPutAway)) {
                    if (!trickPicture) {
                        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + "-trick.bmp"));
                        trickPicture = true;
                    }
                    ClickItem(table, kSkatItemPutAway);
                } else if (ItemVisible(table, kSkatItemPutAway)) {
                    // The next card by the keys (the organizer's table gives no advice); a
                    // card that does not follow is refused with a box, and out of turn
                    // the table's seats play first.
                    PressKey(main, VK_RIGHT);
                    PressKey(main, VK_RETURN);
                }
                Settled(main);
                Sleep(100);
            }
            if (!over)
                SaveWindowScreenshot(main, ScreenshotFolder() + name + "-not-over.bmp");
            ASSERT_TRUE(over) << ::testing::PrintToString(boxes);
        }
        EXPECT_TRUE(bid) << "the player had a word in the bidding";
        EXPECT_TRUE(trickPicture) << "no trick waited to be put away in three deals; "
                                  << ::testing::PrintToString(boxes);
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + name + "-result.bmp"));
        // Behind the result the opponents still sit where they bid.
        for (int i = 0; i < 2 && bidPicture; ++i) {
            const std::vector<COLORREF> now = ScreenPixels(opponents[i]);
            ASSERT_EQ(now.size(), seated[i].size());
            size_t same = 0;
            for (size_t k = 0; k < now.size(); ++k)
                same += now[k] == seated[i][k] ? 1 : 0;
            EXPECT_GT(same, now.size() * 3 / 4) << (i == 0 ? "the left opponent" : "the right opponent");
        }
        for (const std::string& text : boxes) {
            EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
            EXPECT_EQ(text.find(" is missing or damaged"), std::string::npos) << text;
        }
    }

    // Enters the room and presses Entrance once boxes has set the entry
    // up (false to give up); answers whether the organizer's table dealt,
    // the player to bid or a trick to put away.
    bool EnterTheOrganizersTable(int room, const std::function<bool(HWND)>& boxes, std::vector<std::string>& answered,
                                 const std::string& name) {
        PostCommand(table, kFirstRoom + room - 1);
        HWND entry = WaitForTitled("Entry");
        if (entry == nullptr || !boxes(entry))
            return false;
        EXPECT_TRUE(SaveWindowScreenshot(entry, ScreenshotFolder() + name + "-entry.bmp"));
        PressDialogButton(entry, IDOK);
        if (!Gone(entry)) {
            answered.push_back("Entry stays: " + DialogText(entry));
            return false;
        }
        return WaitUntil(kTimeout, [&] {
                   for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) answered.push_back(text);
                   return !ItemVisible(table, kFirstRoom) &&
                          (ItemVisible(table, kSkatItemPass) || ItemVisible(table, kSkatItemPutAway));
               }) && Settled(main);
    }
};

TEST_F(SkatPubTest, ANewPlayerPlaysForMoneyInARoomForThreeEatsAndGoesBackToTheReception) {
    // A first start, without a profile, is in story mode: the reception's rooms.
    ASSERT_TRUE(Start("new", nullptr));
    for (int id = kFirstRoom; id <= 264; ++id)
        EXPECT_TRUE(ItemVisible(table, id)) << id;
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-reception.bmp"));
    // Preferences > View shows the Skat program's settings: the story on, the card sets.
    PostCommand(main, kMenuView);
    HWND view = WaitForTitled("Screen View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(view, 260), UINT(BST_CHECKED)) << "play with story";
    EXPECT_GT(SendDlgItemMessageW(view, 208, CB_GETCOUNT, 0, 0), 0) << "the card sets";
    EXPECT_NE(ItemText(view, 228), "") << "the delay of the computer's cards";
    EXPECT_TRUE(SaveWindowScreenshot(view, ScreenshotFolder() + "skat-pub-view.bmp"));
    PressDialogButton(view, IDCANCEL);
    ASSERT_TRUE(Gone(view));
    game.Kill();
    RemoveFolder(folder);

    PreferencesImage preferences = StoryPreferences();
    ASSERT_TRUE(Start("day", &preferences));
    const int64_t start = CapitalShown();
    EXPECT_GT(start, 0);

    // Room 2 for 0.2 a point: the wager is paid at the door.
    ASSERT_TRUE(EnterRoom(2, "0.2"));
    EXPECT_EQ(CapitalAtTheRestaurant(), start - 2);
    // A meal break at the table: two cheese sandwiches and bottled water, 20 each.
    PostCommand(main, kSkatMenuMealBreak);
    HWND restaurant = WaitForTitled("Restaurant");
    ASSERT_NE(restaurant, nullptr);
    ASSERT_TRUE(ChooseListEntry(restaurant, 213, 8));
    ASSERT_TRUE(ChooseListEntry(restaurant, 212, 4));
    EXPECT_EQ(ItemText(restaurant, 205).rfind("20.00 ", 0), 0u) << ItemText(restaurant, 205);
    EXPECT_TRUE(SaveWindowScreenshot(restaurant, ScreenshotFolder() + "skat-pub-restaurant.bmp"));
    PressDialogButton(restaurant, IDOK);
    ASSERT_TRUE(Gone(restaurant));
    int64_t capital = start - 2 - 400;
    EXPECT_EQ(CapitalAtTheRestaurant(), capital) << "the meal is paid";
    std::vector<int64_t> paid;
    // The next deal leaves nothing of the last result beside the hand, where
    // the result's panel reached down: that part of the window shows what a
    // full repaint draws.
    auto nothingLeftBesideTheHand = [&] {
        RECT client{};
        GetClientRect(table, &client);
        const Rect card{0, 0, 118, 94};
        const Rect place5 = SkatPlaces(2, TableBounds(table), card, card, card, false, 0, 0, 0).hand[4];
        const RECT beside{LONG(place5.right), LONG(place5.top), client.right - 40, client.bottom};  // the meter's column left out
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-next-deal.bmp"));
        EXPECT_EQ(Differing(ReadAndRepaint(table, beside, "skat-pub-next-deal-beside-hand")), 0u) << "pixels beside the hand";
    };
    for (int played = 1; played <= 3; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played);
        ASSERT_TRUE(played == 2 ? LoseAGame(nothingLeftBesideTheHand) : LoseAGame()) << ::testing::PrintToString(boxTexts);
        if (played == 1) {
            EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-room.bmp"));
        }
        const int64_t after = CapitalAtTheRestaurant();
        ASSERT_GE(after, 0) << ::testing::PrintToString(boxTexts);
        paid.push_back(capital - after);
        capital = after;
    }
    // The games as the score list keeps them, saved as a player saves them.
    const std::string path = folder + "skat-pub-day.dat";
    ASSERT_TRUE(SaveGameAs(game, main, path));
    const std::vector<SkatGameResult> games = SavedSkatGames(path);
    ASSERT_EQ(games.size(), 3u);
    for (size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "game " << i + 1);
        const SkatGameResult& entry = games[i];
        ASSERT_EQ(entry.seat, 0) << "the human declared";
        ASSERT_EQ(entry.won, 0);
        // The list points: the lost game's value and 50 more against the
        // declarer, 40 for each defender. The declarer pays each defender
        // the difference, each point 2 tenths.
        const int64_t declarerPoints = entry.values[0] - 50;
        const int64_t defenderPoints = entry.values[1] + 40;
        EXPECT_LT(entry.values[0], 0);
        EXPECT_EQ(paid[i], 2 * (defenderPoints - declarerPoints) * 2);
    }
    ASSERT_TRUE(BackToReception());
    EXPECT_EQ(CapitalShown(), capital);
}

TEST_F(SkatPubTest, APlayerWhoCannotPayHisLostGameEndsInTheCemeteryAndNewStartsANewStory) {
    PreferencesImage preferences = StoryPreferences();
    ASSERT_TRUE(Start("broke", &preferences));
    // 8 a point in the club room: a lost game costs more than a story's capital.
    ASSERT_LT(CapitalShown(), 2 * (18 + 90) * 80);
    ASSERT_TRUE(EnterRoom(6, "8"));
    ASSERT_TRUE(LoseAGame()) << ::testing::PrintToString(boxTexts);
    HWND cemetery = WaitForTitled("Cemetery");
    if (cemetery == nullptr) {
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-pub-no-cemetery.bmp");
        DismissBoxes();
    }
    ASSERT_NE(cemetery, nullptr) << ::testing::PrintToString(boxTexts);
    EXPECT_TRUE(SaveWindowScreenshot(cemetery, ScreenshotFolder() + "skat-pub-cemetery.bmp"));
    PressDialogButton(cemetery, IDOK);
    ASSERT_TRUE(Gone(cemetery));
    WaitUntil(2000, [&] { return DismissBoxes() > 0; });  // the note on a missing movie
    Settled(main);
    EXPECT_TRUE(ItemVisible(table, kFirstRoom)) << "the reception, locked";
    EXPECT_FALSE(ItemUsable(table, kFirstRoom + 2));

    PostCommand(main, kMenuNew);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        DismissBoxes();
        table = TableWindowOf(main);
        return table != nullptr && ItemUsable(table, kFirstRoom + 2);
    }));
    Settled(main);
    EXPECT_GE(CapitalShown(), 3001) << "a new story's capital";
}

TEST_F(SkatPubTest, AfterASeriesHasEndedNewDealsTheNextSeries) {
    PreferencesImage preferences = QuietTablePreferences();
    preferences.sessionKind = kSessionSingleTable;
    preferences.skatSeriesEndRule = 8;
    preferences.seriesGameLimit = 1;
    folder = MakeProgramFolder(TestProgramFolder(), "skat-pub-series");
    ASSERT_TRUE(WritePlayerProfile(folder + "skat.prf", preferences, DefaultRules()));
    table = StartTableProgram(game, folder, kSkatTableProgram, main);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }));
    ASSERT_TRUE(LoseAGame()) << ::testing::PrintToString(boxTexts);
    // New Deal after the last game: the ranking, then only New goes on.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }));
    PostCommand(table, kSkatItemStart);  // handled only once the ranking is closed
    HWND end = WaitForTitled("The End ...");
    ASSERT_NE(end, nullptr);
    PressDialogButton(end, IDOK);
    ASSERT_TRUE(Gone(end));
    Settled(main);
    EXPECT_FALSE(ItemUsable(table, kSkatItemStart)) << "the series is over";
    PostCommand(main, kMenuNew);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        DismissBoxes();  // not saved
        table = TableWindowOf(main);
        return table != nullptr && ItemUsable(table, kSkatItemStart);
    }));
    ASSERT_TRUE(ClickItem(table, kSkatItemStart));
    EXPECT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kSkatItemBid) || ItemUsable(table, kSkatItemHold) ||
               ItemUsable(table, kSkatItemTakeSkat) || ItemUsable(table, kSkatItemPass);
    })) << "the next series is dealt";
}

}  // namespace

namespace {

// In a game for stakes the other seats' hands stay closed: Ctrl+5 and Ctrl+6
// open nothing.
TEST_F(SkatPubTest, InAGameForStakesTheOpponentsHandsCannotBeOpened) {
    PreferencesImage preferences = QuietTablePreferences();
    preferences.sessionKind = kSessionSingleTable;
    folder = MakeProgramFolder(TestProgramFolder(), "skat-pub-stakes");
    ASSERT_TRUE(WritePlayerProfile(folder + "skat.prf", preferences, DefaultRules()));
    table = StartTableProgram(game, folder, kSkatTableProgram, main);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }));
    ASSERT_TRUE(ClickItem(table, kSkatItemStart));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kSkatItemBid) || ItemUsable(table, kSkatItemHold) ||
               ItemUsable(table, kSkatItemPass);
    }));
    // The keys pass through the accelerators, which leave a grey item's command unsent.
    for (char key : {'5', '6'}) {
        ASSERT_TRUE(TypeKey(main, key, true));
        ASSERT_TRUE(Settled(main));
        EXPECT_EQ(DialogTitled(game.ProcessId(), DefaultPlayerName(key - '4')), nullptr) << key;
    }
}

// The player's own place, the table in front of his hand under his card in
// the trick, shows his bubble with his capital and his wager while the cards
// are bid and played: a click in the middle of the near edge, above the bar.
TEST_F(SkatPubTest, APlayersOwnPlaceShowsHisCapitalAndWager) {
    PreferencesImage preferences = StoryPreferences();
    ASSERT_TRUE(Start("bubble", &preferences));
    ASSERT_TRUE(EnterRoom(2, "0.2"));
    ASSERT_TRUE(ClickItem(table, kSkatItemStart));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        return ItemUsable(table, kSkatItemBid) || ItemUsable(table, kSkatItemHold) ||
               ItemUsable(table, kSkatItemTakeSkat);
    })) << TableShows();
    EXPECT_TRUE(OwnBubbleShown("skat-pub-own-bubble"));
}

// The entry seats one kind of table, the one its boxes show: League or
// Tournament ticked takes the tick from 3/4-Persons and shows the fields of
// its series, and 3/4-Persons ticked again takes it back. The top rooms
// seat a single table alone.
TEST_F(SkatPubTest, TheEntrysTableBoxesShowTheOneKindOfTableTheyWillSeat) {
    PreferencesImage preferences = StoryPreferences();
    preferences.skatSeriesEndRule = 8;  // the single table plays a series to win
    preferences.seriesGameLimit = 12;
    ASSERT_TRUE(Start("entry-kind", &preferences));
    PostCommand(table, kFirstRoom + 3);  // a room where a league may be played
    HWND entry = WaitForTitled("Entry");
    ASSERT_NE(entry, nullptr);
    auto ticked = [&](int id) { return IsDlgButtonChecked(entry, id) == BST_CHECKED; };
    ASSERT_TRUE(ticked(127));
    EXPECT_EQ(ItemText(entry, 160), "(to win)");
    ASSERT_TRUE(ItemUsable(entry, 129) && ItemUsable(entry, 128));
    struct Step {
        int box;
        bool single, league, tournament;
        const char* countLabel;  // beside the series' second field; none without a series
    };
    const Step steps[] = {
        {129, false, true, false, "Player:"},
        {128, false, false, true, "Game Day:"},
        {127, true, false, false, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box);
        ASSERT_TRUE(ClickItem(entry, step.box));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ticked(step.box); }));
        EXPECT_EQ(ticked(127), step.single);
        EXPECT_EQ(ticked(129), step.league);
        EXPECT_EQ(ticked(128), step.tournament);
        EXPECT_EQ(ItemVisible(entry, 134), !step.single) << "the series' fields";
        if (step.countLabel != nullptr) {
            EXPECT_EQ(ItemText(entry, 133), step.countLabel);
        }
        if (step.league) {
            EXPECT_TRUE(SaveWindowScreenshot(entry, ScreenshotFolder() + "skat-pub-entry-league.bmp"));
        }
    }
    // A league or tournament once chosen leaves the single table's series
    // open-ended: its games are settled one by one.
    EXPECT_EQ(ItemText(entry, 160), "(per Point)");
    PressDialogButton(entry, IDCANCEL);
    ASSERT_TRUE(Gone(entry));

    // The two top rooms seat a single table: League and Tournament stay grey
    // there, the room's Tournament tick a mark that seats nothing.
    for (int room : {7, 8}) {
        SCOPED_TRACE(room);
        PostCommand(table, kFirstRoom + room - 1);
        entry = WaitForTitled("Entry");
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(ticked(127));
        EXPECT_TRUE(ticked(128));
        EXPECT_TRUE(ItemVisible(entry, 129) && ItemVisible(entry, 128));
        EXPECT_FALSE(ItemUsable(entry, 129) || ItemUsable(entry, 128));
        EXPECT_FALSE(ItemVisible(entry, 132) || ItemVisible(entry, 134)) << "no series to size";
        if (room == 7) {
            EXPECT_TRUE(SaveWindowScreenshot(entry, ScreenshotFolder() + "skat-pub-entry-back-room.bmp"));
        }
        PressDialogButton(entry, IDCANCEL);
        ASSERT_TRUE(Gone(entry));
    }
}

// The Club Room comes with League ticked: a league of six at four games a
// pairing, 500 to win, is dealt at the organizer's table, whose title names
// the league and its game day, and the player bids and plays a game there.
TEST_F(SkatPubTest, ALeagueRoomDealsTheOrganizersTableWhereThePlayerBidsAndPlaysAGame) {
    PreferencesImage preferences = FedStoryPreferences(3000);
    preferences.animationsOn = 1;  // the organizer's timer beside the table's movies
    ASSERT_TRUE(Start("league", &preferences, true));
    std::vector<std::string> boxes;
    const bool dealt = EnterTheOrganizersTable(5, [&](HWND entry) {
        auto ticked = [&](int id) { return IsDlgButtonChecked(entry, id) == BST_CHECKED; };
        EXPECT_TRUE(ticked(129) && !ticked(127) && !ticked(128)) << "League alone ticked";
        EXPECT_EQ(ItemText(entry, 133), "Player:");
        return SetCheck(entry, 129, true) && ReplaceItemText(entry, 132, "4") && ReplaceItemText(entry, 134, "6") &&
               ReplaceItemText(entry, 136, "500");
    }, boxes, "skat-league");
    ASSERT_TRUE(dealt) << ::testing::PrintToString(boxes);
    EXPECT_EQ(WindowTitle(table), "Your Cards & Card Table (League): 1. Day");
    BidAndPlayAGameAtTheOrganizersTable("skat-league", boxes);
}

// In the Practice room League and Tournament are grey; 3/4-Persons unticked
// asks for game days instead of a single table and seats a championship,
// for no wager, where the player bids and plays a game.
TEST_F(SkatPubTest, ThePracticeRoomWithoutASingleTableSeatsAChampionshipWhereThePlayerBidsAndPlaysAGame) {
    ASSERT_TRUE(Start("championship", nullptr, true));
    std::vector<std::string> boxes;
    const bool dealt = EnterTheOrganizersTable(1, [&](HWND entry) {
        EXPECT_FALSE(ItemUsable(entry, 129) || ItemUsable(entry, 128)) << "League and Tournament grey";
        if (!SetCheck(entry, 127, false))
            return false;
        EXPECT_EQ(ItemText(entry, 133), "Game Day:");
        // Six days at four games a pairing.
        return ReplaceItemText(entry, 132, "4") && ReplaceItemText(entry, 134, "6") && ReplaceItemText(entry, 136, "0");
    }, boxes, "skat-championship");
    ASSERT_TRUE(dealt) << ::testing::PrintToString(boxes);
    EXPECT_EQ(WindowTitle(table), "Your Cards & Card Table (Tournament)");
    BidAndPlayAGameAtTheOrganizersTable("skat-championship", boxes);
}

}  // namespace

namespace {

// A league room left during the bidding, and again between games: the ante
// paid at the door is forfeit and nothing more is charged; the player is
// back in the reception, whose rooms seat him at a table of his own.
TEST_F(SkatPubTest, ALeagueRoomLeftDuringTheBiddingOrBetweenGamesCostsTheAnteAndNothingMore) {
    PreferencesImage preferences = FedStoryPreferences(1000);
    ASSERT_TRUE(Start("league-left", &preferences));
    const int64_t start = CapitalShown();
    ASSERT_EQ(start, 10000);
    std::vector<std::string> boxes;

    // The Side Room for a league of six at four games a pairing, 200 to win.
    auto enterLeague = [&] { return EnterLeague(4, "6", "200", boxes); };
    // Go to Reception, each question answered that the player goes; answers
    // the questions asked, or nothing when the reception does not come.
    auto leave = [&](const std::string& picture) {
        PostCommand(main, kSkatMenuReception);
        std::vector<std::string> asked;
        bool cemetery = false;
        const bool back = WaitUntil(kTimeout, [&] {
            for (HWND box : WindowsOfProcess(game.ProcessId(), L"#32770", true)) {
                cemetery |= WindowTitle(box) == "Cemetery";
                asked.push_back(DialogText(box));
                PressDialogButton(box, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK);
                WaitUntil(5000, [&] { return !IsWindow(box) || !IsWindowVisible(box); });
            }
            return ItemUsable(table, kFirstRoom + 2);
        });
        Settled(main);
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + picture + ".bmp"));
        EXPECT_FALSE(cemetery);
        if (!back)
            asked.push_back("not back at the reception");
        return asked;
    };
    const std::string stillActive = "Still-active pairings on the server. Do you really want to end ?";

    ASSERT_TRUE(enterLeague()) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-left-in-the-bidding.bmp"));
    EXPECT_EQ(leave("skat-league-left-bidding-reception"),
              (std::vector<std::string>{"By leaving now, you forfeit your ante.  Do you still want to go?", stillActive}));
    EXPECT_EQ(CapitalShown(), start - 2000) << "the ante, and nothing more";

    // Again, and a game played to its result: the player bids until the
    // others pass, takes the skat up and gives the game up.
    ASSERT_TRUE(enterLeague()) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(BidUntilHeDeclares()) << ::testing::PrintToString(boxes);
    const bool result = GiveTheGameUp(boxes);
    if (!result)
        SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-left-no-result.bmp");
    ASSERT_TRUE(result) << ::testing::PrintToString(boxes);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-left-after-the-result.bmp"));
    EXPECT_EQ(leave("skat-league-left-between-games-reception"), std::vector<std::string>{stillActive});
    EXPECT_EQ(CapitalShown(), start - 4000) << "the second ante, and nothing more";

    // The next room's table waits for its own first deal.
    ASSERT_TRUE(EnterRoom(2, "0.2"));
    EXPECT_FALSE(ItemVisible(table, kSkatItemPass)) << "no deal of the league";
    ASSERT_TRUE(BackToReception());
    EXPECT_EQ(CapitalShown(), start - 4000 - 2);
    for (const std::string& text : boxes)
        EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
}

// The league's windows are open to its player during a pairing, also after
// an Open: at the organizer's table, entered from the reception, the Windows
// menu opened with Alt+W offers Game Day Results in League, League Table and
// Tournament, and its items and Ctrl+8 open the game day, the league table
// and the tournament. Each key goes through the program's queue as a player
// types it. The menu's pictures show its items for the opponents' cards
// named after the players seated at the table.
TEST_F(SkatPubTest, TheLeaguesWindowsOpenFromTheMenuAndItsKeyAlsoAfterAnOpen) {
    PreferencesImage preferences = FedStoryPreferences(1000);
    ASSERT_TRUE(Start("league-windows", &preferences));
    std::vector<std::string> boxes;
    ASSERT_TRUE(EnterLeague(4, "6", "200", boxes)) << ::testing::PrintToString(boxes);
    // The windows titled "Score" that the program shows: the league's three
    // (the score sheet is not opened here).
    auto scoreWindows = [&] {
        std::vector<HWND> found;
        for (HWND w : WindowsOfProcess(game.ProcessId(), L"#32770", true))
            if (WindowTitle(w) == "Score")
                found.push_back(w);
        return found;
    };
    auto picture = [&](HWND w, const std::string& name) {
        RECT area{}, r{};
        GetWindowRect(main, &area);
        GetWindowRect(w, &r);
        UnionRect(&area, &area, &r);
        EXPECT_TRUE(SaveScreenRect(area, ScreenshotFolder() + name + ".bmp")) << name;
    };
    // Alt+W opens the Windows menu; the arrow keys go down to the item and
    // Enter chooses it. The menu's picture is taken while it shows. A table
    // still drawing after an Open may let a key go by unanswered; a player
    // then presses Alt+W again, and so does the test.
    auto fromTheMenu = [&](int downs, const std::string& name) {
        const LPARAM alt = LPARAM(1) << 29 | LPARAM(MapVirtualKeyW('W', MAPVK_VK_TO_VSC)) << 16 | 1;
        HWND menu = nullptr;
        auto menuShown = [&] {
            const std::vector<HWND> menus = WindowsOfProcess(game.ProcessId(), L"#32768", true);
            menu = menus.empty() ? nullptr : menus.front();
            return menu != nullptr;
        };
        for (DWORD waited = 0; waited < kTimeout && !menuShown(); waited += 5000) {
            PostMessageW(main, WM_SYSKEYDOWN, 'W', alt);
            PostMessageW(main, WM_SYSKEYUP, 'W', alt | LPARAM(3) << 30);
            WaitUntil(5000, menuShown);
        }
        if (menu == nullptr) {
            ADD_FAILURE() << "no Windows menu for " << name;
            return;
        }
        Sleep(500);
        picture(menu, name + "-menu");
        for (int k = 0; k < downs; ++k) PostKey(main, VK_DOWN);
        PostKey(main, VK_RETURN);
    };
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "after an Open" : "before an Open");
        const std::string name = opened ? "skat-league-windows-reopened" : "skat-league-windows";
        if (opened) {
            const std::string kept = TestProgramFolder() + "skat-pub-league-windows.dat";
            DeleteFileA(kept.c_str());
            ASSERT_FALSE(FileExists(kept));
            ASSERT_TRUE(SaveGameAs(game, main, kept));
            game.Kill();
            RemoveFolder(folder);
            ASSERT_TRUE(Start("league-windows-again", &preferences));
            PostCommand(main, kMenuOpen);
            HWND open = game.WaitForDialog(kTimeout);
            ASSERT_NE(open, nullptr);
            ASSERT_TRUE(AnswerFileDialog(open, kept));
            ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemPass); }) && Settled(main))
                << TableShows();
            DeleteFileA(kept.c_str());
        }
        ASSERT_TRUE(scoreWindows().empty());
        // Below the statistics, the last trick, the cards played, the score and the manual deal.
        fromTheMenu(5, name + "-game-day");
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return scoreWindows().size() == 1; })) << "the game day";
        Settled(main);
        HWND day = scoreWindows().front();
        EXPECT_NE(GetDlgItem(day, 200), nullptr) << "the game day's selector";
        picture(day, name + "-game-day");

        // Ctrl+8, pressed again when the table let it go by.
        bool tableShown = false;
        for (DWORD waited = 0; waited < kTimeout && !tableShown; waited += 5000) {
            ASSERT_TRUE(TypeKey(main, '8', true));
            tableShown = WaitUntil(5000, [&] { return scoreWindows().size() == 2; });
        }
        ASSERT_TRUE(tableShown) << "the league table";
        Settled(main);
        for (HWND w : scoreWindows())
            if (w != day)
                picture(w, name + "-league-table");

        fromTheMenu(7, name + "-tournament");
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return scoreWindows().size() == 3; })) << "the tournament";
        Settled(main);
        for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
        EXPECT_TRUE(SaveScreenRect(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                   ScreenshotFolder() + name + ".bmp"));
        // Closed between two waits, as the league's tables step on the timer.
        for (HWND w : scoreWindows())
            EXPECT_TRUE(PostBetweenWaits(w, WM_CLOSE, 0, 0)) << WhereItWaits(w);
        EXPECT_TRUE(WaitUntil(kTimeout, [&] { return scoreWindows().empty(); }));
        Settled(main);
    }
    for (const std::string& text : boxes)
        EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
}

// A league of four at four games a pairing: the player's three pairings
// fill game days 1 to 3, the fourth day is the computers'. Saved at the
// result of his last pairing and opened in a new run, New Deal goes on to
// the league's winner, after which the player is back at the reception with
// no box.
TEST_F(SkatPubTest, ALeagueSavedAfterThePlayersLastPairingOpensAndPlaysOnToItsWinner) {
    PreferencesImage preferences = FedStoryPreferences(1000);
    ASSERT_TRUE(Start("league-last", &preferences));
    std::vector<std::string> boxes;
    ASSERT_TRUE(EnterLeague(4, "4", "200", boxes)) << ::testing::PrintToString(boxes);
    for (int played = 0; played < 12; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played + 1);
        // New Deal: the pairing's next game; after its fourth the pairing
        // has ended, and New Deal once more asks for the next one.
        for (int press = 0; played > 0 && press < 2 && !ItemUsable(table, kSkatItemPass); ++press) {
            ClickItem(table, kSkatItemStart);
            size_t answered = boxes.size();
            WaitUntil(kTimeout, [&] {
                for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
                return ItemUsable(table, kSkatItemPass) || (boxes.size() > answered && ItemUsable(table, kSkatItemStart));
            });
            Settled(main);
        }
        ASSERT_TRUE(ItemUsable(table, kSkatItemPass)) << TableShows() << ::testing::PrintToString(boxes);
        ASSERT_TRUE(BidUntilHeDeclares()) << ::testing::PrintToString(boxes);
        ASSERT_TRUE(GiveTheGameUp(boxes)) << TableShows() << ::testing::PrintToString(boxes);
    }
    // New Deal after the pairing's last game: it has ended, and the league
    // waits for the computers' game day.
    const size_t answered = boxes.size();
    ClickItem(table, kSkatItemStart);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
        return boxes.size() > answered && ItemUsable(table, kSkatItemStart);
    })) << TableShows() << ::testing::PrintToString(boxes);
    Settled(main);
    const std::string kept = TestProgramFolder() + "skat-pub-league-last.dat";
    ASSERT_TRUE(SaveGameAs(game, main, folder + "league-last.dat"));
    ASSERT_TRUE(CopyFileA((folder + "league-last.dat").c_str(), kept.c_str(), FALSE));
    game.Kill();
    RemoveFolder(folder);

    ASSERT_TRUE(Start("league-last-again", &preferences));
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, kept));
    // The result of the player's last pairing, whose New Deal goes on.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }) && Settled(main))
        << TableShows();
    EXPECT_FALSE(ItemVisible(table, kFirstRoom));
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-last-reopened.bmp"));
    ClickItem(table, kSkatItemStart);
    HWND end = WaitForTitled("The End ...");
    ASSERT_NE(end, nullptr) << TableShows() << ::testing::PrintToString(boxes);
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(end, ScreenshotFolder() + "skat-league-last-winner.bmp"));
    PressDialogButton(end, IDOK);
    ASSERT_TRUE(Gone(end));
    // The league is over: back at the reception, and no box follows the winner.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemVisible(table, kFirstRoom) || !BoxesOf(game.ProcessId()).empty(); }));
    Settled(main);
    for (HWND box : BoxesOf(game.ProcessId()))
        ADD_FAILURE() << "a box after the winner: " << DialogText(box);
    EXPECT_TRUE(ItemVisible(table, kFirstRoom));
    for (const std::string& text : boxes)
        EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
    DeleteFileA(kept.c_str());
}

// A league of four at four games a pairing, saved at the result of the
// pairing's fourth game before New Deal and opened in a new run: the table
// shows that result, and New Deal ends the pairing as in the running league
// ("This pairing has ended") instead of dealing a fifth game; the next New
// Deal seats the player's next pairing.
TEST_F(SkatPubTest, ALeagueSavedAtThePairingsLastResultOpensThereAndEndsThePairingAtNewDeal) {
    PreferencesImage preferences = FedStoryPreferences(1000);
    ASSERT_TRUE(Start("league-fourth", &preferences));
    std::vector<std::string> boxes;
    ASSERT_TRUE(EnterLeague(4, "4", "200", boxes)) << ::testing::PrintToString(boxes);
    for (int played = 0; played < 4; ++played) {
        SCOPED_TRACE(testing::Message() << "game " << played + 1);
        if (played > 0) {
            ClickItem(table, kSkatItemStart);
            WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemPass); });
            Settled(main);
        }
        ASSERT_TRUE(ItemUsable(table, kSkatItemPass)) << TableShows() << ::testing::PrintToString(boxes);
        ASSERT_TRUE(BidUntilHeDeclares()) << ::testing::PrintToString(boxes);
        ASSERT_TRUE(GiveTheGameUp(boxes)) << TableShows() << ::testing::PrintToString(boxes);
    }
    // The fourth game's result, its New Deal not yet pressed.
    const std::string kept = TestProgramFolder() + "skat-pub-league-fourth.dat";
    DeleteFileA(kept.c_str());
    ASSERT_TRUE(SaveGameAs(game, main, folder + "league-fourth.dat"));
    ASSERT_TRUE(CopyFileA((folder + "league-fourth.dat").c_str(), kept.c_str(), FALSE));
    const std::vector<SkatGameResult> saved = SavedSkatGames(kept);
    EXPECT_EQ(saved.size(), 4u);
    game.Kill();
    RemoveFolder(folder);

    ASSERT_TRUE(Start("league-fourth-again", &preferences));
    PostCommand(main, kMenuOpen);
    HWND open = game.WaitForDialog(kTimeout);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(AnswerFileDialog(open, kept));
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }) && Settled(main))
        << TableShows();
    EXPECT_FALSE(ItemVisible(table, kSkatItemPass)) << "the result, not a deal";
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-fourth-reopened.bmp"));
    // New Deal: the pairing has ended, as the running league says; no fifth game.
    size_t answered = boxes.size();
    ClickItem(table, kSkatItemStart);
    ASSERT_TRUE(WaitUntil(kTimeout, [&] {
        for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
        return boxes.size() > answered || ItemUsable(table, kSkatItemPass);
    })) << TableShows();
    Settled(main);
    ASSERT_GT(boxes.size(), answered) << TableShows();
    EXPECT_NE(boxes[answered].find("This pairing has ended"), std::string::npos) << boxes[answered];
    EXPECT_FALSE(ItemUsable(table, kSkatItemPass)) << "a fifth game was dealt";
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-fourth-ended.bmp"));
    // The next New Deal seats the next pairing, at its first game.
    ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemStart); }));
    answered = boxes.size();
    for (int press = 0; press < 3 && !ItemUsable(table, kSkatItemPass); ++press) {
        ClickItem(table, kSkatItemStart);
        WaitUntil(kTimeout, [&] {
            for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
            return ItemUsable(table, kSkatItemPass) || ItemUsable(table, kSkatItemStart);
        });
        Settled(main);
    }
    EXPECT_TRUE(ItemUsable(table, kSkatItemPass)) << TableShows() << ::testing::PrintToString(boxes);
    for (const std::string& text : boxes)
        EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
    DeleteFileA(kept.c_str());
}

// A league of four at four games a pairing, saved in the card play of the
// pairing's first game with the third trick waiting to be put away, opened
// in a new run, and there opened once more: each time the table shows that
// trick to put away and holds the game as saved (saved again, the file
// holds the same). The game then plays on to its result, which the
// organizer's table books as the pairing's first game.
TEST_F(SkatPubTest, ALeagueSavedInCardPlayOpensWithItsTricksEachTimeAndPlaysOnToItsResult) {
    PreferencesImage preferences = FedStoryPreferences(1000);
    ASSERT_TRUE(Start("league-trick", &preferences));
    std::vector<std::string> boxes;
    ASSERT_TRUE(EnterLeague(4, "4", "200", boxes)) << ::testing::PrintToString(boxes);
    auto answer = [&] {
        for (const std::string& text : AnswerBoxes(game.ProcessId(), main, 1)) boxes.push_back(text);
    };
    // The player passes and plays his cards by the keys; a deal all pass is dealt again.
    auto playOn = [&](int collect) {
        int collected = 0;
        const ULONGLONG end = GetTickCount64() + 180000;
        while (GetTickCount64() < end) {
            answer();
            if (ItemUsable(table, kSkatItemPutAway)) {
                if (++collected == collect)
                    return true;
                ClickItem(table, kSkatItemPutAway);
            } else if (ItemUsable(table, kSkatItemPass)) {
                ClickItem(table, kSkatItemPass);
            } else if (ItemVisible(table, kSkatItemPutAway)) {
                PressKey(main, VK_RIGHT);
                PressKey(main, VK_RETURN);
            } else if (collect == 0 && ItemUsable(table, kSkatItemStart)) {
                return true;  // the result
            }
            Settled(main);
            Sleep(100);
        }
        return false;
    };
    ASSERT_TRUE(playOn(3)) << TableShows() << ::testing::PrintToString(boxes);
    Settled(main);
    const std::string kept = TestProgramFolder() + "skat-pub-league-trick.dat";
    DeleteFileA(kept.c_str());
    ASSERT_TRUE(SaveGameAs(game, main, kept));
    game.Kill();
    RemoveFolder(folder);
    const SavedSkatTable saved = ReadSavedSkatTable(kept);
    ASSERT_EQ(saved.phase, kSkatPhasePlay);
    ASSERT_EQ(saved.games, 0);
    ASSERT_EQ(saved.play.size(), 2u * 4 + 4) << "two tricks and the one on the table";
    ASSERT_TRUE(std::none_of(saved.play.end() - 3, saved.play.end(), [](int card) { return card == 0; }))
        << "the trick on the table is complete";

    ASSERT_TRUE(Start("league-trick-again", &preferences));
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(testing::Message() << "open " << open);
        PostCommand(main, kMenuOpen);
        HWND dialog = game.WaitForDialog(kTimeout);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(DialogText(dialog).find("save the current game"), std::string::npos)
            << "Open asked to save the game just opened";
        ASSERT_TRUE(AnswerFileDialog(dialog, kept));
        ASSERT_TRUE(WaitUntil(kTimeout, [&] { return ItemUsable(table, kSkatItemPutAway); }) && Settled(main))
            << TableShows();
        EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-trick-reopened-" +
                                                   std::to_string(open) + ".bmp"));
        const std::string again = folder + "again.dat";
        ASSERT_TRUE(SaveGameAs(game, main, again));
        EXPECT_EQ(ReadSavedSkatTable(again), saved);
        DeleteFileA(again.c_str());
    }
    // Put away, the game goes on with the table's seats to its result.
    ASSERT_TRUE(playOn(0)) << TableShows() << ::testing::PrintToString(boxes);
    Settled(main);
    EXPECT_TRUE(SaveWindowScreenshot(main, ScreenshotFolder() + "skat-league-trick-result.bmp"));
    const std::string result = folder + "result.dat";
    ASSERT_TRUE(SaveGameAs(game, main, result));
    EXPECT_EQ(SavedSkatGames(result).size(), 1u) << "the opened game is the pairing's first";
    for (const std::string& text : boxes) {
        EXPECT_EQ(text.find("Programming error"), std::string::npos) << text;
    }
    DeleteFileA(kept.c_str());
}

}  // namespace
