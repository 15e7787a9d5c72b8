// The organizer's block of the game file: its bytes, the records' images,
// and what a damaged or foreign block does.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "organizer/testing/saved_block.h"
#include "organizer/tournament_server.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/byte_reader.h"

namespace {

void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

TEST(OrganizerBlock, ANeverStartedSessionIsWrittenAsItsBlockAndEmptyLists) {
    Preferences preferences;
    preferences.SetDefaults();
    DokoSettings rules{};
    std::unique_ptr<TournamentServer> server(
        CreateGameServer(nullptr, &preferences, &rules, nullptr));
    gGameServer = nullptr;

    std::vector<uint8_t> expected(kOrganizerBlockSize, 0);
    expected[0] = 1;     // Doppelkopf at four seats
    expected[104] = 1;   // participants of the session
    expected[114] = 1;   // a single table
    expected[116] = 1;   // game day 1
    expected[118] = 1;   // of one
    expected[124] = 15;  // games per pairing, from the preferences
    Put32(expected, 0);  // no pairings
    Put32(expected, 4);  // the participant list: nobody live, nobody at all
    Put32(expected, 0);
    Put32(expected, 0);  // no standings
    Put32(expected, 0);  // no qualifier pool
    Put32(expected, 0);  // no main-round pairings
    EXPECT_EQ(SavedBlock(*server), expected);
}

TEST(OrganizerBlock, RecordsKeepTheirImagesFieldByField) {
    Pairing pairing;
    pairing.day = 0x0102;
    pairing.seats = {3, 4, 5, -1};
    pairing.flags = 0x0B;
    pairing.pointsByTotals = {2, 0, 1, 0};
    pairing.pointsByList = {1, 2, 0, 0};
    pairing.result.assign(36, 7);
    const Bytes image = PairingListImage({Pairing{}, pairing});
    ASSERT_EQ(image.size(), 2u + 2 * kPairingSize);
    const uint8_t* r = image.data() + 2 + kPairingSize;
    const uint8_t expected[kPairingSize] = {2, 1, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF, 0x0B, 0, 0,
                                            2, 0, 1, 0, 1, 2, 0, 0, 2,    0,    0,    0};
    EXPECT_EQ(std::vector<uint8_t>(r, r + kPairingSize),
              std::vector<uint8_t>(expected, expected + kPairingSize));
    // The first pairing has no record: its id is 0.
    EXPECT_EQ(GetI32(image.data() + 2 + kPairingResultOffset), 0);

    std::vector<Pairing> back;
    ASSERT_TRUE(ParsePairingList(image, back));
    EXPECT_EQ(back[1].seats, pairing.seats);
    EXPECT_EQ(back[1].pointsByList, pairing.pointsByList);
}

TEST(OrganizerBlock, ANameIsCutToTheThirtyTwoCharactersOfItsField) {
    Participant p;
    p.SetName(std::string(255, 'x'));
    EXPECT_EQ(p.Name(), std::string(32, 'x'));
    ParticipantList list;
    list.entries.push_back(p);
    const Bytes image = ParticipantListImage(list);
    ASSERT_EQ(image.size(), 4u + kParticipantSize);
    EXPECT_EQ(image[4 + 2 + 32], 0);  // the field ends in its terminator
}

// A league block of two pairings, the first with a result record.
std::vector<uint8_t> LeagueBlock(int gameKind = 1) {
    OrganizerBlock block;
    block.gameKind = gameKind;
    block.sessionKind = kKindLeague;
    block.participantCount = 4;
    block.gamesPerPairing = 15;
    std::vector<uint8_t> bytes;
    AppendBlock(bytes, block);
    auto addImage = [&bytes](const std::vector<uint8_t>& image) {
        Put32(bytes, int32_t(image.size()));
        bytes.insert(bytes.end(), image.begin(), image.end());
    };
    std::vector<Pairing> pairings(2);
    pairings[0].day = 1;
    pairings[0].seats = {0, 1, 2, 3};
    pairings[0].result.assign(36, 0);
    pairings[0].result[4] = 9;  // a tallied record: seat 0's total
    addImage(PairingListImage(pairings));
    addImage(pairings[0].result);
    addImage({});  // the second pairing has none
    ParticipantList participants;
    participants.entries.resize(4);
    addImage(ParticipantListImage(participants));
    addImage({});  // standings
    addImage({});  // qualifiers
    addImage({});  // main-round pairings
    return bytes;
}

TEST(OrganizerBlock, IsReadBackWithItsResultRecordsAndWrittenAgainAlike) {
    const std::vector<uint8_t> bytes = LeagueBlock();
    TournamentServer server;
    ByteReader in(bytes);
    OrganizerLoadFault fault = OrganizerLoadFault::Damaged;
    std::unique_ptr<OrganizerLoad> load = server.ReadGameBlock(in, fault);
    ASSERT_TRUE(load);
    EXPECT_EQ(fault, OrganizerLoadFault::None);
    EXPECT_TRUE(in.AtEnd());
    server.CommitLoad(*load);
    EXPECT_EQ(server.SessionKind(), kKindLeague);
    EXPECT_EQ(SavedBlock(server), bytes);
}

TEST(OrganizerBlock, ADamagedOrForeignBlockIsRefusedAndNothingChanges) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        OrganizerLoadFault fault;
    };
    const size_t pairings = kOrganizerBlockSize;
    const Case cases[] = {
        {"a session kind the organizer does not know", 114, 3, OrganizerLoadFault::Damaged},
        {"a Skat organizer's block", 0, 0, OrganizerLoadFault::OtherGameKind},
        {"a Schafkopf organizer's block", 0, 2, OrganizerLoadFault::OtherGameKind},
        {"a pairing count beyond the list", pairings + 4, 9, OrganizerLoadFault::Damaged},
        {"a participant beyond the session", pairings + 4 + 2 + 6, 9, OrganizerLoadFault::Damaged},
        {"a result record of no score list", pairings + 4 + 2 + 2 * kPairingSize, 35,
         OrganizerLoadFault::Damaged},
        {"more participants than the list holds", pairings + 4 + 52 + 4 + 36 + 4 + 4 + 2, 5,
         OrganizerLoadFault::Damaged},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = LeagueBlock();
        bytes[c.offset] = c.value;
        TournamentServer server;
        const std::vector<uint8_t> before = SavedBlock(server);
        ByteReader in(bytes);
        OrganizerLoadFault fault = OrganizerLoadFault::None;
        EXPECT_FALSE(server.ReadGameBlock(in, fault)) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(SavedBlock(server), before) << c.what;
    }
    std::vector<uint8_t> cut = LeagueBlock();
    cut.pop_back();
    TournamentServer server;
    ByteReader in(cut);
    OrganizerLoadFault fault = OrganizerLoadFault::None;
    EXPECT_FALSE(server.ReadGameBlock(in, fault));
}

}  // namespace
