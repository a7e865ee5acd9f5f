/*
 * Owner-drawn, scrollable list widget that is itself the word-list model and paints from a
 * snapshot copy, shown_. Model reports can come from any thread and reach ModelChanged through
 * ViewBridge. ModelChanged only sets atomic flags and posts at most one queued SyncWithModel per
 * burst. On the widget's thread, SyncWithModel copies the snapshot, resizes the scroll range,
 * emits displayChanged and may scroll to the selection. Rows share one height, and the vertical
 * scroll bar counts pixels, so ItemRect, IndexAt and painting are plain arithmetic on the scroll
 * value. Mouse handlers sync first, change the model's selection, sync again and emit itemClicked.
 * Playback calls go to WordsPlayer, with a generation counter cancelling delayed restarts.
 */
#include "wordlists/words_list_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

#include "ui/qt_text.h"
#include "wordlists/list_box_thread.h"
#include "wordlists/sound_sequence.h"
#include "wordlists/words_list_drawing.h"
#include "wordlists/words_player.h"

namespace sonorith {
namespace {

// Letters start this far from the item's left edge so they do not touch the frame.
constexpr int kTextMargin = 2;
// The note after "+" is drawn this far to the left of the item's right edge.
constexpr int kNoteOffset = 30;

// The two names that mark the similar-word lists, checked both for the model's constructor
// argument and for similar_list_.
bool IsSimilarListName(const QString& name) {
  return name == QLatin1String("m_lb_similar_vwords") || name == QLatin1String("m_lb_similar_cwords");
}

}  // namespace

const char* const TWordsListBox::kListHint = "Usage: Right click on the list box to choose a display option.";

// Forwards the model's reports to the control; called on whatever thread changed the model.
class TWordsListBox::ViewBridge : public WordListView {
 public:
  // The box owns the bridge and detaches it with SetView(nullptr) in its destructor.
  explicit ViewBridge(TWordsListBox* box) : box_(box) {}
  void ItemsChanged() override { box_->ModelChanged(false); }
  // Only a selection report asks for the selected row to be scrolled into view.
  void SelectionChanged(int) override { box_->ModelChanged(true); }
  void HighlightChanged(int) override { box_->ModelChanged(false); }
  void Repaint() override { box_->ModelChanged(false); }

 private:
  TWordsListBox* box_;
};

// WordList receives false for the two similar-word lists and true for all others.
TWordsListBox::TWordsListBox(const QString& name, QWidget* parent)
    : QAbstractScrollArea(parent),
      WordList(!IsSimilarListName(name)),
      bridge_(std::make_unique<ViewBridge>(this)),
      player_(std::make_unique<WordsPlayer>(*this)),
      list_threads_(std::make_unique<ListBoxThreads>(*this)),
      sounds_(std::make_unique<SoundSequence>()) {
  setObjectName(name);
  similar_list_ = IsSimilarListName(name);
  // Lesson keys start on for every "m_lb_" list except the alphabet list.
  lesson_keys_ = name.startsWith(QLatin1String("m_lb_")) && name != QLatin1String("m_lb_alphabet");

  colors_[kNormalTextSlot] = QColor(0, 0, 0);
  colors_[kHintLettersSlot] = QColor(0, 128, 0);
  colors_[kSilentLettersSlot] = QColor(128, 128, 128);
  colors_[kPatternLettersSlot] = QColor(255, 0, 0);
  colors_[kExceptLettersSlot] = QColor(128, 0, 128);
  colors_[kHighlightSlot] = QColor(255, 255, 0);
  colors_[kSchwaLettersSlot] = QColor(0, 0, 255);
  colors_[kHiddenSlot] = QColor(192, 192, 192);

  setFocusPolicy(Qt::StrongFocus);
  // Tracking on the viewport too makes mouseMoveEvent fire without a button held, which the hint
  // needs.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(palette);
  // paintEvent fills the exposed area itself, so automatic background filling is not needed.
  viewport()->setAutoFillBackground(false);

  // The bridge is attached before the first range update. shown_ is still empty, so the range
  // stays 0 until the first sync; dirty_ starts true so the first paint takes a snapshot.
  SetView(bridge_.get());
  UpdateScrollRange();
}

TWordsListBox::~TWordsListBox() {
  // No thread may change the list (and so report to this control) once it is gone.
  list_threads_.reset();
  player_->Shutdown();
  sounds_.reset();
  SetView(nullptr);
}

// ---- Colours --------------------------------------------------------------------

void TWordsListBox::SetColor(int index, const QColor& color) {
  if (index < 0 || index >= kColorSlotCount) return;
  colors_[index] = color;
  viewport()->update();
}

// win_color is laid out as 0x00BBGGRR: 0x0000FF gives red 255, and 0x800000 gives blue 128.
void TWordsListBox::SetColor(int index, int win_color) {
  SetColor(index, QColor(win_color & 0xFF, (win_color >> 8) & 0xFF, (win_color >> 16) & 0xFF));
}

QColor TWordsListBox::GetColor(int index) const {
  if (index < 0 || index >= kColorSlotCount) return {};
  return colors_[index];
}

// ---- Model changes ----------------------------------------------------------------

void TWordsListBox::ModelChanged(bool selection_moved) {
  // Only atomics are touched here, since callers may be worker threads. posted_.exchange returns
  // the previous value, so of 100 reports before the event loop runs, only the first posts a sync.
  dirty_.store(true);
  if (selection_moved) scroll_to_selection_.store(true);
  if (!posted_.exchange(true)) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Clearing posted_ before syncing lets a report that arrives during the sync post
          // another call instead of being lost.
          posted_.store(false);
          SyncWithModel();
        },
        Qt::QueuedConnection);
  }
}

// Also called directly by mouse handlers. dirty_.exchange takes the snapshot at most once per
// batch of reports.
void TWordsListBox::SyncWithModel() {
  if (dirty_.exchange(false)) {
    shown_ = GetSnapshot();
    UpdateScrollRange();
    Q_EMIT displayChanged();
  }
  // Scrolls only after the range is updated, so ScrollToItem checks the new item count.
  if (scroll_to_selection_.exchange(false) && shown_.selected >= 0) ScrollToItem(shown_.selected);
  viewport()->update();
}

// ---- Geometry ---------------------------------------------------------------------

int TWordsListBox::MeasureItem(int /*index*/) const { return QFontMetrics(font()).height() + 1; }

// Range is total pixel height minus the viewport: 50 rows of 17 px in a 300 px viewport give
// 0..550, a page step of 300 and a single step of 17.
void TWordsListBox::UpdateScrollRange() {
  const int row = MeasureItem();
  const int total = static_cast<int>(shown_.items.size()) * row;
  const int visible = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, total - visible));
  bar->setPageStep(std::max(visible, row));
  bar->setSingleStep(row);
}

// Example: index 10, row 17, scroll 100 gives y = 70, which is negative for rows above the view.
QRect TWordsListBox::ItemRect(int index) const {
  if (index < 0 || index >= static_cast<int>(shown_.items.size())) return {};
  const int row = MeasureItem();
  return QRect(0, index * row - verticalScrollBar()->value(), viewport()->width(), row);
}

// Example: y 40, scroll 100, row 17 gives (140) / 17 = row 8. Points left or right of the
// viewport, or above it, give -1.
int TWordsListBox::IndexAt(const QPoint& point) const {
  if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width()) return -1;
  const int index = (point.y() + verticalScrollBar()->value()) / MeasureItem();
  return index < static_cast<int>(shown_.items.size()) ? index : -1;
}

// Row whose top pixel is at or above the viewport's top edge.
int TWordsListBox::TopIndex() const { return verticalScrollBar()->value() / MeasureItem(); }

// Scrolls as little as possible. With row 17, a 300 px viewport at value 0 and index 20 (top 340),
// the row's bottom of 357 exceeds 300, so the value becomes 57.
void TWordsListBox::ScrollToItem(int index) {
  if (index < 0 || index >= static_cast<int>(shown_.items.size())) return;
  const int row = MeasureItem();
  const int top = index * row;
  QScrollBar* bar = verticalScrollBar();
  if (top < bar->value())
    bar->setValue(top);
  else if (top + row > bar->value() + viewport()->height())
    bar->setValue(top + row - viewport()->height());
}

// ---- Drawing ----------------------------------------------------------------------

void TWordsListBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const {
  // One flag covers both selection and the played-word highlight. LayoutItem turns it, the search
  // mask and the pattern into colour slots, runs and a note.
  if (index < 0 || index >= static_cast<int>(shown_.items.size())) return;
  const ItemLayout layout = LayoutItem(shown_.items[index], selected || index == shown_.highlight,
                                       GetSearchMask(), GetHighlightSearchPattern());
  // A slot with no valid colour is drawn in black.
  auto color_of = [this](int slot) {
    const QColor c = GetColor(slot);
    return c.isValid() ? c : QColor(Qt::black);
  };
  const QColor background =
      layout.background == kWhiteBackground ? QColor(Qt::white) : color_of(layout.background);

  painter.save();
  // Clipping keeps a long run from painting into neighbouring rows.
  painter.setClipRect(rect);
  painter.fillRect(rect, background);
  const QFont base = font();
  const int baseline = rect.top() + QFontMetrics(base).ascent();
  int x = rect.left() + kTextMargin;
  for (const TextRun& run : layout.runs) {
    QFont run_font = base;
    run_font.setBold(run.bold);
    run_font.setUnderline(run.underline);
    painter.setFont(run_font);
    painter.setPen(color_of(run.color));
    const QFontMetrics metrics(run_font);
    const QString text = Q(run.text);
    // One character at a time, each advanced by its own width.
    for (int i = 0; i < text.size(); ++i) {
      // A surrogate pair is drawn and measured as one character. A high surrogate with nothing
      // after it is drawn alone.
      const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString character = text.mid(i, length);
      painter.drawText(QPoint(x, baseline), character);
      x += metrics.horizontalAdvance(character);
      i += length - 1;
    }
  }
  if (!layout.note.empty()) {
    painter.setFont(base);
    painter.setPen(color_of(kNormalTextSlot));
    // The note sits at a fixed distance from the right edge, independent of where the runs ended.
    painter.drawText(QPoint(rect.left() + rect.width() - kNoteOffset, baseline), Q(layout.note));
  }
  // Only while the list has focus; the focus handlers repaint so the frame appears and disappears.
  if (selected && hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect;
    option.backgroundColor = background;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  painter.restore();
}

void TWordsListBox::paintEvent(QPaintEvent* event) {
  // Draw what the model holds now; the queued sync follows up with the scroll range.
  if (dirty_.load()) shown_ = GetSnapshot();
  QPainter painter(viewport());
  // Filling the whole exposed rectangle first blanks an empty list and the space below the last
  // row.
  painter.fillRect(event->rect(), Qt::white);
  const int count = static_cast<int>(shown_.items.size());
  if (count == 0) return;
  const int row = MeasureItem();
  const int offset = verticalScrollBar()->value();
  // Example: exposed rows 0..299, offset 100, row 17 gives rows 5 through 399 / 17 = 23.
  const int first = std::max(0, (event->rect().top() + offset) / row);
  const int last = std::min(count - 1, (event->rect().bottom() + offset) / row);
  for (int i = first; i <= last; ++i) {
    const QRect rect(0, i * row - offset, viewport()->width(), row);
    // The selected look comes from marked only, through binary_search, which needs marked in
    // ascending order.
    DrawItem(painter, i, rect, std::binary_search(shown_.marked.begin(), shown_.marked.end(), i));
  }
}

// ---- Events -------------------------------------------------------------------------

void TWordsListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void TWordsListBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // A font change changes row height, so both range and drawing must be redone.
  if (event->type() == QEvent::FontChange) {
    UpdateScrollRange();
    viewport()->update();
  }
}

void TWordsListBox::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void TWordsListBox::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// Pixels are not shifted; every row is redrawn from the new scroll value.
void TWordsListBox::scrollContentsBy(int /*dx*/, int /*dy*/) { viewport()->update(); }

void TWordsListBox::mousePressEvent(QMouseEvent* event) {
  // Syncing first makes IndexAt and the selection work on the items the model holds now. Any
  // button takes focus.
  SyncWithModel();
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const int index = IndexAt(event->position().toPoint());
  // Ctrl or Shift changes the selection only when multi-select is on; otherwise the click selects
  // just that row. A click below the last row is accepted but changes nothing.
  if (index >= 0 && GetMultiSelect() && (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
    ExtendSelection(index, event->modifiers() & Qt::ShiftModifier);
  } else if (index >= 0) {
    SelectAndReport(index);
  }
  event->accept();
}

void TWordsListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  SyncWithModel();
  const int index = IndexAt(event->position().toPoint());
  if (index >= 0) Q_EMIT itemDoubleClicked(index);
  event->accept();
}

void TWordsListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    event->accept();  // the press already selected
  else
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TWordsListBox::mouseMoveEvent(QMouseEvent* event) {
  // An empty string for an empty list lets the receiver clear the hint.
  Q_EMIT mouseMoveHint(ItemCount() > 0 ? QString::fromLatin1(kListHint) : QString());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void TWordsListBox::contextMenuEvent(QContextMenuEvent* event) {
  OnShowMenu(event->globalPos());
  event->accept();
}

// Example: selected 3, Shift+click 7 marks rows 3 through 7 and moves the current row to 7.
// Ctrl+click, or Shift with no selection, toggles one row. The second sync reads the model's
// result without waiting for the queued one.
void TWordsListBox::ExtendSelection(int index, bool range) {
  SyncWithModel();
  const int from = shown_.selected;
  if (range && from >= 0) {
    for (int i = std::min(from, index); i <= std::max(from, index); ++i) SetItemSelected(i, true);
  } else {
    SetItemSelected(index, !IsItemSelected(index));
  }
  SetItemIndex(index);
  SyncWithModel();
  if (shown_.selected >= 0) Q_EMIT itemClicked(shown_.selected);
}

// itemClicked carries the model's resulting selection, read back after the synchronous sync, and
// is not sent when it is -1.
void TWordsListBox::SelectAndReport(int index) {
  SetSelectedIndex(index);
  SyncWithModel();
  ScrollToItem(shown_.selected);
  if (shown_.selected >= 0) Q_EMIT itemClicked(shown_.selected);
}

// ---- Automatic play ---------------------------------------------------------------

void TWordsListBox::StartPlayingWords(int type) {
  // Every start or stop bumps the generation, which voids any restart timer still pending.
  ++restart_generation_;
  player_->StartPlayingWords(type);
}

void TWordsListBox::PlayWordsAutomatically(int type) {
  ++restart_generation_;
  player_->PlayWordsAutomatically(type);
}

void TWordsListBox::StopPlayingWords() {
  ++restart_generation_;
  player_->StopPlayingWords();
  sounds_->Stop();  // and what is left of the list's own sounds
}

// Example: the timer captures generation 4; a stop in the meantime makes it 5, so the timer does
// nothing. The timer is bound to this, so it is dropped if the box is destroyed.
void TWordsListBox::RestartPlayingWords(int type) {
  if (!IsPlayingWords()) {
    StartPlayingWords(type);
    return;
  }
  StopPlayingWords();
  const unsigned generation = restart_generation_;
  QTimer::singleShot(1000, this, [this, generation, type] {
    if (generation == restart_generation_) StartPlayingWords(type);
  });
}

// The rest simply forward to the WordsPlayer owned by the box.
bool TWordsListBox::IsPlayingWords() const { return player_->IsPlayingWords(); }
int TWordsListBox::GetPlayType() const { return player_->GetPlayType(); }
void TWordsListBox::SetNumRepeating(int times) { player_->SetNumRepeating(times); }
int TWordsListBox::GetNumRepeating() const { return player_->GetNumRepeating(); }
void TWordsListBox::SetNumSoundRepeating(int times) { player_->SetNumSoundRepeating(times); }
int TWordsListBox::GetNumSoundRepeating() const { return player_->GetNumSoundRepeating(); }
void TWordsListBox::SetInterval(int seconds) { player_->SetInterval(seconds); }
int TWordsListBox::GetInterval() const { return player_->GetInterval(); }
void TWordsListBox::SetPlayingWordsRandomly(bool on) { player_->SetPlayingWordsRandomly(on); }
void TWordsListBox::SetPlayParts(bool on) { player_->SetPlayParts(on); }
bool TWordsListBox::GetPlayParts() const { return player_->GetPlayParts(); }
bool TWordsListBox::PlayVowelConsonant() const { return player_->PlayVowelConsonant(); }
void TWordsListBox::PlayParts(const std::string& entry) { player_->PlayParts(entry); }

// ---- Filling in the background ------------------------------------------------------

void TWordsListBox::StartListBoxThread(const std::string& text, const std::string& index_file,
                                       bool list_directory, bool alphabet, bool grouped) {
  // Forwards to ListBoxThreads, which the destructor resets first.
  list_threads_->Start(text, index_file, list_directory, alphabet, grouped);
}

void TWordsListBox::HaltListBoxThread() { list_threads_->Halt(); }
void TWordsListBox::WaitForListBoxThread() { list_threads_->Wait(); }

}  // namespace sonorith
