// The decisions of the pane and the table-view base: content sizes, card
// pictures, room pictures, the hit test, the clock, the money of a table, the
// idle prompts, leaving a room, the seat labels and the seat indicator.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "records/preferences.h"
#include "toolbox/resources.h"
#include "views/layout_table.h"
#include "views/seat_indicator.h"
#include "views/table_items.h"
#include "views/testing/skat_table_fixture.h"
#include "views/testing/table_fixture.h"

namespace {

// A title-bar reduction has two possible sources. The option costs a fixed share when the desktop
// leaves fewer than 60 pixels beside the content, and a tall window frame costs whatever no longer
// fits the named screen. The rows pin the edge of each rule and their meeting.
TEST(ContentSize, TheTitleBarTakesItsShareOnlyOnCrowdedLargerScreens) {
    struct Case {
        bool option;
        int screen;
        int desktop;
        int frame;  // of the main window: frame, title bar and menu bar
        int reduction;
    };
    // In the frame rows the reduction is the frame's excess over 43, never below zero: 46 gives 3,
    // 60 gives 17, 40 gives 0. Where the option applies too, the larger value counts and the two
    // are not added: 25, not 28.
    const Case cases[] = {
        {true, kScreen640x480, 640, 0, 0},    // the option never on the small screen
        {false, kScreen800x600, 800, 0, 0},   // only with the option
        {true, kScreen800x600, 851, 0, 20},   // 59 pixels to spare
        {true, kScreen800x600, 852, 0, 0},    // 60 pixels to spare
        {true, kScreen1024x768, 1024, 0, 25},
        {true, 3, 1024, 0, 0},                // an unknown size counts as the small screen
        // The window of each size fits the screen it is named after, whatever the desktop.
        {false, kScreen640x480, 1280, 46, 3},
        {false, kScreen800x600, 1280, 46, 3},
        {false, kScreen1024x768, 1280, 46, 3},
        {false, kScreen1024x768, 1024, 60, 17},
        {true, kScreen1024x768, 1024, 46, 25},  // the option's share is more
        {false, kScreen1024x768, 1280, 40, 0},  // room to spare
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleBarReduction(c.option, c.screen, c.desktop, c.frame), c.reduction)
            << c.screen << " " << c.desktop << " " << c.frame;
    EXPECT_EQ(ContentSizeOf(kScreen800x600).height, 556);
    EXPECT_EQ(ContentSizeOf(kScreen1024x768).width, 1016);
    // A size code outside the known ones must still give a usable content size; -7 gets a width
    // that fits a 640-pixel screen.
    EXPECT_EQ(ContentSizeOf(-7).width, 636);
}

// The picture id is the base of a set plus the card's index, so card 5 is 1005 in one set and 2005
// in the other. On the 800x600 screen the change between the sets lies somewhere above a width of
// 101 and at or below 112.
TEST(PaneCards, ThePictureSetFollowsTheRectangleAndTheScreen) {
    TableFixture t(kScreen800x600);
    t.OpenTable();
    Pane& pane = *t.view;
    struct Case {
        int screen;
        int card;  // picture index
        int width;
        int height;
        int picture;  // the id drawn, -1 for none
        bool framed;
    };
    const Case cases[] = {
        {kScreen640x480, 5, 101, 80, 1005, false},  // 101 wide: the card picture on the small screen
        {kScreen800x600, 5, 101, 80, 1005, false},  // ... the small picture on the others
        {kScreen800x600, 5, 112, 80, 2005, false},
        {kScreen800x600, 5, 99, 80, 1005, false},
        {kScreen800x600, kCardBack, 101, 80, 2000, true},    // a back in a half-card rectangle is framed
        {kScreen800x600, kCardBack, 101, 160, 2000, false},  // in a whole-card one not
        {kScreen800x600, 36, 118, 94, 2036, true},           // an extra picture
        {kScreen800x600, 34, 118, 94, -1, true},
        {kScreen800x600, 0, 118, 94, -1, true},              // an empty place: erased and framed
    };
    for (const Case& c : cases) {
        t.preferences.data.screenMode = int16_t(c.screen);
        // The screen mode has just been changed behind the open table, so the card pictures must
        // be loaded again before the draw. Forgetting the recorded operations afterwards leaves
        // only this card's drawing to be counted.
        t.preferences.ReloadCardPictures();
        t.port.Forget();
        // The qualified call runs the base class's drawing even if the table overrides it. The
        // rectangle starts at 10, so its width and height are exactly those of the case.
        pane.Pane::DrawCardAt(c.card, Rect{10, 10, 10 + c.width, 10 + c.height});
        const auto pictures = t.port.Drawn(RecordingPort::Op::Kind::Picture);
        SCOPED_TRACE(testing::Message() << c.screen << " card " << c.card << " width " << c.width);
        if (c.picture < 0) {
            EXPECT_TRUE(pictures.empty());
        } else {
            // The assertion ends the test when the count is wrong, which keeps the index below
            // from reading an empty list.
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].picture, c.picture);
        }
        EXPECT_EQ(t.port.Drawn(RecordingPort::Op::Kind::Frame).size(), c.framed ? 1u : 0u);
    }
}

TEST(PaneStyles, EachFamilyNamesItsCodesAndTheGapsStayEmpty) {
    TableFixture t;
    t.OpenTable();
    EXPECT_EQ(t.view->GetStyleName(1), "Mech.(Beg)");
    EXPECT_EQ(t.view->GetStyleName(10), t.view->GetStyleName(9 + 1));
    EXPECT_EQ(t.view->GetStyleName(7), "Jack");
    EXPECT_EQ(t.view->GetStyleName(32), "Very C.(P)");
    // Zero, a negative code and the unassigned codes beside the named ones must give an empty
    // string and not a neighbour's name: 7 is named but 8 is not, 32 is named but 33 is not.
    for (int code : {0, -3, 5, 8, 13, 18, 23, 28, 33})
        EXPECT_EQ(t.view->GetStyleName(code), "") << code;
}

// Room, screen size and flag together select the base id. The flag is simply added, so level 7 on
// the largest screen gives 1761 with flag 1, one above its plain base. Without the room view, room
// and screen no longer matter.
TEST(RoomPictures, TheBaseAndTheTableOfARoomFollowItsLevelAndScreen) {
    EXPECT_EQ(RoomPictureBase(true, RoomCodeOfLevel(1), kScreen800x600, 0), 1340);
    EXPECT_EQ(RoomPictureBase(true, RoomCodeOfLevel(4), kScreen640x480, 0), 1520);
    EXPECT_EQ(RoomPictureBase(true, RoomCodeOfLevel(7), kScreen1024x768, 1), 1761);
    EXPECT_EQ(RoomPictureBase(false, 3, kScreen1024x768, 0), 3042);
    auto parlour = RoomPictureIds(1340, 1);
    // The table is not base plus index: for base 1340, entry 40 lies below the base at 1312, entry
    // 43 is the base plus 12 and entry 49 the base plus 10. An index with no picture holds -1,
    // which must not be loaded as an id.
    EXPECT_EQ(parlour[40], 1312);
    EXPECT_EQ(parlour[43], 1352);
    EXPECT_EQ(parlour[49], 1350);
    auto pub = RoomPictureIds(1520, 1);
    EXPECT_EQ(pub[0], 1537);
    EXPECT_EQ(pub[42], 902);
    EXPECT_EQ(pub[4], -1);
    EXPECT_EQ(RoomPictureIds(1520, 0)[41], -1) << "the Skat table has no seat 3";
}

TEST(RoomPictures, AMissingTablePictureFallsBackAndSharedPlatesAreReleasedOnce) {
    TableFixture t(kScreen800x600);
    t.preferences.data.roomView = 1;
    // The gap has to be set before the table opens, because opening it loads the pictures. The
    // expected substitute for 1540 is the next id, 1541.
    t.port.SetPictureMissing(1540);
    t.OpenTable();
    EXPECT_NE(std::find(t.port.loaded.begin(), t.port.loaded.end(), 1541), t.port.loaded.end());
    // Two entries of the picture table may hold the same handle. Whoever releases the table must
    // therefore recognise a shared handle, or it would be released twice.
    EXPECT_EQ(t.view->RoomPicture(33), t.view->RoomPicture(32));
    t.view.reset();
    EXPECT_EQ(std::count(t.port.released.begin(), t.port.released.end(), 1500), 1);
}

// The Skat table takes its rooms from the three-seat library: every picture
// of that library's range that the table loads, in every room and on every
// screen size, must be one the library is built with.
TEST(RoomPictures, TheThreeSeatLibraryHoldsEveryRoomPictureOfTheSkatTable) {
    std::set<int> library;
    std::ifstream list(QUARNEL_ROOM_LIBRARY3_IDS);
    // The list's path comes from the build. Without this check a missing file would leave the set
    // empty and every picture would be reported as absent from the library.
    ASSERT_TRUE(list) << QUARNEL_ROOM_LIBRARY3_IDS;
    for (int id; list >> id;)
        library.insert(id);
    // The elements of a braced list in a range-for must share one type, hence the cast on 3. That
    // size has no constant and stands for an unknown screen, which must also ask only for pictures
    // the library holds.
    for (int screen : {kScreen800x600, kScreen640x480, kScreen1024x768, int16_t(3)}) {
        for (int level = 0; level <= 8; ++level) {
            // A fresh fixture for each combination keeps the list of loaded ids to this one room
            // and screen. Room view and level are set before the table opens, since they decide
            // what is loaded.
            SkatTableFixture t(screen);
            t.preferences.data.roomView = 1;
            t.session.Record().roomLevel = int16_t(level);
            t.OpenTable();
            for (int id : t.port.loaded) {
                const PictureRoute route = RoutePicture(id, true);
                // Pictures routed to other sources are skipped. The lookup uses the route's
                // resource id and not the requested id, because the library is keyed by what the
                // route yields.
                if (route.source == PictureSource::RoomLibrary) {
                    EXPECT_TRUE(library.count(route.resourceId))
                        << id << ", screen " << screen << ", level " << level;
                }
            }
            // The loop above would also pass if no room picture had been loaded at all. Requiring
            // the base id and the base plus 3 rules that out.
            const int room = t.view->GetRoomPictureBase(0);
            for (int id : {room, room + 3})  // the empty and the seated table
                EXPECT_TRUE(std::count(t.port.loaded.begin(), t.port.loaded.end(), id)) << id;
        }
    }
}

TEST(TableHitTest, TheCentreComesBeforeThePlatesAndThePlatesBeforeTheAreas) {
    TableFixture t;
    t.OpenTable();
    // The size is changed without reopening the table, so the hit test has to read the screen mode
    // at each call. Points are passed vertical first, then horizontal.
    for (int size : {0, 1, 2}) {
        t.preferences.data.screenMode = int16_t(size);
        for (int seat = 0; seat < 4; ++seat) {
            const Rect plate = LayoutElement(kElementSeatPlate + seat, size);
            EXPECT_EQ(t.view->TableView::HitTest(plate.top, plate.left), kHitSeatPlate + seat);
        }
        const Rect centre = LayoutElement(kElementTableCentre, size);
        EXPECT_EQ(t.view->TableView::HitTest(centre.top, centre.left), kHitTableCentre);
        // Rectangles are half-open: the top left corner belongs to them, the bottom edge does not.
        // The column right - 1 is still inside, so only the bottom edge can cause the miss.
        EXPECT_EQ(t.view->TableView::HitTest(centre.bottom, centre.right - 1), 0) << "bottom edge excluded";
    }
    EXPECT_EQ(t.view->TableView::HitTest(-5, -5), 0);
}

// Minutes are padded with a space, also behind hours. 3725 seconds are 1 hour, 2 minutes and 5
// seconds and read "  1: 2:05", with the hours in three places. A negative time shows as zero.
TEST(Clock, OnlyTheSecondsGetALeadingZero) {
    EXPECT_EQ(ClockText(65), " 1:05");
    EXPECT_EQ(ClockText(0), " 0:00");
    EXPECT_EQ(ClockText(605), "10:05");
    EXPECT_EQ(ClockText(3725), "  1: 2:05");
    EXPECT_EQ(ClockText(4325), "  1:12:05");
    EXPECT_EQ(ClockText(36000), " 10: 0:00");
    EXPECT_EQ(ClockText(-5), " 0:00");
}

// A league stakes the wager once for each other participant: 10 times 8 is 80 for nine, and
// nothing for one. The bonuses compound in bit order: 0x43 sets bits 0, 1 and 6, so a stake of 20
// grows by 10, 50 and 100 percent to 22, 33 and 66, where one sum of the percentages would give
// 52. The huge rows exceed 32 bits long before the cap is applied, so the calculation needs a
// wider type.
TEST(Stakes, AmountsStayWithinTheCapAndNeverTurnNegative) {
    int16_t none[7] = {};
    int16_t bonuses[7] = {10, 50, 0, 0, 0, 0, 100};
    struct Case {
        const char* name;
        StakeInputs in;
        int64_t wager;
        int32_t amount;
    };
    const Case cases[] = {
        {"free play", {kSessionFreePlay, 9, 3, 1, 5, false, 0, none}, 10, 0},
        {"single table", {kSessionSingleTable, 9, 3, 4, 5, false, 0, none}, 10, 20},
        {"an invalid pot rule stakes nothing", {kSessionSingleTable, 9, 3, 3, 5, false, 0, none}, 10, 0},
        {"league", {kSessionLeague, 9, 3, 1, 5, false, 0, none}, 10, 80},
        {"a league of one stakes nothing", {kSessionLeague, 1, 3, 1, 5, false, 0, none}, 10, 0},
        {"tournament, level 5", {kSessionChampionship, 9, 3, 1, 5, false, 0, none}, 10, 60},
        {"tournament, level 2", {kSessionChampionship, 9, 3, 1, 2, false, 0, none}, 10, 30},
        {"tournament, level 7", {kSessionChampionship, 9, 3, 1, 7, false, 0, none}, 10, 80},
        {"my life", {kSessionSingleTable, 9, 3, 8, 5, true, 0, none}, 10, 100},
        {"bonuses in turn", {kSessionSingleTable, 9, 3, 1, 5, false, 0x43, bonuses}, 10, 66},
        {"a huge tournament is capped", {kSessionChampionship, 9, 30000, 1, 5, true, 0x7F, bonuses},
         2000000000, kStakeCap},
        {"a huge league is capped", {kSessionLeague, 30000, 3, 1, 5, true, 0, none}, 2000000000, kStakeCap},
        {"a negative wager stakes nothing", {kSessionSingleTable, 9, 3, 1, 5, false, 0, none}, -10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StakeAmount(c.in, c.wager), c.amount) << c.name;
    // A bonus of -300 percent would turn the stake of 20 into -40; the result is held at zero.
    int16_t negative[7] = {-300, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(StakeAmount({kSessionSingleTable, 9, 3, 1, 5, false, 1, negative}, 10), 0);
}

TEST(IdlePrompts, TheIntervalGrowsWithEachPromptUpToTenStepsThenStartsAgain) {
    TableFixture t;
    t.OpenTable();
    TableView& view = *t.view;
    const int step = 100;
    uint32_t now = 5000;
    view.SetLastActionTime(int32_t(now));
    std::vector<uint32_t> gaps;
    uint32_t lastPrompt = now;
    // Time advances one tick per call so that each gap is exact. The twelve gaps need 5712 ticks
    // in all, and the bound only stops the loop if prompts fail to come.
    for (int i = 0; i < 14000 && gaps.size() < 12; ++i) {
        now += 1;
        const size_t before = t.services.sounds.size();
        view.PromptIdlePlayer(now, step, 3);
        for (size_t k = before; k < t.services.sounds.size(); ++k) {
            // One call may play other sounds as well, so only event 1599 counts as a prompt and
            // restarts the measurement.
            if (t.services.sounds[k].event == 1599) {
                gaps.push_back(now - lastPrompt);
                lastPrompt = now;
            }
        }
    }
    // The idle time must pass the interval, not just reach it, which gives the extra 1 in each
    // gap. The interval stays at one step for the first two prompts, then grows by a step each
    // time up to ten, and the twelfth prompt is back at one step.
    const std::vector<uint32_t> expected = {101, 101, 201, 301, 401, 501, 601, 701, 801, 901, 1001, 101};
    EXPECT_EQ(gaps, expected);
    // No variants to choose from: a prompt all the same, for seat 1.
    t.services.sounds.clear();
    // Tick 100000 is far beyond the longest interval of 1000, so a prompt is due whatever count
    // the loop above left behind.
    view.SetLastActionTime(1);
    view.PromptIdlePlayer(100000, step, 0);
    ASSERT_FALSE(t.services.sounds.empty());
    EXPECT_EQ(t.services.sounds.back(), (RecordingTableServices::Sound{1599, 1}));
}

TEST(LeavingARoom, OnlyTheUndecidedCasesAsk) {
    TableFixture t;
    t.OpenTable();
    struct Case {
        int level;
        int phase;
        bool answer;  // of the question, when one is asked
        bool asked;
        bool mayLeave;
    };
    // Some rows prepare an answer that contradicts the result although nothing is asked, such as
    // OK in the reception phase where leaving is refused. They show that the prepared answer has
    // no influence there.
    const Case cases[] = {
        {1, kPhasePlay, false, false, true},     {3, kPhaseReception, true, false, false},
        {3, kPhaseGameOver, false, false, true}, {3, kPhaseDealt, true, true, true},
        {3, kPhasePlay, false, true, false},     {7, kPhasePlay, true, true, true},
        {0, kPhaseGameOver, true, false, false},
    };
    for (const Case& c : cases) {
        // The level reaches the table through the deal's record, while the phase is both stored in
        // the view and passed to the call. All of them have to agree for a case to be meaningful.
        t.game.Deal().roomLevel = int16_t(c.level);
        t.view->SetPhaseValue(c.phase);
        t.alerts.sink.alerts.clear();
        t.alerts.sink.answers = {c.answer ? kAlertOk : kAlertCancel};
        EXPECT_EQ(t.view->ConfirmLeaveRoom(c.phase), c.mayLeave) << c.level << " " << c.phase;
        EXPECT_EQ(t.alerts.sink.alerts.size(), c.asked ? 1u : 0u) << c.level << " " << c.phase;
    }
}

TEST(SeatLabels, ATooWideTextShrinksTheFontAndTheListKeepsItsTenPlaces) {
    TableFixture t(kScreen800x600);
    t.OpenTable();
    t.port.Forget();
    t.view->DrawSeatLabel(kElementNamePlate + 1, "A name much too long for the plate", true);
    const auto texts = t.port.Drawn(RecordingPort::Op::Kind::Text);
    // One recorded text means that the fitting size is found before drawing; the text is not drawn
    // again at each size tried.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].size, 9);
    t.view->DrawSeatLabel(kElementNamePlate + 1, "", true);
    EXPECT_EQ(t.view->LabelCount(), 1) << "an empty text draws and records nothing";
    for (int i = 0; i < 14; ++i)
        t.view->DrawSeatLabel(kElementNamePlate + 2, "Re", true);
    // With the first label, 15 were to be recorded, but the list is a fixed array of ten. Further
    // labels must be dropped, or they would be written past its end.
    EXPECT_EQ(t.view->LabelCount(), kLabelListSize);
}

TEST(SeatIndicatorPlate, LettersFollowTheLeadAndTheMarkerItsPlace) {
    ScopedRecordingPort recording;
    RecordingPort& port = recording.port;
    SeatIndicator indicator;
    indicator.Init();
    // Before any DrawAt the plate has no place: a redraw stores, and draws
    // nothing in the window's corner.
    indicator.SetLeadSeat(1, true);
    indicator.SetVisible(false, true);
    indicator.SetVisible(true, true);
    indicator.SetMarker(2, true);
    // The later call replaces the marker at place 2, so the first real drawing below must show
    // picture 3011 for place 1.
    indicator.SetMarker(1, true);
    EXPECT_TRUE(port.ops.empty()) << "drawn with no place";
    EXPECT_EQ(indicator.LeadSeat(), 1);
    indicator.DrawAt(100, 50);
    std::string letters;
    for (const auto& op : port.Drawn(RecordingPort::Op::Kind::Text))
        letters += op.text + "@" + std::to_string(op.rect.left - 100) + " ";
    // The string is built in drawing order, so it checks the sequence of the letters as well as
    // their places. Offsets are taken from the plate's left edge at 100 and lie 26 pixels apart.
    EXPECT_EQ(letters, "F@15 R@41 M@67 ");
    EXPECT_EQ(port.Drawn(RecordingPort::Op::Kind::Picture, 3011).size(), 1u) << "the marker of place 1";

    indicator.SetLeadSeat(1, false);  // the same lead: only the marker moves
    EXPECT_EQ(indicator.LeadSeat(), 1);
    indicator.SetMarker(0, false);
    // Hiding without a redraw only changes the state. The plate has a place by now, so the empty
    // record further down is due to the hidden marker and not to a missing position.
    indicator.SetVisible(false, false);
    port.Forget();
    indicator.SetMarker(2, true);
    EXPECT_TRUE(port.ops.empty()) << "a hidden marker is stored, not drawn";
    EXPECT_EQ(indicator.Marker(), 2);
    indicator.SetLeadSeat(3, false);
    port.Forget();
    indicator.DrawAt(0, 0);
    EXPECT_TRUE(port.Drawn(RecordingPort::Op::Kind::Text).empty()) << "lead seat 3 draws no letters";
}

}  // namespace
