/*
 * Assigns clicked sound panels to the two word lists: empty slots fill in order, then a new panel
 * replaces the slot not holding the last-clicked panel.
 */
#include "content/lesson_slots.h"

namespace sonorith {

int LessonSlots::Click(int panel) {
  int slot = 0;
  if (panel == slot1_ || panel == slot2_)
    slot = 0;
  else if (slot1_ < 0)
    slot = 1;
  else if (slot2_ < 0)
    slot = 2;
  else
    slot = clicked_last_ == slot2_ ? 1 : 2;  // keep the list of the sound clicked last
  if (slot == 1) slot1_ = panel;
  if (slot == 2) slot2_ = panel;
  // Set even for a panel already in a slot, so a repeated click protects its list.
  clicked_last_ = panel;
  return slot;
}

void LessonSlots::Keep(int panel) {
  if (panel >= 0 && (panel == slot1_ || panel == slot2_)) clicked_last_ = panel;
}

int LessonSlots::Panel(int slot) const { return slot == 1 ? slot1_ : slot == 2 ? slot2_ : -1; }

}  // namespace sonorith
