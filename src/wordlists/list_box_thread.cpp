/*
 * Runs word-list fill requests off the caller's thread: each TListBoxThread clears the selection
 * and fills the list from one source, checking Halted between steps. ListBoxThreads keeps at most
 * one waiting and one running request under one mutex and executes them on a single worker started
 * with the first request. Start replaces the waiting request and halts the running one; Wait and
 * Busy look at both slots; the destructor stops and joins the worker.
 */
#include "wordlists/list_box_thread.h"

#include "utils/thread_priority.h"
#include "wordlists/word_list.h"

namespace sonorith {

void TListBoxThread::Execute() {
  if (Halted()) return;
  list_.SetSelectedIndex(-1);
  if (Halted()) return;
  // The flags are tried in order: alphabet, then directory, then a non-empty index file; with none
  // of these only the selection is cleared.
  if (alphabet) {
    list_.ListWordsByAlphabet(text, true, false);
  } else if (list_directory) {
    list_.ListDirectoryWords(text, true, false);
  } else if (!index_file.empty()) {
    list_.ListWords(index_file, text, true, grouped);
    if (Halted()) return;
    list_.SetDefaultPatterns();
  }
}

ListBoxThreads::~ListBoxThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = true;
    // The waiting request is dropped; a running one is halted, and the join below returns once its
    // Execute has returned.
    waiting_.reset();
    if (running_) running_->Halt();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<TListBoxThread> ListBoxThreads::Start(const std::string& text, const std::string& index_file,
                                                      bool list_directory, bool alphabet, bool grouped) {
  auto request = std::make_shared<TListBoxThread>(list_);
  request->text = text;
  request->index_file = index_file;
  request->list_directory = list_directory;
  request->alphabet = alphabet;
  request->grouped = grouped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // After shutdown the request is returned but never runs.
    if (shutdown_) return request;
    if (running_) running_->Halt();
    waiting_ = request;
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
  return request;
}

void ListBoxThreads::Halt() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.reset();
  if (running_) running_->Halt();
  idle_.notify_all();
}

void ListBoxThreads::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !waiting_ && !running_; });
}

bool ListBoxThreads::Busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_ || running_;
}

void ListBoxThreads::Run() {
  LowerCurrentThreadPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return shutdown_ || waiting_; });
    if (shutdown_) break;
    // running_ stays set through Execute so Busy and Wait see it, while the lock is released so
    // Start and Halt are not blocked.
    running_ = std::move(waiting_);
    std::shared_ptr<TListBoxThread> request = running_;
    lock.unlock();
    request->Execute();
    lock.lock();
    running_.reset();
    // Only when nothing new waits, so Wait does not return between two queued requests.
    if (!waiting_) idle_.notify_all();
  }
  running_.reset();
  idle_.notify_all();
}

}  // namespace sonorith
