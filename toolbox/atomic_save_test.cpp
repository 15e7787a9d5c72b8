/*
 * Checks that SaveAtomically either replaces game.dat as a whole or leaves the old contents alone.
 * The fixture installs an in-memory backend that already holds an old save. Each test hands
 * SaveAtomically a writer callback and then looks at the outcome and at the bytes left in the
 * backend.
 */
#include "toolbox/atomic_save.h"

#include <gtest/gtest.h>

#include <cstring>

#include "toolbox/testing/memory_file_backend.h"

namespace {

std::vector<uint8_t> Bytes(const char* text) { return {text, text + std::strlen(text)}; }

bool WriteNew(DataFile& file) { return file.WriteExact("new save", 8) == kFileNoError; }

class AtomicSaveTest : public ::testing::Test {
protected:
    void SetUp() override { files.files["game.dat"] = Bytes("old save"); }
    MemoryFileBackend files;
    // Must stay after files: members are built in order and destroyed in reverse, so the backend
    // outlives the object that refers to it.
    ScopedFileBackend useFiles{files};
};

TEST_F(AtomicSaveTest, ReplacesTheTargetWhenEverythingWasWritten) {
    SaveOutcome outcome = SaveAtomically("game.dat", WriteNew);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(files.files["game.dat"], Bytes("new save"));
    EXPECT_FALSE(files.Exists("game.dat.tmp"));
}

TEST_F(AtomicSaveTest, AnyFailureKeepsThePreviousSave) {
    struct Case {
        const char* what;
        void (*breakIt)(MemoryFileBackend&);
    };
    // Each case breaks another step. With writeLimit at 3, WriteNew gets 3 of its 8 bytes through,
    // so WriteExact returns kFileShortWrite and the writer returns false.
    const Case cases[] = {
        {"short write", [](MemoryFileBackend& f) { f.writeLimit = 3; }},
        {"failed write", [](MemoryFileBackend& f) { f.failWrites = true; }},
        {"failed replace", [](MemoryFileBackend& f) { f.failReplace = true; }},
        {"no temporary file", [](MemoryFileBackend& f) { f.failOpen = true; }},
    };
    for (const Case& c : cases) {
        MemoryFileBackend broken;
        broken.files["game.dat"] = Bytes("old save");
        c.breakIt(broken);
        // Declared after broken, so it is destroyed before the backend it refers to.
        ScopedFileBackend use(broken);
        SaveOutcome outcome = SaveAtomically("game.dat", WriteNew);
        EXPECT_FALSE(outcome.ok) << c.what;
        // A short write may come back as a code alone, without error text.
        EXPECT_TRUE(!outcome.error.empty() || outcome.fileError == kFileShortWrite) << c.what;
        EXPECT_EQ(broken.files["game.dat"], Bytes("old save")) << c.what;
        EXPECT_FALSE(broken.Exists("game.dat.tmp")) << c.what;
    }
}

TEST_F(AtomicSaveTest, AWriterThatGivesUpKeepsThePreviousSave) {
    SaveOutcome outcome = SaveAtomically("game.dat", [](DataFile&) { return false; });
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(files.files["game.dat"], Bytes("old save"));
}

}  // namespace
