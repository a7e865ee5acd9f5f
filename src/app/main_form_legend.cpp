// The help window's online resource list: choosing a resource shows its page for the
// current word in the Online Resources pane ("None" goes back to the tutorial).
#include <QComboBox>
#include <QTabWidget>

#include "app/installation.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "ui/qt_text.h"
#include "utils/conversion.h"
#include "web/cpp_web_browser.h"

namespace sonorith {

void TMainForm::m_cb_pic_typeChange() {
  if (!m_legend_form) return;
  if (height() > minimumHeight() + 15) remembered_window_height_ = height();
  QComboBox* list = m_legend_form->m_cb_pic_type;
  const std::string name = S(list->currentText());
  const auto& templates = m_legend_form->ResourceTemplates();
  const auto chosen = templates.find(name);
  m_resource_page = chosen != templates.end() ? chosen->second : std::string();
  if (name == "None") {
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    return;
  }
  if (remembered_window_height_ > 0) resize(width(), remembered_window_height_);
  remembered_resource_index_ = list->currentIndex();
  m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
  NavigateSitePage(m_resource_page);
}

void TMainForm::NavigateSitePage(const std::string& navigation, TCppWebBrowser* suggested) {
  std::string page = navigation.substr(0, navigation.find(';'));
  if (page.empty()) return;
  TCppWebBrowser* pane = suggested ? suggested : m_web_browser;
  const auto word = page.find("%word%");
  if (word != std::string::npos) page.replace(word, 6, current_word_);
  if (!StartsWith(page, "http://")) page = SiteLinksBase(m_site_root) + page;
  if (!pane->LocationURL().toString().contains(Q(page))) pane->Navigate(QUrl(Q(page)));
}

}  // namespace sonorith
