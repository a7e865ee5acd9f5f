#pragma once
// Small dictionaries made by the tests: dictd index + dictzip data files in FreeDict's
// layout, and WordNet database files.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace sonorith::testing {

inline void PutLe16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}

inline void PutLe32(std::string& out, uint32_t v) {
  PutLe16(out, v & 0xffff);
  PutLe16(out, v >> 16);
}

// data as a dictzip file: chunks of chunk_length bytes, each deflated after a full flush.
inline std::string Dictzip(const std::string& data, size_t chunk_length) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::string> chunks;
  size_t count = std::max<size_t>(1, (data.size() + chunk_length - 1) / chunk_length);
  for (size_t i = 0; i < count; ++i) {
    std::string in = data.substr(i * chunk_length, chunk_length);
    std::string out(deflateBound(&stream, in.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, i + 1 == count ? Z_FINISH : Z_FULL_FLUSH);
    out.resize(out.size() - stream.avail_out);
    chunks.push_back(out);
  }
  deflateEnd(&stream);

  std::string file = {'\x1f', '\x8b', '\x08', '\x0c', 0, 0, 0, 0, '\x02', '\x03'};  // FEXTRA | FNAME
  PutLe16(file, static_cast<uint32_t>(4 + 6 + 2 * chunks.size()));
  file += "RA";
  PutLe16(file, static_cast<uint32_t>(6 + 2 * chunks.size()));
  PutLe16(file, 1);
  PutLe16(file, static_cast<uint32_t>(chunk_length));
  PutLe16(file, static_cast<uint32_t>(chunks.size()));
  for (const std::string& c : chunks) PutLe16(file, static_cast<uint32_t>(c.size()));
  file += std::string("test.dict") + '\0';
  for (const std::string& c : chunks) file += c;
  PutLe32(file, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))));
  PutLe32(file, static_cast<uint32_t>(data.size()));
  return file;
}

// The file offset where the compressed chunks of a Dictzip() file start.
inline size_t DictzipDataStart(size_t chunk_count) { return 10 + 2 + 10 + 2 * chunk_count + 10; }

// Plain gzip decoding of a whole file (any dictzip file is a gzip file).
inline bool GunzipAll(const std::string& file, std::string* out) {
  z_stream stream{};
  inflateInit2(&stream, 16 + MAX_WBITS);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
  stream.avail_in = static_cast<uInt>(file.size());
  out->clear();
  int rc = Z_OK;
  char buffer[4096];
  while (rc == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    out->append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  return rc == Z_STREAM_END;
}

inline std::string DictdNumber(uint64_t value) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value % 64]);
    value /= 64;
  } while (value);
  return digits;
}

// A FreeDict-style dictionary: entries are (index key, entry text). Writes
// <name>.index (sorted by key unless told otherwise) and <name>.dict.dz.
struct FreedictFixture {
  std::vector<std::pair<std::string, std::string>> entries;
  size_t chunk_length = 64;
  bool sorted = true;

  // Index lines of the entries, in the order written.
  std::string Write(const TempDir& dir, const std::string& name) const {
    std::string data;
    std::vector<std::pair<std::string, std::string>> lines;
    auto add = [&](const std::string& key, const std::string& text) {
      lines.emplace_back(key, key + "\t" + DictdNumber(data.size()) + "\t" + DictdNumber(text.size()));
      data += text;
    };
    add("00databaseshort", "English-Test FreeDict Dictionary ver. 1.0\n");
    add("00databaseutf8", "\n");
    for (const auto& [key, text] : entries) add(key, text);
    if (sorted)
      std::stable_sort(lines.begin(), lines.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    else
      std::reverse(lines.begin(), lines.end());
    std::string index;
    for (const auto& line : lines) index += line.second + "\n";
    dir.Write(name + ".index", index);
    dir.Write(name + ".dict.dz", Dictzip(data, chunk_length));
    return index;
  }
};

// A small WordNet database. Synsets are added with their words and gloss; the index
// lines and byte offsets are computed as WordNet's own files have them.
class WordNetFixture {
 public:
  // part: "noun", "verb", "adj", "adv"; words as in the data file ("dog", "domestic_dog",
  // "galore(ip)"), in sense order.
  void AddSynset(const std::string& part, const std::vector<std::string>& words, const std::string& gloss) {
    synsets_[part].push_back({words, gloss});
  }
  void AddException(const std::string& part, const std::string& line) { exceptions_[part].push_back(line); }

  void Write(const TempDir& dir) const {
    static const std::map<std::string, std::string> kTypes = {
        {"noun", "n"}, {"verb", "v"}, {"adj", "a"}, {"adv", "r"}};
    const std::string licence = "  1 This is a test database.  \n  2 WordNet 3.0 Copyright notice.  \n";
    for (const auto& [part, synsets] : synsets_) {
      std::string data = licence;
      std::map<std::string, std::vector<std::string>> offsets;  // lemma -> offsets, in sense order
      for (const Synset& synset : synsets) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "%08zu", data.size());
        char count[8];
        std::snprintf(count, sizeof count, "%02zx", synset.words.size());
        std::string line = std::string(offset) + " 05 " + kTypes.at(part) + " " + count;
        for (const std::string& w : synset.words) line += " " + w + " 0";
        line += " 000 | " + synset.gloss + "  \n";
        data += line;
        for (std::string w : synset.words) {
          w = w.substr(0, w.find('('));
          std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
          offsets[w].push_back(offset);
        }
      }
      std::string index = licence;
      for (const auto& [lemma, list] : offsets) {  // std::map: byte order
        index += lemma + " " + kTypes.at(part) + " " + std::to_string(list.size()) + " 1 @ " +
                 std::to_string(list.size()) + " 0";
        for (const std::string& o : list) index += " " + o;
        index += "  \n";
      }
      dir.Write("index." + part, index);
      dir.Write("data." + part, data);
    }
    for (const auto& [part, lines] : exceptions_) {
      std::vector<std::string> sorted = lines;
      std::sort(sorted.begin(), sorted.end());
      std::string text;
      for (const std::string& l : sorted) text += l + "\n";
      dir.Write(part + ".exc", text);
    }
  }

 private:
  struct Synset {
    std::vector<std::string> words;
    std::string gloss;
  };
  std::map<std::string, std::vector<Synset>> synsets_;
  std::map<std::string, std::vector<std::string>> exceptions_;
};

}  // namespace sonorith::testing
