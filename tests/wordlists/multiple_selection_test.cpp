// Lists that allow several selected items (the learner's lists) beside the item index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wordlists/word_list.h"

namespace sonorith {
namespace {

using Indexes = std::vector<int>;

class MultipleSelection : public ::testing::Test {
 protected:
  MultipleSelection() {
    list_.SetMultiSelect(true);
    for (const char* w : {"dog.wav", "cat.wav", "bat.wav", "ant.wav"}) list_.AddWord(w, "", true);
  }
  WordList list_;  // sorted: ant, bat, cat, dog
};

TEST_F(MultipleSelection, ItemsAreSelectedBesideTheItemIndex) {
  list_.SetSelectedIndex(1);  // selects that item alone
  EXPECT_EQ(list_.SelectedIndexes(), (Indexes{1}));
  list_.SetItemSelected(3, true);
  list_.SetItemSelected(0, true);
  EXPECT_EQ(list_.SelectedIndexes(), (Indexes{0, 1, 3}));
  EXPECT_EQ(list_.SelectedIndex(), 1);  // the item index stays
  EXPECT_EQ(list_.GetSnapshot().marked, (Indexes{0, 1, 3}));
  list_.SetItemIndex(2);  // moves without changing the selection
  EXPECT_EQ(list_.SelectedIndex(), 2);
  EXPECT_FALSE(list_.IsItemSelected(2));
  list_.SetItemSelected(1, false);
  EXPECT_EQ(list_.SelectedIndexes(), (Indexes{0, 3}));
  list_.SetItemSelected(9, true);  // out of range: nothing
  list_.SetItemSelected(-1, true);
  EXPECT_EQ(list_.SelectedIndexes(), (Indexes{0, 3}));
  list_.SetSelectedIndex(-1);  // none at all
  EXPECT_TRUE(list_.SelectedIndexes().empty());
}

TEST_F(MultipleSelection, SelectedItemsFollowTheirWordsAndANewListingSelectsNone) {
  list_.SetItemSelected(1, true);  // bat
  list_.AddWord("aardvark.wav", "", true);
  EXPECT_EQ(list_.SelectedIndexes(), (Indexes{2}));
  EXPECT_EQ(list_.ItemText(2), "bat.wav");
  list_.Clear();
  list_.AddWord("bat.wav", "", true);
  EXPECT_TRUE(list_.SelectedIndexes().empty());
}

TEST(SingleSelection, TheItemAtTheItemIndexIsTheSelection) {
  WordList list;
  for (const char* w : {"ant.wav", "bat.wav"}) list.AddWord(w, "", true);
  EXPECT_TRUE(list.SelectedIndexes().empty());
  list.SetSelectedIndex(1);
  EXPECT_EQ(list.SelectedIndexes(), (Indexes{1}));
  EXPECT_TRUE(list.IsItemSelected(1));
  list.SetItemSelected(0, true);  // one selected item: it moves
  EXPECT_EQ(list.SelectedIndexes(), (Indexes{0}));
  EXPECT_EQ(list.SelectedIndex(), 0);
  list.SetItemSelected(0, false);
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(list.GetSnapshot().marked, Indexes{});
}

}  // namespace
}  // namespace sonorith
