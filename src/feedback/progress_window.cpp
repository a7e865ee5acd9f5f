/*
 * Builds the progress dialog's four chart tabs and fills them from a ProgressFigures. LoadProgress
 * gathers all the figures without touching any widget. Show then stores them, refills both combo
 * boxes and draws every chart. After that, a combo change redraws only the word or the sound
 * chart, through ShowWord or ShowSound. Every drawing starts with Cleared, so each chart view
 * keeps one QChart whose series and axes are replaced on each redraw.
 */
#include "feedback/progress_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "feedback/score_label.h"
#include "utils/file_names.h"
#include "wordlists/date_time.h"

namespace sonorith {
namespace {

// The length of the due-review window. It is used both when counting due words in LoadProgress and
// for the x range in DrawDue, so the two always agree.
constexpr int kDueDays = 60;

// Strings from the data layer are read as UTF-8, which the IPA symbols in SoundLabel's text need.
QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// The object name lets the chart be found by name. Animation is off so that a redraw shows the new
// data at once.
QChartView* NewChartView(const char* name, QWidget* parent) {
  auto* view = new QChartView(new QChart, parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(560, 320);
  view->chart()->setAnimationOptions(QChart::NoAnimation);
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  return view;
}

// Replaces a chart's series and axes.
QChart* Cleared(QChartView* view, const QString& title) {
  // removeAllSeries deletes the series, but removeAxis only detaches an axis and hands it back.
  // The axes are therefore deleted here; otherwise every redraw would leave the old axes behind.
  QChart* chart = view->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setTitle(title);
  return chart;
}

// Each day is placed at its noon, so its point sits in the middle of its date on the time axis.
QDateTime Noon(const std::string& day) {
  return QDateTime(QDate::fromString(Q(day), Qt::ISODate), QTime(12, 0));
}

// Best and average score per day, over the days.
void DrawDays(QChartView* view, const QString& title, const std::vector<DayScore>& days) {
  // With no days, the chart keeps no series or axes, and only the title says why.
  QChart* chart = Cleared(view, title);
  if (days.empty()) {
    chart->setTitle(title + QStringLiteral(" \u2013 no scores yet"));
    return;
  }
  auto* best = new QLineSeries;
  best->setName(QStringLiteral("Best of the day"));
  auto* mean = new QLineSeries;
  mean->setName(QStringLiteral("Average of the day"));
  for (const DayScore& day : days) {
    // The x value is in milliseconds since the epoch, the unit a QDateTimeAxis reads from line
    // series.
    const qreal x = static_cast<qreal>(Noon(day.day).toMSecsSinceEpoch());
    best->append(x, day.best);
    mean->append(x, day.mean);
  }
  best->setPen(QPen(ScoreColour(90), 3));
  mean->setPen(QPen(QColor(90, 130, 200), 2, Qt::DashLine));
  for (QLineSeries* series : {best, mean}) {
    series->setPointsVisible(true);
    chart->addSeries(series);
  }
  auto* x = new QDateTimeAxis;
  x->setFormat(QStringLiteral("d MMM"));
  // One day of margin on each side keeps the end points off the chart's edge. A single day spans 2
  // days and gets clamp(3, 3, 8) = 3 ticks. Days nine days apart span 11 days, which would give 12
  // ticks, so the count is capped at 8.
  QDateTime first = Noon(days.front().day).addDays(-1), last = Noon(days.back().day).addDays(1);
  x->setRange(first, last);
  x->setTickCount(std::clamp(static_cast<int>(first.daysTo(last)) + 1, 3, 8));
  x->setTitleText(QStringLiteral("Day"));
  auto* y = new QValueAxis;
  // Scores run from 0 to 100, so the range is fixed and different words compare at a glance. Six
  // ticks put a mark every 20.
  y->setRange(0, 100);
  y->setTickCount(6);
  y->setLabelFormat(QStringLiteral("%d"));
  y->setTitleText(QStringLiteral("Score"));
  // The axes are added to the chart before the series are attached, because attachAxis needs an
  // axis the chart already holds.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* series : {best, mean}) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
}

}  // namespace

// Both results files are always read. The drill load sits on the left of ||, so a failed score
// load does not skip it, and unreadable ends true if either load fails. The learning list is the
// "Sounds" folder under user_folder, and due words are counted for kDueDays days from today.
ProgressFigures LoadProgress(const std::string& user_folder, const std::string& exercise_folder) {
  ProgressFigures figures;
  figures.unreadable = !ScoreHistory::Load(ScoreHistoryPath(user_folder), figures.scores);
  figures.unreadable =
      !DrillResults::Load(DrillResultsPath(user_folder), figures.drill) || figures.unreadable;
  figures.sounds = WordSoundsOfExercise(exercise_folder);
  figures.today = WholeDays(DateTimeFromTime(NowTime()));
  figures.due_per_day =
      WordsDuePerDay(LearningListAddedDays(JoinPath(user_folder, "Sounds")), figures.today, kDueDays);
  return figures;
}

// Widgets get object names that match their members, so they can be looked up by name. The combos
// start empty, and nothing is drawn until Show.
ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("m_fm_progress"));
  setWindowTitle(QStringLiteral("Your progress"));
  auto* layout = new QVBoxLayout(this);
  m_lb_summary = new QLabel(QStringLiteral("Reading your results\u2026"), this);
  m_lb_summary->setObjectName(QStringLiteral("m_lb_summary"));
  layout->addWidget(m_lb_summary);
  m_pc_progress = new QTabWidget(this);
  m_pc_progress->setObjectName(QStringLiteral("m_pc_progress"));
  layout->addWidget(m_pc_progress, 1);

  auto* words = new QWidget(m_pc_progress);
  auto* words_layout = new QVBoxLayout(words);
  auto* word_row = new QHBoxLayout;
  word_row->addWidget(new QLabel(QStringLiteral("Word:"), words));
  m_cb_word = new QComboBox(words);
  m_cb_word->setObjectName(QStringLiteral("m_cb_word"));
  m_cb_word->setMinimumWidth(180);
  word_row->addWidget(m_cb_word);
  word_row->addStretch();
  words_layout->addLayout(word_row);
  m_ch_word = NewChartView("m_ch_word", words);
  words_layout->addWidget(m_ch_word, 1);
  m_pc_progress->addTab(words, QStringLiteral("Words"));

  auto* sounds = new QWidget(m_pc_progress);
  auto* sounds_layout = new QVBoxLayout(sounds);
  auto* sound_row = new QHBoxLayout;
  sound_row->addWidget(new QLabel(QStringLiteral("Sound:"), sounds));
  m_cb_sound = new QComboBox(sounds);
  m_cb_sound->setObjectName(QStringLiteral("m_cb_sound"));
  m_cb_sound->setMinimumWidth(180);
  sound_row->addWidget(m_cb_sound);
  sound_row->addStretch();
  sounds_layout->addLayout(sound_row);
  m_ch_sound = NewChartView("m_ch_sound", sounds);
  sounds_layout->addWidget(m_ch_sound, 1);
  m_pc_progress->addTab(sounds, QStringLiteral("Sounds"));

  m_ch_drill = NewChartView("m_ch_drill", m_pc_progress);
  m_pc_progress->addTab(m_ch_drill, QStringLiteral("Listening"));
  m_ch_due = NewChartView("m_ch_due", m_pc_progress);
  m_pc_progress->addTab(m_ch_due, QStringLiteral("Reviews due"));

  // The word combo is followed by its text, which is the word itself. The sound combo is followed
  // by its index, because it shows SoundLabel text and sounds_ maps the index back to the sound
  // key.
  connect(m_cb_word, &QComboBox::currentTextChanged, this, &ProgressWindow::ShowWord);
  connect(m_cb_sound, &QComboBox::currentIndexChanged, this, &ProgressWindow::ShowSound);
  resize(820, 560);
}

// The figures are taken by value and moved in. sounds_ must be set before the sound combo is
// refilled, because ShowSound indexes it.
void ProgressWindow::Show(ProgressFigures figures) {
  figures_ = std::move(figures);
  shown_ = true;
  const std::vector<std::string> words = ScoredWords(figures_.scores);
  sounds_ = ScoredSounds(figures_.scores, figures_.sounds);
  long attempts = 0;
  // The count in the summary is the sum of attempts over every history entry.
  for (const WordDayScores& entry : figures_.scores.entries()) attempts += entry.attempts;
  QString summary = words.empty() ? QStringLiteral(
                                        "No pronunciation scores yet: record a word (F2, F3) or "
                                        "practise it with F9 to see your progress here.")
                                  : QStringLiteral("%1 words practised, %2 recordings scored.")
                                        .arg(static_cast<int>(words.size()))
                                        .arg(attempts);
  if (figures_.unreadable) summary += QStringLiteral(" Some of your results could not be read.");
  m_lb_summary->setText(summary);

  // Signals are blocked while the combos are refilled, so clear and addItem do not start a draw
  // for every item. One explicit ShowWord and one ShowSound then follow with the final selection,
  // which is the first item or none.
  m_cb_word->blockSignals(true);
  m_cb_word->clear();
  for (const std::string& word : words) m_cb_word->addItem(Q(word));
  m_cb_word->blockSignals(false);
  m_cb_sound->blockSignals(true);
  m_cb_sound->clear();
  for (const std::string& sound : sounds_) m_cb_sound->addItem(Q(SoundLabel(sound)));
  m_cb_sound->blockSignals(false);
  ShowWord(m_cb_word->currentText());
  ShowSound(m_cb_sound->currentIndex());
  DrawDrill();
  DrawDue();
}

// An empty text, as when no word is scored, draws the empty "Scores" chart without any history
// lookup.
void ProgressWindow::ShowWord(const QString& word) {
  DrawDays(m_ch_word, word.isEmpty() ? QStringLiteral("Scores") : QStringLiteral("Your \"%1\"").arg(word),
           word.isEmpty() ? std::vector<DayScore>{} : WordProgress(figures_.scores, word.toStdString()));
}

void ProgressWindow::ShowSound(int index) {
  // The combo reports −1 when it is empty, which ends here and draws the empty chart.
  if (index < 0 || index >= static_cast<int>(sounds_.size())) {
    DrawDays(m_ch_sound, QStringLiteral("Scores per sound"), {});
    return;
  }
  const std::string& sound = sounds_[static_cast<size_t>(index)];
  DrawDays(m_ch_sound, QStringLiteral("Words with %1").arg(Q(SoundLabel(sound))),
           SoundProgress(figures_.scores, figures_.sounds, sound));
}

void ProgressWindow::DrawDrill() {
  QChart* chart = Cleared(m_ch_drill, QStringLiteral("Listening drill: right answers per word pair"));
  std::vector<ContrastAccuracy> pairs = DrillAccuracy(figures_.drill);
  if (pairs.empty()) {
    chart->setTitle(chart->title() + QStringLiteral(" \u2013 no answers yet"));
    return;
  }
  // DrillAccuracy puts the least accurate pairs first, so keeping the first 12 keeps the hardest.
  if (pairs.size() > 12) pairs.resize(12);   // the least accurate ones
  // The category axis of a horizontal bar chart puts its first category at the bottom, so
  // reversing the list puts the hardest pair on top.
  std::reverse(pairs.begin(), pairs.end());  // the hardest at the top
  auto* set = new QBarSet(QStringLiteral("Right answers (%)"));
  set->setColor(QColor(90, 130, 200));
  QStringList categories;
  for (const ContrastAccuracy& pair : pairs) {
    *set << 100.0 * pair.Share();
    // A pair answered right 7 times out of 10 gets a bar at 70 labelled "a / b (7 of 10)".
    categories << QStringLiteral("%1 / %2 (%3 of %4)")
                      .arg(Q(pair.first), Q(pair.second))
                      .arg(pair.right)
                      .arg(pair.Answers());
  }
  auto* series = new QHorizontalBarSeries;
  series->append(set);
  series->setLabelsVisible(true);
  series->setLabelsFormat(QStringLiteral("@value %"));
  // The label shows the bar's value with at most 3 digits, such as "66.7 %".
  series->setLabelsPrecision(3);
  chart->addSeries(series);
  auto* y = new QBarCategoryAxis;
  y->append(categories);
  auto* x = new QValueAxis;
  x->setRange(0, 100);
  x->setLabelFormat(QStringLiteral("%d%"));
  chart->addAxis(y, Qt::AlignLeft);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(y);
  series->attachAxis(x);
  // The legend is hidden because there is only one set, and the title already says what it is.
  chart->legend()->setVisible(false);
}

// The bars are drawn even when no word is due, so the axes stay in place and only the title
// changes.
void ProgressWindow::DrawDue() {
  QChart* chart =
      Cleared(m_ch_due, QStringLiteral("Learning list: words due for review, next %1 days").arg(kDueDays));
  auto* set = new QBarSet(QStringLiteral("Words due"));
  set->setColor(QColor(46, 160, 67));
  int most = 0, total = 0;
  for (int due : figures_.due_per_day) {
    *set << due;
    most = std::max(most, due);
    total += due;
  }
  // This date is used only in the axis title. The counts were computed in LoadProgress against
  // figures_.today.
  const QDate today = QDateTime::fromSecsSinceEpoch(NowTime()).date();
  if (total == 0)
    chart->setTitle(chart->title() + QStringLiteral(" \u2013 none: add words to your learning list"));
  auto* series = new QBarSeries;
  series->append(set);
  series->setBarWidth(0.8);
  chart->addSeries(series);
  // Days from today along the bottom, a mark every week.
  auto* x = new QValueAxis;
  // Bar i sits at x = i, so a range from −0.5 to 59.5 shows all 60 bars in full, with a tick every
  // 7 days counted from day 0.
  x->setRange(-0.5, kDueDays - 0.5);
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(7);
  x->setLabelFormat(QStringLiteral("%d"));
  x->setTitleText(QStringLiteral("Days from today (%1)").arg(today.toString(QStringLiteral("d MMM"))));
  auto* y = new QValueAxis;
  // Whole words on the left, at most about eight marks.
  const int step = (std::max(4, most + 1) + 7) / 8;
  // The step is the top value (at least 4) divided by 8 and rounded up, and the range is rounded
  // up to a multiple of the step. For example, most = 20 gives a top of 21, a step of (21 + 7) / 8
  // = 3 and a range of 0–21. most = 0 gives 0–4 in steps of 1.
  y->setRange(0, (std::max(4, most + 1) + step - 1) / step * step);
  y->setTickType(QValueAxis::TicksDynamic);
  y->setTickAnchor(0);
  y->setTickInterval(step);
  y->setLabelFormat(QStringLiteral("%d"));
  y->setTitleText(QStringLiteral("Words"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  chart->legend()->setVisible(false);
}

}  // namespace sonorith
