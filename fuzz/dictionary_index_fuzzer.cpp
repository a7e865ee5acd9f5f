// Arbitrary bytes as the files of the offline dictionaries: a dictd or WordNet index
// (searched by key and by prefix), a dictzip data file (header, chunk table, reads),
// a dictd entry and a WordNet synset line.
// Checks: every line found has the key asked for; prefix searches keep to their prefix
// and limit; reads of the data file return exactly the bytes asked for or an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_file.h"
#include "web/dictzip_reader.h"
#include "web/freedict_dictionary.h"
#include "web/sorted_text_index.h"
#include "web/wordnet_dictionary.h"

using namespace sonorith;
using sonorith::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string path = fuzz::WriteFile("dictionary.index", data + 1, size - 1);

  // The index, with dictd's tab or WordNet's blank; keys taken from the file itself.
  const char separator = mode & 1 ? ' ' : '\t';
  SortedTextIndex index;
  if (index.Open(path, separator, mode & 2 ? "  " : "") == SortedTextIndex::OpenResult::kOk) {
    size_t start = 0;
    for (int lines = 0; lines < 16 && start < bytes.size(); ++lines) {
      const size_t end = std::min(bytes.find('\n', start), bytes.size());
      const std::string_view key = SortedTextIndex::KeyOf(bytes.substr(start, end - start), separator);
      for (std::string_view line : index.Find(key)) Check(SortedTextIndex::KeyOf(line, separator) == key);
      const std::string_view prefix = key.substr(0, key.size() / 2);
      const auto found = index.FindPrefix(prefix, 5);
      Check(found.size() <= 5);
      for (std::string_view line : found)
        Check(SortedTextIndex::KeyOf(line, separator).substr(0, prefix.size()) == prefix);
      start = end + 1;
    }
  }

  DictzipReader dictzip;
  if (dictzip.Open(path) == DictzipReader::Status::kOk) {
    std::string out;
    const uint64_t offset = dictzip.Size() ? (uint64_t{mode} * 977) % dictzip.Size() : 0;
    for (uint64_t length : {uint64_t{1}, uint64_t{100}, uint64_t{70000}}) {
      const auto status = dictzip.Read(offset, length, &out);
      if (status == DictzipReader::Status::kOk) Check(out.size() == length);
      if (offset + length > dictzip.Size()) Check(status != DictzipReader::Status::kOk);
    }
  }

  ParseFreedictEntry(bytes);
  DictionarySense sense;
  ParseWordNetSynset(bytes, mode, &sense);
  uint64_t number = 0;
  DecodeDictdNumber(bytes.substr(0, 12), &number);
  return 0;
}
