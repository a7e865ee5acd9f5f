#pragma once
// An embedded web pane over QWebEngineView with a page class of its own.
//
// The web engine view is created the first time the pane is shown, so hidden
// panes cost nothing at start-up; a navigation requested before then is kept and
// happens on creation.
//
// Events: BeforeNavigate decides per navigation whether it goes ahead (the hook
// returning true cancels it); NewWindow whether a page may open a window (the
// page then opens in this pane: there are no separate browser windows);
// documentComplete, progressChange, commandStateChange (-1 when the selection
// changed), downloadBegin, entered and exited (focus). Pages may lead only where
// PaneMayNavigate allows; a refused navigation or window is reported by
// navigationRefused.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
class QWebEngineHttpRequest;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace sonorith {

class TCppWebBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit TCppWebBrowser(const QString& name, QWidget* parent = nullptr);
  ~TCppWebBrowser() override;

  // Flag of Navigate: open the address in the desktop's web browser.
  static constexpr int kNavOpenInNewWindow = 1;

  // Starts loading and returns at once. Post data makes it a POST request; headers
  // are "Name: value" lines. The target frame is not used (the pane has one).
  void Navigate(const QUrl& url, int flags = 0, const QString& target_frame = QString(),
                const QByteArray& post_data = QByteArray(), const QString& headers = QString());
  void Navigate(const QString& url) { Navigate(QUrl(url)); }
  // History moves; nothing where there is no history.
  void GoBack();
  void GoForward();
  // The address shown now (or the one waiting for the view to be created).
  QUrl LocationURL() const;

  // ---- the document --------------------------------------------------------------
  bool HasDocument() const;
  QString SelectionText() const;
  void ClearSelection();
  // Scrolls the document's window to (0, y).
  void ScrollTo(int y);
  // The document's domain (its host) and address; empty without a document.
  QString Domain() const;
  QUrl DocumentURL() const;

  // No context menu when off (the tutorial and resource panes).
  void SetContextMenuAllowed(bool allowed);
  bool ContextMenuAllowed() const { return context_menu_allowed_; }

  // Creates the view now (normally done on first show).
  QWebEngineView* View();
  bool HasView() const { return view_ != nullptr; }

  struct NavigationRequest {
    QUrl url;
    bool main_frame = true;
    bool from_program = false;  // the program's own Navigate, history moves and reloads
  };
  using BeforeNavigateHook = std::function<bool(const NavigationRequest& request)>;  // true cancels
  using NewWindowHook = std::function<bool(const QUrl& url)>;                        // false refuses
  void SetBeforeNavigate(BeforeNavigateHook hook) { before_navigate_ = std::move(hook); }
  void SetNewWindow(NewWindowHook hook) { new_window_ = std::move(hook); }

 Q_SIGNALS:
  void documentComplete(const QUrl& url);
  void progressChange(int progress, int progress_max);
  void commandStateChange(int command, bool enable);
  void downloadBegin();
  void entered();
  void exited();
  void navigationRefused(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class Page;
  friend class Page;
  bool AcceptNavigation(const QUrl& url, bool main_frame, bool from_program);
  void OnNewWindowRequested(QWebEngineNewWindowRequest& request);
  void OnFocusChanged(QWidget* old_focus, QWidget* new_focus);
  void Load(const QWebEngineHttpRequest& request);

  QWebEngineView* view_ = nullptr;
  std::unique_ptr<QWebEngineHttpRequest> pending_;
  QTimer* selection_timer_ = nullptr;
  bool context_menu_allowed_ = true;
  bool has_focus_ = false;
  BeforeNavigateHook before_navigate_;
  NewWindowHook new_window_;
};

}  // namespace sonorith
