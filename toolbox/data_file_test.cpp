/*
 * Checks what DataFile returns and records when opens and transfers succeed, fall short or fail.
 * The fixture tests run on an in-memory backend whose limits and failure flags are switched in
 * mid-test, with alerts captured for inspection. Separate tests cover the byte swaps and one round
 * trip through a real file in the temporary folder.
 */
#include "toolbox/data_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "toolbox/testing/memory_file_backend.h"
#include "toolbox/testing/recording_alert_sink.h"

namespace {

// The backend comes before the object that installs it, so it is also destroyed after it. A
// DataFile local to a test is gone before either, which lets its destructor close through this
// backend.
class DataFileTest : public ::testing::Test {
protected:
    MemoryFileBackend files;
    ScopedFileBackend useFiles{files};
    ScopedRecordingAlerts alerts;
};

TEST_F(DataFileTest, ReadExactPastTheEndRecordsAShortRead) {
    files.files["game.dat"] = std::vector<uint8_t>(200, 7);
    DataFile file;
    ASSERT_EQ(file.OpenFile("game.dat", FileAccess::Read), kFileNoError);
    uint8_t buffer[100];
    int32_t read = 0;
    // 200 bytes less the offset of 160 leaves 40, so a request for 100 is cut. Only the Exact form
    // turns that into an error.
    EXPECT_EQ(file.ReadAt(160, buffer, 100, &read), kFileNoError);  // a plain read only reports
    EXPECT_EQ(read, 40);
    EXPECT_EQ(file.LastError(), kFileNoError);
    EXPECT_EQ(file.ReadExactAt(160, buffer, 100), kFileShortRead);
    EXPECT_EQ(file.LastOperation(), kOpRead);
    EXPECT_EQ(file.LastError(), kFileShortRead);
}

TEST_F(DataFileTest, ShortAndFailedWritesAreRecorded) {
    DataFile file;
    ASSERT_EQ(file.OpenFile("out.dat", FileAccess::Write), kFileNoError);
    // Three of the six bytes get through: Write itself succeeds and WriteExact finds the
    // difference.
    files.writeLimit = 3;
    EXPECT_EQ(file.WriteExact("abcdef", 6), kFileShortWrite);
    EXPECT_EQ(file.LastOperation(), kOpWrite);
    files.writeLimit = -1;
    files.failWrites = true;
    int32_t written = 0;
    EXPECT_EQ(file.Write("abc", 3, &written), kFileWriteFailed);
    EXPECT_EQ(file.LastError(), kFileWriteFailed);
}

TEST_F(DataFileTest, OpeningAMissingFileRecordsTheFailedClose) {
    DataFile file;
    // The code is that of the close: OpenWithMode finishes a failed open by calling Close without
    // a handle.
    EXPECT_EQ(file.OpenExisting("missing.dat", FileAccess::Write), kFileCloseFailed);
    EXPECT_EQ(file.LastOperation(), kOpClose);
    EXPECT_EQ(file.State(), 3);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(files.Exists("missing.dat"));  // never created
}

TEST_F(DataFileTest, OpenModesCreateTruncateOrKeep) {
    files.files["a.dat"] = {1, 2, 3};
    {
        DataFile file;
        // The scope ends before the size is checked, so the destructor has closed the file by
        // then.
        ASSERT_EQ(file.OpenExisting("a.dat", FileAccess::Write), kFileNoError);
        EXPECT_EQ(file.FileMode(), DataFile::kOpenForWriting);
    }
    EXPECT_EQ(files.files["a.dat"].size(), 3u);  // opened, not truncated
    {
        DataFile file;
        ASSERT_EQ(file.OpenFile("a.dat", FileAccess::Write), kFileNoError);
    }
    EXPECT_TRUE(files.files["a.dat"].empty());  // write access truncates
    EXPECT_EQ(files.openFiles, 0);               // destruction closed both
}

TEST_F(DataFileTest, WriteHandleWritesLengthThenBytes) {
    Handle block = NewHandle(12);
    for (int i = 0; i < 12; ++i)
        static_cast<uint8_t*>(block)[i] = uint8_t(0xA0 + i);
    DataFile file;
    ASSERT_EQ(file.OpenFile("h.dat", FileAccess::Write), kFileNoError);
    EXPECT_TRUE(file.WriteHandle(block));
    EXPECT_TRUE(file.WriteHandle(nullptr));
    // The first four bytes are the length 12, then come the twelve block bytes, and the last four
    // are the zero length of the null handle: 20 in all.
    const std::vector<uint8_t> expected = {0x0C, 0, 0, 0, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5,
                                           0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0, 0, 0, 0};
    EXPECT_EQ(files.files["h.dat"], expected);
    // Two is less than the four bytes of the length, so the call already fails there and never
    // reaches the block.
    files.writeLimit = 2;
    EXPECT_FALSE(file.WriteHandle(block));
    DisposeHandle(block);
}

TEST_F(DataFileTest, TransferOnAnUnopenedFileIsReportedNotFatal) {
    DataFile file;
    uint8_t buffer[4];
    int32_t read = 0;
    // The alert comes from the mode check, which lets the read go on; the error code comes from
    // the backend refusing the missing handle.
    EXPECT_EQ(file.Read(buffer, 4, &read), kFileReadFailed);
    ASSERT_EQ(alerts.sink.alerts.size(), 1u);
    EXPECT_EQ(alerts.sink.alerts[0].text, "Programming error: File not open");
}

TEST_F(DataFileTest, ANameTooLongForTheRecordIsRefused) {
    // The record holds 255 characters and a terminator, so 300 is well past it.
    const std::string longName(300, 'n');
    DataFile file;
    EXPECT_NE(file.OpenFile(longName.c_str(), FileAccess::Write), kFileNoError);
    EXPECT_TRUE(files.files.empty());  // no file under a cut name
}

TEST_F(DataFileTest, ResourceForkIsRefusedAndLibrariesCountAsOpen) {
    DataFile file;
    // OpenFork takes no name and returns early once a mode is set. A failed open provides both
    // things it needs: a stored name and the mode kNotOpened.
    file.OpenExisting("x.snd", FileAccess::Read);  // sets the name; fails
    EXPECT_EQ(file.OpenFork(2, DataFile::kOpenForReading), kFileResourceFork);
    EXPECT_EQ(file.LastOperation(), kOpOpenFork);
    DataFile library;
    library.OpenExisting("Sounds.dll", FileAccess::Read);
    // The .dll in the name makes OpenFork succeed without asking the backend, so the file need not
    // exist.
    EXPECT_EQ(library.OpenFork(1, DataFile::kOpenForReading), kFileNoError);
    EXPECT_TRUE(library.IsOpen());
}

TEST(ByteSwapDataFile, SwapsBytes) {
    EXPECT_EQ(ByteSwapDataFile::Swap32(0x01020304u), 0x04030201u);
    EXPECT_EQ(ByteSwapDataFile::Swap16(0x0102u), 0x0201u);
    EXPECT_EQ(ByteSwapDataFile::Swap16(0xFFFF0102u), 0x0201u);  // only the low 16 bits
}

// Installs no backend of its own, so the calls go to the default one.
TEST(DataFileOnDisk, WritesReadsAndCutsARealFile) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "quarnel_datafile_test.dat";
    const std::string name = path.string();
    {
        DataFile file;
        ASSERT_EQ(file.OpenFile(name.c_str(), FileAccess::Write), kFileNoError);
        EXPECT_EQ(file.WriteExact("0123456789", 10), kFileNoError);
        // Ten bytes were written, so this leaves "012345".
        EXPECT_EQ(file.SetLengthAt(6), kFileNoError);
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(file.Close(), kFileNoError);
    }
    DataFile file;
    ASSERT_EQ(file.OpenFile(name.c_str(), FileAccess::Read), kFileNoError);
    EXPECT_EQ(file.Size(), 6);
    char buffer[6];
    EXPECT_EQ(file.ReadExactAt(2, buffer, 4), kFileNoError);
    EXPECT_EQ(std::string(buffer, 4), "2345");
    // The read before took bytes 2 to 5 and stopped at the end of the file, so not even one byte
    // is left.
    EXPECT_EQ(file.ReadExact(buffer, 1), kFileShortRead);
    // Closed before the removal, since an open file can block its deletion on Windows.
    file.Close();
    std::filesystem::remove(path);
}

}  // namespace
