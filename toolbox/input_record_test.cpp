/*
 * Feeds hand-made input events to RecordInput and compares the global state it leaves with the
 * expected one. Now flattens the button latches into one comparable value, so a single check
 * covers the whole set, and the first test replays short message sequences from a table. The
 * record is global and outlives a test, so each test and each table row begins with Reset.
 */
#include "toolbox/input_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = InputEvent::Kind;

// The modifiers and function keys keep their defaults, so a test sets just the ones it looks at.
InputEvent At(Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent Just(Kind kind) { return At(kind, 0, 0); }

// The braces in Now and in the table fill these seven flags by position, so a change of order here
// must be made in both.
struct Latches {
    bool leftDown, leftUp, rightDown, rightUp, leftDouble, rightDouble, held;
    friend bool operator==(const Latches&, const Latches&) = default;
};

Latches Now() {
    const InputLatches& l = gInputLatches;
    return {l.leftDown, l.leftUp, l.rightDown, l.rightUp, l.leftDoubleClick, l.rightDoubleClick,
            l.leftHeld};
}

// The function-key array is left as it stands, so a test that reads it must first send a key-down
// of its own.
void Reset() {
    gInputLatches = InputLatches{};
    gShiftDown = gControlDown = 0;
}

TEST(RecordInput, ButtonLatchesFollowTheirMessages) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        Latches expected;  // leftDown, leftUp, rightDown, rightUp, leftDouble, rightDouble, held
    };
    // In the double-click row the press sets leftDown and held, the release clears both and sets
    // leftUp, then the double click adds leftDouble and held while leftUp stays.
    const Case cases[] = {
        {"left press", {Just(Kind::LeftDown)}, {true, false, false, false, false, false, true}},
        {"left release clears the press",
         {Just(Kind::LeftDown), Just(Kind::LeftUp)},
         {false, true, false, false, false, false, false}},
        {"a press clears an earlier release",
         {Just(Kind::LeftUp), Just(Kind::LeftDown)},
         {true, false, false, false, false, false, true}},
        {"double click sets its latch only",
         {Just(Kind::LeftDown), Just(Kind::LeftUp), Just(Kind::LeftDoubleClick)},
         {false, true, false, false, true, false, true}},
        {"any button message clears both double-click latches",
         {Just(Kind::LeftDoubleClick), Just(Kind::RightDoubleClick), Just(Kind::RightUp)},
         {false, false, false, true, false, false, true}},
        {"right buttons have their own latches",
         {Just(Kind::LeftDown), Just(Kind::RightDown)},
         {true, false, true, false, false, false, true}},
        {"dialog initialisation clears the presses and double clicks but not the releases",
         {Just(Kind::LeftUp), Just(Kind::RightDown), Just(Kind::LeftDoubleClick),
          Just(Kind::DialogInit)},
         {false, true, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        Reset();
        for (const InputEvent& e : c.events)
            RecordInput(e);
        // All rows share this check, so the text is what identifies the failing one.
        EXPECT_EQ(Now(), c.expected) << c.what;
    }
}

TEST(RecordInput, ThePositionIsKeptVerticalFirst) {
    Reset();
    // Unequal coordinates make a swap visible: x 120, y 45 must come back as {45, 120}.
    RecordInput(At(Kind::MouseMove, 120, 45));
    Point p;
    GetMouse(&p);
    EXPECT_EQ(p, (Point{45, 120}));
    RecordInput(At(Kind::LeftDown, 7, 9));
    GetMouse(&p);
    EXPECT_EQ(p, (Point{9, 7}));
    // The event carries 0, 0, so an unchanged {9, 7} shows that its position was not copied.
    RecordInput(Just(Kind::LeftDoubleClick));  // a double click leaves the position alone
    GetMouse(&p);
    EXPECT_EQ(p, (Point{9, 7}));
    RecordInput(Just(Kind::DialogInit));
    GetMouse(&p);
    EXPECT_EQ(p, (Point{0, 0}));
}

TEST(RecordInput, TakingALatchClearsIt) {
    Reset();
    RecordInput(Just(Kind::LeftDown));
    EXPECT_TRUE(TakeMouseDown());
    EXPECT_FALSE(TakeMouseDown());
    EXPECT_TRUE(StillDown());  // still held although the press was taken
    RecordInput(Just(Kind::LeftUp));
    EXPECT_FALSE(StillDown());
    EXPECT_TRUE(TakeMouseUp());
    EXPECT_FALSE(TakeMouseUp());
}

TEST(RecordInput, KeysAreRecordedFromEveryMessage) {
    Reset();
    InputEvent key = Just(Kind::KeyDown);
    key.shift = true;
    key.functionKeys = 0x0101;  // F1 and F9
    RecordInput(key);
    EXPECT_EQ(gShiftDown, 1);
    EXPECT_EQ(gControlDown, 0);
    EXPECT_EQ(gFunctionKeysDown[0], 1);
    EXPECT_EQ(gFunctionKeysDown[1], 0);
    EXPECT_EQ(gFunctionKeysDown[8], 1);

    // Its shift flag and function-key mask are both clear: shift must fall to 0, while entry 8
    // must keep its 1.
    InputEvent move = At(Kind::MouseMove, 1, 1);
    move.control = true;
    RecordInput(move);  // the modifiers follow every message; the function keys only key-downs
    EXPECT_EQ(gShiftDown, 0);
    EXPECT_EQ(gControlDown, 1);
    EXPECT_EQ(gFunctionKeysDown[8], 1);
}

}  // namespace
