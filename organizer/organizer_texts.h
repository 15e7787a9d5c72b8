#pragma once
// The organizer's messages: indexes of string list 1501 (strings 1600 + index).

inline constexpr int kIndexPlayerLeftServer = 102;  // "Mr./Ms ^1 has ended the Server connection."
inline constexpr int kIndexServerEnded = 103;       // "The Server is ended. ..."
inline constexpr int kIndexDayNotComplete = 105;  // "A change of game day is not possible. ..."
inline constexpr int kIndexDayChanging = 106;     // "The game day is changing. ..."
inline constexpr int kIndexNoPairing = 108;       // "Sorry, I don't have a new pairing for you!"
inline constexpr int kIndexTallyRunning = 131;    // "Game Day now being change on the Server. ..."
inline constexpr int kIndexQualificationStarts = 132;
inline constexpr int kIndexCupWinner = 133;     // "The Cup winner has been determined."
inline constexpr int kIndexLeagueWinner = 134;  // "The league winner has been determined."
inline constexpr int kIndexNoLiveQualifier = 154;
inline constexpr int kIndexTableEndedByDayChange = 172;
inline constexpr int kIndexNoPairingChampionship = 174;
inline constexpr int kIndexEndGameForTournament = 176;  // "For tournament play, you must first end ..."
inline constexpr int kIndexSettingsCorrected =
    180;                                    // "... were out of range and have been corrected: ^1."
inline constexpr int kIndexNoMemory = 181;  // "There is not enough memory for ..."
