// Record texts of the mistakes editor: built from the boxes and the memo, read
// back into flags and comment.
#include "records/mistake_record.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

MistakeFlags Flags(std::initializer_list<int> checked) {
  MistakeFlags flags{};
  for (int kind : checked) flags[static_cast<size_t>(kind - 1)] = true;
  return flags;
}

TEST(MistakeRecord, BuiltFromTheBoxesAndTheMemoLines) {
  struct Case {
    MistakeFlags flags;
    std::vector<std::string> lines;
    std::string record;
  } cases[] = {
      {Flags({2}), {}, "0,1,0,0,0,0,0,\"\""},
      {Flags({1, 6}), {"too long", "stress on first"}, "1,0,0,0,0,1,0,\"too long stress on first \""},
      {Flags({}), {"a", "b"}, "0,0,0,0,0,0,0,\"a b \""},
      {Flags({1, 2, 3, 4, 5, 6, 7}), {"a, \"b\""}, "1,1,1,1,1,1,1,\"a, \"b\" \""},
      {Flags({7}), {""}, "0,0,0,0,0,0,1,\" \""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildMistakeRecord(c.flags, c.lines), c.record) << c.record;
}

TEST(MistakeRecord, MemoLinesAsTheMemoShowsThem) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a b ", {"a b "}},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoLines(c.text), c.lines) << c.text;
}

TEST(MistakeRecord, ACommentGainsOneBlankEachTimeItIsSavedAgain) {
  std::string record = BuildMistakeRecord(Flags({}), MemoLines("a\nb"));
  EXPECT_EQ(ReadMistakeComment(record), "a b ");
  record = BuildMistakeRecord(ReadMistakeFlags(record), MemoLines(ReadMistakeComment(record)));
  EXPECT_EQ(ReadMistakeComment(record), "a b  ");
}

TEST(MistakeRecord, FlagsAreTheTokensBeforeTheFirstQuote) {
  struct Case {
    const char* record;
    MistakeFlags flags;
  } cases[] = {
      {"1,0,0,0,0,1,0,\"c\"", Flags({1, 6})},
      {"0,1,0,0,0,0,0,\"\"", Flags({2})},
      {"1,1,1,1,1,1,1,1,1,\"\"", Flags({1, 2, 3, 4, 5, 6, 7})},  // past the seventh: ignored
      {"1,0,1", Flags({1, 3})},                                  // no quote: every token
      {"1,0", Flags({1})},                                       // kinds without a token: unchecked
      {"0,1,0,0,0,0,0,\"1,1,1\"", Flags({2})},                   // commas of the comment are no flags
      {"01, 1,1 ,true,1,x,1,\"\"", Flags({5, 7})},               // only exactly "1" checks
      {"1,,1,\"\"", Flags({1, 2})},                              // empty tokens are skipped
      {"loose", Flags({})},
      {"", Flags({})},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadMistakeFlags(c.record), c.flags) << c.record;
}

TEST(MistakeRecord, CommentRunsFromAfterTheFirstQuoteToTheLastCharacterButOne) {
  struct Case {
    const char* record;
    const char* comment;
  } cases[] = {
      {"0,0,0,0,0,0,0,\"too long \"", "too long "},
      {"0,0,0,0,0,0,0,\"a, \"b\" c\"", "a, \"b\" c"},
      {"0,0,0,0,0,0,0,\"\"", ""},
      {"0,0,0,0,0,0,0,\"", ""},         // one character from the quote on
      {"0,0,0,0,0,0,0,\"open", "ope"},  // no closing quote: the last character goes
      {"1,0,0,0,0,0,0,", ""},           // no quote at all
  };
  for (const auto& c : cases) EXPECT_EQ(ReadMistakeComment(c.record), c.comment) << c.record;
}

TEST(MistakeRecord, WordsAndTheTeachersCommand) {
  EXPECT_EQ(MistakeWordOf("cat.wav"), "cat");
  EXPECT_EQ(MistakeWordOf("cat"), "cat");
  EXPECT_EQ(MistakeWordOf("a.b.wav"), "a");
  EXPECT_EQ(MistakeWordOf(""), "");
  EXPECT_EQ(TeacherMistakesCommand("dog", "1,0,0,0,0,0,0,\"x \""),
            "cmd.php?mrv_cmd/mistakes_edited_by_teacher/dog/1,0,0,0,0,0,0,\"x \"/");
}

}  // namespace
}  // namespace sonorith
