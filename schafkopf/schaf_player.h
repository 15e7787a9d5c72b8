#pragma once
// The Schafkopf computer player: the engine object of a Schafkopf table. It
// knows the Schafkopf cards (eight to a hand, the trumps and order of every
// kind, the beg's order), the rules of play with the called ace, closes the
// tricks, values a finished game into its result lines, rates hands and
// chooses the computer seats' games, announcements and cards.
//
// It stands on the Doppelkopf player's class so that the session of both
// games can hold it; every entry point the session uses is its own, so that
// no Doppelkopf rule decides a Schafkopf card.
//
// schaf_player.cpp: the card model, legality, party knowledge, tricks and the result;
// schaf_player.rating.cpp: hand rating, game choice and announcements;
// schaf_player.rules.cpp: the card choice's dispatch and the Schafkopf play rules;
// schaf_player.beg.cpp, .called.cpp, .void.cpp, .solo.cpp: the routines by game.

#include <cstdint>

#include "doko/doko_player.h"
#include "records/rules_records.h"

#pragma pack(push, 2)

// The ace a seat calls (or called): its suit, whether the caller lacks it.
struct SchafCallRecord {
    int16_t suit;        // -1 none
    int16_t aceNotHeld;  // 1 when the caller does not hold the called card himself
    int16_t rank;        // the called card's rank code; 8, the ace
    int16_t reserved[21];
};
static_assert(sizeof(SchafCallRecord) == 48);

// The Schafkopf player's own fields as game files keep them, after the engine part.
struct SchafPlayerFields {
    int16_t reserved0;
    int16_t allPassWord;     // the all-pass rule at the deal; 1 once everybody passed under the called ace
    int16_t positionCount;   // 4
    int16_t calledSuit;      // of the running game, -1 none
    int16_t aceNotHeld;
    int16_t calledRank;      // 8
    int16_t laufende;        // signed count of the running game
    SchafCallRecord calls[5];  // one per seat and a spare one
    int16_t potCounter;      // stakes waiting in the pot
    int16_t reserved[50];
};
static_assert(sizeof(SchafPlayerFields) == 356);

#pragma pack(pop)

// The kinds of the Schafkopf game and its flags, beside the GameKind bits.
inline constexpr GameKind kCalledGame = kNormalGame;
inline constexpr GameKind kBeg = kAceSolo;
inline constexpr GameKind kPartnerCardsAlone = kMarriage;
inline constexpr GameKind kSie = kSisterGameKind;  // one seat holds every queen and jack
inline constexpr GameKind kDeclarerLeadsFlag = kRequiredSoloFlag;
inline constexpr GameKind kNobodyPlaysFlag = kCardExchangeFlag;  // Ramsch, Leaster or a new deal
inline constexpr GameKind kToutFlag = kThrowInFlag;

inline constexpr int kSchafHand = 8;
inline constexpr int kSchafTricks = 8;
inline constexpr int kMaxPotCounter = 4096;

// Legality codes of a card in Schafkopf.
enum SchafPlayCode : int {
    kPlayRefused = 0,           // not in the hand, or does not follow
    kPlayAllowed = 1,
    kPlayMustCallAce = 2,       // the called ace must go on its suit
    kPlayNoCalledLead = 3,      // the caller may not lead the called suit first
    kPlayAceOnlyLast = 4,       // the called ace may be thrown off only in the last trick
    kPlayKeepCalledCard = 5,    // the caller's only card of the called suit stays
};

// Result line codes of a Schafkopf game.
enum SchafLine : int {
    kSchafLineTariff = 0,
    kSchafLineTout = 1,
    kSchafLineSie = 2,
    kSchafLineSchneider = 4,
    kSchafLineSchwarz = 5,
    kSchafLineRe = 6,
    kSchafLineContra = 7,
    kSchafLineLaufende = 8,
    kSchafLinePot = 9,          // + seat * 512
    kSchafLineShotTheMoon = 10,
    kSchafLineJungfrau = 11,
    kSchafLineLostRamsch = 12,
    kSchafLineWonLeaster = 13,
    kSchafLineSupra = 14,
    kSchafLineResupra = 15,
    kSchafLineExtras = 16,
    kSchafLineBock = 17,
};
constexpr bool IsPotLine(int code) { return (code & 0xFF) == kSchafLinePot; }

// Announcement levels of Schafkopf in the engine's list.
inline constexpr int kSchafContra = kContra;
inline constexpr int kSchafRe = kRe;
inline constexpr int kSchafSupra = kContraWithAllCards;
inline constexpr int kSchafResupra = kReWithAllCards;

// Reason codes of the Schafkopf card choice (their text is string 3000 + code).
enum SchafReason : int {
    kReasonHighest = 1,
    kReasonSecondHighest = 2,
    kReasonLowest = 9,
    kReasonPointCard = 25,
    kReasonUnlikelyTen = 26,
    kReasonTopTrump = 29,
    kReasonShowParty = 34,
    kReasonHeldCard = 35,
    kReasonSacrifice = 42,
    kReasonSecondLowest = 44,
    kReasonUnderplay = 45,
    kReasonLoneCard = 46,
    kReasonGiveUp = 47,
    kReasonKeepsTrick = 48,
    kReasonFollowCalledAce = 49,
    kReasonLowCalledSuit = 50,
    kReasonLastResort = 9,  // a chain that found nothing: the lowest legal card
};

// The fixed pot fields of a Schafkopf result, kept in the unused bytes of the outcome.
struct SchafPot {
    int16_t flag = 0;
    int16_t seat = kNoSeat;
    int16_t amount = 0;
};
SchafPot ReadPot(const GameOutcome& outcome);
void WritePot(GameOutcome& outcome, const SchafPot& pot);

// A value that must fit a stored word: beyond it, the nearest word.
constexpr int16_t SaturateWord(int64_t value) {
    return int16_t(value > INT16_MAX ? INT16_MAX : value < INT16_MIN ? INT16_MIN : value);
}

class SchafPlayer final : public DokoStrategy1 {
public:
    SchafPlayer();

    SchafPlayerFields fields{};

    void AttachSchafRules(SchafSettings* rules);
    const SchafSettings* SchafRules() const { return schafRules_; }
    SchafSettings* SchafRules() { return schafRules_; }

    // ---- Rules of the record (off without one) ----
    int Variant() const;
    int NormalTrumpSuit() const;
    int AllPassRule() const;
    int PartnerCard(int which) const;  // 1 or 2
    int Tariff(int index) const;
    bool RuleOn(int16_t SchafSettings::*field) const;

    // ---- The card model ----
    bool WithoutNines() const override { return false; }
    bool WithRequiredSolo() const override;
    bool ScoresClubJackCaught() const override { return false; }
    bool ScoresFoxCaught() const override;
    bool SecondHeartTenHigh() const override { return false; }
    bool ScoresClubJackLastTrick() const override { return false; }
    bool ScoresFoxLastTrick() const override { return false; }
    bool SoloistLeads() const override;
    // The soloist leads, or plays last in the trick: either way it sees the trick whole.
    bool SeatLeadsAsSoloist(int seat) const override;
    int HandCapacity() const override { return kSchafHand; }
    int CardsPerHand() const override { return kSchafHand; }
    int LowestRankCode() const override { return kRankSeven; }
    int EndgameTrick() const override { return 5; }
    int GameFamily() const override { return 2; }
    int ScaleThreshold(int n) const override { return n / 2 + 1; }
    bool CardsAreDoubled() const override { return false; }
    bool HeartTenIsTrump(int, GameKind) const override { return false; }
    int HigherCard(int a, int b) const override;
    int TrickWinner(int lastSeat) const override;
    int LowestTrump(int trumpSuit, GameKind kind) const override;
    int LowestCardOfGroup(int trumpSuit, GameKind kind, int group) const override;
    int CardsOfGroupInDeck(int group, int trumpSuit, GameKind kind) const override;
    void SortHand(uint8_t* cards, int capacity, int trumpSuit, GameKind kind, bool standardSuitOrder,
                  bool trumpSuitWithTrumps) const override;
    bool IsSoloKind(int trumpSuit, GameKind kind) const override;
    bool IsSoloGame() const override { return IsSoloKind(block_.trumpSuit, block_.gameKind); }
    bool CanAnnounceSau(int) const override { return false; }
    bool CanAnnounceSupersau(int) const override { return false; }
    int HighTrickPoints() const override { return 9; }
    Handle RuleTableForSeat(int) const override { return nullptr; }
    int RunPlayRuleScript(int) override { return kNoCard; }
    void ReadTrickEnd(int, int) override {}
    void ResetForDeal(bool keep) override;

    // ---- Legality ----
    // The legality code of the card for the seat (SchafPlayCode).
    int PlayCode(int seat, int card) const;
    bool CanPlayCard(int seat, int card) const override { return PlayCode(seat, card) == kPlayAllowed; }
    bool CardFreeToGive(int seat, int card) const override;
    bool MayThrowOff(int seat, int card) override;
    // The group was led in an earlier trick (always, in the last trick).
    bool WasClassLedBefore(int group) const;
    bool HoldsCalledAce(int seat) const;
    bool IsCalledGame() const { return KindOf(block_.gameKind) == kCalledGame && !(block_.gameKind & kNobodyPlaysFlag); }
    bool SeatHoldsCard(int seat, int card) const;
    static bool SeatHoldsCardOf(const SeatRecord& record, int card);
    bool IsDeclarerSeat(int seat) const { return IsSeat(seat) && block_.reList[0] == seat; }

    // ---- The calling round and the start of the game ----
    bool ListCallableSuits(const SeatRecord& record, int suits[4], bool& blank) const;
    bool ChooseCalledAce(const SeatRecord& record, SchafCallRecord& called) const;
    int CountLaufende(int seat, int calledSuit, int calledRank) const;
    // Opens the card play: a called game or a game without declarer (declared
    // false; caller the seat that called, -1 none) or a solo of seat.
    void StartCalledGame(int seat, bool declared, bool withOwnHand, int caller) override;
    bool IsRuleTrumpSeat(int seat) const;
    // The first seat 0 to 3 that holds the card, -1 none.
    int HolderOf(int card) const;

    // ---- Tricks and the result ----
    void CloseTrick(bool& changed) override;
    void AddResultLine(GameOutcome& outcome, int code, int value) override;
    void ComputeGameResult(GameOutcome& outcome) override;
    bool ScoresExtras() const;
    // The Schafkopf count; the engine's own stays for the shared rules.
    using StrategyCore::PointsStillNeeded;
    int PointsStillNeeded(int seat) const;
    // The declarer party's and the other party's highest announcement, -1 none.
    int SideAnnouncementLevel(bool declarerSide) const;
    int GameTariff() const;

    // ---- The computer seats ----
    void SelectActingSeat(int seat) override;
    void PlayComputerCard(int seat) override;
    void ChooseRequiredSolo(int seat) override;
    void EvaluateHandForAllKinds(int seat, SeatRecord& hand, bool forced) override;
    bool DecideAnnouncement(int seat, bool& wait) override;
    // May the seat say this level now (Contra, Re, Supra, Resupra in turn, all cards in hand).
    bool SchafAnnouncementAllowed(int seat, int level) const;
    bool RecordSchafAnnouncement(int seat, int level);
    bool MayStillAnnounce(int seat) const;
    // Would the seat say the level (the decision alone, without recording it).
    bool WantsAnnouncement(int seat, int level);
    int SeatGameRating(int seat, int suit, GameKind kind) const;
    bool DecideCalledGame(SeatRecord& record, SchafCallRecord& called, GameWish& game, int seat);
    int CountTenSuits(const SeatRecord& record, int suit) const;

    // The evaluators: 0 unplayable, 8 .. 40.
    int RateRankSolo(int16_t mask, int count, SeatRecord& record, GameWish game, bool forced, int seat);
    int RateTwoRankSolo(int16_t maskA, int countA, int16_t maskB, int countB, SeatRecord& record, GameWish game,
                        bool forced, int seat);
    int RateThreeRankSolo(SeatRecord& record, GameWish game, bool forced, int seat);
    int RateSuitSolo(SeatRecord& record, GameWish game, bool forced, int seat);
    int RatePureSuitSolo(SeatRecord& record, GameWish game, bool forced, int seat);
    int RateSuitRankSolo(int16_t mask, int count, SeatRecord& record, GameWish game, bool forced, int seat);
    int RateBeg(SeatRecord& record, int seat);

    // Plays the lowest legal card of the seat: the end of every chain.
    bool PlayLastResort(int seat);
    // How many chains ended in the last resort, for the logs of a run.
    long lastResorts = 0;

    // ---- Party knowledge from the cards played ----
    void UpdatePartyKnowledge(int seat) override;
    bool PartnerWillWinTrick(int card, bool flag) override;  // the should-win decision
    bool DetectCalledAceHolder(int seat);
    bool InferCalledPartner(int seat);
    void RevealPartner(int seat);

    // ---- Schafkopf play rules (schaf_player.rules.cpp) ----
    void ApplyQueenConvention(int seat, int& index, int& reason) override;
    int SwapEquivalentCard(int seat, int card, int winningCard) override;
    int OverrideChosenCard(int seat, int card, int& index, int winningCard) override;
    // The group gets through: every opponent behind the acting seat may still hold it.
    bool SeatsBehindHoldGroup(int group) override;
    bool ChooseTrumpForGroup(int group) { return SeatsBehindHoldGroup(group); }
    bool SignalReWithTrump(int seat) override;
    bool GuardDiamondAce(int seat, int w);
    bool DiscardByProbability(int seat) override;
    bool PartnerLeadsSingleton(int seat);
    bool TrySchafDiscards(int seat);
    bool LeadCalledSuit(int seat);
    bool CanWinWith(int seat, int w);
    bool PlayTopSuitTrump(int seat, int w);
    bool HoldsClassPair(int seat, int card) const;
    bool IsSeatUncommitted(int seat) const;
    int CalledAceBonus(int seat) const;
    int CardClassForKind(int card) const override;
    int CardOfRuleTrumpSuit(int rank) const { return NormalTrumpSuit() * 8 + rank; }

    // ---- Phase dispatch ----
    bool PlayOpeningPhaseSchaf(int seat);
    bool PlayMiddlePhaseSchaf(int seat);
    bool PlayEndPhaseSchaf(int seat);

    // ---- Beg and games without a declarer (schaf_player.beg.cpp) ----
    struct TrumpChanceRecord {
        int16_t below[kHandPlaces];
        int16_t above[kHandPlaces];
        int16_t count;
        int16_t first;
    };
    int RateCardInClass(int seat, int card) const;
    int RateCardInClass2(int seat, int card) const;
    int MinClassValue(int seat, int group) const;
    int CountClassAfterSeat(int seat, int group) const;
    void RateTrumpCards(int seat, TrumpChanceRecord& record) const;
    bool CheckClassValues(int seat, bool flag, const TrumpChanceRecord& record);
    bool DiscardUnlikelySingleton(int seat, const float chances[kGroupCount]);
    bool PickClassByChance(int seat, const float chances[kGroupCount], const int indices[kGroupCount]);
    bool EvaluateHandChances(int seat, int group, int card);
    bool PlayLowestInClass(int seat, int group, int card);
    int ClassValue(int seat, int group) const;
    int SumClassValues(int seat) const;
    float ClassWinChance(int seat, int group, int& index, const TrumpChanceRecord& record) const;
    bool ChooseByChances(int seat);
    bool PlayOnLead(int seat, int led);
    bool BestClassToLead(int seat, int rank);
    bool DiscardAvoidingTricks(int seat, int w);
    bool PlayWithoutDeclarer(int seat);
    bool RateCardInClass3(int seat, int card);
    bool PlayBegDeclarerCard(int seat);
    bool PlayBegOpponentCard(int seat);
    bool BegDeclarerLead(int seat);
    bool BegOpponentLead(int seat);
    bool BegOpponentFollow(int seat, int led);
    bool BegOpponentDiscard(int seat, int w);

    // ---- The called game (schaf_player.called.cpp) ----
    bool PlayDuringPartnerSearch(int seat);
    bool LeadInCalledGame();
    bool LeadSimpleSchaf();
    bool PlayByTrickPoints(int seat, int card);
    bool TrumpStrategy(int seat, int card, bool flag);
    bool TrumpStrategy2(int seat, int card, bool flag);
    bool FollowSuitSchaf(int led);
    bool ReactToLead(int led, int w);
    bool PlayHighTrumpSchaf(int led, int w);
    bool FollowStrongSchaf(int led, int w);
    bool PlayVoidLate(int w);

    // ---- Answering a trump lead, playing when void (schaf_player.void.cpp) ----
    bool AnswerTrumpLead(int led);
    bool AnswerTrumpBeforeOpponent(int w);
    bool AnswerTrumpAsLast(int w);
    bool AnswerTrumpForPartner(int w, bool flag);
    bool PlayWhenVoid(int w);
    bool DecideRuff(int w, bool hasTrump, int value, int position);
    bool ThrowOffWhenVoid(int w);

    // ---- Solos (schaf_player.solo.cpp) ----
    bool PlaySoloDeclarerCard(int seat);
    bool PlaySoloDeclarerEnd(int seat);
    bool PlaySoloOpponentCard(int seat);
    bool SoloDeclarerLead();
    bool SoloDeclarerLeadLate();
    bool SoloDeclarerFollow(int w);
    bool SoloDeclarerFollowLate(int w);
    bool SoloDeclarerDiscard(int w);
    bool SoloDeclarerDiscardLate(int w);
    bool SoloOpponentLead();
    bool SoloOpponentFollow(int led);

private:
    static void SortBegHand(uint8_t* cards, int capacity, bool standardSuitOrder);
    // Shared rules of the card play in the form the Schafkopf chains ask for them.
    bool TopTrumpScore(int seat, bool flag, bool low);   // 27
    bool LeadPointValueCard(int seat);                   // 35
    bool PlayForPartnerTrump(int seat, int points, int position);
    int SupersauOrSauCard(int seat, int group) const { return HighestPossibleCard(seat, group); }
    // Trial choice: the card the rule would play, with its place and reason; no card when it plays none.
    struct Probe {
        int card = kNoCard, index = -1, reason = 0;
        explicit operator bool() const { return IsCard(card); }
    };
    template <class Rule>
    Probe ProbeRule(int seat, Rule rule) {
        Probe probe;
        BeginCardChoice();
        if (rule()) {
            probe.card = block_.trickCards[seat];
            probe.index = live_.proposedIndex;
            probe.reason = live_.proposedReason;
        }
        EndCardChoice(seat);
        return probe;
    }
    bool PlayProbe(int seat, const Probe& probe) { return probe && PlayCard(seat, probe.index, probe.reason); }
    // The routine split: the seat leads, follows the group led, or cannot follow.
    template <class Lead, class Follow, class Void>
    bool SplitRoutine(int seat, Lead lead, Follow follow, Void discard) {
        if (seat == block_.trickLeader)
            return lead();
        if (HoldsLedGroup(seat))
            return follow(LeaderCard());
        return discard(WinningCardSoFar());
    }
    bool PlayIndexChecked(int seat, int index, int reason);
    bool PlayCardChecked(int seat, int card, int reason);
    int TrumpsOf(int seat) const { return TrumpCount(seat); }
    int CardsLeft(int seat) const { return CountHandCards(seat, kSchafHand); }
    int HandAt(int seat, int place) const;   // place 1 is the first card of the sorted hand
    int LowestOfGroup(int seat, int group) const;
    int SecondLowestOfGroup(int seat, int group) const;
    int HighestOfGroup(int seat, int group) const;
    int CountOfGroup(int seat, int group) const;
    // The seat's cards of the group, the weakest first; answers their count.
    int GroupCards(int seat, int group, int out[kHandPlaces]) const;
    // Outstanding: neither seen nor in the seat's hand.
    bool IsOutstanding(int seat, int card) const;
    int OutstandingAbove(int seat, int card) const;
    int OutstandingBelow(int seat, int card) const;
    int SideAdjust(int rating, int open, bool suitSolo, bool forced, bool leads) const;
    int SuitSoloTieBreak(const SeatRecord& record, int rating) const;
    int StandingCount(const SeatRecord& record, int seat);
    int StyleLevel(const SeatRecord& record) const { return (record.styleCode - 1) % 5 < 0 ? 0 : (record.styleCode - 1) % 5; }
    bool IsStrong(int seat) const { return SeatStyle(seat) > 5; }

    SchafSettings* schafRules_ = nullptr;
};

// The beg's rank of a card within its suit: 0 for the seven up to 7 for the ace.
constexpr int BegRank(int card) {
    constexpr int kByRankCode[8] = {7, 0, 1, 2, 4, 5, 6, 3};
    return kByRankCode[RankCodeOf(card)];
}

// The rank of a card from 1 (the seven) to 8 (the ace), the order in which the rules scan ranks.
constexpr int ScanRank(int card) { return ((card - 1) & 7) + 1; }

// The suit the game of a kind is played with: the kinds without a trump suit have none.
constexpr int SchafTrumpSuit(int suit, GameKind kind) {
    switch (KindOf(kind)) {
    case kCalledGame: case kPureSuitSolo: case kSuitSolo: case kSuitJacksSolo: case kSuitQueensSolo:
    case kPartnerCardsAlone: case kSie:
        return suit >= kDiamonds && suit <= kClubs ? suit : int(kDiamonds);
    default: return kNoTrumpSuit;
    }
}
