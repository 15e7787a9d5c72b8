// schaf-selfplay: seeded series of Schafkopf games among four seats, played
// through the session as a table plays them. Every trick is judged by a
// referee that does not share the engine's trump classification, every game
// for its 120 card points and for values that sum to nothing but the pot.
//
//   schaf-selfplay --games N --seed S [--styles a,b,c,d] [--set FIELD=VALUE ...]
//                  [--transcript FILE] [--save FILE] [--load FILE]
//                  [--random-seats LIST] [--duplicate]
//
// --set plays under a rule of the Schafkopf rules record by its name in the
// code (ruleVariant, allPassRule, allowedGames, ...); a field it does not
// have or a value a loaded record may not hold is refused before any game.
// --random-seats names the seats a baseline plays: a random legal card, a
// pass at every call, no announcement. --duplicate plays every deal four
// times with the players moved round the table (N then counts deals).
// The transcript has one JSON object a line; the summary gives the
// signature of the events, the referee's counts, each kind of player's mean
// value per game with its standard error, the cards of each reason code and
// how often their side took the trick, and the speed.

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "schafkopf/schaf_computer_game.h"
#include "toolbox/alerts.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "tools/program_objects.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kExitChecksFailed = 3;

struct Options {
    long games = 0;
    uint32_t seed = 1;
    std::vector<std::pair<const RuleField*, int32_t>> rules;
    int styles[4] = {0, 0, 0, 0};
    bool randomSeats[4] = {false, false, false, false};
    bool duplicate = false;
    std::string transcript, save, load;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "schaf-selfplay: %s\n"
                 "usage: schaf-selfplay --games N --seed S [--styles a,b,c,d] [--set FIELD=VALUE ...]\n"
                 "                      [--transcript FILE] [--save FILE] [--load FILE]\n"
                 "                      [--random-seats LIST] [--duplicate]\n",
                 why);
    return kExitUsage;
}

bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

bool ParseList(const std::string& text, std::vector<long>& out) {
    size_t start = 0;
    out.clear();
    for (;;) {
        const size_t comma = text.find(',', start);
        long value = 0;
        if (!ParseLong(text.substr(start, comma - start).c_str(), value))
            return false;
        out.push_back(value);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

bool ParseRule(const std::string& text, Options& options, std::string& why) {
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const char* value = equals == std::string::npos ? "" : text.c_str() + equals + 1;
    char* end = nullptr;
    const long long number = std::strtoll(value, &end, 10);
    if (equals == std::string::npos || end == value || *end != '\0') {
        why = "--set takes FIELD=VALUE with a whole number, not " + text;
        return false;
    }
    const RuleField* field = FindSchafRuleField(name);
    if (field == nullptr) {
        why = "the Schafkopf rules record has no field " + name;
        return false;
    }
    if (!field->Accepts(number)) {
        why = name + " takes " + field->Describe() + ", not " + value;
        return false;
    }
    options.rules.emplace_back(field, int32_t(number));
    return true;
}

class CountingAlerts final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        ++alerts;
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return kAlertOk;
    }
    void Beep() override {}
    int alerts = 0;
};

class MeanTally {
public:
    void Add(double x) {
        ++n_;
        sum_ += x;
        squares_ += x * x;
    }
    bool Empty() const { return n_ == 0; }
    double Mean() const { return n_ > 0 ? sum_ / double(n_) : 0.0; }
    double StandardError() const {
        if (n_ < 2)
            return 0.0;
        const double mean = Mean();
        return std::sqrt(std::max(0.0, (squares_ - double(n_) * mean * mean) / double(n_ - 1)) / double(n_));
    }

private:
    long n_ = 0;
    double sum_ = 0, squares_ = 0;
};

// The transcript, the signature of its lines, and the cards per reason.
class Transcript final : public SchafObserver {
public:
    Transcript(std::FILE* file, const bool* random) : file_(file), random_(random) {}

    void OnDeal(SchafSession& session) override {
        ++game_;
        cards_.clear();
        std::string line = Begin("deal") + ",\"dealer\":" + std::to_string(session.Deal().dealer) + ",\"hands\":[";
        for (int seat = 0; seat < 4; ++seat) {
            line += seat == 0 ? "[" : ",[";
            bool first = true;
            for (int i = 0; i < kHandPlaces; ++i) {
                const int card = session.Deal().hands[seat * kHandPlaces + i];
                if (card == 0)
                    continue;
                line += (first ? "" : ",") + std::to_string(card);
                first = false;
            }
            line += "]";
        }
        Emit(line + "]}");
    }
    void OnCall(SchafSession& session, int seat, int call) override {
        Emit(Begin("call") + ",\"seat\":" + std::to_string(seat) + ",\"call\":" + std::to_string(call) +
             ",\"state\":" + std::to_string(session.CallState()) + "}");
    }
    void OnGameFixed(SchafSession& session) override {
        const SchafPlayer& p = session.SchafComputer();
        const EngineBlock& b = p.Block();
        const bool suited = KindHasTrumpSuit(b.gameKind) && b.trumpSuit >= 0 && b.trumpSuit <= 3;
        int partner = kNoSeat;
        if (p.IsCalledGame() && IsSeat(b.reList[0]))
            for (int s = 0; s < 4; ++s)
                if (s != b.reList[0] && b.seats[s].party != 0)
                    partner = s;
        const int called = p.IsCalledGame() && p.fields.calledSuit >= 0 ? AceOf(p.fields.calledSuit) : 0;
        Emit(Begin("game") + ",\"kind\":" + std::to_string(b.gameKind) + ",\"trump\":" +
             std::to_string(suited ? b.trumpSuit : -1) + ",\"declarer\":" +
             std::to_string((b.gameKind & kNobodyPlaysFlag) ? -1 : b.reList[0]) + ",\"partner\":" +
             std::to_string(partner) + ",\"called\":" + std::to_string(called) + ",\"laufende\":" +
             std::to_string(p.fields.laufende) + "}");
        if (KindOf(b.gameKind) != kNoGameKind || (b.gameKind & kNobodyPlaysFlag))
            ++kinds_[b.gameKind & (kKindMask | kNobodyPlaysFlag | kToutFlag)];
    }
    void OnCard(SchafSession&, int trick, int seat, int card, int reason) override {
        Emit(Begin("card") + ",\"trick\":" + std::to_string(trick) + ",\"seat\":" + std::to_string(seat) +
             ",\"card\":" + std::to_string(card) + ",\"reason\":" + std::to_string(reason) + "}");
        if (!random_[seat])
            cards_.push_back({trick, seat, reason});
    }
    void OnTrick(SchafSession&, int trick, int winner, int points) override {
        winners_[size_t(std::clamp(trick, 1, 8) - 1)] = winner;
        Emit(Begin("trick") + ",\"trick\":" + std::to_string(trick) + ",\"winner\":" + std::to_string(winner) +
             ",\"points\":" + std::to_string(points) + "}");
    }
    void OnResult(SchafSession& session) override {
        const GameResult& entry = *LastScoreEntry(session.ScoreList());
        const EngineBlock& b = session.SchafComputer().Block();
        std::string line = Begin("result") + ",\"listed\":[";
        bool first = true;
        for (int16_t seat : entry.winners)
            if (IsSeat(seat)) {
                line += (first ? "" : ",") + std::to_string(seat);
                first = false;
            }
        line += "],\"points\":" + std::to_string(entry.cardPoints) + ",\"values\":[";
        for (int seat = 0; seat < 4; ++seat)
            line += (seat == 0 ? "" : ",") + std::to_string(entry.values[seat]);
        line += "],\"lines\":[";
        for (int i = 0; i < entry.lineCount; ++i)
            line += (i == 0 ? "[" : ",[") + std::to_string(entry.lines[i].code) + "," +
                    std::to_string(entry.lines[i].value) + "]";
        line += "],\"pot\":" + std::to_string(entry.word100 != 0 ? entry.word104 : 0) + "}";
        Emit(line);
        for (const Card& card : cards_) {
            Row& row = rows_[size_t(card.reason) & 63];
            ++row.cards;
            const int winner = winners_[size_t(std::clamp(card.trick, 1, 8) - 1)];
            row.won += IsSeat(winner) && b.seats[winner].party == b.seats[card.seat].party;
        }
    }

    uint64_t Signature() const { return signature_; }
    void PrintReasons() const {
        for (size_t reason = 0; reason < rows_.size(); ++reason) {
            const Row& row = rows_[reason];
            if (row.cards == 0)
                continue;
            char text[256];
            GetIndString(text, 3000 / 1000 * 1000, int(reason));
            std::printf("reason %zu cards %ld own side took %.1f%%\n", reason, row.cards,
                        100.0 * double(row.won) / double(row.cards));
        }
    }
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
    struct Row {
        long cards = 0, won = 0;
    };
    std::string Begin(const char* event) const {
        return std::string("{\"ev\":\"") + event + "\",\"game\":" + std::to_string(game_);
    }
    void Emit(const std::string& line) {
        for (char ch : line + "\n")
            signature_ = (signature_ ^ uint8_t(ch)) * 1099511628211ull;
        if (file_ != nullptr)
            std::fprintf(file_, "%s\n", line.c_str());
    }
    std::FILE* file_;
    const bool* random_;
    long game_ = 0;
    uint64_t signature_ = 14695981039346656037ull;
    std::vector<Card> cards_;
    int winners_[8] = {};
    std::array<Row, 64> rows_{};
    std::map<int, long> kinds_;
};

int Play(ProgramObjects& program, const Options& options, CountingAlerts& alerts) {
    std::FILE* file = nullptr;
    if (!options.transcript.empty() && (file = std::fopen(options.transcript.c_str(), "wb")) == nullptr) {
        std::fprintf(stderr, "schaf-selfplay: cannot write %s\n", options.transcript.c_str());
        return kExitRefused;
    }
    program.document.SetGameKind(kDocumentSchafkopf);
    SchafGame& game = program.schaf;
    for (const auto& [field, value] : options.rules)
        field->Write(*gSchafSettings, value);
    SeedRandom(options.seed);
    int styles[4];
    for (int player = 0; player < 4; ++player)
        styles[player] = options.styles[player] != 0 ? options.styles[player] : gSchafSettings->seatStyle[player] & 0xFF;
    game.ResetSession();
    BaselineSeats baseline;
    baseline.Seed(options.seed);
    const int rotations = options.duplicate ? 4 : 1;
    Transcript transcript(file, baseline.random);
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
            const SchafGameEnd end = PlaySchafGame(game, &transcript, checks, rotation > 0, &baseline);
            if (end == SchafGameEnd::NewDeal) {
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
    std::printf("games %ld\nnew deals %ld\n", played, newDeals);
    std::printf("signature %016" PRIx64 "\n", transcript.Signature());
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
    transcript.PrintReasons();
    std::printf("speed %.1f games per second\n", seconds > 0 ? double(played) / seconds : 0.0);
    if (!options.save.empty() && !program.document.SaveGameFile(options.save, 3).ok)
        return kExitRefused;
    return checks.Faults() == 0 && totalsAgree && alerts.alerts == 0 ? 0 : kExitChecksFailed;
}

int Load(ProgramObjects& program, const std::string& path) {
    program.document.SetGameKind(kDocumentSchafkopf);
    if (program.document.LoadGameFile(path) != GameFileFault::None)
        return kExitRefused;
    const ScoreListHead& head = ScoreHead(program.schaf.ScoreList());
    std::printf("game %d totals %d %d %d %d\n", program.schaf.Deal().gamesPlayed, head.totals[0], head.totals[1],
                head.totals[2], head.totals[3]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool gamesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        std::vector<long> list;
        std::string why;
        if (arg == "--set" && hasValue) {
            if (!ParseRule(argv[++i], options, why))
                return Usage(why.c_str());
        } else if (arg == "--games" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
            options.games = value;
            gamesGiven = true;
            ++i;
        } else if (arg == "--seed" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
            options.seed = uint32_t(value);
            ++i;
        } else if (arg == "--styles" && hasValue && ParseList(argv[i + 1], list) && list.size() == 4 &&
                   std::all_of(list.begin(), list.end(), [](long s) { return IsValidStyleCode(int(s)); })) {
            for (int seat = 0; seat < 4; ++seat)
                options.styles[seat] = int(list[size_t(seat)]);
            ++i;
        } else if (arg == "--random-seats" && hasValue && ParseList(argv[i + 1], list) &&
                   std::all_of(list.begin(), list.end(), [](long s) { return s >= 0 && s <= 3; })) {
            for (long seat : list)
                options.randomSeats[seat] = true;
            ++i;
        } else if (arg == "--duplicate") {
            options.duplicate = true;
        } else if (arg == "--transcript" && hasValue) {
            options.transcript = argv[++i];
        } else if (arg == "--save" && hasValue) {
            options.save = argv[++i];
        } else if (arg == "--load" && hasValue) {
            options.load = argv[++i];
        } else {
            return Usage(("cannot use the argument " + arg).c_str());
        }
    }
    if (options.load.empty() && !gamesGiven)
        return Usage("--games or --load is needed");
    CountingAlerts alerts;
    ScopedAlertSink useAlerts(alerts);
    ScopedProgramFlags schafkopf(false, false, true);
    ProgramObjects program(false);
    if (!options.load.empty())
        return Load(program, options.load);
    return Play(program, options, alerts);
}
