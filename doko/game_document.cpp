/*
 * Saves a game together with its organizer and preferences in one file, and loads it so that a
 * refused file leaves the running game as it was. Both directions keep one order: version, header,
 * block of the game kind, organizer block, preferences image; a change on one side needs the same
 * change on the other. Loading reads and checks all parts into staged objects, has memory
 * prepared, and only then commits them one after another. Attach must come first, because it
 * supplies the game blocks and preferences that both directions use.
 */
#include "doko/game_document.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "doko/score_list.h"
#include "records/organizer_access.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/byte_reader.h"
#include "toolbox/file_backend.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"

GameDocument* gGameDocument = nullptr;

namespace {

// Seats run from 0 to 3, and -1 stands for none.
bool SeatOrNone(int value) { return value >= -1 && value <= 3; }

// The file's name for a message; the folders would only crowd it.
std::string FileNameOf(const std::string& path) {
    // Either separator counts, whichever comes last: a/b\c gives c.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The preferences image of a file, checked as the profile's is.
class StagedPreferences final : public StagedBlock {
public:
    // Repairs a private copy, so the target stays untouched until Commit. Bad values here are
    // repaired without a message instead of refusing the file, unlike those in the header.
    StagedPreferences(Preferences* target, const PreferencesImage& image) : target_(target) {
        check_.data = image;
        RepairReport report;
        check_.Repair(report);
    }
    void Commit() override {
        if (target_ == nullptr)
            return;
        target_->data = check_.data;
        // Only the data was copied from the staged object, so the live one has to validate itself.
        target_->Validate();
    }

private:
    Preferences* target_;
    Preferences check_;
};

// Owns the organizer's load until it is committed, or drops it when the file is refused. With no
// organizer running, Commit does nothing.
class StagedOrganizer final : public StagedBlock {
public:
    StagedOrganizer(OrganizerAccess* organizer, std::unique_ptr<OrganizerLoad> load)
        : organizer_(organizer), load_(std::move(load)) {}
    void Commit() override {
        if (organizer_ != nullptr)
            organizer_->CommitLoad(*load_);
    }

private:
    OrganizerAccess* organizer_;
    std::unique_ptr<OrganizerLoad> load_;
};

}  // namespace

GameDocument::~GameDocument() {
    if (fileOpen_ != 0)
        DataFile::Close();
}

// The blocks and preferences are kept as plain pointers and not freed here, so they must outlive
// the document.
void GameDocument::Attach(GameFileBlock* skat, GameFileBlock* doko, GameFileBlock* schaf,
                          Preferences* preferences) {
    InitObject();
    fileOpen_ = 0;
    version_ = kGameFileVersion;
    skat_ = skat;
    doko_ = doko;
    schaf_ = schaf;
    preferences_ = preferences;
    dataHandle_ = nullptr;
    header_ = DocumentHeader{};
    // Zero is a valid game kind, seat and phase, so after the zeroed header each of these needs -1
    // for none.
    header_.gameKind = -1;
    header_.declarerSeat = -1;
    std::fill(std::begin(header_.trickLeaders), std::end(header_.trickLeaders), int16_t(-1));
    header_.savedPhase = -1;
    reserved_ = 0;
}

// The game kind must be set first, since it decides how much is read from cards: 32 bytes for
// Skat, 48 otherwise. The recorded tricks are wiped because they belong to the former deal.
void GameDocument::StoreDeal(const uint8_t* cards) {
    if (header_.gameKind == kDocumentSkat) {
        std::copy_n(cards, 32, header_.deal);
        for (int t = 0; t < 10; ++t)
            std::fill_n(header_.tricks[t], 3, uint8_t(0));
        return;
    }
    std::copy_n(cards, 48, header_.deal);
    for (auto& trick : header_.tricks)
        std::fill(std::begin(trick), std::end(trick), uint8_t(0));
}

void GameDocument::SetBidRecord(const uint8_t* bytes) { std::copy_n(bytes, 6, header_.bidRecord); }

void GameDocument::SetSkatCards(int card1, int card2) {
    header_.skatCards[0] = uint8_t(card1);
    header_.skatCards[1] = uint8_t(card2);
}

void GameDocument::SetTrickEntry(int trick, const uint8_t* cards, int leader) {
    // The leader of trick t is kept at place t, so only tricks 1 to 11 fit.
    if (trick < 1 || trick > 11)
        return;
    // Rows count from 0 but leaders from 1: trick 4 goes to tricks[3] and trickLeaders[4].
    std::copy_n(cards, 3, header_.tricks[trick - 1]);
    header_.trickLeaders[trick] = int16_t(leader);
}

// ---- Writing ----

GameFileBlock* GameDocument::BlockOfKind(int kind) const {
    switch (kind) {
    case kDocumentSkat: return skat_;
    case kDocumentDoppelkopf: return doko_;
    case kDocumentSchafkopf: return schaf_;
    // An unknown kind and a block that was not attached both end as null. WriteGame then leaves
    // the block out, while LoadGameBytes refuses a file that names such a kind.
    default: return nullptr;
    }
}

// The document is itself a DataFile, so this writes to the file it holds open; SaveGameFile writes
// to the one SaveAtomically hands in.
bool GameDocument::WriteGame() { return WriteGame(*this); }

bool GameDocument::WriteGame(DataFile& file) {
    // The organizer's tables first: a result it books now is also the game's.
    OrganizerAccess* organizer = CurrentOrganizer();
    if (organizer != nullptr)
        organizer->CollectTableResults();
    // The header is written as it lies in memory, so a change to the layout of DocumentHeader
    // changes the file format.
    if (!WriteBytes(file, &version_, 4) || !WriteBytes(file, &header_, int32_t(sizeof header_)))
        return false;
    // Kind -1 writes no block, and the reader skips it on the same value.
    if (GameFileBlock* block = BlockOfKind(header_.gameKind))
        if (!block->WriteGameBlock(file))
            return false;
    if (organizer != nullptr) {
        if (!organizer->WriteGameBlock(file))
            return false;
    } else {
        // Without an organizer its block is that of one that never started.
        if (!WriteOrganizerBlock(file, OrganizerBlock{}, OrganizerLists{}))
            return false;
    }
    // Written even without preferences, because the reader expects this record at the end of the
    // file.
    PreferencesImage image{};
    if (preferences_ != nullptr)
        image = preferences_->data;
    return WriteBytes(file, &image, int32_t(sizeof image));
}

SaveOutcome GameDocument::SaveGameFile(const std::string& path, int phase) {
    // Set before writing, since the phase travels in the header; it stays changed when the save
    // fails.
    header_.savedPhase = int16_t(phase);
    SaveOutcome outcome = SaveAtomically(path, [this](DataFile& file) { return WriteGame(file); });
    if (outcome.ok) {
        // Taken over only after success, so a failed save under a new name leaves SaveAs on the
        // earlier file.
        targetPath_ = path;
        fileOpen_ = 1;
    }
    return outcome;
}

// Writes over the file of the last successful save. Without one it answers false and shows
// nothing, whereas a failed write shows an alert. The second argument is unused.
bool GameDocument::SaveAs(int phase, int) {
    if (targetPath_.empty())
        return false;
    const SaveOutcome outcome = SaveGameFile(targetPath_, phase);
    if (!outcome.ok)
        ShowSaveFailure(outcome);
    return outcome.ok;
}

void GameDocument::ShowSaveFailure(const SaveOutcome& outcome) {
    std::string text = outcome.error;
    // An outcome without its own text gets the short-write text, so that the alert still gives a
    // reason.
    if (text.empty())
        text = IndString(kSessionTextList, kShortWriteIndex);
    ShowStopAlert(kSessionTextList, kSaveFailedIndex, text.c_str());
}

OSErr GameDocument::OpenFile(const char* name, FileAccess access) {
    const OSErr error = DataFile::OpenFile(name, access);
    if (error == kFileNoError)
        fileOpen_ = 1;
    return error;
}

OSErr GameDocument::Close() {
    if (fileOpen_ == 0)
        return kFileNoError;
    // Lowered before closing, so that neither a second call nor the destructor closes again, even
    // if this close reports an error.
    fileOpen_ = 0;
    return DataFile::Close();
}

// ---- Reading ----

bool GameDocument::HeaderIsSound(const DocumentHeader& h) {
    // Deal places accept 33, one value more than the tricks and skat cards below; 0 passes in all
    // of them.
    const auto cardOrPlace = [](uint8_t card) { return card <= 33; };
    if (!std::all_of(std::begin(h.deal), std::end(h.deal), cardOrPlace))
        return false;
    for (const auto& trick : h.tricks)
        if (!std::all_of(std::begin(trick), std::end(trick), [](uint8_t card) { return card <= 32; }))
            return false;
    if (!std::all_of(std::begin(h.trickLeaders), std::end(h.trickLeaders), SeatOrNone))
        return false;
    // These ranges matter before anything else is read: the kind selects the block, and the phase
    // is passed on to it.
    return h.gameKind >= -1 && h.gameKind <= 2 && (h.complete == 0 || h.complete == 1) &&
           h.savedPhase >= -1 && h.savedPhase <= 10 && SeatOrNone(h.declarerSeat) &&
           h.skatCards[0] <= 32 && h.skatCards[1] <= 32;
}

// Reads in file order and returns at the first fault. It works on a local header, so header_ keeps
// describing the running game until every part has passed.
GameFileFault GameDocument::LoadGameBytes(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    int32_t version = 0;
    DocumentHeader header;
    // Bytes too few for version and header count as no game file, not as one cut short.
    if (bytes.size() < 4 + sizeof header || !in.ReadRecord(version))
        return GameFileFault::NotAGameFile;
    // Any other number at the start that a version could be is taken for
    // one; text or random bytes read as a huge or negative number.
    if (version != kGameFileVersion)
        return version > 0 && version < kLastPlausibleVersion ? GameFileFault::OtherVersion
                                                              : GameFileFault::NotAGameFile;
    if (!in.ReadRecord(header) || !HeaderIsSound(header))
        return GameFileFault::GameRecord;

    // The table plays the document's game: a file of another game would
    // switch the document under it, and the next save would lose the game
    // at the table.
    if (header.gameKind != -1 && header.gameKind != header_.gameKind)
        return GameFileFault::OtherGameKind;
    // Stays null for a file without a game, which is why it is tested again before Prepare and
    // Commit.
    std::unique_ptr<StagedBlock> game;
    if (header.gameKind != -1) {
        GameFileBlock* block = BlockOfKind(header.gameKind);
        if (block == nullptr)
            return GameFileFault::OtherGameKind;
        // Preset so that a block answering null without naming a cause still yields a fault
        // instead of None.
        GameFileFault fault = GameFileFault::CutShort;
        game = block->ReadGameBlock(in, header.savedPhase, fault);
        if (!game)
            return fault;
        // A file without a deal that names its card play or its reservation
        // round (a series saved before its first game names the card play)
        // opens before the first deal: there are no cards to deal again.
        const auto& round = kSavedInReservationRound;
        if (game->HoldsNoDeal() && (header.savedPhase == kSavedInCardPlay ||
                                    std::find(std::begin(round), std::end(round), header.savedPhase) != std::end(round)))
            header.savedPhase = kSavedBeforeTheFirstDeal;
    }
    OrganizerAccess* const running = CurrentOrganizer();
    OrganizerLoadFault organizerFault = OrganizerLoadFault::None;
    // The block is read even when no organizer runs, because the preferences lie behind it and the
    // reader has to get past it.
    std::unique_ptr<OrganizerLoad> organizer =
        running != nullptr
            ? running->ReadGameBlock(in, organizerFault)
            : ReadOrganizerBlock(in, kOrganizerDoppelkopf, ResultRecordFits, organizerFault);
    if (!organizer)
        return organizerFault == OrganizerLoadFault::OtherGameKind ? GameFileFault::OtherGameKind
               : organizerFault == OrganizerLoadFault::NoMemory    ? GameFileFault::NoMemory
                                                                   : GameFileFault::Organizer;
    PreferencesImage image;
    if (!in.ReadRecord(image))
        return GameFileFault::Preferences;
    // Leftover bytes mean the parts did not have the sizes they were read with, so the file is
    // refused just like one that ends early.
    if (!in.AtEnd())
        return GameFileFault::CutShort;

    StagedOrganizer stagedOrganizer(running, std::move(organizer));
    StagedPreferences stagedPreferences(preferences_, image);
    // The last point at which the file can be refused. Commit returns nothing and so cannot report
    // a failure; whatever may run out of memory belongs in Prepare.
    if ((game && !game->Prepare()) || !stagedOrganizer.Prepare())
        return GameFileFault::NoMemory;
    header_ = header;
    if (game)
        game->Commit();
    stagedOrganizer.Commit();
    stagedPreferences.Commit();
    return GameFileFault::None;
}

GameFileFault GameDocument::LoadGameFile(const std::string& path, bool quiet) {
    std::vector<uint8_t> bytes;
    std::string systemText;
    GameFileFault fault = GameFileFault::None;
    {
        // Lives only in this inner scope, so the file is done with before its bytes are
        // interpreted or an alert appears.
        DataFile file;
        if (file.OpenForReading(path.c_str(), DataFile::kNotOpened) != kFileNoError) {
            fault = GameFileFault::CannotOpen;
            // Fetched right after the failure, before another file operation can replace it.
            systemText = CurrentFileBackend().LastErrorText();
        } else {
            const int64_t size = file.Size();
            // Checked before the buffer is sized, so an oversized file is not pulled into memory.
            // The limit must also fit in 32 bits, because the read below takes such a count.
            if (size < 0 || size > kMaxGameFileSize) {
                fault = size < 0 ? GameFileFault::CannotOpen : GameFileFault::NotAGameFile;
                systemText = CurrentFileBackend().LastErrorText();
            } else {
                bytes.resize(size_t(size));
                if (file.ReadExact(bytes.data(), int32_t(size)) != kFileNoError) {
                    fault = GameFileFault::CutShort;
                }
            }
        }
    }
    if (fault == GameFileFault::None)
        fault = LoadGameBytes(bytes);
    // An opened file never becomes the target of a later save: only a save
    // names the file that is written over.
    if (fault == GameFileFault::None) {
        fileOpen_ = 1;
    } else if (!quiet) {
        // quiet drops only the alert; the fault is returned either way.
        ShowLoadFailure(path, fault, systemText);
    }
    return fault;
}

void GameDocument::ShowLoadFailure(const std::string& path, GameFileFault fault,
                                   const std::string& systemText) {
    // The fault's number is itself the index of its text, so GameFileFault and the text list must
    // keep the same order.
    std::string reason = IndString(kSessionTextList, int(fault));
    if (fault == GameFileFault::CannotOpen && !systemText.empty()) {
        // The system's own words are more exact than the general text. A missing full stop is
        // added: "Access denied" becomes "Access denied."
        reason = systemText;
        if (reason.back() != '.')
            reason += '.';
    }
    const std::string text =
        ComposeAlertText2(kSessionTextList, kLoadRefusedIndex, FileNameOf(path), reason);
    AlertRequest request{AlertKind::Stop, kSessionTextList, kLoadRefusedIndex, text, {}};
    CurrentAlertSink().Show(request);
}

// Reads a number stored in the opposite byte order: the bytes 01 02 reach memory as 02 01, which a
// little-endian machine takes as 258. On failure out is left alone.
bool GameDocument::ReadSwapped(void* out, int count) {
    if (count != 2 && count != 4)
        return false;
    uint8_t bytes[4];
    if (ReadExact(bytes, count) != kFileNoError)
        return false;
    std::reverse(bytes, bytes + count);
    std::memcpy(out, bytes, size_t(count));
    return true;
}

// Expects a 4-byte length followed by that many bytes; a length of 0 is valid and skips the second
// read.
bool GameDocument::ReadSizedHandle(Handle* handle) {
    int32_t length = 0;
    if (ReadExact(&length, 4) != kFileNoError)
        return false;
    // The length comes from the file: it must fit in the file before
    // anything is allocated, and the handle changes only once all was read.
    const int64_t size = Size();
    // The comparison uses the size of the whole file, not what remains. At the start of a 100-byte
    // file a length of 98 passes here, but only 96 bytes follow, so the read below refuses it.
    if (length < 0 || size < 0 || length > size || length > kMaxStoredHandle)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (length > 0 && ReadExact(bytes.data(), length) != kFileNoError)
        return false;
    // Resizes the caller's handle if there is one; otherwise the caller receives a new one and has
    // to dispose of it.
    Handle target = *handle != nullptr ? SetHandleSize(*handle, length) : NewHandle(length);
    if (target == nullptr)
        return false;
    *handle = target;
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(target));
    return true;
}
