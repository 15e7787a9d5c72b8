#pragma once
// The table by which a computer seat judges its hand as a suit game in one
// trump suit, for its bid and its declaration: a class (8 best, 16, 24, 32
// a last resort, 0 not playable) with the engine kind flags of the game it
// would play (1 suit game, 9 suit hand, 25 with Schneider announced; a hand
// strong enough plays a grand: 2, 10, 26, 122), or the minimum bid, 18 and
// no more.

struct SuitGameFacts {
    int trumps = 0;  // t: the jacks and the cards of the suit
    int jacks = 0, aces = 0, tens = 0, queens = 0, kings = 0;
    int level = 1;            // 1 to 4, from the seat's style
    bool leads = false;       // the seat leads the first trick
    int drawRounds = 0;       // R: the trump rounds the seat can draw
    int summary0 = 0;         // S0, S1: the sums of the seat's suit summaries
    int summary1 = 0;
    bool twelveCards = false; // the skat is in the hand
    bool declaring = false;   // the choice is made at the declaration
    bool biddingOption = false;
    bool styleAbove10 = false, styleAbove15 = false;
    int suitsHeld = 0;        // side suits with cards
    int sideCounts[3] = {};   // the cards of each side suit
    bool clubJack = false, spadeJack = false, heartJack = false, diamondJack = false;
    bool trumpAce = false, trumpTen = false, trumpKing = false;
};

struct SuitGameVerdict {
    int flags = 0;
    int playClass = 0;
    bool minimum = false;         // bid 18 and no more
    bool diamondsTrump = false;   // the minimum of a ten-card hand names diamonds
    bool operator==(const SuitGameVerdict&) const = default;
};

SuitGameVerdict EvaluateSuitGame(const SuitGameFacts& facts);
