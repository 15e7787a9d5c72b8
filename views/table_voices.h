#pragma once
// The words of the Skat and Schafkopf tables: the sound events their seats
// speak, named in one place so that the tables play them and the sound
// library can be checked to hold a sample for each of them.

namespace skat_voices {

inline constexpr int kVoiceBidBase = 1000;  // + the value bid
inline constexpr int kVoiceRemark = 1514;   // the human let a good hand go
inline constexpr int kVoiceHold = 1516;
inline constexpr int kVoicePass = 1517;
// A pass from the organizer, or the last seat's when nobody bid.
inline constexpr int kVoiceLastPass = 1549;
inline constexpr int kVoiceMisplayComputer = 1502;
inline constexpr int kVoiceMisplayHuman = 1515;
inline constexpr int kVoiceGivesUp = 1565;   // the declarer has overbid
inline constexpr int kVoiceBigTrick = 1506;  // a side catches up with one trick
inline constexpr int kVoiceCardPlayed = 1503;  // a card laid on the trick
inline constexpr int kVoiceNewDeal = 1507;     // now and then when the next game is asked for
// The declaration as the declarer says it.
inline constexpr int kVoiceSuitGame = 1518;  // + the trump suit 0-3
inline constexpr int kVoiceHand = 1522;
inline constexpr int kVoiceSchneider = 1523;
inline constexpr int kVoiceSchwarz = 1524;
inline constexpr int kVoiceOuvert = 1525;
inline constexpr int kVoiceNull = 1526;  // + the null variant 0-3
inline constexpr int kVoiceContra = 1530;
inline constexpr int kVoiceRe = 1531;
inline constexpr int kVoiceGrand = 1532;
inline constexpr int kVoiceRamsch = 1533;  // said by nobody in particular

}  // namespace skat_voices

namespace schaf_voices {

// The calling round.
inline constexpr int kSoundPlay = 1700;
inline constexpr int kSoundPass = 1701;
inline constexpr int kSoundAfterCaller = 1702;
inline constexpr int kSoundGood = 1703;
inline constexpr int kSoundPot = 1782;
inline constexpr int kSoundYes = 1640;
inline constexpr int kSoundNo = 1641;
// Announcements during play.
inline constexpr int kSoundContra = 1530;
inline constexpr int kSoundRe = 1531;
inline constexpr int kSoundSupra = 1784;
inline constexpr int kSoundResupra = 1786;
// A card that did not follow, under the rule that it loses the game.
inline constexpr int kSoundMisplayOpponent = 1502;
inline constexpr int kSoundMisplayDeclarer = 1515;

}  // namespace schaf_voices
