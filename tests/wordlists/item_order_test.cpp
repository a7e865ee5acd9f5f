/*
 * Checks that CompareItemTexts orders list item texts ignoring case and breaks ties by bytes, and
 * that ItemSortPrefix never puts two texts against that order.
 */
#include "wordlists/item_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sonorith {
namespace {

TEST(ItemOrder, AscendingIgnoringCaseThenByBytesAndThePrefixAgrees) {
  // In the order a list shows them: marks before letters, 8-bit letters after ASCII.
  const std::vector<std::string> ordered = {"",
                                            "[a]cake_c[a]ke.wav-",
                                            "^cake",
                                            "A",
                                            "a",
                                            "apple",
                                            "Bat",
                                            "bat",
                                            "bat_x",
                                            "bata",
                                            "cake",
                                            "Cakes",
                                            "cakes",
                                            "cakes+",
                                            "longer than eight",
                                            "longer than eighty",
                                            "\307a"};
  // Every pair is compared both ways, so the order must be strict and antisymmetric over the whole
  // list. "A" before "a" and "Bat" before "bat" show that texts equal apart from case are split by
  // bytes, with uppercase first. "\307a" last shows that bytes above 127 sort after ASCII. The
  // prefix check uses <= because two texts may share a prefix, as "longer than eight" and "longer
  // than eighty" may.
  for (size_t i = 0; i < ordered.size(); ++i) {
    EXPECT_EQ(CompareItemTexts(ordered[i], ordered[i]), 0) << ordered[i];
    for (size_t j = i + 1; j < ordered.size(); ++j) {
      EXPECT_LT(CompareItemTexts(ordered[i], ordered[j]), 0) << ordered[i] << " / " << ordered[j];
      EXPECT_GT(CompareItemTexts(ordered[j], ordered[i]), 0) << ordered[j] << " / " << ordered[i];
      EXPECT_LE(ItemSortPrefix(ordered[i]), ItemSortPrefix(ordered[j])) << ordered[i] << " / " << ordered[j];
    }
  }
}

}  // namespace
}  // namespace sonorith
