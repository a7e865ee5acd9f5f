/*
 * Implements the class key handshake: random hex challenges, hex HMAC-SHA256 through nettle, and a
 * session that tags and checks each message by its number in the stream. Seal always moves the
 * count on, and Open moves it only for a message whose tag matches, so both sides must see the
 * same messages in the same order.
 */
#include "classroom/class_key.h"

#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <sys/random.h>

#include <random>

namespace sonorith {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// A tag is the 32-byte digest in hex, 64 characters.
constexpr size_t kTagLength = 2 * SHA256_DIGEST_SIZE;

std::string Hex(const uint8_t* bytes, size_t size) {
  std::string hex;
  hex.reserve(2 * size);
  for (size_t i = 0; i < size; ++i) {
    // High nibble first: the byte 0xa7 becomes "a7".
    hex += kHexDigits[bytes[i] >> 4];
    hex += kHexDigits[bytes[i] & 0xf];
  }
  return hex;
}

bool IsLowerHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Lengths are compared first because memeql_sec compares a single given length; the bytes are
  // then compared without stopping at the first difference.
  return a.size() == b.size() && memeql_sec(a.data(), b.data(), a.size());
}

}  // namespace

std::string NewChallenge() {
  uint8_t bytes[kChallengeLength / 2];
  size_t filled = 0;
  // getrandom may fill fewer bytes than asked, so the loop goes on until all bytes are filled or a
  // call returns nothing or fails.
  while (filled < sizeof bytes) {
    ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled < sizeof bytes) {  // no getrandom: the library's source of the system
    std::random_device device;
    // Only the bytes getrandom left unfilled come from random_device, one byte per call.
    for (; filled < sizeof bytes; ++filled) bytes[filled] = static_cast<uint8_t>(device());
  }
  return Hex(bytes, sizeof bytes);
}

bool IsChallenge(std::string_view text) { return text.size() == kChallengeLength && IsLowerHex(text); }

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
  hmac_sha256_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&context, sizeof digest, digest);
  return Hex(digest, sizeof digest);
}

std::string ClassKeySession::Answer() const {
  return HmacSha256Hex(key_, "sonorith class answer\n" + challenge_);
}

bool ClassKeySession::IsAnswer(std::string_view message) const { return SameSecret(message, Answer()); }

std::string ClassKeySession::Tag(uint64_t number, std::string_view text) const {
  std::string tagged = "sonorith class message\n" + challenge_ + "\n" + std::to_string(number) + "\n";
  tagged.append(text);
  return HmacSha256Hex(key_, tagged);
}

std::string ClassKeySession::Seal(std::string_view text) {
  // The post-increment tags the first message with 1, the number Open first expects.
  std::string sealed = Tag(next_++, text) + " ";
  sealed.append(text);
  return sealed;
}

std::optional<std::string> ClassKeySession::Open(std::string_view message) {
  if (message.size() < kTagLength + 1 || message[kTagLength] != ' ') return std::nullopt;
  const std::string_view text = message.substr(kTagLength + 1);
  // The tag must match the number the next message should carry, so a replayed or reordered
  // message fails; a failure leaves next_ unchanged.
  if (!SameSecret(message.substr(0, kTagLength), Tag(next_, text))) return std::nullopt;
  ++next_;
  return std::string(text);
}

ChallengeLine ReadChallengeLine(std::string_view received, std::string& challenge) {
  const size_t line_feed = received.find('\n');
  if (line_feed == std::string_view::npos)
    return received.size() <= kChallengeLength + 1 ? ChallengeLine::kNeedMore : ChallengeLine::kInvalid;
  std::string_view line = received.substr(0, line_feed);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Bytes after the line feed mean the student sent more before any answer, so the line is
  // refused.
  if (line_feed + 1 != received.size() || !IsChallenge(line)) return ChallengeLine::kInvalid;
  challenge.assign(line);
  return ChallengeLine::kReady;
}

}  // namespace sonorith
