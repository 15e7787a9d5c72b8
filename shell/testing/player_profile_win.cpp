/*
 * Builds default rule records, lets ComposeProfile turn them and the caller's preferences into the
 * bytes of a profile, and hands these to the driver to write.
 */
#include "shell/testing/player_profile_win.h"

#include <vector>

#include "shell/testing/driver_win.h"

DokoSettings DefaultRules() {
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    return rules;
}

bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules) {
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    const ProfileBytes bytes = ComposeProfile(preferences, rules, schaf);
    return WriteWholeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
