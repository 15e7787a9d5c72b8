// Scoring: the result of a game as an entry of the score list, its booking
// and undoing, bock games, whether the dealer stays, and the statistics.

#include <algorithm>
#include <cstring>

#include "doko/doko_session.h"
#include "doko/score_list.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/types.h"

namespace {

// Solos book three times the value for the soloist; a throw-in or an
// exchange nobody took up books plainly.
bool BooksAsSolo(GameKind kind) { return KindOf(kind) > kNormalGame && KindOf(kind) < kMarriage; }

}  // namespace

// Compares against all the winner places, so the answer doesn't depend on which place a seat was
// written to. A place holding kNoSeat matches no seat from 0 to 3.
bool IsWinnerPlace(const GameOutcome& outcome, int seat) {
    return std::find(std::begin(outcome.winners), std::end(outcome.winners), int16_t(seat)) !=
           std::end(outcome.winners);
}

// Works in a fixed order: save what a replay needs, compute the result, double it in a bock game,
// store it, then update the bock count, the statistics and the dealer. The later steps read what
// the earlier ones left in the outcome and the engine block. Both parameters are ignored.
void DokoSession::ScoreGame(int, int) {
    if (!player_ || rules_ == nullptr)
        return;
    DokoStrategy1& p = *player_;
    if (preferences_ != nullptr)
        AddClamped(preferences_->data.optionWords1844[8], 1);
    // Taken before the bock count and the dealer change below; AdvanceAfterGame puts these values
    // back when the same deal is played again.
    replayRestore_ = {true, deal_.bockGames, deal_.dealer};

    GameOutcome& outcome = doko_.outcome;
    // An exchange nobody took up was never played: scored as the game the
    // deal started with, the empty tricks would give Kontra all 240 points.
    if (doko_.reservationState == kReservationExchange)
        p.Block().gameKind = kCardExchangeFlag;
    p.ComputeGameResult(outcome);
    // The seat that threw in stands in the winner's place here. FillGameRecord later sets the
    // value to -1 or 0, so SetEntryValues books that penalty to this seat and its opposite to the
    // others.
    if (p.Block().gameKind == kThrowInFlag)
        outcome.winners[0] = deal_.throwInSeat;
    const bool solo = p.IsSoloGame();
    if (deal_.bockGames > 0) {
        // The bock line is given the value before doubling, so this call has to precede the
        // multiplication. For a thrown-in or refused deal the doubling has no effect, because
        // FillGameRecord replaces the value.
        p.AddResultLine(outcome, kLineBock, outcome.gameValue);
        outcome.gameValue = int16_t(outcome.gameValue * 2);
    }
    const bool stored = StoreGameResult(outcome);
    // Counted down only after storing, because FillGameRecord marks the entry as a bock game by
    // looking at this count.
    if (deal_.bockGames > 0)
        --deal_.bockGames;
    // A trigger replaces the remaining count and doesn't add to it: with 3 games left and 4 per
    // trigger, the count goes to 2 and then to 4, not 6.
    if (rules_->scoringRuleBits >= 1 && BockTriggerFires(outcome, solo))
        deal_.bockGames = rules_->bockGamesPerTrigger;
    if (IndividualStatisticsOn()) {
        // Without a stored entry the game still counts as played, but its value isn't added to the
        // human's sum.
        const GameResult* entry = stored ? LastScoreEntry(scoreList_) : nullptr;
        CountGameStatistics(entry, solo, IsWinnerPlace(outcome, 0));
    }
    // After a required solo (or any solo when the soloist leads) the same seat deals again.
    const bool requiredSolo = (p.Block().gameKind & kRequiredSoloFlag) != 0;
    // Adding 3 modulo 4 steps the dealer back one seat, which the next AdvanceDealer makes up for:
    // dealer 0 becomes 3, and advancing gives 0 again. Forced games are left out.
    if (deal_.forcedGame == 0 && solo && (requiredSolo || rules_->soloistLeads != 0))
        deal_.dealer = int16_t((deal_.dealer + 3) % 4);
}

// Each rule bit switches on one independent trigger, and the first that applies decides. It reads
// player_ and rules_ unchecked, so both must exist, as ScoreGame makes sure.
bool DokoSession::BockTriggerFires(const GameOutcome& outcome, bool solo) const {
    const DokoStrategy1& p = *player_;
    const EngineBlock& b = p.Block();
    const int32_t bits = rules_->scoringRuleBits;
    if (bits & 2) {
        for (int i = 0; i < outcome.lineCount; ++i)
            if (outcome.lines[i].code == kLineSchwarz)
                return true;
    }
    // The first winner place stands for the winning side: a solo counts as lost when the declarer
    // isn't in it. SetEntryValues relies on the same convention.
    if ((bits & 4) && solo && b.declarer != outcome.winners[0])
        return true;
    // Two cases fire: Kontra announced and the first winner is not a Re seat, or both parties
    // announced, whoever won.
    if (bits & 16) {
        const int re = p.PartyAnnouncementLevel(true);
        const int kontra = p.PartyAnnouncementLevel(false);
        if (kontra != kNoAnnouncement && !p.IsReSeat(outcome.winners[0]))
            return true;
        if (re != kNoAnnouncement && kontra != kNoAnnouncement)
            return true;
    }
    if (bits & 32) {
        for (int t = 0; t < std::min(p.HandCapacity(), int(kTrickCount)); ++t) {
            const TrickRecord& trick = b.tricks[t];
            // IsCard is tested first, so an empty place in an unplayed trick makes the trick fail
            // before CardGroup is asked.
            const bool hearts = std::all_of(std::begin(trick.cards), std::end(trick.cards), [&p](int16_t card) {
                return IsCard(card) && p.CardGroup(card) == kHearts;
            });
            if (hearts)
                return true;
        }
    }
    return false;
}

// CountGameStatistics adds through the returned counters to the fields of rules_ itself. They are
// matched by position, so this order must follow the member order of GameCounters.
GameCounters DokoSession::StatisticsCounters() {
    DokoSettings& r = *rules_;
    return {r.gamesPlayed, r.gamesWon,    r.solos,   r.solosWon,
            r.humanSolos,  r.wonInContra, r.wonInRe, r.humanValueSum};
}

// The human is seat 0. Solos are counted for any seat, but humanSolos and solosWon only for the
// human's own. If seat 2 wins a solo worth 4, played and solos rise by 1, the value sum falls by
// 4, and nothing else changes.
void DokoSession::CountGameStatistics(const GameResult* entry, bool solo, bool humanWon) {
    GameCounters c = StatisticsCounters();
    const int declarer = player_->Block().declarer;
    AddClamped(c.played, 1);
    if (entry != nullptr)
        AddClamped(c.valueSum, entry->values[0]);
    if (solo) {
        AddClamped(c.solos, 1);
        if (declarer == 0)
            AddClamped(c.humanSolos, 1);
    }
    if (humanWon) {
        if (player_->Seat(0).party != 0)
            AddClamped(c.wonInRe, 1);
        else
            AddClamped(c.wonInContra, 1);
        AddClamped(c.won, 1);
        if (solo && declarer == 0)
            AddClamped(c.solosWon, 1);
    }
}

// ---- The score list ----

void DokoSession::FillGameRecord(GameResult& entry, GameOutcome& outcome) {
    entry = GameResult{};
    DokoStrategy1& p = *player_;
    EngineBlock& b = p.Block();
    for (int seat = 0; seat < 4; ++seat) {
        entry.styles[seat] = uint8_t(deal_.seatStyles[seat] & 0xFF);
        entry.seatPoints[seat] = b.cardPoints[seat];
    }
    entry.word102 = -2;
    entry.dealer = deal_.dealer;
    switch (doko_.reservationState) {
    case kReservationExchange:
        entry.winners[0] = deal_.povertySeat;
        entry.winners[1] = entry.winners[2] = kNoSeat;
        entry.gameKind = kCardExchangeFlag;
        b.gameKind = kCardExchangeFlag;
        // A value of zero makes all four booked values zero, whichever seats the outcome names as
        // winners.
        outcome.gameValue = 0;
        outcome.lineCount = 0;
        outcome.clearResult = 1;
        break;
    case kReservationThrowIn: {
        int n = 0;
        // The entry lists the three other seats as winners. The limit on n keeps the writes inside
        // the three places even if throwInSeat names no seat.
        for (int seat = 0; seat < 4; ++seat)
            if (seat != deal_.throwInSeat && n < 3)
                entry.winners[n++] = int16_t(seat);
        entry.gameKind = kThrowInFlag;
        b.gameKind = kThrowInFlag;
        // With the penalty on and seat 1 throwing in, seat 1 as the outcome's winner gets -1 and a
        // seat not named there gets +1.
        outcome.gameValue = int16_t(rules_->throwInPenalty != 0 ? -1 : 0);
        outcome.clearResult = 1;
        b.declarer = deal_.throwInSeat;
        break;
    }
    default:
        std::copy(std::begin(outcome.winners), std::end(outcome.winners), entry.winners);
        entry.extras.count = int16_t(std::clamp<int>(b.extrasCount, 0, kMaxExtras));
        std::copy(std::begin(b.extras), std::end(b.extras), entry.extras.entries);
        entry.trumpSuit = b.trumpSuit;
        entry.gameKind = b.gameKind;
        entry.bockGame = int16_t(deal_.bockGames > 0 ? 1 : 0);
        entry.clearResult = outcome.clearResult;
        entry.cardPoints = outcome.cardPoints;
        // Clamped before the copy, since this count is also the number of lines copied into the
        // fixed array.
        entry.lineCount = int16_t(std::clamp<int>(outcome.lineCount, 0, kMaxResultLines));
        std::copy(outcome.lines, outcome.lines + entry.lineCount, entry.lines);
        break;
    }
}

// A normal game worth 4 books +4 to the winners and -4 to the losers. A solo worth 4 books +12 to
// a winning soloist and -4 to each opponent, or -12 to a losing soloist and +4 to each opponent,
// so a solo always sums to zero.
void DokoSession::SetEntryValues(GameResult& entry, const GameOutcome& outcome) {
    const int value = outcome.gameValue;
    const bool solo = BooksAsSolo(player_->Block().gameKind);
    const bool soloistWon = solo && outcome.winners[0] == player_->Block().declarer;
    for (int seat = 0; seat < 4; ++seat) {
        if (IsWinnerPlace(outcome, seat))
            entry.values[seat] = int16_t(soloistWon ? 3 * value : value);
        else
            entry.values[seat] = int16_t(solo && !soloistWon ? -3 * value : -value);
    }
}

// Works on the last entry of the list, so the new entry must already be appended and counted. It
// fills in that entry's values and then books them into the totals.
void DokoSession::AddGameToTotals(const GameOutcome& outcome) {
    if (scoreList_ == nullptr || ScoreHead(scoreList_).count <= 0)
        return;
    GameResult& entry = ScoreEntry(scoreList_, ScoreHead(scoreList_).count - 1);
    SetEntryValues(entry, outcome);
    BookScoreEntry(ScoreHead(scoreList_), entry, 1);
}

// Returns true only if an entry was appended. A false result can still mean that the totals were
// booked, namely when no list of games is kept.
bool DokoSession::StoreGameResult(GameOutcome& outcome) {
    if (!player_ || scoreList_ == nullptr)
        return false;
    GameResult entry;
    FillGameRecord(entry, outcome);
    if (keepResults_ == 0) {
        // Without a list of games the totals alone are kept.
        SetEntryValues(entry, outcome);
        BookScoreEntry(ScoreHead(scoreList_), entry, 1);
        return false;
    }
    const int32_t count = ScoreHead(scoreList_).count;
    Handle list = SetHandleSize(scoreList_, int32_t(ScoreListSize(count + 1)));
    // If the list can't grow, scoreList_ keeps its old handle, and neither the count nor the
    // totals change.
    if (list == nullptr) {
        CheckError(MemError());
        return false;
    }
    // The resized handle must be taken over before the entry is written through it. The count
    // rises next, because AddGameToTotals finds the new entry at count - 1.
    scoreList_ = list;
    ScoreEntry(scoreList_, count) = entry;
    ScoreHead(scoreList_).count = count + 1;
    AddGameToTotals(outcome);
    return true;
}

void DokoSession::UndoLastGame() {
    const GameResult* last = LastScoreEntry(scoreList_);
    if (last == nullptr)
        return;
    // Copied by value because the base class's undo removes the entry this pointer refers to.
    const GameResult entry = *last;
    const int32_t count = ScoreHead(scoreList_).count;
    FourPlayerSession::UndoLastGame();
    // The totals are reduced only if the base class really removed one entry; otherwise they would
    // no longer match the list.
    if (ScoreHead(scoreList_).count == count - 1)
        BookScoreEntry(ScoreHead(scoreList_), entry, -1);
}

// Brings the dealer, the bock count and the required-solo count in line for the next deal, then
// clears what belonged to the finished one. The first parameter is ignored.
void DokoSession::AdvanceAfterGame(int, bool gameOver) {
    if (!player_ || rules_ == nullptr)
        return;
    DokoStrategy1& p = *player_;
    EngineBlock& b = p.Block();
    const int declarer = b.declarer;
    // IsSeat comes before the declarer is used as an index, and the last test keeps the count from
    // going below zero.
    if (p.IsSoloGame() && b.trickNumber != 0 && IsSeat(declarer) &&
        p.Seat(declarer).gameWish.kind != kThrowInFlag && deal_.solosPlayed[declarer] > 0)
        --deal_.solosPlayed[declarer];
    // The deal is replayed with the dealer and the bock count it had.
    if (gameOver && replayRestore_.valid) {
        // This also undoes the step back ScoreGame makes after a solo: dealer 2 had become 1 and
        // is 2 again for the replay.
        deal_.dealer = replayRestore_.dealer;
        deal_.bockGames = replayRestore_.bockGames;
    } else if (b.gameKind & kThrowInFlag) {
        AdvanceDealer();
    } else if (deal_.forcedGame == 0 && p.IsSoloGame() && gameOver &&
               ((b.gameKind & kRequiredSoloFlag) || rules_->soloistLeads != 0)) {
        AdvanceDealer();
    }
    // The saved values serve once, so a later call without a newly scored game can't bring back an
    // old dealer.
    replayRestore_.valid = false;
    // The sow seats are held both in the deal and in the engine, so both copies are cleared
    // together.
    deal_.sowSeat = deal_.superSowSeat = kNoSeat;
    p.SetSauSeat(kNoSeat);
    p.SetSupersauSeat(kNoSeat);
    std::fill(std::begin(p.Live().wantedLevels), std::end(p.Live().wantedLevels), int16_t(kNoAnnouncement));
}

// ---- Statistics of the human's tricks ----

void DokoSession::CountGamePoints() {
    if (!player_ || rules_ == nullptr)
        return;
    const int points = player_->PointsInTrick(true);
    if (player_->Block().declarer == 0) {
        AddClamped(rules_->tricksAsDeclarer, 1);
        AddClamped(rules_->pointsAsDeclarer, points);
    } else {
        AddClamped(rules_->tricksOtherwise, 1);
        AddClamped(rules_->pointsOtherwise, points);
    }
}

// Books only a trial trick that seat 0 takes. If it takes CA SQ CQ CA without being declarer,
// simulatedTricksOtherwise rises by 1 and simulatedPointsOtherwise by 28.
void DokoSession::CountSimulatedPoints(int winner) {
    if (!player_ || rules_ == nullptr || winner != 0)
        return;
    const int points = player_->PointsInTrick(true);
    if (player_->Block().declarer == 0) {
        AddClamped(rules_->simulatedTricksAsDeclarer, 1);
        AddClamped(rules_->simulatedPointsAsDeclarer, points);
    } else {
        AddClamped(rules_->simulatedTricksOtherwise, 1);
        AddClamped(rules_->simulatedPointsOtherwise, points);
    }
}

void DokoSession::UpdateIndividualStatistics() {
    if (!player_ || deal_.reservationsResolved == 0)
        return;
    DokoStrategy1& p = *player_;
    const int trick = p.Block().trickNumber;
    // Without a trick still to be played there is nothing to simulate: with ten cards a hand,
    // trick number 11 stops here.
    if (trick < 1 || trick > p.CardsPerHand())
        return;
    // The computer plays the next trick for all four seats; everything it
    // touched is put back afterwards.
    TrialSnapshot* saved = SaveTrialState();
    // Has to be checked before any seat is changed, since without the snapshot nothing could be
    // put back.
    if (saved == nullptr)
        return;
    for (int seat = 0; seat < 4; ++seat) {
        computerSeats_[seat] = 1;
        p.Seat(seat).computerSeat = 1;
    }
    p.Block().historyOn = 0;
    ClearTrick();
    const int leader = p.Block().trickLeader;
    bool played = true;
    for (int k = 0, seat = leader; k < 4 && played; ++k, seat = NextSeat(seat)) {
        bool announced = false, heldBack = false;
        // A seat that can't play ends the loop; the incomplete trick isn't counted, but the state
        // is still restored below.
        played = ComputerSeatTurn(seat, announced, heldBack) == SeatTurn::Played;
    }
    if (played)
        CountSimulatedPoints(p.TrickWinner(p.PreviousSeat(leader)));
    RestoreTrialState(saved);
}

void DokoSession::ClearStatistics() {
    if (rules_ == nullptr)
        return;
    DokoSettings& r = *rules_;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    // The counters from the games to the other kinds' places and further
    // statistics, the simulated counters, and the human's value sum.
    std::memset(bytes + offsetof(DokoSettings, gamesPlayed), 0,
                offsetof(DokoSettings, simulatedPointsOtherwise) + sizeof(int32_t) -
                    offsetof(DokoSettings, gamesPlayed));
    r.humanValueSum = 0;
}

// ---- Final places of a series ----

void CountDokoStatistic(DokoSettings& r, int place, int sessionKind) {
    int32_t* total = &r.finalsOtherKinds;
    int32_t* places = r.placesOtherKinds;
    if (sessionKind == kSessionChampionship) {
        total = &r.finalsChampionship;
        places = r.placesChampionship;
    } else if (sessionKind == kSessionSingleTable) {
        total = &r.finalsSingleTable;
        places = r.placesSingleTable;
    }
    AddClamped(*total, 1);
    if (place >= 0 && place < 4)
        AddClamped(places[place], 1);
}

void CountSchafGameStatistics(int place, int sessionKind) {
    if (gSchafSettings == nullptr)
        return;
    // The same counters as the Doppelkopf record's, 280 bytes further on.
    int32_t* statistics = gSchafSettings->statistics;
    // Each kind has five counters in a row, the total and then four places. A single table's third
    // place, place 2, is counted at 11 + 1 + 2 = 14.
    int first = 21;  // the other kinds
    if (sessionKind == kSessionChampionship)
        first = 16;
    else if (sessionKind == kSessionSingleTable)
        first = 11;
    AddClamped(statistics[first], 1);
    if (place >= 0 && place < 4)
        AddClamped(statistics[first + 1 + place], 1);
}

namespace {

// Missing preferences count as switched off. CountGameStatistic relies on this check before it
// uses gPreferences.
bool IndividualStatisticsSwitchOn() {
    return gPreferences != nullptr && gPreferences->data.individualStatistics != 0;
}

}  // namespace

// The ranking lists seats in order of place: in {2, 0, 3, 1} seat 0 has place 1, the second. A
// seat that isn't listed gets -1 and raises only the total.
void RecordSeatStatistic(const int ranking[4], int seat, int sessionKind, bool doppelkopf) {
    if (!IndividualStatisticsSwitchOn())
        return;
    const int* found = std::find(ranking, ranking + 4, seat);
    const int place = found != ranking + 4 ? int(found - ranking) : -1;
    if (doppelkopf) {
        if (gDokoSettings != nullptr)
            CountDokoStatistic(*gDokoSettings, place, sessionKind);
    } else {
        CountSchafGameStatistics(place, sessionKind);
    }
}

// The counterpart for three seats: only places 0 to 2 are counted, and -1 raises the total alone.
void CountGameStatistic(int place, int sessionKind) {
    if (!IndividualStatisticsSwitchOn())
        return;
    PreferencesImage& d = gPreferences->data;
    int32_t* total = &d.gamesOtherKinds;
    int32_t* places = d.placesOtherKinds;
    if (sessionKind == kSessionChampionship) {
        total = &d.gamesChampionship;
        places = d.placesChampionship;
    } else if (sessionKind == kSessionSingleTable) {
        total = &d.gamesSingleTable;
        places = d.placesSingleTable;
    }
    AddClamped(*total, 1);
    if (place >= 0 && place < 3)
        AddClamped(places[place], 1);
}

void CountPlacingStatistic(int first, int second, int seat, int sessionKind) {
    if (seat == kNoSeat) {
        CountGameStatistic(-1, sessionKind);
        return;
    }
    // A seat that is neither first nor second is taken as third, without a check that it belongs
    // to the table.
    CountGameStatistic(seat == first ? 0 : seat == second ? 1 : 2, sessionKind);
}

// The pair holds the standings of seats 0 and 1, where 2 means first and 1 means second; seat 2
// gets the place left over. (2, 1) gives the order 0, 1, 2, while (0, 1) gives 2, 1, 0. If both
// hold 2, seat 0 comes first.
void CountRankingStatistic(const int pair[2], int seat, int sessionKind) {
    int first = 2, second = pair[0] != 1 ? 1 : 0;
    if (pair[0] == 2) {
        first = 0;
        second = pair[1] == 1 ? 1 : 2;
    } else if (pair[1] == 2) {
        first = 1;
        second = pair[0] == 1 ? 0 : 2;
    }
    CountPlacingStatistic(first, second, seat, sessionKind);
}
