#pragma once
// DokoTableView: the Doppelkopf table. It drives the DokoGame session: the
// deal and the reservation round, the human's card with its sow questions and
// the computer seats' cards that follow, Put Away and the next trick, giving
// up, the Sort menu, the Doppelkopf menus and the table clock.
//
// Its files: doko_table_view.cpp (set-up, phases, menus, settings),
// .bids.cpp (the first reservation round, the table buttons, keys and mouse
// buttons), .questions.cpp (the later rounds, the game choice and the card
// exchange), .play.cpp (card play), .announce.cpp (announcements, the
// declared game's voice, the suggestion and the end of a series) and
// .info.cpp (the game line, the bubble's seat information and the result
// board).

#include <cstdint>
#include <span>
#include <string>

#include "organizer/table_client.h"
#include "views/four_player_table_view.h"

class DokoSession;
struct DokoSettings;

inline constexpr int kGameCodeCount = 19;

// While this program's organizer runs the user's table, the view is that
// table's live seat (a TableClient): it shows the table's own game, sends the
// user's answers, cards and confirmations to the organizer and plays nothing
// for the other seats.
class DokoTableView : public FourPlayerTableView, public TableClient {
public:
    // Rules chosen in the settings: a deal at the table (dealt, played,
    // scored or still to be played again) keeps the rules it was dealt with
    // until the next deal; without one they hold at once.
    void ChooseRules(const DokoSettings& chosen);
    bool HoldsADeal() const;
    DokoTableView() = default;
    ~DokoTableView() override;

    // ---- Set-up ----
    virtual void InitDokoTable(DokoSession* session, Preferences* preferences, WindowRef window,
                               GameDocument* document, bool replay, ReceptionView* reception, bool clearClock);

    // ---- Reservation rounds: the questions, their buttons and the seats' answers ----
    virtual void UpdateSuitButtons(int comboEntry);
    virtual void RunReservationBids(bool voiced);
    virtual void FinishReservationBids();
    virtual void ShowReservationQuestion(bool show);
    virtual void DrawReservationQuestion();
    virtual void RunSecondBids(bool voiced);
    virtual void FinishSecondBids();
    virtual void ShowSoloQuestion();
    virtual void ShowSecondBidButtons();
    virtual void DrawRequiredSoloQuestion();
    virtual void RunSoloBids(bool voiced);
    virtual void FinishSoloBids();
    virtual void ShowSoloButtons();
    virtual void DrawSoloQuestion();
    virtual bool IsSessionBusy();
    virtual void FillGameCombo(bool withMarriage);
    virtual void DrawGameQuestion();
    virtual void RunExchangeOffers(bool voiced);
    virtual void FinishExchangeOffers();
    virtual void ShowExchangeButtons();
    virtual void DrawPickUpQuestion();
    virtual void DrawSeatBid(int seat);
    virtual void VoiceReservation(int seat);
    virtual void VoiceSecondRound(int seat);
    virtual void VoiceSolo(int seat);
    virtual void VoiceAnnouncements(int count);
    virtual void ClearExchangeCheck();
    virtual void PrepareTrickCollect();
    virtual void ShowAnnouncements(int seat, int ignored, int count);
    virtual bool ReadGameCombo(int& trumpSuit, int32_t& kind);
    virtual int GameKindTextId(int32_t kind, bool& hasSuit);
    virtual std::string GameKindText(int32_t kind, int trumpSuit);
    void AnnounceNextLevel(int seat);
    // Whether a typed character is one of the keys the table takes in the
    // phase it is in. Such a character is the table's, before any shortcut
    // of the menus: "+" moves the game box's choice on while the box asks.
    bool TakesTypedKey(int c);
    // An answer of the reservation round that the organizer relays for the
    // table it runs: a seat's wish in round 1, yes (2) or no in rounds 2 and 4;
    // 65 for a seat of -1 lets the human continue.
    void OnSeatEvent(int seat, int answer, int round) override;
    void ShowAnnouncementEntry(int seat, int entry);
    // The counter of the series' games by the rules record.
    void DrawSeriesGameCount();
    bool HasBockGames();
    // The sows the loaded game has shown are not announced again.
    void TakeLoadedSeats() override;
    void ResumeLoadedPlay() override;

    // ---- Overrides ----
    void Layout(bool replacePhaseButtons) override;
    void OnRightClick() override;
    void OnMiddleClick() override;
    void OnKey(int character) override;
    void OnCommand(int item) override;
    void GiveUp(int seat, bool failedToFollow, bool withoutQuestion) override;
    void SetPhase(int phase, bool replay) override;
    void UpdateMenus(MenuStates& menus) override;
    void ApplySettings() override;
    int GetGameNumber() override { return 1; }
    bool PlaysPlainRules() override;
    void HideActionButtons(bool flag) override;
    Rect DrawBubble() override;
    void EndSeries() override;
    void ShowSuggestion() override;
    void RedrawPlayers(bool flag) override;
    void OnTick(uint32_t now, bool flag) override;
    void EnableSeatIndicator() override;
    int CardWidth(int cardWidth) override;
    void ShowStatePanel(int state) override;
    void GetTrickCards(int cards[4], int& leader) override;
    void Announce(int kind) override;
    void ChooseSolo(int menuId) override;
    void ShowGameChoice(bool marriageAllowed) override;
    void ShowDeclarer() override;
    void ContinuePlay() override;
    void DrawPhaseQuestion() override;
    void DrawBockNote() override;
    void DrawGameInfo(int a, int b) override;
    void DrawExtraInfo() override;
    void ShowNewAnnouncements() override;
    void DrawTablePicture(const Rect& rect) override;
    void DrawTableExtras() override;
    int MapItemToCommand(int item) override;
    void RunCommand(int command) override;
    bool PollAnnouncements() override;
    int NewDealKey() override;
    bool PlaySelectedCard(int card, bool& goOn, bool secondCopy) override;
    void ResetTable() override;
    int ReservationState() override;
    int HitTest(int v, int h) override;
    void PlayCardAt(int v, int h, int code, bool play) override;
    bool NoteBid(int seat, int card) override;
    void NoteSeatAction(int seat) override;
    void NoteGameStart(const int32_t* values) override;
    void NoteSeriesEnd() override;

    // ---- The organizer's table (TableClient) ----
    void OnDeal(const DealNotice& deal) override { DeliverDealLocally(deal); }
    void OnGameFixed(const GameNotice& game) override;
    void OnAnnouncement(int seat, int kind) override;
    void OnCardPlayed(int seat, int card) override { NoteBid(seat, card); }
    void OnLeadingSeat(int seat) override { NoteSeatAction(seat); }
    void OnSeatGaveUp(int seat, bool failedToFollow) override { GiveUp(seat, failedToFollow, true); }
    void OnGameResult(const ResultNotice& result) override;
    void OnContinue() override { EnableSeatIndicator(); }
    void OnRefresh() override { NoteSeriesEnd(); }
    void OnLeave(int seat) override;
    void ForgetOrganizerTable() override;
    void OnSeatWithoutTable(const std::array<std::string, 4>& names) override;
    ShownGame GameShown() override;
    void OnGameResumed(const DealNotice& deal) override;
    void OnMessage(int type, int data) override;
    TrickCheck TrickSeen() override;
    // The card points each seat has taken on the view's copy of the table's game.
    GameCheck GameSeen() override;
    // A deal of the organizer's table: the view takes the table's game and deals it.
    void DeliverDealLocally(const DealNotice& deal);
    // The organizer runs the table the view shows.
    bool RunByOrganizer();

    // ---- State ----
    int EarlyEndValue() const { return earlyEndValue_; }
    const Rect& ExchangePlace(int i) const { return exchangeRects_[i & 3]; }

protected:
    // The seats' answers walk from the trick leader; Run... stops at the
    // first seat that is not a computer seat, Finish... walks from seat 1 up
    // to the leader.
    int Leader();
    void StartPlay();
    // Takes the game of the organizer's table as it stands; false when the
    // user sits at no table of the organizer.
    bool FollowTable();
    // Voices and shows the announcements the table made since they were last shown.
    void ShowTableAnnouncements(int seat);
    // The user's card, a confirmation and a ready go to the organizer.
    bool SubmitUsersCard(int card);
    // The user's announcement goes to the organizer's table, and the view follows the table's game.
    bool SubmitUsersAnnouncement(int kind);
    void AnnounceAtOrganizerTable(int kind);
    // After the user's reservation at the organizer's table: the view plays
    // the later rounds itself, then hands the fixed game to the table.
    bool BeginReservationRounds();
    void EndReservationRounds(bool played);
    // The step of the reservation round after the human's answer (Continue).
    void Continue();
    void AnswerFirstRound(bool reservation);
    void NoteExchangeTaken(int returnedTrumps, int partner);
    uint32_t SpeedWait();
    // The computer seats' cards up to the human's turn or the trick's end,
    // drawn with their waits; after a human card (afterHumanCard) or after
    // Put Away.
    void RunPlayLoop(bool afterHumanCard);
    void RedrawHandAfterSow();
    // A sow or super sow announced since the last look is voiced and the hand redrawn.
    void VoiceSowChange();
    // The seat's party as its cards make it (the party byte), known to the
    // table or not yet.
    bool SeatIsRe(int seat);
    // The result board's column of a seat's announcements: its first, then its last from No 90 on.
    std::string AnnouncementColumn(int seat);
    // The sow or super sow asked for by the Announce menu: its card played at once.
    void AnnounceSow(int kind);
    // The later rounds' walks over the seats (required solo, solo, exchange offers).
    int32_t ShowRoundBid(int seat, bool voiced, bool soloRound);
    void RunLaterRound(bool voiced, bool soloRound);
    void FinishLaterRound(bool soloRound);
    bool OfferExchange(int seat, bool voiced);  // true when the seat takes up the cards
    // The game code of a combo entry (1-based), -1 for none.
    int GameCodeOfEntry(int entry) const;
    int KeyCount() const override;
    int StoredKey(int position) const override;
    std::span<const KeyAction> KeysOfPhase() override;
    int GameComboItem() const override { return gameComboControl_; }
    int GameComboEntryCount() const override { return gameComboEntries_; }
    // The cards the human gives back in the exchange, at most the four exchange places.
    int CardsToGiveBack();
    // The rectangle of a chosen exchange entry: a hand place 0-11 or exchange place 12 + i.
    const Rect* ExchangeChoiceRect(int place) const;

    DokoSession* doko_ = nullptr;
    uint8_t earlyEndValue_ = 0;
    bool pairingOver_ = false;  // the organizer has booked the user's pairing
    bool reservedAtTable_ = false;        // the user asked for a reservation at the organizer's table
    bool reservationRoundsHere_ = false;  // the view plays the later rounds of that reservation
    int16_t announcementsShown_ = 0;
    int32_t gameComboControl_ = 0;
    PictureHandle resultPictures_[4] = {};
    int16_t exchangeSelection_[4] = {-1, -1, -1, -1};
    Rect exchangeRects_[4];
    int16_t gameCodes_[kGameCodeCount] = {};
    int16_t gameComboEntries_ = 0;
    int16_t sowSeatSeen_ = -1;
    int16_t superSowSeatSeen_ = -1;
};
