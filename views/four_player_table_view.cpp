// The four-player table: set-up, layout, the phase machine and the drawing.
// Its input side is four_player_table_view.input.cpp.

#include "views/four_player_table_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "doko/four_player_session.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "organizer/game_server.h"
#include "organizer/tournament_server.h"
#include "engine/cards.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/geometry.h"
#include "toolbox/string_lists.h"
#include "toolbox/ticks.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kResultPanelPicture = 1504;
constexpr int kQuestionBoxPicture = 1506;
constexpr int kChoiceBoxPicture = 1507;
constexpr int kSuitSymbolPicture = 3020;  // to 3023

constexpr int kSoundGreeting = 1500;
constexpr int kSoundPlayedCard = 1503;
constexpr int kIndexIDeal = 72;  // list 1503
constexpr int kIndexGames = 131;  // list 1600
constexpr int kIndexOf = 132;     // list 1600

}  // namespace

// ---- Life ----

void FourPlayerTableView::InitFourPlayerTable(FourPlayerSession* session, Preferences* preferences,
                                              WindowRef window, GameDocument* document, int handSize,
                                              bool replay, ReceptionView* reception, bool clearClock) {
    session_ = session;
    document_ = document;
    InitTable(session, preferences, window, reception);
    // The clock drawn in Paint comes from the deal's own secondsPlayed, so without this reset a
    // table opened on an existing session goes on counting from the stored time.
    if (clearClock && session_ != nullptr)
        session_->Deal().secondsPlayed = 0;
    // Hands are read into buffers of kMaxHandPlaces bytes and indexed up to handSize_, so the size
    // is held between 0 and that maximum. A negative argument gives a table without hand places.
    handSize_ = int16_t(std::clamp(handSize, 0, kMaxHandPlaces));
    // The view owns the indicator. Deleting it first lets the method run again on the same view,
    // and deleting a null pointer does nothing.
    delete seatIndicator_;
    seatIndicator_ = new SeatIndicator;
    seatIndicator_->Init();
    trickAwaitsPutAway_ = false;
    playAllowed_ = true;
    handVisible_ = false;
    // The phase is set directly here, because the title, the controls and the layout below are
    // prepared before SetPhase runs. SetPhase is then called with the same value as both old and
    // new phase.
    phase_ = uint8_t(StartPhase());
    std::fill(std::begin(seatSoundPlayed_), std::end(seatSoundPlayed_), false);
    UpdateTitle();
    ResetPhaseControls();

    DrawingPort& port = Port();
    // The pictures have to be loaded before Layout: PlaceNewDealButton centres its button on the
    // result panel and leaves it where it is while that picture is null.
    resultPanelPicture_ = port.LoadPicture(kResultPanelPicture);
    questionBoxPicture_ = port.LoadPicture(kQuestionBoxPicture);
    choiceBoxPicture_ = port.LoadPicture(kChoiceBoxPicture);
    for (int suit = 0; suit < 4; ++suit)
        suitSymbolPictures_[suit] = port.LoadPicture(kSuitSymbolPicture + suit);

    const Rect bounds = GetBounds();
    port.SizeWindow(window_, bounds.right - bounds.left, bounds.bottom - bounds.top);
    Layout(ScreenSize() == kScreen800x600);
    SetPhase(phase_, replay);
}

FourPlayerTableView::~FourPlayerTableView() {
    DrawingPort& port = Port();
    for (PictureHandle picture : suitSymbolPictures_)
        port.ReleasePicture(picture);
    for (PictureHandle picture : {resultPanelPicture_, questionBoxPicture_, choiceBoxPicture_})
        port.ReleasePicture(picture);
    delete seatIndicator_;
}

// The reception opens first only in story mode and only if there is one. ReceptionPhase, used on
// the way out, asks for the reception alone.
int FourPlayerTableView::StartPhase() const {
    return gStoryMode && reception_ != nullptr ? kPhaseReception : kPhaseWaiting;
}

int FourPlayerTableView::ReceptionPhase() const {
    return reception_ != nullptr ? kPhaseReception : kPhaseWaiting;
}

// A false result sends the player to the cemetery in CheckMoneyAfterGame. Without a session there
// is nothing to settle, and that counts as success.
bool FourPlayerTableView::SettleStakes(int phase, int32_t amount) {
    return session_ == nullptr || session_->SettleAbortedGame(0, phase, GetRoomLevel(), amount);
}

double FourPlayerTableView::GetCardScale() { return ScreenSize() == kScreen800x600 ? 1.1683 : 1.0; }

// This implementation reports an empty trick: four zeros and leader -1. With that leader
// RedrawSeatAreas draws no seat's card, and TakeLoadedGame finds no full trick waiting to be put
// away.
void FourPlayerTableView::GetTrickCards(int cards[4], int& leader) {
    std::fill(cards, cards + 4, 0);
    leader = -1;
}

Rect FourPlayerTableView::GetPlayerInfoRect(int seat) { return TrickPlace(seat); }

int FourPlayerTableView::GetRoomLevel() { return session_ != nullptr ? session_->Deal().roomLevel : 0; }

// The level is kept in the deal, so it is lost when there is no session; the room pictures are
// loaded again in either case.
void FourPlayerTableView::SetRoomLevel(int level) {
    if (session_ != nullptr)
        session_->Deal().roomLevel = int16_t(level);
    LoadRoomPictures();
}

bool FourPlayerTableView::IsGameInProgress() { return session_ != nullptr && session_->IsOpenEndedSession(); }

void FourPlayerTableView::SetSessionOption(int value) {
    if (session_ != nullptr)
        session_->SetTableMode(value);
}

int FourPlayerTableView::GetStatusLineHeight() { return StatusLineHeight(ScreenSize()); }

bool FourPlayerTableView::IsFullSizeHand() const { return preferences_->data.fullSizeCards != 0; }

bool FourPlayerTableView::ReversedHandOrder() const { return preferences_->data.reversedHandOrder != 0; }

const int16_t& FourPlayerTableView::Pace() const { return preferences_->data.speed; }

// The negative value is cut to 0 before the cast, since as an unsigned number it would become an
// enormous wait. A delay of 10 gives 60, a delay of -1 gives 0.
uint32_t FourPlayerTableView::DelayWait(int command) {
    return uint32_t(std::max(preferences_->GetDelayForCommand(command), 0) * 6);
}

// Reads the hand of seat 0, the human's. The buffer is cleared first, so without a session each
// place reads 0, which the drawing code takes as an empty place.
void FourPlayerTableView::HumanHand(uint8_t hand[kMaxHandPlaces]) {
    std::fill(hand, hand + kMaxHandPlaces, uint8_t(0));
    if (session_ != nullptr)
        session_->GetSeatHand(hand, 0);
}

// The range is tested before the hand is indexed, so callers may pass a place outside the hand,
// even a negative one, and get false.
bool FourPlayerTableView::HandPlaceHoldsCard(int place) {
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    return place >= 0 && place < handSize_ && IsCard(hand[place]);
}

// ---- Layout ----

void FourPlayerTableView::Layout(bool replacePhaseButtons) {
    // Computes the hand and trick rectangles for the screen size and card frames. Full-size cards
    // lie in one overlapping row, others in two rows. It paints nothing, so a change of layout on
    // a visible table needs a repaint as well.
    const Rect bounds = GetBounds();
    if (IsFullSizeHand()) {
        LayoutHandRects();
    } else {
        Rect card;
        preferences_->GetCardFrame(&card);
        handCardRects_ = TwoRowHandPlaces(ScreenSize(), bounds, card, handSize_);
        visibleCardRects_ = handCardRects_;
    }
    Rect small;
    preferences_->GetSmallCardFrame(&small);
    trickPlaces_ = TrickPlaces(ScreenSize(), small);
    PlaceNewDealButton();
    if (replacePhaseButtons)
        ShowPhaseButtons();
}

void FourPlayerTableView::LayoutHandRects() {
    Rect full;
    preferences_->GetTinyCardFrame(&full);
    handCardRects_ = OneRowHandPlaces(ScreenSize(), GetBounds(), full, handSize_, CardWidth(full.right - full.left));
    // The visible parts start out as the whole places. DrawHandRow narrows them once it knows
    // which places hold cards.
    visibleCardRects_ = handCardRects_;
}

// The play area is the window less two card heights and 2 pixels at the bottom. With cards 96 high
// and a client bottom of 480 it ends at 480 - 194 = 286. The two card heights are taken off for a
// one-row hand too.
Rect FourPlayerTableView::GetPlayArea() {
    Rect area = Port().ClientRect(window_);
    Rect card;
    preferences_->GetCardFrame(&card);
    area.bottom -= 2 * (card.bottom - card.top) + 2;
    return area;
}

// Joins the first and the last place, which presumes that these two span the whole hand. The early
// return also keeps handSize_ - 1 from turning into a huge index when there are no places.
Rect FourPlayerTableView::GetHandBounds() {
    if (handSize_ < 1)
        return Rect{};
    return RectUnion(handCardRects_[0], handCardRects_[size_t(handSize_ - 1)]);
}

void FourPlayerTableView::PlaceNewDealButton() {
    if (resultPanelPicture_ == nullptr)
        return;
    const Rect panel = CenterPictureAtBottom(resultPanelPicture_);
    const Rect button = Port().ItemRect(window_, kItemNewDeal);
    const int width = button.right - button.left;
    const int height = button.bottom - button.top;
    // Centred in the panel, with its lower edge 12 pixels above the panel's. For a panel from 100
    // to 400 and a button 80 wide, the left edge is 100 + (300 - 80) / 2 = 210.
    Port().MoveItemTo(window_, kItemNewDeal, panel.left + (panel.right - panel.left - width) / 2,
                      panel.bottom - 12 - height);
}

// Shows a finished game from a loaded file. It sets phase_ itself instead of calling SetPhase, so
// no steps for leaving the old phase run. It does not repaint either; TakeLoadedGame invalidates
// the view at its end.
void FourPlayerTableView::ShowResultBoard(int phase) {
    phase_ = uint8_t(phase);
    HideActionButtons(false);
    PlaceNewDealButton();
    EnableItem(kItemNewDeal, true);
    ShowItem(kItemNewDeal);
}

void FourPlayerTableView::PlacePlayButton() {
    const Rect area = GetPlayArea();
    const Rect button = Port().ItemRect(window_, kItemPutAway);
    int bottom = area.bottom - 2;
    // On the smallest screen the button is raised by the height of the bottom bar. With the play
    // area ending at 286 and a bar 20 high, its lower edge is at 264 instead of 284.
    if (ScreenSize() == kScreen640x480) {
        const Rect bar = GetBottomBarRect();
        bottom -= bar.bottom - bar.top;
    }
    Port().MoveItemTo(window_, kItemPutAway, area.right - 2 - (button.right - button.left),
                      bottom - (button.bottom - button.top));
}

Rect FourPlayerTableView::GetQuestionBoxRect() {
    // At 1024x768 with a two-row hand the box is placed against the bottom of the whole window,
    // beside the hand. In the other cases it must stay in the play area above the hand.
    Rect area = ScreenSize() != kScreen1024x768 || IsFullSizeHand() ? GetPlayArea() : Port().ClientRect(window_);
    const Rect bar = GetBottomBarRect();
    area.bottom -= bar.bottom - bar.top;
    const Rect frame = Port().PictureFrame(questionBoxPicture_);
    // The frame's right and bottom serve as width and height, which holds for a picture frame
    // starting at 0, 0. The box keeps 2 pixels from the right and from the top of the bottom bar.
    return Rect{area.right - 2 - frame.right, area.bottom - 2 - frame.bottom, area.right - 2, area.bottom - 2};
}

void FourPlayerTableView::ClearQuestionBox() {
    // At the other screen sizes GetQuestionBoxRect keeps the box inside the play area, and this
    // method leaves it alone.
    if (ScreenSize() != kScreen1024x768)
        return;
    const Rect question = GetQuestionBoxRect();
    Port().EraseRect(question);
    // The decoration right of the hand was erased under the box and reaches
    // above it: the whole strip from the hand's top down is painted again.
    const Rect client = Port().ClientRect(window_);
    Port().InvalidateRect(window_, Rect{question.left, std::min(question.top, GetHandBounds().top), client.right,
                                        client.bottom});
}

// Unlike the question box, this one is measured from the play area at each screen size, so it does
// not move down beside the hand.
Rect FourPlayerTableView::GetChoiceBoxRect() {
    Rect area = GetPlayArea();
    const Rect bar = GetBottomBarRect();
    area.bottom -= bar.bottom - bar.top;
    const Rect frame = Port().PictureFrame(choiceBoxPicture_);
    return Rect{area.right - 2 - frame.right, area.bottom - 2 - frame.bottom, area.right - 2, area.bottom - 2};
}

// ---- The phase machine ----

void FourPlayerTableView::RepaintArea(const Rect& area) {
    Port().InvalidateRect(window_, area);
    Paint(area);
    Port().ValidateRect(window_, area);
}

// Runs in three steps: clean up after the old phase, still in phase_; store the new phase and tell
// the base class; then set up the new one. A replay shows a state that already exists, so it skips
// the session reset, the greeting, the dealing show and the clearing of the trick.
void FourPlayerTableView::SetPhase(int p, bool replay) {
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    TableServices& services = CurrentTableServices();
    if (replay) {
        // A replay in story mode can start from the reception, so its buttons are hidden, and its
        // meter becomes the status view unless the reception is itself the target.
        if (gStoryMode && reception_ != nullptr) {
            reception_->HideButtons();
            if (p != kPhaseReception)
                SetStatusView(reception_->Meter());
        }
        handVisible_ = true;
    }
    const Rect area = GetPlayArea();
    switch (phase_) {
    case kPhaseWaiting: EnableItem(kItemNewDeal, true); break;
    case kPhaseDealt:
    case kPhaseBidding:
        // This runs while phase_ still names the old phase. Going on to the bidding, the question
        // is drawn here directly, since the bidding has no case of its own in the second switch.
        ClearPendingRects();
        if (p == kPhaseBidding)
            DrawPhaseQuestion();
        break;
    case kPhaseExchange:
        port.EraseRect(area);
        // The new phase must be stored before the repaint, because Paint chooses what to draw by
        // phase_. Otherwise the exchange would be drawn again on the area just erased.
        phase_ = uint8_t(p);
        RepaintArea(area);
        break;
    case kPhaseSeriesOver: port.EraseRect(area); break;
    default: break;
    }

    phase_ = uint8_t(p);
    gGameModified = 1;
    TableView::SetPhase(p, replay);

    const PreferencesImage& d = preferences_->data;
    switch (p) {
    case kPhaseWaiting:
        if (!replay) {
            if (session_ != nullptr)
                session_->ResetSession();
            services.PlaySoundEvent(kSoundGreeting, -1);
        }
        HideActionButtons(false);
        if (reception_ != nullptr)
            reception_->HideButtons();
        handVisible_ = true;
        break;
    case kPhaseDealt: {
        SetSelection(0);
        keyPlace_ = 0;  // a new hand: the keys begin at its first card
        HideItem(kItemNewDeal);
        if (replay) {
            RepaintArea(area);
            break;
        }
        int dealer = 0;
        if (session_ != nullptr)
            session_->GetDealer(dealer);
        if (d.soundOn || d.animationsOn) {
            // Hiding the hand and switching to kPhaseDealing makes Paint stop after the bubble, so
            // the new cards do not show before the dealing is over. Both are put back right after
            // the movie, whether it played or not.
            handVisible_ = false;
            phase_ = kPhaseDealing;
            RepaintArea(area);
            const bool played = PlayDealMovie(dealer);
            phase_ = kPhaseDealt;
            handVisible_ = true;
            // If no movie ran, the whole window is painted with the new hand. After a movie the
            // table is already on screen, and only the hand, the question and the controls are
            // added.
            if (!played) {
                RepaintArea(port.ClientRect(window_));
            } else {
                uint8_t hand[kMaxHandPlaces];
                HumanHand(hand);
                DrawHandRow(hand);
                DrawPhaseQuestion();
                RedrawControls();
            }
        } else {
            RepaintArea(port.ClientRect(window_));  // the new hand, at once
        }
        if (!d.animationsOn) {
            // Without animations the dealer is announced by a label at his seat. Masking with 3
            // keeps the element number within the four name plates.
            DrawSeatLabel(kElementNamePlate + (dealer & 3), IndString(kCardNameList, kIndexIDeal), false);
            // With neither sound nor animation nothing else would hold the label on screen, so
            // there is a pause. A delay of 5 gives 5 * 6 + 40 = 70. Dealer 3, whose next seat is
            // the human's, gets none.
            if (!d.soundOn && dealer != 3)
                services.WaitPaced(DelayWait(kSoundPlayedCard) + 40, Pace());
        }
        break;
    }
    case kPhasePlay:
        // Discards paints still pending from the bidding; the whole window is painted afresh
        // further down.
        if (!replay)
            port.ValidateRect(window_, port.ClientRect(window_));
        HideActionButtons(false);
        playAllowed_ = true;
        PlacePlayButton();
        ShowItem(kItemPutAway);
        if (!replay) {
            if (session_ != nullptr) {
                session_->ClearTrick();
                seatIndicator_->SetLeadSeat(session_->GetCurrentSeat(), false);
                if (!session_->IsPlayBlocked(1))
                    seatIndicator_->SetMarker(0, false);
            }
            if (d.soundOn) {
                // The table is painted before ShowDeclarer so that the announcement appears over
                // the play phase and not over leftovers of the bidding.
                RepaintArea(port.ClientRect(window_));
                ShowDeclarer();
                ClearPendingRects();
            }
            services.RedrawChildWindows(false, false);
            RepaintArea(port.ClientRect(window_));
            // Starts the first trick from a clean state: sound flags reset, nothing selected,
            // trick cleared and Put Away disabled.
            ContinuePlay();
        } else {
            // A replay keeps the trick on the table, so the button follows trickAwaitsPutAway_.
            // The flag must therefore be right before SetPhase is called, as TakeLoadedGame sees
            // to.
            EnableItem(kItemPutAway, trickAwaitsPutAway_);
            if (session_ != nullptr)
                seatIndicator_->SetLeadSeat(session_->GetCurrentSeat(), false);
            port.InvalidateRect(window_, area);
        }
        break;
    case kPhaseGameOver:
    case kPhaseSeriesOver:
        HideActionButtons(false);
        PlaceNewDealButton();
        ShowItem(kItemNewDeal);
        // With an empty rectangle a later SetSelection does not redraw the old selected card,
        // which would land on top of the result panel.
        highlightRect_ = Rect{};
        break;
    case kPhaseExchange: port.InvalidateRect(window_, area); break;
    case kPhaseReception:
        leftReception_ = true;
        HideActionButtons(false);
        if (reception_ != nullptr)
            reception_->ShowButtons();
        break;
    default: break;
    }
}

// ---- Painting ----

void FourPlayerTableView::Paint(const Rect& rect) {
    // In these two phases the reception paints the whole view. Without a reception nothing is
    // drawn.
    if (phase_ == kPhaseReception || phase_ == kPhaseLocked) {
        if (reception_ != nullptr)
            reception_->Paint(rect);
        return;
    }
    DrawingPort& port = Port();
    int counts[4] = {};
    if (session_ != nullptr)
        session_->GetCardsInHands(counts);
    // The room comes first because the cards, texts and controls are drawn on top of it.
    if (tablePicture_ != nullptr)
        DrawSeatStatus(port.PictureFrame(tablePicture_), 0, phase_, counts);
    DrawTableExtras();
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
    TableView::Paint(rect);
    DrawBottomBar();
    DrawClock(session_ != nullptr ? session_->Deal().secondsPlayed : 0, cornerRect_);
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    switch (phase_) {
    case kPhaseWaiting:
        DrawBottomTexts();
        DrawHandRow(hand);
        break;
    case kPhaseDealt:
        DrawBockNote();
        DrawPhaseQuestion();
        // While the hand is hidden its places are drawn as empty. The values are cleared only in
        // this local copy; the session keeps the cards.
        if (!handVisible_)
            std::fill(std::begin(hand), std::end(hand), uint8_t(0));
        DrawHandRow(hand);
        break;
    case kPhaseBidding:
        DrawBockNote();
        DrawPhaseQuestion();
        DrawHandRow(hand);
        break;
    case kPhasePlay:
        DrawGameInfo(0, 0);
        RedrawSeatAreas();
        DrawHandRow(hand);
        break;
    case kPhaseGameOver:
    case kPhaseSeriesOver: DrawTablePicture(rect); break;
    case kPhaseExchange:
        DrawBockNote();
        DrawHandRow(hand);
        DrawExtraInfo();
        break;
    case kPhaseDealing:
        DrawBubble();
        return;  // the dealing show: no hand, no controls
    default: DrawHandRow(hand); break;
    }
    // Last, so that the trick and the result board do not cover what the
    // player asked to see.
    DrawBubble();
    RedrawControls();
}

// Writes the count right-aligned in the bottom bar, so the pieces are collected and measured
// before the first is drawn. The font must be set before measuring, or the width would not fit the
// text.
void FourPlayerTableView::DrawGameCount(int seriesEndRule, int games, bool, int) {
    DrawingPort& port = Port();
    SetSmallLabelFont();
    const int offset = LabelOffset();
    const int statusWidth = GetStatusLineHeight();
    TableServices& services = CurrentTableServices();
    const int sessionKind = services.OrganizerSessionKind();
    // For these two organizer kinds the caller's rule and number of games are replaced by the
    // organizer's, so the "of" part and the total always appear.
    if (sessionKind == 2 || sessionKind == 8) {
        seriesEndRule = 8;
        games = services.OrganizerGamesPerTable();
    }
    const int played = session_ != nullptr ? session_->Deal().gamesPlayed : 0;
    std::vector<std::string> texts = {std::to_string(played), IndString(kGeneralTextList, kIndexGames)};
    if (seriesEndRule == 8) {
        texts.push_back(IndString(kGeneralTextList, kIndexOf));
        texts.push_back(std::to_string(games));
    }
    int width = 0;
    for (const std::string& text : texts)
        width += port.StringWidth(text);
    const Rect bar = GetBottomBarRect();
    // The status line's height is used here as a width kept free at the right. With a bar ending
    // at 640, a height of 20 and texts 100 wide, drawing starts at 640 - 20 - 5 - 100 = 515.
    port.MoveTo(bar.right - statusWidth - 5 - width, bar.bottom - offset - 4);
    for (const std::string& text : texts)
        port.DrawString(text);
}

void FourPlayerTableView::DrawTablePicture(const Rect&) {
    if (resultPanelPicture_ != nullptr)
        Port().DrawPicture(resultPanelPicture_, CenterPictureAtBottom(resultPanelPicture_));
}

// Two-row hands are drawn place by place. In the one-row hand the cards overlap, so each one
// depends on what its neighbours leave visible, and the order of drawing matters.
void FourPlayerTableView::DrawHandRow(const uint8_t* cards) {
    DrawingPort& port = Port();
    fullPictures_ = IsFullSizeHand();
    const int n = handSize_;
    if (!fullPictures_) {
        for (int i = 0; i < n; ++i)
            DrawCardAt(cards[i], handCardRects_[size_t(i)]);
        return;
    }
    const bool reversed = ReversedHandOrder();
    const int step = reversed ? -1 : 1;
    const int first = reversed ? n - 1 : 0;
    // Computed anew on each draw, because an emptied place uncovers part of the card beside it.
    // DrawCardAt clips to these rectangles, so they must be set before the loop.
    visibleCardRects_ = VisibleHandPlaces(handCardRects_, cards, n, reversed);
    Rect previous;
    // k counts the places drawn and i is the place itself. For three places the order is 0, 1, 2,
    // or 2, 1, 0 when reversed, so previous is always the neighbour drawn just before.
    for (int k = 0, i = first; k < n; ++k, i += step) {
        const Rect& visible = visibleCardRects_[size_t(i)];
        if (cards[i] != 0) {
            DrawCardAt(cards[i], handCardRects_[size_t(i)]);
        } else {
            // Only the part the previous card does not cover is this place's to erase.
            Rect uncovered = handCardRects_[size_t(i)];
            // For an empty place from 40 to 110 whose left neighbour is visible from 20 to 91,
            // only 91 to 110 is erased. If nothing remains, the rectangle is empty and the erase
            // is skipped.
            if (k > 0) {
                if (reversed)
                    uncovered.right = std::min(uncovered.right, previous.left);
                else
                    uncovered.left = std::max(uncovered.left, previous.right);
            }
            if (!IsEmptyRect(uncovered))
                port.EraseRect(uncovered);
        }
        previous = visible;
    }
    port.ClipRect(port.ClientRect(window_));
}

void FourPlayerTableView::DrawCardAt(int card, const Rect& rect) {
    DrawingPort& port = Port();
    if (card < 1 && handVisible_ && IsHandPlace(rect)) {
        // A played card leaves its place as white as the rest of the hand
        // area: a frame there would look like a card without a face.
        port.EraseRect(rect);
        return;
    }
    // Real cards are translated to their picture number. Other values, such as 0 for an empty
    // place while the hand is hidden, go to the base class unchanged.
    const int picture = IsCard(card) ? MapCardRankOrder(card) : card;
    bool clipped = false;
    // The shape tells a full-size hand card from a small one: a rectangle 71 by 120 passes, since
    // 120 > 71 + 40, and one of 71 by 96 does not. Only the tall ones overlap and need clipping.
    if (rect.bottom - rect.top > rect.right - rect.left + 40) {
        // Every place of the hand, the last one too: reversed, it lies under its neighbour.
        const bool reversed = ReversedHandOrder();
        for (int i = 0; i < std::min<int>(handSize_, kMaxHandPlaces); ++i) {
            const Rect& place = handCardRects_[size_t(i)];
            // The place is found by the edge where the row starts: the left one normally, the
            // right one when reversed.
            if (reversed ? place.right == rect.right : place.left == rect.left) {
                SaveClip();
                port.ClipRect(visibleCardRects_[size_t(i)]);
                clipped = true;
                break;
            }
        }
    }
    Pane::DrawCardAt(picture, rect);
    // Value and rectangle must both match. A hand can hold the same card twice, and by value alone
    // both would be framed. The last test keeps the frame out of the play area. The clip is still
    // active, so the frame does not run over a neighbouring card.
    if (card == selectedItem_ && rect == highlightRect_ && rect.top >= GetPlayArea().bottom) {
        // Three thin frames make a black one: a thick frame inverts, and a
        // red pip under it would show as a cyan line.
        port.PenSize(1);
        for (int inset = 0; inset < 3; ++inset)
            port.FrameRect(Rect{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset});
    }
    if (clipped)
        RestoreClip();
}

// Compares whole rectangles, so it recognises only rectangles taken unchanged from handCardRects_.
bool FourPlayerTableView::IsHandPlace(const Rect& rect) const {
    for (int i = 0; i < std::min<int>(handSize_, kMaxHandPlaces); ++i)
        if (handCardRects_[size_t(i)] == rect)
            return true;
    return false;
}

void FourPlayerTableView::RedrawHumanHand() {
    KeepPort keep;
    Port().SetPort(window_);
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    DrawHandRow(hand);
}

void FourPlayerTableView::FrameSuggestedCard(int card) {
    // This must come before highlightRect_ is changed: SetSelection uses the old rectangle to
    // redraw the previously framed card without its frame.
    SetSelection(card);
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    for (int place = 0; place < handSize_; ++place) {
        // The search stops at the first match, so of two equal cards the first place gets the
        // frame. If the card is not in the hand, none is drawn.
        if (hand[place] != card)
            continue;
        highlightRect_ = handCardRects_[size_t(place)];
        KeepPort keep;
        Port().SetPort(window_);
        DrawCardAt(card, highlightRect_);
        break;
    }
}

void FourPlayerTableView::SetSelection(int item) {
    // Read before the base class is called, since the old card is needed below to take its frame
    // off.
    const int old = selectedItem_;
    Pane::SetSelection(item);
    if (IsCard(old) && !IsEmptyRect(highlightRect_)) {
        // The old card again without its frame.
        const Rect r = highlightRect_;
        // Emptied for the redraw so that DrawCardAt does not frame the card again, which would
        // happen when the same card is selected twice. The rectangle is put back afterwards.
        highlightRect_ = Rect{};
        KeepPort keep;
        Port().SetPort(window_);
        DrawCardAt(old, r);
        highlightRect_ = r;
    } else {
        highlightRect_ = Rect{};
    }
}

// Shows one seat's card of the trick, with movie, sound and pause as the preferences ask. It also
// serves plain repaints, where wait and withMovie are false, so seatSoundPlayed_ has to prevent a
// second sound for the same card.
void FourPlayerTableView::DrawSeatArea(int seat, int card, bool wait, bool withMovie) {
    TableServices& services = CurrentTableServices();
    if (card == 0 || seat < 0 || seat > 3 || services.MovieWaitRunning())
        return;
    const PreferencesImage& d = preferences_->data;
    const bool movieMode = d.animationsOn && (d.animationExclusions & 2) == 0;
    // With movies on, nothing is drawn inside a running wait; RedrawSeatAreas stays out of a wait
    // as well.
    if (gWaitDepth > 0 && movieMode)
        return;
    KeepPort keep;
    Port().SetPort(window_);
    bool moviePlayed = false;
    if (seat >= 1) {
        int counts[4] = {};
        if (session_ != nullptr)
            session_->GetCardsInHands(counts);
        const int n = std::max(counts[seat], 0);
        // From three cards down, the seat's picture depends on the number left. Seat 3 with two
        // cards uses offset 3 * 2 + 3 = 9, and the offsets run from 1 to 12.
        if (n <= 3)
            DrawRoomPicture(kElementSeatStatus + 3 * n + seat);
        if (withMovie && movieMode) {
            ResetIdleClock();
            static constexpr int kFirstKind[4] = {23, 28, 33, 38};
            // Three cards or more share the last row. Seat 2 with five cards gives 38 + 2 = 40,
            // seat 1 with none gives 23 + 1 = 24. Seat 3 with its status flag set takes the fifth
            // entry of the row, 42 instead of 41.
            const int row = std::min(n, 3);
            int kind = kFirstKind[row] + seat;
            if (seat == 3 && session_ != nullptr && session_->GetSeatStatusFlag(3) != 0)
                kind = kFirstKind[row] + 4;
            moviePlayed = services.PlayMovie(window_, kind, GetRoomCode(), -1, seat, true, false);
            ResetIdleClock();
            // If the movie could not play, its sound is replaced by the plain one. The flag is set
            // in both cases, so the card makes no further sound below.
            if (!moviePlayed)
                services.PlaySoundEvent(kSoundPlayedCard, seat);
            seatSoundPlayed_[seat] = true;
        }
    }
    DrawCardAt(card, trickPlaces_[size_t(seat)]);
    // Seat 0 has no movie, so its sound is played here even with movies on. The other seats get
    // theirs here only when movies are off.
    if (!seatSoundPlayed_[seat] && (seat == 0 || !movieMode) && gSoundStarting < 1) {
        services.PlaySoundEvent(kSoundPlayedCard, seat);
        seatSoundPlayed_[seat] = true;
    }
    // A movie that played has already taken its time, so no pause follows. The pause is also left
    // out for seat 0 when a movie was asked for, but kept for another seat whose movie failed.
    if (wait && !(movieMode && withMovie && (moviePlayed || seat == 0)))
        services.WaitPaced(DelayWait(kSoundPlayedCard), Pace());
}

void FourPlayerTableView::RedrawSeatAreas() {
    if (CurrentTableServices().MovieWaitRunning() || gWaitDepth > 0)
        return;
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(9);
    int cards[4];
    int leader = -1;
    GetTrickCards(cards, leader);
    for (int seat = 0; seat < 4; ++seat)
        if (session_ != nullptr && session_->GetSeatStatusFlag(seat) > 0)
            DrawRoomPicture(seat);
    // The cards are drawn in playing order, so any overlap comes out as it did on the table:
    // leader 2 gives 2, 3, 0, 1. Seats that have not played hold 0 and are skipped by
    // DrawSeatArea.
    if (leader >= 0 && leader <= 3)
        for (int k = 0; k < 4; ++k)
            DrawSeatArea((leader + k) % 4, cards[(leader + k) % 4], false, false);
    // Puts back the font that Paint set before it called the drawing code, since what follows
    // relies on it.
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}

// Needs a session, as does DrawCollectedTrick. The session finishes the trick first and reports
// through redraw whether the bottom bar has to be refreshed.
void FourPlayerTableView::DrawTrickArea() {
    bool redraw = false;
    session_->FinishTrick(redraw);
    DrawCollectedTrick(redraw);
}

void FourPlayerTableView::DrawCollectedTrick(bool redrawBar) {
    int counts[4] = {};
    session_->GetCardsInHands(counts);
    if (tablePicture_ != nullptr) {
        DrawSeatStatus(Port().PictureFrame(tablePicture_), 1, phase_, counts);
        // The room is drawn over the whole play area, the bottom bar and the
        // clock's corner with it; Put Away validates the window afterwards,
        // so they are drawn again here or they stay lost until a repaint.
        DrawBottomBar();
        DrawClock(session_->Deal().secondsPlayed, cornerRect_);
        if (phase_ == kPhasePlay)
            DrawGameInfo(0, 0);
        Port().TextFont(kFontCourierNew);
        Port().TextSize(12);
    }
    if (redrawBar)
        InvalidateBottomBar();
}

// Opens the next trick and undoes what AwaitPutAway set. The sound flags are cleared before the
// redraw so that each seat's next card can sound once.
void FourPlayerTableView::ContinuePlay() {
    std::fill(std::begin(seatSoundPlayed_), std::end(seatSoundPlayed_), false);
    ClearSelection();
    EnableItem(kItemPutAway, false);
    trickAwaitsPutAway_ = false;
    if (session_ != nullptr)
        session_->ClearTrick();
    RedrawSeatAreas();
}

void FourPlayerTableView::TakeLoadedGame(int savedPhase) {
    KeepPort keep;
    Port().SetPort(window_);
    // The selection is cleared directly, not through SetSelection, which would redraw a card of
    // the previous hand at its old place.
    highlightRect_ = Rect{};
    selectedItem_ = -1;
    playAllowed_ = true;
    handVisible_ = true;
    // The human sits at seat 0 of this table, whoever played it in the file
    // (a series of four computer seats, say).
    session_->SetComputerSeats(false, true, true, true);
    TakeLoadedSeats();
    // The table shows the room the game was saved in.
    LoadRoomPictures();
    // A game opened at the reception takes the player to its table, as a room does.
    if (phase_ == kPhaseReception && reception_ != nullptr) {
        reception_->HideButtons();
        SetStatusView(reception_->Meter());
    }
    phase_ = kPhaseWaiting;  // whatever the table showed before has no say in the loaded game
    // Painting draws the hand's cards and pictures but erases nothing beside
    // them: a result panel that reached down over the hand is erased first,
    // as a new deal erases it.
    Rect handArea = Port().ClientRect(window_);
    handArea.top = GetPlayArea().bottom;
    Port().EraseRect(handArea);
    // A deal saved before its game was settled cannot be played on: it is
    // dealt again from its own cards, whatever phase the file names.
    if (savedPhase == kPhasePlay && session_->Deal().reservationsResolved == 0)
        savedPhase = kPhaseDealt;
    int trick[4] = {};
    int leader = 0;
    GetTrickCards(trick, leader);
    // The trick waits only if all four seats have played. This has to be known before SetPhase
    // below, which enables or disables Put Away by it.
    trickAwaitsPutAway_ =
        savedPhase == kPhasePlay && std::all_of(std::begin(trick), std::end(trick), [](int c) { return c != 0; });
    switch (savedPhase) {
    case kPhasePlay:
        SetPhase(kPhasePlay, true);
        ResumeLoadedPlay();
        if (trickAwaitsPutAway_)
            ArmTimer();
        // Thinking time is measured from turnStartTicks_ in ShowHumanCard, so it begins anew here
        // and does not include time from before the loading.
        turnStartTicks_ = TickCount();
        ResetIdleClock();
        break;
    case kPhaseGameOver:
    case kPhaseSeriesOver: ShowResultBoard(savedPhase); break;
    case kPhaseDealt:
    case kPhaseBidding:
    case kPhaseExchange:
    case kPhaseDealing:
        HideActionButtons(false);
        // If the bidding cannot be resumed at its saved point, the hand is shown as freshly dealt.
        // The replay flag keeps the dealing show from running.
        if (!ResumeLoadedBidding())
            SetPhase(kPhaseDealt, true);
        break;
    // A phase without a case of its own here ends at the waiting table.
    default:
        phase_ = kPhaseWaiting;
        HideActionButtons(false);
        break;
    }
    Invalidate();
}

// ---- Leaving the table ----

void FourPlayerTableView::CheckMoneyAfterGame() {
    // Outside story mode nothing happens. In story mode the player can still decline to leave, and
    // then the table stays as it is.
    if (!gStoryMode || !ConfirmLeaveRoom(phase_))
        return;
    TableServices& services = CurrentTableServices();
    services.CloseSideWindows();
    services.CloseBeginnerNotes();
    // Ends in the locked phase, in which Paint leaves the view to the reception. Callers still
    // have to invalidate.
    auto toCemetery = [&](int kind) {
        services.ShowCemetery(kind);
        HideActionButtons(false);
        SetPhase(kPhaseLocked, false);
    };
    // A league's stake is its ante, paid at the door and forfeit now: the
    // session is settled as the league's, which charges nothing per point.
    if (!SettleStakes(phase_, ComputeStakeAmount(preferences_->data.stakePerPoint))) {
        toCemetery(5);
        Invalidate();
        return;
    }
    // Must follow the settlement: it turns a league or championship into a single table in the
    // preferences, and the stakes have to be settled under the old kind.
    LeaveOrganizerSession();
    const int level = GetRoomLevel();
    const bool between = IsBetweenGames(phase_);
    if (level == 7 || level == 8) {
        if (IsGameInProgress()) {
            // Walking out of a running game here is marked by the cemetery;
            // the player is then back in the reception with what he has
            // left. The reception is not locked on the way: a locked one
            // comes back with only some of its buttons.
            if (!between) {
                services.ShowCemetery(4);
                HideActionButtons(false);
            }
        } else if (phase_ != 5 && phase_ != kPhaseSeriesOver &&
                   !services.IsSeriesEndReached(session_->ScoreList(), GetGameNumber())) {
            // A series walked out of before its end ends the story.
            toCemetery(4);
            Invalidate();
            return;
        }
    }
    HideActionButtons(false);
    // Without a reception this leads back to the waiting table, whose set-up also resets the
    // session because this is no replay.
    SetPhase(ReceptionPhase(), false);
    Invalidate();
}

// Applies to leagues and championships; for other session kinds nothing is changed.
void FourPlayerTableView::LeaveOrganizerSession() {
    PreferencesImage& d = preferences_->data;
    if (d.sessionKind != kSessionLeague && d.sessionKind != kSessionChampionship)
        return;
    // The organizer's tables go with the room: none of them plays on for a
    // player who is no longer there.
    if (OrganizerRunning())
        if (TournamentServer* server = Tournament())
            server->ReleaseServer();
    // The kind is held both in the preferences and in the game server's block, so the two are
    // changed together to stay in agreement.
    d.sessionKind = kSessionSingleTable;
    if (gGameServer != nullptr)
        gGameServer->Block().sessionKind = kSessionSingleTable;
    gOrganizerRunning = 0;
    ForgetOrganizerTable();
}

// ---- Bidding rounds ----

bool FourPlayerTableView::IsComputerSeat(int seat) const {
    return session_ != nullptr && session_->IsComputerSeat(seat);
}

// Calls step for the computer seats from the leader up to the human. The second argument tells
// whether another computer seat follows. With the human at seat 0 and leader 2 the calls are (2,
// true) and (3, false). The count of four ends the walk if no human sits there, and a step
// returning false breaks it off.
bool FourPlayerTableView::WalkSeatsToHuman(int leader, const SeatStep& step) {
    for (int k = 0, seat = leader; k < 4 && IsComputerSeat(seat); ++k, seat = (seat + 1) % 4)
        if (!step(seat, IsComputerSeat((seat + 1) % 4)))
            return false;
    return true;
}

// Covers the seats WalkSeatsToHuman did not reach, from seat 1 up to the one before the leader.
// Leader 3 gives (1, true) and (2, false), leader 0 gives seats 1 to 3, and leader 1 gives none.
bool FourPlayerTableView::WalkSeatsAfterHuman(int leader, const SeatStep& step) {
    for (int seat = 1; seat < 4 && seat != leader; ++seat)
        if (!step(seat, (seat + 1) % 4 != leader))
            return false;
    return true;
}

void FourPlayerTableView::PlaceItemGroup(const int* items, int count, int left, int top) {
    DrawingPort& port = Port();
    // The first item is the anchor that lands at left, top; the others keep their distance from
    // it. It is measured before the loop because the loop moves it too. The group must have at
    // least one item.
    const Rect anchor = port.ItemRect(window_, items[0]);
    const int dx = left - anchor.left;
    const int dy = top - anchor.top;
    for (int i = 0; i < count; ++i) {
        const Rect r = port.ItemRect(window_, items[i]);
        port.MoveItemTo(window_, items[i], r.left + dx, r.top + dy);
    }
}

void FourPlayerTableView::DrawQuestion(bool choiceBox, int anchorItem, const std::string& text) {
    DrawingPort& port = Port();
    port.DrawPicture(choiceBox ? choiceBoxPicture_ : questionBoxPicture_,
                     choiceBox ? GetChoiceBoxRect() : GetQuestionBoxRect());
    // The text goes where the anchor item lies, so the items must already be placed over the box.
    // The picture is drawn first, or it would cover the text.
    port.DrawStringInRect(text, port.ItemRect(window_, anchorItem));
}

// Layout calls this when the buttons must follow a new layout. In phases other than play, dealt
// and bidding there is nothing to place.
void FourPlayerTableView::ShowPhaseButtons() {
    if (phase_ == kPhasePlay)
        PlacePlayButton();
    else if (phase_ == kPhaseDealt || phase_ == kPhaseBidding)
        ShowStatePanel(ReservationState());
}

void FourPlayerTableView::ShowHumanCard(int card, bool declarerAppeared, bool waitAfter) {
    // Converts the ticks since the turn began with the factor 16.66 and rounds: 60 ticks become
    // 1000. The session is told before anything is drawn.
    session_->AfterCardPlayed(0, int(std::lround(double(TickCount() - turnStartTicks_) * 16.66)));
    if (declarerAppeared) {
        const Rect area = GetPlayArea();
        Port().EraseRect(area);
        RepaintArea(area);
    }
    // In the overlapping row the played card's gap uncovers part of a neighbour, so the whole row
    // is drawn again.
    if (IsFullSizeHand()) {
        uint8_t hand[kMaxHandPlaces];
        HumanHand(hand);
        DrawHandRow(hand);
    }
    // Comes after the possible erasing of the play area, which would otherwise wipe out the card
    // just shown.
    DrawSeatArea(0, card, waitAfter, true);
}

// The seat numbers start as 0 to 3 and are sorted along with the totals. The totals are copied
// first, so sorting does not disturb the score list. Without a list the four totals are equal
// zeros.
std::array<int16_t, 4> FourPlayerTableView::SeatsByTotal() {
    const Handle list = session_->ScoreList();
    int32_t totals[4] = {};
    if (list != nullptr)
        std::copy(std::begin(ScoreHead(list).totals), std::end(ScoreHead(list).totals), totals);
    std::array<int16_t, 4> seats = {0, 1, 2, 3};
    SortScoresDescending(totals, seats.data(), 4);
    return seats;
}

void FourPlayerTableView::AwaitPutAway() {
    // If play is blocked the trick is not offered for putting away and further play is refused.
    // Otherwise the flag set below is what a replay of the play phase reads to enable the button,
    // and ContinuePlay clears it.
    if (session_->IsPlayBlocked(0)) {
        playAllowed_ = false;
        return;
    }
    EnableItem(kItemPutAway, true);
    trickAwaitsPutAway_ = true;
    ArmTimer();
}
