#pragma once
// The card sets and the room pictures: resource-only libraries found by file
// name at start-up. The card-set library manager (gCardSets) loads them,
// keeps each set's display name, kind and suit style, makes the chosen set the
// source of every card picture id, and supplies the preferences' pictures.

#include <array>
#include <cstdint>
#include <string>

#include "toolbox/root_object.h"
#include "toolbox/resources.h"

class Preferences;
class CardPictureServices;

using LibraryHandle = void*;

// How the libraries are opened and read: on Windows as data files (no code
// of theirs ever runs); tests supply their own.
class LibraryAccess {
public:
    virtual ~LibraryAccess() = default;
    virtual LibraryHandle Open(const std::string& path) = 0;  // null when not there
    virtual void Close(LibraryHandle library) = 0;
    // Text id of the library's string table (Windows-1252), empty when absent.
    virtual std::string ReadString(LibraryHandle library, int id) = 0;
    // Makes the library the source of card pictures, respectively room pictures.
    virtual void UseAsCardLibrary(LibraryHandle library) = 0;
    virtual void UseAsRoomLibrary(LibraryHandle library) = 0;
    // Whether the library holds raw data (RCDATA) of this id.
    virtual bool HasRawData(LibraryHandle, int) { return false; }
};

// The folders searched, each empty or ending in a path separator.
struct LibraryFolders {
    std::string dataFolder;     // the data folder, when one is set
    std::string programFolder;  // the program's own folder
    std::string mediumRoot;     // root of the installation medium, when one was found
};

inline constexpr int kMaxCardSets = 28;
inline constexpr int kCardSetNameSize = 34;        // display names: 33 characters
inline constexpr int kCardLibraryNameList = 2600;  // file names, until the first empty one
inline constexpr int kCardSetNameString = 2620;
inline constexpr int kGermanSuitsString = 2621;
inline constexpr int kCardSetKindString = 2622;
inline constexpr int kNoCardSetKind = -1;

extern uint8_t gGermanSuits;  // the current card set shows German suits

// The card-set catalogue of the other platform, which finds sets as resource
// files in folders; none exist here, so it finds none.
class CardSetCatalog : public RootObject {
public:
    virtual bool Init(Preferences* preferences, int, int);
    virtual PictureHandle GetCardPicture(int id);

    int CardSetCount() const { return count_; }
    int CurrentSet() const { return current_; }
    const char* DisplayName(int index) const;  // "" outside the sets
    int Kind(int index) const;                 // kNoCardSetKind outside the sets
    // Makes index current when 0 <= index < count.
    bool SelectCardSet(int index);

protected:
    Preferences* preferences_ = nullptr;
    int16_t count_ = 0;
    int16_t current_ = 0;
    std::array<std::array<char, kCardSetNameSize>, kMaxCardSets> names_{};
    std::array<int16_t, kMaxCardSets> kinds_{};
};

class RoomCatalog : public CardSetCatalog {
public:
    // Rooms come from the room library here: the group is 0, an index up to 6
    // gives room number ((index - 1) mod 6) + 1, a larger index becomes 2.
    virtual void SelectRoom(int16_t* menuIndex);

    int RoomGroup() const { return roomGroup_; }
    int RoomNumber() const { return roomNumber_; }

protected:
    int16_t roomGroup_ = 0;
    int16_t roomNumber_ = 0;
    uint8_t roomBytes_[2] = {};
    int32_t roomValue_ = 0;
};

class CardSetLibraries final : public RoomCatalog {
public:
    CardSetLibraries(LibraryAccess& access, LibraryFolders folders);
    ~CardSetLibraries() override;  // frees every library it loaded
    CardSetLibraries(const CardSetLibraries&) = delete;
    CardSetLibraries& operator=(const CardSetLibraries&) = delete;

    // Loads the card-set libraries named by list 2600 and the room library.
    // False when either is missing: the stop alert was shown and the quit
    // requested.
    bool Init(Preferences* preferences, int, int) override;
    PictureHandle GetCardPicture(int id) override;

    virtual bool HasFullSizeCards() { return true; }
    // gGermanSuits := the current library has a non-empty string 2621.
    virtual bool RefreshSuitStyle();
    virtual bool HasAllCardSizes() { return true; }

    bool LoadRoomLibrary();
    LibraryHandle Library(int index) const;
    LibraryHandle RoomLibrary() const { return roomLibrary_; }

private:
    LibraryHandle OpenFirst(const std::string& name);

    LibraryAccess& access_;
    LibraryFolders folders_;
    std::array<LibraryHandle, kMaxCardSets> libraries_{};
    LibraryHandle roomLibrary_ = nullptr;
};

// The one card-set library manager, made at start-up and kept until the end.
extern CardSetLibraries* gCardSets;

// The random card-set choice of the pub's entrance: "card set A" and "B".
bool InGroupA(int kind);
bool InGroupB(int kind);

// The room library's file name for the program's game kind (0 is Skat).
const char* RoomLibraryName(int gameKind);

// Start-up (Windows): makes gCardSets over the data-file library access, loads the card
// sets and the room library and makes the current set the preferences'
// picture source. False after the stop alert and the quit request.
bool CreateCardSets(Preferences* preferences, const LibraryFolders& folders);
void DestroyCardSets();

// The preferences' pictures taken from gCardSets; installs it as theirs.
CardPictureServices& CardSetPictureServices();
void InstallCardPictureServices();
