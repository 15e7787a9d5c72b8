#pragma once
// The organizer as its tests make it: the default preferences and rules
// (without sows, which the test player's trick judge does not know), seeded
// draws, a fake host, no program global pointing at it, and a live seat that
// plays for the user.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "organizer/testing/fake_host.h"
#include "organizer/testing/table_player.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/random.h"
#include "toolbox/testing/recording_alert_sink.h"

class OrganizerTest : public ::testing::Test {
protected:
    OrganizerTest() {
        SeedRandom(20261218);
        preferences.SetDefaults();
        DokoSettings::SetDefaults(rules);
        rules.sowAllowed = 0;
        server.reset(CreateGameServer(nullptr, &preferences, &rules, nullptr));
        gGameServer = nullptr;
        server->SetHost(&host);
        player = std::make_unique<TablePlayer>(*server, rules.withoutNines != 0, rules.secondHeartTenHigh != 0);
    }
    // A session with the user logged on at its live seat, its tables not yet open.
    void Prepare(int kind, int participants, int games) {
        preferences.data.sessionKind = int16_t(kind);
        preferences.data.leagueParticipants = int16_t(participants);
        preferences.data.option1590 = int16_t(games);
        server->StartSession();
        server->AttachClient(player.get());
        ASSERT_TRUE(server->LogOnUser());
    }
    ServerTable* UserTable() const {
        const int index = server->FindTableOfParticipant(0);
        return index < 0 ? nullptr : server->Tables()[size_t(index)].get();
    }
    bool UserTableFinished() const {
        const ServerTable* table = UserTable();
        return table != nullptr && table->state == TableState::Finished;
    }

    ScopedRecordingAlerts alerts;
    Preferences preferences;
    DokoSettings rules{};
    FakeHost host;
    std::unique_ptr<TournamentServer> server;
    std::unique_ptr<TablePlayer> player;
};
