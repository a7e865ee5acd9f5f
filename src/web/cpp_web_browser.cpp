/*
 * Wraps a lazily created QWebEngineView in a widget. View() builds it on first show and attaches a
 * Page that sends navigations to AcceptNavigation and window requests to OnNewWindowRequested. It
 * also replays any request Load kept in pending_. Both paths consult PaneMayNavigate and an owner
 * hook, and report policy refusals through navigationRefused. A single-shot timer turns selection
 * changes into one commandStateChange(-1, true) once the mouse is released. Application-wide focus
 * changes become entered and exited.
 */
#include "web/cpp_web_browser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "web/pane_policy.h"

namespace sonorith {
namespace {

// A selection is reported once the learner has let go of the mouse and it has
// stayed the same for a moment, not at every step of a drag.
constexpr int kSelectionSettleMs = 250;

// Typed loads, history moves and reloads count as the program's own; every other navigation type
// counts as the page's.
bool IsProgramNavigation(QWebEnginePage::NavigationType type) {
  return type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeBackForward ||
         type == QWebEnginePage::NavigationTypeReload;
}

}  // namespace

class TCppWebBrowser::Page : public QWebEnginePage {
 public:
  Page(TCppWebBrowser* owner, QObject* parent)
      : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), owner_(owner) {
    // Local pages may not read file URLs or remote addresses.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A pane that loads a page (a lesson action moving the tutorial) leaves the focus where it is.
    settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // Scripts open windows only on the learner's click, never in a loop of their own.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Window requests go to the owner, which may open the address in this same pane.
    connect(this, &QWebEnginePage::newWindowRequested, owner_, &TCppWebBrowser::OnNewWindowRequested);
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    // Returning false stops the load; main_frame lets the hook tell subframe loads apart.
    return owner_->AcceptNavigation(url, is_main_frame, IsProgramNavigation(type));
  }
  // New windows are handled by OnNewWindowRequested; no page ever gets one of its own.
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  TCppWebBrowser* owner_;
};

TCppWebBrowser::TCppWebBrowser(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setMinimumSize(80, 40);
  selection_timer_ = new QTimer(this);
  selection_timer_->setSingleShot(true);
  selection_timer_->setInterval(kSelectionSettleMs);
  // Each selectionChanged restarts this timer, so the signal comes only once the selection has
  // stayed unchanged for kSelectionSettleMs with no mouse button down. While a button is held, the
  // timer rearms itself.
  connect(selection_timer_, &QTimer::timeout, this, [this] {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
      selection_timer_->start();  // still dragging
      return;
    }
    Q_EMIT commandStateChange(-1, true);
  });
  // Application-wide focus changes are watched because focus can land on widgets inside the pane,
  // not only on the pane itself.
  connect(qApp, &QApplication::focusChanged, this, &TCppWebBrowser::OnFocusChanged);
}

TCppWebBrowser::~TCppWebBrowser() = default;

QWebEngineView* TCppWebBrowser::View() {
  // Later calls return the same view.
  if (view_) return view_;
  view_ = new QWebEngineView(this);
  view_->setObjectName(objectName() + QStringLiteral("_view"));
  // The Page is parented to the view, so Qt deletes it together with the view.
  view_->setPage(new Page(this, view_));
  // Applies a policy set by SetContextMenuAllowed before the view existed.
  view_->setContextMenuPolicy(context_menu_allowed_ ? Qt::DefaultContextMenu : Qt::NoContextMenu);
  QWebEnginePage* page = view_->page();
  // documentComplete reports the view's address whether the load succeeded or not.
  connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { Q_EMIT documentComplete(view_->url()); });
  connect(page, &QWebEnginePage::loadStarted, this, &TCppWebBrowser::downloadBegin);
  connect(page, &QWebEnginePage::loadProgress, this,
          [this](int progress) { Q_EMIT progressChange(progress, 100); });
  connect(page, &QWebEnginePage::selectionChanged, selection_timer_, qOverload<>(&QTimer::start));
  layout()->addWidget(view_);
  // A request made before the view existed is loaded now. pending_ stays set, so LocationURL can
  // still fall back to it.
  if (pending_) view_->load(*pending_);
  return view_;
}

void TCppWebBrowser::Load(const QWebEngineHttpRequest& request) {
  // The request is kept even when the view exists, so LocationURL has an address while the view's
  // own is still empty or invalid.
  pending_ = std::make_unique<QWebEngineHttpRequest>(request);
  if (view_) view_->load(request);
}

void TCppWebBrowser::Navigate(const QUrl& url, int flags, const QString&, const QByteArray& post_data,
                              const QString& headers) {
  const QString scheme = url.scheme().toLower();
  // Only http and https go to the desktop browser; other schemes load in the pane even with the
  // flag.
  if ((flags & kNavOpenInNewWindow) &&
      (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
    QDesktopServices::openUrl(url);
    return;
  }
  QWebEngineHttpRequest request(url);
  if (!post_data.isEmpty()) {
    request.setMethod(QWebEngineHttpRequest::Post);
    request.setPostData(post_data);
  }
  // Lines without a colon, or starting with one, are skipped; "Accept: text/html" sets header
  // Accept to "text/html".
  for (const QString& line : headers.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0) continue;
    request.setHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toLatin1());
  }
  Load(request);
}

void TCppWebBrowser::GoBack() {
  if (view_) view_->back();
}

void TCppWebBrowser::GoForward() {
  if (view_) view_->forward();
}

QUrl TCppWebBrowser::LocationURL() const {
  // While the view is missing or has no valid address yet, the pending request's address is
  // reported.
  if (view_ && view_->url().isValid() && !view_->url().isEmpty()) return view_->url();
  return pending_ ? pending_->url() : QUrl();
}

// A created view with a non-empty address counts as a document, even while it is still loading.
bool TCppWebBrowser::HasDocument() const { return view_ && !view_->url().isEmpty(); }

QString TCppWebBrowser::SelectionText() const { return view_ ? view_->page()->selectedText() : QString(); }

void TCppWebBrowser::ClearSelection() {
  if (view_) view_->page()->triggerAction(QWebEnginePage::Unselect);
}

void TCppWebBrowser::ScrollTo(int y) {
  if (!HasDocument()) return;
  // Runs in the application's script world, apart from the page's own scripts.
  view_->page()->runJavaScript(QStringLiteral("window.scrollTo(0, %1);").arg(y),
                               QWebEngineScript::ApplicationWorld);
}

QString TCppWebBrowser::Domain() const { return HasDocument() ? view_->url().host() : QString(); }

QUrl TCppWebBrowser::DocumentURL() const { return HasDocument() ? view_->url() : QUrl(); }

void TCppWebBrowser::SetContextMenuAllowed(bool allowed) {
  context_menu_allowed_ = allowed;
  if (view_) view_->setContextMenuPolicy(allowed ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

bool TCppWebBrowser::AcceptNavigation(const QUrl& url, bool main_frame, bool from_program) {
  const std::string address = url.toString().toStdString();
  // The pane policy is checked first, so a refused address never reaches the hook and is reported.
  if (!PaneMayNavigate(address, from_program ? NavigationOrigin::kProgram : NavigationOrigin::kPage)) {
    Q_EMIT navigationRefused(url);
    return false;
  }
  // The hook can only cancel. With no hook, or a hook returning false, the navigation goes ahead.
  // A hook's cancel is not reported.
  if (before_navigate_ && before_navigate_({url, main_frame, from_program})) return false;
  return true;
}

void TCppWebBrowser::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  const QUrl url = request.requestedUrl();
  // The hook sees every requested address, empty ones included. Without a hook, only the policy
  // below can refuse.
  if (new_window_ && !new_window_(url)) {
    Q_EMIT navigationRefused(url);
    return;
  }
  // An empty address is dropped without a signal.
  if (url.isEmpty()) return;
  // The window's page opens here instead; it is a page's navigation, so the policy holds.
  if (!PaneMayNavigate(url.toString().toStdString(), NavigationOrigin::kPage)) {
    Q_EMIT navigationRefused(url);
    return;
  }
  // Loads in this pane with no flags, so even http and https stay here. The page origin is checked
  // above because this load goes through the same path as the program's own.
  Navigate(url);
}

void TCppWebBrowser::OnFocusChanged(QWidget*, QWidget* new_focus) {
  // Focus on the pane or any widget inside it counts as inside; entered and exited are sent only
  // when that changes.
  const bool inside = new_focus && (new_focus == this || isAncestorOf(new_focus));
  if (inside == has_focus_) return;
  has_focus_ = inside;
  if (inside)
    Q_EMIT entered();
  else
    Q_EMIT exited();
}

void TCppWebBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show builds the view; later shows find it already there.
  View();
}

}  // namespace sonorith
