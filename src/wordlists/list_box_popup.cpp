// The right-click menu of the word-list control: built anew from the list each
// time it opens, and the commands of its items.
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

#include "ui/qt_text.h"
#include "wordlists/client_broadcast.h"
#include "wordlists/copy_word_file.h"
#include "wordlists/list_box_menu.h"
#include "wordlists/pattern_menu_item.h"
#include "wordlists/words_list_box.h"
#include "wordlists/words_player.h"

namespace sonorith {
namespace {

// Menu texts are shown as given: a "&" is not a mnemonic.
QString MenuText(const ListMenuItem& item) {
  // Doubling '&' makes QMenu show it literally instead of as a mnemonic; the raw caption is kept
  // separately in the action's "caption" property.
  QString text = Q(item.caption).replace(QLatin1Char('&'), QLatin1String("&&"));
  // A tab makes QMenu show the key text right-aligned in its shortcut column.
  if (!item.key_text.empty()) text += QLatin1Char('\t') + Q(item.key_text);
  return text;
}

}  // namespace

// Syncs with the model before reading, so the snapshot matches what the list shows; the menu's
// content then comes entirely from BuildListMenu.
QMenu* TWordsListBox::BuildMenu(QWidget* parent) {
  SyncWithModel();
  ListMenuState state;
  state.items = Items();
  state.selected_item = SelectedText();
  state.has_sound = !GetVowelConsonantSound().empty();
  state.display_patterns = GetDisplayPatterns();
  state.grouped = GetGrouped();
  state.current_format = GetCurrentFormat();
  state.last_format = GetLastFormat();
  // Patterns are fetched only when they will be shown.
  if (state.display_patterns) state.patterns = ListPatterns();
  state.playlist_export = playlist_export_;

  // Owned by parent; OnShowMenu deletes it after exec.
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("m_pm_list_box"));
  QPointer<TWordsListBox> self(this);
  // A std::function lets the lambda call itself for submenus; it captures locals by reference and
  // runs only before BuildMenu returns.
  std::function<void(QMenu*, const std::vector<ListMenuItem>&)> add_items =
      [&](QMenu* into, const std::vector<ListMenuItem>& items) {
        for (const ListMenuItem& item : items) {
          if (item.IsSeparator()) {
            into->addSeparator();
            continue;
          }
          QAction* action;
          // A submenu header's action is the submenu's menuAction, so it still carries a tag and
          // caption but gets no handler, since its command is kNone.
          if (!item.submenu.empty()) {
            QMenu* submenu = into->addMenu(MenuText(item));
            action = submenu->menuAction();
            add_items(submenu, item.submenu);
          } else if (item.pattern) {
            // Pattern items are drawn by a PatternMenuItem widget from the marked caption; the
            // action text is set as well.
            auto* pattern_action = new QWidgetAction(into);
            pattern_action->setText(MenuText(item));
            pattern_action->setDefaultWidget(
                new PatternMenuItem(StyleMarkedText(item.caption), colors_, pattern_action));
            into->addAction(pattern_action);
            action = pattern_action;
          } else {
            action = into->addAction(MenuText(item));
          }
          // The tag and the unescaped caption stay on the action so they can be read back from it
          // later.
          action->setData(item.tag);
          action->setProperty("caption", Q(item.caption));
          action->setEnabled(item.enabled);
          if (item.command != MenuCommand::kNone) {
            const MenuCommand command = item.command;
            const QString caption = Q(item.caption);
            // Command and caption are copied because the item vector is a temporary gone once
            // BuildMenu returns; the QPointer check skips the call if the list has been destroyed.
            connect(action, &QAction::triggered, this, [self, command, caption] {
              if (self) self->RunMenuCommand(command, caption);
            });
          }
        }
      };
  add_items(menu, BuildListMenu(state));
  return menu;
}

void TWordsListBox::OnShowMenu(const QPoint& global_position) {
  // exec runs a nested event loop in which the list, the menu's parent, can be destroyed and take
  // the menu with it; the QPointer then reads null and the delete does nothing.
  QPointer<QMenu> menu = BuildMenu(this);
  menu->exec(global_position);
  delete menu.data();  // gone already when the list went away meanwhile
}

void TWordsListBox::PopupMenuItemsClick(int tag, const QString& caption) {
  // Decodes with the list's current sound flag; the tag must come from a menu built with the same
  // flag, or tags from 6 on are off by one.
  RunMenuCommand(MenuCommandOfTag(tag, !GetVowelConsonantSound().empty()), caption);
}

void TWordsListBox::RunMenuCommand(MenuCommand command, const QString& caption) {
  // Read once for the client command of whichever branch runs.
  const std::string sound = GetVowelConsonantSound();
  switch (command) {
    case MenuCommand::kShowAllWords:
      EnableAllWords();
      break;
    case MenuCommand::kHideAllWords:
      DisableAllWords();
      break;
    case MenuCommand::kShowHideWord:
      DeleteInsertWord();
      break;
    case MenuCommand::kAddWord:
      CopyingFile();
      break;
    case MenuCommand::kPlayAllWords:
      RestartPlayingWords(WordsPlayer::kAllWords);
      break;
    case MenuCommand::kPlaySelectedWord:
      RestartPlayingWords(WordsPlayer::kSelectedWord);
      break;
    case MenuCommand::kPlaySound:
      RestartPlayingWords(WordsPlayer::kListSound);
      break;
    case MenuCommand::kStopPlaying:
      StopPlayingWords();
      break;
    case MenuCommand::kPreviousGroup:
    case MenuCommand::kNextGroup:
      // The group moves first, so the format sent to clients is the new one.
      command == MenuCommand::kPreviousGroup ? PreGroup() : NxtGroup();
      SendClientCommand(ListWordsCommand(sound, GetCurrentFormat()));
      break;
    case MenuCommand::kGroupWords: {
      // The caption chosen by BuildListMenu decides the direction: "Group all the words" groups
      // and the UnGroup caption ungroups; clients then get "group_words" or "ungroup_words".
      const bool group = S(caption) == kGroupCaption;
      GroupWords(group);
      SendClientCommand(ListWordsCommand(sound, ListWordsFormat("", group)));
      break;
    }
    case MenuCommand::kPattern: {
      const std::string pattern = PatternOfCaption(S(caption));
      // A caption ending in "End" reopens the last format and sends nothing to clients; any other
      // pattern is listed from the current index file with the list's grouping and then sent.
      if (IsLastFormatCaption(pattern)) {
        ShowLastFormat();
      } else {
        ListWords(GetCurrentIdxFile(), pattern, true, GetGrouped());
        SendClientCommand(ListWordsCommand(sound, pattern));
      }
      break;
    }
    case MenuCommand::kExportPlaylist:
      Q_EMIT exportPlaylistRequested();
      break;
    case MenuCommand::kNone:
      break;
  }
}

// Passes this list, as its WordList base, to the free function of the same name.
void TWordsListBox::CopyingFile() { ::sonorith::CopyingFile(static_cast<WordList&>(*this)); }

void TWordsListBox::SetServerSocket(ServerSocket* socket, int max_clients) {
  server_socket_ = socket;
  // Kept for the broadcast in SendClientCommand.
  max_clients_ = max_clients;
}

void TWordsListBox::SendClientCommand(const std::string& text) {
  // When a sink is set, commands go only to it and nothing is broadcast.
  if (command_sink_) {
    command_sink_(text);
    return;
  }
  BroadcastToClients(server_socket_, max_clients_, text);
}

}  // namespace sonorith
