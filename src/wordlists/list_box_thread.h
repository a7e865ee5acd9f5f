#pragma once
// Filling a word list off the window's thread.
//
// A TListBoxThread is one request: clear the list's selection, then list the
// sound files of a letter, of a directory mask, or the words of an index file
// (with its default patterns). ListBoxThreads runs a list's requests one at a
// time on one background thread of lower priority. A new request halts the
// running one, whose remaining steps are skipped (a step already begun, such as
// reading the index file, completes first), and replaces one still waiting; it
// starts only after the running one has ended. So an older request never changes
// the list once a newer one has begun, and the caller never waits. Nothing here
// touches a widget: the list tells its view, which repaints on its own thread.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sonorith {

class WordList;

class TListBoxThread {
 public:
  explicit TListBoxThread(WordList& list) : list_(list) {}

  std::string text;        // the letter, the directory mask, or the format
  std::string index_file;  // the file to list when neither flag is set
  bool list_directory = false;
  bool alphabet = false;
  bool grouped = true;  // for an index file

  // The run, on the calling thread.
  void Execute();
  // The steps not yet begun are skipped.
  void Halt() { halted_.store(true); }
  bool Halted() const { return halted_.load(); }

 private:
  WordList& list_;
  std::atomic<bool> halted_{false};
};

class ListBoxThreads {
 public:
  explicit ListBoxThreads(WordList& list) : list_(list) {}
  // Halts the running request and waits for the thread.
  ~ListBoxThreads();
  ListBoxThreads(const ListBoxThreads&) = delete;
  ListBoxThreads& operator=(const ListBoxThreads&) = delete;

  // Queues a request (replacing one still waiting, halting the running one).
  // May be called from any thread.
  std::shared_ptr<TListBoxThread> Start(const std::string& text, const std::string& index_file,
                                        bool list_directory, bool alphabet, bool grouped);
  // Halts the running request and drops a waiting one.
  void Halt();
  // Waits until no request runs or waits.
  void Wait();
  bool Busy() const;

 private:
  void Run();

  WordList& list_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::shared_ptr<TListBoxThread> waiting_, running_;
  bool shutdown_ = false;
  std::thread worker_;  // started with the first request
};

}  // namespace sonorith
