/*
 * Draws a sound file's envelope in a widget and turns left-button presses into a cursor or a
 * sample range. Load reads the header on the calling thread and starts a reader thread that
 * summarises the samples. The result returns to the GUI thread through a queued call, and a
 * generation counter makes Summarised ignore any result from a file loaded or closed since.
 * Columns turns the summary into one envelope column per pixel and caches it per width. SampleAt
 * and PixelOf convert between pixels and samples, through the display map when one is set, and
 * both painting and the mouse handlers use them.
 */
#include "audio/waveform_view.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "audio/audio_errors.h"
#include "audio/diagram_parts.h"
#include "audio/wav_reader.h"

namespace sonorith {
namespace {

// A press and release closer than this many pixels is a click, not a selection.
constexpr int kClickSlop = 2;

// Turns a load error code into the reason shown after the file name; any code not listed here
// reads as an unreadable WAV file.
QString LoadErrorText(int error) {
  switch (error) {
    case kAudioErrFileNotFound:
      return QStringLiteral("the file does not exist");
    case kAudioErrUnsupportedEncoding:
      return QStringLiteral("its encoding or number of channels cannot be shown");
    default:
      return QStringLiteral("it is not a readable WAV file");
  }
}

// Seconds between time marks so that marks stand at least min_pixels apart.
double TickStep(double seconds, int width, int min_pixels) {
  // Returns the first step whose marks stand at least min_pixels apart. Example: 10 seconds over
  // 600 pixels puts 1 s marks 60 pixels apart, too close for 70, so 2 s (120 pixels) is chosen. A
  // length of zero or less takes the first step, and a sound too long for every listed step gets
  // 600 s.
  static const double kSteps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300};
  for (double step : kSteps)
    if (seconds <= 0 || step * width / seconds >= min_pixels) return step;
  return 600;
}

}  // namespace

WaveformView::WaveformView(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setCursor(Qt::IBeamCursor);
  setToolTip(QStringLiteral("Click to cut the word in two, or drag to select its middle part"));
}

// The reader thread captures this, so it is stopped and joined before the view goes.
WaveformView::~WaveformView() { CancelReading(); }

// Raises the cancel flag of a running reader and waits for it; with no reader started it only
// clears cancel_.
void WaveformView::CancelReading() {
  if (cancel_) cancel_->store(true);
  if (reader_.joinable()) reader_.join();
  cancel_.reset();
}

bool WaveformView::Load(const QString& path) {
  const std::string file = path.toLocal8Bit().toStdString();
  WavReader header;
  const int error = header.Open(file);
  const QString name = QFileInfo(path).fileName();
  // A failed header leaves the current sound, its reader and its display as they were; only the
  // error text changes.
  if (error != kAudioOk) {
    last_error_ = QStringLiteral("%1 cannot be shown: %2.").arg(name, LoadErrorText(error));
    return false;
  }
  if (header.info().frames <= 0) {
    last_error_ = QStringLiteral("%1 cannot be shown: it holds no samples.").arg(name);
    return false;
  }
  // The old reader is stopped only once the new file is known to hold samples.
  CancelReading();
  last_error_.clear();
  // A map or drawings of the last sound do not fit this one.
  sample_at_ = nullptr;
  overlay_ = nullptr;
  file_ = path;
  view_end_ = header.info().frames;
  rate_ = header.info().rate;
  channels_ = header.info().channels;
  cursor_ = select_begin_ = select_end_ = 0;
  dragging_ = false;
  summary_.reset();
  columns_.clear();
  // -1 matches no width, so the next Columns call rebuilds.
  columns_width_ = -1;
  header.Close();

  // Each load gets a new generation, and Summarised ignores a result tagged with an older one.
  const uint64_t generation = ++generation_;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  cancel_ = cancel;
  // The thread works on its own copies of the path, the generation and the cancel flag; it reaches
  // the view only through the queued call, which runs on the GUI thread.
  reader_ = std::thread([this, generation, cancel, file] {
    auto summary = std::make_shared<WaveSummary>();
    const int result = SummariseWave(file, summary.get(), cancel.get());
    // A cancelled read posts nothing.
    if (result == kWaveCancelled) return;
    // The view joins this thread before it goes, so it is still there to receive the call.
    QMetaObject::invokeMethod(
        this, [this, generation, summary, result] { Summarised(generation, summary, result); },
        Qt::QueuedConnection);
  });
  update();
  return true;
}

void WaveformView::Summarised(uint64_t generation, std::shared_ptr<WaveSummary> summary, int error) {
  // A result from the reader of an earlier Load, or from before Close, is dropped here.
  if (generation != generation_) return;
  // On failure summary_ stays empty, so paintEvent shows last_error_ where the envelope would be.
  if (error != 0) {
    last_error_ =
        QStringLiteral("%1 cannot be shown: %2.").arg(QFileInfo(file_).fileName(), LoadErrorText(error));
  } else {
    summary_ = std::move(summary);
    columns_width_ = -1;
  }
  update();
  Q_EMIT summaryReady();
}

void WaveformView::Close() {
  CancelReading();
  // Bumping the generation makes Summarised ignore a result the joined reader had already queued.
  ++generation_;
  sample_at_ = nullptr;
  overlay_ = nullptr;
  file_.clear();
  view_end_ = 0;
  rate_ = 0;
  cursor_ = select_begin_ = select_end_ = 0;
  dragging_ = false;
  summary_.reset();
  columns_.clear();
  columns_width_ = -1;
  update();
}

void WaveformView::SetDisplayMap(std::function<int64_t(double)> sample_at, double axis_seconds) {
  sample_at_ = std::move(sample_at);
  axis_seconds_ = axis_seconds;
  columns_width_ = -1;
  update();
}

void WaveformView::SetOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  update();
}

int64_t WaveformView::SampleAt(int x) const {
  if (!sample_at_ || width() <= 0) return SampleAtPixel(x, width(), view_end_);
  // Example: with a width of 500, column 250 asks the map for fraction 0.5, and the answer is held
  // to 0..view_end_.
  return std::clamp<int64_t>(sample_at_(static_cast<double>(x) / width()), 0, view_end_);
}

int WaveformView::PixelOf(int64_t sample) const {
  // Finds the smallest column in 0..width whose sample is at least the given one, so a sample
  // beyond every column maps to width.
  if (!sample_at_ || width() <= 0) return PixelOfSample(sample, width(), view_end_);
  // The first column whose sample reaches it (the map only grows).
  int low = 0, high = width();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (SampleAt(mid) < sample)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

const std::vector<EnvelopeColumn>& WaveformView::Columns() {
  // Rebuilt only when a summary exists and the cached width differs; resize, a new map, a new
  // summary, Load and Close set columns_width_ to -1 to force it.
  if (summary_ && columns_width_ != width()) {
    if (sample_at_) {
      // Each column shows the stretch of the sound the map puts under it.
      const int w = std::max(0, width());
      columns_.assign(static_cast<size_t>(w), EnvelopeColumn{});
      for (int x = 0; x < w; ++x) {
        // end is at least begin + 1, so a column the map squeezes to one sample still covers that
        // sample; columns starting at or past view_end_ keep a default EnvelopeColumn{}.
        const int64_t begin = SampleAt(x), end = std::max(begin + 1, SampleAt(x + 1));
        if (begin >= view_end_) continue;
        const std::vector<EnvelopeColumn> one = Envelope(*summary_, begin, std::min(end, view_end_), 1);
        if (!one.empty()) columns_[static_cast<size_t>(x)] = one[0];
      }
    } else {
      columns_ = Envelope(*summary_, 0, view_end_, width());
    }
    columns_width_ = width();
  }
  return columns_;
}

void WaveformView::resizeEvent(QResizeEvent* event) {
  columns_width_ = -1;
  QWidget::resizeEvent(event);
}

void WaveformView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool on = isEnabled();
  p.fillRect(r, on ? QColor(18, 30, 24) : QColor(48, 52, 50));
  const int mid = r.height() / 2;
  // Leaves 10 pixels of margin above and below. Example: a height of 160 puts zero at row 80 with
  // a scale of 70, so the level lines stand at rows 45 and 115.
  const double half = std::max(1, r.height() / 2 - 10);

  // Level lines at half scale and the zero line.
  p.setPen(QColor(255, 255, 255, on ? 28 : 18));
  p.drawLine(0, mid - static_cast<int>(half / 2), r.width(), mid - static_cast<int>(half / 2));
  p.drawLine(0, mid + static_cast<int>(half / 2), r.width(), mid + static_cast<int>(half / 2));
  p.setPen(QColor(255, 255, 255, on ? 60 : 30));
  p.drawLine(0, mid, r.width(), mid);

  if (!IsLoaded()) {
    p.setPen(QColor(200, 210, 205));
    p.drawText(r, Qt::AlignCenter,
               last_error_.isEmpty() ? QStringLiteral("Play a word to see its sound diagram.") : last_error_);
    return;
  }

  // Shaded only when the selection spans samples, and at least one pixel wide.
  if (select_end_ > select_begin_) {
    const int left = PixelOf(select_begin_), right = PixelOf(select_end_);
    p.fillRect(QRect(left, 0, std::max(1, right - left), r.height()), QColor(255, 255, 255, on ? 46 : 24));
  }

  if (summary_) {
    const auto& columns = Columns();
    std::vector<QLine> lines;
    lines.reserve(columns.size());
    for (size_t x = 0; x < columns.size(); ++x) {
      const int top = mid - static_cast<int>(std::lround(columns[x].high * half));
      const int bottom = mid - static_cast<int>(std::lround(columns[x].low * half));
      // The max and +1 keep each column at least one pixel tall, even when low and high round to
      // the same row.
      lines.emplace_back(static_cast<int>(x), top, static_cast<int>(x), std::max(top, bottom) + 1);
    }
    p.setPen(on ? QColor(96, 224, 140) : QColor(130, 140, 135));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
  } else {
    p.setPen(QColor(200, 210, 205));
    p.drawText(r, Qt::AlignCenter,
               last_error_.isEmpty() ? QStringLiteral("Reading the sound\u2026") : last_error_);
  }

  if (overlay_) overlay_(p, r);

  // A time scale along the bottom edge (the axis's seconds when the sound is mapped).
  if (rate_ > 0) {
    // With a map the marks count the axis's seconds, spaced evenly over the width; otherwise they
    // count the sound's own seconds and are placed through PixelOf.
    const double seconds = sample_at_ ? axis_seconds_ : static_cast<double>(view_end_) / rate_;
    const double step = TickStep(seconds, r.width(), 70);
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    p.setFont(small);
    p.setPen(QColor(210, 220, 215, on ? 150 : 90));
    // Example: a 0.05 s step shows 0.05 s, 0.10 s; a 0.5 s step shows 0.5 s; steps of 1 s or more
    // show whole seconds.
    const int decimals = step < 0.1 ? 2 : step < 1 ? 1 : 0;
    // Marks start at k = 1, so none is drawn at 0, and none at or past the end.
    for (int k = 1; k * step < seconds; ++k) {
      const int x = sample_at_ ? static_cast<int>(std::lround(k * step / seconds * r.width()))
                               : PixelOf(static_cast<int64_t>(std::llround(k * step * rate_)));
      p.drawLine(x, r.height() - 5, x, r.height());
      p.drawText(x + 2, r.height() - 3, QString::number(k * step, 'f', decimals) + QStringLiteral(" s"));
    }
  }

  // The cursor.
  const int cx = std::min(PixelOf(cursor_), r.width() - 1);
  // The cursor column was held to width - 1 above, because PixelOf gives width for the sound's
  // last position.
  p.setPen(QPen(on ? QColor(255, 214, 64) : QColor(160, 160, 150), 1));
  p.drawLine(cx, 0, cx, r.height());
}

void WaveformView::mousePressEvent(QMouseEvent* event) {
  // Other buttons, and presses with nothing loaded, go to QWidget.
  if (event->button() != Qt::LeftButton || !IsLoaded()) return QWidget::mousePressEvent(event);
  press_x_ = event->position().toPoint().x();
  anchor_ = SampleAt(press_x_);
  // A press collapses any earlier selection onto the pressed sample until the mouse moves.
  cursor_ = select_begin_ = select_end_ = anchor_;
  dragging_ = true;
  update();
}

void WaveformView::SelectTo(int x) {
  // Movement within kClickSlop pixels of the press counts as a click, so a slightly unsteady click
  // still cuts at the pressed sample. A drag puts the cursor at the selection's start whichever
  // way it went.
  if (std::abs(x - press_x_) <= kClickSlop) {
    cursor_ = select_begin_ = select_end_ = anchor_;
  } else {
    const int64_t here = SampleAt(x);
    select_begin_ = std::min(anchor_, here);
    select_end_ = std::max(anchor_, here);
    cursor_ = select_begin_;
  }
  update();
}

void WaveformView::mouseMoveEvent(QMouseEvent* event) {
  // With mouse tracking off, moves arrive only while a button is held; dragging_ limits them
  // further to a left press on a loaded sound.
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  SelectTo(event->position().toPoint().x());
}

void WaveformView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  SelectTo(event->position().toPoint().x());
  // Emitted once per finished press, after the final position is set.
  Q_EMIT changeMouse();
}

}  // namespace sonorith
