#pragma once
// The vocabulary in which the engine, the sessions and the views talk about
// cards, seats and games.
//
// A card is one byte: suit * 8 + play rank + 1, giving 1 to 32. Suits: 0
// diamonds, 1 hearts, 2 spades, 3 clubs. Play ranks: 0 seven, 1 eight, 2 nine,
// 3 jack, 4 queen, 5 king, 6 ten, 7 ace, so within a suit the codes rise with
// the strength of a plain card. 0 is no card, 33 a face-down place.
//
// The rank code (card & 7) orders ranks differently and keys every rank list,
// rank mask and trump-rank list: 0 ace, 1 seven, 2 eight, 3 nine, 4 jack,
// 5 queen, 6 king, 7 ten.
//
// A rank mask is a 16-bit word with two bits per suit (diamonds in bits 0-1 up
// to clubs in bits 6-7): the first copy of a card sets the lower bit of its
// suit, the second copy the higher one.

#include <bit>
#include <cstdint>

inline constexpr int kNoCard = 0;
inline constexpr int kFaceDownCard = 33;
inline constexpr int kUsedPlanCard = 255;  // a spent entry in a list of planned cards
inline constexpr int kNoSeat = -1;

enum Suit : int { kDiamonds = 0, kHearts = 1, kSpades = 2, kClubs = 3 };
inline constexpr int kNoTrumpSuit = 4;  // the trump suit of the kinds without one
inline constexpr int kTrumpGroup = 4;   // CardGroup of every trump
inline constexpr int kGroupCount = 5;

// Rank codes (card & 7).
enum RankCode : int {
    kRankAce = 0, kRankSeven = 1, kRankEight = 2, kRankNine = 3,
    kRankJack = 4, kRankQueen = 5, kRankKing = 6, kRankTen = 7,
};

// Cards the engine names directly.
inline constexpr int kDiamondNine = 3;
inline constexpr int kDiamondJack = 4;
inline constexpr int kDiamondQueen = 5;
inline constexpr int kDiamondKing = 6;
inline constexpr int kDiamondTen = 7;
inline constexpr int kDiamondAce = 8;  // the fox, and the sow once announced
inline constexpr int kHeartQueen = 13;
inline constexpr int kHeartTen = 15;   // the Dulle
inline constexpr int kSpadeQueen = 21;
inline constexpr int kClubJack = 28;   // Charlie
inline constexpr int kClubQueen = 29;
inline constexpr int kClubKing = 30;

constexpr bool IsCard(int card) { return card >= 1 && card <= 32; }
constexpr bool IsSeat(int seat) { return seat >= 0 && seat <= 3; }
constexpr int SuitOf(int card) { return (card - 1) >> 3; }
constexpr int RankCodeOf(int card) { return card & 7; }
// The card of a suit with a rank code.
constexpr int CardOfRank(int suit, int rankCode) { return suit * 8 + (rankCode == 0 ? 8 : rankCode); }
constexpr int AceOf(int suit) { return suit * 8 + 8; }

// Points by rank code: ace 11, ten 10, king 4, queen 3, jack 2, others 0.
constexpr int CardPoints(int card) {
    constexpr int kPoints[8] = {11, 0, 0, 0, 2, 3, 4, 10};
    return IsCard(card) ? kPoints[RankCodeOf(card)] : 0;
}

// Play order to the picture order of the card-face libraries (seven, eight,
// nine, ten, jack, queen, king, ace): jack, queen and king move up one, the ten
// down three. One direction only.
constexpr int MapCardRankOrder(int card) {
    const int rank = RankCodeOf(card);
    if (rank >= kRankJack && rank <= kRankKing)
        return card + 1;
    if (rank == kRankTen)
        return card - 3;
    return card;
}

// GameKind: a bit mask; only the bits under kKindMask name the kind, the others
// are flags carried beside it.
using GameKind = int32_t;
inline constexpr GameKind kNoGameKind = 0;
inline constexpr GameKind kNormalGame = 1;
inline constexpr GameKind kPureSuitSolo = 2;
inline constexpr GameKind kSuitSolo = 4;
inline constexpr GameKind kJacksSolo = 8;
inline constexpr GameKind kQueensSolo = 16;
inline constexpr GameKind kSuitJacksSolo = 32;
inline constexpr GameKind kSuitQueensSolo = 64;
inline constexpr GameKind kAceSolo = 128;
inline constexpr GameKind kJacksKingsSolo = 256;
inline constexpr GameKind kQueensJacksSolo = 512;
inline constexpr GameKind kJacksQueensSolo = 1024;
inline constexpr GameKind kKingsSolo = 2048;
inline constexpr GameKind kQueensJacksKingsSolo = 4096;
inline constexpr GameKind kMarriage = 8192;
inline constexpr GameKind kSisterGameKind = 0x20000;
inline constexpr GameKind kKindMask = 0x23fff;
inline constexpr GameKind kRequiredSoloFlag = 0x4000;
inline constexpr GameKind kCardExchangeFlag = 0x8000;
inline constexpr GameKind kThrowInFlag = 0x10000;

constexpr GameKind KindOf(GameKind kind) { return kind & kKindMask; }

// The Doppelkopf kinds whose trump suit's plain cards are trumps.
constexpr bool KindHasTrumpSuit(GameKind kind) {
    switch (KindOf(kind)) {
    case kNormalGame: case kPureSuitSolo: case kSuitSolo: case kSuitJacksSolo:
    case kSuitQueensSolo: case kMarriage: case kSisterGameKind: return true;
    default: return false;
    }
}

// The trump suit a Doppelkopf game is played with, whatever suit the wish
// that chose it carries: the normal game and the marriage play diamonds (the
// marriage's candidate in the hand rating names no suit), the kinds without a
// trump suit play none, so that no suit's plain cards become trumps, and a
// suited solo keeps its suit (diamonds, like the normal game, when it names
// none). No game chosen yet, and the sister games' kind, keep what they have.
constexpr int TrumpSuitOfGame(int trumpSuit, GameKind kind) {
    switch (KindOf(kind)) {
    case kNormalGame: case kMarriage: return kDiamonds;
    case kPureSuitSolo: case kSuitSolo: case kSuitJacksSolo: case kSuitQueensSolo:
        return trumpSuit >= kDiamonds && trumpSuit <= kClubs ? trumpSuit : int(kDiamonds);
    case kJacksSolo: case kQueensSolo: case kAceSolo: case kJacksKingsSolo: case kQueensJacksSolo:
    case kJacksQueensSolo: case kKingsSolo: case kQueensJacksKingsSolo:
        return kNoTrumpSuit;
    default: return trumpSuit;
    }
}

// Rank masks.
constexpr int SuitMaskBits(int suit) { return 3 << (2 * suit); }
constexpr int16_t AddCopyToMask(int16_t mask, int suit) {
    const int low = 1 << (2 * suit);
    return int16_t((mask & low) ? (mask | (low << 1)) : (mask | low));
}
// Both copies set: the higher bit goes; otherwise the suit is cleared.
constexpr int16_t RemoveCopyFromMask(int16_t mask, int suit) {
    const int both = SuitMaskBits(suit);
    if ((mask & both) == both)
        return int16_t(mask & ~(both & (both << 1)));
    return int16_t(mask & ~both);
}
// The set bits of a 16-bit mask, counted inline: the card masks are asked
// this very often, and the library's count is a call where the processor
// is not known to count bits itself.
constexpr int CountBits16(unsigned mask) {
    unsigned v = mask & 0xFFFFu;
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return int((v + (v >> 8)) & 0x1Fu);
}
static_assert(CountBits16(0xFFFFu) == 16 && CountBits16(0x8001u) == 2 && CountBits16(0) == 0);

constexpr int CopiesInMask(int16_t mask, int suit) {
    const unsigned bits = (unsigned(uint16_t(mask)) >> (2 * suit)) & 3u;
    return int((bits & 1u) + (bits >> 1));
}

// Clears mask and n, then adds every card of the rank among the first count places.
void CollectRankMask(const uint8_t* cards, int count, int rankCode, int16_t& mask, int16_t& n);
