#include "audio/play_thread.h"

#include "audio/audio_device.h"
#include "utils/sleeper.h"
#include "utils/thread_priority.h"

namespace sonorith {
namespace {

std::string PlayCommand(int32_t from) { return "play current_play from " + std::to_string(from); }
std::string PlayCommand(int32_t from, int32_t to) {
  return "play current_play from " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

TPlayThread::~TPlayThread() {
  // The thread owns a reference to this object while it runs, so this only happens once
  // it has ended or was never started; a joinable handle left here would abort.
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }
}

void TPlayThread::SetBreakDelay(int32_t seconds) { break_delay_ = seconds; }

void TPlayThread::SetFileName(const std::string& path) { file_name_ = path; }

void TPlayThread::SetPositions(int32_t start_position, int32_t first_break, int32_t second_break,
                               int32_t total_length) {
  start_position_ = start_position;
  first_break_ = first_break;
  second_break_ = second_break;
  total_length_ = total_length;
}

void TPlayThread::Stop() {
  {
    // Taken after a send in progress: afterwards the run sees the flag before any send.
    std::lock_guard<std::mutex> lock(send_mutex_);
    stop_.store(1);
  }
  wake_.notify_all();  // ends the pause in progress
}

void TPlayThread::Pause() {
  Sleep().SleepSeconds(break_delay_, StopCondition{send_mutex_, wake_, [this] { return StopRequested(); }});
}

bool TPlayThread::Send(const std::string& command, int* result) {
  std::lock_guard<std::mutex> lock(send_mutex_);
  if (StopRequested()) return false;
  int r = Audio().SendString(command);
  if (result) *result = r;
  return true;
}

void TPlayThread::Start() {
  auto self = shared_from_this();
  std::lock_guard<std::mutex> lock(thread_mutex_);
  if (thread_.joinable()) return;
  thread_ = std::thread([self] {
    LowerCurrentThreadPriority();
    self->Execute();
  });
}

void TPlayThread::Execute() {
  int opened = -1;
  if (Send("close current_play") &&
      Send("open \"" + file_name_ + "\" type waveaudio alias current_play", &opened) &&
      Send("set current_play time format samples") && opened == 0) {
    // Each part plays while the pause runs; the next "play" cuts off whatever is left.
    if (!StopRequested() && first_break_ != 0 && Send(PlayCommand(0, first_break_))) Pause();
    if (!StopRequested() && first_break_ != second_break_ && Send(PlayCommand(first_break_, second_break_)))
      Pause();
    if (second_break_ != 0 && !StopRequested() && Send(PlayCommand(second_break_))) Pause();
    if (!StopRequested() && total_length_ != first_break_) Send(PlayCommand(0));
  }
  // The device stays open; the next run's "close current_play" releases it.
  finished_.store(true);
}

void TPlayThread::Join() {
  std::lock_guard<std::mutex> lock(thread_mutex_);
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

PlayThreadOwner::~PlayThreadOwner() {
  std::vector<std::shared_ptr<TPlayThread>> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    all = std::move(halted_);
    if (current_) all.push_back(std::move(current_));
  }
  // A stop ends a pause at once, so waiting for the threads costs at most a command.
  for (auto& t : all) t->Stop();
  for (auto& t : all) t->Join();
}

void PlayThreadOwner::ReapLocked() {
  for (auto it = halted_.begin(); it != halted_.end();) {
    if ((*it)->Finished()) {
      (*it)->Join();
      it = halted_.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<TPlayThread> PlayThreadOwner::Start(int32_t break_delay, const std::string& file_name,
                                                    int32_t start_position, int32_t first_break,
                                                    int32_t second_break, int32_t total_length) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_) {
    current_->Stop();  // from here on the old thread sends nothing
    halted_.push_back(std::move(current_));
  }
  ReapLocked();
  auto thread = std::make_shared<TPlayThread>();
  thread->SetBreakDelay(break_delay);
  thread->SetFileName(file_name);
  thread->SetPositions(start_position, first_break, second_break, total_length);
  thread->Start();
  current_ = thread;
  return thread;
}

void PlayThreadOwner::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (current_) current_->Stop();
}

std::shared_ptr<TPlayThread> PlayThreadOwner::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

void PlayThreadOwner::JoinAll() {
  std::vector<std::shared_ptr<TPlayThread>> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    all = halted_;
    if (current_) all.push_back(current_);
  }
  for (auto& t : all) t->Join();
  std::lock_guard<std::mutex> lock(mutex_);
  ReapLocked();
}

}  // namespace sonorith
