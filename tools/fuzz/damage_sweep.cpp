// damage-sweep: every seed file damaged in every place, each damaged file
// run through the game-file target's checks (CheckGameFile). The damage, by
// kind:
//   byte    each byte set to 0x00, 0xFF, 0x80, its value ^ 1, + 1 and - 1,
//           and 1, 2 and 8 (a kind or a count set to another of its own
//           values passes a check of the range alone);
//   cut     the file cut at every length;
//   int32   each 32-bit word at every even offset set to -1, 0, 1,
//           2^31 - 1, -2^31, the file's size and 2^24;
//   bound16 each 16-bit word at every offset set to the bounds of its
//           range and their neighbours (0x7FFF, 0x8000, 0xFFFF, 0x7FFE,
//           0x8001, 0x00FF, 0x0100): a counter at its top;
//   bound32 each 32-bit word at every even offset set to 2^31 - 2,
//           -2^31 + 1, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 2^30;
//   flag16  each 16-bit word at every even offset set to every power of
//           two and to the small values a count, a state or a card point
//           threshold takes (3 to 20, 24, 31 to 33, 40, 48, 60, 61, 64,
//           90, 91, 119 to 121, 240, 241);
//   flag32  each 32-bit word at every even offset set to every power of two;
//   pair    one change (bit 0 set, bit 0 flipped, the top bit flipped, 0,
//           0xFF, + 1) made at two places a stride apart, the stride a
//           neighbouring field's or a record's of the file (2 to 16, 22,
//           25, 34, 36, 64, 188, 318 bytes): the same field of two records;
//   triple  the same at three places, two strides apart;
//   scatter two or three fields far apart (16-bit words or bytes, of
//           different records) set to values of the kinds above, drawn
//           from the damage's number;
//   move    a run of 1, 2, 3, 4 or 8 bytes moved up to 256 places on or
//           back, the bytes between shifted to fill its place (the
//           length stays);
//   insdel  1, 2 or 4 zero bytes put in, or 1, 2 or 4 bytes taken out, at
//           every offset;
//   splice  another seed's tail from every even offset on (a league into a
//           single table, one game's blocks into another's), and windows of
//           2 to 1024 bytes of it at the same place.
// A damage that leaves the file as it was is not tried. Each kind is
// numbered within the seed, in the order above; a damage is known by its
// seed, kind and number, and is the same in every run.
//
//   damage-sweep [-j JOBS] [--every N] [--start K] [--kinds LIST] [--donors N]
//                [--findings DIR] SEED...
//
// Prints the files tried, opened and refused, and each finding with its
// seed, kind, number and places; each finding's file is written to DIR. A
// finding of the sanitizers ends the worker that met it, and so does a file
// whose checks take longer than 20 seconds (a game that never ends): the
// sweep starts a new worker after that file. --every N tries only every Nth damage of each
// seed, from the Kth (--start, default 0): a run of bounded time, and with
// other starts the damages the last run left out. --kinds takes a comma
// list of the kinds to try (all by default). A splice takes its tails from
// N other seeds (--donors, default 4), spread over the list so that they
// are of other games and sessions. Exits 1 when there was a finding.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "tools/fuzz/game_file_check.h"

namespace {

using Bytes = std::vector<uint8_t>;

enum Kind { Byte, Cut, Int32, Bound16, Bound32, Flag16, Flag32, Pair, Triple, Scatter, Move, InsDel, Splice, kKinds };
const char* const kKindNames[kKinds] = {"byte",   "cut",    "int32",   "bound16", "bound32", "flag16", "flag32",
                                        "pair",   "triple", "scatter", "move",    "insdel",  "splice"};

constexpr uint8_t kByteValues[] = {0x00, 0xFF, 0x80, 1, 2, 8};  // then b ^ 1, b + 1, b - 1
constexpr int kByteChoices = 9;
constexpr uint16_t kBounds16[] = {0x7FFF, 0x8000, 0xFFFF, 0x7FFE, 0x8001, 0x00FF, 0x0100};
constexpr uint32_t kBounds32[] = {0x7FFFFFFE, 0x80000001, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x40000000};
constexpr uint16_t kSmall16[] = {3,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 17,  18,  19,  20, 24,
                                 31, 33, 40, 48, 60, 61, 90, 91, 119, 120, 121, 240, 241};
constexpr int kFlag16Values = 16 + int(std::size(kSmall16));
constexpr int kPairStrides[] = {2, 3, 4, 5, 6, 8, 12, 16, 22, 25, 34, 36, 64, 188, 318};
constexpr int kTripleStrides[] = {2, 4, 12, 25, 36, 188};
constexpr int kChanges = 6;  // bit 0 set, bit 0 flipped, top bit flipped, 0, 0xFF, + 1
constexpr int kRuns[] = {1, 2, 3, 4, 8};
constexpr int kDistances[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 64, 128, 256};
constexpr int kMoves = int(std::size(kRuns) * std::size(kDistances)) * 2;
constexpr int kInsDels = 6;
constexpr int kWindows[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
constexpr int kScattersPerKilobyte = 400;
// A file's checks take milliseconds; one that has not ended by then never will.
constexpr unsigned kSecondsPerFile = 20;

uint8_t Change(uint8_t b, int change) {
    switch (change) {
    case 0: return uint8_t(b | 1);
    case 1: return uint8_t(b ^ 1);
    case 2: return uint8_t(b ^ 0x80);
    case 3: return 0;
    case 4: return 0xFF;
    default: return uint8_t(b + 1);
    }
}

void Put16(Bytes& file, size_t at, uint32_t value) {
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

void Put32(Bytes& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// splitmix64 of the damage's number: the scattered places and values.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

class Sweep {
public:
    Sweep(Bytes seed, std::vector<const Bytes*> donors, const bool (&kinds)[kKinds])
        : seed_(std::move(seed)), donors_(std::move(donors)) {
        for (int k = 0; k < kKinds; ++k)
            counts_[k] = kinds[k] ? CountOf(Kind(k)) : 0;
    }

    size_t Count() const {
        size_t total = 0;
        for (size_t c : counts_)
            total += c;
        return total;
    }

    // The damage of that number as the seed's file; false when it would
    // leave the file as it was. what names the kind, the number in it and
    // the places changed.
    bool Make(size_t index, Bytes& file, std::string& what) const {
        int kind = 0;
        while (kind < kKinds && index >= counts_[kind])
            index -= counts_[kind++];
        if (kind == kKinds)
            return false;
        file = seed_;
        places_.clear();
        if (!MakeOf(Kind(kind), index, file) || file == seed_)
            return false;
        what = std::string(kKindNames[kind]) + " " + std::to_string(index) + places_;
        return true;
    }

private:
    size_t Size() const { return seed_.size(); }
    size_t Even(size_t width) const { return Size() < width ? 0 : (Size() - width) / 2 + 1; }
    size_t Every(size_t width) const { return Size() < width ? 0 : Size() - width + 1; }

    size_t CountOf(Kind kind) const {
        switch (kind) {
        case Byte: return Size() * kByteChoices;
        case Cut: return Size();
        case Int32: return Even(4) * 7;
        case Bound16: return Every(2) * std::size(kBounds16);
        case Bound32: return Even(4) * std::size(kBounds32);
        case Flag16: return Even(2) * size_t(kFlag16Values);
        case Flag32: return Even(4) * 32;
        case Pair: return Size() * std::size(kPairStrides) * kChanges;
        case Triple: return Size() * std::size(kTripleStrides) * kChanges;
        case Scatter: return Size() * kScattersPerKilobyte / 1024;
        case Move: return Size() * kMoves;
        case InsDel: return Size() * kInsDels;
        case Splice: return donors_.size() * (Even(2) + Even(2) * std::size(kWindows));
        default: return 0;
        }
    }

    void Note(size_t at, int64_t value) const {
        places_ += (places_.empty() ? ": " : ", ") + std::to_string(at) + " = " + std::to_string(value);
    }

    bool MakeOf(Kind kind, size_t i, Bytes& file) const {
        switch (kind) {
        case Byte: {
            const size_t at = i / kByteChoices;
            const int which = int(i % kByteChoices);
            const uint8_t was = seed_[at];
            const uint8_t value = which < 6 ? kByteValues[which]
                                  : which == 6 ? uint8_t(was ^ 1)
                                  : which == 7 ? uint8_t(was + 1)
                                               : uint8_t(was - 1);
            // Each value once: an earlier choice that gives it has tried it.
            for (int k = 0; k < which; ++k) {
                const uint8_t earlier = k < 6 ? kByteValues[k] : k == 6 ? uint8_t(was ^ 1) : uint8_t(was + 1);
                if (earlier == value)
                    return false;
            }
            file[at] = value;
            Note(at, value);
            return true;
        }
        case Cut:
            file.resize(i);
            Note(i, -1);
            return true;
        case Int32: {
            const size_t at = 2 * (i / 7);
            const int64_t values[7] = {-1, 0, 1, INT32_MAX, INT32_MIN, int64_t(Size()), 1 << 24};
            Put32(file, at, uint32_t(int32_t(values[i % 7])));
            Note(at, values[i % 7]);
            return true;
        }
        case Bound16: {
            const size_t at = i / std::size(kBounds16);
            const uint16_t value = kBounds16[i % std::size(kBounds16)];
            Put16(file, at, value);
            Note(at, value);
            return true;
        }
        case Bound32: {
            const size_t at = 2 * (i / std::size(kBounds32));
            const uint32_t value = kBounds32[i % std::size(kBounds32)];
            Put32(file, at, value);
            Note(at, int32_t(value));
            return true;
        }
        case Flag16: {
            const size_t at = 2 * (i / kFlag16Values);
            const int which = int(i % kFlag16Values);
            const uint16_t value = which < 16 ? uint16_t(1u << which) : kSmall16[which - 16];
            Put16(file, at, value);
            Note(at, value);
            return true;
        }
        case Flag32: {
            const size_t at = 2 * (i / 32);
            const uint32_t value = 1u << (i % 32);
            Put32(file, at, value);
            Note(at, int32_t(value));
            return true;
        }
        case Pair:
        case Triple: {
            const size_t strides = kind == Pair ? std::size(kPairStrides) : std::size(kTripleStrides);
            const size_t at = i / (strides * kChanges);
            const size_t stride = size_t(kind == Pair ? kPairStrides[(i / kChanges) % strides]
                                                      : kTripleStrides[(i / kChanges) % strides]);
            const int change = int(i % kChanges);
            const int places = kind == Pair ? 2 : 3;
            if (at + stride * size_t(places - 1) >= Size())
                return false;
            // Every place changes, or the damage is one of fewer places.
            for (int p = 0; p < places; ++p) {
                const size_t place = at + stride * size_t(p);
                file[place] = Change(seed_[place], change);
                if (file[place] == seed_[place])
                    return false;
                Note(place, file[place]);
            }
            return true;
        }
        case Scatter: {
            uint64_t r = Mix(i * 0x100000001B3ull + Size());
            const int places = 2 + int(r % 2);
            for (int p = 0; p < places; ++p) {
                r = Mix(r);
                const size_t at = size_t(r % (Size() - 1));
                const int which = int((r >> 32) % (std::size(kBounds16) + kFlag16Values + kChanges));
                if (which < int(std::size(kBounds16))) {
                    Put16(file, at, kBounds16[which]);
                    Note(at, kBounds16[which]);
                } else if (which < int(std::size(kBounds16)) + kFlag16Values) {
                    const int f = which - int(std::size(kBounds16));
                    const uint16_t value = f < 16 ? uint16_t(1u << f) : kSmall16[f - 16];
                    Put16(file, at, value);
                    Note(at, value);
                } else {
                    file[at] = Change(seed_[at], which - int(std::size(kBounds16)) - kFlag16Values);
                    Note(at, file[at]);
                }
            }
            return true;
        }
        case Move: {
            const size_t at = i / kMoves;
            const int m = int(i % kMoves);
            const size_t run = size_t(kRuns[(m / 2) / int(std::size(kDistances))]);
            const size_t distance = size_t(kDistances[(m / 2) % int(std::size(kDistances))]);
            const bool on = m % 2 == 0;
            if (at + run + distance > Size())
                return false;
            // The run moves on past the bytes after it, or those bytes move
            // back past the run (the run moves back by the other count).
            const auto first = file.begin() + std::ptrdiff_t(at);
            const auto last = first + std::ptrdiff_t(run + distance);
            std::rotate(first, first + std::ptrdiff_t(on ? run : distance), last);
            Note(at, on ? int64_t(distance) : -int64_t(distance));
            return true;
        }
        case InsDel: {
            const size_t at = i / kInsDels;
            const int which = int(i % kInsDels);
            const size_t n = size_t(1) << (which % 3);
            if (which < 3) {
                file.insert(file.begin() + std::ptrdiff_t(at), n, uint8_t(0));
                Note(at, int64_t(n));
            } else {
                if (at + n > Size())
                    return false;
                file.erase(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + n));
                Note(at, -int64_t(n));
            }
            return true;
        }
        case Splice: {
            const size_t perDonor = Even(2) * (1 + std::size(kWindows));
            const Bytes& donor = *donors_[i / perDonor];
            size_t j = i % perDonor;
            if (j < Even(2)) {
                // The seed up to the offset, the donor from there on.
                const size_t at = 2 * j;
                if (at > donor.size())
                    return false;
                file.resize(at);
                file.insert(file.end(), donor.begin() + std::ptrdiff_t(at), donor.end());
                Note(at, int64_t(donor.size() - at));
                return true;
            }
            j -= Even(2);
            const size_t at = 2 * (j / std::size(kWindows));
            const size_t width = size_t(kWindows[j % std::size(kWindows)]);
            if (at + width > Size() || at + width > donor.size())
                return false;
            std::copy_n(donor.begin() + std::ptrdiff_t(at), width, file.begin() + std::ptrdiff_t(at));
            Note(at, int64_t(width));
            return true;
        }
        default: return false;
        }
    }

    Bytes seed_;
    std::vector<const Bytes*> donors_;
    size_t counts_[kKinds] = {};
    mutable std::string places_;
};

// What the workers of one seed share with the sweep.
struct Shared {
    std::atomic<long> next;  // the damage the worker is at
    std::atomic<long> tried, opened, refused, died, findings;  // died: ended its worker (sanitizer or time)
};

// Set when the sweep is to stop (its time is up, or it was interrupted):
// each worker ends after the file it is at, and the counts so far are told.
std::atomic<int>* gStop = nullptr;
volatile std::sig_atomic_t gStopAsked = 0;
void AskToStop(int) { gStopAsked = 1; }

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Options {
    int jobs = 1;
    long every = 1;
    long start = 0;
    int donors = 4;
    long seconds = 0;  // 0: no time limit
    bool kinds[kKinds] = {};
    std::string findings;
    std::vector<std::string> seeds;
};

// One line of a finding, written whole so that workers' lines do not mix.
void Tell(const std::string& seedName, const std::string& damage, const std::string& what, const Options& options,
          const Bytes& file) {
    const std::string line = "finding: " + seedName + ": " + damage + ": " + what + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0)
        std::perror("damage-sweep");
    if (!options.findings.empty()) {
        // The file is named by its seed, kind and number.
        std::string name = damage.substr(0, damage.find(':'));
        std::replace(name.begin(), name.end(), ' ', '-');
        std::ofstream out(options.findings + "/" + seedName + "-" + name + ".dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
}

bool Sampled(long i, const Options& options) { return i % options.every == options.start % options.every; }

// Runs the damages from shared.next on; the process ends with the sweep.
[[noreturn]] void Work(const Sweep& sweep, const std::string& seedName, const Options& options, Shared& shared) {
    Bytes file;
    std::string damage;
    for (long i = shared.next.load(); i < long(sweep.Count()) && gStop->load() == 0; i = shared.next.load()) {
        if (Sampled(i, options) && sweep.Make(size_t(i), file, damage)) {
            ++shared.tried;
            alarm(kSecondsPerFile);
            const GameFileVerdict verdict = CheckGameFile(file);
            alarm(0);
            ++(verdict.opened ? shared.opened : shared.refused);
            if (!verdict.finding.empty()) {
                ++shared.findings;
                Tell(seedName, damage, verdict.finding, options, file);
            }
        }
        shared.next = i + 1;
    }
    std::fflush(nullptr);
    _exit(0);
}

// The first line of the sanitizer's report in the worker's log.
std::string SanitizerReport(const std::string& log) {
    std::ifstream in(log);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.find("runtime error:") != std::string::npos || line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos) {
            found = line;
            break;
        }
        if (found.empty() && !line.empty())
            found = line;  // the last words otherwise
    }
    return found.empty() ? "the worker died without a report" : "sanitizer: " + found;
}

// Sweeps one seed in a worker process, a new one after each that dies.
void SweepSeed(size_t s, const std::vector<Bytes>& seeds, const Options& options, Shared& shared) {
    std::vector<const Bytes*> donors;
    const size_t count = seeds.size();
    for (int d = 0; d < options.donors && size_t(d) + 1 < count; ++d) {
        const size_t other = (s + 1 + size_t(d) * (count - 1) / size_t(options.donors)) % count;
        if (donors.empty() || donors.back() != &seeds[other])
            donors.push_back(&seeds[other]);
    }
    const Sweep sweep(seeds[s], donors, options.kinds);
    const std::string name = BaseName(options.seeds[s]);
    shared.next = 0;
    while (shared.next.load() < long(sweep.Count()) && gStop->load() == 0) {
        const std::string log = (options.findings.empty() ? std::string("/tmp") : options.findings) + "/.worker-" +
                                std::to_string(getpid()) + ".log";
        const pid_t worker = fork();
        if (worker < 0) {
            std::perror("damage-sweep: fork");
            return;
        }
        if (worker == 0) {
            if (std::freopen(log.c_str(), "w", stderr) == nullptr)
                _exit(3);
            Work(sweep, name, options, shared);
        }
        int status = 0;
        waitpid(worker, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            break;
        // The worker died in the damage it was at.
        const long at = shared.next.load();
        Bytes file;
        std::string damage;
        if (sweep.Make(size_t(at), file, damage)) {
            ++shared.findings;
            ++shared.died;
            const bool timedOut = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
            Tell(name, damage,
                 timedOut ? "no result within " + std::to_string(kSecondsPerFile) + " seconds" : SanitizerReport(log),
                 options, file);
        }
        shared.next = at + 1;
        std::remove(log.c_str());
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: damage-sweep [-j JOBS] [--every N] [--start K] [--kinds LIST] [--donors N] [--seconds T]\n"
                 "                    [--findings DIR] SEED...\n       kinds:");
    for (const char* kind : kKindNames)
        std::fprintf(stderr, " %s", kind);
    std::fprintf(stderr, "\n");
    return 2;
}

bool ReadKinds(const std::string& list, bool (&kinds)[kKinds]) {
    std::fill(std::begin(kinds), std::end(kinds), false);
    size_t from = 0;
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, comma - from);
        const auto found = std::find(std::begin(kKindNames), std::end(kKindNames), name);
        if (found == std::end(kKindNames))
            return false;
        kinds[found - std::begin(kKindNames)] = true;
        from = comma + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::fill(std::begin(options.kinds), std::end(options.kinds), true);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "-j" && valued)
            options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--every" && valued)
            options.every = std::max(1L, std::atol(argv[++i]));
        else if (arg == "--start" && valued)
            options.start = std::max(0L, std::atol(argv[++i]));
        else if (arg == "--donors" && valued)
            options.donors = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--seconds" && valued)
            options.seconds = std::max(0L, std::atol(argv[++i]));
        else if (arg == "--kinds" && valued) {
            if (!ReadKinds(argv[++i], options.kinds))
                return Usage();
        } else if (arg == "--findings" && valued)
            options.findings = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            options.seeds.push_back(arg);
    }
    if (options.seeds.empty())
        return Usage();
    // The workers' logs are written there too: without it each worker would
    // die at its start and every damage be told as a finding.
    std::error_code error;
    if (!options.findings.empty() && !std::filesystem::create_directories(options.findings, error) &&
        !std::filesystem::is_directory(options.findings)) {
        std::fprintf(stderr, "damage-sweep: cannot make the findings folder %s: %s\n", options.findings.c_str(),
                     error.message().c_str());
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<Bytes> seeds;
    for (const std::string& path : options.seeds) {
        seeds.push_back(ReadFile(path));
        if (seeds.back().empty()) {
            std::fprintf(stderr, "damage-sweep: cannot read %s\n", path.c_str());
            return 2;
        }
    }

    // Each seed gets its record in memory the workers share.
    const size_t count = options.seeds.size();
    void* memory = mmap(nullptr, count * sizeof(Shared) + sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        std::perror("damage-sweep: mmap");
        return 1;
    }
    auto* shared = static_cast<Shared*>(memory);
    for (size_t s = 0; s < count; ++s)
        new (&shared[s]) Shared{};
    gStop = new (&shared[count]) std::atomic<int>(0);
    // An interrupt, or the end of the time, stops the sweep with its counts told.
    struct sigaction stop {};
    stop.sa_handler = AskToStop;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    sigaction(SIGALRM, &stop, nullptr);
    if (options.seconds > 0)
        alarm(unsigned(options.seconds));

    // Up to JOBS seeds at a time, each in a process of its own.
    size_t started = 0;
    int running = 0;
    while (started < count || running > 0) {
        if (gStopAsked != 0) {
            gStop->store(1);
            started = count;
        }
        if (started < count && running < options.jobs) {
            const size_t s = started++;
            const pid_t pid = fork();
            if (pid == 0) {
                // The seed's process and its workers leave the stopping to the sweep.
                signal(SIGINT, SIG_IGN);
                signal(SIGTERM, SIG_IGN);
                signal(SIGALRM, SIG_DFL);
                SweepSeed(s, seeds, options, shared[s]);
                _exit(0);
            }
            if (pid > 0)
                ++running;
            continue;
        }
        int status = 0;
        if (wait(&status) > 0)
            --running;
    }
    if (gStop->load() != 0)
        std::printf("stopped before the end: the counts are of the damages tried so far\n");
    long tried = 0, opened = 0, refused = 0, died = 0, findings = 0;
    for (size_t s = 0; s < count; ++s) {
        const Shared& r = shared[s];
        if (r.tried.load() == 0 && r.next.load() == 0)
            continue;  // not begun
        std::printf("%s: tried %ld, opened %ld, refused %ld, workers ended %ld, findings %ld\n",
                    BaseName(options.seeds[s]).c_str(), r.tried.load(), r.opened.load(), r.refused.load(),
                    r.died.load(), r.findings.load());
        tried += r.tried;
        opened += r.opened;
        refused += r.refused;
        died += r.died;
        findings += r.findings;
    }
    std::printf("seeds %zu: files tried %ld, opened %ld, refused %ld, workers ended %ld, findings %ld\n",
                count, tried, opened, refused, died, findings);
    return findings == 0 ? 0 : 1;
}
