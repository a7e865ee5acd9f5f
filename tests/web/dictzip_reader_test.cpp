// Random access into dictzip files: any range reads back exactly what was compressed,
// across chunk boundaries; a damaged file is refused when opened or read, never a
// crash or a read past the file.
#include "web/dictzip_reader.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "web/dictionary_fixtures.h"

namespace sonorith {
namespace {

using testing::TempDir;

// Builds deterministic text of exactly size bytes, with lines of varying length so that chunk
// boundaries fall inside lines.
std::string SampleData(size_t size) {
  std::string data;
  for (size_t i = 0; data.size() < size; ++i) data += "entry " + std::to_string(i * 7919 % 10007) + " text\n";
  data.resize(size);
  return data;
}

// 1000 bytes in 64-byte chunks make 16 chunks, and {60, 200} spans chunks 0 to 4. Reading 990 + 11
// = 1001 passes the end. The UINT64_MAX cases must be refused even though offset plus length
// overflows. A failed read clears the output ("old" becomes empty).
TEST(DictzipReader, ReadsAnyRangeAcrossChunks) {
  TempDir dir;
  const std::string data = SampleData(1000);
  const std::string file = testing::Dictzip(data, 64);
  std::string gunzipped;
  ASSERT_TRUE(testing::GunzipAll(file, &gunzipped)) << "the fixture is a valid gzip file";
  ASSERT_EQ(gunzipped, data);
  const std::string path = dir.Write("d.dict.dz", file);

  DictzipReader reader;
  ASSERT_EQ(reader.Open(path), DictzipReader::Status::kOk);
  EXPECT_EQ(reader.Size(), data.size());
  struct Range {
    uint64_t offset, length;
  };
  // Inside one chunk, exactly one chunk, across several, the last byte, empty, everything.
  for (Range r :
       {Range{5, 10}, Range{64, 64}, Range{60, 200}, Range{999, 1}, Range{500, 0}, Range{0, 1000}}) {
    std::string got;
    ASSERT_EQ(reader.Read(r.offset, r.length, &got), DictzipReader::Status::kOk) << r.offset;
    EXPECT_EQ(got, data.substr(r.offset, r.length)) << r.offset << "+" << r.length;
  }
  std::string got = "old";
  EXPECT_EQ(reader.Read(990, 11, &got), DictzipReader::Status::kOutOfRange);
  EXPECT_EQ(reader.Read(UINT64_MAX, 2, &got), DictzipReader::Status::kOutOfRange);
  EXPECT_EQ(reader.Read(1, UINT64_MAX, &got), DictzipReader::Status::kOutOfRange);
  EXPECT_TRUE(got.empty());
}

// The status from Open persists, so a later Read on the unopened reader also reports kMissing.
TEST(DictzipReader, MissingFile) {
  TempDir dir;
  DictzipReader reader;
  EXPECT_EQ(reader.Open(dir / "none.dict.dz"), DictzipReader::Status::kMissing);
  std::string got;
  EXPECT_EQ(reader.Read(0, 1, &got), DictzipReader::Status::kMissing);
}

// A named change applied to a valid dictzip file; the name becomes the test's suffix.
struct Damage {
  const char* name;
  std::string (*apply)(std::string file);
};

class DictzipReaderDamagedHeader : public ::testing::TestWithParam<Damage> {};

// After a refused Open, Read must fail as well rather than read from a half-parsed header.
TEST_P(DictzipReaderDamagedHeader, IsRefusedOnOpening) {
  TempDir dir;
  const std::string path = dir.Write("d.dict.dz", GetParam().apply(testing::Dictzip(SampleData(300), 64)));
  DictzipReader reader;
  EXPECT_EQ(reader.Open(path), DictzipReader::Status::kCorrupt);
  std::string got;
  EXPECT_NE(reader.Read(0, 1, &got), DictzipReader::Status::kOk);
}

// Offsets follow the fixture's layout: byte 3 holds the flags, bytes 10-11 the extra length, byte
// 16 the version, bytes 18-19 the chunk length, bytes 20-21 the count, and byte 23 the high byte
// of the first chunk size. With 5 chunks the name starts at byte 32, so cutting at 34 drops its
// terminator. The trailer's new size differs from 300.
INSTANTIATE_TEST_SUITE_P(
    Files, DictzipReaderDamagedHeader,
    ::testing::Values(
        Damage{"empty", [](std::string) { return std::string(); }},
        Damage{"not_gzip", [](std::string f) { return "plain text " + f; }},
        Damage{"plain_gzip_without_chunk_table", [](std::string f) { return f.replace(3, 1, 1, '\0'); }},
        Damage{"extra_length_past_the_file", [](std::string f) { return f.replace(10, 2, "\xff\xff"); }},
        Damage{"chunk_table_version", [](std::string f) { return f.replace(16, 1, 1, '\x02'); }},
        Damage{"chunk_count_larger_than_table", [](std::string f) { return f.replace(20, 1, 1, '\x40'); }},
        Damage{"zero_chunk_length", [](std::string f) { return f.replace(18, 2, 2, '\0'); }},
        Damage{"chunk_sizes_past_the_file", [](std::string f) { return f.replace(23, 1, 1, '\x7f'); }},
        Damage{"truncated", [](std::string f) { return f.substr(0, f.size() / 2); }},
        Damage{"size_in_trailer_disagrees",
               [](std::string f) { return f.replace(f.size() - 4, 4, "\x10\x27\0\0", 4); }},
        Damage{"name_without_end", [](std::string f) { return f.substr(0, 34); }}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 bytes give 5 chunks. Adding the first two chunk sizes to the data start finds chunk 2, which
// holds bytes 128 to 191. Reads in chunks 0-1 and 3 still succeed. Reading 120 to 139 touches
// chunk 2, fails with kCorrupt, and empties the output, and the reader stays usable afterwards.
TEST(DictzipReader, DamagedChunkIsAnErrorOnReadingIt) {
  TempDir dir;
  const std::string data = SampleData(300);
  std::string file = testing::Dictzip(data, 64);
  // Garble the third chunk's compressed bytes; the others still read.
  const size_t chunks = 5;
  size_t at = testing::DictzipDataStart(chunks);
  for (size_t i = 0; i < 2; ++i)
    at += static_cast<unsigned char>(file[22 + 2 * i]) | static_cast<unsigned char>(file[23 + 2 * i]) << 8;
  for (size_t i = 0; i < 6; ++i) file[at + i] = static_cast<char>(0xff);
  const std::string path = dir.Write("d.dict.dz", file);

  DictzipReader reader;
  ASSERT_EQ(reader.Open(path), DictzipReader::Status::kOk);
  std::string got;
  EXPECT_EQ(reader.Read(0, 128, &got), DictzipReader::Status::kOk);
  EXPECT_EQ(got, data.substr(0, 128));
  EXPECT_EQ(reader.Read(120, 20, &got), DictzipReader::Status::kCorrupt);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(reader.Read(192, 20, &got), DictzipReader::Status::kOk);
  EXPECT_EQ(got, data.substr(192, 20));
}

}  // namespace
}  // namespace sonorith
