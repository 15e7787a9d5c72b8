#pragma once
// What the self-play tools of the three games share: the parsing of their
// arguments and rule settings, the save, the alerts they count, the
// transcript lines and their signature, the reading of a transcript back,
// the tally of the cards by reason code and the mean of a kind of player.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doko/session_records.h"
#include "engine/testing/trick_referee.h"
#include "records/rules_records.h"
#include "toolbox/services.h"

inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitChecksFailed = 3;

class GameDocument;

bool ParseLong(const char* text, long& out);
// One code per seat separated by commas, each one valid accepts.
bool ParseCodes(const std::string& text, std::span<int> codes, bool (*valid)(int));
// One or more different seats separated by commas; the others stay false.
bool ParseSeats(const std::string& text, std::span<bool> seats);
// Saves the series into a game file; false, with the reason shown, when it fails.
bool SaveSeries(GameDocument& document, const std::string& path, int phase);

// A rule set by --set FIELD=VALUE.
struct RuleSetting {
    const RuleField* field;
    int32_t value;
};
using FindRuleField = const RuleField* (*)(std::string_view);
// FIELD=VALUE: a field of the record (found by find; the record named so in
// a refusal) and a value it may hold; why not in why.
bool ParseRuleSetting(const std::string& text, FindRuleField find, const char* record, RuleSetting& out,
                      std::string& why);

// The arguments every tool takes, for a table of three or four seats.
struct SeriesOptions {
    int seats = 4;
    bool (*validStyle)(int) = IsValidStyleCode;  // the style codes --styles takes
    long games = 0;
    bool gamesGiven = false;
    uint32_t seed = 1;
    std::vector<RuleSetting> rules;  // in the order given; a later one wins
    int styles[4] = {0, 0, 0, 0};    // 0: the rules record's
    bool randomSeats[4] = {false, false, false, false};
    bool duplicate = false;
    std::string transcript, save, load, judge;
};
enum class ArgumentRead { Taken, NotOurs, Refused };
// Reads argv[i] (and its value, moving i on to it) into options; a refused
// rule says why.
ArgumentRead ReadSeriesArgument(int argc, char** argv, int& i, SeriesOptions& options, FindRuleField find,
                                const char* record, std::string& why);

// Reads every argument into options. Answers 0, or usage's answer (the
// usage exit status) when an argument is refused or unknown, or when there
// is nothing to do: usage says why.
int ReadSeriesArguments(int argc, char** argv, SeriesOptions& options, FindRuleField find, const char* record,
                        int (*usage)(const char* why));

template <class Record>
void ApplyRules(Record& record, const std::vector<RuleSetting>& rules) {
    for (const RuleSetting& rule : rules)
        rule.field->Write(record, rule.value);
}

// The rules of a record that differ from the defaults, as --set would give them.
template <class Record>
std::string RulesAwayFromDefaults(std::span<const RuleField> fields, const Record& record, const Record& defaults) {
    std::string text;
    for (const RuleField& field : fields)
        if (field.Read(record) != field.Read(defaults))
            text += std::string(" ") + field.name + "=" + std::to_string(field.Read(record));
    return text.empty() ? " default" : text;
}

// Alerts go to standard error and are counted; a programming error fails the run.
class CountingAlertSink final : public AlertSink {
public:
    int Show(const AlertRequest& request) override;
    void Beep() override {}
    int alerts = 0;
};

// One JSON object a line, "ev" and "game" first; every line also feeds the
// signature, so that two runs can be compared without a transcript. Each
// line is put together by hand (printf would cost more than the game) and
// hashed and written in one piece. A line begun outside the signature is
// written only: what it tells the other lines already decide.
class JsonLines {
public:
    explicit JsonLines(std::FILE* file) : file_(file) {}
    uint64_t Signature() const { return signature_; }

protected:
    void Begin(const char* event, bool signedLine = true);
    void End() {
        Raw("}\n");
        Flush();
        signed_ = true;
    }
    void Field(const char* name, long value);
    // A number of a list, with the comma before all but the first.
    void Number(long value, bool first) {
        if (!first)
            Raw(",");
        Decimal(value);
    }
    // A list of numbers: ,"name":[a,b,...]
    void List(const char* name, std::span<const long> values);
    void List(const char* name, std::span<const int> values);
    // The cards of a deal's four rows of places: ,"hands":[[...],...]
    void Hands(const uint8_t* rows);
    // A game's result lines: ,"lines":[[code,value],...]
    void Lines(std::span<const ResultLine> lines);
    // A literal's length is known where it is written.
    template <size_t N>
    void Raw(const char (&text)[N]) {
        RawBytes(text, N - 1);
    }
    void RawText(const char* text) { RawBytes(text, std::strlen(text)); }

    long game_ = 0;  // the number each line carries

private:
    template <class Int>
    void WriteList(const char* name, std::span<const Int> values);
    char* Room(size_t n) {
        if (length_ + n > sizeof line_)
            Flush();
        return line_ + length_;
    }
    void RawBytes(const char* text, size_t n);
    void Decimal(long value);
    void Flush() {
        Emit(line_, length_);
        length_ = 0;
    }
    void Emit(const char* text, size_t n);

    std::FILE* file_;
    bool signed_ = true;
    char line_[512];
    size_t length_ = 0;
    uint64_t signature_ = 14695981039346656037ull;
};

// ---- Reading a transcript back ----

// The number after "name": in a transcript line; false when it is missing.
bool NumberField(const std::string& line, const char* name, long& out);
// Every number of the array after "name":, nested arrays flattened.
std::vector<long> ArrayField(const std::string& line, const char* name);
// Whether the line is of the event.
bool IsEvent(const std::string& line, const char* event);

struct TranscriptCard {
    long trick = 0, seat = 0, card = 0;
    bool sow = false, superSow = false;  // the card announced it (Doppelkopf)
};
struct TranscriptTrick {
    long trick = 0, winner = 0, points = 0;
};
// Cards one seat handed to another before the first card (a poverty's exchange).
struct TranscriptExchange {
    long from = 0, to = 0;
    std::vector<long> cards;
};

// One game of a transcript, as its lines tell it.
struct TranscriptGame {
    long number = 0;
    std::vector<long> hands;  // the dealt cards, seat 0's first
    bool fixed = false;       // it has a game line
    long kind = 0, trumpSuit = -1, declarer = -1, called = 0;
    std::vector<TranscriptExchange> exchanges;
    std::vector<TranscriptCard> cards;
    std::vector<TranscriptTrick> tricks;
    std::vector<long> values;
    long pot = 0;
};

// Reads the games of a transcript one after the other and hands each to
// judge; more (when given) sees every line of a game first, for what a
// tool's own events add. False when the file cannot be read.
bool ReadTranscript(const std::string& path, const std::function<void(const TranscriptGame&)>& judge,
                    const std::function<void(const std::string& line)>& more = {});

// Whether the line is one JSON object: braces, brackets and strings closed
// in order, and nothing after the object.
bool IsJsonObjectLine(const std::string& line);

// An empty or cut-off transcript, or a line that is no event of one, judges
// nothing: each is a failure of its own. So is a field a tool's events never
// hold: fieldFault (when given) names what is wrong with a line's fields, or
// answers empty.
struct TranscriptShape {
    long badLines = 0;
    long badFields = 0;
    bool noGame = false;
};
using FieldCheck = std::function<std::string(const std::string& line)>;
TranscriptShape ReadTranscriptShape(const std::string& path, const FieldCheck& fieldFault = {});

// What the judging of a transcript found.
struct TranscriptFindings {
    long games = 0, played = 0, tricks = 0;
    int wrongWinners = 0, wrongFollows = 0, pointMismatches = 0, valueMismatches = 0, unjudged = 0;
    int wrongSows = 0;
    int notHeld = 0;           // a card played that its seat's hand did not hold, or one left unplayed
    int wrongExchanges = 0;    // an exchange missing, or one of cards its giver did not hold
    int Faults() const {
        return wrongWinners + wrongFollows + pointMismatches + valueMismatches + unjudged + wrongSows + notHeld +
               wrongExchanges;
    }
};
// Counts a finding and tells where it is.
void Finding(const TranscriptGame& game, long trick, const char* what, int& count);

// Walks the game's tricks under the referee: each card goes to judgeCard
// with the card led before it (none for the lead) and then joins its trick;
// each trick must go to the seat the referee gives it and hold its points.
// Answers the points of all the tricks.
using CardJudge = std::function<void(const TranscriptTrick&, const TranscriptCard&, int led)>;
long JudgeTricks(const TranscriptGame& game, const TrickReferee& referee, TranscriptFindings& findings,
                 const CardJudge& judgeCard);

// ---- The summary ----

// The computer seats' cards by reason code: how many, how often the own side
// took their trick, and the mean game value of the seats that played them.
class ReasonTally {
public:
    void Add(int reason, bool ownSideTook, int value);
    // One line a reason code that occurred, with its text; a code without a
    // text is named so.
    void Print() const;
    // The codes that occurred without a text.
    int WithoutText() const;

private:
    struct Row {
        long cards = 0, won = 0, value = 0;
    };
    std::array<Row, 64> rows_{};
};

// The mean of one sample per deal, and its standard error.
class MeanTally {
public:
    void Add(double x) {
        ++n_;
        sum_ += x;
        squares_ += x * x;
    }
    bool Empty() const { return n_ == 0; }
    double Mean() const { return n_ > 0 ? sum_ / double(n_) : 0.0; }
    double StandardError() const;

private:
    long n_ = 0;
    double sum_ = 0, squares_ = 0;
};
