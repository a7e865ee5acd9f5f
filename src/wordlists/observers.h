#pragma once
// Observers of the word lists.
//
// A Subject keeps a list of attached Observers and calls each one's Update with
// itself. Each word list owns a WordsListSubject that tells its observers when a
// file was listed (index file and format), when a word was played (the current
// played word) and when the learner's lists must be refreshed.
//
// Thread safety: Attach, Detach and Notify may be called from any thread. Notify
// calls the observers without holding a lock, on the notifying thread; Detach
// waits until notifications running on other threads have finished, so an
// observer may be destroyed once Detach returns. An observer must not block on
// another thread that notifies the same subject (a UI observer queues its work).
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sonorith {

class Subject;

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void Update(Subject* subject) = 0;
};

class Subject {
 public:
  virtual ~Subject() = default;
  // Adds the observer once; attaching it again changes nothing.
  void Attach(Observer* observer);
  void Detach(Observer* observer);
  // Calls Update(this) on every attached observer, in the order of attachment.
  void Notify();

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<Observer*> observers_;
  std::map<unsigned long long, std::thread::id> in_flight_;  // running Notify calls by ticket
  unsigned long long next_ticket_ = 0;
};

// What a word-list notification is about.
enum class WordsListEvent {
  kListed,      // ListWords loaded a file: index file and format are set
  kPlayedWord,  // the current played word is set
  kRefresh,     // a word was added to the learner's list: reload the learner's lists
};

struct WordsListState {
  std::string last_index_file;
  std::string last_format;
  std::string current_played_word;
  bool refresh = false;
  WordsListEvent event = WordsListEvent::kListed;
};

class WordsListSubject : public Subject {
 public:
  // Stores the listed file and its format and notifies.
  void SetListed(const std::string& index_file, const std::string& format);
  // Stores the word of an entry (between "_" and "." with marks removed; from the
  // start when there is no "_") and notifies.
  void SetCurrentPlayedWord(const std::string& entry);
  // Notifies with the refresh flag raised; it drops again afterwards.
  void RaiseRefresh();

  // Inside an observer's Update: the state of the notification being delivered on
  // this thread. Elsewhere: the latest state (refresh false).
  WordsListState GetState() const;
  std::string GetLastIdxFile() const { return GetState().last_index_file; }
  std::string GetLastFormat() const { return GetState().last_format; }
  std::string GetCurrentPlayedWord() const { return GetState().current_played_word; }
  bool GetRefresh() const { return GetState().refresh; }

 private:
  void Deliver(const WordsListState& state);

  mutable std::mutex state_mutex_;
  WordsListState state_;
};

// Remembers, per index file, the format last shown in it; the lesson pages list
// a file again with that format.
class WordsListObserver : public Observer {
 public:
  void Update(Subject* subject) override;
  // The format last listed for the file; empty when it was never listed.
  std::string GetFormat(const std::string& index_file) const;
  // Every file's last format, and replacing them all (the learner's pattern settings).
  std::map<std::string, std::string> GetFormats() const;
  void SetFormats(std::map<std::string, std::string> formats);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> formats_;
};

}  // namespace sonorith
