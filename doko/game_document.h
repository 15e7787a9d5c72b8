#pragma once
// The game document: the record of the running game (the deal, the game, the
// tricks, whether the game is complete) and the game file. A file holds the
// format version, the document header, the block of the current game, the
// organizer's block and the preferences image, all little-endian.
//
// Saving never destroys an earlier save: the file is written to a temporary
// file beside it, flushed, and only then put in its place. Opening reads the
// same format back; a file is checked whole (every length and count against
// what is left of it) before anything of the running game changes, and a
// file that fails any check is refused with a message.
//
// The Windows document adds the file dialogs on top of this portable core.

#include <cstddef>
#include <cstdint>
#include <string>

#include "doko/game_file.h"
#include "toolbox/atomic_save.h"
#include "toolbox/data_file.h"

class Preferences;

inline constexpr int32_t kGameFileVersion = 114;
// A number at the start of a file from this one on is no version of a game file.
inline constexpr int32_t kLastPlausibleVersion = 1000;

#pragma pack(push, 2)

// The running game as the document records it.
struct DocumentHeader {
    uint8_t deal[48];          // four hands of 12 (32 cards for Skat)
    int16_t gameType;          // Skat
    uint8_t bidRecord[6];      // Skat: a long and a word
    int16_t declarerSeat;      // -1 none
    uint8_t skatCards[2];      // the two cards laid away (Skat)
    uint8_t tricks[12][4];     // the cards of each trick
    int16_t trickLeaders[12];  // -1 none
    int16_t savedPhase;        // the table phase when saved, -1 before the first save
    int16_t complete;          // 1 once the game has finished
    int16_t gameKind;          // 0 Skat, 1 Doppelkopf, 2 Schafkopf, -1 not set
};
static_assert(offsetof(DocumentHeader, gameType) == 48);
static_assert(offsetof(DocumentHeader, declarerSeat) == 56);
static_assert(offsetof(DocumentHeader, skatCards) == 58);
static_assert(offsetof(DocumentHeader, tricks) == 60);
static_assert(offsetof(DocumentHeader, trickLeaders) == 108);
static_assert(offsetof(DocumentHeader, savedPhase) == 132);
static_assert(offsetof(DocumentHeader, complete) == 134);
static_assert(offsetof(DocumentHeader, gameKind) == 136);
static_assert(sizeof(DocumentHeader) == 138);

#pragma pack(pop)

inline constexpr int kDocumentSkat = 0;
inline constexpr int kDocumentDoppelkopf = 1;
inline constexpr int kDocumentSchafkopf = 2;

// The largest game file that is read at all.
inline constexpr int64_t kMaxGameFileSize = 64 * 1024 * 1024;

class GameDocument : public ByteSwapDataFile {
public:
    GameDocument() = default;
    ~GameDocument() override;  // closes the file

    // ---- Set-up and the running game ----
    virtual void Attach(GameFileBlock* skat, GameFileBlock* doko, GameFileBlock* schaf,
                        Preferences* preferences);
    virtual void SetGameKind(int kind) { header_.gameKind = int16_t(kind); }
    virtual void CopyHeaderFrom(const GameDocument& other) { header_ = other.header_; }
    virtual void SetComplete(bool complete) { header_.complete = complete ? 1 : 0; }
    virtual void SetGameType(int type) { header_.gameType = int16_t(type); }
    // Skat: the first 32 cards; the four-seat games: all 48. The tricks are cleared.
    virtual void StoreDeal(const uint8_t* cards);
    virtual void SetBidRecord(const uint8_t* bytes);  // 6 bytes
    virtual void SetDeclarerSeat(int seat) { header_.declarerSeat = int16_t(seat); }
    virtual void SetSkatCards(int card1, int card2);
    // Skat: the three cards of a trick (1 to 11) and its leader.
    virtual void SetTrickEntry(int trick, const uint8_t* cards, int leader);
    virtual void SetDataHandle(Handle handle) { dataHandle_ = handle; }

    // ---- Files ----
    // Saves to the file name given earlier (SetTargetPath or the last save or
    // open); false without one. A failure is reported with the system's text.
    virtual bool SaveAs(int phase, int unused = 0);
    // The Windows document asks for a file with its dialog; here there is none.
    virtual bool Open(int /*unused*/) { return false; }
    OSErr OpenFile(const char* name, FileAccess access) override;
    OSErr Close() override;

    // Writes the whole game into an open data file; false at the first short write.
    bool WriteGame();
    bool WriteGame(DataFile& file);

    // The portable core of Save: writes the game to the path through a
    // temporary file. On success the path becomes the document's file.
    SaveOutcome SaveGameFile(const std::string& path, int phase);
    // Reads a game file into the running game. A file that fails a check
    // changes nothing; the fault is shown to the user unless quiet.
    GameFileFault LoadGameFile(const std::string& path, bool quiet = false);
    // The same from bytes already read.
    GameFileFault LoadGameBytes(std::span<const uint8_t> bytes);

    // ---- Reading operations on the open file ----
    // Reads 2 or 4 bytes and reverses their order.
    bool ReadSwapped(void* out, int count);
    // A 32-bit length, then that many bytes into a new (or resized) handle;
    // a length beyond the file is refused and the handle kept.
    bool ReadSizedHandle(Handle* handle);

    // ---- State ----
    void SetTargetPath(const std::string& path) { targetPath_ = path; }
    const std::string& TargetPath() const { return targetPath_; }
    bool HasOpenFile() const { return fileOpen_ != 0; }
    const DocumentHeader& Header() const { return header_; }
    Handle DataHandle() const { return dataHandle_; }
    int32_t Version() const { return version_; }

    static void ShowSaveFailure(const SaveOutcome& outcome);
    static void ShowLoadFailure(const std::string& path, GameFileFault fault, const std::string& systemText);

private:
    GameFileBlock* BlockOfKind(int kind) const;
    static bool HeaderIsSound(const DocumentHeader& header);

    uint8_t fileOpen_ = 0;
    int32_t version_ = kGameFileVersion;
    GameFileBlock* skat_ = nullptr;
    GameFileBlock* doko_ = nullptr;
    GameFileBlock* schaf_ = nullptr;
    Preferences* preferences_ = nullptr;
    Handle dataHandle_ = nullptr;
    DocumentHeader header_{};
    uint8_t reserved_ = 0;
    std::string targetPath_;  // where Save writes
};

// The program's game document, made at start-up and kept for the whole run.
extern GameDocument* gGameDocument;

// The strings of the document's messages (string list 5200).
inline constexpr int kSessionTextList = 5200;
inline constexpr int kSaveFailedIndex = 0;
inline constexpr int kLoadRefusedIndex = 1;
inline constexpr int kShortWriteIndex = 2;
