#include "doko/doko_game.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "doko/game_document.h"
#include "doko/score_list.h"
#include "records/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/text.h"

DokoGame* gDokoGame = nullptr;

namespace {

bool SeatOrNone(int value) { return value >= -1 && value <= 3; }
bool Flag(int value) { return value == 0 || value == 1; }

bool IsReservationState(int state) {
    constexpr int kStates[] = {0, 1, 2, 4, 16, 32, 64};
    const auto known = [&](int s) { return std::find(std::begin(kStates), std::end(kStates), s) != std::end(kStates); };
    if (known(state) || state == kReservationHumanChooses)
        return true;
    return state > kReservationHumanChooses && known(state - kReservationHumanChooses);
}

// Counts of each card among places; 33 places are not counted.
std::array<int, 33> CountCards(const uint8_t* places, int n) {
    std::array<int, 33> counts{};
    for (int i = 0; i < n; ++i)
        if (places[i] >= 1 && places[i] <= 32)
            ++counts[places[i]];
    return counts;
}

// A deal's cards as the deck lays them out: two of each card from the nine
// (the ten without nines) to the ace. Without nines the nines' places, each
// hand's sixth and twelfth, stay empty; shuffling moves no empty place.
bool DealtIsTheDeck(const uint8_t* dealt, bool withoutNines) {
    for (int place = 0; place < kDeckPlaces; ++place)
        if ((dealt[place] == 0) != (withoutNines && place % 6 == 5))
            return false;
    std::array<int, 33> deck{};
    for (int suit = kDiamonds; suit <= kClubs; ++suit)
        for (int rank = withoutNines ? 1 : 0; rank < 6; ++rank)
            deck[size_t(suit * 8 + 3 + rank)] = 2;
    return CountCards(dealt, kDeckPlaces) == deck;
}

// The table deals a deal saved in its reservation round again from its own
// cards, and so one saved in its card play before the round was settled.
bool DealtAgainWhenOpened(int savedPhase, const DealState& deal) {
    const auto& round = kSavedInReservationRound;
    return std::find(std::begin(round), std::end(round), savedPhase) != std::end(round) ||
           (savedPhase == kSavedInCardPlay && deal.reservationsResolved == 0);
}

// A settled reservation round leaves the state its game was settled with:
// a throw-in is the computer player's game thrown in, and an exchange nobody
// took up is scored without being settled. Scoring books by the state, so
// a state of either in a game played would book it as never played.
bool ReservationStateAgrees(const DealState& deal, const DokoState& doko, const EngineBlock& engine) {
    if (deal.reservationsResolved == 0)
        return true;
    const bool thrownIn = engine.gameKind == kThrowInFlag;
    if (doko.reservationState == kReservationThrowIn)
        return thrownIn;
    return !thrownIn && doko.reservationState != kReservationExchange;
}

// A deal dealt is one of the games played, and the computer player counts
// the same games: each deal sets both. A deal no count holds is dealt again
// as a replay, which counts nothing, and the series runs past its games.
bool GamesCountTheDeal(const DealState& deal, const EngineBlock& engine) {
    return deal.gamesPlayed >= 1 && engine.gamesPlayed == deal.gamesPlayed;
}

}  // namespace

bool DealStateIsSound(const DealState& d) {
    const auto placeOk = [](uint8_t card) { return card <= kFaceDownCard; };
    if (!std::all_of(std::begin(d.dealt), std::end(d.dealt), placeOk) ||
        !std::all_of(std::begin(d.hands), std::end(d.hands), placeOk))
        return false;
    for (int16_t style : d.seatStyles)
        if (style < 0 || style > 32)
            return false;
    // The counts stop at the top of their field as games are played.
    for (int16_t solos : d.solosPlayed)
        if (solos < 0)
            return false;
    for (uint8_t card : d.exchangeCards)
        if (card > 32)
            return false;
    return d.secondsPlayed >= 0 && IsSeat(d.dealer) && Flag(d.reservationsResolved) && d.gamesPlayed >= 0 &&
           Flag(d.continuePending) && SeatOrNone(d.trickLeader) && SeatOrNone(d.previousTrickLeader) &&
           d.bockGames >= 0 && Flag(d.pendingFlag) && Flag(d.forcedGame) && SeatOrNone(d.povertySeat) &&
           d.povertyTrumps >= 0 && d.povertyTrumps <= kHandPlaces && SeatOrNone(d.exchangePartner) &&
           SeatOrNone(d.throwInSeat) && SeatOrNone(d.sowSeat) && SeatOrNone(d.superSowSeat) &&
           Flag(d.announcementInterrupted) && d.roomLevel >= 0 && d.roomLevel <= 8 && d.tableMode >= -1 &&
           d.tableMode <= 4;
}

bool DokoStateIsSound(const DokoState& s) {
    const GameOutcome& o = s.outcome;
    if (!IsReservationState(s.reservationState) || o.lineCount < 0 || o.lineCount > kMaxResultLines)
        return false;
    if (!std::all_of(std::begin(o.winners), std::end(o.winners), SeatOrNone))
        return false;
    return std::all_of(std::begin(s.reservationAnswers), std::end(s.reservationAnswers),
                       [](int16_t answer) { return answer >= 0 && answer <= kAnswerHealthy; });
}

bool HandsAgree(const DealState& deal, const EngineBlock& engine) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const uint8_t* places = deal.hands + seat * kHandPlaces;
        // Before the first deal the places show backs; nothing to compare.
        if (std::all_of(places, places + kHandPlaces, [](uint8_t card) { return card == kFaceDownCard; }))
            continue;
        if (std::any_of(places, places + kHandPlaces, [](uint8_t card) { return card == kFaceDownCard; }))
            return false;
        if (CountCards(places, kHandPlaces) != CountCards(engine.seats[seat].hand, kHandPlaces))
            return false;
    }
    return true;
}

bool TurnAgreesWithTrick(const DealState& deal, const EngineBlock& engine, int tricks) {
    // Once the game's tricks are all played there is no turn: its last
    // trick still shows, collected or not.
    const int trick = engine.trickNumber;
    if (trick < 1 || trick > tricks)
        return true;
    const auto noCard = [](int16_t card) { return card == 0; };
    const bool tableEmpty = std::all_of(std::begin(engine.trickCards), std::end(engine.trickCards), noCard);
    // A trick put away still shows until the next card clears it: the
    // current trick has no card yet, and the table shows the last one.
    const bool putAway = !tableEmpty && trick > 1 &&
                         std::all_of(std::begin(engine.tricks[trick - 1].cards),
                                     std::end(engine.tricks[trick - 1].cards), noCard) &&
                         std::equal(std::begin(engine.trickCards), std::end(engine.trickCards),
                                    std::begin(engine.tricks[trick - 2].cards));
    // Collecting is pending exactly while a trick put away shows, or before
    // the first card of a trick.
    if (deal.continuePending != 0 ? !(tableEmpty || putAway) : putAway)
        return false;
    if (deal.announcementInterrupted == 0)
        return true;
    // A turn stopped for an announcement is the turn of the seat the trick
    // waits for, a computer seat's: it goes on with that seat's card.
    int seat = engine.trickLeader;
    for (int k = 0; k < kSeatCount && engine.trickCards[seat] != 0; ++k)
        seat = (seat + 1) % kSeatCount;
    return deal.continuePending == 0 && engine.trickCards[seat] == 0 && seat != 0 && engine.actingSeat == seat;
}

// ---- The session's parts of a block ----

bool WriteSessionParts(DataFile& file, DokoSession& session, bool withRules) {
    // The seconds played so far go with the saved series.
    int32_t seconds = session.Deal().secondsPlayed;
    session.AddElapsedSeconds(seconds);
    session.Deal().secondsPlayed = seconds;
    if (!file.WriteHandle(session.ScoreList()))
        return false;
    if (withRules) {
        DokoSettings rules{};
        if (session.Rules() != nullptr)
            rules = *session.Rules();
        if (!WriteBytes(file, &rules, int32_t(sizeof rules)))
            return false;
    }
    return WriteBytes(file, &session.Deal(), int32_t(sizeof(DealState))) &&
           WriteBytes(file, &session.State(), int32_t(sizeof(DokoState))) &&
           WriteEngineState(file, session.Player());
}

namespace {

class StagedSession final : public StagedBlock {
public:
    StagedSession(DokoSession& session, GameDocument* document) : session_(session), document_(document) {}
    ~StagedSession() override {
        if (newList_ != nullptr)
            DisposeHandle(newList_);
    }

    bool Read(ByteReader& in, bool withRules, int savedPhase, GameFileFault& fault, const SessionChecks& checks) {
        std::span<const uint8_t> list;
        if (!in.TakeSized(list, kMaxStoredHandle) || !ScoreListBytesAreSound(list.data(), int64_t(list.size()))) {
            fault = GameFileFault::ScoreList;
            return false;
        }
        scoreList_.assign(list.begin(), list.end());
        // The head must be what its entries make: later games are booked onto it.
        if (!ScoreListTotalsAgree(scoreList_.data())) {
            fault = GameFileFault::ScoreList;
            return false;
        }
        withRules_ = withRules;
        if (session_.Rules() != nullptr)
            rules_ = *session_.Rules();
        if (withRules) {
            if (!in.ReadRecord(rules_)) {
                fault = GameFileFault::Rules;
                return false;
            }
            // Damaged fields go back to their defaults, as the profile's do.
            RepairReport report;
            DokoSettings::Repair(rules_, report);
        }
        if (!in.ReadRecord(deal_) || !DealStateIsSound(deal_) || !in.ReadRecord(doko_) ||
            !(checks.state != nullptr ? checks.state(doko_) : DokoStateIsSound(doko_))) {
            fault = GameFileFault::DealState;
            return false;
        }
        // A Doppelkopf deal dealt again must be the deck of the rules it is
        // played by. Before the first deal the places show backs: there is
        // no deal to deal again, and the file opens before the first.
        noDeal_ = std::all_of(std::begin(deal_.hands), std::end(deal_.hands),
                              [](uint8_t card) { return card == kFaceDownCard; });
        if (checks.checker == nullptr && !noDeal_ && DealtAgainWhenOpened(savedPhase, deal_) &&
            !DealtIsTheDeck(deal_.dealt, rules_.withoutNines != 0)) {
            fault = GameFileFault::DealState;
            return false;
        }
        StagedEngineState::Checks engineChecks;
        engineChecks.checker = checks.checker;
        engineChecks.underWay = savedPhase == kSavedInCardPlay && deal_.reservationsResolved != 0;
        engineChecks.parties = checks.parties;
        if (!engine_.Read(in, &rules_, fault, engineChecks))
            return false;
        if (!HandsAgree(deal_, engine_.block) ||
            (checks.checker == nullptr && !ReservationStateAgrees(deal_, doko_, engine_.block)) ||
            (engineChecks.underWay && checks.checker == nullptr &&
             !TurnAgreesWithTrick(deal_, engine_.block, rules_.withoutNines != 0 ? kTrickCount - 2 : kTrickCount))) {
            fault = GameFileFault::DealState;
            return false;
        }
        if (checks.play != nullptr && !checks.play(deal_, engine_.block)) {
            fault = GameFileFault::ComputerPlayer;
            return false;
        }
        if (!noDeal_ && !GamesCountTheDeal(deal_, engine_.block)) {
            fault = GameFileFault::DealState;
            return false;
        }
        return true;
    }

    bool HoldsNoDeal() const override { return noDeal_; }

    bool Prepare() override {
        newList_ = NewHandle(int32_t(scoreList_.size()));
        if (newList_ == nullptr)
            return false;
        std::memcpy(newList_, scoreList_.data(), scoreList_.size());
        return true;
    }

    void Commit() override {
        session_.SetScoreList(newList_);
        if (document_ != nullptr)
            document_->SetDataHandle(newList_);
        newList_ = nullptr;
        if (withRules_ && session_.Rules() != nullptr) {
            *session_.Rules() = rules_;
            session_.ForgetRulesForNextDeal();
        }
        session_.Deal() = deal_;
        session_.State() = doko_;
        if (session_.HasPlayer())
            engine_.CommitTo(session_.Player());
        session_.AfterStateLoaded();
    }

private:
    DokoSession& session_;
    GameDocument* document_;
    std::vector<uint8_t> scoreList_;
    bool withRules_ = false;
    DokoSettings rules_{};
    DealState deal_{};
    DokoState doko_{};
    StagedEngineState engine_;
    bool noDeal_ = false;
    Handle newList_ = nullptr;
};

}  // namespace

std::unique_ptr<StagedBlock> ReadSessionParts(ByteReader& in, DokoSession& session, bool withRules,
                                              GameDocument* document, int savedPhase, GameFileFault& fault,
                                              const SessionChecks& checks) {
    auto staged = std::make_unique<StagedSession>(session, document);
    if (!staged->Read(in, withRules, savedPhase, fault, checks))
        return nullptr;
    return staged;
}

// ---- DokoGame ----

void DokoGame::AttachDocument(Preferences* preferences, DokoSettings* rules, GameDocument* document,
                              bool statistics) {
    document_ = document;
    CreateComputerPlayer(preferences, rules, statistics, true);
    if (document_ != nullptr)
        document_->SetDataHandle(scoreList_);
}

void DokoGame::SetScoreList(Handle list) {
    DokoSession::SetScoreList(list);
    if (document_ != nullptr)
        document_->SetDataHandle(list);
}

void DokoGame::GetTitle(char* buffer) {
    if (document_ != nullptr && document_->HasOpenFile() && !document_->TargetPath().empty()) {
        CopyCString(buffer, kPlayerNameBuffer, document_->TargetPath().c_str());
        return;
    }
    GameSession::GetTitle(buffer);
}

void DokoGame::NewGame(bool replay) {
    DokoSession::NewGame(replay);
    if (document_ == nullptr)
        return;
    document_->StoreDeal(deal_.hands);
    document_->SetComplete(false);
}

void DokoGame::GameFinished() {
    if (document_ != nullptr)
        document_->SetComplete(true);
}

bool DokoGame::WriteGameBlock(DataFile& file) {
    return WriteBytes(file, kDokoBlockTag, sizeof kDokoBlockTag) && WriteSessionParts(file, *this, true);
}

std::unique_ptr<StagedBlock> DokoGame::ReadGameBlock(ByteReader& in, int savedPhase, GameFileFault& fault) {
    if (!HasPlayer()) {
        fault = GameFileFault::OtherGameKind;
        return nullptr;
    }
    if (!ReadTag(in, kDokoBlockTag)) {
        fault = GameFileFault::GameRecord;
        return nullptr;
    }
    return ReadSessionParts(in, *this, true, document_, savedPhase, fault);
}
