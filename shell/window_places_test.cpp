// Where saved windows open again, and the shell's part of the menu states.

#include <gtest/gtest.h>

#include <vector>

#include "shell/window_places.h"

namespace {

TEST(WindowPlaces, ASavedPlaceOffTheScreenComesBackAtTenForty) {
    const Rect screen{0, 0, 1024, 768};
    struct Case {
        Rect saved;
        WindowPlace place;
    };
    const Case cases[] = {
        {{300, 0, 500, 100}, {false, 0, 0}},     // top 0: never saved
        {{300, 200, 500, 300}, {true, 300, 200}},
        {{2000, 150, 2120, 240}, {true, 10, 40}},
        {{-5, 100, 100, 200}, {true, -5, 100}},   // five pixels of slack
        {{-6, 100, 100, 200}, {true, 10, 40}},
        {{100, 747, 200, 800}, {true, 100, 747}},
        {{100, 748, 200, 800}, {true, 10, 40}},   // the bottom strip is out of reach
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestoredWindowPlace(c.saved, screen), c.place) << c.saved.left << ", " << c.saved.top;
    EXPECT_EQ(RectToSave(Rect{40, 60, 676, 497}, 0), (Rect{0, 0, 636, 437}));
    EXPECT_EQ(RectToSave(Rect{40, 60, 676, 497}, 3), (Rect{40, 60, 676, 497}));
}

TEST(WindowPlaces, AWindowWithoutASavedPlaceOpensOnTheScreenClearOfTheOthers) {
    const Rect screen{0, 0, 1280, 1024};
    const Rect table{1, 1, 1025, 772};  // the table at 1024 by 768 with its frame
    struct Case {
        const char* what;
        int width, height;
        Rect table;
        std::vector<Rect> open;
        Rect place;
    };
    const Case cases[] = {
        {"narrow enough for the right", 200, 100, table, {}, {1025, 1, 1225, 101}},
        {"too wide for the right: below", 503, 150, table, {}, {1, 772, 504, 922}},
        {"below, past an open window", 303, 121, table, {{1, 772, 504, 922}}, {505, 772, 808, 893}},
        {"right, below an open window", 200, 100, table, {{1025, 1, 1225, 101}}, {1025, 105, 1225, 205}},
        {"a full strip: over the table at the right edge", 303, 121, table, {{1, 772, 1100, 1024}},
         {977, 1, 1280, 122}},
        // Score, after Last Trick and Cards Played below the table: below it would cover Cards Played.
        {"the score sheet clear of the card windows", 622, 237, table, {{1, 772, 504, 921}, {505, 772, 808, 892}},
         {658, 1, 1280, 238}},
        {"down the right edge past the windows there", 723, 218, table,
         {{1, 772, 504, 921}, {505, 772, 808, 892}, {658, 1, 1280, 238}}, {557, 241, 1280, 459}},
        // All strips taken, as when the hints open after the card windows: the first clear place from the top.
        {"the first clear place elsewhere", 393, 216, table,
         {{1, 1, 1025, 41}, {658, 41, 1280, 278}, {557, 286, 1280, 504}, {557, 510, 1280, 728},
          {1, 772, 504, 921}, {505, 772, 808, 892}, {557, 806, 1280, 1024}},
         {263, 48, 656, 264}},
        // Free only a gap of 72 rows at the right edge: the least cover spans it.
        {"nowhere clear: where it covers least", 303, 121, table,
         {{1, 772, 1280, 1024}, {900, 1, 1280, 700}, {0, 0, 900, 772}}, {977, 657, 1280, 778}},
        {"nowhere clear, a tie: the first strip", 303, 121, table, {{0, 0, 1280, 1024}}, {1, 772, 304, 893}},
        {"a table at the right: to its left", 300, 200, {400, 0, 1280, 1024}, {}, {100, 0, 400, 200}},
        {"a table at the bottom: above it", 300, 200, {0, 300, 1280, 1024}, {}, {0, 100, 300, 300}},
        {"no room beside: the screen's right edge", 300, 100, {0, 0, 1280, 1024}, {}, {980, 0, 1280, 100}},
        {"a table partly off the screen", 200, 100, {-50, -20, 1025, 772}, {}, {1025, 0, 1225, 100}},
        {"larger than the screen", 2000, 1100, table, {}, {0, 0, 1280, 1024}},
    };
    for (const Case& c : cases) {
        const Rect place = FirstWindowPlace(c.width, c.height, c.table, screen, c.open);
        EXPECT_EQ(place, c.place) << c.what << ": " << place.left << ", " << place.top;
    }
}

TEST(ShellMenus, NewAndTheSideWindowsFollowTheGameTheLinkAndTheView) {
    auto states = [](ShellMenuInputs in) {
        MenuStates menus;
        ShellMenuStates(menus, in);
        return menus;
    };
    const ShellMenuInputs before{false, false, false, false, false, true, false};
    MenuStates m = states(before);
    EXPECT_EQ(m.Enabled(1001), 1);
    EXPECT_EQ(m.Checked(1202), 1);
    EXPECT_EQ(m.Checked(1203), 0);
    EXPECT_EQ(m.Enabled(1403), -1) << "nothing more before a game";

    ShellMenuInputs started = before;
    started.gameStarted = true;
    m = states(started);
    EXPECT_EQ(m.Enabled(1001), 0);
    EXPECT_EQ(m.Enabled(1402), 1);
    EXPECT_EQ(m.Enabled(1405), 0);
    EXPECT_EQ(m.Enabled(1413), 0);
    started.tableView = true;
    EXPECT_EQ(states(started).Enabled(1405), -1) << "the view sets its own";

    // The reception after the cemetery, and a table whose series has ended,
    // go on only by New.
    started.tableWaitsForNew = true;
    EXPECT_EQ(states(started).Enabled(1001), 1);

    ShellMenuInputs client = before;
    client.remoteClient = true;
    m = states(client);
    EXPECT_EQ(m.Enabled(1001), 0);
    EXPECT_EQ(m.Enabled(1002), 0);
}

}  // namespace
