#pragma once
// The main window's observer of the word lists: a refresh (a word was added to
// the learner's list) reloads the learner's lists; a played word is shown as the
// current word. Both callbacks run on the window's thread: a notification from a
// worker thread (automatic play) is queued to it.
//
// Detach the observer from every list before destroying it.
#include <QObject>

#include <functional>
#include <mutex>
#include <string>

#include "wordlists/observers.h"

namespace sonorith {

class MainFormObserver : public QObject, public Observer {
  Q_OBJECT
 public:
  explicit MainFormObserver(QObject* parent = nullptr);

  void SetReloadLearnerLists(std::function<void()> reload);
  void SetShowCurrentPlayedWord(std::function<void(const std::string& word)> show);

  void Update(Subject* subject) override;

 private:
  void Deliver(std::function<void()> call);
  void Reload();
  void ShowWord(const std::string& word);

  std::mutex mutex_;
  std::function<void()> reload_;
  std::function<void(const std::string&)> show_word_;
};

}  // namespace sonorith
