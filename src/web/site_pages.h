#pragma once
// The offline site's fixed pages: the start page, the study pane's reading page, the
// resources, the classroom's server and teachers pages, the strip under the web tabs,
// and the page a command link gives in a pane that does not run commands.
#include <cstdint>
#include <string_view>

#include "web/site_html.h"

namespace sonorith {

SitePage StartPage();
SitePage HowToStudyOnlinePage();
SitePage ResourcesPage();
SitePage ServerPage();
SitePage OnlineTeachersPage();
// The strip under the web tabs: a practice tip (tip_number picks one, so the strip
// changes each time it is shown) and the current word when there is one.
SitePage TipStripPage(std::string_view word, uint64_t tip_number);
// A command link opened as a page; root leads from it to the site root.
SitePage CommandLinkPage(std::string_view root);

}  // namespace sonorith
