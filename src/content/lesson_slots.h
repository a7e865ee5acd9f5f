#pragma once
// The two word lists of the vowel page (and of the consonant page) each show the
// words of one sound panel. A click on a panel that is in neither list fills one:
// the first list, then the second, then always the list that does not hold the
// panel clicked last, so the two lists show the two sounds the learner used last.
namespace sonorith {

class LessonSlots {
 public:
  // Records a click on a panel (its position in panel order) and returns the slot
  // the panel fills: 1 or 2, or 0 when it is in a slot already (nothing reloads).
  int Click(int panel);
  // The panel in slot 1 or 2; -1 while the slot is empty.
  int Panel(int slot) const;
  int ClickedLast() const { return clicked_last_; }
  // Keeps the panel's list when the next new sound comes, as if the panel had been
  // clicked last (a command comparing two sounds); nothing when it is in no slot.
  void Keep(int panel);

 private:
  int slot1_ = -1;
  int slot2_ = -1;
  int clicked_last_ = -1;
};

}  // namespace sonorith
