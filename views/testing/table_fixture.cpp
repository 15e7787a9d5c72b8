/*
 * Sets up a Doppelkopf table for view tests, with services that note calls instead of acting and
 * card pictures whose sizes are fixed by number. The constructor prepares preferences, picture
 * sizes and hidden items; OpenTable then makes the view, which dealing and clicking need. Play
 * goes in through the view, while hands are read from the session the two share. ScopedOrganizer
 * adds a tournament server for the length of a scope, and SeatToPlay reads whose turn it is at one
 * of its tables.
 */
#include "views/testing/table_fixture.h"

#include "doko/program_flags.h"
#include "engine/cards.h"
#include "organizer/tournament_server.h"
#include "program/program_state.h"
#include "views/table_items.h"

// Returns without waiting. The ticks are noted before the hook runs, so the hook already finds its
// own wait in the list. Paced waits come through here too.
void RecordingTableServices::Wait(uint32_t ticks) {
    waits.push_back(ticks);
    if (duringWait)
        duringWait();
}

PictureHandle PortCardPictures::LoadPicture(int id) {
    struct Group {
        int first, width, height;
    };
    // The card sets' groups: upper halves, miniatures, whole cards, and the large sizes.
    static constexpr Group kGroups[] = {{1000, 101, 80}, {1100, 60, 48}, {1200, 101, 160},
                                        {2000, 118, 94}, {2200, 118, 188}};
    // The ranges of 40 numbers do not overlap, so at most one group matches: 1217 becomes 101 by
    // 160, 2017 becomes 118 by 94. Other numbers keep the size the port has for them.
    for (const Group& g : kGroups)
        if (id >= g.first && id < g.first + 40)
            port_.SetPictureSize(id, g.width, g.height);
    return port_.Picture(id);
}

namespace {

struct PictureSize {
    int id, width, height;
};

// The sizes of the room and program pictures that place other things.
constexpr PictureSize kPictureSizes[] = {
    {1320, 636, 274},  {1323, 636, 274},  {1340, 792, 366},  {1343, 792, 366}, {1360, 1016, 534},
    {1363, 1016, 534}, {1520, 636, 274},  {1523, 636, 274},  {1540, 792, 366}, {1543, 792, 366},
    {1560, 1016, 534}, {1563, 1016, 534}, {3042, 792, 366},  {3045, 792, 366}, {1504, 620, 320},
    {1505, 220, 200},  {1506, 172, 102},  {1507, 184, 128},   {3095, 72, 28},   {3096, 636, 20},
    {3097, 792, 22},   {3098, 1016, 24},  {1500, 72, 29},    {1502, 112, 29},  {3010, 90, 17},
};

}  // namespace

TableFixture::TableFixture(int screenMode, bool fullSize) {
    oldPictures_ = SetCardPictureServices(&pictures_);
    gStoryMode = 0;
    gGameModified = 0;
    preferences.data.screenMode = int16_t(screenMode);
    preferences.data.fullSizeCards = fullSize ? 1 : 0;
    preferences.data.soundOn = 0;
    preferences.data.animationsOn = 0;
    preferences.ReloadCardPictures();
    // Done before OpenTable, so the view finds the real sizes when it places things by them.
    for (const PictureSize& p : kPictureSizes)
        port.SetPictureSize(p.id, p.width, p.height);
    port.AddWindow(kTableWindow, 800, 600);
    // The table window's items, with the pixel sizes of their dialog units.
    for (int id = kItemContinue; id <= kItemGameCombo; ++id) {
        RecordingPort::Item& item = port.ItemOf(kTableWindow, id);
        item.rect = Rect{0, 0, 80, 18};
        item.visible = false;
    }
    clock.now = 1000000;
}

TableFixture::~TableFixture() {
    // The view goes first, while the port's picture services are still installed.
    view.reset();
    SetCardPictureServices(oldPictures_);
}

void TableFixture::OpenTable() {
    view = std::make_unique<DokoTableView>();
    view->InitDokoTable(&game, &preferences, kTableWindow, &table.document, false, nullptr, false);
}

// Needs OpenTable first. The hands go straight into the session, past the view's own commands, so
// the view must be told that card play has begun.
void TableFixture::DealAndPlay(const std::array<std::string_view, 4>& hands, int dealer) {
    table.DealHands(hands, dealer);
    table.StartPlay();
    view->SetPhase(kPhasePlay, false);
}

// The list has kHandPlaces entries whatever has been played, so test an entry with IsCard before
// using it as a card.
std::vector<int> TableFixture::Hand() {
    uint8_t hand[kHandPlaces];
    game.GetSeatHand(hand, 0);
    return std::vector<int>(hand, hand + kHandPlaces);
}

// Point takes the vertical position first. A place from top 400 to bottom 494 with left edge 100
// gives v 447, h 103.
Point TableFixture::PointInPlace(int place) {
    const Rect r = view->VisiblePlace(place);
    return Point{(r.top + r.bottom) / 2, r.left + 3};
}

void TableFixture::PlayHumanToTheEnd() {
    // A step puts one trick away or tries the hand once, so a trick takes about two steps. The
    // bound of 100 ends the loop if no card is accepted; the caller must check the phase to notice
    // that.
    for (int step = 0; step < 100 && view->Phase() == kPhasePlay; ++step) {
        if (view->TrickAwaitsPutAway()) {
            view->OnCommand(kItemPutAway);
            continue;
        }
        for (int place = 0; place < kHandPlaces && !view->TrickAwaitsPutAway(); ++place) {
            // The hand is read afresh for each place, since the click before may have changed it.
            if (!IsCard(Hand()[size_t(place)]))
                continue;
            const Point p = PointInPlace(place);
            view->OnClick(p.v, p.h, true);
        }
    }
}

// Answers the number in the 1000 group for 640 x 480 and in the 2000 group for other modes, even
// when full-size cards are set.
int TableFixture::PictureIdOf(int card) const {
    const int base = preferences.data.screenMode == kScreen640x480 ? 1000 : 2000;
    return base + MapCardRankOrder(card);
}

ScopedOrganizer::ScopedOrganizer(TableFixture& table)
    : server(CreateGameServer(nullptr, &table.preferences, &table.table.rules, nullptr)) {
    server->SeatOwnParticipantFirst(true);
    BindProgramFlags(&gStoryMode, &gOrganizerRunning);
}

// This body runs before the server member is destroyed, so the global pointer is cleared before
// its object goes.
ScopedOrganizer::~ScopedOrganizer() {
    gGameServer = nullptr;
    gOrganizerRunning = 0;
    BindProgramFlags(nullptr, nullptr);
}

int SeatToPlay(const ServerTable& table) {
    if (table.state != TableState::CardPlay || table.waiting == 0)
        return -1;
    DokoSession& session = *table.game;
    if (session.Deal().continuePending != 0)
        return -1;
    const EngineBlock& b = session.Player().Block();
    // Goes round from the leader to the first seat without a card. With leader 2 and cards from
    // seats 2 and 3, k reaches 2 and (2 + 2) % 4 gives seat 0. A full trick falls through to -1.
    for (int k = 0; k < 4; ++k)
        if (b.trickCards[(b.trickLeader + k) % 4] == 0)
            return (b.trickLeader + k) % 4;
    return -1;
}
