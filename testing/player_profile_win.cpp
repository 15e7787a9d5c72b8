/*
 * Prepares default rules and preferences for tests, writes them as a profile file, and predicts
 * from such a file whether the program will greet the player. Defaults must be set before
 * UseQuietTable, which overwrites just the fields it names.
 */
#include "testing/player_profile_win.h"

#include <vector>

#include "records/preferences.h"
#include "toolbox/testing/driver_win.h"

DokoSettings DefaultRules() {
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    return rules;
}

std::string DefaultPlayerName(int seat) {
    Preferences p;
    p.SetDefaults();
    return p.data.playerNames[seat];
}

void UseQuietTable(PreferencesImage& d) {
    d.storyWord = 1;
    d.sessionKind = kSessionFreePlay;
    d.screenMode = 2;  // 1024 by 768
    d.fullSizeCards = 0;
    d.singleClickPlay = 0;
    d.speed = 0;
    d.animationsOn = 0;
    d.soundOn = 0;
    d.autoPutAway = 0;
    d.startNotesHidden = 1;
}

PreferencesImage QuietTablePreferences() {
    Preferences p;
    p.SetDefaults();
    UseQuietTable(p.data);
    return p.data;
}

SchafSettings DefaultSchafRules() {
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    return schaf;
}

bool ProfileGreets(const std::string& path) {
    std::vector<uint8_t> bytes;
    PreferencesImage preferences{};
    DokoSettings doko{};
    SchafSettings schaf{};
    // A profile that cannot be read in full counts as greeting, because the program then falls
    // back to its defaults.
    if (!ReadWholeFile(path, &bytes) || ReadProfile(bytes, preferences, doko, schaf) != ProfileRead::Complete)
        return true;
    constexpr int16_t kFreePlay = 1;  // the word the quiet table writes; 0 becomes story mode
    // Both words must be quiet: hidden start notes do not help if the story word still brings the
    // intro.
    return preferences.startNotesHidden != 1 || preferences.storyWord != kFreePlay;
}

bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules) {
    return WritePlayerProfile(path, preferences, rules, DefaultSchafRules());
}

bool WritePlayerProfile(const std::string& path, const PreferencesImage& preferences, const DokoSettings& rules,
                        const SchafSettings& schaf) {
    // Rules and preferences are composed into one image, so the file is written whole.
    const ProfileBytes bytes = ComposeProfile(preferences, rules, schaf);
    return WriteWholeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
