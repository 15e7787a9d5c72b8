/*
 * Opens the card-set libraries named in a string list, then one room library, and serves pictures
 * from the selected set. Init has to run first: it clears the catalogue, fills the arrays of
 * handles, names and kinds under a common index, and finishes with the room library. Selecting a
 * set only stores its index; the next picture request makes that library the card source, and
 * gGermanSuits changes only when RefreshSuitStyle is called. The picture service at the end passes
 * set and picture requests to gCardSets and copes with its being null.
 */
#include "media/card_sets.h"

#include <cstdlib>
#include <cstring>

#include "program/game_kind.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/quit.h"
#include "toolbox/string_lists.h"

uint8_t gGermanSuits = 0;
CardSetLibraries* gCardSets = nullptr;

namespace {

constexpr int kGeneralList = 1000;
constexpr int kNoCardSetAlert = 255;    // "Please insert the CD-ROM. ..."
constexpr int kNoRoomLibraryAlert = 261;
constexpr std::size_t kMaxLibraryNameLength = 32;
constexpr const char* kExtensionFolder = "extensin\\";

// Text that does not start with a number gives 0, not kNoCardSetKind; only empty text means that
// the set has no kind.
int KindFromText(const std::string& text) {
    if (text.empty())
        return kNoCardSetKind;
    return int(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

// --- CardSetCatalog --------------------------------------------------------

bool CardSetCatalog::Init(Preferences* preferences, int, int) {
    InitObject();
    preferences_ = preferences;
    count_ = 0;
    current_ = 0;
    // The zeroes matter later: CardSetLibraries::Init copies at most 33 characters into a name and
    // relies on the last byte already being 0.
    names_ = {};
    kinds_.fill(kNoCardSetKind);
    return true;
}

PictureHandle CardSetCatalog::GetCardPicture(int id) { return GetResource(kPictureType, id); }

const char* CardSetCatalog::DisplayName(int index) const {
    return index >= 0 && index < count_ ? names_[index].data() : "";
}

int CardSetCatalog::Kind(int index) const {
    return index >= 0 && index < count_ ? kinds_[index] : kNoCardSetKind;
}

// A refused index leaves the earlier choice in place. No library is touched here, and the suit
// style has to be refreshed separately.
bool CardSetCatalog::SelectCardSet(int index) {
    if (index < 0 || index >= count_)
        return false;
    current_ = int16_t(index);
    return true;
}

// --- RoomCatalog -------------------------------------------------------------

void RoomCatalog::SelectRoom(int16_t* menuIndex) {
    // The correction is written through the pointer, so the caller's menu index changes too.
    if (*menuIndex > 6)
        *menuIndex = 2;
    roomGroup_ = 0;
    const int zeroBased = (*menuIndex - 1) % 6;
    // The remainder of a negative number is negative or zero in C++, hence the added 6. Index 0
    // gives -1, then 5, then room 6; index 6 gives 5, then 11 % 6 = 5, and also room 6.
    roomNumber_ = int16_t((zeroBased + 6) % 6 + 1);  // 1 to 6 for any index
    roomBytes_[0] = roomBytes_[1] = 0;
    roomValue_ = 0;
}

// --- CardSetLibraries --------------------------------------------------------

CardSetLibraries::CardSetLibraries(LibraryAccess& access, LibraryFolders folders)
    : access_(access), folders_(std::move(folders)) {}

CardSetLibraries::~CardSetLibraries() {
    // Both picture sources are detached before the closing starts, so neither still refers to a
    // library that has been closed.
    access_.UseAsCardLibrary(nullptr);
    access_.UseAsRoomLibrary(nullptr);
    for (LibraryHandle& library : libraries_) {
        if (library)
            access_.Close(library);
        library = nullptr;
    }
    if (roomLibrary_)
        access_.Close(roomLibrary_);
}

// Full paths only, in the order data folder, program folder (where the
// system's own search would start), installation medium: a library is never
// taken from the current folder or the PATH.
LibraryHandle CardSetLibraries::OpenFirst(const std::string& name) {
    std::string candidates[3];
    int n = 0;
    if (!folders_.dataFolder.empty())
        candidates[n++] = folders_.dataFolder + name;
    if (!folders_.programFolder.empty())
        candidates[n++] = folders_.programFolder + name;
    if (!folders_.mediumRoot.empty())
        candidates[n++] = folders_.mediumRoot + kExtensionFolder + name;
    for (int i = 0; i < n; ++i) {
        // Comparing with the previous candidate is enough to avoid a second attempt at the same
        // path when the data and program folders are equal, since those two are neighbours in the
        // list.
        if (i > 0 && candidates[i] == candidates[i - 1])
            continue;  // the data folder is the program folder
        if (LibraryHandle library = access_.Open(candidates[i]))
            return library;
    }
    return nullptr;
}

bool CardSetLibraries::Init(Preferences* preferences, int a, int b) {
    CardSetCatalog::Init(preferences, a, b);
    for (int n = 0; n < kMaxCardSets; ++n) {
        std::string name = IndString(kCardLibraryNameList, n);
        if (name.empty())
            break;
        if (name.size() > kMaxLibraryNameLength)
            name.resize(kMaxLibraryNameLength);
        LibraryHandle library = OpenFirst(name);
        // A library that cannot be opened leaves no gap. If names 0 and 2 open and name 1 does
        // not, the sets get indexes 0 and 1, so a set's index is not its place in the name list.
        if (library == nullptr)
            continue;
        const int k = count_++;
        libraries_[k] = library;
        std::string display = access_.ReadString(library, kCardSetNameString);
        std::strncpy(names_[k].data(), display.c_str(), kCardSetNameSize - 1);
        kinds_[k] = int16_t(KindFromText(access_.ReadString(library, kCardSetKindString)));
    }
    if (count_ == 0) {
        ShowStopAlert(kGeneralList, kNoCardSetAlert, "");
        RequestQuit();
        return false;
    }
    return LoadRoomLibrary();
}

bool CardSetLibraries::LoadRoomLibrary() {
    // Skat is played in rooms set for three, the other games in rooms for four.
    roomLibrary_ = OpenFirst(RoomLibraryName(GetGameKind()));
    if (roomLibrary_ == nullptr) {
        ShowStopAlert(kGeneralList, kNoRoomLibraryAlert, "");
        RequestQuit();
        return false;
    }
    access_.UseAsRoomLibrary(roomLibrary_);
    return true;
}

LibraryHandle CardSetLibraries::Library(int index) const {
    return index >= 0 && index < count_ ? libraries_[index] : nullptr;
}

PictureHandle CardSetLibraries::GetCardPicture(int id) {
    // Set again before every lookup, because the picture id alone does not say which set it
    // belongs to; this is where a new selection takes effect.
    access_.UseAsCardLibrary(Library(current_));
    return GetResource(kPictureType, id);
}

bool CardSetLibraries::RefreshSuitStyle() {
    if (current_ < 0)
        return false;
    // With no sets loaded the library is null, the marker stays empty, and the style falls back to
    // 0 while the call still returns true.
    const LibraryHandle library = Library(current_);
    std::string marker = library ? access_.ReadString(library, kGermanSuitsString) : std::string();
    gGermanSuits = marker.empty() ? 0 : 1;
    return true;
}

// --- free functions ----------------------------------------------------------

bool InGroupA(int kind) {
    // The language decides between kinds 10 and 7: with gEnglishLanguage set, 10 belongs to the
    // group and 7 does not, otherwise the reverse. The one left out is not in group B either.
    return kind == 6 || kind == 8 || kind == 11 || kind == (gEnglishLanguage ? 10 : 7);
}

bool InGroupB(int kind) { return kind == 4 || kind == 5 || kind == 9 || kind == 13; }

const char* RoomLibraryName(int gameKind) { return gameKind == 0 ? "Roompix3.dll" : "Roompix4.dll"; }

namespace {

// Keeps no state and looks at gCardSets on each call that needs it, so it can be installed before
// the manager exists. Until then there are 0 sets, no picture, and selecting does nothing.
class LibraryCardPictures final : public CardPictureServices {
public:
    int CardSetCount() override { return gCardSets ? gCardSets->CardSetCount() : 0; }
    void SelectCardSet(int index) override {
        if (gCardSets)
            gCardSets->SelectCardSet(index);
    }
    bool HasFullSizeCards() override { return gCardSets && gCardSets->HasFullSizeCards(); }
    bool HasAllCardSizes() override { return gCardSets && gCardSets->HasAllCardSizes(); }
    void RefreshSuitStyle() override {
        if (gCardSets)
            gCardSets->RefreshSuitStyle();
    }
    PictureHandle LoadPicture(int id) override {
        return gCardSets ? gCardSets->GetCardPicture(id) : nullptr;
    }
    void ReleasePicture(PictureHandle picture) override {
        ReleaseResourceHandle(picture, kPictureKind);
    }
    Rect PictureFrame(PictureHandle picture) override {
        Rect frame;
        GetPictureFrame(picture, &frame);
        return frame;
    }
};

}  // namespace

CardPictureServices& CardSetPictureServices() {
    // Built on the first call and kept until the program ends, so the pointer that is installed
    // below stays valid.
    static LibraryCardPictures services;
    return services;
}

void InstallCardPictureServices() { SetCardPictureServices(&CardSetPictureServices()); }
