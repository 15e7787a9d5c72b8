#pragma once
// Holds each game the program books after an opened file against the play
// that led to it: the card points of the tricks (the deck's 240 in
// Doppelkopf, 120 in Skat and Schafkopf, the skat's where they count), the
// kind of game the cards were played in, the winners as one side of the
// table, and seat values that follow from the result lines and the winners
// as the game's rules book them. A wrong booking is a finding of its own,
// whether or not the program opens its own save after it.

#include <cstdint>
#include <string>

#include "doko/computer_game.h"
#include "engine/testing/trick_referee.h"
#include "schafkopf/schaf_computer_game.h"
#include "records/preferences.h"
#include "skat/skat_session.h"

// What is known of a four-seat game before its booking: the entries of the
// score list before it, and the kind its last trick was played in (none
// when no card was played).
struct BookingMark {
    int32_t entries = 0;
    GameKind kindPlayed = kNoGameKind;
};

// Empty when the last entry of the session's score list is the game its
// engine block holds, else what is wrong with it.
std::string JudgeDokoBooking(DokoSession& session, const BookingMark& mark);
std::string JudgeSchafBooking(SchafSession& session, const BookingMark& mark);

// Watches a Doppelkopf game from its deal or from the trick on the table and
// judges its booking at its result; the inner observer (when given) sees
// every event too.
class DokoBookingWatch final : public GameObserver {
public:
    explicit DokoBookingWatch(GameObserver* inner = nullptr) : inner_(inner) {}
    void OnDeal(DokoSession& session) override;
    void OnGameFixed(DokoSession& session) override;
    void OnCard(DokoSession& session, int trick, int seat, int card, int reason) override;
    void OnAnnouncement(DokoSession& session, int trick, int seat, int level) override;
    void OnTrick(DokoSession& session, int trick, int winner, int points) override;
    void OnResult(DokoSession& session) override;
    const BookingMark& Mark() const { return mark_; }
    const std::string& Fault() const { return fault_; }

private:
    GameObserver* inner_;
    BookingMark mark_;
    std::string fault_;
};

class SchafBookingWatch final : public SchafObserver {
public:
    void OnDeal(SchafSession& session) override;
    void OnGameFixed(SchafSession& session) override;
    void OnTrick(SchafSession& session, int trick, int winner, int points) override;
    void OnResult(SchafSession& session) override;
    // For a game played on outside PlaySchafGame: marked before its score.
    void Mark(SchafSession& session);
    const BookingMark& Marked() const { return mark_; }
    const std::string& Fault() const { return fault_; }

private:
    BookingMark mark_;
    std::string fault_;
};

// A Skat game watched from the trick on the table: each trick's cards are
// judged by the referee and their points counted to the side that took them.
class SkatBookingWatch {
public:
    // Before the game goes on (or before a new deal, which books without
    // tricks when all pass or the declarer gives up).
    void Start(const SkatSession& session);
    void BeforeTrickEnd(const SkatSession& session);
    void AfterTrickEnd(const SkatSession& session);
    // Before the game is scored, and after: the judgement.
    void BeforeScore(const SkatSession& session);
    void AfterScore(const SkatSession& session, const Preferences* preferences);
    // The judgement of the last entry, as AfterScore makes it.
    std::string Judge(const SkatSession& session, const Preferences* preferences) const;
    const std::string& Fault() const { return fault_; }

private:
    void Fail(const std::string& what) {
        if (fault_.empty())
            fault_ = what;
    }
    int32_t entries_ = 0;
    bool scored_ = false;  // BeforeScore ran: the code, declarer and play are known
    int code_ = 0;
    int family_ = 0;
    int declarer_ = -1;
    bool claimed_ = false;
    int cardsPlayed_ = 0;      // in the whole deal, before the score
    int startPoints_[3] = {};  // the analysis record's points at the start
    int watchedPoints_[3] = {};
    bool judged_ = false;  // the referee knows the game's order
    TrickReferee referee_;
    int trickCards_[3] = {};
    int trickLeader_ = -1;
    std::string fault_;
};
