/*
 * Joins the three records into one profile by plain memory copies at fixed offsets, and splits
 * such bytes again, with the length checked before anything is written.
 */
#include "records/profile_image.h"

#include <cstring>

ProfileBytes ComposeProfile(const PreferencesImage& preferences, const DokoSettings& doko,
                            const SchafSettings& schaf) {
    // The array starts uninitialised; the three copies fill it completely, since kProfileSize is
    // the sum of the three record sizes.
    ProfileBytes bytes;
    std::memcpy(bytes.data(), &preferences, sizeof preferences);
    std::memcpy(bytes.data() + kProfileDokoOffset, &doko, sizeof doko);
    std::memcpy(bytes.data() + kProfileSchafOffset, &schaf, sizeof schaf);
    return bytes;
}

ProfileRead ReadProfile(std::span<const uint8_t> bytes, PreferencesImage& preferences,
                        DokoSettings& doko, SchafSettings& schaf) {
    if (bytes.empty())
        return ProfileRead::Empty;
    if (bytes.size() < kProfileSize)
        return ProfileRead::Short;
    std::memcpy(&preferences, bytes.data(), sizeof preferences);
    std::memcpy(&doko, bytes.data() + kProfileDokoOffset, sizeof doko);
    std::memcpy(&schaf, bytes.data() + kProfileSchafOffset, sizeof schaf);
    return ProfileRead::Complete;
}
