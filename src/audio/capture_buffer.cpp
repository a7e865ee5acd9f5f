/*
 * Assembles a recording from little-endian byte pairs into 16-bit samples behind one mutex, so the
 * capture thread can append while another thread reads. Start opens an empty buffer. AddBytes
 * fills it up to the limit and keeps a lone last byte for the next call. Close moves the samples
 * out and shuts the buffer.
 */
#include "audio/capture_buffer.h"

#include <algorithm>

namespace sonorith {

void CaptureBuffer::Start() {
  std::lock_guard<std::mutex> lock(mutex_);
  samples_.clear();
  // Releases the memory of the previous recording, which may have grown to the limit.
  samples_.shrink_to_fit();
  open_ = true;
  full_ = false;
  has_odd_byte_ = false;
}

CaptureBuffer::Append CaptureBuffer::AddBytes(const char* bytes, size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_ || full_) return Append::kClosed;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  auto push = [this](unsigned char low, unsigned char high) {
    samples_.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
  };
  // A byte held from the last call is the low half, and this call's first byte completes the
  // sample.
  if (has_odd_byte_ && count > 0) {
    push(odd_byte_, in[0]);
    has_odd_byte_ = false;
    i = 1;
  }
  const size_t room = limit_ - std::min(limit_, samples_.size());
  // Example: limit 10, 9 samples held and 5 new bytes with no odd byte: whole = min(2, 1) = 1, so
  // the limit is reached and the remaining bytes are dropped.
  const size_t whole = std::min((count - i) / 2, room);
  samples_.reserve(samples_.size() + whole);
  for (size_t k = 0; k < whole; ++k, i += 2) push(in[i], in[i + 1]);
  if (samples_.size() >= limit_) {
    samples_.resize(limit_);
    full_ = true;
    return Append::kLimitReached;
  }
  if (i < count) {
    odd_byte_ = in[i];
    has_odd_byte_ = true;
  }
  return Append::kTaken;
}

std::vector<int16_t> CaptureBuffer::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = false;
  has_odd_byte_ = false;
  std::vector<int16_t> taken;
  taken.swap(samples_);
  return taken;
}

size_t CaptureBuffer::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return samples_.size();
}

size_t CaptureBuffer::CopySince(size_t from, std::vector<int16_t>& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (from >= samples_.size()) return 0;
  out.insert(out.end(), samples_.begin() + static_cast<std::ptrdiff_t>(from), samples_.end());
  return samples_.size() - from;
}

bool CaptureBuffer::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_ && !full_;
}

}  // namespace sonorith
