/*
 * Checks the placeholder rules directly, and the alert functions through a recording sink that
 * keeps each request and gives the answers set for it. Each alert test sets up its
 * ScopedRecordingAlerts before the first call, then compares the recorded kind, place or text with
 * what it expects.
 */
#include "toolbox/alerts.h"

#include <gtest/gtest.h>

#include "toolbox/string_lists.h"
#include "toolbox/testing/recording_alert_sink.h"

TEST(SubstitutePlaceholder, ReplacesOnlyTheFirstCaret) {
    struct Case {
        const char* text;
        char digit;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"Error: ^1!", '1', "disk", "Error: disk!"},
        {"Error: ^1!", '1', "", "Error:   !"},  // empty argument: two blanks
        {"^2 and ^1", '1', "x", "^2 and ^1"},  // the first caret is not ^1
        {"a^b^1", '1', "x", "a^b^1"},          // only the first caret is looked at
        {"no placeholder", '1', "x", "no placeholder"},
        {"ends with ^", '1', "x", "ends with ^"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstitutePlaceholder(c.text, c.digit, c.replacement), c.expected) << c.text;
}

TEST(ShowStopAlert, ShowsTheProgrammingErrorWithItsTag) {
    ScopedRecordingAlerts alerts;
    ShowStopAlert(kErrorList, kProgrammingErrorIndex, "Wkt 2");
    // Stops the test when nothing was recorded, as the next line reads the first entry.
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    const AlertRequest& shown = alerts.sink.alerts[0];
    EXPECT_EQ(shown.kind, AlertKind::Stop);
    // The numbers are written out, so a change to either constant shows up here.
    EXPECT_EQ(shown.list, 192);
    EXPECT_EQ(shown.index, 4);
    EXPECT_EQ(shown.text, "Programming error: Wkt 2");
}

TEST(ShowStopAlert, ComposedTextIsCutAt255Characters) {
    ScopedRecordingAlerts alerts;
    // With the 19 characters before it the text would be 419 long; 236 of the x's remain after the
    // cut.
    const std::string tag(400, 'x');
    ReportProgrammingError(tag.c_str());
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text.size(), 255u);
    EXPECT_EQ(alerts.sink.alerts[0].text.substr(0, 19), "Programming error: ");
}

TEST(ShowQuestionAlert, AnswersTrueOnlyForOk) {
    ScopedRecordingAlerts alerts;
    // Used up in the order of the calls; the third goes to ShowQuestionAlert3, which returns it
    // unchanged.
    alerts.sink.answers = {kAlertOk, kAlertCancel, kAlertNo};
    EXPECT_TRUE(ShowQuestionAlert(kErrorList, kProgrammingErrorIndex, ""));
    EXPECT_FALSE(ShowQuestionAlert(kErrorList, kProgrammingErrorIndex, ""));
    EXPECT_EQ(ShowQuestionAlert3(kErrorList, kProgrammingErrorIndex, ""), kAlertNo);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Question);
    EXPECT_EQ(alerts.sink.alerts[2].kind, AlertKind::QuestionYesNoCancel);
    // One blank belongs to the list text, the other two stand for the empty argument.
    EXPECT_EQ(alerts.sink.alerts[0].text, "Programming error:   ");
}

TEST(ShowDebugValue, ShowsLabelAndNumber) {
    ScopedRecordingAlerts alerts;
    ShowDebugValue("Pict fehlt: ", 1403);
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Debug);
    // The label ends in a blank and the format adds another.
    EXPECT_EQ(alerts.sink.alerts[0].text, "Pict fehlt:  1403");
}
