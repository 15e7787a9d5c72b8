// Folder names and the choice of the installation medium.

#include "program/folders.h"

#include <gtest/gtest.h>

namespace {

TEST(SameFolder, IgnoresCaseAndTrailingBackslashes) {
    EXPECT_TRUE(SameFolder("C:\\Games\\Quarnel\\", "c:\\games\\QUARNEL"));
    // A drive root loses its backslash too, so both sides compare as "d:".
    EXPECT_TRUE(SameFolder("D:\\", "d:"));
    // After stripping, the lengths are 16 and 17, so the size check alone rejects a name that
    // merely starts with the other.
    EXPECT_FALSE(SameFolder("C:\\Games\\Quarnel\\", "C:\\Games\\Quarnel2\\"));
    EXPECT_FALSE(SameFolder("C:\\Games", "D:\\Games"));
}

TEST(FolderOfPath, KeepsTheTrailingBackslash) {
    EXPECT_EQ(FolderOfPath("C:\\Games\\Quarnel.exe"), "C:\\Games\\");
    EXPECT_EQ(LeafOfPath("C:\\Games\\Quarnel.exe"), "Quarnel.exe");
    // Without a backslash the whole string is the leaf and the folder is empty.
    EXPECT_EQ(FolderOfPath("Quarnel.exe"), "");
}

TEST(ChooseMedium, PrefersTheNamedDriveAndADriveWithADisk) {
    struct Case {
        const char* what;
        char named;
        bool firstHasDisk, secondHasDisk;
        const char* root;
    };
    const Case cases[] = {
        {"named second drive with a disk", 'e', false, true, "E:\\"},
        {"named second drive, disks in both", 'E', true, true, "E:\\"},
        {"named second drive without a disk", 'e', true, false, "D:\\"},
        {"named first drive without a disk", 'd', false, true, "E:\\"},
        {"nothing named, disk in the first", ' ', true, false, "D:\\"},
        {"no disk anywhere", ' ', false, false, "D:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseMedium("D:\\", "E:\\", c.named, c.firstHasDisk, c.secondHasDisk).root,
                  c.root)
            << c.what;
    // With kNoMediumRoot as second root the function returns early, so even a set secondHasDisk
    // cannot bring "c:\" to the front.
    EXPECT_EQ(ChooseMedium("D:\\", kNoMediumRoot, 'x', false, true).root, "D:\\");
}

}  // namespace
