#pragma once
// The daily lessons ("DailyLesson.php?day=N"): each a short practice plan built from
// the lessons, a vowel, a consonant and a spelling rule of the day with their words
// and minimal pairs, driven by command links. Day 0 lists the lessons.
#include <optional>
#include <string>
#include <string_view>

#include "web/site_content.h"
#include "web/site_html.h"

namespace sonorith {

inline constexpr int kDailyLessonCount = 999;  // the lesson spinner's range

// The day an address's "day" value names (1 to kDailyLessonCount, or 0 for the list);
// none for anything else.
std::optional<int> DailyLessonDay(std::string_view value);

// The page of the "day" value: the lesson, the list of lessons, or a page that says
// there is no such lesson.
SitePage DailyLessonPage(std::string_view day_value, const SiteContent& content);

// The title of a day's lesson ("Day 3: long e, f and Silent D").
std::string DailyLessonTitle(int day);

}  // namespace sonorith
