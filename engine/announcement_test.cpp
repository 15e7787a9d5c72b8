// Announcements: the deadlines, the record and its refusals.

#include <gtest/gtest.h>

#include "engine/testing/table_fixture.h"
#include "toolbox/testing/fake_clock.h"

namespace {

constexpr std::string_view kTwelveCards = "D9 HA H9 SA ST CA CK C9 DA CQ HT HT";

// Seat 1 is Re, seat 2 Kontra. The hand of seat 1 holds the given number of
// cards; the Kontra party may have announced.
struct AssessCase {
    int level;
    int held;            // real cards in the hand
    bool withoutNines;
    int kontraLevel;     // -1 none
    int clarifiedTrick;  // 0: a normal game; else a marriage clarified in that trick
    bool toMove;
    bool played;         // seat 1 has played to the current trick
    bool allowed;
    bool atLastMoment;
};

void PrintTo(const AssessCase& c, std::ostream* os) {
    *os << "level " << c.level << ", " << c.held << " cards" << (c.withoutNines ? " without nines" : "")
        << ", Kontra " << c.kontraLevel << ", shift " << c.clarifiedTrick
        << (c.toMove ? ", to move" : "") << (c.played ? ", played" : "");
}

class AssessAnnouncement : public ::testing::TestWithParam<AssessCase> {};

TEST_P(AssessAnnouncement, KeepsTheDeadlineOfEachLevel) {
    const AssessCase& c = GetParam();
    TestTable table;
    StrategyCore& e = table.engine();
    table.rules.withoutNines = c.withoutNines;
    EngineBlock& b = table.block();
    if (c.clarifiedTrick != 0) {
        b.gameKind = kMarriage;
        b.marriageClarifiedTrick = int16_t(c.clarifiedTrick);
    }
    const std::vector<uint8_t> cards = ParseCards(kTwelveCards);
    std::copy_n(cards.begin(), c.held, e.Seat(1).hand);
    e.Seat(1).party = 1;
    b.reList[0] = 1;
    b.kontraList[0] = 2;
    if (c.kontraLevel >= 0)
        b.announcements[b.announcementCount++] = {int16_t(c.kontraLevel), 2, 0, 2, 1};
    b.trickNumber = int16_t((c.withoutNines ? 11 : 13) - c.held);
    b.trickLeader = 0;
    b.trickCards[0] = int16_t(ParseCard("CA"));
    b.actingSeat = int16_t(c.toMove ? 1 : 3);
    if (c.played)
        b.trickCards[1] = int16_t(ParseCard("S9"));
    bool atLast = true;
    EXPECT_EQ(e.AssessAnnouncement(1, c.level, atLast), c.allowed);
    EXPECT_EQ(atLast, c.atLastMoment);
}

// Deadlines in cards still held on the 12-card scale: Re and Contra 11, No 90
// 10, No 60 9, No 30 8, Schwarz 7; later Re or Contra only as a reply, one card
// later for each level the other party has said. A marriage clarified in
// trick s moves every deadline s - 1 cards later.
INSTANTIATE_TEST_SUITE_P(
    Table, AssessAnnouncement,
    ::testing::Values(
        AssessCase{kRe, 12, false, -1, 0, true, false, true, false},
        AssessCase{kRe, 11, false, -1, 0, true, false, true, true},
        AssessCase{kRe, 11, false, -1, 0, false, false, true, false},
        AssessCase{kRe, 11, false, -1, 0, true, true, true, false},
        AssessCase{kRe, 10, false, -1, 0, true, false, false, true},
        AssessCase{kRe, 10, false, kContra, 0, false, false, true, false},
        AssessCase{kRe, 9, false, kContra, 0, true, false, false, true},
        AssessCase{kRe, 9, false, kNo90, 0, true, false, true, true},
        AssessCase{kRe, 8, false, kNo60, 0, true, false, true, true},
        AssessCase{kRe, 7, false, kNo60, 0, true, false, false, true},
        AssessCase{kRe, 7, false, kNo30, 0, true, false, true, true},
        AssessCase{kRe, 6, false, kSchwarz, 0, true, false, true, true},
        AssessCase{kRe, 5, false, kSchwarz, 0, true, false, false, true},
        AssessCase{kRe, 9, true, -1, 0, true, false, true, true},    // 9 of 10 cards count as 11
        AssessCase{kRe, 8, true, -1, 0, true, false, false, true},
        AssessCase{kRe, 10, false, -1, 3, true, false, true, false},  // marriage clarified in trick 3
        AssessCase{kRe, 9, false, -1, 3, true, false, true, true},
        AssessCase{kRe, 8, false, -1, 3, true, false, false, true},
        AssessCase{kNo90, 11, false, -1, 0, true, false, true, false},
        AssessCase{kNo90, 10, false, -1, 0, true, false, true, true},
        AssessCase{kNo90, 10, false, -1, 0, true, true, true, false},
        AssessCase{kNo90, 9, false, -1, 0, true, false, false, false},
        AssessCase{kNo90, 8, false, -1, 3, true, false, true, true},
        AssessCase{kNo90, 7, false, -1, 3, true, false, false, false},
        AssessCase{kNo60, 9, false, -1, 0, true, false, true, true},
        AssessCase{kNo60, 8, false, -1, 0, true, false, false, false},
        AssessCase{kNo30, 8, false, -1, 0, true, false, true, true},
        AssessCase{kNo30, 7, false, -1, 0, true, false, false, false},
        AssessCase{kSchwarz, 7, false, -1, 0, true, false, true, true},
        AssessCase{kSchwarz, 6, false, -1, 0, true, false, false, false},
        AssessCase{kSchwarz, 6, false, -1, 2, true, false, true, true},
        AssessCase{kSchwarz, 5, true, -1, 0, true, false, true, true},
        AssessCase{6, 12, false, -1, 0, true, false, false, false}));

// A normal game: seats 0 and 2 hold the club queens.
class AnnouncementRecord : public ::testing::Test {
protected:
    void SetUp() override {
        table.Deal({"D9 HA H9 SA ST CA CK C9 DA CQ HT HT", "D9 DK DK DT DT DA CJ SJ HJ DJ DQ HQ",
                    "HA H9 HK HK SA ST SK SK S9 CQ SQ SQ", "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ"});
    }
    StrategyCore& e() { return table.engine(); }
    TestTable table;
    FakeClock clock;
    ScopedClock scope{clock};
};

TEST_F(AnnouncementRecord, WritesTheEntryWithItsTiming) {
    clock.now = 10000;
    ASSERT_TRUE(table.Play(0, "CQ"));
    ASSERT_TRUE(e().RecordAnnouncement(2, kRe));  // seat 1 is to move
    const EngineBlock& b = table.block();
    ASSERT_EQ(b.announcementCount, 1);
    const AnnouncementEntry& entry = b.announcements[0];
    EXPECT_EQ(entry.level, kRe);
    EXPECT_EQ(entry.seat, 2);
    EXPECT_EQ(entry.beforeOwnCard, 1);
    EXPECT_EQ(entry.timing, 2 + 8);  // early, with one card in the trick
    EXPECT_EQ(entry.trickNumber, 1);
    EXPECT_EQ(e().Live().timing.lastTicks, 600u);
    EXPECT_EQ(e().Live().timing.lastSeat, 2);
    // The club queen made seat 0 known as Re; the Re made seat 2 the second.
    EXPECT_EQ(b.reList[0], 0);
    EXPECT_EQ(b.reList[1], 2);
    int level, kindCode;
    e().LastAnnouncement(2, level, kindCode);
    EXPECT_EQ(level, kRe);
    EXPECT_EQ(kindCode, 2);
    EXPECT_EQ(e().AnnouncementInCurrentTrick(2), kRe);
    EXPECT_EQ(e().PartyAnnouncementLevel(true), kRe);
    EXPECT_EQ(e().PartyAnnouncementLevel(false), kNoAnnouncement);
}

TEST_F(AnnouncementRecord, NotesTheTrickPositionItWasMadeIn) {
    const int expected[5] = {4, 8, 12, 16, 32};  // cards down: none .. the trick complete
    for (int down = 0; down <= 4; ++down) {
        TestTable fresh;
        fresh.Deal({"D9 HA H9 SA ST CA CK C9 DA CQ HT HT", "D9 DK DK DT DT DA CJ SJ HJ DJ DQ HQ",
                    "HA H9 HK HK SA ST SK SK S9 CQ SQ SQ", "S9 CA CT CT CK C9 DJ HJ SJ CJ DQ HQ"});
        EngineBlock& b = fresh.block();
        for (int seat = 0; seat < down; ++seat)
            b.trickCards[seat] = int16_t(ParseCard("SA"));
        b.actingSeat = int16_t(down % 4);
        ASSERT_TRUE(fresh.engine().RecordAnnouncement(2, kRe));
        EXPECT_EQ(b.announcements[0].timing, 2 + expected[down]) << down << " cards down";
    }
}

TEST_F(AnnouncementRecord, MarksTheHumansLastMomentReAsASignal) {
    table.PlayTrick("CQ DQ CQ DJ");  // seat 0 leads the second trick holding 11 cards
    ASSERT_EQ(table.block().actingSeat, 0);
    ASSERT_TRUE(e().RecordAnnouncement(0, kRe));
    EXPECT_EQ(table.block().announcements[0].timing, 1 + 4);
    EXPECT_EQ(table.block().announcements[0].beforeOwnCard, 1);
    EXPECT_EQ(table.block().signals.re, 1);
    int level, kindCode;
    e().LastAnnouncement(0, level, kindCode);
    EXPECT_EQ(kindCode, 10);
}

TEST_F(AnnouncementRecord, RefusesWhatThePartyMayNotSay) {
    EXPECT_FALSE(e().RecordAnnouncement(0, kNo90));       // No 90 before Re
    EXPECT_FALSE(e().RecordAnnouncement(1, kRe));         // a Kontra seat's Re
    EXPECT_FALSE(e().RecordAnnouncement(0, kContra));     // a Re seat's Contra
    EXPECT_FALSE(e().RecordAnnouncement(0, 6));           // no such level
    ASSERT_TRUE(e().RecordAnnouncement(0, kRe));
    EXPECT_FALSE(e().RecordAnnouncement(2, kRe));         // the party said it already
    ASSERT_TRUE(e().RecordAnnouncement(2, kNo90));
    EXPECT_FALSE(e().RecordAnnouncement(0, kNo90));
    EXPECT_TRUE(e().RecordAnnouncement(0, kNo60));
    EXPECT_FALSE(e().RecordAnnouncement(3, kNo90));       // Kontra has not said Contra
    EXPECT_TRUE(e().RecordAnnouncement(3, kContra));
    EXPECT_FALSE(e().RecordAnnouncement(1, kRe));         // not even once Kontra has spoken
    EXPECT_TRUE(e().RecordAnnouncement(1, kNo90));
    EXPECT_EQ(table.block().announcementCount, 5);
    EXPECT_EQ(table.block().reList[0], 0);
    EXPECT_EQ(table.block().reList[1], 2);
}

// Re said while holding every card is the party's Re.
TEST_F(AnnouncementRecord, AReWithEveryCardCountsAsThePartysRe) {
    ASSERT_TRUE(e().RecordAnnouncement(2, kReWithAllCards));
    EXPECT_EQ(table.block().reList[0], 2);
    EXPECT_EQ(e().PartyAnnouncementLevel(true), kRe);
    EXPECT_FALSE(e().RecordAnnouncement(0, kRe));
    EXPECT_TRUE(e().RecordAnnouncement(0, kNo90));
    EXPECT_FALSE(e().RecordAnnouncement(1, kReWithAllCards));
    EXPECT_TRUE(e().RecordAnnouncement(1, kContraWithAllCards));
    EXPECT_EQ(e().PartyAnnouncementLevel(false), kContra);
}

TEST_F(AnnouncementRecord, StoresTwelveEntriesAndStillCountsTheThirteenth) {
    EngineBlock& b = table.block();
    for (int i = 0; i < kMaxAnnouncements; ++i)
        b.announcements[i] = {kNo90, 3, 0, 2, 1};
    b.announcementCount = kMaxAnnouncements;
    EXPECT_TRUE(e().RecordAnnouncement(0, kRe));
    EXPECT_EQ(b.announcementCount, kMaxAnnouncements);
    EXPECT_EQ(b.reList[0], 0);
}

TEST_F(AnnouncementRecord, TellsWhichLevelComesNext) {
    int next = 0;
    EXPECT_TRUE(e().AnnouncementForCardsLeft(1, next));
    EXPECT_EQ(next, kContra);
    EXPECT_TRUE(e().AnnouncementForCardsLeft(0, next));
    EXPECT_EQ(next, kRe);
    for (const char* trick : {"CQ DQ CQ DJ", "HT HQ SQ HQ"})
        table.PlayTrick(trick);
    // Ten cards: No 90 only after the party's own Re.
    EXPECT_FALSE(e().AnnouncementForCardsLeft(0, next));
    ASSERT_TRUE(e().RecordAnnouncement(0, kRe));  // the record itself keeps no deadline
    EXPECT_TRUE(e().AnnouncementForCardsLeft(2, next));
    EXPECT_EQ(next, kNo90);
    // Kontra may still reply to the Re with Contra at ten cards.
    EXPECT_TRUE(e().AnnouncementForCardsLeft(1, next));
    EXPECT_EQ(next, kContra);
}

TEST_F(AnnouncementRecord, SaysNothingWhileTheMarriageIsOpen) {
    EngineBlock& b = table.block();
    b.gameKind = kMarriage;
    b.declarer = 0;
    int next = 0;
    for (int seat = 0; seat < kSeatCount; ++seat)
        EXPECT_FALSE(e().AnnouncementForCardsLeft(seat, next)) << seat;
    bool atLast = false;
    EXPECT_TRUE(e().AssessAnnouncement(1, kContra, atLast));  // the deadline itself is unshifted
    // The first trick goes to seat 2: the marriage is clarified by it.
    table.Play(0, "CQ");
    table.Play(1, "DQ");
    table.Play(2, "CQ");
    table.Play(3, "DJ");
    ASSERT_EQ(e().TrickWinner(3), 0);  // the declarer wins: still open
    EXPECT_FALSE(e().AnnouncementForCardsLeft(1, next));
}

TEST_F(AnnouncementRecord, DueLevelStepsDownToWhatIsDueNow) {
    // Seat 0 wants No 60 with eleven cards. It has said nothing and knows no
    // partner who has, so it says its party's Re first.
    table.PlayTrick("CQ DQ CQ DJ");
    int level = kNo60;
    EXPECT_TRUE(e().DueAnnouncementLevel(0, level, true));
    EXPECT_EQ(level, kRe);
    EXPECT_EQ(e().Live().wantedLevels[0], kNo60);
    level = kNo60;
    EXPECT_FALSE(e().DueAnnouncementLevel(0, level, false));
    EXPECT_EQ(level, kNoAnnouncement);
    level = 7;
    EXPECT_FALSE(e().DueAnnouncementLevel(0, level, true));
}

// Seat 1 (Kontra) holds the given number of cards; each party may have
// announced. From ten cards down a level comes next only after the party's
// own levels below it; otherwise the party's Contra is still a reply when
// the Re party has announced far enough: at 9 cards No 90, at 8 No 60, at 7
// No 30, at 6 Schwarz.
TEST(AnnouncementForCardsLeft, LateRepliesNeedTheOtherPartyToHaveAnnouncedFarEnough) {
    struct Case {
        int held;
        int reLevel;      // of seat 0, -1 none
        int kontraLevel;  // of seat 3, -1 none
        bool allowed;
        int next;  // the party's next level, or its Contra as a reply
    };
    const Case cases[] = {
        {9, kRe, kNoAnnouncement, false, kNo60},
        {9, kNo90, kNoAnnouncement, true, kContra},
        {9, kNoAnnouncement, kNo90, true, kNo60},
        {9, kNoAnnouncement, kContra, false, kNo60},
        {8, kNo90, kNoAnnouncement, false, kNo30},
        {8, kNo60, kNoAnnouncement, true, kContra},
        {8, kNoAnnouncement, kNo60, true, kNo30},
        {7, kNo60, kNoAnnouncement, false, kSchwarz},
        {7, kNo30, kNoAnnouncement, true, kContra},
        {7, kNoAnnouncement, kNo30, true, kSchwarz},
        {6, kNo30, kNoAnnouncement, false, kNoAnnouncement},
        {6, kSchwarz, kNoAnnouncement, true, kContra},
        {6, kNoAnnouncement, kSchwarz, false, kNoAnnouncement},  // nothing is left to say
        {5, kSchwarz, kNoAnnouncement, false, kNoAnnouncement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held << " cards, Re " << c.reLevel << ", Kontra " << c.kontraLevel);
        TestTable table;
        table.Deal(kSampleDeal);  // seats 0 and 2 Re, 1 and 3 Kontra
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        std::fill(e.Seat(1).hand + c.held, e.Seat(1).hand + kHandPlaces, uint8_t(0));
        b.reList[0] = 0;
        b.kontraList[0] = 3;
        b.kontraList[1] = 1;
        if (c.reLevel >= 0)
            b.announcements[b.announcementCount++] = {int16_t(c.reLevel), 0, 0, 2, 1};
        if (c.kontraLevel >= 0)
            b.announcements[b.announcementCount++] = {int16_t(c.kontraLevel), 3, 0, 2, 1};
        int next = 99;
        EXPECT_EQ(e.AnnouncementForCardsLeft(1, next), c.allowed);
        EXPECT_EQ(next, c.next);
    }
}

// Seat 0 (Re) is to move, has not played and has said nothing; its partner,
// seat 2, said Re early. A wanted level that is not due yet steps down to the
// highest lower level at its last moment (No 90 at 10 cards, No 60 at 9, No 30
// at 8, Schwarz at 7); with none due it is dropped, as the party has spoken.
TEST(DueAnnouncementLevel, AWantedLevelStepsDownToTheOneAtItsLastMoment) {
    struct Case {
        int held;
        int wanted;
        bool due;
        int level;
    };
    const Case cases[] = {
        {10, kSchwarz, true, kNo90},
        {9, kSchwarz, true, kNo60},
        {8, kSchwarz, true, kNo30},
        {7, kSchwarz, true, kSchwarz},  // at its own last moment
        {9, kNo30, true, kNo60},
        {10, kNo60, true, kNo90},
        {11, kSchwarz, false, kNoAnnouncement},
        {8, kNo60, false, kNoAnnouncement},  // past its deadline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.held << " cards, wanted " << c.wanted);
        TestTable table;
        table.Deal(kSampleDeal);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        std::fill(e.Seat(0).hand + c.held, e.Seat(0).hand + kHandPlaces, uint8_t(0));
        b.reList[0] = 2;
        b.reList[1] = 0;
        b.announcements[b.announcementCount++] = {kRe, 2, 0, 2, 1};
        b.actingSeat = 0;
        int level = c.wanted;
        EXPECT_EQ(e.DueAnnouncementLevel(0, level, true), c.due);
        EXPECT_EQ(level, c.level);
    }
}

// A soloist (the declarer) wanting No 60 before its party has said anything
// says Re when Re is at its last moment (11 cards), and nothing before.
TEST(DueAnnouncementLevel, ASoloistsWantedLevelFallsBackToReOnlyAtItsLastMoment) {
    for (const auto& [held, due] : {std::pair{11, true}, std::pair{12, false}}) {
        SCOPED_TRACE(::testing::Message() << held << " cards");
        TestTable table;
        table.Deal(kSampleDeal, kClubs, kSuitSolo);
        StrategyCore& e = table.engine();
        EngineBlock& b = table.block();
        std::fill(e.Seat(0).hand + held, e.Seat(0).hand + kHandPlaces, uint8_t(0));
        b.declarer = 0;
        b.reList[0] = 0;
        b.actingSeat = 0;
        for (int seat = 0; seat < kSeatCount; ++seat)
            e.Seat(seat).party = uint8_t(seat == 0);
        int level = kNo60;
        EXPECT_EQ(e.DueAnnouncementLevel(0, level, true), due);
        EXPECT_EQ(level, due ? kRe : kNoAnnouncement);
    }
}

TEST(SetIfReachable, DropsALevelBelowTheNextOne) {
    int level = 0;
    EngineModel::SetIfReachable(level, kNo90, kNo60);
    EXPECT_EQ(level, kNo60);
    EngineModel::SetIfReachable(level, kNo90, kRe);
    EXPECT_EQ(level, kNoAnnouncement);
}

}  // namespace
