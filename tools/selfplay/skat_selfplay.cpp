// skat-selfplay: a series of Skat games among three computer seats, played
// through the session as an organizer's table plays them: the bidding
// dialogue, the declaration, ten tricks and the score. It checks the
// session: every card and every trick by a referee that does not share the
// session's card order, the points of every game, the score list's head
// against its entries, and each game saved at a random moment and opened
// again. A run is deterministic for its seed.
//
//   skat-selfplay --games N --seed S [--styles a,b,c] [--set FIELD=VALUE ...]
//                 [--transcript FILE] [--save FILE] [--random-seats LIST] [--duplicate]
//   skat-selfplay --load FILE
//   skat-selfplay --judge FILE
//
// --set plays under a Skat rule other than the default: FIELD is a Skat
// rule of the preferences by its name in the code (grandOuvertValue,
// playRamsch, bockRules, ...). --random-seats names the seats (0 to 2) a
// baseline plays: it bids and declares as the computer of its style, never
// says Contra, and plays a uniformly random legal card, so that what is
// measured is the card play. --duplicate plays every deal three times with
// the players moved round the table (N then counts deals); the summary gives
// each kind of player's mean list points per game with its standard error.
// Every run ends with the computer's cards by reason: how many, how often
// the side of the seat that played one took the trick, and the mean list
// points of that seat's game.
//
// The transcript has one JSON object a line, cards as the engine's card
// codes: deal (dealer, hands, skat), bid (seat, value; 0 a pass), declare
// (declarer, code, bid, skat, contra, re), card (trick, seat, card, reason),
// trick (trick, winner, points), result (declarer, value, points, won, list).

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "doko/game_document.h"
#include "engine/cards.h"
#include "engine/testing/trick_referee.h"
#include "organizer/game_server.h"
#include "program/program_objects.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_analysis.h"
#include "skat/skat_bidding.h"
#include "skat/skat_cards.h"
#include "skat/skat_computer.h"
#include "skat/skat_player.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/file_backend.h"
#include "toolbox/random.h"
#include "toolbox/string_lists.h"
#include "tools/selfplay/selfplay_support.h"

namespace {

constexpr int kSeriesGames = 100;  // the score list starts again after this many games

int Usage(const char* why) {
    std::fprintf(stderr,
                 "skat-selfplay: %s\n"
                 "usage: skat-selfplay --games N --seed S [--styles a,b,c] [--set FIELD=VALUE ...]\n"
                 "                     [--transcript FILE] [--save FILE] [--random-seats LIST] [--duplicate]\n"
                 "       skat-selfplay --load FILE\n"
                 "       skat-selfplay --judge FILE\n",
                 why);
    return kExitUsage;
}


// The Skat rules of the preferences that differ from the defaults.
std::string SkatRulesAwayFromDefaults(const PreferencesImage& image) {
    PreferencesImage defaults{};
    defaults.skatBidLadder = 36;
    defaults.skatPlayRamsch = 1;
    return RulesAwayFromDefaults(SkatRuleFields(), image, defaults);
}

// A style a computer seat may have: a Skat style but the human's 0.
bool IsComputerSkatStyle(int code) { return code != 0 && IsSkatStyleCode(code); }

int Engine(int sessionCard) { return SessionToEngineCard(sessionCard); }

// A generator of its own for the baseline seats, so that they do not move
// the program's sequence.
class Baseline {
public:
    void Seed(uint32_t seed) { state_ = seed * 2654435761u + 1; }
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % uint32_t(n));
    }

private:
    uint32_t state_ = 1;
};

// The computer's cards of one reason.
struct ReasonTally {
    long cards = 0;
    long taken = 0;       // tricks the side of the seat took with it
    double value = 0.0;   // the seat's list points of the game, per card
};

struct Checks {
    long tricksJudged = 0;
    int wrongWinners = 0, wrongFollows = 0, pointMismatches = 0, unjudgedGames = 0;
    int refusedCards = 0, stalls = 0;
    int reasonsWithoutText = 0;
    std::map<int, ReasonTally> reasons;
    long moments = 0;
    int momentFaults = 0;
    // The computer's decisions (bids, declarations, cards), and those at
    // which some engine seat's style was not its own.
    long styleChecks = 0;
    int wrongStyles = 0;
    // The games by family: suit, grand, null, Ramsch, all passed, given up.
    long families[6] = {};
    int Faults() const {
        return wrongWinners + wrongFollows + pointMismatches + unjudgedGames + refusedCards + stalls + momentFaults +
               reasonsWithoutText + wrongStyles;
    }
};

// ---- The transcript ----

class Transcript : private JsonLines {
public:
    explicit Transcript(std::FILE* file) : JsonLines(file) {}
    using JsonLines::Signature;

    void Deal(const SkatSession& s) {
        ++game_;
        Begin("deal");
        int dealer = s.Record().dealer;
        Field("dealer", dealer);
        Raw(",\"hands\":[");
        for (int seat = 0; seat < 3; ++seat) {
            RawText(seat == 0 ? "[" : ",[");
            for (int i = 0; i < 10; ++i)
                Number(Engine(s.Record().deck[seat * 10 + i]), i == 0);
            Raw("]");
        }
        Raw("]");
        const int skat[2] = {Engine(s.Record().deck[30]), Engine(s.Record().deck[31])};
        List("skat", skat);
        End();
    }
    void Bid(int seat, int value) {
        Begin("bid");
        Field("seat", seat);
        Field("value", value);
        End();
    }
    void Declare(int declarer, int code, int bid, int skat1, int skat2, int contra, int re) {
        Begin("declare");
        Field("declarer", declarer);
        Field("code", code);
        Field("bid", bid);
        const int skat[2] = {Engine(skat1), Engine(skat2)};
        List("skat", skat);
        Field("contra", contra);
        Field("re", re);
        End();
    }
    void Card(int trick, int seat, int card, int reason) {
        Begin("card");
        Field("trick", trick);
        Field("seat", seat);
        Field("card", Engine(card));
        Field("reason", reason);
        End();
    }
    void Trick(int trick, int winner, int points) {
        Begin("trick");
        Field("trick", trick);
        Field("winner", winner);
        Field("points", points);
        End();
    }
    void Result(int declarer, int value, int points, bool won, const int list[3]) {
        Begin("result");
        Field("declarer", declarer);
        Field("value", value);
        Field("points", points);
        Field("won", won ? 1 : 0);
        List("list", std::span<const int>(list, 3));
        End();
    }
};

// ---- A game ----

// The file a game is saved into at its moment: a name of this run's own,
// so that runs side by side do not share it.
std::string gMomentFile;

struct Table {
    ProgramObjects& program;
    SkatGame& session;
    Transcript& transcript;
    Checks& checks;
    Baseline& baseline;
    bool random[3];
    bool playRamsch;
};

int SessionCardPointsOf(int card) { return SessionCardPoints(card); }

// The table's phase a save records, by what the table shows.
constexpr int kPhaseBidding = 1, kPhaseDeclaration = 2, kPhaseCardPlay = 3, kPhaseGameOver = 4;

// Saves the game as it stands, as the table would in the phase, opens the
// file again over a wiped session and holds the state read to the state saved.
void SaveAndOpen(Table& t, int phase) {
    SkatGame& s = t.session;
    ++t.checks.moments;
    if (!t.program.document.SaveGameFile(gMomentFile, phase).ok) {
        std::fprintf(stderr, "the game could not be saved\n");
        ++t.checks.momentFaults;
        return;
    }
    // Taken after the save, which brings the table clock up to date.
    const SkatAnalysis analysis = s.Analysis();
    const SkatSessionRecord record = s.Record();
    const std::vector<uint8_t> list(static_cast<const uint8_t*>(s.ScoreRecord()),
                                    static_cast<const uint8_t*>(s.ScoreRecord()) + GetHandleSize(s.ScoreRecord()));
    s.Analysis() = SkatAnalysis{};
    s.Record() = SkatSessionRecord{};
    const GameFileFault fault = t.program.document.LoadGameFile(gMomentFile, true);
    const bool same = fault == GameFileFault::None &&
                      std::memcmp(&analysis, &s.Analysis(), sizeof analysis) == 0 &&
                      std::memcmp(&record, &s.Record(), sizeof record) == 0 &&
                      GetHandleSize(s.ScoreRecord()) == int32_t(list.size()) &&
                      std::memcmp(list.data(), s.ScoreRecord(), list.size()) == 0;
    if (!same) {
        std::fprintf(stderr, "game %d saved at trick %d opened with fault %d, state %s\n", int(t.checks.moments),
                     int(analysis.trickNumber), int(fault), fault == GameFileFault::None ? "changed" : "kept");
        ++t.checks.momentFaults;
        s.Analysis() = analysis;
        s.Record() = record;
    }
}

// At a decision: every engine seat's style is its seat's own.
void CheckStyles(Table& t) {
    const SkatSession& s = t.session;
    ++t.checks.styleChecks;
    for (int seat = 0; seat < 3; ++seat)
        if (s.Player()->Seat(seat).styleCode != EngineStyleOfSkatStyle(s.SeatStyle(seat))) {
            ++t.checks.wrongStyles;
            return;
        }
}

int SeatToPlay(const SkatSession& s) {
    int seat = s.Analysis().leader;
    for (uint8_t card : s.Analysis().trick)
        if (card != 0)
            seat = NextSeatOfThree(seat);
    return seat;
}

// Plays one game; moment is where it is saved and opened again: 0 after the
// deal, 1 after the bidding, 2 after the declaration, 3 + k before trick
// k + 1 and after each of its cards, 13 once the game has ended, before and
// after its score.
void PlayGame(Table& t, bool replay, int moment) {
    constexpr int kAtTheEnd = 13;
    SkatGame& s = t.session;
    for (int seat = 0; seat < 3; ++seat)
        s.SetSeatDoubles(seat, !t.random[seat]);
    s.NewGame(replay);
    CheckStyles(t);  // the bid limits were worked out in the deal
    t.transcript.Deal(s);
    uint8_t hands[3][10];
    for (int seat = 0; seat < 3; ++seat)
        for (int i = 0; i < 10; ++i)
            hands[seat][i] = uint8_t(Engine(s.Record().deck[seat * 10 + i]));
    const int dealtSkat[2] = {s.Record().deck[30], s.Record().deck[31]};
    if (moment == 0)
        SaveAndOpen(t, kPhaseBidding);

    SkatBiddingTable bidding;
    bidding.said = [&](int seat, int value) { t.transcript.Bid(seat, value); };
    int result = kBiddingWaits;
    for (int step = 0; step < 200 && result == kBiddingWaits; ++step)
        result = StepSkatBidding(s, bidding);
    if (result == kBiddingWaits) {
        ++t.checks.stalls;
        return;
    }
    s.SetDeclarer(result, false);
    if (moment == 1)
        SaveAndOpen(t, kPhaseDeclaration);
    const SkatScoreHead before = ReadSkatScoreHead(s.ScoreRecord());
    bool played = false;
    if (result == kAllPassed && !t.playRamsch) {
        t.transcript.Declare(-1, kCodeAllPassed, s.CurrentBid(), dealtSkat[0], dealtSkat[1], 0, 0);
        ++t.checks.families[4];
        s.AllPassed();
    } else if (CheckStyles(t), !s.DeclareGame(-1, 0, 0)) {
        t.transcript.Declare(result, 0, s.CurrentBid(), dealtSkat[0], dealtSkat[1], 0, 0);
        ++t.checks.families[5];
        s.ScoreGame(1, 0);
    } else {
        int skat1 = 0, skat2 = 0;
        s.GetSkatCards(skat1, skat2);
        t.transcript.Declare(result, s.GetGameCode(), s.CurrentBid(), skat1, skat2, s.Record().contra, s.Record().re);
        static constexpr int kFamilyColumn[4] = {2, 1, 0, 3};  // null, grand, suit, Ramsch
        ++t.checks.families[kFamilyColumn[s.Analysis().playKind & 3]];
        played = true;
    }
    if (!played) {
        const SkatScoreHead after = ReadSkatScoreHead(s.ScoreRecord());
        int list[3];
        for (int seat = 0; seat < 3; ++seat)
            list[seat] = after.listPoints[seat] - before.listPoints[seat];
        t.transcript.Result(result, s.LastValue(), 0, s.LastValue() > 0, list);
        s.GameFinished();
        if (moment == kAtTheEnd)
            SaveAndOpen(t, kPhaseGameOver);
        return;
    }
    if (moment == 2)
        SaveAndOpen(t, kPhaseCardPlay);
    // The declarer took up the skat and laid two cards away.
    const int declarerSeat = s.Analysis().declarer;
    if (s.Analysis().playKind != kFamilyRamsch)
        for (int i = 0; i < 10; ++i)
            hands[declarerSeat][i] = uint8_t(Engine(s.Record().deck[declarerSeat * 10 + i]));

    TrickReferee referee;
    const bool judged = referee.SetSkatGame(s.GetGameCode());
    if (!judged)
        ++t.checks.unjudgedGames;
    const bool ramsch = s.Analysis().playKind == kFamilyRamsch;
    const int declarer = s.Analysis().declarer;
    int sidePoints[3] = {};  // Ramsch: by seat; else declarer's side, defenders
    int tricks = 0;
    std::vector<std::pair<int, int>> reasoned;  // the computer's cards: seat, reason
    for (int trick = 1; trick <= 10 && !s.IsGameOver(); ++trick) {
        if (moment == 2 + trick)
            SaveAndOpen(t, kPhaseCardPlay);
        s.BeginCardPlay(true);
        const int leader = s.Analysis().leader;
        const size_t trickStart = reasoned.size();
        int cards[3] = {0, 0, 0};
        int led = kNoCard;
        for (int k = 0; k < 3; ++k) {
            const int seat = SeatToPlay(s);
            if (t.random[seat]) {
                uint8_t legal[10];
                const int n = s.LegalCards(seat, legal);
                if (n == 0 || !s.PlaySeatCard(legal[t.baseline.Below(n)], seat))
                    ++t.checks.refusedCards;
            } else if (CheckStyles(t), !s.ComputerSeatAct(seat)) {
                ++t.checks.refusedCards;
            }
            const int card = s.GetTrickCardOfSeat(seat);
            if (card == 0) {
                ++t.checks.stalls;
                return;
            }
            const int reason = t.random[seat] ? 0 : s.LastCardReason();
            if (!t.random[seat]) {
                if (IndString(kChoiceReasonList, reason).empty())
                    ++t.checks.reasonsWithoutText;
                reasoned.emplace_back(seat, reason);
            }
            t.transcript.Card(trick, seat, card, reason);
            const int engine = Engine(card);
            if (judged && !referee.MayPlay(hands[seat], led, engine))
                ++t.checks.wrongFollows;
            std::replace(std::begin(hands[seat]), std::end(hands[seat]), uint8_t(engine), uint8_t(0));
            if (k == 0)
                led = engine;
            cards[seat] = engine;
            if (moment == 2 + trick)
                SaveAndOpen(t, kPhaseCardPlay);
        }
        const int points = SessionCardPointsOf(EngineToSessionCard(cards[0])) +
                           SessionCardPointsOf(EngineToSessionCard(cards[1])) +
                           SessionCardPointsOf(EngineToSessionCard(cards[2]));
        s.EndTrick();
        const int winner = s.Analysis().leader;
        for (size_t i = trickStart; i < reasoned.size(); ++i) {
            const int seat = reasoned[i].first;
            const bool sameSide = ramsch ? winner == seat : (winner == declarer) == (seat == declarer);
            t.checks.reasons[reasoned[i].second].taken += sameSide ? 1 : 0;
        }
        ++t.checks.tricksJudged;
        if (judged && referee.Winner(cards, leader) != winner)
            ++t.checks.wrongWinners;
        sidePoints[ramsch ? winner : (winner == declarer ? 0 : 1)] += points;
        ++tricks;
        t.transcript.Trick(trick, winner, points);
    }
    // The cards add up to 120 with the skat, and the session booked them so.
    int away1 = 0, away2 = 0;
    s.GetSkatCards(away1, away2);
    const int skatPoints = SessionCardPointsOf(away1) + SessionCardPointsOf(away2);
    const SkatAnalysis& a = s.Analysis();
    if (tricks == 10 && sidePoints[0] + sidePoints[1] + sidePoints[2] + skatPoints != 120)
        ++t.checks.pointMismatches;
    if (ramsch) {
        for (int seat = 0; seat < 3; ++seat)
            t.checks.pointMismatches += a.points[seat] != sidePoints[seat];
    } else {
        int laid1 = 0, laid2 = 0;
        s.GetSkatCards(laid1, laid2);
        const int laidAway = SessionCardPointsOf(laid1) + SessionCardPointsOf(laid2);
        t.checks.pointMismatches += a.points[1] != sidePoints[1];
        t.checks.pointMismatches += a.points[0] != sidePoints[0] && a.points[0] != sidePoints[0] + laidAway;
    }
    int laid1 = 0, laid2 = 0;
    s.GetSkatCards(laid1, laid2);
    const int declarerPoints =
        ramsch ? 0 : sidePoints[0] + SessionCardPointsOf(laid1) + SessionCardPointsOf(laid2);
    if (moment == kAtTheEnd)
        SaveAndOpen(t, kPhaseGameOver);  // an organizer's table books the game itself
    s.ScoreGame(0, 0);
    const SkatScoreHead after = ReadSkatScoreHead(s.ScoreRecord());
    int list[3];
    for (int seat = 0; seat < 3; ++seat)
        list[seat] = after.listPoints[seat] - before.listPoints[seat];
    for (const auto& [seat, reason] : reasoned) {
        ReasonTally& tally = t.checks.reasons[reason];
        ++tally.cards;
        tally.value += after.listPoints[seat] - before.listPoints[seat];
    }
    const int charged = s.Analysis().declarer;
    t.transcript.Result(charged == 255 ? -1 : charged, s.LastValue(), declarerPoints, s.LastValue() > 0, list);
    s.GameFinished();
    if (moment == kAtTheEnd)
        SaveAndOpen(t, kPhaseGameOver);
}

int Load(ProgramObjects& program, const std::string& path) {
    program.document.SetGameKind(kDocumentSkat);
    gGameServer->SetGameKind(kOrganizerSkat);  // the organizer plays the program's game
    const GameFileFault fault = program.document.LoadGameFile(path, true);
    if (fault != GameFileFault::None) {
        std::fprintf(stderr, "skat-selfplay: %s does not open (fault %d)\n", path.c_str(), int(fault));
        return kExitRefused;
    }
    const SkatScoreHead head = ReadSkatScoreHead(program.skat.ScoreRecord());
    std::printf("game %d totals %d %d %d\n", head.count, head.totals[0], head.totals[1], head.totals[2]);
    std::printf("rules%s\n", SkatRulesAwayFromDefaults(program.preferences.data).c_str());
    return SkatScoreTotalsAgree(program.skat.ScoreRecord()) ? 0 : kExitChecksFailed;
}

// ---- Judging a transcript ----

// What a Skat game's own lines add to the deal, the cards and the tricks:
// the skat, the declaration with the two cards laid away, and whether the
// result was told.
struct Declaration {
    std::vector<long> skat, away;
    long code = 0, declarer = -1;
    bool declared = false;
    bool result = false;
};

// The fields of the events the tool writes, each within what a game gives
// it: a seat 0 to 2 (-1 none), a card by its engine code, a trick 1 to 10.
struct FieldRange {
    const char* event;
    const char* field;
    long low, high;
};
constexpr FieldRange kFieldRanges[] = {
    {"deal", "dealer", 0, 2},     {"bid", "seat", 0, 2},        {"bid", "value", 0, 999},
    {"declare", "declarer", -1, 2}, {"declare", "code", 0, 0x7fff}, {"declare", "bid", 0, 999},
    {"declare", "contra", 0, 1},  {"declare", "re", 0, 1},      {"card", "trick", 1, 10},
    {"card", "seat", 0, 2},       {"card", "card", 1, 32},      {"card", "reason", 0, 255},
    {"trick", "trick", 1, 10},    {"trick", "winner", 0, 2},    {"trick", "points", 0, 120},
    {"result", "declarer", -1, 2}, {"result", "value", -99999, 99999}, {"result", "points", 0, 120},
    {"result", "won", 0, 1},
};
// The card lists: how many cards each holds (0 when none of a declaration
// all passed).
struct CardList {
    const char* event;
    const char* field;
    size_t count;
    long low;
};
constexpr CardList kCardLists[] = {{"deal", "hands", 30, 1}, {"deal", "skat", 2, 1}, {"declare", "skat", 2, 0}};

std::string SkatFieldFault(const std::string& line) {
    long game = 0;
    if (NumberField(line, "game", game) && game < 1)
        return "game " + std::to_string(game) + " is no game's number";
    for (const FieldRange& range : kFieldRanges) {
        if (!IsEvent(line, range.event))
            continue;
        long value = 0;
        if (!NumberField(line, range.field, value))
            return std::string("the ") + range.event + " has no " + range.field;
        if (value < range.low || value > range.high)
            return std::string("the ") + range.event + "'s " + range.field + " " + std::to_string(value) +
                   " is out of its range " + std::to_string(range.low) + " to " + std::to_string(range.high);
    }
    for (const CardList& list : kCardLists) {
        if (!IsEvent(line, list.event))
            continue;
        const std::vector<long> cards = ArrayField(line, list.field);
        if (cards.size() != list.count ||
            std::any_of(cards.begin(), cards.end(), [&](long card) { return card < list.low || card > 32; }))
            return std::string("the ") + list.event + "'s " + list.field + " are not " + std::to_string(list.count) +
                   " cards";
    }
    if (IsEvent(line, "result") && ArrayField(line, "list").size() != 3)
        return "the result's list is not one number a seat";
    return {};
}

void JudgeGame(const TranscriptGame& game, const Declaration& declaration, TranscriptFindings& f) {
    ++f.games;
    if (!declaration.declared || game.cards.empty())
        return;
    ++f.played;
    TrickReferee referee;
    if (game.hands.size() != 30 || !referee.SetSkatGame(int(declaration.code))) {
        ++f.unjudged;
        return;
    }
    uint8_t hands[3][12] = {};
    for (int i = 0; i < 30; ++i)
        hands[i / 10][i % 10] = uint8_t(game.hands[size_t(i)]);
    // The declarer of a game takes the skat up and lays two cards away.
    const long declarer = declaration.declarer;
    if (declarer >= 0 && declarer < 3 && (declaration.code & kCodeRamsch) == 0 && declaration.skat.size() == 2 &&
        declaration.away.size() == 2) {
        uint8_t* hand = hands[declarer];
        hand[10] = uint8_t(declaration.skat[0]);
        hand[11] = uint8_t(declaration.skat[1]);
        for (long card : declaration.away)
            std::replace(hand, hand + 12, uint8_t(card), uint8_t(0));
    }
    size_t next = 0;
    int total = 0;
    for (const TranscriptTrick& trick : game.tricks) {
        int bySeat[3] = {0, 0, 0};
        int leader = -1, led = kNoCard, points = 0;
        for (int k = 0; k < 3 && next < game.cards.size(); ++k, ++next) {
            const TranscriptCard& c = game.cards[next];
            if (c.seat < 0 || c.seat > 2 || c.trick != trick.trick) {
                ++f.unjudged;
                return;
            }
            if (!referee.MayPlay(hands[c.seat], led, int(c.card)))
                ++f.wrongFollows;
            std::replace(std::begin(hands[c.seat]), std::end(hands[c.seat]), uint8_t(c.card), uint8_t(0));
            if (k == 0) {
                leader = int(c.seat);
                led = int(c.card);
            }
            bySeat[c.seat] = int(c.card);
            points += CardPoints(int(c.card));
        }
        ++f.tricks;
        if (referee.Winner(bySeat, leader) != trick.winner)
            ++f.wrongWinners;
        if (points != trick.points)
            ++f.pointMismatches;
        total += points;
    }
    if (game.tricks.size() == 10) {
        int skat = 0;
        for (long card : (declaration.code & kCodeRamsch) != 0 ? declaration.skat : declaration.away)
            skat += CardPoints(int(card));
        if (total + skat != 120)
            ++f.pointMismatches;
    }
}

int JudgeTranscript(const std::string& path) {
    TranscriptFindings findings;
    Declaration declaration;
    const TranscriptShape shape = ReadTranscriptShape(path, SkatFieldFault);
    int unfinished = 0;
    const auto judge = [&](const TranscriptGame& game) {
        // Every game ends in its result, a deal all passed and a game given up too.
        if (!declaration.result) {
            std::fprintf(stderr, "game %ld: the transcript ends before its result\n", game.number);
            ++unfinished;
            return;  // what is missing cannot be judged
        }
        JudgeGame(game, declaration, findings);
    };
    const auto read = [&](const std::string& line) {
        if (IsEvent(line, "deal")) {
            declaration = Declaration{};
            declaration.skat = ArrayField(line, "skat");
        } else if (IsEvent(line, "declare")) {
            declaration.declared = NumberField(line, "code", declaration.code) && declaration.code != 0 &&
                                   declaration.code != kCodeAllPassed;
            NumberField(line, "declarer", declaration.declarer);
            declaration.away = ArrayField(line, "skat");
        } else if (IsEvent(line, "result")) {
            declaration.result = true;
        }
    };
    if (!ReadTranscript(path, judge, read)) {
        std::fprintf(stderr, "skat-selfplay: cannot read %s\n", path.c_str());
        return kExitRefused;
    }
    std::printf("games %ld, played %ld, tricks judged %ld\n", findings.games, findings.played, findings.tricks);
    std::printf("wrong winners %d, wrong follows %d, point mismatches %d, unjudged games %d\n", findings.wrongWinners,
                findings.wrongFollows, findings.pointMismatches, findings.unjudged);
    if (shape.noGame || shape.badLines != 0 || shape.badFields != 0 || unfinished != 0) {
        std::printf("transcript damaged: %s%ld lines that are no event, %ld fields out of range, %d games ended early\n",
                    shape.noGame ? "no game, " : "", shape.badLines, shape.badFields, unfinished);
        return kExitRefused;
    }
    return findings.Faults() == 0 ? 0 : kExitChecksFailed;
}

// ---- Playing a series ----

int Play(ProgramObjects& program, const SeriesOptions& options, CountingAlertSink& alerts) {
    std::FILE* file = nullptr;
    if (!options.transcript.empty()) {
        file = std::fopen(options.transcript.c_str(), "wb");
        if (file == nullptr) {
            std::fprintf(stderr, "skat-selfplay: cannot write %s\n", options.transcript.c_str());
            return kExitRefused;
        }
    }
    const auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    gMomentFile = "skat-selfplay-" + std::to_string(now % 1000000007u) + ".dat";
    PreferencesImage& image = program.preferences.data;
    ApplyRules(image, options.rules);
    program.document.SetGameKind(kDocumentSkat);
    gGameServer->SetGameKind(kOrganizerSkat);  // the organizer plays the program's game
    SkatGame& game = program.skat;
    SeedRandom(options.seed);
    game.ApplySettings(&program.preferences);
    int styles[3];
    for (int player = 0; player < 3; ++player)
        styles[player] = options.styles[player] != 0 ? options.styles[player] : game.SeatStyle(player);

    Transcript transcript(file);
    Checks checks;
    Baseline baseline;
    baseline.Seed(options.seed);
    Table table{program, game, transcript, checks, baseline, {false, false, false}, image.skatPlayRamsch != 0};
    const bool withBaseline = options.randomSeats[0] || options.randomSeats[1] || options.randomSeats[2];
    const int rotations = options.duplicate ? 3 : 1;
    std::map<std::string, MeanTally> means;
    bool totalsAgree = true;
    long played = 0;
    auto startSeries = [&] {
        game.ResetScoreList();
        game.SetComputerSeats(true, true, true);
    };
    startSeries();
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < options.games; ++g) {
        std::map<std::string, std::pair<double, int>> deal;
        for (int rotation = 0; rotation < rotations; ++rotation) {
            for (int chair = 0; chair < 3; ++chair) {
                const int player = (chair - rotation + 3) % 3;
                table.random[chair] = options.randomSeats[player];
                game.SetSeatStyle(styles[player], chair);
            }
            const SkatScoreHead before = ReadSkatScoreHead(game.ScoreRecord());
            PlayGame(table, rotation > 0, Random() % 14);
            ++played;
            const SkatScoreHead after = ReadSkatScoreHead(game.ScoreRecord());
            totalsAgree &= SkatScoreTotalsAgree(game.ScoreRecord());
            for (int chair = 0; chair < 3; ++chair) {
                auto& kind = deal[table.random[chair] ? "random" : "computer"];
                kind.first += after.listPoints[chair] - before.listPoints[chair];
                ++kind.second;
            }
            if (SkatScoreCount(game.ScoreRecord()) >= kSeriesGames)
                startSeries();
        }
        for (const auto& [label, sum] : deal)
            if (sum.second > 0)
                means[label].Add(sum.first / sum.second);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (file != nullptr)
        std::fclose(file);
    CurrentFileBackend().Remove(gMomentFile.c_str());

    if (options.duplicate)
        std::printf("deals %ld, each played 3 times\n", options.games);
    std::printf("games %ld\n", played);
    std::printf("signature %016" PRIx64 "\n", transcript.Signature());
    std::printf("rules%s\n", SkatRulesAwayFromDefaults(image).c_str());
    std::printf("tricks judged %ld: wrong winners %d, wrong follows %d, point mismatches %d, unjudged games %d\n",
                checks.tricksJudged, checks.wrongWinners, checks.wrongFollows, checks.pointMismatches,
                checks.unjudgedGames);
    std::printf("suit games %ld, grands %ld, nulls %ld, Ramsch %ld, all passed %ld, given up %ld\n",
                checks.families[0], checks.families[1], checks.families[2], checks.families[3], checks.families[4],
                checks.families[5]);
    std::printf("refused cards %d, stalls %d, saved and opened %ld, mismatches %d, alerts %d, totals %s\n",
                checks.refusedCards, checks.stalls, checks.moments, checks.momentFaults, alerts.alerts,
                totalsAgree ? "agree" : "DISAGREE");
    if (withBaseline)
        for (const char* kind : {"computer", "random"})
            if (!means[kind].Empty())
                std::printf("mean %s %.3f stderr %.3f\n", kind, means[kind].Mean(), means[kind].StandardError());
    long cards = 0;
    for (const auto& [reason, tally] : checks.reasons)
        cards += tally.cards;
    std::printf("style checks %ld, seats off their style %d\n", checks.styleChecks, checks.wrongStyles);
    std::printf("computer cards %ld, reasons without text %d, cards without a rule %ld\n", cards,
                checks.reasonsWithoutText, game.FallbackCards());
    for (const auto& [reason, tally] : checks.reasons)
        if (tally.cards > 0)
            std::printf("reason %d cards %ld took %.1f%% value %.2f\n", reason, tally.cards,
                        100.0 * double(tally.taken) / double(tally.cards), tally.value / double(tally.cards));
    std::printf("speed %.1f games per second\n", seconds > 0 ? double(played) / seconds : 0.0);

    if (!options.save.empty() && !SaveSeries(program.document, options.save, 3))
        return kExitRefused;
    const bool clean = checks.Faults() == 0 && totalsAgree && alerts.alerts == 0;
    return clean ? 0 : kExitChecksFailed;
}

}  // namespace

int main(int argc, char** argv) {
    SeriesOptions options;
    options.seats = 3;
    options.validStyle = IsComputerSkatStyle;
    if (const int refused = ReadSeriesArguments(argc, argv, options, FindSkatRuleField, "the rules record", Usage))
        return refused;
    if (!options.judge.empty())
        return JudgeTranscript(options.judge);

    CountingAlertSink alerts;
    ScopedAlertSink useAlerts(alerts);
    ProgramObjects program(false);
    if (!options.load.empty())
        return Load(program, options.load);
    return Play(program, options, alerts);
}
