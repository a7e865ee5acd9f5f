/*
 * Holds the tip text and links for every cell of eight fixed-size tip tables. Each table is a flat
 * grid of slots that index into one shared rows_ vector, with -1 marking an empty slot. The
 * constructor maps each tip source to its row through the lookup helpers and fills it. Lookups on
 * invalid or empty cells return shared empty objects, so callers always receive a valid reference.
 */
#include "content/content_tables.h"

#include <algorithm>
#include <tuple>

#include "content/rule_keys.h"
#include "content/sound_inventory.h"
#include "content/tip_sources.h"
#include "utils/conversion.h"

namespace sonorith {

namespace {

// Rows and columns for each table, indexed by the TipTable value. kTableNames uses the same
// indexing.
constexpr TableShape kShapes[kTipTableCount] = {
    {26, 1},   // alphabet
    {21, 1},   // vowels
    {26, 26},  // consonants
    {26, 26},  // silent letters
    {26, 26},  // two vowels
    {27, 1},   // double consonants
    {25, 1},   // special sounds
    {7, 1},    // endings
};

constexpr const char* kTableNames[kTipTableCount] = {"alphabet",       "vowels",     "consonants",
                                                     "silent letters", "two vowels", "double consonants",
                                                     "special sounds", "endings"};

int TableIndex(TipTable table) { return static_cast<int>(table); }

int ItemIndex(const std::vector<std::string>& items, const char* key) {
  auto it = std::find(items.begin(), items.end(), key);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Static so that the references returned for missing rows stay valid.
const std::string kEmpty;
const std::vector<std::string> kNoLinks;

}  // namespace

bool RowAddress::operator<(const RowAddress& o) const {
  return std::tie(table, first, second) < std::tie(o.table, o.first, o.second);
}

TableShape ShapeOf(TipTable table) {
  int i = TableIndex(table);
  // A table value outside the array gets the shape {0, 0}, which makes every address in it
  // invalid.
  return i >= 0 && i < kTipTableCount ? kShapes[i] : TableShape{0, 0};
}

bool IsValidAddress(const RowAddress& row) {
  TableShape shape = ShapeOf(row.table);
  return row.first >= 0 && row.first < shape.rows && row.second >= 0 && row.second < shape.columns;
}

const char* TableName(TipTable table) {
  int i = TableIndex(table);
  return i >= 0 && i < kTipTableCount ? kTableNames[i] : "";
}

// For example, "consonants [2][5]", while a one-column table shows a single index, such as "vowels
// [3]".
std::string DescribeRow(const RowAddress& row) {
  std::string text = std::string(TableName(row.table)) + " [" + IntToStr(row.first) + "]";
  if (ShapeOf(row.table).columns > 1) text += "[" + IntToStr(row.second) + "]";
  return text;
}

ContentTables::ContentTables() {
  for (int t = 0; t < kTipTableCount; ++t) {
    TableShape shape = kShapes[t];
    // Every slot starts empty; consonants, for example, get 26 * 26 = 676 slots.
    cells_[t].assign(static_cast<size_t>(shape.rows * shape.columns), -1);
  }
  auto fill = [this](const std::optional<RowAddress>& row, const TipSource& source) {
    if (row) Fill(*row, source.tip, source.links);
  };
  for (const TipSource& s : AlphabetTipSources()) fill(AlphabetRow(s.key[0]), s);
  for (const TipSource& s : VowelTipSources()) fill(VowelRow(VowelIndex(s.key)), s);
  for (const TipSource& s : ConsonantTipSources()) fill(ConsonantRow(s.key), s);
  for (const TipSource& s : SilentLetterTipSources())
    fill(SilentLetterRow(ItemIndex(SilentLetterItems(), s.key), s.key), s);
  for (const TipSource& s : DoubleConsonantTipSources())
    fill(DoubleConsonantRow(ItemIndex(DoubleConsonantItems(), s.key), s.key), s);
  for (const TipSource& s : TwoVowelTipSources())
    fill(TwoVowelRow(ItemIndex(TwoVowelItems(), s.key), s.key), s);
  for (const TipSource& s : EndingTipSources()) fill(EndingRow(ItemIndex(EndingItems(), s.key)), s);
  for (const TipSource& s : SpecialSoundTipSources())
    fill(SpecialSoundRow(ItemIndex(SpecialSoundItems(), s.key)), s);
}

void ContentTables::Fill(const RowAddress& row, const char* tip, const char* links) {
  if (!IsValidAddress(row)) return;
  Row filled;
  filled.tip = tip;
  // Empty pieces left by repeated spaces are skipped, and links past kMaxTipLinks are dropped.
  for (auto& name : Split(links, ' '))
    if (!name.empty() && filled.links.size() < static_cast<size_t>(kMaxTipLinks))
      filled.links.push_back(name);
  // Row-major slot: consonants [2][5] is 2 * 26 + 5 = 57.
  int& cell =
      cells_[TableIndex(row.table)][static_cast<size_t>(row.first * ShapeOf(row.table).columns + row.second)];
  // Filling the same cell again replaces its row in place, so rows_ never holds two rows for one
  // cell.
  if (cell >= 0) {
    rows_[static_cast<size_t>(cell)] = std::move(filled);
  } else {
    cell = static_cast<int>(rows_.size());
    rows_.push_back(std::move(filled));
  }
}

int ContentTables::Slot(const RowAddress& row) const {
  if (!IsValidAddress(row)) return -1;
  return cells_[TableIndex(row.table)]
               [static_cast<size_t>(row.first * ShapeOf(row.table).columns + row.second)];
}

const std::string& ContentTables::Tip(const RowAddress& row) const {
  int slot = Slot(row);
  return slot < 0 ? kEmpty : rows_[static_cast<size_t>(slot)].tip;
}

const std::vector<std::string>& ContentTables::Links(const RowAddress& row) const {
  int slot = Slot(row);
  return slot < 0 ? kNoLinks : rows_[static_cast<size_t>(slot)].links;
}

// A k outside the links gives the empty string.
const std::string& ContentTables::Link(const RowAddress& row, int k) const {
  const auto& links = Links(row);
  return k >= 0 && k < static_cast<int>(links.size()) ? links[static_cast<size_t>(k)] : kEmpty;
}

// The tables, rows and columns are walked in order, so the result is already sorted by
// RowAddress::operator<.
std::vector<RowAddress> ContentTables::FilledRows() const {
  std::vector<RowAddress> rows;
  for (int t = 0; t < kTipTableCount; ++t) {
    TableShape shape = kShapes[t];
    for (int i = 0; i < shape.rows; ++i)
      for (int j = 0; j < shape.columns; ++j)
        if (cells_[t][static_cast<size_t>(i * shape.columns + j)] >= 0)
          rows.push_back(RowAddress{static_cast<TipTable>(t), i, j});
  }
  return rows;
}

}  // namespace sonorith
