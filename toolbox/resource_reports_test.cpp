#include "toolbox/resource_reports.h"

#include <gtest/gtest.h>

#include "toolbox/testing/recording_alert_sink.h"

namespace {

TEST(ResourceReports, EachMissingIdIsReportedOnceAndOnlyWhenShown) {
    ForgetResourceReports();
    ScopedRecordingAlerts alerts;
    // A paint asks for the same missing picture on every repaint.
    EXPECT_TRUE(NoteMissingResource("Pict fehlt: ", 1036));
    EXPECT_FALSE(NoteMissingResource("Pict fehlt: ", 1036));
    EXPECT_TRUE(NoteMissingResource("Font ist unbekannt! ", 5));
    EXPECT_TRUE(alerts.sink.alerts.empty());  // nothing is shown from inside the paint

    ShowPendingResourceReports();
    ASSERT_EQ(alerts.sink.alerts.size(), 2u);
    EXPECT_EQ(alerts.sink.alerts[0].kind, AlertKind::Debug);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Pict fehlt:  1036");
    EXPECT_EQ(alerts.sink.alerts[1].text, "Font ist unbekannt!  5");

    EXPECT_FALSE(NoteMissingResource("Pict fehlt: ", 1036));
    ShowPendingResourceReports();
    EXPECT_EQ(alerts.sink.alerts.size(), 2u);
    ForgetResourceReports();
}

}  // namespace
