#pragma once
// What a word-list model tells the control that shows it.
//
// The model calls these from whatever thread changed it (the GUI thread, a
// list-filling thread, an automatic-play thread), never while holding its own
// lock, so a view may read the model from inside a call. A Qt view forwards each
// call to the GUI thread with a queued invocation and reads the model's state
// there (WordList::GetSnapshot), since the values may have moved on meanwhile.
namespace sonorith {

class WordListView {
 public:
  virtual ~WordListView() = default;
  // The list items were replaced or changed: read them again.
  virtual void ItemsChanged() = 0;
  // The model selected an item (-1: none).
  virtual void SelectionChanged(int index) = 0;
  // The item being played automatically (-1: none).
  virtual void HighlightChanged(int index) = 0;
  // Draw again (display settings or the highlighted item changed).
  virtual void Repaint() = 0;
};

}  // namespace sonorith
