// The result of a finished game: who won, the result lines and the value.

#include <algorithm>

#include "doko/doko_player.h"

namespace {

// The points a party must reach, by its own level and the other's.
int ReTarget(int reLevel, int kontraLevel) {
    // The cases name what Re itself announced; announcing kNo90 means holding the other side under
    // 90, hence 240 - 89 = 151. In the default case Re was silent. A tie at 120 then goes to Re if
    // Kontra announced anything, and to Kontra if neither side did.
    switch (reLevel) {
    case kRe: return 121;
    case kNo90: return 151;
    case kNo60: return 181;
    case kNo30: return 211;
    case kSchwarz: return 240;
    default: return kontraLevel == kNoAnnouncement ? 121 : 120;
    }
}

// Mirrors ReTarget. While neither party goes beyond kRe or kContra, the two targets add up to 241,
// so exactly one party reaches its own. With kContra against a silent Re the pair is 121 and 120;
// otherwise Kontra needs 120 and Re 121.
int KontraTarget(int kontraLevel, int reLevel) {
    switch (kontraLevel) {
    case kNo90: return 151;
    case kNo60: return 181;
    case kNo30: return 211;
    case kSchwarz: return 240;
    case kContra: return reLevel == kNoAnnouncement ? 121 : 120;
    default: return 120;
    }
}

int SumOfLines(const GameOutcome& outcome) {
    int sum = 0;
    for (int i = 0; i < outcome.lineCount; ++i)
        sum += outcome.lines[i].value;
    return sum;
}

// Merges lines of equal code into the first of them, keeping their sum.
void MergeEqualCodes(GameOutcome& outcome) {
    // The first kept places hold the merged lines. Since kept never passes i, writing there cannot
    // overwrite a line still to be read. Codes 7, 1, 7 with values 1, 2, 1 become 7 with 2 and 1
    // with 2.
    int kept = 0;
    for (int i = 0; i < outcome.lineCount; ++i) {
        const ResultLine line = outcome.lines[i];
        auto* same = std::find_if(outcome.lines, outcome.lines + kept,
                                  [&line](const ResultLine& k) { return k.code == line.code; });
        if (same != outcome.lines + kept)
            same->value = int16_t(same->value + line.value);
        else
            outcome.lines[kept++] = line;
    }
    // Blanks the places freed by merging, so no stale line stays behind the new count.
    std::fill(outcome.lines + kept, outcome.lines + outcome.lineCount, ResultLine{});
    outcome.lineCount = int16_t(kept);
}

// Seat 0 is a real seat, so the zeroed winners must be overwritten with kNoSeat. clearResult
// starts at 1, and ComputeGameResult takes it back when both parties failed.
void ClearOutcome(GameOutcome& outcome) {
    outcome = GameOutcome{};
    std::fill(std::begin(outcome.winners), std::end(outcome.winners), int16_t(kNoSeat));
    outcome.clearResult = 1;
}

}  // namespace

void DokoStrategy1::AddResultLine(GameOutcome& outcome, int code, int value) {
    // A game with announcements up to Schwarz on both sides has more lines
    // than places: the parties' lines of the same announcement are merged,
    // the losing party's into the winning party's, so no value is lost.
    if (outcome.lineCount >= kMaxResultLines)
        MergeEqualCodes(outcome);
    // Bounds the count before it is used as an index below.
    outcome.lineCount = int16_t(std::clamp<int>(outcome.lineCount, 0, kMaxResultLines));
    // Merging freed no place, so the value goes onto the last line under that line's code. The
    // total, and with it the game value, stays right.
    if (outcome.lineCount == kMaxResultLines) {
        ResultLine& last = outcome.lines[kMaxResultLines - 1];
        last.value = int16_t(last.value + value);
        return;
    }
    outcome.lines[outcome.lineCount++] = {int16_t(code), int16_t(value)};
}

// Appends to the extras already in the block and needs complete party lists, because a catch
// counts only when the card's holder and the trick's winner are of different parties.
// ComputeGameResult therefore settles the parties first.
void DokoStrategy1::ListCaughtExtras() {
    auto add = [this](int seat, int code) {
        // Once the list is full, further catches are dropped.
        if (block_.extrasCount < kMaxExtras)
            block_.extras[block_.extrasCount++] = {int16_t(seat), int16_t(code)};
    };
    for (const TrickRecord& trick : block_.tricks) {
        const int winner = trick.winner;
        if (!IsSeat(winner))
            continue;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat == winner || IsReSeat(seat) == IsReSeat(winner))
                continue;
            if (trick.cards[seat] == kClubJack && ScoresClubJackCaught())
                add(winner, 8);
            if (trick.cards[seat] == kDiamondAce && ScoresFoxCaught())
                add(winner, 1);
        }
    }
}

// The steps add up: 185 points give the lines for under 90 and under 60.
void DokoStrategy1::AddThresholdLines(GameOutcome& outcome, int points) {
    if (points >= 151)
        AddResultLine(outcome, kLineUnder90, 1);
    if (points >= 181)
        AddResultLine(outcome, kLineUnder60, 1);
    if (points >= 211)
        AddResultLine(outcome, kLineUnder30, 1);
    // 240 points alone are not enough, since the losers may have won a trick worth nothing.
    // LosersTookATrick reads outcome.winners, so SetWinners must have run before.
    if (points >= 240 && !LosersTookATrick(outcome))
        AddResultLine(outcome, kLineSchwarz, 1);
}

void DokoStrategy1::AddTakenAgainstLines(GameOutcome& outcome, int level, int points) {
    // Indexed by announcement level: the points that suffice against each level the other party
    // announced. With 95 points against kNo60, the entry 90 is met and the entry 120 for kNo90 is
    // not, so one line is added.
    constexpr int kNeeded[6] = {0, 0, 120, 90, 60, 30};
    // The upper bound keeps the index inside the table.
    for (int i = kNo90; i <= std::min(level, int(kSchwarz)); ++i)
        if (points >= kNeeded[i])
            AddResultLine(outcome, i + 10, 1);
}

void DokoStrategy1::AddExtrasLine(GameOutcome& outcome) {
    if (IsSoloGame())
        return;
    int n = 0;
    for (int i = 0; i < std::clamp<int>(block_.extrasCount, 0, kMaxExtras); ++i) {
        const int seat = block_.extras[i].seat;
        const bool ofWinners = std::find(std::begin(outcome.winners), std::end(outcome.winners),
                                         int16_t(seat)) != std::end(outcome.winners);
        // The line holds the balance and may be zero or negative: two extras of the winners and
        // one of the losers give 1.
        n += ofWinners ? 1 : -1;
    }
    AddResultLine(outcome, kLineExtraPoints, n);
}

bool DokoStrategy1::LosersTookATrick(const GameOutcome& outcome) const {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const bool winner = std::find(std::begin(outcome.winners), std::end(outcome.winners),
                                      int16_t(seat)) != std::end(outcome.winners);
        if (!winner && block_.tricksWon[seat] > 0)
            return true;
    }
    return false;
}

// The winners of the outcome: the Re or the Kontra party as known.
void DokoStrategy1::SetWinners(GameOutcome& outcome, bool re) const {
    // Re fills at most two places and Kontra three; the third place of a Re win is set to kNoSeat,
    // which matches no seat in later searches.
    const int16_t* list = re ? block_.reList : block_.kontraList;
    const int size = re ? 2 : 3;
    for (int i = 0; i < 3; ++i)
        outcome.winners[i] = i < size ? list[i] : int16_t(kNoSeat);
}

// The lines of a party that won (or, when both failed, of its candidate).
void DokoStrategy1::ScoreWinningParty(GameOutcome& outcome, bool re, int rePoints, int reLevel,
                                      int kontraLevel) {
    // The winners must be set before the threshold and extras lines, which look them up.
    SetWinners(outcome, re);
    const int points = re ? rePoints : 240 - rePoints;
    const int ownLevel = re ? reLevel : kontraLevel;
    const int otherLevel = re ? kontraLevel : reLevel;
    AddResultLine(outcome, kLineWon, 1);
    if (re) {
        if (reLevel >= kRe)
            AddResultLine(outcome, kLineReAnnounced, 2);
        if (kontraLevel >= kContra)
            AddResultLine(outcome, kLineContraAnnounced, 2);
    } else {
        // Kontra earns this additional point in a normal game, not against a soloist.
        if (!IsSoloGame())
            AddResultLine(outcome, kLineAgainstTheOldOnes, 1);
        if (kontraLevel >= kContra)
            AddResultLine(outcome, kLineContraAnnounced, 2);
        if (reLevel >= kRe)
            AddResultLine(outcome, kLineReAnnounced, 2);
    }
    AddThresholdLines(outcome, points);
    // Each level from kNo90 up to the announced one scores a point, whichever party announced it.
    // Both loops use the same codes, which is what lets MergeEqualCodes join them.
    for (int i = kNo90; i <= ownLevel; ++i)
        AddResultLine(outcome, i + 6, 1);
    for (int i = kNo90; i <= otherLevel; ++i)
        AddResultLine(outcome, i + 6, 1);
    AddTakenAgainstLines(outcome, otherLevel, points);
    AddExtrasLine(outcome);
    outcome.cardPoints = int16_t(points);
    // Summed last, when all lines are in. Re winning a normal game with 160 points after
    // announcing kRe, with Kontra silent and no extras, gets 1 + 2 + 1 = 4.
    outcome.gameValue = int16_t(SumOfLines(outcome));
}

// When both parties failed, each party's lines are weighed as if it had won;
// the announcement lines of the levels count only in a solo.
void DokoStrategy1::ScoreCandidate(GameOutcome& outcome, bool re, int rePoints, int reLevel,
                                   int kontraLevel) {
    SetWinners(outcome, re);
    const int points = re ? rePoints : 240 - rePoints;
    AddResultLine(outcome, kLineWon, 1);
    if (reLevel >= kRe)
        AddResultLine(outcome, kLineReAnnounced, 2);
    if (kontraLevel >= kContra)
        AddResultLine(outcome, kLineContraAnnounced, 2);
    AddThresholdLines(outcome, points);
    if (IsSoloGame()) {
        for (int i = kNo90; i <= (re ? reLevel : kontraLevel); ++i)
            AddResultLine(outcome, i + 6, 1);
        for (int i = kNo90; i <= (re ? kontraLevel : reLevel); ++i)
            AddResultLine(outcome, i + 6, 1);
    }
    AddTakenAgainstLines(outcome, re ? kontraLevel : reLevel, points);
    AddExtrasLine(outcome);
    outcome.cardPoints = int16_t(points);
    outcome.gameValue = int16_t(SumOfLines(outcome));
}

void DokoStrategy1::ComputeGameResult(GameOutcome& outcome) {
    ClearOutcome(outcome);
    const GameKind kind = block_.gameKind;
    // A game that was not played keeps the cleared outcome: no winners and value 0.
    if (kind == kThrowInFlag || kind == kCardExchangeFlag)
        return;

    // The parties are those of the cards: what play did not show is taken
    // from the seats' party words (a club queen held, or the declared game).
    if (!IsSoloGame())
        for (int seat = 0; seat < kSeatCount; ++seat)
            if (block_.seats[seat].party != 0 && !IsReSeat(seat))
                RecordPartyMember(seat, true);
    // A seat that alone is Re played a silent solo.
    if ((block_.kontraList[0] == kNoSeat || block_.kontraList[1] == kNoSeat) && IsSeat(block_.reList[0])) {
        MakeSoloOf(block_.reList[0], kDiamonds, kSuitSolo);
        // Extras noted during play do not count in a solo.
        block_.extrasCount = 0;
    }
    if (!IsSoloGame())
        ListCaughtExtras();

    int rePoints = 0;
    for (int16_t seat : block_.reList)
        if (IsSeat(seat))
            rePoints += block_.cardPoints[seat];
    const int re = PartyAnnouncementLevel(true);
    const int kontra = PartyAnnouncementLevel(false);

    // Re is tested first. If it misses its target, Kontra wins by reaching its own or by having
    // announced nothing above kContra. With Re at kNo60 and 170 points, Kontra wins with 70, as
    // 170 is short of 181.
    bool reWins = rePoints >= ReTarget(re, kontra);
    bool kontraWins = false;
    if (!reWins) {
        kontraWins = 240 - rePoints >= KontraTarget(kontra, re) || kontra <= kContra;
        // Kontra failed an announcement of its own here, so Re wins unless it too had announced
        // more than kRe. If both had, as with kNo90 on each side and 130 to 110 points, nobody has
        // won.
        reWins = !kontraWins && re <= kRe;
    }
    if (reWins || kontraWins) {
        ScoreWinningParty(outcome, reWins, rePoints, re, kontra);
        return;
    }
    GameOutcome reCandidate, kontraCandidate;
    ClearOutcome(reCandidate);
    ClearOutcome(kontraCandidate);
    ScoreCandidate(reCandidate, true, rePoints, re, kontra);
    ScoreCandidate(kontraCandidate, false, rePoints, re, kontra);
    // The party with the higher value supplies the result; on equal values it is Kontra's.
    outcome = reCandidate.gameValue > kontraCandidate.gameValue ? reCandidate : kontraCandidate;
    // Must follow the copy, since each candidate carries the 1 set by ClearOutcome.
    outcome.clearResult = 0;
}
