// The Doppelkopf table between the deal and the first card: the first
// reservation round with its question, buttons and the seats' answers; the
// table buttons as commands; the keys and mouse buttons that press them.

#include <algorithm>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/input_record.h"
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
constexpr int kIndexReservation = 4;
constexpr int kIndexPass = 5;
constexpr int kIndexYes = 6;
constexpr int kIndexNo = 7;
constexpr int kIndexReservations = 12;
constexpr int kIndexMarriage = 17;
constexpr int kIndexCardExchange = 112;
constexpr int kIndexThrowsIn = 110;
constexpr int kIndexTakenWithTrumpsMs = 113;
constexpr int kIndexTakenWithTrumpsMr = 114;
constexpr int kIndexTaken = 115;
constexpr int kIndexTakenOther = 116;
constexpr int kIndexNobodyTook = 118;
constexpr int kIndexNoSolo = 126;

constexpr int kSoundPass = 1603;
// Also used for the pause between two bids: DelayWait gets this event after a pass as well.
constexpr int kSoundReservation = 1604;

// Key positions of the rules record's key assignment.
constexpr int kKeySelectLeft = 0;  // to 3: right, up, down
constexpr int kKeyReservation = 4;
constexpr int kKeyPass = 5;
constexpr int kKeyYes = 6;
constexpr int kKeyNo = 7;
constexpr int kKeyReady = 8;
constexpr int kKeyContinue = 9;
constexpr int kKeyDiamonds = 10;  // to 13 Clubs
constexpr int kKeyNewCards = 14;
constexpr int kKeyComboBack = 15;
constexpr int kKeyComboForward = 16;
// An index into gFunctionKeysDown, which counts from 0, so F5 has place 4.
constexpr int kFunctionKeyF5 = 4;

// The keys of each phase, in the order they are tried.
using KeyAction = DokoTableView::KeyAction;
using KeyEffect = DokoTableView::KeyEffect;

// OnKey tries the rows from the top and goes on to the next when one does not act. If two
// positions hold the same key, the order here therefore decides between them.
constexpr KeyAction kFirstRoundKeys[] = {{kKeyReservation, KeyEffect::Press, kItemReservation},
                                         {kKeyPass, KeyEffect::Press, kItemPass},
                                         {kKeyContinue, KeyEffect::Press, kItemContinue}};
constexpr KeyAction kYesOrNoKeys[] = {{kKeyYes, KeyEffect::Press, kItemYes},
                                      {kKeyNo, KeyEffect::Press, kItemNo},
                                      {kKeyContinue, KeyEffect::Press, kItemContinueLater}};
// The suit rows rely on the four suit items being numbered in sequence. The two combo rows move
// through the list of games and have no item, so their target is 0.
constexpr KeyAction kGameBoxKeys[] = {{kKeyDiamonds, KeyEffect::Toggle, kItemDiamonds},
                                      {kKeyDiamonds + 1, KeyEffect::Toggle, kItemDiamonds + 1},
                                      {kKeyDiamonds + 2, KeyEffect::Toggle, kItemDiamonds + 2},
                                      {kKeyDiamonds + 3, KeyEffect::Toggle, kItemClubs},
                                      {kKeyReady, KeyEffect::Press, kItemReady},
                                      {kKeyComboForward, KeyEffect::Forward, 0},
                                      {kKeyComboBack, KeyEffect::Back, 0}};
constexpr KeyAction kExchangeKeys[] = {{kKeyContinue, KeyEffect::Press, kItemContinueLater}};
// For Select the target is an arrow direction, not an item number as in the Press rows.
constexpr KeyAction kSelectionKeys[] = {{kKeySelectLeft, KeyEffect::Select, kArrowLeft},
                                        {kKeySelectLeft + 1, KeyEffect::Select, kArrowRight},
                                        {kKeySelectLeft + 2, KeyEffect::Select, kArrowUp},
                                        {kKeySelectLeft + 3, KeyEffect::Select, kArrowDown}};

// The anchor belongs to the group so that it moves with the buttons; DrawReservationQuestion takes
// its rectangle to place the heading.
constexpr int kFirstRoundGroup[] = {kItemFirstRoundAnchor, kItemReservation, kItemPass, kItemContinue};

bool IsEnter(int c) { return c == 13 || c == 3; }

// Separates the rounds answered with Yes or No from those with the game box. The keys and both
// mouse buttons use it, so a new round of this sort needs adding only here.
bool AsksYesOrNo(int state) {
    return state == kReservationRequiredSoloRound || state == kReservationSoloRound || state == kReservationExchange;
}

}  // namespace

// ---- The seats and the items ----

int DokoTableView::Leader() {
    // The trick leader is used when it is a valid seat. Otherwise the seat after the dealer leads;
    // with dealer 3 that is (3 + 1) % 4 = 0.
    const int leader = doko_->Player().Block().trickLeader;
    if (IsSeat(leader))
        return leader;
    int dealer = 0;
    doko_->GetDealer(dealer);
    return (dealer + 1) % 4;
}

void DokoTableView::ClearExchangeCheck() { Port().CheckItem(window_, kItemPutAway, false); }

// ---- The first round ----

void DokoTableView::ShowReservationQuestion(bool show) {
    // Sets up the three buttons for a new round. With show false they are placed and enabled or
    // disabled, but not made visible.
    const Rect box = GetQuestionBoxRect();
    PlaceItemGroup(kFirstRoundGroup, 4, box.left + 9, box.top + 9);
    EnableItem(kItemReservation, true);
    EnableItem(kItemPass, true);
    // Continue stays disabled until the answers are in: FinishReservationBids enables it at a
    // table of its own, OnSeatEvent at an organizer's.
    EnableItem(kItemContinue, false);
    if (show)
        for (int id : {kItemReservation, kItemPass, kItemContinue})
            ShowItem(id);
}

void DokoTableView::DrawReservationQuestion() {
    DrawingPort& port = Port();
    port.DrawPicture(questionBoxPicture_, GetQuestionBoxRect());
    // The heading's place comes from the anchor, so the group must have been placed by
    // ShowReservationQuestion before this is drawn.
    const Rect anchor = port.ItemRect(window_, kItemFirstRoundAnchor);
    port.MoveTo(anchor.left, anchor.bottom - 3);
    port.DrawString(IndString(kGeneralTextList, kIndexReservations));
}

void DokoTableView::DrawPhaseQuestion() {
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(11);
    const int state = ReservationState();
    switch (state) {
    case kReservationFirstRound: DrawReservationQuestion(); break;
    case kReservationRequiredSoloRound: DrawRequiredSoloQuestion(); break;
    case kReservationSoloRound: DrawSoloQuestion(); break;
    case kReservationExchange:
        DrawPickUpQuestion();
        DrawSeatBid(doko_->Deal().povertySeat);
        break;
    default:
        // A lower bound, not a single state: the game box is drawn for each state from
        // kReservationHumanChooses up that has no case above.
        if (state >= kReservationHumanChooses)
            DrawGameQuestion();
        break;
    }
    // Seats answer in turn from the leader, so the first one without an answer ends the drawing.
    // With leader 2 the order is 2, 3, 0, 1.
    for (int k = 0, seat = Leader(); k < 4; ++k, seat = (seat + 1) % 4) {
        if (!doko_->SeatReservationAnswer(seat))
            break;
        DrawSeatBid(seat);
    }
    DrawSeriesGameCount();
}

// Writes a seat's answer on its name plate. The same wish is read differently in each round, so
// the state must still be that of the round to be shown.
void DokoTableView::DrawSeatBid(int seat) {
    if (!IsSeat(seat))
        return;
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    port.TextFont(kFontArial);
    const int state = ReservationState();
    const int32_t wish = doko_->CheckSeatGameWish(seat);
    // Stays at -1 when the round has nothing to say about the seat, and then no label is drawn.
    int text = -1;
    int plate = kElementNamePlate + seat;
    switch (state) {
    // A wish above 1 counts as a reservation, 0 and 1 as a pass. The two solo rounds use the same
    // limit to leave out the seats that passed.
    case kReservationFirstRound: text = wish > 1 ? kIndexReservation : kIndexPass; break;
    case kReservationRequiredSoloRound:
        if (wish > 1)
            text = (wish & kRequiredSoloFlag) ? kIndexYes : kIndexNo;
        break;
    case kReservationSoloRound:
        // The mask keeps bits 1 to 12 of the wish. A wish of 0x2000 passes the test above but has
        // none of these bits, so it reads as No.
        if (wish > 1)
            text = (wish & 0x1FFE) ? kIndexYes : kIndexNo;
        break;
    case 8:
        // Only the other seats are labelled; the human's own marriage gets no label here. Longer
        // texts such as this go on the large plate.
        if (seat != 0 && (wish & kMarriage)) {
            text = kIndexMarriage;
            plate = kElementLargeNamePlate + seat;
        }
        break;
    case kReservationExchange:
        // The seat in poverty shows the card exchange itself. The others show Yes or No once their
        // answer is accepted or healthy, and nothing before that.
        if (seat == doko_->Deal().povertySeat) {
            text = kIndexCardExchange;
            plate = kElementLargeNamePlate + seat;
        } else if (doko_->GetSeatReservation(seat) == kAnswerAccepted) {
            text = kIndexYes;
        } else if (doko_->GetSeatReservation(seat) == kAnswerHealthy) {
            text = kIndexNo;
        }
        break;
    default: break;
    }
    if (text >= 0)
        DrawSeatLabel(plate, IndString(kGeneralTextList, text), false);
}

// Uses the same limit of 1 as DrawSeatBid in the first round, so sound and label agree. Change
// both together.
void DokoTableView::VoiceReservation(int seat) {
    const int32_t wish = doko_->CheckSeatGameWish(seat);
    ResetIdleClock();
    CurrentTableServices().PlaySoundEvent(wish > 1 ? kSoundReservation : kSoundPass, seat);
    ResetIdleClock();
}

// Plays the answers of the seats that come before the human. In a session it does nothing, because
// there the answers arrive through OnSeatEvent.
void DokoTableView::RunReservationBids(bool voiced) {
    if (IsSessionBusy())
        return;
    TableServices& services = CurrentTableServices();
    services.WaitPaced(SpeedWait(), Pace());
    WalkSeatsToHuman(Leader(), [&](int seat, bool anotherFollows) {
        DrawSeatBid(seat);
        if (voiced)
            VoiceReservation(seat);
        // The pause stands between two seats only; after the last one the human can answer without
        // a wait.
        if (anotherFollows)
            services.WaitPaced(DelayWait(kSoundReservation), Pace());
        return true;
    });
}

// The counterpart to RunReservationBids for the seats after the human, called once the human has
// answered. It also closes the round's buttons and decides how the game goes on.
void DokoTableView::FinishReservationBids() {
    if (IsSessionBusy())
        return;
    WalkSeatsAfterHuman(Leader(), [&](int seat, bool anotherFollows) {
        DrawSeatBid(seat);
        VoiceReservation(seat);
        if (anotherFollows)
            CurrentTableServices().WaitPaced(DelayWait(kSoundReservation), Pace());
        return true;
    });
    Port().SetPort(window_);
    EnableItem(kItemReservation, false);
    EnableItem(kItemPass, false);
    int dealer = 0;
    doko_->GetDealer(dealer);
    // The dealer answers last. If that is the human, no other seat's answer follows, and the round
    // goes on by itself. Otherwise Continue is enabled, so that the answers can be read first.
    if (dealer == 0)
        RunCommand(kItemContinue);  // the human answered last
    else
        EnableItem(kItemContinue, true);
}

// ---- Commands ----

int DokoTableView::MapItemToCommand(int item) {
    // Items within these ranges are their own commands. The test rests on the item numbers, so an
    // item numbered inside a range becomes a command too and must be handled in RunCommand.
    if ((item >= kItemContinue && item <= kItemReservation) || (item >= kItemDiamonds && item <= kItemYes) ||
        item == kItemGameCombo)
        return item;
    return FourPlayerTableView::MapItemToCommand(item);
}

// The refusal stands here and not in RunCommand, so the view's own calls of RunCommand, such as
// the one in FinishReservationBids, are not held up by it.
void DokoTableView::OnCommand(int item) {
    // Continue and Ready go on with the round, which a wait in progress is still playing.
    if ((item == kItemContinue || item == kItemContinueLater || item == kItemReady) && RefuseDuringWait())
        return;
    FourPlayerTableView::OnCommand(item);
}

// Carries out a command, whether from a button or from the view itself. The commands this table
// doesn't know go to the base class.
void DokoTableView::RunCommand(int c) {
    switch (c) {
    case kItemContinue:
    case kItemContinueLater: Continue(); return;
    case kItemPass: AnswerFirstRound(false); return;
    case kItemReservation: AnswerFirstRound(true); return;
    case 105:
    case 106:
    case 107:
    case 108:
        // The suit buttons belong to no group of their own: one checked at a time.
        for (int id = kItemDiamonds; id <= kItemClubs; ++id)
            if (id != c)
                Port().CheckItem(window_, id, false);
        return;
    case kItemReady: {
        int trumpSuit = kNoTrumpSuit;
        int32_t kind = 0;
        // Without a readable choice the box stays as it is and the human can choose again.
        if (!ReadGameCombo(trumpSuit, kind)) {
            SysBeep(1);
            return;
        }
        doko_->SetGameRecord(trumpSuit, kind);
        EngineBlock& b = doko_->Player().Block();
        DealState& deal = doko_->Deal();
        // The human throws the cards in: seat 0 is noted as the one who did, and the game ends
        // without any play.
        if (kind == kThrowInFlag) {
            b.trumpSuit = trumpSuit;
            b.gameKind = kind;
            doko_->State().reservationState = kReservationThrowIn;
            deal.throwInSeat = 0;
            SetPhase(kPhaseGameOver, false);
        } else if (kind == kCardExchangeFlag) {
            // The human offers the poverty. The number of trumps in the hand is noted with it,
            // since Continue takes it as the number of cards to give back.
            deal.povertySeat = 0;
            deal.povertyTrumps = doko_->Player().Seat(0).groupCounts[kTrumpGroup];
            int partner = deal.exchangePartner;
            doko_->FindNextReservingSeat(partner);
            // The outcome is read from the deal: kNoSeat there means that nobody takes the cards.
            if (deal.exchangePartner == kNoSeat) {
                ShowNoteAlert(kGeneralTextList, kIndexNobodyTook, "");
                const DokoSettings* rules = doko_->Rules();
                // With this rule set to 1 the poverty is dropped. The answers are cleared before
                // StartPlay resolves the reservations, so the offer no longer counts. With another
                // value, or without rules, the game is over and keeps the poverty as its kind.
                if (rules != nullptr && rules->noPickRule == 1) {
                    std::fill(std::begin(doko_->State().reservationAnswers),
                              std::end(doko_->State().reservationAnswers), int16_t(0));
                    deal.povertySeat = kNoSeat;
                    StartPlay();
                } else {
                    doko_->State().reservationState = kReservationExchange;
                    b.trumpSuit = trumpSuit;
                    b.gameKind = kind;
                    SetPhase(kPhaseGameOver, false);
                }
            } else {
                // Once a partner has taken the cards, the game is a normal one with diamonds as
                // trumps.
                b.trumpSuit = kDiamonds;
                b.gameKind = kNormalGame;
                int returned = 0;
                doko_->ExchangeCards(returned, partner);
                // If trumps came back, the note says so; otherwise it only says who took the
                // cards. Both notes choose their text by the partner's character code, with 3 as
                // the limit.
                if (returned > 0)
                    NoteExchangeTaken(returned, partner);
                else
                    ShowNoteAlert(kGeneralTextList,
                                  preferences_->data.characterCodes[partner & 3] <= 3 ? kIndexTaken : kIndexTakenOther,
                                  SeatName(partner).c_str());
                // The state and the flag are set after the exchange but before StartPlay, which
                // resolves the reservations.
                doko_->State().reservationState = kReservationExchange;
                b.exchangeFlag = 1;
                StartPlay();
            }
        } else {
            StartPlay();
        }
        return;
    }
    case kItemNo:
    case kItemYes: {
        if (RefuseDuringWait())
            return;
        // Both buttons are disabled at once, so a round gets one answer from the human.
        EnableItem(kItemYes, false);
        EnableItem(kItemNo, false);
        // A Yes goes on directly with the reservation steps. A No is shown on the table, and the
        // method for the current round then lets the remaining seats answer.
        if (c == kItemYes) {
            doko_->SetSeatReservation(0, kAnswerAccepted);
            RunCommand(kItemContinue);
        } else {
            doko_->SetSeatReservation(0, kAnswerHealthy);
            DrawSeatBid(0);
            switch (ReservationState()) {
            case kReservationRequiredSoloRound: FinishSecondBids(); break;
            case kReservationSoloRound: FinishSoloBids(); break;
            case kReservationExchange: FinishExchangeOffers(); break;
            default: break;
            }
        }
        // Must come last: after a Yes, Continue has disarmed the timer on its way.
        ArmTimer();
        return;
    }
    case kItemGameCombo: UpdateSuitButtons(Port().ComboSelection(window_, gameComboControl_)); return;
    case kItemPutAway:
        FourPlayerTableView::RunCommand(c);
        // At the organizer's table the trick is collected when every live seat has.
        if (IsSessionBusy())
            if (TournamentServer* server = Tournament())
                server->SubmitConfirm();
        return;
    case kItemNewDeal:
        if (RunByOrganizer() && phase_ == kPhaseGameOver) {
            // After a result the table goes on; after the pairing's last the next pairing comes.
            EnableItem(kItemNewDeal, false);
            if (TournamentServer* server = Tournament()) {
                // The mark is cleared with the request for the next pairing, so the press after
                // that reports the user ready again.
                if (pairingOver_) {
                    pairingOver_ = false;
                    server->SubmitRequest(3, 1);
                } else {
                    server->SubmitReady();
                }
            }
            return;
        }
        FourPlayerTableView::RunCommand(c);
        return;
    default: FourPlayerTableView::RunCommand(c); return;
    }
}

void DokoTableView::AnswerFirstRound(bool reservation) {
    // A refused answer enters nothing; the window is only painted again and the buttons stay
    // enabled.
    if (RefuseDuringWait()) {
        Paint(Port().ClientRect(window_));
        return;
    }
    EnableItem(kItemReservation, false);
    EnableItem(kItemPass, false);
    doko_->SetSeatReservation(0, reservation ? kAnswerReservation : kAnswerNone);
    // Cleared first and set only when the answer went to a tournament server. It is therefore true
    // just for a reservation made at an organizer's table.
    reservedAtTable_ = false;
    if (IsSessionBusy())
        if (TournamentServer* server = Tournament()) {
            server->SubmitTableAction(reservation ? 1 : 0);
            reservedAtTable_ = reservation;
        }
    DrawSeatBid(0);
    // In a session this returns at once, so Continue stays disabled until the organizer's message
    // enables it.
    FinishReservationBids();
    ArmTimer();
}

// The common way from the reservations into card play. They are resolved first, so the game is
// settled when the phase changes; callers must have set the state and the exchange flag by then.
void DokoTableView::StartPlay() {
    doko_->ResolveReservations();
    Invalidate();
    ClearExchangeCheck();
    SetPhase(kPhasePlay, false);
}

// The number returned is not used here: callers test it and call this only when it is above 0.
void DokoTableView::NoteExchangeTaken(int, int partner) {
    const bool mister = preferences_->data.characterCodes[partner & 3] > 3;
    ShowNoteAlert(kGeneralTextList, mister ? kIndexTakenWithTrumpsMr : kIndexTakenWithTrumpsMs,
                  SeatName(partner).c_str());
}

// Takes the next step after an answer, from whichever phase the table is in. The timer is disarmed
// first, so it does not run on into the next step.
void DokoTableView::Continue() {
    DisarmTimer();
    if (IsSessionBusy()) {
        EnableItem(kItemContinue, false);
        EnableItem(kItemContinueLater, false);
        // The later rounds of the reservation round are the user's, here, as at a table of its own.
        if (!(phase_ == kPhaseDealt && BeginReservationRounds())) {
            // Reached in a session unless the later reservation rounds begin here. The step is
            // then sent to the server, and the view waits with both Continue buttons disabled.
            if (TournamentServer* server = Tournament())
                server->SubmitTableAction(64);
            return;
        }
    }
    DokoStrategy1& player = doko_->Player();
    if (phase_ == kPhaseExchange) {
        // The cards the human gives back, from the hand or from the exchange.
        uint8_t hand[kMaxHandPlaces];
        HumanHand(hand);
        // Starts out as zeros, so a selection that is empty or out of range leaves 0 in its place.
        uint8_t cards[4] = {};
        // Limited to the four places of the array, whatever count the deal holds.
        const int n = std::clamp<int>(doko_->Deal().povertyTrumps, 0, 4);
        for (int i = 0; i < n; ++i) {
            // One number covers two sources. Values below kMaxHandPlaces are places in the hand,
            // and the four from there on are the exchanged cards: kMaxHandPlaces + 2 means
            // exchangeCards[2].
            const int place = exchangeSelection_[i];
            if (place >= 0 && place < kMaxHandPlaces)
                cards[i] = hand[place];
            else if (place >= kMaxHandPlaces && place < kMaxHandPlaces + 4)
                cards[i] = doko_->Deal().exchangeCards[place - kMaxHandPlaces];
        }
        doko_->AnnounceExchange(0, cards);
        player.Block().exchangeFlag = 1;
        StartPlay();
        return;
    }
    // This moves the reservations forward, so the state must be read after it. The result matters
    // only for the exchange, where it tells who has to act.
    const int r = doko_->NextReservationStep(0);
    switch (ReservationState()) {
    case kReservationSettled: StartPlay(); break;
    case kReservationExchange:
        // The result 0 opens the bidding phase for the human's answer and 1 the phase in which the
        // human picks the cards to return. With 2 the exchange is carried out at once, and 3 means
        // that nobody took the cards.
        if (r == 0) {
            SetPhase(kPhaseBidding, false);
        } else if (r == 1) {
            SetPhase(kPhaseExchange, false);
        } else if (r == 2) {
            int returned = 0;
            int partner = kNoSeat;
            doko_->ExchangeCards(returned, partner);
            if (returned > 0)
                NoteExchangeTaken(returned, partner);
            player.Block().exchangeFlag = 1;
            StartPlay();
        } else if (r == 3) {
            const DokoSettings* rules = doko_->Rules();
            if (rules != nullptr && rules->noPickRule == 1) {
                // The exchange is forgotten and a normal game follows: the table says why.
                ShowNoteAlert(kGeneralTextList, kIndexNobodyTook, "");
                StartPlay();
            } else {
                // Without that rule an untaken poverty ends the game.
                SetPhase(kPhaseGameOver, false);
            }
        }
        break;
    case kReservationThrowIn:
        if (doko_->CountReservations() > 1)
            ShowNoteAlert(kGeneralTextList, kIndexNoSolo, "");
        if (preferences_->data.animationsOn)
            ShowNoteAlert(kGeneralTextList, kIndexThrowsIn, SeatName(doko_->Deal().throwInSeat).c_str());
        // This path does not pass through StartPlay, so the reservations are resolved here before
        // the game is shown as over.
        doko_->ResolveReservations();
        SetPhase(kPhaseGameOver, false);
        break;
    // The remaining states need something from the human, and the bidding phase puts up the
    // question that fits the state.
    default: SetPhase(kPhaseBidding, false); break;
    }
}

// ---- Answers the organizer relays ----

void DokoTableView::OnSeatEvent(int seat, int answer, int round) {
    KeepPort keep;
    Port().SetPort(window_);
    if (round != ReservationState())
        ShowDebugValue(" backQuest :", round);  // applied all the same
    constexpr int kMayContinue = 65;
    // The message is for the whole table when the bit 0x8000 is set or the number is negative. A
    // 16-bit value with that bit set turns negative when it is widened with its sign, so both
    // forms are accepted.
    const bool everyone = (seat & 0x8000) != 0 || seat < 0;
    if (round == kReservationFirstRound) {
        // In the first round Continue needs a message to everyone; in the later rounds below the
        // answer 65 alone enables it.
        if (everyone && answer == kMayContinue) {
            EnableItem(kItemContinue, true);
        } else if (IsSeat(seat)) {
            // The answer is kept as the seat's wish too, and both the note below and DrawSeatBid
            // take a value above 1 as a reservation.
            doko_->Player().Seat(seat).gameWish.kind = answer;
            doko_->SetSeatReservation(seat, answer > 1 ? kAnswerReservation : kAnswerNone);
            DrawSeatBid(seat);
        }
    } else if (round == kReservationRequiredSoloRound || round == kReservationSoloRound) {
        if (answer == kMayContinue)
            EnableItem(kItemContinueLater, true);
        else if (IsSeat(seat))
            doko_->SetSeatReservation(seat, answer == kAnswerAccepted ? kAnswerAccepted : kAnswerHealthy);
    }
}

// ---- Keys and mouse buttons ----

int DokoTableView::KeyCount() const { return kDokoKeyCount; }

// Gives 0 for a position outside the table, and for any position while there is no session or no
// rules. TakesTypedKey turns 0 away, so such a position matches no typed key.
int DokoTableView::StoredKey(int position) const {
    const DokoSettings* rules = doko_ != nullptr ? doko_->Rules() : nullptr;
    if (rules == nullptr || position < 0 || position >= kDokoKeyCount)
        return 0;
    return rules->doppelkopfKeys[position];
}

// The single source for which keys count at the moment, used by TakesTypedKey and OnKey alike. The
// tables it points to are constants of this file, so the returned span stays valid.
std::span<const KeyAction> DokoTableView::KeysOfPhase() {
    const int state = ReservationState();
    if (phase_ == kPhaseDealt && state == kReservationFirstRound)
        return kFirstRoundKeys;
    if (phase_ == kPhaseBidding && AsksYesOrNo(state))
        return kYesOrNoKeys;
    // Comes after the test for Yes or No, so it covers the rounds with the game box. State 8 is
    // left out and falls through to the empty list.
    if (phase_ == kPhaseBidding && state != 8)
        return kGameBoxKeys;
    if (phase_ == kPhaseExchange)
        return kExchangeKeys;
    if (phase_ == kPhasePlay)
        return kSelectionKeys;
    return {};
}

bool DokoTableView::TakesTypedKey(int c) {
    if (c == 0)
        return false;
    // Between games only the key for new cards is taken; the lists of the phases play no part.
    if (phase_ == kPhaseWaiting || phase_ == kPhaseGameOver || phase_ == kPhaseSeriesOver)
        return c == NewDealKey();
    for (const KeyAction& key : KeysOfPhase())
        if (StoredKey(key.position) == c)
            return true;
    return false;
}

int DokoTableView::NewDealKey() { return StoredKey(kKeyNewCards); }

void DokoTableView::OnKey(int c) {
    // While F5 is held during play, whatever key arrives makes the next announcement and is not
    // tried as a selection key.
    if (phase_ == kPhasePlay && gFunctionKeysDown[kFunctionKeyF5]) {
        AnnounceNextLevel(0);
        return;
    }
    const std::span<const KeyAction> keys = KeysOfPhase();
    for (const KeyAction& key : keys)
        if (ActOnKey(c, key))
            return;
    // Enter presses the phase's Continue or Ready as its key would.
    if (IsEnter(c) && phase_ != kPhasePlay)
        for (const KeyAction& key : keys)
            if (key.target == kItemContinue || key.target == kItemContinueLater || key.target == kItemReady)
                if (OnKeyCommand(StoredKey(key.position), key.position, key.target))
                    return;
    // Gets what no row has used, including an Enter for which no Continue or Ready could be
    // pressed.
    FourPlayerTableView::OnKey(c);
}

// Each press takes the most likely step. With no key involved, OnKeyCommand gets key 0 and
// position -1.
void DokoTableView::OnRightClick() {
    const int state = ReservationState();
    if (phase_ == kPhaseDealt && state == kReservationFirstRound) {
        // Continue is tried only when the reservation button does not take the press, so one mouse
        // button can serve both to answer and to go on.
        if (!OnKeyCommand(0, -1, kItemReservation))
            OnKeyCommand(0, -1, kItemContinue);
    } else if (phase_ == kPhaseBidding && AsksYesOrNo(state)) {
        if (!OnKeyCommand(0, -1, kItemYes))
            OnKeyCommand(0, -1, kItemContinueLater);
    } else if (phase_ == kPhaseBidding && state != 8) {
        OnKeyCommand(0, -1, kItemReady);
    } else if (phase_ == kPhaseExchange) {
        OnKeyCommand(0, -1, kItemContinueLater);
    } else if (phase_ == kPhasePlay || phase_ == kPhaseGameOver) {
        FourPlayerTableView::OnRightClick();
    }
}

// Gives the declining answer, Pass or No. Unlike the right button it does not fall back on
// Continue, and in the other phases it does nothing.
void DokoTableView::OnMiddleClick() {
    const int state = ReservationState();
    if (phase_ == kPhaseDealt && state == kReservationFirstRound)
        OnKeyCommand(0, -1, kItemPass);
    else if (phase_ == kPhaseBidding && AsksYesOrNo(state))
        OnKeyCommand(0, -1, kItemNo);
}
