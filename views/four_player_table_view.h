#pragma once
// FourPlayerTableView: the table of the four-seat games. It owns the table
// phase and the state machine that switches it, the places of the hand and
// of the trick on each screen size, the painting of the table in each phase,
// the played cards with their sounds and movies, and leaving the table for
// the reception; and the input side: the hit test, clicks, keys, the table
// buttons, the timer tick and the menus.
//
// Phases: 0 waiting to deal, 1 dealt (first reservation round), 2 a further
// question to the human, 3 card play, 4 game over, 6 card exchange,
// 7 reception, 8 the dealing show, 9 the reception locked, 10 series over.

#include <cstdint>
#include <functional>
#include <string>
#include <span>

#include "views/seat_indicator.h"
#include "views/table_geometry.h"
#include "views/table_view.h"

class EngineModel;
class FourPlayerSession;
class GameDocument;

// The character codes the arrow keys reach the table with.
inline constexpr int kArrowLeft = 28;
inline constexpr int kArrowRight = 29;
inline constexpr int kArrowUp = 30;
inline constexpr int kArrowDown = 31;

class FourPlayerTableView : public TableView {
public:
    // What a key of the rules record's assignment does in a phase: presses a
    // button, toggles a suit button, moves the game box's choice, or moves
    // the card selection as an arrow key does.
    enum class KeyEffect : uint8_t { Press, Toggle, Forward, Back, Select };
    struct KeyAction {
        int position;  // in the assignment
        KeyEffect effect;
        int target;    // the item pressed or toggled, or the arrow key's code
    };

    FourPlayerTableView() = default;
    ~FourPlayerTableView() override;

    // ---- Set-up and the phase ----
    virtual void InitFourPlayerTable(FourPlayerSession* session, Preferences* preferences, WindowRef window,
                                     GameDocument* document, int handSize, bool replay,
                                     ReceptionView* reception, bool clearClock);
    virtual bool SettleStakes(int phase, int32_t amount);
    virtual int CardWidth(int /*cardWidth*/) { return 0; }
    virtual void LayoutHandRects();
    // Card play places Put Away; the bidding phases show the panel of the reservation state.
    virtual void ShowPhaseButtons();
    virtual void ShowStatePanel(int /*state*/) {}
    virtual void ResetPhaseControls() {}
    virtual double GetCardScale();
    // The cards of the current trick by seat (0 while a seat has not played) and its leader.
    virtual void GetTrickCards(int cards[4], int& leader);
    virtual Rect GetPlayerInfoRect(int seat);
    Rect OwnTrickPlace() override { return TrickPlace(0); }
    virtual void Announce(int /*kind*/) {}
    virtual void ChooseSolo(int /*menuId*/) {}
    virtual void ShowGameChoice(bool /*marriageAllowed*/) {}
    virtual void ShowDeclarer() {}
    virtual void ContinuePlay();
    virtual void DrawPhaseQuestion() {}
    virtual void DrawBockNote() {}
    virtual void DrawGameInfo(int /*a*/, int /*b*/) {}
    virtual void DrawExtraInfo() {}
    virtual void DrawSeatArea(int seat, int card, bool wait, bool withMovie);
    virtual void ShowNewAnnouncements() {}
    virtual void RedrawSeatAreas();
    virtual void DrawHandRow(const uint8_t* cards);
    virtual void DrawTablePicture(const Rect& rect);
    virtual void DrawTableExtras() {}
    virtual void DrawOwnExtras() {}

    // ---- Input ----
    virtual int MapItemToCommand(int item);
    virtual void RunCommand(int command);
    virtual void PlayCardAt(int v, int h, int index, bool play);
    // The Windows leaf drags the card; without it the card is only selected.
    virtual void DragCard(int v, int h, int index) { PlayCardAt(v, h, index, false); }
    // The keys of the assignment: each presses, toggles or steps its item
    // when the character is the key at its position (position -1: any
    // character) and the item is shown and enabled; true when it acted.
    virtual bool OnKeyAdjust(int c, int keyPosition, int control, bool forward);
    virtual bool OnKeyToggle(int c, int keyPosition, int item);
    virtual bool OnKeyCommand(int c, int keyPosition, int item);
    virtual int FindSelectedCardIndex();
    virtual int SelectNextPlayableCard(bool otherRow);
    virtual int SelectOtherPlayableCard(bool otherRow);
    // Where the keys' search starts: the selected place, or the place chosen last.
    int KeyStartIndex();
    // Up or down from place c (1-based) into the other row of the two.
    int SelectInOtherRow(int c, bool up);
    virtual bool PollAnnouncements() { return false; }
    // The key that deals the next game while none is being played.
    virtual int NewDealKey() { return 'n'; }
    virtual bool PlaySelectedCard(int /*card*/, bool& goOn, bool /*secondCopy*/) {
        goOn = true;
        return false;
    }
    virtual void ResetTable() {}
    // The session's reservation state; the four-player table has none.
    virtual int ReservationState() { return 0; }
    // Shows the game a game file brought into the session, saved in the
    // phase given: card play goes on where it stood, a finished game shows
    // New Deal, and a deal saved before its game was settled is dealt again
    // from its own cards.
    void TakeLoadedGame(int savedPhase);
    // What the game's own view keeps of the seats of a loaded game.
    virtual void TakeLoadedSeats() {}
    // A game opened in its card play goes on to the human's turn, or to a
    // complete trick.
    virtual void ResumeLoadedPlay() {}
    // A game opened in its bidding takes it up where it was saved: false
    // when the table deals it again from its own cards instead.
    virtual bool ResumeLoadedBidding() { return false; }
    // The games played at the right end of the bottom bar and, when the
    // series ends after a number of games (a league's or championship's
    // table always does), " of " that number.
    void DrawGameCount(int seriesEndRule, int games, bool timeLimit, int minutes);
    // Where the bidding questions and the game choice are drawn.
    Rect GetQuestionBoxRect();
    // On the large screen the question box lies in the hand's corner, outside
    // the table area a change of panel repaints: an answered question and the
    // places of its buttons must not stay behind.
    void ClearQuestionBox();
    Rect GetChoiceBoxRect();

    // ---- Overrides ----
    void Layout(bool replacePhaseButtons) override;
    void SetSelection(int item) override;
    void Paint(const Rect& rect) override;
    void DrawCardAt(int card, const Rect& rect) override;
    void OnRightClick() override;
    void OnClick(int v, int h, bool doubleClick) override;
    void OnKey(int character) override;
    void OnCommand(int item) override;
    void SetPhase(int phase, bool replay) override;
    void UpdateMenus(MenuStates& menus) override;
    void HideActionButtons(bool flag) override;
    int GetStatusLineHeight() override;
    int GetRoomLevel() override;
    int HitTest(int v, int h) override;
    bool IsActive() override { return phase_ != 0; }
    Rect GetPlayArea() override;
    Rect GetHandBounds() override;
    int GetPlayerCount() override { return 4; }
    void SetRoomLevel(int level) override;
    int GetGameIndex() override { return 1; }
    void DrawTrickArea() override;
    void ReplayDeal(bool confirm) override;
    void SetPhaseValue(int phase) override { phase_ = uint8_t(phase); }
    void OnTick(uint32_t now, bool flag) override;
    void CheckMoneyAfterGame() override;
    bool IsGameInProgress() override;
    void SetSessionOption(int value) override;

    // ---- State ----
    int Phase() const { return phase_; }
    FourPlayerSession* Session() const { return session_; }
    int HandSize() const { return handSize_; }
    const Rect& HandPlace(int i) const { return handCardRects_[size_t(i)]; }
    const Rect& VisiblePlace(int i) const { return visibleCardRects_[size_t(i)]; }
    const Rect& TrickPlace(int seat) const { return trickPlaces_[size_t(seat & 3)]; }
    const Rect& HighlightRect() const { return highlightRect_; }
    bool TrickAwaitsPutAway() const { return trickAwaitsPutAway_; }
    // The series was played to its end: no game is dealt at this table again.
    bool SeriesHasEnded() const;
    bool PlayAllowed() const { return playAllowed_; }
    bool HandVisible() const { return handVisible_; }
    const SeatIndicator* Indicator() const { return seatIndicator_; }

protected:
    // The phase the table starts in: the reception in story mode when there
    // is one, else waiting to deal.
    int StartPhase() const;
    // Draws the whole table now (the area is invalidated first, validated after).
    void RepaintArea(const Rect& area);
    void HideItem(int id) { Port().ShowItem(window_, id, false); }
    void ShowItem(int id) { Port().ShowItem(window_, id, true); }
    void EnableItem(int id, bool enabled) { Port().EnableItem(window_, id, enabled); }
    bool ItemUsable(int id) { return Port().ItemUsable(window_, id); }
    // The New Deal button on the result panel, Put Away at the right of the play area.
    void PlaceNewDealButton();
    // The board of a game that is over (or of a series, by the phase): New
    // Deal on the result panel, every other button hidden.
    void ShowResultBoard(int phase);
    void PlacePlayButton();
    // The human's hand places as the session holds them.
    void HumanHand(uint8_t hand[kMaxHandPlaces]);
    bool IsHandPlace(const Rect& rect) const;
    // The human's hand as the session holds it, drawn at once.
    void RedrawHumanHand();
    // Selects the suggested card and draws it with the frame that stays on it.
    void FrameSuggestedCard(int card);
    bool HandPlaceHoldsCard(int place);
    bool IsFullSizeHand() const;
    bool ReversedHandOrder() const;
    // The table's wait after a sound event, in ticks; never negative.
    uint32_t DelayWait(int command);
    // The player's playing delay, which the waits reckoned from it follow.
    const int16_t& Pace() const;
    // Commands that change the game wait until no wait runs.
    void NewDeal();
    void PutAway();
    // The room drawn over the trick just collected, with the bar and the
    // clock it covers; the bar is invalidated too when asked.
    void DrawCollectedTrick(bool redrawBar);
    // A bidding round walks the seats in two halves around the human's
    // answer: from the trick leader over the computer seats up to the human,
    // and, once he has answered, from seat 1 up to the seat before the
    // leader. The step gets the seat and whether another seat of its half
    // answers after it (the round pauses between them); it answers false to
    // end the round there. A walk answers whether it went to its end.
    using SeatStep = std::function<bool(int seat, bool anotherFollows)>;
    bool WalkSeatsToHuman(int leader, const SeatStep& step);
    bool WalkSeatsAfterHuman(int leader, const SeatStep& step);
    bool IsComputerSeat(int seat) const;
    // A bidding question: the picture of its box (the question box, or the
    // choice box beside the game list), and the text in the anchor item's place.
    void DrawQuestion(bool choiceBox, int anchorItem, const std::string& text);
    // The human's card leaves the hand for his trick place; his thinking time
    // goes to the session, and a card that made a declarer known redraws the play area.
    void ShowHumanCard(int card, bool declarerAppeared, bool waitAfter);
    // The seats by their totals in the score list, highest first (ties keep the seat order).
    std::array<int16_t, 4> SeatsByTotal();
    // After the human's card the trick waits for Put Away, unless another
    // program plays this table: then the human plays nothing more for now.
    void AwaitPutAway();
    // The seat's information in its bubble: name, solos, points, balance,
    // the game's own line (none when empty), trumps and, for the human in
    // the pub, the money; the dealer's and the forehand's marks. The line
    // "'Opponents' Card Points:" sums the points of the seat's known
    // partners: 0 while none is known, or with partnersLine no line then.
    enum class PartnersLine : uint8_t { Always, OnceKnown };
    void DrawSeatBubble(const Rect& bubble, int seat, const EngineModel& player, const std::string& ownLine,
                        PartnersLine partnersLine = PartnersLine::Always);
    // Moves a group of items so that its first item lands at (left, top).
    void PlaceItemGroup(const int* items, int count, int left, int top);
    // The game's key assignment: its number of keys and the character stored
    // at a position (0 for none); the keys a phase takes, in the order they
    // are tried; the game box the Forward and Back keys step, and its entries.
    virtual int KeyCount() const { return 0; }
    virtual int StoredKey(int /*position*/) const { return 0; }
    virtual std::span<const KeyAction> KeysOfPhase() { return {}; }
    virtual int GameComboItem() const { return 0; }
    virtual int GameComboEntryCount() const { return 0; }
    bool IsKeyAt(int c, int keyPosition) const {
        return keyPosition >= 0 && keyPosition < KeyCount() && c == StoredKey(keyPosition);
    }
    bool ActOnKey(int c, const KeyAction& key);
    // The table timer's automatic press: true when it pressed the item.
    bool TimerPress(uint32_t now, bool forced, int item);
    // The reception, or the table waiting to deal when there is no reception.
    int ReceptionPhase() const;
    // Leaving a league or championship room ends the session the organizer
    // plays there; the view's session is a table of its own again.
    void LeaveOrganizerSession();
    virtual void ForgetOrganizerTable() {}

    FourPlayerSession* session_ = nullptr;
    GameDocument* document_ = nullptr;
    int16_t handSize_ = kMaxHandPlaces;
    int16_t keyPlace_ = 0;  // the hand place (1-based) last selected, 0 none
    PictureHandle resultPanelPicture_ = nullptr;
    PictureHandle questionBoxPicture_ = nullptr;
    PictureHandle choiceBoxPicture_ = nullptr;
    uint8_t phase_ = 0;
    HandPlaces handCardRects_{};
    HandPlaces visibleCardRects_{};
    Rect highlightRect_;
    std::array<Rect, 4> trickPlaces_{};  // by seat
    bool trickAwaitsPutAway_ = false;
    bool playAllowed_ = true;
    bool handVisible_ = false;
    SeatIndicator* seatIndicator_ = nullptr;
    PictureHandle suitSymbolPictures_[4] = {};
    uint32_t turnStartTicks_ = 0;
    bool seatSoundPlayed_[4] = {};
};
