/*
 * Encodes the samples into an in-memory WAV through libsndfile's virtual I/O, then hands the
 * finished bytes to the atomic save, so the disk only ever receives a complete file.
 */
#include "audio/wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "utils/atomic_file.h"

namespace sonorith {
namespace {

// A growing byte buffer libsndfile writes into.
struct MemoryFile {
  // position may lie past the end of bytes after a seek.
  std::string bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t base = whence == SEEK_CUR   ? file->position
                    : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                         : 0;
  sf_count_t target = base + offset;
  // A negative target is refused with -1. Seeking past the end is allowed, and the next Write
  // fills the gap with zero bytes through resize.
  if (target < 0) return -1;
  file->position = target;
  return target;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  // The clamp gives 0 when position is at or past the end, so a read there returns nothing.
  sf_count_t n = std::clamp<sf_count_t>(size - file->position, 0, count);
  if (n > 0) std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

sf_count_t Write(const void* in, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  size_t end = static_cast<size_t>(file->position + count);
  if (end > file->bytes.size()) file->bytes.resize(end);
  std::memcpy(file->bytes.data() + file->position, in, static_cast<size_t>(count));
  file->position += count;
  return count;
}

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

std::string EncodeWav16Mono(const std::vector<int16_t>& samples, int rate) {
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  MemoryFile file;
  // Two bytes per sample plus room for the header, so the buffer rarely reallocates while
  // libsndfile writes.
  file.bytes.reserve(samples.size() * 2 + 64);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!sf) return {};
  const sf_count_t frames = static_cast<sf_count_t>(samples.size());
  bool ok = sf_write_short(sf, samples.data(), frames) == frames;
  // sf_close writes the final header through Seek and Write, so a failing close also discards the
  // bytes.
  ok = sf_close(sf) == 0 && ok;
  return ok ? std::move(file.bytes) : std::string();
}

bool SaveWav16Mono(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  if (path.empty()) return false;
  const std::string bytes = EncodeWav16Mono(samples, rate);
  // Empty bytes mean the encoder failed, and nothing is written then.
  return !bytes.empty() && SaveFileAtomically(path, bytes);
}

}  // namespace sonorith
