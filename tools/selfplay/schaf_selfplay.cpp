// schaf-selfplay: seeded series of Schafkopf games among four seats, played
// through the session as a table plays them. Every trick is judged by a
// referee that does not share the engine's trump classification, every game
// for its 120 card points and for values that sum to nothing but the pot.
//
//   schaf-selfplay --games N --seed S [--styles a,b,c,d] [--set FIELD=VALUE ...]
//                  [--transcript FILE] [--save FILE] [--random-seats LIST] [--duplicate]
//   schaf-selfplay --load FILE
//   schaf-selfplay --judge FILE [--set FIELD=VALUE ...]
//
// --set plays under a rule of the Schafkopf rules record by its name in the
// code (ruleVariant, allPassRule, allowedGames, ...); a field it does not
// have or a value a loaded record may not hold is refused before any game.
// --random-seats names the seats a baseline plays: a random legal card, a
// pass at every call, no announcement. --duplicate plays every deal four
// times with the players moved round the table (N then counts deals).
//
// The transcript has one JSON object a line, each with "ev" and "game":
// deal (dealer, hands), call (seat, call, state; every call as it is made or
// changed; a seat that plays adds its game's kind and trump), game (kind,
// trump, declarer, partner, called, laufende), card
// (trick, seat, card, reason), trick (trick, winner, points) and result
// (listed, points, values, lines, pot). The summary gives the signature of
// the lines, the referee's counts, each kind of player's mean value per game
// with its standard error, per reason code the cards, how often their side
// took the trick and the reason's text, and the speed. A run is the same,
// speed aside, natively and in the Windows build.
// --judge holds a transcript, of this build or another, to the referee and
// the called ace's rules alone, under the rules --set gives, and each
// calling round to who may play and which game outranks which.

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "engine/testing/schaf_rules_check.h"
#include "engine/testing/trick_referee.h"
#include "organizer/game_server.h"
#include "program/program_objects.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_computer_game.h"
#include "toolbox/random.h"
#include "tools/selfplay/selfplay_support.h"

namespace {

using Options = SeriesOptions;

int Usage(const char* why) {
    std::fprintf(stderr,
                 "schaf-selfplay: %s\n"
                 "usage: schaf-selfplay --games N --seed S [--styles a,b,c,d] [--set FIELD=VALUE ...]\n"
                 "                      [--transcript FILE] [--save FILE] [--random-seats LIST] [--duplicate]\n"
                 "       schaf-selfplay --load FILE\n"
                 "       schaf-selfplay --judge FILE [--set FIELD=VALUE ...]\n",
                 why);
    return kExitUsage;
}

SchafSettings DefaultRules() {
    SchafSettings defaults{};
    SchafSettings::SetDefaults(defaults, true);
    return defaults;
}

std::string RulesAwayFromDefaults(const SchafSettings& record) {
    return RulesAwayFromDefaults(SchafRuleFields(), record, DefaultRules());
}

// The seats a list of a result names, without the empty places.
std::vector<long> ListedSeats(const int16_t (&seats)[3]) {
    std::vector<long> listed;
    for (int16_t seat : seats)
        if (IsSeat(seat))
            listed.push_back(seat);
    return listed;
}

// The transcript of the games and what the summary counts of them.
class Transcript final : public SchafObserver, private JsonLines {
public:
    Transcript(std::FILE* file, const BaselineSeats& baseline) : JsonLines(file), baseline_(baseline) {}
    using JsonLines::Signature;

    void OnDeal(SchafSession& session) override {
        ++game_;
        cards_.clear();
        std::fill(std::begin(winners_), std::end(winners_), kNoSeat);
        Begin("deal");
        Field("dealer", session.Deal().dealer);
        Hands(session.Deal().hands);
        End();
    }
    void OnCall(SchafSession& session, int seat, int call) override {
        Begin("call");
        Field("seat", seat);
        Field("call", call);
        Field("state", session.CallState());
        // A seat that plays tells the game it plays, for the judge to weigh
        // the competing games.
        if (call == kCallPlay || call == kCallDeclared || call == kCallPlaysNow) {
            const GameWish wish = session.SchafComputer().Seat(seat).gameWish;
            Field("kind", wish.kind);
            Field("trump", KindHasTrumpSuit(wish.kind) && wish.trumpSuit >= 0 && wish.trumpSuit <= 3 ? wish.trumpSuit : -1);
        }
        End();
    }
    void OnGameFixed(SchafSession& session) override {
        const SchafPlayer& p = session.SchafComputer();
        const EngineBlock& b = p.Block();
        const bool nobody = (b.gameKind & kNobodyPlaysFlag) != 0;
        const bool suited = KindHasTrumpSuit(b.gameKind) && b.trumpSuit >= 0 && b.trumpSuit <= 3;
        // The partner as far as the cards already tell it: in a called game
        // the ace's holder, whom nobody but he knows yet.
        int partner = kNoSeat;
        if (!nobody && IsSeat(b.reList[0]))
            for (int s = 0; s < 4; ++s)
                if (s != b.reList[0] && b.seats[s].party != 0)
                    partner = s;
        Begin("game");
        Field("kind", b.gameKind);
        Field("trump", suited ? b.trumpSuit : -1);
        Field("declarer", nobody ? kNoSeat : b.reList[0]);
        Field("partner", partner);
        Field("called", p.IsCalledGame() && p.fields.calledSuit >= 0 ? AceOf(p.fields.calledSuit) : 0);
        Field("laufende", p.fields.laufende);
        End();
        if (KindOf(b.gameKind) != kNoGameKind || nobody)
            ++kinds_[b.gameKind & (kKindMask | kNobodyPlaysFlag | kToutFlag)];
    }
    void OnCard(SchafSession&, int trick, int seat, int card, int reason) override {
        Begin("card");
        Field("trick", trick);
        Field("seat", seat);
        Field("card", card);
        Field("reason", reason);
        End();
        if (IsSeat(seat) && !baseline_.random[seat])
            cards_.push_back({trick, seat, reason});
    }
    void OnTrick(SchafSession&, int trick, int winner, int points) override {
        if (trick >= 1 && trick <= kSchafTricks)
            winners_[trick - 1] = winner;
        Begin("trick");
        Field("trick", trick);
        Field("winner", winner);
        Field("points", points);
        End();
    }
    void OnResult(SchafSession& session) override {
        const GameResult& entry = *LastScoreEntry(session.ScoreList());
        const EngineBlock& b = session.SchafComputer().Block();
        Begin("result");
        const std::vector<long> listed = ListedSeats(entry.winners);
        List("listed", listed);
        Field("points", entry.cardPoints);
        const long values[4] = {entry.values[0], entry.values[1], entry.values[2], entry.values[3]};
        List("values", values);
        Lines({entry.lines, size_t(std::clamp<int>(entry.lineCount, 0, kMaxResultLines))});
        Field("pot", entry.word100 != 0 ? entry.word104 : 0);
        End();
        for (const Card& card : cards_) {
            const int winner = card.trick >= 1 && card.trick <= kSchafTricks ? winners_[card.trick - 1] : kNoSeat;
            reasons_.Add(card.reason, IsSeat(winner) && b.seats[winner].party == b.seats[card.seat].party,
                         entry.values[card.seat]);
        }
    }

    const ReasonTally& Reasons() const { return reasons_; }
    void PrintKinds() const {
        std::printf("game kinds %zu:", kinds_.size());
        for (const auto& [kind, count] : kinds_)
            std::printf(" %d x%ld", kind, count);
        std::printf("\n");
    }

private:
    struct Card {
        int trick, seat, reason;
    };
    const BaselineSeats& baseline_;
    std::vector<Card> cards_;
    int winners_[kSchafTricks] = {};
    ReasonTally reasons_;
    std::map<int, long> kinds_;
};

int Play(ProgramObjects& program, const Options& options, CountingAlertSink& alerts) {
    std::FILE* file = nullptr;
    if (!options.transcript.empty() && (file = std::fopen(options.transcript.c_str(), "wb")) == nullptr) {
        std::fprintf(stderr, "schaf-selfplay: cannot write %s\n", options.transcript.c_str());
        return kExitRefused;
    }
    program.document.SetGameKind(kDocumentSchafkopf);
    gGameServer->SetGameKind(kOrganizerSchafkopf);  // the organizer plays the program's game
    SchafGame& game = program.schaf;
    ApplyRules(*gSchafSettings, options.rules);
    SeedRandom(options.seed);
    int styles[4];
    for (int player = 0; player < 4; ++player)
        styles[player] = options.styles[player] != 0 ? options.styles[player] : gSchafSettings->seatStyle[player] & 0xFF;
    game.ResetSession();
    BaselineSeats baseline;
    baseline.Seed(options.seed);
    const int rotations = options.duplicate ? 4 : 1;
    Transcript transcript(file, baseline);
    ComputerGameChecks checks;
    std::map<std::string, MeanTally> means;
    long played = 0, newDeals = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < options.games; ++g) {
        std::map<std::string, std::pair<double, int>> deal;
        for (int rotation = 0; rotation < rotations; ++rotation) {
            std::string labels[4];
            for (int chair = 0; chair < 4; ++chair) {
                const int player = (chair - rotation + 4) % 4;
                baseline.random[chair] = options.randomSeats[player];
                labels[chair] = options.randomSeats[player] ? "random" : "computer";
                game.SetSeatStyle(styles[player], chair);
            }
            if (PlaySchafGame(game, &transcript, checks, rotation > 0, &baseline) == SchafGameEnd::NewDeal) {
                ++newDeals;
                continue;
            }
            ++played;
            const GameResult* entry = LastScoreEntry(game.ScoreList());
            for (int chair = 0; chair < 4; ++chair) {
                auto& kind = deal[labels[chair]];
                kind.first += entry != nullptr ? entry->values[chair] : 0;
                ++kind.second;
            }
        }
        for (const auto& [label, sum] : deal)
            if (sum.second > 0)
                means[label].Add(sum.first / sum.second);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (file != nullptr)
        std::fclose(file);
    const bool totalsAgree = ScoreListTotalsAgree(game.ScoreList());
    if (options.duplicate)
        std::printf("deals %ld, each played 4 times\n", options.games);
    std::printf("games %ld\nnew deals %ld\n", played, newDeals);
    std::printf("signature %016" PRIx64 "\n", transcript.Signature());
    std::printf("rules%s\n", RulesAwayFromDefaults(*gSchafSettings).c_str());
    transcript.PrintKinds();
    std::printf("illegal cards %d, point mismatches %d, value mismatches %d, failures %d, totals %s\n",
                checks.illegalCards, checks.pointMismatches, checks.valueMismatches, checks.failures,
                totalsAgree ? "agree" : "DISAGREE");
    std::printf("tricks judged %ld: wrong winners %d, wrong follows %d, refused cards %d, unjudged games %d\n",
                checks.tricksJudged, checks.wrongWinners, checks.wrongFollows, checks.refusedCards,
                checks.unjudgedGames);
    std::printf("engine state failures %d, last resorts %ld\n", checks.stateFailures,
                game.SchafComputer().lastResorts);
    for (const char* kind : {"computer", "random"})
        if (!means[kind].Empty())
            std::printf("mean %s %.3f stderr %.3f\n", kind, means[kind].Mean(), means[kind].StandardError());
    transcript.Reasons().Print();
    std::printf("reasons without a text %d\n", transcript.Reasons().WithoutText());
    std::printf("speed %.1f games per second\n", seconds > 0 ? double(played) / seconds : 0.0);
    if (!options.save.empty() && !SaveSeries(program.document, options.save, 3))
        return kExitRefused;
    const bool clean =
        checks.Faults() == 0 && totalsAgree && alerts.alerts == 0 && transcript.Reasons().WithoutText() == 0;
    return clean ? 0 : kExitChecksFailed;
}

int Load(ProgramObjects& program, const std::string& path) {
    program.document.SetGameKind(kDocumentSchafkopf);
    gGameServer->SetGameKind(kOrganizerSchafkopf);  // the organizer plays the program's game
    if (program.document.LoadGameFile(path) != GameFileFault::None)
        return kExitRefused;
    const ScoreListHead& head = ScoreHead(program.schaf.ScoreList());
    std::printf("game %d totals %d %d %d %d\n", program.schaf.Deal().gamesPlayed, head.totals[0], head.totals[1],
                head.totals[2], head.totals[3]);
    std::printf("rules%s\n", RulesAwayFromDefaults(*gSchafSettings).c_str());
    return 0;
}

// ---- Judging a transcript ----

// Whether a trick before the given one was led with a card of the suit (the
// first card of each trick in the transcript is its lead).
bool CalledSuitLedBefore(const TranscriptGame& game, const TrickReferee& referee, long trick, int suit) {
    long looked = 0;
    for (const TranscriptCard& card : game.cards) {
        if (card.trick >= trick || card.trick == looked)
            continue;
        looked = card.trick;
        if (referee.Group(int(card.card)) == suit)
            return true;
    }
    return false;
}

// A seat's hand at a trick is its dealt hand less the cards it played before.
void JudgeGame(const TranscriptGame& game, const SchafSettings& rules, TranscriptFindings& findings) {
    ++findings.games;
    if (!game.fixed || (game.cards.empty() && game.values.empty()))
        return;  // a new deal
    long sum = 0;
    for (long value : game.values)
        sum += value;
    // The pot is paid in by every seat in Ramsch and Leaster, by the caller otherwise.
    const long pot = game.pot * ((game.kind & kNobodyPlaysFlag) != 0 ? 4 : 1);
    if (game.values.size() != 4 || sum != pot)
        Finding(game, 0, "values do not sum to the pot", findings.valueMismatches);
    ++findings.played;
    TrickReferee referee;
    if (!referee.SetSchafGame(GameKind(game.kind), int(game.trumpSuit < 0 ? kNoTrumpSuit : game.trumpSuit))) {
        Finding(game, 0, "no card order for the game", findings.unjudged);
        return;
    }
    const bool calledGame = KindOf(GameKind(game.kind)) == kCalledGame && !(game.kind & kNobodyPlaysFlag);
    CalledAceTurn turn;
    turn.calledSuit = calledGame && IsCard(int(game.called)) ? SuitOf(int(game.called)) : -1;
    turn.calledAceVariant = rules.ruleVariant == kSchafCalledAce;
    turn.freeCalledSuit = rules.freeCalledSuit != 0;
    turn.noLeadOfCalledSuit = rules.noLeadOfCalledSuit != 0;
    const long total = JudgeTricks(game, referee, findings, [&](const TranscriptTrick& trick,
                                                                 const TranscriptCard& played, int led) {
        std::vector<uint8_t> hand;
        for (size_t i = size_t(played.seat) * kSchafCardsPerHand;
             i < std::min(game.hands.size(), size_t(played.seat + 1) * kSchafCardsPerHand); ++i) {
            const long card = game.hands[i];
            const bool gone = std::any_of(game.cards.begin(), game.cards.end(), [&](const TranscriptCard& c) {
                return c.seat == played.seat && c.card == card && c.trick < trick.trick;
            });
            if (!gone)
                hand.push_back(uint8_t(card));
        }
        turn.caller = played.seat == game.declarer;
        turn.ledBefore = CalledSuitLedBefore(game, referee, trick.trick, turn.calledSuit) || trick.trick == kSchafTricks;
        if (!CalledAceAllows(referee, hand, led, int(played.card), turn))
            Finding(game, trick.trick, "a card the rules do not allow", findings.wrongFollows);
    });
    // A beg or a tout may end before the eighth trick; a full game holds 120.
    if (game.tricks.size() == size_t(kSchafTricks) && total != 120)
        Finding(game, 0, "the tricks do not hold 120 points", findings.pointMismatches);
}

// ---- Judging the calling round ----

// What the calling round of a game told: the dealer, every call as made or
// changed, and the partner the game line names.
struct RoundCall {
    long seat = 0, call = 0, state = 0, kind = -1, trump = -1;
};
struct RoundLines {
    long dealer = -1, partner = -1;
    std::vector<RoundCall> calls;
    void Read(const std::string& line) {
        if (IsEvent(line, "deal")) {
            *this = RoundLines{};
            NumberField(line, "dealer", dealer);
        } else if (IsEvent(line, "call")) {
            RoundCall c;
            if (NumberField(line, "seat", c.seat) && NumberField(line, "call", c.call) &&
                NumberField(line, "state", c.state) && IsSeat(int(c.seat))) {
                NumberField(line, "kind", c.kind);
                NumberField(line, "trump", c.trump);
                calls.push_back(c);
            }
        } else if (IsEvent(line, "game")) {
            NumberField(line, "partner", partner);
        }
    }
};

struct RoundFindings {
    int wrongRounds = 0;     // a seat that may not play played, or a game beaten by a stronger one
    int forbiddenCalls = 0;  // an ace the rules do not let its caller call, or none where he must call one
    int Faults() const { return wrongRounds + forbiddenCalls; }
};

// The rank of a game among those competing in the round, the smaller the
// stronger, written out from the rules apart from the session's: a Tout
// beats every plain game, the highest game every plain game; -1 for a word
// that is no game of the round.
int RoundRank(long kind) {
    struct Rank {
        long kind;
        int rank;
    };
    static constexpr Rank kRanks[] = {
        {kCalledGame, 28},       {kPureSuitSolo, 25},    {kSuitSolo, 15},          {kJacksSolo, 16},
        {kQueensSolo, 17},       {kSuitJacksSolo, 23},   {kSuitQueensSolo, 24},    {kBeg, 26},
        {kJacksKingsSolo, 20},   {kQueensJacksSolo, 19}, {kJacksQueensSolo, 21},   {kKingsSolo, 18},
        {kQueensJacksKingsSolo, 22}, {kPartnerCardsAlone, 3}};
    const long plain = kind & ~long(kToutFlag | kDeclarerLeadsFlag);
    if (plain == kSie)
        return 29;
    for (const Rank& r : kRanks)
        if (r.kind == plain)
            return r.rank + ((kind & kToutFlag) ? 0 : 30);
    return -1;
}

// The cards of the seat's hand as dealt.
std::vector<int> DealtHand(const TranscriptGame& game, long seat) {
    std::vector<int> hand;
    for (size_t i = size_t(seat) * kSchafCardsPerHand;
         i < std::min(game.hands.size(), size_t(seat + 1) * kSchafCardsPerHand); ++i)
        hand.push_back(int(game.hands[i]));
    return hand;
}

long HolderOfCard(const TranscriptGame& game, int card) {
    for (long seat = 0; seat < 4; ++seat) {
        const std::vector<int> hand = DealtHand(game, seat);
        if (std::find(hand.begin(), hand.end(), card) != hand.end())
            return seat;
    }
    return kNoSeat;
}

// Whether the rules let the hand call the ace: never the trump suit's;
// under the any-suit rule every other; otherwise one of a suit the hand
// holds a plain card of (queens and jacks are trumps) and not the ace
// itself, or, under the blank-call rule when no suit is so, one of a suit
// the hand holds nothing of.
bool MayCallAce(const std::vector<int>& hand, int ace, const SchafSettings& rules) {
    const int trump = std::clamp<int>(rules.normalTrumpSuit, 0, 3);
    auto plainOf = [&](int suit) {
        int n = 0;
        for (int card : hand)
            n += IsCard(card) && SuitOf(card) == suit && RankCodeOf(card) != kRankQueen && RankCodeOf(card) != kRankJack;
        return n;
    };
    auto holds = [&](int card) { return std::find(hand.begin(), hand.end(), card) != hand.end(); };
    if (!IsCard(ace) || RankCodeOf(ace) != kRankAce || SuitOf(ace) == trump)
        return false;
    if (rules.anySuitRule != 0)
        return true;
    if (holds(ace))
        return false;
    if (plainOf(SuitOf(ace)) > 0)
        return true;
    if (rules.blankCallRule == 0)
        return false;
    for (int suit = 0; suit < 4; ++suit)
        if (suit != trump && plainOf(suit) > 0 && !holds(AceOf(suit)))
            return false;
    return true;
}

bool MayCallAnyAce(const std::vector<int>& hand, const SchafSettings& rules) {
    for (int suit = 0; suit < 4; ++suit)
        if (MayCallAce(hand, AceOf(suit), rules))
            return true;
    return false;
}

// Who plays which game, as the rules settle the round from the calls: with
// partner cards the first "I play" ends the round and plays; with the called
// ace a later seat says "I play" only for a solo, and the strongest game
// plays, an earlier seat keeping it against an equal one; a seat that plays
// its required solo now plays it; when everybody passes the all-pass rule
// decides, and a forced club-queen holder calls an ace he may call, alone
// only when there is none. Every called ace must be one its caller may call.
void JudgeRound(const TranscriptGame& game, const RoundLines& round, const SchafSettings& rules,
                RoundFindings& findings) {
    const bool newDeal = game.kind == kNobodyPlaysFlag && game.cards.empty();
    const long kind = game.kind;
    const bool calledGame = KindOf(GameKind(kind)) == kCalledGame && !(kind & kNobodyPlaysFlag);
    auto tell = [&](const char* what, int& count) {
        ++count;
        std::fprintf(stderr, "game %ld: %s\n", game.number, what);
    };
    auto wrong = [&](const char* what) { tell(what, findings.wrongRounds); };
    auto forbidden = [&](const char* what) { tell(what, findings.forbiddenCalls); };
    if (calledGame && game.called != 0 && IsSeat(int(game.declarer)) &&
        !MayCallAce(DealtHand(game, game.declarer), int(game.called), rules))
        forbidden("the caller may not call that ace");
    // The seats' answers to "do you play?", in the order they gave them.
    std::vector<RoundCall> players;
    bool anyAnswer = false;
    long playsNow = kNoSeat;
    for (const RoundCall& c : round.calls) {
        anyAnswer |= c.state == kCallStateAsk;
        if (c.call == kCallPlaysNow)
            playsNow = c.seat;
        const bool again = std::any_of(players.begin(), players.end(), [&](const RoundCall& p) { return p.seat == c.seat; });
        if (c.state == kCallStateAsk && (c.call == kCallPlay || c.call == kCallPlaysNow) && !again)
            players.push_back(c);
    }
    const int variant = rules.ruleVariant;
    if (variant == kSchafDirectGame) {
        const long holder = HolderOfCard(game, kClubQueen);
        if (kind != kCalledGame || game.declarer != holder || round.partner != (holder + 2) % 4)
            wrong("the direct game is not the club queen's holder's with the seat across");
        return;
    }
    if (variant == kSchafPartnerCards) {
        if (players.size() > 1)
            wrong("a seat said \"I play\" after the round had ended at the first one");
        if (!players.empty()) {
            // An older transcript may not tell the game; the seat must play all the same.
            const RoundCall& first = players.front();
            const bool told = first.kind != -1;
            if (game.declarer != first.seat ||
                (told && (RoundRank(first.kind) < 0 || KindOf(GameKind(first.kind)) == kCalledGame ||
                          (kind & ~long(kDeclarerLeadsFlag)) != (first.kind & ~long(kDeclarerLeadsFlag)))))
                wrong("the seat that said \"I play\" does not play its solo");
            return;
        }
        const long q1 = HolderOfCard(game, rules.options692[kSchafPartnerCard1]);
        const long q2 = HolderOfCard(game, rules.options692[kSchafPartnerCard2]);
        if (game.declarer != q1)
            wrong("the game is not the first partner card's holder's");
        else if (q1 != q2 && (kind != kCalledGame || round.partner != q2))
            wrong("the partner cards' holders do not play together");
        else if (q1 == q2 && kind == kPartnerCardsAlone && rules.options692[kSchafPartnerCardHolderAlone] == 0 &&
                 MayCallAnyAce(DealtHand(game, q1), rules))
            forbidden("the holder of both partner cards plays alone although he may call an ace");
        else if (q1 == q2 && kind != kPartnerCardsAlone && kind != kCalledGame)
            wrong("the holder of both partner cards plays another game");
        return;
    }
    if (variant != kSchafCalledAce)
        return;
    // A called game only when nobody has said "I play" before.
    for (size_t i = 1; i < players.size(); ++i)
        if (KindOf(GameKind(players[i].kind)) == kCalledGame)
            wrong("a seat called a game after another had said \"I play\"");
    if (players.empty()) {
        if (!anyAnswer)
            return;  // no round told: nothing to judge
        switch (rules.allPassRule) {
        case kAllPassNewDeal:
            if (!newDeal)
                wrong("everybody passed, yet a game was played");
            return;
        case kAllPassRamsch:
        case kAllPassLeaster:
            if (kind != (kNobodyPlaysFlag | kCalledGame))
                wrong("everybody passed, yet no Ramsch or Leaster was played");
            return;
        default: {
            const long holder = HolderOfCard(game, kClubQueen);
            if (kind != kCalledGame || game.declarer != holder)
                wrong("everybody passed, yet the club queen's holder does not play a called game");
            else if (game.called == 0 && MayCallAnyAce(DealtHand(game, holder), rules))
                forbidden("the forced holder of the club queen plays alone although he may call an ace");
            return;
        }
        }
    }
    // The strongest game plays; a later seat takes it only with a stronger
    // one. Games that compete must be told; one alone need not be.
    RoundCall holder = players.front();
    for (const RoundCall& c : players) {
        if (players.size() > 1 && RoundRank(c.kind) < 0) {
            wrong("the round does not tell a playing seat's game");
            return;
        }
        if (RoundRank(c.kind) < RoundRank(holder.kind))
            holder = c;
    }
    if (IsSeat(int(playsNow)))
        for (const RoundCall& c : players)
            if (c.seat == playsNow)
                holder = c;
    if (game.declarer != holder.seat) {
        wrong("the game goes to another seat than the strongest game's");
        return;
    }
    if (holder.kind == -1)
        return;  // an older transcript does not tell the game
    if (calledGame != (KindOf(GameKind(holder.kind)) == kCalledGame) ||
        (!calledGame && (kind & (kKindMask | kToutFlag)) != (holder.kind & (kKindMask | kToutFlag))))
        wrong("the game played is not the game its seat said");
    else if (calledGame && game.called == 0)
        forbidden("a called game without an ace");
}

// Whether the line is an event the judge reads, spelt as the transcript
// writes it (without a blank): a line or a field spelt otherwise would be
// passed over unjudged.
std::string UnjudgedSpelling(const std::string& line) {
    constexpr const char* kEvents[] = {"deal", "call", "game", "card", "trick", "result"};
    const bool judged = line.find_first_of(" \t") == std::string::npos &&
                        std::any_of(std::begin(kEvents), std::end(kEvents),
                                    [&](const char* ev) { return IsEvent(line, ev); });
    return judged ? std::string() : "not an event the judge reads, spelt as the transcript writes it";
}

int JudgeTranscript(const std::string& path, const std::vector<RuleSetting>& settings) {
    SchafSettings rules = DefaultRules();
    ApplyRules(rules, settings);
    TranscriptFindings findings;
    RoundFindings rounds;
    RoundLines round;
    const TranscriptShape shape = ReadTranscriptShape(path, UnjudgedSpelling);
    int unfinished = 0;
    const bool read = ReadTranscript(path, [&](const TranscriptGame& game) {
        // Every game ends in its result, but the deal nobody played.
        const bool newDeal = game.fixed && game.kind == kNobodyPlaysFlag && game.cards.empty();
        if (!game.fixed || (game.values.empty() && !newDeal)) {
            std::fprintf(stderr, "game %ld: %s\n", game.number,
                         game.fixed ? "the transcript ends before its result" : "the transcript ends before its game");
            ++unfinished;
            return;  // what is missing cannot be judged
        }
        JudgeGame(game, rules, findings);
        JudgeRound(game, round, rules, rounds);
    }, [&](const std::string& line) { round.Read(line); });
    if (!read) {
        std::fprintf(stderr, "schaf-selfplay: cannot read %s\n", path.c_str());
        return kExitRefused;
    }
    std::printf("games %ld, played %ld, tricks judged %ld\n", findings.games, findings.played, findings.tricks);
    std::printf("wrong winners %d, wrong follows %d, point mismatches %d, value mismatches %d, unjudged games %d\n",
                findings.wrongWinners, findings.wrongFollows, findings.pointMismatches, findings.valueMismatches,
                findings.unjudged);
    std::printf("wrong rounds %d, forbidden calls %d\n", rounds.wrongRounds, rounds.forbiddenCalls);
    std::printf("rules%s\n", RulesAwayFromDefaults(rules).c_str());
    if (shape.noGame || shape.badLines + shape.badFields != 0 || unfinished != 0) {
        std::printf("transcript damaged: %s%ld lines that are no event, %d games ended early\n",
                    shape.noGame ? "no game, " : "", shape.badLines + shape.badFields, unfinished);
        return kExitRefused;
    }
    return findings.Faults() == 0 && rounds.Faults() == 0 ? 0 : kExitChecksFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int refused = ReadSeriesArguments(argc, argv, options, FindSchafRuleField, "the Schafkopf rules record", Usage))
        return refused;
    // A loaded record refuses two equal partner cards; so do the rules given here.
    SchafSettings given = DefaultRules();
    ApplyRules(given, options.rules);
    if (given.options692[kSchafPartnerCard1] == given.options692[kSchafPartnerCard2])
        return Usage("partnerCard1 and partnerCard2 are the same card: one card cannot make two partners");
    if (!options.judge.empty())
        return JudgeTranscript(options.judge, options.rules);
    CountingAlertSink alerts;
    ScopedAlertSink useAlerts(alerts);
    // The computer seats choose their cards only in a program that plays Schafkopf.
    ScopedProgramFlags schafkopf(false, false, true);
    ProgramObjects program(false);
    if (!options.load.empty())
        return Load(program, options.load);
    return Play(program, options, alerts);
}
