#pragma once
// The optional class key. When a teacher and a student set the same key, the
// student proves that it talks to a teacher who knows the key, and every
// message is bound to this connection and to its place in the stream:
//
//  1. Right after connecting the student sends a challenge line: 64 lower-case
//     hex digits (32 random bytes) and a line feed.
//  2. The teacher's first message is the answer: the hex HMAC-SHA256, keyed
//     with the class key, of "sonorith class answer\n" + challenge.
//  3. Every later message is tag + " " + text, where the tag of the n-th one
//     (n = 1, 2, ...) is the hex HMAC-SHA256 of
//     "sonorith class message\n" + challenge + "\n" + n + "\n" + text.
//
// Messages are still followed by the end marker. A student with a key drops a
// server whose answer is wrong, or whose message is untagged, tagged for
// another place (replayed, reordered) or for another connection.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sonorith {

inline constexpr size_t kChallengeLength = 64;

// A fresh challenge from the system's random source.
std::string NewChallenge();
bool IsChallenge(std::string_view text);

// The hex HMAC-SHA256 of text keyed with key.
std::string HmacSha256Hex(std::string_view key, std::string_view text);

class ClassKeySession {
 public:
  ClassKeySession(std::string key, std::string challenge)
      : key_(std::move(key)), challenge_(std::move(challenge)) {}

  const std::string& Challenge() const { return challenge_; }
  std::string Answer() const;
  bool IsAnswer(std::string_view message) const;

  // The teacher's side: the next message, tagged.
  std::string Seal(std::string_view text);
  // The student's side: the text of the next message, or none when its tag is
  // not the one this place in the stream expects.
  std::optional<std::string> Open(std::string_view message);

 private:
  std::string Tag(uint64_t number, std::string_view text) const;

  std::string key_;
  std::string challenge_;
  uint64_t next_ = 1;
};

// The teacher reads the challenge line from what a new connection sent so far.
enum class ChallengeLine {
  kNeedMore,  // no line feed yet (and not too much to be a challenge)
  kReady,     // challenge holds it
  kInvalid,   // not a challenge line: drop the connection
};
ChallengeLine ReadChallengeLine(std::string_view received, std::string& challenge);

}  // namespace sonorith
