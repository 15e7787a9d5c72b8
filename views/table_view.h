#pragma once
// TableView: the base of the card-table windows. Beside the pane it holds
// what a table in the pub has whatever game is played: the room pictures by
// room level and screen size, the layout table, the seat plates and
// seat-status pictures, the speech bubble, the bar along the bottom, the game
// clock, the window title, the table timer, the idle prompts and remarks of
// the opponents, the dealing movie, the question before leaving a room and
// the money of a table in the pub.

#include <array>
#include <cstdint>
#include <string>

#include "views/pane.h"

class FourPlayerSession;
class ReceptionView;

// The hunger-and-thirst meter whose bars a table draws (the pub's).
class TableMeter {
public:
    virtual ~TableMeter() = default;
    virtual bool Update(uint32_t now, int roomLevel) = 0;  // true when the bars changed
    virtual void Draw(const Rect& client) = 0;
    virtual bool Collapsed() = 0;  // the player fainted
};

inline constexpr int kRoomPictureCount = 53;
inline constexpr int kLabelListSize = 10;
inline constexpr int32_t kStakeCap = 2147483637;

// Room code of a room level: the pictures and movie folders of the room.
int RoomCodeOfLevel(int roomLevel);
// The id of the room's table picture (+ flag), -1 for a screen size
// without pictures; 3042 (the plain table) without the room view.
int RoomPictureBase(bool roomView, int roomCode, int screenSize, int flag);
// The 53 pictures of the picture table for a base id; -1 for none.
std::array<int, kRoomPictureCount> RoomPictureIds(int base, int gameNumber);
// The clock's text: minutes and seconds, with hours from an hour on; the
// fields after the first are zero-padded.
std::string ClockText(int32_t seconds);

// The money of a table in the pub, from the preferences' stake fields.
struct StakeInputs {
    int sessionKind;
    int participants;  // of a league
    int rounds;        // of a tournament
    int potRule;       // the pub's series end rule: 1, 2, 4 or 8
    int roomLevel;
    bool myLife;
    int bonusFlags;    // bits 0 to 6
    const int16_t* bonusPercentages;  // seven
};
// The whole amount for the wager; never negative, never above the cap.
int32_t StakeAmount(const StakeInputs& inputs, int64_t wager);

class TableView : public Pane {
public:
    TableView() = default;
    ~TableView() override;  // releases every picture

    // ---- Overrides of Pane ----
    void Paint(const Rect& rect) override;
    void UpdateTitle() override;
    void SetPhase(int phase, bool replay) override;

    // ---- The operations every table has ----
    virtual void InitTable(GameSession* owner, Preferences* preferences, WindowRef window, ReceptionView* reception);
    virtual int GetGameNumber() { return 0; }  // 0 Skat, 1 Doppelkopf, 2 Schafkopf
    virtual void HideActionButtons(bool /*flag*/) {}
    virtual void PlayTableRemark();
    virtual void DrawBottomTexts() {}
    virtual void DrawBottomBar();
    virtual void InvalidateBottomBar();
    virtual int GetStatusLineHeight() { return 0; }
    virtual void DrawSeatStatus(const Rect& rect, int ignored, int phase, const int seatStates[4]);
    virtual Rect DrawBubble();
    virtual int GetRoomLevel() { return 0; }
    virtual int HitTest(int v, int h);
    // Where the player's own card lies in the trick; empty before the table
    // is laid out.
    virtual Rect OwnTrickPlace() { return Rect{}; }
    virtual void ArmTimer();
    virtual void DisarmTimer();
    virtual bool IsActive() { return false; }
    virtual Rect GetPlayArea() { return Rect{}; }
    virtual Rect GetHandBounds() { return Rect{}; }
    virtual int GetPlayerCount() { return 3; }
    virtual int GetRoomPictureBase(int flag);
    virtual void SetRoomLevel(int /*level*/) {}
    virtual Rect GetLayoutRect(int element);
    virtual int GetGameIndex() { return 0; }
    virtual void InvalidateTopArea();
    virtual void InvalidateTableArea(bool all);
    virtual void EndSeries() {}
    virtual void DrawTrickArea() {}
    virtual void ShowSuggestion();
    virtual void RedrawPlayers(bool /*flag*/) {}
    virtual void ReplayDeal(bool /*confirm*/) {}
    virtual void SetPhaseValue(int /*phase*/) {}
    virtual void RedrawControls() {}
    virtual void RedrawMeters();
    virtual void ResetIdleClock();
    // While the game is hidden its clock stands: the time passing then is
    // not counted when it is shown again.
    void HoldClock();
    virtual void SetLastActionTime(int32_t tick) { lastAction_ = tick; }
    virtual void PromptIdlePlayer(uint32_t now, int step, int variants);
    virtual void OnTick(uint32_t now, bool flag);
    virtual void CheckMoneyAfterGame() {}
    virtual bool IsGameInProgress() { return false; }
    // Whether the table's game plays by the plain house rules, for which the
    // entry's "House Rules" bonus is paid.
    virtual bool PlaysPlainRules() { return false; }
    virtual void SetSessionOption(int /*value*/) {}

    // ---- What the organizer tells the table it runs (each does nothing here;
    // those answering false refused the news and changed nothing) ----
    // Every live seat may go on: the round is over, the trick collected.
    virtual void EnableSeatIndicator() {}
    // A card another seat played.
    virtual bool NoteBid(int /*seat*/, int /*card*/) { return false; }
    // The trick is complete; seat leads the next.
    virtual void NoteSeatAction(int /*seat*/) {}
    // A game's result: the four values, then the four seats' card points.
    virtual void NoteGameStart(const int32_t* /*values*/) {}
    // The pairing is over and booked.
    virtual void NoteSeriesEnd() {}
    virtual void OnBidAnswer(int /*seat*/, bool /*passed*/) {}
    virtual bool OnBidEntered(int /*seat*/, int /*value*/) { return false; }
    virtual bool OnGameDeclared(int /*game*/, int /*card1*/, int /*card2*/, int /*declarer*/) { return false; }
    virtual void OnSkatChoice(int /*word*/) {}
    // A seat's answer in the reservation round (seat -1 with code 65: the round is complete).
    virtual void OnSeatEvent(int /*seat*/, int /*code*/, int /*state*/) {}

    // ---- Pictures, labels, bubble, bar, clock ----
    void LoadRoomPictures();
    void ReleaseRoomPictures();
    int GetRoomCode() { return RoomCodeOfLevel(GetRoomLevel()); }
    Rect DrawRoomPicture(int index);
    // The empty table outside the play, else the seated players: true when
    // the players sit, so that their figures belong on it.
    bool DrawTableWithPlayers(const Rect& rect, int phase);
    // The figure of the room's place (1 to 3) holding its last cards (0 to 3;
    // nothing for more).
    void DrawSeatFigure(int place, int cardsLeft);
    void DrawSeatLabel(int plate, const std::string& text, bool record);
    void RecordLabelRect(const Rect& rect);
    void ClearPendingRects() { labelCount_ = 0; }
    void ShowBubble(int kind);
    void HideBubble();
    Rect GetBottomBarRect();
    void DrawBottomBarRight();
    Rect CenterPictureAtBottom(PictureHandle picture);
    int LabelOffset();
    void SetSmallLabelFont();
    void SetLabelFont();
    void DrawClock(int32_t seconds, Rect rect);
    bool PlayDealMovie(int dealer);
    bool ConfirmLeaveRoom(int phase);
    // The house rules' bonus only while the game plays them.
    int32_t ComputeStakeAmount(int64_t wager);
    // The same for a series of the kind and size the entry shows before they
    // are stored, with the bonuses its boxes take: the entrance switches the
    // house rules on when their box is checked.
    int32_t ComputeStakeAmount(int64_t wager, int sessionKind, int participants, int rounds);
    void SetStatusView(TableMeter* meter) { meter_ = meter; }
    void SetOrganizerFlag(bool on) { organizerTable_ = on; }
    void RemindUpdateNotes();

    // ---- State ----
    PictureHandle RoomPicture(int index) const;
    int LabelCount() const { return labelCount_; }
    const Rect& Label(int i) const { return labelList_[i]; }
    bool BubbleShown() const { return bubbleShown_; }
    int BubbleSeat() const { return bubbleSeat_; }
    int32_t TimerCounter() const { return timerCounter_; }
    int32_t LastAction() const { return lastAction_; }
    int PromptCount() const { return promptCount_; }

    // A seat's name as the table shows it: at the organizer's table the name
    // of whoever sits there, elsewhere the profile's.
    std::string SeatName(int seat) const;
    // The Windows menu's items that open the other seats' cards, from
    // firstItem on, name whoever sits there: at a league's table not the
    // profile's players.
    void NameOpenCardsItems(MenuStates& menus, int firstItem, int seats) const;

protected:
    // Once a game has been started the player hears why the organizer's
    // table goes: a seat that left it, or (seat -1) the end of a session this
    // program does not run itself, which ends its part in it.
    void TellWhyTheTableGoes(int seat);
    // While a wait runs the table's game stands still: a command that would
    // move it on is refused with a note. True when refused.
    bool RefuseDuringWait();
    // Plays a movie of the table window; when the movie is not shown its
    // sound, if it has one, plays all the same.
    bool PlayTableMovie(int kind, int sound, bool wait);
    // The owner as the four-seat session, for the room level and the clock.
    FourPlayerSession* FourSeatOwner() const;
    // The score list of the series played at this table, for the series end.
    virtual const void* SeriesScores() const;
    // The stake with the bonus flags given.
    int32_t StakeOfTable(int64_t wager, int sessionKind, int participants, int rounds, int bonuses);

    TableMeter* meter_ = nullptr;
    ReceptionView* reception_ = nullptr;
    PictureHandle bubblePicture_ = nullptr;
    bool bubbleShown_ = false;
    Rect bubbleRect_;
    int16_t bubbleSeat_ = -1;
    int16_t bubbleKind_ = -1;
    PictureHandle overlayPicture_ = nullptr;
    PictureHandle tablePicture_ = nullptr;
    PictureHandle seatedPicture_ = nullptr;
    PictureHandle markerPictureA_ = nullptr;
    PictureHandle markerPictureB_ = nullptr;
    PictureHandle derivedPicture2_ = nullptr;
    PictureHandle derivedPicture3_ = nullptr;
    PictureHandle barPicture_ = nullptr;
    PictureHandle cornerPicture_ = nullptr;
    Rect barRect_;
    Rect cornerRect_;
    int32_t derivedTick_ = 0;
    PictureHandle roomPictures_[kRoomPictureCount] = {};
    int16_t gameDay_ = -1;
    int32_t timerCounter_ = -1;
    int16_t timerStep_ = 0;
    int32_t lastAction_ = -1;
    int32_t lastChatter_ = 0;
    int16_t promptCount_ = 0;
    bool leftReception_ = false;
    bool organizerTable_ = false;
    int16_t labelCount_ = 0;
    Rect labelList_[kLabelListSize];
};

// The text of the Windows menu's item that opens the cards of player 1, 2 or
// 3: the player's name and the item's key, Ctrl+5 to Ctrl+7.
std::string OpenCardsItemText(const std::string& name, int player);
