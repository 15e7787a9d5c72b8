// The live seats of the organizer's tables: how each event reaches the user's
// view or a remote participant's link, the reservation round as a live seat
// hears it, and the client operations of the user's view with the values
// they refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "organizer/null_link.h"
#include "organizer/testing/organizer_test.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// A link that writes down what reaches it: the operation, then its numbers.
class RecordingLink final : public RemoteLink {
public:
    struct Call {
        std::string op;
        std::vector<int32_t> values;
        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& call, std::ostream* os) {
            *os << call.op;
            for (int32_t v : call.values) *os << ' ' << v;
        }
    };
    int32_t SendEndHand(int32_t p, int32_t f) override { return Add("SendEndHand", {p, f}); }
    int32_t SendLeaveTable(int32_t p) override { return Add("SendLeaveTable", {p}); }
    int32_t SendBid(int32_t p, int32_t s, int32_t c) override { return Add("SendBid", {p, s, c}); }
    int32_t SendCard(int32_t p, int32_t c) override { return Add("SendCard", {p, c}); }
    int32_t SendConfirm(int32_t p) override { return Add("SendConfirm", {p}); }
    int32_t SendReady(int32_t p) override { return Add("SendReady", {p}); }
    int32_t SendRequest(int32_t p, int32_t r, int32_t d) override { return Add("SendRequest", {p, r, d}); }
    int32_t Fetch(int32_t p, int32_t kind, int32_t argument, std::vector<uint8_t>& record) override {
        record.assign(4, 1);  // something, should anybody take it
        return Add("Fetch", {p, kind, argument});
    }
    int32_t DeliverDeal(int32_t a, std::span<const uint8_t> hands, std::span<const uint8_t> skat, int32_t flags,
                        std::span<const std::string>, int32_t day, int32_t played) override {
        dealtSkat.assign(skat.begin(), skat.end());
        return Add("DeliverDeal", {a, int32_t(hands.size()), hands.empty() ? 0 : hands[0], flags, day, played});
    }
    int32_t DeliverSeatState(int32_t a, int32_t s, int32_t f) override { return Add("DeliverSeatState", {a, s, f}); }
    int32_t DeliverLeave(int32_t a, int32_t s) override { return Add("DeliverLeave", {a, s}); }
    int32_t DeliverGameResult(int32_t a, std::span<const int32_t> v) override {
        std::vector<int32_t> values{a};
        values.insert(values.end(), v.begin(), v.end());
        calls.push_back({"DeliverGameResult", values});
        return 0;
    }
    int32_t DeliverRefresh(int32_t a) override { return Add("DeliverRefresh", {a}); }
    int32_t DeliverLeadingSeat(int32_t a, int32_t s) override { return Add("DeliverLeadingSeat", {a, s}); }
    int32_t DeliverCardPlayed(int32_t a, int32_t s, int32_t c) override {
        return Add("DeliverCardPlayed", {a, s, c});
    }
    int32_t DeliverMessage(int32_t a, int32_t t, int32_t d) override { return Add("DeliverMessage", {a, t, d}); }
    int32_t DeliverContinue(int32_t a) override { return Add("DeliverContinue", {a}); }

    std::vector<Call> calls;
    std::vector<uint8_t> dealtSkat;

private:
    int32_t Add(const char* op, std::vector<int32_t> values) {
        calls.push_back({op, std::move(values)});
        return 0;
    }
};

constexpr int32_t kRemoteAddress = 4711;

class LiveSeats : public OrganizerTest {
protected:
    LiveSeats() {
        auto recording = std::make_unique<RecordingLink>();
        link = recording.get();
        server->SetLink(std::move(recording));
    }
    void Prepare(int participants = 5, int games = 2) { OrganizerTest::Prepare(kKindLeague, participants, games); }
    // The user's first pairing seats it at seat; nobody else plays in person.
    void OpenUserTableAt(int seat) {
        Prepare();
        for (Pairing& p : server->Pairings()) {
            auto at = std::find(p.seats.begin(), p.seats.end(), int16_t(0));
            if (at == p.seats.end())
                continue;
            const int from = int(at - p.seats.begin());
            std::rotate(p.seats.begin(), p.seats.begin() + (from - seat + 4) % 4, p.seats.end());
            break;
        }
        server->RefreshParticipants(true);
        ASSERT_EQ(server->SeatOfParticipant(0), seat);
    }
    // The seat whose card the table waits for; -1 when it waits for none.
    static int SeatToPlay(const ServerTable& table) {
        if (table.state != TableState::CardPlay || table.waiting == 0)
            return -1;
        DokoSession& session = *table.game;
        if (session.Deal().continuePending != 0) {
            // The last trick waits to be collected first.
            for (int s = 0; s < 4; ++s)
                if (table.computer[size_t(s)] == 0 && table.confirmed[size_t(s)] == 0)
                    return -1;
            return session.GetCurrentSeat();
        }
        const EngineBlock& b = session.Player().Block();
        for (int k = 0; k < 4; ++k)
            if (b.trickCards[(b.trickLeader + k) % 4] == 0)
                return (b.trickLeader + k) % 4;
        return -1;
    }
    // Ticks, with the user acting as the player does and a remote seat
    // playing its first card that goes, until the table waits for the user's card.
    bool PlayUntilUsersCard(int remote = -1) {
        player->reservationAnswer = 0;
        for (int i = 0; i < 5000; ++i) {
            server->Tick();
            ServerTable* t = UserTable();
            if (t == nullptr)
                return false;
            const int seat = SeatToPlay(*t);
            if (seat >= 0 && t->participants[size_t(seat)] == 0)
                return true;
            const int remoteSeat = remote >= 0 ? server->SeatOfParticipant(remote) : -1;
            if (remoteSeat >= 0 && t->state == TableState::CardPlay && t->game->Deal().continuePending != 0 &&
                t->confirmed[size_t(remoteSeat)] == 0)
                server->ApplyConfirm(remote);  // it collects the trick as its program would
            if (seat >= 0 && remote >= 0 && t->participants[size_t(seat)] == remote) {
                const uint8_t* hand = t->game->Deal().hands + seat * kHandPlaces;
                for (int k = 0; k < kHandPlaces && !server->ApplyCard(remote, hand[k]); ++k) {
                }
                continue;
            }
            player->Act();
        }
        return false;
    }

    RecordingLink* link = nullptr;
};

TEST_F(LiveSeats, AnEventReachesTheOwnViewARemoteLinkAddressAndNobodyElse) {
    Prepare();
    int remote = -1;
    ASSERT_EQ(server->LogOnLocal("Remo", remote, false, kRemoteAddress, true), LogOnResult::Success);
    const int unknown = 4;  // a computer participant: nobody to tell

    // The table's seat 3 played the club queen; the own seat is 1, the remote seat 2.
    for (int p : {0, remote, unknown}) {
        const int receiver = p == 0 ? 1 : 2;
        server->NotifyCardPlayed(p, 3, 29, receiver);
        server->NotifyLeadingSeat(p, 0, receiver);
        server->NotifySeatState(p, 3, receiver, true);
        server->NotifyLeave(p, 3, receiver);
        server->NotifyContinue(p);
        server->NotifyRefresh(p);
        server->NotifyGameResult(p, ResultNotice{{1, -1, 2, -2}, {60, 60, 70, 50}, 1});
        server->SendMessage(p, 2, 105);
        DealNotice deal;
        deal.hands[0] = 17;
        deal.dealer = 2;
        deal.firstHand = true;
        deal.gameDay = 3;
        deal.gamesPlayed = 1;
        server->NotifyDeal(p, deal);
    }
    // The own participant's view hears every seat relative to its own.
    EXPECT_EQ(player->leaders, std::vector<int>{3});
    EXPECT_EQ(player->leaves, std::vector<int>{2});
    EXPECT_EQ(player->continues, 1);
    EXPECT_EQ(player->refreshes, 1);
    ASSERT_EQ(player->results.size(), 1u);
    EXPECT_EQ(player->messages, (std::vector<std::pair<int, int>>{{2, 105}}));
    ASSERT_EQ(player->deals.size(), 1u);

    // The remote one gets the same through the link, at its address, once.
    const std::vector<RecordingLink::Call> expected = {
        {"DeliverCardPlayed", {kRemoteAddress, 1, 29}},
        {"DeliverLeadingSeat", {kRemoteAddress, 2}},
        {"DeliverSeatState", {kRemoteAddress, 1, 1}},
        {"DeliverLeave", {kRemoteAddress, 1}},
        {"DeliverContinue", {kRemoteAddress}},
        {"DeliverRefresh", {kRemoteAddress}},
        {"DeliverGameResult", {kRemoteAddress, 1, -1, 2, -2, 60, 60, 70, 50}},
        {"DeliverMessage", {kRemoteAddress, 2, 105}},
        {"DeliverDeal", {kRemoteAddress, 48, 17, 2 | 32 | 128, 3, 1}},
    };
    EXPECT_EQ(link->calls, expected);
}

// A Skat deal for a player at another computer beeps here, and carries the
// skat; the own view's deal and a four-seat deal do not beep.
TEST_F(LiveSeats, ASkatDealForARemoteSeatBeepsAndCarriesTheSkat) {
    for (const int kind : {kOrganizerSkat, kOrganizerDoppelkopf}) {
        SCOPED_TRACE(kind);
        server->SetGameKind(kind);
        Prepare();
        int remote = -1;
        ASSERT_EQ(server->LogOnLocal("Remo", remote, false, kRemoteAddress, true), LogOnResult::Success);
        DealNotice deal;
        deal.skat = {7, 8};
        const int before = alerts.sink.beeps;
        server->NotifyDeal(0, deal);
        EXPECT_EQ(alerts.sink.beeps, before);
        link->calls.clear();
        server->NotifyDeal(remote, deal);
        ASSERT_EQ(link->calls.size(), 1u);
        EXPECT_EQ(link->calls[0].op, "DeliverDeal");
        EXPECT_EQ(alerts.sink.beeps, before + (kind == kOrganizerSkat ? 1 : 0));
        const std::vector<uint8_t> skat = kind == kOrganizerSkat ? std::vector<uint8_t>{7, 8} : std::vector<uint8_t>{};
        EXPECT_EQ(link->dealtSkat, skat);
        server->EndSession();
    }
}

TEST_F(LiveSeats, ALiveSeatAtZeroHearsTheRoundOnlyAfterItsOwnAnswer) {
    OpenUserTableAt(0);
    server->Tick();
    EXPECT_TRUE(player->seatEvents.empty());
    EXPECT_EQ(UserTable()->state, TableState::Reservations);

    server->SubmitTableAction(0);  // the program flag is off: only a beep
    EXPECT_EQ(UserTable()->passed[0], 0);
    ScopedProgramFlags organizer(false, true);
    server->SubmitTableAction(0);
    server->Tick();
    ASSERT_EQ(player->seatEvents.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player->seatEvents[size_t(i)][0], i + 1);
        EXPECT_EQ(player->seatEvents[size_t(i)][2], 1);
    }
    EXPECT_EQ(player->seatEvents[3], (std::array<int, 3>{-1, 65, 1}));
    EXPECT_EQ(UserTable()->state, TableState::GameFixed);
}

TEST_F(LiveSeats, ALiveSeatAtTwoHearsTheSeatsBeforeItThenTheRestAfterItsAnswer) {
    OpenUserTableAt(2);
    ScopedProgramFlags organizer(false, true);
    server->Tick();
    // Seats 0 and 1 of the table, heard as seats 2 and 3 of the view.
    ASSERT_EQ(player->seatEvents.size(), 2u);
    EXPECT_EQ(player->seatEvents[0][0], 2);
    EXPECT_EQ(player->seatEvents[1][0], 3);
    server->Tick();  // the table waits for the live seat
    EXPECT_EQ(player->seatEvents.size(), 2u);

    server->SubmitTableAction(1);
    EXPECT_EQ(UserTable()->answer[2], 1);
    server->Tick();
    ASSERT_EQ(player->seatEvents.size(), 4u);
    EXPECT_EQ(player->seatEvents[2][0], 1);  // the table's seat 3
    EXPECT_EQ(player->seatEvents[3], (std::array<int, 3>{-1, 65, 1}));
    EXPECT_EQ(UserTable()->state, TableState::GameFixed);

    // The only live seat's confirmation lets it go on at once.
    server->SubmitTableAction(64);
    EXPECT_EQ(player->continues, 1);
}

TEST_F(LiveSeats, TheLiveSeatsConfirmationFixesTheGameTheRoundHasSettled) {
    struct Case {
        const char* name;
        bool everyHandThrowsIn;
        TableState after;
        bool played;
    };
    const Case cases[] = {
        {"the normal game (settled)", false, TableState::CardPlay, true},
        {"a throw-in, scored without tricks", true, TableState::GameEnd, false},
    };
    for (const Case& c : cases) {
        rules.throwInRule = c.everyHandThrowsIn ? 1 : 0;
        rules.throwInNines = 0;
        rules.throwInKings = 0;
        rules.throwInCombination = 0;
        player->games.clear();
        OpenUserTableAt(0);
        ScopedProgramFlags organizer(false, true);
        server->SubmitTableAction(0);
        ASSERT_EQ(UserTable()->state, TableState::GameFixed) << c.name;
        server->SubmitTableAction(64);  // the round is over for the user: the game is fixed at once
        ASSERT_EQ(player->games.size(), 1u) << c.name;
        EXPECT_EQ(player->games[0].played, c.played) << c.name;
        EXPECT_EQ(UserTable()->state, c.after) << c.name;
        if (!c.played) {
            server->Tick();  // the game end scores it
            EXPECT_EQ(player->results.size(), 1u) << c.name;
            EXPECT_EQ(player->results.back().cardPoints, (std::array<int, 4>{})) << c.name;
        }
        player->results.clear();
        EXPECT_TRUE(alerts.sink.alerts.empty()) << c.name << ": " << alerts.sink.alerts[0].text;
    }
}

TEST_F(LiveSeats, ActionsOutOfRangeAreRefusedAndChangeNothing) {
    OpenUserTableAt(0);
    ScopedProgramFlags organizer(false, true);
    server->Tick();
    ServerTable& table = *UserTable();
    table.waiting = 1;
    for (int code : {-1, 4, 63, 65, 255, 0x10000}) {
        server->SubmitTableAction(code);
        EXPECT_EQ(table.waiting, 1) << code;
        EXPECT_EQ(table.passed[0], 0) << code;
    }
    // Bids belong to three-seat tables; a seat or code out of range is no bid anywhere.
    for (auto [seat, code] : {std::pair{-1, 18}, {0, 18}, {3, 18}, {1, 13}, {2, -5}, {1, 18}}) {
        EXPECT_FALSE(server->RelayBid(0, seat, code)) << seat << " " << code;
        EXPECT_EQ(table.waiting, 1);
    }
    EXPECT_FALSE(server->RelayBid(-1, 1, 18));
    EXPECT_FALSE(server->RelayBid(99, 1, 18));
    server->SubmitEndHand(3);
    server->SubmitEndHand(-1);
    EXPECT_EQ(table.state, TableState::Reservations);
    EXPECT_TRUE(alerts.sink.alerts.empty());
}

TEST_F(LiveSeats, ACardTheSeatMayNotPlayIsRefusedAndChangesNothing) {
    OpenUserTableAt(0);
    ScopedProgramFlags organizer(false, true);
    // The user's turns in its first game, until one where it holds a card it may not play.
    bool illegalTried = false;
    for (int turn = 0; turn < kHandPlaces; ++turn) {
        ASSERT_TRUE(PlayUntilUsersCard());
        ServerTable& table = *UserTable();
        DokoSession& session = *table.game;
        const uint8_t* hand = session.Deal().hands;
        const EngineBlock& b = session.Player().Block();
        const bool pending = session.Deal().continuePending != 0;

        // Cards it does not hold, values that are no card, and one it may not play now.
        std::vector<int> refused = {0, -3, 33, 200};
        for (int card = 1; card <= 32; ++card)
            if (std::find(hand, hand + kHandPlaces, uint8_t(card)) == hand + kHandPlaces)
                refused.push_back(card);
        if (!pending)
            for (int i = 0; i < kHandPlaces; ++i)
                if (IsCard(hand[i]) && !session.Player().CanPlayCard(0, hand[i])) {
                    refused.push_back(hand[i]);
                    illegalTried = true;
                    break;
                }
        const DealState before = session.Deal();
        const std::vector<int> trickBefore(std::begin(b.trickCards), std::end(b.trickCards));
        for (int card : refused) {
            EXPECT_FALSE(server->SubmitCard(card)) << card;
            EXPECT_TRUE(std::equal(std::begin(before.hands), std::end(before.hands), session.Deal().hands))
                << card;
            EXPECT_EQ(session.Deal().continuePending, before.continuePending) << card;
            EXPECT_EQ(std::vector<int>(std::begin(b.trickCards), std::end(b.trickCards)), trickBefore) << card;
            EXPECT_EQ(table.waiting, 1) << card;
        }
        ASSERT_TRUE(player->Act());  // a card it may play goes
        if (illegalTried)
            break;
    }
    EXPECT_TRUE(illegalTried) << "the game gave the user no card it may not play";
    EXPECT_TRUE(alerts.sink.alerts.empty()) << alerts.sink.alerts[0].text;
}

TEST_F(LiveSeats, WithTheOrganizerOffTheClientOperationsGoToTheLinkAndFetchNothing) {
    OpenUserTableAt(0);
    {
        ScopedProgramFlags organizer(false, true);
        ASSERT_TRUE(PlayUntilUsersCard());
        EXPECT_FALSE(server->FetchStandings().empty());
        EXPECT_FALSE(server->FetchParticipants().empty());
    }
    ServerTable& table = *UserTable();
    const int card = table.game->Deal().hands[0];
    link->calls.clear();
    EXPECT_TRUE(server->SubmitCard(card));  // the empty link takes it
    server->SubmitConfirm();
    server->SubmitReady();
    server->SubmitEndHand(0);
    server->SubmitRequest(4, 0);
    server->SubmitTableAction(64);
    EXPECT_EQ(table.state, TableState::CardPlay);
    EXPECT_EQ(table.waiting, 1);
    EXPECT_EQ(table.game->Deal().hands[0], card);
    const std::vector<RecordingLink::Call> expected = {
        {"SendCard", {0, card}}, {"SendConfirm", {0}},        {"SendReady", {0}},
        {"SendEndHand", {0, 0}}, {"SendRequest", {0, 4, 0}},
    };
    EXPECT_EQ(link->calls, expected);
    // Without a link connection nothing is fetched, not even what the link would give.
    EXPECT_TRUE(server->FetchStandings().empty());
    EXPECT_TRUE(server->FetchParticipants().empty());
    EXPECT_TRUE(server->FetchTableResult().empty());
    EXPECT_TRUE(server->FetchSessionSummary().empty());
    EXPECT_TRUE(server->FetchTableRows(1).empty());
    EXPECT_TRUE(server->FetchPairingOverview(3).empty());
}

TEST_F(LiveSeats, ACardPlayedByTheUserReachesARemoteLiveSeatAtTheFourthSeat) {
    Prepare();
    int remote = -1;
    ASSERT_EQ(server->LogOnLocal("Remo", remote, false, kRemoteAddress, true), LogOnResult::Success);
    ASSERT_EQ(remote, 1);
    // The user's first pairing gets the remote participant at its fourth seat.
    for (Pairing& p : server->Pairings()) {
        if (std::find(p.seats.begin(), p.seats.end(), int16_t(0)) == p.seats.end())
            continue;
        p.seats = {0, 2, 3, 1};
        break;
    }
    server->RefreshParticipants(true);
    ServerTable* table = UserTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->computer, (std::array<uint8_t, 4>{0, 1, 1, 0}));
    ScopedProgramFlags organizer(false, true);
    // The remote seat answers and confirms as its program would.
    server->ApplyTableAction(remote, 0);
    server->ApplyTableAction(0, 0);
    ASSERT_TRUE(player->PlayUntil([&] {
        if (table->state == TableState::GameFixed && table->confirmed[3] == 0)
            server->ApplyTableAction(remote, 64);
        return table->state == TableState::CardPlay;
    }));
    // In a trick where the remote seat plays after the user, it hears the user's card.
    for (int trick = 0; trick < kHandPlaces; ++trick) {
        ASSERT_TRUE(PlayUntilUsersCard(remote));
        const EngineBlock& b = table->game->Player().Block();
        const bool remotePlayed = table->game->Deal().continuePending == 0 && b.trickCards[3] != 0;
        link->calls.clear();
        ASSERT_TRUE(player->Act());
        if (remotePlayed)
            continue;
        ASSERT_FALSE(link->calls.empty());
        EXPECT_EQ(link->calls[0].op, "DeliverCardPlayed");
        EXPECT_EQ(link->calls[0].values[0], kRemoteAddress);
        EXPECT_EQ(link->calls[0].values[1], 1);  // the user's seat 0, seen from seat 3
        return;
    }
    FAIL() << "the remote seat always played before the user";
}

// A word to everybody reaches every participant who plays in person while
// the sender sits at no table, and only the live seats of its table once it sits.
struct BroadcastCase {
    const char* what;
    bool seated;
    std::array<int16_t, 4> seats;  // the user's first pairing
    bool remoteTold;
    friend void PrintTo(const BroadcastCase& c, std::ostream* os) { *os << c.what; }
};

class Broadcast : public LiveSeats, public testing::WithParamInterface<BroadcastCase> {};

TEST_P(Broadcast, ReachesTheWholeListOrOnlyTheSendersTable) {
    const BroadcastCase& c = GetParam();
    Prepare();
    int remote = -1;
    ASSERT_EQ(server->LogOnLocal("Remo", remote, false, kRemoteAddress, true), LogOnResult::Success);
    ASSERT_EQ(remote, 1);
    if (c.seated) {
        for (Pairing& p : server->Pairings()) {
            if (std::find(p.seats.begin(), p.seats.end(), int16_t(0)) == p.seats.end())
                continue;
            p.seats = c.seats;
            break;
        }
        server->RefreshParticipants(true);
        ASSERT_NE(UserTable(), nullptr);
    } else {
        ASSERT_EQ(UserTable(), nullptr);
    }
    link->calls.clear();
    player->messages.clear();
    server->HandleRequest(0, 6, 42);
    EXPECT_EQ(player->messages, (std::vector<std::pair<int, int>>{{6, 42}}));
    const std::vector<RecordingLink::Call> toRemote = {{"DeliverMessage", {kRemoteAddress, 6, 42}}};
    EXPECT_EQ(link->calls, c.remoteTold ? toRemote : std::vector<RecordingLink::Call>{});
}

INSTANTIATE_TEST_SUITE_P(LiveSeats, Broadcast,
                         testing::Values(BroadcastCase{"AtNoTable", false, {}, true},
                                         BroadcastCase{"AtATableWithTheRemoteSeat", true, {0, 2, 3, 1}, true},
                                         BroadcastCase{"AtATableOfComputerSeats", true, {0, 2, 3, 4}, false}),
                         [](const testing::TestParamInfo<BroadcastCase>& param) { return param.param.what; });

TEST(DealRows, EachReceiverSeesItsOwnRowFirstAndTheOthersInTheirOrder) {
    struct Case {
        int seats;
        int places;  // of a row of the deal buffer
        int cards;   // dealt into it
    };
    const Case cases[] = {{4, 12, 12}, {4, 12, 8}, {3, 10, 10}};
    for (const Case& c : cases) {
        // Seat s holds the cards 10 * s + 1 on; the row's rest stays empty.
        std::vector<uint8_t> rows(size_t(c.seats * c.places), 0);
        for (int s = 0; s < c.seats; ++s)
            for (int i = 0; i < c.cards; ++i) rows[size_t(s * c.places + i)] = uint8_t(10 * s + i + 1);
        for (int receiver = 0; receiver < c.seats; ++receiver) {
            std::vector<uint8_t> seen(rows.size(), 99);
            TurnDealRows(rows, c.seats, receiver, seen);
            for (int k = 0; k < c.seats; ++k) {
                const int seat = (receiver + k) % c.seats;
                for (int i = 0; i < c.places; ++i)
                    EXPECT_EQ(seen[size_t(k * c.places + i)], i < c.cards ? 10 * seat + i + 1 : 0)
                        << c.seats << " seats, " << c.cards << " cards, receiver " << receiver << ", row " << k;
            }
        }
    }
}

TEST(FourSeatStyles, EveryDrawUnderTheRoomsMasksIsAStyleTheSessionTakes) {
    ScopedRecordingAlerts alerts;
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    DokoSettings::SetDefaults(rules);
    std::unique_ptr<TournamentServer> server(CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;
    preferences.data.sessionKind = kKindLeague;
    preferences.data.leagueParticipants = 5;
    server->StartSession();
    // The masks of the league rooms and the preferences' default.
    for (int32_t mask : {0x3FFFC00, 0x3FC0000, 0x03C3C03F}) {
        for (int r = 0; r < 31; ++r) {
            server->SetRandomSource([r] { return r; });
            const int style = server->ChooseStyle(false, 3, mask);
            EXPECT_TRUE(IsValidStyleCode(style)) << std::hex << mask << std::dec << " row " << r << ": " << style;
        }
    }
    // A code that names no style is refused by the session and leaves the seat as it was.
    DokoSession session;
    session.CreateComputerPlayer(&preferences, &rules, false, true);
    session.SetSeatStyle(7, 2);
    for (int code : {0, 5, 20, 30, 31, 32, -1}) {
        session.SetSeatStyle(code, 2);
        EXPECT_EQ(session.Deal().seatStyles[2], 7) << code;
        EXPECT_EQ(session.Player().Seat(2).styleCode, 7) << code;
    }
}

}  // namespace
