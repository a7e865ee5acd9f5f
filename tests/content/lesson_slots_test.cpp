// Which of the two word lists a click on a sound panel fills.
#include "content/lesson_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace sonorith {
namespace {

// Click returns the list it filled, 1 or 2, or 0 when the panel is already in a list. In "third
// sound", list 2 holds 7, the sound clicked last, so 9 replaces 4 in list 1. In "clicked again",
// the second 4 returns 0 but becomes the last click, so 9 goes to list 2.
TEST(LessonSlotsTest, ClicksFillTheListNotHoldingTheSoundClickedLast) {
  struct Case {
    const char* what;
    std::vector<int> clicks;
    std::vector<int> filled;  // what each click returned
    int slot1, slot2;
  } cases[] = {
      {"first click", {4}, {1}, 4, -1},
      {"same panel twice", {4, 4}, {1, 0}, 4, -1},
      {"second sound", {4, 7}, {1, 2}, 4, 7},
      {"third sound replaces the older one", {4, 7, 9}, {1, 2, 1}, 9, 7},
      {"then the other one", {4, 7, 9, 2}, {1, 2, 1, 2}, 9, 2},
      {"a sound clicked again keeps its list", {4, 7, 4, 9}, {1, 2, 0, 2}, 4, 9},
      {"also in the second list", {4, 7, 9, 7, 3}, {1, 2, 1, 0, 1}, 3, 7},
  };
  for (const auto& c : cases) {
    LessonSlots slots;
    std::vector<int> filled;
    for (int panel : c.clicks) filled.push_back(slots.Click(panel));
    EXPECT_EQ(filled, c.filled) << c.what;
    EXPECT_EQ(slots.Panel(1), c.slot1) << c.what;
    EXPECT_EQ(slots.Panel(2), c.slot2) << c.what;
    // A click that returns 0 still updates the sound clicked last.
    EXPECT_EQ(slots.ClickedLast(), c.clicks.back()) << c.what;
  }
}

TEST(LessonSlotsTest, AKeptSoundStaysBesideTheNextOne) {
  LessonSlots slots;
  slots.Click(4);
  slots.Click(7);
  // Without Keep, 9 would replace 4 in list 1, because 7 in list 2 was clicked last.
  slots.Keep(4);
  EXPECT_EQ(slots.Click(9), 2);  // 7 goes, 4 stays
  EXPECT_EQ(slots.Panel(1), 4);
  slots.Keep(5);  // in no list: nothing changes
  // List 2 now holds 9, the sound clicked last, so 3 goes to list 1 and replaces 4.
  EXPECT_EQ(slots.Click(3), 1);
  EXPECT_EQ(slots.Panel(2), 9);
}

}  // namespace
}  // namespace sonorith
