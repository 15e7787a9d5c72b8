#pragma once
// What the self-play tools share: their argument parsing, the alert sink
// that counts programming errors, the mean with its standard error, and the
// transcript's JSON lines with the signature they feed.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "doko/rules_records.h"
#include "toolbox/services.h"

#include <span>

class GameDocument;

bool ParseLong(const char* text, long& out);
// One code per seat separated by commas, each one valid accepts.
bool ParseCodes(const std::string& text, std::span<int> codes, bool (*valid)(int));
// One or more different seats separated by commas; the others stay false.
bool ParseSeats(const std::string& text, std::span<bool> seats);
// Saves the series into a game file; false, with the reason shown, when it fails.
bool SaveSeries(GameDocument& document, const std::string& path, int phase);

// A field of a rules record and the value --set gives it.
struct RuleSetting {
    const DokoRuleField* field;
    int32_t value;
};
// FIELD=VALUE: a field the finder knows and a value it may hold; why not in why.
bool ParseRuleSetting(const std::string& text, const DokoRuleField* (*find)(std::string_view), RuleSetting& out,
                      std::string& why);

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

// A transcript: one JSON object a line, {"ev":"...","game":N,...}, each line
// hashed into the signature as it is written (to the file, when there is one).
class JsonLines {
public:
    explicit JsonLines(std::FILE* file) : file_(file) {}
    uint64_t Signature() const { return signature_; }

protected:
    void NextGame() { ++game_; }
    long Game() const { return game_; }
    // A literal's length is known where it is written.
    template <size_t N>
    void Raw(const char (&text)[N]) {
        RawBytes(text, N - 1);
    }
    void RawText(const char* text) { RawBytes(text, std::strlen(text)); }
    void Number(long value, bool first) {
        if (!first)
            Raw(",");
        Decimal(value);
    }
    void Field(const char* name, long value) {
        Raw(",\"");
        RawText(name);
        Raw("\":");
        Decimal(value);
    }
    // ,"name":[a,b,...]
    void Array(const char* name, const int* values, int count);
    void Begin(const char* event) {
        Raw("{\"ev\":\"");
        RawText(event);
        Raw("\",\"game\":");
        Decimal(game_);
    }
    void End() {
        Raw("}\n");
        Flush();
    }

private:
    // Each line is put together by hand (printf would cost more than the
    // game) and hashed and written in one piece.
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
    char line_[512];
    size_t length_ = 0;
    long game_ = 0;
    uint64_t signature_ = 14695981039346656037ull;
};

// ---- Reading a transcript ----

// The number after "name": in a transcript line; false when it is missing.
bool NumberField(const std::string& line, const char* name, long& out);
// Every number of the array after "name":, nested arrays flattened.
std::vector<long> ArrayField(const std::string& line, const char* name);
