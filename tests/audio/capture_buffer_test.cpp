// The recording buffer: samples split across deliveries, the length limit, closing.
#include "audio/capture_buffer.h"

#include <gtest/gtest.h>

#include <thread>

namespace sonorith {
namespace {

// Packs each sample as two bytes, low byte first, the byte order AddBytes decodes.
std::string Bytes(std::initializer_list<int16_t> samples) {
  std::string bytes;
  for (int16_t s : samples) {
    auto u = static_cast<uint16_t>(s);
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

TEST(CaptureBuffer, JoinsSamplesSplitAcrossDeliveries) {
  CaptureBuffer buffer;
  // Before Start, deliveries are refused.
  EXPECT_EQ(buffer.AddBytes("ab", 2), CaptureBuffer::Append::kClosed);  // not started
  buffer.Start();
  const std::string bytes = Bytes({1, -2, 300, -32768, 32767});
  // One byte, then three, then the rest: the odd bytes pair up across calls.
  EXPECT_EQ(buffer.AddBytes(bytes.data(), 1), CaptureBuffer::Append::kTaken);
  EXPECT_EQ(buffer.AddBytes(bytes.data() + 1, 3), CaptureBuffer::Append::kTaken);
  EXPECT_EQ(buffer.AddBytes(bytes.data() + 4, bytes.size() - 4), CaptureBuffer::Append::kTaken);
  EXPECT_EQ(buffer.Size(), 5u);
  // Close hands back the samples and empties the buffer, and later deliveries are refused until
  // the next Start.
  EXPECT_EQ(buffer.Close(), (std::vector<int16_t>{1, -2, 300, -32768, 32767}));
  EXPECT_EQ(buffer.Size(), 0u);
  EXPECT_EQ(buffer.AddBytes(bytes.data(), 2), CaptureBuffer::Append::kClosed);
  // A new recording starts empty, without the last one's odd byte.
  buffer.Start();
  buffer.AddBytes(bytes.data(), 1);
  buffer.Close();
  buffer.Start();
  buffer.AddBytes(bytes.data() + 2, 2);
  // The odd byte left by the closed recording is dropped, so the next two bytes decode as -2
  // alone.
  EXPECT_EQ(buffer.Close(), (std::vector<int16_t>{-2}));
}

// A listener follows the recording as it grows, from where it left off.
TEST(CaptureBuffer, CopiesWhatCameSinceAPosition) {
  CaptureBuffer buffer;
  buffer.Start();
  const std::string bytes = Bytes({1, 2, 3, 4, 5});
  buffer.AddBytes(bytes.data(), 6);
  std::vector<int16_t> heard;
  // CopySince appends the samples from the given index on and returns how many it added. Six bytes
  // make three samples; four more bytes add samples 4 and 5.
  EXPECT_EQ(buffer.CopySince(0, heard), 3u);
  EXPECT_EQ(buffer.CopySince(3, heard), 0u);
  buffer.AddBytes(bytes.data() + 6, 4);
  EXPECT_EQ(buffer.CopySince(3, heard), 2u);
  EXPECT_EQ(heard, (std::vector<int16_t>{1, 2, 3, 4, 5}));
  // A position past the end, or a closed buffer, copies nothing.
  EXPECT_EQ(buffer.CopySince(99, heard), 0u);
  buffer.Close();
  EXPECT_EQ(buffer.CopySince(0, heard), 0u);
}

TEST(CaptureBuffer, StopsAtItsLimitAndSaysSoOnce) {
  CaptureBuffer buffer(4);
  buffer.Start();
  const std::string bytes = Bytes({1, 2, 3, 4, 5, 6});
  // With a limit of four samples, the first three fit. The next delivery is cut to one sample,
  // returns kLimitReached and closes the buffer.
  EXPECT_EQ(buffer.AddBytes(bytes.data(), 6), CaptureBuffer::Append::kTaken);
  EXPECT_EQ(buffer.AddBytes(bytes.data() + 6, 6), CaptureBuffer::Append::kLimitReached);
  EXPECT_FALSE(buffer.IsOpen());
  EXPECT_EQ(buffer.AddBytes(bytes.data(), 2), CaptureBuffer::Append::kClosed);
  EXPECT_EQ(buffer.Close(), (std::vector<int16_t>{1, 2, 3, 4}));
  // The default limit is ten minutes at 44100 samples per second.
  EXPECT_EQ(kMaxRecordingSamples, 600u * 44100u);
}

TEST(CaptureBuffer, TakesDeliveriesFromAnotherThreadWhileClosing) {
  CaptureBuffer buffer;
  buffer.Start();
  const std::string bytes = Bytes({7, 7, 7, 7});
  std::thread capture([&] {
    // Whole four-sample deliveries are appended until one is refused. Because Close never splits a
    // delivery, the result is a multiple of four.
    while (buffer.AddBytes(bytes.data(), bytes.size()) == CaptureBuffer::Append::kTaken) {
    }
  });
  while (buffer.Size() < 1000) std::this_thread::yield();
  std::vector<int16_t> taken = buffer.Close();
  capture.join();
  EXPECT_GE(taken.size(), 1000u);
  EXPECT_EQ(taken.size() % 4, 0u);
}

}  // namespace
}  // namespace sonorith
