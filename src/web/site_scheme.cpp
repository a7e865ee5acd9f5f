/*
 * Serves the "sonorith" URL scheme from an OfflineSite. Each request's path and query are copied
 * and handed to a small thread pool, where the site builds the reply. The reply goes back to the
 * request job through a queued call on the handler's own thread. If a job is destroyed in the
 * meantime, it sets a shared cancel flag: queued work that has not started skips, and Serve gets
 * the same flag while it runs. A QPointer stops the reply from touching a job that is gone. The
 * install functions work out the folders and put one handler in the default profile.
 */
#include "web/site_scheme.h"

#include <QBuffer>
#include <QPointer>
#include <QThreadPool>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <atomic>

#include "ui/qt_text.h"
#include "utils/file_names.h"
#include "web/offline_site.h"

namespace sonorith {
namespace {

const QByteArray kScheme = QByteArrayLiteral("sonorith");
// Pages wait for look-ups and speech; a few at a time keep a long text from holding up a page.
constexpr int kWorkers = 3;

class SiteHandler : public QWebEngineUrlSchemeHandler {
 public:
  SiteHandler(std::shared_ptr<const OfflineSite> site, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), site_(std::move(site)) {
    workers_.setMaxThreadCount(kWorkers);
  }
  // closing_ is set before waiting, so tasks still queued return at once. waitForDone then blocks
  // until running tasks end, so no worker uses this or site_ after destruction.
  ~SiteHandler() override {
    closing_ = true;
    workers_.waitForDone();
  }

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QUrl url = job->requestUrl();
    const std::string path = S(url.path());
    // The query stays percent-encoded, so Serve decodes it itself and sees any '&' or '=' inside a
    // value still escaped.
    const std::string query = url.query(QUrl::FullyEncoded).toStdString();
    // Set when the job goes away (the page navigated on, the pane closed): the work stops.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // With this as the connection context, the connection goes away with the handler, and the flag
    // is only ever set while the handler lives.
    connect(job, &QObject::destroyed, this, [cancel] { *cancel = true; });
    QPointer<QWebEngineUrlRequestJob> waiting(job);
    // Path, query and a copy of the shared site are captured by value, so the task needs nothing
    // from the job, which may be gone by then.
    workers_.start([this, site = site_, path, query, cancel, waiting] {
      if (closing_ || *cancel) return;
      SiteReply reply = site->Serve(path, query, cancel.get());
      // The reply is built on a worker, but the job is answered on the handler's thread by this
      // queued call.
      QMetaObject::invokeMethod(
          this,
          [waiting, reply = std::move(reply)] {
            if (!waiting) return;
            if (!reply.ok) {
              waiting->fail(QWebEngineUrlRequestJob::RequestFailed);
              return;
            }
            // The buffer is parented to the job, so it is freed with the job whatever happens to
            // the reply.
            auto* buffer = new QBuffer(waiting.data());
            buffer->setData(QByteArray::fromStdString(reply.body));
            waiting->reply(QByteArray::fromStdString(reply.mime), buffer);
          },
          Qt::QueuedConnection);
    });
  }

 private:
  std::shared_ptr<const OfflineSite> site_;
  std::atomic<bool> closing_{false};
  QThreadPool workers_;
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
  const std::string installation = FolderOfPath(S(site_folder));
  // The samples folder is Sounds/Samples under the folder that FolderOfPath gives for site_folder.
  InstallSiteSchemeHandler(site_folder, Q(JoinPath(JoinPath(installation, "Sounds"), "Samples")));
}

void InstallSiteSchemeHandler(const QString& site_folder, const QString& samples_folder) {
  const std::string site = S(site_folder);
  // The exercise folder is searched for from the same folder as the samples.
  SiteFolders folders{site, FindExerciseFolder(FolderOfPath(site)), S(samples_folder)};
  InstallSiteSchemeHandler(std::make_shared<const OfflineSite>(std::move(folders)));
}

void InstallSiteSchemeHandler(std::shared_ptr<const OfflineSite> site) {
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  // This setting is applied on every call, even when a handler is already installed.
  profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  // Only the first call installs a handler; later sites passed in are dropped and the first keeps
  // serving.
  if (profile->urlSchemeHandler(kScheme)) return;
  profile->installUrlSchemeHandler(kScheme, new SiteHandler(std::move(site), profile));
}

}  // namespace sonorith
