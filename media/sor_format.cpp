/*
 * Turns movie bytes into frames of colour indexes and back. DecodeSor checks the header against
 * its limits before it allocates any picture, then expands the frames in file order, because a
 * frame may copy pixels from the one before it. EncodeSor writes the same layout and has
 * EncodeSorFrame code each frame against its predecessor. A refused movie yields a reason and no
 * partly decoded result.
 */
#include "media/sor_format.h"

#include <algorithm>
#include <cstring>

#include "toolbox/byte_reader.h"

namespace {

constexpr char kMagic[4] = {'S', 'O', 'R', '1'};
constexpr uint8_t kRun = 0x80;
constexpr uint8_t kKeep = 0xC0;
// A code byte keeps the length in its low bits, less the shortest length it can mean: 127 + 1 =
// 128 literals, 63 + 3 = 66 repeats, 63 + 1 = 64 kept pixels.
constexpr std::size_t kMaxLiteral = 128;
constexpr std::size_t kMinRun = 3;
constexpr std::size_t kMaxRun = 66;
constexpr std::size_t kMaxKeep = 64;

// Returns false so that a bool function can report and leave in one statement; a null fault means
// the caller wants no reason.
bool Fail(std::string* fault, const char* reason) {
    if (fault != nullptr)
        *fault = reason;
    return false;
}

// The caller sizes out to the whole picture beforehand, and that size bounds every write.
// previous, when given, must be of the same size. After a false return out may be partly filled.
bool DecodeFrame(std::span<const uint8_t> codes, const std::vector<uint8_t>* previous,
                 std::vector<uint8_t>& out, std::string* fault) {
    std::size_t at = 0;
    std::size_t i = 0;
    while (i < codes.size()) {
        const uint8_t c = codes[i++];
        if (c < kRun) {
            const std::size_t n = std::size_t(c) + 1;
            // Both sides are checked before the copy: code 0x05 asks for 6 indexes and is refused
            // if only 3 bytes of codes follow.
            if (i + n > codes.size() || at + n > out.size())
                return Fail(fault, "a literal run reaches past the frame");
            std::memcpy(out.data() + at, codes.data() + i, n);
            i += n;
            at += n;
        } else if (c < kKeep) {
            const std::size_t n = std::size_t(c & 0x3F) + kMinRun;
            if (i >= codes.size() || at + n > out.size())
                return Fail(fault, "a repeated run reaches past the frame");
            std::fill_n(out.begin() + std::ptrdiff_t(at), n, codes[i++]);
            at += n;
        } else {
            const std::size_t n = std::size_t(c & 0x3F) + 1;
            if (previous == nullptr)
                return Fail(fault, "the first frame keeps pixels of no frame");
            if (at + n > out.size())
                return Fail(fault, "a kept run reaches past the frame");
            // The check of at + n against out also covers the source, since both pictures have the
            // same size.
            std::copy_n(previous->begin() + std::ptrdiff_t(at), n, out.begin() + std::ptrdiff_t(at));
            at += n;
        }
    }
    // No run can pass the end, so a difference here means that the codes ran out early.
    if (at != out.size())
        return Fail(fault, "a frame is shorter than the picture");
    return true;
}

}  // namespace

std::size_t SorMovie::FrameAt(int32_t t) const {
    // These cases must go first: an empty list would wrap size() - 1, a zero frame time would
    // divide by zero, and a negative t would turn into a huge index.
    if (frames.empty() || frameTime == 0 || t <= 0)
        return 0;
    // With a frame time of 90 and two frames, t = 89 gives 0, 90 gives 1, and 5000 gives 55, which
    // is cut to 1.
    return std::min<std::size_t>(std::size_t(t / frameTime), frames.size() - 1);
}

std::optional<SorMovie> DecodeSor(std::span<const uint8_t> bytes, std::string* fault) {
    ByteReader reader(bytes);
    SorHeader header{};
    if (!reader.ReadRecord(header) || std::memcmp(header.magic, kMagic, 4) != 0) {
        Fail(fault, "not a movie of this game");
        return std::nullopt;
    }
    if (header.width == 0 || header.height == 0 || header.frameCount == 0 ||
        header.frameCount > kSorMaxFrames || header.frameTime == 0 || header.colourCount == 0 ||
        header.colourCount > 256) {
        Fail(fault, "the header is out of range");
        return std::nullopt;
    }
    if (header.width > kSorMaxWidth || header.height > kSorMaxHeight) {
        Fail(fault, "the frames are larger than any screen the game shows");
        return std::nullopt;
    }
    // The limits above keep this product at or below 1024 x 768 x 1000, which fits even 32 bits.
    // At the largest size 85 frames pass and 86 do not.
    if (std::size_t(header.width) * header.height * header.frameCount > kSorMaxDecodedBytes) {
        Fail(fault, "the frames together are larger than a movie may be");
        return std::nullopt;
    }
    SorMovie movie;
    movie.width = header.width;
    movie.height = header.height;
    movie.frameTime = header.frameTime;
    movie.colours.resize(header.colourCount);
    if (!reader.Read(movie.colours.data(), movie.colours.size() * 4)) {
        Fail(fault, "the colour table is cut short");
        return std::nullopt;
    }
    const std::size_t pixels = std::size_t(header.width) * header.height;
    for (uint16_t f = 0; f < header.frameCount; ++f) {
        uint32_t length = 0;
        std::span<const uint8_t> codes;
        if (!reader.Read(&length, 4) || !reader.Take(length, codes)) {
            Fail(fault, "a frame is cut short");
            return std::nullopt;
        }
        std::vector<uint8_t> frame(pixels);
        if (!DecodeFrame(codes, f == 0 ? nullptr : &movie.frames.back(), frame, fault))
            return std::nullopt;
        // Checked once here, so that whoever draws the frame can look up each index in the colour
        // table; an index equal to the colour count is already past its end.
        if (std::any_of(frame.begin(), frame.end(),
                        [&](uint8_t index) { return index >= header.colourCount; })) {
            Fail(fault, "a pixel names a colour the table does not hold");
            return std::nullopt;
        }
        movie.frames.push_back(std::move(frame));
    }
    if (!reader.AtEnd()) {
        Fail(fault, "bytes follow the last frame");
        return std::nullopt;
    }
    return movie;
}

// Greedy: at each pixel it tries a kept run, then a repeat, and otherwise adds to the pending
// literal. Frame 0 0 0 2 2 1 after 0 0 0 1 2 1 becomes 0xC2, 0x00 2, 0xC1. A previous frame that
// is not empty must be as long as this one.
std::vector<uint8_t> EncodeSorFrame(std::span<const uint8_t> frame,
                                    std::span<const uint8_t> previous) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> literal;
    // Must run before any other code is written, or the pending pixels would land out of order.
    // 130 pending indexes become one piece of 128 and one of 2.
    auto flushLiteral = [&] {
        for (std::size_t at = 0; at < literal.size(); at += kMaxLiteral) {
            const std::size_t n = std::min(kMaxLiteral, literal.size() - at);
            out.push_back(uint8_t(n - 1));
            out.insert(out.end(), literal.begin() + std::ptrdiff_t(at),
                       literal.begin() + std::ptrdiff_t(at + n));
        }
        literal.clear();
    };
    std::size_t i = 0;
    while (i < frame.size()) {
        std::size_t keep = 0;
        while (!previous.empty() && i + keep < frame.size() && keep < kMaxKeep &&
               frame[i + keep] == previous[i + keep])
            ++keep;
        // Inside a literal a single kept pixel costs one byte either way, but breaking off could
        // cost another length byte for the literal that follows.
        if (keep >= 2 || (keep == 1 && literal.empty())) {
            flushLiteral();
            out.push_back(uint8_t(kKeep | (keep - 1)));
            i += keep;
            continue;
        }
        std::size_t run = 1;
        while (i + run < frame.size() && run < kMaxRun && frame[i + run] == frame[i])
            ++run;
        if (run >= kMinRun) {
            flushLiteral();
            out.push_back(uint8_t(kRun | (run - kMinRun)));
            out.push_back(frame[i]);
            i += run;
            continue;
        }
        literal.push_back(frame[i++]);
    }
    flushLiteral();
    return out;
}

// Each frame must hold width x height indexes, because the picture size is written only once, in
// the header.
std::vector<uint8_t> EncodeSor(uint16_t width, uint16_t height, uint16_t frameTime,
                               std::span<const uint32_t> colours,
                               const std::vector<std::vector<uint8_t>>& frames) {
    std::vector<uint8_t> out;
    auto append = [&out](const void* data, std::size_t n) {
        const std::size_t at = out.size();
        out.resize(at + n);
        // An empty span may hand over a null pointer, which memcpy must not get even for zero
        // bytes.
        if (n != 0)
            std::memcpy(out.data() + at, data, n);
    };
    const SorHeader header{{'S', 'O', 'R', '1'}, width, height, uint16_t(frames.size()), frameTime,
                           uint16_t(colours.size()), 0};
    append(&header, sizeof header);
    append(colours.data(), colours.size() * 4);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<uint8_t> codes =
            EncodeSorFrame(frames[f], f == 0 ? std::span<const uint8_t>() : frames[f - 1]);
        const uint32_t length = uint32_t(codes.size());
        append(&length, 4);
        append(codes.data(), codes.size());
    }
    return out;
}
