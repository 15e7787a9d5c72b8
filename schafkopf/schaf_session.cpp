/*
 * Runs a four-seat Schafkopf table from the deal of 32 cards to the booked result and the saved
 * game. The calling round is a state machine: answers go in through SetSeatReservation,
 * NextReservationStep moves the state on, and StartGame turns the settled call into the kind,
 * trump suit and parties of the engine block. ScoreGame reads that block after the last trick, so
 * it must run before NewGame resets it. The round's state, deal and player fields are shared by
 * these methods, so trial play has to restore them. A game file is read into a staged copy and
 * changes the table when committed.
 */
#include "schafkopf/schaf_session.h"

#include <algorithm>
#include <bit>

#include "doko/game_document.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/edition.h"
#include "toolbox/text.h"
#include "doko/score_list.h"
#include "toolbox/alerts.h"

SchafGame* gSchafGame = nullptr;

// No seat has called yet. The value has to be -1, since 0 would name seat 0 as the first caller.
SchafSession::SchafSession() { own_.firstCaller = -1; }

// The Schafkopf player gets both rule blocks before player_ takes it, so CreateComputerPlayer
// already finds a SchafPlayer with its rules. The answers are set to pass only after that call.
// With the state at none there is no round yet; NewGame sets the answers to kCallNone and picks
// the real starting state.
void SchafSession::CreateSchafPlayer(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                                     bool statistics) {
    schafRules_ = schaf;
    auto player = MakeEngine<SchafPlayer>();
    player->AttachSchafRules(schaf);
    player->AttachSettings(doko);
    player_ = std::move(player);
    doko_.reservationState = kCallStateNone;
    CreateComputerPlayer(preferences, doko, statistics, false);
    std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(kCallPass));
}

// Lets readers of the rules work before a rule block is attached: the defaults are built once, on
// first use, and returned by reference. Code that writes to the rules or their statistics must
// test schafRules_ itself, because this fallback is shared and constant.
const SchafSettings& SchafSession::SchafRulesOrDefault() const {
    static const SchafSettings kDefaults = [] {
        SchafSettings r{};
        SchafSettings::SetDefaults(r, true);
        return r;
    }();
    return schafRules_ != nullptr ? *schafRules_ : kDefaults;
}

// True for end rule 1 outside league and championship sessions. Without rules or preferences the
// answer is false, so a half-built session is not taken for an open-ended one.
bool SchafSession::IsOpenEndedSession() {
    if (schafRules_ == nullptr || preferences_ == nullptr)
        return false;
    const int kind = preferences_->data.sessionKind;
    return schafRules_->seriesEndRule == 1 && kind != kSessionLeague && kind != kSessionChampionship;
}

// The styles in the Schafkopf rules are applied on top of what the base method sets, so the base
// call must come first. When all four seats are computer seats the loop is skipped and the base
// method's styles stand. Only the low byte of a stored style is used.
void SchafSession::SyncAiSettings() {
    DokoSession::SyncAiSettings();
    if (!player_ || schafRules_ == nullptr)
        return;
    if (!std::all_of(std::begin(computerSeats_), std::end(computerSeats_), [](uint8_t f) { return f != 0; }))
        for (int seat = 0; seat < 4; ++seat)
            SetSeatStyle(schafRules_->seatStyle[seat] & 0xFF, seat);
}

void SchafSession::NewGame(bool replay) {
    const SchafSettings& rules = SchafRulesOrDefault();
    // The rule variant decides where the round starts. The direct game asks nobody, the called ace
    // asks every seat, and partner cards ask only if their calling round is switched on; otherwise
    // the step that looks for the holders comes first.
    switch (rules.ruleVariant) {
    case kSchafDirectGame: doko_.reservationState = kCallStateDirect; break;
    case kSchafPartnerCards:
        doko_.reservationState = rules.options692[kSchafPartnerCardsRound] != 0 ? kCallStateAsk : kCallStatePartnerCards;
        break;
    case kSchafCalledAce: doko_.reservationState = kCallStateAsk; break;
    default: break;
    }
    own_.firstCaller = -1;
    std::fill(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers), int16_t(kCallNone));
    deal_.announcementInterrupted = 0;
    deal_.tableMode = -1;
    doko_.outcome = GameOutcome{};
    // Each of the 32 cards once: eight to a hand, whose last four places stay
    // empty (and, being empty, never move in the shuffle).
    std::fill(std::begin(deal_.hands), std::end(deal_.hands), uint8_t(0));
    // Cards are numbered from 1, places from 0. Card 8 lands in place 7 of the first hand, card 9
    // in place kHandPlaces, the first of the second hand, and card 32 in the eighth place of the
    // fourth. Stepping by kHandPlaces instead of eight is what leaves the empty places.
    for (int card = 1; card <= 32; ++card)
        deal_.hands[(card - 1) / kSchafCardsPerHand * kHandPlaces + (card - 1) % kSchafCardsPerHand] = uint8_t(card);
    // The order matters from here on. The player is reset and told which seats are the computer's
    // before the base class starts the new game, and PrepareSeats comes last because it evaluates
    // the hands and must see them as dealt.
    player_->ResetForDeal(replay);
    for (int seat = 0; seat < 4; ++seat)
        player_->SetComputerSeat(seat, computerSeats_[seat] != 0);
    FourPlayerSession::NewGame(replay);
    SyncAiSettings();
    PrepareSeats(rules.requiredSoloCount, rules.requiredSolo != 0);
}

// Puts the Schafkopf fields of the new deal back to "nothing called": no chosen game for the
// human, no called suit for a seat or for the table, empty party lists. The suit -1 stands for no
// call, since 0 to 3 are real suits; StartGame tests for exactly that when it decides whether a
// caller plays alone.
void SchafSession::PrepareSeats(int required, bool requiredSwitch) {
    DokoSession::PrepareSeats(required, requiredSwitch);
    own_.chosenGame = GameWish{0, 0};
    SchafPlayer& p = SchafComputer();
    for (SchafCallRecord& call : p.fields.calls) {
        call.suit = -1;
        call.aceNotHeld = 0;
        call.rank = 8;
    }
    p.fields.allPassWord = 0;
    p.fields.calledSuit = -1;
    p.fields.aceNotHeld = 0;
    p.fields.calledRank = 8;
    EngineBlock& b = p.Block();
    b.trumpSuit = p.NormalTrumpSuit();
    // The hands are sorted for the called game until the round settles the game.
    b.gameKind = kCalledGame;
    std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = p.Seat(seat);
        p.EvaluateHandRecord(record, kSchafCardsPerHand, b.trumpSuit, kCalledGame);
        // Zero marks the hand as not yet judged for the kinds of game. GetSeatGame tests this word
        // and does the full evaluation on first demand, so it has to be cleared after
        // EvaluateHandRecord and not before it.
        record.evaluationWord = 0;
        record.party = 0;
    }
}

// Some games end early: a Beg with the declarer's first trick, a Tout or Sie with the first trick
// of another seat, because the result is then fixed. With the nobody-plays flag neither rule
// applies and the tricks are played out. Otherwise the game is over when trickNumber reaches 9, as
// it counts from 1 and has then moved past the eighth trick. Without a player the answer is true,
// so no one waits for a card.
bool SchafSession::IsGameOver() {
    if (!player_)
        return true;
    const EngineBlock& b = player_->Block();
    const int kind = KindOf(b.gameKind);
    if (!(b.gameKind & kNobodyPlaysFlag)) {
        if (kind == kBeg && IsSeat(b.declarer) && b.tricksWon[b.declarer] > 0)
            return true;
        if (((b.gameKind & kToutFlag) || kind == kSie) && IsSeat(b.declarer))
            for (int seat = 0; seat < 4; ++seat)
                if (seat != b.declarer && b.tricksWon[seat] > 0)
                    return true;
    }
    return b.trickNumber > kSchafCardsPerHand;
}

// Without the rule nobody owes a solo, and neither does a number that is no seat; both cases count
// as fulfilled.
bool SchafSession::HasPlayedRequiredSolos(int seat) {
    const SchafSettings& rules = SchafRulesOrDefault();
    return rules.requiredSolo == 0 || !IsSeat(seat) || deal_.solosPlayed[seat] >= rules.requiredSoloCount;
}

// ---- The calling round ----

int SchafSession::GetSeatCall(int seat) const { return IsSeat(seat) ? int(doko_.reservationAnswers[seat]) : int(kCallNone); }

// Records an answer with its side effects, so it is not a plain setter. Each kCallPotStake adds a
// stake, and repeating it for the same seat adds another, until kMaxPotCounter is reached. A pass
// returns early and leaves both the first caller and the recorded reservation code untouched. The
// first kCallPlay fixes own_.firstCaller; later ones do not move it, which is why TakeOverCall
// sets it directly.
void SchafSession::SetSeatReservation(int seat, int call) {
    if (!IsSeat(seat) || !player_)
        return;
    SchafPlayer& p = SchafComputer();
    if (call == kCallPotStake)
        p.fields.potCounter = int16_t(std::min(p.fields.potCounter + 1, kMaxPotCounter));
    doko_.reservationAnswers[seat] = int16_t(call);
    if (call == kCallPass)
        return;
    if (own_.firstCaller == -1 && call == kCallPlay)
        own_.firstCaller = int16_t(seat);
    if (call != kCallNoRequiredSolo)
        p.Block().reservationCodes[seat] = doko_.reservationState;
    // A seat that plays its required solo now ends the contest, so the other three are made to
    // pass, whatever they had answered before.
    if (call == kCallPlaysNow)
        for (int other = 0; other < 4; ++other)
            if (other != seat)
                doko_.reservationAnswers[other] = kCallPass;
}

// Hands the game from the current caller to another seat. The old caller is made to pass first and
// the new answer is written last, so a seat that takes over from itself ends up playing and not
// passing. Before anybody has called there is nothing to take over and the method does nothing.
void SchafSession::TakeOverCall(int seat) {
    if (own_.firstCaller == -1 || !IsSeat(seat))
        return;
    doko_.reservationAnswers[own_.firstCaller] = kCallPass;
    own_.firstCaller = int16_t(seat);
    SetSeatReservation(seat, kCallPlay);
}

// A raise needs a contest, so at least two seats must not have passed. The first caller may then
// raise; another seat may only if the game to beat, that of the first playing seat, is already
// higher than a called game.
bool SchafSession::CanRaiseCall(int seat) {
    int open = 0;
    for (int s = 0; s < 4; ++s)
        open += GetSeatCall(s) != kCallPass;
    if (open < 2)
        return false;
    if (seat == own_.firstCaller)
        return true;
    int suit = 0;
    return KindOf(GetSeatGame(FirstPlayingSeat(), suit)) > kCalledGame;
}

// The dealer says the pot when nobody has called, the pot rule is on and he has no game himself.
// GetSeatGame stands last on purpose: for a computer seat that has not answered it also records an
// answer, which must not happen while the cheaper tests already say no.
bool SchafSession::SaysPot(int seat) {
    int suit = 0;
    return own_.firstCaller == -1 && SchafRulesOrDefault().potRule != 0 && seat == deal_.dealer &&
           GetSeatGame(seat, suit) == 0;
}

// Returns the game a seat wants, and may change the table while doing so: a hand not judged yet is
// evaluated, and a computer seat that is still silent in the asking state gets its answer
// recorded. Other methods call it for that effect and drop the result. On the paths that return 0,
// and for a human who has only said that he plays, trumpSuit is left as the caller passed it.
GameKind SchafSession::GetSeatGame(int seat, int& trumpSuit) {
    if (!IsSeat(seat) || !player_)
        return 0;
    SchafPlayer& p = SchafComputer();
    SeatRecord& record = p.Seat(seat);
    if (record.evaluationWord == 0) {
        SetCurrentSeat(SeatAfterDealer());
        p.EvaluateHandForAllKinds(seat, record, false);
    }
    const int call = GetSeatCall(seat);
    if (IsHumanSeat(seat) && deal_.reservationsResolved == 0) {
        switch (doko_.reservationState) {
        case kCallStateAsk: return call == kCallPlay ? kSuitSolo : 0;
        case kCallStateRequiredSolo: return call == kCallNoRequiredSolo ? kSuitSolo : kSuitSolo | kDeclarerLeadsFlag;
        case kCallStateCompare: case kCallStateHumanDeclares:
            trumpSuit = own_.chosenGame.trumpSuit;
            return call == kCallDeclared ? own_.chosenGame.kind : 0;
        default: return 0;
        }
    }
    const GameKind kind = record.gameWish.kind;
    // A computer seat with a called game plays only if nobody has called yet, since a second
    // called game could not beat the first. With a solo, a Tout or Sie it speaks up over an
    // earlier caller too, unless IsRuleTrumpSeat holds for it. Anything else is a pass.
    if (IsComputerSeat(seat) && call == kCallNone && doko_.reservationState == kCallStateAsk) {
        if (KindOf(kind) == kCalledGame && !(kind & kNobodyPlaysFlag))
            SetSeatReservation(seat, own_.firstCaller == -1 ? kCallPlay : kCallPass);
        else if (KindOf(kind) > kCalledGame || (kind & (kToutFlag | kSie)))
            SetSeatReservation(seat, p.IsRuleTrumpSeat(seat) ? kCallPass : kCallPlay);
        else
            SetSeatReservation(seat, kCallPass);
    }
    trumpSuit = record.gameWish.trumpSuit;
    return kind;
}

// Tells whether a seat has given the answer the current state asks for. For the human that depends
// on the state: in the required-solo state he must say that he plays now or has none to play, in
// the comparing states that he plays or gives way. For the other cases an evaluated hand is
// enough.
bool SchafSession::SeatReservationAnswer(int seat) {
    const int call = GetSeatCall(seat);
    const int state = doko_.reservationState;
    if (state == kCallStateRequiredSolo && IsHumanSeat(seat))
        return call == kCallPlaysNow || call == kCallNoRequiredSolo;
    if ((state == kCallStateCompare || state == kCallStateHumanDeclares) && IsHumanSeat(seat))
        return call == kCallPlay || call == kCallGivesWay;
    return player_ && IsSeat(seat) && player_->Seat(seat).evaluationWord != 0;
}

// Searches from the seat after the dealer, so the earlier seat wins if several want to play. When
// nobody does it returns that same seat after the dealer; the result is therefore a valid seat but
// no proof that somebody plays.
int SchafSession::FirstPlayingSeat() const {
    const int leader = SeatAfterDealer();
    for (int k = 0; k < 4; ++k) {
        const int seat = (leader + k) % 4;
        if (WantsToPlay(GetSeatCall(seat)))
            return seat;
    }
    return leader;
}

// ---- Settling the round ----

int SchafGameRank(GameKind kind) {
    // A lower rank is the stronger game. The lowest set bit of the kind picks a value from the
    // table, 2 to 28, and a game without Tout gets 30 added. So a kind on bit 2 ranks 15 as a Tout
    // and 45 without it, every Tout stays at 28 or below, plain games run from 32 to 58, and 60 is
    // left for no game or an unknown bit.
    const GameKind plain = kind & ~kToutFlag & ~kNobodyPlaysFlag;
    if (plain == 0)
        return 60;
    if (plain & kSisterGameKind)
        return 29;  // above every plain game, below every Tout
    const int base = (kind & kToutFlag) ? 0 : 30;
    static constexpr int kByBit[] = {28, 25, 15, 16, 17, 23, 24, 26, 20, 19, 21, 18, 22, 3, 2};
    const int bit = std::countr_zero(uint32_t(plain));
    return bit < 15 ? base + kByBit[bit] : 60;
}

bool SchafSession::AskSeatToPlay(int seat) {
    if (!IsSeat(seat))
        return true;
    // GetSeatGame is called for its effect: it makes a silent computer seat answer, and
    // GetSeatCall below reads that answer. The other way round the call would still be kCallNone.
    // The suit is not needed.
    int suit = 0;
    GetSeatGame(seat, suit);
    return !(SchafRulesOrDefault().ruleVariant == kSchafPartnerCards && GetSeatCall(seat) == kCallPlay);
}

// Returns false only when a computer seat wants to play its required solo now. By then its answer
// is recorded, and SetSeatReservation has made the other seats pass.
bool SchafSession::AskRequiredSolo(int seat) {
    if (!IsSeat(seat) || IsHumanSeat(seat))
        return true;
    int suit = 0;
    if (!(GetSeatGame(seat, suit) & kRequiredSoloFlag))
        return true;
    SetSeatReservation(seat, kCallPlaysNow);
    return false;
}

// Looks at the seats between the dealer and this one, in speaking order, and takes the lowest rank
// among those that play or have declared. The start value 200 lies above every rank SchafGameRank
// can return, so a seat with nobody before it beats it even with the weakest game.
int SchafSession::StrongestRankBefore(int seat) {
    int strongest = 200;
    if (!IsSeat(seat))
        return strongest;
    for (int s = SeatAfterDealer(); s != seat; s = NextSeat(s)) {
        const int call = GetSeatCall(s);
        if (call != kCallPlay && call != kCallDeclared)
            continue;
        int suit = 0;
        strongest = std::min(strongest, SchafGameRank(GetSeatGame(s, suit)));
    }
    return strongest;
}

// A computer seat that speaks after the human has to wait for him. It may go on once he has passed
// or declared his game, or has given way in the comparing state; while he has only said that he
// plays, his game cannot be ranked yet. If he speaks later than the seat, or no human sits at seat
// 0, there is nothing to wait for.
bool SchafSession::HumanAnsweredBefore(int seat) {
    if (!IsSeat(seat) || !IsHumanSeat(0))
        return true;
    for (int s = SeatAfterDealer(); s != seat; s = NextSeat(s)) {
        if (s != 0)
            continue;
        const int human = GetSeatCall(0);
        return human == kCallPass || human == kCallDeclared ||
               (human == kCallGivesWay && doko_.reservationState == kCallStateCompare);
    }
    return true;
}

// Settles one computer seat against those that spoke before it. The comparison is strict, so equal
// games go to the earlier seat: with 45 against 45 the later one gives way, with 44 it takes the
// call over and the former caller passes. Seats that do not play, and those still waiting for the
// human, are left as they are and can be compared in a later call.
void SchafSession::CompareSeatGame(int seat) {
    if (!IsSeat(seat) || IsHumanSeat(seat) || GetSeatCall(seat) != kCallPlay || !HumanAnsweredBefore(seat))
        return;
    int suit = 0;
    if (SchafGameRank(GetSeatGame(seat, suit)) < StrongestRankBefore(seat))
        TakeOverCall(seat);
    else
        SetSeatReservation(seat, kCallGivesWay);
}

// The walk must follow the speaking order. Each seat is measured against those before it, and a
// takeover changes their answers, so another order could leave the wrong seat playing.
void SchafSession::CompareSeatGames() {
    for (int k = 0, seat = SeatAfterDealer(); k < 4; ++k, seat = NextSeat(seat))
        CompareSeatGame(seat);
}

// Sets up a called game with no partner. The caller is alone in the party list and the only seat
// with party 1, and the called suit is cleared. StartGame does this before StartCalledGame, so
// that the game starts with these parties.
void SchafSession::PlayCalledGameAlone(int seat) {
    SchafPlayer& p = SchafComputer();
    EngineBlock& b = p.Block();
    p.fields.calledSuit = -1;
    p.fields.aceNotHeld = 0;
    b.reList[0] = int16_t(seat);
    b.reList[1] = kNoSeat;
    for (int s = 0; s < 4; ++s)
        p.Seat(s).party = uint8_t(s == seat ? 1 : 0);
}

bool SchafSession::ListCallableSuits(int seat, int suits[4], bool& blank) {
    if (!IsSeat(seat) || !player_)
        return false;
    SchafPlayer& p = SchafComputer();
    // If the human has chosen a game other than the one his record was evaluated for, the record
    // does not describe the hand as a called game would sort it. It is evaluated again for the
    // normal trump suit first, because the list of callable suits is read from it.
    if (IsHumanSeat(seat) && (own_.chosenGame.kind != p.Seat(seat).gameWish.kind ||
                              own_.chosenGame.trumpSuit != p.Seat(seat).gameWish.trumpSuit))
        p.EvaluateHandRecord(p.Seat(seat), kSchafCardsPerHand, p.NormalTrumpSuit(), kCalledGame);
    return p.ListCallableSuits(p.Seat(seat), suits, blank);
}

bool SchafSession::ChooseSeatCalledAce(int seat, SchafCallRecord& called) {
    return IsSeat(seat) && player_ && SchafComputer().ChooseCalledAce(SchafComputer().Seat(seat), called);
}

// The ace is stored with the seat and not yet with the table. StartGame copies the record of the
// seat that finally plays into the table's called suit, so calls of seats that lose the contest do
// no harm.
void SchafSession::CallWithAce(int seat, const SchafCallRecord& called) {
    if (!IsSeat(seat))
        return;
    TakeOverCall(seat);
    SchafComputer().fields.calls[seat] = called;
}

// Moves the calling round on by one state; the answers for the new state have to be given between
// two calls. The state is a reference into doko_, so an assignment takes effect at once, also for
// the recursive call below. A step may leave the state unchanged when play is blocked. The return
// value is 0 on each path and carries no information.
int SchafSession::NextReservationStep(int seat) {
    if (!player_)
        return 0;
    SchafPlayer& p = SchafComputer();
    EngineBlock& b = p.Block();
    const int variant = SchafRulesOrDefault().ruleVariant;
    int16_t& state = doko_.reservationState;
    auto call = [&](int s) { return GetSeatCall(s); };
    auto calledGameOf = [&](int s) {
        p.Seat(s).gameWish = GameWish{p.NormalTrumpSuit(), kCalledGame};
        b.trumpSuit = p.NormalTrumpSuit();
        b.gameKind = kCalledGame;
    };
    switch (state) {
    case kCallStateNone: state = kCallStateAsk; break;
    case kCallStateAsk: {
        if (std::all_of(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers),
                        [](int16_t c) { return c == kCallPass; })) {
            if (IsPlayBlocked(-1))
                break;
            if (variant == kSchafPartnerCards) {
                state = kCallStatePartnerCards;
                return NextReservationStep(seat);
            }
            state = kCallStateOver;
            // For the other all-pass rules the answers stay at pass and the state is over.
            // StartGame recognises that combination and deals with a new deal, Ramsch or Leaster.
            if (p.AllPassRule() != kAllPassClubQueenPlays)
                break;
            // The holder of the club queen must play: a called game.
            const int holder = p.HolderOf(kClubQueen);
            if (!IsSeat(holder))
                break;
            calledGameOf(holder);
            b.reList[0] = int16_t(holder);
            doko_.reservationAnswers[holder] = kCallPlay;
            own_.firstCaller = int16_t(holder);
            p.EvaluateHandRecord(p.Seat(holder), kSchafCardsPerHand, p.NormalTrumpSuit(), kCalledGame);
            // Without an ace the rules let him call he plays the called game
            // alone; StartGame sets it up.
            SchafCallRecord called{};
            if (p.ChooseCalledAce(p.Seat(holder), called)) {
                p.fields.calls[holder] = called;
                if (IsHumanSeat(holder)) {
                    own_.chosenGame = p.Seat(holder).gameWish;
                    state = kCallStateHumanCalls;
                }
            } else {
                p.fields.calls[holder].suit = -1;
            }
            break;
        }
        int playing = 0;
        for (int s = 0; s < 4; ++s)
            playing += call(s) == kCallPlay;
        // A table without a human settles among the computer seats.
        const bool humanPlays = IsHumanSeat(seat) && call(seat) == kCallPlay;
        // With fewer than two players there is nothing to compare. A computer seat's game is
        // already known from its hand, so the round is over; the human still has to name his. With
        // two or more, the required solos are asked first if the rules have them, since such a
        // solo goes before the ranking of games.
        if (playing < 2) {
            if (deal_.forcedGame != 0 || variant == kSchafPartnerCards)
                b.declarer = FirstPlayingSeat();
            state = humanPlays ? kCallStateHumanDeclares : kCallStateOver;
        } else if (SchafRulesOrDefault().requiredSolo != 0) {
            state = kCallStateRequiredSolo;
        } else {
            state = humanPlays ? kCallStateCompare : kCallStateComputersSettle;
        }
        break;
    }
    case kCallStateRequiredSolo: {
        const int forehand = SeatAfterDealer();
        int first = kNoSeat;
        for (int k = 0; k < 4 && first == kNoSeat; ++k)
            if (call((forehand + k) % 4) != kCallPass)
                first = (forehand + k) % 4;
        int notPassed = 0;
        bool playsNow = false;
        for (int s = 0; s < 4; ++s) {
            notPassed += call(s) != kCallPass;
            playsNow |= call(s) == kCallPlaysNow;
        }
        const bool humanPlays = IsHumanSeat(seat) && call(seat) != kCallPass;
        // A required solo played now outranks everything else. If the first seat in speaking order
        // that has not passed is the human with such a solo, he must still declare which one; if
        // it is another seat's, the round is over. Only without one does the number of remaining
        // seats decide whether games are compared.
        if (IsHumanSeat(first) && call(first) == kCallPlaysNow)
            state = kCallStateHumanDeclares;
        else if (playsNow)
            state = kCallStateOver;
        else if (notPassed > 1)
            state = humanPlays ? kCallStateCompare : kCallStateComputersSettle;
        else
            state = humanPlays ? kCallStateHumanDeclares : kCallStateOver;
        break;
    }
    case kCallStateComputersSettle:
        // The seats that have not compared their games yet do so now: the
        // strongest plays, and with partner cards he is the declarer.
        CompareSeatGames();
        if (variant == kSchafPartnerCards)
            b.declarer = FirstPlayingSeat();
        state = kCallStateOver;
        break;
    case kCallStateHumanCalls: case kCallStateOver: case kCallStateDirect:
        state = kCallStateOver;
        break;
    case kCallStateCompare: {
        // This settles the computer seats; the human is skipped by CompareSeatGame. Whoever then
        // plays first has the game. If it is the human, a solo needs no more questions, while a
        // called game leads to the state in which he names his ace.
        CompareSeatGames();
        const int first = FirstPlayingSeat();
        if (variant == kSchafPartnerCards)
            b.declarer = first;
        if (!IsHumanSeat(first))
            state = kCallStateOver;
        else
            state = p.IsSoloKind(own_.chosenGame.trumpSuit, own_.chosenGame.kind) ? kCallStateOver
                                                                                  : kCallStateHumanCalls;
        break;
    }
    case kCallStateHumanDeclares:
        state = KindOf(own_.chosenGame.kind) == kCalledGame && IsHumanSeat(seat) ? kCallStateHumanCalls
                                                                                 : kCallStateOver;
        break;
    case kCallStatePartnerCards: {
        const int q1 = p.HolderOf(p.PartnerCard(1));
        const int q2 = p.HolderOf(p.PartnerCard(2));
        const int forehand = SeatAfterDealer();
        // The results are dropped: the loop makes sure that each hand has been evaluated and
        // carries a game wish, which is read and overwritten below.
        for (int k = 0; k < 4; ++k) {
            int suit = 0;
            GetSeatGame((forehand + k) % 4, suit);
        }
        if (!IsSeat(q1) || !IsSeat(q2)) {
            state = kCallStateOver;
            break;
        }
        // The wish must be saved before calledGameOf replaces it. If one seat holds both partner
        // cards it gets its own wish back, because it then has no partner through the cards and
        // has to call an ace or play alone.
        const GameWish wishOfQ1 = p.Seat(q1).gameWish;
        calledGameOf(q1);
        if (q1 == q2) {
            p.Seat(q1).gameWish = wishOfQ1;
            int suits[4];
            bool blank = false;
            if (IsComputerSeat(q1) && p.IsRuleTrumpSeat(q1)) {
                state = kCallStateOver;
            } else {
                // He calls an ace the rules let him call; without one, or by
                // the rules, he plays alone.
                SchafCallRecord called{};
                // ChooseCalledAce fills in the record used below, so it runs only after
                // ListCallableSuits has found something to call. The rule that such a holder plays
                // alone is tested last and overrules an ace that was found.
                const bool calls = ListCallableSuits(q1, suits, blank) && p.ChooseCalledAce(p.Seat(q1), called) &&
                                   SchafRulesOrDefault().options692[kSchafPartnerCardHolderAlone] == 0;
                own_.chosenGame = GameWish{p.NormalTrumpSuit(), kCalledGame};
                if (!calls) {
                    if (IsHumanSeat(q1)) {
                        state = kCallStateHumanCalls;
                    } else {
                        doko_.reservationAnswers[q1] = kCallPlay;
                        p.Seat(q1).gameWish = GameWish{p.NormalTrumpSuit(), kPartnerCardsAlone};
                        b.declarer = q1;
                        state = kCallStateOver;
                    }
                } else {
                    b.reList[0] = int16_t(q1);
                    doko_.reservationAnswers[q1] = kCallPlay;
                    p.Seat(q1).gameWish = own_.chosenGame;
                    p.fields.calls[q1] = called;
                    state = IsHumanSeat(q1) ? kCallStateHumanCalls : kCallStateOver;
                }
            }
        } else {
            state = kCallStateOver;
        }
        for (int s = 0; s < 4; ++s)
            p.Seat(s).party = uint8_t(s == q1 || s == q2 ? 1 : 0);
        break;
    }
    default: state = kCallStateNone; break;
    }
    return 0;
}

// Turns the settled round into a game: kind, trump suit and parties go into the engine block
// before StartCalledGame is called, which works on them. False means that no game begins, because
// there is no player, the rules ask for a new deal or the variant is unknown. The round is marked
// resolved first, and from then on GetSeatGame takes the human's game from his record and no
// longer from his answers.
bool SchafSession::StartGame() {
    if (!player_)
        return false;
    SchafPlayer& p = SchafComputer();
    EngineBlock& b = p.Block();
    const int variant = SchafRulesOrDefault().ruleVariant;
    deal_.reservationsResolved = 1;
    const bool allPassed = std::all_of(std::begin(doko_.reservationAnswers), std::end(doko_.reservationAnswers),
                                       [](int16_t c) { return c == kCallPass; });
    auto takeCall = [&](int seat) {
        const SchafCallRecord& call = p.fields.calls[seat];
        p.fields.calledSuit = call.suit;
        p.fields.aceNotHeld = call.aceNotHeld;
        p.fields.calledRank = 8;
    };
    auto gameOf = [&](int seat) { return IsHumanSeat(seat) ? own_.chosenGame : p.Seat(seat).gameWish; };
    // If the rules make the holder of the club queen play, his answer has already been changed to
    // kCallPlay by NextReservationStep. The answers are then no longer all passes, and he goes
    // through the ordinary called-ace branch.
    if (allPassed && variant == kSchafCalledAce) {
        p.fields.allPassWord = 1;
        const int rule = p.AllPassRule();
        if (rule == kAllPassNewDeal) {
            // Nobody plays: the kind says so; no suit is trump. The hands
            // are held as for that, so that the state (and a game file
            // saved now) hangs together.
            b.gameKind = kNobodyPlaysFlag;
            b.trumpSuit = kNoTrumpSuit;
            for (SeatRecord& record : b.seats)
                p.EvaluateHandRecord(record, kSchafCardsPerHand, b.trumpSuit, b.gameKind);
            return false;
        }
        if (rule == kAllPassRamsch || rule == kAllPassLeaster) {
            b.gameKind = kNobodyPlaysFlag | kCalledGame;
            b.trumpSuit = p.NormalTrumpSuit();
            p.StartCalledGame(kNoSeat, false, false, kNoSeat);
            SortSeatHand(0);
            return true;
        }
    }
    if (variant == kSchafDirectGame) {
        doko_.reservationState = kCallStateHumanDeclares;
        b.gameKind = kCalledGame;
        b.trumpSuit = p.NormalTrumpSuit();
        // The partner is the seat across the table. If seat 3 holds the club queen, the party is 3
        // and (3 + 2) % 4 = 1, and the opponents are 0 and 2.
        const int s = p.HolderOf(kClubQueen);
        b.reList[0] = int16_t(s);
        b.reList[1] = int16_t((s + 2) % 4);
        b.kontraList[0] = int16_t((s + 1) % 4);
        b.kontraList[1] = int16_t((s + 3) % 4);
        b.kontraList[2] = kNoSeat;
        for (int seat = 0; seat < 4; ++seat)
            p.Seat(seat).party = uint8_t(seat == s || seat == (s + 2) % 4 ? 1 : 0);
        // The club queen's holder counts the Laufende of the game.
        p.StartCalledGame(kNoSeat, false, false, s);
        return true;
    }
    if (variant == kSchafPartnerCards) {
        doko_.reservationState = kCallStateHumanDeclares;
        const int declarer = b.declarer;
        // Three cases follow. The holder of both partner cards may play alone; nobody may have
        // declared, so the partner cards or a called ace decide the parties; or a declarer plays
        // the game he wished for. The index falls back to seat 0 only to keep the array access in
        // range, as the second test rejects a missing declarer.
        if (KindOf(p.Seat(IsSeat(declarer) ? declarer : 0).gameWish.kind) == kPartnerCardsAlone && IsSeat(declarer)) {
            b.gameKind = kPartnerCardsAlone;
            b.trumpSuit = p.NormalTrumpSuit();
            p.StartCalledGame(declarer, true, IsHumanSeat(declarer), kNoSeat);
        } else if (!IsSeat(declarer) || !WantsToPlay(GetSeatCall(declarer))) {
            b.gameKind = kCalledGame;
            b.trumpSuit = p.NormalTrumpSuit();
            // NextReservationStep fills reList[0] here only for a seat that holds both partner
            // cards and calls an ace. An empty list therefore means that the cards lie with two
            // seats or that no ace was called, and the parties follow from the cards.
            if (!IsSeat(b.reList[0])) {
                // The holders of the partner cards play together, the first of them heads the party.
                const int q1 = p.HolderOf(p.PartnerCard(1));
                b.reList[0] = int16_t(q1);
                p.StartCalledGame(kNoSeat, false, false, kNoSeat);
            } else {
                takeCall(b.reList[0]);
                p.StartCalledGame(kNoSeat, false, false, b.reList[0]);
            }
        } else {
            b.reList[0] = int16_t(declarer);
            takeCall(declarer);
            const GameWish game = gameOf(declarer);
            b.gameKind = game.kind;
            b.trumpSuit = SchafTrumpSuit(game.trumpSuit, game.kind);
            AddClamped(deal_.solosPlayed[declarer], 1);
            p.StartCalledGame(declarer, true, IsHumanSeat(declarer), kNoSeat);
        }
        SortSeatHand(0);
        return true;
    }
    if (variant == kSchafCalledAce) {
        const int first = FirstPlayingSeat();
        b.reList[0] = int16_t(first);
        takeCall(first);
        const GameWish game = gameOf(first);
        b.gameKind = game.kind;
        b.trumpSuit = SchafTrumpSuit(game.trumpSuit, game.kind);
        if (p.IsSoloKind(game.trumpSuit, game.kind)) {
            // Only kinds from kPureSuitSolo up to, but not including, kPartnerCardsAlone raise the
            // seat's count of solos, which the required-solo checks read. AdvanceAfterGame takes
            // one off again.
            if (KindOf(game.kind) >= kPureSuitSolo && KindOf(game.kind) < kPartnerCardsAlone)
                AddClamped(deal_.solosPlayed[first], 1);
            p.StartCalledGame(first, true, IsHumanSeat(first), kNoSeat);
        } else {
            doko_.reservationState = kCallStateHumanDeclares;
            b.gameKind = kCalledGame;
            b.trumpSuit = p.NormalTrumpSuit();
            // A called game without a called ace has no partner: the caller plays alone.
            if (p.fields.calledSuit < 0 || p.fields.calledSuit > 3)
                PlayCalledGameAlone(first);
            p.StartCalledGame(kNoSeat, false, false, first);
        }
        SortSeatHand(0);
        return true;
    }
    return false;
}

int SchafSession::PlayCardCode(int seat, int card) { return player_ ? SchafComputer().PlayCode(seat, card) : 0; }

bool SchafSession::AnnounceForHuman(int kind) {
    return player_ && SchafComputer().RecordSchafAnnouncement(0, kind);
}

int SchafSession::ComputeSchafHint(int& kind, bool& announced, bool& heldBack, int& reason, bool shiftDown) {
    if (!player_)
        return 0;
    // The trial play of the human's seat runs the Schafkopf player's own
    // choice: its fields go back as they were with the rest of the game.
    const SchafPlayerFields kept = SchafComputer().fields;
    const int card = ComputeHint(kind, announced, heldBack, reason, shiftDown);
    SchafComputer().fields = kept;
    return card;
}

// ---- Card play ----

SeatTurn SchafSession::ComputerTurn(int seat, bool& announced, bool& heldBack) {
    // Plays one computer turn: announcements come first, then the card. Whether something was
    // announced is read from the change in the block's count. The card is played even if an
    // announcement was held back. A seat with no card on the table afterwards is reported as an
    // error and as not played, so the caller does not move on as if it had.
    announced = heldBack = false;
    if (!player_ || !IsSeat(seat))
        return SeatTurn::NotPlayed;
    SchafPlayer& p = SchafComputer();
    p.SelectActingSeat(seat);
    const int before = p.Block().announcementCount;
    AskComputerAnnouncements(heldBack, kNoSeat);
    announced = p.Block().announcementCount != before;
    const int declarerBefore = p.Block().declarer;
    p.PlayComputerCard(seat);
    if (p.Block().trickCards[seat] == 0) {
        ReportProgrammingError("Computer card");
        return SeatTurn::NotPlayed;
    }
    // The card itself can settle a declarer in a game that had none, for example a caller who
    // turns out to play alone. Only the change from no seat to a seat is counted, so later cards
    // of the same game do not add further solos.
    if (declarerBefore == kNoSeat && IsSeat(p.Block().declarer))
        AddClamped(deal_.solosPlayed[p.Block().declarer], 1);
    return SeatTurn::Played;
}

bool SchafSession::ClaimRemainingTricks(int seat, bool) {
    if (!player_ || !IsSeat(seat))
        return false;
    EngineBlock& b = player_->Block();
    int taken = 0;
    for (int s = 0; s < 4; ++s)
        taken += b.cardPoints[s];
    // The deck holds 120 card points. With 75 taken, 45 are still out; they go to one seat in a
    // lump, so that the four totals add up to 120 again for the scoring.
    const int rest = 120 - taken;
    for (int s = 0; s < 4; ++s) {
        if (b.seats[s].party != b.seats[seat].party) {
            ++b.tricksWon[s];
            b.cardPoints[s] = int16_t(b.cardPoints[s] + rest);
            break;
        }
    }
    int nd = 0, no = 0;
    // The party lists are rebuilt from the seats' party marks, in seat order. At most two seats
    // fit in the one and three in the other, and unused places stay at kNoSeat, which readers of
    // the lists take as the end.
    std::fill(std::begin(b.reList), std::end(b.reList), int16_t(kNoSeat));
    std::fill(std::begin(b.kontraList), std::end(b.kontraList), int16_t(kNoSeat));
    for (int s = 0; s < 4; ++s) {
        if (b.seats[s].party == 0 && no < 3)
            b.kontraList[no++] = int16_t(s);
        else if (b.seats[s].party != 0 && nd < 2)
            b.reList[nd++] = int16_t(s);
    }
    return true;
}

// ---- Scoring ----

namespace {

// A share that, with the seat's part of the pot, would pass what a stored
// word holds is cut to the largest one, and the other side's shares are cut
// in proportion to what is left, so that the seats still pay what the others
// gain: a word saturated on one side only would book money nobody paid.
void KeepSharesInWords(int64_t (&shares)[4], const int64_t (&potShares)[4]) {
    // First each share is limited to the room its part of the pot leaves in a word. Sie with a
    // game value of 16640 gives the declarer 49920, cut to 32767, while the others still pay 16640
    // each, 49920 together. The rest of the function brings the two sides back into balance.
    for (int seat = 0; seat < 4; ++seat)
        shares[seat] = std::clamp<int64_t>(shares[seat], INT16_MIN - potShares[seat], INT16_MAX - potShares[seat]);
    int64_t gained = 0, paid = 0;
    for (int64_t share : shares)
        (share > 0 ? gained : paid) += share > 0 ? share : -share;
    if (gained == paid)
        return;
    const int sign = gained > paid ? 1 : -1;
    const int64_t total = std::max(gained, paid), target = std::min(gained, paid);
    int64_t left = target;
    bool cut[4] = {};
    for (int seat = 0; seat < 4; ++seat)
        if (shares[seat] * sign > 0) {
            cut[seat] = true;
            // The larger side shrinks to what the smaller one has. In the example above each
            // payer's 16640 becomes 16640 * 32767 / 49920 = 10922, together 32766, and left is 1.
            // The loop below gives that unit to the first payer, so the shares end as 32767,
            // -10923, -10922 and -10922. The product is formed before the division to keep the
            // precision, which needs 64 bits.
            shares[seat] = sign * (shares[seat] * sign * target / total);
            left -= shares[seat] * sign;
        }
    // What the division leaves goes one unit a seat, in seat order; no
    // seat comes back to more than it had.
    for (int seat = 0; seat < 4 && left > 0; ++seat)
        if (cut[seat]) {
            shares[seat] += sign;
            --left;
        }
}

}  // namespace

// Works out what each seat gains or loses and writes it to the entry. Shares are kept in 64 bits
// until the end, because three times a saturated game value no longer fits a word. Without a pot
// the four values sum to zero; with one, the sum is what the pot pays out or takes in.
void SchafSession::SetSeatValues(GameResult& entry, const GameOutcome& outcome) const {
    const SchafPlayer& p = SchafComputer();
    const EngineBlock& b = p.Block();
    int64_t values[4] = {};
    // In an ordinary game the value already contains the doubling ScoreGame applies for a bock
    // game. The lines do not, which is why the branch for Ramsch and Leaster, working from the
    // lines, has to double its shares itself.
    const int64_t value = outcome.gameValue;
    const bool nobodyPlays = (b.gameKind & kNobodyPlaysFlag) != 0;
    if (!nobodyPlays) {
        // Each listed seat gains the value and each other loses it; a seat
        // that played alone counts three times.
        int listed = 0;
        for (int16_t w : outcome.winners)
            listed += IsSeat(w);
        for (int seat = 0; seat < 4; ++seat) {
            const bool winner = std::find(std::begin(outcome.winners), std::end(outcome.winners), seat) !=
                                std::end(outcome.winners);
            // The number of listed winners tells who stood against whom. One winner has won alone:
            // a solo of 70 gives 210 and three times -70. Three winners have beaten a lone player,
            // who pays 210 while they get 70 each. In a game of two against two each seat wins or
            // loses the value once.
            if (listed == 1)
                values[seat] = winner ? 3 * value : -value;
            else if (listed == 3)
                values[seat] = winner ? value : -3 * value;
            else
                values[seat] = winner ? value : -value;
        }
    } else {
        // Line by line: the first listed seat against the others, each seat
        // once; what a third does not divide goes to the first listed seat.
        const int first = outcome.winners[0];
        bool jungfrauSeen = false;
        for (int i = 0; i < outcome.lineCount && IsSeat(first); ++i) {
            const int code = outcome.lines[i].code;
            const int64_t v = outcome.lines[i].value;
            // These two kinds of line are not shares between the seats. The bock line only signals
            // the doubling done after the loop, and the pot is added at the end through ReadPot;
            // counting it here would book it twice.
            if (code == kSchafLineBock || IsPotLine(code))
                continue;
            if (code == kSchafLineJungfrau) {
                // Each Jungfrau line is one seat's: the first listed seat takes
                // the value and the Jungfrau seat of the line gives it.
                const int n = 1 + std::count_if(outcome.lines, outcome.lines + i,
                                                [](const ResultLine& l) { return l.code == kSchafLineJungfrau; });
                // The first Jungfrau line belongs to winners[1], the second to winners[2]. In a
                // Ramsch the line is negative: with -40 the loser goes down by 40 and the Jungfrau
                // up by 40. If no seat belongs to the line, the amount is taken back from the
                // first seat, so the sum stays at zero.
                const int jungfrau = n < 3 ? outcome.winners[n] : kNoSeat;
                values[first] += v;
                if (IsSeat(jungfrau))
                    values[jungfrau] -= v;
                else
                    values[first] -= v;
                jungfrauSeen = true;
                continue;
            }
            // If one seat took every trick, the value counts once against each of the others: 70
            // gives 210 and three times -70. Otherwise the line is the whole amount for the first
            // seat and the others share it in thirds.
            if (outcome.clearResult != 0) {
                for (int seat = 0; seat < 4; ++seat)
                    values[seat] += seat == first ? 3 * v : -v;
            } else {
                int64_t given = 0;
                for (int seat = 0; seat < 4; ++seat)
                    if (seat != first) {
                        // The first seat gets what was really handed over, not v itself, so a
                        // remainder cannot unbalance the sum. A line of -32768 gives the others
                        // 10922 each, and the first seat pays 32766.
                        values[seat] -= v / 3;
                        given += v / 3;
                    }
                values[first] += given;
            }
        }
        (void)jungfrauSeen;
        // A bock game doubles every seat's share.
        if (std::any_of(outcome.lines, outcome.lines + outcome.lineCount,
                        [](const ResultLine& l) { return l.code == kSchafLineBock; }))
            for (int64_t& v : values)
                v *= 2;
    }
    const SchafPot pot = ReadPot(outcome);
    int64_t potShares[4] = {};
    // A pot with a seat belongs to that seat alone; one without a seat applies to each of the
    // four, as with the stakes paid in a Ramsch. A won pot of 80 beside a game value of 10 brings
    // the caller 90.
    if (pot.flag != 0)
        for (int seat = 0; seat < 4; ++seat)
            if (pot.seat == kNoSeat || pot.seat == seat)
                potShares[seat] = pot.amount;
    // The pot goes in as a fixed part and only the game shares give way. If a caller owes a pot of
    // -32768 and loses 10 as well, his share is cut to 0; his partner still pays 10, so the two
    // opponents get 5 each instead of 10. The four values then sum to exactly the pot.
    KeepSharesInWords(values, potShares);
    for (int seat = 0; seat < 4; ++seat)
        entry.values[seat] = SaturateWord(values[seat] + potShares[seat]);
}

// Copies the finished game from the block, the deal and the outcome into a cleared entry. The
// seats' values are not set here; SetSeatValues has to follow. It reads deal_.bockGames, so it
// must run before ScoreGame counts that down. The line and extras counts are limited to the size
// of their arrays, which keeps the copy in range.
void SchafSession::FillGameRecord(GameResult& entry, GameOutcome& outcome) {
    entry = GameResult{};
    const EngineBlock& b = SchafComputer().Block();
    entry.trumpSuit = b.trumpSuit;
    entry.gameKind = b.gameKind;
    for (int seat = 0; seat < 4; ++seat) {
        entry.styles[seat] = uint8_t(deal_.seatStyles[seat] & 0xFF);
        entry.seatPoints[seat] = b.cardPoints[seat];
    }
    entry.cardPoints = outcome.cardPoints;
    entry.clearResult = outcome.clearResult;
    entry.bockGame = int16_t(deal_.bockGames > 0 ? 1 : 0);
    std::copy(std::begin(outcome.winners), std::end(outcome.winners), entry.winners);
    entry.dealer = deal_.dealer;
    entry.extras.count = int16_t(std::clamp<int>(b.extrasCount, 0, kMaxExtras));
    std::copy(std::begin(b.extras), std::end(b.extras), entry.extras.entries);
    const SchafPot pot = ReadPot(outcome);
    entry.word100 = pot.flag;
    entry.word102 = pot.seat;
    entry.word104 = pot.amount;
    entry.lineCount = int16_t(std::clamp<int>(outcome.lineCount, 0, kMaxResultLines));
    std::copy(outcome.lines, outcome.lines + entry.lineCount, entry.lines);
}

// Works on the last entry of the list, so the game must already have been appended. The values are
// computed before booking, since BookScoreEntry is handed the entry with them.
void SchafSession::AddGameToTotals(const GameOutcome& outcome) {
    if (scoreList_ == nullptr || ScoreHead(scoreList_).count <= 0)
        return;
    GameResult& entry = ScoreEntry(scoreList_, ScoreHead(scoreList_).count - 1);
    SetSeatValues(entry, outcome);
    BookScoreEntry(ScoreHead(scoreList_), entry, 1);
}

// Scores the finished game in an order the steps depend on: the result, its bock doubling, the
// booking, then the count of bock games, the triggers for new ones, the statistics and the dealer.
// Counting down after the booking lets the entry still see that it was a bock game. Looking at the
// triggers after that makes new bock games start with the next deal: a count of 3 is 2 after this
// game, plus what it triggers.
void SchafSession::ScoreGame(int, int) {
    if (!player_)
        return;
    SchafPlayer& p = SchafComputer();
    const SchafSettings& rules = SchafRulesOrDefault();
    if (preferences_ != nullptr)
        AddClamped(preferences_->data.optionWords1844[8], 1);
    GameOutcome& outcome = doko_.outcome;
    p.ComputeGameResult(outcome);
    const bool solo = p.IsSoloGame();
    if (deal_.bockGames > 0) {
        outcome.gameValue = SaturateWord(int64_t(outcome.gameValue) * 2);
        p.AddResultLine(outcome, kSchafLineBock, 0);
    }
    const bool stored = keepResults_ != 0 && StoreGameResult(outcome);
    if (!stored) {
        // When results are not kept, a temporary entry is filled so that the totals still move on;
        // it is not added to the list. If keeping was wanted but failed, nothing is booked here.
        if (keepResults_ == 0 && scoreList_ != nullptr) {
            GameResult entry;
            FillGameRecord(entry, outcome);
            SetSeatValues(entry, outcome);
            BookScoreEntry(ScoreHead(scoreList_), entry, 1);
        }
    }
    if (deal_.bockGames > 0)
        --deal_.bockGames;
    const EngineBlock& b = p.Block();
    const int32_t triggers = rules.bockTriggers;
    if (triggers != 0) {
        const bool schwarz = std::any_of(outcome.lines, outcome.lines + outcome.lineCount,
                                         [](const ResultLine& l) { return l.code == kSchafLineSchwarz; });
        const int first = outcome.winners[0];
        // The outcome lists the winners, so a solo whose first listed seat is not the declarer was
        // lost. Games of nobody have no declarer and are left out.
        const bool lostSolo = solo && !(b.gameKind & kNobodyPlaysFlag) && first != b.declarer;
        const int others = p.SideAnnouncementLevel(false);
        const int declarers = p.SideAnnouncementLevel(true);
        const bool wonContra = others != -1 && IsSeat(first) && b.seats[first].party == 0;
        // The trigger bits are 2 for Schwarz, 4 for a lost solo, 8 for a game the opponents won
        // after an announcement of theirs, and 16 for announcements on both sides. They are joined
        // by "or", so a game that meets several still adds the configured number of bock games
        // once.
        if (((triggers & 2) && schwarz) || ((triggers & 4) && lostSolo) || ((triggers & 8) && wonContra) ||
            ((triggers & 16) && others != -1 && declarers != -1))
            deal_.bockGames = int16_t(std::min<int>(deal_.bockGames + rules.options50[kSchafBockGamesPerTrigger], INT16_MAX));
    }
    if (IndividualStatisticsOn() && schafRules_ != nullptr) {
        // In a lost Ramsch the seats listed are the losers.
        const bool lostRamsch = std::any_of(outcome.lines, outcome.lines + outcome.lineCount,
                                            [](const ResultLine& l) { return l.code == kSchafLineLostRamsch; });
        CountGameStatistics(stored ? LastScoreEntry(scoreList_) : nullptr, solo, !lostRamsch && IsWinnerPlace(outcome, 0));
    }
    // Three seats on is one seat back: dealer 2 becomes 1, dealer 0 becomes 3. The normal advance
    // then brings the deal back to the same dealer after a solo. A forced solo does not do this,
    // so the dealer moves on.
    if (deal_.forcedGame == 0 && solo && ((b.gameKind & kDeclarerLeadsFlag) || rules.dealerStays != 0))
        deal_.dealer = int16_t((deal_.dealer + 3) % 4);
}

// Needs an attached rule block, since the counters live inside it; ScoreGame tests for that before
// it counts a game.
GameCounters SchafSession::StatisticsCounters() {
    // The Schafkopf block keeps the Doppelkopf counters in their order, the
    // value sum last.
    int32_t* c = schafRules_->statistics;
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[76]};
}

// Applies under end rule 4 only. It is enough that one seat's total reaches the limit; reaching it
// exactly counts.
bool SchafSession::IsScoreLimitReached() {
    const SchafSettings& rules = SchafRulesOrDefault();
    if (rules.seriesEndRule != 4 || scoreList_ == nullptr)
        return false;
    const ScoreListHead& head = ScoreHead(scoreList_);
    return std::any_of(std::begin(head.totals), std::end(head.totals),
                       [&](int32_t total) { return total >= rules.seriesPoints; });
}

// Adds the time since the last check to the series and tells whether the limit has passed. It also
// clears the forced-game mark, and sets it again only if solos are still outstanding; lastGames
// then tells the caller that some games are still to come although the time is up.
bool SchafSession::IsTimeLimitReached(bool& lastGames) {
    lastGames = false;
    deal_.forcedGame = 0;
    const SchafSettings& rules = SchafRulesOrDefault();
    if (rules.timeLimitMode == 1)
        return false;
    int32_t seconds = deal_.secondsPlayed;
    AddElapsedSeconds(seconds);
    deal_.secondsPlayed = seconds;
    // Whole minutes are compared, and the limit itself is still allowed. With a limit of 90
    // minutes, 5459 seconds give 90 and play goes on; 5460 seconds give 91 and the time is up.
    if (seconds / 60 <= rules.timeLimitMinutes)
        return false;
    if (rules.requiredSolo == 0)
        return true;
    int owed = 0;
    // The sum is of solos already played, each seat capped at the required number, so that extra
    // solos of one seat cannot stand in for those of another.
    for (int16_t played : deal_.solosPlayed)
        owed += std::min<int>(rules.requiredSoloCount, played);
    // The series ends once the solos still owed are played: the games
    // counter moves up so that they are forced at once.
    const int outstanding = 4 * rules.requiredSoloCount - owed;
    if (rules.seriesGames > 4 * rules.requiredSoloCount + deal_.gamesPlayed - owed - 1) {
        // With 40 games in the series, one solo required of each seat, 20 games played and one
        // solo done, 3 are outstanding and the counter jumps to 37. The player's block holds a
        // copy of the counter and has to be changed with it.
        deal_.gamesPlayed = int16_t(std::clamp(rules.seriesGames - outstanding, 0, int(INT16_MAX)));
        player_->Block().gamesPlayed = deal_.gamesPlayed;
    }
    if (outstanding != 0) {
        deal_.forcedGame = 1;
        lastGames = true;
    }
    return true;
}

// Forces a solo near the end of a series under end rule 8, as soon as the games left are needed
// for the solos left. The first seat after the dealer that still lacks one is made to play and the
// others pass, as if the calling round had given that answer. If nobody lacks one the result is
// false and the seat stays kNoSeat.
bool SchafSession::CheckRequiredSolo(int& seat) {
    seat = kNoSeat;
    deal_.forcedGame = 0;
    const SchafSettings& rules = SchafRulesOrDefault();
    if (rules.requiredSolo == 0 || rules.seriesEndRule != 8 || rules.requiredSoloCount <= 0 || !player_)
        return false;
    int owed = 0;
    for (int16_t played : deal_.solosPlayed)
        owed += std::min<int>(rules.requiredSoloCount, played);
    // With 40 games, one solo for each seat and one of them played, the right side is the games
    // played plus 2. So nothing is forced up to 37 games, and from 38 on the next seat that lacks
    // a solo has to play it.
    if (rules.seriesGames > 4 * rules.requiredSoloCount + deal_.gamesPlayed - owed - 1)
        return false;
    for (int k = 1; k <= 4; ++k) {
        const int s = (deal_.dealer + k) % 4;
        if (deal_.solosPlayed[s] >= rules.requiredSoloCount)
            continue;
        SchafPlayer& p = SchafComputer();
        p.Block().reservationCodes[s] = 2;
        doko_.reservationAnswers[s] = kCallPlay;
        own_.firstCaller = int16_t(s);
        for (int j = 1; j < 4; ++j)
            doko_.reservationAnswers[(s + j) % 4] = kCallPass;
        if (IsComputerSeat(s))
            p.ChooseRequiredSolo(s);
        seat = s;
        deal_.forcedGame = 1;
        return true;
    }
    return false;
}

// Takes back what a solo left behind in the deal, so that it can be played again: one off the
// declarer's solo count, and the dealer's step back if ScoreGame made one. The conditions must
// match those in ScoreGame, or the dealer would drift by a seat. It reads the finished game from
// the block and so has to run before the next NewGame.
void SchafSession::AdvanceAfterGame(int, bool scored) {
    if (!player_)
        return;
    SchafPlayer& p = SchafComputer();
    const EngineBlock& b = p.Block();
    const bool solo = deal_.reservationsResolved != 0 && p.IsSoloGame();
    if (solo && IsSeat(b.declarer) && deal_.solosPlayed[b.declarer] > 0)
        --deal_.solosPlayed[b.declarer];
    // The step back ScoreGame made, so that the replay has the same dealer.
    if (deal_.forcedGame == 0 && solo && scored &&
        ((b.gameKind & kDeclarerLeadsFlag) || SchafRulesOrDefault().dealerStays != 0))
        AdvanceDealer();
}

// The Schafkopf block keeps the Doppelkopf counters at their places.
namespace {
// The indices come out as 7 to 10 here and 72 to 75 for the simulated tricks. They lie beside the
// places 0 to 6 and 76 that StatisticsCounters uses, so no two counters share a place.
constexpr int kTricksAsDeclarer = (132 - 104) / 4;
constexpr int kTricksOtherwise = (136 - 104) / 4;
constexpr int kPointsAsDeclarer = (140 - 104) / 4;
constexpr int kPointsOtherwise = (144 - 104) / 4;
constexpr int kSimulatedTricksAsDeclarer = (392 - 104) / 4;
constexpr int kSimulatedTricksOtherwise = (396 - 104) / 4;
constexpr int kSimulatedPointsAsDeclarer = (400 - 104) / 4;
constexpr int kSimulatedPointsOtherwise = (404 - 104) / 4;
}  // namespace

void SchafSession::CountGamePoints() {
    if (!player_ || schafRules_ == nullptr)
        return;
    // The Schafkopf trick's cards are put away as it closes: its record
    // keeps them.
    const EngineBlock& b = player_->Block();
    // The trick number has already moved on when a trick is counted: after the first trick it is
    // 2, and the closed trick stands at index 0. Below 2 no trick has closed, and the upper bound
    // keeps the index inside the array.
    if (b.trickNumber < 2 || b.trickNumber - 2 >= kTrickCount)
        return;
    int points = 0;
    for (int16_t card : b.tricks[b.trickNumber - 2].cards)
        points += CardPoints(card);
    int32_t* c = schafRules_->statistics;
    const bool declarer = player_->Block().declarer == 0;
    AddClamped(c[declarer ? kTricksAsDeclarer : kTricksOtherwise], 1);
    AddClamped(c[declarer ? kPointsAsDeclarer : kPointsOtherwise], points);
}

// Counts a trial trick only when seat 0 won it. Its points are still read from the trick in play,
// unlike in CountGamePoints, so it must run before that trick is put away.
void SchafSession::CountSimulatedPoints(int winner) {
    if (!player_ || schafRules_ == nullptr || winner != 0)
        return;
    const int points = player_->PointsInTrick(true);
    int32_t* c = schafRules_->statistics;
    const bool declarer = player_->Block().declarer == 0;
    AddClamped(c[declarer ? kSimulatedTricksAsDeclarer : kSimulatedTricksOtherwise], 1);
    AddClamped(c[declarer ? kSimulatedPointsAsDeclarer : kSimulatedPointsOtherwise], points);
}

void SchafSession::UpdateIndividualStatistics() {
    if (!player_)
        return;
    // The trial trick plays through the Schafkopf player's own fields too.
    const SchafPlayerFields kept = SchafComputer().fields;
    DokoSession::UpdateIndividualStatistics();
    SchafComputer().fields = kept;
}

// ---- SchafGame ----

namespace {

// The calling round's state and calls, and the result record, as a file may hold them.
bool SchafStateIsSound(const DokoState& s) {
    // States and calls are compared with a list of known values and not with a range, as most
    // numbers in between mean nothing: the state 3 is refused, although 3 is a known call. The
    // line count and the winners are later used to walk and index arrays, so they must be within
    // bounds here.
    constexpr int kStates[] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256};
    constexpr int kCalls[] = {0, 1, 2, 3, 4, 8, 16, 128};
    if (std::find(std::begin(kStates), std::end(kStates), s.reservationState) == std::end(kStates))
        return false;
    for (int16_t call : s.reservationAnswers)
        if (std::find(std::begin(kCalls), std::end(kCalls), call) == std::end(kCalls))
            return false;
    const GameOutcome& o = s.outcome;
    return o.lineCount >= 0 && o.lineCount <= kMaxResultLines &&
           std::all_of(std::begin(o.winners), std::end(o.winners), [](int16_t w) { return w >= -1 && w <= 3; });
}

// A deal whose calling round is still open has had no card play: no trick,
// no card taken, played or lying in the trick, no count of a seat's cards
// learnt from its play. The game's start keeps what the file holds of these,
// so a round that opened with any of them would play on to points nobody
// took. (An announcement may stand: a player may say one at any time under a
// pub's entry condition.)
bool CallingRoundIsUnplayed(const DealState& deal, const EngineBlock& b) {
    if (deal.reservationsResolved != 0)
        return true;
    const auto zero = [](const auto& field) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&field);
        return std::all_of(bytes, bytes + sizeof field, [](uint8_t byte) { return byte == 0; });
    };
    if (b.trickNumber != 0 || b.marriageClarifiedTrick != 0 || b.extrasCount != 0 || !zero(b.extras) ||
        !zero(b.cardPoints) || !zero(b.tricksWon) || !zero(b.trickCards) || !zero(b.tricks) ||
        !zero(b.playedByGroup) || !zero(b.seenMasks) || !zero(b.holdingMarks))
        return false;
    // In these counts -1 stands for "not known yet"; 0 would already be something learnt from play
    // and is refused in an open round.
    const auto unknown = [](const auto& counts) {
        return std::all_of(std::begin(counts), std::end(counts), [](int16_t n) { return n == -1; });
    };
    // Before the first deal the places show backs: the seats hold no card
    // and nothing is known of them yet.
    if (std::all_of(deal.hands, deal.hands + 4 * kSchafCardsPerHand,
                    [](uint8_t card) { return card == kFaceDownCard; }))
        return std::all_of(std::begin(b.seats), std::end(b.seats), [&](const SeatRecord& record) { return zero(record.hand); }) &&
               zero(b.playPositions);
    // In an open round each seat must still hold exactly eight cards. Empty places are 0 and may
    // lie anywhere in the hand, so the cards are counted and not just the first eight places
    // looked at.
    for (int seat = 0; seat < 4; ++seat) {
        const SeatRecord& record = b.seats[seat];
        const PlayPositionRecord& positions = b.playPositions[seat];
        if (!zero(positions.playedPositions) || !unknown(positions.lowerCounts) || !unknown(positions.upperCounts) ||
            !unknown(positions.exactCounts) ||
            std::count_if(std::begin(record.hand), std::end(record.hand), [](uint8_t card) { return card != 0; }) !=
                kSchafCardsPerHand)
            return false;
    }
    return true;
}

// The game in card play is one Schafkopf game with the flags it can carry,
// and its parties are those its start gave it: Ramsch and Leaster are played
// by nobody, a solo, Beg or Sie by its declarer alone against the three
// others. Another kind or flag than the state bears out plays on to tricks
// and values of a game nobody declared.
bool GameKindAgreesWithPlay(const EngineBlock& b) {
    if (b.trickNumber == 0)
        return true;
    constexpr GameKind kFlags = kDeclarerLeadsFlag | kNobodyPlaysFlag | kToutFlag;
    const GameKind kind = b.gameKind & kKindMask;
    // A kind must be exactly one bit. Taking away 1 and combining leaves 0 for a single bit: 8 & 7
    // is 0, but 12 & 11 is 8, two kinds at once, and is refused. Bits outside the kinds and the
    // three known flags are refused too.
    if ((b.gameKind & ~(kKindMask | kFlags)) != 0 || kind == kNoGameKind || (kind & (kind - 1)) != 0)
        return false;
    // These flags and kinds presuppose a seat that declared the game. They are therefore ruled out
    // for a game of nobody, and otherwise require a declarer who heads the party list alone and is
    // the only seat with a party mark.
    const bool declared = (b.gameKind & (kDeclarerLeadsFlag | kToutFlag)) != 0 || kind == kSie ||
                          (kind >= kPureSuitSolo && kind < kPartnerCardsAlone);
    if (b.gameKind & kNobodyPlaysFlag)
        return kind == kCalledGame && !declared && b.declarer == kNoSeat;
    if (!declared)
        return true;
    if (kind == kCalledGame || kind == kPartnerCardsAlone || !IsSeat(b.declarer) || b.reList[0] != b.declarer ||
        b.reList[1] != kNoSeat)
        return false;
    for (int seat = 0; seat < 4; ++seat)
        if ((b.seats[seat].party != 0) != (seat == b.declarer))
            return false;
    return true;
}

bool CallingRoundAndGameAgree(const DealState& deal, const EngineBlock& b) {
    return CallingRoundIsUnplayed(deal, b) && GameKindAgreesWithPlay(b);
}

// What the session's parts of a block hold of a game the table plays on,
// kept for the checks that need the Schafkopf records stored after them.
struct GameUnderWay {
    // Stays false for a file that was not saved in the middle of card play. The checks that follow
    // then accept the game without looking at the copies below.
    bool underWay = false;
    DealState deal{};
    DokoState state{};
    EngineBlock block{};
};

// The turn of a game under way as its play keeps it: a closed trick's cards
// are put away with it, so the table shows the current trick's cards and a
// collect of the trick finds none (it would put a half-played trick away);
// a computer seat's turn never stops for an announcement (the next seat
// would wait for a card that never comes).
bool TurnAgreesWithTheTrick(const DealState& deal, const EngineBlock& b) {
    if (deal.announcementInterrupted != 0)
        return false;
    // Tricks are numbered from 1 and stored from 0. Outside the range there is no current trick,
    // and every card place on the table has to be empty.
    const bool current = b.trickNumber >= 1 && b.trickNumber <= kSchafTricks;
    for (int seat = 0; seat < 4; ++seat) {
        const int16_t card = b.trickCards[seat];
        if (card != (current ? b.tricks[b.trickNumber - 1].cards[seat] : 0) ||
            (card != 0 && deal.continuePending != 0))
            return false;
    }
    return true;
}

// A game of nobody under way is a Ramsch or a Leaster: the called ace's
// rules play one when every seat has passed; it has no party, no call and
// no called ace. Under other rules it would be booked with nobody listed,
// and a party list would have the computer players judge partners that no
// seat has.
GameFileFault GameOfNobodyAgrees(const GameUnderWay& game, const SchafSettings& rules,
                                 const SchafSessionFields& own, const SchafPlayerFields& player) {
    const EngineBlock& b = game.block;
    if (!game.underWay || (b.gameKind & kNobodyPlaysFlag) == 0)
        return GameFileFault::None;
    // The kind of fault returned names the part that contradicts the others: the rules here, the
    // calling round next, and the player's lists and fields last.
    if (rules.ruleVariant != kSchafCalledAce ||
        (rules.allPassRule != kAllPassRamsch && rules.allPassRule != kAllPassLeaster))
        return GameFileFault::Rules;
    if (own.firstCaller != kNoSeat || std::any_of(std::begin(game.state.reservationAnswers),
                                                  std::end(game.state.reservationAnswers),
                                                  [](int16_t call) { return call != kCallPass; }))
        return GameFileFault::DealState;
    const auto none = [](int16_t seat) { return seat == kNoSeat; };
    if (!std::all_of(std::begin(b.reList), std::end(b.reList), none) ||
        !std::all_of(std::begin(b.kontraList), std::end(b.kontraList), none) || player.allPassWord != 1 ||
        player.calledSuit != -1 || player.laufende != 0)
        return GameFileFault::ComputerPlayer;
    return GameFileFault::None;
}

// The called game, a Ramsch and the game of the seat holding both partner
// cards are played in the rules' normal trump suit: a caller found to hold
// its own called ace plays alone in that suit, so a game in another would
// change its trumps in the middle of the play.
bool TrumpSuitKeepsItsRules(const GameUnderWay& game, const SchafSettings& rules) {
    // The rule's suit is brought into the range from diamonds to clubs before comparing, so a
    // value outside it still stands for a playable suit.
    const EngineBlock& b = game.block;
    const GameKind kind = KindOf(b.gameKind);
    return !game.underWay || (kind != kCalledGame && kind != kPartnerCardsAlone) ||
           b.trumpSuit == std::clamp<int>(rules.normalTrumpSuit, kDiamonds, kClubs);
}

}  // namespace

void SchafGame::AttachDocument(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                               GameDocument* document) {
    document_ = document;
    CreateSchafPlayer(preferences, schaf, doko, true);
}

// Shows the path of the open game file as the title, and falls back to the base title while the
// game has none. The buffer must hold kPlayerNameBuffer characters, the size the copy is limited
// to.
void SchafGame::GetTitle(char* buffer) {
    if (document_ != nullptr && document_->HasOpenFile() && !document_->TargetPath().empty()) {
        CopyCString(buffer, kPlayerNameBuffer, document_->TargetPath().c_str());
        return;
    }
    GameSession::GetTitle(buffer);
}

void SchafGame::EndTrick() {
    bool changed = false;
    FinishTrick(changed);
}

// Writes the tag, the session's parts, the rules, the session fields and the player's fields.
// ReadGameBlock and StagedSchafBlock::Read take them in the same order, so a change here needs the
// same change there. The last three are written as they lie in memory, which makes the layout of
// those structures part of the file format. Writing stops at the first step that fails.
bool SchafGame::WriteGameBlock(DataFile& file) {
    SchafSettings rules{};
    if (schafRules_ != nullptr)
        rules = *schafRules_;
    return WriteBytes(file, kSchafBlockTag, sizeof kSchafBlockTag) && WriteSessionParts(file, *this, false) &&
           WriteBytes(file, &rules, int32_t(sizeof rules)) && WriteBytes(file, &own_, int32_t(sizeof own_)) &&
           WriteBytes(file, &SchafComputer().fields, int32_t(sizeof(SchafPlayerFields)));
}

namespace {

// The called aces, the Laufende and the pot as a game can leave them: a
// suit or none, a count of the deck's trumps, a pot the counter's cap holds.
bool PlayerFieldsAreSound(const SchafPlayerFields& f) {
    auto isSuit = [](int suit) { return suit >= -1 && suit <= 3; };
    auto isFlag = [](int flag) { return flag == 0 || flag == 1; };
    auto isRank = [](int rank) { return rank >= -1 && rank <= 8; };
    // With a normal trump suit the deck has 14 trumps: four queens, four jacks and the six other
    // cards of the suit. No run of Laufende can be longer in either direction.
    if (!isSuit(f.calledSuit) || !isFlag(f.aceNotHeld) || !isRank(f.calledRank) || f.laufende < -14 ||
        f.laufende > 14 || f.potCounter < 0 || f.potCounter > kMaxPotCounter || f.allPassWord < 0 ||
        f.allPassWord > kAllPassLeaster)
        return false;
    return std::all_of(std::begin(f.calls), std::end(f.calls), [&](const SchafCallRecord& call) {
        return isSuit(call.suit) && isFlag(call.aceNotHeld) && isRank(call.rank);
    });
}

// Holds a game that has been read but not yet taken over. Read checks the Schafkopf records
// against each other and against the play, Prepare leaves the preparation to the session's own
// staged block, and Commit writes to the live game. Until Commit the table is unchanged by this
// class, so a refused file leaves the current game standing. The game is held by reference and
// must outlive the block.
class StagedSchafBlock final : public StagedBlock {
public:
    StagedSchafBlock(SchafGame& game, std::unique_ptr<StagedBlock> session)
        : game_(game), session_(std::move(session)) {}

    bool Read(ByteReader& in, const GameUnderWay& game, GameFileFault& fault) {
        if (!in.ReadRecord(rules_)) {
            fault = GameFileFault::Rules;
            return false;
        }
        RepairReport report;
        // The rules are repaired before they are used, because the checks further down compare the
        // game with the rules as they will be in force after loading. The report of what was
        // repaired is not passed on.
        SchafSettings::Repair(rules_, gEnglishLanguage != 0, report);
        if (!in.ReadRecord(own_) || !in.ReadRecord(player_) || own_.firstCaller < -1 || own_.firstCaller > 3) {
            fault = GameFileFault::DealState;
            return false;
        }
        if (!PlayerFieldsAreSound(player_)) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        if (game.underWay && !TurnAgreesWithTheTrick(game.deal, game.block)) {
            fault = GameFileFault::DealState;
            return false;
        }
        if (!TrumpSuitKeepsItsRules(game, rules_)) {
            fault = GameFileFault::Rules;
            return false;
        }
        fault = GameOfNobodyAgrees(game, rules_, own_, player_);
        return fault == GameFileFault::None;
    }
    bool Prepare() override { return session_->Prepare(); }
    void Commit() override {
        // The session's parts go in first and the Schafkopf records after them, so these end up as
        // the file holds them. The rules are copied into the block already attached; the pointers
        // to it stay valid.
        session_->Commit();
        if (game_.SchafRules() != nullptr)
            *game_.SchafRules() = rules_;
        game_.OwnFields() = own_;
        game_.SchafComputer().fields = player_;
    }

private:
    SchafGame& game_;
    std::unique_ptr<StagedBlock> session_;
    SchafSettings rules_{};
    SchafSessionFields own_{};
    SchafPlayerFields player_{};
};

}  // namespace

// Reads a saved game in two passes: ReadSessionParts takes the parts shared with the other
// sessions, and StagedSchafBlock::Read the records that follow. Some checks need both, so the
// first pass leaves copies of the deal, state and block in a local record for the second. A null
// result means the file was refused, and the live game has not been touched by the code here.
std::unique_ptr<StagedBlock> SchafGame::ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) {
    if (!HasPlayer()) {
        fault = GameFileFault::OtherGameKind;
        return nullptr;
    }
    if (!ReadTag(in, kSchafBlockTag)) {
        fault = GameFileFault::GameRecord;
        return nullptr;
    }
    // The state is checked as a Schafkopf state, by a Schafkopf player.
    auto checker = MakeEngine<SchafPlayer>();
    checker->AttachSchafRules(schafRules_);
    checker->AttachSettings(rules_);
    GameUnderWay game;
    SessionChecks checks;
    // The two callbacks run inside ReadSessionParts and write to the local record by reference.
    // That record is therefore complete only after the call has returned, and
    // StagedSchafBlock::Read must not be moved before it.
    checks.state = [&game](const DokoState& state) {
        game.state = state;
        return SchafStateIsSound(state);
    };
    checks.checker = checker.get();
    checks.parties = false;  // the games without a declarer keep their lists otherwise
    checks.play = [&game, savedPhase](const DealState& deal, const EngineBlock& b) {
        // A game the table plays on from the file: saved in its card play,
        // its calling round over, its tricks not all played.
        game.underWay = savedPhase == kSavedInCardPlay && deal.reservationsResolved != 0 && b.trickNumber >= 1 &&
                        b.trickNumber <= kSchafTricks;
        game.deal = deal;
        game.block = b;
        return CallingRoundAndGameAgree(deal, b);
    };
    std::unique_ptr<StagedBlock> session = ReadSessionParts(in, *this, false, document_, savedPhase, fault, checks);
    if (!session)
        return nullptr;
    auto staged = std::make_unique<StagedSchafBlock>(*this, std::move(session));
    if (!staged->Read(in, game, fault))
        return nullptr;
    return staged;
}
