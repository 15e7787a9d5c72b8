// The Doppelkopf table's later reservation rounds: the required-solo and
// solo questions, the card-exchange offers and the human's game choice, with
// their buttons, the computer seats' answers and voices, the game-kind combo
// box and the exchange places of the card exchange.

#include <algorithm>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/geometry.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/doko_table_view.h"
#include "views/layout_table.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

// Texts of list 1600.
constexpr int kIndexRequiredSolo = 13;
constexpr int kIndexPlaySolo = 14;
constexpr int kIndexWhatDoYouPlay = 19;
constexpr int kIndexPickUp = 109;
constexpr int kIndexSelectExact = 120;
constexpr int kIndexNoTrump = 130;

// The game-kind texts: list 2700; German suits take items 25 to 34 for codes 5 to 14.
constexpr int kComboList = 2700;
constexpr int kGermanComboOffset = 20;

constexpr int kSoundYes = 1640;
constexpr int kSoundNo = 1641;
constexpr int kSoundCardExchange = 1648;

// The calls of PlaceItemGroup pass the lengths of these two arrays as the literals 4 and 7; a
// changed array needs a changed call.
constexpr int kLaterRoundGroup[] = {kItemLaterRoundAnchor, kItemYes, kItemNo, kItemContinueLater};
constexpr int kGameChoiceGroup[] = {kItemGameCombo, kItemGameQuestionAnchor, kItemReady, 105, 106, 107, 108};

// The wish as the rounds read it: its low 16 bits.
int32_t LowWish(int32_t wish) { return wish & 0xFFFF; }

// Must name the same codes that GameOfCode answers with kSuitOfButton. A code missing here would
// leave the suit buttons disabled, and ReadGameCombo could then never find a suit for it.
bool HasChosenSuit(int code) { return code == 3 || code == 4 || code == 7 || code == 8; }

// The game of a combo code: trump suit (kSuitOfButton for the checked suit
// button) and kind; kind 0 for a code that names no game.
constexpr int kSuitOfButton = -1;
struct ComboGame {
    int trumpSuit;
    int32_t kind;
};
// Serves both directions: FillGameCombo tests the kind against the allowed solos, and
// ReadGameCombo turns the chosen entry into a game. The heading entry's code -1 falls to the
// default and so names no game.
ComboGame GameOfCode(int code) {
    switch (code) {
    case 2: return {kDiamonds, kMarriage};
    case 3: return {kSuitOfButton, kSuitSolo};
    case 4: return {kSuitOfButton, kPureSuitSolo};
    case 5: return {kNoTrumpSuit, kJacksSolo};
    case 6: return {kNoTrumpSuit, kQueensSolo};
    case 7: return {kSuitOfButton, kSuitJacksSolo};
    case 8: return {kSuitOfButton, kSuitQueensSolo};
    case 9: return {kNoTrumpSuit, kAceSolo};
    case 10: return {kNoTrumpSuit, kJacksKingsSolo};
    case 11: return {kNoTrumpSuit, kQueensJacksSolo};
    case 12: return {kNoTrumpSuit, kJacksQueensSolo};
    case 13: return {kNoTrumpSuit, kKingsSolo};
    case 14: return {kNoTrumpSuit, kQueensJacksKingsSolo};
    case 15: return {kNoTrumpSuit, kThrowInFlag};
    case 16: return {kNoTrumpSuit, kCardExchangeFlag};
    default: return {kNoTrumpSuit, 0};
    }
}

}  // namespace

// ---- Buttons of the later rounds ----

void DokoTableView::ShowSoloQuestion() {
    // Only places and disables the buttons; showing them is left to the caller. The anchor ends 9
    // units inside the box: with the box's right edge at 400 and an anchor 120 wide, it starts at
    // 271.
    const Rect box = GetQuestionBoxRect();
    const Rect anchor = Port().ItemRect(window_, kItemLaterRoundAnchor);
    PlaceItemGroup(kLaterRoundGroup, 4, box.right - 9 - (anchor.right - anchor.left), box.top + 9);
    for (int id : {kItemYes, kItemNo, kItemContinueLater})
        EnableItem(id, false);
}

// The common base of the three button sets: the other two call it first and then change what is
// enabled. Yes is open here only while the human still has a required solo to play.
void DokoTableView::ShowSecondBidButtons() {
    HideActionButtons(false);
    ShowSoloQuestion();
    EnableItem(kItemYes, !doko_->HasPlayedRequiredSolos(0));
    EnableItem(kItemNo, true);
    for (int id : {kItemYes, kItemNo, kItemContinueLater})
        ShowItem(id);
    InvalidateTableArea(false);
}

// The order matters, because the base call sets Yes and No by the rules of the required-solo round
// and both are overridden here.
void DokoTableView::ShowSoloButtons() {
    ShowSecondBidButtons();
    EnableItem(kItemYes, true);
    // No only for a hand that has something else to say: a marriage, a throw-in or a poverty.
    EnableItem(kItemNo, doko_->IsSeatMarked(0) || doko_->Player().ThrowInCheck(0) || doko_->AskAiSeatOption(0));
}

// No is already enabled by the base call, so only Yes has to be opened, whatever the state of the
// required solos.
void DokoTableView::ShowExchangeButtons() {
    ShowSecondBidButtons();
    EnableItem(kItemYes, true);
}

// ---- The human's game choice ----

void DokoTableView::FillGameCombo(bool withMarriage) {
    DrawingPort& port = Port();
    port.ResetCombo(window_, kItemGameCombo);
    // gameCodes_ runs parallel to the combo's entries, with entry n at index n - 1. At most 16 are
    // added: the heading, the marriage, twelve solos, the throw-in and the card exchange.
    std::fill(std::begin(gameCodes_), std::end(gameCodes_), int16_t(-1));
    gameComboEntries_ = 0;
    const DokoSettings* rules = doko_->Rules();
    // Without a rules record no solo is allowed, and the list shrinks to the heading and what the
    // hand itself offers.
    const int32_t allowed = rules != nullptr ? rules->allowedSolos : 0;
    // A forced game takes the throw-in and the card exchange off the list; the marriage depends on
    // the caller's withMarriage instead.
    const bool forced = doko_->Deal().forcedGame != 0;
    const bool german = gGermanSuits != 0;
    auto add = [&](int code) {
        // With German suits code 9 reads text 29, while codes 3, 4, 15 and 16 keep their own
        // number. The code stored in gameCodes_ stays 9, so the rest of the view need not know
        // about the offset.
        const int item = german && code >= 5 && code <= 14 ? code + kGermanComboOffset : code;
        port.AddComboEntry(window_, kItemGameCombo, IndString(kComboList, item == -1 ? 1 : item));
        gameCodes_[gameComboEntries_++] = int16_t(code);
    };
    add(-1);
    if (withMarriage && doko_->IsSeatMarked(0))
        add(2);
    // Each solo kind is a bit in allowedSolos, so the order of the entries follows the codes and
    // not the bits.
    for (int code = 3; code <= 14; ++code)
        if ((allowed & GameOfCode(code).kind) != 0)
            add(code);
    if (!forced && doko_->Player().ThrowInCheck(0))
        add(15);
    if (!forced && doko_->AskAiSeatOption(0))
        add(16);
}

void DokoTableView::ShowGameChoice(bool marriageAllowed) {
    FillGameCombo(marriageAllowed);
    HideActionButtons(false);
    const Rect box = GetChoiceBoxRect();
    const Rect combo = Port().ItemRect(window_, kItemGameCombo);
    PlaceItemGroup(kGameChoiceGroup, 7, box.left + 10, box.bottom - 9 - (combo.bottom - combo.top));
    for (int id : kGameChoiceGroup)
        if (id != kItemGameQuestionAnchor)
            ShowItem(id);
    EnableItem(kItemReady, true);
    EnableItem(kItemGameCombo, true);
    for (int id = kItemDiamonds; id <= kItemClubs; ++id)
        Port().CheckItem(window_, id, false);
    // Entry 1 is the heading with code -1, so ReadGameCombo fails until the human has picked a
    // real game. UpdateSuitButtons is called for the same entry to put the suit buttons in step.
    Port().SelectComboEntry(window_, kItemGameCombo, 1);
    UpdateSuitButtons(1);
    ClearQuestionBox();
    InvalidateTableArea(false);
}

// Entries count from 1. No selection, or an entry past the filled ones, gives -1, the same answer
// as the heading.
int DokoTableView::GameCodeOfEntry(int entry) const {
    if (entry < 1 || entry > gameComboEntries_)
        return -1;
    return gameCodes_[entry - 1];
}

void DokoTableView::UpdateSuitButtons(int comboEntry) {
    DrawingPort& port = Port();
    if (HasChosenSuit(GameCodeOfEntry(comboEntry))) {
        for (int id = kItemDiamonds; id <= kItemClubs; ++id)
            EnableItem(id, true);
        const int suit = doko_->Player().Seat(0).gameWish.trumpSuit;
        if (suit >= kDiamonds && suit <= kClubs)
            port.CheckItem(window_, kItemDiamonds + suit, false);
    } else {
        // Unchecks as well as disables, so a suit picked for an earlier entry does not carry over
        // when the human changes to a suit solo later.
        for (int id = kItemDiamonds; id <= kItemClubs; ++id) {
            EnableItem(id, false);
            port.CheckItem(window_, id, false);
        }
    }
}

// The results count only when it returns true: kind is left alone if the entry names no game, but
// is already written when a needed suit is missing. Code 9 succeeds with kNoTrumpSuit; code 3
// fails until a suit button is checked.
bool DokoTableView::ReadGameCombo(int& trumpSuit, int32_t& kind) {
    trumpSuit = kNoTrumpSuit;
    const int code = GameCodeOfEntry(Port().ComboSelection(window_, gameComboControl_));
    const ComboGame game = GameOfCode(code);
    if (game.kind == 0)
        return false;
    kind = game.kind;
    trumpSuit = game.trumpSuit;
    if (trumpSuit == kSuitOfButton) {
        trumpSuit = kNoTrumpSuit;
        // Stops at the first checked button from diamonds to clubs. This relies on the button
        // items being numbered in the order of the suits.
        for (int suit = kDiamonds; suit <= kClubs && trumpSuit == kNoTrumpSuit; ++suit)
            if (Port().ItemChecked(window_, kItemDiamonds + suit))
                trumpSuit = suit;
        if (trumpSuit == kNoTrumpSuit)
            return false;
    }
    return true;
}

// ---- The questions ----

void DokoTableView::DrawRequiredSoloQuestion() {
    DrawQuestion(false, kItemLaterRoundAnchor, IndString(kGeneralTextList, kIndexRequiredSolo));
}

void DokoTableView::DrawSoloQuestion() {
    DrawQuestion(false, kItemLaterRoundAnchor, IndString(kGeneralTextList, kIndexPlaySolo));
}

void DokoTableView::DrawGameQuestion() {
    DrawQuestion(true, kItemGameQuestionAnchor, IndString(kGeneralTextList, kIndexWhatDoYouPlay));
}

void DokoTableView::DrawPickUpQuestion() {
    DrawingPort& port = Port();
    // Paints the box picture first, which also removes the earlier text, then clears the line for
    // the new one.
    port.DrawPicture(questionBoxPicture_, GetQuestionBoxRect());
    const Rect line = MovedRect(port.ItemRect(window_, kItemLaterRoundAnchor), 2, 0);
    port.EraseRect(line);
    port.DrawStringInRect(IndString(kGeneralTextList, kIndexPickUp), line);
}

// ---- The computer seats' answers ----

void DokoTableView::VoiceSecondRound(int seat) {
    // A wish of 0 or 1 is silent. Otherwise the seat says yes only for a required solo; another
    // reservation is heard as no.
    const int32_t wish = doko_->CheckSeatGameWish(seat);
    if (wish <= 1)
        return;
    ResetIdleClock();
    CurrentTableServices().PlaySoundEvent((wish & kRequiredSoloFlag) ? kSoundYes : kSoundNo, seat);
    ResetIdleClock();
}

void DokoTableView::VoiceSolo(int seat) {
    const int32_t wish = doko_->CheckSeatGameWish(seat);
    if (wish <= 1)
        return;
    // In the solo round a marriage, a card exchange or a throw-in is something other than a solo,
    // so the seat answers no.
    const bool other = (wish & (kMarriage | kCardExchangeFlag | kThrowInFlag)) != 0;
    ResetIdleClock();
    CurrentTableServices().PlaySoundEvent(other ? kSoundNo : kSoundYes, seat);
    ResetIdleClock();
}

// Draws the bid even when voiced is false, and returns the low half of the wish, which the rounds
// use to decide on pauses and on their end.
int32_t DokoTableView::ShowRoundBid(int seat, bool voiced, bool soloRound) {
    const int32_t w = LowWish(doko_->CheckSeatGameWish(seat));
    DrawSeatBid(seat);
    if (voiced) {
        if (soloRound)
            VoiceSolo(seat);
        else
            VoiceSecondRound(seat);
    }
    return w;
}

namespace {

// The seat's answer ends the round: it plays its required solo, or a solo.
bool EndsRound(int32_t w, bool soloRound) { return soloRound ? w > 1 && w < kMarriage : (w & kRequiredSoloFlag) != 0; }

}  // namespace

// The first half of a round, for the seats before the human. The callback's false stops the walk,
// and the walk then returns false as well, so ended is true when a seat's answer has settled the
// round; the table moves on without asking the human.
void DokoTableView::RunLaterRound(bool voiced, bool soloRound) {
    if (IsSessionBusy())
        return;
    TableServices& services = CurrentTableServices();
    services.WaitPaced(SpeedWait(), Pace());
    const bool ended = !WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
        const int32_t w = ShowRoundBid(seat, voiced, soloRound);
        // Pauses only between answers: a silent seat, or the last one before the human, causes no
        // wait.
        if (w > 1 && anotherFollows)
            services.WaitPaced(DelayWait(kSoundYes), Pace());
        return !EndsRound(w, soloRound);
    });
    if (ended)
        RunCommand(kItemContinue);
}

// The second half of a round, run once the human has answered. Unless a seat ends the round, it
// closes with Yes and No disabled and Continue open.
void DokoTableView::FinishLaterRound(bool soloRound) {
    if (IsSessionBusy())
        return;
    TableServices& services = CurrentTableServices();
    // The required-solo round closes Yes and No before the seats answer, the solo round only after
    // them.
    if (!soloRound) {
        EnableItem(kItemYes, false);
        EnableItem(kItemNo, false);
    }
    services.WaitPaced(SpeedWait(), Pace());
    const bool ended = !WalkSeatsAfterHuman(Leader(), [&](int seat, bool anotherFollows) {
        const int32_t w = ShowRoundBid(seat, true, soloRound);
        if (w > 1 && anotherFollows)
            services.WaitPaced(DelayWait(kSoundYes), Pace());
        return !EndsRound(w, soloRound);
    });
    if (ended) {
        RunCommand(kItemContinue);  // the phase has moved on: nothing of this round is left to enable
        return;
    }
    Port().SetPort(window_);
    if (soloRound) {
        EnableItem(kItemYes, false);
        EnableItem(kItemNo, false);
    }
    EnableItem(kItemContinueLater, true);
}

// The four entry points differ only in the half they run and in soloRound, which selects the
// voice, the answers that end the round and the moment the buttons close.
void DokoTableView::RunSecondBids(bool voiced) { RunLaterRound(voiced, false); }
void DokoTableView::FinishSecondBids() { FinishLaterRound(false); }
void DokoTableView::RunSoloBids(bool voiced) { RunLaterRound(voiced, true); }
void DokoTableView::FinishSoloBids() { FinishLaterRound(true); }

// Returns true when the seat takes the cards, which ends the walk in both callers.
bool DokoTableView::OfferExchange(int seat, bool voiced) {
    TableServices& services = CurrentTableServices();
    DealState& deal = doko_->Deal();
    // The seat in poverty is the one offering, so it cannot accept. It voices the exchange even
    // when voiced is false, and the walk goes on to the next seat.
    if (seat == deal.povertySeat) {
        DrawSeatBid(seat);
        services.PlaySoundEvent(kSoundCardExchange, seat);
        return false;
    }
    // The choice is entered before the bid is drawn, so the drawing already finds the seat's new
    // game.
    const bool takes = doko_->CheckSeatReservation(seat, deal.povertyTrumps);
    if (takes)
        doko_->SetGameChoice(seat);
    DrawSeatBid(seat);
    if (voiced)
        services.PlaySoundEvent(takes ? kSoundYes : kSoundNo, seat);
    return takes;
}

void DokoTableView::RunExchangeOffers(bool voiced) {
    if (IsSessionBusy())
        return;
    TableServices& services = CurrentTableServices();
    services.WaitPaced(SpeedWait(), Pace());
    const bool taken = !WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
        const bool took = OfferExchange(seat, voiced);
        if (anotherFollows)
            services.WaitPaced(SpeedWait(), Pace());
        return !took;
    });
    // A seat before the human took the cards, so he has nothing left to answer. The table does not
    // move on by itself as in the bid rounds, but waits for him to press Continue.
    if (taken) {
        EnableItem(kItemYes, false);
        EnableItem(kItemNo, false);
        EnableItem(kItemContinueLater, true);
    }
}

void DokoTableView::FinishExchangeOffers() {
    if (IsSessionBusy())
        return;
    TableServices& services = CurrentTableServices();
    services.WaitPaced(SpeedWait(), Pace());
    const bool taken = !WalkSeatsAfterHuman(Leader(), [&](int seat, bool anotherFollows) {
        const bool took = OfferExchange(seat, true);
        if (anotherFollows)
            services.WaitPaced(SpeedWait(), Pace());
        return !took;
    });
    // Here the human has already had his say, so a taker moves the table on at once; if no seat
    // takes the cards, he has to press Continue.
    if (taken) {
        RunCommand(kItemContinue);
        return;
    }
    Port().SetPort(window_);
    EnableItem(kItemYes, false);
    EnableItem(kItemNo, false);
    EnableItem(kItemContinueLater, true);
}

// ---- The card exchange: the cards the human gives back ----

int DokoTableView::CardsToGiveBack() {
    // The view has four exchange places; a larger count (a damaged file) could never be chosen.
    return std::clamp<int>(doko_->Deal().povertyTrumps, 0, 4);
}

// Draws the text line, the exchange cards and a cross over each chosen place. PlayCardAt calls it
// directly too, so it must be able to draw over its own earlier output.
void DokoTableView::DrawExtraInfo() {
    if (phase_ != kPhaseExchange)
        return;
    DrawingPort& port = Port();
    const int n = CardsToGiveBack();
    const int size = ScreenSize();
    const int baseline = GetBottomBarRect().bottom - (size == kScreen800x600 ? 6 : size == kScreen640x480 ? 4 : 8);
    port.TextFont(kFontArial);
    port.TextSize(11);
    port.MoveTo(10, baseline);
    port.DrawString(IndString(kGeneralTextList, n == 0 ? kIndexNoTrump : kIndexSelectExact));
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i)
        DrawCardAt(doko_->Deal().exchangeCards[i], exchangeRects_[i]);
    port.PenSize(2);
    // Unused entries hold -1, for which ExchangeChoiceRect gives nullptr, so all four can be
    // visited whatever n is.
    for (int i = 0; i < 4; ++i) {
        const Rect* r = ExchangeChoiceRect(exchangeSelection_[i]);
        if (r == nullptr)
            continue;
        port.MoveTo(r->left, r->top);
        port.LineTo(r->right - 2, r->bottom - 2);
        port.MoveTo(r->right - 2, r->top + 2);
        port.LineTo(r->left, r->bottom - 2);
    }
    // Sets the pen back, as later drawing through the same port would otherwise get the thick
    // line.
    port.PenSize(1);
}

// One numbering covers both sources: places below kMaxHandPlaces are the hand, and the next four
// are the exchange cards. Place kMaxHandPlaces + 2 gives exchangeRects_[2]; -1 gives nullptr.
const Rect* DokoTableView::ExchangeChoiceRect(int place) const {
    if (place >= 0 && place < kMaxHandPlaces)
        return &VisiblePlace(place);
    if (place >= kMaxHandPlaces && place < kMaxHandPlaces + 4)
        return &exchangeRects_[place - kMaxHandPlaces];
    return nullptr;
}

int DokoTableView::HitTest(int v, int h) {
    // The exchange places lie over the seats' areas: they answer first.
    if (phase_ == kPhaseExchange) {
        // Hits are reported as place plus 1: the first exchange card answers kMaxHandPlaces + 1,
        // and PlayCardAt subtracts the 1 again. Places beyond the cards to give back are not
        // tested, so the seat areas below them still answer.
        for (int i = 0; i < CardsToGiveBack(); ++i)
            if (PtInRect(v, h, &exchangeRects_[i]))
                return kMaxHandPlaces + 1 + i;
    }
    return FourPlayerTableView::HitTest(v, h);
}

// During the exchange a click chooses a card to give back, or takes the choice back, instead of
// playing it; v, h and play are then not used.
void DokoTableView::PlayCardAt(int v, int h, int code, bool play) {
    if (phase_ != kPhaseExchange) {
        FourPlayerTableView::PlayCardAt(v, h, code, play);
        return;
    }
    const int n = CardsToGiveBack();
    const int place = code - 1;
    // Clicks during a wait are dropped. The upper limit admits only exchange places in use and
    // keeps the place within what ExchangeChoiceRect can answer, since its result is dereferenced
    // below.
    if (gWaitDepth > 0 || place < 0 || place >= kMaxHandPlaces + n)
        return;
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    const bool handPlace = place < kMaxHandPlaces;
    // Empty places and face-down cards cannot be given back.
    if (handPlace && (hand[place] == 0 || hand[place] == kCardBack))
        return;
    int16_t* const first = exchangeSelection_;
    int16_t* const last = exchangeSelection_ + n;
    // Only the first n entries count as choices; finding the place among them means this click
    // takes it back.
    int16_t* chosen = std::find(first, last, int16_t(place));
    if (chosen != last) {
        *chosen = -1;  // taken back
        // One choice fewer means less than n are chosen, so the exchange cannot be confirmed now.
        EnableItem(kItemContinueLater, false);
    } else {
        const int count = int(std::count_if(first, last, [](int16_t p) { return p != -1; }));
        const DokoStrategy1& player = doko_->Player();
        // Counts the hand's own cards only; the exchange cards are not among them.
        const int nonTrumps = int(std::count_if(hand, hand + kMaxHandPlaces, [&](uint8_t card) {
            return card != 0 && card != kCardBack && !player.IsTrump(card);
        }));
        // The cards that are no trumps go back first.
        if (count < nonTrumps && (!handPlace || player.IsTrump(hand[place]))) {
            SysBeep(1);
            return;
        }
        // Reuses the first free entry, so a choice taken back leaves a gap that the next one
        // fills.
        int16_t* free = std::find(first, last, int16_t(-1));
        if (free == last)
            return;  // as many chosen as go back
        *free = int16_t(place);
        // count was taken before this choice was stored, hence the 1: with n at 3, the third
        // choice finds count 2 and opens Continue.
        if (count + 1 == n)
            EnableItem(kItemContinueLater, true);
    }
    KeepPort keep;
    Port().SetPort(window_);
    // The update repaints the place without its cross if the choice was taken back, while
    // DrawExtraInfo shows the remaining crosses right away.
    Port().InvalidateRect(window_, *ExchangeChoiceRect(place));
    DrawExtraInfo();
}
