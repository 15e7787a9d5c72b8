// The game file without an organizer: a file of another game is refused,
// and every state a series passes through opens again.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "doko/score_list.h"
#include "doko/testing/session_table.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/random.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

constexpr int kSavedAtTheResult = 4;  // the table phase of a game over

// The block of a game this program does not play, as its session writes it
// and would read it back: its tag, then its records.
class OtherGameBlock final : public GameFileBlock {
public:
    explicit OtherGameBlock(const char (&tag)[8]) : tag_(tag) {}
    bool WriteGameBlock(DataFile& file) override {
        return WriteBytes(file, tag_, 8) && WriteBytes(file, records_, int32_t(sizeof records_));
    }
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, int, GameFileFault& fault) override {
        struct Taken final : StagedBlock {
            void Commit() override {}
        };
        std::span<const uint8_t> records;
        if (!ReadTag(in, tag_) || !in.Take(sizeof records_, records)) {
            fault = GameFileFault::GameRecord;
            return nullptr;
        }
        return std::make_unique<Taken>();
    }

private:
    const char (&tag_)[8];
    uint8_t records_[64] = {};
};

// The program plays Doppelkopf: a Skat or Schafkopf game file, which the
// same document format holds, is refused before anything changes, and the
// next save is still the running Doppelkopf game.
TEST(OtherGames, AFileOfAnotherGameIsRefusedAndTheRunningGameStays) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    SessionTable t;
    OtherGameBlock skat(kSkatBlockTag), schaf(kSchafBlockTag);
    t.document.Attach(&skat, &t.game, &schaf, &t.preferences);
    SeedRandom(13);
    const struct {
        int kind;
        const char* path;
    } others[] = {{kDocumentSkat, "skat.dat"}, {kDocumentSchafkopf, "schaf.dat"}};
    for (const auto& other : others) {
        t.document.SetGameKind(other.kind);
        ASSERT_TRUE(t.document.SaveGameFile(other.path, 3).ok);
    }
    t.document.SetGameKind(kDocumentDoppelkopf);
    t.game.NewGame(false);
    ASSERT_TRUE(t.document.SaveGameFile("doko.dat", 1).ok);
    const std::vector<uint8_t> before = files.files["doko.dat"];
    for (const auto& other : others) {
        SCOPED_TRACE(other.path);
        ScopedRecordingAlerts alerts;
        EXPECT_EQ(t.document.LoadGameFile(other.path), GameFileFault::OtherGameKind);
        ASSERT_EQ(alerts.sink.alerts.size(), 1u);
        EXPECT_NE(alerts.sink.alerts[0].text.find("it holds a game this program does not play."), std::string::npos)
            << alerts.sink.alerts[0].text;
        EXPECT_EQ(t.document.Header().gameKind, kDocumentDoppelkopf);
        ASSERT_TRUE(t.document.SaveGameFile("doko.dat", 1).ok);
        EXPECT_EQ(files.files["doko.dat"], before) << "the same Doppelkopf game is saved";
    }
}

// A deal thrown in, or a card exchange nobody took up, is scored without a
// game: the hands stay sorted as the reservation round left them. Every such
// state, like every other the series passes through, opens again.
TEST(SeededSeries, EveryGameWithThrowInAllowedOpensAgainInAFreshProgram) {
    struct Case {
        const char* what;
        int16_t combination, withoutNines, kings, nines;
    };
    const Case cases[] = {
        {"kings or nines", 0, 0, 5, 5},
        {"kings or nines, without nines", 0, 1, 4, 5},
        {"kings and nines", 1, 0, 3, 3},
        {"kings and nines, without nines", 1, 1, 4, 0},
    };
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    ScopedRecordingAlerts alerts;
    for (const Case& c : cases) {
        SessionTable t;
        t.rules.throwInRule = 1;
        t.rules.throwInCombination = c.combination;
        t.rules.withoutNines = c.withoutNines;
        t.rules.throwInKings = c.kings;
        t.rules.throwInNines = c.nines;
        t.rules.cardExchange = 1;
        t.game.SetComputerSeats(true, true, true, true);
        SeedRandom(uint32_t(40 + (&c - cases)));
        ComputerGameChecks checks;
        int thrownIn = 0, refused = 0;
        for (int game = 0; game < 1000; ++game) {
            const ComputerGameEnd end = PlayComputerGame(t.game, nullptr, checks);
            thrownIn += end == ComputerGameEnd::ThrownIn;
            ASSERT_TRUE(t.document.SaveGameFile("series.dat", 4).ok);
            SessionTable fresh;
            refused += fresh.document.LoadGameFile("series.dat") != GameFileFault::None;
        }
        EXPECT_EQ(refused, 0) << c.what;
        EXPECT_GE(thrownIn, 20) << c.what;
        EXPECT_EQ(checks.failures, 0) << c.what;
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}


// A series saved at the result of its last game, and again once the next
// series has begun (the hands face down, the last game's tricks still in
// the computer player), as the self-play tool saves it: with nines or
// without, ended by its number of games or by its point target, each save
// opens again.
TEST(SeededSeries, ASeriesSavedAtItsEndOpensAgain) {
    const struct {
        const char* what;
        int16_t withoutNines, endRule, games, points;
    } cases[] = {
        {"four games", 0, 8, 4, 0},
        {"four games, without nines", 1, 8, 4, 0},
        {"a point target, without nines", 1, 4, 0, 1},
    };
    MemoryFileBackend files;
    ScopedFileBackend useFiles(files);
    ScopedRecordingAlerts alerts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTable t;
        t.rules.withoutNines = c.withoutNines;
        t.rules.seriesEndRule = c.endRule;
        t.rules.seriesGames = c.games;
        t.rules.seriesPoints = c.points;
        SeedRandom(1);
        t.game.ResetSession();
        t.game.SetComputerSeats(true, true, true, true);
        ComputerGameChecks checks;
        for (int game = 0; game < 20 && !t.game.IsScoreLimitReached() &&
                           !(c.endRule == 8 && ScoreCount(t.game.ScoreList()) >= c.games);
             ++game)
            ASSERT_EQ(PlayComputerGame(t.game, nullptr, checks), ComputerGameEnd::Played);
        ASSERT_GT(ScoreCount(t.game.ScoreList()), 0);
        for (const int phase : {kSavedAtTheResult, kSavedInCardPlay}) {
            if (phase == kSavedInCardPlay) {
                t.game.ResetSession();
                t.game.SetComputerSeats(true, true, true, true);
            }
            ASSERT_TRUE(t.document.SaveGameFile("series.dat", phase).ok);
            SessionTable fresh;
            const GameFileFault fault = fresh.document.LoadGameFile("series.dat", true);
            EXPECT_EQ(fault, GameFileFault::None) << "phase " << phase;
            if (fault == GameFileFault::None) {
                EXPECT_TRUE(SessionSnapshot(fresh.game) == SessionSnapshot(t.game)) << "phase " << phase;
            }
        }
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// A game under way: the seed's deal after a game on the score list, its
// reservation round settled by the computer seats, then cards of play;
// false when the deal is no game of tricks.
bool PlayGameUnderWay(SessionTable& t, uint32_t seed, int cards) {
    t.game.SetComputerSeats(true, true, true, true);
    SeedRandom(seed);
    ComputerGameChecks checks;
    PlayComputerGame(t.game, nullptr, checks);
    return DealAndPlayCards(t.game, cards);
}

// The first such game the wanted test takes, saved as a file in its card play.
std::vector<uint8_t> SavedGameUnderWay(MemoryFileBackend& files, int cards, bool (*wanted)(const EngineBlock&)) {
    for (uint32_t seed = 1; seed < 400; ++seed) {
        SessionTable t;
        if (PlayGameUnderWay(t, seed, cards) && wanted(t.block()) &&
            t.document.SaveGameFile("under-way.dat", kSavedInCardPlay).ok)
            return files.files["under-way.dat"];
    }
    return {};
}

bool NormalGameWithReKnown(const EngineBlock& b) { return KindOf(b.gameKind) == kNormalGame && b.reList[0] != kNoSeat; }
bool IsSoloUnderWay(const EngineBlock& b) {
    return IsSeat(b.declarer) && KindOf(b.gameKind) != kMarriage && KindOf(b.gameKind) != kNormalGame;
}
bool IsMarriageSeeking(const EngineBlock& b) {
    return KindOf(b.gameKind) == kMarriage && b.marriageClarifiedTrick == 0;
}

// A game saved in its card play is played on: its play so far must hang
// together, as the computer player and the session play it on from there.
TEST(GameUnderWay, AFileWhosePlayDoesNotHangTogetherIsRefused) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    constexpr int kTrickPutAway = 5 * 4, kOneCardDown = kTrickPutAway + 1, kTwoCardsDown = kTrickPutAway + 2;
    constexpr int kLastTrick = 11 * 4 + 3;
    struct Case {
        const char* what;
        int cards;
        void (*spoil)(SessionTable&);
        GameFileFault fault;
        bool (*wanted)(const EngineBlock&) = NormalGameWithReKnown;
    };

    using enum GameFileFault;
    const Case cases[] = {
        {"two cards of a trick down", kTwoCardsDown, [](SessionTable&) {}, None},
        {"a trick put away", kTrickPutAway, [](SessionTable&) {}, None},
        {"card points not those of the tricks taken", kTwoCardsDown,
         [](SessionTable& t) { ++t.block().cardPoints[t.block().tricks[0].winner]; }, ComputerPlayer},
        {"a trick more than taken", kTwoCardsDown, [](SessionTable& t) { ++t.block().tricksWon[0]; }, ComputerPlayer},
        {"a trick led by another seat than the last one's winner", kTwoCardsDown,
         [](SessionTable& t) { t.block().tricks[2].leader = int16_t((t.block().tricks[1].winner + 1) % 4); },
         ComputerPlayer},
        {"a leader other than the last trick's winner", kTrickPutAway,
         [](SessionTable& t) { t.block().trickLeader = int16_t((t.block().trickLeader + 1) % 4); }, ComputerPlayer},
        {"a card in a trick to come", kTwoCardsDown, [](SessionTable& t) { t.block().tricks[10].cards[2] = 5; },
         ComputerPlayer},
        {"a winner of the trick on the table", kTwoCardsDown,
         [](SessionTable& t) { t.block().tricks[t.block().trickNumber - 1].winner = 1; }, ComputerPlayer},
        {"the trick on the table led by another seat", kTwoCardsDown,
         [](SessionTable& t) {
             int16_t& leader = t.block().tricks[t.block().trickNumber - 1].leader;
             leader = int16_t((leader + 1) % 4);
         },
         ComputerPlayer},
        {"a card on the table unlike the trick's record", kTwoCardsDown,
         [](SessionTable& t) {
             int16_t& card = t.block().trickCards[t.block().trickLeader];
             card = int16_t(card % 32 + 1);
         },
         ComputerPlayer},
        {"a card laid out of turn", kOneCardDown,
         [](SessionTable& t) {
             const int seat = (t.block().trickLeader + 2) % 4;
             ASSERT_TRUE(t.player().PlayCardIfHeld(seat, t.player().Seat(seat).hand[0], kHumanReason));
             t.game.RemovePlayedCard(seat);
         },
         ComputerPlayer},
        {"a place played from that holds another card", kTwoCardsDown,
         [](SessionTable& t) {
             uint8_t* places = t.block().playPositions[3].playedPositions;
             uint8_t* played = std::find_if(places, places + kHandPlaces, [](uint8_t c) { return c != 0; });
             *played = uint8_t(*played % 32 + 1);
         },
         ComputerPlayer},
        {"a hand short of a card for the tricks to come", kTwoCardsDown,
         [](SessionTable& t) {
             SeatRecord& record = t.player().Seat(2);
             uint8_t* last = std::find(record.hand, record.hand + kHandPlaces, uint8_t(0)) - 1;
             uint8_t* dealt = t.game.Deal().hands + 2 * kHandPlaces;
             *std::find(dealt, dealt + kHandPlaces, *last) = 0;
             *last = 0;
             t.player().EvaluateHandRecord(record, kHandPlaces, t.block().trumpSuit, t.block().gameKind);
             t.player().CountRankMasks(record);
         },
         ComputerPlayer},
        {"a seat twice in the Re list", kTwoCardsDown,
         [](SessionTable& t) { t.block().reList[1] = t.block().reList[0]; }, ComputerPlayer},
        {"a Kontra seat in the Re list", kTwoCardsDown,
         [](SessionTable& t) {
             // Taken off the Kontra list, as if not yet known there.
             int16_t* list = t.block().kontraList;
             int16_t* last = std::find(list, list + 3, int16_t(kNoSeat)) - 1;
             ASSERT_GE(last, list);
             t.block().reList[1] = *last;
             *last = kNoSeat;
         },
         ComputerPlayer},
        {"a party the club queens do not give", kTwoCardsDown,
         [](SessionTable& t) {
             // A Kontra seat taken off the list, as if not yet known, and made Re.
             int16_t* list = t.block().kontraList;
             int16_t* last = std::find(list, list + 3, int16_t(kNoSeat)) - 1;
             ASSERT_GE(last, list);
             t.player().Seat(*last).party = 1;
             *last = kNoSeat;
         },
         ComputerPlayer},
        {"a game of no kind", kTwoCardsDown, [](SessionTable& t) { t.block().gameKind = 0; }, ComputerPlayer},
        {"a collect pending while the trick on the table is half played", kTwoCardsDown,
         [](SessionTable& t) { t.game.Deal().continuePending = 1; }, DealState},
        {"a trick put away and no collect pending", kTrickPutAway,
         [](SessionTable& t) { t.game.Deal().continuePending = 0; }, DealState},
        {"a turn stopped for the announcement of a seat that has played", kTwoCardsDown,
         [](SessionTable& t) {
             t.game.Deal().announcementInterrupted = 1;
             t.block().actingSeat = t.block().trickLeader;
         },
         DealState},
        {"a Kontra seat listed that the play has not shown", kTwoCardsDown,
         [](SessionTable& t) {
             EngineBlock& b = t.block();
             const auto unshown = [&](int seat) {
                 const AnnouncementEntry* first = b.announcements;
                 const AnnouncementEntry* end = first + b.announcementCount;
                 return t.player().Seat(seat).party == 0 &&
                        std::none_of(first, end, [&](const AnnouncementEntry& a) { return a.seat == seat; });
             };
             int seat = 0;
             while (seat < 4 && !unshown(seat))
                 ++seat;
             ASSERT_LT(seat, 4);
             std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
             std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
             b.kontraList[0] = int16_t(seat);
         },
         ComputerPlayer},
        {"a Contra in the list that nobody said, as a damaged count makes it", kTwoCardsDown,
         [](SessionTable& t) { t.block().announcements[t.block().announcementCount++] = AnnouncementEntry{}; },
         ComputerPlayer},
        {"a Re said by a Kontra seat", kTwoCardsDown,
         [](SessionTable& t) {
             EngineBlock& b = t.block();
             b.announcements[b.announcementCount++] = {kRe, b.kontraList[0], 0, 2 + 4, 1};
         },
         ComputerPlayer,
         [](const EngineBlock& b) { return NormalGameWithReKnown(b) && b.kontraList[0] != kNoSeat; }},
        {"a Re said after its last moment", kTwoCardsDown,
         [](SessionTable& t) {
             EngineBlock& b = t.block();
             b.announcements[b.announcementCount++] = {kRe, b.reList[0], 0, 2 + 4, b.trickNumber};
         },
         ComputerPlayer},
        {"a solo without its soloist", kOneCardDown - 4 * 4,
         [](SessionTable& t) {
             // The parties as the club queens would make them in a normal game.
             EngineBlock& b = t.block();
             b.declarer = kNoSeat;
             std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
             std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
             for (int seat = 0; seat < 4; ++seat) {
                 const uint8_t* hand = b.seats[seat].hand;
                 int queens = int(std::count(hand, hand + kHandPlaces, uint8_t(kClubQueen)));
                 for (int trick = 0; trick < b.trickNumber; ++trick)
                     queens += b.tricks[trick].cards[seat] == kClubQueen;
                 b.seats[seat].party = uint8_t(queens > 0);
             }
         },
         ComputerPlayer,
         [](const EngineBlock& b) {
             return IsSeat(b.declarer) && KindOf(b.gameKind) != kMarriage && KindOf(b.gameKind) != kNormalGame;
         }},
        // Late in the game a hand of few cards may be sorted alike for either game.
        {"the sister games' kind", kLastTrick, [](SessionTable& t) { t.block().gameKind = kSisterGameKind; },
         ComputerPlayer},
        {"two solos at once", kLastTrick,
         [](SessionTable& t) { t.block().gameKind |= (t.block().gameKind & kJacksSolo) ? kQueensSolo : kJacksSolo; },
         ComputerPlayer,
         [](const EngineBlock& b) {
             return IsSeat(b.declarer) && KindOf(b.gameKind) != kMarriage && KindOf(b.gameKind) != kNormalGame;
         }},
        {"a marriage whose partner is sought made a solo", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind = kQueensSolo; }, ComputerPlayer,
         [](const EngineBlock& b) { return KindOf(b.gameKind) == kMarriage && b.marriageClarifiedTrick == 0; }},
        {"a marriage partner found in no trick", kTwoCardsDown,
         [](SessionTable& t) { t.block().marriageClarifiedTrick = 0; }, ComputerPlayer,
         [](const EngineBlock& b) { return KindOf(b.gameKind) == kMarriage && b.marriageClarifiedTrick != 0; }},
        {"a marriage partner sought for no declarer", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().declarer = kNoSeat; }, ComputerPlayer,
         [](const EngineBlock& b) { return KindOf(b.gameKind) == kMarriage && b.marriageClarifiedTrick == 0; }},
        // A solo's soloist is the only declarer; a flag of the game makes it
        // another at its end (a marriage carrying one is never settled).
        {"a solo made a normal game of its soloist", kLastTrick,
         [](SessionTable& t) { t.block().gameKind = kNormalGame; }, ComputerPlayer, IsSoloUnderWay},
        {"a solo with a card exchange's flag", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kCardExchangeFlag; }, ComputerPlayer, IsSoloUnderWay},
        {"a solo with the flag of a deal thrown in", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kThrowInFlag; }, ComputerPlayer, IsSoloUnderWay},
        {"a solo with a required solo's flag", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kRequiredSoloFlag; }, None, IsSoloUnderWay},
        {"a normal game with a required solo's flag", kTwoCardsDown,
         [](SessionTable& t) { t.block().gameKind |= kRequiredSoloFlag; }, ComputerPlayer},
        {"a marriage whose partner is sought with a card exchange's flag", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kCardExchangeFlag; }, ComputerPlayer, IsMarriageSeeking},
        {"a marriage whose partner is sought with a required solo's flag", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kRequiredSoloFlag; }, ComputerPlayer, IsMarriageSeeking},
        {"a marriage whose partner is sought with the flag of a deal thrown in", kOneCardDown - 4 * 4,
         [](SessionTable& t) { t.block().gameKind |= kThrowInFlag; }, ComputerPlayer, IsMarriageSeeking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTable t;
        uint32_t seed = 1;
        while (seed < 400 && !(PlayGameUnderWay(t, seed, c.cards) && c.wanted(t.block())))
            ++seed;
        ASSERT_LT(seed, 400u);
        c.spoil(t);
        ASSERT_TRUE(t.document.SaveGameFile("under-way.dat", kSavedInCardPlay).ok);
        SessionTable fresh;
        const std::vector<uint8_t> before = SessionSnapshot(fresh.game);
        ScopedRecordingAlerts alerts;
        EXPECT_EQ(fresh.document.LoadGameFile("under-way.dat", true), c.fault);
        if (c.fault != None) {
            EXPECT_EQ(SessionSnapshot(fresh.game), before);
        }
    }
}

// A silent solo saved at its first trick: seat 0 holds both club queens and
// declared nothing, seat 3 has said Contra and seat 2 No 90. It opens with
// the lists play has shown and plays on to the solo of seat 0 alone; lists
// naming a seat play has not shown are refused. Lists that took the two
// seats outside the Kontra words for Re, as games were once saved, are read
// back as play has shown them.
TEST(GameUnderWay, ASilentSoloOpensWithTheSeatsItsPlayHasShownAndPlaysOnToTheSolo) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    ScopedRecordingAlerts alerts;
    using enum GameFileFault;
    const struct Case {
        const char* what;
        void (*spoil)(EngineBlock&);
        GameFileFault fault;
    } cases[] = {
        {"as saved", [](EngineBlock&) {}, None},
        {"the two other seats taken for Re",
         [](EngineBlock& b) {
             b.reList[0] = 0;
             b.reList[1] = 1;
         },
         None},
        {"the third Kontra seat listed before it said a word", [](EngineBlock& b) { b.kontraList[2] = 1; },
         ComputerPlayer},
        {"the soloist listed before his play showed him", [](EngineBlock& b) { b.reList[0] = 0; }, ComputerPlayer},
        {"the open Kontra seat taken for Re alone", [](EngineBlock& b) { b.reList[0] = 1; }, ComputerPlayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTable t;
        t.game.SetComputerSeats(true, true, true, true);
        t.DealHands({"CQ CQ HT HT SA SA ST ST HA HA CA CA", "SQ SQ HQ HQ DQ DQ CJ CJ SJ SJ HJ HJ",
                     "DJ DJ DA DA DT DT DK DK D9 D9 SK SK", "S9 S9 HK HK H9 H9 CT CT CK CK C9 C9"});
        t.StartPlay();
        ASSERT_TRUE(t.player().RecordAnnouncement(3, kContra));
        ASSERT_TRUE(t.player().RecordAnnouncement(2, kNo90));
        c.spoil(t.block());
        ASSERT_TRUE(t.document.SaveGameFile("silent.dat", kSavedInCardPlay).ok);
        SessionTable fresh;
        const std::vector<uint8_t> before = SessionSnapshot(fresh.game);
        ASSERT_EQ(fresh.document.LoadGameFile("silent.dat", true), c.fault);
        if (c.fault != None) {
            EXPECT_EQ(SessionSnapshot(fresh.game), before);
            continue;
        }
        const EngineBlock& b = fresh.block();
        EXPECT_EQ((std::vector<int>{b.reList[0], b.reList[1], b.kontraList[0], b.kontraList[1], b.kontraList[2]}),
                  (std::vector<int>{-1, -1, 3, 2, -1}));
        ComputerGameChecks checks;
        ASSERT_EQ(PlayOnComputerGame(fresh.game, nullptr, checks), ComputerGameEnd::Played);
        EXPECT_EQ(checks.Faults(), 0);
        const GameResult& result = *LastScoreEntry(fresh.game.ScoreList());
        EXPECT_EQ(KindOf(result.gameKind), kSuitSolo);
        EXPECT_NE(result.values[0], 0);
        for (int seat = 1; seat < 4; ++seat) {
            EXPECT_EQ(result.values[0], -3 * result.values[seat]) << "seat " << seat;
        }
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// A game saved after any of its cards opens again: the play so far, its
// parties and the trick on the table, as the computer seats leave them, in
// a game of each kind, with and without nines; announcements allowed.
TEST(GameUnderWay, AGameSavedAfterAnyOfItsCardsOpensAgain) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    ScopedRecordingAlerts alerts;
    struct Kind {
        const char* what;
        bool (*is)(const EngineBlock&);
    };
    const Kind kinds[] = {
        {"a normal game", [](const EngineBlock& b) { return b.gameKind == kNormalGame; }},
        {"a marriage", [](const EngineBlock& b) { return KindOf(b.gameKind) == kMarriage; }},
        {"a solo",
         [](const EngineBlock& b) { return IsSeat(b.declarer) && KindOf(b.gameKind) != kMarriage; }},
        {"a card exchange", [](const EngineBlock& b) { return (b.gameKind & kCardExchangeFlag) != 0; }},
    };
    const auto setUp = [](SessionTable& t, bool withoutNines) {
        t.rules.withoutNines = int16_t(withoutNines);
        t.rules.cardExchange = 1;
        t.rules.withAnnouncements = 1;
    };
    for (bool withoutNines : {false, true}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(kind.what);
            SCOPED_TRACE(withoutNines ? "without nines" : "with nines");
            uint32_t seed = 1;
            for (; seed < 400; ++seed) {
                SessionTable t;
                setUp(t, withoutNines);
                if (PlayGameUnderWay(t, seed, 1) && kind.is(t.block()))
                    break;
            }
            ASSERT_LT(seed, 400u);
            const int cards = withoutNines ? 40 : 48;
            for (int played = 1; played < cards; ++played) {
                SessionTable t;
                setUp(t, withoutNines);
                ASSERT_TRUE(PlayGameUnderWay(t, seed, played));
                ASSERT_TRUE(t.document.SaveGameFile("under-way.dat", kSavedInCardPlay).ok);
                SessionTable fresh;
                EXPECT_EQ(fresh.document.LoadGameFile("under-way.dat", true), GameFileFault::None)
                    << "seed " << seed << ", " << played << " cards";
            }
        }
    }
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

// A deal saved in its reservation round, or in its card play before the
// round was settled, is dealt again from its cards when its file opens:
// they must be the deck of the rules the file holds, else it is refused. A
// file that holds no deal opens before the first deal.
TEST(DealSavedBeforeItsGame, IsDealtAgainFromTheDeckOfItsRulesOrRefused) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    constexpr int kFirstQuestion = 1, kLaterQuestion = 2, kBeforeTheFirstDeal = 0;
    struct Case {
        const char* what;
        bool withoutNines;
        int phase;
        void (*spoil)(SessionTable&);
        GameFileFault fault;
        bool dealt = true;
    };
    using enum GameFileFault;
    const Case cases[] = {
        {"its first question", false, kFirstQuestion, [](SessionTable&) {}, None},
        {"its first question, without nines", true, kFirstQuestion, [](SessionTable&) {}, None},
        {"a later question", false, kLaterQuestion, [](SessionTable&) {}, None},
        {"its card play, the round not settled", true, kSavedInCardPlay, [](SessionTable&) {}, None},
        {"a card missing", false, kFirstQuestion, [](SessionTable& t) { t.game.Deal().dealt[7] = 0; }, DealState},
        {"a card that is no card of the deck", false, kFirstQuestion,
         [](SessionTable& t) { t.game.Deal().dealt[7] = 17; }, DealState},
        {"a card three times", true, kLaterQuestion,
         [](SessionTable& t) {
             uint8_t* dealt = t.game.Deal().dealt;
             *std::find_if(dealt, dealt + kDeckPlaces, [&](uint8_t c) { return c != 0 && c != dealt[0]; }) =
                 dealt[0];
         },
         DealState},
        {"a card in a place the nines leave empty", true, kFirstQuestion,
         [](SessionTable& t) { std::swap(t.game.Deal().dealt[4], t.game.Deal().dealt[5]); }, DealState},
        {"a card face down", false, kSavedInCardPlay,
         [](SessionTable& t) { t.game.Deal().dealt[40] = kFaceDownCard; }, DealState},
        {"rules without nines, a deal with them", false, kFirstQuestion,
         [](SessionTable& t) { t.rules.withoutNines = 1; }, DealState},
        {"rules with nines, a deal without them", true, kLaterQuestion,
         [](SessionTable& t) { t.rules.withoutNines = 0; }, DealState},
        // Without a deal the file opens before the first, whatever phase it names.
        {"no deal, before the first", false, kBeforeTheFirstDeal, [](SessionTable&) {}, None, false},
        {"no deal, the first question", false, kFirstQuestion, [](SessionTable&) {}, None, false},
        {"no deal, a later question", true, kLaterQuestion, [](SessionTable&) {}, None, false},
        {"no deal, the card play, as a series saved before its first game", false, kSavedInCardPlay,
         [](SessionTable&) {}, None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionTable t;
        t.rules.withoutNines = int16_t(c.withoutNines);
        t.game.SetComputerSeats(true, true, true, true);
        SeedRandom(5);
        if (c.dealt)
            t.game.NewGame(false);
        c.spoil(t);
        ASSERT_TRUE(t.document.SaveGameFile("unsettled.dat", c.phase).ok);
        SessionTable fresh;
        const std::vector<uint8_t> before = SessionSnapshot(fresh.game);
        ScopedRecordingAlerts alerts;
        const GameFileFault fault = fresh.document.LoadGameFile("unsettled.dat", true);
        EXPECT_EQ(fault, c.fault);
        if (fault != None) {
            EXPECT_EQ(SessionSnapshot(fresh.game), before);
        }
        if (fault != None || c.fault != None)
            continue;
        if (!c.dealt) {
            EXPECT_EQ(fresh.document.Header().savedPhase, kBeforeTheFirstDeal);
        }
        // The deal is dealt again (without one, a first is dealt) and played
        // to its end, as the table deals it.
        fresh.game.SetComputerSeats(true, true, true, true);
        ComputerGameChecks checks;
        EXPECT_NE(PlayComputerGame(fresh.game, nullptr, checks, c.dealt), ComputerGameEnd::Failed);
        EXPECT_EQ(checks.Faults(), 0);
        EXPECT_TRUE(ScoreListTotalsAgree(fresh.game.ScoreList()));
    }
}

// Where the computer player's block starts in a Doppelkopf game file: after
// the version, the header, the tag, the score list, the rules, the deal
// state and the Doppelkopf state.
size_t EngineBlockOffset(const std::vector<uint8_t>& file) {
    constexpr size_t kScoreListAt = 4 + 138 + 8;
    int32_t scoreList = 0;
    std::memcpy(&scoreList, file.data() + kScoreListAt, sizeof scoreList);
    return kScoreListAt + 4 + size_t(scoreList) + sizeof(DokoSettings) + sizeof(DealState) + sizeof(DokoState);
}

// Every byte of the computer player's block of a game under way changed:
// the file opens, and its game plays on to its end and is scored with no
// fault of the computer player, the session or the sanitizers, or it is
// refused. Each byte gets one of five changes here; with QUARNEL_EVERY_CHANGE
// set in the environment (a run of some minutes) every byte gets all five,
// in four games.
TEST(DamagedEngineBlock, EveryByteChangedOpensAGameThatPlaysOnOrIsRefused) {
    FakeClock clock;
    ScopedClock useClock{clock};
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    struct Base {
        const char* what;
        int cards;
        bool (*wanted)(const EngineBlock&);
    };
    const Base bases[] = {
        {"an announcement made, an extra point found", 7 * 4 + 2,
         [](const EngineBlock& b) { return b.announcementCount >= 1 && b.extrasCount >= 1; }},
        {"a solo", 3 * 4 + 1,
         [](const EngineBlock& b) { return KindOf(b.gameKind) != kNormalGame && KindOf(b.gameKind) != kMarriage; }},
        {"a trick just closed", 5 * 4, [](const EngineBlock& b) { return b.trickCards[0] != 0; }},
        {"the first card", 1, [](const EngineBlock& b) { return KindOf(b.gameKind) == kNormalGame; }},
    };
    constexpr uint8_t kChanges[][2] = {{0xFF, 0}, {0, 1}, {0x80, 0}, {0, 0xFF}, {0x07, 0}};  // xor, then add
    constexpr size_t kChangeCount = std::size(kChanges);
    const bool everyChange = std::getenv("QUARNEL_EVERY_CHANGE") != nullptr;
    for (const Base& base : everyChange ? std::span(bases) : std::span(bases, 1)) {
        SCOPED_TRACE(base.what);
        const std::vector<uint8_t> good = SavedGameUnderWay(files, base.cards, base.wanted);
        ASSERT_FALSE(good.empty());
        const size_t block = EngineBlockOffset(good);
        ASSERT_EQ(good[block], 104);  // the engine's format number
        int opened = 0, refused = 0;
        auto table = std::make_unique<SessionTable>();
        for (size_t at = 0; at < sizeof(EngineBlock); ++at) {
            for (size_t change = everyChange ? 0 : at % kChangeCount; change < kChangeCount;
                 change += everyChange ? 1 : kChangeCount) {
                std::vector<uint8_t> altered = good;
                uint8_t& byte = altered[block + at];
                byte = uint8_t((byte ^ kChanges[change][0]) + kChanges[change][1]);
                const std::string what = "byte " + std::to_string(at) + " of the block from " +
                                         std::to_string(good[block + at]) + " to " + std::to_string(byte);
                ScopedRecordingAlerts alerts;
                if (table->document.LoadGameBytes(altered) != GameFileFault::None) {
                    ++refused;
                    continue;
                }
                ++opened;
                table->game.SetComputerSeats(true, true, true, true);
                ASSERT_TRUE(GameIsUnderWay(table->game)) << what;
                SeedRandom(uint32_t(at));
                ComputerGameChecks checks;
                EXPECT_EQ(PlayOnComputerGame(table->game, nullptr, checks), ComputerGameEnd::Played) << what;
                EXPECT_EQ(checks.Faults(), 0) << what;
                for (const AlertRequest& alert : alerts.sink.alerts)
                    ADD_FAILURE() << what << ": " << alert.text;
                EXPECT_TRUE(ScoreListTotalsAgree(table->game.ScoreList())) << what;
                if (::testing::Test::HasFailure())
                    return;
                table = std::make_unique<SessionTable>();
            }
        }
        if (everyChange)
            std::printf("%s: %d altered files opened, %d refused\n", base.what, opened, refused);
    }
}

}  // namespace
