/*
 * Runs the string helpers on ordinary input and at their limits: the widest number, values out of
 * range, text without a number and a copy that must be cut.
 */
#include "toolbox/text.h"

#include <gtest/gtest.h>

TEST(NumToString, WritesSignedDecimal) {
    char buffer[kNumberTextSize];
    NumToString(-42, buffer);
    EXPECT_STREQ(buffer, "-42");
    // The longest output: 11 characters and the terminator fill the 12 bytes exactly.
    NumToString(INT32_MIN, buffer);
    EXPECT_STREQ(buffer, "-2147483648");
    NumToString(0, buffer);
    EXPECT_STREQ(buffer, "0");
}

TEST(StringToNum, ParsesLikeScanf) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"17", 17},   {"  -5x", -5},     {"+8", 8},
        {"2147483647", INT32_MAX},       {"-2147483648", INT32_MIN},
        {"99999999999", INT32_MAX},      // too large: saturated, never wrapped
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a parse that stored nothing would fail.
        int32_t value = 123;
        StringToNum(c.text, &value);
        EXPECT_EQ(value, c.expected) << c.text;
    }
    int32_t untouched = 123;
    StringToNum("abc", &untouched);
    EXPECT_EQ(untouched, 123);
}

TEST(TextHelpers, AppendAndFindAndCopy) {
    char text[8] = "ab";
    AppendChar(text, 'c');
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(FindCharInString(text, 'b'), text + 1);
    EXPECT_EQ(FindCharInString(text, 'z'), nullptr);
    char small[4];
    CopyCString(small, sizeof small, "longer");
    EXPECT_STREQ(small, "lon");
}
