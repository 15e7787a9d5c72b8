// doko-selfplay: a series of Doppelkopf games among four computer seats,
// played through the session as the program plays it. It is the benchmark of
// the computer players and a checker of the session: every card is tested
// for legality, every trick by a referee that does not share the engine's
// trump classification, and every game for its points and values.
//
//   doko-selfplay --games N --seed S [--without-nines] [--set FIELD=VALUE ...]
//                 [--styles a,b,c,d] [--random-seats a,b,...] [--duplicate]
//                 [--statistics] [--no-state-check] [--transcript FILE] [--save FILE]
//                 [--save-at-deal N]
//   doko-selfplay --load FILE
//   doko-selfplay --judge FILE [--without-nines] [--set FIELD=VALUE ...]
//
// --set plays under a rule other than the default: FIELD is a field of the
// Doppelkopf rules record by its name in the code (cardExchange,
// sowAllowed, allowedSolos, ...), VALUE one of the values a loaded record may
// hold; anything else is refused before a game is played. --without-nines is
// --set withoutNines=1. A series under a game limit (seriesEndRule=8) ends
// there and the next one begins, as at the program's table.
//
// --random-seats names the seats (0 to 3) a baseline plays: a uniformly
// random legal card, no announcement, no reservation, drawn from a generator
// seeded by the run's seed. --duplicate plays every deal four times with the
// players moved round the table, so that each player sits in each chair once
// (N then counts deals). The summary gives each kind of player's mean game
// value per game with its standard error ("mean computer", "mean random",
// and "mean style" for each computer style), and per reason code the cards
// the computer seats played for it, how often the own party took those
// tricks and the mean game value of the seats that played them.
//
// A run is deterministic for its seed: the same transcript and the same
// summary (but for the speed line) natively and in the Windows build.
// --judge holds a transcript, of this build or another, to the referee alone.
//
// The individual statistics compare the human's tricks with those the
// computer would have taken in his place; a table without a human keeps none.
// --statistics keeps them all the same, as the program's own table does: after
// every trick the next one is played once more and put back, which must leave
// every decision, and so the signature, as it was. --no-state-check leaves
// out the engine's check of its own state after every card, for a run that
// measures the speed of the players alone; the summary says so.
// --save-at-deal N plays the games before the Nth, deals the Nth and saves the
// series there, before its reservation round: a game file that the program
// opens to play that deal from its start (the tests' fixed deals).

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "doko/computer_game.h"
#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "doko/score_list.h"
#include "engine/styles.h"
#include "engine/testing/trick_referee.h"
#include "program/program_objects.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "tools/selfplay/selfplay_support.h"

namespace {

// Codes of the extras list of a game.
constexpr int kExtraFoxLastTrick = 2;
constexpr int kExtraClubJackLastTrick = 4;

struct Options : SeriesOptions {
    bool statistics = false;
    bool checkState = true;
    long saveAtDeal = 0;  // 0: the series is saved, if at all, when it is over
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "doko-selfplay: %s\n"
                 "usage: doko-selfplay --games N --seed S [--without-nines] [--set FIELD=VALUE ...]\n"
                 "                     [--styles a,b,c,d] [--random-seats a,b,...] [--duplicate]\n"
                 "                     [--statistics] [--no-state-check] [--transcript FILE] [--save FILE]\n"
                 "                     [--save-at-deal N]\n"
                 "       doko-selfplay --load FILE\n"
                 "       doko-selfplay --judge FILE [--without-nines] [--set FIELD=VALUE ...]\n",
                 why);
    return kExitUsage;
}

// The record's rules that differ from the defaults, as --set would give them.
std::string RulesAwayFromDefaults(const DokoSettings& record) {
    DokoSettings defaults{};
    DokoSettings::SetDefaults(defaults);
    return RulesAwayFromDefaults(DokoRuleFields(), record, defaults);
}

// One JSON object per line for every event of the games.
class Transcript final : public GameObserver, private JsonLines {
public:
    explicit Transcript(std::FILE* file) : JsonLines(file) {}
    using JsonLines::Signature;

    void OnDeal(DokoSession& session) override {
        ++game_;
        sowSeen_ = superSowSeen_ = false;
        heartTens_ = 0;
        Begin("deal");
        Field("dealer", session.Deal().dealer);
        Hands(session.Deal().hands);
        End();
    }

    void OnGameFixed(DokoSession& session) override {
        const EngineBlock& b = session.Player().Block();
        Begin("game");
        Field("kind", b.gameKind);
        Field("trump", b.trumpSuit);
        Field("declarer", b.declarer);
        End();
        WriteExchange(session);
    }

    void OnCard(DokoSession& session, int trick, int seat, int card, int reason) override {
        Begin("card");
        Field("trick", trick);
        Field("seat", seat);
        Field("card", card);
        Field("reason", reason);
        // The sow and the super sow go with the card that announced them.
        const DokoStrategy1& player = session.Player();
        if (player.SauAnnounced() && !sowSeen_) {
            Field("sow", 1);
            sowSeen_ = true;
            ++seen_.sows;
        }
        if (player.SupersauAnnounced() && !superSowSeen_) {
            Field("superSow", 1);
            superSowSeen_ = true;
            ++seen_.superSows;
        }
        End();
        if (card == kHeartTen && heartTens_ < 2)
            heartTenSeats_[heartTens_++] = seat;
    }

    void OnAnnouncement(DokoSession&, int trick, int seat, int level) override {
        Begin("announce");
        Field("trick", trick);
        Field("seat", seat);
        Field("level", level);
        End();
    }

    void OnTrick(DokoSession&, int trick, int winner, int points) override {
        seen_.secondHeartTens += heartTens_ == 2 && winner == heartTenSeats_[1];
        heartTens_ = 0;
        Begin("trick");
        Field("trick", trick);
        Field("winner", winner);
        Field("points", points);
        End();
    }

    void OnResult(DokoSession& session) override {
        const EngineBlock& b = session.Player().Block();
        const GameResult& entry = *LastScoreEntry(session.ScoreList());
        Begin("result");
        Raw(",\"re\":[");
        int rePoints = 0;
        bool first = true;
        for (int16_t seat : b.reList) {
            if (!IsSeat(seat))
                continue;
            Number(seat, first);
            first = false;
            rePoints += b.cardPoints[seat];
        }
        Raw("]");
        Field("rePoints", rePoints);
        const long values[4] = {entry.values[0], entry.values[1], entry.values[2], entry.values[3]};
        List("values", values);
        Lines({entry.lines, size_t(std::clamp<int>(entry.lineCount, 0, kMaxResultLines))});
        End();

        const int kind = KindOf(entry.gameKind);
        solos_ += kind > kNormalGame && kind < kMarriage;
        reWins_ += IsSeat(b.reList[0]) && entry.winners[0] == b.reList[0];
        TallyAnnouncements(b, entry);
        seen_.Count(entry, session.Deal().forcedGame != 0);
    }

    // How often the rules away from the defaults came into play, so that a
    // run can show that its rules really happened.
    struct RulesSeen {
        long exchanges = 0, refusedExchanges = 0, throwIns = 0;
        long sows = 0, superSows = 0, secondHeartTens = 0;
        long requiredSolos = 0, forcedSolos = 0;
        long foxLastTrick = 0, clubJackLastTrick = 0;
        std::map<int, long> solosByKind;

        void Count(const GameResult& entry, bool forced) {
            const int kind = KindOf(entry.gameKind);
            if (entry.gameKind & kCardExchangeFlag)
                ++(kind == kNoGameKind ? refusedExchanges : exchanges);
            throwIns += entry.gameKind == kThrowInFlag;
            if (kind > kNormalGame && kind < kMarriage) {
                ++solosByKind[kind];
                requiredSolos += (entry.gameKind & kRequiredSoloFlag) != 0;
                forcedSolos += forced;
            }
            for (int i = 0; i < std::min<int>(entry.extras.count, kMaxExtras); ++i) {
                foxLastTrick += entry.extras.entries[i].code == kExtraFoxLastTrick;
                clubJackLastTrick += entry.extras.entries[i].code == kExtraClubJackLastTrick;
            }
        }
        void Print(long series) const {
            std::printf("exchanges %ld, refused exchanges %ld, throw-ins %ld\n", exchanges, refusedExchanges,
                        throwIns);
            std::printf("sows %ld, super sows %ld, second heart tens over the first %ld\n", sows, superSows,
                        secondHeartTens);
            std::printf("required solos %ld, forced %ld, series ended %ld\n", requiredSolos, forcedSolos, series);
            std::printf("extra points: fox in the last trick %ld, club jack in the last trick %ld\n", foxLastTrick,
                        clubJackLastTrick);
            std::printf("solo kinds %zu:", solosByKind.size());
            for (const auto& [kind, count] : solosByKind)
                std::printf(" %d x%ld", kind, count);
            std::printf("\n");
        }
    };
    const RulesSeen& Seen() const { return seen_; }

    // How often each level was said, and how often the party that said it made it.
    void PrintAnnouncements() const {
        static const char* const kNames[6] = {"Contra", "Re", "No 90", "No 60", "No 30", "Schwarz"};
        for (int level = 0; level < 6; ++level)
            std::printf("announced %s %ld, fulfilled %ld\n", kNames[level], announced_[level], fulfilled_[level]);
    }

    long Solos() const { return solos_; }
    long ReWins() const { return reWins_; }

private:
    // A poverty's hand-over, as two lines before the first card: the poor
    // seat's trumps to the taker, and the cards the taker gave back. They are
    // the difference between the hands as dealt and as played (a card whose
    // other copy came back changes no hand and is not listed), so they stay
    // out of the signature, which the deal and the cards already fix.
    void WriteExchange(DokoSession& session) {
        const DealState& deal = session.Deal();
        const int poor = deal.povertySeat, taker = deal.exchangePartner;
        if (!IsSeat(poor) || !IsSeat(taker) || poor == taker)
            return;
        auto row = [](const uint8_t* cards, int seat) {
            std::vector<long> hand;
            for (int i = 0; i < kHandPlaces; ++i)
                if (const int card = cards[seat * kHandPlaces + i]; card != 0)
                    hand.push_back(card);
            std::sort(hand.begin(), hand.end());
            return hand;
        };
        // What a seat holds now and did not hold at the deal, card for card.
        auto gained = [&](int seat) {
            const std::vector<long> dealt = row(deal.dealt, seat), now = row(deal.hands, seat);
            std::vector<long> cards;
            std::set_difference(now.begin(), now.end(), dealt.begin(), dealt.end(), std::back_inserter(cards));
            return cards;
        };
        const std::vector<long> toTaker = gained(taker), toPoor = gained(poor);
        if (toTaker.empty() && toPoor.empty())
            return;  // refused, or no card changed hands
        for (const auto& [from, to, cards] : {std::tuple(poor, taker, &toTaker), std::tuple(taker, poor, &toPoor)}) {
            Begin("exchange", false);
            Field("from", from);
            Field("to", to);
            List("cards", *cards);
            End();
        }
    }

    void TallyAnnouncements(const EngineBlock& b, const GameResult& entry) {
        int points[2] = {0, 0};  // Kontra, Re
        int tricks[2] = {0, 0};
        for (int seat = 0; seat < 4; ++seat) {
            const int re = b.seats[seat].party != 0 ? 1 : 0;
            points[re] += b.cardPoints[seat];
            tricks[re] += b.tricksWon[seat];
        }
        for (int i = 0; i < std::min<int>(b.announcementCount, kMaxAnnouncements); ++i) {
            const AnnouncementEntry& a = b.announcements[i];
            const int level = a.level == 8 ? 0 : a.level == 9 ? 1 : a.level;
            if (!IsSeat(a.seat) || level < 0 || level > 5)
                continue;
            const int re = b.seats[a.seat].party != 0 ? 1 : 0;
            bool made = false;
            switch (level) {
            case 0: case 1:
                made = std::find(std::begin(entry.winners), std::end(entry.winners), int16_t(a.seat)) !=
                       std::end(entry.winners);
                break;
            case 2: made = points[re] >= 151; break;
            case 3: made = points[re] >= 181; break;
            case 4: made = points[re] >= 211; break;
            default: made = tricks[1 - re] == 0; break;
            }
            ++announced_[level];
            fulfilled_[level] += made;
        }
    }

    RulesSeen seen_;
    bool sowSeen_ = false, superSowSeen_ = false;
    int heartTens_ = 0;  // in the trick so far
    int heartTenSeats_[2] = {kNoSeat, kNoSeat};
    long solos_ = 0;
    long reWins_ = 0;
    long announced_[6] = {};
    long fulfilled_[6] = {};
};

// Passes every event on to the transcript and joins the computer seats'
// cards, by reason code, with the tricks they went into and the game's result.
class ReasonObserver final : public GameObserver {
public:
    ReasonObserver(Transcript& transcript, const BaselineSeats& baseline)
        : transcript_(transcript), baseline_(baseline) {}

    void OnDeal(DokoSession& session) override {
        cards_.clear();
        std::fill(std::begin(winners_), std::end(winners_), kNoSeat);
        transcript_.OnDeal(session);
    }
    void OnGameFixed(DokoSession& session) override { transcript_.OnGameFixed(session); }
    void OnCard(DokoSession& session, int trick, int seat, int card, int reason) override {
        if (IsSeat(seat) && !baseline_.random[seat])
            cards_.push_back({trick, seat, reason});
        transcript_.OnCard(session, trick, seat, card, reason);
    }
    void OnAnnouncement(DokoSession& session, int trick, int seat, int level) override {
        transcript_.OnAnnouncement(session, trick, seat, level);
    }
    void OnTrick(DokoSession& session, int trick, int winner, int points) override {
        if (trick >= 1 && trick <= kTrickCount)
            winners_[trick - 1] = winner;
        transcript_.OnTrick(session, trick, winner, points);
    }
    void OnResult(DokoSession& session) override {
        const EngineBlock& b = session.Player().Block();
        const GameResult& entry = *LastScoreEntry(session.ScoreList());
        for (const Card& card : cards_) {
            const int winner = card.trick >= 1 && card.trick <= kTrickCount ? winners_[card.trick - 1] : kNoSeat;
            tally_.Add(card.reason,
                       IsSeat(winner) && (b.seats[winner].party != 0) == (b.seats[card.seat].party != 0),
                       entry.values[card.seat]);
        }
        transcript_.OnResult(session);
    }

    const ReasonTally& Tally() const { return tally_; }

private:
    struct Card {
        int trick, seat, reason;
    };
    Transcript& transcript_;
    const BaselineSeats& baseline_;
    std::vector<Card> cards_;
    int winners_[kTrickCount] = {};
    ReasonTally tally_;
};

using Program = ProgramObjects;

// The table ends a series at its game limit or point target (a time limit
// would make a run depend on the clock).
bool SeriesIsOver(DokoGame& game) {
    const DokoSettings* rules = game.Rules();
    if (rules == nullptr)
        return false;
    return (rules->seriesEndRule == 8 && ScoreHead(game.ScoreList()).count >= rules->seriesGames) ||
           game.IsScoreLimitReached();
}

int Load(Program& program, const std::string& path) {
    if (program.document.LoadGameFile(path) != GameFileFault::None)
        return kExitRefused;
    const ScoreListHead& head = ScoreHead(program.doko.ScoreList());
    std::printf("game %d totals %d %d %d %d\n", program.doko.Deal().gamesPlayed, head.totals[0],
                head.totals[1], head.totals[2], head.totals[3]);
    std::printf("rules%s\n", RulesAwayFromDefaults(*gDokoSettings).c_str());
    return 0;
}

// ---- Judging a transcript ----

// A sow needs its rule, a game that is no solo and both diamond aces in the
// hand that plays one of them; a super sow needs its rule, the sow before it
// and both super-sow cards in the hand that plays one.
bool SowIsAllowed(const TranscriptGame& game, const TranscriptCard& played, std::span<const uint8_t> hand,
                  const DokoSettings& rules, bool sowBefore) {
    const int kind = KindOf(GameKind(game.kind));
    if (kind > kNormalGame && kind < kMarriage)
        return false;
    const int card = played.sow ? kDiamondAce : rules.superSowCard;
    const bool switchedOn = played.sow ? rules.sowAllowed != 0 : rules.superSowAllowed != 0 && sowBefore;
    return switchedOn && played.card == card && std::count(hand.begin(), hand.end(), uint8_t(card)) == 2;
}

// The hands a game is played from: as dealt, then changed by its exchange
// lines. A poverty played without them, an exchange in another game, or one
// of cards its giver does not hold is a finding.
std::array<std::vector<long>, 4> HandsInPlay(const TranscriptGame& game, TranscriptFindings& findings) {
    std::array<std::vector<long>, 4> hands;
    const size_t places = game.hands.size() / 4;
    for (size_t seat = 0; seat < 4; ++seat)
        hands[seat].assign(game.hands.begin() + long(seat * places), game.hands.begin() + long((seat + 1) * places));
    const bool poverty = (game.kind & kCardExchangeFlag) != 0 && KindOf(GameKind(game.kind)) != kNoGameKind;
    const auto& x = game.exchanges;
    const bool handedBack = x.size() == 2 && x[0].from == x[1].to && x[0].to == x[1].from;
    if (poverty != !x.empty() || (poverty && !handedBack))
        Finding(game, 0, poverty ? "a poverty without its two exchange lines" : "an exchange in a game without poverty",
                findings.wrongExchanges);
    for (const TranscriptExchange& exchange : x) {
        if (!IsSeat(int(exchange.from)) || !IsSeat(int(exchange.to)) || exchange.from == exchange.to) {
            Finding(game, 0, "an exchange between no two seats", findings.wrongExchanges);
            continue;
        }
        std::vector<long>& from = hands[size_t(exchange.from)];
        for (long card : exchange.cards) {
            const auto held = std::find(from.begin(), from.end(), card);
            if (held == from.end()) {
                Finding(game, 0, "an exchange of a card its giver does not hold", findings.wrongExchanges);
                continue;
            }
            from.erase(held);
            hands[size_t(exchange.to)].push_back(card);
        }
    }
    return hands;
}

// Every seat plays the cards of its hand, each once.
void JudgeHeldCards(const TranscriptGame& game, std::array<std::vector<long>, 4> hands, TranscriptFindings& findings) {
    for (const TranscriptCard& played : game.cards) {
        if (!IsSeat(int(played.seat)))
            continue;
        std::vector<long>& hand = hands[size_t(played.seat)];
        const auto held = std::find(hand.begin(), hand.end(), played.card);
        if (held == hand.end())
            Finding(game, played.trick, "a card its seat does not hold", findings.notHeld);
        else
            hand.erase(held);
    }
    for (const std::vector<long>& left : hands)
        for (size_t i = 0; i < left.size(); ++i)
            Finding(game, 0, "a card left in a hand", findings.notHeld);
}

// A seat's hand at a trick is the cards it plays from that trick on; the
// sows take their place in the order from the card that announced them.
void JudgeGame(const TranscriptGame& game, const DokoSettings& rules, TranscriptFindings& findings) {
    ++findings.games;
    long sum = 0;
    for (long value : game.values)
        sum += value;
    // A throw-in books its penalty for the thrower alone.
    if (sum != 0 && game.kind != kThrowInFlag)
        Finding(game, 0, "values do not sum to 0", findings.valueMismatches);
    if (game.cards.empty())
        return;
    ++findings.played;
    JudgeHeldCards(game, HandsInPlay(game, findings), findings);
    TrickReferee referee;
    const bool withoutNines = game.hands.size() == 40;
    if (!referee.SetGame(GameKind(game.kind), int(game.trumpSuit), withoutNines)) {
        Finding(game, 0, "no card order for the game", findings.unjudged);
        return;
    }
    referee.SetSecondHeartTenHigh(rules.secondHeartTenHigh != 0);
    bool sow = false, superSow = false;
    const long total = JudgeTricks(game, referee, findings, [&](const TranscriptTrick& trick,
                                                                 const TranscriptCard& played, int led) {
        std::vector<uint8_t> hand;
        for (const TranscriptCard& later : game.cards)
            if (later.seat == played.seat && later.trick >= trick.trick)
                hand.push_back(uint8_t(later.card));
        if (!referee.MayPlay(hand, led, int(played.card)))
            Finding(game, trick.trick, "a card that does not follow", findings.wrongFollows);
        if ((played.sow || played.superSow) && !SowIsAllowed(game, played, hand, rules, sow))
            Finding(game, trick.trick, "a sow the rules and the hand do not allow", findings.wrongSows);
        sow |= played.sow;
        superSow |= played.superSow;
        referee.SetSows(sow, superSow, rules.superSowCard);
    });
    if (total != 240)
        Finding(game, 0, "the tricks do not hold 240 points", findings.pointMismatches);
}

int JudgeTranscript(const std::string& path, const std::vector<RuleSetting>& settings) {
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    ApplyRules(rules, settings);
    TranscriptFindings findings;
    if (!ReadTranscript(path, [&](const TranscriptGame& game) { JudgeGame(game, rules, findings); })) {
        std::fprintf(stderr, "doko-selfplay: cannot read %s\n", path.c_str());
        return kExitRefused;
    }
    std::printf("games %ld, played %ld, tricks judged %ld\n", findings.games, findings.played, findings.tricks);
    std::printf("wrong winners %d, wrong follows %d, point mismatches %d, value mismatches %d, unjudged games %d, "
                "wrong sows %d, cards not held %d, wrong exchanges %d\n",
                findings.wrongWinners, findings.wrongFollows, findings.pointMismatches, findings.valueMismatches,
                findings.unjudged, findings.wrongSows, findings.notHeld, findings.wrongExchanges);
    std::printf("rules%s\n", RulesAwayFromDefaults(rules).c_str());
    return findings.Faults() == 0 ? 0 : kExitChecksFailed;
}

// ---- Playing a series ----

int Play(Program& program, const Options& options, CountingAlertSink& alerts) {
    std::FILE* file = nullptr;
    if (!options.transcript.empty()) {
        file = std::fopen(options.transcript.c_str(), "wb");
        if (file == nullptr) {
            std::fprintf(stderr, "doko-selfplay: cannot write %s\n", options.transcript.c_str());
            return kExitRefused;
        }
    }
    DokoGame& game = program.doko;
    ApplyRules(*gDokoSettings, options.rules);
    SeedRandom(options.seed);
    // Player p sits in chair p of a deal's first game and moves one chair on
    // for each repeat of the deal.
    int styles[4];
    for (int player = 0; player < 4; ++player)
        styles[player] = options.styles[player] != 0 ? options.styles[player] : gDokoSettings->seatStyle[player];
    auto startSeries = [&] {
        game.ResetSession();
        game.SetComputerSeats(true, true, true, true);
        for (int player = 0; player < 4; ++player)
            game.SetSeatStyle(styles[player], player);
    };
    startSeries();

    BaselineSeats baseline;
    baseline.Seed(options.seed);
    std::copy(std::begin(options.randomSeats), std::end(options.randomSeats), baseline.random);
    const bool withBaseline = baseline.Any();
    const int rotations = options.duplicate ? 4 : 1;

    Transcript transcript(file);
    ReasonObserver tally(transcript, baseline);
    ComputerGameChecks checks;
    checks.checkState = options.checkState;
    // "computer", "random", then "style N" for each computer style.
    std::map<std::string, MeanTally> means;
    long played = 0;
    long seriesEnded = 0;
    bool totalsAgree = true;
    const auto start = std::chrono::steady_clock::now();
    const long games = options.saveAtDeal > 0 ? options.saveAtDeal - 1 : options.games;
    for (long g = 0; g < games; ++g) {
        std::map<std::string, std::pair<double, int>> deal;
        for (int rotation = 0; rotation < rotations; ++rotation) {
            std::string labels[4];
            for (int chair = 0; chair < 4; ++chair) {
                const int player = (chair - rotation + 4) % 4;
                baseline.random[chair] = options.randomSeats[player];
                labels[chair] = options.randomSeats[player] ? "random" : "computer";
                if (rotations > 1) {
                    gDokoSettings->seatStyle[chair] = int16_t(styles[player]);
                    game.SetSeatStyle(styles[player], chair);
                }
                if (!options.randomSeats[player])
                    ++deal["style " + std::to_string(styles[player])].second;
            }
            PlayComputerGame(game, &tally, checks, rotation > 0, withBaseline ? &baseline : nullptr);
            ++played;
            const GameResult* entry = LastScoreEntry(game.ScoreList());
            for (int chair = 0; chair < 4; ++chair) {
                const int value = entry != nullptr ? entry->values[chair] : 0;
                auto& kind = deal[labels[chair]];
                kind.first += value;
                ++kind.second;
                if (labels[chair] == "computer")
                    deal["style " + std::to_string(styles[(chair - rotation + 4) % 4])].first += value;
            }
        }
        for (const auto& [label, sum] : deal)
            if (sum.second > 0)
                means[label].Add(sum.first / sum.second);
        if (SeriesIsOver(game)) {
            totalsAgree &= ScoreListTotalsAgree(game.ScoreList());
            ++seriesEnded;
            startSeries();
        }
    }
    if (options.saveAtDeal > 0) {
        game.NewGame(false);
        int forcedSeat = kNoSeat;
        game.CheckRequiredSolo(forcedSeat);
        transcript.OnDeal(game);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (file != nullptr)
        std::fclose(file);

    totalsAgree &= ScoreListTotalsAgree(game.ScoreList());
    if (options.duplicate)
        std::printf("deals %ld, each played 4 times\n", games);
    std::printf("games %ld\nsolos %ld\nre wins %ld\n", played, transcript.Solos(), transcript.ReWins());
    std::printf("signature %016" PRIx64 "\n", transcript.Signature());
    std::printf("rules%s\n", RulesAwayFromDefaults(*gDokoSettings).c_str());
    transcript.Seen().Print(seriesEnded);
    std::printf("illegal cards %d, point mismatches %d, value mismatches %d, failures %d, totals %s\n",
                checks.illegalCards, checks.pointMismatches, checks.valueMismatches, checks.failures,
                totalsAgree ? "agree" : "DISAGREE");
    std::printf("tricks judged %ld: wrong winners %d, wrong follows %d, refused cards %d, unjudged games %d\n",
                checks.tricksJudged, checks.wrongWinners, checks.wrongFollows, checks.refusedCards,
                checks.unjudgedGames);
    if (options.checkState)
        std::printf("illegal announcements %d, engine state failures %d\n", checks.illegalAnnouncements,
                    checks.stateFailures);
    else
        std::printf("illegal announcements %d, engine state not checked\n", checks.illegalAnnouncements);
    transcript.PrintAnnouncements();
    for (const char* kind : {"computer", "random"})
        if (!means[kind].Empty())
            std::printf("mean %s %.3f stderr %.3f\n", kind, means[kind].Mean(), means[kind].StandardError());
    for (const auto& [label, mean] : means)
        if (label.rfind("style ", 0) == 0)
            std::printf("mean %s %.3f stderr %.3f\n", label.c_str(), mean.Mean(), mean.StandardError());
    tally.Tally().Print();
    if (options.statistics)
        std::printf("individual statistics: simulated tricks %d, points %d\n",
                    gDokoSettings->simulatedTricksAsDeclarer + gDokoSettings->simulatedTricksOtherwise,
                    gDokoSettings->simulatedPointsAsDeclarer + gDokoSettings->simulatedPointsOtherwise);
    std::printf("speed %.1f games per second\n", seconds > 0 ? double(played) / seconds : 0.0);

    if (!options.save.empty() && !SaveSeries(program.document, options.save, options.saveAtDeal > 0 ? 1 : 3))
        return kExitRefused;
    // Every reason a computer seat gave must have its text for the player.
    const bool clean = checks.Faults() == 0 && totalsAgree && alerts.alerts == 0 && tally.Tally().WithoutText() == 0;
    return clean ? 0 : kExitChecksFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string why;
        long value = 0;
        switch (ReadSeriesArgument(argc, argv, i, options, FindDokoRuleField, "the rules record", why)) {
        case ArgumentRead::Taken: continue;
        case ArgumentRead::Refused: return Usage(why.c_str());
        case ArgumentRead::NotOurs: break;
        }
        if (arg == "--without-nines") {
            options.rules.push_back({FindDokoRuleField("withoutNines"), 1});
        } else if (arg == "--statistics") {
            options.statistics = true;
        } else if (arg == "--no-state-check") {
            options.checkState = false;
        } else if (arg == "--save-at-deal" && i + 1 < argc && ParseLong(argv[i + 1], value) && value > 0) {
            options.saveAtDeal = value;
            ++i;
        } else {
            return Usage(("cannot use the argument " + arg).c_str());
        }
    }
    if (!options.judge.empty())
        return JudgeTranscript(options.judge, options.rules);
    if (options.load.empty() && !options.gamesGiven && options.saveAtDeal == 0)
        return Usage("--games, --load or --judge is needed");
    if (options.saveAtDeal > 0 && options.save.empty())
        return Usage("--save-at-deal needs --save FILE");

    CountingAlertSink alerts;
    ScopedAlertSink useAlerts(alerts);
    Program program(options.statistics);
    if (!options.load.empty())
        return Load(program, options.load);
    return Play(program, options, alerts);
}
