// Card play: the human's card, the computer seats' turns with their
// announcements, the end of a trick, the sow, the suggestion, the forced
// required solo and the end of a game before its last trick.

#include <algorithm>
#include <cstring>

#include "doko/doko_session.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/random.h"

// What a trial play may change, put aside and back as one.
struct DokoSession::TrialSnapshot {
    // The engine fills this part through CopyState; the members below are copied one by one. A
    // session member that a computer turn starts to change needs a place here and a line in both
    // SaveTrialState and RestoreTrialState, or a suggestion would leave its mark on the real game.
    EngineState engine;
    DealState deal;
    DokoState doko;
    uint8_t computerSeats[4];
    uint8_t endedEarly;
    int16_t announcementsAtTurnStart;
    uint32_t randomState;  // a trial leaves the generator where it found it
};

// The snapshot comes from NewPtr, and the caller owns it until RestoreTrialState releases it. A
// null result means that nothing was saved, so the caller must give up the trial before it changes
// anything.
DokoSession::TrialSnapshot* DokoSession::SaveTrialState() {
    auto* saved = static_cast<TrialSnapshot*>(NewPtr(int32_t(sizeof(TrialSnapshot))));
    if (saved == nullptr) {
        CheckError(MemError());
        return nullptr;
    }
    player_->CopyState(saved->engine);
    saved->deal = deal_;
    saved->doko = doko_;
    std::copy(std::begin(computerSeats_), std::end(computerSeats_), saved->computerSeats);
    saved->endedEarly = endedEarly_;
    saved->announcementsAtTurnStart = announcementsAtTurnStart_;
    saved->randomState = RandomState();
    return saved;
}

// Ends the trial and frees the snapshot, so each saved state can be restored once and its pointer
// is dead afterwards. Since deal_ comes back whole, solos counted and sow seats set during the
// trial are undone with it.
void DokoSession::RestoreTrialState(TrialSnapshot* saved) {
    player_->RestoreState(saved->engine);
    deal_ = saved->deal;
    doko_ = saved->doko;
    std::copy(std::begin(saved->computerSeats), std::end(saved->computerSeats), computerSeats_);
    endedEarly_ = saved->endedEarly;
    announcementsAtTurnStart_ = saved->announcementsAtTurnStart;
    SeedRandom(saved->randomState);
    DisposePtr(saved);
}

// Counts a solo only when a card has just produced a declarer: the caller notes the declarer
// before the play, and a game that already had one passes through unchanged. Both the human and
// the computer path rely on this to count such a game once.
void DokoSession::CountSoloOfNewDeclarer(int declarerBefore) {
    const int declarer = player_->Block().declarer;
    if (declarerBefore == kNoSeat && IsSeat(declarer))
        AddClamped(deal_.solosPlayed[declarer], 1);
}

// ---- The human's card ----

int DokoSession::PlayHumanCard(int card, int seat, bool skipFirstCopy) {
    if (!player_ || !IsSeat(seat))
        return 0;
    DokoStrategy1& p = *player_;
    // A seat lays one card in a trick: a second is refused before anything
    // changes, its first card too.
    if (p.Block().trickCards[seat] != 0)
        return 0;
    // Legality and holding first: a refused card changes nothing but the
    // seat's trick card.
    if (!p.CanPlayCard(seat, card)) {
        p.Block().trickCards[seat] = 0;
        return 0;
    }
    // From here on the engine is changed, so the refusals stand above this point.
    p.Block().actingSeat = int16_t(seat);
    // Has to be read before the card is laid, because laying it may name the declarer that
    // CountSoloOfNewDeclarer looks for.
    const int declarerBefore = p.Block().declarer;
    p.Live().proposalMode = 0;
    if (p.Block().trickNumber == 1)
        p.RunPlayRuleScript(seat);
    p.PrepareSeatView(seat);
    if (!p.PlayCardIfHeld(seat, card, kHumanReason)) {
        ReportProgrammingError("Human card");
        return 0;
    }
    CountSoloOfNewDeclarer(declarerBefore);

    // The session keeps its own copy of the hand beside the engine's. The engine has laid the card
    // by now, so the same card must leave this copy too; a zero marks the emptied place.
    uint8_t* hand = SeatHand(seat);
    uint8_t* const end = hand + handSize_;
    // The deck holds two of each card, so the value alone does not say which place was meant. With
    // copies at places 3 and 4, skipFirstCopy empties place 4 and the plain case place 3.
    uint8_t* place = std::find(hand, end, uint8_t(card));
    if (skipFirstCopy && place != end) {
        // The second copy was played; with only one copy held, that one goes.
        uint8_t* second = std::find(place + 1, end, uint8_t(card));
        if (second != end)
            place = second;
    }
    if (place != end)
        *place = 0;
    return ContinueTrick(card, seat);
}

// ---- The computer seats ----

void DokoSession::AskComputerAnnouncements(bool& heldBack, int exceptSeat) {
    // Asks the computer seats in table order from the trick leader and stops at the first one that
    // announces. The recursive call starts a new round that leaves out that announcer, and it
    // resets heldBack, so the flag reports the latest round only. A held-back announcement ends
    // the questions.
    heldBack = false;
    if (!player_)
        return;
    int seat = player_->Block().trickLeader;
    int announcer = kNoSeat;
    for (int k = 0; k < 4; ++k, seat = NextSeat(seat)) {
        if (!IsSeat(seat) || !IsComputerSeat(seat) || seat == exceptSeat)
            continue;
        if (player_->DecideAnnouncement(seat, heldBack)) {
            announcer = seat;
            break;
        }
    }
    // An announcement may call for an answer from the others.
    if (announcer != kNoSeat && !heldBack)
        AskComputerAnnouncements(heldBack, announcer);
}

SeatTurn DokoSession::ComputerTurn(int seat, bool& announced, bool& heldBack) {
    if (!player_ || !IsSeat(seat))
        return SeatTurn::NotPlayed;
    DokoStrategy1& p = *player_;
    // An interrupted turn comes here a second time to lay its card. The announcements were already
    // asked then, so they are skipped, and announcementsAtTurnStart_ keeps the count from the
    // first call; that is why it is a member and not a local.
    if (deal_.announcementInterrupted == 0) {
        p.SelectActingSeat(seat);
        announcementsAtTurnStart_ = p.Block().announcementCount;
        AskComputerAnnouncements(announced, kNoSeat);
    }
    // A zero flag in computerSeats_ is a human seat. With four computer seats nobody needs to see
    // the announcement first, and the turn runs through without a break.
    const bool anyHuman = std::any_of(std::begin(computerSeats_), std::end(computerSeats_),
                                      [](uint8_t flag) { return flag == 0; });
    const SignalWords& signals = p.Block().signals;
    const bool query = signals.re == 8 || signals.re == 9 || signals.kontra == 3;
    // On the resumed call NextComputerSeat has set announced back to false and no new question
    // sets it, so this test fails and the card is played instead of the turn being interrupted
    // again.
    if (announced && IsComputerSeat(seat) && anyHuman && query) {
        // The human sees the announcement before the card.
        deal_.announcementInterrupted = 1;
        return SeatTurn::Interrupted;
    }
    const int declarerBefore = p.Block().declarer;
    p.PlayComputerCard(seat);
    if (p.Block().trickCards[seat] == 0) {
        // A seat to move always holds a card: the hands and the trick disagree.
        ReportProgrammingError("Computer card");
        deal_.announcementInterrupted = 0;
        return SeatTurn::NotPlayed;
    }
    CountSoloOfNewDeclarer(declarerBefore);
    if (p.SeatUsesDefaults(seat)) {
        const int count = p.Block().announcementCount;
        // Whoever announced last in this turn is not asked again straight away. With 2
        // announcements at the start of the turn and 3 now, the seat in entry 2 is left out; with
        // no new entry nobody is.
        const int newest = count > announcementsAtTurnStart_ && count > 0
                               ? p.Block().announcements[count - 1].seat
                               : kNoSeat;
        AskComputerAnnouncements(heldBack, newest);
    }
    // The engine may settle the sow or super sow by itself while it plays. Going through the
    // setters brings deal_ into line and sorts the hands again; the comparison avoids that work
    // when nothing changed.
    if (p.SauSeat() != deal_.sowSeat)
        SetSauSeat(p.SauSeat());
    if (p.SupersauSeat() != deal_.superSowSeat)
        SetSupersauSeat(p.SupersauSeat());
    deal_.announcementInterrupted = 0;
    return SeatTurn::Played;
}

bool DokoSession::NextComputerSeat(bool& announced, bool& heldBack) {
    // True tells the caller to stop stepping: play is blocked, the round is back at the trick
    // leader, or no card could be played. False means a seat had its turn, either played or
    // interrupted.
    if (IsPlayBlocked(0) || !player_)
        return true;
    announced = heldBack = false;
    EngineBlock& b = player_->Block();
    // After an interruption the acting seat still owes its card, so the step to the next seat is
    // left out and the same seat comes up again.
    if (deal_.announcementInterrupted == 0)
        b.actingSeat = int16_t(NextSeat(b.actingSeat));
    const int seat = b.actingSeat;
    // Coming round to the leader means that the other three seats have had their turn in this
    // trick.
    if (seat == b.trickLeader)
        return true;
    if (PlayComputerSeat(seat, announced, heldBack) != SeatTurn::NotPlayed)
        return false;
    // The seat to move stays before the seat, so no later call passes it by
    // and leaves its card missing from the trick.
    b.actingSeat = int16_t(player_->PreviousSeat(seat));
    return true;
}

int DokoSession::SeatToMove() {
    if (!player_)
        return kNoSeat;
    const EngineBlock& b = player_->Block();
    if (!IsSeat(b.trickLeader))
        return kNoSeat;
    // Zero marks a seat that has not yet laid a card, so the trick is complete once no zero is
    // left.
    const bool complete = std::none_of(std::begin(b.trickCards), std::end(b.trickCards),
                                       [](int16_t card) { return card == 0; });
    // A full trick that still waits to be continued is answered with its leader. Without that wait
    // the loop below finds no empty place, and the answer is kNoSeat.
    if (complete && deal_.continuePending != 0)
        return b.trickLeader;
    for (int k = 0, seat = b.trickLeader; k < 4; ++k, seat = NextSeat(seat))
        if (b.trickCards[seat] == 0)
            return seat;
    return kNoSeat;
}

void DokoSession::AfterCardPlayed(int seat, int milliseconds) {
    if (!player_ || !IsSeat(seat))
        return;
    const EngineBlock& b = player_->Block();
    // Only a following card tells something about a player's pace in a group, so the leader is
    // left out, and so is the whole first trick.
    if (seat == b.trickLeader || b.trickNumber == 1)
        return;
    const int group = player_->CardGroup(b.trickCards[seat]);
    if (group < 0)
        return;
    // A negative time means that none was measured, and one is assumed: 1000 ms when the seat's
    // count for the card's group is zero, 3000 ms otherwise.
    const int time = milliseconds >= 0 ? milliseconds
                                       : (player_->Seat(seat).groupCounts[group] == 0 ? 1000 : 3000);
    player_->LearnFollowTiming(seat, time, group);
}

// ---- Tricks ----

void DokoSession::ClearTrick() {
    if (player_)
        std::fill(std::begin(player_->Block().trickCards), std::end(player_->Block().trickCards),
                  int16_t(0));
}

bool DokoSession::IsTrickWonByHuman() {
    // The seat before the leader is the last to lay a card, so TrickWinner is asked with that
    // seat. Seat 0 is the human's.
    return player_ && player_->TrickWinner(player_->PreviousSeat(player_->Block().trickLeader)) == 0;
}

void DokoSession::FinishTrick(bool& changed) {
    FourPlayerSession::FinishTrick(changed);
    if (!player_)
        return;
    DokoStrategy1& p = *player_;
    // CloseTrick replaces trickLeader with the winner, so the old leader is read first.
    // ReadTrickEnd needs both, and deal_ keeps both for the session.
    const int leader = p.Block().trickLeader;
    deal_.previousTrickLeader = int16_t(leader);
    p.CloseTrick(changed);
    // A game that turns into a suit solo at the end of a trick gets its solo counted here, since
    // no card play named a new declarer for CountSoloOfNewDeclarer to notice.
    if (changed && p.Block().gameKind == kSuitSolo && IsSeat(p.Block().declarer))
        AddClamped(deal_.solosPlayed[p.Block().declarer], 1);
    const int winner = p.Block().trickLeader;
    deal_.trickLeader = int16_t(winner);
    p.ReadTrickEnd(leader, winner);
    if (IndividualStatisticsOn() && winner == 0)
        CountGamePoints();
}

void DokoSession::GetLastTrick(int& c0, int& c1, int& c2, int& c3) {
    c0 = c1 = c2 = c3 = 0;
    if (!player_ || deal_.reservationsResolved == 0)
        return;
    const EngineBlock& b = player_->Block();
    // trickNumber counts from 1 and names the current trick, while the records count from 0, so
    // the trick before it lies at trickNumber - 2. In trick 5 that is record 3; in trick 1 there
    // is none, and the cards stay 0.
    if (b.trickNumber <= 1 || b.trickNumber - 2 >= kTrickCount)
        return;
    const TrickRecord& trick = b.tricks[b.trickNumber - 2];
    c0 = trick.cards[0];
    c1 = trick.cards[1];
    c2 = trick.cards[2];
    c3 = trick.cards[3];
}

bool DokoSession::WasCardPlayedInTrick(int seat) {
    if (!player_)
        return false;
    const EngineBlock& b = player_->Block();
    // Despite the method's name, this looks for an announcement by the seat in the current trick.
    // Entries are in order of time, so the search runs backwards and ends at the first entry of
    // another trick. The count is capped at the size of the table.
    for (int i = std::min<int>(b.announcementCount, kMaxAnnouncements) - 1; i >= 0; --i) {
        if (b.announcements[i].trickNumber != b.trickNumber)
            break;
        if (b.announcements[i].seat == seat)
            return true;
    }
    return false;
}

// ---- Announcements ----

bool DokoSession::PossibleAnnouncement(int seat, int& level) {
    level = kNoAnnouncement;
    return player_ && player_->AnnouncementForCardsLeft(seat, level);
}

bool DokoSession::LastTwoTricksAlike() {
    if (!player_)
        return false;
    const EngineBlock& b = player_->Block();
    const int n = std::min<int>(b.announcementCount, kMaxAnnouncements);
    if (n < 2)
        return false;
    const AnnouncementEntry& last = b.announcements[n - 1];
    const AnnouncementEntry& before = b.announcements[n - 2];
    // The comparison is between the two newest announcements: both in the same trick and both by
    // seats of one party. Each seat number is checked before it is used to look up a party.
    return last.trickNumber == before.trickNumber && IsSeat(last.seat) && IsSeat(before.seat) &&
           player_->Seat(last.seat).party == player_->Seat(before.seat).party;
}

bool DokoSession::PollHesitation(bool& announced) {
    announced = false;
    if (!player_)
        return false;
    DokoStrategy1& p = *player_;
    const int seat = p.Block().actingSeat;
    if (!IsSeat(seat) || IsComputerSeat(seat) || p.Block().trickCards[seat] != 0)
        return false;
    // The computer seats are asked only at the moment when waiting changes from zero. Further
    // polls during the same hesitation skip this and just report that it goes on.
    if (p.Live().timing.waiting == 0) {
        p.UpdateHesitation(seat, kNoCard);  // before the human chose a card
        if (p.Live().timing.waiting != 0) {
            const int before = p.Block().announcementCount;
            bool heldBack = false;
            AskComputerAnnouncements(heldBack, seat);
            // Compares the counts because AskComputerAnnouncements returns no result of its own;
            // heldBack alone would not show that an announcement was made.
            announced = p.Block().announcementCount != before;
        }
    }
    return p.Live().timing.waiting != 0;
}

bool DokoSession::AnnounceForHuman(int kind) { return AnnounceForSeat(0, kind); }

bool DokoSession::AnnounceForSeat(int seat, int kind) {
    if (!player_ || !IsSeat(seat))
        return false;
    // The sow and the super sow stand only where the rules and the hand allow them.
    if (kind == kAnnounceSow) {
        if (!player_->CanAnnounceSau(seat))
            return false;
        SetSauSeat(seat);
        return true;
    }
    if (kind == kAnnounceSuperSow) {
        if (!player_->CanAnnounceSupersau(seat))
            return false;
        SetSupersauSeat(seat);
        return true;
    }
    bool atLastMoment = false;
    // The assessment must allow the announcement before it is recorded. Its remark about the last
    // moment is not needed here and is dropped.
    if (!player_->AssessAnnouncement(seat, kind, atLastMoment))
        return false;
    return player_->RecordAnnouncement(seat, kind);
}

// ---- The sow ----

bool DokoSession::CanAnnounceSau(int seat, int card) {
    if (!player_ || rules_ == nullptr || rules_->sowAllowed == 0 || !player_->CanAnnounceSau(seat))
        return false;
    // The diamond ace permits the sow even where the engine would not advise it; for other cards
    // its advice decides. The rule and the engine's own permission have been checked before
    // either.
    return player_->ShouldAnnounceSau(seat) || card == kDiamondAce;
}

void DokoSession::SetSauSeat(int seat) {
    // The seat is held both in deal_ and in the engine, and ComputerTurn compares the two, so
    // change it through this method. All four hands are sorted again, not only the announcing
    // seat's.
    deal_.sowSeat = int16_t(seat);
    if (player_)
        player_->SetSauSeat(seat);
    for (int s = 0; s < 4; ++s)
        SortSeatHand(s);
}

void DokoSession::SetSupersauSeat(int seat) {
    deal_.superSowSeat = int16_t(seat);
    if (player_)
        player_->SetSupersauSeat(seat);
    for (int s = 0; s < 4; ++s)
        SortSeatHand(s);
}

bool DokoSession::AnnounceSau(int seat, int card, bool& sowFirst) {
    sowFirst = false;
    if (!player_)
        return false;
    DokoStrategy1& p = *player_;
    const int superSow = p.SuperSowCard();
    if (p.CanAnnounceSau(seat) && card == superSow && superSow != kNoCard) {
        sowFirst = true;
        const int sowBefore = p.SauSeat();
        // The super sow is tested as if the sow already stood. The engine's seat is set directly
        // and put back at once, because the session's SetSauSeat would also change deal_ and sort
        // the hands.
        p.SetSauSeat(seat);
        const bool can = p.CanAnnounceSupersau(seat);
        p.SetSauSeat(sowBefore);
        return can;
    }
    if (rules_ == nullptr || rules_->superSowAllowed == 0 || !p.CanAnnounceSupersau(seat))
        return false;
    if (p.ShouldAnnounceSupersau(seat))
        return true;
    return card != superSow;
}

// ---- The suggestion ----

int DokoSession::ComputeHint(int& kind, bool& announced, bool& heldBack, int& reason, bool shiftDown) {
    kind = kNoAnnouncement;
    reason = 0;
    if (!player_)
        return 0;
    DokoStrategy1& p = *player_;
    p.Live().hintWord = 0;
    const int trick = p.Block().trickNumber;
    if (shiftDown && trick >= 1 && trick <= kTrickCount) {
        // In a replayed deal: the card the human played here the time before.
        const int before = p.Live().previousTricks[trick - 1].cards[0];
        if (IsCard(before))
            return before;
    }
    TrialSnapshot* saved = SaveTrialState();
    if (saved == nullptr)
        return 0;
    EngineBlock& b = p.Block();
    // From here the human's seat 0 plays as a computer seat on the real state. Every way out below
    // this point must pass through RestoreTrialState.
    b.actingSeat = 0;
    computerSeats_[0] = 1;
    p.Seat(0).computerSeat = 1;
    b.historyOn = 0;
    p.Live().timing.waiting = 0;
    const int count = b.announcementCount;
    ComputerSeatTurn(0, announced, heldBack);
    // Only an entry added during the trial and made by seat 0 is a suggestion for the human; the
    // other computer seats may have announced in the same turn.
    if (b.announcementCount > count && b.announcements[b.announcementCount - 1].seat == 0) {
        kind = b.announcements[b.announcementCount - 1].level;
        if (p.Seat(0).styleCode > 9 && kind >= kContra && kind <= kNo90) {
            const SignalWords& signals = b.signals;
            // The reason is the low byte of the signal word that belongs to the announcement. For
            // levels beyond kRe the seat's party chooses between the two no-90 words.
            const int word = kind == kContra ? signals.kontra
                             : kind == kRe   ? signals.re
                             : (p.Seat(0).party != 0 ? signals.no90 : signals.kontraNo90);
            reason = word & 0xFF;
        }
    }
    // b refers to the live block, so the card is taken out before the restore puts the old trick
    // back.
    const int card = b.trickCards[0];
    RestoreTrialState(saved);
    return card;
}

// ---- Forced required solo ----

bool DokoSession::CheckRequiredSolo(int& seat) {
    deal_.forcedGame = 0;
    seat = kNoSeat;
    if (!player_ || rules_ == nullptr || (rules_->requiredSolo & 0xFF) == 0 ||
        rules_->seriesEndRule != 8 || rules_->requiredSoloCount < 1)
        return false;
    const int required = rules_->requiredSoloCount;
    int done = 0;
    for (int16_t played : deal_.solosPlayed)
        done += std::min<int>(played, required);
    // Nothing is forced while enough games remain for the solos still owed. With 24 games, one
    // solo per seat and none played, the limit is 4 + gamesPlayed - 1, so forcing starts at
    // gamesPlayed 21; with one solo done it starts at 22.
    if (rules_->seriesGames > required * 4 + player_->Block().gamesPlayed - done - 1)
        return false;
    // One call settles one seat: the first after the dealer that still owes a solo. Its
    // reservation is entered for it, and a computer seat also chooses its game at once.
    for (int k = 0, s = SeatAfterDealer(); k < 4; ++k, s = NextSeat(s)) {
        if (deal_.solosPlayed[s] >= required)
            continue;
        player_->Block().reservationCodes[s] = 2;
        doko_.reservationAnswers[s] = kAnswerReservation;
        if (IsComputerSeat(s))
            player_->ChooseRequiredSolo(s);
        seat = s;
        deal_.forcedGame = 1;
        return true;
    }
    return false;
}

// ---- Ending a game early ----

bool DokoSession::ClaimRemainingTricks(int seat, bool loses) {
    if (!player_ || !IsSeat(seat))
        return false;
    DokoStrategy1& p = *player_;
    EngineBlock& b = p.Block();
    // Here the seat is made to lose outright: it becomes the declarer of a suit solo, alone in its
    // party, and all tricks and points are wiped, those of the other seats too.
    if (loses) {
        b.trumpSuit = kClubs;
        b.gameKind = kSuitSolo;
        b.declarer = seat;
        for (int s = 0; s < 4; ++s) {
            p.Seat(s).party = uint8_t(s == seat);
            b.tricksWon[s] = 0;
            b.cardPoints[s] = 0;
        }
    } else {
        int taken = 0;
        for (int16_t points : b.cardPoints)
            taken += points;
        // The deck holds 240 points, and whatever nobody has taken yet is given away. With 60, 50,
        // 40 and 0 taken, the rest is 90.
        const int rest = 240 - taken;
        if (KindOf(b.gameKind) == kMarriage && !p.ArePartiesKnown() && IsSeat(b.declarer)) {
            // A marriage without a partner counts as the marriage seat's solo.
            const int receiver = seat == b.declarer ? NextSeat(b.declarer) : b.declarer;
            b.tricksWon[receiver] = std::max<int16_t>(b.tricksWon[receiver], 1);
            b.cardPoints[receiver] = int16_t(b.cardPoints[receiver] + rest);
            b.gameKind = kSuitSolo;
            AddClamped(deal_.solosPlayed[b.declarer], 1);
            return true;
        }
        if (!p.IsSoloGame() && b.reList[1] == kNoSeat && b.exchangeFlag == 0)
            MakeSilentSoloOnClaim();
        const int giver = p.Seat(seat).party;
        // The first seat of the other party takes the whole rest, which is enough because its
        // points count for the party. It gets at least one trick, so that it does not hold points
        // without a trick.
        for (int s = 0; s < 4; ++s) {
            if (p.Seat(s).party != giver) {
                b.tricksWon[s] = std::max<int16_t>(b.tricksWon[s], 1);
                b.cardPoints[s] = int16_t(b.cardPoints[s] + rest);
                break;
            }
        }
    }
    // The lists are rebuilt from the party flags, which may just have changed. The bounds keep to
    // two re and three kontra seats, which also covers a solo with one against three.
    int re = 0, kontra = 0;
    std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    for (int s = 0; s < 4; ++s) {
        if (p.Seat(s).party != 0 && re < 2)
            b.reList[re++] = int16_t(s);
        else if (p.Seat(s).party == 0 && kontra < 3)
            b.kontraList[kontra++] = int16_t(s);
    }
    return true;
}

// A seat holding both club queens without a declared game plays a silent solo.
void DokoSession::MakeSilentSoloOnClaim() {
    EngineBlock& b = player_->Block();
    auto clubQueensHeld = [this](int s) {
        const uint8_t* hand = player_->Seat(s).hand;
        return int(std::count(hand, hand + kHandPlaces, uint8_t(kClubQueen)));
    };
    // While no club queen has been played, the seat marks tell who the declarer is. Once one has,
    // the first re seat is taken if it still holds exactly one more, since it then had both.
    const bool queenPlayed = player_->IsCardSeen(kClubQueen, false);
    int declarer = kNoSeat;
    if (!queenPlayed) {
        for (int s = 0; s < 4 && declarer == kNoSeat; ++s)
            if (IsSeatMarked(s))
                declarer = s;
    } else if (IsSeat(b.reList[0]) && clubQueensHeld(b.reList[0]) == 1) {
        declarer = b.reList[0];
    }
    if (declarer == kNoSeat)
        return;
    b.declarer = declarer;
    b.gameKind = kSuitSolo;
    if (b.reList[0] == kNoSeat)
        b.reList[0] = int16_t(declarer);
    AddClamped(deal_.solosPlayed[declarer], 1);
}

bool DokoSession::EndGameEarly(int seat) {
    if (!player_)
        return false;
    // Moves the game to its last trick before the claim shares out the points. endedEarly_ records
    // that the remaining cards were not played.
    player_->Block().trickNumber = kTrickCount;
    endedEarly_ = 1;
    return ClaimRemainingTricks(seat, false);
}
