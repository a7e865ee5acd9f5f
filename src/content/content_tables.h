#pragma once
// The lessons' built-in tips and, for every tip, the ordered names its links play.
//
//   table              shape      index
//   alphabet           26         letter, 0 = A
//   vowels             21         vowel order
//   consonants         26 x 26    [first][second letter] of the APA name, second 0 for one letter
//   silent letters     26 x 26    [first][second letter] of the rule, [0][0] introduction
//   two vowels         26 x 26    [first][second vowel letter], [0][0] introduction
//   double consonants  27         doubled letter (0 = a ... 25 = z), 0 introduction
//   special sounds     25         position in the special-sounds list, 0 introduction
//   endings            7          position in the endings list
//
// Each row also has a link row of up to 50 names: element k is what link k of the
// tip plays, a sound name of the inventory or a plain word. Unfilled elements are
// empty. The tables are filled once, from the tip data of the tips_*.cpp files, and
// are read-only afterwards, so any thread may read them.
#include <array>
#include <string>
#include <vector>

namespace sonorith {

enum class TipTable {
  kAlphabet,
  kVowels,
  kConsonants,
  kSilentLetters,
  kTwoVowels,
  kDoubleConsonants,
  kSpecialSounds,
  kEndings,
};
constexpr int kTipTableCount = 8;
constexpr int kMaxTipLinks = 50;

// One row: [first] of a one-dimensional table (second stays 0), or [first][second].
struct RowAddress {
  TipTable table = TipTable::kAlphabet;
  int first = 0;
  int second = 0;

  bool operator==(const RowAddress& o) const {
    return table == o.table && first == o.first && second == o.second;
  }
  bool operator!=(const RowAddress& o) const { return !(*this == o); }
  bool operator<(const RowAddress& o) const;
};

struct TableShape {
  int rows = 0;
  int columns = 1;  // 26 for the [26][26] tables
};
TableShape ShapeOf(TipTable table);
bool IsValidAddress(const RowAddress& row);
const char* TableName(TipTable table);           // "alphabet", "vowels", ... for tools and test messages
std::string DescribeRow(const RowAddress& row);  // "silent letters [6][7]"

class ContentTables {
 public:
  ContentTables();

  // The tip of a row; "" when the row is unfilled or out of range.
  const std::string& Tip(const RowAddress& row) const;
  // Element k of the row's link row; "" beyond the row's names or out of range.
  const std::string& Link(const RowAddress& row, int k) const;
  // The row's names in link order (at most kMaxTipLinks).
  const std::vector<std::string>& Links(const RowAddress& row) const;
  // Every row that holds a tip, ordered by table and index.
  std::vector<RowAddress> FilledRows() const;

 private:
  struct Row {
    std::string tip;
    std::vector<std::string> links;
  };
  void Fill(const RowAddress& row, const char* tip, const char* links);
  int Slot(const RowAddress& row) const;  // index into rows_, or -1

  std::array<std::vector<int>, kTipTableCount> cells_;  // per table: cell -> index into rows_, -1 empty
  std::vector<Row> rows_;
};

}  // namespace sonorith
