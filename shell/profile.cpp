/*
 * Carries the settings between one file and the global records. LoadProfile sets up defaults, lets
 * ReadProfileFile overwrite them from the file, reports the outcome and notes in gProfile whether
 * the path may be written. SaveProfile consults those flags, so it writes nothing until
 * LoadProfile has succeeded. ReadProfileFile turns the ways a file can fail into a status, and
 * WriteProfileFile replaces the file while carrying over what followed the images.
 */
#include "shell/profile.h"

#include <cstring>
#include <vector>

#include "doko/doko_game.h"
#include "program/folders.h"
#include "program/game_kind.h"
#include "records/profile_image.h"
#include "shell/shell_strings.h"
#include "shell/win_preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/atomic_save.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/text.h"

ProfileState gProfile;

const char* ProfileFileName(int gameKind) {
    switch (gameKind) {
    case kGameSkat: return "skat.prf";
    case kGameSchafkopf: return "schaf.prf";
    default: return "quarnel.prf";
    }
}

namespace {

// Bounds the search in KeptName: the last name tried ends in ".bad100".
constexpr int kMaxKeptNames = 100;

struct FileBytes {
    bool ok = false;
    std::vector<uint8_t> bytes;
};

// Reads up to limit bytes from the start of an open file.
FileBytes ReadStart(FileBackend& files, FileBackend::FileRef file, std::size_t limit) {
    FileBytes result;
    int64_t size = files.Size(file);
    if (size < 0)
        return result;
    // A 300-byte file yields 300 bytes and a 6000-byte one only the first limit bytes, so the
    // length of the result shows whether the images are complete.
    result.bytes.resize(std::size_t(size) < limit ? std::size_t(size) : limit);
    uint32_t done = 0;
    // An empty file skips the read and counts as success; fewer bytes than asked for count as
    // failure.
    if (!result.bytes.empty() &&
        (!files.Read(file, result.bytes.data(), uint32_t(result.bytes.size()), &done) ||
         done != result.bytes.size()))
        return result;
    result.ok = true;
    return result;
}

// The first free name of the form "quarnel.prf.bad", "quarnel.prf.bad2", ...
std::string KeptName(FileBackend& files, const std::string& path) {
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        std::string name = path + ".bad" + (n > 1 ? std::to_string(n) : "");
        if (!files.Exists(name.c_str()))
            return name;
    }
    // The caller takes an empty name as "none free" and leaves the damaged file in place.
    return {};
}

// Bytes after the three images, which an older or newer program may have kept.
std::vector<uint8_t> TailBytes(const std::string& path) {
    FileBackend& files = CurrentFileBackend();
    std::vector<uint8_t> tail;
    auto file = files.Open(path.c_str(), FileBackend::Access::Read,
                           FileBackend::Disposition::OpenExisting, true);
    if (file == FileBackend::kNoFile)
        return tail;
    int64_t size = files.Size(file);
    uint32_t done = 0;
    // Only a file longer than the images has a tail, so the unsigned subtraction below cannot
    // wrap.
    if (size > int64_t(kProfileSize) && files.Seek(file, 0, int64_t(kProfileSize))) {
        tail.resize(std::size_t(size) - kProfileSize);
        if (!files.Read(file, tail.data(), uint32_t(tail.size()), &done) || done != tail.size())
            tail.clear();
    }
    files.Close(file);
    return tail;
}

}  // namespace

ProfileLoadResult ReadProfileFile(const std::string& path, PreferencesImage& preferences,
                                  DokoSettings& doko, SchafSettings& schaf) {
    FileBackend& files = CurrentFileBackend();
    ProfileLoadResult result;
    bool readOnly = false;
    // Write access is requested although nothing is written here, to learn whether the file is
    // writable. OpenAlways creates a missing file empty, which then reads as Empty and ends as
    // Fresh.
    auto file = files.Open(path.c_str(), FileBackend::Access::ReadWrite,
                           FileBackend::Disposition::OpenAlways, true);
    if (file == FileBackend::kNoFile) {
        result.systemError = files.LastErrorText();
        // Second try, for a write-protected file. If this fails too, the status keeps its initial
        // Unreadable.
        file = files.Open(path.c_str(), FileBackend::Access::Read,
                          FileBackend::Disposition::OpenExisting, true);
        if (file == FileBackend::kNoFile)
            return result;
        readOnly = true;
    }
    FileBytes start = ReadStart(files, file, kProfileSize);
    // Close stands first in the condition so that it runs even after a failed read, and before the
    // Short case renames the file.
    if (!files.Close(file) || !start.ok) {
        result.systemError = files.LastErrorText();
        return result;
    }
    switch (ReadProfile(start.bytes, preferences, doko, schaf)) {
    case ProfileRead::Empty:
        result.status = readOnly ? ProfileStatus::ReadOnly : ProfileStatus::Fresh;
        return result;
    case ProfileRead::Short: {
        // The pessimistic status is set first and improved only once Replace has really moved the
        // file.
        result.status = ProfileStatus::DamagedKept;
        if (readOnly)
            return result;
        std::string kept = KeptName(files, path);
        if (!kept.empty() && files.Replace(path.c_str(), kept.c_str())) {
            result.status = ProfileStatus::MovedAside;
            result.keptAs = kept;
        }
        return result;
    }
    case ProfileRead::Complete: break;
    }
    result.status = readOnly ? ProfileStatus::ReadOnly : ProfileStatus::Loaded;
    // Raised before the repairs, so it is signalled by its own flag and not listed among the
    // repaired fields.
    if (preferences.characterCodes[0] < 1) {
        preferences.characterCodes[0] = 1;
        result.firstCharacterRaised = true;
    }
    // Repair works on the whole object; the image is all it looks at.
    WinPreferences checker;
    checker.data = preferences;
    checker.Repair(result.repairs);
    preferences = checker.data;
    DokoSettings::Repair(doko, result.repairs);
    SchafSettings::Repair(schaf, gEnglishLanguage != 0, result.repairs);
    return result;
}

bool WriteProfileFile(const std::string& path, const PreferencesImage& preferences,
                      const DokoSettings& doko, const SchafSettings& schaf) {
    const ProfileBytes image = ComposeProfile(preferences, doko, schaf);
    // The old tail must be fetched before the save puts a new file at this path.
    const std::vector<uint8_t> tail = TailBytes(path);
    SaveOutcome outcome = SaveAtomically(path, [&](DataFile& file) {
        return file.WriteExact(image.data(), int32_t(image.size())) == kFileNoError &&
               (tail.empty() || file.WriteExact(tail.data(), int32_t(tail.size())) == kFileNoError);
    });
    return outcome.ok;
}

namespace {

void ReportProfileLoad(const ProfileLoadResult& result, const std::string& path) {
    switch (result.status) {
    case ProfileStatus::ReadOnly:
        ShowStopAlert(kShellList, kIndexSettingsNotWritable, "");
        break;
    case ProfileStatus::MovedAside:
        ShowNoteAlert2(kStrProfileDamaged, 0, path.c_str(), result.keptAs.c_str());
        break;
    case ProfileStatus::DamagedKept:
        ShowStopAlert(kStrProfileDamagedKept, 0, path.c_str());
        break;
    case ProfileStatus::Unreadable:
        ShowStopAlert(kShellList, kIndexSettingsUnreadable, "");
        break;
    case ProfileStatus::Fresh:
    case ProfileStatus::Loaded: break;
    }
    // Comes on top of the status alert: a write-protected file with an out-of-range value gives
    // both.
    if (!result.repairs.Empty())
        ShowNoteAlert2(kStrProfileRepaired, 0, path.c_str(), result.repairs.Summary().c_str());
}

}  // namespace

bool LoadProfile() {
    WinPreferences* preferences = new WinPreferences;
    gPreferences = preferences;
    // Defaults go in before the read, since a fresh or short file leaves the records untouched.
    preferences->SetDefaults();
    if (!NewGameSettings(gEnglishLanguage != 0))
        return false;
    // Both flags start out false here, so a return before they are set keeps SaveProfile from
    // writing.
    gProfile = ProfileState{gDataFolder + ProfileFileName(GetGameKind())};
    ProfileLoadResult result =
        ReadProfileFile(gProfile.path, preferences->data, *gDokoSettings, *gSchafSettings);
    ReportProfileLoad(result, gProfile.path);
    if (result.status == ProfileStatus::Unreadable)
        return false;
    gProfile.loaded = true;
    // After MovedAside the path is free again and defaults may be saved there; ReadOnly and
    // DamagedKept leave this false.
    gProfile.writable = result.status == ProfileStatus::Fresh ||
                        result.status == ProfileStatus::Loaded ||
                        result.status == ProfileStatus::MovedAside;
    FillDefaultPlayerName(preferences->data);
    // The raised code is saved at once, which works only now that loaded and writable are set.
    if (result.firstCharacterRaised) {
        SysBeep(1);
        SaveProfile();
    }
    return true;
}

void FillDefaultPlayerName(PreferencesImage& preferences) {
    char* firstName = preferences.playerNames[0];
    if (firstName[0] == '\0')
        GetIndString(firstName, kStrDefaultPlayerName, 0);
}

bool SaveProfile() {
    if (!gProfile.loaded || !gProfile.writable || gPreferences == nullptr ||
        gDokoSettings == nullptr || gSchafSettings == nullptr)
        return false;
    // The rules as the player chose them, also those a running deal still waits to take up.
    const DokoSettings rules = gDokoGame != nullptr ? gDokoGame->ChosenRules() : *gDokoSettings;
    return WriteProfileFile(gProfile.path, gPreferences->data, rules, *gSchafSettings);
}
