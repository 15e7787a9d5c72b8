// The Doppelkopf table's later reservation rounds over a real session: the
// game box and its choices, the solo round, the card-exchange offers and the
// human's choice of the cards he gives back, and the keys and mouse buttons
// that press the buttons of each phase and state.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "records/rules_records.h"
#include "toolbox/geometry.h"
#include "toolbox/random.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/table_items.h"
#include "views/testing/table_fixture.h"

namespace {

// Deals of the table's New Deal under house rules with the card exchange and
// a throw-in for four kings or four nines (the seeds are found once; each
// test first checks that its deal brings the situation it needs).
constexpr uint32_t kHumanAloneSeed = 213;     // the human may throw in and exchange; nobody else reserves
constexpr uint32_t kMarriageHandSeed = 23;    // the human holds both club queens
constexpr uint32_t kSoloRoundSeed = 5;        // a computer seat reserves too: the solo round
constexpr uint32_t kSoloRoundOtherSeed = 143; // ... and the human has a throw-in and an exchange hand
constexpr uint32_t kPovertySeed = 116;        // seat 3 is poor; dealt by seat 2 the human is asked first
constexpr uint32_t kUntakenPovertySeed = 155; // dealt by seat 2: a poor seat whose cards nobody takes up
constexpr uint32_t kQuietSeed = 1;

void UseHouseRules(TableFixture& t) {
    DokoSettings& r = t.table.rules;
    r.cardExchange = 1;
    r.throwInRule = 1;
    r.throwInCombination = 0;
    r.throwInKings = 4;
    r.throwInNines = 4;
}

// Deals with New Deal; the dealer is given, the cards come from the seed.
void Deal(TableFixture& t, uint32_t seed, int dealer = 1) {
    t.game.Deal().dealer = int16_t((dealer + 3) % 4);
    SeedRandom(seed);
    t.view->OnCommand(kItemNewDeal);
    ASSERT_EQ(t.view->Phase(), kPhaseDealt);
}

// Answers the first round and presses Continue when the table asks for it.
void AnswerFirstRound(TableFixture& t, bool reservation) {
    t.view->OnCommand(reservation ? kItemReservation : kItemPass);
    if (t.view->Phase() == kPhaseDealt && t.port.ItemUsable(kTableWindow, kItemContinue))
        t.view->OnCommand(kItemContinue);
}

std::vector<std::string> ComboEntries(TableFixture& t) { return t.port.ItemOf(kTableWindow, kItemGameCombo).entries; }

void SelectEntry(TableFixture& t, const std::string& text) {
    const std::vector<std::string> entries = ComboEntries(t);
    const auto at = std::find(entries.begin(), entries.end(), text);
    ASSERT_NE(at, entries.end()) << text;
    t.port.SelectComboEntry(kTableWindow, kItemGameCombo, int(at - entries.begin()) + 1);
    t.view->OnCommand(kItemGameCombo);
}

// A click on a suit button: the button checks itself, the table keeps the others unchecked.
void ClickSuit(TableFixture& t, int suit) {
    t.port.CheckItem(kTableWindow, kItemDiamonds + suit, true);
    t.view->OnCommand(kItemDiamonds + suit);
}

bool Wrote(TableFixture& t, const std::string& text) {
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Text))
        if (op.text == text)
            return true;
    return false;
}

std::vector<std::string> AlertTexts(TableFixture& t) {
    std::vector<std::string> texts;
    for (const auto& a : t.alerts.sink.alerts)
        texts.push_back(a.text);
    return texts;
}

// ---- Where the boxes lie ----

// The items of the table window at the places and sizes of its template
// (dialog units x, y, width, height), in pixels of the dialog font the
// program gets: 6 by 13 per 4 by 8 units. A drop-down list is as tall as
// its closed field.
void UseTemplateItemRects(TableFixture& t) {
    struct Item {
        int id, x, y, width, height;
    };
    static constexpr Item kItems[] = {
        {kItemContinue, 33, 132, 53, 11},       {kItemPass, 35, 118, 48, 11},
        {kItemReservation, 35, 104, 48, 11},    {kItemFirstRoundAnchor, 13, 90, 75, 9},
        {kItemGameQuestionAnchor, 112, 96, 105, 8}, {kItemDiamonds, 165, 106, 45, 10},
        {kItemDiamonds + 1, 165, 117, 45, 10},  {kItemDiamonds + 2, 165, 128, 45, 10},
        {kItemClubs, 165, 139, 45, 10},         {kItemReady, 108, 137, 53, 11},
        {kItemContinueLater, 255, 131, 53, 11}, {kItemNo, 261, 117, 40, 11},
        {kItemYes, 261, 103, 40, 11},           {kItemLaterRoundAnchor, 235, 89, 106, 9},
        {kItemGameCombo, 109, 151, 97, 13},
    };
    auto h = [](int units) { return (units * 6 + 2) / 4; };
    auto v = [](int units) { return (units * 13 + 4) / 8; };
    for (const Item& i : kItems)
        t.port.ItemOf(kTableWindow, i.id).rect = Rect{h(i.x), v(i.y), h(i.x + i.width), v(i.y + i.height)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(QuestionBoxes, OnEveryScreenTheBoxesHoldTheirItemsAndCoverNeitherTheHandNorTheSeats) {
    struct Case {
        int screen;
        bool oneRow;
    };
    const Case cases[] = {{kScreen800x600, false}, {kScreen800x600, true},   {kScreen640x480, false},
                          {kScreen640x480, true},  {kScreen1024x768, false}, {kScreen1024x768, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.oneRow ? " one row" : " two rows"));
        TableFixture t(c.screen, c.oneRow);
        UseTemplateItemRects(t);
        t.OpenTable();
        Deal(t, kQuietSeed);
        DokoTableView& view = *t.view;
        const Rect question = view.GetQuestionBoxRect();
        const Rect choice = view.GetChoiceBoxRect();
        const Rect client = t.port.ClientRect(kTableWindow);
        const int size = ScreenSizeIndex(c.screen);
        for (const Rect& box : {question, choice}) {
            EXPECT_TRUE(Inside(box, client));
            for (int i = 0; i < kHandPlaces; ++i)
                EXPECT_FALSE(RectsOverlap(box, view.HandPlace(i))) << "hand place " << i;
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_FALSE(RectsOverlap(box, view.TrickPlace(seat))) << "trick place of seat " << seat;
                EXPECT_FALSE(RectsOverlap(box, LayoutElement(kElementSeatPlate + seat, size))) << "seat " << seat;
                EXPECT_FALSE(RectsOverlap(box, LayoutElement(kElementNamePlate + seat, size))) << "seat " << seat;
                EXPECT_FALSE(RectsOverlap(box, LayoutElement(kElementLargeNamePlate + seat, size)))
                    << "seat " << seat;
            }
        }
        auto expectInside = [&](std::initializer_list<int> items, const Rect& box) {
            for (int id : items)
                EXPECT_TRUE(Inside(t.port.ItemRect(kTableWindow, id), box)) << "item " << id;
        };
        expectInside({kItemFirstRoundAnchor, kItemReservation, kItemPass, kItemContinue}, question);
        view.ShowSoloQuestion();
        expectInside({kItemLaterRoundAnchor, kItemYes, kItemNo, kItemContinueLater}, question);
        view.ShowGameChoice(false);
        expectInside({kItemGameQuestionAnchor, kItemDiamonds, kItemDiamonds + 1, kItemDiamonds + 2, kItemClubs,
                      kItemReady, kItemGameCombo},
                     choice);
    }
}

// ---- The game box ----

TEST(GameChoice, TheBoxOffersTheAllowedGamesAndTheHandsOwnChoices) {
    struct Case {
        const char* name;
        uint32_t seed;
        bool forced;
        std::vector<std::string> entries;
    };
    const std::vector<std::string> allowed = {"***", "Suit Solo", "Jacks Solo", "Queens Solo", "Ace Solo"};
    auto with = [&](std::vector<std::string> more, bool marriage = false) {
        std::vector<std::string> e = allowed;
        if (marriage)
            e.insert(e.begin() + 1, "1st Trick (Marriage)");
        e.insert(e.end(), more.begin(), more.end());
        return e;
    };
    const Case cases[] = {
        {"throw-in and exchange hand", kHumanAloneSeed, false, with({"Throw (Kings & 9)", "Card Exchange"})},
        {"a game forced by the series limit", kHumanAloneSeed, true, with({})},
        {"both club queens", kMarriageHandSeed, false, with({"Throw (Kings & 9)"}, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture t;
        UseHouseRules(t);
        t.OpenTable();
        Deal(t, c.seed);
        t.game.Deal().forcedGame = c.forced ? 1 : 0;
        AnswerFirstRound(t, true);
        ASSERT_EQ(t.view->Phase(), kPhaseBidding);
        ASSERT_GE(t.game.State().reservationState, kReservationHumanChooses);
        EXPECT_EQ(ComboEntries(t), c.entries);
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemReady));
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemGameCombo));
        EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemDiamonds)) << "no suit for \"***\"";
        EXPECT_FALSE(t.port.ItemVisible(kTableWindow, kItemPass));
        // The combo box sits in the choice box, and the question is written there.
        const Rect box = t.view->GetChoiceBoxRect();
        const Rect combo = t.port.ItemRect(kTableWindow, kItemGameCombo);
        EXPECT_EQ(combo.left, box.left + 10);
        EXPECT_EQ(combo.bottom, box.bottom - 9);
        t.view->Paint(Rect{});
        EXPECT_TRUE(Wrote(t, "What do you play?"));
    }
}

TEST(GameChoice, EachEntryReadsAsItsGameAndASuitGameWantsItsSuit) {
    TableFixture t;
    UseHouseRules(t);
    t.table.rules.allowedSolos = 0x3FFF;  // every kind
    t.OpenTable();
    Deal(t, kMarriageHandSeed);
    AnswerFirstRound(t, true);
    ASSERT_GE(t.game.State().reservationState, kReservationHumanChooses);
    struct Expected {
        const char* text;
        int suit;  // -1: the suit button's
        int32_t kind;
    };
    const Expected games[] = {
        {"1st Trick (Marriage)", kDiamonds, kMarriage},   {"Suit Solo", -1, kSuitSolo},
        {"straight Suit Solo", -1, kPureSuitSolo},        {"Jacks Solo", kNoTrumpSuit, kJacksSolo},
        {"Queens Solo", kNoTrumpSuit, kQueensSolo},       {"Suit Jacks Solo", -1, kSuitJacksSolo},
        {"Suit Queens Solo", -1, kSuitQueensSolo},        {"Ace Solo", kNoTrumpSuit, kAceSolo},
        {"Jacks Kings Solo", kNoTrumpSuit, kJacksKingsSolo}, {"Queens Jacks Solo", kNoTrumpSuit, kQueensJacksSolo},
        {"Jacks Queens Solo", kNoTrumpSuit, kJacksQueensSolo}, {"Kings Solo", kNoTrumpSuit, kKingsSolo},
        {"Q-J-K Solo", kNoTrumpSuit, kQueensJacksKingsSolo}, {"Throw (Kings & 9)", kNoTrumpSuit, kThrowInFlag},
    };
    int suit = 0;
    int trumpSuit = -1;
    int32_t kind = 0;
    SelectEntry(t, "***");
    EXPECT_FALSE(t.view->ReadGameCombo(trumpSuit, kind));
    for (const Expected& g : games) {
        SCOPED_TRACE(g.text);
        SelectEntry(t, "***");  // a game without a suit unchecks the suits
        SelectEntry(t, g.text);
        const bool suitGame = g.suit == -1;
        EXPECT_EQ(t.port.ItemEnabled(kTableWindow, kItemDiamonds + kHearts), suitGame);
        if (suitGame) {
            EXPECT_FALSE(t.view->ReadGameCombo(trumpSuit, kind)) << "no suit checked yet";
            suit = (suit + 1) % 4;
            ClickSuit(t, suit);
            ClickSuit(t, (suit + 1) % 4);  // the last click counts: one suit at a time
            ClickSuit(t, suit);
            for (int other = 0; other < 4; ++other)
                EXPECT_EQ(t.port.ItemChecked(kTableWindow, kItemDiamonds + other), other == suit);
        }
        ASSERT_TRUE(t.view->ReadGameCombo(trumpSuit, kind));
        EXPECT_EQ(trumpSuit, suitGame ? suit : g.suit);
        EXPECT_EQ(kind, g.kind);
    }
}

TEST(GameChoice, ReadyBeepsUntilAGameIsChosenAndThenPlaysTheSolo) {
    TableFixture t;
    UseHouseRules(t);
    t.OpenTable();
    Deal(t, kHumanAloneSeed);
    AnswerFirstRound(t, true);
    ASSERT_GE(t.game.State().reservationState, kReservationHumanChooses);
    t.view->OnCommand(kItemReady);
    EXPECT_EQ(t.alerts.sink.beeps, 1) << "\"***\" is no game";
    SelectEntry(t, "Suit Solo");
    t.view->OnCommand(kItemReady);
    EXPECT_EQ(t.alerts.sink.beeps, 2) << "a suit solo without its suit";
    EXPECT_EQ(t.view->Phase(), kPhaseBidding);
    ClickSuit(t, kHearts);
    t.view->OnCommand(kItemReady);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    const EngineBlock& b = t.game.Player().Block();
    EXPECT_EQ(b.gameKind & 0x23FFF, kSuitSolo);
    EXPECT_EQ(b.trumpSuit, kHearts);
    EXPECT_EQ(b.declarer, 0);
    EXPECT_FALSE(t.port.ItemVisible(kTableWindow, kItemGameCombo));
}

TEST(GameChoice, TheHumansThrowInEndsTheDealAsAThrowIn) {
    TableFixture t;
    UseHouseRules(t);
    t.OpenTable();
    Deal(t, kHumanAloneSeed);
    AnswerFirstRound(t, true);
    SelectEntry(t, "Throw (Kings & 9)");
    t.view->OnCommand(kItemReady);
    EXPECT_EQ(t.view->Phase(), kPhaseGameOver);
    EXPECT_EQ(t.game.State().reservationState, kReservationThrowIn);
    EXPECT_EQ(t.game.Deal().throwInSeat, 0);
    EXPECT_TRUE(t.port.ItemVisible(kTableWindow, kItemNewDeal));
}

// ---- The solo round ----

TEST(SoloRound, NoIsOfferedOnlyToAHandWithSomethingElseToSay) {
    for (uint32_t seed : {kSoloRoundSeed, kSoloRoundOtherSeed}) {
        SCOPED_TRACE(seed);
        TableFixture t;
        UseHouseRules(t);
        t.OpenTable();
        Deal(t, seed);
        AnswerFirstRound(t, true);
        ASSERT_EQ(t.view->Phase(), kPhaseBidding);
        ASSERT_EQ(t.game.State().reservationState, kReservationSoloRound);
        const bool other = t.game.IsSeatMarked(0) || t.game.Player().ThrowInCheck(0) || t.game.AskAiSeatOption(0);
        EXPECT_EQ(other, seed == kSoloRoundOtherSeed);
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemYes));
        EXPECT_EQ(t.port.ItemUsable(kTableWindow, kItemNo), other);
        EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemContinueLater));
        const Rect box = t.view->GetQuestionBoxRect();
        const Rect anchor = t.port.ItemRect(kTableWindow, kItemLaterRoundAnchor);
        EXPECT_EQ(anchor.right, box.right - 9);
        EXPECT_EQ(anchor.top, box.top + 9);
        t.view->Paint(Rect{});
        EXPECT_TRUE(Wrote(t, "Do you play Solo?"));
        // Yes: the human chooses his solo.
        t.view->OnCommand(kItemYes);
        EXPECT_EQ(t.view->Phase(), kPhaseBidding);
        EXPECT_GE(t.game.State().reservationState, kReservationHumanChooses);
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemReady));
    }
}

TEST(SoloRound, AfterTheHumansNoTheSeatsBehindHimAnswerAndTheGameGoesOn) {
    TableFixture t;
    UseHouseRules(t);
    t.OpenTable();
    Deal(t, kSoloRoundOtherSeed);
    AnswerFirstRound(t, true);
    ASSERT_EQ(t.game.State().reservationState, kReservationSoloRound);
    t.services.sounds.clear();
    t.view->OnCommand(kItemNo);
    // Either a seat behind him announced its solo and play began, or Continue waits.
    if (t.view->Phase() == kPhaseBidding) {
        EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinueLater));
        EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemYes));
        EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemNo));
        t.view->OnCommand(kItemContinueLater);
    }
    EXPECT_NE(t.view->Phase(), kPhaseDealt);
    for (const auto& s : t.services.sounds)
        EXPECT_TRUE(s.event == 1640 || s.event == 1641 || s.seat == -1) << s.event;
}

// ---- The card exchange ----

struct Exchange {
    TableFixture t;
    Exchange() {
        UseHouseRules(t);
        t.OpenTable();
    }
    // Deals the poor seat's deal and answers up to the human's question.
    void ToTheOffer() {
        Deal(t, kPovertySeed, 2);  // the poor seat answers first
        AnswerFirstRound(t, false);
        ASSERT_EQ(t.view->Phase(), kPhaseBidding);
        ASSERT_EQ(t.game.State().reservationState, kReservationExchange);
    }
    // Takes the cards up: the human chooses the cards he gives back.
    void TakeUp() {
        ToTheOffer();
        t.view->OnCommand(kItemYes);
        ASSERT_EQ(t.view->Phase(), kPhaseExchange);
    }
    int PlaceOf(bool trump) {
        const std::vector<int> hand = t.Hand();
        for (int i = 0; i < kHandPlaces; ++i)
            if (IsCard(hand[size_t(i)]) && t.game.Player().IsTrump(hand[size_t(i)]) == trump &&
                std::find(chosen.begin(), chosen.end(), i) == chosen.end())
                return i;
        return -1;
    }
    void Click(int code) {
        const Rect r = code <= kHandPlaces ? t.view->VisiblePlace(code - 1) : t.view->ExchangePlace(code - 13);
        const Point p{(r.top + r.bottom) / 2, r.left + 3};
        ASSERT_EQ(t.view->HitTest(p.v, p.h), code);
        t.view->OnClick(p.v, p.h, false);
    }
    std::vector<int> chosen;
};

TEST(CardExchange, ThePoorSeatIsNamedAndTheHumanWhoTakesTheCardsGivesBackNonTrumpsFirst) {
    Exchange x;
    TableFixture& t = x.t;
    x.ToTheOffer();
    const int poor = t.game.Deal().povertySeat;
    EXPECT_EQ(poor, 3);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemYes));
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemNo));
    EXPECT_NE(std::find(t.services.sounds.begin(), t.services.sounds.end(), RecordingTableServices::Sound{1648, 3}),
              t.services.sounds.end());
    t.view->Paint(Rect{});
    EXPECT_TRUE(Wrote(t, "Pick up the cards?"));
    EXPECT_TRUE(Wrote(t, "Card Exchange"));

    t.view->OnCommand(kItemYes);
    ASSERT_EQ(t.view->Phase(), kPhaseExchange);
    const int n = t.game.Deal().povertyTrumps;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 4);
    EXPECT_TRUE(t.port.ItemVisible(kTableWindow, kItemContinueLater));
    EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemContinueLater));
    t.port.Forget();
    t.view->Paint(Rect{});
    EXPECT_TRUE(Wrote(t, "Please select the exact number (non trumps first)."));

    // A trump, or a card of the exchange, while non-trumps are left: a beep.
    x.Click(x.PlaceOf(true) + 1);
    x.Click(13);
    EXPECT_EQ(t.alerts.sink.beeps, 2);
    // Non-trumps are chosen and crossed out; one taken back frees its place.
    for (int i = 0; i < n; ++i) {
        x.chosen.push_back(x.PlaceOf(false));
        x.Click(x.chosen.back() + 1);
    }
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinueLater));
    x.Click(x.chosen.front() + 1);
    EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemContinueLater));
    t.port.Forget();
    x.Click(x.chosen.front() + 1);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinueLater));
    // Each chosen place carries its cross: two lines of pen size 2 from its corners.
    const Rect& first = t.view->VisiblePlace(x.chosen.front());
    int crosses = 0;
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Line))
        crosses += op.penSize == 2 && op.rect.left == first.left && op.rect.top == first.top;
    EXPECT_EQ(crosses, 1);
    // One more is one too many: nothing changes.
    x.Click(x.PlaceOf(false) + 1);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinueLater));

    std::vector<int> given;
    for (int place : x.chosen)
        given.push_back(t.Hand()[size_t(place)]);
    t.view->OnCommand(kItemContinueLater);
    ASSERT_EQ(t.view->Phase(), kPhasePlay);
    EXPECT_EQ(t.game.Player().Block().exchangeFlag, 1);
    EXPECT_EQ(t.game.Deal().exchangePartner, 0);
    uint8_t poorHand[kHandPlaces];
    t.game.GetSeatHand(poorHand, poor);
    for (int card : given)
        EXPECT_NE(std::find(poorHand, poorHand + kHandPlaces, card), poorHand + kHandPlaces) << card;
}

// On the large screen the question box lies in the hand's corner: once the
// human has taken the cards, the answered question is cleared from there.
// Nobody takes up the poor seat's cards: under the house rule that forgets
// the exchange a normal game follows, and the table says why; under the
// other the deal ends as an exchange nobody took up, and the board says it.
TEST(CardExchange, APovertyNobodyTakesUpIsToldBeforeTheNormalGame) {
    for (int forget : {1, 0}) {
        Exchange e;
        e.t.table.rules.noPickRule = int16_t(forget);
        Deal(e.t, kUntakenPovertySeed, 2);
        AnswerFirstRound(e.t, false);
        ASSERT_EQ(e.t.game.State().reservationState, kReservationExchange);
        e.t.alerts.sink.alerts.clear();
        e.t.view->OnCommand(kItemNo);
        if (e.t.view->Phase() == kPhaseBidding && e.t.port.ItemUsable(kTableWindow, kItemContinueLater))
            e.t.view->OnCommand(kItemContinueLater);
        if (forget == 1) {
            ASSERT_EQ(e.t.view->Phase(), kPhasePlay);
            EXPECT_EQ(e.t.game.Player().Block().gameKind, kNormalGame);
            EXPECT_EQ(AlertTexts(e.t), std::vector<std::string>{"No one wanted to pick up the cards."});
        } else {
            ASSERT_EQ(e.t.view->Phase(), kPhaseGameOver);
            EXPECT_TRUE(AlertTexts(e.t).empty());
            e.t.port.Forget();
            e.t.view->Paint(Rect{});
            std::string all;
            for (const auto& op : e.t.port.Drawn(RecordingPort::Op::Kind::Text))
                all += op.text;
            EXPECT_NE(all.find(" announced 'Card Exchange,' but no one picked them up."), std::string::npos) << all;
        }
    }
}

TEST(CardExchange, OnTheLargeScreenTakingTheCardsClearsTheQuestionFromTheHandsCorner) {
    TableFixture t(kScreen1024x768);
    UseHouseRules(t);
    t.OpenTable();
    Deal(t, kPovertySeed, 2);
    AnswerFirstRound(t, false);
    ASSERT_EQ(t.game.State().reservationState, kReservationExchange);
    const Rect box = t.view->GetQuestionBoxRect();
    const Rect hand = t.view->VisiblePlace(0);
    ASSERT_GE(box.top, hand.top) << "the box lies beside the hand, below the table area";
    t.port.WindowOf(kTableWindow).invalidated.clear();
    t.port.Forget();
    t.view->OnCommand(kItemYes);
    ASSERT_EQ(t.view->Phase(), kPhaseExchange);
    bool cleared = false;
    for (const Rect& r : t.port.WindowOf(kTableWindow).invalidated)
        cleared = cleared || Inside(box, r);
    EXPECT_TRUE(cleared) << "the box's place is repainted";
    t.port.Forget();
    t.view->Paint(box);
    EXPECT_FALSE(Wrote(t, "Pick up the cards?"));
}

TEST(CardExchange, ACountBeyondTheFourPlacesIsChosenInFourAndNeverStalls) {
    // A game file may say more cards go back than the table has places for.
    Exchange x;
    TableFixture& t = x.t;
    x.TakeUp();
    t.game.Deal().povertyTrumps = 9;
    t.view->Paint(Rect{});
    const Rect fourth = t.view->ExchangePlace(3);
    const Rect fifth = MovedRect(fourth, fourth.right - fourth.left + 5, 0);
    for (const auto& op : t.port.Drawn(RecordingPort::Op::Kind::Picture))
        EXPECT_FALSE(op.rect == fifth) << "nothing beyond the fourth place";
    for (int i = 0; i < 4; ++i) {
        x.chosen.push_back(x.PlaceOf(false));
        x.Click(x.chosen.back() + 1);
    }
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemContinueLater));
    t.view->OnCommand(kItemContinueLater);
    EXPECT_EQ(t.view->Phase(), kPhasePlay);
}

// The exchange places lie over the seats' areas and the trick's places: a
// click on any of their pixels chooses the exchange card, never a bubble or
// the last trick.
TEST(CardExchange, EveryPixelOfAnExchangePlaceAnswersThatPlace) {
    Exchange x;
    TableFixture& t = x.t;
    x.TakeUp();
    t.game.Deal().povertyTrumps = 4;
    for (int i = 0; i < 4; ++i) {
        const Rect r = t.view->ExchangePlace(i);
        int others = 0;
        for (int v = r.top; v < r.bottom; ++v)
            for (int h = r.left; h < r.right; ++h)
                others += t.view->HitTest(v, h) != 13 + i;
        EXPECT_EQ(others, 0) << "exchange place " << i;
    }
}

TEST(CardExchange, AnswersAndChoicesDuringAWaitAreRefusedAndChangeNothing) {
    Exchange x;
    TableFixture& t = x.t;
    x.ToTheOffer();
    gWaitDepth = 1;
    t.view->OnCommand(kItemYes);
    t.view->OnCommand(kItemNo);
    t.view->OnCommand(kItemContinueLater);
    gWaitDepth = 0;
    EXPECT_EQ(t.view->Phase(), kPhaseBidding);
    EXPECT_TRUE(t.port.ItemUsable(kTableWindow, kItemYes));
    EXPECT_EQ(t.game.GetSeatReservation(0), kAnswerNone);
    EXPECT_EQ(AlertTexts(t), std::vector<std::string>(3, "Please wait. It's not yet your turn."));
    t.view->OnCommand(kItemYes);
    ASSERT_EQ(t.view->Phase(), kPhaseExchange);
    const std::vector<int> before = t.Hand();
    gWaitDepth = 1;
    x.Click(x.PlaceOf(false) + 1);
    gWaitDepth = 0;
    EXPECT_EQ(t.alerts.sink.beeps, 0);
    t.port.Forget();
    t.view->Paint(Rect{});
    EXPECT_TRUE(t.port.Drawn(RecordingPort::Op::Kind::Line).empty()) << "nothing was chosen";
}

// ---- Keys and mouse buttons by phase and state ----

// Records the buttons that keys and mouse buttons press instead of pressing them.
class PressRecorder final : public DokoTableView {
public:
    void OnCommand(int item) override {
        if (recording)
            pressed.push_back(item);
        else
            DokoTableView::OnCommand(item);
    }
    bool recording = false;
    std::vector<int> pressed;
};

struct KeyTable {
    TableFixture t;
    PressRecorder* view = nullptr;
    KeyTable() {
        UseHouseRules(t);
        auto v = std::make_unique<PressRecorder>();
        view = v.get();
        t.view = std::move(v);
        t.view->InitDokoTable(&t.game, &t.preferences, kTableWindow, &t.table.document, false, nullptr, false);
    }
    // What each character presses now (0 for nothing).
    std::vector<int> Pressed(const std::string& characters) {
        std::vector<int> out;
        view->recording = true;
        for (char c : characters) {
            view->pressed.clear();
            view->OnKey(c == '\n' ? 13 : c);
            out.push_back(view->pressed.empty() ? 0 : view->pressed.front());
        }
        view->recording = false;
        return out;
    }
    int Mouse(bool right) {
        view->recording = true;
        view->pressed.clear();
        if (right)
            view->OnRightClick();
        else
            view->OnMiddleClick();
        view->recording = false;
        return view->pressed.empty() ? 0 : view->pressed.front();
    }
    void Usable(int id, bool usable) { t.port.EnableItem(kTableWindow, id, usable); }
};

TEST(Keys, TheFirstRoundsKeysAndButtonsPressOnlyAUsableButton) {
    KeyTable k;
    Deal(k.t, kQuietSeed);
    // Keys v g j n f w and Enter: Reservation, Pass; Continue is not yet enabled.
    EXPECT_EQ(k.Pressed("vgjnfw\n"), (std::vector<int>{102, 101, 0, 0, 0, 0, 0}));
    EXPECT_EQ(k.Mouse(true), 102);
    EXPECT_EQ(k.Mouse(false), 101);
    k.Usable(kItemReservation, false);
    k.Usable(kItemPass, false);
    k.Usable(kItemContinue, true);
    EXPECT_EQ(k.Pressed("vgw\n\3"), (std::vector<int>{0, 0, 100, 100, 100}));
    EXPECT_EQ(k.Mouse(true), 100);
    EXPECT_EQ(k.Mouse(false), 0);
}

TEST(Keys, TheLaterRoundsAndTheExchangeAnswerYesNoAndContinue) {
    KeyTable k;
    Deal(k.t, kPovertySeed, 2);
    AnswerFirstRound(k.t, false);
    ASSERT_EQ(k.t.game.State().reservationState, kReservationExchange);
    EXPECT_EQ(k.Pressed("jnwvg\n"), (std::vector<int>{112, 111, 0, 0, 0, 0}));
    EXPECT_EQ(k.Mouse(true), 112);
    EXPECT_EQ(k.Mouse(false), 111);
    k.Usable(kItemYes, false);
    k.Usable(kItemNo, false);
    k.Usable(kItemContinueLater, true);
    EXPECT_EQ(k.Pressed("jnw\n"), (std::vector<int>{0, 0, 110, 110}));
    EXPECT_EQ(k.Mouse(true), 110);
    // Yes takes the cards: the exchange answers only Continue.
    k.t.view->OnCommand(kItemYes);
    ASSERT_EQ(k.t.view->Phase(), kPhaseExchange);
    EXPECT_EQ(k.Pressed("w\njn"), (std::vector<int>{0, 0, 0, 0})) << "Continue waits for the cards";
    k.Usable(kItemContinueLater, true);
    EXPECT_EQ(k.Pressed("w\n"), (std::vector<int>{110, 110}));
    EXPECT_EQ(k.Mouse(true), 110);
    EXPECT_EQ(k.Mouse(false), 0);
}

TEST(Keys, TheGameBoxTakesSuitKeysComboKeysAndReady) {
    KeyTable k;
    Deal(k.t, kHumanAloneSeed);
    AnswerFirstRound(k.t, true);
    ASSERT_GE(k.t.game.State().reservationState, kReservationHumanChooses);
    RecordingPort& port = k.t.port;
    auto selected = [&] { return port.ComboSelection(kTableWindow, kItemGameCombo); };
    auto checked = [&] {
        int suit = -1;
        for (int s = 3; s >= 0; --s)
            if (port.ItemChecked(kTableWindow, kItemDiamonds + s))
                suit = s;
        return suit;
    };
    // "-" stays on the first entry; "+" moves to "Suit Solo" and the suits wake up.
    EXPECT_EQ(k.Pressed("-"), (std::vector<int>{0}));
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(k.Pressed("+"), (std::vector<int>{0}));
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(port.ItemUsable(kTableWindow, kItemDiamonds));
    // Each suit has a key of its own, the one the keyboard dialog shows.
    const struct {
        const char* key;
        int suit;
    } suitKeys[] = {{"k", kDiamonds}, {"h", kHearts}, {"p", kSpades}, {"r", kClubs}, {"k", kDiamonds}};
    for (const auto& suitKey : suitKeys) {
        k.Pressed(suitKey.key);
        EXPECT_EQ(checked(), suitKey.suit) << suitKey.key;
    }
    EXPECT_EQ(k.Pressed("f\njn"), (std::vector<int>{109, 109, 0, 0}));
    EXPECT_EQ(k.Mouse(true), 109);
    EXPECT_EQ(k.Mouse(false), 0);
    // "+" never runs past the last entry.
    for (int i = 0; i < 20; ++i)
        k.Pressed("+");
    EXPECT_EQ(selected(), int(ComboEntries(k.t).size()));
    k.Pressed("-");
    EXPECT_EQ(selected(), int(ComboEntries(k.t).size()) - 1);
    // A key the player gave Clubs reaches Clubs.
    k.t.table.rules.doppelkopfKeys[13] = 'c';
    k.Pressed("--------------+");
    k.Pressed("c");
    EXPECT_EQ(checked(), kClubs);
    // And the whole choice by keys plays the game.
    k.Pressed("f");
    k.t.view->OnCommand(kItemReady);
    ASSERT_EQ(k.t.view->Phase(), kPhasePlay);
    EXPECT_EQ(k.t.game.Player().Block().trumpSuit, kClubs);
    EXPECT_EQ(k.t.game.Player().Block().gameKind & 0x23FFF, kSuitSolo);
}

TEST(Keys, TheNewCardsKeyDealsWhileNoGameIsPlayed) {
    KeyTable k;
    ASSERT_EQ(k.t.view->Phase(), kPhaseWaiting);
    k.t.port.ShowItem(kTableWindow, kItemNewDeal, true);
    k.Usable(kItemNewDeal, true);
    EXPECT_EQ(k.Pressed("n\n"), (std::vector<int>{kItemNewDeal, kItemNewDeal}));
    // The key the player gave New Cards deals, and "n" no longer does.
    k.t.table.rules.doppelkopfKeys[14] = 'x';
    EXPECT_EQ(k.Pressed("nx"), (std::vector<int>{0, kItemNewDeal}));
    k.Usable(kItemNewDeal, false);
    EXPECT_EQ(k.Pressed("x\n"), (std::vector<int>{0, kItemNewDeal})) << "Enter deals all the same";
}

// The typed characters each phase takes as its keys, which pass the menus'
// shortcuts ("+" and "l" are the next announcement's), and those it leaves.
TEST(Keys, EachPhaseTakesTheKeysItReadsAndLeavesTheOthersToTheShortcuts) {
    KeyTable k;
    auto takes = [&](const std::string& characters) {
        std::string taken;
        for (char c : characters)
            if (k.view->TakesTypedKey(c))
                taken += c;
        return taken;
    };
    const std::string all = "4682vgjnfwkhpr-+lx\r";  // each key once
    EXPECT_EQ(takes(all), "n") << "waiting to deal: New Cards";
    Deal(k.t, kHumanAloneSeed);
    EXPECT_EQ(takes(all), "vgw") << "the first round";
    AnswerFirstRound(k.t, true);
    ASSERT_GE(k.t.game.State().reservationState, kReservationHumanChooses);
    EXPECT_EQ(takes(all), "fkhpr-+") << "the game box";
    // Keys the player chose are taken where they act, "l" too.
    k.t.table.rules.doppelkopfKeys[16] = 'l';
    EXPECT_EQ(takes(all), "fkhpr-l") << "the game box";
    k.t.table.rules.doppelkopfKeys[16] = '+';
    SelectEntry(k.t, "Suit Solo");
    ClickSuit(k.t, kHearts);
    k.t.view->OnCommand(kItemReady);
    ASSERT_EQ(k.t.view->Phase(), kPhasePlay);
    EXPECT_EQ(takes(all), "4682") << "card play: the selection keys; \"+\" announces";
}

}  // namespace

namespace {

// ---- Answers the organizer relays ----

TEST(OrganizerRelay, RelayedAnswersAreRecordedAndContinueComesWithTheLastOne) {
    TableFixture t;
    t.OpenTable();
    Deal(t, kQuietSeed);
    t.port.EnableItem(kTableWindow, kItemContinue, false);
    // Round 1: the seats' wishes, a reservation drawn on its plate.
    t.view->OnSeatEvent(2, kSuitSolo, kReservationFirstRound);
    t.view->OnSeatEvent(3, kNormalGame, kReservationFirstRound);
    EXPECT_EQ(t.game.GetSeatReservation(2), kAnswerReservation);
    EXPECT_EQ(t.game.GetSeatReservation(3), kAnswerNone);
    EXPECT_EQ(t.game.Player().Seat(2).gameWish.kind, kSuitSolo);
    EXPECT_TRUE(Wrote(t, "Reservation"));
    EXPECT_FALSE(t.port.ItemEnabled(kTableWindow, kItemContinue));
    t.view->OnSeatEvent(-1, 65, kReservationFirstRound);
    EXPECT_TRUE(t.port.ItemEnabled(kTableWindow, kItemContinue));
    EXPECT_TRUE(t.alerts.sink.alerts.empty());
    // An answer of another round than the table's shows the debug box and counts all the same.
    t.view->OnSeatEvent(1, kAnswerAccepted, kReservationSoloRound);
    EXPECT_EQ(t.game.GetSeatReservation(1), kAnswerAccepted);
    t.view->OnSeatEvent(3, 7, kReservationSoloRound);
    EXPECT_EQ(t.game.GetSeatReservation(3), kAnswerHealthy);
    ASSERT_EQ(t.alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(t.alerts.sink.alerts[0].text, " backQuest : 4");
    t.view->OnSeatEvent(-1, 65, kReservationSoloRound);
    EXPECT_TRUE(t.port.ItemEnabled(kTableWindow, kItemContinueLater));
}

}  // namespace
