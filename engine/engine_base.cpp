/*
 * Keeps the state that the card strategies work on, prepares it for a new engine and for each
 * deal, and checks it for consistency. The state has two halves: block_ is the part written to and
 * read from a saved game as raw bytes, while live_ holds what belongs to the running object, such
 * as the rules pointer, the history handles and the stack of nested card choices. InitEngine sets
 * both up and obtains the histories, and ResetForDeal then clears them for a deal. A trial choice
 * of a card is bracketed by BeginCardChoice and EndCardChoice. BlockIsSound tests ranges first, so
 * that the deeper checks can use the block's values as indexes.
 */
#include "engine/engine_base.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <tuple>

#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/handles.h"

namespace {

// Start values of one seat's signal record, copied whole by ResetForDeal. Even words start at -1
// and odd ones at 0, except word 22, which also starts at 0. The words that BlockIsSound tests as
// cards have to start at 0, because it refuses -1 there.
constexpr int16_t kStartSignalRecord[26] = {-1, 0, -1, 0, -1, 0, -1, 0, -1, 0,
                                            -1, 0, -1, 0, -1, 0, -1, 0, -1, 0,
                                            -1, 0, 0, 0, -1, 0};

// The values are assigned by position, so they depend on the field order of SignalWords. The
// fourth and fifth are seats and need kNoSeat, as 0 would name seat 0.
void SetStartSignals(SignalWords& signals) {
    signals = {0, 0, 0, kNoSeat, kNoSeat, 0, 0};
}

// The masks and counts of the five recorded ranks, in one pass over the cards.
void CollectRankMasks(const uint8_t* cards, int count, int16_t masks[5], int16_t counts[5]) {
    // Built at compile time: recorded ranks map to their place in the five arrays, the other rank
    // codes to a negative number that the loop skips.
    constexpr auto kIndexOfRank = [] {
        std::array<int8_t, 8> index{};
        for (int rank = 0; rank < 8; ++rank)
            index[size_t(rank)] = int8_t(RecordRankIndex(rank));
        return index;
    }();
    // The function clears its outputs itself; StateIsOk passes arrays it has not initialised.
    std::fill(masks, masks + 5, int16_t(0));
    std::fill(counts, counts + 5, int16_t(0));
    for (int i = 0; i < count; ++i) {
        // An empty place must be dropped before its rank is looked up: 0 & 7 is the ace's code,
        // and SuitOf(0) is -1, which would make a negative shift in the mask.
        if (cards[i] == 0)
            continue;
        const int index = kIndexOfRank[size_t(RankCodeOf(cards[i]))];
        if (index < 0)
            continue;
        ++counts[index];
        // The mask holds at most two copies per suit while the count keeps rising, so the two
        // agree only as long as a card occurs no more than twice.
        masks[index] = AddCopyToMask(masks[index], SuitOf(cards[i]));
    }
}

}  // namespace

void CollectRankMask(const uint8_t* cards, int count, int rankCode, int16_t& mask, int16_t& n) {
    mask = 0;
    n = 0;
    for (int i = 0; i < count; ++i) {
        // The test for 0 matters when aces are collected, since an empty place has rank code 0 as
        // well.
        if (cards[i] == 0 || RankCodeOf(cards[i]) != rankCode)
            continue;
        ++n;
        mask = AddCopyToMask(mask, SuitOf(cards[i]));
    }
}

// Zero is a real seat, so these words need kNoSeat even before InitEngine has run.
EngineBase::EngineBase() {
    live_.sauSeat = kNoSeat;
    live_.supersauSeat = kNoSeat;
}

// The rule libraries are freed before, by the owner (EngineDeleter): here
// only this level's body of FreeRuleLibraries would run.
EngineBase::~EngineBase() {
    // The handles come from InitEngine and are owned by this object alone; a seat for which no
    // memory was found holds null. The loop takes each by reference so that the null is written
    // back.
    for (void*& block : live_.historyBlocks) {
        if (block != nullptr)
            DisposeHandle(block);
        block = nullptr;
    }
}

// ---- Rules switches ----

bool EngineBase::RuleSwitch(int16_t DokoSettings::*field, bool lowByte) const {
    // Until a rules record is attached, every switch read through here is off.
    if (live_.rules == nullptr)
        return false;
    const int16_t word = live_.rules->*field;
    // Which form a switch uses is part of its meaning: for the word 0x0100 the low byte is 0, so a
    // low-byte switch is off and a whole-word switch on. Changing the flag in one of the callers
    // below changes how such a stored value is read.
    return lowByte ? (word & 0xFF) != 0 : word != 0;
}

bool EngineBase::WithoutNines() const { return RuleSwitch(&DokoSettings::withoutNines, false); }
bool EngineBase::WithRequiredSolo() const { return RuleSwitch(&DokoSettings::requiredSolo, true); }
// Returns the stored number as it is, whether or not the required-solo switch is on.
int EngineBase::RequiredSoloCount() const {
    return live_.rules != nullptr ? live_.rules->requiredSoloCount : 0;
}
bool EngineBase::ScoresClubJackCaught() const {
    return RuleSwitch(&DokoSettings::scoresClubJackCaught, true);
}
bool EngineBase::ScoresFoxCaught() const { return RuleSwitch(&DokoSettings::scoresFoxCaught, true); }
bool EngineBase::SecondHeartTenHigh() const {
    return RuleSwitch(&DokoSettings::secondHeartTenHigh, true);
}
bool EngineBase::ScoresClubJackLastTrick() const {
    return RuleSwitch(&DokoSettings::scoresClubJackLastTrick, true);
}
bool EngineBase::ScoresFoxLastTrick() const {
    return RuleSwitch(&DokoSettings::scoresFoxLastTrick, true);
}
bool EngineBase::SoloistLeads() const { return RuleSwitch(&DokoSettings::soloistLeads, false); }
bool EngineBase::SauAllowed() const { return RuleSwitch(&DokoSettings::sowAllowed, false); }
bool EngineBase::SupersauAllowed() const { return RuleSwitch(&DokoSettings::superSowAllowed, false); }

// The rules record bounds the super-sow card by the diamond ace.
static_assert(kSuperSowCardLimit == kDiamondAce);

int EngineBase::SuperSowCard() const {
    // The record comes from the profile; a code outside the deck must never
    // reach the mask arithmetic.
    if (live_.rules == nullptr || !IsCard(live_.rules->superSowCard))
        return kNoCard;
    // From here the code lies between 1 and 32. A code like 40 would give suit 4 and shift a mask
    // by 8, past the two club bits.
    return live_.rules->superSowCard;
}

// ---- Styles ----

bool EngineBase::ActingStyleAbove5() const { return SeatStyle(block_.actingSeat) > 5; }
bool EngineBase::ActingStyleAbove10() const { return SeatStyle(block_.actingSeat) > 10; }
// The style comes from the record passed in, so the answer does not depend on which seat is
// acting.
bool EngineBase::RecordStyleAbove10(const SeatRecord& record) const { return record.styleCode > 10; }
bool EngineBase::ActingStyleAbove15() const { return SeatStyle(block_.actingSeat) > 15; }
bool EngineBase::RecordStyleAbove15(const SeatRecord& record) const { return record.styleCode > 15; }

// ---- Deck ----

int EngineBase::CardsPerHand() const { return WithoutNines() ? 10 : 12; }
int EngineBase::EndgameTrick() const { return WithoutNines() ? 6 : 9; }

// Any one of three conditions is enough: the seat owes a required solo, it leads the trick
// already, or the rules let every soloist lead. A number that is no seat gives false before the
// seat array is touched.
bool EngineBase::SeatLeadsAsSoloist(int seat) const {
    if (!IsSeat(seat))
        return false;
    return block_.seats[seat].owesRequiredSolo != 0 || seat == block_.trickLeader || SoloistLeads();
}

int EngineBase::CountCommonBits(int a, int b) const { return CountBits16(unsigned(a & b)); }

// Bits 2 and 3 of tenMask are the two heart tens; other suits' tens in it are ignored. With
// tenMask 0x4C and one common bit the result is 1 + 2 = 3.
int EngineBase::CountCommonBitsPlusHeartTens(int tenMask, int a, int b) const {
    int n = CountCommonBits(a, b);
    if ((tenMask & 0xC) == 0xC)
        n += 2;
    else if (tenMask & 0x4)
        n += 1;
    return n;
}

// Has to run again after the hand changes: StateIsOk recounts over the same places and refuses a
// record whose stored masks or counts differ.
void EngineBase::CountRankMasks(SeatRecord& record) const {
    CollectRankMasks(record.hand, HandCapacity(), record.rankMasks, record.rankCounts);
}

// Relies on a hand packed in group order, diamonds to clubs and then trumps, with groupCounts
// matching it. With counts 2, 0, 3, 1, 6 spades start at 2 and trumps at 6.
int EngineBase::FirstIndexOfGroup(int seat, int group) const {
    if (!IsSeat(seat))
        return 0;
    int index = 0;
    // The second bound stops the sum after the trumps. LastIndexOfGroup asks for group 5 to find
    // the end of the trumps and gets the number of cards in the hand.
    for (int g = 0; g < group && g < kGroupCount; ++g)
        index += block_.seats[seat].groupCounts[g];
    return index;
}

// An empty group ends one below its first index, so a loop from first to last does not run. The
// same holds for an invalid seat, which gives 0 and -1.
int EngineBase::LastIndexOfGroup(int seat, int group) const {
    return FirstIndexOfGroup(seat, group + 1) - 1;
}

// ---- Life ----

void EngineBase::InitEngine() {
    InitObject();
    // WriteEngineBlock copies the block as it stands and BlockIsSound refuses another format
    // number, so without this line a saved game could not be read back.
    block_.formatNumber = kEngineFormatNumber;
    block_.marriageClarifiedTrick = 0;
    block_.historyOn = 1;
    block_.gamesPlayed = 0;
    block_.seriesLength = -1;
    block_.positionalSwitch = 0;
    live_.proposalMode = 0;
    live_.proposedIndex = -1;
    live_.proposedReason = -1;
    live_.choiceDepth = 0;
    live_.sauSeat = kNoSeat;
    live_.supersauSeat = kNoSeat;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayPositionRecord& positions = block_.playPositions[seat];
        positions.levelWords[0] = positions.levelWords[1] = 0;
        live_.wantedLevels[seat] = kNoAnnouncement;
        // Only a missing history is allocated, so a second InitEngine keeps the existing handles
        // instead of losing them.
        if (live_.historyBlocks[seat] == nullptr) {
            // Without memory the seat simply keeps no history.
            live_.historyBlocks[seat] = NewHandle(int32_t(sizeof(HistoryBlock)));
            CheckError(MemError());
        }
        block_.seats[seat].matchedRule = -1;
    }
    SeatView& view = live_.view;
    std::fill(std::begin(view.partners), std::end(view.partners), int16_t(kNoSeat));
    std::fill(std::begin(view.opponents), std::end(view.opponents), int16_t(kNoSeat));
    std::fill(std::begin(view.reParty), std::end(view.reParty), int16_t(kNoSeat));
    std::fill(std::begin(view.kontraParty), std::end(view.kontraParty), int16_t(kNoSeat));
    view.opponentCount = 0;
    view.partnerExpectedToWin = 0;
    view.canTakeTrick = 1;
    live_.hintWord = -1;
    std::fill(std::begin(block_.markerWords), std::end(block_.markerWords), int16_t(0));
    std::fill(std::begin(block_.freeWords), std::end(block_.freeWords), int16_t(0));
    SetStartSignals(block_.signals);
    for (SeatRecord& record : block_.seats) {
        record.computerSeat = 0;
        record.conventions = SeatConventions{};
        // Clears just the leading bytes of the record. What lies behind them keeps its value
        // unless it is set by name, as computerSeat and conventions are above.
        std::memset(&record, 0, kSeatBytesClearedPerDeal);
        record.seatWord = -1;
        record.historySlot = 0;
    }
    // These two come last so that they find the block and the live state already holding their
    // start values.
    LoadRuleLibraries();
    AfterInit();
}

// Clears whole areas by address first and then sets by name those words whose start value is not
// zero. That order has to stay, because a start value written earlier could be wiped by the
// clearing. With keep the finished deal's tricks are put aside before that; otherwise the record
// of previous tricks is emptied.
void EngineBase::ResetForDeal(bool keep) {
    if (keep)
        std::copy(std::begin(block_.tricks), std::end(block_.tricks), live_.previousTricks);
    else
        std::fill(std::begin(live_.previousTricks), std::end(live_.previousTricks), TrickRecord{});

    // The per-deal area runs from the reservation codes to the last
    // announcement levels, the estimates area from the timing estimates to its
    // last word.
    auto* dealStart = reinterpret_cast<uint8_t*>(&block_.reservationCodes);
    auto* dealEnd = reinterpret_cast<uint8_t*>(&block_.seats);
    // The area ends just before seats. A member's place in EngineBlock therefore decides whether
    // it is cleared here: one inserted between reservationCodes and seats is zeroed with every
    // deal.
    std::memset(dealStart, 0, size_t(dealEnd - dealStart));
    auto* estimatesStart = reinterpret_cast<uint8_t*>(&block_.timingEstimates);
    auto* estimatesEnd = reinterpret_cast<uint8_t*>(&block_.markerWords);
    std::memset(estimatesStart, 0, size_t(estimatesEnd - estimatesStart));

    std::fill(std::begin(block_.reList), std::end(block_.reList), int16_t(kNoSeat));
    std::fill(std::begin(block_.kontraList), std::end(block_.kontraList), int16_t(kNoSeat));
    block_.marriageClarifiedTrick = 0;
    block_.exchangeFlag = 0;
    block_.trumpSuit = kDiamonds;
    block_.gameKind = kNormalGame;
    // Cleared words that name seats or levels would read as seat 0 or Contra.
    block_.declarer = kNoSeat;
    std::fill(std::begin(block_.pendingLevels), std::end(block_.pendingLevels),
              int16_t(kNoAnnouncement));
    std::fill(std::begin(block_.lastAnnouncementLevel), std::end(block_.lastAnnouncementLevel),
              int16_t(kNoAnnouncement));
    SetStartSignals(block_.signals);
    // A sow of the finished deal must not order the trumps of the new one.
    live_.sauSeat = kNoSeat;
    live_.supersauSeat = kNoSeat;
    ResetEstimates();

    live_.timing = {0, kNoSeat, 0, 0, 0};
    std::fill(std::begin(block_.requiredSolosPlayed), std::end(block_.requiredSolosPlayed),
              int16_t(0));
    std::fill(std::begin(block_.markerWords), std::end(block_.markerWords), int16_t(0));

    for (int seat = 0; seat < kSeatCount; ++seat) {
        PlayPositionRecord& positions = block_.playPositions[seat];
        std::fill(std::begin(positions.playedPositions), std::end(positions.playedPositions),
                  uint8_t(0));
        // The value -1 lies below the real counts, which run from 0 to kHandPlaces, so a word not
        // yet filled can be told from a count of zero.
        std::fill(std::begin(positions.lowerCounts), std::end(positions.lowerCounts), int16_t(-1));
        std::fill(std::begin(positions.upperCounts), std::end(positions.upperCounts), int16_t(-1));
        std::fill(std::begin(positions.exactCounts), std::end(positions.exactCounts), int16_t(-1));
        // Each side suit starts with its ace as top, the codes 8, 16, 24 and 32, while the trump
        // group gets 0.
        for (int g = 0; g < 4; ++g)
            positions.groupTops[g] = int16_t(AceOf(g));
        positions.groupTops[kTrumpGroup] = 0;

        SeatRecord& record = block_.seats[seat];
        // Must precede the assignments below, as it would wipe any of their fields that lies in
        // the cleared stretch. Fields beyond the stretch last from deal to deal unless they are
        // set by name.
        std::memset(&record, 0, kSeatBytesClearedPerDeal);
        // Beliefs run from -100 to 100. A seat is certain of itself and starts undecided, at 0,
        // about the other three.
        for (int other = 0; other < kSeatCount; ++other)
            record.partnerBeliefs[other] = int16_t(other == seat ? 100 : 0);
        if (block_.historyOn != 0) {
            // Entries are cleared with the count, so a saved game holds no
            // choices of an earlier deal.
            if (HistoryBlock* history = MutableHistory(seat))
                *history = HistoryBlock{};
        }
        record.matchedRule = -1;
        std::fill(std::begin(record.ruleWords), std::end(record.ruleWords), int16_t(-1));
        SeatConventions& conventions = record.conventions;
        std::fill(std::begin(conventions.aceShown), std::end(conventions.aceShown), int16_t(0));
        std::fill(std::begin(conventions.aceCertainty), std::end(conventions.aceCertainty),
                  int16_t(0));
        conventions.aceSoloCounter = 0;
        conventions.aceSoloStarted = 0;
        record.seatWord = -1;
        std::copy(std::begin(kStartSignalRecord), std::end(kStartSignalRecord),
                  block_.signalRecords[seat]);
        // Who plays the seat outlasts the deal, like the computer-seat flag.
        const uint8_t computer = block_.seatFlags[seat][kReallyComputerFlag];
        std::fill(std::begin(block_.seatFlags[seat]), std::end(block_.seatFlags[seat]), uint8_t(0));
        block_.seatFlags[seat][kReallyComputerFlag] = computer;
    }
}

// ---- History ----

HistoryBlock* EngineBase::MutableHistory(int seat) {
    // Null has two causes, a number that is no seat or a seat whose history could not be
    // allocated, and callers treat both alike.
    return IsSeat(seat) ? static_cast<HistoryBlock*>(live_.historyBlocks[seat]) : nullptr;
}

const HistoryBlock* EngineBase::History(int seat) const {
    return IsSeat(seat) ? static_cast<const HistoryBlock*>(live_.historyBlocks[seat]) : nullptr;
}

int EngineBase::HistoryBytes(int seat) const {
    return History(seat) != nullptr ? int(sizeof(HistoryBlock)) : 0;
}

void EngineBase::AppendHistory(int seat, int card, int reason) {
    HistoryBlock* history = MutableHistory(seat);
    if (block_.historyOn == 0 || history == nullptr)
        return;
    const int n = history->count;
    // A full history drops further entries silently, and a count out of range is never used as an
    // index.
    if (n < 0 || n >= kHistoryEntries)
        return;
    uint8_t* entry = history->entries[n];
    // The card takes bits 1 to 6, bit 7 is kept from the old entry and bit 0 becomes 0. The club
    // queen, 29, is stored as 0x3A, or as 0xBA when bit 7 was set.
    entry[0] = uint8_t((entry[0] & 0x80) | ((card & 0x3F) << 1));
    entry[1] = uint8_t(reason);
    // Entries beyond the hand capacity are still stored, but get no trick index.
    if (n < HandCapacity())
        history->trickIndex[n] = int16_t(n);
    history->count = int16_t(n + 1);
}

// ---- Card choice ----

void EngineBase::BeginCardChoice() {
    if (live_.choiceDepth < kMaxCardChoiceDepth) {
        // The frame keeps what the trial may change, the proposal mode and the cards on the table,
        // so that choices can be nested.
        CardChoiceFrame& frame = live_.choiceStack[live_.choiceDepth];
        frame.proposalMode = live_.proposalMode;
        std::copy(std::begin(block_.trickCards), std::end(block_.trickCards), frame.trickCards);
    } else {
        ReportProgrammingError("Choice depth");
    }
    // The depth rises even when no frame was left, so that each EndCardChoice still matches its
    // own BeginCardChoice. The end of such a level recognises it by the depth and does not read a
    // frame that was never written.
    ++live_.choiceDepth;
    live_.proposalMode = 1;
}

// Puts back the proposal mode and the table card of the given seat only; cards of other seats stay
// as they are. With an invalid seat just the mode is restored.
void EngineBase::EndCardChoice(int seat) {
    if (live_.choiceDepth <= 0) {
        // Unbalanced: end the choice as if it were the only one.
        live_.proposalMode = 0;
        if (IsSeat(seat))
            block_.trickCards[seat] = 0;
        return;
    }
    --live_.choiceDepth;
    // This level had no frame, so there is no earlier card to put back and the seat's place is
    // emptied. If the stack holds N frames, this is the case for depth N + 1, which has just
    // dropped to N.
    if (live_.choiceDepth >= kMaxCardChoiceDepth) {
        live_.proposalMode = 0;
        if (IsSeat(seat))
            block_.trickCards[seat] = 0;
        return;
    }
    const CardChoiceFrame& frame = live_.choiceStack[live_.choiceDepth];
    live_.proposalMode = frame.proposalMode;
    if (IsSeat(seat))
        block_.trickCards[seat] = frame.trickCards[seat];
}

// ---- State ----

void EngineBase::CopyState(EngineState& out) const {
    // The snapshot takes the history handles as pointers, not the entries behind them. Entries
    // appended after the copy therefore remain when RestoreState goes back.
    out.block = block_;
    out.live = live_;
}

void EngineBase::RestoreState(const EngineState& state) {
    // The history handles belong to this object; a snapshot never moves them.
    void* blocks[kSeatCount];
    // The handles are set aside before live_ is overwritten. Taking them from a snapshot of
    // another engine would give two objects the same blocks, and both destructors would dispose of
    // them. The rules pointer, by contrast, does come from the snapshot.
    std::copy(std::begin(live_.historyBlocks), std::end(live_.historyBlocks), blocks);
    block_ = state.block;
    live_ = state.live;
    std::copy(std::begin(blocks), std::end(blocks), live_.historyBlocks);
}

void EngineBase::WriteEngineBlock(std::span<uint8_t, kEngineBlockSize> out) const {
    // Works on a copy so that clearing the history slots leaves the running engine unchanged. The
    // histories themselves are not part of the image.
    EngineBlock image = block_;
    for (SeatRecord& record : image.seats)
        record.historySlot = 0;
    std::memcpy(out.data(), &image, sizeof image);
}

bool EngineBase::ReadEngineBlock(std::span<const uint8_t> bytes) {
    if (bytes.size() != sizeof(EngineBlock))
        return false;
    // The bytes are copied into a local block, which also gives them proper alignment, and block_
    // is assigned only after the check. A refused image leaves the engine as it was.
    EngineBlock image;
    std::memcpy(&image, bytes.data(), sizeof image);
    if (!BlockIsSound(image))
        return false;
    for (SeatRecord& record : image.seats)
        record.historySlot = 0;
    block_ = image;
    // A game saved with another trump suit than its kind is played with (a
    // marriage once carried none) goes on with the right one, its hands
    // sorted and counted for it.
    // (Schafkopf plays its called game in any suit the rules name.)
    const int trumpSuit = GameFamily() == 1 ? TrumpSuitOfGame(block_.trumpSuit, block_.gameKind) : block_.trumpSuit;
    // A marriage saved with trump suit 4 gets diamonds here, and a jacks solo saved with diamonds
    // gets 4. The group counts stored for the old suit no longer fit, so every hand is evaluated
    // again.
    if (trumpSuit != block_.trumpSuit) {
        block_.trumpSuit = trumpSuit;
        for (SeatRecord& record : block_.seats)
            EvaluateHandRecord(record, HandCapacity(), trumpSuit, block_.gameKind);
    }
    return true;
}

namespace {

bool SeatOrNone(int value) { return value == kNoSeat || IsSeat(value); }
// No card is 0 while no seat is -1, because 0 is a real seat. The face-down code 33 is refused.
bool CardOrNone(int value) { return value == 0 || IsCard(value); }

// A level an announcement is made with; the targets and deadlines are
// looked up by it.
bool IsAnnouncementLevel(int level) {
    // The two all-cards levels are tested by name because they are accepted in addition to the run
    // from Contra to Schwarz.
    return (level >= kContra && level <= kSchwarz) || level == kContraWithAllCards || level == kReWithAllCards;
}
bool LevelOrNone(int level) { return level == kNoAnnouncement || IsAnnouncementLevel(level); }

// The extra points a trick's end lists.
bool IsExtraCode(int code) {
    // Each extra is a single bit, so a combined value such as 3 is refused.
    return code == 1 || code == 2 || code == 4 || code == 8 || code == 16 || code == 32;
}

}  // namespace

// Tests the range of single values, not whether they agree with each other. StateIsOk and
// PlayIsSound call it first because they use cards as indexes into tables of 33 entries and seats
// as indexes into per-seat arrays.
bool EngineBase::BlockIsSound(const EngineBlock& b) {
    // With another format number the remaining fields could mean something else, so nothing
    // further is looked at.
    if (b.formatNumber != kEngineFormatNumber)
        return false;
    // The two counts are bounded before the loops below use them as limits into their arrays.
    if (b.announcementCount < 0 || b.announcementCount > kMaxAnnouncements)
        return false;
    if (b.extrasCount < 0 || b.extrasCount > kMaxExtras)
        return false;
    // The counter passes the last trick once it is closed.
    if (b.trickNumber < 0 || b.trickNumber > kTrickCount + 1)
        return false;
    if (b.marriageClarifiedTrick < 0 || b.marriageClarifiedTrick > kTrickCount)
        return false;
    // The trick leader must be a real seat, whereas the acting seat and the declarer may be
    // absent.
    if (!IsSeat(b.trickLeader) || !SeatOrNone(b.actingSeat) || !SeatOrNone(b.declarer))
        return false;
    if (b.trumpSuit < 0 || b.trumpSuit > kNoTrumpSuit)
        return false;
    for (int16_t seat : b.reList)
        if (!SeatOrNone(seat))
            return false;
    for (int16_t seat : b.kontraList)
        if (!SeatOrNone(seat))
            return false;
    // Only entries below the count are tested; what lies behind them is ignored. An announcement
    // cannot belong to a trick later than the current one.
    for (int i = 0; i < b.announcementCount; ++i) {
        const AnnouncementEntry& entry = b.announcements[i];
        if (!IsSeat(entry.seat) || !IsAnnouncementLevel(entry.level) || entry.trickNumber < 0 ||
            entry.trickNumber > b.trickNumber)
            return false;
    }
    for (int i = 0; i < b.extrasCount; ++i)
        if (!IsSeat(b.extras[i].seat) || !IsExtraCode(b.extras[i].code))
            return false;
    if (!SeatOrNone(b.signals.signallingSeat) || !SeatOrNone(b.signals.pendingSilentKontraSeat))
        return false;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (!CardOrNone(b.trickCards[seat]) || !LevelOrNone(b.pendingLevels[seat]) ||
            !LevelOrNone(b.lastAnnouncementLevel[seat]))
            return false;
        for (int word : {kSignalBeatenCard, kSignalOwnCard, kSignalCard})
            if (!CardOrNone(b.signalRecords[seat][word]))
                return false;
        const PlayPositionRecord& positions = b.playPositions[seat];
        for (int group = 0; group < kGroupCount; ++group)
            for (int16_t count : {positions.lowerCounts[group], positions.upperCounts[group], positions.exactCounts[group]})
                if (count < -1 || count > kHandPlaces)
                    return false;
        for (uint8_t card : b.seats[seat].hand)
            if (!CardOrNone(card))
                return false;
        for (uint8_t card : b.playPositions[seat].playedPositions)
            if (!CardOrNone(card))
                return false;
        // Unlike the bounds on the play positions above, a group count has no -1 for unknown, as
        // it describes the cards actually in the record.
        for (int16_t count : b.seats[seat].groupCounts)
            if (count < 0 || count > kHandPlaces)
                return false;
        for (int16_t belief : b.seats[seat].partnerBeliefs)
            if (belief < -100 || belief > 100)
                return false;
    }
    for (const TrickRecord& trick : b.tricks) {
        for (int16_t card : trick.cards)
            if (!CardOrNone(card))
                return false;
        if (!SeatOrNone(trick.leader) || !SeatOrNone(trick.winner))
            return false;
    }
    return true;
}

// Counts the hand's groups anew for a game and compares them with the stored counts. It does not
// look at the order of the cards, only at whether the counts fit a game that is allowed at this
// point.
bool EngineBase::SortedForTheGame(const SeatRecord& record) const {
    const auto countedFor = [&](int trumpSuit, GameKind kind) {
        int16_t counts[kGroupCount];
        CountTrumpsPerSuit(record.hand, kHandPlaces, trumpSuit, kind, counts);
        return std::equal(std::begin(counts), std::end(counts), std::begin(record.groupCounts));
    };
    if (countedFor(block_.trumpSuit, block_.gameKind))
        return true;
    // Before the first trick a record may still be sorted for the game its
    // seat weighed in the reservation round. The human's choice is stored
    // without his cards being sorted anew (they are when the game starts),
    // so his may be sorted for any game.
    if (block_.trickNumber != 0)
        return false;
    const GameWish& wish = record.gameWish;
    // BlockIsSound does not look at the wish, so its trump suit is bounded here before it is used.
    if (wish.trumpSuit >= kDiamonds && wish.trumpSuit <= kNoTrumpSuit && countedFor(wish.trumpSuit, wish.kind))
        return true;
    if (record.computerSeat != 0)
        return false;
    // Doubling runs through the single-bit kinds from 1 to 8192, which are 14 kinds with five
    // trump suits each, 70 trials at most. The sister games' kind, 0x20000, lies beyond the loop.
    for (GameKind kind = kNormalGame; kind <= kMarriage; kind <<= 1)
        for (int trumpSuit = kDiamonds; trumpSuit <= kNoTrumpSuit; ++trumpSuit)
            if (countedFor(trumpSuit, kind))
                return true;
    return false;
}

// Compares the stored summaries with what the cards themselves say: group counts, rank masks, seen
// masks and the number of cards played. The range check has to come first, since the cards index
// the tables below.
bool EngineBase::StateIsOk() const {
    if (!BlockIsSound(block_))
        return false;
    const int copiesPerCard = CardsAreDoubled() ? 2 : 1;
    int copies[33] = {};
    int cardsHeld[kSeatCount] = {};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const SeatRecord& record = block_.seats[seat];
        // Hands are packed from the first place.
        bool gap = false;
        // A card after an empty place fails, so 5, 0, 7 is refused while 5, 7, 0 passes.
        for (uint8_t card : record.hand) {
            if (card == 0) {
                gap = true;
                continue;
            }
            if (gap)
                return false;
            ++copies[card];
            ++cardsHeld[seat];
        }
        if (!SortedForTheGame(record))
            return false;
        int16_t masks[5], rankCounts[5];
        CollectRankMasks(record.hand, HandCapacity(), masks, rankCounts);
        if (!std::equal(std::begin(masks), std::end(masks), std::begin(record.rankMasks)) ||
            !std::equal(std::begin(rankCounts), std::end(rankCounts), std::begin(record.rankCounts)))
            return false;
    }
    // Every card played so far is in the trick records and the seen masks.
    int seen[33] = {};
    int playedBySeat[kSeatCount] = {};
    // The trick in progress has index trickNumber - 1 and is included. After the last trick the
    // number is one past the records, and the minimum keeps the loop inside the array.
    for (int t = 0; t < std::min<int>(block_.trickNumber, kTrickCount); ++t) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const int card = block_.tricks[t].cards[seat];
            if (card == 0)
                continue;
            ++copies[card];
            ++seen[card];
            ++playedBySeat[seat];
        }
    }
    for (int card = 1; card <= 32; ++card) {
        // Hands and tricks are counted together, so a card cannot be played and still held beyond
        // its number of copies. Too few copies are not refused here.
        if (copies[card] > copiesPerCard)
            return false;
        // With both heart tens played, seen[15] is 2 and the mask for rank code 7 must have bits 2
        // and 3 set.
        if (CopiesInMask(block_.seenMasks[RankCodeOf(card)], SuitOf(card)) != seen[card])
            return false;
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
        int played = 0;
        for (int16_t count : block_.playedByGroup[seat])
            played += count;
        if (played != playedBySeat[seat])
            return false;
        // A seat without a history is valid; only an existing one has its count tested.
        const HistoryBlock* history = History(seat);
        if (history != nullptr && (history->count < 0 || history->count > kHistoryEntries))
            return false;
    }
    return KnowledgeIsSound() && live_.choiceDepth >= 0;
}

// Replays the trick records to see whether the game could have reached this point by legal turn
// order. It is stricter than StateIsOk: it requires a first trick to have begun its count, at
// least 1, and fits the seats to the number of players.
bool EngineBase::PlayIsSound() const {
    const EngineBlock& b = block_;
    const int players = PlayerCount();
    const auto inPlay = [players](int seat) { return seat >= 0 && seat < players; };
    if (!BlockIsSound(b) || b.trickNumber < 1 || b.trickNumber > CardsPerHand() + 1 || !inPlay(b.trickLeader))
        return false;
    // The tricks closed so far: every player's card, led by the winner of
    // the trick before; they make each seat's tricks and points.
    const int closed = std::min<int>(b.trickNumber - 1, kTrickCount);
    int tricks[kSeatCount] = {}, points[kSeatCount] = {};
    int played[kSeatCount][33] = {};
    for (int t = 0; t < closed; ++t) {
        const TrickRecord& trick = b.tricks[t];
        if (!inPlay(trick.leader) || !inPlay(trick.winner) || (t > 0 && trick.leader != b.tricks[t - 1].winner))
            return false;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const int card = trick.cards[seat];
            // Players must have a card in each closed trick, and a seat outside the game must have
            // none.
            if ((card != 0) != (seat < players))
                return false;
            if (card != 0) {
                ++played[seat][card];
                // The points go to the winner of the trick, not to the seat that played the card.
                points[trick.winner] += CardPoints(card);
            }
        }
        ++tricks[trick.winner];
    }
    if (closed > 0 && b.trickLeader != b.tricks[closed - 1].winner)
        return false;
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (b.cardPoints[seat] != points[seat] || b.tricksWon[seat] != tricks[seat])
            return false;
    // The trick on the table: the current record's cards, laid from its
    // leader in turn; a trick put away but not yet cleared still shows.
    const bool current = b.trickNumber <= kTrickCount;
    const TrickRecord empty{};
    // Once the trick number is past the last record there is no current trick, and an empty one
    // stands in for it.
    const TrickRecord& onTable = current ? b.tricks[b.trickNumber - 1] : empty;
    const bool tableEmpty = std::all_of(std::begin(onTable.cards), std::end(onTable.cards), [](int16_t c) { return c == 0; });
    const bool asRecord = std::equal(std::begin(b.trickCards), std::end(b.trickCards), std::begin(onTable.cards));
    // A second valid picture of the table: the current record is still empty while the cards of
    // the trick just closed are still shown.
    const bool putAway = tableEmpty && closed > 0 &&
                         std::equal(std::begin(b.trickCards), std::end(b.trickCards), std::begin(b.tricks[closed - 1].cards));
    // An unfinished trick has no winner entered, and its leader stays 0 until a card is laid.
    if ((!asRecord && !putAway) || onTable.winner != 0 ||
        onTable.leader != (tableEmpty ? 0 : b.trickLeader))
        return false;
    if (!tableEmpty) {
        bool turnCome = true;
        // The cards must form an unbroken run from the leader. With leader 2, cards from seats 2
        // and 3 pass; cards from 2 and 0 with none from 3 fail, because the gap at 3 ends the run.
        for (int k = 0, seat = b.trickLeader; k < players; ++k, seat = NextSeat(seat)) {
            if (onTable.cards[seat] != 0 && !turnCome)
                return false;
            turnCome = onTable.cards[seat] != 0;
            if (onTable.cards[seat] != 0)
                ++played[seat][onTable.cards[seat]];
        }
        for (int seat = players; seat < kSeatCount; ++seat)
            if (onTable.cards[seat] != 0)
                return false;
    }
    // No trick after the current one has begun.
    for (int t = std::min<int>(b.trickNumber, kTrickCount); t < kTrickCount; ++t) {
        const TrickRecord& later = b.tricks[t];
        if (later.leader != 0 || later.winner != 0 ||
            std::any_of(std::begin(later.cards), std::end(later.cards), [](int16_t c) { return c != 0; }))
            return false;
    }
    for (int seat = 0; seat < players; ++seat) {
        // The places it played from hold what it played, and its hand a
        // card for every trick to come.
        int fromPlaces[33] = {};
        for (uint8_t card : b.playPositions[seat].playedPositions)
            if (card != 0)
                ++fromPlaces[card];
        if (!std::equal(std::begin(fromPlaces), std::end(fromPlaces), std::begin(played[seat])))
            return false;
        const int held = int(std::count_if(std::begin(b.seats[seat].hand), std::end(b.seats[seat].hand),
                                           [](uint8_t card) { return card != 0; }));
        int cardsPlayed = 0;
        for (int count : played[seat])
            cardsPlayed += count;
        // In trick 4 of a twelve-card deal a seat that has already laid its card has played 4 and
        // must hold 8; one still to play has played 3 and must hold 9.
        if (held + cardsPlayed != CardsPerHand())
            return false;
    }
    // A seat the game has not (the fourth at three) played from no place.
    for (int seat = players; seat < kSeatCount; ++seat)
        if (std::any_of(std::begin(b.playPositions[seat].playedPositions),
                        std::end(b.playPositions[seat].playedPositions), [](uint8_t card) { return card != 0; }))
            return false;
    return true;
}

// The first list has two places for party 1, the second three for party 0. Empty places are
// skipped and a seat in neither list is accepted, but a seat listed twice or with the other party
// is not.
bool EngineBase::PartiesAreSound() const {
    const EngineBlock& b = block_;
    const auto inPlay = [this](int seat) { return seat >= 0 && seat < PlayerCount(); };
    bool listed[kSeatCount] = {};
    for (const auto& [list, n, party] : {std::tuple{b.reList, 2, 1}, std::tuple{b.kontraList, 3, 0}}) {
        for (int i = 0; i < n; ++i) {
            const int seat = list[i];
            if (seat == kNoSeat)
                continue;
            // The range test stands first because the seat indexes both arrays after it.
            if (!inPlay(seat) || listed[seat] || b.seats[seat].party != party)
                return false;
            listed[seat] = true;
        }
    }
    return !IsSeat(b.declarer) || (inPlay(b.declarer) && b.seats[b.declarer].party == 1);
}

// Checks what is recorded about each seat's holdings against its actual hand. A mark runs from 0
// to 100, and 100 means that the seat is known to have none of the group.
bool EngineBase::KnowledgeIsSound() const {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const HoldingMarkRecord& marks = block_.holdingMarks[seat];
        const SeatRecord& record = block_.seats[seat];
        for (int group = 0; group < kGroupCount; ++group) {
            const int mark = marks.marks[group];
            // Side suits use bits 0 to 3 and trumps bit 5, so a seat known to be out of trumps
            // carries 0x20.
            const int bit = 1 << (group == kTrumpGroup ? 5 : group);
            // Mark and bit must agree in both directions: the bit is set exactly when the mark is
            // 100.
            if (mark < 0 || mark > 100 || ((marks.voidBits & bit) != 0) != (mark == 100))
                return false;
            // A known void is a fact: the seat holds no card of the group.
            if (mark == 100 && record.groupCounts[group] != 0)
                return false;
            if (marks.ceilingCards[group] < 0 || marks.ceilingCards[group] > 32)
                return false;
            // Zero is a valid top; ResetForDeal gives it to the trump group.
            const int top = block_.playPositions[seat].groupTops[group];
            if (top < 0 || top > 32)
                return false;
            if (block_.timingEstimates[seat][group] < -1 || block_.timingEstimates[seat][group] > 1)
                return false;
        }
    }
    return true;
}
