#pragma once
// The table window's buttons as the program tests press them, by their ids in
// the table dialog's script.

inline constexpr int kContinue = 100;
inline constexpr int kPass = 101;
inline constexpr int kReady = 109;
inline constexpr int kContinueLater = 110;
inline constexpr int kNo = 111;
inline constexpr int kPutAway = 115;
inline constexpr int kNewDeal = 116;
