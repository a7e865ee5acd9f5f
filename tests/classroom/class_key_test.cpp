/*
 * Checks the class-key primitives: HMAC-SHA256 as hex, fresh challenges, a session built from a
 * key and a challenge, and the teacher's challenge-line parser. A session's Answer proves
 * knowledge of both inputs. Seal and Open carry messages that open only with the same key and
 * challenge, in the order they were sealed. ReadChallengeLine decides whether the bytes received
 * so far hold exactly one well-formed challenge line.
 */
#include "classroom/class_key.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

// 64 lowercase hex characters, the shape IsChallenge accepts.
const std::string kChallenge(64, 'c');

// A known-answer check of the HMAC function against the published test vector.
TEST(ClassKey, HmacSha256MatchesTheRfc4231Vector) {
  EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

// A challenge must be exactly 64 lowercase hex digits: 63 characters, uppercase letters or a 'g'
// are all refused. Two calls give different values.
TEST(ClassKey, ChallengesAreFreshHexLines) {
  const std::string a = NewChallenge(), b = NewChallenge();
  EXPECT_TRUE(IsChallenge(a));
  EXPECT_TRUE(IsChallenge(b));
  EXPECT_NE(a, b);
  EXPECT_FALSE(IsChallenge(std::string(63, 'a')));
  EXPECT_FALSE(IsChallenge(std::string(64, 'A')));
  EXPECT_FALSE(IsChallenge(std::string(63, 'a') + "g"));
}

// Only a session with both the same key and the same challenge accepts the answer. A sealed
// message is not an answer.
TEST(ClassKey, OnlyTheKeyAndTheChallengeGiveTheAnswer) {
  ClassKeySession teacher("class key", kChallenge);
  EXPECT_TRUE(ClassKeySession("class key", kChallenge).IsAnswer(teacher.Answer()));
  EXPECT_FALSE(ClassKeySession("other key", kChallenge).IsAnswer(teacher.Answer()));
  EXPECT_FALSE(ClassKeySession("class key", std::string(64, 'd')).IsAnswer(teacher.Answer()));
  EXPECT_FALSE(ClassKeySession("class key", kChallenge).IsAnswer("mrv_accepted"));
}

// The student opens messages strictly in sealing order. A replay is refused, and so is skipping
// ahead. The refused third does not advance the count, so the second still opens and then the
// third. An empty text seals and opens as empty.
TEST(ClassKey, MessagesOpenOnlyInTheirPlaceOfTheirConnection) {
  ClassKeySession teacher("class key", kChallenge);
  const std::string first = teacher.Seal("mrv_accepted");
  const std::string second = teacher.Seal("cmd.php?mrv_cmd/vowels_page/");
  const std::string third = teacher.Seal("");

  ClassKeySession student("class key", kChallenge);
  EXPECT_EQ(student.Open(first), "mrv_accepted");
  EXPECT_EQ(student.Open(first), std::nullopt);  // replayed
  EXPECT_EQ(student.Open(third), std::nullopt);  // one skipped
  EXPECT_EQ(student.Open(second), "cmd.php?mrv_cmd/vowels_page/");
  EXPECT_EQ(student.Open(third), "");

  struct Case {
    const char* name;
    std::string key;
    std::string challenge;
    std::string message;
  };
  std::string tampered = first;
  tampered.back() = 'X';
  for (const Case& c : {Case{"another key", "other key", kChallenge, first},
                        Case{"another connection", "class key", std::string(64, 'd'), first},
                        Case{"untagged", "class key", kChallenge, "mrv_accepted"},
                        Case{"tag without its blank", "class key", kChallenge, first.substr(0, 64)},
                        Case{"text changed", "class key", kChallenge, tampered},
                        Case{"empty", "class key", kChallenge, ""}}) {
    SCOPED_TRACE(c.name);
    ClassKeySession other(c.key, c.challenge);
    EXPECT_EQ(other.Open(c.message), std::nullopt);
  }
}

// A line ends at LF or CRLF. Anything after the challenge on its line, or data after the newline,
// makes it invalid, as do non-hex characters.
TEST(ClassKey, TheTeacherReadsOneChallengeLine) {
  struct Case {
    std::string received;
    ChallengeLine result;
  };
  for (const Case& c :
       {Case{"", ChallengeLine::kNeedMore}, Case{kChallenge.substr(0, 10), ChallengeLine::kNeedMore},
        Case{kChallenge, ChallengeLine::kNeedMore}, Case{kChallenge + "\n", ChallengeLine::kReady},
        Case{kChallenge + "\r\n", ChallengeLine::kReady}, Case{kChallenge + "xx", ChallengeLine::kInvalid},
        Case{"hello\n", ChallengeLine::kInvalid}, Case{kChallenge + "\nmore", ChallengeLine::kInvalid},
        Case{std::string(64, 'G') + "\n", ChallengeLine::kInvalid}}) {
    SCOPED_TRACE(c.received);
    std::string challenge;
    EXPECT_EQ(ReadChallengeLine(c.received, challenge), c.result);
    if (c.result == ChallengeLine::kReady) {
      EXPECT_EQ(challenge, kChallenge);
    }
  }
}

}  // namespace
}  // namespace sonorith
