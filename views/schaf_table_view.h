#pragma once
// SchafTableView: the Schafkopf table. It drives the Schafkopf session
// through the calling round (who plays, the required-solo question, the
// competing games, the called ace), the card play and the result panel; the
// session decides for the computer seats.
//
// Its files: schaf_table_view.cpp (set-up, phases, menus, commands),
// .bids.cpp (the panels of the calling round and the seats' answers) and
// .choice.cpp (the game list against the strongest game called so far, the
// game names and the result panel).

#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "views/four_player_table_view.h"

class SchafSession;
struct SchafCallRecord;

// Items of the Schafkopf table window (dialog 1606); the commands use the same numbers.
// The pictures at the foot of the hand.
inline constexpr int kSchafDecorationLeft = 3210;
inline constexpr int kSchafDecorationRight = 3211;

inline constexpr int kSchafItemPlay = 130;          // "I play"
inline constexpr int kSchafItemPass = 131;
inline constexpr int kSchafItemGiveWay = 133;       // to a higher game
inline constexpr int kSchafItemDiamonds = 135;      // to 138 Clubs: the suit of the game or of the called ace
inline constexpr int kSchafItemClubs = 138;
inline constexpr int kSchafItemGameCombo = 139;
inline constexpr int kSchafItemConfirm = 140;       // the chosen game or the called ace
inline constexpr int kSchafItemContinue = 141;
inline constexpr int kSchafItemSoloContinue = 142;  // after the required-solo question
inline constexpr int kSchafItemSoloNow = 143;
inline constexpr int kSchafItemSoloNo = 144;
inline constexpr int kSchafItemPot = 145;           // pass with a stake into the pot
inline constexpr int kSchafItemNoAce = 146;         // partner cards: play without calling an ace
inline constexpr int kSchafItemFirstTrick = 147;    // partner cards: the "1st Trick" game
inline constexpr int kSchafItemCallAnchor = 148;
inline constexpr int kSchafItemChoiceAnchor = 149;
inline constexpr int kSchafItemSoloAnchor = 150;

// Menu commands of the Schafkopf window.
inline constexpr int kSchafMenuContra = 301;  // to 304: Contra, Re, Supra, Resupra
inline constexpr int kSchafMenuSuggestion = 401;
inline constexpr int kSchafMenuNewDeal = 406;
inline constexpr int kSchafMenuOldGameAgain = 407;
inline constexpr int kSchafMenuRemoved = 408;
inline constexpr int kSchafMenuGiveUp = 409;
inline constexpr int kSchafMenuLastTrick = 503;
inline constexpr int kSchafMenuCardsPlayed = 504;
inline constexpr int kSchafMenuScore = 505;
inline constexpr int kSchafMenuUnused = 506;
inline constexpr int kSchafMenuGoToReception = 1209;
inline constexpr int kSchafMenuMealBreak = 1210;
inline constexpr int kSchafMenuManualDeal = 1406;
inline constexpr int kSchafMenuOpenCardsFirst = 1412;  // to 1414

// Codes of the game list: 2 the called game, 3 the highest game, 4-14 the
// Tout solos, 15-25 the same solos plain, 26 the Beg; -1 the "***" entry.
inline constexpr int kSchafCodeCall = 2;
inline constexpr int kSchafCodeHighest = 3;
inline constexpr int kSchafCodeSuitSolo = 15;
inline constexpr int kSchafCodeBeg = 26;
inline constexpr int kSchafGameCodeCount = 28;

// The game of a list code (with the Tout flag), 0 for none.
GameKind SchafKindOfCode(int code);
// Whether the game of the code is played with a chosen suit.
bool SchafCodeNeedsSuit(int code);

class SchafTableView : public FourPlayerTableView {
public:
    SchafTableView() = default;
    ~SchafTableView() override;

    virtual void InitSchafTable(SchafSession* session, Preferences* preferences, WindowRef window,
                                GameDocument* document, bool replay, ReceptionView* reception, bool clearClock);

    // ---- The game list ----
    // Fills the list with the games stronger than the limit (0: no limit).
    virtual void FillGameChoice(GameKind limit);
    virtual void EnableGameButtons(int code);
    virtual bool ReadGameChoice(int& suit, GameKind& kind);
    virtual bool ReadCallButtons(SchafCallRecord& called);
    virtual int GameIconIndex(GameKind kind, bool& hasSuit);
    virtual std::string GameNameText(GameKind kind, int suit, int calledSuit);

    // ---- The calling round ----
    virtual void RunCallBids(bool voiced);
    virtual void FinishCallBids();
    virtual void RunSoloQuestionBids(bool voiced);
    virtual void FinishSoloQuestionBids();
    virtual void RunGameBids(bool voiced);
    virtual void FinishGameBids(bool reset);
    virtual void PlaceCallPanel(bool enable);
    virtual void PlaceSoloQuestionPanel(bool enable);
    virtual void PlaceGamePanel(bool enable);
    virtual void PlaceSuitPanel(bool enable);
    virtual void PlaceContinuePanel(bool enable);
    virtual void DrawCallPanel();
    virtual void DrawSoloQuestionPanel();
    virtual void DrawGamePanel();
    virtual void DrawSuitPanel();
    virtual void DrawSeatBid(int seat);
    virtual void VoiceSeatCall(int seat);
    virtual void VoiceSoloQuestionAnswer(int seat);
    virtual void VoiceAnnouncements(int count);
    virtual void VoiceSeatGame(int seat, int call);
    // The declared game's voice by the seat (-1 with the all-pass game); 0 for none.
    virtual int GameVoice(int seat, int suit, GameKind kind, int calledSuit);
    virtual void VoiceGame(int seat, int suit, GameKind kind);
    virtual void RedrawAnnouncements();
    virtual void UpdateGameMenus(MenuStates& menus);

    // ---- Overrides ----
    int GetGameNumber() override { return 2; }
    bool PlaysPlainRules() override;
    int GetGameIndex() override { return 2; }
    int CardWidth(int cardWidth) override;
    void HideActionButtons(bool flag) override;
    void ShowStatePanel(int state) override;
    bool ResumeLoadedBidding() override;
    void SetPhase(int phase, bool replay) override;
    // The table's clock runs with every tick, not only when the series' time limit is looked at.
    void OnTick(uint32_t now, bool flag) override;
    void UpdateMenus(MenuStates& menus) override;
    void GetTrickCards(int cards[4], int& leader) override;
    void Announce(int kind) override;
    int MapItemToCommand(int item) override;
    void RunCommand(int command) override;
    void OnRightClick() override;
    void OnMiddleClick() override;
    void OnKey(int character) override;
    void DrawPhaseQuestion() override;
    void DrawBockNote() override;
    void DrawGameInfo(int a, int b) override;
    bool PlaySelectedCard(int card, bool& goOn, bool secondCopy) override;
    void ShowDeclarer() override;
    void GiveUp(int seat, bool failedToFollow, bool withoutQuestion) override;
    void EndSeries() override;
    void ShowSuggestion() override;
    void ContinuePlay() override;
    void ResumeLoadedPlay() override;
    void DrawTablePicture(const Rect& rect) override;
    void DrawTableExtras() override;
    Rect DrawBubble() override;
    void ResetTable() override;
    int ReservationState() override;

    // ---- State ----
    // The code of a list entry (1-based), -1 for none.
    int GameCodeOfEntry(int entry) const;
    int EntryOfGameCode(int code) const;  // 0 when the list lacks it
    int GameEntryCount() const { return gameEntries_; }
    SchafSession* Schaf() const { return schaf_; }

protected:
    int KeyCount() const override;
    int StoredKey(int position) const override;
    std::span<const KeyAction> KeysOfPhase() override;
    int GameComboItem() const override { return kSchafItemGameCombo; }
    int GameComboEntryCount() const override { return gameEntries_; }
    // The panel's default button, which Enter presses; 0 for none.
    int EnterItem();

    int Leader();
    // The computer seats of the trick before the player's turn play their
    // cards, each drawn as it falls.
    void PlaySeatsBeforeThePlayer();
    // The screen size the table draws at: size 3 has no pictures of its own and draws as size 2.
    int TableSize() const;
    bool PlayBlocked();
    int SchafVariant();
    // The pause between two seats' answers, in ticks.
    uint32_t SpeedWait(int factor = 6);
    // Refuses a button of the round while a computer seat is still answering.
    void AnswerCall(int command);
    // A seat's answer in the calling round; false when it ends the round
    // (with partner cards, the first "I play" does).
    bool AnswerOfSeat(int seat, bool voiced, bool anotherFollows);
    void EndCallRoundEarly();
    void ConfirmChoice();
    void NextStep();
    // The seats' answers drawn on the continue panel, once after it was placed.
    void ShowSeatsOnContinuePanel();
    // Shows and voices the announcements made since there were the count given.
    void ShowAnnouncementsSince(int shownBefore);
    std::string AnnouncementText(int level);
    // The games of the series at the right end of the bottom bar, by the rules record's series end.
    void DrawSeriesGameCount();
    bool HasBockGames();
    // The baseline of the bottom bar's texts.
    int BarBaseline();
    // The boxes of the result panel: the point evaluation of the winners
    // (answers its place), the seats' card points beside it, and the fox
    // caught, each at its place on the panel.
    Rect DrawExtrasBox(const Rect& panel);
    void DrawScoreBox(const Rect& panel, int top);
    void DrawFoxBox(const Rect& panel);
    std::string SuitName(int suit);

    SchafSession* schaf_ = nullptr;
    PictureHandle panelPictures_[3] = {};  // 3204 to 3206: the boxes of the result panel
    int16_t gameCodes_[kSchafGameCodeCount] = {};
    int16_t gameEntries_ = 0;
    bool seatsToVoice_ = false;
    int16_t continuePanelDepth_ = 0;
    uint8_t earlyEnd_ = 0;
    // A league or championship room was entered: no organizer's table deals
    // here, so the table deals itself at its next tick.
    bool dealOnEntry_ = false;
};
