#pragma once
// The items of the table window (dialog 1506) and the table's own commands,
// which use the same numbers.

inline constexpr int kItemContinue = 100;         // ends the first reservation round
inline constexpr int kItemPass = 101;
inline constexpr int kItemReservation = 102;
inline constexpr int kItemFirstRoundAnchor = 103;
inline constexpr int kItemGameQuestionAnchor = 104;
inline constexpr int kItemDiamonds = 105;         // to 108 Clubs: the trump suit of a chosen game
inline constexpr int kItemClubs = 108;
inline constexpr int kItemReady = 109;
inline constexpr int kItemContinueLater = 110;    // ends the later rounds and the card exchange
inline constexpr int kItemNo = 111;
inline constexpr int kItemYes = 112;
inline constexpr int kItemLaterRoundAnchor = 113;
inline constexpr int kItemBegin = 114;
inline constexpr int kItemPutAway = 115;
inline constexpr int kItemNewDeal = 116;
inline constexpr int kItemGameCombo = 117;

// Commands of the table that no item carries.
inline constexpr int kCommandLastTrickFirst = 120;  // 120 to 123: the Last Trick window
inline constexpr int kCommandBubbleFirst = 124;     // 124 to 127: the bubble of seat 0 to 3
// What an item that no command handles maps to: four blanks.
inline constexpr int kNoCommand = 0x20202020;

// The table phases.
inline constexpr int kPhaseWaiting = 0;
inline constexpr int kPhaseDealt = 1;          // the first reservation round
inline constexpr int kPhaseBidding = 2;        // a further question to the human
inline constexpr int kPhasePlay = 3;
inline constexpr int kPhaseGameOver = 4;
inline constexpr int kPhaseExchange = 6;       // the human gives cards back
inline constexpr int kPhaseReception = 7;
inline constexpr int kPhaseDealing = 8;        // the dealing show runs
inline constexpr int kPhaseLocked = 9;         // the reception with its buttons disabled
inline constexpr int kPhaseSeriesOver = 10;

// No game runs at the table: none dealt yet, one over, or the deal being shown.
constexpr bool IsBetweenGames(int phase) {
    return phase == kPhaseWaiting || phase == kPhaseGameOver || phase == 5 || phase == kPhaseDealing ||
           phase == kPhaseSeriesOver;
}

// Hit codes of the table: 1 to the hand size a hand place (1-based), 13 and
// up an exchange place, then the table areas.
inline constexpr int kHitTableCentre = 100;
inline constexpr int kHitSeatArea = 101;   // 101 to 104: seats 0 to 3
inline constexpr int kHitSeatPlate = 106;  // 106 to 109: seats 0 to 3

// Menu commands the table views enable, check or carry out.
inline constexpr int kMenuSettings = 1103;
inline constexpr int kMenuSuggestion = 1201;
inline constexpr int kMenuSuperSmallCards = 1202;
inline constexpr int kMenuShowRuleNotes = 1203;
inline constexpr int kMenuNewDeal = 1204;
inline constexpr int kMenuOldGameAgain = 1205;
inline constexpr int kMenuGiveUp = 1206;
inline constexpr int kMenuNextPairing = 1207;
inline constexpr int kMenuNextGameDay = 1208;
inline constexpr int kMenuGoToReception = 1209;
inline constexpr int kMenuMealBreak = 1210;
inline constexpr int kMenuContra = 1301;        // 1301 to 1306: Contra, Re, No 90, No 60, No 30, Schwarz
inline constexpr int kMenuSchwarz = 1306;
inline constexpr int kMenuSow = 1308;
inline constexpr int kMenuSuperSow = 1309;
inline constexpr int kMenuPlayRating = 1402;
inline constexpr int kMenuLastTrick = 1403;
inline constexpr int kMenuCardsPlayed = 1404;
inline constexpr int kMenuScore = 1405;
inline constexpr int kMenuManualDeal = 1406;
inline constexpr int kMenuSelectionHints = 1407;
inline constexpr int kMenuOpenCardsFirst = 1412;  // 1412 to 1414: players 1 to 3
inline constexpr int kMenuOpenCardsLast = 1414;
inline constexpr int kMenuSortFirst = 1601;       // 1601 to 1624: the Sort menu
inline constexpr int kMenuSortLast = 1624;
