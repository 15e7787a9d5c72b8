#pragma once
// The vocabulary of the Skat game: its three card orders, the seats of a
// three-player ring, the bid ladder with its one-byte form, and the game code
// in which a declared game travels between the session, the organizer and the
// views.
//
// A card is suit * 8 + position (1 to 8, stored with low bits 0 for 8):
//   session order   7 8 9 10 jack queen king ace   (deck, hands, null games)
//   analysis order  7 8 9 queen king 10 ace jack   (trump games: a jack sits
//                   on position 8, so the four jacks are 8, 16, 24, 32)
//   engine order    7 8 9 jack queen king 10 ace   (the engine's CardCode)
// 0 is no card in every order.

#include <cstdint>
#include <span>

// ---- Seats ----
inline constexpr int kSkatSeats = 3;
constexpr bool IsSkatSeat(int seat) { return seat >= 0 && seat < kSkatSeats; }
constexpr int NextSeatOfThree(int seat) { return seat == 2 ? 0 : seat + 1; }
constexpr int PrevSeatOfThree(int seat) { return seat == 0 ? 2 : seat - 1; }

// ---- Cards ----
inline constexpr int kSkatDeckSize = 32;
inline constexpr int kSkatHandSize = 10;
inline constexpr int kEmptyPlace = 33;  // a deck place without a card

constexpr int SkatSuitOf(int card) { return (card - 1) / 8; }
constexpr int LowBits(int card) { return card & 7; }

// Analysis order: jacks have low bits 0, queens 4, kings 5, tens 6, aces 7.
inline constexpr int kAnalysisJack = 0;
inline constexpr int kAnalysisQueen = 4;
inline constexpr int kAnalysisKing = 5;
inline constexpr int kAnalysisTen = 6;
inline constexpr int kAnalysisAce = 7;
constexpr bool IsAnalysisJack(int card) { return card != 0 && LowBits(card) == kAnalysisJack; }
constexpr int AnalysisJackOf(int suit) { return suit * 8 + 8; }

// Session order: tens have low bits 4, jacks 5, queens 6, kings 7, aces 0.
inline constexpr int kSessionTen = 4;
inline constexpr int kSessionJack = 5;
constexpr bool IsSessionJack(int card) { return card != 0 && LowBits(card) == kSessionJack; }

int ToAnalysisCard(int sessionCard);
int FromAnalysisCard(int analysisCard);
int AnalysisToEngineCard(int analysisCard);
int EngineToAnalysisCard(int engineCard);
int SessionToEngineCard(int sessionCard);
int EngineToSessionCard(int engineCard);

// Card points of a card in analysis order: jack 2, queen 3, king 4, ten 10, ace 11.
int AnalysisCardPoints(int card);
// The same for a card in session order.
int SessionCardPoints(int card);

// ---- Bid ladder ----
inline constexpr int kNoBid = 17;  // nobody has bid; the first real bid is 18
inline constexpr int kLowestBid = 18;
inline constexpr int kMaxLadderEntries = 67;

struct BidLadder {
    int16_t values[kMaxLadderEntries] = {};
    int count = -1;  // -1 until a ladder is chosen
    std::span<const int16_t> Values() const { return {values, size_t(count < 0 ? 0 : count)}; }
    // The first value above bid, or 0 past the top.
    int NextAbove(int bid) const;
};

// The ladder for a grand-ouvert value of 24, 30 or 36. Any other value gives
// false and leaves the ladder as it was, so a ladder in use is never emptied.
bool LoadBidLadder(BidLadder& ladder, int grandOuvertValue);
extern BidLadder gSkatBidLadder;

// A bid in one byte: the three top values are coded 253 to 255, and read back
// by the grand-ouvert value in effect.
int EncodeBidValue(int value);
int DecodeBidValue(int byte, int grandOuvertValue);

// ---- Declarations ----
// Game flags of a hand record.
inline constexpr int kFlagSuit = 1;
inline constexpr int kFlagGrand = 2;
inline constexpr int kFlagNullPlayable = 4;
inline constexpr int kFlagHand = 8;
inline constexpr int kFlagSchneider = 16;
inline constexpr int kFlagSchwarz = 32;
inline constexpr int kFlagOuvert = 64;
inline constexpr int kFlagNull = 128;

// Null variants.
inline constexpr int kNullPlain = 0;
inline constexpr int kNullHand = 1;
inline constexpr int kNullOuvert = 2;
inline constexpr int kNullOuvertHand = 3;

inline constexpr int kGrandTrumpSuit = 5;  // the trump-suit byte of a grand

// Play kinds (the game family).
inline constexpr int kFamilyNull = 0;
inline constexpr int kFamilyGrand = 1;
inline constexpr int kFamilySuit = 2;
inline constexpr int kFamilyRamsch = 3;
inline constexpr int kFamilyNone = 255;  // no game declared yet, or none found

// Game code bits.
inline constexpr int kCodeSuitBits = 0x000F;  // 1 diamonds, 2 hearts, 4 spades, 8 clubs
inline constexpr int kCodeGrand = 0x0010;
inline constexpr int kCodeHand = 0x0020;
inline constexpr int kCodeSchneider = 0x0040;
inline constexpr int kCodeSchwarz = 0x0080;
inline constexpr int kCodeOuvert = 0x0100;
inline constexpr int kCodeNull = 0x0200;
inline constexpr int kCodeNullHand = 0x0400;
inline constexpr int kCodeNullOuvert = 0x0800;
inline constexpr int kCodeNullOuvertHand = 0x1000;
inline constexpr int kCodeAllPassed = 0x2000;
inline constexpr int kCodeRamsch = 0x4000;
inline constexpr int kCodeNullBits = kCodeNull | kCodeNullHand | kCodeNullOuvert | kCodeNullOuvertHand;

struct Declaration {
    int flags = 0;
    int nullVariant = kNullPlain;
    int trumpSuit = kGrandTrumpSuit;
};

int GameCodeFromDeclaration(int flags, int nullVariant, int trumpSuit, bool hand);
Declaration DeclarationFromGameCode(int code);
int GameFamilyFromFlags(int flags);
// The declarer plays with his cards open: ouvert, Null Ouvert or Null Ouvert Hand.
constexpr bool IsOpenCode(int code) { return (code & (kCodeOuvert | kCodeNullOuvert | kCodeNullOuvertHand)) != 0; }
// A game played without taking up the skat: hand, null hand or null ouvert hand.
constexpr bool IsHandCode(int code) { return (code & (kCodeHand | kCodeNullHand | kCodeNullOuvertHand)) != 0; }
// The trump suit a code names (0 to 3), or -1.
int TrumpSuitOfCode(int code);
