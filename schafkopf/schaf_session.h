#pragma once
// The Schafkopf session as far as this program needs it: it is made and set
// up at start-up, deals the 32-card Schafkopf deck, answers its series rules
// from the Schafkopf rules record and is written into game files. Its own
// play (the calling round, the tricks, the scoring) is the Schafkopf game's.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "doko/doko_game.h"
#include "doko/doko_session.h"
#include "doko/game_file.h"

struct SchafSettings;
class GameDocument;

#pragma pack(push, 2)

// The Schafkopf session's own fields as game files keep them.
struct SchafSessionFields {
    int16_t firstCaller;  // -1 none
    GameWish chosenGame;
    int16_t reserved;
};
static_assert(sizeof(SchafSessionFields) == 12);

// The Schafkopf computer player's own fields after the engine part.
struct SchafPlayerFields {
    uint8_t bytes[356];
};
static_assert(sizeof(SchafPlayerFields) == 356);

#pragma pack(pop)

// The Schafkopf computer player: an engine object bound to the Doppelkopf
// rules record like every computer player, with the Schafkopf record beside it.
class SchafPlayer final : public DokoStrategy1 {
public:
    SchafPlayerFields fields{};
    SchafSettings* schafRules = nullptr;
};

inline constexpr int kSchafCardsPerHand = 8;

class SchafSession : public DokoSession {
public:
    SchafSession();

    // Creates the Schafkopf computer player and binds both rules records.
    virtual void CreateSchafPlayer(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                                   bool statistics);

    // ---- Overrides ----
    bool IsOpenEndedSession() override;  // by the Schafkopf end rule
    bool ScoresByPoints() override { return false; }
    void NewGame(bool replay) override;  // the 32-card deal

    SchafSettings* SchafRules() const { return schafRules_; }
    SchafSessionFields& OwnFields() { return own_; }
    SchafPlayer& SchafComputer() { return static_cast<SchafPlayer&>(*player_); }

protected:
    SchafSettings* schafRules_ = nullptr;
    SchafSessionFields own_{};
};

// The start-up object: the Schafkopf session with the game-document link.
class SchafGame final : public SchafSession, public GameFileBlock {
public:
    void AttachDocument(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                        GameDocument* document);

    void GetTitle(char* buffer) override;
    void NewGame(bool replay) override { SchafSession::NewGame(replay); }  // records nothing
    void EndTrick() override;

    bool WriteGameBlock(DataFile& file) override;
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, GameFileFault& fault) override;

private:
    GameDocument* document_ = nullptr;
};

// The Schafkopf game object, made at start-up and kept for the whole run.
extern SchafGame* gSchafGame;
