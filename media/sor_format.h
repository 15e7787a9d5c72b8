#pragma once
// The game's movie files (".sor"): a 16-byte header, a colour table, then the
// frames, each a run-length coded image of colour indexes, rows from the top.
//
// Header (little-endian): "SOR1", width, height, frame count, frame time in
// 600ths of a second, colour count (1-256), 0; each a 16-bit word. The colour
// table holds blue, green, red and 0 per colour. Each frame is a 32-bit byte
// count and its codes:
//   0x00-0x7F  c + 1 literal indexes follow
//   0x80-0xBF  the next index repeats (c & 0x3F) + 3 times
//   0xC0-0xFF  (c & 0x3F) + 1 pixels stay as in the previous frame
// A frame decodes to exactly width x height indexes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr uint16_t kMovieTimeScale = 600;  // time units per second

struct SorHeader {
    char magic[4];
    uint16_t width;
    uint16_t height;
    uint16_t frameCount;
    uint16_t frameTime;   // 600ths of a second
    uint16_t colourCount;
    uint16_t reserved;
};
static_assert(sizeof(SorHeader) == 16);

// A movie plays inside the table window, which is at most 1024 by 768 (the
// largest screen size); its frames together decode to at most 64 MiB, so a
// small file cannot ask for gigabytes.
inline constexpr uint16_t kSorMaxWidth = 1024;
inline constexpr uint16_t kSorMaxHeight = 768;
inline constexpr uint16_t kSorMaxFrames = 1000;
inline constexpr std::size_t kSorMaxDecodedBytes = std::size_t(64) << 20;

struct SorMovie {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t frameTime = 0;
    std::vector<uint32_t> colours;              // 0x00RRGGBB-ordered as blue, green, red, 0 bytes
    std::vector<std::vector<uint8_t>> frames;   // width x height indexes each

    int32_t Duration() const { return int32_t(frames.size()) * frameTime; }  // in 600ths
    // The frame shown at time t (600ths since the start); the last one from its end on.
    std::size_t FrameAt(int32_t t) const;
};

// Reads a movie file's bytes; nothing when they are damaged in any way (the
// reason in *fault).
std::optional<SorMovie> DecodeSor(std::span<const uint8_t> bytes, std::string* fault);

// Codes one frame against the previous one (empty for the first frame); tests
// and fixtures write movies with it.
std::vector<uint8_t> EncodeSorFrame(std::span<const uint8_t> frame,
                                    std::span<const uint8_t> previous);
std::vector<uint8_t> EncodeSor(uint16_t width, uint16_t height, uint16_t frameTime,
                               std::span<const uint32_t> colours,
                               const std::vector<std::vector<uint8_t>>& frames);
