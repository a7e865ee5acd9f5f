#pragma once
// Random access to a dictzip file (".dict.dz"): a gzip file whose extra field "RA"
// lists the compressed size of every chunk of CHLEN uncompressed bytes, each chunk
// flushed so it inflates on its own. A read inflates only the chunks it touches,
// keeping the last few in a small cache. Every size in the header is checked against
// the file, so a damaged file is an error, never a crash or a huge allocation.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sonorith {

class DictzipReader {
 public:
  enum class Status { kOk, kMissing, kCorrupt, kOutOfRange };

  DictzipReader() = default;
  ~DictzipReader();
  DictzipReader(const DictzipReader&) = delete;
  DictzipReader& operator=(const DictzipReader&) = delete;

  Status Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Uncompressed size of the whole data.
  uint64_t Size() const { return size_; }

  // Reads length uncompressed bytes from offset into out. Thread-safe.
  // kOutOfRange when the range passes the end; kCorrupt when a chunk does not inflate.
  Status Read(uint64_t offset, uint64_t length, std::string* out) const;

 private:
  // At least the first need bytes of a chunk (inflating stops there: an entry near the
  // start of a chunk does not pay for the whole chunk).
  Status ReadChunk(size_t index, size_t need, std::shared_ptr<const std::string>* out) const;
  void Close();

  int fd_ = -1;
  uint32_t chunk_length_ = 0;
  std::vector<uint64_t> chunk_offsets_;  // file offset of each chunk, plus the end of the last
  uint64_t size_ = 0;

  mutable std::mutex cache_mutex_;
  mutable std::list<std::pair<size_t, std::shared_ptr<const std::string>>> cache_;  // most recent first
};

}  // namespace sonorith
