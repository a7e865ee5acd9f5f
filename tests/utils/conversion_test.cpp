/*
 * Tests that StrToInt reads text as the C library does and clamps values past the int range to its
 * limits. Also tests the case-insensitive compare helpers and Trim, Split and ReplaceAll.
 */
#include "utils/conversion.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

TEST(Conversion, StrToIntReadsLikeTheCLibrary) {
  // Leading spaces and a sign are allowed, reading stops at the first non-digit, and no digits
  // gives 0; "99999999999" is past int and clamps to 2147483647.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"42", 42},     {"  -17xyz", -17}, {"+8", 8},         {"abc", 0}, {"", 0},
               {"12 34", 12},  {"-", 0},          {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(Conversion, CaseInsensitiveHelpers) {
  EXPECT_TRUE(EqualsNoCase("KeyWords", "keywords"));
  EXPECT_FALSE(EqualsNoCase("Key", "Keys"));
  EXPECT_TRUE(ContainsNoCase("Consonant_ch_sound", "CH_SOUND"));
  EXPECT_TRUE(LessNoCase("apple", "Banana"));
  EXPECT_FALSE(LessNoCase("banana", "Apple"));
}

TEST(Conversion, TrimSplitReplace) {
  EXPECT_EQ(Trim("  a b \t"), "a b");
  // Empty fields are kept, trailing ones too, so "a,,b," gives four fields.
  EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(ReplaceAll("a%20b%20c", "%20", " "), "a b c");
}

}  // namespace
}  // namespace sonorith
