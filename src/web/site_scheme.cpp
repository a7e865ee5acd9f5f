#include "web/site_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "ui/qt_text.h"
#include "utils/file_names.h"
#include "web/missing_page.h"

namespace sonorith {
namespace {

const QByteArray kScheme = QByteArrayLiteral("sonorith");

class SiteHandler : public QWebEngineUrlSchemeHandler {
 public:
  SiteHandler(const QString& folder, QObject* parent) : QWebEngineUrlSchemeHandler(parent), folder_(folder) {}

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    QString path = url.path();
    // Only plain relative names below the site folder; ".." never leaves it.
    QString relative = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    QByteArray data;
    QByteArray mime = QByteArrayLiteral("text/html");
    std::string resolved;
    if (!relative.contains(QStringLiteral("..")) && !relative.isEmpty())
      resolved = ResolvePathNoCase(S(folder_), S(relative));
    QFile file(Q(resolved));
    if (!resolved.empty() && QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
      data = file.readAll();
      mime = QMimeDatabase().mimeTypeForFile(file.fileName()).name().toLatin1();
      if (relative.endsWith(QStringLiteral(".php"))) mime = QByteArrayLiteral("text/html");
    } else {
      data = QByteArray::fromStdString(
          MissingSitePage(S(relative), url.query(QUrl::FullyEncoded).toStdString()));
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(mime, buffer);
  }

 private:
  QString folder_;
};

}  // namespace

void RegisterSiteScheme() {
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Served by the program, but not local content: its pages get no access to local files.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void InstallSiteSchemeHandler(const QString& site_folder) {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  if (profile->urlSchemeHandler(kScheme)) return;
  profile->installUrlSchemeHandler(kScheme, new SiteHandler(site_folder, profile));
}

}  // namespace sonorith
