// The card choice of the Doppelkopf levels in hands written out by hand: the
// strong Re seat's queen lead, the lead to a partner's void, the marriage
// search, the signals read at a trick's end, the solos and the ace solo's
// planned discards and rating; and whole games in which every phase finds
// its card itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "doko/computer_game.h"
#include "doko/doko_player.h"
#include "doko/testing/session_table.h"
#include "engine/testing/table_fixture.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// The 48 cards of the deck with nines, in a fixed order.
std::vector<uint8_t> FullDeck() {
    std::vector<uint8_t> deck;
    for (int copy = 0; copy < 2; ++copy)
        for (int suit = kDiamonds; suit <= kClubs; ++suit)
            for (int place = 3; place <= 8; ++place)  // nine to ace
                deck.push_back(uint8_t(suit * 8 + place));
    return deck;
}

// Hands for the seats named; the other seats get the rest of the deck in order.
std::array<std::string, 4> Hands(const std::map<int, std::string_view>& fixed) {
    std::vector<uint8_t> rest = FullDeck();
    for (const auto& [seat, text] : fixed)
        for (uint8_t card : ParseCards(text)) {
            const auto at = std::find(rest.begin(), rest.end(), card);
            EXPECT_TRUE(at != rest.end()) << "a third " << CardName(card);
            if (at != rest.end())
                rest.erase(at);
        }
    std::array<std::string, 4> hands;
    size_t next = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (fixed.count(seat) != 0) {
            hands[size_t(seat)] = std::string(fixed.at(seat));
            continue;
        }
        std::vector<uint8_t> cards(rest.begin() + long(next), rest.begin() + long(next + 12));
        next += 12;
        hands[size_t(seat)] = CardNames(cards);
    }
    return hands;
}

// A table whose engine is the Doppelkopf computer player.
struct DokoTable {
    DokoTable() : table(std::make_unique<DokoPlayer>()) {}
    DokoPlayer& player() { return static_cast<DokoPlayer&>(table.engine()); }
    EngineBlock& block() { return table.block(); }

    void Deal(const std::map<int, std::string_view>& fixed, int leader, const std::array<int, 4>& styles) {
        for (int seat = 0; seat < 4; ++seat)
            table.rules.seatStyle[seat] = int16_t(styles[size_t(seat)]);
        const std::array<std::string, 4> hands = Hands(fixed);
        table.Deal({hands[0], hands[1], hands[2], hands[3]}, kDiamonds, kNormalGame, leader);
        player().StartDeclaredGame(kNoSeat, false, false);
        block().trickLeader = block().actingSeat = int16_t(leader);
    }
    // A solo of the declarer; the leader stays the one given.
    void DealSolo(const std::map<int, std::string_view>& fixed, int leader, const std::array<int, 4>& styles,
                  int declarer, int trumpSuit, GameKind kind) {
        Deal(fixed, leader, styles);
        player().Seat(declarer).gameWish = {trumpSuit, kind};
        player().StartDeclaredGame(declarer, true, true);
        block().trickLeader = block().actingSeat = int16_t(leader);
    }
    // Plays cards from the seat to move on, without closing the trick.
    void Play(std::string_view cards) {
        int seat = block().trickLeader;
        while (block().trickCards[seat] != 0)
            seat = player().NextSeat(seat);
        for (uint8_t card : ParseCards(cards)) {
            ASSERT_TRUE(table.Play(seat, CardName(card))) << CardName(card) << " by seat " << seat;
            seat = player().NextSeat(seat);
        }
    }
    // Plays a whole trick from the leader on and closes it the Doppelkopf way.
    int PlayTrick(std::string_view cards) {
        Play(cards);
        const int leader = block().trickLeader;
        bool changed = false;
        player().CloseTrick(changed);
        std::fill(std::begin(block().trickCards), std::end(block().trickCards), int16_t(0));
        player().ReadTrickEnd(leader, block().trickLeader);
        return block().trickLeader;
    }

    // The card the seat would play now and its reason; nothing is played.
    struct Choice {
        std::string card;
        int reason;
    };
    Choice Choose(int seat) {
        DokoPlayer& p = player();
        p.SelectActingSeat(seat);
        p.BeginCardChoice();
        p.PlayComputerCard(seat);
        Choice choice{CardName(block().trickCards[seat]), p.Live().proposedReason};
        p.EndCardChoice(seat);
        return choice;
    }

    void Convention(int seat, int convention, bool bothWords = false) {
        SeatConventions& c = player().Seat(seat).conventions;
        c.Agreed(convention) = 1;
        c.Reliability(convention) = 5;
        if (bothWords)
            c.Reliability(convention, 1) = 5;
    }

    // Takes every card but those kept from the seat's hand as if it had been
    // played in the tricks before: seen, gone from its place; the marks and
    // the points won stay as they were.
    void KeepOnly(int seat, std::string_view kept) {
        DokoPlayer& p = player();
        SeatRecord& record = p.Seat(seat);
        std::vector<uint8_t> keep = ParseCards(kept);
        for (int index = 0; index < kHandPlaces && record.hand[index] != 0;) {
            const int card = record.hand[index];
            const auto at = std::find(keep.begin(), keep.end(), card);
            if (at != keep.end()) {
                keep.erase(at);
                ++index;
                continue;
            }
            p.RecordPlayPosition(seat, card, index);
            p.RemoveHandEntry(record.hand, index);
            p.UncountCard(record, card);
            ++block().playedByGroup[seat][p.CardGroup(card)];
            block().seenMasks[RankCodeOf(card)] = AddCopyToMask(block().seenMasks[RankCodeOf(card)], SuitOf(card));
        }
        EXPECT_TRUE(keep.empty()) << "seat " << seat << " does not hold " << CardNames(keep);
    }
    // A position late in the deal: each seat keeps the cards given, the trick
    // number follows from the hand sizes, and the parties are known.
    void LatePosition(const std::map<int, std::string_view>& dealt, const std::array<std::string_view, 4>& kept,
                      int leader, const std::array<int, 4>& styles) {
        Deal(dealt, leader, styles);
        for (int seat = 0; seat < 4; ++seat)
            KeepOnly(seat, kept[size_t(seat)]);
        block().trickNumber = int16_t(12 - int(ParseCards(kept[0]).size()) + 1);
        for (int seat = 0; seat < 4; ++seat)
            if (player().Seat(seat).party != 0)
                player().RecordPartyMember(seat, true);
        block().trickLeader = block().actingSeat = int16_t(leader);
    }
    // The same with the earlier cards dealt from the rest of the deck in its
    // order, each seat filled up to twelve.
    void LatePosition(const std::array<std::string_view, 4>& kept, int leader, const std::array<int, 4>& styles) {
        std::vector<uint8_t> rest = FullDeck();
        for (std::string_view text : kept)
            for (uint8_t card : ParseCards(text))
                rest.erase(std::find(rest.begin(), rest.end(), card));
        std::array<std::string, 4> dealt;
        for (size_t seat = 0; seat < 4; ++seat) {
            std::vector<uint8_t> cards = ParseCards(kept[seat]);
            const size_t more = 12 - cards.size();
            cards.insert(cards.end(), rest.begin(), rest.begin() + long(more));
            rest.erase(rest.begin(), rest.begin() + long(more));
            dealt[seat] = CardNames(cards);
        }
        LatePosition({{0, dealt[0]}, {1, dealt[1]}, {2, dealt[2]}, {3, dealt[3]}}, kept, leader, styles);
    }
    // The card a rule chooses for the seat now, and its reason ("--" and 0
    // when it declines); nothing is played.
    template <class Rule>
    Choice Try(int seat, Rule rule) {
        DokoPlayer& p = player();
        p.SelectActingSeat(seat);
        p.PrepareSeatView(seat);
        p.BeginCardChoice();
        const bool played = rule(p);
        Choice choice{played ? CardName(block().trickCards[seat]) : "--", played ? p.Live().proposedReason : 0};
        p.EndCardChoice(seat);
        return choice;
    }

    TestTable table;
};

// ---- Leading ----

// A Re seat of the strongest styles with both heart tens shows them in the
// first trick with a queen; with a strong hand it announces Re first.
TEST(DokoLead, AStrongReSeatSignalsWithAQueenLead) {
    const struct {
        const char* name;
        std::string_view hand;
        int style;
        const char* card;  // "" when no queen signal is led
        bool announces;
    } cases[] = {
        {"five trumps and four aces, with a spade queen", "HT HT CQ SQ DJ SA SA CA CA HA H9 S9", 16, "SQ", true},
        {"five trumps and four aces, no spade queen", "HT HT CQ HJ DJ SA SA CA CA HA H9 S9", 16, "CQ", true},
        {"five trumps without the aces", "HT HT CQ SQ DJ S9 S9 C9 C9 HK H9 SK", 16, "CQ", false},
        {"a style of 15 does not signal", "HT HT CQ SQ DJ SA SA CA CA HA H9 S9", 15, "", false},
        {"one heart ten is no signal", "HT HA CQ SQ DJ SA SA CA CA HK H9 S9", 16, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.Deal({{1, c.hand}}, 1, {2, c.style, 2, 2});
        const DokoTable::Choice choice = t.Choose(1);
        if (*c.card != '\0') {
            EXPECT_EQ(choice.card, c.card);
            EXPECT_EQ(choice.reason, 16);
        } else {
            EXPECT_NE(choice.reason, 16);
        }
        EXPECT_EQ(t.block().announcementCount > 0, c.announces);
    }
}

// With the partner known and sitting next, a suit held once and seen less than
// twice is led so that the partner may trump the next round.
TEST(DokoLead, TheLonePartnerSuitIsLedWhenThePartnerSitsNext) {
    const struct {
        const char* name;
        int partner;          // the other club queen's seat
        GameKind kind;
        int trumpSuit;
        const char* card;     // "" when the rule declines
    } cases[] = {
        {"partner next: the lone heart", 2, kNormalGame, kDiamonds, "HK"},
        {"partner across the table", 3, kNormalGame, kDiamonds, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        const std::string partnerHand = "CQ DJ DJ HJ SJ CJ DQ DQ HQ SQ SA SK";
        t.Deal({{1, "CQ DA DT D9 HT HT HK SA S9 CA C9 C9"}, {c.partner, partnerHand}}, 1, {2, 8, 8, 8});
        // Both club queens have shown the Re pair.
        t.player().PrepareSeatView(1);
        t.block().reList[0] = 1;
        t.block().reList[1] = int16_t(c.partner);
        t.player().RecordPartyMember(c.partner, true);
        t.player().PrepareSeatView(1);
        t.block().actingSeat = 1;
        t.player().BeginCardChoice();
        const bool played = t.player().LeadLonePartnerSuit(1);
        const std::string card = CardName(t.block().trickCards[1]);
        t.player().EndCardChoice(1);
        EXPECT_EQ(played, *c.card != '\0');
        if (played) {
            EXPECT_EQ(card, c.card);
        }
    }
}

// In the end phase a seat that controls the trumps (it said Re early) and
// has shown its own party draws with its top trump, though its partner is
// still unknown.
TEST(DokoLead, TheEndPhaseTrumpDrawNeedsOnlyTheSeatsOwnParty) {
    DokoTable t;
    // Seat 0 played one club queen; seat 2 the other, unseen by the lists.
    // Seat 1 keeps three trumps, the others none.
    t.LatePosition({{0, "HT HT DK CQ D9 DJ DQ DT DA H9 HJ HK"},
                    {1, "SQ SQ HQ HA SJ ST CJ CT D9 DJ DQ DK"},
                    {2, "S9 SK SA CQ DT DA H9 HJ HQ HK HA S9"},
                    {3, "C9 CK CA SJ SK ST SA C9 CJ CK CT CA"}},
                   {"HT HT DK", "SQ SQ HQ", "S9 SK SA", "C9 CK CA"}, 0, {7, 7, 7, 7});
    EngineBlock& b = t.block();
    b.reList[1] = kNoSeat;
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    b.announcements[b.announcementCount++] = {kRe, 0, 1, 2, 1};  // early, in the first trick
    t.player().SetHoldingMark(2, 100, kTrumpGroup);
    t.player().SetHoldingMark(3, 100, kTrumpGroup);
    const DokoTable::Choice choice = t.Try(0, [](DokoPlayer& p) { return p.DokoStrategy2::ChooseLeadCard(0); });
    EXPECT_EQ(choice.card, "HT");
    EXPECT_EQ(choice.reason, 1);
}

// ---- Following ----

// Two cards left, no standing trump (the last seat may hold a diamond king),
// but a partner behind with the two top trumps: the seat gives the cheaper
// card, the second on equal points.
TEST(DokoFollow, WithTwoCardsLeftTheSecondOfTwoEquallyCheapCardsGoes) {
    DokoTable t;
    // Re: seats 1 and 2 (the club queens, played); seat 2 keeps both heart
    // tens above the club queen it played from the place below them.
    t.LatePosition({{0, "C9 CA CA CT CJ CJ S9 DT DA DJ DJ DQ"},
                    {1, "CQ H9 D9 S9 SK SA C9 CT CK DK DA HK"},
                    {2, "CQ HT HT DQ SJ HJ D9 DT SQ H9 HK HA"}},
                   {"C9 CA", "H9 D9", "HT HT", "CK DK"}, 0, {7, 7, 7, 7});
    t.Play("C9");
    const DokoTable::Choice choice =
        t.Try(1, [](DokoPlayer& p) { return p.FollowWithTwoLeft(1, ParseCard("C9"), false); });
    EXPECT_EQ(choice.card, "D9");
    EXPECT_EQ(choice.reason, 35);
}

// Two trumps in third place, the higher one standing: under the club-jack
// extra it is kept only while its own twin is out.
TEST(DokoFollow, ThirdWithTwoTrumpsKeepsTheHighOneByItsOwnTwin) {
    DokoTable t;
    t.table.rules.scoresClubJackLastTrick = 1;
    // Re: seats 0 and 2. Seat 0 played its club queen and now leads the
    // diamond ten; seat 2 holds the other club queen (its twin gone) and a
    // diamond king whose twin seat 0 still holds.
    t.LatePosition({{0, "CQ DT DK H9 H9 HK S9 S9 SK C9 C9 CK"}, {1, "SQ HT HT HA SA CA CT D9 D9 ST HK SK"},
                    {2, "CQ DK HA SA CA CT ST DA DA DQ DQ HQ"}, {3, "CJ CJ DT DJ DJ HJ HJ HQ SJ SJ SQ CK"}},
                   {"DT DK", "SQ HK", "CQ DK", "CJ CJ"}, 0, {7, 7, 7, 7});
    t.Play("DT SQ");
    const DokoTable::Choice choice =
        t.Try(2, [](DokoPlayer& p) { return p.FollowWithTwoLeft(2, ParseCard("SQ"), true); });
    EXPECT_EQ(choice.card, "DK");
}

// Second to a trump lead with three trumps, the fox among them, and the
// partner last with the top trumps: the fox goes to the partner now, before
// the high trumps of seat 2, third, can catch it.
TEST(DokoFollow, AStrongSeatGivesTheFoxToItsPartnerWhoPlaysLast) {
    DokoTable t;
    t.table.rules.scoresFoxCaught = 1;
    // Re: seats 1 and 3. Seat 3 keeps the two heart tens and a club queen
    // above the spade queen it played from the place below them; seat 2
    // keeps three trumps above the fox.
    t.LatePosition({{0, "D9 S9 C9 DT DA H9 HJ HQ HK HA S9 SJ"},
                    {1, "DA DK DT CQ DJ DQ HJ CA D9 DJ DQ DK"},
                    {2, "HQ SJ CJ SQ SK ST SA C9 CJ CK CT CA"},
                    {3, "HT HT CQ SQ H9 HK HA SK ST SA CK CT"}},
                   {"D9 S9 C9", "DA DK DT", "HQ SJ CJ", "HT HT CQ"}, 0, {7, 7, 7, 7});
    t.Play("D9");
    const DokoTable::Choice choice =
        t.Try(1, [](DokoPlayer& p) { return p.FollowStrong(1, ParseCard("D9"), true); });
    EXPECT_EQ(choice.card, "DA");
    EXPECT_EQ(choice.reason, 28);
}

// Second to a trump lead that it may take, with trump control through its
// partner's early Contra: when no cheap trump takes the trick, the small-trick
// rules still come, and the top trump goes into it.
TEST(DokoFollow, AStrongSeatThatCannotTakeCheaplyStillPlaysItsTopTrumpIntoASmallTrick) {
    DokoTable t;
    // Re: seats 0 and 2. Seat 1 keeps the diamond ace and ten; seat 2, behind
    // it, three lower trumps; seat 3, its partner, none.
    t.LatePosition({{0, "D9 S9 C9 CQ HA ST CJ CT CA DJ DQ DT"},
                    {1, "DA DT C9 DJ DQ H9 HJ HQ HK HT SJ SQ"},
                    {2, "DK DK D9 CQ DA H9 HJ HQ HK HT HA S9"},
                    {3, "CK SK SA SJ SQ SK ST SA CJ CK CT CA"}},
                   {"D9 S9 C9", "DA DT C9", "DK DK D9", "CK SK SA"}, 0, {7, 7, 7, 7});
    EngineBlock& b = t.block();
    b.announcements[b.announcementCount++] = {kContra, 3, 1, 2, 1};  // early, in the first trick
    t.player().SetHoldingMark(0, 100, kTrumpGroup);
    t.player().SetHoldingMark(3, 100, kTrumpGroup);
    t.Play("D9");
    const DokoTable::Choice choice =
        t.Try(1, [](DokoPlayer& p) { return p.FollowTrumpWithOpponentBehind(1, ParseCard("D9")); });
    EXPECT_EQ(choice.card, "DA");
    EXPECT_EQ(choice.reason, 1);
}

// Void second behind the partner's heart king, with trump control (the
// partner's early Contra) and nobody behind holding a heart: the seat keeps
// its trumps for a cheap card only while it holds every diamond ten still out;
// otherwise it brings in a middle trump.
TEST(DokoFollow, AVoidSeatBehindItsPartnerThrowsACheapCardOnlyWithTheDiamondTensInHand) {
    const struct {
        const char* why;
        std::array<std::string_view, 3> hands;  // seats 1 to 3
        const char* card;
        int reason;
    } cases[] = {
        {"the diamond tens are out",
         {"D9 DK DA DJ HJ SJ CJ SA ST CA CT SK", "CQ DT DQ HQ SQ HT SA ST CA CT CK D9",
          "CQ DT DK DA DJ HJ SJ CJ DQ HQ SQ HT"},
         "DJ",
         27},
        {"the seat holds both diamond tens",
         {"DT DT DA DJ HJ SJ CJ SA ST CA CT SK", "CQ D9 DQ HQ SQ HT SA ST CA CT CK D9",
          "CQ DK DK DA DJ HJ SJ CJ DQ HQ SQ HT"},
         "SK",
         24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DokoTable t;
        t.table.rules.scoresFoxCaught = 0;
        t.table.rules.scoresClubJackCaught = 0;
        t.Deal({{0, "H9 H9 HK HK HA HA S9 S9 C9 C9 SK CK"}, {1, c.hands[0]}, {2, c.hands[1]}, {3, c.hands[2]}}, 0,
               {7, 7, 7, 7});
        // Re: seats 2 and 3, known; seat 0 said Contra early.
        t.player().RecordPartyMember(2, true);
        t.player().RecordPartyMember(3, true);
        ASSERT_TRUE(t.player().RecordAnnouncement(0, kContra));
        t.player().SetHoldingMark(2, 100, kHearts);
        t.player().SetHoldingMark(3, 100, kHearts);
        t.Play("HK");
        const DokoTable::Choice choice = t.Try(1, [](DokoPlayer& p) { return p.FollowVoid(1, ParseCard("HK")); });
        EXPECT_EQ(choice.card, c.card);
        EXPECT_EQ(choice.reason, c.reason);
    }
}

// A void seat third in the trick (seat 2; Re with seat 0) goes on to trump
// only while every opponent may still hold trumps; with one of them known to
// have none it plays as the rule named would.
TEST(DokoFollow, AVoidSeatTrumpsInOnlyWhileEveryOpponentMayStillTrump) {
    const struct {
        const char* why;
        std::map<int, std::string_view> dealt;
        std::array<std::string_view, 4> kept;
        int style;
        std::array<int, 2> trumpVoid;  // the opponent known to hold no trump
        std::array<int, 2> otherVoid;  // seat and group, or -1
        const char* trick;
        std::function<bool(DokoPlayer&, int)> rule;  // what the seat does instead
    } cases[] = {
        {"into the partner's trick: a discard",
         {{0, "CQ HA HK H9 SA SK S9 CK C9 D9 DT DA"},
          {1, "H9 HK HA HT HJ HQ CK D9 DK DT DA DJ"},
          {2, "CQ SQ DQ DJ DK SA ST SK S9 CA CT C9"},
          {3, "DQ ST CA CT HT HJ HQ SJ SJ SQ CJ CJ"}},
         {"HA SA C9", "H9 CK DK", "DQ SK S9", "ST CA CT"},
         7,
         {3, kTrumpGroup},
         {-1, -1},
         "HA H9",
         [](DokoPlayer& p, int w) { return p.DiscardWhenVoid(2, w); }},
        // The trump lead that keeps the last seat from smearing is left out.
        {"behind an opponent's heart, strong: the cheap card",
         {{0, "CQ H9 HA HA D9 D9 DT DT DA DA DJ DJ"},
          {1, "HK CK CT H9 HK S9 SK ST ST SA SJ SJ"},
          {2, "CQ DQ SK S9 DK HT HT HJ HJ HQ HQ DQ"},
          {3, "SA C9 DK SQ SQ C9 CK CT CA CA CJ CJ"}},
         {"H9 HA HA", "HK CK CT", "DQ SK S9", "SA C9 DK"},
         17,
         {1, kTrumpGroup},
         {3, kHearts},
         "H9 HK",
         [](DokoPlayer& p, int) { return p.TryCheapCardStrategies(2, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DokoTable t;
        t.LatePosition(c.dealt, c.kept, 0, {c.style, c.style, c.style, c.style});
        t.player().SetHoldingMark(c.trumpVoid[0], 100, c.trumpVoid[1]);
        if (c.otherVoid[0] >= 0)
            t.player().SetHoldingMark(c.otherVoid[0], 100, c.otherVoid[1]);
        t.Play(c.trick);
        const int w = t.player().WinningCardSoFar();
        const DokoTable::Choice expected = t.Try(2, [&](DokoPlayer& p) { return c.rule(p, w); });
        const DokoTable::Choice choice = t.Try(2, [&](DokoPlayer& p) { return p.FollowVoid(2, w); });
        EXPECT_EQ(choice.card, expected.card);
        EXPECT_EQ(choice.reason, expected.reason);
    }
}

// ---- The last tricks ----

// The trump play of the last three tricks, for seat 0 leading; every card
// not named has been played.
TEST(PlayTrumpInLastTricks, TheLastTrumpsGoByWhatIsStillOut) {
    const struct {
        const char* why;
        std::array<std::string_view, 4> kept;
        bool clubJackLastTrick;
        bool secondHeartTenHigh;
        const char* card;
        int reason;  // 0: whatever PlayCardOfGroup gives
    } cases[] = {
        {"the club jack stays for the last trick", {"CJ DQ", "HQ H9", "S9 C9", "SK CK"}, true, false, "DQ", 1},
        {"one trump out: the cheaper card", {"CJ DQ", "HQ H9", "S9 C9", "SK CK"}, false, false, "CJ", 35},
        {"the low card's twin is out", {"HJ DQ", "HQ SQ", "HJ C9", "SK CK"}, false, false, "HJ", 0},
        {"the low card's twin is gone", {"HJ DQ", "HQ SQ", "S9 C9", "SK CK"}, false, false, "HJ", 35},
        {"a top trump whose twin is out", {"DK CQ", "CQ H9", "S9 C9", "SK CK"}, false, false, "CQ", 1},
        {"a heart ten the other could beat", {"DK HT", "HT H9", "S9 C9", "SK CK"}, false, true, "DK", 0},
        {"the last trick", {"DK", "H9", "S9", "SK"}, false, false, "DK", 0},
        {"three left, two standing, leading", {"HT HT DK", "H9 HK CQ", "S9 C9 CK", "SK CA SA"}, false, false, "HT", 1},
        {"three left, one standing, few trumps out", {"CQ DK D9", "H9 HK CQ", "S9 C9 CK", "SK CA SA"}, false, false,
         "CQ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DokoTable t;
        t.table.rules.scoresClubJackLastTrick = int16_t(c.clubJackLastTrick);
        t.table.rules.secondHeartTenHigh = int16_t(c.secondHeartTenHigh);
        t.LatePosition(c.kept, 0, {7, 7, 7, 7});
        const DokoTable::Choice choice = t.Try(0, [](DokoPlayer& p) { return p.PlayTrumpInLastTricks(0); });
        EXPECT_EQ(choice.card, c.card);
        if (c.reason != 0)
            EXPECT_EQ(choice.reason, c.reason);
        else
            EXPECT_NE(choice.reason, 1);
    }
}

// ---- The marriage search ----

// A seat of the strongest styles holding both heart tens and a diamond ace
// shows itself to the marriage seat, which reads the lead by its convention.
TEST(DokoMarriage, ThePartnerToBeLeadsTheDiamondAceByTheConvention) {
    const struct {
        const char* name;
        bool convention;
        bool secondHeartTenHigh;
        int style;
        bool diamondAce;
    } cases[] = {
        {"the convention played", true, false, 16, true},
        {"the marriage seat does not play it", false, false, 16, false},
        {"the second heart ten is high", true, true, 16, false},
        {"a style of 15", true, false, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.table.rules.secondHeartTenHigh = int16_t(c.secondHeartTenHigh);
        t.Deal({{0, "CQ CQ DJ HJ DQ HQ SA SK S9 C9 C9 H9"}, {1, "HT HT DA DK SQ SJ HA HK SA CA CK CT"}}, 1,
               {17, c.style, 8, 8});
        t.player().Seat(0).gameWish = {kDiamonds, kMarriage};
        t.player().StartDeclaredGame(0, true, true);
        t.block().trickLeader = 1;
        if (c.convention)
            t.Convention(0, 12, true);
        ASSERT_TRUE(t.player().IsMarriageUnclarified());
        const DokoTable::Choice choice = t.Choose(1);
        EXPECT_EQ(choice.card == "DA" && choice.reason == 52, c.diamondAce) << choice.card;
    }
}

// The partner-to-be takes the trick with the lowest trump that has at most
// two better cards out: sure enough to win, no dearer than needed.
TEST(DokoMarriage, TheLowestSafeTrumpTakesTheTrick) {
    const struct {
        const char* name;
        std::string_view hand;
        const char* card;  // "" when the rule declines
    } cases[] = {
        // Above SQ only the club queens and heart tens are out: SQ is safe.
        {"a spade queen under both heart tens", "HT HT SQ HQ DK D9 SA SK S9 CT CK HA", "SQ"},
        // Its top trump already has three better cards out.
        {"no trump high enough", "HQ DQ DJ DK D9 DT SA SK S9 CT CK HA", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.Deal({{0, "CQ CQ DJ HJ DQ SJ SA SK S9 C9 C9 H9"}, {1, c.hand}}, 1, {8, 8, 8, 8});
        t.player().Seat(0).gameWish = {kDiamonds, kMarriage};
        t.player().StartDeclaredGame(0, true, true);
        t.block().trickLeader = t.block().actingSeat = 1;
        t.player().PrepareSeatView(1);
        t.player().BeginCardChoice();
        const bool played = t.player().TakeWithLowestSafeTrump(1, kNoCard);
        const std::string card = CardName(t.block().trickCards[1]);
        t.player().EndCardChoice(1);
        EXPECT_EQ(played, *c.card != '\0');
        if (played) {
            EXPECT_EQ(card, c.card);
        }
    }
}

// ---- Signals at a trick's end ----

// A Re seat that leads a queen and wins the trick signals its party; the
// signal is read in the first five tricks only, and never in a solo.
TEST(DokoSignals, AQueenLeadThatWinsIsReadInTheFirstTricksOnly) {
    const struct {
        const char* name;
        int tricksBefore;
        bool solo;
        bool read;
    } cases[] = {
        {"first trick", 0, false, true},
        {"sixth trick", 5, false, false},
        {"a solo", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.Deal({{0, "CQ CQ SA SA ST ST HA HA CA CA HT HT"},
                {1, "S9 SK H9 C9 CK DJ DJ HJ HJ D9 D9 DK"},
                {2, "S9 H9 C9 CT CT DK DT DT DA DA SJ SJ"},
                {3, "SK HK HK CK SQ SQ HQ HQ DQ DQ CJ CJ"}},
               0, {8, 8, 8, 8});
        if (c.solo) {
            t.player().Seat(0).gameWish = {kDiamonds, kSuitSolo};
            t.player().StartDeclaredGame(0, true, true);
            t.block().trickLeader = t.block().actingSeat = 0;
        }
        t.Convention(0, 10);
        // Seat 0 wins each of the tricks before.
        const char* const before[] = {"SA S9 S9 SK", "HA H9 H9 HK", "CA C9 C9 CK", "SA SK CT HK", "HT D9 DK DQ"};
        for (int k = 0; k < c.tricksBefore; ++k)
            t.PlayTrick(before[k]);
        ASSERT_EQ(t.block().trickLeader, 0);
        t.PlayTrick(c.tricksBefore == 0 ? "CQ DJ DA SQ" : "CQ D9 DT CJ");
        const DokoStrategy1::SignalRecord record = t.player().Signal(0);
        EXPECT_EQ(record.confidence == 90 && record.signalCard == kClubQueen, c.read);
    }
}

// ---- Solos ----

// The soloist of a queens solo takes a trump lead with a queen when it holds
// one above the card to beat, and a side trick with the suit's ace.
TEST(DokoSolo, TheQueensSoloistTakesWhatItCan) {
    const struct {
        const char* name;
        std::string_view tricks;  // the three cards before the soloist's
        const char* card;
    } cases[] = {
        {"a queen led: only the club queens beat the spade queen", "HQ DQ SQ", "CQ"},
        {"a side ace wins the heart trick", "HK HT HJ", "HA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.DealSolo({{3, "CQ CQ SQ HA HA SA SA CA CA DA DA ST"},
                    {0, "HQ HK HK H9 H9 HT D9 D9 DK DK DT DT"},
                    {1, "DQ HT SK SK S9 S9 C9 C9 CK CK CT CT"}},
                   0, {2, 2, 2, 16}, 3, kNoTrumpSuit, kQueensSolo);
        t.Play(c.tricks);
        EXPECT_EQ(t.Choose(3).card, c.card);
    }
}

// ---- The ace solo ----

// Seat 0 plays an ace solo with the hearts, spades and club aces; seats 1
// and 3 hold a diamond ace each.
const std::map<int, std::string_view> kAceSoloHands = {
    {0, "HA HA HT HT HK HK SA SA ST ST CA CA"},
    {1, "HQ HJ H9 DT DK DQ DJ D9 DA SK SJ CT"},
    {2, "HQ HJ H9 DT DK DQ DJ SQ CK CQ CJ C9"},
    {3, "DA D9 SK SQ SJ S9 S9 CT CK CQ CJ C9"},
};

// The opponents of the strongest styles plan in the first trick the order of
// the discards with which they show their aces, also when they lead it; the
// first void discard plays the plan's first card.
TEST(DokoAceSolo, TheOpponentsPlanTheirAceSignalsInTheFirstTrick) {
    DokoTable t;
    t.DealSolo(kAceSoloHands, 1, {2, 16, 10, 16}, 0, kNoTrumpSuit, kAceSolo);
    for (int seat : {1, 2, 3})
        t.Convention(seat, 1);
    // The leader's own card choice builds its plan: its one diamond ace first.
    t.Choose(1);
    EXPECT_EQ(CardName(t.player().PlanEntry(1, 0)), "D9");
    t.player().BuildAcePlan(2);
    EXPECT_EQ(t.player().PlanEntry(2, 0), 0);  // a style of 10 never plans
    t.Play("CT C9");
    t.Choose(3);
    t.Play("C9 CA");
    bool changed = false;
    t.player().CloseTrick(changed);
    std::fill(std::begin(t.block().trickCards), std::end(t.block().trickCards), int16_t(0));
    ASSERT_EQ(t.block().trickLeader, 0);
    // Seat 3 has no ace beside its diamond: it shows a spade pair, high card first.
    EXPECT_EQ(CardName(t.player().PlanEntry(3, 0)), "SJ");
    EXPECT_EQ(CardName(t.player().PlanEntry(3, 1)), "S9");
    t.Play("HA H9 H9");
    const DokoTable::Choice choice = t.Choose(3);
    EXPECT_EQ(choice.card, "SJ");
    EXPECT_EQ(choice.reason, 59);
}

// A planned card the seat no longer holds is used up all the same.
TEST(DokoAceSolo, APlannedCardNoLongerHeldIsMarkedThrown) {
    DokoTable t;
    t.DealSolo(kAceSoloHands, 0, {2, 16, 16, 16}, 0, kNoTrumpSuit, kAceSolo);
    t.Convention(1, 1);
    t.player().SetPlanEntry(1, 0, kClubJack);
    t.player().SetPlanEntry(1, 1, 0);
    t.Play("HA");
    t.block().actingSeat = 1;
    t.player().PrepareSeatView(1);
    t.player().BeginCardChoice();
    EXPECT_FALSE(t.player().PlayPlannedAceSignal(1, AceOf(kHearts)));
    t.player().EndCardChoice(1);
    EXPECT_EQ(t.player().PlanEntry(1, 0), 255);
}

// An opponent who had to follow in a suit of its plan moves the plan's cards,
// unless the table has already read its discards as the start of its closing
// signal: then the plan stays as it is.
TEST(DokoAceSolo, APlanStaysOnceItsClosingSignalHasBegun) {
    for (int started : {0, 1}) {
        SCOPED_TRACE(started);
        DokoTable t;
        t.DealSolo(kAceSoloHands, 0, {2, 16, 16, 16}, 0, kNoTrumpSuit, kAceSolo);
        t.Convention(3, 1);
        t.block().actingSeat = 3;
        t.player().BuildAcePlan(3);
        ASSERT_EQ(CardName(t.player().PlanEntry(3, 0)), "SJ");
        ASSERT_EQ(CardName(t.player().PlanEntry(3, 1)), "S9");
        t.player().Seat(3).conventions.aceSoloStarted = int16_t(started);
        // Seat 3 follows with the pair's first card: the pair is chosen again,
        // and the clubs (nine and jack, 2 points) now undercut the spades
        // (nine and queen, 3 points); high card first as before.
        t.Play("SA SK SQ SJ");
        t.block().actingSeat = 3;
        t.player().UpdateAcePlan(3);
        const std::string plan = CardName(t.player().PlanEntry(3, 0)) + " " + CardName(t.player().PlanEntry(3, 1));
        EXPECT_EQ(plan, started != 0 ? "SJ S9" : "CJ C9");
    }
}

// The strongest styles rate a long suit for the ace solo by the suit and the
// cards beside it; a nine-card suit is rated 8 when the seat would lead.
TEST(DokoAceSolo, TheStrongestStylesRateALongSuitForTheAceSolo) {
    const struct {
        const char* name;
        std::string_view hand;
        int style;
        int rating;  // -1: the base rating, whatever it is
    } cases[] = {
        {"nine clubs with both aces", "CA CA CT CT CK CK C9 C9 CQ DA SA HA", 16, 8},
        {"eight clubs, no ace outside, few points", "CA CA CT CT CK CK C9 C9 D9 D9 S9 H9", 16, 32},
        {"eight clubs and an ace outside", "CA CA CT CT CK CK C9 C9 DA D9 S9 H9", 16, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DokoTable t;
        t.Deal({{1, c.hand}}, 1, {2, c.style, 2, 2});
        SeatRecord hand = t.player().Seat(1);
        EXPECT_EQ(t.player().EvaluateAceSolo(hand, {kNoTrumpSuit, kAceSolo}, false, 1), c.rating);
    }
}

// ---- A silent solo ----

// Two Kontra words make the other two seats Re, but for a seat holding both
// club queens that said nothing of them: it plays alone, and the party
// lists name only the seats play has shown, whoever said the words and
// wherever the soloist sits, until its second club queen shows the solo.
// With the queens apart the two words still list both Re seats.
TEST(DokoParties, KontraWordsListOnlyTheSeatsShownWhenOneSeatHoldsBothClubQueens) {
    // Hands from seat s on; s holds both club queens, s + 2 the other trumps.
    const std::array<std::string_view, 4> alone = {"CQ CQ HT HT SA SA ST ST HA HA CA CA",
                                                   "SQ SQ HQ HQ DQ DQ CJ CJ SJ SJ HJ HJ",
                                                   "DJ DJ DA DA DT DT DK DK D9 D9 SK SK",
                                                   "S9 S9 HK HK H9 H9 CT CT CK CK C9 C9"};
    struct Word {
        int seat, level;
    };
    const struct Case {
        const char* what;
        int soloist;  // -1: the queens apart, seats 0 and 2 Re
        std::vector<Word> words;
        std::array<int, 2> re;
        std::array<int, 3> kontra;
    } cases[] = {
        {"silent, Contra and No 90 said", 0, {{3, kContra}, {2, kNo90}}, {-1, -1}, {3, 2, -1}},
        {"silent, the third Kontra seat's word listed too", 0, {{3, kContra}, {2, kNo90}, {1, kNo60}}, {-1, -1}, {3, 2, 1}},
        {"Re said with both queens", 0, {{0, kRe}, {3, kContra}, {1, kNo90}}, {0, -1}, {3, 1, -1}},
        {"the soloist seated after both Kontra seats", 3, {{0, kContra}, {2, kNo90}}, {-1, -1}, {0, 2, -1}},
        {"the soloist before the open seat", 1, {{0, kContra}, {3, kNo90}}, {-1, -1}, {0, 3, -1}},
        {"the queens apart", -1, {{1, kContra}, {3, kNo90}}, {0, 2}, {1, 3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int s = c.soloist >= 0 ? c.soloist : 0;
        std::map<int, std::string_view> hands;
        for (int i = 0; i < 4; ++i)
            hands[(s + i) % 4] = alone[size_t(i)];
        if (c.soloist < 0) {
            hands[0] = "CQ SK HT HT SA SA ST ST HA HA CA CA";
            hands[2] = "DJ DJ DA DA DT DT DK DK D9 D9 SK CQ";
        }
        DokoTable t;
        t.Deal(hands, s, {8, 8, 8, 8});
        for (const Word& w : c.words) {
            ASSERT_TRUE(t.player().RecordAnnouncement(w.seat, w.level)) << "seat " << w.seat;
        }
        const EngineBlock& b = t.block();
        EXPECT_EQ((std::array<int, 2>{b.reList[0], b.reList[1]}), c.re);
        EXPECT_EQ((std::array<int, 3>{b.kontraList[0], b.kontraList[1], b.kontraList[2]}), c.kontra);
        EXPECT_TRUE(t.player().PartiesAreSound());
        if (c.soloist < 0)
            continue;
        // The first club queen lists its seat as Re; the second shows the solo.
        t.PlayTrick("CQ SQ DJ S9");
        EXPECT_EQ(b.reList[0], s);
        EXPECT_EQ(b.declarer, kNoSeat);
        EXPECT_TRUE(t.player().PartiesAreSound());
        ASSERT_EQ(t.PlayTrick("CQ SQ DJ S9"), s);
        EXPECT_EQ(b.declarer, s);
        EXPECT_EQ(b.reList[1], kNoSeat);
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(t.player().Seat(seat).party, seat == s ? 1 : 0);
            EXPECT_EQ(std::count(std::begin(b.kontraList), std::end(b.kontraList), int16_t(seat)), seat == s ? 0 : 1);
        }
        EXPECT_TRUE(t.player().PartiesAreSound());
    }
}

// ---- Whole games ----

// Every phase, lead or follow, normal game, marriage or solo, finds the
// seat's card by its own rules: the strategy core's chain, the last resort
// behind them, never has to play.
TEST(DokoPhases, EveryCardIsChosenByThePhaseRules) {
    ScopedRecordingAlerts alerts;
    SessionTable t;
    t.rules.allowedSolos = 0x3fff;
    t.rules.cardExchange = 1;
    SeedRandom(77);
    t.game.ResetSession();
    t.game.SetComputerSeats(true, true, true, true);
    const int styles[4] = {2, 8, 17, 28};
    for (int seat = 0; seat < 4; ++seat)
        t.game.SetSeatStyle(styles[seat], seat);
    ComputerGameChecks checks;
    for (int game = 0; game < 60; ++game)
        PlayComputerGame(t.game, nullptr, checks);
    EXPECT_EQ(checks.Faults(), 0);
    EXPECT_EQ(t.player().LastRule(), nullptr) << t.player().LastRule()->name;
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

}  // namespace
