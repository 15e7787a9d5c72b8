#include "skat/skat_session.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "doko/game_document.h"
#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/random.h"

SkatGame* gSkatGame = nullptr;

SkatSession::~SkatSession() {
    if (scoreRecord_ != nullptr)
        DisposeHandle(scoreRecord_);
}

void SkatSession::Init(Preferences* preferences, bool) {
    GameSession::Init(preferences);
    ResetScoreList();
}

void SkatSession::ApplySettings(Preferences* preferences) {
    if (preferences != nullptr)
        bidLadder_ = preferences->data.skatBidLadder;
}

void SkatSession::ResetScoreList() {
    Handle fresh = NewHandle(kSkatScoreHeadSize);
    if (fresh == nullptr) {
        CheckError(MemError());
        return;
    }
    SetScoreRecord(fresh);
}

void SkatSession::SetScoreRecord(Handle record) {
    if (scoreRecord_ != nullptr && scoreRecord_ != record)
        DisposeHandle(scoreRecord_);
    scoreRecord_ = record;
}

void SkatSession::NewGame(bool replay) {
    if (replay)
        return;
    for (int card = 1; card <= 32; ++card)
        deal_[card - 1] = uint8_t(card);
    for (int i = 31; i > 0; --i)
        std::swap(deal_[i], deal_[Random() % (i + 1)]);
    declarer_ = -1;
}

void SkatSession::SetDeclarer(int seat, bool handGame) {
    declarer_ = seat;
    handGame_ = handGame;
}

bool SkatSession::DeclareGame(int game, int, int) {
    gameType_ = game;
    return true;
}

// ---- SkatGame ----

void SkatGame::AttachDocument(Preferences* preferences, GameDocument* document, int value) {
    document_ = document;
    Init(preferences, value != 0);
    player_ = MakeEngine<SkatPlayer>();
    player_->InitEngine();
    // Every computer player reads its rules from the Doppelkopf record.
    player_->AttachSettings(gDokoSettings);
    if (document_ != nullptr)
        document_->SetDataHandle(scoreRecord_);
}

void SkatGame::NewGame(bool replay) {
    SkatSession::NewGame(replay);
    if (document_ == nullptr)
        return;
    uint8_t cards[32];
    for (int i = 0; i < 32; ++i)
        cards[i] = uint8_t(ToAnalysisCard(deal_[i]));
    document_->StoreDeal(cards);
    document_->SetComplete(false);
}

void SkatGame::SetDeclarer(int seat, bool handGame) {
    SkatSession::SetDeclarer(seat, handGame);
    if (document_ != nullptr)
        document_->SetDeclarerSeat(seat);
}

bool SkatGame::DeclareGame(int game, int card1, int card2) {
    const bool declared = SkatSession::DeclareGame(game, card1, card2);
    if (document_ != nullptr) {
        document_->SetGameType(game);
        document_->SetSkatCards(ToAnalysisCard(card1), ToAnalysisCard(card2));
    }
    return declared;
}

void SkatGame::GameFinished() {
    if (document_ != nullptr)
        document_->SetComplete(true);
}

bool SkatGame::WriteGameBlock(DataFile& file) {
    int32_t seconds = record_.secondsPlayed;
    AddElapsedSeconds(seconds);
    record_.secondsPlayed = seconds;
    return WriteBytes(file, kSkatBlockTag, sizeof kSkatBlockTag) && file.WriteHandle(scoreRecord_) &&
           WriteBytes(file, &analysis_, int32_t(sizeof analysis_)) &&
           WriteBytes(file, &record_, int32_t(sizeof record_)) && WriteEngineState(file, *player_) &&
           WriteBytes(file, &player_->fields, int32_t(sizeof(SkatPlayerFields)));
}

namespace {

// The head, then its entries: the count must fit in the record (which may
// keep room for one more entry).
bool ScoreRecordFits(std::span<const uint8_t> scores) {
    if (scores.size() < size_t(kSkatScoreHeadSize))
        return false;
    int32_t count = 0;
    std::memcpy(&count, scores.data(), sizeof count);
    return count >= 0 && int64_t(count) * kSkatScoreEntrySize <= int64_t(scores.size()) - kSkatScoreHeadSize;
}

class StagedSkatBlock final : public StagedBlock {
public:
    explicit StagedSkatBlock(SkatGame& game) : game_(game) {}
    ~StagedSkatBlock() override {
        if (newRecord_ != nullptr)
            DisposeHandle(newRecord_);
    }

    bool Read(ByteReader& in, GameFileFault& fault) {
        std::span<const uint8_t> scores;
        if (!in.TakeSized(scores, kMaxStoredHandle) || !ScoreRecordFits(scores)) {
            fault = GameFileFault::ScoreList;
            return false;
        }
        scoreRecord_.assign(scores.begin(), scores.end());
        if (!in.ReadRecord(analysis_) || !in.ReadRecord(record_) || record_.secondsPlayed < 0) {
            fault = GameFileFault::DealState;
            return false;
        }
        if (gDokoSettings != nullptr)
            rules_ = *gDokoSettings;
        if (!engine_.Read(in, &rules_, fault))
            return false;
        if (!in.ReadRecord(fields_)) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        return true;
    }
    bool Prepare() override {
        newRecord_ = NewHandle(int32_t(scoreRecord_.size()));
        if (newRecord_ == nullptr)
            return false;
        std::memcpy(newRecord_, scoreRecord_.data(), scoreRecord_.size());
        return true;
    }
    void Commit() override {
        game_.SetScoreRecord(newRecord_);
        newRecord_ = nullptr;
        game_.Analysis() = analysis_;
        game_.Record() = record_;
        if (SkatPlayer* player = game_.Player()) {
            engine_.CommitTo(*player);
            player->fields = fields_;
        }
    }

private:
    SkatGame& game_;
    std::vector<uint8_t> scoreRecord_;
    SkatAnalysis analysis_{};
    SkatSessionRecord record_{};
    DokoSettings rules_{};
    StagedEngineState engine_;
    SkatPlayerFields fields_{};
    Handle newRecord_ = nullptr;
};

}  // namespace

std::unique_ptr<StagedBlock> SkatGame::ReadGameBlock(ByteReader& in, GameFileFault& fault) {
    if (!player_) {
        fault = GameFileFault::OtherGameKind;
        return nullptr;
    }
    if (!ReadTag(in, kSkatBlockTag)) {
        fault = GameFileFault::GameRecord;
        return nullptr;
    }
    auto staged = std::make_unique<StagedSkatBlock>(*this);
    if (!staged->Read(in, fault))
        return nullptr;
    return staged;
}
