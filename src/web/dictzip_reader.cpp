/*
 * Reads a dictzip file by parsing its gzip header once in Open and then inflating single chunks on
 * demand. Open stores the descriptor and tables only after every check passes, so a failed Open
 * leaves the reader closed. Read splits a byte range into pieces that each lie within one chunk
 * and asks ReadChunk for them. ReadChunk serves from a most-recent-first cache under its own
 * mutex, or inflates the chunk and inserts it.
 */
#include "web/dictzip_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

namespace sonorith {
namespace {

// Decompressed chunks kept (about 58 KiB each): a common word's entries can lie in a
// dozen chunks of a large dictionary (English-German "run"), and all of them stay.
constexpr size_t kCachedChunks = 32;
// Bits of the gzip flag byte: header CRC, extra field, file name, comment.
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
// The gzip header with its extra field, name and comment is read in one piece; the
// extra field alone may be 64 KiB.
constexpr size_t kMaxHeaderBytes = 10 + 2 + 65535 + 2 * 4096 + 2;

// pread keeps no shared file position, so concurrent chunk reads on one descriptor do not disturb
// each other. A read interrupted by a signal is retried, and a short file leaves out shorter and
// returns false.
bool ReadAt(int fd, uint64_t offset, size_t length, std::string* out) {
  out->resize(length);
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, out->data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  out->resize(done);
  return done == length;
}

uint32_t Le16(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}

// Position after the zero byte that ends a text field starting at pos; npos when none.
size_t SkipText(const std::string& header, size_t pos) {
  size_t zero = header.find('\0', pos);
  return zero == std::string::npos ? std::string::npos : zero + 1;
}

}  // namespace

DictzipReader::~DictzipReader() { Close(); }

// Called by Open before reopening and by the destructor; the cache is cleared under its mutex.
void DictzipReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  chunk_length_ = 0;
  chunk_offsets_.clear();
  size_ = 0;
  std::lock_guard<std::mutex> lock(cache_mutex_);
  cache_.clear();
}

DictzipReader::Status DictzipReader::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file or folder is kMissing; any other open failure counts as kCorrupt.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Status::kMissing : Status::kCorrupt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::kCorrupt;
  }
  const uint64_t file_size = static_cast<uint64_t>(st.st_size);
  std::string header;
  // A file shorter than kMaxHeaderBytes gives a shorter header, which the size checks below catch.
  ReadAt(fd, 0, static_cast<size_t>(std::min<uint64_t>(file_size, kMaxHeaderBytes)), &header);
  auto corrupt = [&] {
    ::close(fd);
    return Status::kCorrupt;
  };

  // Fixed part: magic, deflate, flags; the extra field is what makes it a dictzip file.
  if (header.size() < 12 || static_cast<unsigned char>(header[0]) != 0x1f ||
      static_cast<unsigned char>(header[1]) != 0x8b || header[2] != 8)
    return corrupt();
  const auto flags = static_cast<uint8_t>(header[3]);
  if (!(flags & kFlagExtra)) return corrupt();
  const size_t extra_length = Le16(header, 10);
  size_t pos = 12;
  if (pos + extra_length > header.size()) return corrupt();
  const size_t extra_end = pos + extra_length;

  uint32_t chunk_length = 0;
  std::vector<uint32_t> chunk_sizes;
  bool found = false;
  // Walks the extra subfields (two id bytes, a 16-bit length, then the data). Only the first RA is
  // used, but every subfield length must stay inside the field.
  while (pos + 4 <= extra_end) {
    const char id1 = header[pos], id2 = header[pos + 1];
    const size_t length = Le16(header, pos + 2);
    pos += 4;
    if (pos + length > extra_end) return corrupt();
    if (id1 == 'R' && id2 == 'A' && !found) {
      // RA data is version 1, CHLEN, the chunk count, then a 16-bit compressed size per chunk;
      // e.g. a count of 3 needs a length of 6 + 6 = 12.
      if (length < 6 || Le16(header, pos) != 1) return corrupt();
      chunk_length = Le16(header, pos + 2);
      const size_t count = Le16(header, pos + 4);
      if (length != 6 + 2 * count || chunk_length == 0) return corrupt();
      for (size_t i = 0; i < count; ++i) chunk_sizes.push_back(Le16(header, pos + 6 + 2 * i));
      found = true;
    }
    pos += length;
  }
  if (!found || pos != extra_end) return corrupt();
  if (flags & kFlagName) pos = SkipText(header, pos);
  if (pos != std::string::npos && (flags & kFlagComment)) pos = SkipText(header, pos);
  if (pos == std::string::npos) return corrupt();
  if (flags & kFlagHeaderCrc) pos += 2;

  // Chunks must fit in the file before the 8-byte trailer, whose last 4 bytes hold the
  // uncompressed size; it must agree with the chunk count.
  std::vector<uint64_t> offsets;
  offsets.reserve(chunk_sizes.size() + 1);
  uint64_t offset = pos;
  for (uint32_t size : chunk_sizes) {
    if (size == 0) return corrupt();
    offsets.push_back(offset);
    offset += size;
  }
  offsets.push_back(offset);
  if (offset + 8 > file_size) return corrupt();
  std::string trailer;
  if (!ReadAt(fd, file_size - 4, 4, &trailer)) return corrupt();
  const uint64_t total = Le16(trailer, 0) | static_cast<uint64_t>(Le16(trailer, 2)) << 16;
  const uint64_t count = chunk_sizes.size();
  // Only the last chunk may be short, so the size must lie in ((count-1)·CHLEN, count·CHLEN]. E.g.
  // 3 chunks of 58315 allow 116631 to 174945 bytes.
  if (count == 0 ? total != 0 : (total <= (count - 1) * chunk_length || total > count * chunk_length))
    return corrupt();

  fd_ = fd;
  chunk_length_ = chunk_length;
  chunk_offsets_ = std::move(offsets);
  size_ = total;
  return Status::kOk;
}

DictzipReader::Status DictzipReader::ReadChunk(size_t index, size_t need,
                                               std::shared_ptr<const std::string>* out) const {
  {
    std::lock_guard<std::mutex> lock(cache_mutex_);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      // A cached copy counts only if it was inflated far enough for this request; a hit moves to
      // the front.
      if (it->first != index || it->second->size() < need) continue;
      cache_.splice(cache_.begin(), cache_, it);
      *out = cache_.front().second;
      return Status::kOk;
    }
  }
  std::string compressed;
  if (!ReadAt(fd_, chunk_offsets_[index], chunk_offsets_[index + 1] - chunk_offsets_[index], &compressed))
    return Status::kCorrupt;
  // The last chunk holds what remains of size_ after index full chunks.
  const uint64_t chunk_size =
      std::min<uint64_t>(chunk_length_, size_ - static_cast<uint64_t>(index) * chunk_length_);
  auto plain = std::make_shared<std::string>(static_cast<size_t>(std::min<uint64_t>(chunk_size, need)), '\0');

  z_stream stream{};
  // Negative window bits select raw deflate with no zlib header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Status::kCorrupt;
  stream.next_in = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(plain->data());
  stream.avail_out = static_cast<uInt>(plain->size());
  int rc = inflate(&stream, Z_SYNC_FLUSH);
  // Z_BUF_ERROR is accepted because the output may be smaller than the chunk. Success still needs
  // that output filled exactly.
  bool ok = (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR) && stream.avail_out == 0;
  if (ok && plain->size() == chunk_size && stream.avail_in > 0) {
    // A whole chunk: anything more it would inflate to means the table is wrong.
    unsigned char extra = 0;
    stream.next_out = &extra;
    stream.avail_out = 1;
    rc = inflate(&stream, Z_SYNC_FLUSH);
    ok = stream.avail_out == 1 && rc != Z_DATA_ERROR && rc != Z_MEM_ERROR;
  }
  inflateEnd(&stream);
  if (!ok) return Status::kCorrupt;

  std::lock_guard<std::mutex> lock(cache_mutex_);
  // A shorter copy of the same chunk is dropped first, so each index appears once; past
  // kCachedChunks the oldest goes.
  cache_.remove_if([index](const auto& cached) { return cached.first == index; });
  cache_.emplace_front(index, plain);
  if (cache_.size() > kCachedChunks) cache_.pop_back();
  *out = std::move(plain);
  return Status::kOk;
}

DictzipReader::Status DictzipReader::Read(uint64_t offset, uint64_t length, std::string* out) const {
  out->clear();
  if (fd_ < 0) return Status::kMissing;
  // Written so that offset + length cannot overflow.
  if (offset > size_ || length > size_ - offset) return Status::kOutOfRange;
  out->reserve(static_cast<size_t>(length));
  std::shared_ptr<const std::string> chunk;
  while (length > 0) {
    const size_t index = static_cast<size_t>(offset / chunk_length_);
    const size_t within = static_cast<size_t>(offset % chunk_length_);
    // Each piece stops at a chunk end. E.g. CHLEN 100, offset 250, length 80 reads chunk 2 bytes
    // 50 to 99, then chunk 3 bytes 0 to 29.
    const size_t take = static_cast<size_t>(std::min<uint64_t>(length, chunk_length_ - within));
    Status status = ReadChunk(index, within + take, &chunk);
    if (status != Status::kOk) {
      out->clear();
      return status;
    }
    out->append(*chunk, within, take);
    offset += take;
    length -= take;
  }
  return Status::kOk;
}

}  // namespace sonorith
