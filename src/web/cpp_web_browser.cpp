#include "web/cpp_web_browser.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace sonorith {

class TCppWebBrowser::Page : public QWebEnginePage {
 public:
  Page(TCppWebBrowser* owner, QObject* parent) : QWebEnginePage(parent), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool is_main_frame) override {
    if (owner_->before_navigate_ && owner_->before_navigate_(url, is_main_frame)) return false;
    return true;
  }
  QWebEnginePage* createWindow(WebWindowType) override {
    // A page may only open windows the program allows; the link is then shown in this pane.
    if (owner_->new_window_ && owner_->new_window_(QUrl())) return this;
    return nullptr;
  }

 private:
  TCppWebBrowser* owner_;
};

TCppWebBrowser::TCppWebBrowser(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setMinimumSize(80, 40);
}

QWebEngineView* TCppWebBrowser::View() {
  if (view_) return view_;
  view_ = new QWebEngineView(this);
  view_->setObjectName(objectName() + QStringLiteral("_view"));
  view_->setPage(new Page(this, view_));
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  connect(view_, &QWebEngineView::loadFinished, this,
          [this](bool) { Q_EMIT documentComplete(view_->url()); });
  layout()->addWidget(view_);
  if (pending_.isValid()) view_->setUrl(pending_);
  return view_;
}

void TCppWebBrowser::Navigate(const QUrl& url) {
  pending_ = url;
  if (view_) view_->setUrl(url);
}

QUrl TCppWebBrowser::LocationURL() const {
  if (view_ && view_->url().isValid()) return view_->url();
  return pending_;
}

void TCppWebBrowser::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  View();
}

}  // namespace sonorith
