#pragma once
// The window previews every key before its controls do, through a filter on the
// application. A key press no widget accepts climbs from the widget that received
// it to each of its parents, and the filter sees it again at every step; KeyPreview
// tells the first delivery of a press (the one the window acts on) from the climb.
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace sonorith {

class KeyPreview {
 public:
  // True when this delivery of a key press is its first one: not the same press
  // seen again at a parent of the widget that received it first.
  bool FirstDelivery(const QEvent* event, QWidget* receiver) {
    if (event == event_ && receiver_ && receiver != receiver_ && receiver->isAncestorOf(receiver_))
      return false;
    event_ = event;
    receiver_ = receiver;
    return true;
  }
  // A key release ends the press: a new press may reuse the same event address.
  void Reset() {
    event_ = nullptr;
    receiver_ = nullptr;
  }

 private:
  const QEvent* event_ = nullptr;  // compared only, never read
  QPointer<QWidget> receiver_;
};

}  // namespace sonorith
