#pragma once
// The online tutorial, generated from the lessons: a page for every letter, vowel,
// consonant and rule item (what a lesson click opens: "Profession/demo4.php?word=" +
// item), a page for every word a played word opens, the online help of the window's
// controls ("word=help/" + control), and the pages of the main window's pages
// ("Profession/vowels_page.php", ...). Every link in them is a page of the site or a
// command link the program runs.
#include <optional>
#include <string>
#include <string_view>

#include "web/lesson_items.h"
#include "web/site_content.h"
#include "web/site_html.h"

namespace sonorith {

// The page of "Profession/demo4.php?word=" + key: a lesson item, a control's help, or
// a word (an empty key: the tutorial's contents).
SitePage TutorialPage(std::string_view key, const SiteContent& content);

SitePage LessonItemPage(const LessonItem& item, const SiteContent& content);
SitePage WordTutorialPage(std::string_view word, const SiteContent& content);
SitePage ControlHelpPage(std::string_view control_name);

// The page a main page switch opens ("vowels_page.php" ...); none for other names.
std::optional<SitePage> MainPageTutorial(std::string_view page_name, const SiteContent& content);

// The address of the tutorial page of a key, relative to the Profession folder.
std::string TutorialHref(std::string_view key);

}  // namespace sonorith
