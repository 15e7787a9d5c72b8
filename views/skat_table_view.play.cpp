// The declaration and the card play at the Skat table: the game combo and
// the announcement boxes, the two cards laid away, the declaration of the
// human or of a computer seat, the human's cards by click and keys, the
// completed trick put away and the end of the game.

#include <algorithm>
#include <cstring>

#include "doko/game_document.h"
#include "doko/program_flags.h"
#include "media/card_sets.h"
#include "program/program_state.h"
#include "organizer/remote_link.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "toolbox/geometry.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "views/reception_view.h"
#include "views/skat_table_view.h"
#include "views/seat_indicator.h"
#include "views/table_items.h"
#include "views/table_services.h"
#include "views/table_voices.h"

SkatGameName gSkatGameNames[kSkatGameNameCount] = {};

namespace {

// The game combo's entries after "***", with their game codes.
struct GameEntry {
    const char* text;
    int code;
};
constexpr GameEntry kGameEntries[] = {{"Diamonds", 1}, {"Hearts", 2},
                                      {"Spades", 4},     {"Clubs", 8},
                                      {"Grand", kCodeGrand},       {"Null", kCodeNull},
                                      {"Null Hand", kCodeNullHand}, {"Null Ouvert", kCodeNullOuvert},
                                      {"Null Ouvert Hand", kCodeNullOuvertHand}};
constexpr const char* kGermanSuits[] = {"Bells", "Hearts", "Leaves", "Acorns"};

constexpr int kIndexNoGameChosen = 10;   // list 1501
constexpr int kIndexSkatNotLaidAway = 29;
constexpr int kIndexMustFollow = 31;
constexpr int kIndexOverbid = 32;
constexpr int kIndexIsSoloist = 100;
constexpr int kIndexMisplayLoses = 75;
constexpr int kIndexNotYourTurn = 101;
constexpr int kIndexGiveUpQuestion = 9;
constexpr int kIndexNoGameFound = 30;
constexpr int kIndexGivesUp = 96;
constexpr int kIndexFailedToFollow = 136;
constexpr int kIndexContraQuestion = 19;  // list 1503
constexpr int kIndexReQuestion = 20;
constexpr int kIndexWrongTimeToDouble = 159;  // list 1400
constexpr int kIndexPairingFirst = 159;       // list 1501

}  // namespace

using namespace skat_voices;

void SetSkatGameName(int index, std::string_view text) {
    if (index < 0 || index >= kSkatGameNameCount)
        return;
    // A text of the string list may be far longer than an entry holds.
    const size_t length = std::min(text.size(), size_t(kSkatGameNameLength));
    SkatGameName& name = gSkatGameNames[index];
    name.length = uint8_t(length);
    std::memcpy(name.text, text.data(), length);
}

std::vector<int> SkatGameChoices(bool handGame, int bid) {
    std::vector<int> codes;
    for (const GameEntry& e : kGameEntries) {
        const int c = e.code;
        const bool ruledOut = handGame ? c == kCodeNull || c == kCodeNullOuvert ||
                                             (c == kCodeNullHand && bid > 35) ||
                                             (c == kCodeNullOuvertHand && bid > 59)
                                       : c == kCodeNullHand || c == kCodeNullOuvertHand ||
                                             (c == kCodeNull && bid > 23) || (c == kCodeNullOuvert && bid > 46);
        if (!ruledOut)
            codes.push_back(c);
    }
    return codes;
}

int StepCardPlace(int current, int direction, const std::array<bool, 11>& held, bool withSkat) {
    enum { kLeft, kRight, kUp, kDown };
    const bool backwards = direction == kLeft || direction == kUp;
    auto previous = [&](int from) {
        for (int p = from - 1; p >= 1; --p)
            if (held[size_t(p)])
                return p;
        if (withSkat)
            return kHitSkatSecond;
        for (int p = kSkatHandPlaces; p >= from; --p)
            if (held[size_t(p)])
                return p;
        return 0;
    };
    auto next = [&](int from) {
        for (int p = from + 1; p <= kSkatHandPlaces; ++p)
            if (held[size_t(p)])
                return p;
        if (withSkat)
            return kHitSkatFirst;
        for (int p = 1; p <= from; ++p)
            if (held[size_t(p)])
                return p;
        return 0;
    };
    if (withSkat) {
        if (current == kHitSkatFirst)
            return backwards ? previous(kHitSkatFirst) : kHitSkatSecond;
        if (current == kHitSkatSecond)
            return backwards ? kHitSkatFirst : next(0);
        if (current < 1 || current > kSkatHandPlaces)
            return kHitSkatFirst;
    } else if (current < 1 || current > kSkatHandPlaces) {
        return backwards ? previous(kSkatHandPlaces + 1) : next(0);
    }
    switch (direction) {
    case kLeft: return previous(current);
    case kRight: return next(current);
    case kUp: return previous((current + 5) % 10 + 1);
    default: return next((current + 3) % 10 + 1);
    }
}

// ---- The declaration ----

void SkatTableView::FillGameList() {
    DrawingPort& port = Port();
    port.ResetCombo(window_, kSkatItemGameCombo);
    port.AddComboEntry(window_, kSkatItemGameCombo, "***");
    gameChoices_ = SkatGameChoices(session_->IsHandGame(), session_->CurrentBid());
    const bool german = gGermanSuits != 0;
    for (int code : gameChoices_) {
        const auto* e = std::find_if(std::begin(kGameEntries), std::end(kGameEntries),
                                     [code](const GameEntry& g) { return g.code == code; });
        const int suit = int(e - std::begin(kGameEntries));
        port.AddComboEntry(window_, kSkatItemGameCombo, german && suit < 4 ? kGermanSuits[suit] : e->text);
    }
    SelectComboIndex(kSkatItemGameCombo, 0);
}

int SkatTableView::ReadDeclarationControls() {
    DrawingPort& port = Port();
    const int entry = ComboIndex(kSkatItemGameCombo);
    if (entry == 0)
        return -1;
    if (entry < 0 || entry > int(gameChoices_.size())) {
        SysBeep(7);
        return -2;
    }
    int code = gameChoices_[size_t(entry - 1)];
    if (code <= kCodeGrand) {
        if (port.ItemChecked(window_, kSkatItemHand))
            code |= kCodeHand;
        if (port.ItemChecked(window_, kSkatItemOuvert))
            code |= kCodeOuvert;
        if (port.ItemChecked(window_, kSkatItemSchneider))
            code |= kCodeSchneider;
        if (port.ItemChecked(window_, kSkatItemSchwarz))
            code |= kCodeSchwarz;
    }
    return code;
}

void SkatTableView::ShowDeclarationFlags(int code) {
    DrawingPort& port = Port();
    port.CheckItem(window_, kSkatItemHand, (code & kCodeHand) != 0 || session_->IsHandGame());
    port.CheckItem(window_, kSkatItemOuvert, (code & kCodeOuvert) != 0);
    port.CheckItem(window_, kSkatItemSchneider, (code & kCodeSchneider) != 0);
    port.CheckItem(window_, kSkatItemSchwarz, (code & kCodeSchwarz) != 0);
    SelectGameEntry(code & (kCodeSuitBits | kCodeGrand | kCodeNullBits));
    Port().RedrawItem(window_, kSkatItemGameCombo);
}

void SkatTableView::SelectGameEntry(int game) {
    const auto it = std::find(gameChoices_.begin(), gameChoices_.end(), game);
    SelectComboIndex(kSkatItemGameCombo, it == gameChoices_.end() ? 0 : int(it - gameChoices_.begin()) + 1);
}

void SkatTableView::RefillGameList() {
    const int entry = ComboIndex(kSkatItemGameCombo);
    const int chosen = entry > 0 && entry <= int(gameChoices_.size()) ? gameChoices_[size_t(entry - 1)] : 0;
    FillGameList();
    SelectGameEntry(chosen);
}

void SkatTableView::ShowSuggestion() {
    if (gWaitDepth > 0)
        return;
    TableView::ShowSuggestion();
    if (phase_ == kSkatPhaseDeclaration) {
        const int chosen = ReadDeclarationControls();
        int code = chosen >= 1 ? chosen : -1;
        int card1 = 0, card2 = 0;
        session_->GetGameSuggestion(card1, card2, code);
        if (code <= 0) {
            ShowNoteAlert(kTableMessageList, kIndexNoGameFound, "");
            return;
        }
        if (chosen < 1)
            ShowDeclarationFlags(code);
        if (!session_->IsHandGame() && (code & (kCodeHand | kCodeNullHand | kCodeNullOuvertHand)) == 0 &&
            card1 != 0 && card2 != 0) {
            discards_ = {0, 0};
            ChooseDiscard(card1);
            ChooseDiscard(card2);
        }
        Invalidate();
        return;
    }
    if (phase_ == kSkatPhasePlay && !putAwayPending_ && HumansTurn()) {
        const int card = session_->SuggestCard();
        for (int place = 1; place <= kSkatHandPlaces; ++place)
            if (card != 0 && HandCard(place) == card)
                SetSelection(place);
        Invalidate();
    }
}

void SkatTableView::ChooseDiscard(int card) {
    if (IsDiscard(card))
        return;  // chosen already: laying one card away twice makes no pair
    if (discards_[0] != 0 && discards_[1] != 0)
        discards_ = {0, 0};
    discards_[discards_[0] == 0 ? 0 : 1] = uint8_t(card);
    Invalidate();
}

bool SkatTableView::IsDiscard(int card) const {
    return card != 0 && (discards_[0] == card || discards_[1] == card);
}

void SkatTableView::DeclareByHuman() {
    Invalidate();
    const int code = ReadDeclarationControls();
    if (code >= 1 && (session_->IsHandGame() || discards_[1] != 0)) {
        SetPhase(kSkatPhasePlay, false);
        return;
    }
    ShowStopAlert(kTableMessageList, code < 1 ? kIndexNoGameChosen : kIndexSkatNotLaidAway, "");
}

// ---- Card play ----

bool SkatTableView::StartCardPlay() {
    int declaredTo = 0;  // the human's game, for the organizer's table
    std::array<int, 2> away{};
    putAwayPending_ = false;
    EnableItem(kSkatItemPutAway, false);
    const int declarer = session_->Declarer();
    int skat1 = 0, skat2 = 0;
    session_->GetSkatCards(skat1, skat2);
    // A game the organizer's table told is declared already.
    const bool told = session_->Record().gameRunning != 0;
    if (!told && declarer == 0 && session_->CurrentBid() > kNoBid) {
        const int code = ReadDeclarationControls();
        const bool hand = session_->IsHandGame();
        const int card1 = hand ? skat1 : discards_[0];
        const int card2 = hand ? skat2 : discards_[1];
        if (session_->DeclareGame(code, card1, card2) && Organizer() != nullptr) {
            // The organizer's table hears the game once the first trick is
            // laid out here: its seats may lead at once. A hand game lays nothing away.
            declaredTo = code;
            away = {hand ? 0 : card1, hand ? 0 : card2};
        }
        if (session_->Record().gameRunning == 0) {
            // The controls and the cards chosen do not make a game: the declaration goes on.
            SysBeep(1);
            return false;
        }
    } else if (!told && !PlayBlocked() && !session_->DeclareGame(-1, skat1, skat2)) {
        CurrentTableServices().PlaySoundEvent(kVoiceGivesUp, declarer);
        ShowNoteAlert(kTableMessageList, kIndexOverbid, SeatName(declarer).c_str());
        gameEndedEarly_ = true;
        phase_ = kSkatPhaseDeclaration;
        SetPhase(kSkatPhaseGameOver, false);
        return false;
    }
    discards_ = {0, 0};
    seatIndicator_->SetLeadSeat(LeaderOfTrick(), false);
    if (!PlayBlocked())
        seatIndicator_->SetMarker(-1, false);
    session_->ClearTrick();
    if (session_->Analysis().playKind == kFamilyNull)
        grouped_ = false;
    RedrawPlayers(false);
    CurrentTableServices().RedrawChildWindows(false, false);
    ReopenDeclarersCards();  // a computer declarer's open game lies open
    BeginTricks();
    ContinueCardPlay(false);
    if (declaredTo != 0 && !Organizer()->SubmitDeclaration(declaredTo, away[0], away[1]))
        ReportProgrammingError("Skat declaration");
    return true;
}

void SkatTableView::BeginTricks() {
    cardShown_ = {};
    tricksTaken_ = {};
    const PreferencesImage& d = preferences_->data;
    if ((session_->Declarer() != 0 && d.animationsOn != 0 && !IsRamsch()) || d.soundOn != 0) {
        // The cleared trick and the seat indicator stand while the game is told.
        DrawTrickCards(false);
        VoiceDeclaration();
    }
}

void SkatTableView::VoiceDeclaration() {
    TableServices& services = CurrentTableServices();
    const int declarer = session_->Declarer();
    const int code = session_->GetGameCode();
    const int family = session_->Analysis().playKind;
    if (declarer != 0 || family == kFamilyRamsch) {
        switch (family) {
        case kFamilyNull:
            services.PlaySoundEvent(kVoiceNull + DeclarationFromGameCode(code).nullVariant, declarer);
            break;
        case kFamilyGrand: services.PlaySoundEvent(kVoiceGrand, declarer); break;
        case kFamilySuit: services.PlaySoundEvent(kVoiceSuitGame + std::max(0, TrumpSuitOfCode(code)), declarer); break;
        case kFamilyRamsch: services.PlaySoundEvent(kVoiceRamsch, -1); break;
        default: break;
        }
        // A null game's voice names its variant; a trump game's hand and
        // announcements follow it.
        if ((code & kCodeHand) != 0) {
            services.PlaySoundEvent(kVoiceHand, declarer);
            for (const auto& [bit, voice] : {std::pair{kCodeSchneider, kVoiceSchneider},
                                             std::pair{kCodeSchwarz, kVoiceSchwarz}, std::pair{kCodeOuvert, kVoiceOuvert}})
                if ((code & bit) != 0)
                    services.PlaySoundEvent(voice, declarer);
        }
    }
    const SkatSessionRecord& r = session_->Record();
    if (r.contra != 0) {
        const int seat = IsSkatSeat(r.contraSeat) ? r.contraSeat : -1;
        if (seat != 0)
            services.Wait(50);
        services.PlaySoundEvent(kVoiceContra, seat);
    }
    if (r.re != 0) {
        services.Wait(50);
        services.PlaySoundEvent(kVoiceRe, declarer);
    }
    if (preferences_->data.soundOn != 0)
        services.Wait(33);
}

void SkatTableView::ContinueCardPlay(bool) {
    // An open declarer's cards the table has covered are brought up again.
    if (CurrentTableServices().CardsWindowCovered()) {
        ReopenDeclarersCards();
        Port().SetPort(window_);
    }
    ClearSelection();
    EnableItem(kSkatItemPutAway, false);
    putAwayPending_ = false;
    int ignored = 0;
    session_->StepComputerPlay(ignored);
    DrawTrickCards(true);
    Invalidate();
    ResetIdleClock();
}

bool SkatTableView::HumansTurn() const {
    if (session_->GetTrickCardOfSeat(0) != 0)
        return false;
    return session_->Analysis().leader == 0 || session_->GetTrickCardOfSeat(2) != 0;
}

int SkatTableView::HandCard(int place) const {
    if (place < 1 || place > kSkatHandPlaces)
        return 0;
    // The hand as the session arranged it for the table; a played card
    // leaves its place empty, and a new series empties the whole deck.
    const int card = session_->Deck()[place - 1];
    return card >= 1 && card <= kSkatDeckSize ? card : 0;
}

bool SkatTableView::PlayHumanCard(int card) {
    gGameModified = 1;
    if (session_->PlayHumanSkatCard(card) == 0) {
        if (MisplayLoses()) {
            CurrentTableServices().PlaySoundEvent(session_->Declarer() != 0 ? kVoiceMisplayComputer : kVoiceMisplayHuman,
                                                  -1);
            ShowNoteAlert(kTableMessageList, kIndexMisplayLoses, "");
            if (TournamentServer* organizer = Organizer())
                organizer->SubmitEndHand(1);
            gameEndedEarly_ = session_->EndGameEarly(0);
            SetPhase(kSkatPhaseGameOver, false);
        } else {
            ShowStopAlert(kTableMessageList, kIndexMustFollow, "");
        }
        return false;
    }
    if (LeaderOfTrick() == 1)
        seatIndicator_->SetVisible(false, false);
    if (TournamentServer* organizer = Organizer()) {
        seatIndicator_->SetMarker(NextSeatOfThree(0), false);
        inputAllowed_ = false;
        // The organizer answers with the other seats' cards and the trick's end.
        organizer->SubmitCard(card);
    }
    if (!PlayBlocked()) {
        EnableItem(kSkatItemPutAway, true);
        putAwayPending_ = true;
        ArmTimer();
    }
    ClearSelection();
    DrawTrickCards(true);
    Invalidate();
    CurrentTableServices().RedrawChildWindows(false, false);
    return true;
}

void SkatTableView::PutTrickAway() {
    if (!putAwayPending_)
        return;
    if (PlayBlocked() && IsSkatSeat(trickLeaderToCome_)) {
        // The organizer's table has ended the trick: its winner leads.
        session_->EndTrickAndSetLeader(trickLeaderToCome_);
        ++tricksTaken_[size_t(trickLeaderToCome_)];
        trickLeaderToCome_ = -1;
        cardShown_ = {};
    } else if (!PlayBlocked()) {
        const uint8_t* points = session_->Analysis().points;
        const int before[2] = {points[0], points[1]};
        session_->EndTrick();
        trickClosed_ = true;
        // The trick's winner leads the next one.
        const int winner = session_->Analysis().leader;
        // A side far behind catches up with one rich trick: the table remarks on it.
        if (!IsRamsch()) {
            const int side = winner == session_->Declarer() ? 0 : 1;
            if (points[side] - before[side] > 24 && before[side] < 40)
                CurrentTableServices().PlaySoundEvent(kVoiceBigTrick, -1);
        }
        if (IsSkatSeat(winner))
            ++tricksTaken_[size_t(winner)];
        seatIndicator_->SetLeadSeat(winner, false);
        seatIndicator_->SetMarker(-1, false);
        cardShown_ = {};
    }
    putAwayPending_ = false;
    CurrentTableServices().RedrawChildWindows(false, false);
    if (session_->IsGameOver())
        SetPhase(kSkatPhaseGameOver, false);
    else
        ContinueCardPlay(true);
    if (TournamentServer* organizer = Organizer())
        organizer->SubmitConfirm();
}

void SkatTableView::CountTricksTaken() {
    tricksTaken_ = {};
    if (document_ == nullptr)
        return;
    const DocumentHeader& h = document_->Header();
    int complete = 0;
    while (complete < kSkatHandPlaces &&
           std::none_of(h.tricks[complete], h.tricks[complete] + 3, [](uint8_t card) { return card == 0; }))
        ++complete;
    // Each trick's leader took the trick before; the leader now took the last.
    for (int trick = 1; trick <= complete; ++trick) {
        const int winner = trick < complete ? h.trickLeaders[trick + 1] : LeaderOfTrick();
        if (IsSkatSeat(winner))
            ++tricksTaken_[size_t(winner)];
    }
}

// ---- Clicks ----

int SkatTableView::HitTest(int v, int h) {
    if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhaseGameOver || phase_ == kSkatPhaseSeriesOver)
        return 0;
    if (phase_ == kSkatPhaseDeclaration && !session_->IsHandGame()) {
        for (int i = 0; i < 2; ++i)
            if (PtInRect(v, h, &places_.skat[size_t(i)]))
                return kHitSkatFirst + i;
    }
    // The place drawn last lies over the others in the one row.
    const auto order = HandDrawingOrder();
    for (auto place = order.rbegin(); place != order.rend(); ++place)
        if (PtInRect(v, h, &places_.hand[size_t(*place - 1)]) && HandCard(*place) != 0)
            return *place;
    return TableView::HitTest(v, h);
}

void SkatTableView::OnClick(int v, int h, bool doubleClick) {
    if (phase_ == kSkatPhaseReception || phase_ == kSkatPhaseCemetery) {
        if (reception_ != nullptr)
            reception_->OnClick(v, h, doubleClick);
        return;
    }
    if (phase_ == kSkatPhaseWaiting) {
        // At an organizer's table the game comes from the server.
        if (gLinkClient != 0 || OrganizerRunning())
            ShowStopAlert(kTableMessageList, kIndexPairingFirst, "");
        else
            OnCommand(kSkatItemStart);
        return;
    }
    HideBubble();
    const int place = HitTest(v, h);
    // The seats' places on the table show their bubbles.
    constexpr int kBubbleOfArea[][2] = {{101, 4}, {102, 5}, {104, 7}};
    for (const auto& [area, bubble] : kBubbleOfArea)
        if (place == area && !InDeclarationBox(v, h))
            ShowBubble(bubble);
    if (place == kHitTableCentre)
        SysBeep(2);
    // A seat's plate shows the last trick.
    if (place == 106 || place == 107 || place == 109)
        CurrentTableServices().ShowLastTrickWindow();
    if (place < 1 || place > kHitSkatSecond)
        return;
    const bool singleClick = preferences_->data.singleClickPlay != 0;
    if (doubleClick || singleClick)
        HandleCardClick(place, true, singleClick);
    else
        TrackDrag(v, h, place);
}

bool SkatTableView::InDeclarationBox(int v, int h) {
    // On the smallest screen seat 2's place and the player's own reach under
    // the declaration box: a click meant for the game's controls raises no
    // bubble over them.
    if (phase_ != kSkatPhaseDeclaration)
        return false;
    Rect card;
    preferences_->GetCardFrame(&card);
    const Rect box = GameBoxRect(GetBounds(), card.bottom - card.top);
    return PtInRect(v, h, &box);
}

void SkatTableView::TrackDrag(int, int, int place) { HandleCardClick(place, false); }

void SkatTableView::HandleCardClick(int place, bool act, bool immediate) {
    if (gWaitDepth > 0)
        return;
    if (!inputAllowed_) {
        // While the organizer's table waits for its seats, a click on the hand
        // still puts away the trick the human took; it plays nothing.
        if (phase_ == kSkatPhasePlay && putAwayPending_ && session_->IsTrickWonByHuman())
            OnCommand(kSkatItemPutAway);
        return;
    }
    if (phase_ < kSkatPhaseDeclaration || phase_ > kSkatPhasePlay)
        return;
    if (phase_ == kSkatPhasePlay && putAwayPending_) {
        // A click on the hand puts away a trick the human took, and acts on.
        if (!session_->IsTrickWonByHuman())
            return;
        OnCommand(kSkatItemPutAway);
        if (phase_ != kSkatPhasePlay)
            return;
    }
    if (phase_ == kSkatPhasePlay && !HumansTurn()) {
        if (act)
            ShowStopAlert(kTableMessageList, kIndexNotYourTurn, "");
        return;
    }
    int card = 0;
    if (place == kHitSkatFirst || place == kHitSkatSecond) {
        if (phase_ != kSkatPhaseDeclaration || session_->IsHandGame())
            return;
        int skat1 = 0, skat2 = 0;
        session_->GetSkatCards(skat1, skat2);
        card = place == kHitSkatFirst ? skat1 : skat2;
    } else {
        if (phase_ == kSkatPhaseDeclaration && session_->IsHandGame())
            return;
        card = HandCard(place);
    }
    if (card == 0)
        return;
    const bool again = selectedItem_ == place;
    SetSelection(place);
    if (!immediate && (!act || !again)) {
        Invalidate();
        return;
    }
    if (phase_ == kSkatPhaseDeclaration)
        ChooseDiscard(card);
    else
        PlayHumanCard(card);
}

// ---- What the organizer tells the table ----

bool SkatTableView::OnGameDeclared(int code, int card1, int card2, int declarer) {
    if (declarer < 0 || declarer > 2)
        return false;
    // Nobody bid: the deal is played on as Ramsch, whatever the code says.
    const bool allPassed = session_->CurrentBid() < kLowestBid;
    if (card1 != -1 && !allPassed) {
        // A game the session does not know, or cards the declarer does not
        // hold with the skat, make no declaration.
        if (!GameCodeIsSound(code) || !PutAwayIsSound(session_->Deck(), declarer, code, card1, card2))
            return false;
    }
    session_->SetDeclarer(declarer, false);
    if (card1 == -1) {
        // Only the declarer is told, before its game.
        if (preferences_->data.skat.soloistNote != 0)
            ShowNoteAlert(kTableMessageList, kIndexIsSoloist, SeatName(declarer).c_str());
        else
            SysBeep(1);
        return true;
    }
    if (!session_->DeclareGame(code, card1, card2)) {
        ShowNoteAlert(kTableMessageList, kIndexOverbid, SeatName(declarer).c_str());
        gameEndedEarly_ = true;
        SetPhase(kSkatPhaseGameOver, false);
        return true;
    }
    // The card play as when a computer seat here has declared.
    SetPhase(kSkatPhasePlay, false);
    return true;
}

bool SkatTableView::NoteBid(int seat, int card) {
    if (seat < 0 || seat > 2 || !session_->PlaySeatCard(card, seat))
        return false;
    KeepPort keep;
    Port().SetPort(window_);
    DrawTrickCards(true);
    seatIndicator_->SetMarker(NextSeatOfThree(seat), true);
    Invalidate();
    return true;
}

void SkatTableView::NoteSeatAction(int seat) {
    if (!IsSkatSeat(seat) || phase_ != kSkatPhasePlay)
        return;
    KeepPort keep;
    Port().SetPort(window_);
    // The trick stays on the table until it is put away.
    trickLeaderToCome_ = int8_t(seat);
    EnableItem(kSkatItemPutAway, true);
    putAwayPending_ = true;
    ArmTimer();
    // The hand waits until every seat of the table has seen the trick.
    inputAllowed_ = false;
    seatIndicator_->SetLeadSeat(seat, false);
    seatIndicator_->SetVisible(false, false);
    Invalidate();
}

void SkatTableView::EnableSeatIndicator() {
    KeepPort keep;
    Port().SetPort(window_);
    inputAllowed_ = true;
    seatIndicator_->SetVisible(true, phase_ != kSkatPhaseGameOver);
}

namespace {

// The result the organizer delivers, in NoteGameStart's order.
enum ResultValue { kResultDeclarer, kResultValue, kResultWith, kResultSchneider, kResultSchwarz,
                   kResultMatadors, kResultGrandBase, kResultBockGames };
constexpr int kMostMatadors = 11;  // four jacks and the seven of the trump suit
constexpr int kMostBockGames = 999;

bool IsFlag(int32_t value) { return value == 0 || value == 1; }

}  // namespace

bool SkatGameResultIsSound(const int32_t* values, int gameCode) {
    const bool knownGame = GameCodeIsSound(gameCode) || gameCode == kCodeRamsch;
    return knownGame && values[kResultDeclarer] >= 0 && values[kResultDeclarer] <= 2 &&
           IsFlag(values[kResultWith]) && IsFlag(values[kResultSchneider]) && IsFlag(values[kResultSchwarz]) &&
           values[kResultMatadors] >= 0 && values[kResultMatadors] <= kMostMatadors &&
           IsFlag(values[kResultGrandBase]) && values[kResultBockGames] >= 0 &&
           values[kResultBockGames] <= kMostBockGames;
}

void SkatTableView::NoteGameStart(const int32_t* values) { NoteGameResult(values, nullptr); }

void SkatTableView::NoteGameResult(const int32_t* values, const ResultNotice* entry) {
    // A game given up before it was named has no code of its own.
    const int code = session_->Record().gameRunning != 0 ? session_->GetGameCode() : kCodeRamsch;
    if (values == nullptr || !SkatGameResultIsSound(values, code))
        return;
    if (entry != nullptr && std::any_of(entry->values.begin(), entry->values.end(), [](int value) {
            return value < INT16_MIN || value > INT16_MAX;
        }))
        return;
    KeepPort keep;
    Port().SetPort(window_);
    const int declarer = values[kResultDeclarer];
    session_->EnterGameResult(declarer, values[kResultValue]);
    if (!gameEndedEarly_)
        session_->CountHandGameSkat();  // as the table's scoring did
    if (entry != nullptr) {
        // The other seats the table's entry booked, with their values.
        for (int seat = 0; seat < 3; ++seat)
            if (seat != declarer && entry->booked[size_t(seat)])
                session_->RecordGameResult(seat, entry->values[size_t(seat)], true);
    }
    session_->Record().bockGames = int16_t(values[kResultBockGames]);
    SkatAnalysis& a = session_->Analysis();
    a.declarer = uint8_t(declarer);
    a.withMatadors = uint8_t(values[kResultWith]);
    a.schneider = uint8_t(values[kResultSchneider]);
    a.schwarz = uint8_t(values[kResultSchwarz]);
    a.matadors = uint8_t(values[kResultMatadors]);
    a.grandBase = uint8_t(values[kResultGrandBase]);
    // The result panel's verdict: the table booked a won game with a value above nothing.
    a.won = values[kResultValue] > 0 ? 1 : 0;
    waitingForOrganizer_ = false;
    EnableItem(kSkatItemStart, true);
    ArmTimer();
    Invalidate();
    PlayTableRemark();
    CurrentTableServices().RedrawChildWindows(true, true);
}

// ---- Contra and Re, giving up ----

void SkatTableView::Redouble() {
    if (!ShowQuestionAlert(kCardNameList, session_->Record().contra != 0 ? kIndexReQuestion : kIndexContraQuestion,
                           ""))
        return;
    if (MayAnnounceContra()) {
        session_->RequestSeatAction(0);
        if (TournamentServer* organizer = Organizer())
            organizer->SubmitRequest(kRequestSkatWord, 0);
        InvalidateTableArea(false);
        return;
    }
    // Said at the wrong time the word is not booked: it would double the loss.
    ShowStopAlert(kPubTextList, kIndexWrongTimeToDouble, "");
    GiveUp(0, false, true);
    InvalidateTableArea(false);
}

void SkatTableView::OnSkatChoice(int seat) {
    if (phase_ != kSkatPhasePlay || !IsSkatSeat(seat))
        return;
    session_->RequestSeatAction(seat);
    InvalidateTableArea(false);
}

void SkatTableView::GiveUp(int seat, bool lostByMisplay, bool noConfirm) {
    // At the organizer's table another seat may give up as soon as it has won the bidding.
    const bool declaring =
        phase_ == kSkatPhaseDeclaration || (phase_ == kSkatPhaseBidding && seat != 0 && PlayBlocked());
    if (seat < 0 || seat > 2 || (!declaring && phase_ != kSkatPhasePlay))
        return;
    if (seat == 0 && !noConfirm && !ShowQuestionAlert(kTableMessageList, kIndexGiveUpQuestion, ""))
        return;
    // A trick taken counts for its winner before the rest is given up, as before a claim.
    if (phase_ == kSkatPhasePlay && putAwayPending_) {
        OnCommand(kSkatItemPutAway);
        if (phase_ != kSkatPhasePlay)
            return;  // that was the last trick: the game is over as it was played
    }
    gameEndedEarly_ = true;
    if (phase_ == kSkatPhasePlay) {
        putAwayPending_ = false;
        gameEndedEarly_ = session_->ClaimRemainingTricks(seat, noConfirm);
    }
    if (seat != 0)
        ShowNoteAlert(kTableMessageList, lostByMisplay ? kIndexFailedToFollow : kIndexGivesUp,
                      SeatName(seat).c_str());
    if (TournamentServer* organizer = Organizer()) {
        // The table books the game as the view has: lost outright without the question.
        if (seat == 0 && !lostByMisplay)
            organizer->SubmitEndHand(noConfirm ? kEndHandLosesAll : kEndHandGivesUp);
        else if (seat != 0 && phase_ != kSkatPhasePlay)
            session_->SetDeclarer(seat, false);
    }
    SetPhase(kSkatPhaseGameOver, false);
}

// ---- Keys in the declaration and the card play ----

void SkatTableView::OnCardKey(int meaning) {
    const bool enter = meaning == 3 || meaning == 13;
    if (phase_ == kSkatPhaseDeclaration) {
        // Enter declares once nothing is left to lay away; until then it lays
        // the selected card away.
        const bool laidAway = session_->IsHandGame() || discards_[1] != 0;
        if (enter && laidAway && (PressIfUsable(kSkatItemDeclare) || PressIfUsable(kSkatItemDeclareHand)))
            return;
        if (meaning == 'd' && PressIfUsable(kSkatItemDeclare))
            return;
        if (meaning == 'b' && PressIfUsable(kSkatItemDeclareHand))
            return;
        if (meaning == '+')
            SysBeep(2);
        if (meaning == '-' || meaning == '+' || session_->IsHandGame())
            return;
    }
    if (enter) {
        if (phase_ == kSkatPhasePlay && putAwayPending_)
            OnCommand(kSkatItemPutAway);
        else if (selectedItem_ >= 1)
            HandleCardClick(selectedItem_, true);
        return;
    }
    const int direction = meaning - kArrowKeys[0];
    if (direction < 0 || direction > 3)
        return;
    const bool oneRow = preferences_->data.fullSizeCards != 0;
    if (phase_ == kSkatPhasePlay && oneRow && direction >= 2)
        return;
    std::array<bool, 11> held{};
    for (int place = 1; place <= kSkatHandPlaces; ++place)
        held[size_t(place)] = HandCard(place) != 0;
    const int place = StepCardPlace(selectedItem_, direction, held, phase_ == kSkatPhaseDeclaration);
    if (place != 0)
        HandleCardClick(place, false);
}
