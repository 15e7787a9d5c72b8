#pragma once
// The Skat session: the controller of one three-player table. It owns the
// deck and the deal, the bidding state, the analysis record in which the
// computer seats evaluate and play, the Skat computer player and the score
// list, and scores each game into it. The start-up object SkatGame adds the
// game-document hooks; the organizer makes one session per table it runs.
//
// Cards given to and taken from the session are in session order (see
// skat_cards.h), seats are 0 to 2, seat 0 is the human's.

#include <cstdint>
#include <memory>

#include "doko/game_file.h"
#include "doko/game_session.h"
#include "engine/strategy_core.h"
#include "records/preferences.h"
#include "skat/skat_analysis_play.h"
#include "skat/skat_cards.h"
#include "skat/skat_computer.h"
#include "skat/skat_player.h"
#include "skat/skat_records.h"
#include "skat/skat_value.h"
#include "toolbox/handles.h"
#include "toolbox/random.h"

class GameDocument;

// Counters of the Skat statistics in the preferences' three-seat statistics,
// from the block's first long on (the summary reads them there). The play
// rating divides the second by the games times 0.3834, a win rate: so the
// games won lie there, and the human's balance, which the summary does not
// show, in the last long. The five longs between them count the human's
// tricks as the game went (EndTrick), and the five longs of the further
// statistics the same for the first trick as the computer would have played
// it for every seat (FirstTrickLookAhead): tricks as declarer, as defender,
// the partner's tricks, then the points gained as declarer and as defender.
// The summary shows them in that order and leaves out the partner's, as it
// does for the expected counts of the other games.
inline constexpr int kSkatStatGames = 0;
inline constexpr int kSkatStatWon = 1;
inline constexpr int kSkatStatDeclared = 2;
inline constexpr int kSkatStatDeclaredWon = 3;
inline constexpr int kSkatStatTricks = 4;  // the five per-trick counters from here
inline constexpr int kSkatStatBalance = 9;
inline constexpr int kSkatTrickTricksDeclared = 0;
inline constexpr int kSkatTrickTricksDefended = 1;
inline constexpr int kSkatTrickPartnerTricks = 2;
inline constexpr int kSkatTrickPointsDeclared = 3;
inline constexpr int kSkatTrickPointsDefended = 4;

// The card routines of the computer seats, by the game's family, the seat's
// part in it and its style.
enum class SkatCardRoutine : uint8_t {
    None,
    NullDeclarer, NullDefender,
    GrandDeclarer, GrandDefender,
    SuitDeclarer, SuitDefender,
    RamschTurn,
    Engine,  // the engine's own card play
};
// The reason of the lowest legal card played when a rule found none.
inline constexpr int kSkatFallbackReason = 11;
// The declarer's flags a claim adds for its play-outs: Schneider and Schwarz
// announced, ouvert.
inline constexpr int kClaimFlags = 0x70;

// A style below 9 (the adaptive styles, the human's level) plays as style 9.
SkatCardRoutine CardRoutineFor(int family, bool declarer, int style, bool alt);
// The engine player's kind word and trump suit of a game code.
GameKind EngineKindOfGame(int gameCode, int& trumpSuit);

class SkatPlayOut;

// A game code the session can play: one null game alone, or one suit or the
// grand with the announcement bits.
bool GameCodeIsSound(int code);
// The two cards a declarer lays away: a hand game the dealt skat, any other
// game two different cards of the declarer's ten and the skat.
bool PutAwayIsSound(const uint8_t* deck, int declarer, int code, int card1, int card2);

class SkatSession : public GameSession {
    friend class SkatPlayOut;

public:
    SkatSession() = default;
    ~SkatSession() override;  // frees the score list

    // ---- Set-up ----
    using GameSession::Init;
    // The session's start: its computer player and score list. false when
    // memory ran out; the session must then not be used.
    virtual bool Init(Preferences* preferences, bool recordStatistics);
    void ApplySettings(Preferences* preferences) override;  // the bid ladder, the styles
    void SetSeatStyle(int style, int seat) override;
    void SetComputerSeats(bool seat0, bool seat1, bool seat2);
    // A seat that never says Contra, whatever its style (a measuring baseline).
    void SetSeatDoubles(int seat, bool doubles) {
        if (IsSkatSeat(seat))
            silent_[seat] = !doubles;
    }
    void ResetSession() override;
    void ShuffleDeck() override;
    void GetDealer(int& out) override { out = state_.dealer; }
    void AdvanceDealer() override { state_.dealer = int16_t(NextSeatOfThree(state_.dealer)); }
    // Copies the game's state into another session: the bidding and the
    // game's course, the analysis record, and the computer player's state,
    // which the copy owns on its own.
    void CopyInto(SkatSession& other) const;
    // Plays the game another session follows up to where it stands, seat k
    // there being seat (k + turn) % 3 here: the same deal and dealer, the
    // bid and its declarer, and once the game is declared the game with the
    // cards laid away, Contra, Re and a claim, and every card in the order
    // its trick records hold, the trick on the table too; a complete trick
    // is left for its table to end. This session's seats keep their styles
    // and who plays them. false when the other session stands in no game
    // past its bidding, or what is played here does not come out as it has
    // it: the deal then stands dealt again, its bidding to come.
    bool TakeUpGame(const SkatSession& shown, int turn);

    // ---- The deal and the bidding ----
    void NewGame(bool replay) override;
    void GetSeatHand(uint8_t* destination, int seat) override;  // the seat's ten cards
    int BidLimit(int seat) const { return state_.bidLimits[seat]; }
    int CurrentBid() const { return state_.currentBid; }
    void SetCurrentBid(int bid) { state_.currentBid = int16_t(bid); }
    void SetDeclarer(int seat, bool handGame) override;
    // Declares the game: the caller's game and the two cards laid away for a
    // seat the computer does not play, else the computer's choice. false when
    // a computer declarer finds no game that reaches the bid.
    bool DeclareGame(int game, int card1, int card2) override;
    int GetGameCode() const;
    // The cards laid away once a game is declared, else the dealt skat (session order).
    void GetSkatCards(int& card1, int& card2) const;
    bool ComputeDoubling() override;            // the declarer's Re
    bool ComputeSeatDoubling(int seat) override;  // a defender's Contra
    // A seat announces: the first call is Contra, a second one Re.
    void RequestSeatAction(int seat);
    // The computer's advice to seat 0 as it declares: with game code -1 the
    // game and the two cards to lay away, else the two cards for the game
    // given (session order). Nothing of the game changes.
    void GetGameSuggestion(int& card1, int& card2, int& gameCode);
    int GetDeclarerSeat() override { return analysis_.declarer; }
    bool IsHandGame() override { return analysis_.handGame == 1; }

    // ---- Card play ----
    int GetTrickNumber() override { return analysis_.trickNumber; }
    bool IsGameOver() override;
    void DeclarerTurn(int seat, bool alt) override;
    void DefenderTurn(int seat, bool alt) override;
    bool ComputerSeatAct(int seat) override;
    bool ComputerSeatActAlt(int seat) override;
    void ClearTrick() override;
    void BeginCardPlay(bool clear);
    bool StepComputerPlay(int& out) override;
    int PlayHumanSkatCard(int card) override;
    // Books a card delivered for a seat; a card the seat does not hold, or
    // may not play, is refused and changes nothing.
    bool PlaySeatCard(int card, int seat) override;
    bool IsTrickWonByHuman() override;
    void EndTrick() override;
    void EndTrickAndSetLeader(int seat);
    int SuggestCard() override;
    int GetTrickCardOfSeat(int seat) const;  // session order, 0 none
    void GetTrickCards(int& seat0, int& seat1, int& seat2) const;
    // The cards a seat may play to the current trick (session order).
    int LegalCards(int seat, uint8_t* cards) const;
    bool ClaimRemainingTricks(int seat, bool all) override;
    // Whether the declarer's remaining cards are secure with all hands known:
    // in a trump game it takes every trick left, in a null game none. When
    // not, out names the suit where they fail (0 to 3), 28 for the jacks, or
    // stays as it was when the trick in progress fails. The play-outs it runs
    // leave the whole game as it was.
    bool CheckClaimSecure(int& out);
    // The play-outs of a claim, with the computer playing every seat: the
    // current trick of a trump game (true when a seat other than the
    // declarer wins it) and the rest of a null game (true when the declarer
    // takes a trick). Without memory for their snapshot they play nothing
    // and answer true.
    bool DeclarerLosesCurrentTrick();
    bool SimulateRestOfSkatGame();
    bool EndGameEarly(int seat) override;
    void SetPendingValue(bool ignored, int seat) override;

    // ---- The hands as they are shown ----
    // Rewrite the seat's ten deck places from its record in the order the
    // player's options ask for: the trump games' order, or the null game's.
    // Nothing the game reads changes.
    void SortSeatHand(int seat);
    void GroupSeatHand(int seat);

    // ---- Scoring ----
    void EnterGameResult(int seat, int value) override;
    void SetupPlayState(int earlyEnd, int keepFlags) override;
    void CheckBidValue() override;
    void ScoreGame(int earlyEnd, int forced) override;
    // A hand game played to its end: the skat, which nobody counted in play,
    // is its declarer's. The view of the organizer's table, which does not
    // score, books it with the table's result.
    void CountHandGameSkat();
    void AllPassed() override;
    void ApplyGameValue(int seat, int value, int noStatistics) override;
    int BaseGameValue() override;
    // The value of a game the declarer gave up before naming one (negative).
    int OverbidGameValue(int bid);

    // ---- Score list and stakes ----
    void ResetScoreList() override;
    void RecordGameResult(int seat, int value, bool replaceLast) override;
    // Takes back the last entry: the head as it was before it; false when
    // there is nothing this session booked to take back.
    bool UndoLastResult();
    int LastGameValue() override;
    bool LastGameWon() override;
    bool SettleStakes(int seat, int amount);
    bool SettleAfterGame(int seat, int reason, int pubMode, int amount);
    void SetSeriesResult(int value) { state_.seriesResult = int16_t(value); }

    // ---- Access ----
    SkatSessionRecord& Record() { return state_; }
    const SkatSessionRecord& Record() const { return state_; }
    SkatAnalysis& Analysis() { return analysis_; }
    const SkatAnalysis& Analysis() const { return analysis_; }
    Handle ScoreRecord() const { return scoreList_; }
    void SetScoreRecord(Handle list);
    const uint8_t* DealtCards() const { return state_.storedDeal; }
    const uint8_t* Deck() const { return state_.deck; }
    int Declarer() const { return analysis_.declarer; }
    int BidLadder() const;  // the grand-ouvert value whose ladder is in use
    SkatPlayer* Player() const { return player_.get(); }
    SkatValueRules ValueRules() const;
    bool IsComputerSeat(int seat) const { return state_.computerSeats[seat] != 0; }
    int SeatStyle(int seat) const { return state_.seatStyles[seat]; }
    int LastValue() const { return lastValue_; }
    // The ChoiceReason of the last card a computer seat chose, 0 none.
    int LastCardReason() const { return lastReason_; }
    // Cards the rules found none for, played as the lowest legal card.
    long FallbackCards() const { return fallbackCards_; }
    void SetAppendResults(bool on) { state_.appendResults = on ? 1 : 0; }

protected:
    // The computer's card for the seat (session order, 0 none) by the
    // seat's routine; a seat of the engine chain plays a seeded legal card
    // until that chain is built.
    virtual int ChooseCard(int seat, bool alt);
    // The analysis engine's card for the seat, in session order, and its reason.
    int AnalysisCard(int seat, SkatCardRoutine routine, int& reason);
    virtual void EvaluateBids();
    // 0 to 255: a deal no computer seat bids on is dealt again above a threshold.
    virtual int DrawRedealChance() { return Random() & 255; }
    bool ChooseComputerGame(int seat);
    // From this style on a seat's bid limit and game come from the engine player's tables.
    static constexpr int kEngineBiddingStyle = 14;
    bool ChoosesThroughEngine(int style) const;
    void EvaluateSeatForBidding(const SkatSeatContext& context);
    void ApplyPutAway(int card1, int card2, bool countPoints);
    void BookCard(int seat, int sessionCard);
    // The engine player follows the game from the declaration on: every card
    // and every trick. A copy out of step (a game file from before it
    // followed) is left alone and asked nothing.
    void StartEngineGame();
    // Each engine seat's style from its seat's Skat style (the engine's
    // per-deal reset clears them).
    void RefreshEngineStyles();
    bool EngineInStep() const;
    void FeedEngineCard(int seat, int sessionCard);
    // The engine chain's card for the seat (session order, 0 none) and its reason.
    int EngineChainCard(int seat, int& reason);
    void SeatsOneAndTwoPlay();
    bool CardIsLegal(int seat, int sessionCard) const;
    SkatHandRecord& HandOf(int seat) { return analysis_.seats[seat]; }
    const SkatHandRecord& HandOf(int seat) const { return analysis_.seats[seat]; }
    bool GameOver() const;
    int TrickWinner() const;  // of the cards in the trick so far; -1 none
    // The null game's trick in progress played out: whether the declarer wins it.
    bool DeclarerWinsNullTrick();
    bool PlainSuitSecure(int suit) const;
    bool TrumpsSecure(bool suitGame, int suit) const;
    bool NullSuitSecure(int suit);
    void LoadDealtWorkingHand();
    int GrandOuvertValue() const;
    bool ReadOption(int16_t SkatOptions::*option) const;
    void CountSkatStatistics(int seat, int value);
    bool CountsStatistics() const;
    // A trick's winner and points into five per-trick counters.
    void CountTrickStatistics(int32_t* counters, int winner, int points) const;
    // The current trick as the computer plays it for all three seats,
    // counted into the first-trick statistics; the game is left as it was.
    void FirstTrickLookAhead();
    // The computer player's choice histories, which a game file keeps: play
    // that is only tried and put back leaves them as the game played them.
    struct ChoiceHistories {
        HistoryBlock seats[kSeatCount];
    };
    void KeepChoiceHistories(ChoiceHistories& kept) const;
    void RestoreChoiceHistories(const ChoiceHistories& kept);
    void UpdateAdaptiveLevels();
    void ScoreRamsch();
    void StartBockRound(int enteredValue);
    bool SettlePoints(int seat, int entryIndex);

    SkatSessionRecord state_{};
    SkatAnalysis analysis_{};
    Handle scoreList_ = nullptr;
    EnginePtr<SkatPlayer> player_;
    int lastValue_ = 0;
    int lastReason_ = 0;
    bool silent_[kSkatSeats] = {};
    // A game taken up from another session is declared as that one has it,
    // also for a computer seat.
    bool takingUp_ = false;
    long fallbackCards_ = 0;
    int finalBase_ = 0;  // the base value of the game just valued
    // The head before the last appended entry, for taking that entry back.
    SkatScoreHead headBeforeLast_{};
    bool headKept_ = false;
};

// The note that answers a claim, as the items of the card-name list (1503):
// the note's item and, for "not secure in ^1", the item that takes the place
// of ^1 (a suit's name, or the jacks'); 0 when the note has none.
struct ClaimNote {
    int item;
    int nameItem;
};
inline constexpr int kClaimNoteCardsYours = 8;
inline constexpr int kClaimNoteTricksTaken = 9;
inline constexpr int kClaimNoteNotSecureIn = 10;
inline constexpr int kClaimNoteNotSecure = 11;
inline constexpr int kClaimQuestion = 21;
ClaimNote ClaimNoteFor(bool secure, bool nullGame, int out);

// The start-up object: the Skat session with the game-document hooks.
class SkatGame : public SkatSession, public GameFileBlock {
public:
    // Keeps the document, starts the session and creates the Skat computer player.
    void AttachDocument(Preferences* preferences, GameDocument* document, int value);

    // The table's title: the name of the file the game was saved to, else "...".
    void GetTitle(char* buffer) override;
    void NewGame(bool replay) override;
    void SetDeclarer(int seat, bool handGame) override;
    bool DeclareGame(int game, int card1, int card2) override;
    void EndTrick() override;
    void GameFinished() override;

    bool WriteGameBlock(DataFile& file) override;
    std::unique_ptr<StagedBlock> ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) override;

private:
    GameDocument* document_ = nullptr;
};

// Whether a game file's session record and analysis record describe a
// game that can go on: the deal, the seats, and every hand as the deck has
// it; a declared game that is played on (saved in its card play) besides
// as the game declared, with each card once in the hands, the skat or the
// cards played, and over, given up or entered only as the session ends a game.
bool SkatStateIsSound(const SkatSessionRecord& state, const SkatAnalysis& analysis, bool playedOn = true);
// The game is over: its tricks played, given up, or ended by a trick (a
// null game's declarer's, an open game's defenders').
bool SkatGameIsOver(const SkatSessionRecord& state, const SkatAnalysis& analysis);
// A game declared and not over or entered: one that plays on.
bool SkatGameUnderWay(const SkatSessionRecord& state, const SkatAnalysis& analysis);
// The game ended before its tricks were played: given up, or its claim failed.
bool SkatGameEndedEarly(const SkatSessionRecord& state);
// Whether the engine player's part of a game file agrees with the game of
// the session's records: for a declared game that is played on the engine
// follows it trick by trick, with the same hands, tricks, cards played,
// points and tricks taken (a game ended early: the same hands and cards
// played), and its own state hangs together.
bool SkatEngineAgrees(const SkatSessionRecord& state, const SkatAnalysis& analysis, const EngineBlock& engine,
                      const SkatPlayerFields& fields, bool playedOn = true);

// The Skat game object, made at start-up and kept for the whole run.
extern SkatGame* gSkatGame;
