/*
 * Checks the score-list entry of a finished Doppelkopf, Schafkopf or Skat game against the cards
 * that were played, and answers the first contradiction as a sentence, or an empty string when it
 * finds none. The watches follow a session while it plays: before the game is booked they note how
 * many entries the list holds and which game is being played. Once it is booked, a judge tallies
 * the tricks anew and compares kind, winners, card points and seat values with the new entry. The
 * Doppelkopf and Schafkopf judges read the tricks from the engine block at the end, while the Skat
 * watch adds up each trick as it closes and so needs its calls in pairs around the trick end and
 * the scoring. A watch that already holds a fault keeps it and judges no further game.
 */
#include "tools/fuzz/booking_judge.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "doko/score_list.h"
#include "engine/cards.h"
#include "schafkopf/schaf_player.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"

namespace {

std::string Num(long value) {
    return std::to_string(value);
}

std::string Values(const int16_t* values, int seats) {
    std::string text;
    for (int s = 0; s < seats; ++s)
        text += (s == 0 ? "" : " ") + Num(values[s]);
    return text;
}

// The tricks of a four-seat game as its engine block records them.
struct TrickTally {
    int closed = 0;        // tricks with four cards and a seat that took them
    bool anyCard = false;  // a card of the deal was played
    // Card points by the seat that took the trick. A trick that is not closed adds nothing here or
    // to total, so a gap in the record shows as a missing sum.
    int points[4] = {};
    int total = 0;
    int taken[4] = {};  // tricks each seat took
};

// Reads the recorded tricks, at most kTrickCount of them whatever number is asked for, and credits
// each closed one to its winner.
TrickTally TallyTricks(const EngineBlock& b, int tricks) {
    // trickCards is looked at as well as the records, so a card that stands in no trick record yet
    // still counts as played.
    TrickTally t;
    for (int16_t card : b.trickCards)
        t.anyCard |= IsCard(card);
    for (int i = 0; i < std::min(tricks, int(kTrickCount)); ++i) {
        const TrickRecord& trick = b.tricks[i];
        int cards = 0, points = 0;
        for (int16_t card : trick.cards) {
            cards += IsCard(card) ? 1 : 0;
            points += CardPoints(card);
        }
        t.anyCard |= cards > 0;
        // The points are credited only now, because the winner is an index into the tallies and a
        // partly filled trick belongs to nobody yet.
        if (cards != 4 || !IsSeat(trick.winner))
            continue;
        ++t.closed;
        t.points[trick.winner] += points;
        ++t.taken[trick.winner];
        t.total += points;
    }
    return t;
}

// The seats of the entry's winner places; false when a place holds what is
// no seat, or a seat a second time.
bool WinnerSeats(const GameResult& e, bool (&winner)[4]) {
    // Cleared first, so the caller's array needs no initial values. After a false answer it may be
    // filled in part and must not be used.
    std::fill(std::begin(winner), std::end(winner), false);
    for (int16_t w : e.winners) {
        if (w == kNoSeat)
            continue;
        // The seat test has to come first, since it keeps the index into winner within its four
        // places.
        if (!IsSeat(w) || winner[w])
            return false;
        winner[w] = true;
    }
    return true;
}

std::string SeatList(const bool (&seats)[4]) {
    std::string text;
    for (int s = 0; s < 4; ++s)
        if (seats[s])
            text += (text.empty() ? "" : " ") + Num(s);
    return text.empty() ? "none" : text;
}

int PointsOf(const TrickTally& t, const bool (&seats)[4]) {
    int points = 0;
    for (int s = 0; s < 4; ++s)
        points += seats[s] ? t.points[s] : 0;
    return points;
}

// The seat points of the entry are those of the tricks each seat took.
std::string JudgeSeatPoints(const GameResult& e, const TrickTally& t) {
    // The first seat that differs decides the text; an empty answer means all four agree.
    for (int s = 0; s < 4; ++s)
        if (e.seatPoints[s] != t.points[s])
            return "seat " + Num(s) + " is booked with " + Num(e.seatPoints[s]) + " card points, its tricks hold " +
                   Num(t.points[s]);
    return {};
}

// Seat values of a four-seat game as the rules book them: the winners gain
// the value and the others lose it; a seat that played alone against three
// counts three times.
void FourSeatValues(const bool (&winner)[4], int64_t value, int alone, int64_t (&out)[4]) {
    // An alone of -1 triples nobody. With value 2, winners 0 and 1 give 2 2 -2 -2; seat 0 winning
    // alone gives 6 -2 -2 -2. Both add up to zero.
    for (int s = 0; s < 4; ++s)
        out[s] = (winner[s] ? value : -value) * (s == alone ? 3 : 1);
}

std::string CompareValues(const GameResult& e, const int64_t (&expected)[4], const char* rule) {
    // All four expected values are tested before any is compared: one share out of range leaves
    // the whole game unjudged, and the narrowing to 16 bits further down cannot lose digits.
    for (int s = 0; s < 4; ++s) {
        // A share beyond a stored word is cut by the session; such a game is not judged here.
        if (std::llabs(expected[s]) > INT16_MAX)
            return {};
    }
    for (int s = 0; s < 4; ++s)
        if (e.values[s] != expected[s]) {
            int16_t want[4];
            for (int k = 0; k < 4; ++k)
                want[k] = int16_t(expected[k]);
            return std::string("the seat values ") + Values(e.values, 4) + " are not " + Values(want, 4) + " (" + rule +
                   ")";
        }
    return {};
}

const char* NoTrickKindName(GameKind kind) {
    return (kind & kCardExchangeFlag) != 0 ? "an exchange nobody took up" : "a throw-in";
}

}  // namespace

// ---- Doppelkopf ----

std::string JudgeDokoBooking(DokoSession& session, const BookingMark& mark) {
    // The mark must date from before the booking. Just one entry more than the mark means that the
    // list is not empty and that its last entry belongs to this game, which everything below
    // relies on.
    const void* list = session.ScoreList();
    const int32_t count = ScoreCount(list);
    if (count != mark.entries + 1)
        return "the game was booked as " + Num(long(count) - mark.entries) + " entries of the score list";
    const GameResult& e = *LastScoreEntry(list);
    const DokoStrategy1& p = session.Player();
    const EngineBlock& b = p.Block();
    const int tricks = p.CardsPerHand();
    const TrickTally t = TallyTricks(b, tricks);

    // A throw-in and an exchange nobody took up end the deal before its first card.
    if (KindOf(e.gameKind) == kNoGameKind) {
        // Even a single card in an open trick contradicts a deal that ended before play, so this
        // asks for any card and not for closed tricks.
        if (t.anyCard)
            return std::string("booked as ") + NoTrickKindName(e.gameKind) + " (kind " + Num(e.gameKind) + ") after " +
                   Num(t.closed) + " tricks were played as kind " + Num(mark.kindPlayed);
        for (int s = 0; s < 4; ++s)
            if (e.seatPoints[s] != 0)
                return std::string("booked as ") + NoTrickKindName(e.gameKind) + " with card points " +
                       Values(e.seatPoints, 4);
        bool winner[4];
        if (!WinnerSeats(e, winner))
            return "the winner places name a seat twice";
        // A throw-in may cost the seat that threw in one point, paid to each other seat.
        int thrower = -1;
        // Looks for the one seat missing from the winner places. No missing seat leaves -1; a
        // second one turns the number into -2, and a third keeps it there, so a negative result
        // means that no single seat can be named.
        for (int s = 0; s < 4; ++s)
            if (!winner[s])
                thrower = thrower == -1 ? s : -2;
        const bool throwIn = (e.gameKind & kThrowInFlag) != 0;
        for (int s = 0; s < 4; ++s) {
            // The amount is read from a seat other than the thrower: seat 1 when seat 0 threw in,
            // otherwise seat 0. It must be 0 or 1. An exchange, or a throw-in without a single
            // thrower, wants 0 at every seat.
            const int others = throwIn && thrower >= 0 ? e.values[thrower == 0 ? 1 : 0] : 0;
            const int want = !throwIn || thrower < 0 ? 0 : s == thrower ? -others : others;
            if (e.values[s] != want || others < 0 || others > 1)
                return std::string("booked as ") + NoTrickKindName(e.gameKind) + " with seat values " +
                       Values(e.values, 4);
        }
        return {};
    }

    // A Doppelkopf game is booked only after its last trick, so the checks from here on can count
    // on the complete deck.
    if (t.closed != tricks)
        return "booked after " + Num(t.closed) + " of the deal's " + Num(tricks) + " tricks";
    if (t.total != 240)
        return "the tricks hold " + Num(t.total) + " card points, not the deck's 240";
    if (std::string fault = JudgeSeatPoints(e, t); !fault.empty())
        return fault;

    // The parties as the game ended: Re and Kontra.
    bool re[4], kontra[4];
    // The parties are read from the player after the game, when a partner found during play is
    // already settled. Kontra is simply whoever is not Re.
    for (int s = 0; s < 4; ++s) {
        re[s] = p.IsReSeat(s);
        kontra[s] = !re[s];
    }
    const GameKind booked = KindOf(e.gameKind);
    const GameKind played = KindOf(mark.kindPlayed);
    // A seat that alone was Re played a silent solo, which the result names.
    const bool silentSolo = played == kNormalGame && booked == kSuitSolo && IsSeat(b.declarer) &&
                            std::count(std::begin(re), std::end(re), true) == 1 && re[b.declarer];
    // Kinds are compared through KindOf here, unlike in the Schafkopf judge, which compares the
    // whole word with its flags.
    if (booked != played && !silentSolo)
        return "booked as kind " + Num(e.gameKind) + ", its cards were played as kind " + Num(mark.kindPlayed);

    bool winner[4];
    if (!WinnerSeats(e, winner))
        return "the winner places name a seat twice";
    // The match must be exact: a list that names only part of a party is a fault as well.
    if (!std::equal(winner, winner + 4, re) && !std::equal(winner, winner + 4, kontra))
        return "the winners (" + SeatList(winner) + ") are neither the Re party (" + SeatList(re) +
               ") nor the Kontra party";
    // Re needs 121 of the 240 points, so at 120 to 120 the winners must be Kontra. As soon as
    // either party has announced something, this test is skipped, since an announcement changes
    // what a party needs.
    const int rePoints = PointsOf(t, re);
    // Without a word from either party, Re wins with more than half the points.
    if (p.PartyAnnouncementLevel(true) == kNoAnnouncement && p.PartyAnnouncementLevel(false) == kNoAnnouncement &&
        std::equal(winner, winner + 4, re) != (rePoints >= 121))
        return "Re took " + Num(rePoints) + " points and nobody announced, yet the winners are " + SeatList(winner);
    if (e.cardPoints != PointsOf(t, winner))
        return "booked with " + Num(e.cardPoints) + " card points for the winners, who took " +
               Num(PointsOf(t, winner));

    int64_t value = 0;
    // The line count is clamped to the size of the array, so a wrong count in the entry cannot
    // lead the loop past the stored lines.
    for (int i = 0; i < std::clamp<int>(e.lineCount, 0, kMaxResultLines); ++i)
        value += e.lines[i].value;
    // This depends on the numeric order of the kinds: whatever lies between the normal game and
    // the marriage is treated as a solo, whose declarer gains or loses threefold.
    const bool solo = booked > kNormalGame && booked < kMarriage;
    int64_t expected[4];
    FourSeatValues(winner, value, solo && IsSeat(b.declarer) ? b.declarer : -1, expected);
    return CompareValues(e, expected, "the result lines' sum for the winners");
}

void DokoBookingWatch::OnDeal(DokoSession& session) {
    // Forgets the kind of the previous deal. If no trick follows, the mark still says kNoGameKind
    // when the result comes.
    mark_ = {ScoreCount(session.ScoreList()), kNoGameKind};
    if (inner_ != nullptr)
        inner_->OnDeal(session);
}

void DokoBookingWatch::OnGameFixed(DokoSession& session) {
    // Only the count is renewed; the kind stays until a trick closes. Entries added between the
    // deal and this point are thus not held against the game.
    mark_.entries = ScoreCount(session.ScoreList());
    if (inner_ != nullptr)
        inner_->OnGameFixed(session);
}

void DokoBookingWatch::OnCard(DokoSession& session, int trick, int seat, int card, int reason) {
    if (inner_ != nullptr)
        inner_->OnCard(session, trick, seat, card, reason);
}

void DokoBookingWatch::OnAnnouncement(DokoSession& session, int trick, int seat, int level) {
    if (inner_ != nullptr)
        inner_->OnAnnouncement(session, trick, seat, level);
}

void DokoBookingWatch::OnTrick(DokoSession& session, int trick, int winner, int points) {
    // Taken again after every trick, so the result is compared with the kind that stood at the
    // last trick and not with what the block holds once the game is over. The inner watch is
    // called after the mark is set.
    mark_ = {ScoreCount(session.ScoreList()), session.Player().Block().gameKind};
    if (inner_ != nullptr)
        inner_->OnTrick(session, trick, winner, points);
}

void DokoBookingWatch::OnResult(DokoSession& session) {
    // Judged before the inner watch hears of the result, so nothing it does to the session can
    // alter what is compared.
    if (fault_.empty())
        fault_ = JudgeDokoBooking(session, mark_);
    if (inner_ != nullptr)
        inner_->OnResult(session);
}

// ---- Schafkopf ----

std::string JudgeSchafBooking(SchafSession& session, const BookingMark& mark) {
    // As in Doppelkopf, one new entry since the mark is the condition for reading the last one as
    // this game's.
    const void* list = session.ScoreList();
    const int32_t count = ScoreCount(list);
    if (count != mark.entries + 1)
        return "the game was booked as " + Num(long(count) - mark.entries) + " entries of the score list";
    const GameResult& e = *LastScoreEntry(list);
    const SchafPlayer& p = session.SchafComputer();
    const EngineBlock& b = p.Block();
    const TrickTally t = TallyTricks(b, kSchafCardsPerHand);
    if (!t.anyCard)
        return "booked (kind " + Num(e.gameKind) + ") without a card played";
    // The whole word is compared, flags included, so a tout booked without its flag is a fault
    // even if the kind is right.
    if (e.gameKind != mark.kindPlayed)
        return "booked as kind " + Num(e.gameKind) + ", its cards were played as kind " + Num(mark.kindPlayed);
    // A Schafkopf game may end before its last trick. The deck's total and the rules on who wins
    // are therefore tested only when all tricks are closed; the remaining checks hold for a
    // shortened game too.
    const bool full = t.closed == kSchafCardsPerHand;
    if (full && t.total != 120)
        return "the tricks hold " + Num(t.total) + " card points, not the deck's 120";
    if (std::string fault = JudgeSeatPoints(e, t); !fault.empty())
        return fault;

    bool winner[4];
    if (!WinnerSeats(e, winner))
        return "the listed seats name a seat twice";
    // May be kNoSeat; the branch for games without a declarer tests it before using it as an
    // index.
    const int first = e.winners[0];
    auto hasLine = [&e](int code) {
        for (int i = 0; i < std::clamp<int>(e.lineCount, 0, kMaxResultLines); ++i)
            if (e.lines[i].code == code)
                return true;
        return false;
    };
    // What the pot adds to each seat. It counts only when word100 is set; a word102 of kNoSeat
    // gives word104 to all four seats, while a seat number there gives it to that seat alone.
    int64_t pot[4] = {};
    if (e.word100 != 0)
        for (int s = 0; s < 4; ++s)
            if (e.word102 == kNoSeat || e.word102 == s)
                pot[s] = e.word104;

    if ((e.gameKind & kNobodyPlaysFlag) != 0) {
        // Ramsch and Leaster: one seat against the three others.
        if (!IsSeat(first))
            return "a Ramsch or Leaster booked without a first listed seat";
        // A seat that took every trick overrides the comparison of points below, and this can be
        // known only after a full game.
        int alone = -1;
        for (int s = 0; s < 4; ++s)
            if (full && t.taken[s] == kSchafCardsPerHand)
                alone = s;
        if (alone >= 0 && first != alone)
            return "seat " + Num(alone) + " took every trick, yet seat " + Num(first) + " is listed first";
        // The result line tells which rule applies: the first listed seat must have the most
        // points in a lost Ramsch and the fewest in a won Leaster. Ties pass. With 50 50 20 0 in a
        // Ramsch, seat 0 or 1 may be listed first, but seat 2 may not.
        if (alone < 0 && full) {
            const bool lostRamsch = hasLine(kSchafLineLostRamsch), wonLeaster = hasLine(kSchafLineWonLeaster);
            for (int s = 0; s < 4; ++s) {
                if (lostRamsch && t.points[s] > t.points[first])
                    return "seat " + Num(first) + " lost the Ramsch with " + Num(t.points[first]) + " points, seat " +
                           Num(s) + " took " + Num(t.points[s]);
                if (wonLeaster && t.points[s] < t.points[first])
                    return "seat " + Num(first) + " won the Leaster with " + Num(t.points[first]) + " points, seat " +
                           Num(s) + " took " + Num(t.points[s]);
            }
        }
        // The places after the first name seats that took no trick, so here the winner list is not
        // a party as it is in a game with a declarer.
        for (int i = 1; i < 3; ++i)
            if (IsSeat(e.winners[i]) && t.taken[e.winners[i]] != 0)
                return "seat " + Num(e.winners[i]) + " is listed as taking no trick, it took " +
                       Num(t.taken[e.winners[i]]);
        // What the seats pay one another cancels out, so their values must add up to the pot's
        // share: 30 -10 -10 -10 fits a game without a pot.
        int64_t sum = 0, potSum = 0;
        for (int s = 0; s < 4; ++s) {
            sum += e.values[s];
            potSum += pot[s];
        }
        // A value at either end of the 16-bit range counts as cut off, and then the sum cannot be
        // expected to balance.
        bool cut = false;
        for (int s = 0; s < 4; ++s)
            cut |= e.values[s] == INT16_MAX || e.values[s] == INT16_MIN;
        if (!cut && sum != potSum)
            return "the seat values " + Values(e.values, 4) + " do not balance (pot " + Num(potSum) + ")";
        return {};
    }

    // A game with a declarer: its side against the other.
    bool side[4], others[4];
    for (int s = 0; s < 4; ++s) {
        side[s] = b.seats[s].party != 0;
        others[s] = !side[s];
    }
    // Comparing with both sides also catches a list that mixes them or leaves a member out.
    const bool sideWon = std::equal(winner, winner + 4, side);
    if (!sideWon && !std::equal(winner, winner + 4, others))
        return "the listed seats (" + SeatList(winner) + ") are neither the declarer's side (" + SeatList(side) +
               ") nor the other";
    if (full) {
        bool wins;
        const char* why;
        int tricksOfOthers = 0;
        for (int s = 0; s < 4; ++s)
            tricksOfOthers += others[s] ? t.taken[s] : 0;
        // The order matters: a beg is judged by the declarer's own tricks even if the tout flag is
        // set, and only what is neither beg, tout nor Sie is decided by points.
        if (KindOf(e.gameKind) == kBeg) {
            wins = IsSeat(b.declarer) && t.taken[b.declarer] == 0;
            why = "a beg is won by a declarer who takes no trick";
        } else if ((e.gameKind & kToutFlag) != 0 || KindOf(e.gameKind) == kSie) {
            wins = tricksOfOthers == 0;
            why = "a tout is won when the other side takes no trick";
        } else {
            // 60 of the 120 points are not enough for the declarer's side; it needs 61.
            wins = PointsOf(t, side) > 60;
            why = "the declarer's side wins with more than 60 points";
        }
        if (wins != sideWon)
            return std::string("the declarer's side took ") + Num(PointsOf(t, side)) + " points and the other " +
                   Num(tricksOfOthers) + " tricks, yet the listed seats are " + SeatList(winner) + " (" + why + ")";
    }
    // A beg is won or lost by its tricks alone: its points are not booked.
    // A lost game books what the declarer's side left of the deck, also
    // when it ended before its last trick.
    const int sidePoints = PointsOf(t, side);
    // If the declarer's side lost with 45 points, the entry must say 75, even when the others' own
    // tricks hold less because play stopped early.
    const int winnersPoints = sideWon ? sidePoints : 120 - sidePoints;
    if (KindOf(e.gameKind) != kBeg && e.cardPoints != winnersPoints)
        return "booked with " + Num(e.cardPoints) + " card points for the listed seats, the play gives them " +
               Num(winnersPoints);
    int64_t value = 0;
    bool bock = false;
    for (int i = 0; i < std::clamp<int>(e.lineCount, 0, kMaxResultLines); ++i) {
        const int code = e.lines[i].code;
        bock |= code == kSchafLineBock;
        // Pot lines are left out because the pot is added per seat below. The Bock line's own
        // value is ignored too: it only doubles the sum, wherever it stands in the list. Lines of
        // 10 and 5 with a Bock line make 30.
        if (!IsPotLine(code) && code != kSchafLineBock)
            value += e.lines[i].value;
    }
    if (bock)
        value *= 2;
    // With three seats listed and a value of 20, each of them gets 20 and the fourth loses 60. Two
    // listed seats leave alone at -1, and nobody is tripled.
    int listed = 0;
    for (bool w : winner)
        listed += w ? 1 : 0;
    // A seat that plays alone is either the one listed seat or the one not listed.
    int alone = -1;
    for (int s = 0; s < 4; ++s)
        if ((listed == 1 && winner[s]) || (listed == 3 && !winner[s]))
            alone = s;
    int64_t expected[4];
    FourSeatValues(winner, value, alone, expected);
    // Added last, so that the pot is neither doubled by Bock nor tripled for a seat playing alone.
    for (int s = 0; s < 4; ++s)
        expected[s] += pot[s];
    return CompareValues(e, expected, "the result lines' sum for the listed seats, and the pot");
}

void SchafBookingWatch::OnDeal(SchafSession& session) {
    mark_ = {ScoreCount(session.ScoreList()), kNoGameKind};
}

void SchafBookingWatch::OnGameFixed(SchafSession& session) {
    // Keeps the kind and renews only the count, as the Doppelkopf watch does.
    mark_.entries = ScoreCount(session.ScoreList());
}

void SchafBookingWatch::OnTrick(SchafSession& session, int, int, int) {
    Mark(session);
}

// Has to run before the game is entered in the list; a mark taken afterwards would make the judge
// report that 0 entries were booked.
void SchafBookingWatch::Mark(SchafSession& session) {
    mark_ = {ScoreCount(session.ScoreList()), session.SchafComputer().Block().gameKind};
}

void SchafBookingWatch::OnResult(SchafSession& session) {
    if (fault_.empty())
        fault_ = JudgeSchafBooking(session, mark_);
}

// ---- Skat ----

namespace {

int CardsPlayedInDeal(const SkatSession& session) {
    const SkatAnalysis& a = session.Analysis();
    // trickNumber starts at 1 and names the trick in progress: in trick 4 with one card on the
    // table this gives 3 * 3 + 1 = 10. The clamp keeps a number outside the hand from producing a
    // negative or too large count.
    int cards = 3 * std::clamp(int(a.trickNumber) - 1, 0, kSkatHandSize);
    for (int seat = 0; seat < kSkatSeats; ++seat)
        cards += session.GetTrickCardOfSeat(seat) != 0 ? 1 : 0;
    return cards;
}

// The value a suit game's or grand's levels multiply: every value booked
// for it, doubled, halved or raised past the bid, is a multiple of it. 0
// for the other games.
int BaseValue(int code, bool grandBase24, const Preferences* preferences) {
    // Answering 0 switches off the caller's test for multiples, which also avoids a division by
    // zero there.
    if ((code & (kCodeNullBits | kCodeAllPassed | kCodeRamsch)) != 0)
        return 0;
    if ((code & kCodeGrand) != 0) {
        if ((code & kCodeOuvert) == 0)
            return grandBase24 ? 24 : 20;
        // The ladder setting is used only when it is 24 or 30; any other setting, or no
        // preferences at all, means 36.
        const int ouvert = preferences != nullptr ? preferences->data.skatBidLadder : 36;
        return ouvert == 24 || ouvert == 30 ? ouvert : 36;
    }
    const int suit = TrumpSuitOfCode(code);
    // Suit number 2, for instance, gives 11. A code without a trump suit gives 0.
    return suit >= 0 ? 9 + suit : 0;
}

int SkatPartyOf(int family, int declarer, int seat) {
    // Gives the index into the session's points: each seat counts for itself in a Ramsch,
    // otherwise 0 is the declarer and 1 both defenders, and index 2 stays unused.
    return family == kFamilyRamsch ? seat : seat == declarer ? 0 : 1;
}

}  // namespace

// Sets the baseline for one game, which may already be under way: points counted so far are
// remembered, so that only later tricks are compared. An earlier fault is kept. When the referee
// does not take the game code, judged_ is false and trick winners go unchecked, but points are
// still added up.
void SkatBookingWatch::Start(const SkatSession& session) {
    entries_ = SkatScoreCount(session.ScoreRecord());
    scored_ = false;
    const SkatAnalysis& a = session.Analysis();
    for (int i = 0; i < 3; ++i) {
        startPoints_[i] = a.points[i];
        watchedPoints_[i] = 0;
    }
    judged_ = referee_.SetSkatGame(session.GetGameCode());
}

void SkatBookingWatch::BeforeTrickEnd(const SkatSession& session) {
    // Must be copied before the session ends the trick, because afterwards the cards are no longer
    // at hand and the leader is already the trick's winner.
    for (int seat = 0; seat < kSkatSeats; ++seat)
        trickCards_[seat] = session.GetTrickCardOfSeat(seat);
    trickLeader_ = session.Analysis().leader;
}

void SkatBookingWatch::AfterTrickEnd(const SkatSession& session) {
    const SkatAnalysis& a = session.Analysis();
    // The seat that took the trick leads the next one, so the new leader is the winner as the
    // session sees it.
    const int winner = a.leader;
    if (!IsSkatSeat(winner))
        return;
    int engine[3], points = 0;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        engine[seat] = SessionToEngineCard(trickCards_[seat]);
        points += SessionCardPoints(trickCards_[seat]);
    }
    // The referee gets the cards by seat together with the old leader, from which it can derive
    // the order of play.
    if (judged_ && IsSkatSeat(trickLeader_)) {
        const int taker = referee_.Winner(std::span<const int>(engine, 3), trickLeader_);
        if (taker != winner)
            Fail("trick " + Num(a.trickNumber - 1) + " went to seat " + Num(winner) + ", its cards give it to seat " +
                 Num(taker));
    }
    // Credited to the session's winner even if the referee disagrees, so that a wrong winner is
    // not reported a second time as a wrong count of points.
    watchedPoints_[SkatPartyOf(a.playKind, a.declarer, winner)] += points;
}

// Takes down what was played before scoring can change the session; Judge runs afterwards and
// relies on these fields. With a claim, the code comes from the claim's flags instead of the
// session's game code.
void SkatBookingWatch::BeforeScore(const SkatSession& session) {
    const SkatSessionRecord& r = session.Record();
    const SkatAnalysis& a = session.Analysis();
    scored_ = true;
    claimed_ = r.claim.seat >= 0;
    code_ = claimed_ ? r.claim.flags : session.GetGameCode();
    family_ = a.playKind;
    declarer_ = a.declarer;
    cardsPlayed_ = CardsPlayedInDeal(session);
}

std::string SkatBookingWatch::Judge(const SkatSession& session, const Preferences* preferences) const {
    const void* list = session.ScoreRecord();
    const int32_t count = SkatScoreCount(list);
    const SkatSessionRecord& r = session.Record();
    // Has to precede the count check, since without appended results no new entry is to be
    // expected.
    if (r.appendResults == 0)
        return {};  // the session keeps the totals only
    if (count != entries_ + 1)
        return "the game was booked as " + Num(long(count) - entries_) + " entries of the score list";
    const SkatGameResult e = ReadSkatScoreEntry(list, count - 1);
    const SkatAnalysis& a = session.Analysis();
    if (e.gameCode == kCodeAllPassed) {
        // cardsPlayed_ belongs to this deal only if BeforeScore ran since Start, hence the test of
        // scored_ first.
        if (scored_ && cardsPlayed_ != 0)
            return "booked as a deal all passed after " + Num(cardsPlayed_) + " cards were played";
        for (int16_t v : e.values)
            if (v != 0)
                return "a deal all passed booked with the values " + Values(e.values, 3);
        return {};
    }
    if (!scored_)
        return {};  // a deal the declarer gave up, scored with the deal: nothing of it was played
    // A Ramsch is exempt from the comparison of codes.
    if (family_ != kFamilyRamsch && e.gameCode != code_)
        return "booked as game code " + Num(e.gameCode) + ", its cards were played as " + Num(code_);
    // The seat serves as an index into the values below, so it is tested before them.
    if (!IsSkatSeat(e.seat))
        return "booked for seat " + Num(e.seat);
    const int lowerLimitRule = 2;
    const bool lowerLimit = preferences != nullptr && preferences->data.skatSeriesEndRule == lowerLimitRule;
    int value = e.values[e.seat];
    if (family_ != kFamilyRamsch && e.seat != declarer_)
        return "booked for seat " + Num(e.seat) + ", the declarer is seat " + Num(declarer_);
    if (lowerLimit && e.won != 0) {
        // Under the lower limit a won game is paid by the two others, a
        // Ramsch one seat took every trick of too.
        value = -e.values[NextSeatOfThree(e.seat)];
        for (int s = 0; s < kSkatSeats; ++s)
            if (e.values[s] != (s == e.seat ? 0 : -value))
                return "a won game under the lower limit booked with the values " + Values(e.values, 3);
    } else if (family_ != kFamilyRamsch) {
        for (int s = 0; s < kSkatSeats; ++s)
            if (s != e.seat && e.values[s] != 0)
                return "the defenders are charged: values " + Values(e.values, 3);
    }
    // Won must go with a positive value. A lost game with the value 0 gets past this test and is
    // caught by the next one.
    if ((e.won != 0) != (value > 0))
        return "booked as " + std::string(e.won != 0 ? "won" : "lost") + " with the value " + Num(value);
    if (value == 0)
        return "a declared game booked with the value 0";

    // With a base of 24, 48 and -48 pass, while 60 leaves a remainder of 12. Negative values need
    // no special care, as only a remainder of zero passes.
    if (int base = BaseValue(code_, a.grandBase != 0, preferences); base > 0 && value % base != 0)
        return "booked with the value " + Num(value) + ", which is no multiple of the game's base value " + Num(base);
    // Works in one direction only: a null game booked as lost although the declarer took no trick
    // is not reported here.
    if (family_ == kFamilyNull && a.tookTrick[0] != 0 && value > 0)
        return "the declarer of a null game took a trick, and the game is booked won";
    const bool fullPlay = !claimed_ && cardsPlayed_ == 3 * kSkatHandSize;
    // The points the session counted are those of the tricks since the start.
    // A hand game's declarer has at the score what the defenders did not
    // take, the skat with it, also when the game ended before its last trick.
    const bool handSkat = (e.gameCode & kCodeHand) != 0 && (family_ == kFamilySuit || family_ == kFamilyGrand);
    if (handSkat && a.points[0] + a.points[1] + a.points[2] != 120)
        return "a hand game's declarer has " + Num(a.points[0]) + " card points and the defenders " +
               Num(a.points[1] + a.points[2]) + ", not 120";
    // In a hand game side 0 is skipped, because its count also holds the skat and whatever was not
    // played. For the others, 35 points at the start and 61 now must match 26 points seen in
    // tricks. A claimed game is not compared.
    if (!claimed_)
        for (int party = handSkat ? 1 : 0; party < 3; ++party) {
            const int counted = a.points[party] - startPoints_[party];
            if (counted != watchedPoints_[party])
                return "side " + Num(party) + " counted " + Num(counted) + " card points since the file, its tricks " +
                       Num(watchedPoints_[party]);
        }
    // From here on all 30 cards must have been played without a claim, or the totals of the deck
    // would not apply.
    if (!fullPlay)
        return {};
    // The last two cards of the deck are the skat. In a Ramsch no seat's count includes them, so
    // they are added to reach 120.
    const int skat = SessionCardPoints(r.deck[30]) + SessionCardPoints(r.deck[31]);
    if (family_ == kFamilyRamsch) {
        const int sum = a.points[0] + a.points[1] + a.points[2];
        if (sum + skat != 120)
            return "the seats took " + Num(sum) + " card points and the skat holds " + Num(skat) + ", not 120";
        for (int s = 0; s < kSkatSeats; ++s) {
            // A Ramsch is won only by the seat that took every point.
            if (value > 0 && s != e.seat && a.points[s] != 0)
                return "seat " + Num(e.seat) + " won the Ramsch, seat " + Num(s) + " took " + Num(a.points[s]) +
                       " points";
            // The seat that is charged must have the most points; a tie with another seat passes.
            if (value < 0 && a.points[s] > a.points[e.seat])
                return "seat " + Num(e.seat) + " is charged the Ramsch with " + Num(a.points[e.seat]) +
                       " points, seat " + Num(s) + " took " + Num(a.points[s]);
        }
        return {};
    }
    if (family_ == kFamilyNull)
        return {};
    // Here the declarer's count already includes the skat, so the two sides alone make up the
    // deck.
    if (a.points[0] + a.points[1] != 120)
        return "the declarer has " + Num(a.points[0]) + " card points and the defenders " + Num(a.points[1]) +
               ", not 120";
    // 60 points or fewer cannot win unless Schneider or Schwarz is part of the code. The reverse
    // is not a fault: a declarer with more than 60 can still lose by having bid too high.
    if ((code_ & (kCodeSchneider | kCodeSchwarz)) == 0 && a.points[0] <= 60 && value > 0)
        return "the declarer took " + Num(a.points[0]) + " card points, and the game is booked won";
    return {};
}

void SkatBookingWatch::AfterScore(const SkatSession& session, const Preferences* preferences) {
    // A fault found earlier, in a trick or a previous game, is kept, and Judge is then not run.
    if (fault_.empty())
        fault_ = Judge(session, preferences);
}
