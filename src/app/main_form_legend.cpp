// The help window's online resource list: choosing a resource shows its page for the
// current word in the Online Resources pane ("None" goes back to the tutorial).
#include <QComboBox>
#include <QTabWidget>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "ui/qt_text.h"
#include "web/cpp_web_browser.h"

namespace sonorith {

// The help window's resource choice: its template becomes the resource page; "None"
// shows the tutorial, another resource (remembered for the daily lessons) opens its
// page in the resource pane.
void TMainForm::m_cb_pic_typeChange() {
  if (!m_legend_form) return;
  const int index = m_legend_form->m_cb_pic_type->currentIndex();
  if (index < 0) return;
  if (height() > minimumHeight() + 15) remembered_form_height_ = height();
  const auto& templates = m_legend_form->ResourceTemplates();
  auto found = templates.find(S(m_legend_form->m_cb_pic_type->currentText()));
  if (found != templates.end()) m_resource_page = found->second;
  if (index == 0) {
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    return;
  }
  if (remembered_form_height_ > 0) resize(width(), remembered_form_height_);
  remembered_resource_index_ = index;
  m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
  NavigateSitePage(m_resource_page, m_web_browser);
}

}  // namespace sonorith
