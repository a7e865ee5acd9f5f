/*
 * Implements observer notification across threads and the word-list state that goes with it. Each
 * Notify takes a ticket recorded in in_flight_ with its thread, calls a copied observer list
 * without the lock, and erases the ticket on exit; Detach waits on those tickets. WordsListSubject
 * copies its state for each notification and pushes a pointer to that copy on a thread-local
 * stack, so GetState inside Update returns the notification's own values. WordsListObserver
 * records the format of each kListed event per index file.
 */
#include "wordlists/observers.h"

#include <algorithm>
#include <utility>

#include "wordlists/word_entry.h"

namespace sonorith {
namespace {

// Notifications being delivered on this thread, innermost last, so an observer
// reads the state of the notification it is handling even when another thread
// has changed the subject meanwhile.
struct Delivery {
  const WordsListSubject* subject;
  const WordsListState* state;
};
// One stack per thread; entries point to copies that live in Deliver's frame.
thread_local std::vector<Delivery> t_deliveries;

}  // namespace

void Subject::Attach(Observer* observer) {
  // Null is ignored, and an observer already attached is not added twice.
  if (!observer) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Subject::Detach(Observer* observer) {
  std::unique_lock<std::mutex> lock(mutex_);
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
  // Wait for the notifications other threads had started: they may still hold it.
  std::vector<unsigned long long> pending;
  for (const auto& [ticket, thread] : in_flight_)
    if (thread != std::this_thread::get_id()) pending.push_back(ticket);
  done_.wait(lock, [&] {
    return std::none_of(pending.begin(), pending.end(), [&](auto t) { return in_flight_.count(t) != 0; });
  });
}

void Subject::Notify() {
  std::vector<Observer*> observers;
  unsigned long long ticket;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied so observers attached or detached during this round do not change it.
    observers = observers_;
    ticket = next_ticket_++;
    in_flight_.emplace(ticket, std::this_thread::get_id());
  }
  // Erases the ticket and wakes Detach even if an Update throws.
  struct Finish {
    Subject* self;
    unsigned long long ticket;
    ~Finish() {
      {
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->in_flight_.erase(ticket);
      }
      self->done_.notify_all();
    }
  } finish{this, ticket};
  for (Observer* observer : observers) observer->Update(this);
}

void WordsListSubject::SetListed(const std::string& index_file, const std::string& format) {
  WordsListState state;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    state_.last_index_file = index_file;
    state_.last_format = format;
    state = state_;
  }
  // The event is set on the copy only; state_ keeps whatever event it had.
  state.event = WordsListEvent::kListed;
  Deliver(state);
}

void WordsListSubject::SetCurrentPlayedWord(const std::string& entry) {
  WordsListState state;
  {
    std::lock_guard<std::mutex> lock(state_mutex_);
    state_.current_played_word = PlainWordOfEntry(entry);
    state = state_;
  }
  state.event = WordsListEvent::kPlayedWord;
  Deliver(state);
}

void WordsListSubject::RaiseRefresh() {
  WordsListState state = GetState();
  // The refresh flag exists only in this copy, so GetState outside the delivery still reports
  // false.
  state.refresh = true;
  state.event = WordsListEvent::kRefresh;
  Deliver(state);
}

WordsListState WordsListSubject::GetState() const {
  // Innermost first, so a nested notification of this subject wins; entries of other subjects are
  // passed over.
  for (auto it = t_deliveries.rbegin(); it != t_deliveries.rend(); ++it)
    if (it->subject == this) return *it->state;
  std::lock_guard<std::mutex> lock(state_mutex_);
  return state_;
}

void WordsListSubject::Deliver(const WordsListState& state) {
  t_deliveries.push_back({this, &state});
  // Pops on return or on exception, keeping the stack balanced.
  struct Pop {
    ~Pop() { t_deliveries.pop_back(); }
  } pop;
  Notify();
}

void WordsListObserver::Update(Subject* subject) {
  auto* list = dynamic_cast<WordsListSubject*>(subject);
  if (!list) return;
  WordsListState state = list->GetState();
  // Only listings that name a file are recorded; a later listing of the same file overwrites its
  // format.
  if (state.event != WordsListEvent::kListed || state.last_index_file.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  formats_[state.last_index_file] = state.last_format;
}

std::string WordsListObserver::GetFormat(const std::string& index_file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = formats_.find(index_file);
  return it == formats_.end() ? std::string() : it->second;
}

std::map<std::string, std::string> WordsListObserver::GetFormats() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return formats_;
}

void WordsListObserver::SetFormats(std::map<std::string, std::string> formats) {
  std::lock_guard<std::mutex> lock(mutex_);
  formats_ = std::move(formats);
}

}  // namespace sonorith
