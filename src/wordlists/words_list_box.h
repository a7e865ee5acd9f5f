#pragma once
// The word-list control of every lesson and learner's list: an owner-drawn list
// over the word-list model, with its right-click menu, the keys of the lesson
// lists, mouse hints, background filling and automatic play.
//
// The control is the model (it derives from WordList), so the window calls
// ListWords, SetSoundsDirectories, PlayWord... on it directly. It draws from a
// copy of the model's items, selection and highlight, taken on the window's
// thread whenever the model reports a change; reports from worker threads (list
// filling, automatic play) arrive as queued calls, so no worker touches the
// widget. A click selects the item in the model and emits itemClicked; the window
// plays the word from there.
//
// Threads owned by the control (list filling, automatic play, the list's own
// sounds) are stopped and waited for before it is destroyed.
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "wordlists/list_box_menu.h"
#include "wordlists/word_list.h"

class QMenu;

namespace sonorith {

class ListBoxThreads;
class ServerSocket;
class SoundSequence;
class WordsPlayer;

class TWordsListBox : public QAbstractScrollArea, public WordList {
  Q_OBJECT
 public:
  // The name becomes the object name. The two similar-words lists
  // (m_lb_similar_vwords, m_lb_similar_cwords) keep their words in insertion order.
  explicit TWordsListBox(const QString& name, QWidget* parent = nullptr);
  ~TWordsListBox() override;

  // ---- Colours: nine slots (see words_list_drawing.h) --------------------------
  void SetColor(int index, const QColor& color);
  void SetColor(int index, int win_color);  // red in the low byte, blue in the high
  QColor GetColor(int index) const;         // invalid outside 0 ... 8 and for slot 6

  // ---- Drawing ------------------------------------------------------------------
  // Height of every item: the text "Wg" in the list's font + 1.
  int MeasureItem(int index = 0) const;
  // Draws the item into rect; selected draws it as the selected item.
  void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const;
  // Item rectangle in viewport coordinates (empty when out of range) and the item at a point (-1: none).
  QRect ItemRect(int index) const;
  int IndexAt(const QPoint& viewport_point) const;
  void ScrollToItem(int index);
  // Selects the item and reports it as a click does (a screen reader's "press").
  void PickItem(int index) { SelectAndReport(index); }
  // What the control shows now: the model's items, selection and highlight as last taken.
  const Snapshot& DisplayedSnapshot() const { return shown_; }

  // ---- Automatic play -----------------------------------------------------------
  void StartPlayingWords(int type);
  void PlayWordsAutomatically(int type);
  // Also cancels a start still waiting for its second of silence (RestartPlayingWords).
  void StopPlayingWords();
  bool IsPlayingWords() const;
  int GetPlayType() const;
  void SetNumRepeating(int times);
  int GetNumRepeating() const;
  void SetNumSoundRepeating(int times);
  int GetNumSoundRepeating() const;
  void SetInterval(int seconds);
  int GetInterval() const;
  void SetPlayingWordsRandomly(bool on);
  void SetPlayParts(bool on);
  bool GetPlayParts() const;
  bool PlayVowelConsonant() const;
  void PlayParts(const std::string& entry);
  // As the menu and the keys start playing: when already playing, stop, wait one
  // second (without blocking the window) and then start.
  void RestartPlayingWords(int type);
  WordsPlayer& Player() { return *player_; }

  // ---- Filling in the background --------------------------------------------------
  // Lists the letter (alphabet), the directory mask (list_directory) or the index
  // file with the format text, on the list's background thread. A new call halts
  // the one running; the old one never changes the list after the new one begins.
  void StartListBoxThread(const std::string& text, const std::string& index_file, bool list_directory,
                          bool alphabet, bool grouped);
  void HaltListBoxThread();
  void WaitForListBoxThread();

  // ---- Menu ---------------------------------------------------------------------
  // Builds the right-click menu anew and runs it at the global position.
  void OnShowMenu(const QPoint& global_position);
  // The menu as it would open now (the caller owns it).
  QMenu* BuildMenu(QWidget* parent = nullptr);
  // A menu item by tag, numbered as the menu of this list numbers it now.
  void PopupMenuItemsClick(int tag, const QString& caption);
  void RunMenuCommand(MenuCommand command, const QString& caption);
  // "Add the word" to the learner's own sound folder.
  void CopyingFile();
  // Offers "Export as Playlist..." in the menu; choosing it emits exportPlaylistRequested.
  void SetPlaylistExport(bool on) { playlist_export_ = on; }
  // Students of a teacher's server get the list's commands; none by default.
  void SetServerSocket(ServerSocket* socket, int max_clients);
  // The list's commands go to the sink when there is one (the window's
  // MirrorCommand, through which every command of a local action passes),
  // otherwise to the server socket.
  void SetCommandSink(std::function<void(const std::string&)> sink) { command_sink_ = std::move(sink); }
  void SendClientCommand(const std::string& text);

  // ---- Keys -------------------------------------------------------------------------
  // The keys of the lesson lists; true when the key was used. Keys the control
  // gets itself go here first when lesson keys are on (the default for every
  // "m_lb_" list but the alphabet list).
  bool HandleLessonKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The same with a Windows virtual-key code (the "list_keycmd" command: 27 Esc, 116 F5).
  bool OnKeyDownListBox(int virtual_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void SetLessonKeys(bool on) { lesson_keys_ = on; }
  bool GetLessonKeys() const { return lesson_keys_; }
  // The installation folder, for the list's own sounds ("Sounds/" + sound + ".wav").
  void SetInstallationDirectory(const std::string& directory) { installation_directory_ = directory; }
  std::string GetInstallationDirectory() const { return installation_directory_; }
  bool IsSimilarList() const { return similar_list_; }
  // Plays the list's own sound(s) (the Space key).
  void PlayListSound();

  // Hint text shown while the mouse moves over a list with items.
  static const char* const kListHint;

 Q_SIGNALS:
  // The learner picked an item: a click, or a key that moves the selection or finds a word.
  void itemClicked(int index);
  // The learner double-clicked an item (which the first click already picked).
  void itemDoubleClicked(int index);
  // Esc: stop every playing sound and list.
  void stopAllPlayingRequested();
  // The mouse moved over the list: the hint to show (empty for an empty list).
  void mouseMoveHint(const QString& text);
  // The menu's "Export as Playlist..." was chosen.
  void exportPlaylistRequested();
  // What the control shows (items, selection, highlight) was taken anew from the model.
  void displayChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  class ViewBridge;
  friend class ViewBridge;

  // Called by the model from any thread.
  void ModelChanged(bool selection_moved);
  // On the window's thread: takes the model's state when it changed.
  void SyncWithModel();
  void UpdateScrollRange();
  // Moves the selection by delta items (or to an absolute index) and reports it as a pick.
  void MoveSelection(int delta);
  void SelectAndReport(int index);
  // Ctrl+click toggles one item, Shift+click selects up to it (multiple selection).
  void ExtendSelection(int index, bool range);
  void FindWordDialog(const QString& letter);
  int TopIndex() const;

  std::unique_ptr<ViewBridge> bridge_;
  std::unique_ptr<WordsPlayer> player_;
  std::unique_ptr<ListBoxThreads> list_threads_;
  std::unique_ptr<SoundSequence> sounds_;

  std::array<QColor, 9> colors_;
  Snapshot shown_;
  std::atomic<bool> dirty_{true};
  std::atomic<bool> posted_{false};
  std::atomic<bool> scroll_to_selection_{false};

  bool similar_list_ = false;
  bool lesson_keys_ = true;
  std::string installation_directory_;
  ServerSocket* server_socket_ = nullptr;
  std::function<void(const std::string&)> command_sink_;
  int max_clients_ = 0;
  unsigned restart_generation_ = 0;
  bool playlist_export_ = false;
};

}  // namespace sonorith
