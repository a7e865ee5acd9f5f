// The right-click menu as data: items, tags, enabled states, pattern submenus.
#include <gtest/gtest.h>

#include "wordlists/list_box_menu.h"

namespace sonorith {
namespace {

// Scans the top level only, in order, and returns the first item carrying the command, or nullptr;
// items inside submenus are not searched.
const ListMenuItem* FindCommand(const std::vector<ListMenuItem>& items, MenuCommand command) {
  for (const auto& item : items)
    if (item.command == command) return &item;
  return nullptr;
}

// Flattens the top level into one string per item, with separators as "-", so a whole layout can
// be compared in one expectation; submenus are left out.
std::vector<std::string> Captions(const std::vector<ListMenuItem>& items) {
  std::vector<std::string> captions;
  for (const auto& item : items) captions.push_back(item.IsSeparator() ? "-" : item.caption);
  return captions;
}

// Tags number the non-separator items from 0: Show all 0, Hide all 1, Show/Hide 2, Add 3, Play all
// 4, Select 5, Stop 6, Previous group 7, Next group 8, Group 9.
TEST(ListBoxMenu, AnEmptyListWithoutSound) {
  ListMenuState state;
  const auto menu = BuildListMenu(state);
  EXPECT_EQ(Captions(menu),
            (std::vector<std::string>{"Show all the words", "Hide all the words", "Show/Hide the word",
                                      "Add a word to the list", "-", "Play all the words",
                                      "Select a word to play", "Stop playing", "-", "Goto the previous group",
                                      "Goto the next group", "UnGroup all the words"}));
  // With no items there is nothing to show or hide, so both bulk items are disabled.
  EXPECT_FALSE(menu[0].enabled);
  EXPECT_FALSE(menu[1].enabled);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kStopPlaying)->tag, 6);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kPreviousGroup)->tag, 7);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kGroupWords)->tag, 9);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kShowAllWords)->key_text, "Shift+Ins");
  EXPECT_EQ(FindCommand(menu, MenuCommand::kAddWord)->key_text, "Ctrl+Right");
  EXPECT_EQ(FindCommand(menu, MenuCommand::kNextGroup)->key_text, "Right");
}

// The per-word captions take the part of the selected item after the underscore, without its
// trailing "-", so "|[ai]mail_|m[ai]l.wav-" gives "|m[ai]l.wav".
TEST(ListBoxMenu, ASelectionAndTheListsSound) {
  ListMenuState state;
  state.items = {"[a]cake_c[a]ke.wav-", "|[ai]mail_|m[ai]l.wav-"};
  state.selected_item = state.items[1];
  state.has_sound = true;
  const auto menu = BuildListMenu(state);
  EXPECT_TRUE(menu[0].enabled);
  EXPECT_TRUE(menu[1].enabled);
  EXPECT_EQ(menu[2].caption, "Show |m[ai]l.wav");
  EXPECT_EQ(menu[3].caption, "Add |m[ai]l.wav");
  EXPECT_EQ(FindCommand(menu, MenuCommand::kPlaySelectedWord)->caption, "Play |m[ai]l.wav");
  // With has_sound, a Play the sound item takes tag 6 and every later tag moves up by one: Stop
  // goes from 6 to 7 and Group from 9 to 10.
  EXPECT_EQ(FindCommand(menu, MenuCommand::kPlaySound)->tag, 6);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kStopPlaying)->tag, 7);
  EXPECT_EQ(FindCommand(menu, MenuCommand::kGroupWords)->tag, 10);

  // A single item without the leading "|" is shown, so the word item offers Hide and only Hide all
  // stays enabled.
  state.items = {"[a]cake_c[a]ke.wav-"};
  state.selected_item = state.items[0];
  const auto shown = BuildListMenu(state);
  EXPECT_EQ(shown[2].caption, "Hide c[a]ke.wav");
  EXPECT_FALSE(shown[0].enabled);  // nothing hidden
  EXPECT_TRUE(shown[1].enabled);
}

// The caption reads UnGroup exactly when grouped matches an empty format, that is grouped with no
// format or ungrouped with a format.
TEST(ListBoxMenu, GroupCaptionFollowsGroupingAndFormat) {
  struct Case {
    bool grouped;
    std::string format, caption;
  };
  for (const Case& c : std::vector<Case>{{true, "", "UnGroup all the words"},
                                         {true, "*[a]*.wav", "Group all the words"},
                                         {false, "", "Group all the words"},
                                         {false, "*[a]*.wav", "UnGroup all the words"}}) {
    ListMenuState state;
    state.grouped = c.grouped;
    state.current_format = c.format;
    EXPECT_EQ(FindCommand(BuildListMenu(state), MenuCommand::kGroupWords)->caption, c.caption);
  }
}

// Patterns follow the group item. First comes the last format, with tag 11 and "End" appended.
// Next, patterns sharing a leading mark fold into one submenu: its header takes tag 12 and its
// entries 13 and 14. The lone patterns come last.
TEST(ListBoxMenu, PatternsOfOneGroupShareASubmenu) {
  ListMenuState state;
  state.has_sound = true;
  state.last_format = "*[ai]*.wav";
  state.patterns = {"*[a]*.wav", "*[a]*[e]*.wav", "*[ai]*.wav", "*(igh)*.wav"};
  const auto menu = BuildListMenu(state);
  // ... group, then the last format, the "[a]" submenu, and the two lone patterns.
  const size_t group = menu.size() - 5;
  // The later checks index from this position, so it must really hold the group item.
  ASSERT_EQ(menu[group].command, MenuCommand::kGroupWords);
  EXPECT_EQ(menu[group + 1].caption, "*[ai]*.wavEnd");
  EXPECT_TRUE(menu[group + 1].pattern);
  EXPECT_EQ(menu[group + 1].tag, 11);
  EXPECT_EQ(menu[group + 2].caption, "*[a]*(.wav");
  EXPECT_EQ(menu[group + 2].tag, 12);
  ASSERT_EQ(menu[group + 2].submenu.size(), 2u);
  EXPECT_EQ(menu[group + 2].submenu[0].caption, "*[a]*.wav");
  EXPECT_EQ(menu[group + 2].submenu[1].caption, "*[a]*[e]*.wav");
  EXPECT_EQ(menu[group + 2].submenu[1].tag, 14);
  EXPECT_EQ(menu[group + 2].submenu[1].command, MenuCommand::kPattern);
  EXPECT_EQ(menu[group + 3].caption, "*[ai]*.wav");
  EXPECT_EQ(menu[group + 4].caption, "*(igh)*.wav");
  EXPECT_TRUE(menu[group + 4].submenu.empty());

  // Without displayed patterns, the group navigation and the patterns are dropped and the menu
  // ends at Stop playing.
  state.display_patterns = false;
  EXPECT_EQ(BuildListMenu(state).back().command, MenuCommand::kStopPlaying);
}

// This is the numbering read backwards. Without the sound item, each tag from 6 on names the
// command one place further along, and tag 10 already falls among the patterns. The value -1 maps
// to kNone, and the export tag maps the same way in both cases.
TEST(ListBoxMenu, TagsMapToCommandsWithAndWithoutTheSound) {
  struct Case {
    int tag;
    MenuCommand with_sound, without_sound;
  };
  const std::vector<Case> cases = {
      {0, MenuCommand::kShowAllWords, MenuCommand::kShowAllWords},
      {5, MenuCommand::kPlaySelectedWord, MenuCommand::kPlaySelectedWord},
      {6, MenuCommand::kPlaySound, MenuCommand::kStopPlaying},
      {7, MenuCommand::kStopPlaying, MenuCommand::kPreviousGroup},
      {9, MenuCommand::kNextGroup, MenuCommand::kGroupWords},
      {10, MenuCommand::kGroupWords, MenuCommand::kPattern},
      {11, MenuCommand::kPattern, MenuCommand::kPattern},
      {-1, MenuCommand::kNone, MenuCommand::kNone},
      {kExportPlaylistTag, MenuCommand::kExportPlaylist, MenuCommand::kExportPlaylist},
  };
  for (const Case& c : cases) {
    // Labels any failure with the tag being checked.
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(MenuCommandOfTag(c.tag, true), c.with_sound);
    EXPECT_EQ(MenuCommandOfTag(c.tag, false), c.without_sound);
  }
}

// Export adds a separator and one item at the very end; its own constant tag leaves every earlier
// tag as it was.
TEST(ListBoxMenu, ExportAsPlaylistComesLastWhenOffered) {
  ListMenuState state;
  state.patterns = {"*[a]*e.wav", "*[ai]*.wav"};
  const auto plain = BuildListMenu(state);
  EXPECT_EQ(FindCommand(plain, MenuCommand::kExportPlaylist), nullptr);
  state.playlist_export = true;
  const auto menu = BuildListMenu(state);
  ASSERT_EQ(menu.size(), plain.size() + 2);
  EXPECT_TRUE(menu[menu.size() - 2].IsSeparator());
  EXPECT_EQ(menu.back().caption, "Export as Playlist...");
  EXPECT_EQ(menu.back().command, MenuCommand::kExportPlaylist);
  EXPECT_EQ(menu.back().tag, kExportPlaylistTag);
  EXPECT_TRUE(menu.back().enabled);
  // The other items keep their tags.
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(menu[i].tag, plain[i].tag) << i;
}

// PatternOfCaption drops the "&" inside a caption, and IsLastFormatCaption keys on the "End"
// suffix. ListWordsCommand joins the sound and the format into the command path, each followed by
// "/".
TEST(ListBoxMenu, CaptionsAndCommands) {
  EXPECT_EQ(PatternOfCaption("*[a]*&.wav"), "*[a]*.wav");
  EXPECT_TRUE(IsLastFormatCaption("*[a]*.wavEnd"));
  EXPECT_FALSE(IsLastFormatCaption("*[a]*.wav"));
  EXPECT_EQ(ListWordsCommand("long_a_sound", "*[a]*.wav"),
            "cmd.php?mrv_cmd/list_words/long_a_sound/*[a]*.wav/");
  EXPECT_EQ(ListWordsCommand("similar_vwords", "!cake"), "cmd.php?mrv_cmd/list_words/similar_vwords/!cake/");
}

// A non-empty format passes through whatever the grouping; an empty one becomes the group or
// ungroup keyword.
TEST(ListBoxMenu, ListWordsFormatNamesThePatternOrTheGrouping) {
  EXPECT_EQ(ListWordsFormat("*[a]*.wav", true), "*[a]*.wav");
  EXPECT_EQ(ListWordsFormat("*[a]*.wav", false), "*[a]*.wav");
  EXPECT_EQ(ListWordsFormat("", true), "group_words");
  EXPECT_EQ(ListWordsFormat("", false), "ungroup_words");
}

}  // namespace
}  // namespace sonorith
