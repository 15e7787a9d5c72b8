/*
 * Tests the remote link from three sides: the empty link, the bare base class, and a
 * TournamentServer that logs on through a scripted link. In the last case the server calls the
 * link, takes over the session summary it fetches, and undoes this on leaving the table. The tests
 * share the process-wide link globals, so the one that sets gLinkConnected puts it back to 0.
 */
#include "organizer/null_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/testing/recording_alert_sink.h"

TEST(NullLink, EveryOperationSucceedsSendsNothingAndSaysNothingCame) {
    // Held through the base pointer, so each call below also proves that the override is reached;
    // the base's SendCard, for one, would give -1.
    std::unique_ptr<RemoteLink> link = std::make_unique<NullLink>();
    const int32_t a = 7;
    const uint8_t cards[2] = {1, 2};
    const std::string names[3] = {"A", "B", "C"};
    const int32_t values[8] = {};
    EXPECT_EQ(link->SendEndHand(a, a), 0);
    EXPECT_EQ(link->SendLeaveTable(a), 0);
    EXPECT_EQ(link->SendBid(a, a, a), 0);
    // The caller starts the out-arguments at a refusal; the empty link sets them.
    int32_t result = kLogOnRefused, participant = 5;
    EXPECT_EQ(link->LogOn(result, participant, "Anna"), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(participant, -1);
    EXPECT_EQ(link->SendDeclaration(a, a, a, a), 0);
    EXPECT_EQ(link->SendCard(a, a), 0);
    EXPECT_EQ(link->SendConfirm(a), 0);
    EXPECT_EQ(link->SendReady(a), 0);
    EXPECT_EQ(link->SendRequest(a, a, a), 0);
    std::vector<uint8_t> record{9, 9};
    EXPECT_EQ(link->Fetch(a, 3, 0, record), 0);
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(link->DeliverDeal(a, cards, cards, a, names, a, a), 0);
    EXPECT_EQ(link->DeliverSeatState(a, a, a), 0);
    EXPECT_EQ(link->DeliverLeave(a, a), 0);
    EXPECT_EQ(link->DeliverGameResult(a, values), 0);
    EXPECT_EQ(link->DeliverRefresh(a), 0);
    EXPECT_EQ(link->DeliverLeadingSeat(a, a), 0);
    EXPECT_EQ(link->DeliverBid(a, a, a), 0);
    EXPECT_EQ(link->DeliverDeclaration(a, a, a, a, a), 0);
    EXPECT_EQ(link->DeliverCardPlayed(a, a, a), 0);
    EXPECT_EQ(link->DeliverMessage(a, a, a), 0);
    EXPECT_EQ(link->DeliverContinue(a), 0);
    // Both globals must still be 0 after all the calls, which also requires that tests run earlier
    // in the process left them so.
    EXPECT_EQ(gLinkClient, 0);
    EXPECT_EQ(gLinkConnected, 0);
}

TEST(RemoteLink, BaseAnswersNoLink) {
    RemoteLink base;
    EXPECT_EQ(base.SendCard(1, 2), -1);
    EXPECT_EQ(base.SendEndHand(1, 0), -1);
    EXPECT_EQ(base.DeliverContinue(0), -1);
}

namespace {

// A link to an organizer elsewhere that accepts the log-on and hands out its session summary.
class ScriptedLink final : public RemoteLink {
public:
    // The return value only says that the call went through; the organizer's verdict travels in
    // result, so a refusal also returns 0.
    int32_t LogOn(int32_t& result, int32_t& participant, const std::string& name) override {
        loggedOn = name;
        result = answer;
        participant = number;
        return 0;
    }
    // Only kind 1 yields the summary; other kinds succeed with an empty record, as from the empty
    // link.
    int32_t Fetch(int32_t, int32_t kind, int32_t, std::vector<uint8_t>& record) override {
        record = kind == 1 ? summary : std::vector<uint8_t>{};
        return 0;
    }
    int32_t SendLeaveTable(int32_t) override {
        ++leaves;
        return 0;
    }
    int32_t answer = 0;
    int32_t number = 3;
    std::vector<uint8_t> summary;
    std::string loggedOn;
    int leaves = 0;
};

}  // namespace

// The user logs on to an organizer elsewhere: its session settings hold in
// the preferences while the user plays there, and its own come back when it
// leaves; a refusal is told with its message.
TEST(RemoteLink, ALogOnTakesTheOrganizersSettingsUntilTheUserLeaves) {
    ScopedRecordingAlerts alerts;
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    std::unique_ptr<TournamentServer> server(
        CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;
    auto owned = std::make_unique<ScriptedLink>();
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object at
    // its address, so the reference stays good while the server keeps the link.
    ScriptedLink& link = *owned;
    server->SetLink(std::move(owned));
    std::vector<uint8_t> summary(28, 0);
    summary[0] = 2;  // a league
    for (int i = 0; i < 10; ++i) summary[2 + i] = uint8_t(i + 1);
    summary[12] = 9;    // participants
    summary[14] = 4;    // games per pairing
    summary[16] = 2;    // game day 2
    summary[18] = 10;   // of ten
    // Nine participants at four seats give 9*8*7*6 / 24 = 126 different tables.
    summary[20] = 126;  // pairings
    summary[24] = 7;
    summary[26] = 8;
    link.summary = summary;
    // A copy made before the log-on, since the log-on overwrites fields of the preferences in
    // place.
    const PreferencesImage before = preferences.data;
    gLinkConnected = 1;

    EXPECT_TRUE(server->LogOn(55));
    EXPECT_EQ(server->SessionValue(), 55);
    EXPECT_EQ(link.loggedOn, preferences.PlayerName(0));
    EXPECT_EQ(server->OwnParticipant(), 3);
    // The summary is split: the kind, participants and games per pairing land in the preferences,
    // the game days and pairing count in the server's block.
    EXPECT_EQ(preferences.data.sessionKind, 2);
    EXPECT_EQ(preferences.data.leagueParticipants, 9);
    EXPECT_EQ(preferences.data.option1590, 4);
    EXPECT_EQ(server->Block().gameDay, 2);
    EXPECT_EQ(server->Block().gameDays, 10);
    EXPECT_EQ(server->Block().pairingCount, 126);

    server->LeaveTable();
    EXPECT_EQ(link.leaves, 1);
    // Compares the whole image byte by byte, so a field that the log-on changed and leaving did
    // not restore fails here even if no line above names it.
    EXPECT_EQ(std::memcmp(&preferences.data, &before, sizeof before), 0)
        << "the user's own settings are back";
    gLinkConnected = 0;

    // The same link serves the second attempt, so it has to outlive LeaveTable.
    link.answer = 2;  // the session is full
    EXPECT_FALSE(server->LogOn(1));
    // ASSERT stops the test before alerts[0] is read from an empty list. The count of one also
    // shows that the accepted log-on and the leaving raised no alert.
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text,
              "The maximum number of players on the Server has been reached.");
}
