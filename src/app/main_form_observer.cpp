/*
 * Relays word-list notifications to two callbacks the window sets: a refresh calls the reload
 * callback, and a played-word event calls the show callback with the word. Update may run on any
 * thread. Deliver runs the work at once on the observer's own thread, or queues it there. Each
 * callback is copied under the mutex and called after the lock is released, so setting a new
 * callback meanwhile does not race with the call, and a callback may itself call a setter without
 * deadlock.
 */
#include "app/main_form_observer.h"

#include <QMetaObject>
#include <QThread>

namespace sonorith {

MainFormObserver::MainFormObserver(QObject* parent) : QObject(parent) {}

void MainFormObserver::SetReloadLearnerLists(std::function<void()> reload) {
  std::lock_guard<std::mutex> lock(mutex_);
  reload_ = std::move(reload);
}

void MainFormObserver::SetShowCurrentPlayedWord(std::function<void(const std::string&)> show) {
  std::lock_guard<std::mutex> lock(mutex_);
  show_word_ = std::move(show);
}

void MainFormObserver::Update(Subject* subject) {
  // A subject that is not a WordsListSubject is ignored.
  auto* list = dynamic_cast<WordsListSubject*>(subject);
  if (!list) return;
  const WordsListState state = list->GetState();
  if (state.refresh) {
    Deliver([this] { Reload(); });
  } else if (state.event == WordsListEvent::kPlayedWord) {
    // A listing says nothing about the word being played: only a played word is shown.
    const std::string word = state.current_played_word;
    // The word is captured by value because a queued call runs after this state is gone.
    Deliver([this, word] { ShowWord(word); });
  }
}

void MainFormObserver::Deliver(std::function<void()> call) {
  if (QThread::currentThread() == thread())
    call();
  else
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MainFormObserver::Reload() {
  std::function<void()> reload;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    reload = reload_;
  }
  if (reload) reload();
}

void MainFormObserver::ShowWord(const std::string& word) {
  std::function<void(const std::string&)> show;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    show = show_word_;
  }
  if (show) show(word);
}

}  // namespace sonorith
