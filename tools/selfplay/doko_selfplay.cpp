// doko-selfplay: a series of Doppelkopf games among four computer seats,
// played through the session as the program plays it. It is the benchmark of
// the computer players and a checker of the session: every card is tested
// for legality and every game for its points and values.
//
//   doko-selfplay --games N --seed S [--without-nines] [--styles a,b,c,d]
//                 [--transcript FILE] [--save FILE]
//   doko-selfplay --load FILE
//
// A run is deterministic for its seed: the same transcript and the same
// summary (but for the speed line) natively and in the Windows build.

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "doko/computer_game.h"
#include "doko/doko_game.h"
#include "doko/game_document.h"
#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "engine/styles.h"
#include "organizer/game_server.h"
#include "schafkopf/schaf_session.h"
#include "skat/skat_session.h"
#include "toolbox/random.h"
#include "toolbox/services.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kExitChecksFailed = 3;

struct Options {
    long games = 0;
    uint32_t seed = 1;
    bool withoutNines = false;
    int styles[4] = {0, 0, 0, 0};  // 0: the rules record's
    std::string transcript;
    std::string save;
    std::string load;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "doko-selfplay: %s\n"
                 "usage: doko-selfplay --games N --seed S [--without-nines] [--styles a,b,c,d]\n"
                 "                     [--transcript FILE] [--save FILE]\n"
                 "       doko-selfplay --load FILE\n",
                 why);
    return kExitUsage;
}

bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

// Four style codes separated by commas.
bool ParseStyles(const std::string& text, int (&styles)[4]) {
    size_t start = 0;
    for (int seat = 0; seat < 4; ++seat) {
        const size_t comma = text.find(',', start);
        if ((seat < 3) != (comma != std::string::npos))
            return false;
        long value = 0;
        if (!ParseLong(text.substr(start, comma - start).c_str(), value) || !IsValidStyleCode(int(value)))
            return false;
        styles[seat] = int(value);
        start = comma + 1;
    }
    return true;
}

// Alerts go to standard error and are counted; a programming error fails the run.
class CountingAlertSink final : public AlertSink {
public:
    int Show(const AlertRequest& request) override {
        ++alerts;
        std::fprintf(stderr, "%s\n", request.text.c_str());
        return kAlertOk;
    }
    void Beep() override {}
    int alerts = 0;
};

// One JSON object per line for every event of the games; the same events
// feed a signature, so two runs can be compared without a transcript.
class Transcript final : public GameObserver {
public:
    explicit Transcript(std::FILE* file) : file_(file) {}

    void OnDeal(DokoSession& session) override {
        ++game_;
        Begin("deal");
        Field("dealer", session.Deal().dealer);
        Raw(",\"hands\":[");
        for (int seat = 0; seat < 4; ++seat) {
            Raw(seat == 0 ? "[" : ",[");
            bool first = true;
            for (int i = 0; i < kHandPlaces; ++i) {
                const int card = session.Deal().hands[seat * kHandPlaces + i];
                if (card == 0)
                    continue;
                Number(card, first);
                first = false;
            }
            Raw("]");
        }
        Raw("]");
        End();
    }

    void OnGameFixed(DokoSession& session) override {
        const EngineBlock& b = session.Player().Block();
        Begin("game");
        Field("kind", b.gameKind);
        Field("trump", b.trumpSuit);
        Field("declarer", b.declarer);
        End();
    }

    void OnCard(DokoSession&, int trick, int seat, int card, int reason) override {
        Begin("card");
        Field("trick", trick);
        Field("seat", seat);
        Field("card", card);
        Field("reason", reason);
        End();
    }

    void OnAnnouncement(DokoSession&, int trick, int seat, int level) override {
        Begin("announce");
        Field("trick", trick);
        Field("seat", seat);
        Field("level", level);
        End();
    }

    void OnTrick(DokoSession&, int trick, int winner, int points) override {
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
        Raw(",\"values\":[");
        for (int seat = 0; seat < 4; ++seat)
            Number(entry.values[seat], seat == 0);
        Raw("],\"lines\":[");
        for (int i = 0; i < entry.lineCount; ++i) {
            Raw(i == 0 ? "[" : ",[");
            Number(entry.lines[i].code, true);
            Number(entry.lines[i].value, false);
            Raw("]");
        }
        Raw("]");
        End();

        const int kind = KindOf(entry.gameKind);
        solos_ += kind > kNormalGame && kind < kMarriage;
        reWins_ += IsSeat(b.reList[0]) && entry.winners[0] == b.reList[0];
        TallyAnnouncements(b, entry);
    }

    // How often each level was said, and how often the party that said it made it.
    void PrintAnnouncements() const {
        static const char* const kNames[6] = {"Contra", "Re", "No 90", "No 60", "No 30", "Schwarz"};
        for (int level = 0; level < 6; ++level)
            std::printf("announced %s %ld, fulfilled %ld\n", kNames[level], announced_[level], fulfilled_[level]);
    }

    uint64_t Signature() const { return signature_; }
    long Solos() const { return solos_; }
    long ReWins() const { return reWins_; }

private:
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

    void Raw(const char* text) {
        for (const char* p = text; *p != '\0'; ++p)
            signature_ = (signature_ ^ uint8_t(*p)) * 1099511628211ull;
        if (file_ != nullptr)
            std::fputs(text, file_);
    }
    void Number(long value, bool first) {
        char text[24];
        std::snprintf(text, sizeof text, first ? "%ld" : ",%ld", value);
        Raw(text);
    }
    void Field(const char* name, long value) {
        char text[64];
        std::snprintf(text, sizeof text, ",\"%s\":%ld", name, value);
        Raw(text);
    }
    void Begin(const char* event) {
        char text[64];
        std::snprintf(text, sizeof text, "{\"ev\":\"%s\",\"game\":%ld", event, game_);
        Raw(text);
    }
    void End() { Raw("}\n"); }

    std::FILE* file_;
    long game_ = 0;
    long solos_ = 0;
    long reWins_ = 0;
    long announced_[6] = {};
    long fulfilled_[6] = {};
    uint64_t signature_ = 14695981039346656037ull;
};

// The program's long-lived objects, wired as at start-up.
struct Program {
    Program() {
        NewGameSettings(true);  // this program is the English edition
        rules = gDokoSettings;
        gPreferences = &preferences;
        preferences.SetDefaults();
        document.Attach(&skat, &doko, &schaf, &preferences);
        document.SetGameKind(kDocumentDoppelkopf);
        gGameDocument = &document;
        skat.AttachDocument(&preferences, &document, 0);
        doko.AttachDocument(&preferences, rules, &document);
        schaf.AttachDocument(&preferences, gSchafSettings, rules, &document);
        gSkatGame = &skat;
        gDokoGame = &doko;
        gSchafGame = &schaf;
        CreateGameServer(&skat, &preferences, rules, gSchafSettings);
    }
    ~Program() {
        delete gGameServer;
        gGameServer = nullptr;
        gPreferences = nullptr;
    }

    DokoSettings* rules = nullptr;
    Preferences preferences;
    GameDocument document;
    SkatGame skat;
    DokoGame doko;
    SchafGame schaf;
};

int Load(Program& program, const std::string& path) {
    if (program.document.LoadGameFile(path) != GameFileFault::None)
        return kExitRefused;
    const ScoreListHead& head = ScoreHead(program.doko.ScoreList());
    std::printf("game %d totals %d %d %d %d\n", program.doko.Deal().gamesPlayed, head.totals[0],
                head.totals[1], head.totals[2], head.totals[3]);
    return 0;
}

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
    program.rules->withoutNines = options.withoutNines ? 1 : 0;
    SeedRandom(options.seed);
    game.ResetSession();
    game.SetComputerSeats(true, true, true, true);
    for (int seat = 0; seat < 4; ++seat)
        game.SetSeatStyle(options.styles[seat] != 0 ? options.styles[seat] : program.rules->seatStyle[seat], seat);

    Transcript transcript(file);
    ComputerGameChecks checks;
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < options.games; ++g)
        PlayComputerGame(game, &transcript, checks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (file != nullptr)
        std::fclose(file);

    const bool totalsAgree = ScoreListTotalsAgree(game.ScoreList());
    std::printf("games %ld\nsolos %ld\nre wins %ld\n", options.games, transcript.Solos(), transcript.ReWins());
    std::printf("signature %016" PRIx64 "\n", transcript.Signature());
    std::printf("illegal cards %d, point mismatches %d, value mismatches %d, failures %d, totals %s\n",
                checks.illegalCards, checks.pointMismatches, checks.valueMismatches, checks.failures,
                totalsAgree ? "agree" : "DISAGREE");
    std::printf("illegal announcements %d, engine state failures %d\n", checks.illegalAnnouncements,
                checks.stateFailures);
    transcript.PrintAnnouncements();
    std::printf("speed %.1f games per second\n", seconds > 0 ? double(options.games) / seconds : 0.0);

    if (!options.save.empty()) {
        const SaveOutcome outcome = program.document.SaveGameFile(options.save, 3);
        if (!outcome.ok) {
            GameDocument::ShowSaveFailure(outcome);
            return kExitRefused;
        }
    }
    const bool clean = checks.illegalCards + checks.pointMismatches + checks.valueMismatches +
                           checks.failures + checks.illegalAnnouncements + checks.stateFailures ==
                           0 &&
                       totalsAgree && alerts.alerts == 0;
    return clean ? 0 : kExitChecksFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool gamesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (arg == "--without-nines") {
            options.withoutNines = true;
        } else if (arg == "--games" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
            options.games = value;
            gamesGiven = true;
            ++i;
        } else if (arg == "--seed" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
            options.seed = uint32_t(value);
            ++i;
        } else if (arg == "--styles" && hasValue && ParseStyles(argv[i + 1], options.styles)) {
            ++i;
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

    CountingAlertSink alerts;
    ScopedAlertSink useAlerts(alerts);
    Program program;
    if (!options.load.empty())
        return Load(program, options.load);
    return Play(program, options, alerts);
}
