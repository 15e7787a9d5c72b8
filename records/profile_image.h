#pragma once
// The profile's bytes: the preferences image, then the Doppelkopf and the
// Schafkopf rules records, back to back, without a header.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/preferences.h"
#include "records/rules_records.h"

inline constexpr std::size_t kProfileSize =
    sizeof(PreferencesImage) + sizeof(DokoSettings) + sizeof(SchafSettings);
static_assert(kProfileSize == 5556);
inline constexpr std::size_t kProfileDokoOffset = sizeof(PreferencesImage);
inline constexpr std::size_t kProfileSchafOffset = kProfileDokoOffset + sizeof(DokoSettings);
static_assert(kProfileDokoOffset == 3532 && kProfileSchafOffset == 4644);

using ProfileBytes = std::array<uint8_t, kProfileSize>;

ProfileBytes ComposeProfile(const PreferencesImage& preferences, const DokoSettings& doko,
                            const SchafSettings& schaf);

enum class ProfileRead {
    Empty,     // a new, empty file: the defaults stay
    Complete,  // all three images were read
    Short,     // some bytes but not all three images: nothing was taken
};

// Takes the images from the bytes of a profile file; bytes beyond the three
// images are ignored. Nothing is changed unless all three are there.
ProfileRead ReadProfile(std::span<const uint8_t> bytes, PreferencesImage& preferences,
                        DokoSettings& doko, SchafSettings& schaf);
