/*
 * Builds the download dialog: one web view fills it above a Close button, and the dialog asks for
 * at least 640 by 420.
 */
#include "web/downloading_sound_form.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "web/cpp_web_browser.h"

namespace sonorith {

TDownloadingSoundForm::TDownloadingSoundForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TDownloadingSoundForm"));
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  m_browser_sound_center = new TCppWebBrowser(QStringLiteral("m_browser_sound_center"), this);
  // Stretch 1 gives the web view all the extra height, while the button row keeps its own.
  layout->addWidget(m_browser_sound_center, 1);
  // A page that has loaded takes the dialog to the front (m_browser_sound_centerDocumentComplete).
  connect(m_browser_sound_center, &TCppWebBrowser::documentComplete, this, [this] {
    raise();
    activateWindow();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button emits rejected, which is routed to accept, so closing with the button ends
  // the dialog as accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
  layout->addWidget(buttons);
}

QSize TDownloadingSoundForm::sizeHint() const { return QDialog::sizeHint().expandedTo(QSize(640, 420)); }

}  // namespace sonorith
