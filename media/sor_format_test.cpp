#include "media/sor_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 3 x 2 movie of two frames, written by hand from the format's description.
const std::vector<uint8_t> kTinyMovie = {
    'S', 'O', 'R', '1', 3, 0, 2, 0, 2, 0, 90, 0, 3, 0, 0, 0,  // header
    0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0,                // black, red, white
    6, 0, 0, 0, 0x80, 0, 0x02, 1, 2, 1,                        // three zeros, then 1 2 1
    4, 0, 0, 0, 0xC2, 0x00, 2, 0xC1,                           // keep 3, a 2, keep 2
};

TEST(SorFormat, ReadsAMovieWrittenByHand) {
    std::string fault;
    const std::optional<SorMovie> movie = DecodeSor(kTinyMovie, &fault);
    ASSERT_TRUE(movie) << fault;
    EXPECT_EQ(movie->width, 3);
    EXPECT_EQ(movie->height, 2);
    EXPECT_EQ(movie->colours, (std::vector<uint32_t>{0x00000000, 0x00FF0000, 0x00FFFFFF}));
    ASSERT_EQ(movie->frames.size(), 2u);
    EXPECT_EQ(movie->frames[0], (std::vector<uint8_t>{0, 0, 0, 1, 2, 1}));
    EXPECT_EQ(movie->frames[1], (std::vector<uint8_t>{0, 0, 0, 2, 2, 1}));
    EXPECT_EQ(movie->Duration(), 180);
    EXPECT_EQ(movie->FrameAt(0), 0u);
    EXPECT_EQ(movie->FrameAt(89), 0u);
    EXPECT_EQ(movie->FrameAt(90), 1u);
    EXPECT_EQ(movie->FrameAt(5000), 1u);  // the last frame stays after the end
}

TEST(SorFormat, RefusesEveryDamagedMovie) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    const std::pair<const char*, Damage> damages[] = {
        {"another format", [](auto& b) { b[3] = '2'; }},
        {"no frames", [](auto& b) { b[8] = 0; }},
        {"no colours", [](auto& b) { b[12] = 0; }},
        {"too many colours", [](auto& b) { b[12] = 1; b[13] = 1; }},
        {"zero width", [](auto& b) { b[4] = 0; }},
        {"no frame time", [](auto& b) { b[10] = 0; }},
        {"a run past the picture", [](auto& b) { b[32] = 0x81; }},
        {"a literal past the codes", [](auto& b) { b[34] = 0x05; }},
        {"a kept run in the first frame", [](auto& b) { b[32] = 0xC0; }},
        {"a colour the table lacks", [](auto& b) { b[35] = 3; }},
        {"a frame too short", [](auto& b) { b[45] = 0xC0; }},
        {"bytes after the last frame", [](auto& b) { b.push_back(0); }},
        {"a frame longer than the file", [](auto& b) { b[38] = 9; }},
    };
    for (const auto& [what, damage] : damages) {
        std::vector<uint8_t> bytes = kTinyMovie;
        damage(bytes);
        std::string fault;
        EXPECT_FALSE(DecodeSor(bytes, &fault)) << what;
        EXPECT_FALSE(fault.empty()) << what;
    }
    for (std::size_t cut = 0; cut < kTinyMovie.size(); ++cut)
        EXPECT_FALSE(DecodeSor(std::span(kTinyMovie.data(), cut), nullptr)) << "cut at " << cut;
}

// A movie of one colour whose first frame is runs and whose later frames
// keep every pixel: about 12 KB a frame of 1024 by 768 on the disk, 768 KB
// once decoded.
std::vector<uint8_t> CraftedMovie(uint16_t width, uint16_t height, uint16_t frames) {
    const SorHeader header{{'S', 'O', 'R', '1'}, width, height, frames, 60, 1, 0};
    std::vector<uint8_t> bytes(sizeof header);
    std::memcpy(bytes.data(), &header, sizeof header);
    bytes.insert(bytes.end(), {0, 0, 0, 0});  // black
    const std::size_t pixels = std::size_t(width) * height;
    auto addFrame = [&](uint8_t fullCode, std::size_t perCode, auto addTail) {
        std::vector<uint8_t> codes;
        std::size_t left = pixels;
        for (; left >= perCode; left -= perCode) {
            codes.push_back(fullCode);
            if (fullCode < 0xC0)
                codes.push_back(0);
        }
        addTail(codes, left);
        const uint32_t length = uint32_t(codes.size());
        bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&length),
                     reinterpret_cast<const uint8_t*>(&length) + 4);
        bytes.insert(bytes.end(), codes.begin(), codes.end());
    };
    addFrame(0xBF, 66, [](std::vector<uint8_t>& codes, std::size_t left) {
        if (left > 0)
            codes.push_back(uint8_t(left - 1)), codes.insert(codes.end(), left, 0);
    });
    for (uint16_t f = 1; f < frames; ++f)
        addFrame(0xFF, 64, [](std::vector<uint8_t>& codes, std::size_t left) {
            if (left > 0)
                codes.push_back(uint8_t(0xC0 | (left - 1)));
        });
    return bytes;
}

// A few kilobytes of file must not decode to gigabytes: frames larger than
// the largest screen, or more of them than a movie may hold, are refused
// from the header, before anything is decoded.
TEST(SorFormat, RefusesFramesNoScreenShowsAndMoviesTooLargeToHold) {
    const struct {
        uint16_t width, height, frames;
        bool read;
    } cases[] = {
        {1024, 768, 1, true},     // the whole largest table
        {1, 1, 1000, true},       // the most frames
        {1025, 768, 1, false},    // wider than any screen
        {1024, 769, 1, false},    // higher than any screen
        {2048, 2048, 1, false},
        {1024, 768, 86, false},   // 66 MB decoded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.frames << " frames");
        const std::vector<uint8_t> bytes = CraftedMovie(c.width, c.height, c.frames);
        std::string fault;
        const std::optional<SorMovie> movie = DecodeSor(bytes, &fault);
        EXPECT_EQ(movie.has_value(), c.read) << fault;
        if (movie) {
            EXPECT_EQ(movie->frames.size(), c.frames);
        }
    }
}

}  // namespace
