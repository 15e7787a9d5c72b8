// The reception with a real Doppelkopf table behind it: the rooms and their
// entry (paid, refused, thrown out, a stake the capital cannot pay), the
// opponents' strength in the better rooms, the meal break, the rules button,
// commands during a wait, the idle movies and the player's death.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "doko/doko_session.h"
#include "doko/program_flags.h"
#include "doko/score_list.h"
#include "organizer/tournament_server.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "records/rules_records.h"
#include "toolbox/waits.h"
#include "views/hunger_thirst_meter.h"
#include "views/pane.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/testing/skat_table_fixture.h"
#include "views/testing/table_fixture.h"

namespace {

class ScriptedPub final : public PubServices {
public:
    int ShowEntry(int level, TableView*) override {
        entries.push_back(level);
        if (onEntry)
            onEntry();
        return entryAnswer;
    }
    bool ShowRestaurant() override {
        ++restaurants;
        if (onRestaurant)
            onRestaurant();
        return true;
    }
    void ShowNote(int level, bool hungry) override { notes.push_back(hungry ? -level : level); }
    void ShowCemetery(int, int reason) override { cemeteries.push_back(reason); }
    void ShowSettings(int game, int) override { settings.push_back(game); }
    void CloseBeginnerNotes() override { ++beginnerNotesClosed; }

    int entryAnswer = 0;
    std::function<void()> onEntry;
    std::function<void()> onRestaurant;
    std::vector<int> entries, notes, cemeteries, settings;
    int restaurants = 0;
    int beginnerNotesClosed = 0;
};

// The money of the table's session follows the program's story flag.
struct ProgramFlagsBound {
    ProgramFlagsBound() { BindProgramFlags(&gStoryMode, &gOrganizerRunning); }
    ~ProgramFlagsBound() { BindProgramFlags(nullptr, nullptr); }
    ProgramFlagsBound(const ProgramFlagsBound&) = delete;
    ProgramFlagsBound& operator=(const ProgramFlagsBound&) = delete;
};

// ---- The reception's template and pictures as the program is built from them ----

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(QUARNEL_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reception's items of the table's dialog template, in dialog units.
std::map<int, Rect> ReceptionTemplate() {
    const std::string script = SourceFile("resources/quarnel.rc");
    // Every table window holds the reception's items as one block.
    const size_t begin = script.find("#define RECEPTION_ITEMS");
    const size_t end = script.find("\n\n", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    static const std::regex kItem(R"re(^\s*\w+\s+"[^"]*"\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+))re");
    std::map<int, Rect> items;
    std::istringstream lines(script.substr(begin, end - begin));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, kItem))
            continue;
        const int id = std::stoi(m[1]);
        const int x = std::stoi(m[2]);
        const int y = std::stoi(m[3]);
        if (id >= kItemCapital && id <= kItemRules)
            items[id] = Rect{x, y, x + std::stoi(m[4]), y + std::stoi(m[5])};
    }
    return items;
}

struct LobbyPicture {
    int width = 0;
    int height = 0;
    int signTop = -1;  // the band of picture C in which its sign hangs
    int signBottom = -1;
};

// The lobby pictures that the picture generator draws into the room-picture
// library, by id.
std::map<int, LobbyPicture> LobbyPictures() {
    static const std::regex kRow(R"re(^\|\s*(\d+)\s*\|\s*rooms\s*\|\s*(\d+) x (\d+)\s*\|\s*\d+\s*\|\s*lobby ([^|]*)\|)re");
    static const std::regex kSign(R"re(signtop=(\d+) signbottom=(\d+))re");
    std::map<int, LobbyPicture> pictures;
    std::istringstream lines(SourceFile("resources/bitmaps/pictures.md"));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, kRow))
            continue;
        LobbyPicture& p = pictures[std::stoi(m[1])];
        p.width = std::stoi(m[2]);
        p.height = std::stoi(m[3]);
        const std::string args = m[4];
        std::smatch sign;
        if (std::regex_search(args, sign, kSign)) {
            p.signTop = std::stoi(sign[1]);
            p.signBottom = std::stoi(sign[2]);
        }
    }
    return pictures;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string Show(const Rect& r) {
    std::ostringstream text;
    text << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return text.str();
}

class ReceptionTest : public ::testing::Test {
protected:
    ReceptionTest() {
        gIsDoppelkopf = 1;
        gStoryMode = 1;
        SchafSettings::SetDefaults(schaf, true);
        std::strcpy(schaf.currencyName, "Taler");
        port.SetPictureSize(kLobbyPictureA + 20, 524, 174);
        port.SetPictureSize(kLobbyPictureB + 20, 524, 382);
        port.SetPictureSize(kLobbyPictureC + 20, 268, 300);
        port.SetPictureSize(kMeterPicture, 26, 120);
        for (int id = kItemCapital; id <= kItemRules; ++id) {
            RecordingPort::Item& item = port.ItemOf(kTableWindow, id);
            item.rect = Rect{10, 20 * (id - 250), 110, 20 * (id - 250) + 18};
            item.visible = true;
        }
        PreferencesImage& d = f.preferences.data;
        d.capitalUnits = 400;
        d.capitalTenths = 0;
        d.liquidReserve = 1500;
        d.foodReserve = 3000;
        d.dailyLiquid = 2000;
        d.dailyFood = 2000;
    }
    ~ReceptionTest() override {
        f.view.reset();
        gStoryMode = 0;
    }

    void Open(bool story = true) {
        gStoryMode = story ? 1 : 0;
        reception.Setup(&f.preferences, &f.table.rules, &schaf, 0, kTableWindow, false);
        f.view = std::make_unique<DokoTableView>();
        f.view->InitDokoTable(&f.game, &f.preferences, kTableWindow, &f.table.document, false, &reception, false);
        reception.AttachTable(f.view.get());
    }
    int64_t Capital() const { return CapitalTenths(f.preferences); }

    TableFixture f;
    RecordingPort& port = f.port;
    SchafSettings schaf{};
    ScriptedPub pub;
    ScopedPubServices pubScope{pub};
    ReceptionView reception;
};

TEST_F(ReceptionTest, StoryModeOpensAtTheReceptionWithItsButtonsCapitalAndMeter) {
    Open();
    EXPECT_EQ(f.view->Phase(), kPhaseReception);
    for (int id = kItemFirstRoom; id <= kItemRules; ++id)
        EXPECT_TRUE(port.ItemUsable(kTableWindow, id)) << id;
    EXPECT_EQ(port.ItemOf(kTableWindow, kItemCapital).text, "Stakes:   400.00 Taler");
    EXPECT_TRUE(port.ItemChecked(kTableWindow, 268));  // the pub's game, Doppelkopf
    ASSERT_NE(reception.Meter(), nullptr);
    EXPECT_EQ(gHungerThirstMeter, reception.Meter());
    // The buttons stand in a column 73 pixels into picture C, right of picture B.
    EXPECT_EQ(port.ItemRect(kTableWindow, kItemFirstRoom).left, 524 + 73);
    EXPECT_EQ(reception.MeterRect().left, 524 + 12);
    EXPECT_EQ(port.ItemRect(kTableWindow, kItemRules).bottom, 300 - 23);

    port.Forget();
    f.view->Paint(Rect{});
    EXPECT_EQ(port.Drawn(RecordingPort::Op::Kind::Picture, kLobbyPictureC + 20).size(), 1u);
    EXPECT_EQ(port.Drawn(RecordingPort::Op::Kind::Picture, kMeterPicture).size(), 1u);
}

// The reception is laid out over pictures whose sizes the generator chooses
// and items whose places the template gives; at every screen size the three
// pictures must fill the table area and no button, text, clock or the meter
// may cover another or the sign of picture C.
TEST_F(ReceptionTest, AtEveryScreenSizeTheButtonsStayApartAndOffTheSign) {
    const std::map<int, Rect> units = ReceptionTemplate();
    ASSERT_EQ(units.size(), size_t(kItemRules - kItemCapital + 1));
    const std::map<int, LobbyPicture> pictures = LobbyPictures();
    struct Size {
        int16_t mode;
        int offset;  // of the picture ids
    };
    const Size sizes[] = {{kScreen800x600, 20}, {kScreen640x480, 0}, {kScreen1024x768, 40}};
    // Pixels per dialog unit of the template's font, under Wine and on Windows.
    const double verticalScales[] = {1.5, 1.625};
    for (const Size& size : sizes) {
        const ContentSize content = ContentSizeOf(size.mode);
        ASSERT_EQ(pictures.count(kLobbyPictureA + size.offset), 1u) << size.mode;
        ASSERT_EQ(pictures.count(kLobbyPictureB + size.offset), 1u) << size.mode;
        ASSERT_EQ(pictures.count(kLobbyPictureC + size.offset), 1u) << size.mode;
        const LobbyPicture& a = pictures.at(kLobbyPictureA + size.offset);
        const LobbyPicture& b = pictures.at(kLobbyPictureB + size.offset);
        const LobbyPicture& c = pictures.at(kLobbyPictureC + size.offset);
        // No part of the table area is left white.
        EXPECT_EQ(a.width, b.width) << size.mode;
        EXPECT_EQ(b.width + c.width, content.width) << size.mode;
        EXPECT_EQ(b.height + a.height, content.height) << size.mode;
        EXPECT_EQ(c.height, content.height) << size.mode;
        ASSERT_LT(c.signTop, c.signBottom) << size.mode;
        for (double scale : verticalScales) {
            std::ostringstream trace;
            trace << "screen mode " << size.mode << ", " << scale << " pixels per unit";
            SCOPED_TRACE(trace.str());
            port.SetPictureSize(kLobbyPictureA + size.offset, a.width, a.height);
            port.SetPictureSize(kLobbyPictureB + size.offset, b.width, b.height);
            port.SetPictureSize(kLobbyPictureC + size.offset, c.width, c.height);
            for (const auto& [id, u] : units)
                port.ItemOf(kTableWindow, id).rect = Rect{int(u.left * 1.5), int(u.top * scale), int(u.right * 1.5),
                                                          int(u.bottom * scale)};
            f.preferences.data.screenMode = size.mode;
            reception.Setup(&f.preferences, &f.table.rules, &schaf, 0, kTableWindow, false);

            const Rect pictureC{b.width, 0, b.width + c.width, c.height};
            const Rect sign{pictureC.left, c.signTop, pictureC.right, c.signBottom};
            std::vector<std::pair<int, Rect>> placed;
            for (int id = kItemCapital; id <= kItemRules; ++id)
                if (id != kItemMeterAnchor)
                    placed.emplace_back(id, port.ItemRect(kTableWindow, id));
            // The meter's frame stands on the bottom right of its rectangle.
            const Rect meter = reception.MeterRect();
            placed.emplace_back(kItemMeterAnchor, Rect{meter.right - 26, meter.bottom - 120, meter.right, meter.bottom});
            for (size_t i = 0; i < placed.size(); ++i) {
                const auto& [id, r] = placed[i];
                EXPECT_TRUE(Inside(r, pictureC)) << id << " " << Show(r) << " outside " << Show(pictureC);
                EXPECT_FALSE(Overlap(r, sign)) << id << " " << Show(r) << " on the sign " << Show(sign);
                for (size_t k = i + 1; k < placed.size(); ++k)
                    EXPECT_FALSE(Overlap(r, placed[k].second))
                        << id << " " << Show(r) << " on " << placed[k].first << " " << Show(placed[k].second);
            }
        }
    }
}

TEST_F(ReceptionTest, ANewStoryDrawsItsCapitalOnceARunningOneKeepsIt) {
    f.preferences.data.dailyLiquid = f.preferences.data.dailyFood = 0;
    reception.Setup(&f.preferences, &f.table.rules, &schaf, 0, kTableWindow, true);
    EXPECT_GE(f.preferences.data.capitalUnits, 300);
    EXPECT_LT(f.preferences.data.capitalUnits, 500);
    f.preferences.data.capitalUnits = 1234;
    ReceptionView again;
    again.Setup(&f.preferences, &f.table.rules, &schaf, 0, kTableWindow, true);
    EXPECT_EQ(f.preferences.data.capitalUnits, 1234);
}

TEST_F(ReceptionTest, WithoutStoryModeThereIsNoMeterAndNoButton) {
    Open(false);
    EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
    EXPECT_EQ(reception.Meter(), nullptr);
    for (int id = kItemFirstRoom; id <= kItemRules; ++id)
        EXPECT_FALSE(port.ItemVisible(kTableWindow, id)) << id;
}

TEST_F(ReceptionTest, EnteringARoomTakesTheStakeAndSeatsThePlayer) {
    Open();
    pub.entryAnswer = 1;
    pub.onEntry = [&] { f.preferences.data.stakePerPoint = 25; };  // a wager of 2.5
    f.table.rules.beginnerNotes = 1;
    EXPECT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + 2));
    EXPECT_EQ(pub.entries, std::vector<int>{3});
    EXPECT_EQ(Capital(), 4000 - 25);
    EXPECT_EQ(f.view->GetRoomLevel(), 3);
    EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
    EXPECT_EQ(f.table.rules.beginnerNotes, 0);
    EXPECT_EQ(pub.beginnerNotesClosed, 1);
    EXPECT_TRUE(pub.cemeteries.empty());
    EXPECT_FALSE(port.ItemVisible(kTableWindow, kItemFirstRoom));
}

// A game opened from a file at the reception is played at the table: the
// reception's buttons and capital go, as when a room is entered.
TEST_F(ReceptionTest, AGameOpenedAtTheReceptionTakesThePlayerToItsTable) {
    Open();
    ASSERT_TRUE(port.ItemVisible(kTableWindow, kItemFirstRoom));
    f.view->TakeLoadedGame(kPhaseWaiting);
    EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
    for (int id = kItemFirstRoom; id <= kItemRules; ++id)
        EXPECT_FALSE(port.ItemVisible(kTableWindow, id)) << id;
    EXPECT_FALSE(port.ItemVisible(kTableWindow, kItemCapital));
}

// The organizer takes over a league room: the user's table is its table,
// dealt at once. The view answers the reservation round with its buttons,
// shows every card the table plays, sends the user's cards and collected
// tricks, and shows the table's own result; the pairing is booked and the
// next one dealt when the user goes on.
TEST_F(ReceptionTest, ALeagueRoomSeatsTheViewAtItsOrganizersTableWhichPlaysThePairing) {
    ScopedOrganizer organizer(f);
    TournamentServer* server = organizer.server.get();
    Open();
    pub.entryAnswer = 1;
    pub.onEntry = [&] {
        PreferencesImage& d = f.preferences.data;
        d.sessionKind = kSessionLeague;
        d.leagueParticipants = 5;
        d.option1590 = 1;  // games per pairing
        d.stakePerPoint = 0;
    };
    reception.HandleLobbyCommand(kItemFirstRoom + 1);
    EXPECT_EQ(gOrganizerRunning, 1);
    EXPECT_TRUE(server->SessionRunning());
    EXPECT_EQ(server->OwnParticipant(), 0);
    const int index = server->FindTableOfParticipant(0);
    ASSERT_GE(index, 0);
    const ServerTable& table = *server->Tables()[size_t(index)];
    const int pairing = table.pairing;

    // Dealt by the organizer: the view shows the table's hands, and plays no seat itself.
    EXPECT_EQ(f.view->Phase(), kPhaseDealt);
    EXPECT_TRUE(f.game.IsPlayBlocked(0));
    EXPECT_TRUE(std::equal(std::begin(f.game.Deal().hands), std::end(f.game.Deal().hands),
                           table.game->Deal().hands));
    f.view->OnCommand(kItemPass);
    EXPECT_EQ(table.passed[0], 1);
    server->Tick();  // the computer seats answer
    EXPECT_TRUE(port.ItemUsable(kTableWindow, kItemContinue));
    f.view->OnCommand(kItemContinue);
    EXPECT_EQ(table.confirmed[0], 1);

    // The game: the user's cards when the table waits for them, each trick put away.
    for (int step = 0; step < 3000; ++step) {
        if (f.view->Phase() == kPhaseGameOver && port.ItemUsable(kTableWindow, kItemNewDeal))
            break;
        server->Tick();
        if (f.view->TrickAwaitsPutAway() && table.confirmed[0] == 0) {
            f.view->OnCommand(kItemPutAway);
            continue;
        }
        if (SeatToPlay(table) != 0 || f.view->Phase() != kPhasePlay)
            continue;
        const std::vector<int> hand = f.Hand();
        for (int place = 0; place < kHandPlaces; ++place) {
            if (IsCard(hand[size_t(place)]) && table.game->Player().CanPlayCard(0, hand[size_t(place)])) {
                const Point p = f.PointInPlace(place);
                f.view->OnClick(p.v, p.h, true);
                break;
            }
        }
    }
    ASSERT_EQ(f.view->Phase(), kPhaseGameOver);
    ASSERT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
    ASSERT_EQ(ScoreCount(f.game.ScoreList()), 1);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ScoreHead(f.game.ScoreList()).totals[s], ScoreHead(table.game->ScoreList()).totals[s]) << s;

    // Going on books the pairing with the standings, then deals the next pairing.
    f.view->OnCommand(kItemNewDeal);
    server->Tick();
    const Pairing& booked = server->Pairings()[size_t(pairing)];
    ASSERT_TRUE(booked.Played());
    int games = 0;
    for (const StandingsEntry& e : server->Standings()) games += e.games;
    EXPECT_EQ(games, 4);
    EXPECT_TRUE(port.ItemUsable(kTableWindow, kItemNewDeal));
    f.view->OnCommand(kItemNewDeal);
    const int next = server->FindTableOfParticipant(0);
    ASSERT_GE(next, 0);
    EXPECT_NE(server->Tables()[size_t(next)]->pairing, pairing);
    EXPECT_EQ(f.view->Phase(), kPhaseDealt);
    EXPECT_EQ(ScoreCount(f.game.ScoreList()), 0);
    EXPECT_TRUE(f.alerts.sink.alerts.empty()) << f.alerts.sink.alerts[0].text;
}

// Leaving a league room, during a deal, in the card play or between games:
// the ante paid at the door is forfeit and nothing more is charged. The
// organizer's tables go with the room, so nothing of the league reaches the
// reception or the next room's table, which is the player's own again.
TEST_F(ReceptionTest, LeavingALeagueRoomForfeitsTheAnteAndEndsTheLeague) {
    for (const int leaveIn : {kPhaseDealt, kPhasePlay, kPhaseGameOver}) {
        SCOPED_TRACE(testing::Message() << "left in phase " << leaveIn);
        ScopedOrganizer organizer(f);
        TournamentServer* server = organizer.server.get();
        f.preferences.data.capitalUnits = 400;
        f.preferences.data.capitalTenths = 0;
        Open();
        pub.entryAnswer = 1;
        pub.onEntry = [&] {
            PreferencesImage& d = f.preferences.data;
            d.sessionKind = kSessionLeague;
            d.leagueParticipants = 5;
            d.option1590 = 4;      // games per pairing
            d.stakePerPoint = 2000;  // the ante
        };
        ASSERT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + 3));
        ASSERT_EQ(gOrganizerRunning, 1);
        const int64_t afterAnte = Capital();
        EXPECT_EQ(afterAnte, 4000 - 2000);
        const int index = server->FindTableOfParticipant(0);
        ASSERT_GE(index, 0);
        const ServerTable& table = *server->Tables()[size_t(index)];
        // The player passes, plays the first card it may and puts each trick away.
        for (int step = 0; step < 3000 && f.view->Phase() != leaveIn; ++step) {
            if (f.view->Phase() == kPhaseDealt && table.passed[0] == 0 && port.ItemUsable(kTableWindow, kItemPass))
                f.view->OnCommand(kItemPass);
            else if (port.ItemUsable(kTableWindow, kItemContinue) && table.confirmed[0] == 0)
                f.view->OnCommand(kItemContinue);
            else if (f.view->TrickAwaitsPutAway() && table.confirmed[0] == 0)
                f.view->OnCommand(kItemPutAway);
            else if (f.view->Phase() == kPhasePlay && SeatToPlay(table) == 0)
                f.PlayHumanToTheEnd();
            else
                server->Tick();
        }
        ASSERT_EQ(f.view->Phase(), leaveIn);

        f.alerts.sink.alerts.clear();
        f.alerts.sink.answers = {kAlertOk};
        f.view->CheckMoneyAfterGame();
        if (leaveIn != kPhaseGameOver) {
            ASSERT_EQ(f.alerts.sink.alerts.size(), 1u);
            EXPECT_EQ(f.alerts.sink.alerts[0].text, "By leaving now, you forfeit your ante.  Do you still want to go?");
        }
        EXPECT_EQ(f.view->Phase(), kPhaseReception);
        EXPECT_EQ(Capital(), afterAnte);
        EXPECT_TRUE(f.services.cemeteries.empty());
        EXPECT_EQ(gOrganizerRunning, 0);
        EXPECT_EQ(f.preferences.data.sessionKind, kSessionSingleTable);
        EXPECT_EQ(server->SessionKind(), kKindSingleTable);
        EXPECT_TRUE(server->Tables().empty()) << "no table of the league plays on";
        EXPECT_FALSE(f.game.IsPlayBlocked(0));
        const size_t shownAlerts = f.alerts.sink.alerts.size();
        for (int tick = 0; tick < 200; ++tick) server->Tick();
        EXPECT_EQ(f.view->Phase(), kPhaseReception);
        EXPECT_EQ(f.alerts.sink.alerts.size(), shownAlerts);

        // The next room's table is the player's own, its opponents by their own names.
        pub.onEntry = [&] { f.preferences.data.stakePerPoint = 1; };
        ASSERT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + 1));
        EXPECT_EQ(Capital(), afterAnte - 1);
        EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
        f.view->SetPhase(kPhaseDealt, false);
        for (int seat = 1; seat < 4; ++seat) {
            char name[kPlayerNameBuffer] = {};
            f.game.GetPlayerName(name, seat);
            EXPECT_STREQ(name, f.preferences.PlayerName(seat)) << seat;
        }
        EXPECT_FALSE(f.game.IsPlayBlocked(0));
        f.view->SetPhase(kPhaseReception, false);
    }
}

TEST_F(ReceptionTest, TurningBackChangesNothing) {
    Open();
    pub.entryAnswer = 0;
    reception.HandleLobbyCommand(kItemLastRoom);
    EXPECT_EQ(Capital(), 4000);
    EXPECT_EQ(f.view->Phase(), kPhaseReception);
    EXPECT_TRUE(pub.cemeteries.empty());
}

TEST_F(ReceptionTest, ThrownOutAtTheEntryEndsInTheCemeteryWithTheReceptionLocked) {
    Open();
    pub.entryAnswer = -1;
    reception.HandleLobbyCommand(kItemLastRoom);
    EXPECT_EQ(pub.cemeteries, std::vector<int>{kCemeteryReasonThrownOut});
    EXPECT_EQ(f.view->Phase(), kPhaseLocked);
    EXPECT_EQ(Capital(), 4000);
    for (int id = kItemFirstRoom; id <= kItemRules; ++id)
        EXPECT_FALSE(port.ItemUsable(kTableWindow, id)) << id;
}

// Walking out of a game in the Back Room or at Long Odds. Where money is
// settled game by game the game left is paid as given up (a deal not yet
// played costs 13 points), the cemetery marks the walk-out and the player
// stands in the reception again with every button and the capital he has
// left; a series walked out of before its end ends the story in the
// cemetery. Between games nothing is asked or charged.
TEST_F(ReceptionTest, WalkingOutOfTheTopRoomsMidGameMarksTheCemeteryAndEndsOnlyAnUnfinishedSeries) {
    struct Case {
        int level;
        int seriesEndRule;  // 1: money settles game by game
        int phase;          // where the player leaves
        bool cemetery;
        bool locked;
    };
    const Case cases[] = {
        {7, 1, kPhasePlay, true, false},      {8, 1, kPhasePlay, true, false},
        {7, 1, kPhaseDealt, true, false},     {8, 1, kPhaseGameOver, false, false},
        {7, 8, kPhasePlay, true, true},
    };
    constexpr int32_t kStake = 400;  // tenths a point
    ProgramFlagsBound flags;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.level << ", series end rule " << c.seriesEndRule
                                        << ", phase " << c.phase);
        f.preferences.data.capitalUnits = 10000;
        f.table.rules.seriesEndRule = c.seriesEndRule;
        f.services.cemeteries.clear();
        f.services.notesClosed = 0;
        Open();
        pub.entryAnswer = 1;
        pub.onEntry = [&] { f.preferences.data.stakePerPoint = kStake; };
        ASSERT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + c.level - 1));
        ASSERT_EQ(f.view->GetRoomLevel(), c.level);
        if (c.phase == kPhaseDealt) {
            f.view->SetPhase(kPhaseDealt, false);
        } else {
            f.DealAndPlay(kMarriageDeal, 3);
            if (c.phase == kPhaseGameOver)
                f.view->GiveUp(0, false, true);
        }
        ASSERT_EQ(f.view->Phase(), c.phase);
        const int64_t before = Capital();
        const int gamesBefore = ScoreCount(f.game.ScoreList());
        f.alerts.sink.alerts.clear();
        f.alerts.sink.answers = {kAlertOk};
        f.view->CheckMoneyAfterGame();

        EXPECT_EQ(f.alerts.sink.alerts.size(), c.phase == kPhaseGameOver ? 0u : 1u);
        EXPECT_EQ(f.services.cemeteries, c.cemetery ? std::vector<int>{4} : std::vector<int>{});
        EXPECT_EQ(f.services.notesClosed, 1) << "the beginner notes go with the table";
        int64_t owed = 0;
        if (c.seriesEndRule == 1 && c.phase == kPhasePlay) {
            ASSERT_EQ(ScoreCount(f.game.ScoreList()), gamesBefore + 1) << "the game given up is booked";
            owed = int64_t(LastScoreEntry(f.game.ScoreList())->values[0]) * kStake;
            EXPECT_LT(owed, 0);
        } else if (c.seriesEndRule == 1 && c.phase == kPhaseDealt) {
            owed = -13 * kStake;
        }
        EXPECT_EQ(Capital(), before + owed);
        if (c.locked) {
            EXPECT_EQ(f.view->Phase(), kPhaseLocked);
            for (int id = kItemFirstRoom; id <= kItemRules; ++id)
                EXPECT_FALSE(port.ItemUsable(kTableWindow, id)) << id;
            continue;
        }
        ASSERT_EQ(f.view->Phase(), kPhaseReception);
        for (int id = kItemFirstRoom; id <= kItemRules; ++id)
            EXPECT_TRUE(port.ItemUsable(kTableWindow, id)) << id;
        EXPECT_EQ(port.ItemOf(kTableWindow, kItemCapital).text, "Stakes: " + MoneyText(Capital(), "Taler"));
        // The reception seats him at another room's table.
        pub.onEntry = [&] { f.preferences.data.stakePerPoint = 1; };
        EXPECT_TRUE(reception.HandleLobbyCommand(kItemFirstRoom + 1));
        EXPECT_EQ(f.view->GetRoomLevel(), 2);
        EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
        EXPECT_EQ(Capital(), before + owed - 1);
    }
}

TEST_F(ReceptionTest, AStakeAboveTheCapitalIsNeverTaken) {
    Open();
    pub.entryAnswer = 1;
    for (int32_t stake : {4001, -30}) {
        pub.onEntry = [&, stake] { f.preferences.data.stakePerPoint = stake; };
        reception.HandleLobbyCommand(kItemFirstRoom + 1);
        EXPECT_EQ(Capital(), 4000) << stake;
    }
    EXPECT_EQ(pub.cemeteries.size(), 2u);
    EXPECT_EQ(f.view->Phase(), kPhaseLocked);
    // The whole capital may be staked.
    f.view->SetPhase(kPhaseReception, false);
    pub.onEntry = [&] { f.preferences.data.stakePerPoint = 4000; };
    reception.HandleLobbyCommand(kItemFirstRoom + 1);
    EXPECT_EQ(Capital(), 0);
    EXPECT_EQ(f.view->Phase(), kPhaseWaiting);
}

// A championship whose first draw leaves the player out is not paid for: the
// player is told so and stays in the reception; a draw that seats it takes
// the stake and deals its table.
TEST_F(ReceptionTest, AChampionshipThatDoesNotDrawThePlayerTakesNoStake) {
    ScopedOrganizer organizer(f);
    TournamentServer* server = organizer.server.get();
    Open();
    pub.entryAnswer = 1;
    pub.onEntry = [&] {
        PreferencesImage& d = f.preferences.data;
        d.sessionKind = kSessionChampionship;
        d.leagueParticipants = 9;  // two tables of four: one participant sits out
        d.option1590 = 1;
        d.stakePerPoint = 50;
    };
    // Each draw takes the next free participant after the first: participant 0 comes last.
    server->SetRandomSource([] { return 1; });
    reception.HandleLobbyCommand(kItemFirstRoom + 1);
    EXPECT_EQ(Capital(), 4000);
    ASSERT_EQ(f.alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(f.alerts.sink.alerts[0].kind, AlertKind::Caution);
    EXPECT_EQ(f.alerts.sink.alerts[0].text, "Sorry, I don't have a new pairing for you!");
    EXPECT_EQ(gOrganizerRunning, 0);
    EXPECT_TRUE(pub.cemeteries.empty());
    EXPECT_TRUE(port.ItemVisible(kTableWindow, kItemFirstRoom));
    EXPECT_LT(server->FindTableOfParticipant(0), 0);

    server->SetRandomSource([] { return 0; });
    reception.HandleLobbyCommand(kItemFirstRoom + 1);
    EXPECT_EQ(Capital(), 3950);
    EXPECT_EQ(gOrganizerRunning, 1);
    EXPECT_GE(server->FindTableOfParticipant(0), 0);
    EXPECT_EQ(f.view->Phase(), kPhaseDealt);
    EXPECT_EQ(f.alerts.sink.alerts.size(), 1u);
}

TEST_F(ReceptionTest, BetterRoomsRaiseWeakOpponents) {
    Open();
    f.preferences.data.sessionKind = kSessionFreePlay;
    int16_t* styles = f.table.rules.seatStyle;
    styles[1] = 3, styles[2] = 16, styles[3] = 9;
    reception.PrepareRoom(8, false);
    EXPECT_EQ(styles[1], 22);
    EXPECT_EQ(styles[2], 16);  // 16 and more stay
    EXPECT_EQ(styles[3], 23);
    EXPECT_EQ(f.preferences.data.styleMask, 0x3FC0000);
    EXPECT_EQ(f.preferences.data.styleMask2, 0x3FC0000);
    EXPECT_EQ(f.preferences.data.sessionKind, kSessionSingleTable);

    styles[1] = 5, styles[2] = 6, styles[3] = 1;
    reception.PrepareRoom(5, false);
    EXPECT_EQ(styles[1], 12);
    EXPECT_EQ(styles[2], 6);
    EXPECT_EQ(styles[3], 11);
    EXPECT_EQ(f.preferences.data.styleMask, 0x3FFFC00);

    styles[1] = 1;
    reception.PrepareRoom(4, false);  // the lower rooms leave the opponents as they are
    EXPECT_EQ(styles[1], 1);
}

TEST_F(ReceptionTest, MealBreakRulesAndTheGameButtons) {
    Open();
    pub.onRestaurant = [&] { f.preferences.data.capitalUnits -= 45; };
    reception.HandleLobbyCommand(kItemMealBreak);
    EXPECT_EQ(pub.restaurants, 1);
    EXPECT_EQ(port.ItemOf(kTableWindow, kItemCapital).text, "Stakes:   355.00 Taler");

    for (int id = kItemSkatRules; id <= kItemSchafRules; ++id)
        port.CheckItem(kTableWindow, id, false);
    reception.HandleLobbyCommand(kItemRules);
    EXPECT_TRUE(pub.settings.empty());  // no game chosen: nothing
    reception.HandleLobbyCommand(kItemSchafRules);
    EXPECT_TRUE(port.ItemChecked(kTableWindow, kItemSchafRules));
    reception.HandleLobbyCommand(kItemSkatRules);
    EXPECT_FALSE(port.ItemChecked(kTableWindow, kItemSchafRules));
    reception.HandleLobbyCommand(kItemRules);
    EXPECT_EQ(pub.settings, std::vector<int>{0});
}

// The clock ticks on while the restaurant is open and holds the port: it is
// drawn in the reception, not into the restaurant's dialog.
TEST_F(ReceptionTest, TheClockIsDrawnInTheReceptionWhileAnotherWindowHoldsThePort) {
    Open();
    WindowRef const restaurant = reinterpret_cast<WindowRef>(0x1600);
    port.SetPort(restaurant);
    port.Forget();
    f.game.Deal().secondsPlayed = 65;
    f.view->OnTick(1000, false);
    int clocks = 0;
    for (const RecordingPort::Op& op : port.ops) {
        EXPECT_EQ(op.window, kTableWindow) << op.text;
        clocks += op.kind == RecordingPort::Op::Kind::Text && op.text.find("1:0") != std::string::npos;
    }
    EXPECT_EQ(clocks, 1);
    EXPECT_EQ(port.Port(), restaurant) << "the dialog keeps its port";
}

// Behind the reception the table may play Skat: the clock shows the time
// played at that table too.
TEST(ReceptionClock, ShowsTheTimePlayedAtTheSkatTable) {
    SkatTableFixture t;
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    ReceptionView reception;
    reception.Setup(&t.preferences, gDokoSettings, &schaf, 0, kSkatTableWindow, false);
    t.view = std::make_unique<SkatTableView>();
    t.view->InitSkatTable(&t.session, &t.preferences, kSkatTableWindow, nullptr, false, &reception,
                          false);
    reception.AttachTable(t.view.get());
    t.session.Record().secondsPlayed = 3725;
    t.port.Forget();
    reception.RedrawClock();
    const std::vector<RecordingPort::Op> texts = t.port.Drawn(RecordingPort::Op::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, ClockText(3725));
    EXPECT_EQ(texts[0].window, kSkatTableWindow);
}

TEST_F(ReceptionTest, CommandsDuringAWaitAreIgnored) {
    Open();
    pub.entryAnswer = 1;
    ++gWaitDepth;
    EXPECT_FALSE(reception.HandleLobbyCommand(kItemFirstRoom + 1));
    reception.OnCommand(kItemMealBreak);
    --gWaitDepth;
    EXPECT_TRUE(pub.entries.empty());
    EXPECT_EQ(pub.restaurants, 0);
    reception.OnCommand(42);  // below 100: no button of the reception
    EXPECT_TRUE(pub.entries.empty());
}

TEST_F(ReceptionTest, TheGreetingSoundsAfterTheFirstIdleTicksEvenWithoutTheMovie) {
    f.preferences.data.animationsOn = 1;
    Open();
    f.view->OnTick(5000, false);
    f.view->OnTick(5150, false);
    EXPECT_TRUE(f.services.sounds.empty());
    f.view->OnTick(5151, false);
    ASSERT_EQ(f.services.sounds.size(), 1u);
    EXPECT_EQ(f.services.sounds[0].event, 1425);
    EXPECT_EQ(reception.NextMovieTick(), 5151 + 600);
    // A reception command first: no greeting.
    reception.ResetAnteroomMovies();
    reception.HandleLobbyCommand(kItemSkatRules);
    f.view->OnTick(9000, false);
    f.view->OnTick(9500, false);
    EXPECT_EQ(f.services.sounds.size(), 1u);
}

TEST_F(ReceptionTest, AnEmptyReserveLocksTheReceptionOnce) {
    f.preferences.data.liquidReserve = 1;
    Open();
    f.view->OnTick(1000, false);
    f.view->OnTick(1000 + kMeterUpdateTicks, false);
    EXPECT_EQ(pub.cemeteries, std::vector<int>{kCemeteryReasonStarved});
    EXPECT_EQ(f.view->Phase(), kPhaseLocked);
    EXPECT_TRUE(reception.TableLeft());
    f.view->OnTick(1000 + 3 * kMeterUpdateTicks, false);
    EXPECT_EQ(pub.cemeteries.size(), 1u);
    EXPECT_FALSE(port.ItemUsable(kTableWindow, kItemFirstRoom));
}

}  // namespace
