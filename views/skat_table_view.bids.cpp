// The bidding at the Skat table: the two computer seats bid against each
// other or against the human, the human bids, holds or passes with the
// table's buttons, and every word is shown at the seat and spoken.

#include <algorithm>
#include <string>

#include "records/preferences.h"
#include "skat/skat_cards.h"
#include "skat/skat_session.h"
#include "organizer/tournament_server.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "views/skat_table_view.h"
#include "views/table_services.h"
#include "views/table_voices.h"

using namespace skat_voices;

namespace {

// Runs the bidding as a small state machine over the session's current bid, passed_ (who is out)
// and waiting_ (set at the dealer's seat while the first two seats bid without him). SetPhase
// prepares a deal and calls BidStep, which each word of the human enters again through
// OnBidCommand; it lets the computer seats answer and hands over to BidStatus, which works out who
// is left. Seats that the organizer plays answer later, through OnBidEntered and OnBidAnswer,
// which change the same state. Labels and buttons are derived from that state, so it must be set
// before they are refreshed.
constexpr int kDuelWait = 40;
constexpr int kDecidedWait = 100;
constexpr int kOrganizerWait = 30;

// Texts of the view by their place in texts_.
constexpr size_t kTextIBid = 1;
constexpr size_t kTextIHear = 2;
constexpr size_t kTextIPass = 3;
constexpr size_t kTextIHaveIt = 4;
constexpr size_t kTextBidValue = 5;

constexpr int kSeatLabelFirst = 32;  // seats 0 and 1 at 32 + seat, seat 2 at 35
constexpr int kIndexIDeal = 72;      // list 1503

int SeatLabelPlace(int seat) { return seat == 2 ? kSeatLabelFirst + 3 : kSeatLabelFirst + seat; }

// The ladder place of a value; 0 when it is not on the ladder.
int LadderIndex(int value) {
    const auto values = gSkatBidLadder.Values();
    const auto it = std::find(values.begin(), values.end(), int16_t(value));
    return it == values.end() ? 0 : int(it - values.begin());
}

int LadderValue(int index) {
    const auto values = gSkatBidLadder.Values();
    // Without this test std::clamp would get an upper bound of -1 below its lower bound 0, which
    // is undefined.
    if (values.empty())
        return kNoBid;
    return values[size_t(std::clamp(index, 0, int(values.size()) - 1))];
}

}  // namespace

// SetPhase clears drawBidLabels_ just before the opening BidStep, so the dealer's announcement is
// not overwritten by a step in which nobody has spoken. The first real word sets it again, and
// Paint sets it for the length of a repaint.
void SkatTableView::DrawSeatText(int seat, const std::string& text) {
    if (!drawBidLabels_)
        return;
    DrawSeatLabel(SeatLabelPlace(seat), text, true);
}

void SkatTableView::AnnounceDealer() {
    const PreferencesImage& d = preferences_->data;
    if (d.animationsOn != 0)
        return;  // the dealing movie shows who deals
    const int dealer = Dealer();
    // Drawn directly and not through DrawSeatText, so the announcement does not depend on
    // drawBidLabels_.
    DrawSeatLabel(SeatLabelPlace(dealer), IndString(kCardNameList, kIndexIDeal), true);
    // Without a voice the player needs a moment to read it before the
    // computer seats speak; at seat 1's deal the human bids first.
    if (d.soundOn == 0 && dealer != 1)
        CurrentTableServices().Wait(CardPlayWait() + 30);
}

void SkatTableView::SeatPasses(int seat, int voice) {
    DrawSeatText(seat, texts_[kTextIPass]);
    passed_[size_t(seat)] = 1;
    CurrentTableServices().PlaySoundEvent(voice, seat);
}

void SkatTableView::SeatHolds(int seat) {
    DrawSeatText(seat, texts_[kTextIHaveIt]);
    CurrentTableServices().PlaySoundEvent(kVoiceHold, seat);
}

// The sound event is the base number plus the bid itself, so value must be a real bid of the
// ladder and not a ladder place.
void SkatTableView::SeatBids(int seat, int value) {
    session_->SetCurrentBid(value);
    DrawSeatText(seat, std::to_string(value));
    CurrentTableServices().PlaySoundEvent(kVoiceBidBase + value, seat);
}

// ---- The computer seats ----

void SkatTableView::BidDuel(int bidder, int listener) {
    // With an organizer's seat in the duel nothing is decided here: the human's buttons are
    // locked, and the two seats' words come in through OnBidEntered and OnBidAnswer.
    if (SeatPlayBlocked(bidder) || SeatPlayBlocked(listener)) {
        EnableBidControls(true);
        return;
    }
    drawBidLabels_ = true;
    const int bidderLimit = session_->BidLimit(bidder);
    const int listenerLimit = session_->BidLimit(listener);
    if (session_->CurrentBid() >= bidderLimit) {
        SeatPasses(bidder, kVoicePass);
        return;
    }
    int c = LadderIndex(session_->CurrentBid());
    const int b = LadderIndex(bidderLimit);
    const int l = LadderIndex(listenerLimit);
    // At most ten bids lead to the bidder's limit, the remaining places being shared out over the
    // remaining steps; with n at 1 the step lands exactly on b. The cap l + 1 keeps the bidder
    // from going further than it takes to beat the listener. From place 0 with b = 20 and l = 8
    // the bids are places 2, 4, 6, 8 and then 9 instead of 10, where the listener passes.
    for (int n = std::min(b - c, 10); n > 0; --n) {
        c = std::min(c + (b - c) / n, l + 1);
        SeatBids(bidder, LadderValue(c));
        if (listenerLimit < session_->CurrentBid()) {
            SeatPasses(listener, kVoicePass);
            return;
        }
        SeatHolds(listener);
        CurrentTableServices().Wait(kDuelWait);
    }
    // The bidder reached its limit and the listener still holds.
    passed_[size_t(bidder)] = 1;
    DrawSeatText(bidder, texts_[kTextIPass]);
    CurrentTableServices().PlaySoundEvent(kVoicePass, bidder);
    InvalidateTableArea(false);
}

// Called when the human holds, so the seat has to go above the current bid. The comparison is
// strict: a seat whose limit equals the current bid passes.
void SkatTableView::RaiseBid(int seat) {
    drawBidLabels_ = true;
    if (session_->CurrentBid() < session_->BidLimit(seat))
        SeatBids(seat, gSkatBidLadder.NextAbove(session_->CurrentBid()));
    else
        SeatPasses(seat, kVoicePass);
}

void SkatTableView::AnswerHumanBid(int seat, int value) {
    // The answer to a bid is a computer seat's word like any other; the
    // start of the bidding, which bids nothing, leaves the labels as they are.
    if (value > kNoBid)
        drawBidLabels_ = true;
    // BidStep passes its answer on unchanged, so at the start value is 2; the maximum turns that
    // into "no bid" instead of storing 2 as a bid.
    session_->SetCurrentBid(std::max(value, kNoBid));
    if (SeatPlayBlocked(seat)) {
        if (TournamentServer* organizer = Organizer())
            organizer->SubmitBid(seat, value);
        return;
    }
    if (session_->BidLimit(seat) < value) {
        SeatPasses(seat, kVoicePass);
        if (!ItemUsable(kSkatItemPass))
            EnableBidControls(false);
    } else {
        DrawSeatText(seat, texts_[kTextIHaveIt]);
        if (value >= 3)
            CurrentTableServices().PlaySoundEvent(kVoiceHold, seat);
    }
}

// ---- The human's part ----

void SkatTableView::RaiseOrHold(int seat, bool start) {
    if (!SeatPlayBlocked(seat))
        RaiseBid(seat);
    else if (TournamentServer* organizer = Organizer(); organizer != nullptr && !start)
        organizer->SubmitHold(seat);  // the organizer's seat bids on to the human
}

// The listener flag tells the organizer which part the human had when he passed: true when he was
// answering bids, false when he was making them.
void SkatTableView::PassTo(int seat, bool listener, bool start) {
    if (start || !SeatPlayBlocked(seat))
        return;
    if (TournamentServer* organizer = Organizer())
        organizer->SubmitPass(seat, listener);
}

// The answer is 0 for a pass, 1 for a hold, 2 for the start of the bidding and otherwise the value
// the human bids. The result is that of BidStatus: the seat left over, all passed, or bidding goes
// on. While waiting_ is set at the dealer, the two other seats bid; afterwards the survivor faces
// the dealer, who is then the bidder.
int SkatTableView::BidStep(int answer) {
    const int d = Dealer();
    const bool start = answer == 2;
    if (waiting_[size_t(d)] != 0) {
        if (d == 0) {
            BidDuel(2, 1);
            // At the organizer's table the duel is not over yet; the flag falls when a pass is
            // reported.
            if (!PlayBlocked())
                waiting_[0] = 0;
            ShowBidderControls();
        } else if (d == 1) {
            ShowBidderControls();
            if (answer != 0) {
                AnswerHumanBid(2, answer);
                // Seat 2 is out, so the human changes from bidder to listener and the dealer, seat
                // 1, opens against him in the same step.
                if (passed_[2] != 0) {
                    ShowListenerControls();
                    waiting_[1] = 0;
                    RedrawBidLabels();
                    RaiseOrHold(1, start);
                }
            } else {
                passed_[0] = 1;
                waiting_[size_t(d)] = 0;
                RedrawBidLabels();
                BidDuel(1, 2);
                PassTo(2, false, start);
            }
        } else {
            ShowListenerControls();
            if (answer != 0) {
                if (passed_[1] == 0)
                    RaiseOrHold(1, start);
                // Tested again and not as an else, because the raise just above may have ended in
                // seat 1's pass; then the dealer, seat 2, has to speak at once.
                if (passed_[1] != 0) {
                    waiting_[2] = 0;
                    RedrawBidLabels();
                    RaiseOrHold(2, start);
                }
            } else {
                passed_[0] = 1;
                waiting_[size_t(d)] = 0;
                RedrawBidLabels();
                BidDuel(2, 1);
                PassTo(1, true, start);
            }
        }
    } else if (d == 1 || d == 2) {
        ShowListenerControls();
        if (answer != 0) {
            RaiseOrHold(d, start);
        } else {
            passed_[0] = 1;
            PassTo(d, true, start);
        }
    } else {
        ShowBidderControls();
        // The human deals and bids last, against whichever of seats 1 and 2 survived their duel.
        const int listener = passed_[1] != 0 ? 2 : 1;
        if (answer != 0) {
            AnswerHumanBid(listener, answer);
        } else {
            passed_[0] = 1;
            PassTo(listener, false, start);
        }
    }
    return BidStatus();
}

// Counts the passes: three mean all passed, two name the one seat left, fewer let the bidding go
// on. It also changes state, since a computer seat left without a bid is given the lowest bid or
// marked as passed.
int SkatTableView::BidStatus() {
    int left = -1;
    int passes = 0;
    for (int seat = 0; seat < 3; ++seat) {
        if (passed_[size_t(seat)] != 0)
            ++passes;
        else
            left = seat;
    }
    int result = passes == 3 ? kSkatAllPassed : passes == 2 ? left : kSkatBiddingGoesOn;
    if (!PlayBlocked() && (result == 1 || result == 2) && session_->CurrentBid() == kNoBid) {
        // Nobody bid: the seat left must carry 18 or pass as well.
        if (session_->BidLimit(result) < kLowestBid)
            passed_[size_t(result)] = 1;
        else
            session_->SetCurrentBid(kLowestBid);
    }
    DrawCurrentBid();
    if (result == 0) {
        for (int id : {kSkatItemBidCombo, kSkatItemBid, kSkatItemHold})
            ShowItem(id, false);
        // With no bid made the human may still pass and so leave the deal without a declarer; once
        // a bid stands he is bound by it and the button goes. Taking the skat or playing hand
        // without a bid sets the lowest bid in OnCommand.
        if (session_->CurrentBid() > kNoBid)
            ShowItem(kSkatItemPass, false);
        else if (!ItemUsable(kSkatItemPass))
            EnableItem(kSkatItemPass, true);
        EnableItem(kSkatItemTakeSkat, true);
        EnableItem(kSkatItemPlayHand, true);
    } else if (result != kSkatBiddingGoesOn) {
        if (result == 2 && session_->CurrentBid() == kNoBid && !PlayBlocked()) {
            DrawSeatText(2, texts_[kTextIBid]);
            SeatPasses(2, kVoiceLastPass);
            result = kSkatAllPassed;
        }
        CurrentTableServices().Wait(kDecidedWait);
    }
    return result;
}

// ---- The human's controls ----

void SkatTableView::RefillBidList() {
    const int entry = ComboIndex(kSkatItemBidCombo);
    const int chosen = entry > 0 ? LadderValue(entry) : 0;
    FillBidList();
    SelectComboIndex(kSkatItemBidCombo, chosen != 0 ? LadderIndex(chosen) : 0);
}

void SkatTableView::SelectCurrentBidEntry() {
    SelectComboIndex(kSkatItemBidCombo, LadderIndex(session_->CurrentBid()));
}

// The pending flag, set anew for each deal by ResetTableDisplay, lets this run once, so BidStep
// can call it at every step without resetting the combo. The listener's controls have a flag of
// their own, as the human can be bidder first and listener later in one deal.
void SkatTableView::ShowBidderControls() {
    if (!bidderControlsPending_)
        return;
    for (int id : {kSkatItemBidCombo, kSkatItemPass, kSkatItemBid})
        ShowItem(id, true);
    ShowItem(kSkatItemHold, false);
    SelectCurrentBidEntry();
    bidderControlsPending_ = false;
    RefreshBidControls();
    // With sound on, seat 2's place is drawn afresh while it still bids.
    if (preferences_->data.soundOn != 0 && passed_[2] == 0)
        Port().InvalidateRect(window_, places_.trick[2]);
}

void SkatTableView::ShowListenerControls() {
    if (!listenerControlsPending_)
        return;
    ShowItem(kSkatItemBidCombo, false);
    ShowItem(kSkatItemBid, false);
    ShowItem(kSkatItemPass, true);
    ShowItem(kSkatItemHold, true);
    listenerControlsPending_ = false;
    RefreshBidControls();
}

void SkatTableView::ShowHumanBidControls() {
    const int d = Dealer();
    // With the human dealing and the duel still running neither set is shown, because he has no
    // word to say yet.
    if (waiting_[size_t(d)] != 0) {
        if (d == 1)
            ShowBidderControls();
        else if (d == 2)
            ShowListenerControls();
    } else if (d == 0) {
        ShowBidderControls();
    } else {
        ShowListenerControls();
    }
}

// Works at the organizer's table alone and takes true for locking. Unlocking is refused once the
// human has passed or while waitingForOrganizer_ is set.
void SkatTableView::EnableBidControls(bool disable) {
    if (!PlayBlocked())
        return;
    if (!disable && (passed_[0] != 0 || waitingForOrganizer_))
        return;
    // The Pass button stands for all four. If it already has the state asked for, nothing but
    // waitingForOrganizer_ changes, and that flag then blocks unlocking, so callers clear it
    // before they ask for the buttons again.
    if (Port().ItemEnabled(window_, kSkatItemPass) == !disable) {
        waitingForOrganizer_ = true;
        return;
    }
    for (int id : {kSkatItemBidCombo, kSkatItemPass, kSkatItemBid, kSkatItemHold})
        EnableItem(id, !disable);
    if (!disable) {
        SelectCurrentBidEntry();
        Port().RedrawItem(window_, kSkatItemBidCombo);
    }
}

// The buttons are locked where another seat must speak first: in the duel when the human deals,
// and where he listens, until a bid reaches him. Where he is the one to bid they are unlocked.
void SkatTableView::RefreshBidControls() {
    const int d = Dealer();
    if (waiting_[size_t(d)] != 0)
        EnableBidControls(d == 0 || (d == 2 && !remoteTable_));
    else
        EnableBidControls(d != 0 && !remoteTable_);
}

// ---- Labels ----

void SkatTableView::MarkSeat(int seat) {
    const int d = Dealer();
    const int bid = session_->CurrentBid();
    const int word = session_->Record().bidLimits[size_t(seat)];
    if (passed_[size_t(seat)] != 0) {
        DrawSeatText(seat, texts_[kTextIPass]);
    } else if (waiting_[size_t(seat)] != 0) {
        return;
    } else if (seat == d || (NextSeatOfThree(seat) == d && passed_[size_t(NextSeatOfThree(d))] == 0)) {
        if (bid >= kLowestBid && word >= bid)
            DrawSeatText(seat, std::to_string(bid));
    } else {
        DrawSeatText(seat, bid > kNoBid && word >= bid ? texts_[kTextIHaveIt] : texts_[kTextIHear]);
    }
}

void SkatTableView::RedrawBidLabels() {
    DrawTableEmblem();
    // SetPhase keeps this false until the new deal has been made, so that no labels are drawn for
    // a bidding not yet set up.
    if (!biddingDisplay_)
        return;
    Port().TextFont(kFontArial);
    Port().TextSize(10);
    MarkSeat(1);
    MarkSeat(2);
    DrawCurrentBid();
    DrawBockRoundNote();
}

void SkatTableView::DrawCurrentBid() {
    if (phase_ == kSkatPhasePlay)
        return;
    const Rect bar = GetBottomBarRect();
    SetSmallLabelFont();
    DrawingPort& port = Port();
    // The value before goes first: the bar is drawn again under the text,
    // as wide as "---" or a bid's three digits take, inside whatever clip
    // the caller drew in (a seat's movie draws the table under it), so that
    // no bar is drawn where the text that follows cannot be.
    const int widest = std::max(port.StringWidth(texts_[kTextBidValue] + "---"),
                                port.StringWidth(texts_[kTextBidValue] + "999"));
    const int clip = port.SaveClip();
    // The text starts one pixel inside the clip and has two to spare at its end: for a widest text
    // of 80 the clip runs from left + 6 to left + 89 and the text ends at left + 87.
    port.IntersectClip(Rect{bar.left + 6, bar.top, bar.left + 7 + widest + 2, bar.bottom});
    TableView::DrawBottomBar();
    port.RestoreClip(clip);
    const int bid = session_->CurrentBid();
    port.MoveTo(bar.left + 7, bar.bottom - LabelOffset() - 4);
    port.DrawString(texts_[kTextBidValue] + (bid < kLowestBid ? std::string("---") : std::to_string(bid)));
}

// Seat 1 or 2, picked at random, remarks on a human who never bid although his hand was worth more
// than the final bid, as long as that is below 30. A hand worth 24 draws the remark at a final bid
// of 18, but not at 24.
void SkatTableView::PlayRemark() {
    const int carried = DecodeBidValue(session_->Analysis().seats[0].value, session_->BidLadder());
    const int bid = session_->CurrentBid();
    if (session_->Record().bidLimits[0] <= kNoBid && carried > kNoBid && bid < 30 && bid < carried)
        CurrentTableServices().PlaySoundEvent(kVoiceRemark, 1 + (Random() & 1));
}

// ---- Commands ----

void SkatTableView::OnBidCommand(int item) {
    SkatSessionRecord& record = session_->Record();
    // Locked before the word goes out, so that an answer arriving during BidStep can unlock the
    // buttons again. The combo is left out here because its choice may still turn out to be no
    // bid; it locks further down.
    if (!remoteTable_ && item != kSkatItemBidCombo) {
        waitingForOrganizer_ = false;
        EnableBidControls(true);
    }
    switch (item) {
    case kSkatItemBid: {
        int entry = ComboIndex(kSkatItemBidCombo);
        // The button bids one place above the combo's entry, so entry 0 gives ladder place 1. On
        // the last entry it beeps and bids that entry's value.
        if (entry + 1 < ladderLength_)
            ++entry;
        else
            SysBeep(1);
        SelectComboIndex(kSkatItemBidCombo, entry);
        BidStep(LadderValue(entry));
        record.bidLimits[0] = int16_t(session_->CurrentBid());
        break;
    }
    case kSkatItemBidCombo: {
        const int entry = ComboIndex(kSkatItemBidCombo);
        if (entry <= 0)
            break;
        const int value = LadderValue(entry);
        // A choice below the current bid is not a bid: the combo goes back to the current one and
        // no step is taken.
        if (value < session_->CurrentBid()) {
            SelectCurrentBidEntry();
            break;
        }
        if (!remoteTable_) {
            waitingForOrganizer_ = false;
            EnableBidControls(true);
        }
        BidStep(value);
        record.bidLimits[0] = int16_t(value);
        break;
    }
    case kSkatItemHold:
        BidStep(1);
        record.bidLimits[0] = int16_t(session_->CurrentBid());
        break;
    case kSkatItemPass: {
        // Who passed takes no skat: at the organizer's table the buttons
        // would stay until the table's word comes.
        for (int id : {kSkatItemBidCombo, kSkatItemPass, kSkatItemBid, kSkatItemHold, kSkatItemTakeSkat,
                       kSkatItemPlayHand})
            EnableItem(id, false);
        const int result = BidStep(0);
        // An organizer names the declarer himself, so at his table the human's pass does not move
        // the phase on.
        if (result == kSkatBiddingGoesOn || PlayBlocked())
            break;
        EndBiddingAfterPass(result);
        break;
    }
    default: break;
    }
}

// The remark must come before SetPhase, which can deal a new game when all have passed and so
// replace the bid and the hand that PlayRemark looks at.
void SkatTableView::EndBiddingAfterPass(int result) {
    session_->SetDeclarer(result, false);
    PlayRemark();
    SetPhase(kSkatPhasePlay, false);
}

// ---- Notifications of the organizer ----

bool SkatTableView::OnBidEntered(int seat, int value) {
    if (seat < 0 || seat > 2)
        return false;
    drawBidLabels_ = true;
    if (value > kNoBid) {
        // Only a value of the ladder above the current bid is a bid.
        if (LadderIndex(value) == 0 || value <= session_->CurrentBid())
            return false;
        SeatBids(seat, value);
        DrawCurrentBid();
        // The pause is for bids the human merely watches, because he has passed or the other two
        // are still in their duel.
        if (passed_[0] != 0 || waiting_[0] != 0)
            CurrentTableServices().Wait(kOrganizerWait);
        if (!remoteTable_) {
            waitingForOrganizer_ = false;
            if (waiting_[0] == 0 && !ItemUsable(kSkatItemPass))
                EnableBidControls(false);
            BidStatus();
        }
        return true;
    }
    SeatPasses(seat, kVoiceLastPass);
    // A pass ends the first round whoever said it, so the dealer comes in. The organizer flag is
    // cleared before RefreshBidControls, which could not unlock the buttons otherwise.
    waiting_[size_t(Dealer())] = 0;
    waitingForOrganizer_ = false;
    RefreshBidControls();
    if (NextSeatOfThree(seat) == Dealer())
        RedrawBidLabels();
    else if (seat == Dealer() && seat == 2 && session_->CurrentBid() == kNoBid)
        BidStep(2);
    if (!remoteTable_)
        BidStatus();
    return true;
}

void SkatTableView::OnBidAnswer(int seat, bool passed) {
    if (seat < 0 || seat > 2)
        return;
    drawBidLabels_ = true;
    if (passed) {
        SeatPasses(seat, kVoicePass);
        waitingForOrganizer_ = false;
        waiting_[size_t(Dealer())] = 0;
        RedrawBidLabels();
        RefreshBidControls();
        if (!remoteTable_) {
            // The pass may have changed the human's part, for example from bidder to listener, so
            // the controls are chosen anew before BidStatus sees whether one seat is left.
            ShowHumanBidControls();
            BidStatus();
        }
        return;
    }
    SeatHolds(seat);
    if (passed_[0] != 0 || waiting_[0] != 0) {
        CurrentTableServices().Wait(kOrganizerWait);
        MarkSeat(seat);
    }
    if (!remoteTable_) {
        waitingForOrganizer_ = false;
        // The seat held, so the human must go higher or pass; during the duel of the other two his
        // buttons stay locked.
        if (waiting_[0] == 0 && !ItemUsable(kSkatItemPass))
            EnableBidControls(false);
    }
}
