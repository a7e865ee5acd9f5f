/*
 * Tests the observers. Subject attaches each observer once and calls them in attach order on every
 * Notify. WordsListSubject notifies on each change of the listed file and format, the played word,
 * or a refresh. WordsListObserver remembers the format of each file. Nested notifications and a
 * Detach racing a Notify on another thread are covered too.
 */
#include "wordlists/observers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace sonorith {
namespace {

// Records every notification with the state the subject shows during it.
class Recorder : public Observer {
 public:
  // The log is not owned and must outlive the recorder.
  explicit Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update(Subject* subject) override {
    std::string entry = name_;
    // The cast gives null for a plain Subject, so only the name is logged then.
    if (auto* words = dynamic_cast<WordsListSubject*>(subject)) {
      WordsListState s = words->GetState();
      entry += " file=" + s.last_index_file + " format=" + s.last_format + " word=" + s.current_played_word +
               (s.refresh ? " refresh" : "");
    }
    log_->push_back(entry);
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(Observers, NotifyCallsEachAttachedObserverOnceInOrder) {
  std::vector<std::string> log;
  Recorder a(&log, "a"), b(&log, "b");
  Subject subject;
  subject.Attach(&a);
  subject.Attach(&b);
  subject.Attach(&a);  // already attached
  subject.Notify();
  subject.Detach(&a);
  subject.Notify();
  subject.Detach(&a);  // not attached: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(Observers, WordsListSubjectCarriesFileFormatWordAndRefresh) {
  std::vector<std::string> log;
  Recorder recorder(&log, "r");
  WordsListObserver formats;
  WordsListSubject subject;
  subject.Attach(&recorder);
  subject.Attach(&formats);

  // SetCurrentPlayedWord keeps the text between the first "_" and the following ".", without
  // marks: "[a]cake_c[a]ke.wav-" gives "cake", and "|[ai]mail_|m[ai]l.wav-" gives "mail". Without
  // "_" it starts at the beginning, so "b{@h}at.wav" gives "bhat".
  subject.SetListed("Vowels/long_a_sound.idx", "*[a]*.wav");
  subject.SetCurrentPlayedWord("[a]cake_c[a]ke.wav-");
  subject.SetCurrentPlayedWord("|[ai]mail_|m[ai]l.wav-");
  subject.SetCurrentPlayedWord("b{@h}at.wav");  // no "_": from the start
  subject.RaiseRefresh();
  subject.SetListed("Vowels/long_e_sound.idx", "");

  EXPECT_EQ(log, (std::vector<std::string>{
                     "r file=Vowels/long_a_sound.idx format=*[a]*.wav word=",
                     "r file=Vowels/long_a_sound.idx format=*[a]*.wav word=cake",
                     "r file=Vowels/long_a_sound.idx format=*[a]*.wav word=mail",
                     "r file=Vowels/long_a_sound.idx format=*[a]*.wav word=bhat",
                     "r file=Vowels/long_a_sound.idx format=*[a]*.wav word=bhat refresh",
                     "r file=Vowels/long_e_sound.idx format= word=bhat",
                 }));
  // The refresh flag is set only while its own notification runs.
  EXPECT_FALSE(subject.GetRefresh());  // only during its notification
  EXPECT_EQ(subject.GetCurrentPlayedWord(), "bhat");
  // A later listing of a file with an empty format stores "", and a file never listed also gives
  // "".
  EXPECT_EQ(formats.GetFormat("Vowels/long_a_sound.idx"), "*[a]*.wav");
  EXPECT_EQ(formats.GetFormat("Vowels/long_e_sound.idx"), "");
  EXPECT_EQ(formats.GetFormat("Vowels/short_a_sound.idx"), "");
}

// An observer that changes the subject from inside its update still reads, after
// the nested notification, the state of the one it is handling.
class Reentrant : public Observer {
 public:
  void Update(Subject* subject) override {
    // The static cast relies on the observer being attached only to a WordsListSubject.
    auto* words = static_cast<WordsListSubject*>(subject);
    if (words->GetState().event != WordsListEvent::kRefresh) {
      inner_words.push_back(words->GetCurrentPlayedWord());
      return;
    }
    // This starts a nested notification, which records "nested" from "x_nested.wav". The refresh
    // flag read afterwards must still be true, because the outer notification's state is restored.
    words->SetCurrentPlayedWord("x_nested.wav");
    refresh_after_nested = words->GetRefresh();
  }
  std::vector<std::string> inner_words;
  bool refresh_after_nested = false;
};

TEST(Observers, NestedNotificationsKeepTheirOwnState) {
  WordsListSubject subject;
  Reentrant observer;
  subject.Attach(&observer);
  subject.RaiseRefresh();
  EXPECT_EQ(observer.inner_words, (std::vector<std::string>{"nested"}));
  EXPECT_TRUE(observer.refresh_after_nested);
}

// Blocks in its update until released.
class Blocking : public Observer {
 public:
  void Update(Subject*) override {
    entered.set_value();
    release.get_future().wait();
  }
  std::promise<void> entered, release;
};

// The notifier thread stays blocked inside Update. Detach on a second thread must not finish
// within 100 ms while that call runs, and it must finish once the observer is released.
TEST(Observers, DetachWaitsForANotificationRunningOnAnotherThread) {
  Subject subject;
  Blocking observer;
  subject.Attach(&observer);
  std::thread notifier([&] { subject.Notify(); });
  observer.entered.get_future().wait();
  auto detached = std::async(std::launch::async, [&] { subject.Detach(&observer); });
  EXPECT_EQ(detached.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  observer.release.set_value();
  detached.wait();
  notifier.join();
  // A second set_value on the entered promise would throw, so this Notify passing shows the
  // detached observer is no longer called.
  subject.Notify();  // detached: not called again (its promise would throw)
}

}  // namespace
}  // namespace sonorith
