#pragma once
// DokoGame: the Doppelkopf session as the program holds it from start-up to
// the end, with the hooks that keep the game document up to date (each new
// deal, the end of each game) and its block of the game file.

#include <functional>
#include <memory>

#include "doko/doko_session.h"
#include "doko/game_file.h"

class GameDocument;

class DokoGame : public DokoSession, public GameFileBlock {
public:
    DokoGame() = default;

    // Keeps the document, creates the computer player and hands the document
    // the score list. The statistics are the human's: a table of four
    // computer seats starts without them.
    void AttachDocument(Preferences* preferences, DokoSettings* rules, GameDocument* document,
                        bool statistics = true);

    // ---- Overrides ----
    // The game file's name when one is open, else "..."; at most 255 characters.
    void GetTitle(char* buffer) override;
    void NewGame(bool replay) override;
    void GameFinished() override;
    // The document keeps the list the game plays with.
    void SetScoreList(Handle list) override;

    // ---- The game file ----
    bool WriteGameBlock(DataFile& file) override;
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) override;

    GameDocument* Document() const { return document_; }

protected:
    GameDocument* document_ = nullptr;
};

// The session's part of a four-seat block, shared with Schafkopf: the score
// list, the rules (Doppelkopf only), the deal state, the Doppelkopf state and
// the computer player with its histories.
bool WriteSessionParts(DataFile& file, DokoSession& session, bool withRules);
// Reads them for the session; with the document given, it takes the new
// score list as its data handle.
// A game other than Doppelkopf gives the check of its own state and an
// engine of its own to check the computer player's block with.
struct SessionChecks {
    std::function<bool(const DokoState&)> state;  // empty: the Doppelkopf state's
    EngineBase* checker = nullptr;                // null: a Doppelkopf player
    bool parties = true;                          // the parties kept as the Doppelkopf player keeps them
    // The game's own check of the computer player's block against the deal; empty: none.
    std::function<bool(const DealState&, const EngineBlock&)> play;
};
// savedPhase is the table phase the file was saved in: a game saved in its
// card play, its reservations settled, is played on.
std::unique_ptr<StagedBlock> ReadSessionParts(ByteReader& in, DokoSession& session, bool withRules,
                                              GameDocument* document, int savedPhase, GameFileFault& fault,
                                              const SessionChecks& checks = {});

// The Doppelkopf game object, made at start-up and kept for the whole run.
extern DokoGame* gDokoGame;

// Checks of the session's stored records, as a game file brings them.
bool DealStateIsSound(const DealState& deal);
bool DokoStateIsSound(const DokoState& state);
// The session's hands hold the same cards as the computer player's.
bool HandsAgree(const DealState& deal, const EngineBlock& engine);
// The session's turn agrees with the trick on the table: a pending collect
// of the trick, and a computer seat's turn stopped for its announcement;
// tricks is the number a game of the deal has.
bool TurnAgreesWithTrick(const DealState& deal, const EngineBlock& engine, int tricks);
