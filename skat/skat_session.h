#pragma once
// The Skat session as far as this program needs it: made at start-up, it
// serves the organizer as its main game object, holds the player names shown
// in menus and titles (through GameSession), keeps a score record and the
// seconds played, and is written into game files. Bidding, the game and its
// analysis are the Skat game's own.

#include <cstdint>
#include <memory>

#include "doko/game_file.h"
#include "doko/game_session.h"
#include "engine/strategy_core.h"
#include "toolbox/handles.h"

class GameDocument;

#pragma pack(push, 2)

// The Skat session's fields after the base fields, as game files keep them.
struct SkatSessionRecord {
    int32_t secondsPlayed;  // counted in the current Skat series
    uint8_t fields[156];
};
static_assert(sizeof(SkatSessionRecord) == 160);

// The Skat analysis record.
struct SkatAnalysis {
    uint8_t bytes[250];
};
static_assert(sizeof(SkatAnalysis) == 250);

// The Skat computer player's own fields after the engine part.
struct SkatPlayerFields {
    uint8_t bytes[240];
};
static_assert(sizeof(SkatPlayerFields) == 240);

#pragma pack(pop)

// The head of the Skat score record: entry count, game totals, won and lost
// games, list points.
inline constexpr int32_t kSkatScoreHeadSize = 40;
inline constexpr int32_t kSkatScoreEntrySize = 22;

class SkatPlayer final : public StrategyCore {
public:
    int PlayerCount() const override { return 3; }
    SkatPlayerFields fields{};
};

class SkatSession : public GameSession {
public:
    SkatSession() = default;
    ~SkatSession() override;  // frees the score record

    using GameSession::Init;
    virtual void Init(Preferences* preferences, bool flag);
    virtual int ToAnalysisCard(int card) { return card; }

    // ---- Overrides ----
    void ApplySettings(Preferences* preferences) override;  // the bid ladder
    void ResetScoreList() override;
    void NewGame(bool replay) override;  // deals the 32 cards
    void SetDeclarer(int seat, bool handGame) override;
    bool DeclareGame(int game, int card1, int card2) override;

    SkatSessionRecord& Record() { return record_; }
    SkatAnalysis& Analysis() { return analysis_; }
    Handle ScoreRecord() const { return scoreRecord_; }
    void SetScoreRecord(Handle record);
    const uint8_t* DealtCards() const { return deal_; }
    int Declarer() const { return declarer_; }
    int BidLadder() const { return bidLadder_; }
    SkatPlayer* Player() const { return player_.get(); }

protected:
    SkatSessionRecord record_{};
    SkatAnalysis analysis_{};
    Handle scoreRecord_ = nullptr;
    EnginePtr<SkatPlayer> player_;
    uint8_t deal_[32] = {};
    int declarer_ = -1;
    bool handGame_ = false;
    int gameType_ = 0;
    int bidLadder_ = 36;
};

// The start-up object: the Skat session with the game-document hooks.
class SkatGame final : public SkatSession, public GameFileBlock {
public:
    // Keeps the document, starts the session and creates the Skat computer player.
    void AttachDocument(Preferences* preferences, GameDocument* document, int value);

    void NewGame(bool replay) override;
    void SetDeclarer(int seat, bool handGame) override;
    bool DeclareGame(int game, int card1, int card2) override;
    void GameFinished() override;

    bool WriteGameBlock(DataFile& file) override;
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, GameFileFault& fault) override;

private:
    GameDocument* document_ = nullptr;
};

// The Skat game object, made at start-up and kept for the whole run.
extern SkatGame* gSkatGame;
