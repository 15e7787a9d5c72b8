#include "skat/skat_session.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "doko/game_document.h"
#include "doko/program_flags.h"
#include "records/organizer_access.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_analysis.h"
#include "skat/skat_analysis_play.h"
#include "skat/skat_computer.h"
#include "skat/skat_score_list.h"
#include "toolbox/alerts.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/input_record.h"
#include "toolbox/quit.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/text.h"
#include "toolbox/types.h"

SkatGame* gSkatGame = nullptr;

namespace {

// A seat's level 1 to 4 and the engine's style code, by its Skat style code.
int SeatLevelOfStyle(int style, int humanLevel) {
    if (style >= 9 && style <= 32 && style % 5 != 3)
        return (style - 9) % 5 + 1;
    if (style == 6 || style == 7)
        return 2;
    if (style == 0)
        return humanLevel >= 5 ? humanLevel - 5 : humanLevel;
    // A code of no family (a participant's style of another game) still
    // gives a level the evaluation knows.
    return std::clamp(style, 1, 4);
}


// Whether a card (session order) is a trump of the game, and its strength
// within a trick: trumps above the led suit, every other card nothing.
struct TrickOrder {
    int family = kFamilySuit;
    int trumpSuit = -1;  // a suit game's trump suit; -1 jacks only

    bool IsTrump(int card) const {
        if (family == kFamilyNull)
            return false;
        return IsSessionJack(card) || SkatSuitOf(card) == trumpSuit;
    }
    int Group(int card) const { return IsTrump(card) ? 4 : SkatSuitOf(card); }
    int Strength(int card, int ledGroup) const {
        if (family == kFamilyNull) {
            const int low = LowBits(card);
            return Group(card) == ledGroup ? (low == 0 ? 8 : low) : 0;
        }
        if (IsSessionJack(card))
            return 100 + SkatSuitOf(card);
        const int rank = LowBits(ToAnalysisCard(card));  // 7 8 9 queen king 10 ace
        if (IsTrump(card))
            return 50 + rank;
        return Group(card) == ledGroup ? rank : 0;
    }
};

constexpr int kMaxRedeals = 64;

}  // namespace

int EngineStyleOfSkatStyle(int style) {
    if (style >= 9 && style <= 17 && style % 5 != 3)
        return 6 + (style - 9) % 5;
    if (style >= 19 && style <= 22)
        return style - 8;
    if (style >= 24 && style <= 27)
        return style - 8;
    if (style >= 29 && style <= 32)
        return style - 3;
    return 2;
}

SkatSession::~SkatSession() {
    if (scoreList_ != nullptr)
        DisposeHandle(scoreList_);
}

// ---- Set-up ----

bool SkatSession::Init(Preferences* preferences, bool recordStatistics) {
    GameSession::Init(preferences);
    state_ = SkatSessionRecord{};
    state_.appendResults = 1;
    state_.currentBid = kNoBid;
    state_.recordStatistics = recordStatistics ? 1 : 0;
    ResetSession();
    player_ = MakeEngine<SkatPlayer>();
    player_->AttachSkatRules(preferences);
    // Every computer player reads its rules from the Doppelkopf record.
    player_->AttachSettings(gDokoSettings);
    if (scoreList_ != nullptr) {
        DisposeHandle(scoreList_);
        scoreList_ = nullptr;
    }
    ResetScoreList();
    if (scoreList_ == nullptr)
        return false;
    ApplySettings(preferences);
    state_.gameRunning = 0;
    state_.gamesDealt = 0;
    state_.nextLeader = state_.previousLeader = state_.contraSeat = -1;
    SetComputerSeats(false, true, true);
    state_.bockGames = 0;
    state_.runningPoints = 0;
    state_.gameGivenUp = 0;
    state_.roomLevel = 0;
    state_.seriesResult = -1;
    return true;
}

int SkatSession::GrandOuvertValue() const {
    const int value = preferences_ != nullptr ? preferences_->data.skatBidLadder : 36;
    return value == 24 || value == 30 ? value : 36;
}

int SkatSession::BidLadder() const { return GrandOuvertValue(); }

bool SkatSession::ReadOption(int16_t SkatOptions::*option) const {
    const SkatOptions& options = preferences_ != nullptr ? preferences_->data.skat : kDefaultSkatOptions;
    return options.*option != 0;
}

SkatValueRules SkatSession::ValueRules() const {
    return SkatValueRules{.grandBase24 = analysis_.grandBase != 0,
                          .grandOuvertValue = GrandOuvertValue(),
                          .schneiderAt91 = ReadOption(&SkatOptions::schneiderAt91)};
}

void SkatSession::ApplySettings(Preferences* preferences) {
    preferences_ = preferences;
    if (preferences != nullptr) {
        const PreferencesImage& d = preferences->data;
        SetSeatStyle(SkatCodeOfHumanLevel(d.skatDefaultLevel), 0);
        SetSeatStyle(d.skatLevelOpponent1 & 0xFF, 1);
        SetSeatStyle(d.skatLevelOpponent2 & 0xFF, 2);
    }
    analysis_.grandBase = ReadOption(&SkatOptions::grandBase24) ? 1 : 0;
    // A value the ladder does not know keeps the ladder in use; the first
    // ladder is always one of the three.
    if (!LoadBidLadder(gSkatBidLadder, GrandOuvertValue()) && gSkatBidLadder.count < 0)
        LoadBidLadder(gSkatBidLadder, 36);
}

void SkatSession::SetSeatStyle(int style, int seat) {
    if (!IsSkatSeat(seat))
        return;
    state_.seatStyles[seat] = uint8_t(style);
    const int humanLevel = preferences_ != nullptr ? preferences_->data.skatDefaultLevel : 0;
    const int level = SeatLevelOfStyle(style, humanLevel);
    state_.seatLevels[seat] = int16_t(level);
    if (player_)
        player_->Seat(seat).styleCode = int16_t(EngineStyleOfSkatStyle(style));
    if (state_.gameRunning != 0) {
        analysis_.seats[seat].level = uint8_t(level);
        if (seat == analysis_.declarer)
            analysis_.working.level = uint8_t(level);
    }
}

void SkatSession::RefreshEngineStyles() {
    for (int seat = 0; seat < kSkatSeats; ++seat)
        player_->Seat(seat).styleCode = int16_t(EngineStyleOfSkatStyle(state_.seatStyles[seat]));
}

void SkatSession::SetComputerSeats(bool seat0, bool seat1, bool seat2) {
    state_.computerSeats[0] = seat0 ? 1 : 0;
    state_.computerSeats[1] = seat1 ? 1 : 0;
    state_.computerSeats[2] = seat2 ? 1 : 0;
}

void SkatSession::ResetSession() {
    std::fill(std::begin(state_.deck), std::end(state_.deck), uint8_t(kEmptyPlace));
    state_.dealer = int16_t(std::abs(Random() % 3));
    state_.claim = SkatClaim{};
    state_.overbidSteps = 0;
}

void SkatSession::ShuffleDeck() {
    for (int i = 0; i < 600; ++i) {
        const int a = Random() & 31;
        const int b = Random() & 31;
        std::swap(state_.deck[a], state_.deck[b]);
    }
    std::copy(std::begin(state_.deck), std::end(state_.deck), state_.storedDeal);
}

void SkatSession::CopyInto(SkatSession& other) const {
    SkatSessionRecord& o = other.state_;
    o.dealer = state_.dealer;
    std::copy(std::begin(state_.bidLimits), std::end(state_.bidLimits), o.bidLimits);
    o.currentBid = state_.currentBid;
    o.contra = state_.contra;
    o.re = state_.re;
    o.gameRunning = state_.gameRunning;
    o.gameCode = state_.gameCode;
    o.gamesDealt = state_.gamesDealt;
    o.nextLeader = state_.nextLeader;
    o.previousLeader = state_.previousLeader;
    o.bockGames = state_.bockGames;
    // The engine's state by value; the copy keeps its own history blocks.
    if (player_ && other.player_) {
        other.player_->Block() = player_->Block();
        other.player_->fields = player_->fields;
    }
}

bool SkatSession::TakeUpGame(const SkatSession& shown, int turn) {
    const SkatSessionRecord& s = shown.state_;
    const SkatAnalysis& a = shown.analysis_;
    if (&shown == this || !IsSkatSeat(turn) || !IsSkatSeat(s.dealer) || !IsSkatSeat(a.declarer) ||
        s.currentBid < kNoBid)
        return false;
    auto here = [turn](int seat) { return (seat + turn) % kSkatSeats; };
    for (int seat = 0; seat < kSkatSeats; ++seat)
        std::copy_n(s.storedDeal + seat * kSkatHandSize, kSkatHandSize, state_.storedDeal + here(seat) * kSkatHandSize);
    std::copy_n(s.storedDeal + 3 * kSkatHandSize, 2, state_.storedDeal + 3 * kSkatHandSize);
    state_.dealer = int16_t(here(s.dealer));
    NewGame(true);
    auto dealtAgain = [this] {
        NewGame(true);
        return false;
    };
    const bool declared = s.gameRunning != 0;
    // The bid, and the words of the seats nobody plays here.
    if (!declared && s.currentBid < kLowestBid)
        return false;
    state_.currentBid = s.currentBid;
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (!IsComputerSeat(here(seat)))
            state_.bidLimits[here(seat)] = s.bidLimits[seat];
    const int code = s.claim.seat >= 0 ? s.claim.flags : s.gameCode;
    SetDeclarer(here(a.declarer), false);
    if (!declared)
        return true;
    // The trick records say who led each trick and what each seat played:
    // only an engine that followed the game trick by trick has them.
    if (!shown.EngineInStep() || SkatGameIsOver(s, a) || a.trickNumber < 1 || a.trickNumber > kSkatHandSize)
        return dealtAgain();
    int card1 = 0, card2 = 0;
    shown.GetSkatCards(card1, card2);
    SetDeclarer(here(a.declarer), IsHandCode(code));
    takingUp_ = true;
    const bool named = DeclareGame(code, card1, card2);
    takingUp_ = false;
    if (!named || GetGameCode() != code)
        return dealtAgain();
    state_.contra = s.contra;
    state_.re = s.re;
    state_.contraSeat = int16_t(IsSkatSeat(s.contraSeat) ? here(s.contraSeat) : -1);
    BeginCardPlay(true);
    const EngineBlock& b = shown.player_->Block();
    for (int t = 0; t + 1 < a.trickNumber; ++t) {
        const TrickRecord& trick = b.tricks[t];
        if (!IsSkatSeat(trick.leader) || here(trick.leader) != analysis_.leader)
            return dealtAgain();
        for (int k = 0, seat = trick.leader; k < kSkatSeats; ++k, seat = NextSeatOfThree(seat))
            if (!IsCard(trick.cards[seat]) || !PlaySeatCard(EngineToSessionCard(trick.cards[seat]), here(seat)))
                return dealtAgain();
        EndTrick();
        if (GameOver())
            return dealtAgain();
        BeginCardPlay(true);
    }
    if (!IsSkatSeat(a.leader) || here(a.leader) != analysis_.leader)
        return dealtAgain();
    for (int k = 0, seat = a.leader; k < kSkatSeats && shown.GetTrickCardOfSeat(seat) != 0;
         ++k, seat = NextSeatOfThree(seat))
        if (!PlaySeatCard(shown.GetTrickCardOfSeat(seat), here(seat)))
            return dealtAgain();
    if (s.claim.seat >= 0) {
        state_.claim = s.claim;
        state_.claim.seat = int16_t(IsSkatSeat(s.claim.seat) ? here(s.claim.seat) : -1);
        state_.gameCode = s.gameCode;
    }
    // Played here it stands as there: the hands, the trick, the points and
    // the tricks taken (a Ramsch's by seat, else by side).
    const bool ramsch = a.playKind == kFamilyRamsch;
    if (analysis_.playKind != a.playKind || analysis_.trickNumber != a.trickNumber)
        return dealtAgain();
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        auto held = [](const uint8_t* hand) {
            std::vector<int> cards;
            for (int i = 0; i < kSkatHandSize; ++i)
                if (hand[i] != 0 && hand[i] != kEmptyPlace)
                    cards.push_back(hand[i]);
            std::sort(cards.begin(), cards.end());
            return cards;
        };
        const int side = ramsch ? seat : std::min(seat, 1);
        const int sideHere = ramsch ? here(seat) : side;
        if (held(s.deck + seat * kSkatHandSize) != held(state_.deck + here(seat) * kSkatHandSize) ||
            shown.GetTrickCardOfSeat(seat) != GetTrickCardOfSeat(here(seat)) ||
            a.points[side] != analysis_.points[sideHere] || a.tookTrick[side] != analysis_.tookTrick[sideHere])
            return dealtAgain();
    }
    return true;
}

// ---- The deal ----

void SkatSession::NewGame(bool replay) {
    for (int redeals = 0;; ++redeals) {
        state_.resultEntered = 0;
        state_.gameGivenUp = 0;
        state_.claim = SkatClaim{};
        state_.contraSeat = -1;
        state_.seriesResult = -1;
        state_.overbidSteps = 0;
        for (int card = 1; card <= kSkatDeckSize; ++card)
            state_.deck[card - 1] = uint8_t(card);
        std::fill(std::begin(state_.bidLimits), std::end(state_.bidLimits), int16_t(0));
        std::fill(std::begin(state_.lastTrick), std::end(state_.lastTrick), int16_t(0));
        state_.contra = state_.re = 0;
        state_.currentBid = kNoBid;
        state_.gameRunning = 0;
        if (replay) {
            std::copy(std::begin(state_.storedDeal), std::end(state_.storedDeal), state_.deck);
            if (IsPlayBlocked(0))
                AddClamped(state_.gamesDealt, 1);
        } else {
            AddClamped(state_.gamesDealt, 1);
            AdvanceDealer();
            ShuffleDeck();
        }
        analysis_ = SkatAnalysis{};
        analysis_.dealMarker = 2;
        analysis_.workingOffset = 22;
        analysis_.moverOffset = 56;
        analysis_.signalSuit = 255;
        analysis_.nullLeadSuit = 7;
        for (int seat = 0; seat < kSkatSeats; ++seat)
            std::copy_n(state_.deck + seat * kSkatHandSize, kSkatHandSize, analysis_.seats[seat].Hand());
        analysis_.grandBase = ReadOption(&SkatOptions::grandBase24) ? 1 : 0;
        // The engine's seats judge the deal alone, not what the last game
        // left; the reset clears their styles, which they bid with. A deal
        // played again keeps the earlier play's tricks for the suggestion.
        if (player_) {
            player_->ResetForDeal(replay);
            RefreshEngineStyles();
        }
        EvaluateBids();
        // Hands none of the computer seats would bid on are often dealt
        // again, the dealer staying the same; a bounded number of times.
        if (replay || redeals == kMaxRedeals)
            break;
        const bool anyComputer = IsComputerSeat(0) || IsComputerSeat(1) || IsComputerSeat(2);
        const int threshold = ReadOption(&SkatOptions::biddingOption) ? 93 : 135;
        bool dull = anyComputer && DrawRedealChance() > threshold;
        for (int seat = 0; dull && seat < kSkatSeats; ++seat)
            if (IsComputerSeat(seat) && analysis_.seats[seat].value != kNoBid)
                dull = false;
        if (!dull)
            break;
        state_.dealer = int16_t(PrevSeatOfThree(state_.dealer));
        --state_.gamesDealt;
    }
    state_.nextLeader = state_.previousLeader = -1;
}

void SkatSession::EvaluateBids() {
    state_.gameCode = 0;
    analysis_.leader = uint8_t(NextSeatOfThree(state_.dealer));
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        SkatSeatContext context{.dealer = state_.dealer,
                                .biddingOption = ReadOption(&SkatOptions::biddingOption),
                                .style = SeatStyle(seat),
                                .seat = seat,
                                .rules = ValueRules()};
        auto load = [&](bool withSkat) {
            analysis_.working = analysis_.seats[seat];
            analysis_.working.level = uint8_t(state_.seatLevels[seat]);
            analysis_.working.places[0] = withSkat ? state_.deck[30] : 0;
            analysis_.working.places[1] = withSkat ? state_.deck[31] : 0;
            analysis_.scratch = withSkat ? 0 : 2;
            analysis_.cardCount = 22;
            WorkingHandToAnalysisOrder(analysis_);
            analysis_.playKind = kFamilyGrand;
        };
        // A seat of style 7 bids as if it had seen the skat; everything else
        // in its record is worked out without it.
        const bool seesSkat = SeatStyle(seat) == 7;
        load(seesSkat);
        EvaluateSeatForBidding(context);
        if (seesSkat) {
            const uint8_t limit = analysis_.working.value;
            load(false);
            EvaluateSeatForBidding(context);
            analysis_.working.value = limit;
        }
        analysis_.seats[seat] = analysis_.working;
        state_.bidLimits[seat] = int16_t(DecodeBidValue(analysis_.working.value, GrandOuvertValue()));
    }
}

void SkatSession::GetSeatHand(uint8_t* destination, int seat) {
    if (IsSkatSeat(seat))
        std::copy_n(state_.deck + seat * kSkatHandSize, kSkatHandSize, destination);
}

// ---- Bidding and declaration ----

void SkatSession::SetDeclarer(int seat, bool handGame) {
    analysis_.playKind = kFamilyNone;
    analysis_.bid = uint8_t(EncodeBidValue(state_.currentBid));
    if (player_)
        player_->fields.gameBid = state_.currentBid;
    analysis_.handGame = handGame ? 1 : 0;
    analysis_.declarer = uint8_t(seat < 0 ? 0 : seat);
    analysis_.leader = uint8_t(NextSeatOfThree(state_.dealer));
}

void SkatSession::ApplyPutAway(int card1, int card2, bool countPoints) {
    SkatHandRecord& w = analysis_.working;
    const int away[2] = {ToAnalysisCard(card1), ToAnalysisCard(card2)};
    w.places[0] = uint8_t(ToAnalysisCard(state_.deck[30]));
    w.places[1] = uint8_t(ToAnalysisCard(state_.deck[31]));
    for (int card : away)
        RemoveCardAt(w, FindCard(w, card));
    // Places 0 and 1 now hold the first two hand cards: put the cards laid
    // away there and keep the ten in order behind them.
    std::copy_backward(w.places, w.places + 10, w.places + 12);
    w.places[0] = uint8_t(away[0]);
    w.places[1] = uint8_t(away[1]);
    for (int card : away)
        MarkCardGone(analysis_, card);
    analysis_.trick[0] = uint8_t(away[0]);
    analysis_.trick[1] = uint8_t(away[1]);
    if (countPoints)
        AddTrickPoints(analysis_, 2, 0);
    // The ten kept in order behind the two laid away.
    std::sort(w.places + 2, w.places + 12);
    CountAcesAndTens(w);
    CountJacks(w);
    if (analysis_.playKind != kFamilyNull) {
        MarkTrumpHonours(w);
        w.trumpCount = uint8_t(TrumpCountOf(w));
    }
}

bool SkatSession::ChooseComputerGame(int seat) {
    SkatHandRecord& w = analysis_.working;
    w.places[0] = uint8_t(ToAnalysisCard(state_.deck[30]));
    w.places[1] = uint8_t(ToAnalysisCard(state_.deck[31]));
    const SkatSeatContext context{.dealer = state_.dealer,
                                  .biddingOption = ReadOption(&SkatOptions::biddingOption),
                                  .style = SeatStyle(seat),
                                  .seat = seat,
                                  .rules = ValueRules()};
    if (ChoosesThroughEngine(context.style))
        EngineDeclare(analysis_, *player_, context);
    else
        DeclareGameAnalysis(analysis_, context);
    return !(analysis_.playKind == kFamilyNone && analysis_.handGame == 7);
}

bool SkatSession::ChoosesThroughEngine(int style) const { return style >= kEngineBiddingStyle && player_; }

void SkatSession::EvaluateSeatForBidding(const SkatSeatContext& context) {
    if (ChoosesThroughEngine(context.style))
        EngineEvaluateBid(analysis_, *player_, context);
    else
        EvaluateForBidding(analysis_, context);
}

bool PutAwayIsSound(const uint8_t* deck, int declarer, int code, int card1, int card2) {
    if (card1 == card2 || card1 < 1 || card1 > 32 || card2 < 1 || card2 > 32)
        return false;
    auto inSkat = [&](int card) { return deck[30] == card || deck[31] == card; };
    if (IsHandCode(code))
        return inSkat(card1) && inSkat(card2);
    auto held = [&](int card) {
        return inSkat(card) || std::find(deck + declarer * 10, deck + declarer * 10 + 10, card) != deck + declarer * 10 + 10;
    };
    return held(card1) && held(card2);
}

bool GameCodeIsSound(int code) {
    if ((code & kCodeNullBits) != 0)
        return (code & ~kCodeNullBits) == 0 && std::popcount(unsigned(code)) == 1;
    const int suits = code & kCodeSuitBits;
    const bool grand = (code & kCodeGrand) != 0;
    if ((suits != 0) == grand || std::popcount(unsigned(suits)) > 1)
        return false;
    return (code & ~(kCodeSuitBits | kCodeGrand | kCodeHand | kCodeSchneider | kCodeSchwarz | kCodeOuvert)) == 0;
}

bool SkatSession::DeclareGame(int game, int card1, int card2) {
    const int d = analysis_.declarer;
    std::fill(std::begin(analysis_.declarerGone), std::end(analysis_.declarerGone), uint8_t(0));
    std::fill(std::begin(analysis_.publicGone), std::end(analysis_.publicGone), uint8_t(0));
    analysis_.declarerJacksGone = analysis_.publicJacksGone = 0;
    analysis_.points[0] = 0;
    analysis_.working = analysis_.seats[d];
    SkatHandRecord& w = analysis_.working;
    int code = 0;
    int away[2] = {state_.deck[30], state_.deck[31]};
    if (analysis_.bid < kLowestBid) {
        code = kCodeRamsch;
        w.flags = 0;
        analysis_.playKind = kFamilyRamsch;
    } else if (!IsComputerSeat(d) || ((IsPlayBlocked(0) || takingUp_) && game >= 0)) {
        if (!GameCodeIsSound(game) || !PutAwayIsSound(state_.deck, d, game, card1, card2))
            return false;
        code = game;
        analysis_.handGame = IsHandCode(game) ? 1 : 0;
        const Declaration declared = DeclarationFromGameCode(game);
        w.flags = uint8_t(declared.flags);
        w.nullVariant = uint8_t(declared.nullVariant);
        w.trumpSuit = uint8_t(declared.trumpSuit);
        analysis_.playKind = uint8_t(GameFamilyFromFlags(declared.flags));
        // A computer seat's hand game, told by the table that chose it, keeps
        // the skat's points out of play as that table does.
        ApplyPutAway(card1, card2, !(IsComputerSeat(d) && IsHandCode(game)));
        away[0] = card1;
        away[1] = card2;
    } else {
        if (!ChooseComputerGame(d)) {
            state_.gameCode = 0;
            return false;
        }
        code = GameCodeFromDeclaration(w.flags, w.nullVariant, w.trumpSuit, false);
        if (analysis_.handGame == 1 && (code & kCodeNullBits) == 0)
            code |= kCodeHand;
        // The null game's hand is in session order by now.
        const bool session = analysis_.playKind == kFamilyNull;
        away[0] = session ? w.places[0] : FromAnalysisCard(w.places[0]);
        away[1] = session ? w.places[1] : FromAnalysisCard(w.places[1]);
        if (analysis_.handGame == 1 && away[0] == 0) {
            away[0] = state_.deck[30];
            away[1] = state_.deck[31];
        }
    }
    state_.gameCode = int16_t(code);
    // The declarer's ten cards and the skat as they are now.
    if (code != kCodeRamsch) {
        uint8_t ten[12];
        int n = 0;
        for (int card : {int(state_.deck[30]), int(state_.deck[31])})
            if (card != away[0] && card != away[1])
                ten[n++] = uint8_t(card);
        for (int i = 0; i < kSkatHandSize; ++i) {
            const int card = state_.deck[d * 10 + i];
            if (card != away[0] && card != away[1])
                ten[n++] = uint8_t(card);
        }
        std::copy_n(ten, kSkatHandSize, state_.deck + d * 10);
        state_.deck[30] = uint8_t(away[0]);
        state_.deck[31] = uint8_t(away[1]);
    }
    w.places[0] = w.places[1] = 0;
    analysis_.seats[d] = w;
    if (analysis_.playKind != kFamilyNull && analysis_.playKind != kFamilyRamsch)
        analysis_.playKind = uint8_t(GameFamilyFromFlags(w.flags));

    // The defenders' Contra, asked of the computer seats in turn.
    if (!IsPlayBlocked(0) && state_.contra == 0 && ReadOption(&SkatOptions::contra)) {
        const int first = d == 0 ? 1 : (d == 1 ? 2 : 1);
        const int second = d == 0 ? 2 : 0;
        if (!(IsComputerSeat(first) && ComputeSeatDoubling(first)) && IsComputerSeat(second))
            ComputeSeatDoubling(second);
    }

    // The play starts.
    analysis_.signalSuit = 255;
    std::fill(std::begin(analysis_.voids), std::end(analysis_.voids), uint8_t(0));
    std::fill(std::begin(analysis_.tookTrick), std::end(analysis_.tookTrick), uint8_t(0));
    std::fill(std::begin(analysis_.trick), std::end(analysis_.trick), uint8_t(0));
    analysis_.points[1] = analysis_.points[2] = 0;
    analysis_.trickNumber = 1;
    std::fill(std::begin(analysis_.publicGone), std::end(analysis_.publicGone), uint8_t(0));
    analysis_.publicJacksGone = 0;
    if (analysis_.playKind == kFamilyNull) {
        // A null game's hands are in session order, each suit 7 up to the ace.
        for (int seat = 0; seat < kSkatSeats; ++seat) {
            SkatHandRecord& hand = analysis_.seats[seat];
            if (seat == d) {
                hand.places[0] = hand.places[1] = 0;
                std::copy_n(state_.deck + d * 10, kSkatHandSize, hand.Hand());
            } else {
                HandToSessionOrder(hand);
            }
            SortHand(hand);
        }
        // The declarer knows the cards laid away, in the null game's order.
        std::fill(std::begin(analysis_.declarerGone), std::end(analysis_.declarerGone), uint8_t(0));
        analysis_.declarerJacksGone = 0;
        for (int card : away) {
            const int low = LowBits(card);
            analysis_.declarerGone[low] |= uint8_t(1 << SkatSuitOf(card));
            if (low == 0)
                ++analysis_.declarerJacksGone;
        }
    } else if (analysis_.playKind == kFamilyRamsch) {
        MarkCardGone(analysis_, ToAnalysisCard(state_.deck[30]));
        MarkCardGone(analysis_, ToAnalysisCard(state_.deck[31]));
        std::fill(std::begin(analysis_.publicGone), std::end(analysis_.publicGone), uint8_t(0));
        analysis_.publicJacksGone = 0;
        analysis_.working.trumpSuit = kGrandTrumpSuit;
        analysis_.points[0] = 0;
    }
    analysis_.working = analysis_.seats[d];
    if (analysis_.playKind == kFamilyRamsch)
        analysis_.working.trumpSuit = kGrandTrumpSuit;
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (seat != d)
            analysis_.seats[seat].places[0] = analysis_.seats[seat].places[1] = 0;
    state_.gameRunning = 1;
    if (player_)
        player_->fields.skatPoints = analysis_.points[0];
    StartEngineGame();
    return true;
}

GameKind EngineKindOfGame(int code, int& trumpSuit) {
    trumpSuit = kNoTrumpSuit;
    if (code & kCodeRamsch)
        return kSkatRamsch;
    GameKind kind = 0;
    if (code & kCodeNullBits) {
        kind = kSkatNull;
        if (code & kCodeNullHand)
            kind |= 128;
        else if (code & kCodeNullOuvert)
            kind |= 256;
        else if (code & kCodeNullOuvertHand)
            kind |= 512;
        return kind;
    }
    if (code & kCodeGrand) {
        kind = kSkatGrand;
    } else if (code & kCodeSuitBits) {
        kind = kSkatSuitGame;
        trumpSuit = std::countr_zero(unsigned(code & kCodeSuitBits));
    }
    if (code & kCodeHand)
        kind |= kSkatHand;
    if (code & kCodeSchneider)
        kind |= kSkatSchneiderAnnounced;
    if (code & kCodeSchwarz)
        kind |= kSkatSchwarzAnnounced;
    if (code & kCodeOuvert)
        kind |= kSkatOuvert;
    return kind;
}

void SkatSession::StartEngineGame() {
    if (!player_)
        return;
    SkatPlayer& p = *player_;
    // The game starts afresh after the bidding's evaluations, but a deal
    // played again still knows its earlier play.
    TrickRecord earlier[kTrickCount];
    std::copy(std::begin(p.Live().previousTricks), std::end(p.Live().previousTricks), earlier);
    p.ResetForDeal(false);
    std::copy(std::begin(earlier), std::end(earlier), p.Live().previousTricks);
    RefreshEngineStyles();
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        SeatRecord& record = p.Seat(seat);
        std::fill(std::begin(record.hand), std::end(record.hand), uint8_t(0));
        int place = 0;
        for (int i = 0; i < kSkatHandSize; ++i) {
            const int card = state_.deck[seat * kSkatHandSize + i];
            if (card != 0 && card != kEmptyPlace)
                record.hand[place++] = uint8_t(SessionToEngineCard(card));
        }
    }
    EngineBlock& b = p.Block();
    b.trickNumber = 1;
    b.trickLeader = int16_t(analysis_.leader);
    int trumpSuit = kNoTrumpSuit;
    const GameKind kind = EngineKindOfGame(state_.gameCode, trumpSuit);
    const int declarer = analysis_.playKind == kFamilyRamsch ? kNoSeat : analysis_.declarer;
    p.StartSkatGame(trumpSuit, kind, declarer, SessionToEngineCard(state_.deck[30]),
                    SessionToEngineCard(state_.deck[31]));
}

bool SkatSession::EngineInStep() const {
    if (!player_ || state_.gameRunning == 0)
        return false;
    const EngineBlock& b = player_->Block();
    return b.trickNumber == analysis_.trickNumber && b.trickLeader == analysis_.leader;
}

void SkatSession::FeedEngineCard(int seat, int card) {
    if (!EngineInStep())
        return;
    SkatPlayer& p = *player_;
    p.Block().actingSeat = int16_t(seat);
    p.Live().proposalMode = 0;
    // A card the engine's copy of the hand lacks leaves the engine out of
    // step for the rest of the game; the seat's chain then plays no more.
    if (!p.PlayCardIfHeld(seat, SessionToEngineCard(card), kHumanReason))
        p.Block().trickNumber = 0;
}

int SkatSession::EngineChainCard(int seat, int& reason) {
    if (!EngineInStep())
        return 0;
    // The choice is only proposed; the card comes back through BookCard.
    SkatPlayer& p = *player_;
    const uint32_t random = RandomState();
    EngineState kept;
    p.CopyState(kept);
    const SkatPlayerFields keptFields = p.fields;
    p.SelectActingSeat(seat);
    p.BeginCardChoice();
    p.PlayComputerCard(seat);
    const int card = p.Block().trickCards[seat];
    reason = p.Live().proposedReason;
    p.EndCardChoice(seat);
    p.RestoreState(kept);
    p.fields = keptFields;
    SeedRandom(random);
    return card != 0 ? EngineToSessionCard(card) : 0;
}

int SkatSession::GetGameCode() const {
    if (analysis_.playKind == kFamilyRamsch)
        return kCodeRamsch;
    return state_.gameCode;
}

void SkatSession::GetSkatCards(int& card1, int& card2) const {
    card1 = state_.deck[30];
    card2 = state_.deck[31];
}

bool SkatSession::ComputeSeatDoubling(int seat) {
    if (!IsSkatSeat(seat) || silent_[seat])
        return false;
    const int family = analysis_.playKind;
    if (family == kFamilyNull || family == kFamilyRamsch)
        return false;
    const SkatHandRecord& hand = analysis_.seats[seat];
    if (hand.value < kLowestBid && !ReadOption(&SkatOptions::contraWithoutBid))
        return false;
    int aces = 0, tens = 0, jacks = 0;
    const int trumpSuit = TrumpSuitOfCode(state_.gameCode);
    int trumps = 0;
    for (int i = 0; i < kSkatHandSize; ++i) {
        const int card = state_.deck[seat * 10 + i];
        if (card == kEmptyPlace || card == 0)
            continue;
        const int analysis = ToAnalysisCard(card);
        jacks += IsAnalysisJack(analysis) ? 1 : 0;
        aces += LowBits(analysis) == kAnalysisAce ? 1 : 0;
        tens += LowBits(analysis) == kAnalysisTen ? 1 : 0;
        if (IsAnalysisJack(analysis) || SkatSuitOf(card) == trumpSuit)
            ++trumps;
    }
    bool contra = false;
    if (family == kFamilyGrand)
        contra = aces > 2 && jacks > 1 && tens > 1;
    else
        contra = trumps >= 7 || (trumps == 6 && aces >= 1);
    if (contra) {
        state_.contra = 1;
        state_.contraSeat = int16_t(seat);
    }
    return contra;
}

bool SkatSession::ComputeDoubling() {
    const bool re = IsHandCode(state_.gameCode) ||
                    (analysis_.playKind == kFamilySuit && TrumpCountOf(analysis_.seats[analysis_.declarer]) > 7);
    if (re)
        state_.re = 1;
    return re;
}

void SkatSession::RequestSeatAction(int seat) {
    if (state_.contra == 0) {
        state_.contra = 1;
        state_.contraSeat = int16_t(seat);
        // A computer declarer answers with Re when its game carries it.
        if (IsComputerSeat(analysis_.declarer))
            ComputeDoubling();
    } else {
        state_.re = 1;
    }
}

void SkatSession::GetGameSuggestion(int& card1, int& card2, int& gameCode) {
    const SkatAnalysis kept = analysis_;
    SkatHandRecord& w = analysis_.working;
    w = analysis_.seats[0];
    analysis_.points[0] = 0;
    const bool hand = analysis_.handGame == 1;
    if (!hand) {
        w.places[0] = uint8_t(ToAnalysisCard(state_.deck[30]));
        w.places[1] = uint8_t(ToAnalysisCard(state_.deck[31]));
    }
    const SkatSeatContext context{.dealer = state_.dealer,
                                  .biddingOption = ReadOption(&SkatOptions::biddingOption),
                                  .style = SeatStyle(0),
                                  .seat = 0,
                                  .rules = ValueRules()};
    bool sessionOrder = false;
    // The engine player chooses on its own seats' records: they are put back.
    const EngineBlock engineKept = player_ ? player_->Block() : EngineBlock{};
    if (gameCode < 0) {
        if (!hand)
            w.flags &= uint8_t(~kFlagHand);
        if (ChoosesThroughEngine(context.style))
            EngineDeclare(analysis_, *player_, context);
        else
            DeclareGameAnalysis(analysis_, context);
        gameCode = analysis_.playKind == kFamilyNone ? 0 : GameCodeFromDeclaration(w.flags, w.nullVariant, w.trumpSuit, hand);
        sessionOrder = analysis_.playKind == kFamilyNull;
    } else {
        EvaluateSeatForBidding(context);
        const Declaration declared = DeclarationFromGameCode(gameCode);
        w.flags = uint8_t(declared.flags);
        w.nullVariant = uint8_t(declared.nullVariant);
        w.trumpSuit = uint8_t(declared.trumpSuit);
        switch (GameFamilyFromFlags(declared.flags)) {
        case kFamilyGrand: DiscardForGrand(analysis_, SeatStyle(0)); break;
        case kFamilyNull:
            WorkingHandToSessionOrder(analysis_);
            SortHand(w);
            DiscardForNullSimple(analysis_);
            sessionOrder = true;
            break;
        default:
            SetTrumpSuitOf(w, declared.trumpSuit);
            DiscardForSuitGame(analysis_, SeatStyle(0));
            break;
        }
    }
    card1 = sessionOrder ? w.places[0] : FromAnalysisCard(w.places[0]);
    card2 = sessionOrder ? w.places[1] : FromAnalysisCard(w.places[1]);
    if (hand) {
        card1 = state_.deck[30];
        card2 = state_.deck[31];
    }
    analysis_ = kept;
    if (player_)
        player_->Block() = engineKept;
}

// ---- Card play ----

namespace {

TrickOrder OrderOf(const SkatAnalysis& a, int gameCode) {
    TrickOrder order;
    order.family = a.playKind;
    order.trumpSuit = a.playKind == kFamilySuit ? TrumpSuitOfCode(gameCode) : -1;
    return order;
}

}  // namespace

int SkatSession::GetTrickCardOfSeat(int seat) const {
    if (!IsSkatSeat(seat) || analysis_.trick[seat] == 0)
        return 0;
    return FromAnalysisCard(analysis_.trick[seat]);
}

void SkatSession::GetTrickCards(int& seat0, int& seat1, int& seat2) const {
    seat0 = state_.lastTrick[0];
    seat1 = state_.lastTrick[1];
    seat2 = state_.lastTrick[2];
}

int SkatSession::LegalCards(int seat, uint8_t* cards) const {
    if (!IsSkatSeat(seat) || state_.gameRunning == 0)
        return 0;
    int n = 0;
    for (int i = 0; i < kSkatHandSize; ++i) {
        const int card = state_.deck[seat * 10 + i];
        if (card != kEmptyPlace && card != 0 && CardIsLegal(seat, card))
            cards[n++] = uint8_t(card);
    }
    return n;
}

bool SkatSession::CardIsLegal(int seat, int card) const {
    if (!IsSkatSeat(seat) || state_.gameRunning == 0 || card < 1 || card > kSkatDeckSize || GameOver())
        return false;
    const uint8_t* hand = state_.deck + seat * 10;
    if (std::find(hand, hand + kSkatHandSize, card) == hand + kSkatHandSize)
        return false;
    // Whose turn it is: the leader, then the seats after it.
    int played = 0;
    for (uint8_t c : analysis_.trick) played += c != 0 ? 1 : 0;
    int turn = analysis_.leader;
    for (int i = 0; i < played; ++i) turn = NextSeatOfThree(turn);
    if (played == kSkatSeats || turn != seat)
        return false;
    if (played == 0)
        return true;
    const TrickOrder order = OrderOf(analysis_, state_.gameCode);
    const int ledGroup = order.Group(FromAnalysisCard(analysis_.trick[analysis_.leader]));
    if (order.Group(card) == ledGroup)
        return true;
    for (int i = 0; i < kSkatHandSize; ++i)
        if (hand[i] != kEmptyPlace && hand[i] != 0 && order.Group(hand[i]) == ledGroup)
            return false;
    return true;
}

void SkatSession::BookCard(int seat, int card) {
    SkatHandRecord& hand = analysis_.seats[seat];
    const bool null = analysis_.playKind == kFamilyNull;
    const int own = null ? card : ToAnalysisCard(card);
    analysis_.seatToMove = uint8_t(seat);
    const int place = FindCard(hand, own);
    if (place >= 0) {
        if (!null) {
            const auto bit = uint8_t(1 << SkatSuitOf(own));
            switch (LowBits(own)) {
            case kAnalysisJack: hand.jacks -= hand.jacks > 0; hand.jackMask &= uint8_t(~bit); break;
            case kAnalysisAce: hand.aces -= hand.aces > 0; hand.aceMask &= uint8_t(~bit); break;
            case kAnalysisTen: hand.tens -= hand.tens > 0; hand.tenMask &= uint8_t(~bit); break;
            default: break;
            }
        }
        PlayCardFromSlot(analysis_, hand, place);
    } else {
        // A hand record out of step with the deck: the trick still gets its card.
        MarkCardGone(analysis_, own);
        analysis_.trick[seat] = uint8_t(ToAnalysisCard(card));
        if (null)
            analysis_.trickInHandOrder[seat] = uint8_t(card);
    }
    RecordVoids(analysis_);
    // The null defenders' lead suit is the one seat 0 first leads.
    if (null && seat == 0 && analysis_.leader == 0 && analysis_.declarer != 0 && analysis_.nullLeadSuit == 7)
        analysis_.nullLeadSuit = uint8_t(SkatSuitOf(card));
    FeedEngineCard(seat, card);
    uint8_t* const places = state_.deck + seat * 10;
    uint8_t* const held = std::find(places, places + kSkatHandSize, card);
    if (held != places + kSkatHandSize)
        *held = kEmptyPlace;
    if (seat == analysis_.declarer)
        analysis_.working = hand;
}

namespace {

// The routine of each family and part by style; below 9 the table has none.
SkatCardRoutine TableRoutine(int family, bool declarer, int style, bool alt) {
    using enum SkatCardRoutine;
    if (style < 9)
        return None;
    switch (family) {
    case kFamilyNull: return declarer ? NullDeclarer : NullDefender;
    case kFamilyGrand:
        if (style >= 19 && (declarer || alt))
            return Engine;
        return declarer ? GrandDeclarer : GrandDefender;
    case kFamilySuit:
        if (style >= 19)
            return Engine;
        return declarer ? SuitDeclarer : SuitDefender;
    case kFamilyRamsch:
        if (declarer)
            return None;  // a Ramsch has no declarer
        return style >= 24 ? Engine : RamschTurn;
    default: return None;
    }
}

}  // namespace

SkatCardRoutine CardRoutineFor(int family, bool declarer, int style, bool alt) {
    // The adaptive styles and the human's level play by the first family's routines.
    return TableRoutine(family, declarer, std::max(style, 9), alt);
}

int SkatSession::ChooseCard(int seat, bool alt) {
    lastReason_ = 0;
    const bool declarer = seat == analysis_.declarer && analysis_.playKind != kFamilyRamsch;
    const SkatCardRoutine routine = CardRoutineFor(analysis_.playKind, declarer, SeatStyle(seat), alt);
    uint8_t cards[kSkatHandSize];
    const int n = LegalCards(seat, cards);
    if (n == 0)
        return 0;
    if (routine == SkatCardRoutine::None) {
        // A game of no known family: the seat still plays, and it is told.
        ReportProgrammingError("Skat kind");
        ++fallbackCards_;
        lastReason_ = kSkatFallbackReason;
        return *std::min_element(cards, cards + n);
    }
    int reason = 0;
    int card = 0;
    if (routine == SkatCardRoutine::Engine)
        card = EngineChainCard(seat, reason);
    else
        card = AnalysisCard(seat, routine, reason);
    if (card != 0 && std::find(cards, cards + n, card) != cards + n) {
        lastReason_ = reason;
        return card;
    }
    // A rule that finds no legal card is a fault of the rules: the seat still
    // plays, its lowest legal card, and the fault is counted.
    ++fallbackCards_;
    lastReason_ = kSkatFallbackReason;
    return *std::min_element(cards, cards + n);
}

int SkatSession::AnalysisCard(int seat, SkatCardRoutine routine, int& reason) {
    // The rules play on a copy; what they learn for later turns comes back.
    SkatAnalysis a = analysis_;
    a.seatToMove = uint8_t(seat);
    const Declaration game = DeclarationFromGameCode(state_.gameCode);
    if (analysis_.playKind == kFamilyRamsch) {
        a.working.trumpSuit = kGrandTrumpSuit;
    } else if (analysis_.playKind == kFamilyNull) {
        a.working.nullVariant = uint8_t(game.nullVariant);
    } else {
        a.working.trumpSuit = uint8_t(analysis_.playKind == kFamilySuit ? game.trumpSuit : kGrandTrumpSuit);
        // A claim plays the game open, with Schneider and Schwarz announced.
        a.working.flags = uint8_t(game.flags | (analysis_.seats[analysis_.declarer].flags & kClaimFlags));
    }
    const bool declarer = routine == SkatCardRoutine::SuitDeclarer || routine == SkatCardRoutine::GrandDeclarer ||
                          routine == SkatCardRoutine::NullDeclarer;
    if (declarer) {
        const SkatHandRecord kept = a.working;
        a.working = analysis_.seats[seat];
        a.working.trumpSuit = kept.trumpSuit;
        a.working.flags = kept.flags;
        a.working.nullVariant = kept.nullVariant;
    } else {
        a.mover = analysis_.seats[seat];
    }
    // The defenders' last resort asks the claim test about the game as it stands.
    const SkatClaimTest claimTest = [this](SkatAnalysis&, int& out) { return CheckClaimSecure(out); };
    switch (routine) {
    case SkatCardRoutine::SuitDeclarer: reason = PlaySuitGameAsDeclarer(a); break;
    case SkatCardRoutine::GrandDeclarer: reason = PlayGrandAsDeclarer(a); break;
    case SkatCardRoutine::SuitDefender: reason = PlaySuitGameAsDefender(a, claimTest); break;
    case SkatCardRoutine::GrandDefender: reason = PlayGrandAsDefender(a, claimTest); break;
    case SkatCardRoutine::NullDeclarer: reason = PlayNullAsDeclarer(a); break;
    case SkatCardRoutine::NullDefender: reason = PlayNullAsDefender(a); break;
    case SkatCardRoutine::RamschTurn: reason = PlayRamschTurn(a); break;
    default: return 0;
    }
    analysis_.schmier = a.schmier;
    if (analysis_.playKind == kFamilyNull) {
        analysis_.nullLeadSuit = a.nullLeadSuit;
        if (!declarer)
            analysis_.seats[seat].trumpSuit = a.mover.trumpSuit;  // the defender's memory of the partner's lead
        return a.trickInHandOrder[seat];
    }
    return FromAnalysisCard(a.trick[seat]);
}

void SkatSession::DeclarerTurn(int seat, bool alt) {
    if (!alt)
        seat = NextSeatOfThree(seat);
    if (analysis_.playKind == kFamilyRamsch) {
        ReportProgrammingError("Ramsch 1");
        return;
    }
    const int card = ChooseCard(seat, alt);
    if (card == 0) {
        ReportProgrammingError("ESP card OOP");
        return;
    }
    BookCard(seat, card);
}

void SkatSession::DefenderTurn(int seat, bool alt) {
    if (!alt)
        seat = NextSeatOfThree(seat);
    const int card = ChooseCard(seat, alt);
    if (card == 0) {
        ReportProgrammingError("Human card");
        return;
    }
    BookCard(seat, card);
}

bool SkatSession::ComputerSeatAct(int seat) {
    if (!IsSkatSeat(seat) || !IsComputerSeat(seat))
        return false;
    // The turns name the seat before the one that plays.
    if (seat != analysis_.declarer || analysis_.playKind == kFamilyRamsch)
        DefenderTurn(PrevSeatOfThree(seat), false);
    else
        DeclarerTurn(PrevSeatOfThree(seat), false);
    return true;
}

bool SkatSession::ComputerSeatActAlt(int seat) {
    if (!IsSkatSeat(seat) || !IsComputerSeat(seat))
        return false;
    if (seat != analysis_.declarer || analysis_.playKind == kFamilyRamsch)
        DefenderTurn(seat, true);
    else
        DeclarerTurn(seat, true);
    return true;
}

void SkatSession::ClearTrick() {
    std::fill(std::begin(analysis_.trick), std::end(analysis_.trick), uint8_t(0));
    std::fill(std::begin(analysis_.trickInHandOrder), std::end(analysis_.trickInHandOrder), uint8_t(0));
    if (player_)
        std::fill(std::begin(player_->Block().trickCards), std::end(player_->Block().trickCards), int16_t(0));
}

bool SkatSession::CountsStatistics() const {
    return state_.recordStatistics != 0 && preferences_ != nullptr && preferences_->data.individualStatistics != 0;
}

void SkatSession::CountTrickStatistics(int32_t* counters, int winner, int points) const {
    // A Ramsch has no declarer (its declarer byte only reads 0): the human's
    // tricks count as defended, and nobody is his partner.
    const bool ramsch = analysis_.playKind == kFamilyRamsch;
    const bool declares = !ramsch && analysis_.declarer == 0;
    // The counters come from the profile or a game file: they stop at their ends.
    if (winner == 0)
        AddClamped(counters[declares ? kSkatTrickTricksDeclared : kSkatTrickTricksDefended], 1);
    else if (!ramsch && !declares && winner != analysis_.declarer)
        AddClamped(counters[kSkatTrickPartnerTricks], 1);
    if (analysis_.playKind != kFamilySuit && analysis_.playKind != kFamilyGrand)
        return;
    if (declares && winner == 0)
        AddClamped(counters[kSkatTrickPointsDeclared], points);
    else if (!declares && winner != analysis_.declarer)
        AddClamped(counters[kSkatTrickPointsDefended], points);
}

void SkatSession::KeepChoiceHistories(ChoiceHistories& kept) const {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const HistoryBlock* history = player_ ? player_->History(seat) : nullptr;
        kept.seats[seat] = history != nullptr ? *history : HistoryBlock{};
    }
}

void SkatSession::RestoreChoiceHistories(const ChoiceHistories& kept) {
    if (!player_)
        return;
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (auto* history = static_cast<HistoryBlock*>(player_->Live().historyBlocks[seat]))
            *history = kept.seats[seat];
}

void SkatSession::FirstTrickLookAhead() {
    if (!player_ || state_.gameRunning == 0 || analysis_.trickNumber < 1 || analysis_.trickNumber > 10)
        return;
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (GetTrickCardOfSeat(seat) != 0)
            return;
    // Everything the three cards touch, put back afterwards.
    struct Kept {
        SkatSessionRecord state;
        SkatAnalysis analysis;
        EngineState engine;
        SkatPlayerFields fields;
        ChoiceHistories histories;
    };
    auto kept = std::make_unique<Kept>();
    kept->state = state_;
    kept->analysis = analysis_;
    player_->CopyState(kept->engine);
    kept->fields = player_->fields;
    KeepChoiceHistories(kept->histories);
    const uint32_t random = RandomState();
    const int keptReason = lastReason_;
    const long keptFallbacks = fallbackCards_;

    std::fill(std::begin(state_.computerSeats), std::end(state_.computerSeats), uint8_t(1));
    ClearTrick();
    int points = 0;
    bool played = true;
    for (int i = 0, seat = analysis_.leader; i < kSkatSeats && played; ++i, seat = NextSeatOfThree(seat)) {
        ComputerSeatActAlt(seat);
        const int card = GetTrickCardOfSeat(seat);
        played = card != 0;
        points += played ? SessionCardPoints(card) : 0;
    }
    const int winner = played ? TrickWinner() : -1;
    if (winner >= 0)
        CountTrickStatistics(preferences_->data.furtherStatistics, winner, points);

    state_ = kept->state;
    analysis_ = kept->analysis;
    player_->RestoreState(kept->engine);
    player_->fields = kept->fields;
    RestoreChoiceHistories(kept->histories);
    SeedRandom(random);
    lastReason_ = keptReason;
    fallbackCards_ = keptFallbacks;
}

void SkatSession::BeginCardPlay(bool clear) {
    analysis_.claimDepth = 0;
    if (CountsStatistics())
        FirstTrickLookAhead();
    if (analysis_.playKind == kFamilyNull && analysis_.trickNumber == 1)
        analysis_.nullLeadSuit = 7;
    if (clear)
        ClearTrick();
}

void SkatSession::SeatsOneAndTwoPlay() {
    // Seat 2 plays only after a computer seat 1: a live seat 1 is waited for.
    if (ComputerSeatAct(1))
        ComputerSeatAct(2);
}

bool SkatSession::StepComputerPlay(int& out) {
    BeginCardPlay(true);
    if (!IsPlayBlocked(0)) {
        if (analysis_.leader == 1)
            SeatsOneAndTwoPlay();
        else if (analysis_.leader == 2)
            ComputerSeatAct(2);
    }
    out = 0;
    return true;
}

int SkatSession::PlayHumanSkatCard(int card) {
    if (!CardIsLegal(0, card))
        return 0;
    BookCard(0, card);
    if (!IsPlayBlocked(0)) {
        if (analysis_.leader == 0)
            SeatsOneAndTwoPlay();
        else if (analysis_.leader == 2)
            ComputerSeatAct(1);
    }
    return 1;
}

bool SkatSession::PlaySeatCard(int card, int seat) {
    if (!CardIsLegal(seat, card))
        return false;
    BookCard(seat, card);
    analysis_.signalSuit = 255;
    return true;
}

bool SkatSession::IsGameOver() { return GameOver(); }

bool SkatSession::GameOver() const { return SkatGameIsOver(state_, analysis_); }

bool SkatGameIsOver(const SkatSessionRecord& s, const SkatAnalysis& a) {
    if (s.gameRunning == 0)
        return false;
    if (a.trickNumber > 10 || s.gameGivenUp != 0)
        return true;
    if (a.playKind == kFamilyNull)
        return a.tookTrick[0] != 0;
    // An open game is lost with the first trick the defenders take: the game
    // declared open, not one a claim plays open, which a trick the defenders
    // took before the claim does not end.
    const int declared = s.claim.seat >= 0 ? s.claim.flags : s.gameCode;
    return a.playKind != kFamilyRamsch && (declared & kCodeOuvert) != 0 && a.tookTrick[1] != 0;
}

bool SkatGameUnderWay(const SkatSessionRecord& s, const SkatAnalysis& a) {
    return s.gameRunning != 0 && s.resultEntered == 0 && !SkatGameIsOver(s, a);
}

bool SkatGameEndedEarly(const SkatSessionRecord& s) {
    return s.gameGivenUp != 0 || (s.claim.seat >= 0 && s.claim.pending == 0);
}

int SkatSession::TrickWinner() const {
    const int led = GetTrickCardOfSeat(analysis_.leader);
    if (led == 0)
        return -1;
    const TrickOrder order = OrderOf(analysis_, state_.gameCode);
    const int ledGroup = order.Group(led);
    int winner = analysis_.leader;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        const int card = GetTrickCardOfSeat(seat);
        if (card != 0 && order.Strength(card, ledGroup) > order.Strength(GetTrickCardOfSeat(winner), ledGroup))
            winner = seat;
    }
    return winner;
}

bool SkatSession::IsTrickWonByHuman() {
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (GetTrickCardOfSeat(seat) == 0)
            return false;
    return TrickWinner() == 0;
}

void SkatSession::EndTrick() {
    int cards[3];
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        cards[seat] = GetTrickCardOfSeat(seat);
        state_.lastTrick[seat] = int16_t(cards[seat]);
        if (cards[seat] == 0) {
            ReportProgrammingError("Trick");
            return;
        }
    }
    state_.previousLeader = analysis_.leader;
    const int winner = TrickWinner();
    if (EngineInStep()) {
        bool changed = false;
        player_->CloseTrick(changed);
    }
    const int party = analysis_.playKind == kFamilyRamsch ? winner : (winner == analysis_.declarer ? 0 : 1);
    const int points = AddTrickPoints(analysis_, 3, party);
    // The human's tricks as played; a claim's play-outs count nothing.
    if (CountsStatistics() && analysis_.claimDepth == 0)
        CountTrickStatistics(preferences_->data.threeSeatStatistics + kSkatStatTricks, winner, points);
    analysis_.leader = uint8_t(winner);
    if (!IsPlayBlocked(0))
        state_.nextLeader = int16_t(winner);
    ++analysis_.trickNumber;
    ClearTrick();
    // A claim fails with the first trick the claimer does not take.
    SkatClaim& claim = state_.claim;
    if (claim.pending != 0 && analysis_.playKind != kFamilyNull && winner != claim.seat) {
        analysis_.trickNumber = 11;
        if (analysis_.playKind == kFamilyRamsch && IsSkatSeat(claim.seat)) {
            // Back to the claim, where the claimer takes the points then
            // open: since the claim the claimer took every trick but this
            // one, the third seat none.
            const int trickPoints = SessionCardPoints(cards[0]) + SessionCardPoints(cards[1]) + SessionCardPoints(cards[2]);
            const int open = 120 - analysis_.points[0] - analysis_.points[1] - analysis_.points[2];
            const int claimerSince = claim.pointsLeft - open - trickPoints;
            analysis_.points[winner] = uint8_t(analysis_.points[winner] - trickPoints);
            analysis_.points[claim.seat] =
                uint8_t(analysis_.points[claim.seat] - claimerSince + claim.pointsLeft);
            analysis_.tookTrick[claim.seat] = 1;
        } else {
            analysis_.points[0] = uint8_t(claim.declarerPoints);
            analysis_.points[1] = uint8_t(120 - claim.declarerPoints);
            analysis_.tookTrick[1] = 1;
        }
        claim.pending = 0;
    }
}

void SkatSession::EndTrickAndSetLeader(int seat) {
    const bool inStep = EngineInStep();
    EndTrick();
    analysis_.leader = uint8_t(seat);
    state_.nextLeader = int16_t(seat);
    if (inStep)
        player_->Block().trickLeader = int16_t(seat);
}

int SkatSession::SuggestCard() {
    // With Shift, a deal played again suggests the human's card of the
    // earlier play at this trick while the human still holds it.
    const int trick = analysis_.trickNumber;
    if (gShiftDown != 0 && player_ && state_.gameRunning != 0 && trick >= 1 && trick <= kSkatHandSize) {
        const int before = player_->Live().previousTricks[trick - 1].cards[0];
        if (IsCard(before)) {
            const int card = EngineToSessionCard(before);
            const uint8_t* hand = state_.deck;
            if (std::find(hand, hand + kSkatHandSize, card) != hand + kSkatHandSize)
                return card;
        }
    }
    // The choice for seat 0 leaves the game and the random sequence as they
    // were: the choice writes its notes (a schmier, a lead suit) into the
    // analysis record as if the card were played.
    const uint32_t random = RandomState();
    const SkatAnalysis kept = analysis_;
    const int keptReason = lastReason_;
    const long keptFallbacks = fallbackCards_;
    const int card = ChooseCard(0, true);
    analysis_ = kept;
    lastReason_ = keptReason;
    fallbackCards_ = keptFallbacks;
    SeedRandom(random);
    return card != 0 ? card : -1;
}

void SkatSession::SetPendingValue(bool, int seat) {
    SkatClaim& claim = state_.claim;
    claim.pending = 1;
    claim.declarerPoints = analysis_.points[0];
    claim.pointsLeft = int16_t(120 - analysis_.points[0] - analysis_.points[1] -
                               (analysis_.playKind == kFamilyRamsch ? analysis_.points[2] : 0));
    claim.seat = int16_t(seat);
    claim.flags = state_.gameCode;
    claim.nullVariant = analysis_.working.nullVariant;
    if (analysis_.playKind == kFamilyNull) {
        if ((state_.gameCode & kCodeNull) != 0)
            state_.gameCode = kCodeNullOuvert;
        else if ((state_.gameCode & kCodeNullHand) != 0)
            state_.gameCode = kCodeNullOuvertHand;
    } else if (analysis_.playKind != kFamilyRamsch) {
        state_.gameCode = int16_t(state_.gameCode | kCodeSchneider | kCodeSchwarz | kCodeOuvert);
    }
}

bool SkatSession::ClaimRemainingTricks(int seat, bool all) {
    if (!IsSkatSeat(seat))
        return false;
    if (analysis_.playKind == kFamilyRamsch) {
        int others = 0;
        for (int s = 0; s < kSkatSeats; ++s)
            if (s != seat)
                others += analysis_.points[s];
        analysis_.points[seat] = uint8_t(std::max(0, 120 - others));
        std::fill(std::begin(analysis_.tookTrick), std::end(analysis_.tookTrick), uint8_t(1));
        return false;
    }
    if (seat == analysis_.declarer) {
        if (all)
            analysis_.points[0] = 0;
        analysis_.tookTrick[1] = 1;
        return true;
    }
    if (analysis_.playKind == kFamilyNull)
        return false;
    analysis_.points[0] = uint8_t(all ? 120 : 120 - analysis_.points[1]);
    analysis_.tookTrick[0] = 1;
    return false;
}

bool SkatSession::EndGameEarly(int seat) {
    analysis_.trickNumber = 10;
    state_.gameGivenUp = 1;
    // A Ramsch has no declarer to concede to: the seat that gives up takes
    // what is still open, as in a claim.
    if (seat == analysis_.declarer || analysis_.playKind == kFamilyRamsch)
        return ClaimRemainingTricks(seat, false);
    // A defender concedes: the declarer gets the cheapest win that covers the bid.
    int p = analysis_.points[0];
    ClaimRemainingTricks(seat, false);
    const int flags = DeclarationFromGameCode(state_.gameCode).flags;
    bool defendersTrick = analysis_.tookTrick[1] != 0;
    if (p < 120 && (flags & kFlagSchwarz) == 0) {
        if (p < 90 && (flags & kFlagSchneider) == 0)
            p = std::max(p, 61);
        defendersTrick = true;
    }
    struct Try {
        int points;
        bool defendersTrick;
    };
    const Try tries[] = {{p, defendersTrick}, {std::max(p, 91), defendersTrick}, {120, false}};
    const SkatHandRecord kept = analysis_.working;
    for (const Try& t : tries) {
        analysis_.points[0] = uint8_t(t.points);
        analysis_.points[1] = uint8_t(120 - t.points - analysis_.points[2]);
        analysis_.tookTrick[0] = 1;
        analysis_.tookTrick[1] = t.defendersTrick ? 1 : 0;
        SetupPlayState(0, 1);
        const bool covers = analysis_.won != 0 && BaseGameValue() >= state_.currentBid;
        analysis_.working = kept;
        if (covers)
            break;
    }
    return false;
}

// ---- Scoring ----

void SkatSession::LoadDealtWorkingHand() {
    SkatHandRecord& w = analysis_.working;
    const int d = analysis_.declarer;
    w = SkatHandRecord{};
    std::copy_n(state_.storedDeal + d * 10, kSkatHandSize, w.Hand());
    w.places[0] = state_.storedDeal[30];
    w.places[1] = state_.storedDeal[31];
    analysis_.cardCount = 22;
    analysis_.scratch = 0;
    WorkingHandToAnalysisOrder(analysis_);
    SortHand(w);
    CountAcesAndTens(w);
    CountJacks(w);
}

void SkatSession::SetupPlayState(int earlyEnd, int keepFlags) {
    const Declaration declared = DeclarationFromGameCode(state_.gameCode);
    LoadDealtWorkingHand();
    SkatHandRecord& w = analysis_.working;
    w.flags = uint8_t(declared.flags);
    w.trumpSuit = uint8_t(declared.trumpSuit);
    const SkatValueRules rules = ValueRules();
    const SkatGameValue dealt = ValueOfDeclaration(w, declared.flags, declared.nullVariant, declared.trumpSuit, rules);
    analysis_.withMatadors = FindCard(w, AnalysisJackOf(3)) >= 0 ? 1 : 0;
    analysis_.matadors = uint8_t(std::max(0, dealt.matadors - 1));

    SkatPlayResult play{.declarerPoints = analysis_.points[0],
                        .declarerTookTrick = analysis_.tookTrick[0] != 0,
                        .defendersTookTrick = analysis_.tookTrick[1] != 0};
    if (earlyEnd != 0) {
        analysis_.schneider = analysis_.schwarz = 0;
        play.declarerPoints = play.declarerPoints < 61 ? 59 : 62;
        play.declarerTookTrick = true;
    } else {
        // A hand game's skat is the declarer's, whether the flags are kept or not.
        if (analysis_.points[0] + analysis_.points[1] + analysis_.points[2] < 120) {
            if (analysis_.handGame == 1)
                play.declarerPoints = 120 - (analysis_.points[1] + analysis_.points[2]);
            if (keepFlags == 0 && (declared.flags & (kFlagSchwarz | kFlagOuvert)) != 0)
                play.declarerTookTrick = true;
        }
        if (keepFlags == 0) {
            analysis_.schneider = play.declarerPoints <= 30 || play.declarerPoints >= rules.SchneiderPoints();
            analysis_.schwarz = !play.declarerTookTrick || !play.defendersTookTrick;
        }
    }
    const SkatFinalValue final = FinalGameValue(dealt, declared.flags, play, rules);
    w.value = uint8_t(EncodeBidValue(final.value));
    w.multiplier = uint8_t(final.levels);
    analysis_.won = final.won ? 1 : 0;
    finalBase_ = final.base;
}

int SkatSession::BaseGameValue() { return DecodeBidValue(analysis_.working.value, GrandOuvertValue()); }

void SkatSession::CheckBidValue() {
    const int value = BaseGameValue();
    const SkatFinalValue final{.value = value,
                               .levels = analysis_.working.multiplier,
                               .base = finalBase_,
                               .won = analysis_.won != 0};
    int steps = 0;
    const int entered = EnteredGameValue(final, state_.currentBid, steps);
    state_.overbidSteps = int16_t(steps);
    ApplyGameValue(analysis_.declarer, entered, 0);
}

int SkatSession::OverbidGameValue(int bid) {
    SkatHandRecord& w = analysis_.working;
    SortHand(w);
    CountAcesAndTens(w);
    CountJacks(w);
    ChooseTrumpSuit(w);
    const int flags = kFlagSuit | (analysis_.handGame == 1 ? kFlagHand : 0);
    const SkatValueRules rules = ValueRules();
    const SkatGameValue valued = ValueOfDeclaration(w, flags, 0, w.trumpSuit, rules);
    analysis_.withMatadors = FindCard(w, AnalysisJackOf(3)) >= 0 ? 1 : 0;
    analysis_.matadors = uint8_t(std::max(0, valued.matadors - 1));
    const int levels = valued.levels;
    int value = 400;
    for (int suit = 0; suit < 4 && value == 400; ++suit) {
        if ((9 + suit) * levels >= bid) {
            value = (9 + suit) * levels;
            w.flags = uint8_t(flags);
            w.trumpSuit = uint8_t(suit);
        }
    }
    if (value == 400 && (rules.grandBase24 ? 24 : 20) * levels >= bid) {
        value = (rules.grandBase24 ? 24 : 20) * levels;
        w.flags = uint8_t(kFlagGrand | (flags & kFlagHand));
        w.trumpSuit = kGrandTrumpSuit;
    }
    const bool hand = analysis_.handGame == 1;
    const int cheap[2] = {hand ? 35 : 23, hand ? 59 : 46};
    for (int null : cheap) {
        if (bid < null && value > null) {
            value = null;
            w.flags = kFlagNull | kFlagNullPlayable;
            w.nullVariant = uint8_t(null == 35 ? kNullHand : null == 59 ? kNullOuvertHand : null == 46 ? kNullOuvert : kNullPlain);
            break;
        }
    }
    return value == 400 ? -2 * bid : -2 * value;
}

void SkatSession::ApplyGameValue(int seat, int value, int noStatistics) {
    if (value < 0 && IsHandCode(state_.gameCode) && !ReadOption(&SkatOptions::lostHandDouble))
        value /= 2;
    if (state_.contra != 0)
        value *= 2;
    if (state_.re != 0)
        value *= 2;
    if (state_.bockGames > 0)
        value *= 2;
    if (noStatistics == 0)
        CountSkatStatistics(seat, value);
    lastValue_ = value;
    RecordGameResult(seat, value, noStatistics != 0);
}

void SkatSession::EnterGameResult(int seat, int value) {
    state_.resultEntered = 1;
    CountSkatStatistics(seat, value);
    RecordGameResult(seat, value, false);
    if (value < 0 && analysis_.playKind == kFamilyNone) {
        LoadDealtWorkingHand();
        if (analysis_.handGame == 1)
            state_.gameCode = kCodeHand;
        OverbidGameValue(state_.currentBid);
    }
}

void SkatSession::AllPassed() {
    state_.gameCode = kCodeAllPassed;
    ApplyGameValue(0, 0, 0);
}

void SkatSession::ScoreRamsch() {
    const uint8_t* p = analysis_.points;
    int c = 0;
    for (int seat = 0; seat < kSkatSeats; ++seat)
        c += (ReadOption(&SkatOptions::ramschByPoints) ? p[seat] > 0 : analysis_.tookTrick[seat] != 0) ? 1 : 0;
    const int last = analysis_.leader;  // the seat that took the last trick
    int w;
    if (p[0] > p[1])
        w = p[0] > p[2] || (p[0] == p[2] && last == 0) ? 0 : 2;
    else
        w = p[1] > p[2] || (p[1] == p[2] && last == 1) ? 1 : 2;
    if (ReadOption(&SkatOptions::ramschChargeAll) && c != 1) {
        analysis_.declarer = uint8_t(w);
        int seat = w;
        for (int i = 0; i < kSkatSeats; ++i, seat = NextSeatOfThree(seat))
            ApplyGameValue(seat, -(c == 2 ? 2 : 1) * p[seat], i == 0 ? 0 : 1);
        analysis_.declarer = 255;
        return;
    }
    const int value = p[w] + (120 - p[0] - p[1] - p[2]);
    analysis_.declarer = uint8_t(w);
    const int entered = c == 1 ? 120 : c == 2 ? -2 * value : -value;
    ApplyGameValue(w, entered, 0);
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (seat != w && p[seat] == p[w])
            ApplyGameValue(seat, entered, 1);
}

void SkatSession::ScoreGame(int earlyEnd, int forced) {
    if (preferences_ != nullptr && preferences_->data.optionWords1844[8] < INT16_MAX)
        ++preferences_->data.optionWords1844[8];
    SkatClaim& claim = state_.claim;
    if (claim.seat >= 0) {
        state_.gameCode = claim.flags;
        analysis_.working.nullVariant = uint8_t(claim.nullVariant);
        claim = SkatClaim{};
    }
    std::fill(std::begin(state_.lastTrick), std::end(state_.lastTrick), int16_t(0));
    const int d = analysis_.declarer;
    const int family = analysis_.playKind;
    const int bid = state_.currentBid;
    int nullValue = NullGameValue(DeclarationFromGameCode(state_.gameCode).nullVariant);
    if (earlyEnd == 0) {
        switch (family) {
        case kFamilySuit:
        case kFamilyGrand:
            SetupPlayState(0, forced);
            CheckBidValue();
            CountHandGameSkat();
            break;
        case kFamilyNull: {
            bool won = analysis_.tookTrick[0] == 0;
            if (nullValue < bid) {
                nullValue = bid;
                won = false;
            }
            analysis_.won = won ? 1 : 0;
            ApplyGameValue(d, won ? nullValue : -2 * nullValue, 0);
            break;
        }
        case kFamilyRamsch: ScoreRamsch(); break;
        default: break;
        }
    } else if (forced != 0 || state_.gameRunning != 0) {
        switch (family) {
        case kFamilyNull: ApplyGameValue(d, -2 * nullValue, 0); break;
        case kFamilySuit:
        case kFamilyGrand:
            SetupPlayState(1, forced);
            CheckBidValue();
            break;
        case kFamilyRamsch: ApplyGameValue(d, -2 * (120 - analysis_.points[1] - analysis_.points[2]), 0); break;
        default: break;
        }
    } else {
        // The declarer gave up before naming a game.
        LoadDealtWorkingHand();
        ApplyGameValue(d, OverbidGameValue(bid), 0);
    }
    state_.resultEntered = 1;
    StartBockRound(lastValue_);
    UpdateAdaptiveLevels();
}

void SkatSession::CountHandGameSkat() {
    if ((analysis_.playKind != kFamilySuit && analysis_.playKind != kFamilyGrand) || analysis_.handGame != 1)
        return;
    // As the game was valued: the declarer has what the defenders did not take.
    if (analysis_.points[0] + analysis_.points[1] + analysis_.points[2] < 120)
        analysis_.points[0] = uint8_t(120 - (analysis_.points[1] + analysis_.points[2]));
}

void SkatSession::StartBockRound(int enteredValue) {
    if (state_.bockGames > 0)
        --state_.bockGames;
    const int rules = preferences_ != nullptr ? preferences_->data.skat.bockRules : 0;
    if (rules <= 0 || analysis_.playKind == kFamilyRamsch)
        return;
    const int code = state_.gameCode;
    const bool null = analysis_.playKind == kFamilyNull;
    const bool grand = (code & kCodeGrand) != 0;
    const int points = analysis_.points[0];
    const bool won = enteredValue > 0;
    const bool contra = state_.contra != 0;
    const bool starts = ((rules & 2) != 0 && !null && grand && enteredValue >= 120) ||
                        ((rules & 4) != 0 && !null && points == 60) ||
                        ((rules & 8) != 0 && !null && won && grand && (code & kCodeHand) != 0) ||
                        ((rules & 64) != 0 && !null && points <= 30) ||
                        ((rules & 128) != 0 && !null && points >= 90) ||
                        ((rules & 256) != 0 && !null && !won && contra) ||
                        ((rules & 16) != 0 && won && contra) ||
                        ((rules & 32) != 0 && contra && state_.re != 0);
    if (starts)
        state_.bockGames = preferences_->data.skat.bockGames;
}

void SkatSession::UpdateAdaptiveLevels() {
    const SkatScoreHead head = ReadSkatScoreHead(scoreList_);
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        const int style = SeatStyle(seat);
        if (style == 6 || style == 7) {
            // Totals from a game file may lie anywhere in their range.
            int64_t others = 0;
            for (int s = 0; s < kSkatSeats; ++s)
                if (s != seat)
                    others += head.totals[s];
            const int64_t d = head.totals[seat] - others / 2;
            state_.seatLevels[seat] = int16_t(d > 250 ? 2 : d >= 71 ? 1 : d >= -119 ? 2 : d >= -249 ? 3 : 1);
        } else if (style == 1) {
            state_.seatLevels[seat] = int16_t(state_.bockGames > 0 ? 2 : 1);
        }
    }
}

void SkatSession::CountSkatStatistics(int seat, int value) {
    if (!CountsStatistics())
        return;
    // Loaded from the profile or a game file: the counters stop at their ends.
    int32_t* stats = preferences_->data.threeSeatStatistics;
    AddClamped(stats[kSkatStatGames], 1);
    AddClamped(stats[kSkatStatBalance], seat == 0 ? value : -value / 2);
    const int declarer = analysis_.declarer;
    if (declarer == 0) {
        AddClamped(stats[kSkatStatDeclared], 1);
        if (value >= 0) {
            AddClamped(stats[kSkatStatDeclaredWon], 1);
            AddClamped(stats[kSkatStatWon], 1);
        }
    } else if (value < 0) {
        AddClamped(stats[kSkatStatWon], 1);
    }
}

// ---- Score list and stakes ----

void SkatSession::ResetScoreList() {
    Handle fresh = NewSkatScoreList();
    if (fresh == nullptr) {
        CheckError(MemError());
        RequestQuit();
        return;
    }
    SetScoreRecord(fresh);
    state_.gamesDealt = 0;
    state_.bockGames = 0;
}

void SkatSession::SetScoreRecord(Handle list) {
    if (scoreList_ != nullptr && scoreList_ != list)
        DisposeHandle(scoreList_);
    scoreList_ = list;
    headKept_ = false;
}

void SkatSession::RecordGameResult(int seat, int value, bool replaceLast) {
    if (scoreList_ == nullptr || !IsSkatSeat(seat))
        return;
    SkatScoreHead head = ReadSkatScoreHead(scoreList_);
    const bool append = state_.appendResults != 0;
    const bool replace = replaceLast && append && head.count > 0;
    SkatGameResult entry{};
    if (replace) {
        entry = ReadSkatScoreEntry(scoreList_, head.count - 1);
        entry.values[seat] = int16_t(value);
    } else {
        entry.gameCode = int16_t(GetGameCode());
        for (int s = 0; s < kSkatSeats; ++s) {
            entry.styles[s] = state_.seatStyles[s];
            entry.levels[s] = uint8_t(state_.seatLevels[s]);
        }
        entry.values[seat] = int16_t(value);
        entry.won = value > 0 ? 1 : 0;
        entry.seat = int16_t(seat);
        entry.dealer = state_.dealer;
        if (state_.contra != 0)
            entry.flags |= int16_t(state_.contraSeat == 1 ? 2 : state_.contraSeat == 2 ? 4 : 1);
        if (state_.re != 0)
            entry.flags |= kSkatResultRe;
        if (state_.bockGames > 0)
            entry.flags |= kSkatResultBock;
    }
    const SkatScoreHead before = head;
    const bool won = value > 0;
    if (preferences_ != nullptr && preferences_->data.skatSeriesEndRule == 2) {
        if (!won) {
            ++head.lost[seat];
            AddClamped(head.totals[seat], value);
            AddClamped(head.listPoints[seat], value - 40);
        } else {
            ++head.won[seat];
            for (int other = 0; other < kSkatSeats; ++other) {
                if (other == seat)
                    continue;
                AddClamped(head.totals[other], -value);
                AddClamped(head.listPoints[other], -(value + 50));
                entry.values[other] = int16_t(-value);
            }
            entry.values[seat] = 0;
        }
    } else {
        // The head comes from a game file: its sums stop at their ends.
        AddClamped(head.totals[seat], value);
        AddClamped(head.listPoints[seat], value);
        if (entry.gameCode != kCodeAllPassed)
            CountWonLost(head, seat, won);
    }
    // A list a game file brings may stand at the bound; the next booking
    // stays inside it, so that the save opens again.
    KeepListPointsBounded(head);
    if (!append) {
        WriteSkatScoreHead(scoreList_, head);
        return;
    }
    if (replace) {
        WriteSkatScoreEntry(scoreList_, head.count - 1, entry);
        WriteSkatScoreHead(scoreList_, head);
        return;
    }
    // A new entry takes the spare place and the list grows by another; when
    // it cannot grow, the game is not booked at all.
    Handle grown = SetHandleSize(scoreList_, int32_t(SkatScoreListSize(int64_t(head.count) + 1)));
    if (grown == nullptr)
        return;
    scoreList_ = grown;
    WriteSkatScoreEntry(scoreList_, head.count, entry);
    ++head.count;
    WriteSkatScoreHead(scoreList_, head);
    headBeforeLast_ = before;
    headKept_ = true;
}

bool SkatSession::UndoLastResult() {
    if (scoreList_ == nullptr || !headKept_ || SkatScoreCount(scoreList_) == 0)
        return false;
    WriteSkatScoreHead(scoreList_, headBeforeLast_);
    Handle shrunk = SetHandleSize(scoreList_, int32_t(SkatScoreListSize(headBeforeLast_.count)));
    if (shrunk != nullptr)
        scoreList_ = shrunk;
    headKept_ = false;
    return true;
}

int SkatSession::LastGameValue() {
    const int32_t count = SkatScoreCount(scoreList_);
    if (count <= 0)
        return 0;
    const SkatGameResult entry = ReadSkatScoreEntry(scoreList_, count - 1);
    for (int16_t value : entry.values) {
        if (value == 0)
            continue;
        if (value < 0 && preferences_ != nullptr && preferences_->data.skatSeriesEndRule == 2 &&
            preferences_->data.sessionKind == kSessionSingleTable)
            return -value;
        return value;
    }
    return 0;
}

bool SkatSession::LastGameWon() {
    const int32_t count = SkatScoreCount(scoreList_);
    return count > 0 && ReadSkatScoreEntry(scoreList_, count - 1).won != 0;
}

bool SkatSession::SettlePoints(int seat, int entryIndex) {
    const SkatGameResult entry = ReadSkatScoreEntry(scoreList_, entryIndex);
    const int declarer = entry.seat;
    if (!IsSkatSeat(declarer) || !IsSkatSeat(seat))
        return true;
    int64_t values[3] = {entry.values[0], entry.values[1], entry.values[2]};
    if (ReadOption(&SkatOptions::listPoints) && entry.gameCode != kCodeAllPassed) {
        if (entry.won != 0) {
            values[declarer] += 50;
        } else {
            values[declarer] -= 50;
            for (int other = 0; other < kSkatSeats; ++other)
                if (other != declarer)
                    values[other] += 40;
        }
    }
    const int64_t d = (values[declarer] - values[NextSeatOfThree(declarer)]) * preferences_->data.stakePerPoint;
    // The declarer plays against two: it takes or pays twice what a defender does.
    const int64_t share = seat == declarer ? 2 * d : -d;
    preferences_->AddMoney(int32_t(std::clamp<int64_t>(share, INT32_MIN + 1, INT32_MAX)));
    return preferences_->data.capitalUnits >= 0;
}

bool SkatSession::SettleStakes(int seat, int amount) {
    if (!StoryModeOn() || preferences_ == nullptr)
        return true;
    if (!IsOpenEndedSession()) {
        const OrganizerAccess* organizer = CurrentOrganizer();
        const int sessionKind = organizer != nullptr ? organizer->SessionKind() : preferences_->data.sessionKind;
        const bool league = sessionKind == kSessionLeague || sessionKind == kSessionChampionship;
        // Game number 0: the Skat series' own limit.
        const bool seriesEnded = organizer != nullptr && organizer->IsSeriesEndReached(scoreList_, 0);
        if (!seriesEnded && (!league || state_.seriesResult == -1))
            return true;
        if (seat == 0 && state_.seriesResult == 1)
            preferences_->AddMoney(amount);
        return true;
    }
    const int32_t count = SkatScoreCount(scoreList_);
    if (count <= 0)
        return true;
    return SettlePoints(seat, count - 1);
}

bool SkatSession::SettleAfterGame(int seat, int reason, int pubMode, int amount) {
    if (pubMode < 2 || pubMode > 8)
        return true;
    const bool openEnded = IsOpenEndedSession();
    switch (reason) {
    case 1:
        // Leaving the table costs a lost game of its own, settled once.
        if (!openEnded)
            return true;
        state_.gameCode = 0;
        RecordGameResult(0, -200, false);
        return SettleStakes(seat, amount);
    case 2: case 3: case 6:
        if (!openEnded || state_.resultEntered != 0)
            return true;
        // The human concedes the rest; the game is booked and settled once.
        ClaimRemainingTricks(0, false);
        analysis_.trickNumber = 11;
        ScoreGame(0, 1);
        return SettleStakes(seat, amount);
    case 4: case 5: case 10:
        return openEnded ? true : SettleStakes(seat, amount);
    default:
        return true;
    }
}

// ---- SkatGame ----

void SkatGame::AttachDocument(Preferences* preferences, GameDocument* document, int value) {
    document_ = document;
    if (!Init(preferences, value == 0) && document_ != nullptr)
        return;
    if (document_ != nullptr)
        document_->SetDataHandle(scoreList_);
}

void SkatGame::GetTitle(char* buffer) {
    if (document_ != nullptr && document_->HasOpenFile() && !document_->TargetPath().empty()) {
        CopyCString(buffer, kPlayerNameBuffer, document_->TargetPath().c_str());
        return;
    }
    GameSession::GetTitle(buffer);
}

void SkatGame::NewGame(bool replay) {
    SkatSession::NewGame(replay);
    if (document_ == nullptr)
        return;
    document_->StoreDeal(state_.deck);
    document_->SetComplete(false);
}

void SkatGame::SetDeclarer(int seat, bool handGame) {
    SkatSession::SetDeclarer(seat, handGame);
    if (document_ == nullptr)
        return;
    document_->SetDeclarerSeat(seat);
    uint8_t bid[6] = {};
    const int32_t current = state_.currentBid;
    const int16_t hand = handGame ? 1 : 0;
    std::memcpy(bid, &current, 4);
    std::memcpy(bid + 4, &hand, 2);
    document_->SetBidRecord(bid);
}

bool SkatGame::DeclareGame(int game, int card1, int card2) {
    const bool declared = SkatSession::DeclareGame(game, card1, card2);
    if (document_ != nullptr && declared) {
        document_->SetGameType(GetGameCode());
        int skat1 = 0, skat2 = 0;
        GetSkatCards(skat1, skat2);
        document_->SetSkatCards(skat1, skat2);
    }
    return declared;
}

void SkatGame::EndTrick() {
    const int trick = analysis_.trickNumber;
    SkatSession::EndTrick();
    if (document_ == nullptr)
        return;
    uint8_t cards[3];
    for (int seat = 0; seat < kSkatSeats; ++seat)
        cards[seat] = uint8_t(state_.lastTrick[seat]);
    document_->SetTrickEntry(trick, cards, state_.previousLeader);
}

void SkatGame::GameFinished() {
    if (document_ != nullptr)
        document_->SetComplete(true);
}

bool SkatGame::WriteGameBlock(DataFile& file) {
    int32_t seconds = state_.secondsPlayed;
    AddElapsedSeconds(seconds);
    state_.secondsPlayed = seconds;
    SkatSessionRecord stored = state_;
    std::memset(stored.storedHandles, 0, sizeof stored.storedHandles);
    SkatPlayerFields fields = player_->fields;
    fields.rulesLink = 0;
    return WriteBytes(file, kSkatBlockTag, sizeof kSkatBlockTag) && file.WriteHandle(scoreList_) &&
           WriteBytes(file, &analysis_, int32_t(sizeof analysis_)) &&
           WriteBytes(file, &stored, int32_t(sizeof stored)) && WriteEngineState(file, *player_) &&
           WriteBytes(file, &fields, int32_t(sizeof fields));
}

namespace {

bool IsSkatCardOrNone(int card) { return card >= 0 && card <= kSkatDeckSize; }

// A hand record's cards as the game has them: session order in a null
// game, analysis order otherwise.
bool HandMatchesDeck(const SkatHandRecord& hand, const uint8_t* deck, bool null) {
    std::vector<int> fromRecord, fromDeck;
    for (int i = 0; i < kSkatHandSize; ++i) {
        const int card = hand.Hand()[i];
        if (card != 0)
            fromRecord.push_back(null ? card : FromAnalysisCard(card));
        if (deck[i] != kEmptyPlace && deck[i] != 0)
            fromDeck.push_back(deck[i]);
    }
    std::sort(fromRecord.begin(), fromRecord.end());
    std::sort(fromDeck.begin(), fromDeck.end());
    return fromRecord == fromDeck;
}

// The fields of a hand record that the analysis engine counts with, shifts
// by or reads as an index stay within what a game can give them.
bool HandRecordIsSound(const SkatHandRecord& hand) {
    for (uint8_t card : hand.places)
        if (!IsSkatCardOrNone(card))
            return false;
    int cards = 0;
    for (uint8_t count : hand.suitCounts)
        cards += count;
    // A suit, 5 in a grand; in a null game a defender's lead-suit marker
    // (7 none) lies there.
    constexpr int kGrandTrumpSuitByte = 5, kNoNullLeadSuit = 7;
    const bool trumpSuit = hand.trumpSuit <= kGrandTrumpSuitByte || hand.trumpSuit == kNoNullLeadSuit;
    return cards <= 12 && hand.aces <= 4 && hand.tens <= 4 && hand.jacks <= 4 && trumpSuit && hand.trumpCount <= 12 &&
           hand.nullVariant <= 3;
}

// A seat's record as play keeps it: nothing in its skat places (the
// declaration empties them), its cards packed from the first hand place up,
// in ascending order, where the analysis engine looks for each suit.
bool HandRecordHoldsItsCards(const SkatHandRecord& hand) {
    if (hand.places[0] != 0 || hand.places[1] != 0)
        return false;
    int previous = 0;
    bool ended = false;
    for (int i = 2; i < 12; ++i) {
        const int card = hand.places[i];
        if (card == 0) {
            ended = true;
            continue;
        }
        if (ended || card <= previous)
            return false;
        previous = card;
    }
    return true;
}

// An out-of-play table as the cards (session order) it marks. The table is
// kept in the record's order: session order in a null game, analysis order
// otherwise.
void CardsOfTable(const uint8_t (&table)[8], bool null, bool (&cards)[kSkatDeckSize + 1]) {
    std::fill(std::begin(cards), std::end(cards), false);
    for (int low = 0; low < 8; ++low) {
        for (int suit = 0; suit < 4; ++suit) {
            if ((table[low] & (1 << suit)) == 0)
                continue;
            const int card = suit * 8 + (low == 0 ? 8 : low);
            cards[null ? card : FromAnalysisCard(card)] = true;
        }
    }
}

// The code a claim plays the game with: a trump game announces Schneider
// and Schwarz and is played ouvert, a null game becomes its ouvert form.
int ClaimedCode(int declared) {
    if (declared == kCodeRamsch)
        return declared;
    if ((declared & kCodeNull) != 0)
        return kCodeNullOuvert;
    if ((declared & kCodeNullHand) != 0)
        return kCodeNullOuvertHand;
    if ((declared & kCodeNullBits) != 0)
        return declared;
    return declared | kCodeSchneider | kCodeSchwarz | kCodeOuvert;
}

// A declared game as the game declared: its family, its hand game, its code
// (open since a claim), and its cards: the deck's (hands and skat) and those
// played (the public out-of-play table) are the 32 once each, and the
// declarer knows at most the skat besides.
bool PlayOfRecordIsSound(const SkatSessionRecord& s, const SkatAnalysis& a) {
    const SkatClaim& claim = s.claim;
    const int family = a.playKind;
    const int declared = claim.seat >= 0 ? claim.flags : s.gameCode;
    if ((family == kFamilyRamsch) != (declared == kCodeRamsch))
        return false;
    if (family != kFamilyRamsch &&
        (!GameCodeIsSound(declared) || GameFamilyFromFlags(DeclarationFromGameCode(declared).flags) != family ||
         a.handGame != (IsHandCode(declared) ? 1 : 0)))
        return false;
    // The claimed code stays until the game is scored, also after the claim failed.
    if (s.gameCode != (claim.seat >= 0 ? ClaimedCode(declared) : declared))
        return false;
    const bool null = family == kFamilyNull;
    bool played[kSkatDeckSize + 1], known[kSkatDeckSize + 1];
    CardsOfTable(a.publicGone, null, played);
    CardsOfTable(a.declarerGone, null, known);
    for (int card = 1; card <= kSkatDeckSize; ++card) {
        const bool dealt = std::find(std::begin(s.deck), std::end(s.deck), card) != std::end(s.deck);
        if (dealt == played[card])
            return false;
        const bool inSkat = s.deck[30] == card || s.deck[31] == card;
        if ((played[card] && !known[card]) || (known[card] && !played[card] && !inSkat))
            return false;
    }
    const auto jacks = [](uint8_t bits) { return std::popcount(unsigned(bits)); };
    return a.publicJacksGone == jacks(a.publicGone[0]) && a.declarerJacksGone == jacks(a.declarerGone[0]);
}

bool AnalysisIsSound(const SkatAnalysis& a) {
    for (const SkatHandRecord* hand : {&a.working, &a.mover, &a.seats[0], &a.seats[1], &a.seats[2]})
        if (!HandRecordIsSound(*hand))
            return false;
    auto cards = [](const uint8_t (&trick)[3]) {
        return std::all_of(std::begin(trick), std::end(trick), [](uint8_t card) { return IsSkatCardOrNone(card); });
    };
    if (!cards(a.trick) || !cards(a.trickInHandOrder) ||
        std::any_of(std::begin(a.points), std::end(a.points), [](uint8_t points) { return points > 120; }))
        return false;
    constexpr int kNoNullLeadSuit = 7;  // as in the hand records
    // The bidding evaluation keeps the count with the game level: a suit
    // game's eleven trumps with the skat and one more.
    constexpr int kMostMatadors = 12;
    return a.seatToMove < kSkatSeats && (a.cardCount <= 2 || a.cardCount == 22) &&
           (a.nullLeadSuit < 4 || a.nullLeadSuit == kNoNullLeadSuit) && a.matadors <= kMostMatadors;
}

// A game that its end left with cards in the hands or points of its own:
// given up, a claim that failed, or one scored at its eleventh trick, which
// may be a claim that failed (scoring puts the declared game back and
// forgets the claim; failed in the last trick, it leaves no card held but
// the declarer only the points it had at the claim).
bool EndedEarly(const SkatSessionRecord& s, const SkatAnalysis& a) {
    if (SkatGameEndedEarly(s))
        return true;
    return s.resultEntered != 0 && a.playKind != kFamilyRamsch && a.trickNumber == 11;
}

}  // namespace

bool SkatStateIsSound(const SkatSessionRecord& s, const SkatAnalysis& a, bool playedOn) {
    // The stored deal is the 32 cards (or none before the first deal); the
    // deck holds each of them at most once.
    const bool dealt = std::any_of(std::begin(s.storedDeal), std::end(s.storedDeal), [](uint8_t c) { return c != 0; });
    if (!dealt && s.gameRunning != 0)
        return false;
    bool seen[kSkatDeckSize + 1] = {};
    for (uint8_t card : s.storedDeal) {
        if (!dealt)
            break;
        if (card < 1 || card > kSkatDeckSize || seen[card])
            return false;
        seen[card] = true;
    }
    bool inDeck[kSkatDeckSize + 1] = {};
    for (uint8_t card : s.deck) {
        if (card == kEmptyPlace || card == 0)
            continue;
        if (card < 1 || card > kSkatDeckSize || inDeck[card])
            return false;
        inDeck[card] = true;
    }
    auto seatOrNone = [](int seat) { return seat >= -1 && seat < kSkatSeats; };
    // Flags the session sets to 0 or 1. A series whose games are not
    // entered in its list would fail the list's own check at the next open.
    if (s.appendResults != 1 || s.recordStatistics > 1 || s.gameGivenUp > 1 || s.resultEntered > 1)
        return false;
    // A claim pending is a seat's, and its points are of one game: a game
    // declared, as the table offers no claim in a Ramsch.
    const SkatClaim& claim = s.claim;
    if ((claim.pending != 0 && claim.pending != 1) || (claim.pending != 0 && claim.seat < 0) ||
        claim.pointsLeft < 0 || claim.pointsLeft > 120 || claim.declarerPoints < 0 || claim.declarerPoints > 120 ||
        claim.nullVariant < 0 || claim.nullVariant > 3 || (claim.seat >= 0 && !GameCodeIsSound(claim.flags)))
        return false;
    if (!IsSkatSeat(s.dealer) || !seatOrNone(s.nextLeader) || !seatOrNone(s.previousLeader) ||
        !seatOrNone(s.contraSeat) || !seatOrNone(s.claim.seat) || s.currentBid < kNoBid || s.currentBid > 360 ||
        (s.contra != 0 && s.contra != 1) || (s.re != 0 && s.re != 1) || (s.gameRunning != 0 && s.gameRunning != 1) ||
        s.bockGames < 0 || s.secondsPlayed < 0)
        return false;
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (!IsSkatStyleCode(s.seatStyles[seat]) || s.computerSeats[seat] > 1)
            return false;
    if (!AnalysisIsSound(a))
        return false;
    const int family = a.playKind;
    if (family > kFamilyRamsch && family != kFamilyNone)
        return false;
    if (a.leader >= kSkatSeats || a.trickNumber > 11 || a.points[0] + a.points[1] + a.points[2] > 120)
        return false;
    if (s.gameRunning == 0)
        return true;
    // A game under way: a declared family, a declarer, and every seat's hand
    // record holding the cards the deck says it still has.
    if (family == kFamilyNone || (a.declarer >= kSkatSeats && family != kFamilyRamsch) || a.trickNumber < 1)
        return false;
    // The table goes on from a game saved in its card play: what ended it,
    // or left it to be scored, is the session's own doing. A game given up
    // stands at the trick that giving up writes, a claim fails with the
    // eleventh, and a result is entered only for a game that is over.
    const bool endedEarly = EndedEarly(s, a);
    if (playedOn && ((s.gameGivenUp != 0 && a.trickNumber != 10) ||
                     (s.claim.seat >= 0 && s.claim.pending == 0 && a.trickNumber != 11) ||
                     (s.resultEntered != 0 && !SkatGameIsOver(s, a))))
        return false;
    // Each seat holds a card for every trick still to come, the running one
    // too unless its card lies in it; a game ended early (a claim that
    // failed, a game given up) leaves the cards of the tricks not played.
    const bool exact = playedOn && !endedEarly;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        if (!HandMatchesDeck(a.seats[seat], s.deck + seat * kSkatHandSize, family == kFamilyNull) ||
            (playedOn && !HandRecordHoldsItsCards(a.seats[seat])))
            return false;
        if (a.trick[seat] != 0 && inDeck[FromAnalysisCard(a.trick[seat])])
            return false;
        const uint8_t* hand = s.deck + seat * kSkatHandSize;
        const auto held =
            std::count_if(hand, hand + kSkatHandSize, [](uint8_t c) { return c != 0 && c != kEmptyPlace; });
        const auto toCome = held + (a.trick[seat] != 0 ? 1 : 0);
        if (exact ? toCome != kSkatHandSize + 1 - a.trickNumber : toCome < kSkatHandSize + 1 - a.trickNumber)
            return false;
    }
    // The declarer's moves start from the working hand, which is its record
    // until scoring lays out the dealt hand there to value the game (a
    // Ramsch plays it with the grand's trumps).
    if (playedOn && s.resultEntered == 0 && a.declarer < kSkatSeats) {
        SkatHandRecord working = a.working;
        if (family == kFamilyRamsch)
            working.trumpSuit = a.seats[a.declarer].trumpSuit;
        if (std::memcmp(&working, &a.seats[a.declarer], sizeof working) != 0)
            return false;
    }
    // The running trick holds the cards of its leader and of the seats after
    // it in turn, none of a seat whose turn has not come.
    // A null game keeps them in the hands' order too, a trump game nowhere else.
    bool turnCome = true;
    for (int k = 0, seat = a.leader; k < kSkatSeats; ++k, seat = NextSeatOfThree(seat)) {
        if (a.trick[seat] != 0 && !turnCome)
            return false;
        turnCome = a.trick[seat] != 0;
        const int inHandOrder = family == kFamilyNull && a.trick[seat] != 0 ? FromAnalysisCard(a.trick[seat]) : 0;
        if (playedOn && a.trickInHandOrder[seat] != inHandOrder)
            return false;
    }
    return !playedOn || PlayOfRecordIsSound(s, a);
}

namespace {

// The engine's seats of a game played on, as the deal and the play left
// them: each hand in the order the engine sorts it for the game (its rules
// go by places), and each seat's cards, held and played, the ones the deal
// gave it; the declarer took up the skat and laid two cards away, which a
// Ramsch leaves as dealt. The last trick shown is the last one closed.
bool EngineHandsAreTheDeal(const SkatSessionRecord& s, const SkatAnalysis& a, const EngineBlock& b, SkatPlayer& sorter) {
    const bool ramsch = a.playKind == kFamilyRamsch;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        SeatRecord sorted = b.seats[seat];
        sorter.EvaluateHandRecord(sorted, sorter.HandCapacity(), b.trumpSuit, b.gameKind);
        if (!std::equal(std::begin(sorted.hand), std::end(sorted.hand), std::begin(b.seats[seat].hand)))
            return false;
        std::vector<int> had, dealt;
        for (uint8_t card : b.seats[seat].hand)
            if (card != 0)
                had.push_back(card);
        for (const TrickRecord& trick : b.tricks)
            if (trick.cards[seat] != 0)
                had.push_back(trick.cards[seat]);
        for (int i = 0; i < kSkatHandSize; ++i)
            dealt.push_back(SessionToEngineCard(s.storedDeal[seat * kSkatHandSize + i]));
        if (!ramsch && seat == a.declarer) {
            dealt.push_back(SessionToEngineCard(s.storedDeal[30]));
            dealt.push_back(SessionToEngineCard(s.storedDeal[31]));
            for (int place : {30, 31}) {
                const auto away = std::find(dealt.begin(), dealt.end(), SessionToEngineCard(s.deck[place]));
                if (away == dealt.end())
                    return false;
                dealt.erase(away);
            }
        }
        std::sort(had.begin(), had.end());
        std::sort(dealt.begin(), dealt.end());
        if (had != dealt)
            return false;
    }
    if (s.resultEntered != 0 || b.trickNumber <= 1)
        return true;
    const TrickRecord& last = b.tricks[std::min<int>(b.trickNumber - 1, kTrickCount) - 1];
    for (int seat = 0; seat < kSkatSeats; ++seat)
        if (s.lastTrick[seat] != EngineToSessionCard(last.cards[seat]))
            return false;
    return s.previousLeader == last.leader;
}

}  // namespace

bool SkatEngineAgrees(const SkatSessionRecord& s, const SkatAnalysis& a, const EngineBlock& b,
                      const SkatPlayerFields& fields, bool playedOn) {
    if (fields.skatPoints < 0 || fields.skatPoints > 120 || fields.gameBid < 0 || fields.gameBid > 360)
        return false;
    // The engine follows a game played on trick by trick: an engine out of
    // step would leave its seats to play their lowest cards. A copy out of
    // step of a game not played on is never asked; a game ended early
    // stands at a trick number of its own, with points of its own.
    const bool played = playedOn && s.gameRunning != 0;
    const bool asPlayed = played && !EndedEarly(s, a);
    const bool inStep = b.trickNumber == a.trickNumber && b.trickLeader == a.leader;
    if (!played && (s.gameRunning == 0 || !inStep))
        return true;
    if (asPlayed && !inStep)
        return false;
    // The game it was started with: the one declared (a claim plays it
    // open and keeps the declared code).
    const int code = s.claim.seat >= 0 ? s.claim.flags : s.gameCode;
    int trumpSuit = kNoTrumpSuit;
    const GameKind kind = EngineKindOfGame(code, trumpSuit);
    const bool ramsch = a.playKind == kFamilyRamsch;
    const int declarer = ramsch ? kNoSeat : a.declarer;
    if (b.gameKind != kind || b.trumpSuit != trumpSuit || b.declarer != declarer)
        return false;
    for (int seat = 0; seat < kSkatSeats; ++seat) {
        std::vector<int> held, dealt;
        for (uint8_t card : b.seats[seat].hand)
            if (card != 0)
                held.push_back(card);
        for (int i = 0; i < kSkatHandSize; ++i) {
            const int card = s.deck[seat * kSkatHandSize + i];
            if (card != 0 && card != kEmptyPlace)
                dealt.push_back(SessionToEngineCard(card));
        }
        std::sort(held.begin(), held.end());
        std::sort(dealt.begin(), dealt.end());
        if (held != dealt)
            return false;
        if (!played)
            continue;
        // The same trick on the table.
        const int onTable = a.trick[seat] != 0 ? SessionToEngineCard(FromAnalysisCard(a.trick[seat])) : 0;
        if (b.trickCards[seat] != onTable)
            return false;
    }
    EnginePtr<SkatPlayer> checker = MakeEngine<SkatPlayer>();
    if (!checker || !checker->ReadEngineBlock(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&b), sizeof b)) ||
        !checker->StateIsOk())
        return false;
    if (!played)
        return true;
    if (!EngineHandsAreTheDeal(s, a, b, *checker))
        return false;
    if (!asPlayed)
        return checker->PlayIsSound() && checker->PartiesAreSound();
    // Each side has taken the tricks and the points of the tricks it won
    // (the declarer's side the skat's points besides).
    int points[kSkatSeats] = {}, taken[kSkatSeats] = {};
    for (int t = 0; t < a.trickNumber - 1; ++t) {
        const int winner = b.tricks[t].winner;
        if (!IsSkatSeat(winner))
            return false;
        ++taken[ramsch ? winner : (winner == a.declarer ? 0 : 1)];
    }
    for (int seat = 0; seat < kSkatSeats; ++seat)
        points[ramsch ? seat : (seat == a.declarer ? 0 : 1)] += b.cardPoints[seat];
    if (!ramsch)
        points[0] += fields.skatPoints;
    // Scored, a hand game that kept the skat out of play gives it to its
    // declarer, as scoring does.
    const bool trumpGame = a.playKind == kFamilySuit || a.playKind == kFamilyGrand;
    if (trumpGame && a.handGame == 1 && s.resultEntered != 0 && points[0] + points[1] < 120)
        points[0] = 120 - points[1];
    for (int side = 0; side < kSkatSeats; ++side)
        if (a.points[side] != points[side] || a.tookTrick[side] != (taken[side] > 0 ? 1 : 0))
            return false;
    return checker->PlayIsSound() && checker->PartiesAreSound();
}

namespace {

class StagedSkatBlock final : public StagedBlock {
public:
    explicit StagedSkatBlock(SkatGame& game) : game_(game) {}
    ~StagedSkatBlock() override {
        if (newList_ != nullptr)
            DisposeHandle(newList_);
    }

    bool Read(ByteReader& in, int savedPhase, GameFileFault& fault) {
        // A game saved in its card play is played on by the table.
        const bool playedOn = savedPhase == kSavedInCardPlay;
        std::span<const uint8_t> scores;
        if (!in.TakeSized(scores, kMaxStoredHandle) || !SkatScoreListOpens(scores.data(), int64_t(scores.size()))) {
            fault = GameFileFault::ScoreList;
            return false;
        }
        scoreList_.assign(scores.begin(), scores.end());
        if (!in.ReadRecord(analysis_) || !in.ReadRecord(record_) || !SkatStateIsSound(record_, analysis_, playedOn)) {
            fault = GameFileFault::DealState;
            return false;
        }
        if (gDokoSettings != nullptr)
            rules_ = *gDokoSettings;
        // The game's state is the session's and the analysis record's, checked above.
        StagedEngineState::Checks engineChecks;
        engineChecks.state = false;
        if (!engine_.Read(in, &rules_, fault, engineChecks))
            return false;
        if (!in.ReadRecord(fields_) || !SkatEngineAgrees(record_, analysis_, engine_.block, fields_, playedOn)) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        return true;
    }
    bool Prepare() override {
        newList_ = NewHandle(int32_t(scoreList_.size()));
        if (newList_ == nullptr)
            return false;
        std::memcpy(newList_, scoreList_.data(), scoreList_.size());
        return true;
    }
    void Commit() override {
        game_.SetScoreRecord(newList_);
        newList_ = nullptr;
        game_.Analysis() = analysis_;
        game_.Record() = record_;
        if (SkatPlayer* player = game_.Player()) {
            engine_.CommitTo(*player);
            player->fields = fields_;
            // The tricks of a deal played before belong to another game.
            std::fill(std::begin(player->Live().previousTricks), std::end(player->Live().previousTricks),
                      TrickRecord{});
            // A file from a build whose per-deal reset cleared the styles
            // holds 0 for them; the seats play with their own.
            for (int seat = 0; seat < kSkatSeats; ++seat)
                player->Seat(seat).styleCode = int16_t(EngineStyleOfSkatStyle(record_.seatStyles[seat]));
        }
    }

private:
    SkatGame& game_;
    std::vector<uint8_t> scoreList_;
    SkatAnalysis analysis_{};
    SkatSessionRecord record_{};
    DokoSettings rules_{};
    StagedEngineState engine_;
    SkatPlayerFields fields_{};
    Handle newList_ = nullptr;
};

}  // namespace

std::unique_ptr<StagedBlock> SkatGame::ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) {
    if (!player_) {
        fault = GameFileFault::OtherGameKind;
        return nullptr;
    }
    if (!ReadTag(in, kSkatBlockTag)) {
        fault = GameFileFault::GameRecord;
        return nullptr;
    }
    auto staged = std::make_unique<StagedSkatBlock>(*this);
    if (!staged->Read(in, savedPhase, fault))
        return nullptr;
    return staged;
}
