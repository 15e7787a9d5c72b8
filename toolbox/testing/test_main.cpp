// The main of every test program. Alerts go to a recording sink by default, so
// that no test can ever stop on a modal box under Wine.

#include <gtest/gtest.h>

#include "toolbox/testing/recording_alert_sink.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RecordingAlertSink quiet;
    SetAlertSink(&quiet);
    int result = RUN_ALL_TESTS();
    SetAlertSink(nullptr);
    return result;
}
