#pragma once
// The Sound Diagrams page's waveform: loads a WAV file, draws its envelope (the
// lowest and highest sample of every pixel column), and lets the learner place a
// cursor or select a stretch with the mouse. Positions are reported in samples:
// the cursor, the selection's begin and end, and the visible end (the whole sound
// is shown, so the visible end is its length).
//
// Load reads only the file's header on the calling thread and answers at once; the
// samples are read and summarised on a thread of its own (a ten-minute recording
// takes a moment), and the envelope appears when they are in. Every completed mouse
// action (a click, or a drag when the button is released) emits changeMouse.
//
// A view may show its sound on another time axis (a learner's recording under the
// model, aligned with it): a display map gives the sample shown at each point of the
// width, and the time scale counts the axis's seconds. Drawings of the caller's own
// (contours) go over the waveform, under the cursor.
#include <QString>
#include <QWidget>

#include <functional>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/wave_envelope.h"

class QPainter;

namespace sonorith {

class WaveformView : public QWidget {
  Q_OBJECT
 public:
  // The name becomes the object name.
  WaveformView(const QString& name, QWidget* parent = nullptr);
  ~WaveformView() override;

  // Shows the file; false (the display unchanged) when it cannot be read as a sound
  // with samples. The cursor and the selection go back to 0; a display map and an
  // overlay are dropped.
  bool Load(const QString& path);
  // Why the last Load failed.
  QString LastError() const { return last_error_; }
  // Nothing plays inside the view; kept so callers can stop it as they stop any player.
  void Stop() {}
  // Forgets the file and clears the display.
  void Close();

  // Channels drawn; the envelope always shows the channels mixed into one.
  int Channels() const { return channels_; }
  void SetChannels(int channels) { channels_ = channels; }
  int64_t CursorPos() const { return cursor_; }
  int64_t SelectBegin() const { return select_begin_; }
  int64_t SelectEnd() const { return select_end_; }
  int64_t ViewEnd() const { return view_end_; }
  int SampleRate() const { return rate_; }
  QString FileName() const { return file_; }
  bool IsLoaded() const { return view_end_ > 0; }
  // Whether the envelope of the loaded file is ready to draw.
  bool IsSummaryReady() const { return summary_ != nullptr; }
  // Shows the sound on another time axis: sample_at(f) is the sample shown at the
  // fraction f (0..1) of the width, increasing with f; axis_seconds is the axis's length.
  // An empty function goes back to the sound's own time.
  void SetDisplayMap(std::function<int64_t(double)> sample_at, double axis_seconds);
  bool HasDisplayMap() const { return static_cast<bool>(sample_at_); }
  // Draws over the waveform: called with the painter and the view's rectangle.
  using Overlay = std::function<void(QPainter&, const QRect&)>;
  void SetOverlay(Overlay overlay);
  bool HasOverlay() const { return static_cast<bool>(overlay_); }
  // The sample under a pixel column, and the column of a sample.
  int64_t SampleAt(int x) const;
  int PixelOf(int64_t sample) const;

  QSize sizeHint() const override { return {600, 160}; }
  QSize minimumSizeHint() const override { return {120, 60}; }

 Q_SIGNALS:
  // The learner moved the cursor or the selection with the mouse.
  void changeMouse();
  // The samples of the loaded file have been read; the envelope is drawn.
  void summaryReady();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CancelReading();
  void Summarised(uint64_t generation, std::shared_ptr<WaveSummary> summary, int error);
  void SelectTo(int x);
  const std::vector<EnvelopeColumn>& Columns();

  QString file_;
  QString last_error_;
  int64_t view_end_ = 0;
  int rate_ = 0;
  int channels_ = 1;
  int64_t cursor_ = 0;
  int64_t select_begin_ = 0;
  int64_t select_end_ = 0;

  // Dragging: where the button went down.
  bool dragging_ = false;
  int press_x_ = 0;
  int64_t anchor_ = 0;

  std::function<int64_t(double)> sample_at_;
  double axis_seconds_ = 0.0;
  Overlay overlay_;

  std::shared_ptr<const WaveSummary> summary_;
  std::vector<EnvelopeColumn> columns_;  // for columns_width_
  int columns_width_ = -1;

  uint64_t generation_ = 0;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::thread reader_;
};

}  // namespace sonorith
