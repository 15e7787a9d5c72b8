// Fuzz target of the profile reader: whatever a profile file holds, reading
// it (with the repair of every image), writing it and reading it again must
// change nothing the second time, and bytes after the three images stay.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/profile_image.h"
#include "shell/profile.h"
#include "tools/fuzz/fuzz_program.h"

namespace {

constexpr char kPath[] = "quarnel.prf";

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "profile fuzz: %s\n", what);
    std::abort();
}

struct Images {
    Images() {
        Preferences defaults;
        defaults.SetDefaults();
        preferences = defaults.data;
        DokoSettings::SetDefaults(doko);
        SchafSettings::SetDefaults(schaf, true);
    }
    PreferencesImage preferences{};
    DokoSettings doko{};
    SchafSettings schaf{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpFuzzProcess();
    MemoryFileBackend& files = FreshFiles();
    files.files[kPath].assign(data, data + size);

    Images first;
    if (ReadProfileFile(kPath, first.preferences, first.doko, first.schaf).status != ProfileStatus::Loaded)
        return 0;
    if (!WriteProfileFile(kPath, first.preferences, first.doko, first.schaf))
        Finding("the profile could not be written");
    const std::vector<uint8_t>& written = files.files[kPath];
    if (written.size() != size || std::memcmp(written.data() + kProfileSize, data + kProfileSize,
                                              size - kProfileSize) != 0)
        Finding("the bytes after the images were not kept");

    Images second;
    const ProfileLoadResult again = ReadProfileFile(kPath, second.preferences, second.doko, second.schaf);
    if (again.status != ProfileStatus::Loaded || !again.repairs.Empty() || again.firstCharacterRaised)
        Finding("the written profile needed repairs when read again");
    if (ComposeProfile(first.preferences, first.doko, first.schaf) !=
        ComposeProfile(second.preferences, second.doko, second.schaf))
        Finding("the profile changed when read again");
    return 0;
}
