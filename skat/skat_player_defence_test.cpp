// The engine chain's defenders and Ramsch seats on positions worked out by
// hand: the card each rule chain gives, and why.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "skat/skat_player.h"
#include "skat/testing/skat_cards_notation.h"
#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

struct Game {
    int trumpSuit;
    GameKind kind;
};
constexpr Game kClubsGame{kClubs, kSkatSuitGame};
constexpr Game kGrand{kNoTrumpSuit, kSkatGrand};
constexpr Game kNull{kNoTrumpSuit, kSkatNull};
constexpr Game kRamsch{kNoTrumpSuit, kSkatRamsch};

int EngineCard(std::string_view name) { return SessionToEngineCard(SkatCard(name)); }

// A trick in play: the hands (session notation), the cards already led and
// followed from the leader on, and one seat known to hold none of a group.
struct Position {
    const char* what;
    Game game;
    int declarer;  // -1 in Ramsch
    const char* hands[3];
    int leader;
    const char* trick;
    int voidSeat = -1, voidGroup = -1;
    int style = 20;
    const char* gone = "";  // played in earlier tricks
    int voidMark = 100;     // the mark of voidSeat for voidGroup: 100 known void, below 35 may hold
};

struct Expected {
    Position position;
    const char* card;
    int reason;
};

class SkatDefence : public ::testing::Test {
protected:
    void SetUp() override {
        player_ = MakeEngine<SkatPlayer>();
        player_->AttachSkatRules(nullptr);
    }

    // Deals the position and plays the trick's first cards; answers the seat to move.
    int Setup(const Position& p) {
        SetUp();
        EngineBlock& b = player_->Block();
        for (int seat = 0; seat < 3; ++seat) {
            SeatRecord& record = player_->Seat(seat);
            std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
            int place = 0;
            for (int card : SkatCards(p.hands[seat]))
                record.hand[place++] = uint8_t(SessionToEngineCard(card));
            record.styleCode = int16_t(p.style);
        }
        b.trickNumber = int16_t(11 - int(SkatCards(p.hands[p.leader]).size()));
        b.trickLeader = int16_t(p.leader);
        player_->StartSkatGame(p.game.trumpSuit, p.game.kind, p.declarer, kNoCard, kNoCard);
        // The earlier tricks, seat 0 leading and taking each.
        int k = 0;
        for (int card : SkatCards(p.gone)) {
            const int engine = SessionToEngineCard(card), seat = k % 3;
            TrickRecord& trick = b.tricks[k++ / 3];
            trick.cards[seat] = int16_t(engine);
            trick.leader = trick.winner = 0;
            ++b.playedByGroup[seat][player_->CardGroup(engine)];
            b.cardPoints[0] = int16_t(b.cardPoints[0] + CardPoints(engine));
            int16_t& mask = b.seenMasks[RankCodeOf(engine)];
            mask = int16_t(mask | (1 << (2 * SuitOf(engine))));
        }
        int seat = p.leader;
        for (int card : SkatCards(p.trick)) {
            const uint8_t* hand = player_->Seat(seat).hand;
            const int index = int(std::find(hand, hand + kHandPlaces, SessionToEngineCard(card)) - hand);
            player_->SelectActingSeat(seat);
            EXPECT_TRUE(player_->PlayCard(seat, index, 1)) << card;
            seat = player_->NextSeat(seat);
        }
        // What the seat to move knows of the others, after their cards.
        if (p.voidSeat >= 0)
            player_->SetHoldingMark(p.voidSeat, p.voidMark, p.voidGroup);
        return seat;
    }

    // The card the seat's chain proposes, and its reason.
    void Choose(int seat, int& card, int& reason) {
        player_->SelectActingSeat(seat);
        player_->BeginCardChoice();
        player_->PlayComputerCard(seat);
        card = player_->Block().trickCards[seat];
        reason = player_->Live().proposedReason;
        player_->EndCardChoice(seat);
    }

    // Each position's card and reason, and the reason's text.
    void CheckRows(std::initializer_list<Expected> rows) {
        for (const Expected& row : rows) {
            SCOPED_TRACE(row.position.what);
            const int seat = Setup(row.position);
            int card = 0, reason = 0;
            Choose(seat, card, reason);
            EXPECT_EQ(card, EngineCard(row.card));
            EXPECT_EQ(reason, row.reason);
            EXPECT_FALSE(IndString(kChoiceReasonList, reason).empty());
        }
    }

    EnginePtr<SkatPlayer> player_;
};

TEST_F(SkatDefence, RamschSeatsDuckWhatTheyCanAndTakeOnlyCheapTricks) {
    ScopedRecordingAlerts alerts;
    CheckRows({
                  // The ten led is worth ten points: the king, the highest card below it, ducks.
                  {{"second to the ten: the king ducks",
                    kRamsch,
                    -1,
                    {"ST D7 D8 D9 H7 H8 H9 C7 C8 C9", "SA SK S7 DT DK HT HK CT CK DA", "SQ S8 S9 DQ HQ HA CQ CA DJ HJ"},
                    0,
                    "ST"},
                   "SK",
                   47},
                  // A jack has the trick: the last seat unloads its highest heart.
                  {{"last behind a jack: the highest card of the led suit",
                    kRamsch,
                    -1,
                    {"H7 D7 D8 D9 S7 S8 S9 C7 C8 C9", "DJ DT DK DA ST SK SA CT CK CA", "HA H8 HT HK HQ H9 DQ SQ CQ SJ"},
                    0,
                    "H7 DJ"},
                   "HA",
                   1},
                  // Three points, low cards to keep: the club jack takes the trick now.
                  {{"void, last, two jacks: the highest jack takes a cheap trick",
                    kRamsch,
                    -1,
                    {"S9 D9 DT DK H9 HT HK C9 CT CK", "SQ SA ST SK S8 S7 DA HA CA CQ", "CJ HJ D7 D8 H7 H8 C7 C8 DQ HQ"},
                    0,
                    "S9 SQ"},
                   "CJ",
                   1},
                  // Three jacks out with the seat after the leader, each seat for
                  // itself: a jack draws them.
                  {{"leading with a jack while the next seat holds jacks",
                    kRamsch,
                    -1,
                    {"HA HT HK DA DK SA ST CJ SJ HJ", "DJ D7 D8 D9 DT DQ S7 S8 C7 C8", "H7 H9 HQ H8 SK SQ S9 CA CT CK"},
                    1,
                    "",
                    2,
                    kTrumpGroup},
                   "DJ",
                   9},
                  // A cheap trick, hearts still out: the seven would duck, but the
                  // king, with fewer hearts above it, goes while the trick is cheap.
                  {{"last, a cheap trick: the next card up when fewer are above it",
                    kRamsch,
                    -1,
                    {"H9 HT D7 D8 D9 S7 S8 S9 C7 C8", "H8 HQ DT DK DA ST SK SA CT CK", "H7 HK HA DQ SQ CQ CA C9 DJ SJ"},
                    0,
                    "H9 H8",
                    1,
                    kHearts,
                    20,
                    "",
                    0},
                   "HK",
                   35},
                  // No jacks: the lone heart eight is led while higher hearts are out.
                  {{"leading: a lone low card",
                    kRamsch,
                    -1,
                    {"H8 D7 D8 D9 DT DQ S7 S8 C7 C8", "HA HT HK DA DK SA ST CJ SJ HJ", "H7 H9 HQ DJ SK SQ S9 CA CT CK"},
                    0,
                    ""},
                   "H8",
                   35},
    });
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(SkatDefence, DefendersLeadAndFollowByTheirPlaceBeforeOrAfterTheDeclarer) {
    ScopedRecordingAlerts alerts;
    CheckRows({
                  // The partner plays next: ace and ten of diamonds, the ace first.
                  {{"a lead with ace and ten: the ace",
                    kClubsGame,
                    1,
                    {"CA CT C9 C8 C7 S9 S8 S7 H7 D7", "CJ SJ HJ DJ CK CQ SK SQ HK HQ", "DA DT D9 D8 HA HT H9 H8 SA ST"},
                    2,
                    ""},
                   "DA",
                   1},
                  // A null declarer leads by the chain of a defender with its partner behind:
                  // the singleton rules come first.
                  {{"a null declarer's lead: the lone ace",
                    kNull,
                    0,
                    {"HA D7 D8 D9 S7 S8 S9 C7 C8 C9", "H7 H8 H9 HT DT DJ DQ ST SJ SQ", "HJ HQ HK DK DA SK SA CT CJ CQ"},
                    0,
                    ""},
                   "HA",
                   10},
                  // Last behind the declarer's nine and the partner's eight, the declarer out of
                  // trumps: the king takes the trick and the ace waits for the ten still out.
                  {{"ace without its ten, last: the king takes the trick",
                    kClubsGame,
                    0,
                    {"S9 HA HK HQ DA DK DQ D9 D8 D7", "S8 CJ SJ HJ DJ CA CT CK CQ C7", "SA SK S7 C9 C8 H7 H8 H9 HT DT"},
                    0,
                    "S9 S8",
                    0,
                    kTrumpGroup},
                   "SK",
                   2},
                  {{"ace and seven only, last: the seven",
                    kClubsGame,
                    0,
                    {"S9 HA HK HQ DA DK DQ D9 D8 D7", "S8 SK CJ SJ HJ DJ CA CT CK CQ", "SA S7 C9 C8 C7 H7 H8 H9 HT DT"},
                    0,
                    "S9 S8",
                    0,
                    kTrumpGroup},
                   "S7",
                   9},
                  // Four spades gone, the ten still out, trumps with both sides: the
                  // king takes the trick while the partner may still hold trumps,
                  {{"ace without its ten, the partner with trumps: the king",
                    kClubsGame,
                    0,
                    {"S8 ST HJ C9 C8 C7 DK HK", "S7 DJ D7 D8 D9 H7 H8 H9", "SA SK CJ SJ CA CT CK CQ"},
                    0,
                    "S8 S7",
                    -1,
                    -1,
                    20,
                    "S9 SQ DA DT HA HT"},
                   "SK",
                   2},
                  // and the ace goes at once when the partner has none left.
                  {{"ace without its ten, the partner without trumps: the ace",
                    kClubsGame,
                    0,
                    {"S8 ST HJ DJ C9 C8 C7 HK", "S7 DK D7 D8 D9 H7 H8 H9", "SA SK CJ SJ CA CT CK CQ"},
                    0,
                    "S8 S7",
                    1,
                    kTrumpGroup,
                    20,
                    "S9 SQ DA DT HA HT"},
                   "SA",
                   1},
                  // The partner has trumped the declarer's ace: the ten goes on it.
                  {{"last behind the partner's ruff: the ten is smeared",
                    kClubsGame,
                    0,
                    {"SA SK SQ CA CT CK CQ C9 C8 C7", "CJ SJ HJ DJ DA DT DK HA HT HK", "ST S9 S8 S7 DQ D9 D8 D7 HQ H9"},
                    0,
                    "SA CJ"},
                   "ST",
                   1},
                  // Second to the partner's king with the declarer last: the nine, not the seven.
                  {{"second to the partner's king, seven and nine: the nine",
                    kClubsGame,
                    2,
                    {"SK H7 H8 H9 HT HQ D7 D8 D9 DT", "S9 S7 DA DK DQ HA HK C7 C8 C9", "SA ST SQ S8 CJ SJ HJ DJ CA CT"},
                    0,
                    "SK"},
                   "S9",
                   14},
    });
    EXPECT_TRUE(alerts.sink.alerts.empty()) << (alerts.sink.alerts.empty() ? "" : alerts.sink.alerts[0].text);
}

TEST_F(SkatDefence, AVoidGrandDefenderRuffsARichLeadWithItsOnlyRedJack) {
    ScopedRecordingAlerts alerts;
    // Second to the declarer's spade king with no spade: the heart jack ruffs.
    const Position p{"grand, second, void in spades", kGrand, 0,
                     {"SK SA ST CJ SJ DJ CA CT DA DT", "HJ D7 D8 D9 H7 H8 H9 C7 C8 C9", "S7 S8 S9 SQ DK DQ HA HT HK HQ"},
                     0, "SK"};
    const int seat = Setup(p);
    int card = 0, reason = 0;
    Choose(seat, card, reason);
    EXPECT_EQ(card, EngineCard("HJ"));
    EXPECT_EQ(reason, 39);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

}  // namespace
