/*
 * Turns command-line text into the options of a series, writes and reads transcript lines, and
 * judges and tallies the cards played. ReadSeriesArguments walks the arguments through
 * ReadSeriesArgument and its parsers, which answer false and leave the ending of the run to the
 * caller. A transcript line is gathered in the buffer of JsonLines from Begin to End and goes
 * through Emit to the signature and the file. On the way back, ReadTranscriptShape tests lines as
 * text, ReadTranscript collects them into games by looking for the spelling JsonLines writes, and
 * JudgeTricks holds those games against a referee.
 */
#include "tools/selfplay/selfplay_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "doko/game_document.h"
#include "engine/engine_state.h"
#include "records/rules_records.h"
#include "toolbox/string_lists.h"

// Succeeds only when strtol read something and stopped at the end of the text: "12" passes, "12x"
// and "x" fail. out is written either way, so test the answer before using it.
bool ParseLong(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

// Stores the codes as it goes, so the seats before a bad code are already overwritten when it
// answers false.
bool ParseCodes(const std::string& text, std::span<int> codes, bool (*valid)(int)) {
    size_t start = 0;
    const size_t count = codes.size();
    for (size_t seat = 0; seat < count; ++seat) {
        const size_t comma = text.find(',', start);
        // A comma must follow every code but the last. With three seats "1,2" fails at the second
        // code, which lacks its comma, and "1,2,3,4" at the third, which has one too many.
        if ((seat + 1 < count) != (comma != std::string::npos))
            return false;
        long value = 0;
        // Without a further comma the length handed to substr is far too large, and substr then
        // stops at the end of the text.
        if (!ParseLong(text.substr(start, comma - start).c_str(), value) || !valid(int(value)))
            return false;
        codes[seat] = int(value);
        start = comma + 1;
    }
    return true;
}

// Collects into a list of its own and copies at the end, so a refused text leaves seats untouched
// and an accepted one also clears the seats it does not name. The order is free: "2,0" chooses
// seats 0 and 2.
bool ParseSeats(const std::string& text, std::span<bool> seats) {
    std::vector<bool> chosen(seats.size(), false);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        long seat = 0;
        // The range is tested before the seat is used as an index into chosen, which then refuses
        // a seat named twice.
        if (!ParseLong(text.substr(start, comma - start).c_str(), seat) || seat < 0 || size_t(seat) >= seats.size() ||
            chosen[size_t(seat)])
            return false;
        chosen[size_t(seat)] = true;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::copy(chosen.begin(), chosen.end(), seats.begin());
    return true;
}

bool SaveSeries(GameDocument& document, const std::string& path, int phase) {
    const SaveOutcome outcome = document.SaveGameFile(path, phase);
    if (!outcome.ok)
        GameDocument::ShowSaveFailure(outcome);
    return outcome.ok;
}

bool ParseRuleSetting(const std::string& text, FindRuleField find, const char* record, RuleSetting& out,
                      std::string& why) {
    const size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    char* end = nullptr;
    // Without an equals sign value points at an empty literal, so that strtoll still has a string
    // to read; the test below then refuses the text. "FIELD=" is refused there too, as no digit
    // moves end.
    const char* value = equals == std::string::npos ? "" : text.c_str() + equals + 1;
    const long long number = std::strtoll(value, &end, 10);
    if (equals == std::string::npos || end == value || *end != '\0') {
        why = "--set takes FIELD=VALUE with a whole number, not " + text;
        return false;
    }
    out.field = find(name);
    if (out.field == nullptr) {
        why = std::string(record) + " has no field " + name;
        return false;
    }
    if (!out.field->Accepts(number)) {
        why = name + " takes " + out.field->Describe() + ", not " + std::string(value);
        return false;
    }
    // The number stays a long long until Accepts has agreed to it, and is narrowed only here.
    out.value = int32_t(number);
    return true;
}

// options.seats and validStyle must be set before the call, because they size and test the lists
// of --styles and --random-seats. A bad value, as in --games x, falls through the whole chain to
// NotOurs with i still on the option, so the caller can name that option.
ArgumentRead ReadSeriesArgument(int argc, char** argv, int& i, SeriesOptions& options, FindRuleField find,
                                const char* record, std::string& why) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long value = 0;
    if (arg == "--set" && hasValue) {
        RuleSetting rule{};
        if (!ParseRuleSetting(argv[++i], find, record, rule, why))
            return ArgumentRead::Refused;
        options.rules.push_back(rule);
    } else if (arg == "--games" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
        options.games = value;
        // Kept apart from the count because --games 0 is a valid request, which the final check of
        // ReadSeriesArguments could not tell from no request at all.
        options.gamesGiven = true;
        ++i;
    } else if (arg == "--seed" && hasValue && ParseLong(argv[i + 1], value) && value >= 0) {
        options.seed = uint32_t(value);
        ++i;
    } else if (arg == "--styles" && hasValue &&
               ParseCodes(argv[i + 1], std::span(options.styles, size_t(options.seats)), options.validStyle)) {
        ++i;
    } else if (arg == "--random-seats" && hasValue &&
               ParseSeats(argv[i + 1], std::span(options.randomSeats, size_t(options.seats)))) {
        ++i;
    } else if (arg == "--duplicate") {
        options.duplicate = true;
    } else if (arg == "--transcript" && hasValue) {
        options.transcript = argv[++i];
    } else if (arg == "--save" && hasValue) {
        options.save = argv[++i];
    } else if (arg == "--load" && hasValue) {
        options.load = argv[++i];
    } else if (arg == "--judge" && hasValue) {
        options.judge = argv[++i];
    } else {
        return ArgumentRead::NotOurs;
    }
    return ArgumentRead::Taken;
}

int ReadSeriesArguments(int argc, char** argv, SeriesOptions& options, FindRuleField find, const char* record,
                        int (*usage)(const char* why)) {
    for (int i = 1; i < argc; ++i) {
        std::string why;
        switch (ReadSeriesArgument(argc, argv, i, options, find, record, why)) {
        // This continue belongs to the for loop; the other two cases leave the function with
        // usage's answer.
        case ArgumentRead::Taken: continue;
        case ArgumentRead::Refused: return usage(why.c_str());
        case ArgumentRead::NotOurs: return usage((std::string("cannot use the argument ") + argv[i]).c_str());
        }
    }
    if (options.judge.empty() && options.load.empty() && !options.gamesGiven)
        return usage("--games, --load or --judge is needed");
    return 0;
}

// Answers kAlertOk at once, so a series runs on without anyone at the screen. The Skat tool's Play
// then fails the run if the count is not 0.
int CountingAlertSink::Show(const AlertRequest& request) {
    ++alerts;
    std::fprintf(stderr, "%s\n", request.text.c_str());
    return kAlertOk;
}

// ---- Transcript lines ----

void JsonLines::Begin(const char* event, bool signedLine) {
    // Emit looks at signed_ when bytes leave the buffer, not when they enter it. The flag must
    // therefore change only while the buffer is empty, which End ensures by flushing before it
    // sets the flag back.
    signed_ = signedLine;
    Raw("{\"ev\":\"");
    RawText(event);
    Raw("\",\"game\":");
    Decimal(game_);
}

// The name goes out without escaping, so it must hold no quote or backslash.
void JsonLines::Field(const char* name, long value) {
    Raw(",\"");
    RawText(name);
    Raw("\":");
    Decimal(value);
}

// The template can be defined here because only the two List overloads below use it.
template <class Int>
void JsonLines::WriteList(const char* name, std::span<const Int> values) {
    Raw(",\"");
    RawText(name);
    Raw("\":[");
    for (size_t i = 0; i < values.size(); ++i)
        Number(long(values[i]), i == 0);
    Raw("]");
}

void JsonLines::List(const char* name, std::span<const long> values) { WriteList(name, values); }

void JsonLines::List(const char* name, std::span<const int> values) { WriteList(name, values); }

void JsonLines::Hands(const uint8_t* rows) {
    Raw(",\"hands\":[");
    for (int seat = 0; seat < 4; ++seat) {
        RawText(seat == 0 ? "[" : ",[");
        bool first = true;
        for (int i = 0; i < kHandPlaces; ++i) {
            const int card = rows[seat * kHandPlaces + i];
            // A zero is an empty place and may stand at the start of a row, so first and not i
            // decides on the comma: 0, 7, 0, 9 gives [7,9].
            if (card == 0)
                continue;
            Number(card, first);
            first = false;
        }
        Raw("]");
    }
    Raw("]");
}

void JsonLines::Lines(std::span<const ResultLine> lines) {
    Raw(",\"lines\":[");
    for (size_t i = 0; i < lines.size(); ++i) {
        RawText(i == 0 ? "[" : ",[");
        Number(lines[i].code, true);
        Number(lines[i].value, false);
        Raw("]");
    }
    Raw("]");
}

void JsonLines::RawBytes(const char* text, size_t n) {
    // A piece larger than the whole buffer goes straight out. What was gathered before it is
    // flushed first, so the bytes keep their order.
    if (n > sizeof line_) {
        Flush();
        Emit(text, n);
        return;
    }
    // Room may flush and set length_ back to 0, so length_ is raised only afterwards.
    std::memcpy(Room(n), text, n);
    length_ += n;
}

// Collects the digits from the last to the first and writes them back in reverse: -305 is stored
// as 5, 0, 3. The do loop gives 0 its one digit.
void JsonLines::Decimal(long value) {
    char digits[20];
    int n = 0;
    const unsigned long bits = static_cast<unsigned long>(value);
    // Negating in unsigned arithmetic also works for the smallest long, whose positive counterpart
    // does not fit a long.
    unsigned long magnitude = value < 0 ? 0ul - bits : bits;
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char* out = Room(size_t(n) + 1);
    if (value < 0)
        *out++ = '-';
    while (n > 0)
        *out++ = digits[--n];
    length_ = size_t(out - line_);
}

// The hash takes single bytes and keeps its state in signature_, so the bytes and their order
// decide it, not where the buffer happened to be flushed.
void JsonLines::Emit(const char* text, size_t n) {
    if (signed_)
        for (size_t i = 0; i < n; ++i)
            signature_ = (signature_ ^ uint8_t(text[i])) * 1099511628211ull;
    if (file_ != nullptr)
        std::fwrite(text, 1, n, file_);
}

// ---- Reading a transcript back ----

bool NumberField(const std::string& line, const char* name, long& out) {
    // With quotes and colon in the key, "sow": is not found inside "superSow":, and the event name
    // in "ev":"card" is not taken for the field card. A missing key leaves out as it was, which is
    // how ReadTranscript keeps defaults such as a declarer of -1.
    const std::string key = std::string("\"") + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return false;
    const char* text = line.c_str() + at + key.size();
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text;
}

std::vector<long> ArrayField(const std::string& line, const char* name) {
    std::vector<long> numbers;
    const std::string key = std::string("\"") + name + "\":[";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return numbers;
    int depth = 0;
    // Starts on the key's own bracket, so depth is 1 inside the array and 0 at its partner.
    // [[5,12],[7]] gives 5, 12, 7; a missing array and an empty one both give an empty list.
    for (size_t i = at + key.size() - 1; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch == '[') {
            ++depth;
        } else if (ch == ']') {
            if (--depth == 0)
                break;
        } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
            char* end = nullptr;
            numbers.push_back(std::strtol(line.c_str() + i, &end, 10));
            i = size_t(end - line.c_str()) - 1;
        }
    }
    return numbers;
}

// Matches the spelling Begin writes, with no space after the colon. The closing quote keeps a
// longer event name from matching.
bool IsEvent(const std::string& line, const char* event) {
    return line.find(std::string("\"ev\":\"") + event + "\"") != std::string::npos;
}

bool ReadTranscript(const std::string& path, const std::function<void(const TranscriptGame&)>& judge,
                    const std::function<void(const std::string& line)>& more) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    TranscriptGame game;
    bool open = false;
    std::string line;
    while (std::getline(in, line)) {
        long number = 0;
        if (IsEvent(line, "deal") && NumberField(line, "game", number)) {
            // A game ends when the next deal comes, and it is judged before more sees that deal
            // line. The Skat tool relies on this order, since its reader clears the declaration at
            // a deal.
            if (open)
                judge(game);
            game = TranscriptGame{};
            game.number = number;
            game.hands = ArrayField(line, "hands");
            open = true;
        }
        if (!open)
            continue;
        if (more)
            more(line);
        if (IsEvent(line, "game")) {
            game.fixed = true;
            NumberField(line, "kind", game.kind);
            NumberField(line, "trump", game.trumpSuit);
            NumberField(line, "declarer", game.declarer);
            NumberField(line, "called", game.called);
        } else if (IsEvent(line, "exchange")) {
            TranscriptExchange exchange;
            exchange.cards = ArrayField(line, "cards");
            // An exchange without both seats is dropped; cards and tricks below are likewise kept
            // only with all their numbers.
            if (NumberField(line, "from", exchange.from) && NumberField(line, "to", exchange.to))
                game.exchanges.push_back(std::move(exchange));
        } else if (IsEvent(line, "card")) {
            TranscriptCard card{};
            long flag = 0;
            // The flag is optional: a missing one and a 0 both give false.
            card.sow = NumberField(line, "sow", flag) && flag != 0;
            card.superSow = NumberField(line, "superSow", flag) && flag != 0;
            if (NumberField(line, "trick", card.trick) && NumberField(line, "seat", card.seat) &&
                NumberField(line, "card", card.card))
                game.cards.push_back(card);
        } else if (IsEvent(line, "trick")) {
            TranscriptTrick trick{};
            if (NumberField(line, "trick", trick.trick) && NumberField(line, "winner", trick.winner) &&
                NumberField(line, "points", trick.points))
                game.tricks.push_back(trick);
        } else if (IsEvent(line, "result")) {
            game.values = ArrayField(line, "values");
            NumberField(line, "pot", game.pot);
        }
    }
    // No deal follows the last game, so it is handed over here, even if its lines broke off early.
    if (open)
        judge(game);
    return true;
}

bool IsJsonObjectLine(const std::string& line) {
    // Holds the closing signs still owed, the innermost last. For {"a":[1} these are } and ], so
    // the } that arrives is not the one due and the line fails.
    std::string open;
    bool inString = false, escaped = false;
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos || line[i] != '{')
        return false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        // Brackets inside a string do not count, and the character after a backslash is passed
        // over, so an escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != c)
                return false;
            open.pop_back();
            if (open.empty())
                return line.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        }
    }
    return false;
}

TranscriptShape ReadTranscriptShape(const std::string& path, const FieldCheck& fieldFault) {
    TranscriptShape shape;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long number = 0, deals = 0;
    // A file that does not open yields no line and so comes out as noGame. Blank lines are skipped
    // but still numbered, so the messages give the true place in the file.
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        long game = 0;
        if (!IsJsonObjectLine(line) || !NumberField(line, "game", game) || line.find("\"ev\":") == std::string::npos) {
            std::fprintf(stderr, "%s line %ld: not an event of a transcript (a JSON object with ev and game)\n",
                         path.c_str(), number);
            ++shape.badLines;
        } else if (const std::string fault = fieldFault ? fieldFault(line) : std::string(); !fault.empty()) {
            std::fprintf(stderr, "%s line %ld: %s\n", path.c_str(), number, fault.c_str());
            ++shape.badFields;
        }
        // Counted for faulty lines as well, so noGame means that no deal event was found, not that
        // none was sound.
        deals += IsEvent(line, "deal");
    }
    shape.noGame = deals == 0;
    if (shape.noGame)
        std::fprintf(stderr, "%s: the transcript holds no game\n", path.c_str());
    return shape;
}

void Finding(const TranscriptGame& game, long trick, const char* what, int& count) {
    ++count;
    std::fprintf(stderr, "game %ld trick %ld: %s\n", game.number, trick, what);
}

// Relies on game.cards being in the order of play, because the first card found for a trick counts
// as its lead. judgeCard must hold a function, as it is called without a test.
long JudgeTricks(const TranscriptGame& game, const TrickReferee& referee, TranscriptFindings& findings,
                 const CardJudge& judgeCard) {
    long total = 0;
    for (const TranscriptTrick& trick : game.tricks) {
        ++findings.tricks;
        std::array<int, 4> bySeat{};
        int leader = kNoSeat, led = kNoCard, points = 0;
        for (const TranscriptCard& played : game.cards) {
            if (played.trick != trick.trick || !IsSeat(int(played.seat)))
                continue;
            // Must come before led is set, or the leading card would be judged as following
            // itself.
            judgeCard(trick, played, led);
            if (leader == kNoSeat) {
                leader = int(played.seat);
                led = int(played.card);
            }
            bySeat[size_t(played.seat)] = int(played.card);
            points += CardPoints(int(played.card));
        }
        // The leader is tested first, so the referee is never asked about a trick without cards;
        // such a trick counts as a wrong winner.
        if (leader == kNoSeat || referee.Winner(bySeat, leader) != trick.winner)
            Finding(game, trick.trick, "the trick goes to another seat", findings.wrongWinners);
        if (points != trick.points)
            Finding(game, trick.trick, "the trick's points", findings.pointMismatches);
        // Adds the points counted from the cards, so a wrong number in the transcript does not
        // carry into the total.
        total += points;
    }
    return total;
}

// ---- The summary ----

void ReasonTally::Add(int reason, bool ownSideTook, int value) {
    // The remainder keeps the index inside the 64 rows. A code needs to be below 64 for a row of
    // its own: 70 would be counted and printed as 6.
    Row& row = rows_[size_t(reason) % rows_.size()];
    ++row.cards;
    row.won += ownSideTook;
    row.value += value;
}

void ReasonTally::Print() const {
    for (size_t reason = 0; reason < rows_.size(); ++reason) {
        const Row& row = rows_[reason];
        // Skipping unused rows also keeps the divisions below from dividing by zero.
        if (row.cards == 0)
            continue;
        const std::string text = IndString(kChoiceReasonList, int(reason));
        std::printf("reason %zu cards %ld own party took %.1f%% mean game value %+.3f: %s\n", reason, row.cards,
                    100.0 * double(row.won) / double(row.cards), double(row.value) / double(row.cards),
                    text.empty() ? "NO TEXT" : text.c_str());
    }
}

int ReasonTally::WithoutText() const {
    int missing = 0;
    for (size_t reason = 0; reason < rows_.size(); ++reason)
        missing += rows_[reason].cards > 0 && IndString(kChoiceReasonList, int(reason)).empty();
    return missing;
}

// Works from the running sums alone. Samples 1 and 3 give a sum of 4, squares of 10 and a mean of
// 2; the variance is (10 - 2 * 4) / 1 = 2 and the answer sqrt(2 / 2) = 1. Fewer than two samples
// answer 0, since n_ - 1 would not be a usable divisor.
double MeanTally::StandardError() const {
    if (n_ < 2)
        return 0.0;
    const double mean = Mean();
    // Rounding can push the difference slightly below zero when the samples are nearly equal; the
    // max keeps sqrt from returning NaN.
    const double variance = std::max(0.0, (squares_ - double(n_) * mean * mean) / double(n_ - 1));
    return std::sqrt(variance / double(n_));
}
