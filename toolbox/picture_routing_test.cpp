/*
 * Checks RoutePicture against a table of ids with the expected module and bitmap id. Many rows sit
 * at the edges of the ranges, such as 899 and 900 or 2299 and 2300, where a wrong comparison would
 * show.
 */
#include <gtest/gtest.h>

#include "toolbox/resources.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// resourceId is the id after any offset, so it differs from id just in the room rows.
struct RouteCase {
    int id;
    bool english;
    PictureSource source;
    int resourceId;
};

constexpr PictureSource kProgram = PictureSource::Program;
constexpr PictureSource kCards = PictureSource::CardLibrary;
constexpr PictureSource kRooms = PictureSource::RoomLibrary;

TEST(PictureRouting, EachIdGoesToItsModule) {
    // 1463 continues the step of 20 from 1403, 1423 and 1443, yet must keep the ordinary offset.
    // 11419 looks like an id already shifted and must pass through unchanged.
    const RouteCase cases[] = {
        {1036, false, kProgram, 1036},   // in the card range, yet the program's
        {1035, true, kProgram, 1035},    {1040, false, kProgram, 1040},
        {2035, false, kProgram, 2035},   {2040, false, kProgram, 2040},
        {1034, false, kCards, 1034},     {1041, false, kCards, 1041},
        {1000, false, kCards, 1000},     {1100, false, kCards, 1100},
        {1299, false, kCards, 1299},     {2000, false, kCards, 2000},
        {2299, false, kCards, 2299},     {2034, false, kCards, 2034},
        {900, false, kRooms, 10900},     {999, false, kRooms, 10999},
        {1300, false, kRooms, 11300},    {1999, false, kRooms, 11999},
        {1403, false, kRooms, 11403},    {1403, true, kRooms, 21403},
        {1423, true, kRooms, 21423},     {1443, true, kRooms, 21443},
        {1485, true, kRooms, 21485},     {1497, true, kRooms, 21497},
        {1404, true, kRooms, 11404},     {1463, true, kRooms, 11463},
        {899, false, kProgram, 899},     {2300, false, kProgram, 2300},
        {1050, false, kCards, 1050},     {3042, true, kProgram, 3042},
        {100, false, kProgram, 100},     {11419, false, kProgram, 11419},
    };
    for (const RouteCase& c : cases) {
        // Adds the id to a failure message.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RoutePicture(c.id, c.english), (PictureRoute{c.source, c.resourceId}));
    }
}


}  // namespace
