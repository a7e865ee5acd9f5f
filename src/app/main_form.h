#pragma once
// The main window: owns every long-lived object of the program for the life of
// the process (content, word lists, settings and user state, web panes, the help
// window). Its implementation is split by area over main_form_*.cpp.
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/installation_paths.h"
#include "app/key_preview.h"
#include "app/page_switching.h"
#include "app/sound_directory_scanner.h"
#include "app/transcription_map.h"
#include "app/user_info.h"
#include "app/user_registry.h"
#include "app/user_settings.h"
#include "audio/diagram_parts.h"
#include "audio/play_thread.h"
#include "audio/voice_recorder.h"
#include "classroom/teacher_roster.h"
#include "content/lesson_slots.h"
#include "content/rule_keys.h"
#include "records/learning_list.h"
#include "records/reading_notes.h"
#include "ui/save_failure_notice.h"
#include "web/command_protocol.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTemporaryDir;
class QTextBrowser;
class QTimer;
class QUrl;
class QToolBar;
class QToolButton;

namespace sonorith {

class BackgroundQueue;
class ClassroomClient;
class ClassroomServer;
class ContentTables;
class MainFormObserver;
class SoundDownloads;
class TCppWebBrowser;
class TRichView;
class TRVStyle;
class WordsListObserver;
class TColorButton;
class TClickableLabel;
class TLegendForm;
class TWordsListBox;
class TXiPanel;
class TRealAudio;
class TUpDown;
struct MediaLocation;
struct PlayerSteps;
class THeaderControl;
class WaveformView;
class ScoreLabel;
class LevelMeter;
class ListeningDrillWindow;
class ProgressWindow;
class PracticeLoop;
struct Feedback;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // exe_dir: the installation folder, which also takes the learner's files;
  // program_path: the program file (for autostart).
  TMainForm(const std::string& exe_dir, const std::string& program_path, QWidget* parent = nullptr);
  // paths: the installation read from and the data folder the learner's files go to.
  TMainForm(const InstallationPaths& paths, const std::string& program_path, QWidget* parent = nullptr);
  ~TMainForm() override;

  std::string GetExeDirectory() const { return m_exe_directory; }
  // Where each file lives: the installation (m_exe_directory) is read from, the
  // learner's files go below the data folder.
  const InstallationPaths& Paths() const { return paths_; }
  // The learner's folder: <data folder>/<user>.
  std::string UserDirectory() const { return paths_.UserFolder(m_user_name); }
  // Replaces where the login name and autostart entry live (tests use a temporary folder).
  void SetRegistry(const UserRegistry& registry) { registry_ = registry; }
  // Replaces the file system the sound folders are listed from (tests: a slow or
  // counting one); before the first activation.
  void SetSoundDisk(std::unique_ptr<SoundDirectoryScanner::Disk> disk);
  // Builds the sound directories off the window's thread; null before the first request.
  SoundDirectoryScanner* SoundScanner() const { return sound_scanner_.get(); }
  // Waits until the sound folders asked for so far have been handed to the lists, and
  // the search they start again has listed (tests).
  void WaitForSoundDirectories();

  // ---- data model ------------------------------------------------------------
  std::string m_exe_directory;
  std::string m_user_name;
  std::string m_exercise_name;
  int m_exercise_index = 0;
  std::vector<std::string> m_exercise_names;
  std::string m_word_list_file;
  std::vector<std::string> m_restricted_words;
  bool m_first_activation = true;
  bool m_closing = false;
  bool m_apa_mode = false;
  bool m_run_at_startup = true;
  bool m_show_assistant = true;
  int m_tip_number = 0;
  TLegendForm* m_legend_form = nullptr;
  int m_legend_left = 0;
  int m_legend_top = 0;
  std::map<std::string, std::string> m_student_mistakes;
  TranscriptionMap m_ipa_map;
  TranscriptionMap m_apa_map;
  std::vector<std::string> m_command_words;
  std::array<TXiPanel*, 21> m_vowel_panels{};
  std::array<TXiPanel*, 24> m_consonant_panels{};
  std::array<TXiPanel*, 26> m_letter_panels{};
  std::array<QCheckBox*, 7> m_mistake_boxes{};
  std::string m_site_root;
  std::string m_skin_file;  // the skin in use; empty until one is loaded

  // ---- window frame ----------------------------------------------------------
  QToolBar* m_tb_web_site_guider;
  QToolButton* m_sb_top_pane;  // first button of the site guider: minimise/maximise the lesson pane
  QLabel* m_pl_current_word;
  QToolButton* m_sb_edit_script;  // opens the transcription editor for the current word
  QLineEdit* m_ed_word;
  QToolButton* m_sb_say_the_word;
  QSpinBox* m_ud_repetition;
  QSpinBox* m_ud_vowel_repetition;
  QSpinBox* m_ud_interval;
  QToolButton* m_sb_stop_playing_sounds;
  QToolButton* m_sb_record;
  QToolButton* m_sb_stop;
  QToolButton* m_sb_play;
  QCheckBox* m_cb_show_saving_dialog;
  QCheckBox* m_cb_play_parts;
  QCheckBox* m_cb_mute_sounds;
  QCheckBox* m_cb_APA;
  QSplitter* m_sp_top_down;
  QWidget* m_pl_main;
  QTabWidget* MainPageControl;

  // ---- Alphabet page ---------------------------------------------------------
  QWidget* m_tb_alphabets;
  QWidget* m_pl_alpha_tip;
  TRichView* m_rv_alphabet;
  QWidget* m_pl_alpha_words;
  TWordsListBox* m_lb_alphabet;

  // ---- Vowels && Diphthongs page ---------------------------------------------
  QWidget* m_tb_vowels;
  QLabel* m_pl_vowel;
  TClickableLabel* m_pl_vowel_1;
  TClickableLabel* m_pl_vowel_2;
  TWordsListBox* m_lb_vwords_1;
  TWordsListBox* m_lb_vwords_2;
  TWordsListBox* m_lb_similar_vwords;
  QToolButton* m_sb_pre_vowel_1;
  QToolButton* m_sb_nxt_vowel_1;
  QToolButton* m_sb_pre_vowel_2;
  QToolButton* m_sb_nxt_vowel_2;
  QPushButton* m_btn_pick_vowel_word;

  // ---- Consonants page -------------------------------------------------------
  QWidget* m_tb_consonants;
  QLabel* m_pl_consonant;
  TClickableLabel* m_pl_consonant_1;
  TClickableLabel* m_pl_consonant_2;
  TWordsListBox* m_lb_cwords_1;
  TWordsListBox* m_lb_cwords_2;
  TWordsListBox* m_lb_similar_cwords;
  QToolButton* m_sb_pre_consonant_1;
  QToolButton* m_sb_nxt_consonant_1;
  QToolButton* m_sb_pre_consonant_2;
  QToolButton* m_sb_nxt_consonant_2;
  QPushButton* m_btn_pick_consonant_word;

  // ---- Rules page ------------------------------------------------------------
  QWidget* m_tb_simple_rules;
  QComboBox* m_cb_silent_letter;
  QComboBox* m_cb_double_letter;
  QComboBox* m_cb_two_vowel;
  QComboBox* m_cb_end_D_or_S;
  QComboBox* m_cb_special_sound;
  TWordsListBox* m_lb_silent_letter;
  TWordsListBox* m_lb_double_letter;
  TWordsListBox* m_lb_two_vowel;
  TWordsListBox* m_lb_end_D_or_S;
  TWordsListBox* m_lb_special_sound;
  QToolButton* m_sb_pre_silent;
  QToolButton* m_sb_nxt_silent;
  QToolButton* m_sb_pre_double;
  QToolButton* m_sb_nxt_double;
  QToolButton* m_sb_pre_two_vowel;
  QToolButton* m_sb_nxt_two_vowel;
  QToolButton* m_sb_pre_ending;
  QToolButton* m_sb_nxt_ending;

  // ---- Find page -------------------------------------------------------------
  QWidget* m_tb_find;
  TWordsListBox* m_lwb_all_words;
  TWordsListBox* m_lwb_selected_words;
  QLineEdit* m_ed_words_pattern;
  QToolButton* m_sb_search_by_pattern;
  QComboBox* m_cb_date_range;
  QDateEdit* m_start_date;
  QDateEdit* m_end_date;
  QCheckBox* m_cb_selected_words_only;

  // ==== The learner's records: learning list, review list, reading notes and the
  // Find page (main_form_learning.cpp, main_form_find.cpp, main_form_records_layout.cpp).
  QToolButton* m_btn_play_1;
  QToolButton* m_btn_stop_1;
  QToolButton* m_sb_copy_files;
  QToolButton* m_sb_delete_selected_words;
  QToolButton* m_sb_compare_words;
  QToolButton* m_btn_play_2;
  QToolButton* m_btn_stop_2;
  QRadioButton* m_rb_date_range;
  QRadioButton* m_rd_specific_dates;
  QPushButton* m_btn_save_sound_names;
  QPushButton* m_btn_edit_learning_list;
  QToolButton* m_sb_add_the_word;
  QToolButton* m_sb_add_the_word_2;
  QToolButton* m_sb_add_the_word_3;
  QToolButton* m_sb_remove_the_word;
  QToolButton* m_sb_remove_the_word_3;
  QLabel* m_lbl_add_info;
  QLabel* m_st_phonetic_alphabet;
  QToolButton* m_btn_play_3;
  QToolButton* m_btn_stop_3;
  QToolButton* SpeedButton4;
  QToolButton* m_sb_pre_date;
  QToolButton* m_sb_nxt_date;
  QMenu* m_pm_say_the_word;
  QAction* Sayit1;
  QAction* Sayitandaddit1;

  // Learning list and review list (main_form_learning.cpp).
  bool AddWordFileToLearningList(const std::string& name);
  void RefreshLearningLists(std::function<void()> then = {});
  void UpdateLearningStatus();
  void SaveReadingNote();
  void m_sb_add_the_wordClick(std::function<void()> then = {});
  void m_sb_remove_the_wordClick();
  void SelectedWordsClick();
  void SelectedWordsDblClick();
  void DeleteSelectedWordsOnClick();
  void Play2Click();
  void Stop2Click();
  void m_lwb_review_wordsClick();
  void Play3Click();
  void Stop3Click();
  // A list's play button gives way to its stop button while the list plays, and back.
  void StartListPlay(TWordsListBox* list, QWidget* play, QWidget* stop);
  void StopListPlay(TWordsListBox* list, QWidget* play, QWidget* stop);
  void m_cb_date_rangeChange();
  void m_rb_date_rangeClick();
  void m_cb_review_wordsChange();
  void m_rd_specific_datesClick();
  void m_start_dateChange();
  void m_end_dateCloseUp();
  void m_btn_save_sound_namesClick();
  void m_btn_edit_learning_listClick();
  void m_date_reading_noteChange();
  void m_sb_pre_dateClick();
  void m_sb_nxt_dateClick();
  void m_memo_readingExit();
  // Keys of the learning and review lists, and of the search results; true when used.
  bool m_lwb_selected_wordsKeyDown(TWordsListBox* list, int key, Qt::KeyboardModifiers modifiers);
  bool m_lwb_all_wordsKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Find page (main_form_find.cpp).
  void OnSearchWordsClick(std::function<void()> then = {});
  void AllWordOnClick();
  void AllWordDblClick();
  void Play1Click();
  void Stop1Click();
  void CopyFileOnClick();
  void CompareWordsOnClick();
  void SelectedWordOnlyOnClick();
  void m_ed_wordKeyUp(int key);
  void m_sb_say_the_wordClick(std::function<void()> then = {});
  void Sayitandaddit1Click();
  // Waits until the learner's lists are listed and their follow-up work is done.
  void WaitForLearnerRecords();
  bool DownloadTipShown() const { return download_tip_on_; }

 private:
  QWidget* BuildReviewPanel(QWidget* parent);
  void AddLearningStatusControls(QToolBar* bar);
  void ConnectLearnerRecords();
  // At the end of the start-up: the learner's lists, and the note of the day shown.
  void StartLearnerRecords();
  std::string LearningDirectory() const;
  void ApplyDateRangeLabel(TWordsListBox* list, const QString& label);
  void OpenReadingNote();
  void ResumeStudyPlayer();
  void LearnWordsAboveOnlyFollowsSoundBoxes();
  void SetCurrentWord(const std::string& word);
  std::unique_ptr<BackgroundQueue> records_jobs_;
  ReadingNoteBook reading_notes_;
  bool download_tip_on_ = true;

 public:
  // ==== end of the learner's records

  // ---- Settings page ---------------------------------------------------------
  QWidget* m_tb_settings;
  TColorButton* m_btn_selected_letters;
  TColorButton* m_btn_unselected_letters;
  TColorButton* m_btn_titles;
  TColorButton* m_btn_comments;
  TColorButton* m_btn_key_words;
  TColorButton* m_btn_sample_words;
  TColorButton* m_btn_hover_color;
  TColorButton* m_btn_letters;
  TColorButton* m_btn_schwa_letters;
  TColorButton* m_btn_silent_letters;
  TColorButton* m_btn_pattern_letters;
  TColorButton* m_btn_except_letters;
  TColorButton* m_btn_hint_letters;
  TColorButton* m_btn_highlight_color;
  TColorButton* m_btn_hidden_color;
  QPushButton* m_btn_default_settings;
  QListWidget* m_lb_skin_data;
  QPushButton* m_btn_change_skin;
  QCheckBox* m_cb_sound_1;
  QCheckBox* m_cb_sound_2;
  QLineEdit* m_ed_sec_sound_dir_1;
  QLineEdit* m_ed_sec_sound_dir_2;
  QToolButton* m_sb_find_sound_1;
  QToolButton* m_sb_find_sound_2;
  QToolButton* m_sb_browse_sound_1;
  QToolButton* m_sb_browse_sound_2;
  QSpinBox* m_ud_word_max;
  QSpinBox* m_ud_word_min;
  QSpinBox* m_ud_font_size;
  QCheckBox* m_cb_display_tips;
  QCheckBox* m_cb_display_hidden_words;
  QCheckBox* m_cb_display_legends;

  // ---- About page ------------------------------------------------------------
  QWidget* m_tb_about;
  TRichView* m_rv_about;

  // ---- extras pane and phonetic side panel ----------------------------------
  QTabWidget* m_pc_extras;
  QWidget* m_ts_tip;
  QWidget* m_ts_mistakes;
  QWidget* m_ts_list_menu;
  QLabel* m_pl_tip;
  TRichView* m_rv_tip;
  QComboBox* m_cb_mistake;
  TClickableLabel* m_pl_lable_IPA;
  QLabel* m_pl_IPA_pronunciation;

  // ==== Mistakes editor and playlist export (main_form_mistakes.cpp, main_form_export.cpp)
  QCheckBox* m_cb_edit_mistakes;
  QWidget* m_pl_mistakes;  // the seven boxes and the comment, enabled while editing
  QPlainTextEdit* m_mm_mistake;
  QToolButton* SpeedButton1;  // the hidden export button of the web toolbar

  // Stores the record of the boxes and the memo for the word the editor shows
  // and rewrites the file of the role.
  void SaveMistakes();
  // Shows the word's record; from the search results, the word is also selected
  // (alone) in the learning list.
  void ShowWordMistakes(TWordsListBox* list, const std::string& word);
  // Shows the record of the word (a file name such as cat.wav stands for cat).
  void LoadMistakeControls(const std::string& word);
  void m_cb_mistakeChange();
  void m_cb_edit_mistakesClick();
  void m_cb_mistakesClick();
  // A digit 1 to 7 pressed in a word list while "Edit Mistakes" is checked:
  // shows the record of the list's item and inverts that kind of mistake, once.
  // True when the key was used.
  bool OnMistakeDigitKey(TWordsListBox* list, int digit);
  // A teacher's record of a word arrived (the command "mistakes_edited_by_teacher").
  void ApplyTeacherMistakes(const std::string& word, const std::string& mistake_text);
  // Exports the active list as "sample.xml" in the current folder.
  void SpeedButton1Click();
  // Exports the list to a file the learner chooses ("Export as Playlist...").
  void ExportPlaylistAs(TWordsListBox* list);
  // Exports the list to path; an error message and false when it cannot be written.
  bool ExportPlaylist(TWordsListBox* list, const std::string& path);
  // The word whose record the editor shows (empty before the first).
  const std::string& MistakesWord() const { return mistakes_word_; }

 private:
  QWidget* BuildMistakesTab(QWidget* parent);
  void ConnectMistakesAndExport();
  void ConnectPlaylistExport();
  // Reads the file of the role into the table (not cleared first).
  void ReadRoleMistakes(bool teacher);
  void SelectOnlyInLearningList(const std::string& item);
  // A key let go in the search results while editing: the item is selected alone in
  // the learning list, and its record shown when it is there.
  void OnSearchResultKeyUp();
  void ReportMistakesFile(const std::string& path, bool unreadable);
  std::array<bool, 7> mistake_flags_{};  // the flags of the record shown
  std::string mistakes_word_;
  bool mistakes_shown_ = false;                        // a word's record (or none) has been shown
  bool displaying_mistakes_ = false;                   // the editor is being filled: saves send no command
  ReadStatus mistakes_status_ = ReadStatus::kMissing;  // of the role's file
  std::set<std::string> mistakes_reported_;
  std::unique_ptr<QObject> mistakes_taps_;  // event taps, gone before the widgets

 public:
  // ==== end of the mistakes editor and playlist export

  // ---- lower pane ------------------------------------------------------------
  QTabWidget* m_pg_web_browsers;
  QWidget* m_ts_online_tutorial;
  QWidget* m_tb_study_English_online;
  QWidget* m_ts_text_2_speech;
  QWidget* m_ts_online_resources;
  QWidget* m_ts_wave_form;
  QWidget* m_ts_sentences;
  QWidget* m_ts_vocabulary_builder;
  QWidget* m_ts_studying_video;
  QWidget* m_ts_server_info;
  QWidget* m_ts_online_teachers;
  TCppWebBrowser* m_browser_tutorial_online;
  TCppWebBrowser* m_browser_study_online;
  TCppWebBrowser* m_browser_text_2_speech;
  TCppWebBrowser* m_web_browser;
  TCppWebBrowser* m_browser_server_info;
  TCppWebBrowser* m_browser_online_teachers;
  TCppWebBrowser* m_stats_browser;
  QToolBar* m_tb_online_resources;
  std::vector<QAction*> m_resource_buttons;  // toolbar indexes 2 to 31
  QComboBox* m_hb_URL;
  QComboBox* m_cb_languages;
  QComboBox* m_cb_wave_form_source;
  QWidget* m_pl_ads;
  QWidget* m_pl_reading_note;
  QPlainTextEdit* m_memo_reading;
  QDateEdit* m_date_reading_note;
  TWordsListBox* m_lwb_review_words;
  QComboBox* m_cb_review_words;
  QSpinBox* m_ud_lesson_num;
  QTimer* m_ad_timers;

  // ==== The help window's recorder and resource choice, and the Sound Diagrams tab ====
  // (main_form_recorder.cpp, main_form_legend.cpp, main_form_diagrams.cpp)
  // Sound Diagrams tab.
  QWidget* m_pl_sound_waves = nullptr;
  QWidget* m_pl_top_wave_form = nullptr;
  QWidget* m_pl_bottom_wave_form = nullptr;
  THeaderControl* m_hc_play_whole_word = nullptr;
  THeaderControl* m_hc_wave_1 = nullptr;
  WaveformView* DGWaveEdit1 = nullptr;
  WaveformView* DGWaveEdit2 = nullptr;
  QSpinBox* m_ud_break_delay = nullptr;
  QToolButton* m_sb_erase_break_info = nullptr;
  QLabel* m_lb_wave_status = nullptr;  // why a sound cannot be shown

  // Recorder: the buttons and keys F2, F3, F4 of both windows.
  void OnRecordClick();
  void OnStopClick();
  void OnPlayClick();
  void m_sb_recordClick();
  void m_sb_stopClick();
  void m_sb_playClick();
  VoiceRecorder* Recorder() const { return recorder_.get(); }
  // Replaces the microphone (tests); before the first activation.
  void SetCaptureDevice(std::unique_ptr<CaptureDevice> device) { capture_device_ = std::move(device); }
  // Sound Diagrams tab.
  void DGWaveEdit1ChangeMouse();
  void m_hc_wave_1SectionClick(int section);
  void m_hc_play_whole_wordSectionClick(int section);
  void m_cb_wave_form_sourceChange();
  void m_sb_erase_break_infoClick();
  void LoadBreakInfo(const std::string& word);
  const DiagramParts& WaveParts() const { return wave_parts_; }
  std::shared_ptr<TPlayThread> DiagramPlayThread() const { return diagram_player_.Current(); }
  const std::string& PrerecordedPath() const { return prerecorded_path_; }
  const std::string& MyRecordingPath() const { return my_recording_path_; }

 private:
  QWidget* BuildWaveFormTab(QWidget* parent);
  void ConnectHelpWindow();
  void ConnectSoundDiagrams();
  void ShowRecorderButtons(const RecorderButtons& buttons);
  std::string AskRecordingFile();
  void LoadWordDiagram();
  bool LoadWaveform(const std::string& path);
  void ShowWaveParts(const DiagramParts& parts);
  void SetWavePanelEnabled(bool enabled);
  std::string DiagramSource() const;
  std::string BreakFileOfCurrentWord() const;
  void CloseSoundDiagrams();
  void ShutDownRecorder();
  std::unique_ptr<CaptureDevice> capture_device_;
  std::unique_ptr<VoiceRecorder> recorder_;
  std::unique_ptr<QTemporaryDir> take_folder_;
  DiagramParts wave_parts_;
  PlayThreadOwner diagram_player_;

 public:
  // ==== end of the recorder, resource choice and Sound Diagrams block ====

  // ==== Pronunciation feedback: the score of each recording with the comparison
  // diagrams, the practice loop (F9), the listening drill and the progress view
  // (main_form_feedback.cpp) ====
  ScoreLabel* m_pl_score = nullptr;         // Sound Diagrams tab
  ScoreLabel* m_pl_legend_score = nullptr;  // help window
  QToolButton* m_sb_practice = nullptr;     // F9
  LevelMeter* m_pb_level = nullptr;
  QLabel* m_lb_practice = nullptr;
  QToolButton* m_sb_progress = nullptr;
  QPushButton* m_btn_vowel_drill = nullptr;
  QPushButton* m_btn_consonant_drill = nullptr;

  // F9 and the practice button: starts a round, ends the learner's turn, or cancels.
  void m_sb_practiceClick();
  void CancelPractice();
  void OpenListeningDrill(bool vowels);
  void OpenProgressView();
  // The feedback on the last recording scored (null before one).
  const Feedback* LastFeedback() const;
  const PracticeLoop* Practice() const;
  ListeningDrillWindow* DrillWindow() const;
  ProgressWindow* ProgressView() const;
  // Waits until the scoring, the practice loop's sounds and the loading of the drill
  // and progress windows asked for so far are done (tests).
  void WaitForFeedback();
  // Waits until the practice round running has ended (tests).
  void WaitForPractice();

 private:
  void BuildFeedbackControls();
  void ConnectFeedback();
  void RecordingSaved(const std::string& path, bool saved);
  void ShowFeedback(const Feedback& feedback);
  void ShowFeedbackOfWord();
  DiagramParts RecordingDiagramParts(int64_t view_end) const;
  void PracticeTick();
  void PlayPracticeSound(const std::string& path, int round, std::function<void()> then);
  struct FeedbackState;
  struct FeedbackStateDeleter {
    void operator()(FeedbackState* state) const;
  };
  std::unique_ptr<FeedbackState, FeedbackStateDeleter> feedback_;

 public:
  // ==== end of the pronunciation feedback block ====

 public Q_SLOTS:
  void FormActivate();
  void MainPageControlChange();
  void m_sp_top_downMoved();
  void m_sb_stop_playing_soundsClick();
  // Lesson pages (main_form_lessons.cpp).
  void PlayAlphaSound(TXiPanel* panel);
  void PlayVowelSound(TXiPanel* panel);
  void PlayConsonantSound(TXiPanel* panel);
  void PlayWord(TWordsListBox* list);
  void m_btn_pick_vowel_wordClick();
  void m_btn_pick_consonant_wordClick();
  void OnSilentLetterChange();
  void OnDoubleLettersChange();
  void OnTwoVowelsChange();
  void OnSpecialSoundChange();
  void OnEndDorSChange();
  void OnClickPreGroup(TWordsListBox* list);
  void OnClickNxtGroup(TWordsListBox* list);
  // Tips (main_form_tips.cpp).
  void PlayRVWords(int link_index);
  void OnDisplayLegendsClick();
  void m_pl_lable_IPAClick();
  void SetApaMode(bool apa);
  void m_sb_edit_scriptClick();

 public:
  // Handles the window-wide keys; true when the key was consumed.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void LoadWebResourceButtons();
  // Which lesson view the tip shown belongs to.
  enum class TipView {
    kNone,
    kAlphabet,
    kVowel,
    kConsonant,
    kSilentLetter,
    kDoubleLetter,
    kTwoVowel,
    kEndDorS,
    kSpecialSound
  };
  void ShowTip(TipView source, const std::string& tip);
  TipView CurrentTipSource() const { return tip_source_; }
  const ContentTables& Tables() const { return *tables_; }
  // The command hook: every action hands over the command text that mirrors it.
  void MirrorCommand(const std::string& command);
  const std::string& LastMirroredCommand() const { return last_mirrored_; }
  // Lesson state read by tests and the command protocol.
  std::string CurrentWord() const { return current_word_; }
  TWordsListBox* LastList() const { return last_list_; }
  TXiPanel* VowelSlot(int slot) const;
  TXiPanel* ConsonantSlot(int slot) const;
  int VowelQuizAnswer() const { return vowel_quiz_answer_; }
  int ConsonantQuizAnswer() const { return consonant_quiz_answer_; }
  // Fills list with what the core's similar-words search finds in the learner's
  // category folder ("Vowels" or "Consonants"); returns the sound names found.
  std::string FindSimilarWords(const std::string& basic, const std::string& marked, TWordsListBox* list,
                               const std::string& category);
  void LoadLessonList(TWordsListBox* list, const std::string& relative_path);

  // The current page as the page switcher knows it.
  MainPage CurrentPage() const;
  // Opens a page of the product site in a pane.
  void NavigateSite(TCppWebBrowser* browser, const std::string& page);

  // ==== Classroom: the student's client and the teacher's server ===================
  // (main_form_classroom.cpp)
  ClassroomClient* m_client_socket = nullptr;
  ClassroomServer* m_server_socket = nullptr;
  std::string m_server_address;  // the host last entered with the connect button
  bool m_accepted = false;       // the server accepted this student
  QTimer* m_timer_connect = nullptr;
  QToolButton* m_sb_connection = nullptr;
  QToolButton* m_sb_classroom = nullptr;  // shows the classroom controls
  QLabel* m_pl_connection_state = nullptr;
  QCheckBox* m_cb_teach_class = nullptr;
  QLabel* m_pl_server_state = nullptr;
  QTabWidget* m_pc_students = nullptr;
  QListWidget* m_lb_ip_address = nullptr;
  QListWidget* m_lb_block_ips = nullptr;
  QMenu* m_pm_current_students = nullptr;
  QMenu* m_pm_block_list = nullptr;

  void m_sb_connectionClick();
  // "connect_to_server": asks for the host (default_host offered) and connects.
  void ConnectToServer(const std::string& default_host);
  void m_client_socketRead(const std::string& message);
  void m_timer_connectTimer();
  void m_cb_teach_classClick();
  void DisconnecttheselectedstudentClick();
  void MovetheselectedstudenttotheblocklistClick();
  void RemovethisIPfromtheblocklistClick();
  void m_lb_ip_addressClick();
  // Sends a command text or a navigation descriptor to the accepted students.
  void BroadcastToStudents(const std::string& text);
  // The last messages this copy received from a teacher, oldest first.
  const std::vector<std::string>& ServerMessages() const { return server_messages_; }

 private:
  void BuildClassroomControls();
  void OpenClassroomClient(const std::string& host);
  std::optional<std::string> AskForHost(const std::string& default_host);
  void ShowClassroom(bool shown);
  void ShowStudentLists();
  void ShowConnectionState();
  void FollowNavigation(const std::string& message);

  TeacherRoster roster_;
  std::vector<std::string> server_messages_;
  // ==== end of the classroom =======================================================

 public:
  // ==== Web panes and the command protocol ======================================
  // (main_form_web.cpp, main_form_web_layout.cpp, main_form_commands.cpp)
  // Controls of the lower pane beside those built with the frame.
  QLineEdit* m_IEAddress;  // the address box: the edit of the history box m_hb_URL
  QToolButton* m_sb_go;
  QToolButton* m_sb_lauch_web_site;
  QProgressBar* m_pb_study_english_online;
  QToolButton* m_sb_today_lesson;
  QAction* m_sp_pre_page;
  QAction* m_sb_next_page;
  TCppWebBrowser* m_ad_browser;
  QMenu* m_pm_online_help;
  QAction* OnlineHelp1;
  // Navigation options (set by navigation strings and the address box).
  int m_scroll_top = 0;
  std::string m_allow_new_windows = "true";
  std::string m_browse_with_lessons = "true";
  std::string m_follow_words = "true";
  std::string m_resource_page = "Profession/demo4.php?word=%word%;0;false;true;true";
  bool m_use_resource_pane = false;
  std::string m_last_selection;
  std::string m_client_ip_text;

  // Recognises and carries out a command text; false when the text is no command.
  bool RunCommand(const std::string& text);
  // The shared BeforeNavigate2 handling: mirrors the navigation and returns true
  // (cancel) for a command link, whose command then runs.
  bool WebCommand(TCppWebBrowser* sender, const QUrl& url, bool main_frame);
  // Shows the lesson page of a sound name and returns its panel's index, or -1.
  int LocateSound(const std::string& name);
  // The one way lesson actions open an online page.
  void NavigateSitePage(const std::string& navigation, TCppWebBrowser* suggested);
  void m_pg_web_browsersChange();
  void m_pc_extrasChange();
  void WebButtonClick();
  void m_sp_pre_pageClick();
  void m_sb_next_pageClick();
  void m_sb_goClick();
  void m_IEAddressUrlSelected(int index);
  void m_sb_lauch_web_siteClick();
  void m_ed_lesson_numChange();
  void m_sb_today_lessonClick();
  void OnlineResourcesBtnsClick(QAction* button);
  void OnlineHelp1Click();
  // A lesson action on item (a letter, a sound, a rule) and a played word: the
  // web panes follow when their options say so.
  void FollowLesson(const std::string& item);
  void FollowWord(TWordsListBox* list, const std::string& word);
  // The advertisement strip shows the page for the current word.
  void ShowAdvertisement(const std::string& word);
  void m_browser_study_onlineCommandStateChange(int command, bool enable);
  // A dictionary or search item of the selection menu: its page for the word.
  void TranslateItClick(const std::string& page);
  bool TutorialHasFocus() const { return tutorial_has_focus_; }
  // The control whose online help "Online Help" opens (the one right-clicked last).
  QWidget* ContextHelpControl() const { return context_help_control_.data(); }

  // The help window's resource choice (its m_cb_pic_type changed).
  void m_cb_pic_typeChange();

 private:
  void BuildWebControls();
  void ConnectWebPanes();
  void ExecuteCommand(const Command& command);
  void RunListWords(const ListWordsRequest& request);
  void RunButtonCommand(const std::string& name, const std::optional<std::string>& value);
  void RunCheckCommand(const std::string& caption, const std::string& value);
  void RelistWithFormat(TWordsListBox* list, const std::string& format);
  void KeepComparisonSlot(bool vowel, const std::string& sound2);
  void ShowMainPage(QWidget* page);
  void ShowExtrasTab(QWidget* tab);
  void ShowBrowserTab(QWidget* tab);
  void NavigateSitePageFor(const std::string& navigation, TCppWebBrowser* suggested, const std::string& word);
  TCppWebBrowser* ShowingPane() const;
  void SetLessonPaneHeight(int height);
  void UpdateTopPaneButton();
  void ShowContextHelpMenu(QWidget* control, const QPoint& global_position);
  void LoadAddressHistory();
  void SaveAddressHistory();
  void StudyPaneDocumentComplete();
  void StudyPaneProgress(int progress, int progress_max);
  void MirrorCheckBox(QCheckBox* box);
  std::string RuleLessonItem(QComboBox* combo) const;

  bool command_no_browse_ = false;  // a "mrv_cmd_no_browse" command is running: no pane moves
  bool tutorial_has_focus_ = false;
  bool navigated_from_go_ = false;
  int remembered_resource_index_ = 1;
  int remembered_form_height_ = 0;
  QPointer<QWidget> context_help_control_;
  SoundDownloads* sound_downloads_ = nullptr;
  std::string study_media_;  // the last media address handed to the study player
  // ==== end of the web panes and the command protocol ============================

 public:
  const std::string& StudyMedia() const { return study_media_; }

  // ==== Word look-up: the selection menu's dictionaries and web search, the language
  // box (main_form_lookup.cpp)
  // The language box: the study pane's page through the translation page, or back.
  void m_cb_languagesChange();

 private:
  void ConnectLookup();

 public:
  // ==== end of the word look-up

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Construction, by area (main_form_layout.cpp, main_form_pages.cpp).
  void BuildFrame();
  void BuildToolbar();
  // The preferred 1028 x 780 where the screen has room for it; never larger than the
  // screen's available area, and wholly on it (centred when centre is set).
  void FitToScreen(bool centre = true);
  QWidget* BuildAlphabetPage();
  QWidget* BuildVowelsPage();
  QWidget* BuildConsonantsPage();
  QWidget* BuildRulesPage();
  QWidget* BuildFindPage();
  QWidget* BuildSettingsPage();
  QWidget* BuildAboutPage();
  QWidget* BuildExtrasPane();
  QWidget* BuildLowerPane();
  void NameForScreenReaders();
  void ConnectHandlers();
  void ConnectSettingsPage();

  // Start-up and shutdown (main_form.cpp).
  void FirstActivation();
  void Login();
  void ShowTipOfTheDay();
  void CreateLegendForm();
  void CopyColoursToLegend();
  void ReadRestrictedWordList();
  void FormClose();
  void FormDestroy();
  void ShowAboutText();
  void ShowPageFrame();
  void ReadStudentMistakes();

  void AddCurrentWordToLearningList();
  SoundSearch CurrentSoundSearch() const;
  void SaveIPAData();
  void SaveAPAData();
  std::string TranscriptionPath(const std::string& name) const;
  // Where the learner's word-list files are saved: the exercise folder of the data
  // folder (made when missing), which the login lists beside the exercise's own.
  std::string WordListFolder() const;

 public:
  // Settings files (main_form_settings.cpp).
  void LoadUserInfo();
  UserInfo CurrentUserInfo() const;
  void SaveUserInfo();
  void LoadSettings();
  void SaveSettings();
  void LoadPatternSettings();
  void SavePatternSettings();
  void ApplyColours();
  void OnDefaultSettingClick();
  void OnShowColorDialog(TColorButton* button);
  void OnSkinChangeClick();
  void OnFontSizeClick();
  void OnDisplayTipCheck();
  void OnDisplayHiddenWordsCheck();
  void SetSound1();
  void SetSound2();
  void OnSoundSource1Exit();
  void OnSoundSource2Exit();
  void OnSoundCheckClick();
  void OnBrowserClick(int field);
  void m_ed_word_maxminChange();
  // Asks for the sound directories of the Settings page's choices; they are built off
  // this thread and handed to every list by SoundDirectoriesBuilt.
  void ApplySoundDirectories(const std::vector<std::string>& requests);
  void SoundDirectoriesBuilt(const SoundDirectoryList& list);
  std::vector<std::string> CurrentSoundRequests() const;
  void RefreshWordLists();
  // What a word list of the window takes part in (main_form_wordlists.cpp holds
  // the table of every list and its roles).
  enum WordListRole : unsigned {
    kLessonList = 1u << 0,          // a click plays as a lesson word; the page loader observes it
    kSimilarList = 1u << 1,         // similar words: unsorted, hidden words shown, files not checked
    kRestrictedWords = 1u << 2,     // shows only the chosen word-list file's words (start-up)
    kUserInformation = 1u << 3,     // knows the learner's folder (start-up, after the help window)
    kSoundRepetitions = 1u << 4,    // plays its sound before the words ("Sounds x")
    kSoundDirectories = 1u << 5,    // takes the sound directories and the known sounds
    kWordLength = 1u << 6,          // takes the Word Max / Word Min limits
    kReloadOnWordLength = 1u << 7,  // reloads its index file when those limits change
  };
  // The word lists that have every given role, in table order; all of them for 0.
  std::vector<TWordsListBox*> WordLists(unsigned roles = 0) const;
  bool HasRole(const TWordsListBox* list, WordListRole role) const;
  // The lists that take the sound directories.
  std::vector<TWordsListBox*> AllWordLists() const { return WordLists(kSoundDirectories); }
  void LoadSkin(const std::string& skin_file);
  std::array<TColorButton*, 15> ColourButtons() const;
  void ReportUnreadableSettings(const std::string& path);

 private:
  void ConnectLessonPages();
  void ConnectWordLists();
  void DetachWordLists();
  void ApplyPlaySettings();
  void ApplyListColours();
  void LearnerListClick(TWordsListBox* list);
  void OnLegendKey(int key);
  void PickAWord(TWordsListBox* similar, int& answer);
  void FindSoundDisc(int field);
  struct WordListEntry {
    TWordsListBox* list;
    unsigned roles;
    QToolButton* pre_group = nullptr;  // its "<<" and ">>" buttons
    QToolButton* next_group = nullptr;
  };
  std::vector<WordListEntry> WordListTable() const;
  // Fills a list off the GUI thread (letters, a directory listing or an index file).
  void FillListInBackground(TWordsListBox* list, const std::string& text, const std::string& index_file,
                            bool directory, bool alphabet);
  void CommonPanelClick(TXiPanel* panel, TXiPanel*& previous);
  void PlaySoundPanel(TXiPanel* panel, bool vowel);
  void ShowPanelTip(TXiPanel* panel);
  void SetLegendTip(const QString& text);
  void ShowTipAgain(TipAgain which);
  void ShowTipTab();
  void ShowTipTitle(const QString& text, TXiPanel* panel);
  void ApplyTipTitleStyle();
  void RefreshNotation();
  QString SlotCaption(const TXiPanel* panel) const;
  void UpdatePanelCaptions();
  void ShowRuleTip(TipView source, QComboBox* combo);
  std::optional<std::pair<RuleList, QComboBox*>> RuleListOf(TipView source) const;
  std::optional<RowAddress> RuleTipRow(TipView source) const;
  void LoadRuleList(QComboBox* combo, TWordsListBox* list, const std::string& relative_path);
  void ShowLessonTipMessage();
  std::string IndexPath(const std::string& relative_path) const;
  void ApplyTipColours();
  void ShowAlphabetIntro();

  std::unique_ptr<ContentTables> tables_;
  TRVStyle* tip_style_ = nullptr;
  TipView tip_source_ = TipView::kNone;
  TipView rule_tip_source_ = TipView::kNone;
  std::string current_rule_tip_;
  std::string current_tip_title_;
  TXiPanel* tip_title_panel_ = nullptr;  // the panel whose caption the tip title shows
  QFont tip_title_font_;                 // the title style of rule tips
  std::unique_ptr<WordsListObserver> list_observer_;
  std::unique_ptr<MainFormObserver> main_observer_;
  std::string last_mirrored_;
  TXiPanel* selected_letter_ = nullptr;
  TXiPanel* selected_vowel_ = nullptr;
  TXiPanel* selected_consonant_ = nullptr;
  LessonSlots vowel_slots_;
  LessonSlots consonant_slots_;
  TWordsListBox* last_list_ = nullptr;
  std::string current_word_;
  std::string prerecorded_path_;
  std::string my_recording_path_;
  int vowel_quiz_answer_ = -1;
  int consonant_quiz_answer_ = -1;
  bool lesson_tip_message_off_ = false;
  qint64 last_action_time_ = 0;

  InstallationPaths paths_;
  std::string program_path_;
  UserRegistry registry_;
  TranscriptionMap loaded_ipa_map_;
  TranscriptionMap loaded_apa_map_;
  // The transcription files are written back only when this run read them (or
  // found them missing); one that could not be read is left alone.
  bool transcriptions_loaded_ = false;
  SaveFailureNotice save_failures_;  // the learner hears of each failing file once
  ReadStatus ipa_status_ = ReadStatus::kMissing;
  ReadStatus apa_status_ = ReadStatus::kMissing;
  std::vector<QIcon> m_ml_navigator;
  // The settings files this run read (or created): only those are written back.
  bool logged_in_ = false;
  ReadStatus user_info_status_ = ReadStatus::kMissing;
  std::string user_info_read_from_;
  std::string settings_file_;
  std::string pattern_settings_file_;
  std::set<std::string> unreadable_reported_;
  UserSettings stash_;
  std::string last_used_;
  int lesson_read_ = 0;
  bool loading_settings_ = false;
  bool sound_detection_done_ = false;
  KeyPreview key_preview_;
  bool sounds_handed_ = false;                               // the lists have had sound directories once
  bool searched_before_sounds_ = false;                      // a search listed before they had any
  std::unique_ptr<SoundDirectoryScanner::Disk> sound_disk_;  // handed to the scanner
  std::unique_ptr<SoundDirectoryScanner> sound_scanner_;
  bool farewell_shown_ = false;
  bool activating_ = false;
  bool destroyed_ = false;
  int remembered_main_height_ = 349;

  // ==== Media players (main_form_media.cpp, main_form_media_layout.cpp) ===========
 public:
  // The study player above the study pane, and the video tab's picture and controls
  // (one player: they share the console "video").
  TRealAudio* m_real_audio_player;
  TRealAudio* m_real_video;
  TRealAudio* m_real_video_control;
  QWidget* m_pl_real_audio;  // the study player's row of controls
  QToolButton* m_sb_load_audio_file;
  QLineEdit* m_ed_realplay_beg_pos;
  TUpDown* m_ud_realplay_beg_pos;
  QLineEdit* m_ed_realplay_end_pos;
  TUpDown* m_ud_realplay_end_pos;
  QToolButton* m_sb_record_realplay_beg_pos;
  QToolButton* m_sb_record_realplay_end_pos;
  QToolButton* m_sb_realplay_play;
  QCheckBox* m_cb_repeat;
  QCheckBox* m_cb_auto_pause;
  QCheckBox* m_cb_auto_resume;
  QToolButton* m_sb_load_video;
  QLineEdit* m_ed_realvideo_pos;
  TUpDown* m_ud_realvideo_pos;
  QToolButton* m_sb_record_realvideo_pos;
  QToolButton* m_sb_realvideo_play;
  qint64 m_audio_position = 0;  // milliseconds, last reported by the study player
  qint64 m_video_position = 0;  // milliseconds, last reported by the video player
  bool m_media_loaded = false;  // a file or link has been given to a player

  // The play-state command: "0" stops, "2" plays, "5" pauses the study player;
  // other codes do nothing.
  void RealAudioCommand(const std::string& code);
  // A media link of the study pane: the study player plays it.
  void OpenStudyMedia(const std::string& address);
  // A text selection in the study pane pauses the study player (when "Auto Pause"
  // is ticked); a look-up or "Say it" plays it on (when "Auto Resume" is ticked).
  void AutoPauseStudyPlayer();
  void ResumeStudyPlayerAfterLookUp();
  void m_sb_load_audio_fileClick();
  void m_sb_load_videoClick();
  void m_real_audio_playerPositionChange(qint64 position);
  void m_real_audio_playerPlayStateChange(int code);
  void m_real_videoPositionChange(qint64 position);
  void m_sb_record_realplay_beg_posClick();
  void m_sb_record_realplay_end_posClick();
  void m_ed_realplay_beg_posEnter();
  void m_ed_realplay_end_posEnter();
  void m_sb_realplay_playClick();
  void m_sb_record_realvideo_posClick();
  void m_ed_realvideo_posChange();
  void m_sb_realvideo_playClick();
  // A repeated passage waits a second before it starts again.
  bool RepeatPending() const;

 private:
  void BuildMediaPlayers();
  QWidget* BuildStudyPlayer(QWidget* parent);
  void BuildVideoPlayer();
  void ConnectMediaPlayers();
  // The load dialog of the study player or of the video tab (m_real_player_open_dialog,
  // m_real_video_open_dialog), through the window's file picker.
  void RunMediaOpenDialog(bool video);
  void PlayStudyMedia(const std::string& address);
  bool LoadMedia(TRealAudio* player, const MediaLocation& location);
  void ReportMediaError(TRealAudio* player, const QString& reason);
  void ApplyStudySteps(const PlayerSteps& steps);
  void ApplyVideoSteps(const PlayerSteps& steps);
  bool StudyMediaLoaded() const;
  void StopMediaPlayers();

  QTimer* repeat_timer_ = nullptr;  // the second's wait before a repeated passage starts again
  std::string audio_folder_;        // where the load dialogs last found a file
  std::string video_folder_;
  // ==== end of the media players ==================================================
};

}  // namespace sonorith
