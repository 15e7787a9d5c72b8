#pragma once
// SkatTableView: the table of the three-seat game. The human sits at seat 0,
// the computer seats 1 and 2 bid and play through the Skat session. The view
// lays out the hand, the skat and the trick, switches the table phases, sets
// the menus of each phase and runs the bidding dialogue at the table: the
// computer seats' bids and answers, the human's buttons, the seat labels and
// the voices.
//
// Phases: 0 waiting to deal, 1 deal and bidding, 2 skat and declaration,
// 3 card play, 4 game over, 7 reception, 8 the deal being painted,
// 9 cemetery, 10 series over.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "organizer/table_client.h"
#include "views/skat_result_panel.h"
#include "views/table_view.h"

class GameDocument;
class SeatIndicator;
class TournamentServer;
class SkatSession;

// The items of the Skat table window (dialog 1406).
inline constexpr int kSkatItemStart = 201;        // the first game, or the next after the result
inline constexpr int kSkatItemBid = 202;          // the next value of the ladder
inline constexpr int kSkatItemPass = 203;
inline constexpr int kSkatItemBidCombo = 204;     // "***" and the ladder values
inline constexpr int kSkatItemPutAway = 205;      // the completed trick
inline constexpr int kSkatItemDeclare = 206;      // after laying two cards away
inline constexpr int kSkatItemHand = 207;         // 207 to 210: the announcement boxes
inline constexpr int kSkatItemOuvert = 208;
inline constexpr int kSkatItemSchneider = 209;
inline constexpr int kSkatItemSchwarz = 210;
inline constexpr int kSkatItemGameCombo = 211;
inline constexpr int kSkatItemTakeSkat = 212;
inline constexpr int kSkatItemPlayHand = 213;
inline constexpr int kSkatItemHold = 214;         // "I have it!"
inline constexpr int kSkatItemDeclareHand = 215;

// The Skat table's menu commands.
inline constexpr int kSkatMenuSuggestion = 701;
inline constexpr int kSkatMenuSorted = 702;
inline constexpr int kSkatMenuNewDeal = 703;
inline constexpr int kSkatMenuContra = 704;
inline constexpr int kSkatMenuOldGameAgain = 705;
inline constexpr int kSkatMenuClaim = 706;
inline constexpr int kSkatMenuGiveUp = 707;
inline constexpr int kSkatMenuNextPairing = 709;
inline constexpr int kSkatMenuNextGameDay = 710;
inline constexpr int kSkatMenuReception = 712;
inline constexpr int kSkatMenuMealBreak = 713;
inline constexpr int kSkatMenuStatistics = 802;
inline constexpr int kSkatMenuLastTrick = 803;
inline constexpr int kSkatMenuCardsPlayed = 804;
inline constexpr int kSkatMenuScore = 805;
inline constexpr int kSkatMenuManualDeal = 807;
inline constexpr int kSkatMenuGameDay = 808;      // Game Day Results in League
inline constexpr int kSkatMenuLeagueTable = 809;
inline constexpr int kSkatMenuTournament = 810;
inline constexpr int kSkatMenuOpenCardsFirst = 814;  // 814, 815: the open cards of seats 1 and 2

inline constexpr int kSkatPhaseWaiting = 0;
inline constexpr int kSkatPhaseBidding = 1;
inline constexpr int kSkatPhaseDeclaration = 2;
inline constexpr int kSkatPhasePlay = 3;
inline constexpr int kSkatPhaseGameOver = 4;
inline constexpr int kSkatPhaseReception = 7;
inline constexpr int kSkatPhaseDealing = 8;
inline constexpr int kSkatPhaseCemetery = 9;
inline constexpr int kSkatPhaseSeriesOver = 10;

inline constexpr int kSkatHandPlaces = 10;

// The three-seat room seats its players at the four-seat room's places 0, 1
// and 3: seat 2 sits where the fourth player would, and nobody across. The
// piles and figures of a seat are those of its place.
inline constexpr int kSkatRoomPlace[3] = {0, 1, 3};

// The decoration beside the two rows of the hand.
inline constexpr int kSkatDecorLeft = 3210;
inline constexpr int kSkatDecorRight = 3211;

// What the Skat table asks of the organizer that plays its other seats.
inline constexpr int kRequestClaim = 1;     // data: 0 the claim ends the game, 1 play goes on
inline constexpr int kRequestSkatWord = 5;  // the human's Contra or Re

// The arrow keys as the table receives them: left, right, up, down.
inline constexpr int kArrowKeys[4] = {28, 29, 30, 31};

// Hit codes of the skat's two places in the declaration phase.
inline constexpr int kHitSkatFirst = 11;
inline constexpr int kHitSkatSecond = 12;

// The outcome of the bidding: a winning seat, or one of these.
inline constexpr int kSkatAllPassed = -1;
inline constexpr int kSkatBiddingGoesOn = -2;

// The step from one whole card of the one-row hand to the next: the width
// the hand may fill, less the indent the phase keeps free, in ten parts.
// storyOption is the preferences' story word (2: story mode).
int SkatCardStep(int screenSize, int phase, bool fullSize, int storyOption);
// Height of the status line below the bar.
int SkatStatusLineHeight(int screenSize);

// The places of the table for a screen size, from the bounds of the pane and
// the card frames: the hand (two rows of five, or one row of whole cards
// stepped by cardStep), the skat, and the trick places of seats 0 to 2
// (seat 1 on the left, seat 0 in the middle, seat 2 on the right).
struct SkatTablePlaces {
    std::array<Rect, kSkatHandPlaces> hand{};
    std::array<Rect, 2> skat{};
    std::array<Rect, 3> trick{};
};
// The skat lies on the table, above the bottom bar that begins at barTop.
SkatTablePlaces SkatPlaces(int screenSize, const Rect& bounds, const Rect& cardFrame, const Rect& fullFrame,
                           const Rect& smallFrame, bool fullSize, int cardStep, int tableHeight, int barTop);

// The names of the games, the German suits and the bock round as the table
// shows them: a length byte and up to 32 characters.
inline constexpr int kSkatGameNameCount = 23;
inline constexpr int kSkatGameNameLength = 32;
struct SkatGameName {
    uint8_t length;
    char text[kSkatGameNameLength];
};
extern SkatGameName gSkatGameNames[kSkatGameNameCount];
// Sets an entry; a longer text is cut to the 32 characters an entry holds,
// an index outside the table is ignored.
void SetSkatGameName(int index, std::string_view text);

// The games the game combo offers after "***", by their codes: the bid rules
// out some null games (in a hand game Null and Null Ouvert always, Null Hand
// above 35 and Null Ouvert Hand above 59; otherwise the two hand null games
// always, Null above 23 and Null Ouvert above 46).
std::vector<int> SkatGameChoices(bool handGame, int bid);

// The place a key moves the selection to: from the current place (1 to 10
// the hand, 11 and 12 the skat, anything else none) in a direction (0 left,
// 1 right, 2 up, 3 down) to a place holding a card (held[1] to held[10]).
// Up and down reach five places before or after, the other row of the two
// rows. With the skat the hand's ends and a vertical move that would wrap
// lead to the skat cards; without it the moves wrap. 0 when no place holds
// a card.
int StepCardPlace(int current, int direction, const std::array<bool, 11>& held, bool withSkat);

// A game's result as the organizer delivers it (see NoteGameStart), for the
// session's game code: a seat 0 to 2, flags 0 or 1, the matadors a suit
// can hold, bock games not below 0, a game the session knows.
bool SkatGameResultIsSound(const int32_t* values, int gameCode);

class SkatTableView;
// The human's claim of the rest: asked, judged by the claim test, told, and
// handed to the table.
void ClaimRestCommand(SkatTableView& view);

class SkatTableView : public TableView, public TableClient {
public:
    SkatTableView();
    ~SkatTableView() override;

    virtual void InitSkatTable(SkatSession* session, Preferences* preferences, WindowRef window,
                               GameDocument* document, bool keepBock, ReceptionView* reception, bool reset);
    virtual void FillBidList();
    virtual int CardStepForWidth();
    virtual void ResetTableDisplay();

    // ---- The bidding ----
    // One step of the human's bidding: 0 pass, 1 hold, 2 the start, any
    // other value a bid. The result is that of BidStatus.
    int BidStep(int answer);
    // The winner (0 to 2) when two have passed, kSkatAllPassed when all three
    // have, kSkatBiddingGoesOn otherwise.
    int BidStatus();
    // Two computer seats bid against each other; at most ten steps, never
    // more than one ladder place past the listener's limit.
    void BidDuel(int bidder, int listener);
    // A computer seat bids the next ladder value to the human, or passes.
    void RaiseBid(int seat);
    // A computer seat answers the human's bid: holds or passes.
    void AnswerHumanBid(int seat, int value);

    // ---- The declaration and the card play ----
    virtual void FillGameList();
    // The game code of the combo and the boxes: -1 no game chosen, -2 an
    // entry the combo should not have.
    int ReadDeclarationControls();
    // Checks the announcement boxes and selects the game of a game code in the combo.
    void ShowDeclarationFlags(int code);
    // The game combo's entry of a game ("***" for one it does not hold).
    void SelectGameEntry(int game);
    // The card goes to the first free of the two cards laid away; a third
    // choice clears the first two.
    void ChooseDiscard(int card);
    bool IsDiscard(int card) const;
    // A click or key on a hand place (1 to 10) or a skat place (11, 12):
    // act plays the card (lays it away in the declaration) when it was
    // selected before, immediate at once (a click with single-click play).
    void HandleCardClick(int place, bool act, bool immediate = false);
    // A press on a card place that is not a play at once: the card is
    // selected here; the Windows table drags it and plays it when it is
    // dropped on the human's trick place.
    virtual void TrackDrag(int v, int h, int place);
    // The human's card, in session order: false when it is refused.
    bool PlayHumanCard(int card);
    // The computer seats play up to the human's turn.
    void ContinueCardPlay(bool redraw);
    // The human may play: he leads, or seat 2 has played to the trick.
    bool HumansTurn() const;
    // The card at a hand place (1 to 10) in session order, as the session
    // arranged the hand for the table; 0 for none.
    int HandCard(int place) const;
    // The hand places in the order they are drawn, 1 to 10, or from 10 down
    // with the sorting on the left: in the one row each card then lies over
    // the one before it in the hand's order, the mirrored hand as a mirror.
    std::array<int, kSkatHandPlaces> HandDrawingOrder() const;

    // ---- Notifications of the organizer ----
    // A seat's bid (above 17) or pass (17 and below). False, with nothing
    // changed, for a seat outside 0 to 2 or a bid that is not a value of the
    // ladder above the current one.
    bool OnBidEntered(int seat, int value) override;
    void OnBidAnswer(int seat, bool passed) override;
    // The declarer's game: card1 -1 only names the declarer. False, with
    // nothing changed, for a seat outside 0 to 2, a game the session does not
    // know or cards the declarer cannot lay away.
    bool OnGameDeclared(int code, int card1, int card2, int declarer) override;
    // A seat's card (session order), laid on the table; the indicator's
    // marker moves on to the next seat. False, with nothing changed, for a
    // seat outside 0 to 2 or a card it does not hold or may not play.
    bool NoteBid(int seat, int card) override;
    // The trick is complete and seat leads the next: the trick waits for Put
    // Away and the hand for the table to go on (EnableSeatIndicator).
    void NoteSeatAction(int seat) override;
    void EnableSeatIndicator() override;
    // A game's result: the declarer, the value, the with flag, the Schneider
    // and Schwarz flags, the matadors, the grand-base flag and the bock games
    // to come. A result that cannot be (a seat outside 0 to 2, a flag other
    // than 0 or 1, more matadors than a suit holds, a game the session does
    // not know) is refused with nothing changed.
    void NoteGameStart(const int32_t* values) override;
    // The same with the table's entry, seen from the human's seat: the seats
    // a Ramsch charges beside its declarer are booked as the table booked
    // them. Values outside what an entry holds refuse the whole result.
    void NoteGameResult(const int32_t* values, const ResultNotice* entry);

    // ---- Overrides ----
    void Layout(bool flag) override;
    void OnKey(int key) override;
    void OnClick(int v, int h, bool doubleClick) override;
    int HitTest(int v, int h) override;
    Rect OwnTrickPlace() override { return places_.trick[0]; }
    void Paint(const Rect& rect) override;
    // The bar with the games counted and, while bidding and declaring, the
    // human's place in the bidding.
    void DrawBottomBar() override;
    // A card laid away is drawn with the word "Skat" and a cross over it.
    void DrawCardAt(int card, const Rect& rect) override;
    // The room with the two opponents' figures, each at its place.
    void DrawSeatStatus(const Rect& rect, int flag, int phase, const int seatStates[4]) override;
    void OnTick(uint32_t now, bool flag) override;
    // The meter of food and drink, in the phases where nothing stands over it.
    void RedrawMeters() override;
    void OnRightClick() override;
    void OnMiddleClick() override;
    void OnCommand(int item) override;
    void SetPhase(int phase, bool again) override;
    void UpdateMenus(MenuStates& menus) override;
    void HideActionButtons(bool flag) override;
    int GetStatusLineHeight() override;
    int GetGameNumber() override { return 0; }
    int GetRoomLevel() override;
    // The room the reception seats the player in: its pictures come with it.
    void SetRoomLevel(int level) override;
    // A series played game by game for money, as the pub's single tables do.
    bool IsGameInProgress() override;
    bool PlaysPlainRules() override;
    void SetSessionOption(int value) override;
    // Old Game Again: the same cards dealt once more, after the question.
    void ReplayDeal(bool confirm) override;
    // Leaving the room for the reception: the stake of a game left running
    // is settled, and a player who cannot pay ends in the cemetery.
    void CheckMoneyAfterGame() override;
    bool IsActive() override { return phase_ != kSkatPhaseWaiting; }
    Rect GetPlayArea() override;
    void SetPhaseValue(int phase) override { phase_ = uint8_t(phase); }
    void RedrawPlayers(bool toggle) override;
    // Changed preferences reach the session, the lists and the table.
    void ApplySettings() override;
    // A computer declarer's open cards lie open again in their window.
    void ReopenDeclarersCards();
    // The computer's advice: the game and the two cards to lay away while
    // declaring, the card to play in the card play.
    void ShowSuggestion() override;
    // The series is over: the three seats ranked by their scores.
    void EndSeries() override;
    // The seat's bubble: its name, bid, points, balance and strength, and
    // the human's stakes in story mode.
    Rect DrawBubble() override;

    // A seat's claim of the rest, judged: playOn 0 (secure) gives the rest
    // to the declarer and ends the game, 1 lets play go on with open cards.
    // Another seat's claim is judged here and told to the human.
    void NotifyOwner(int playOn, int seat) override;

    // Contra for a defender, Re for the declarer: only in card play, before
    // the second trick, by the rules of the bidding.
    bool MayAnnounceContra() const;
    // The human's Contra or Re, once confirmed. Said at the wrong time it
    // loses the game, and only the loss is booked: the word does not double it.
    void Redouble();
    // The organizer tells of a seat's Contra or Re; a word from no seat, or
    // outside the card play, changes nothing.
    void OnSkatChoice(int seat) override;
    // A seat gives the game up (seat 0 after confirming unless noConfirm),
    // or loses it by not following suit; the game ends.
    void GiveUp(int seat, bool lostByMisplay, bool noConfirm) override;

    // ---- What the table says of the game ----
    // The game line: the game, its declarer and what was said ("" before a game is declared).
    std::string GameLine() const;
    SkatResultFacts ResultFacts() const;
    // The result panel's verdict on the game.
    std::string Verdict(const SkatResultFacts& facts) const;

    // ---- The organizer's table (TableClient) ----
    // While this program's organizer runs the table, the view is its live
    // seat: it takes each deal and every word, declaration, card and result
    // of the other seats from the table, and sends the human's.
    void OnDeal(const DealNotice& deal) override;
    void OnSeatEvent(int, int, int) override {}
    void OnGameFixed(const GameNotice&) override {}
    void OnBid(int seat, int code) override;
    void OnDeclaration(int game, int card1, int card2, int declarer) override;
    void OnCardPlayed(int seat, int card) override { NoteBid(seat, card); }
    void OnLeadingSeat(int seat) override { NoteSeatAction(seat); }
    void OnSeatGaveUp(int seat, bool failedToFollow) override { GiveUp(seat, failedToFollow, true); }
    void OnGameResult(const ResultNotice& result) override { NoteGameResult(result.skat.data(), &result); }
    void OnContinue() override { EnableSeatIndicator(); }
    void OnRefresh() override { NoteSeriesEnd(); }
    void OnLeave(int seat) override;
    void OnSeatWithoutTable(const std::array<std::string, 4>& names) override;
    ShownGame GameShown() override;
    void OnGameResumed(const DealNotice& deal) override;
    void OnMessage(int type, int data) override;
    TrickCheck TrickSeen() override { return {}; }
    // The card points of the game as the view's session holds them: the
    // declarer's side's and the defenders', in a Ramsch each seat's.
    GameCheck GameSeen() override;
    // The pairing is over: its results are booked.
    void NoteSeriesEnd() override;
    // The deal from the organizer's table, the human's hand first.
    void DeliverDealLocally(const DealNotice& deal);

    // A game read from a file: the table shows it at the phase it was saved
    // in, with the tricks taken so far on their piles. A bidding is not kept
    // in the file: it starts again over the same cards.
    void TakeLoadedGame(int savedPhase);

    // ---- State ----
    int Phase() const { return phase_; }
    // The story ended in the cemetery, or the series is over: only New goes on.
    bool WaitsForNew() const { return phase_ == kSkatPhaseCemetery || phase_ == kSkatPhaseSeriesOver; }
    SkatSession* Session() const { return session_; }
    bool TrickAwaitsPutAway() const { return putAwayPending_; }
    const SkatTablePlaces& Places() const { return places_; }
    bool Passed(int seat) const { return passed_[size_t(seat)] != 0; }
    bool Waiting(int seat) const { return waiting_[size_t(seat)] != 0; }
    const SeatIndicator* Indicator() const { return seatIndicator_.get(); }
    int TricksTaken(int seat) const { return tricksTaken_[size_t(seat)]; }
    // "Sorted Hands": the hands in the game's order rather than by suit.
    bool HandsGrouped() const { return grouped_; }
    // The four characters naming the game kind.
    static constexpr const char* KindTag() { return "skat"; }

protected:
    void ShowItem(int id, bool shown) { Port().ShowItem(window_, id, shown); }
    void EnableItem(int id, bool enabled) { Port().EnableItem(window_, id, enabled); }
    bool ItemUsable(int id) { return Port().ItemUsable(window_, id); }
    // The combos counted from 0, "***" first (the port counts from 1).
    int ComboIndex(int id) { return Port().ComboSelection(window_, id) - 1; }
    void SelectComboIndex(int id, int index) { Port().SelectComboEntry(window_, id, index + 1); }
    bool PlayBlocked() const;
    // The organizer that plays the other seats of this table; null at a table of its own.
    TournamentServer* Organizer() const;
    bool SeatPlayBlocked(int seat) const;
    int Dealer() const;

    // The human's bidding controls.
    void ShowBidderControls();
    void ShowListenerControls();
    void ShowHumanBidControls();
    void EnableBidControls(bool disable);
    void RefreshBidControls();
    // The ladder entry of a bid in combo 204 (entry 0 is "***").
    void SelectCurrentBidEntry();
    // The bid and game lists filled anew, as changed settings fill them:
    // the value and the game chosen in them stay chosen.
    void RefillBidList();
    void RefillGameList();
    // A seat's words and the labels showing them.
    void SeatPasses(int seat, int voice);
    void SeatHolds(int seat);
    void SeatBids(int seat, int value);
    void DrawSeatText(int seat, const std::string& text);
    // Without animations the dealer says so at its label, and without sound
    // the table pauses for it to be read.
    void AnnounceDealer();
    void MarkSeat(int seat);
    void RedrawBidLabels();
    void DrawCurrentBid();
    void PlayRemark();
    // The human's bid commands: 202, 203, 204 and 214.
    void OnBidCommand(int item);
    // A seat bids on to the human: a computer seat here, the organizer's
    // seat through the organizer (not at the bidding's start).
    void RaiseOrHold(int seat, bool start);
    // The human passes to the organizer's seat (listener: the human heard the bids).
    void PassTo(int seat, bool listener, bool start);
    void EndBiddingAfterPass(int result);
    // New Deal after a result at the organizer's table: ready for the next
    // game, or after the pairing's last the next pairing.
    void GoOnAtOrganizersTable();
    // The organizer's table is gone: the view's session is a table of its own again.
    void ForgetOrganizerTable();
    // The Game menu's Next Pairing and Next Game Day at the organizer's table, each asked first.
    void AskForNextPairing();
    void AskForNextGameDay();
    // A deal all passed that the organizer's table books without play:
    // every seat passed here, or the table (tableGames: its games, -1 not
    // known) has one game more than the view, the deal shown, with no bid.
    void BookPassedDeal(int tableGames);
    void KeepAnnouncementsConsistent(int item);
    // Presses the item as a player does, when it is shown and enabled.
    bool PressIfUsable(int item);
    // The typed key as the key layout of the preferences makes it: the
    // default key (or arrow) of the first matching position this phase takes.
    int KeyMeaning(int key);
    bool KeyAllowed(int meaning);
    void DrawHand();
    // The card of the selected place (the skat's two while declaring); 0 for none.
    int SelectedCard() const;
    void MarkLaidAway(const Rect& rect);
    void PlaceButtons(const Rect& bounds, int cardHeight, int tableHeight);
    void MoveItemsBy(std::initializer_list<int> items, int dh, int dv);
    void DeclareByHuman();
    // Enter, the arrows and the declaration's keys in phases 2 and 3.
    void OnCardKey(int meaning);
    // The declaration of the human or of a computer seat; false when the
    // game did not start.
    bool StartCardPlay();
    void PutTrickAway();
    // The piles again from the game's record of its tricks.
    void CountTricksTaken();
    // The trick on the table in order from its leader, with the piles of the
    // tricks taken. With animate the cards just played come to the table:
    // the computer seats' card-playing movies (or a wait), and each seat's
    // card voice once per trick.
    void DrawTrickCards(bool animate);
    // The pause of a computer seat's card without its movie, by the speed preference.
    uint32_t CardPlayWait() const;
    int CardsInHand(int seat) const;
    // The declared game as a computer declarer says it, then Contra and Re.
    void VoiceDeclaration();
    // The game is declared: a new first trick, the declaration heard.
    void BeginTricks();
    bool MisplayLoses() const;
    // The declared game, or the one recorded at a claim (which plays the rest open).
    int ShownGameCode() const;
    // The name of that game as the table shows it.
    std::string ShownGameName() const;
    // The game line in the bottom bar, the French trump suit's sign after the game's name.
    void DrawGameLine();
    // The emblem at the table's centre while the bidding is shown.
    void DrawTableEmblem();
    // "Bock Round" in the bar while the bidding is shown and bock games run.
    void DrawBockRoundNote();
    // The declaration: the question, the skat (unless played hand) and the bid.
    void DrawSkatPhase();
    void DrawGameQuestion();
    // A computer declarer's game, and Contra, at the seats' label places
    // while the first trick is played.
    void DrawFirstTrickLabels();
    // The pictures beside the hand and the erasing of what the phase before
    // left there, by screen size and phase.
    void DrawTableDecor();
    void DrawBottomInfo();
    void DrawResultPanel();
    // The pairing is over: its last game was played (in Courier after a null game).
    void DrawLastGameNote(bool afterNull);
    Rect ResultPanelRect();
    // Where the declaration's controls lie.
    Rect GameBoxRect(const Rect& bounds, int cardHeight);
    // True in the declaration phase for a point inside the declaration box.
    bool InDeclarationBox(int v, int h);
    bool IsRamsch() const;
    int LeaderOfTrick() const;
    const void* SeriesScores() const override;
    // The player cannot pay: the cemetery, and the reception locked behind it.
    void EnterCemetery(int reason);

    SkatSession* session_ = nullptr;
    GameDocument* document_ = nullptr;
    uint8_t phase_ = 0;
    SkatTablePlaces places_;
    std::array<uint8_t, 3> passed_{};
    std::array<uint8_t, 3> waiting_{};
    bool bidderControlsPending_ = true;
    bool listenerControlsPending_ = true;
    bool biddingDisplay_ = false;
    bool drawBidLabels_ = true;
    bool waitingForOrganizer_ = false;
    bool remoteTable_ = false;
    bool pairingEnded_ = false;
    bool cupRankingShown_ = false;  // the final table's end showed the cup's winners
    bool inputAllowed_ = true;
    bool grouped_ = true;
    bool bock_ = false;
    bool gameEndedEarly_ = false;
    bool trickClosed_ = false;
    bool putAwayPending_ = false;
    int32_t putAwayStart_ = -1;  // the tick the waiting trick was first seen, for the automatic Put Away
    int8_t trickLeaderToCome_ = -1;  // the organizer's table ended the trick; put away it is ended here
    int16_t ladderLength_ = 0;
    std::array<std::string, 8> texts_;
    std::vector<int> gameChoices_;   // the game combo's codes after "***"
    std::array<uint8_t, 2> discards_{};
    std::array<bool, 3> cardShown_{};      // the seat's card of this trick came to the table
    std::array<uint8_t, 3> tricksTaken_{};  // by seat, in this game
    PictureHandle resultPanel_ = nullptr;
    PictureHandle gameBox_ = nullptr;
    PictureHandle decorLeft_ = nullptr;   // loaded when first drawn
    PictureHandle decorRight_ = nullptr;
    PictureHandle scoringTable_ = nullptr;  // the result panel's paper under the scoring rows
    std::array<PictureHandle, 4> trumpSymbols_{};  // the game line's sign of the trump suit
    PictureHandle emblem_ = nullptr;  // the table's emblem, of the screen size emblemId_ names
    int emblemId_ = 0;
    std::unique_ptr<SeatIndicator> seatIndicator_;
};
