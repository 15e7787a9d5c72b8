// The Schafkopf table over a real Schafkopf session: its phases and menus,
// the panels' buttons in each calling state, the game list offered against
// the strongest game called so far, the game names and the result panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "engine/testing/card_notation.h"
#include "media/card_sets.h"
#include "organizer/tournament_server.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "schafkopf/testing/schaf_table.h"
#include "toolbox/edition.h"
#include "toolbox/geometry.h"
#include "toolbox/handles.h"
#include "toolbox/random.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/schaf_table_view.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

constexpr GameKind kEveryGame = kSuitSolo | kJacksSolo | kQueensSolo | kKingsSolo | kJacksQueensSolo |
                                kJacksKingsSolo | kQueensJacksSolo | kQueensJacksKingsSolo | kSuitJacksSolo |
                                kSuitQueensSolo | kPureSuitSolo | kBeg | kSisterGameKind;

const std::vector<std::string> kToutSolos = {
    "Suit Solo Tout",         "Jacks Solo Tout",        "Queens Solo Tout",       "Kings Solo Tout",
    "Jacks Queens Solo Tout", "Jacks Kings Solo Tout",  "Queens Jacks Solo Tout", "Q-J-K-Solo Tout",
    "Suit Jacks Solo Tout",   "Suit Queens Solo Tout",  "Pure Suit Solo Tout"};
const std::vector<std::string> kPlainSolos = {
    "Suit Solo",         "Jacks Solo",        "Queens Solo", "Kings Solo",      "Jacks Queens Solo",
    "Jacks Kings Solo",  "Queens Jacks Solo", "Q-J-K Solo",  "Suit Jacks Solo", "Suit Queens Solo",
    "Pure Suit Solo"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The first text drawn that reads so; null when none does.
const RecordingPort::Op* TextOp(const std::vector<RecordingPort::Op>& ops, const std::string& text) {
    const auto at = std::find_if(ops.begin(), ops.end(), [&](const RecordingPort::Op& op) { return op.text == text; });
    return at != ops.end() ? &*at : nullptr;
}

// The Schafkopf table window: the port, services and clock of the table
// fixture, the items of the Schafkopf dialog, and a Schafkopf session with
// the human at seat 0 (the fixture's Doppelkopf session stays unused).
class SchafTableFixture {
public:
    explicit SchafTableFixture(int variant = kSchafCalledAce, int screenMode = kScreen800x600)
        : t(screenMode), schaf(variant) {
        for (int id = kSchafItemPlay; id <= kSchafItemSoloAnchor; ++id) {
            RecordingPort::Item& item = t.port.ItemOf(kTableWindow, id);
            item.rect = Rect{0, 0, 80, 18};
            item.visible = false;
        }
        schaf.schaf.allowedGames = kEveryGame;
        schaf.preferences.data.speed = 1;
        t.preferences.data.speed = 1;
        schaf.DealHands(kSchafDeal, 3, true);
        view = std::make_unique<SchafTableView>();
        view->InitSchafTable(&schaf.game, &t.preferences, kTableWindow, &schaf.document, false, nullptr, false);
    }

    RecordingPort::Item& Item(int id) { return t.port.ItemOf(kTableWindow, id); }
    std::vector<std::string> Entries() { return Item(kSchafItemGameCombo).entries; }
    void Select(const std::string& text) {
        const std::vector<std::string> entries = Entries();
        const auto at = std::find(entries.begin(), entries.end(), text);
        ASSERT_NE(at, entries.end()) << text;
        t.port.SelectComboEntry(kTableWindow, kSchafItemGameCombo, int(at - entries.begin()) + 1);
        view->OnCommand(kSchafItemGameCombo);
    }
    std::vector<int> Shown() {
        std::vector<int> ids;
        for (int id = kSchafItemPlay; id <= kSchafItemSoloAnchor; ++id)
            if (Item(id).visible && id != kSchafItemCallAnchor && id != kSchafItemChoiceAnchor &&
                id != kSchafItemSoloAnchor)
                ids.push_back(id);
        return ids;
    }
    std::vector<int> Usable() {
        std::vector<int> ids;
        for (int id : Shown())
            if (Item(id).enabled)
                ids.push_back(id);
        return ids;
    }
    bool Wrote(const std::string& text) {
        for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
            if (op.text == text)
                return true;
        return false;
    }

    TableFixture t;
    SchafTable schaf;
    std::unique_ptr<SchafTableView> view;
};

// ---- The game list against the limit ----

struct ListCase {
    const char* name;
    GameKind limit;          // the strongest game called before the human; 0 none
    int firstCaller = -1;
    int variant = kSchafCalledAce;
    std::vector<std::string> expected;
    GameKind allowed = kEveryGame;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class SchafGameList : public ::testing::TestWithParam<ListCase> {};

TEST_P(SchafGameList, OffersOnlyGamesStrongerThanTheLimit) {
    const ListCase& c = GetParam();
    SchafTableFixture f(c.variant);
    f.schaf.schaf.allowedGames = c.allowed;
    f.schaf.game.OwnFields().firstCaller = int16_t(c.firstCaller);
    f.view->FillGameChoice(c.limit);
    EXPECT_EQ(f.Entries(), c.expected);
    ASSERT_EQ(f.view->GameEntryCount(), int(c.expected.size()));
    // Outside the called-ace variant the list has no "***" to stand on:
    // the suit solo is chosen until the human chooses another.
    if (c.variant != kSchafCalledAce) {
        EXPECT_EQ(f.view->GameCodeOfEntry(f.t.port.ComboSelection(kTableWindow, kSchafItemGameCombo)),
                  kSchafCodeSuitSolo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SchafGameList,
    ::testing::Values(
        ListCase{"NoLimitOffersEveryGame", 0, -1, kSchafCalledAce,
                 Joined({{"***", "Call (with partner)", "You"}, kToutSolos, kPlainSolos, {"Beg"}})},
        // A plain Queens Solo ranks 47: of the plain solos only the Suit and
        // Jacks Solos beat it, and the Beg (56) does not.
        ListCase{"AfterPlainQueensSolo", kQueensSolo, 1, kSchafCalledAce,
                 Joined({{"***", "You"}, kToutSolos, {"Suit Solo", "Jacks Solo"}})},
        ListCase{"AfterToutJacksSoloOnlyTheToutSuitSolo", kJacksSolo | kToutFlag, 2, kSchafCalledAce,
                 {"***", "Suit Solo Tout"}},
        ListCase{"AfterACalledGameEverySoloButNoCall", kCalledGame, 3, kSchafCalledAce,
                 Joined({{"***", "You"}, kToutSolos, kPlainSolos, {"Beg"}})},
        ListCase{"AfterTheBegEveryOtherSolo", kBeg, 1, kSchafCalledAce,
                 Joined({{"***", "You"}, kToutSolos, kPlainSolos})},
        // "I play" announces a solo here: every solo the rules allow, and no call.
        ListCase{"PartnerCardsEveryAllowedSolo", 0, -1, kSchafPartnerCards,
                 Joined({{"You"}, kToutSolos, kPlainSolos, {"Beg"}})},
        ListCase{"PartnerCardsTheSuitSoloWhenNoOtherIsAllowed", 0, -1, kSchafPartnerCards,
                 {"Suit Solo Tout", "Suit Solo"}, 0}));

// The declarer chooses his game in the panel as a player would: the list is
// open, and a suit button means what the chosen game makes of it: the trump
// suit of a solo, or, after "Call (with partner)", the ace called.
struct DeclareCase {
    const char* name;
    int variant;
    const char* game;   // the entry chosen; nullptr keeps the one offered
    int suit;           // the suit button pressed in the game panel, -1 none
    int calledSuit;     // the ace called in the suit panel, -1 no suit panel
    GameKind kind;      // the game that starts
    int trumpSuit;
};

void PrintTo(const DeclareCase& c, std::ostream* os) { *os << c.name; }

class SchafDeclaring : public ::testing::TestWithParam<DeclareCase> {};

TEST_P(SchafDeclaring, StartsTheGameChosenInThePanel) {
    const DeclareCase& c = GetParam();
    SchafTableFixture f(c.variant);
    if (c.variant == kSchafPartnerCards)
        f.schaf.schaf.options692[kSchafPartnerCardsRound] = 1;
    SeedRandom(3);
    f.schaf.game.Deal().dealer = 2;  // the deal passes to seat 3: the human leads and answers first
    f.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(f.view->ReservationState(), kCallStateAsk);
    f.view->OnCommand(kSchafItemPlay);
    for (int step = 0; step < 4 && f.view->ReservationState() == kCallStateAsk; ++step)
        f.view->OnCommand(kSchafItemContinue);
    ASSERT_EQ(f.view->Phase(), kPhaseBidding);
    ASSERT_TRUE(f.Item(kSchafItemGameCombo).visible && f.Item(kSchafItemGameCombo).enabled);
    ASSERT_GT(f.view->GameEntryCount(), 1);
    if (c.game != nullptr)
        f.Select(c.game);
    if (c.suit != -1) {
        ASSERT_TRUE(f.Item(kSchafItemDiamonds + c.suit).enabled);
        f.t.port.CheckItem(kTableWindow, kSchafItemDiamonds + c.suit, true);
    }
    f.view->OnCommand(kSchafItemConfirm);
    if (c.calledSuit != -1) {
        ASSERT_EQ(f.view->ReservationState(), kCallStateHumanCalls);
        ASSERT_TRUE(f.Item(kSchafItemDiamonds + c.calledSuit).enabled);
        f.t.port.CheckItem(kTableWindow, kSchafItemDiamonds + c.calledSuit, true);
        f.view->OnCommand(kSchafItemConfirm);
    }
    for (int step = 0; step < 4 && f.view->Phase() == kPhaseBidding; ++step)
        f.view->OnCommand(kSchafItemContinue);
    ASSERT_EQ(f.view->Phase(), kPhasePlay);
    const EngineBlock& b = f.schaf.block();
    EXPECT_EQ(b.gameKind, c.kind);
    EXPECT_EQ(b.trumpSuit, c.trumpSuit);
    EXPECT_EQ(b.reList[0], 0);
    EXPECT_EQ(f.schaf.player().fields.calledSuit, c.calledSuit);
}

INSTANTIATE_TEST_SUITE_P(
    Games, SchafDeclaring,
    ::testing::Values(
        DeclareCase{"CalledAceCallsTheSpadeAce", kSchafCalledAce, "Call (with partner)", -1, kSpades, kCalledGame,
                    kHearts},
        DeclareCase{"CalledAceSpadesSolo", kSchafCalledAce, "Suit Solo", kSpades, -1, kSuitSolo, kSpades},
        DeclareCase{"PartnerCardsTheOfferedSuitSolo", kSchafPartnerCards, nullptr, kClubs, -1, kSuitSolo, kClubs},
        DeclareCase{"PartnerCardsJacksSolo", kSchafPartnerCards, "Jacks Solo", -1, -1, kJacksSolo, kNoTrumpSuit}),
    [](const ::testing::TestParamInfo<DeclareCase>& param) { return param.param.name; });

// The human's game must beat the games said before his turn. A seat after
// him has not answered yet: it answers to his game, and takes the game over
// only with a stronger one.
struct ConfirmCase {
    const char* name;
    int dealer;          // 1: seat 2's Queens Solo is said before the human, 3: after him
    const char* choice;  // the entry the human confirms
    bool refused;
    int declarer;        // who plays once the round is over
    GameKind kind;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class SchafConfirm : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(SchafConfirm, WeighsTheHumansGameAgainstTheGamesSaidBeforeIt) {
    const ConfirmCase& c = GetParam();
    SchafTableFixture f;
    f.schaf.game.Deal().dealer = int16_t(c.dealer);
    f.schaf.block().trickLeader = int16_t((c.dealer + 1) % 4);
    // Both said "I play" in the round's order; the human has not declared yet.
    f.schaf.Wish(2, kQueensSolo);
    for (int k = 1; k <= 4; ++k) {
        const int seat = (c.dealer + k) % 4;
        f.schaf.game.SetSeatReservation(seat, seat == 0 || seat == 2 ? kCallPlay : kCallPass);
    }
    f.schaf.game.SetCallState(kCallStateCompare);
    f.view->SetPhaseValue(kPhaseBidding);
    // The list as it was filled before seat 2's game was known.
    f.view->FillGameChoice(0);
    const int beeps = f.t.alerts.sink.beeps;
    f.Select(c.choice);
    f.view->OnCommand(kSchafItemConfirm);
    if (c.refused) {
        EXPECT_EQ(f.t.alerts.sink.beeps, beeps + 1);
        EXPECT_EQ(f.schaf.game.GetSeatCall(0), kCallPlay);
        EXPECT_EQ(f.view->Phase(), kPhaseBidding);
        return;
    }
    EXPECT_EQ(f.t.alerts.sink.beeps, beeps);
    ASSERT_EQ(f.view->Phase(), kPhasePlay);
    EXPECT_EQ(f.schaf.block().declarer, c.declarer);
    EXPECT_EQ(f.schaf.block().gameKind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    QueensSoloOfSeat2, SchafConfirm,
    ::testing::Values(
        ConfirmCase{"SaidBeforeAnEqualGameIsRefused", 1, "Queens Solo", true, -1, 0},
        ConfirmCase{"SaidBeforeTheBegIsRefused", 1, "Beg", true, -1, 0},
        ConfirmCase{"SaidBeforeAStrongerGamePlays", 1, "Jacks Solo", false, 0, kJacksSolo},
        ConfirmCase{"AfterTheHumanItTakesOverACall", 3, "Call (with partner)", false, 2, kQueensSolo},
        ConfirmCase{"AfterTheHumanItGivesWayToAStrongerGame", 3, "Jacks Solo", false, 0, kJacksSolo}),
    [](const ::testing::TestParamInfo<ConfirmCase>& param) { return param.param.name; });

// Three computer seats play and the human passed: the continue panel shows
// how they settled it, and painting it again changes nobody's answer.
TEST(SchafContinuePanel, ShowsTheSeatsSettledOnceHoweverOftenItIsPainted) {
    SchafTableFixture f;
    f.schaf.game.Deal().dealer = 3;
    f.schaf.block().trickLeader = 0;
    f.schaf.Wish(0, kNoGameKind);
    f.schaf.Wish(1, kSuitSolo, kClubs);
    f.schaf.Wish(2, kQueensSolo);
    f.schaf.Wish(3, kJacksSolo | kToutFlag);
    for (int seat = 0; seat < 4; ++seat)
        f.schaf.game.SetSeatReservation(seat, seat == 0 ? kCallPass : kCallPlay);
    f.schaf.game.SetCallState(kCallStateComputersSettle);
    f.view->SetPhase(kPhaseBidding, false);
    for (int paint = 0; paint < 2; ++paint)
        f.view->Paint(Rect{0, 0, 800, 600});
    EXPECT_TRUE(f.Wrote("Good")) << "the Queens Solo gives way to the Suit Solo";
    EXPECT_EQ(f.schaf.game.GetSeatCall(1), kCallPass);
    EXPECT_EQ(f.schaf.game.GetSeatCall(2), kCallGivesWay);
    EXPECT_EQ(f.schaf.game.GetSeatCall(3), kCallPlay);
    ASSERT_TRUE(f.Item(kSchafItemContinue).enabled);
    f.view->OnCommand(kSchafItemContinue);
    ASSERT_EQ(f.view->Phase(), kPhasePlay);
    EXPECT_EQ(f.schaf.block().declarer, 3);
    EXPECT_EQ(f.schaf.block().gameKind, kJacksSolo | kToutFlag);
}

TEST(SchafGameChoice, ReadsTheSuitOfASuitGameAndFailsWithout) {
    SchafTableFixture f;
    f.view->FillGameChoice(0);
    int suit = -1;
    GameKind kind = 0;
    EXPECT_FALSE(f.view->ReadGameChoice(suit, kind)) << "the *** entry chooses nothing";

    f.Select("Pure Suit Solo");
    for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
        EXPECT_TRUE(f.Item(id).enabled) << id;
    EXPECT_FALSE(f.view->ReadGameChoice(suit, kind)) << "a suit game without a suit";
    f.t.port.CheckItem(kTableWindow, kSchafItemDiamonds + kSpades, true);
    ASSERT_TRUE(f.view->ReadGameChoice(suit, kind));
    EXPECT_EQ(kind, kPureSuitSolo);
    EXPECT_EQ(suit, kSpades);

    f.Select("Call (with partner)");
    for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
        EXPECT_FALSE(f.Item(id).enabled || f.Item(id).checked) << id;
    ASSERT_TRUE(f.view->ReadGameChoice(suit, kind));
    EXPECT_EQ(kind, kCalledGame);
    EXPECT_EQ(suit, kHearts) << "the called game's trump suit comes from the rules";
}

TEST(SchafGameChoice, RanksOrderTheGamesOfTheCallingRound) {
    EXPECT_EQ(SchafGameRank(kCalledGame), 58);
    EXPECT_EQ(SchafGameRank(kSuitSolo), 45);
    EXPECT_EQ(SchafGameRank(kSuitSolo | kToutFlag), 15);
    EXPECT_EQ(SchafGameRank(kBeg), 56);
    EXPECT_EQ(SchafGameRank(kQueensSolo), 47);
    EXPECT_EQ(SchafGameRank(0), 60);
    EXPECT_LT(SchafGameRank(kSisterGameKind), SchafGameRank(kSuitSolo));
    EXPECT_GT(SchafGameRank(kSisterGameKind), SchafGameRank(kPureSuitSolo | kToutFlag));
}

// ---- The panels' buttons per calling state ----

struct PanelCase {
    const char* name;
    int variant;
    int state;
    bool pot = false;
    std::vector<int> shown;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class SchafPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SchafPanels, ShowTheButtonsOfTheCallingState) {
    const PanelCase& c = GetParam();
    SchafTableFixture f(c.variant);
    f.schaf.schaf.potRule = int16_t(c.pot ? 1 : 0);
    f.schaf.game.SetCallState(c.state);
    f.view->SetPhaseValue(c.state == kCallStateAsk ? kPhaseDealt : kPhaseBidding);
    f.view->ShowPhaseButtons();
    EXPECT_EQ(f.Shown(), c.shown);
}

constexpr int kSuits[] = {kSchafItemDiamonds, kSchafItemDiamonds + 1, kSchafItemDiamonds + 2, kSchafItemClubs};

INSTANTIATE_TEST_SUITE_P(
    States, SchafPanels,
    ::testing::Values(
        PanelCase{"CallWithoutPot", kSchafCalledAce, kCallStateAsk, false,
                  {kSchafItemPlay, kSchafItemPass, kSchafItemContinue}},
        PanelCase{"CallWithPot", kSchafCalledAce, kCallStateAsk, true,
                  {kSchafItemPlay, kSchafItemPass, kSchafItemContinue, kSchafItemPot}},
        PanelCase{"RequiredSolo", kSchafCalledAce, kCallStateRequiredSolo, false,
                  {kSchafItemSoloContinue, kSchafItemSoloNow, kSchafItemSoloNo}},
        PanelCase{"CalledAce", kSchafCalledAce, kCallStateHumanCalls, false,
                  {kSuits[0], kSuits[1], kSuits[2], kSuits[3], kSchafItemConfirm}},
        PanelCase{"CalledAceWithPartnerCards", kSchafPartnerCards, kCallStateHumanCalls, false,
                  {kSuits[0], kSuits[1], kSuits[2], kSuits[3], kSchafItemConfirm, kSchafItemNoAce,
                   kSchafItemFirstTrick}},
        PanelCase{"GamesWithGiveWay", kSchafCalledAce, kCallStateCompare, false,
                  {kSchafItemGiveWay, kSuits[0], kSuits[1], kSuits[2], kSuits[3], kSchafItemGameCombo,
                   kSchafItemConfirm}},
        PanelCase{"GamesOfPartnerCards", kSchafPartnerCards, kCallStateHumanDeclares, false,
                  {kSuits[0], kSuits[1], kSuits[2], kSuits[3], kSchafItemGameCombo, kSchafItemConfirm}},
        PanelCase{"Continue", kSchafCalledAce, kCallStateComputersSettle, false, {kSchafItemContinue}}));

// The entry's "House Rules" take away the pot the calling round offers, and
// the stake pays their bonus only while the game is played without it.
TEST(SchafPanels, TheHouseRulesTakeAwayThePotAndOnlyAGameWithoutItPaysTheirBonus) {
    SchafTableFixture f;
    PreferencesImage& d = f.t.preferences.data;
    f.schaf.schaf.seriesEndRule = 8;  // a series to win: its stake is reckoned
    d.sessionKind = kSessionSingleTable;
    d.skatSeriesEndRule = 8;
    ASSERT_TRUE(EntryBonusPercentages(2, d.bonusPercentages));
    d.tableStateWord = int16_t(TableConditionOfBox(kEntryHouseRulesBox));
    constexpr int64_t kWager = 100;
    constexpr int32_t kStake = 2 * kWager;
    constexpr int32_t kWithBonus = kStake * 125 / 100;
    auto potOffered = [&] {
        f.schaf.game.SetCallState(kCallStateAsk);
        f.view->SetPhaseValue(kPhaseDealt);
        f.view->ShowPhaseButtons();
        const std::vector<int> shown = f.Shown();
        return std::find(shown.begin(), shown.end(), kSchafItemPot) != shown.end();
    };

    f.schaf.schaf.potRule = 1;
    ASSERT_TRUE(potOffered());
    EXPECT_FALSE(PlainRulesInForce(kGameSchafkopf, d, nullptr, &f.schaf.schaf));
    EXPECT_EQ(f.view->ComputeStakeAmount(kWager), kStake) << "played with the pot: no bonus";

    UsePlainRules(kGameSchafkopf, d, nullptr, &f.schaf.schaf);
    EXPECT_FALSE(potOffered());
    EXPECT_TRUE(PlainRulesInForce(kGameSchafkopf, d, nullptr, &f.schaf.schaf));
    EXPECT_EQ(f.view->ComputeStakeAmount(kWager), kWithBonus);
}

TEST(SchafPanels, CallButtonsRefuseWhileASeatIsStillAnswering) {
    SchafTableFixture f;
    f.schaf.game.SetCallState(kCallStateAsk);
    f.view->SetPhaseValue(kPhaseDealt);
    f.view->ShowPhaseButtons();
    gWaitDepth = 1;
    f.view->OnCommand(kSchafItemPlay);
    gWaitDepth = 0;
    EXPECT_EQ(f.schaf.game.GetSeatCall(0), kCallNone);
    ASSERT_EQ(f.t.alerts.sink.alerts.size(), 1u);
    EXPECT_TRUE(f.Item(kSchafItemPlay).enabled);
}

// ---- Keys ----

struct KeyCase {
    const char* name;
    int phase;
    int state;
    int position;  // in the key assignment; -1 for Enter
    int pressed;   // the item the key must act on
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SchafKeys : public ::testing::TestWithParam<KeyCase> {};

// Each key acts on its item through the command the item sends, and only
// while the item is shown and enabled.
TEST_P(SchafKeys, PressTheirPanelsItems) {
    const KeyCase& c = GetParam();
    SchafTableFixture f;
    f.schaf.game.SetCallState(c.state);
    f.view->SetPhaseValue(c.phase);
    f.view->ShowPhaseButtons();
    const int key = c.position < 0 ? 13 : f.schaf.schaf.schafkopfKeys[c.position];
    ASSERT_NE(key, 0);

    std::vector<int> sent;
    class Spy final : public SchafTableView {
    public:
        explicit Spy(std::vector<int>& sent) : sent_(sent) {}
        void RunCommand(int command) override { sent_.push_back(command); }

    private:
        std::vector<int>& sent_;
    };
    auto spy = std::make_unique<Spy>(sent);
    spy->InitSchafTable(&f.schaf.game, &f.t.preferences, kTableWindow, &f.schaf.document, false, nullptr, false);
    spy->SetPhaseValue(c.phase);
    f.t.port.ItemOf(kTableWindow, c.pressed).enabled = false;
    spy->OnKey(key);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.pressed), 0) << "a disabled item does nothing";
    f.t.port.ItemOf(kTableWindow, c.pressed).enabled = true;
    f.t.port.ItemOf(kTableWindow, c.pressed).visible = true;
    spy->OnKey(key);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.pressed), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, SchafKeys,
    ::testing::Values(KeyCase{"CallPlay", kPhaseDealt, kCallStateAsk, 4, kSchafItemPlay},
                      KeyCase{"CallPass", kPhaseDealt, kCallStateAsk, 7, kSchafItemPass},
                      KeyCase{"CallEnterContinues", kPhaseDealt, kCallStateAsk, -1, kSchafItemContinue},
                      KeyCase{"RequiredSoloNow", kPhaseBidding, kCallStateRequiredSolo, 6, kSchafItemSoloNow},
                      KeyCase{"RequiredSoloNo", kPhaseBidding, kCallStateRequiredSolo, 7, kSchafItemSoloNo},
                      KeyCase{"RequiredSoloEnter", kPhaseBidding, kCallStateRequiredSolo, -1, kSchafItemSoloContinue},
                      KeyCase{"SuitKeyTogglesItsSuit", kPhaseBidding, kCallStateHumanCalls, 11, kSchafItemDiamonds + 1},
                      KeyCase{"SuitConfirm", kPhaseBidding, kCallStateHumanCalls, 8, kSchafItemConfirm},
                      KeyCase{"GiveWay", kPhaseBidding, kCallStateCompare, 5, kSchafItemGiveWay},
                      KeyCase{"ContinuePanelEnter", kPhaseBidding, kCallStateComputersSettle, -1, kSchafItemContinue}));

// ---- Phases and menus ----

TEST(SchafPhases, NewDealRunsTheCallingRoundAndPassingLeadsOn) {
    SchafTableFixture f;
    SeedRandom(7);
    f.schaf.game.Deal().dealer = 2;  // the deal passes to seat 3: the human leads and answers first
    f.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(f.view->Phase(), kPhaseDealt);
    EXPECT_EQ(f.view->ReservationState(), kCallStateAsk);
    EXPECT_TRUE(f.Item(kSchafItemPlay).enabled);
    EXPECT_TRUE(f.Item(kSchafItemPass).enabled);
    EXPECT_FALSE(f.Item(kSchafItemContinue).enabled);

    f.view->OnCommand(kSchafItemPass);
    EXPECT_EQ(f.schaf.game.GetSeatCall(0), kCallPass);
    EXPECT_FALSE(f.Item(kSchafItemPlay).enabled);
    ASSERT_TRUE(f.Item(kSchafItemContinue).enabled) << "the three seats after the human have answered";

    f.view->OnCommand(kSchafItemContinue);
    // Whoever plays, the round has left the call panel: a game runs, or nobody played.
    EXPECT_NE(f.view->ReservationState(), kCallStateAsk);
    EXPECT_TRUE(f.view->Phase() == kPhaseBidding || f.view->Phase() == kPhasePlay ||
                f.view->Phase() == kPhaseGameOver)
        << f.view->Phase();
}

// A league or championship room has no organizer's table of Schafkopf to
// deal: its table deals at its first tick, and the calling round asks. A
// single table waits for New Deal.
TEST(SchafPhases, AnOrganizersRoomIsDealtOnEntryAndASingleTableWaits) {
    const struct {
        int16_t sessionKind;
        int phase;
    } cases[] = {{kSessionChampionship, kPhaseDealt}, {kSessionLeague, kPhaseDealt}, {kSessionSingleTable, kPhaseWaiting}};
    const uint8_t running = gOrganizerRunning;
    for (const auto& c : cases) {
        SchafTableFixture f;
        f.t.preferences.data.sessionKind = c.sessionKind;
        gOrganizerRunning = c.sessionKind == kSessionSingleTable ? 0 : 1;
        f.view->SetPhase(kPhaseWaiting, false);
        EXPECT_EQ(f.view->Phase(), kPhaseWaiting) << "the entry has not ended yet";
        f.view->OnTick(0, false);
        EXPECT_EQ(f.view->Phase(), c.phase) << c.sessionKind;
        if (c.phase == kPhaseDealt) {
            EXPECT_EQ(f.view->ReservationState(), kCallStateAsk);
        }
        f.view->OnTick(400, false);
        EXPECT_EQ(f.view->Phase(), c.phase) << "dealt once: " << c.sessionKind;
    }
    gOrganizerRunning = running;
}

// The calling round's panel stands only while the round runs: from the
// first card on, and on the result panel, none of its items is shown and
// its question is not drawn, whoever ended the round.
struct RoundEndCase {
    const char* name;
    uint32_t seed;
    int dealer;
    int answer;  // the human's button, 0 when a seat before him ends the round
};

void PrintTo(const RoundEndCase& c, std::ostream* os) { *os << c.name; }

class SchafPanelAfterTheRound : public ::testing::TestWithParam<RoundEndCase> {};

TEST_P(SchafPanelAfterTheRound, IsGoneOnceTheCardsArePlayed) {
    const RoundEndCase& c = GetParam();
    // The large screen, where the question box lies in the hand's corner.
    SchafTableFixture f(kSchafPartnerCards, kScreen1024x768);
    f.schaf.schaf.options692[kSchafPartnerCardsRound] = 1;
    SeedRandom(c.seed);
    f.schaf.game.Deal().dealer = int16_t(c.dealer);
    f.t.port.Forget();
    f.view->OnCommand(kItemNewDeal);
    const Rect questionBox = f.view->GetQuestionBoxRect();
    // Whatever the round drew into the question box is erased once it ends.
    auto questionBoxErased = [&] {
        const auto drawn = std::find_if(f.t.port.ops.rbegin(), f.t.port.ops.rend(), [&](const RecordingPort::Op& op) {
            return op.kind == RecordingPort::Op::Kind::Picture && op.rect == questionBox;
        });
        return std::any_of(f.t.port.ops.rbegin(), drawn, [&](const RecordingPort::Op& op) {
            return op.kind == RecordingPort::Op::Kind::Erase && op.rect == questionBox;
        });
    };
    auto painted = [&](const std::string& text) {
        f.t.port.Forget();
        f.view->Paint(Rect{0, 0, 800, 600});
        return f.Wrote(text);
    };
    if (c.answer != 0) {
        ASSERT_EQ(f.view->Phase(), kPhaseDealt);
        EXPECT_EQ(f.Shown(), (std::vector<int>{kSchafItemPlay, kSchafItemPass, kSchafItemContinue}));
        EXPECT_TRUE(painted("Announce Solo?"));
        f.view->OnCommand(c.answer);
    }
    for (int step = 0; step < 8 && f.view->Phase() != kPhasePlay; ++step) {
        if (f.Item(kSchafItemContinue).visible && f.Item(kSchafItemContinue).enabled) {
            f.view->OnCommand(kSchafItemContinue);
        } else if (f.Item(kSchafItemConfirm).visible && f.Item(kSchafItemConfirm).enabled) {
            for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
                if (f.Item(id).enabled) {
                    f.t.port.CheckItem(kTableWindow, id, true);
                    break;
                }
            f.view->OnCommand(kSchafItemConfirm);
        }
    }
    ASSERT_EQ(f.view->Phase(), kPhasePlay);
    EXPECT_EQ(f.Shown(), std::vector<int>{});
    EXPECT_TRUE(questionBoxErased());
    EXPECT_FALSE(painted("Announce Solo?"));
    f.view->GiveUp(0, false, true);
    ASSERT_EQ(f.view->Phase(), kPhaseGameOver);
    EXPECT_EQ(f.Shown(), std::vector<int>{});
    EXPECT_FALSE(painted("Announce Solo?"));
}

INSTANTIATE_TEST_SUITE_P(PartnerCards, SchafPanelAfterTheRound,
                         ::testing::Values(RoundEndCase{"ASeatBeforeTheHumanPlays", 1, 1, 0},
                                           RoundEndCase{"TheHumanPasses", 2, 2, kSchafItemPass},
                                           RoundEndCase{"TheHumanPlays", 3, 3, kSchafItemPlay},
                                           RoundEndCase{"TheHumanPassesWithBothPartnerCards", 6, 0, kSchafItemPass}),
                         [](const ::testing::TestParamInfo<RoundEndCase>& param) { return param.param.name; });

struct MenuCase {
    const char* name;
    int phase;
    std::vector<int> enabled;
    std::vector<int> disabled;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class SchafMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(SchafMenus, FollowThePhase) {
    const MenuCase& c = GetParam();
    SchafTableFixture f;
    f.view->SetPhaseValue(c.phase);
    MenuStates menus;
    f.view->UpdateMenus(menus);
    for (int id : c.enabled)
        EXPECT_EQ(menus.Enabled(id), 1) << id;
    for (int id : c.disabled)
        EXPECT_EQ(menus.Enabled(id), 0) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, SchafMenus,
    ::testing::Values(
        MenuCase{"Waiting", kPhaseWaiting, {kSchafMenuNewDeal, kSchafMenuScore},
                 {kSchafMenuSuggestion, kSchafMenuGiveUp, kSchafMenuLastTrick, kSchafMenuContra}},
        MenuCase{"Calling", kPhaseDealt, {kSchafMenuSuggestion, kSchafMenuManualDeal, kSchafMenuLastTrick},
                 {kSchafMenuNewDeal, kSchafMenuGiveUp}},
        MenuCase{"Play", kPhasePlay, {kSchafMenuGiveUp, kSchafMenuSuggestion},
                 {kSchafMenuNewDeal, kSchafMenuManualDeal, kSchafMenuRemoved}},
        MenuCase{"GameOver", kPhaseGameOver, {kSchafMenuNewDeal, kSchafMenuScore},
                 {kSchafMenuGiveUp, kSchafMenuSuggestion}},
        MenuCase{"Reception", kPhaseReception, {kSchafMenuMealBreak},
                 {kSchafMenuNewDeal, kSchafMenuSuggestion, kSchafMenuManualDeal, kSchafMenuContra}},
        MenuCase{"Locked", kPhaseLocked, {}, {kSchafMenuNewDeal, kSchafMenuSuggestion, kSchafMenuGiveUp}}));

// The Windows menu's items that open the other seats' cards name the
// players seated at the table, at a table of the player's own the profile's,
// whatever the phase.
TEST(SchafMenus, TheItemsOfTheOtherSeatsCardsNameThePlayersSeated) {
    SchafTableFixture f;
    for (int player = 1; player <= 3; ++player)
        f.schaf.preferences.SetPlayerName(player, ("Profile " + std::to_string(player)).c_str());
    for (int phase : {kPhaseWaiting, kPhaseDealt, kPhasePlay, kPhaseGameOver, kPhaseReception, kPhaseLocked}) {
        f.view->SetPhaseValue(phase);
        MenuStates menus;
        f.view->UpdateMenus(menus);
        for (int player = 1; player <= 3; ++player)
            EXPECT_EQ(menus.TextOf(kSchafMenuOpenCardsFirst + player - 1),
                      "Profile " + std::to_string(player) + "...\tCtrl+" + std::to_string(player + 4))
                << "phase " << phase;
    }
}

TEST(SchafTable, AnswersTheSchafkopfGameAndSizesItsCards) {
    SchafTableFixture f;
    EXPECT_EQ(f.view->GetGameNumber(), 2);
    EXPECT_EQ(f.view->GetGameIndex(), 2);
    struct Case {
        int screen, expected;
    };
    // Screen size 3 has no pictures of its own and draws as size 2.
    for (Case c : {Case{0, 90}, Case{1, 33}, Case{2, 46}, Case{3, 46}}) {
        f.t.preferences.data.screenMode = int16_t(c.screen);
        EXPECT_EQ(f.view->CardWidth(46), c.expected) << c.screen;
    }
}

// ---- Card play ----

// Seat 1 leads the spade ace in seat 1's called game on clubs; seat 0 holds
// the spade seven and must follow with it.
class SchafCardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        f.schaf.DealHands(kSchafDeal, 0, true);
        ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        ASSERT_EQ(f.schaf.block().trickLeader, 1);
        for (auto [seat, card] : {std::pair{1, "SA"}, {2, "S9"}, {3, "S8"}})
            ASSERT_TRUE(f.schaf.Play(seat, card)) << card;
        f.view->SetPhaseValue(kPhasePlay);
    }
    // As the pub's entry sets it with "Misplay-->Lost".
    void Misplay(bool loses) { SetMisplayRule(kGameSchafkopf, loses, f.t.preferences.data, nullptr, &f.schaf.schaf); }

    SchafTableFixture f;
};

TEST_F(SchafCardPlay, ARefusedCardStaysInTheHandWithoutTheMisplayRule) {
    Misplay(false);
    bool goOn = false;
    EXPECT_FALSE(f.view->PlaySelectedCard(ParseCard("C7"), goOn, false));
    EXPECT_TRUE(goOn);
    EXPECT_EQ(f.view->Phase(), kPhasePlay);
    ASSERT_EQ(f.t.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(f.schaf.block().trickCards[0], 0) << "the trick waits for another card";

    EXPECT_TRUE(f.view->PlaySelectedCard(ParseCard("S7"), goOn, false));
    EXPECT_EQ(f.schaf.block().trickCards[0], ParseCard("S7"));
    EXPECT_TRUE(f.view->TrickAwaitsPutAway());
}

TEST_F(SchafCardPlay, ARefusedCardLosesTheGameUnderTheMisplayRule) {
    Misplay(true);
    bool goOn = true;
    EXPECT_FALSE(f.view->PlaySelectedCard(ParseCard("C7"), goOn, false));
    EXPECT_FALSE(goOn);
    EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
    const GameOutcome& outcome = f.schaf.game.State().outcome;
    EXPECT_NE(outcome.winners[0], 0) << "the remaining tricks go to the human's opponents";
}

// ---- The end of a series ----

// The program's records, which the final places are counted in, for one test.
struct ProgramRecords {
    ProgramRecords(Preferences& p, DokoSettings& doko, SchafSettings& schaf) {
        gPreferences = &p, gDokoSettings = &doko, gSchafSettings = &schaf;
    }
    ~ProgramRecords() { gPreferences = nullptr, gDokoSettings = nullptr, gSchafSettings = nullptr; }
};

// A series of one table ends after the last game: the human's final place
// moves the series counters of the Schafkopf record (the same counters as
// the Doppelkopf record's, 280 bytes further on), and the Doppelkopf record
// keeps every byte.
TEST(SchafSeries, TheFinalPlaceCountsInTheSchafkopfRecordAndNotInTheDoppelkopfOne) {
    SchafTableFixture f;
    f.t.preferences.data.individualStatistics = 1;
    ProgramRecords records(f.t.preferences, f.schaf.doko, f.schaf.schaf);
    f.t.services.organizerKind = kSessionSingleTable;
    constexpr int kSingleTableSeries = 11;  // then the four places
    const SchafSettings schafBefore = f.schaf.schaf;
    const DokoSettings dokoBefore = f.schaf.doko;

    ASSERT_TRUE(f.schaf.StartSolo(1, kJacksSolo));
    f.view->SetPhaseValue(kPhasePlay);
    f.view->GiveUp(0, false, true);
    ASSERT_EQ(f.view->Phase(), kPhaseGameOver);
    f.t.services.seriesEnded = true;
    f.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(f.t.services.gameEnds.size(), 1u) << "the podium";
    const auto& podium = f.t.services.gameEnds[0].names;
    char human[kPlayerNameBuffer] = {};
    f.schaf.game.GetPlayerName(human, 0);
    const int place = int(std::find(podium.begin(), podium.end(), std::string(human)) - podium.begin());

    const int32_t* counted = f.schaf.schaf.statistics;
    const int32_t* before = schafBefore.statistics;
    EXPECT_EQ(counted[kSingleTableSeries], before[kSingleTableSeries] + 1) << "the series";
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(counted[kSingleTableSeries + 1 + p], before[kSingleTableSeries + 1 + p] + (p == place ? 1 : 0))
            << "place " << p + 1;
    EXPECT_EQ(std::memcmp(&f.schaf.doko, &dokoBefore, sizeof dokoBefore), 0) << "the Doppelkopf record is left alone";
}

TEST(SchafSuggestion, AdvisesAgainstACallGameCalledBeforeTheHuman) {
    SchafTableFixture f;
    f.schaf.DealHands(kSchafDeal, 2, true);  // seat 3 leads and answers before the human
    f.schaf.game.SetCallState(kCallStateAsk);
    f.view->SetPhaseValue(kPhaseDealt);
    f.schaf.Wish(0, kCalledGame, kHearts);
    f.view->ShowSuggestion();
    f.schaf.Wish(3, kCalledGame, kHearts);
    f.schaf.game.SetSeatReservation(3, kCallPlay);
    f.view->ShowSuggestion();
    f.schaf.Wish(0, kJacksSolo);
    f.view->ShowSuggestion();
    EXPECT_EQ(f.t.services.suggestions, (std::vector<std::string>{"I play", "No", "I play"}));
}

// The suggestion in card play marks a card the rules let the human play, and
// the game goes on as if it had not been asked: the trial play of the hint
// is taken back with every Schafkopf field of the computer player.
TEST(SchafSuggestion, MarksAPlayableCardInCardPlayAndChangesNothing) {
    struct Case {
        const char* name;
        int dealer;
        int caller;
        int calledSuit;
        std::vector<std::pair<int, const char*>> before;  // the cards of the trick before the human's
        const char* expected;                              // the card, when only one may be played
    };
    const Case cases[] = {
        {"following the spade ace", 0, 1, kClubs, {{1, "SA"}, {2, "S9"}, {3, "S8"}}, "S7"},
        {"leading the first trick", 3, 1, kClubs, {}, nullptr},
        // The caller may not lead his only spade, the called suit.
        {"leading as the caller", 3, 0, kSpades, {}, nullptr},
    };
    ScopedProgramFlags schafkopf(false, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f;
        f.schaf.DealHands(kSchafDeal, c.dealer, true);
        ASSERT_TRUE(f.schaf.StartCalledGame(c.caller, c.calledSuit));
        for (auto [seat, card] : c.before)
            ASSERT_TRUE(f.schaf.Play(seat, card)) << card;
        f.view->SetPhaseValue(kPhasePlay);
        const SchafPlayerFields fields = f.schaf.player().fields;
        const EngineBlock block = f.schaf.block();

        f.view->ShowSuggestion();
        const int card = f.view->Selection();
        ASSERT_GT(card, 0);
        EXPECT_EQ(f.schaf.game.PlayCardCode(0, card), kPlayAllowed) << CardName(card);
        if (c.expected != nullptr) {
            EXPECT_EQ(card, ParseCard(c.expected));
        }
        EXPECT_TRUE(f.t.alerts.sink.alerts.empty());
        EXPECT_EQ(std::memcmp(&f.schaf.player().fields, &fields, sizeof fields), 0);
        EXPECT_EQ(std::memcmp(&f.schaf.block(), &block, sizeof block), 0);

        // Enter plays the card suggested.
        f.view->OnKey(13);
        EXPECT_EQ(f.schaf.block().trickCards[0], card);
    }
}

// The human sits against seat 1's called game: he may say Contra, and Re
// is not his to say.
TEST_F(SchafCardPlay, TheAnnounceMenuSaysContraForTheHumansSide) {
    const EngineBlock& b = f.schaf.block();
    f.view->Announce(kSchafRe);
    EXPECT_EQ(b.announcementCount, 0) << "Re belongs to the declarer's side";
    f.view->Announce(kSchafContra);
    ASSERT_EQ(b.announcementCount, 1);
    EXPECT_EQ(b.announcements[0].seat, 0);
    EXPECT_EQ(b.announcements[0].level, kSchafContra);
    f.view->Announce(kSchafContra);
    EXPECT_EQ(b.announcementCount, 1) << "said once";
}

TEST_F(SchafCardPlay, GivingUpEndsOnlyAGameBeingPlayed) {
    f.t.alerts.sink.answers = {kAlertNo};
    f.view->GiveUp(0, false, false);
    EXPECT_EQ(f.view->Phase(), kPhasePlay) << "not confirmed";
    f.view->GiveUp(0, false, false);
    EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
    const size_t alerts = f.t.alerts.sink.alerts.size();
    f.view->GiveUp(0, false, false);
    EXPECT_EQ(f.t.alerts.sink.alerts.size(), alerts) << "a game over is not given up again";
}

// The table clock runs on with the ticks, in the calling round as in card
// play: after 65 seconds it shows 1:05.
TEST(SchafClock, RunsWithTheTicks) {
    SchafTableFixture f;
    f.view->SetPhaseValue(kPhaseDealt);
    f.view->OnTick(0, false);
    f.t.clock.now += 65'000;
    f.t.port.Forget();
    f.view->OnTick(65'000, false);
    EXPECT_EQ(f.schaf.game.Deal().secondsPlayed, 65);
    bool shown = false;
    for (const RecordingPort::Op& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text))
        shown |= op.text.find("1:05") != std::string::npos;
    EXPECT_TRUE(shown);
}

// ---- A game opened from its file ----

// The human's hand as the session holds it, in its order.
std::vector<int> HandOf(SchafTable& t) {
    const uint8_t* places = t.game.Deal().hands;
    return std::vector<int>(places, places + kSchafCardsPerHand);
}

std::vector<uint8_t> ScoreListBytes(SchafTable& t) {
    const Handle list = t.game.ScoreList();
    const auto* bytes = static_cast<const uint8_t*>(list);
    return std::vector<uint8_t>(bytes, bytes + GetHandleSize(list));
}

struct OpenCase {
    const char* name;
    int phase;             // the table's phase when the game was saved
    bool passed = false;   // in the calling round: the human has passed, the seats after him answered
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class SchafOpenedGame : public ::testing::TestWithParam<OpenCase> {
protected:
    // Brings the table to the phase: the calling round of a new deal in
    // which the human answers first; seat 1's called game on clubs with a
    // whole trick on the table after the human's card; that game given up.
    void PlayTo(SchafTableFixture& f, int phase, bool passed = false) {
        if (phase == kPhaseDealt) {
            SeedRandom(7);
            f.schaf.game.Deal().dealer = 2;
            f.view->OnCommand(kItemNewDeal);
            ASSERT_EQ(f.view->Phase(), kPhaseDealt);
            if (passed) {
                f.view->OnCommand(kSchafItemPass);
                ASSERT_EQ(f.Usable(), std::vector<int>{kSchafItemContinue});
            }
            return;
        }
        if (phase == kPhaseBidding) {
            // The human alone says "I play": the game list asks what.
            SeedRandom(3);
            f.schaf.game.Deal().dealer = 2;
            f.view->OnCommand(kItemNewDeal);
            f.view->OnCommand(kSchafItemPlay);
            f.view->OnCommand(kSchafItemContinue);
            ASSERT_EQ(f.view->ReservationState(), kCallStateHumanDeclares);
            return;
        }
        f.schaf.DealHands(kSchafDeal, 0, true);
        ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        for (auto [seat, card] : {std::pair{1, "SA"}, {2, "S9"}, {3, "S8"}})
            ASSERT_TRUE(f.schaf.Play(seat, card)) << card;
        f.view->SetPhaseValue(kPhasePlay);
        bool goOn = false;
        ASSERT_TRUE(f.view->PlaySelectedCard(ParseCard("S7"), goOn, false));
        if (phase == kPhaseGameOver)
            f.view->GiveUp(0, false, true);
        ASSERT_EQ(f.view->Phase(), phase);
    }

    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
};

// A game saved at the table opens at a fresh table at the phase it was
// saved in, with its hand, its trick, its call state and its score list.
TEST_P(SchafOpenedGame, ComesBackAtItsPhase) {
    const OpenCase& c = GetParam();
    ScopedProgramFlags schafkopf(false, false, true);
    SchafTableFixture saved;
    ASSERT_NO_FATAL_FAILURE(PlayTo(saved, c.phase, c.passed));
    ASSERT_TRUE(saved.schaf.document.SaveGameFile("schaf.dat", saved.view->Phase()).ok);

    SchafTableFixture opened;
    opened.view->SetPhaseValue(kPhaseWaiting);
    ASSERT_EQ(opened.schaf.document.LoadGameFile("schaf.dat", true), GameFileFault::None);
    opened.view->TakeLoadedGame(opened.schaf.document.Header().savedPhase);

    EXPECT_EQ(opened.view->Phase(), c.phase);
    std::vector<int> hand = HandOf(opened.schaf);
    std::vector<int> expected = HandOf(saved.schaf);
    std::sort(hand.begin(), hand.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hand, expected);
    EXPECT_EQ(ScoreListBytes(opened.schaf), ScoreListBytes(saved.schaf));
    EXPECT_EQ(opened.view->ReservationState(), saved.view->ReservationState());
    EXPECT_TRUE(opened.t.alerts.sink.alerts.empty());
    switch (c.phase) {
    case kPhaseDealt:
        // The round goes on where it stood: the calls said so far stay said.
        EXPECT_EQ(opened.view->ReservationState(), kCallStateAsk);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(opened.schaf.game.GetSeatCall(seat), saved.schaf.game.GetSeatCall(seat)) << "seat " << seat;
        if (c.passed) {
            EXPECT_EQ(opened.Usable(), std::vector<int>{kSchafItemContinue}) << "the round's next step";
            opened.t.port.Forget();
            opened.view->Paint(Rect{0, 0, 800, 600});
            EXPECT_TRUE(opened.Wrote("Continue")) << "the human's pass stands at his place";
        } else {
            EXPECT_EQ(opened.Usable(), (std::vector<int>{kSchafItemPlay, kSchafItemPass})) << "the human answers";
        }
        break;
    case kPhaseBidding:
        EXPECT_EQ(opened.Entries(), saved.Entries());
        EXPECT_TRUE(opened.Item(kSchafItemGameCombo).enabled && opened.Item(kSchafItemConfirm).enabled);
        EXPECT_EQ(opened.schaf.game.GetSeatCall(0), kCallPlay);
        break;
    case kPhasePlay:
        EXPECT_TRUE(opened.view->TrickAwaitsPutAway());
        EXPECT_EQ(std::memcmp(opened.schaf.block().trickCards, saved.schaf.block().trickCards,
                              sizeof saved.schaf.block().trickCards),
                  0);
        EXPECT_TRUE(opened.Shown().empty()) << "no panel of the calling round";
        break;
    default:
        EXPECT_TRUE(opened.Item(kItemNewDeal).visible);
        EXPECT_TRUE(opened.Item(kItemNewDeal).enabled);
        opened.view->DrawTablePicture(Rect{0, 0, 600, 400});
        EXPECT_TRUE(opened.Wrote("Lost: ") || opened.Wrote("Won:  ")) << "the result panel";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, SchafOpenedGame,
                         ::testing::Values(OpenCase{"CallingRound", kPhaseDealt},
                                           OpenCase{"CallingRoundAfterThePass", kPhaseDealt, true},
                                           OpenCase{"GameList", kPhaseBidding},
                                           OpenCase{"CardPlay", kPhasePlay},
                                           OpenCase{"GameOver", kPhaseGameOver}));

// A damaged file and a Doppelkopf game are refused with a message; the
// table goes on with its own game.
TEST_F(SchafOpenedGame, ADamagedOrForeignFileChangesNothing) {
    ScopedProgramFlags schafkopf(false, false, true);
    SchafTableFixture saved;
    ASSERT_NO_FATAL_FAILURE(PlayTo(saved, kPhasePlay));
    ASSERT_TRUE(saved.schaf.document.SaveGameFile("schaf.dat", kPhasePlay).ok);
    std::vector<uint8_t> cut = files.files["schaf.dat"];
    cut.resize(cut.size() / 2);
    files.files["cut.dat"] = cut;
    std::vector<uint8_t> foreign = files.files["schaf.dat"];
    const int16_t doppelkopf = kDocumentDoppelkopf;
    std::memcpy(&foreign[4 + offsetof(DocumentHeader, gameKind)], &doppelkopf, 2);
    files.files["doko.dat"] = foreign;

    SchafTableFixture table;
    ASSERT_NO_FATAL_FAILURE(PlayTo(table, kPhaseDealt));
    const std::vector<int> hand = HandOf(table.schaf);
    const std::vector<uint8_t> list = ScoreListBytes(table.schaf);
    for (const char* file : {"cut.dat", "doko.dat"}) {
        SCOPED_TRACE(file);
        const size_t alerts = table.t.alerts.sink.alerts.size();
        EXPECT_NE(table.schaf.document.LoadGameFile(file), GameFileFault::None);
        EXPECT_EQ(table.t.alerts.sink.alerts.size(), alerts + 1) << "the refusal is said";
        EXPECT_EQ(HandOf(table.schaf), hand);
        EXPECT_EQ(ScoreListBytes(table.schaf), list);
        EXPECT_EQ(table.view->ReservationState(), kCallStateAsk);
    }
}

// Where the records of a Schafkopf block lie in a game file: after the
// version, the header, the tag and the score list come the deal state, the
// calling round's state and the computer player's block with the seats'
// histories, then the Schafkopf rules.
struct SchafFileLayout {
    explicit SchafFileLayout(const std::vector<uint8_t>& file) {
        size_t at = 4 + sizeof(DocumentHeader) + 8;
        const auto skipSized = [&] {
            int32_t length = 0;
            std::memcpy(&length, file.data() + at, sizeof length);
            at += 4 + size_t(length);
        };
        skipSized();
        deal = at;
        engine = deal + sizeof(DealState) + sizeof(DokoState);
        at = engine + sizeof(EngineBlock);
        for (int seat = 0; seat < 4; ++seat)
            skipSized();
        rules = at;
    }
    size_t deal, engine, rules;
};

template <class Record>
void ChangeRecord(std::vector<uint8_t>& file, size_t at, void (*change)(Record&)) {
    Record record;
    std::memcpy(&record, file.data() + at, sizeof record);
    change(record);
    std::memcpy(file.data() + at, &record, sizeof record);
}

// The human plays each trick's card the rules let him play, every trick is
// put away, until the game is over.
void PlayHumanToTheEnd(SchafTableFixture& f) {
    const EngineBlock& b = f.schaf.block();
    for (int step = 0; step < 40 && f.view->Phase() == kPhasePlay; ++step) {
        if (f.view->TrickAwaitsPutAway()) {
            f.view->OnCommand(kItemPutAway);
            continue;
        }
        for (int place = 0; place < kHandPlaces; ++place) {
            const int card = b.seats[0].hand[place];
            if (card == 0 || f.schaf.game.PlayCardCode(0, card) != kPlayAllowed)
                continue;
            bool goOn = false;
            ASSERT_TRUE(f.view->PlaySelectedCard(card, goOn, false)) << CardName(card);
            break;
        }
    }
}

// The Schafkopf program's organizer, idle: it reads the organizer's block of
// the files the table opens.
struct SchafOrganizer {
    explicit SchafOrganizer(SchafTableFixture& f)
        : server(CreateGameServer(nullptr, &f.t.preferences, &f.schaf.doko, &f.schaf.schaf)) {
        server->SetGameKind(kOrganizerSchafkopf);
    }
    ~SchafOrganizer() { gGameServer = nullptr; }
    std::unique_ptr<TournamentServer> server;
};

int ProgrammingErrors(const TableFixture& t) {
    return int(std::count_if(t.alerts.sink.alerts.begin(), t.alerts.sink.alerts.end(), [](const AlertRequest& a) {
        return a.text.find("Programming error") != std::string::npos;
    }));
}

// Game files of a Ramsch saved in its card play, a computer seat to move
// after the player's card, each with one field at odds with the game: the
// all-pass rule of a new deal (the Ramsch was booked with nobody listed),
// seat 0 in the Kontra list (a computer seat judged a partner's chance by a
// declarer's card that no seat has), a collect of the trick pending with two
// cards on the table (the collect put them away, and the seats had no card
// for the last trick). Each is refused and the running game stays; mended,
// each opens at the table, whose computer seats go on from the trick on the
// table: the Ramsch is played to its end and booked with its loser, and its
// save opens again.
TEST(SchafLoadedCardPlay, ARamschAtOddsWithItsRulesOrPlayIsRefusedAndMendedPlaysToItsEnd) {
    struct Case {
        const char* file;
        GameFileFault fault;
        void (*mend)(std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"ramsch-under-the-new-deal-rule-in-card-play.dat", GameFileFault::Rules,
         [](std::vector<uint8_t>& f) {
             ChangeRecord<SchafSettings>(f, SchafFileLayout(f).rules,
                                         [](SchafSettings& r) { r.allPassRule = kAllPassRamsch; });
         }},
        {"ramsch-with-a-kontra-seat-in-card-play.dat", GameFileFault::ComputerPlayer,
         [](std::vector<uint8_t>& f) {
             ChangeRecord<EngineBlock>(f, SchafFileLayout(f).engine, [](EngineBlock& b) { b.kontraList[0] = kNoSeat; });
         }},
        {"ramsch-collect-pending-mid-trick.dat", GameFileFault::DealState,
         [](std::vector<uint8_t>& f) {
             ChangeRecord<DealState>(f, SchafFileLayout(f).deal, [](DealState& d) { d.continuePending = 0; });
         }},
    };
    ScopedProgramFlags schafkopf(false, false, true);
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/views/testdata/" + c.file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), SchafFileLayout(bytes).rules + sizeof(SchafSettings));
        files.files["opened.dat"] = bytes;
        SchafTableFixture f;
        SchafOrganizer organizer(f);
        SeedRandom(2);
        f.schaf.game.NewGame(false);
        const std::vector<uint8_t> before = SessionSnapshot(f.schaf.game);
        EXPECT_EQ(f.schaf.document.LoadGameFile("opened.dat", true), c.fault);
        EXPECT_EQ(SessionSnapshot(f.schaf.game), before) << "the running game stays";

        c.mend(bytes);
        files.files["opened.dat"] = bytes;
        ASSERT_EQ(f.schaf.document.LoadGameFile("opened.dat", true), GameFileFault::None);
        const int games = ScoreHead(f.schaf.game.ScoreList()).count;
        f.view->TakeLoadedGame(f.schaf.document.Header().savedPhase);
        PlayHumanToTheEnd(f);
        EXPECT_EQ(f.view->Phase(), kPhaseGameOver);
        const EngineBlock& b = f.schaf.block();
        EXPECT_EQ(b.cardPoints[0] + b.cardPoints[1] + b.cardPoints[2] + b.cardPoints[3], 120);
        ASSERT_EQ(ScoreHead(f.schaf.game.ScoreList()).count, games + 1);
        const GameResult* booked = LastScoreEntry(f.schaf.game.ScoreList());
        EXPECT_TRUE(IsSeat(booked->winners[0])) << "the Ramsch's loser";
        EXPECT_LT(booked->values[booked->winners[0]], 0);
        EXPECT_EQ(booked->values[0] + booked->values[1] + booked->values[2] + booked->values[3], 0);
        EXPECT_EQ(ProgrammingErrors(f.t), 0);
        ASSERT_TRUE(f.schaf.document.SaveGameFile("after.dat", kPhaseGameOver).ok);
        SchafTableFixture reopened;
        SchafOrganizer again(reopened);
        EXPECT_EQ(reopened.schaf.document.LoadGameFile("after.dat", true), GameFileFault::None);
    }
}

// ---- The bubble ----

// A seat's bubble at the Schafkopf table: the lines of every four-seat
// table, with the solo's declarer marked after the balance.
TEST(SchafBubble, MarksTheSolosDeclarerAndCountsTheTrumps) {
    ScopedProgramFlags schafkopf(false, false, true);
    struct Case {
        const char* name;
        int seat;
        bool english;
        std::vector<std::pair<int, std::string>> lines;  // offset below the bubble's top, text
    };
    SchafTableFixture f;
    f.schaf.DealHands(kSchafDeal, 3, true);
    ASSERT_TRUE(f.schaf.StartSolo(1, kJacksSolo));
    f.schaf.game.Deal().solosPlayed[1] = 2;
    f.view->SetPhaseValue(kPhasePlay);
    char seatName[4][kPlayerNameBuffer] = {};
    for (int seat = 0; seat < 4; ++seat)
        f.schaf.game.GetPlayerName(seatName[seat], seat);
    const Case cases[] = {
        {"the declarer", 1, false,
         {{20, seatName[1]}, {35, "Solos: 2"}, {50, "Game points:0"}, {65, "Current Balance:0"}, {80, "Solo"},
          {95, "Trumps:  0/4"}}},
        {"the declarer, English edition", 1, true, {{80, "*S*"}, {95, "Trumps:  0/4"}}},
        {"an opponent", 2, false,
         {{20, seatName[2]}, {65, "'Opponents' Card Points:0"}, {80, "Current Balance:0"}, {95, "Trumps:  0/4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gEnglishLanguage = c.english ? 1 : 0;
        f.view->ShowBubble(4 + c.seat);
        ASSERT_TRUE(f.view->BubbleShown());
        f.t.port.Forget();
        const Rect b = f.view->DrawBubble();
        std::vector<std::pair<int, std::string>> drawn;
        for (const auto& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text)) {
            EXPECT_EQ(op.rect.left, b.left + 14) << op.text;
            drawn.emplace_back(op.rect.top - b.top, op.text);
        }
        for (const auto& line : c.lines)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end()) << line.first << " " << line.second;
        if (c.seat != 1) {
            for (const auto& [offset, text] : drawn)
                EXPECT_TRUE(text != "Solo" && text != "*S*") << "only the declarer's bubble names the solo";
        }
    }
    gEnglishLanguage = 0;
}

// The line of the other party's points sums the seat's partners: an
// opponent of a solo has the other two opponents; the caller whose partner
// has not shown himself has none yet, and no such line.
TEST(SchafBubble, SumsTheCardPointsOfTheSeatsPartners) {
    ScopedProgramFlags schafkopf(false, false, true);
    struct Case {
        const char* name;
        bool solo;
        int seat;
        const char* line;  // nullptr: no such line
    };
    const Case cases[] = {
        {"an opponent of the solo", true, 2, "'Opponents' Card Points:30"},
        {"another opponent", true, 3, "'Opponents' Card Points:15"},
        {"the caller, his partner unknown", false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f;
        f.schaf.DealHands(kSchafDeal, 3, true);
        if (c.solo) {
            ASSERT_TRUE(f.schaf.StartSolo(1, kJacksSolo));
        } else {
            ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        }
        const int16_t points[4] = {10, 40, 5, 20};
        std::copy(std::begin(points), std::end(points), f.schaf.block().cardPoints);
        f.view->SetPhaseValue(kPhasePlay);
        f.view->ShowBubble(4 + c.seat);
        ASSERT_TRUE(f.view->BubbleShown());
        f.t.port.Forget();
        f.view->DrawBubble();
        bool shown = false;
        for (const auto& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text)) {
            if (op.text.rfind("'Opponents' Card Points:", 0) == 0) {
                shown = true;
                EXPECT_TRUE(c.line != nullptr && op.text == c.line) << op.text;
            }
        }
        EXPECT_EQ(shown, c.line != nullptr);
    }
}

// A trick a seat takes with a trump counts in its bubble: its card points of
// this game and the trumps played; from the Side Room (room level 4) up the
// bubble keeps both to itself.
TEST(SchafBubble, ATrickTakenWithATrumpCountsItsPointsAndTrumpsBelowTheSideRoom) {
    ScopedProgramFlags schafkopf(false, false, true);
    for (const int level : {2, 3, 4, 8}) {
        SCOPED_TRACE(level);
        SchafTableFixture f;
        f.schaf.DealHands(kSchafDeal, 3, true);
        ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        f.schaf.game.Deal().roomLevel = int16_t(level);
        ASSERT_EQ(f.schaf.PlayTrick("HA DQ H8 H7"), 1) << "the queen of diamonds, a trump, takes it";
        f.view->SetPhaseValue(kPhasePlay);
        f.view->ShowBubble(4 + 1);
        ASSERT_TRUE(f.view->BubbleShown());
        f.t.port.Forget();
        f.view->DrawBubble();
        const bool hidden = level >= 4;
        EXPECT_TRUE(f.Wrote(hidden ? "Game points:---" : "Game points:14"));
        EXPECT_TRUE(f.Wrote(hidden ? "Trumps:---" : "Trumps:  4/14"));
    }
}

// The player's own place is the table's near edge, just above the bar, under
// his card in the trick: a click there, on every screen size, shows his
// bubble, which in the pub tells his capital and his wager.
TEST(SchafBubble, AClickOnThePlayersOwnPlaceShowsHisBubbleWithTheStakesInThePub) {
    ScopedProgramFlags schafkopf(false, false, true);
    for (const int screen : {kScreen800x600, kScreen640x480, kScreen1024x768}) {
        SCOPED_TRACE(screen);
        SchafTableFixture f(kSchafCalledAce, screen);
        const int storyBefore = gStoryMode;
        gStoryMode = 1;
        f.t.preferences.data.capitalUnits = 412;
        f.t.preferences.data.capitalTenths = 5;
        f.schaf.DealHands(kSchafDeal, 3, true);
        ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        f.view->SetPhaseValue(kPhasePlay);
        const Rect own = f.view->GetLayoutRect(kElementSeatArea);
        const Rect trick = f.view->TrickPlace(0);
        ASSERT_FALSE(IsEmptyRect(trick));
        const int v = (own.top + own.bottom) / 2;
        for (const int h : {(own.left + own.right) / 2, (trick.left + trick.right) / 2}) {
            SCOPED_TRACE(h);
            f.view->HideBubble();
            f.view->OnClick(v, h, false);
            ASSERT_TRUE(f.view->BubbleShown());
            EXPECT_EQ(f.view->BubbleSeat(), 0);
            f.t.port.Forget();
            f.view->DrawBubble();
            EXPECT_TRUE(f.Wrote("Stakes:  412.50 " + std::string(gSchafSettings != nullptr ? gSchafSettings->currencyName : "")));
            bool wager = false;
            for (const auto& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text))
                wager = wager || op.text.rfind("my wager:", 0) == 0;
            EXPECT_TRUE(wager);
        }
        gStoryMode = storyBefore;
    }
}

// ---- The bottom bar ----

// The game line of card play: "Game:", the trump suit's picture before the
// name of a game played with a suit (French suits only), the name with its
// declarer and announcements, the bock round and a claimed rest, and the
// games of the series; during the first trick the declarer's plate names
// his solo, or the caller's the ace he called.
TEST(SchafBottomBar, TheGameLineTellsTheGameItsTrumpsAndTheSeries) {
    ScopedProgramFlags schafkopf(false, false, true);
    struct Case {
        const char* name;
        bool solo;  // a Hearts solo by seat 1; else seat 1 calls the clubs ace
        bool german = false;
        bool firstTrick = true;
        bool bock = false;
        bool claimed = false;
        bool roomView = true;
    };
    const Case cases[] = {
        {"a solo in its first trick", true},
        {"a solo later, in bock, the rest claimed", true, false, false, true, true},
        {"a solo with German suits, the plain table", true, true, true, false, false, false},
        {"a called game in its first trick", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f;
        gGermanSuits = c.german ? 1 : 0;
        f.t.preferences.data.roomView = int16_t(c.roomView ? 1 : 0);
        f.schaf.DealHands(kSchafDeal, 3, true);
        if (c.solo) {
            ASSERT_TRUE(f.schaf.StartSolo(1, kSuitSolo, kHearts));
        } else {
            ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        }
        DealState& deal = f.schaf.game.Deal();
        deal.bockGames = int16_t(c.bock ? 2 : 0);
        deal.pendingFlag = int16_t(c.claimed ? 1 : 0);
        deal.pendingValue = int16_t(c.claimed ? 0 : -1);
        if (!c.firstTrick)
            f.schaf.block().trickNumber = 2;
        f.view->SetPhaseValue(kPhasePlay);
        f.t.port.Forget();
        f.view->DrawGameInfo(0, 0);

        char declarer[kPlayerNameBuffer] = {};
        f.schaf.game.GetPlayerName(declarer, 1);
        const std::string game = c.solo ? (c.german ? f.view->GameNameText(kSuitSolo, kHearts, -1) : "Hearts Solo")
                                        : "Partner Game (Call Clubs)";
        const Rect bar = f.view->GetBottomBarRect();
        const std::vector<RecordingPort::Op> texts = f.t.port.Drawn(RecordingPort::Op::Kind::Text);
        const RecordingPort::Op* lead = TextOp(texts, "Game:");
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->rect.left, bar.left + 7);
        const auto line = std::find_if(texts.begin(), texts.end(),
                                       [&](const RecordingPort::Op& op) { return op.text.rfind(game, 0) == 0; });
        ASSERT_NE(line, texts.end()) << game;
        EXPECT_EQ(line->size, 9);
        EXPECT_NE(line->text.find(std::string("(") + declarer + ")"), std::string::npos) << line->text;
        const std::vector<RecordingPort::Op> trumps = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, 3021);
        if (c.solo && !c.german) {
            ASSERT_EQ(trumps.size(), 1u) << "the hearts picture";
            EXPECT_TRUE(trumps[0].rect.left >= lead->rect.left + f.t.port.StringWidth("Game:") &&
                        trumps[0].rect.right <= line->rect.left)
                << "between the lead and the name";
            EXPECT_TRUE(trumps[0].rect.top >= bar.top && trumps[0].rect.bottom <= bar.bottom);
        } else {
            EXPECT_TRUE(trumps.empty());
        }
        const RecordingPort::Op* bock = TextOp(texts, ", Bock round");
        EXPECT_EQ(bock != nullptr, c.bock);
        if (bock != nullptr) {
            EXPECT_EQ(bock->size, 10);
        }
        EXPECT_EQ(TextOp(texts, ", Rest mine") != nullptr, c.claimed);
        EXPECT_EQ(TextOp(texts, ". Games") != nullptr, c.roomView) << "the series' games";
        const std::string plate = c.solo ? game : "I call Clubs-Ace";
        const auto plates = std::count_if(texts.begin(), texts.end(),
                                          [&](const RecordingPort::Op& op) { return op.text == plate; });
        EXPECT_EQ(plates, c.firstTrick ? 1 : 0) << plate;
    }
    gGermanSuits = 0;
}

// While the cards are dealt and the calling round asks, the bar tells that
// bock rounds run and counts the series' games.
TEST(SchafBottomBar, TheCallingRoundTellsTheBockRoundsAndTheGamesOfTheSeries) {
    for (bool bock : {false, true}) {
        SCOPED_TRACE(bock ? "bock" : "no bock");
        SchafTableFixture f;
        f.schaf.DealHands(kSchafDeal, 3, true);
        f.schaf.game.Deal().bockGames = int16_t(bock ? 3 : 0);
        f.view->SetPhaseValue(kPhaseDealt);
        f.t.port.Forget();
        f.view->Paint(Rect{0, 0, 800, 600});
        const std::vector<RecordingPort::Op> texts = f.t.port.Drawn(RecordingPort::Op::Kind::Text);
        const RecordingPort::Op* note = TextOp(texts, "Bock rounds");
        EXPECT_EQ(note != nullptr, bock);
        if (note != nullptr) {
            EXPECT_EQ(note->rect.left, f.view->GetBottomBarRect().left + 7);
        }
        EXPECT_NE(TextOp(texts, ". Games"), nullptr) << "the question ends with the series' games";
    }
}

// ---- Game names ----

TEST(SchafGameNames, NameTheGameWithItsSuits) {
    SchafTableFixture f;
    struct Case {
        GameKind kind;
        int suit, called;
        std::string expected;
    };
    for (const Case& c : {Case{kCalledGame, kHearts, kClubs, "Partner Game (Call Clubs)"},
                          Case{kSuitSolo, kSpades, -1, "Spades Solo"},
                          Case{kPureSuitSolo, kHearts, -1, "Pure Hearts Solo"},
                          Case{kSuitJacksSolo | kToutFlag, kClubs, -1, "Clubs Jacks Solo Tout"},
                          Case{kQueensSolo, kNoTrumpSuit, -1, "Queens Solo"},
                          Case{kBeg, kNoTrumpSuit, -1, "Beg"}})
        EXPECT_EQ(f.view->GameNameText(c.kind, c.suit, c.called), c.expected);

    bool hasSuit = true;
    EXPECT_EQ(f.view->GameIconIndex(kCalledGame | kPureSuitSolo, hasSuit), 0) << "two kinds at once";
    EXPECT_EQ(f.t.alerts.sink.beeps, 1);
}

// ---- Voices ----

TEST(SchafVoices, NameTheDeclaredGame) {
    SchafTableFixture f;
    struct Case {
        int seat, suit;
        GameKind kind;
        int called;
        bool german;
        int expected;
    };
    const Case cases[] = {
        {1, kHearts, kCalledGame, kSpades, false, 1772},        // the called ace, French
        {1, kHearts, kCalledGame, kClubs, true, 1781},          // ... German
        {2, kHearts, kCalledGame, -1, false, 1605},             // called without an ace
        {2, kSpades, kSuitSolo, -1, false, 1609},
        {2, kSpades, kSuitSolo, -1, true, 0},                   // no German plain suit solo voice
        {3, kClubs, kSuitJacksSolo | kToutFlag, -1, true, 1724},
        {3, kNoTrumpSuit, kKingsSolo | kToutFlag, -1, true, 1637},
        {3, kNoTrumpSuit, kBeg | kToutFlag, -1, false, 0},
        {1, kNoTrumpSuit, kSisterGameKind | kToutFlag, -1, false, 1705},
        {0, kSpades, kSuitSolo, -1, false, 0},                  // the human's own game is not voiced
    };
    for (const Case& c : cases) {
        gGermanSuits = c.german ? 1 : 0;
        EXPECT_EQ(f.view->GameVoice(c.seat, c.suit, c.kind, c.called), c.expected)
            << c.seat << " " << c.kind << " " << c.german;
    }
    gGermanSuits = 0;
    f.schaf.schaf.allPassRule = kAllPassLeaster;
    EXPECT_EQ(f.view->GameVoice(-1, kNoTrumpSuit, kNobodyPlaysFlag, -1), 1789);
}

// ---- The result panel ----

// The caller's game on clubs with seat 3 as his partner, won by them with
// the side's points: the seats' card points and announcements as given.
void WinCalledGame(SchafTableFixture& f, int caller, const std::array<int16_t, 4>& points,
                   std::initializer_list<AnnouncementEntry> announcements, int sidePoints) {
    ASSERT_TRUE(f.schaf.StartCalledGame(caller, kClubs));
    EngineBlock& b = f.schaf.block();
    b.reList[1] = 3;
    std::copy(points.begin(), points.end(), b.cardPoints);
    b.announcementCount = int16_t(announcements.size());
    std::copy(announcements.begin(), announcements.end(), b.announcements);
    GameOutcome& outcome = f.schaf.game.State().outcome;
    outcome.winners[0] = int16_t(caller);
    outcome.winners[1] = 3;
    outcome.winners[2] = -1;
    outcome.cardPoints = int16_t(sidePoints);
}

TEST(SchafResultPanel, NamesTheWinnersAndARowPerSeat) {
    SchafTableFixture f;
    ASSERT_NO_FATAL_FAILURE(WinCalledGame(f, 0, {50, 20, 25, 25}, {AnnouncementEntry{kSchafContra, 1, 1, 0, 1}}, 75));

    f.view->DrawTablePicture(Rect{0, 0, 600, 400});
    std::vector<std::string> texts;
    for (const auto& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text))
        texts.push_back(op.text);
    auto name = [&](int seat) {
        char buffer[kPlayerNameBuffer] = {};
        f.schaf.game.GetPlayerName(buffer, seat);
        return std::string(buffer);
    };
    const std::vector<std::string> heading = {"Won:  ", name(0), " and ", name(3), ".", "Points: 75"};
    ASSERT_GE(texts.size(), heading.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + long(heading.size())), heading);
    const std::vector<std::string> rows = {"Player", "Card Points", "Announce", name(0), "50*",    name(1),
                                           "20",     "Contra",      name(2),    "25",    name(3), "25"};
    const auto box = std::find(texts.begin(), texts.end(), "Player");
    ASSERT_GE(texts.end() - box, long(rows.size()));
    EXPECT_EQ(std::vector<std::string>(box, box + long(rows.size())), rows);
}

// The panel is painted with an empty rectangle: its texts and boxes stand on
// the panel's picture all the same, the point evaluation with a line per
// result line (the pot's value in parentheses, bock rounds doubled) and the
// sum in the currency of the rules, and the fox caught in the box below.
TEST(SchafResultPanel, StandsOnItsPictureWithThePointEvaluation) {
    SchafTableFixture f;
    for (auto [id, width, height] : {std::tuple{3204, 330, 60}, {3205, 330, 80}, {3206, 260, 200}})
        f.t.port.SetPictureSize(id, width, height);
    ASSERT_TRUE(f.schaf.StartCalledGame(0, kClubs));
    std::strcpy(f.schaf.schaf.currencyName, "Taler");
    f.schaf.schaf.foxCaughtRule = 1;
    EngineBlock& b = f.schaf.block();
    b.reList[1] = 3;
    b.extrasCount = 1;
    b.extras[0] = ExtraEntry{3, 1};
    GameOutcome& outcome = f.schaf.game.State().outcome;
    outcome.winners[0] = 0;
    outcome.winners[1] = 3;
    outcome.winners[2] = -1;
    outcome.cardPoints = 75;
    const ResultLine lines[] = {{kSchafLineTariff, 10}, {kSchafLineLaufende, 30}, {2 * 512 + kSchafLinePot, 20},
                                {kSchafLineBock, 0}};
    std::copy(std::begin(lines), std::end(lines), outcome.lines);
    outcome.lineCount = 4;
    outcome.gameValue = 60;

    f.view->DrawTablePicture(Rect{});
    const std::vector<RecordingPort::Op> panels = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, 1504);
    ASSERT_EQ(panels.size(), 1u);
    const Rect panel = panels.front().rect;
    std::vector<std::string> texts;
    for (const auto& op : f.t.port.Drawn(RecordingPort::Op::Kind::Text)) {
        EXPECT_TRUE(op.rect.left >= panel.left && op.rect.left < panel.right && op.rect.top > panel.top &&
                    op.rect.top < panel.bottom)
            << op.text << " at " << op.rect.left << "," << op.rect.top;
        texts.push_back(op.text);
    }
    for (int box : {3204, 3205, 3206}) {
        const std::vector<RecordingPort::Op> drawn = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, box);
        ASSERT_EQ(drawn.size(), 1u) << box;
        EXPECT_TRUE(RectsOverlap(drawn.front().rect, panel) && drawn.front().rect.bottom <= panel.bottom) << box;
    }
    const std::vector<std::string> evaluation = {"Point evaluation of winner(s)",
                                                 "Num.",
                                                 "wins",
                                                 "10",
                                                 "Laufende",
                                                 "30",
                                                 "(Pot)",
                                                 "(20)",
                                                 "Bock rounds",
                                                 "2 *",
                                                 "Sum:",
                                                 "Taler 60"};
    const auto first = std::find(texts.begin(), texts.end(), evaluation.front());
    ASSERT_GE(texts.end() - first, long(evaluation.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + long(evaluation.size())), evaluation);
    char fox[kPlayerNameBuffer] = {};
    f.schaf.game.GetPlayerName(fox, 3);
    const std::vector<std::string> foxBox = {"Extra points", "Who won?", "Caught Trumps Ace (Fox)", fox};
    ASSERT_GE(texts.size(), foxBox.size());
    EXPECT_EQ(std::vector<std::string>(texts.end() - long(foxBox.size()), texts.end()), foxBox);
}

// Each line of the point evaluation reads as the game played scores it:
// the Laufende of a game played Tout or as "You" say so, those of any other
// game do not; the fox caught has its row only where catching it scores.
TEST(SchafResultPanel, NamesEachLineForTheGamePlayed) {
    struct Case {
        const char* name;
        bool solo;
        GameKind kind;
        bool foxRule;
        const char* laufende;
        bool foxRow;
    };
    const Case cases[] = {
        {"called game", false, kCalledGame, false, "Laufende", false},
        {"called game, the fox scoring", false, kCalledGame, true, "Laufende", true},
        {"suit solo", true, kSuitSolo, true, "Laufende", false},
        {"suit solo Tout", true, kSuitSolo | kToutFlag, false, "Laufende bei Tout/Sie", false},
        {"You", true, kSie, false, "Laufende bei Tout/Sie", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f;
        f.schaf.schaf.foxCaughtRule = int16_t(c.foxRule ? 1 : 0);
        if (c.solo) {
            ASSERT_TRUE(f.schaf.StartSolo(1, KindOf(c.kind), kHearts));
        } else {
            ASSERT_TRUE(f.schaf.StartCalledGame(1, kClubs));
        }
        f.schaf.block().gameKind = c.kind;
        GameOutcome& outcome = f.schaf.game.State().outcome;
        outcome.winners[0] = 1;
        outcome.winners[1] = outcome.winners[2] = -1;
        outcome.lines[0] = ResultLine{kSchafLineTariff, 50};
        outcome.lines[1] = ResultLine{kSchafLineLaufende, 30};
        outcome.lineCount = 2;

        f.view->DrawTablePicture(Rect{0, 0, 600, 400});
        EXPECT_TRUE(f.Wrote(c.laufende));
        for (const char* other : {"Laufende", "Laufende bei Tout/Sie"}) {
            if (std::string(other) != c.laufende) {
                EXPECT_FALSE(f.Wrote(other));
            }
        }
        EXPECT_EQ(f.Wrote("Caught Trumps Ace (Fox)"), c.foxRow);
        EXPECT_EQ(f.Wrote("Extra points"), c.foxRow) << "the box of the fox";
    }
}

// The texts of the result panel with where each was drawn.
std::vector<RecordingPort::Op> PanelTexts(SchafTableFixture& f) {
    return f.t.port.Drawn(RecordingPort::Op::Kind::Text);
}


// On every screen the score box stands on the panel and each row keeps its
// columns apart: the card points end before the announcement, which stands
// under its heading.
TEST(SchafResultPanel, KeepsTheScoreBoxsColumnsApartOnEveryScreen) {
    struct Case {
        const char* name;
        int screen;
    };
    const Case cases[] = {{"640x480", kScreen640x480}, {"800x600", kScreen800x600}, {"1024x768", kScreen1024x768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f(kSchafCalledAce, c.screen);
        for (auto [id, width, height] :
             {std::tuple{1504, 620, 320}, {3204, 330, 60}, {3205, 330, 80}, {3206, 260, 200}})
            f.t.port.SetPictureSize(id, width, height);
        ASSERT_NO_FATAL_FAILURE(WinCalledGame(
            f, 1, {15, 100, 0, 5},
            {AnnouncementEntry{kSchafContra, 0, 1, 0, 1}, AnnouncementEntry{kSchafRe, 1, 1, 0, 1}}, 105));

        f.view->DrawTablePicture(Rect{});
        const std::vector<RecordingPort::Op> panels = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, 1504);
        const std::vector<RecordingPort::Op> boxes = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, 3205);
        ASSERT_EQ(panels.size(), 1u);
        ASSERT_EQ(boxes.size(), 1u);
        const Rect panel = panels.front().rect;
        const Rect box = boxes.front().rect;
        EXPECT_TRUE(box.left >= panel.left && box.right <= panel.right && box.top >= panel.top &&
                    box.bottom <= panel.bottom);
        const std::vector<RecordingPort::Op> texts = PanelTexts(f);
        const RecordingPort::Op* heading = TextOp(texts, "Announce");
        ASSERT_NE(heading, nullptr);
        struct Row {
            const char* points;
            const char* announcement;
        };
        for (Row row : {Row{"15", "Contra"}, Row{"100*", "Re"}}) {
            const RecordingPort::Op* value = TextOp(texts, row.points);
            const RecordingPort::Op* said = TextOp(texts, row.announcement);
            ASSERT_NE(value, nullptr) << row.points;
            ASSERT_NE(said, nullptr) << row.announcement;
            EXPECT_EQ(value->rect.top, said->rect.top) << "one row";
            EXPECT_LT(value->rect.left + f.t.port.StringWidth(row.points), said->rect.left - 8)
                << row.points << " runs into " << row.announcement;
            EXPECT_EQ(said->rect.left, heading->rect.left) << row.announcement << " under its heading";
            EXPECT_LE(said->rect.left + f.t.port.StringWidth(row.announcement), box.right);
            EXPECT_TRUE(value->rect.top > box.top && value->rect.top < box.bottom);
        }
    }
}

// Ramsch and Leaster name the seat that lost or won them, and no fox is
// caught in them; a deal nobody played under the other rules is a new deal.
TEST(SchafResultPanel, HeadsADealNobodyPlayedByTheAllPassRule) {
    struct Case {
        const char* name;
        int rule;
        int seat;  // the seat listed first; -1 none
        int line;  // its result line
        std::vector<std::string> heading;
    };
    char names[4][kPlayerNameBuffer] = {};
    {
        SchafTableFixture f;
        for (int seat = 0; seat < 4; ++seat)
            f.schaf.game.GetPlayerName(names[seat], seat);
    }
    const Case cases[] = {
        {"Ramsch", kAllPassRamsch, 2, kSchafLineLostRamsch, {"Lost: ", names[2], " with a ", "Ramsch", "."}},
        {"RamschShotTheMoon", kAllPassRamsch, 1, kSchafLineShotTheMoon,
         {"Won: ", names[1], " with a ", "Shot the moon.", "."}},
        {"Leaster", kAllPassLeaster, 3, kSchafLineWonLeaster, {"Won: ", names[3], " with a ", "Leaster", "."}},
        {"NewDeal", kAllPassNewDeal, -1, -1, {"No one wanted to play.  New Deal!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f;
        f.schaf.schaf.allPassRule = int16_t(c.rule);
        f.schaf.schaf.foxCaughtRule = 1;
        EngineBlock& b = f.schaf.block();
        b.gameKind = c.rule == kAllPassNewDeal ? kNobodyPlaysFlag : kNobodyPlaysFlag | kCalledGame;
        b.extrasCount = 1;
        b.extras[0] = ExtraEntry{3, 1};
        GameOutcome& outcome = f.schaf.game.State().outcome;
        outcome.winners[0] = int16_t(c.seat);
        outcome.winners[1] = outcome.winners[2] = -1;
        if (c.line >= 0) {
            outcome.lines[0] = ResultLine{int16_t(c.line), 30};
            outcome.lineCount = 1;
        }

        f.view->DrawTablePicture(Rect{0, 0, 600, 400});
        std::vector<std::string> texts;
        for (const auto& op : PanelTexts(f))
            texts.push_back(op.text);
        ASSERT_GE(texts.size(), c.heading.size());
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + long(c.heading.size())), c.heading);
        EXPECT_FALSE(f.Wrote("Caught Trumps Ace (Fox)"));
        EXPECT_FALSE(f.Wrote("Points: 0")) << "no points line";
    }
}

// Every seat passes and the rules give a new deal: the result says nobody
// played, lists no seat and moves nobody's balance; the deal is no Ramsch.
TEST(SchafResultPanel, ADealEverySeatPassedUnderTheNewDealRuleScoresNothing) {
    SchafTableFixture f;
    f.schaf.schaf.allPassRule = kAllPassNewDeal;
    f.schaf.DealHands(kSchafDeal, 3, true);  // the human leads; no seat wishes a game
    f.view->SetPhaseValue(kPhaseDealt);
    f.view->OnCommand(kSchafItemPass);
    if (f.view->Phase() == kPhaseDealt)
        f.view->OnCommand(kSchafItemContinue);
    ASSERT_EQ(f.view->Phase(), kPhaseGameOver) << "a new deal";
    const GameOutcome& outcome = f.schaf.game.State().outcome;
    for (int16_t seat : outcome.winners)
        EXPECT_EQ(seat, -1);
    EXPECT_EQ(outcome.gameValue, 0);
    const ScoreListHead& head = ScoreHead(static_cast<const void*>(f.schaf.game.ScoreList()));
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(head.totals[seat], 0) << "seat " << seat;
    f.t.port.Forget();
    f.view->DrawTablePicture(Rect{0, 0, 600, 400});
    EXPECT_TRUE(f.Wrote("No one wanted to play.  New Deal!"));
    EXPECT_FALSE(f.Wrote("lost Ramsch"));
    EXPECT_FALSE(f.Wrote("Jungfrau"));
}

TEST(SchafResultPanel, SaysSoWhenNobodyPlayed) {
    SchafTableFixture f;
    GameOutcome& outcome = f.schaf.game.State().outcome;
    outcome.winners[0] = outcome.winners[1] = outcome.winners[2] = -1;
    f.schaf.block().gameKind = kCalledGame;
    f.view->DrawTablePicture(Rect{0, 0, 600, 400});
    EXPECT_TRUE(f.Wrote("No one wanted to play.  New Deal!"));
    EXPECT_FALSE(f.Wrote("Player")) << "no score box without a winner";
}

}  // namespace

// ---- The pictures at the foot of the hand ----

// The right picture gives way to the box of the calling round's question
// where that box stands beside the hand: the question box on the large
// screen; the game list's box and the smaller screens' boxes stand in the
// play area and leave it.
TEST(SchafTableDrawing, TheHandsFootPicturesStandBesideItsRowAndGiveWayToTheQuestionBox) {
    struct Case {
        const char* name;
        int phase;
        bool fullSize;
        bool left, right;
        int state = kCallStateAsk;
        int screen = kScreen1024x768;
    };
    const Case cases[] = {
        {"card play", kPhasePlay, false, true, true},
        {"calling round", kPhaseDealt, false, true, false},
        {"calling round, 800x600", kPhaseDealt, false, true, true, kCallStateAsk, kScreen800x600},
        {"the game list", kPhaseBidding, false, true, true, kCallStateCompare},
        {"the called ace", kPhaseBidding, false, true, true, kCallStateHumanCalls},
        {"the continue panel", kPhaseBidding, false, true, false, kCallStateComputersSettle},
        {"game over", kPhaseGameOver, false, false, false},
        {"full-size hand", kPhasePlay, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchafTableFixture f(kSchafCalledAce, c.screen);
        f.t.port.SetPictureSize(kSchafDecorationLeft, 100, 140);  // as the program's pictures
        f.t.port.SetPictureSize(kSchafDecorationRight, 110, 150);
        f.t.preferences.data.fullSizeCards = int16_t(c.fullSize ? 1 : 0);
        f.view->Layout(false);
        f.view->SetPhaseValue(c.phase);
        f.schaf.game.SetCallState(c.state);
        f.t.port.Forget();
        f.view->Paint(Rect{0, 0, 1024, 768});
        const std::vector<RecordingPort::Op> left = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, kSchafDecorationLeft);
        const std::vector<RecordingPort::Op> right = f.t.port.Drawn(RecordingPort::Op::Kind::Picture, kSchafDecorationRight);
        ASSERT_EQ(left.size(), c.left ? 1u : 0u);
        ASSERT_EQ(right.size(), c.right ? 1u : 0u);
        const Rect bounds = f.view->GetBounds();
        const Rect& first = f.view->HandPlace(0);
        const Rect& fourth = f.view->HandPlace(3);
        if (c.left) {
            const Rect& r = left[0].rect;
            EXPECT_EQ(r.top, first.top + 10);
            EXPECT_LE(r.right, first.left) << "clear of the hand";
            EXPECT_LE(std::abs((r.left - bounds.left) - (first.left - r.right)), 1) << "centred in the space";
        }
        if (c.right) {
            const Rect& r = right[0].rect;
            EXPECT_EQ(r.top, first.top + 10);
            EXPECT_GE(r.left, fourth.right) << "clear of the hand";
            EXPECT_LE(std::abs((r.left - fourth.right) - (bounds.right - r.right)), 1) << "centred in the space";
        }
    }
}
