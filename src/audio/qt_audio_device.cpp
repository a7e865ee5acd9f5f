/*
 * Builds the Qt-backed device from three parts: the engine, a MixingAudioDevice that turns
 * AudioDevice calls into engine work, and a QtAudioOutput moved to a thread of its own. Each
 * AudioDevice call holds a CallScope, so the destructor can wait until no call is inside. The GUI
 * thread requests an open, and the result comes back through Opened. A timer, and changes to the
 * system's output list, retry while no output is live.
 */
#include "audio/qt_audio_device.h"

#include <QMediaDevices>

#include <chrono>
#include <thread>

#include "audio/qt_audio_output.h"

namespace sonorith {

// Counts a call in progress so the destructor can wait for it to leave.
class QtAudioDevice::CallScope {
 public:
  explicit CallScope(std::atomic<int>& calls) : calls_(calls) { calls_.fetch_add(1); }
  ~CallScope() { calls_.fetch_sub(1); }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  std::atomic<int>& calls_;
};

QtAudioDevice::QtAudioDevice(QObject* parent) : QObject(parent), mixing_(engine_), retry_(this) {
  // A newly started sound wakes a resting stream, so it plays at once.
  mixing_.SetStartHook([this] { WakeOutput(); });
  thread_.setObjectName(QStringLiteral("sonorith-audio"));
  // Created without a parent, since moveToThread refuses an object that has one; it is deleted
  // once the thread finishes.
  output_ = new QtAudioOutput(engine_);
  output_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
  thread_.start();
  QMetaObject::invokeMethod(output_, &QtAudioOutput::RaiseThreadPriority, Qt::QueuedConnection);

  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, &QtAudioDevice::OpenDefaultOutput);
  connect(output_, &QtAudioOutput::Opened, this, &QtAudioDevice::OnOpened, Qt::QueuedConnection);
  connect(
      output_, &QtAudioOutput::Lost, this, [this] { retry_.start(); }, Qt::QueuedConnection);
  auto* devices = new QMediaDevices(this);
  connect(devices, &QMediaDevices::audioOutputsChanged, this, &QtAudioDevice::OpenDefaultOutput);
  OpenDefaultOutput();
}

QtAudioDevice::~QtAudioDevice() {
  // No new caller reaches this device; blocked callers are released at once.
  AudioDevice* self = this;
  // Putting the previous device back first keeps new calls away from this one; Shutdown then
  // releases blocked calls so calls_ can fall to 0.
  if (&Audio() == self) SetAudioDevice(previous_);
  engine_.Shutdown();
  while (calls_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  retry_.stop();
  // Close runs on the audio thread and must come before quit, since a blocking queued call needs
  // the thread's event loop.
  QMetaObject::invokeMethod(output_, &QtAudioOutput::Close, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

// Runs on the GUI thread: the device list belongs to it.
void QtAudioDevice::OpenDefaultOutput() {
  if (opening_) return;  // its answer comes to OnOpened
  if (output_->IsLive()) {
    retry_.stop();
    return;
  }
  QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    // No output yet: the timer tries again every kRetryMs.
    if (!retry_.isActive()) retry_.start();
    return;
  }
  opening_ = true;
  output_->RequestOpen(device);
}

void QtAudioDevice::OnOpened(bool live) {
  opening_ = false;
  if (live)
    retry_.stop();
  else if (!retry_.isActive())
    retry_.start();
}

bool QtAudioDevice::HasOutput() const { return output_->IsLive(); }

bool QtAudioDevice::IsOutputSuspended() const { return output_->IsSuspended(); }

void QtAudioDevice::SetIdleSuspendMs(int ms) { output_->RequestIdleSuspendMs(ms); }

void QtAudioDevice::WakeOutput() {
  if (output_->IsResting()) QMetaObject::invokeMethod(output_, &QtAudioOutput::Wake, Qt::QueuedConnection);
}

bool QtAudioDevice::PlaySound(const std::string& path) { return SndPlaySound(path, true); }

bool QtAudioDevice::SndPlaySound(const std::string& path, bool async) {
  CallScope scope(calls_);
  return mixing_.SndPlaySound(path, async);
}

bool QtAudioDevice::SndPlaySoundIf(const std::string& path, PlayGate& gate) {
  CallScope scope(calls_);
  return mixing_.SndPlaySoundIf(path, gate);
}

void QtAudioDevice::StopSound() {
  CallScope scope(calls_);
  mixing_.StopSound();
}

int QtAudioDevice::SendString(const std::string& command) {
  CallScope scope(calls_);
  return mixing_.SendString(command);
}

std::unique_ptr<QtAudioDevice> InstallQtAudioDevice() {
  auto device = std::make_unique<QtAudioDevice>();
  device->previous_ = SetAudioDevice(device.get());
  return device;
}

}  // namespace sonorith
