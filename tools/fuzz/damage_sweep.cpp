// damage-sweep: every seed file damaged in every place, each damaged file
// run through the game-file target's checks (CheckGameFile). The damage:
// each byte set to 0x00, 0xFF, 0x80, its value ^ 1, its value + 1 and - 1,
// and 1, 2 and 8 (a kind or a count set to another of its own values passes
// a check of the range alone); the file cut at every length; each 32-bit
// word at every even offset set to -1, 0, 1, 2^31 - 1, -2^31, the file's
// size and 2^24. A damage that leaves the file as it was is not tried.
//
//   damage-sweep [-j JOBS] [--every N] [--findings DIR] SEED...
//
// Prints the files tried, opened and refused, and each finding with its
// seed, offset and value; each finding's file is written to DIR. A finding
// of the sanitizers ends the worker that met it: the sweep starts a new one
// after that file. --every N tries only every Nth damage (a short sweep).
// Exits 1 when there was a finding.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Damage {
    enum Kind { Byte, Cut, Word } kind = Byte;
    size_t offset = 0;
    int64_t value = 0;
};

const char* KindName(Damage::Kind kind) { return kind == Damage::Byte ? "byte" : kind == Damage::Cut ? "cut" : "int32"; }

class Sweep {
public:
    explicit Sweep(std::vector<uint8_t> seed) : seed_(std::move(seed)) {}

    size_t Count() const { return seed_.size() * (kByteValues + 1) + WordPlaces() * kWordValues; }

    // The damage of that number; false when it would leave the file as it was.
    bool Make(size_t index, Damage& damage, std::vector<uint8_t>& file) const {
        const size_t size = seed_.size();
        file = seed_;
        if (index < size * kByteValues) {
            damage.kind = Damage::Byte;
            damage.offset = index / kByteValues;
            const uint8_t was = seed_[damage.offset];
            const std::array<uint8_t, kByteValues> values = ByteValues(was);
            const size_t which = index % kByteValues;
            // Each value once, and only one that changes the byte.
            for (size_t k = 0; k < which; ++k)
                if (values[k] == values[which])
                    return false;
            if (values[which] == was)
                return false;
            damage.value = values[which];
            file[damage.offset] = values[which];
            return true;
        }
        index -= size * kByteValues;
        if (index < size) {
            damage.kind = Damage::Cut;
            damage.offset = index;
            damage.value = int64_t(index);
            file.resize(index);
            return true;
        }
        index -= size;
        damage.kind = Damage::Word;
        damage.offset = 2 * (index / kWordValues);
        const std::array<int64_t, kWordValues> values = {-1, 0, 1, INT32_MAX, INT32_MIN, int64_t(size), 1 << 24};
        const size_t which = index % kWordValues;
        damage.value = values[which];
        const uint32_t word = uint32_t(int32_t(damage.value));
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = uint8_t(word >> (8 * i));
        if (std::memcmp(bytes, seed_.data() + damage.offset, 4) == 0)
            return false;
        std::memcpy(file.data() + damage.offset, bytes, 4);
        return true;
    }

private:
    static constexpr size_t kByteValues = 9;
    static constexpr size_t kWordValues = 7;
    static std::array<uint8_t, kByteValues> ByteValues(uint8_t was) {
        return {0x00, 0xFF, 0x80, uint8_t(was ^ 1), uint8_t(was + 1), uint8_t(was - 1), 1, 2, 8};
    }
    size_t WordPlaces() const { return seed_.size() < 4 ? 0 : (seed_.size() - 4) / 2 + 1; }

    std::vector<uint8_t> seed_;
};

// What the workers of one seed share with the sweep.
struct Shared {
    std::atomic<long> next;  // the damage the worker is at
    std::atomic<long> tried, opened, refused, died, findings;  // died: ended its worker
};

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Options {
    int jobs = 1;
    long every = 1;
    std::string findings;
    std::vector<std::string> seeds;
};

// One line of a finding, written whole so that workers' lines do not mix.
void Tell(const std::string& seedName, const Damage& d, const std::string& what, const Options& options,
          const std::vector<uint8_t>& file) {
    char place[96];
    std::snprintf(place, sizeof place, "%s at %zu = %" PRId64, KindName(d.kind), d.offset, d.value);
    const std::string line = "finding: " + seedName + ": " + place + ": " + what + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0)
        std::perror("damage-sweep");
    if (!options.findings.empty()) {
        char name[128];
        std::snprintf(name, sizeof name, "-%s-%zu-%" PRId64 ".dat", KindName(d.kind), d.offset, d.value);
        std::ofstream out(options.findings + "/" + seedName + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
}

// Runs the damages from shared.next on; the process ends with the sweep.
[[noreturn]] void Work(const Sweep& sweep, const std::string& seedName, const Options& options, Shared& shared) {
    Damage damage;
    std::vector<uint8_t> file;
    for (long i = shared.next.load(); i < long(sweep.Count()); i = shared.next.load()) {
        if (i % options.every == 0 && sweep.Make(size_t(i), damage, file)) {
            ++shared.tried;
            const GameFileVerdict verdict = CheckGameFile(file);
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
void SweepSeed(const std::string& path, const Options& options, Shared& shared) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    const Sweep sweep(bytes);
    const std::string name = BaseName(path);
    shared.next = 0;
    while (shared.next.load() < long(sweep.Count())) {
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
        Damage damage;
        std::vector<uint8_t> file;
        if (sweep.Make(size_t(at), damage, file)) {
            ++shared.findings;
            ++shared.died;
            Tell(name, damage, SanitizerReport(log), options, file);
        }
        shared.next = at + 1;
        std::remove(log.c_str());
    }
}

int Usage() {
    std::fprintf(stderr, "usage: damage-sweep [-j JOBS] [--every N] [--findings DIR] SEED...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-j" && i + 1 < argc)
            options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--every" && i + 1 < argc)
            options.every = std::max(1L, std::atol(argv[++i]));
        else if (arg == "--findings" && i + 1 < argc)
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

    // Each seed gets its record in memory the workers share.
    const size_t count = options.seeds.size();
    void* memory = mmap(nullptr, count * sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        std::perror("damage-sweep: mmap");
        return 1;
    }
    auto* shared = static_cast<Shared*>(memory);
    for (size_t s = 0; s < count; ++s)
        new (&shared[s]) Shared{};

    // Up to JOBS seeds at a time, each in a process of its own.
    size_t started = 0;
    int running = 0;
    while (started < count || running > 0) {
        if (started < count && running < options.jobs) {
            const size_t s = started++;
            const pid_t pid = fork();
            if (pid == 0) {
                SweepSeed(options.seeds[s], options, shared[s]);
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
    long tried = 0, opened = 0, refused = 0, died = 0, findings = 0;
    for (size_t s = 0; s < count; ++s) {
        const Shared& r = shared[s];
        std::printf("%s: tried %ld, opened %ld, refused %ld, ended by the sanitizers %ld, findings %ld\n",
                    BaseName(options.seeds[s]).c_str(), r.tried.load(), r.opened.load(), r.refused.load(),
                    r.died.load(), r.findings.load());
        tried += r.tried;
        opened += r.opened;
        refused += r.refused;
        died += r.died;
        findings += r.findings;
    }
    std::printf("seeds %zu: files tried %ld, opened %ld, refused %ld, ended by the sanitizers %ld, findings %ld\n",
                count, tried, opened, refused, died, findings);
    return findings == 0 ? 0 : 1;
}
