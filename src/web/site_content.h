#pragma once
// What the offline site's pages are built from: the lessons' tips and link rows, and
// the words of the lesson lists.
namespace sonorith {

class ContentTables;
class LessonWords;

struct SiteContent {
  const ContentTables& tables;
  const LessonWords& words;
};

}  // namespace sonorith
