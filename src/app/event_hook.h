#pragma once
// Hands one widget's events to a function before the widget sees them (key
// presses of a list, the focus leaving a memo). Returning true consumes the event.
#include <QEvent>
#include <QObject>

#include <functional>

namespace sonorith {

class EventHook : public QObject {
 public:
  using Handler = std::function<bool(QEvent* event)>;

  // The hook belongs to the target and goes with it.
  static EventHook* Install(QObject* target, Handler handler) {
    auto* hook = new EventHook(target, std::move(handler));
    target->installEventFilter(hook);
    return hook;
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

 private:
  EventHook(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}
  Handler handler_;
};

}  // namespace sonorith
