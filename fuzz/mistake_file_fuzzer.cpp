// Two properties of the mistake file format.
//  1. Whatever the reader takes from arbitrary bytes, saved and read again, is the
//     same table but for the entries with an empty record, which are never written.
//  2. A table built from arbitrary words and records reads back, once saved, as
//     its writable entries, a line feed in a record having become a blank.
// Both also read the record texts into flags and comment, as the editor does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "records/mistake_file.h"
#include "records/mistake_record.h"

namespace {

sonorith::MistakeTable ReadText(const std::string& text) {
  std::istringstream in(text);
  sonorith::MistakeTable table;
  sonorith::ReadMistakes(in, table);
  return table;
}

void ExpectReadBack(const sonorith::MistakeTable& table) {
  sonorith::MistakeTable expected;
  for (const auto& [word, record] : table) {
    if (!sonorith::IsWritableMistakeEntry(word, record)) continue;
    std::string written = record;
    for (char& c : written)
      if (c == '\n') c = ' ';
    expected.emplace(word, written);
  }
  if (ReadText(sonorith::MistakeFileText(table)) != expected) std::abort();
}

void ShowEach(const sonorith::MistakeTable& table) {
  for (const auto& [word, record] : table) {
    sonorith::ReadMistakeFlags(record);
    const std::string comment = sonorith::ReadMistakeComment(record);
    if (comment.size() > record.size()) std::abort();
    sonorith::MistakeWordOf(word);
  }
}

// Fields separated by 0x1F: word, record, word, record...
sonorith::MistakeTable BuildFromFields(const std::string& data) {
  sonorith::MistakeTable table;
  std::string field, word;
  bool want_record = false;
  auto end_field = [&] {
    if (want_record)
      table.emplace(word, field);
    else
      word = field;
    want_record = !want_record;
    field.clear();
  };
  for (char c : data) {
    if (c == '\x1f')
      end_field();
    else
      field.push_back(c);
  }
  end_field();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const sonorith::MistakeTable parsed = ReadText(bytes);
  ExpectReadBack(parsed);
  ShowEach(parsed);

  const sonorith::MistakeTable built = BuildFromFields(bytes);
  ExpectReadBack(built);
  ShowEach(built);
  return 0;
}
