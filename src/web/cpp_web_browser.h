#pragma once
// An embedded web pane. The web engine view is created the first time the pane is
// shown, so hidden panes cost nothing at start-up; navigation requested before
// then is remembered and happens on creation.
//
// Navigation hooks: BeforeNavigate decides per link whether it is followed
// (returning true cancels it), NewWindow whether a page may open a window.
#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEnginePage;
class QWebEngineView;

namespace sonorith {

class TCppWebBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit TCppWebBrowser(const QString& name, QWidget* parent = nullptr);

  void Navigate(const QUrl& url);
  void Navigate(const QString& url) { Navigate(QUrl(url)); }
  // The address last navigated to (or loaded), even while the view does not exist yet.
  QUrl LocationURL() const;
  // Creates the view now (normally done on first show).
  QWebEngineView* View();
  bool HasView() const { return view_ != nullptr; }

  using BeforeNavigateHook = std::function<bool(const QUrl& url, bool is_main_frame)>;
  using NewWindowHook = std::function<bool(const QUrl& url)>;  // true: allow
  void SetBeforeNavigate(BeforeNavigateHook hook) { before_navigate_ = std::move(hook); }
  void SetNewWindow(NewWindowHook hook) { new_window_ = std::move(hook); }

 Q_SIGNALS:
  void documentComplete(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class Page;
  QWebEngineView* view_ = nullptr;
  QUrl pending_;
  BeforeNavigateHook before_navigate_;
  NewWindowHook new_window_;
};

}  // namespace sonorith
