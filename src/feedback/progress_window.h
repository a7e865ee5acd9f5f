#pragma once
// The learner's progress, drawn: pronunciation scores of a word and of a lesson sound
// over the days (best and average per day), listening-drill accuracy per contrast, and
// how many words of the learning list come up for review on each of the next sixty
// days. The results are read off the window's thread (LoadProgress) and handed over
// whole (Show).
#include <QDialog>

#include <string>
#include <vector>

#include "feedback/drill_results.h"
#include "feedback/progress_data.h"
#include "feedback/score_history.h"

class QChartView;
class QComboBox;
class QLabel;
class QTabWidget;

namespace sonorith {

// Everything the view draws.
struct ProgressFigures {
  ScoreHistory scores;
  WordSounds sounds;
  DrillResults drill;
  std::vector<int> due_per_day;  // from today on
  long today = 0;                // whole-day number of today
  bool unreadable = false;       // a results file could not be read whole
};

// Reads the learner's results: user_folder holds the score and drill files and the
// learning list's "Sounds" folder; exercise_folder the lessons' index files.
ProgressFigures LoadProgress(const std::string& user_folder, const std::string& exercise_folder);

class ProgressWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  void Show(ProgressFigures figures);
  bool Shown() const { return shown_; }
  // Draws the chosen word's or sound's days.
  void ShowWord(const QString& word);
  void ShowSound(int index);

  QTabWidget* m_pc_progress;
  QComboBox* m_cb_word;
  QComboBox* m_cb_sound;
  QChartView* m_ch_word;
  QChartView* m_ch_sound;
  QChartView* m_ch_drill;
  QChartView* m_ch_due;
  QLabel* m_lb_summary;

 private:
  void DrawDrill();
  void DrawDue();

  ProgressFigures figures_;
  std::vector<std::string> sounds_;
  bool shown_ = false;
};

}  // namespace sonorith
