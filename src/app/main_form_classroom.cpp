// The classroom on the main window. A student's copy connects to a teacher's
// copy and follows it: every message is a command (RunCommand) or a navigation
// that the showing web pane repeats. A teacher's copy accepts students, lists
// them on the "Server Information" tab with a block list, and sends them every
// command and navigation its own actions compose (MirrorCommand) and the word
// lists' menu commands.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "app/user_settings.h"
#include "classroom/classroom_client.h"
#include "classroom/classroom_server.h"
#include "classroom/classroom_settings.h"
#include "classroom/received_navigation.h"
#include "classroom/server_messages.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Interval of m_timer_connect. Each tick can reopen a closed client that had been accepted, so a
// student who lost the teacher retries every 2000 ms.
constexpr int kReconnectMs = 2000;
// Cap on server_messages_. When a push makes the history 101 long, the oldest message is erased,
// so at most 100 are kept.
constexpr size_t kServerMessagesKept = 100;

// The classroom settings of the user's folder; a missing file is written with
// the defaults, so there is one to edit.
ClassroomSettings ClassroomSettingsOf(const std::string& exe_directory, const std::string& user) {
  ClassroomSettings settings;
  // With no user named, the defaults are returned unread and no file is written.
  if (user.empty()) return settings;
  const std::string path = SettingsFilePath(JoinPath(exe_directory, user), kClassroomSettingsFile);
  // Only a missing file triggers the write. Any other read status returns settings as the read
  // left them and leaves the file alone.
  if (ReadClassroomSettings(path, settings) == ReadStatus::kMissing) WriteClassroomSettings(path, settings);
  return settings;
}

// The selected line, or -1.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  // A current item that is not selected counts as no selection, so the menu actions pass -1 to the
  // roster.
  return item && item->isSelected() ? list->currentRow() : -1;
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
  // The list is rebuilt from scratch on each refresh, so any selection in it is lost.
  list->clear();
  for (const std::string& line : lines) list->addItem(Q(line));
}

}  // namespace

// ---- controls -----------------------------------------------------------------------------

void TMainForm::BuildClassroomControls() {
  // The client, server and timer are parented to the form, so Qt deletes them with it. The timer
  // is started at the end of this method, so reconnect ticks run from then on.
  m_client_socket = new ClassroomClient(this);
  m_client_socket->setObjectName(QStringLiteral("m_client_socket"));
  m_server_socket = new ClassroomServer(this);
  m_server_socket->setObjectName(QStringLiteral("m_server_socket"));
  m_timer_connect = new QTimer(this);
  m_timer_connect->setObjectName(QStringLiteral("m_timer_connect"));
  m_timer_connect->setInterval(kReconnectMs);

  // The switch that shows the classroom controls, at the corner of the lower tabs.
  m_sb_classroom = new QToolButton(m_pg_web_browsers);
  m_sb_classroom->setObjectName(QStringLiteral("m_sb_classroom"));
  m_sb_classroom->setText(QStringLiteral("Classroom"));
  m_sb_classroom->setToolTip(QStringLiteral("Teach a class, or follow a teacher's computer"));
  m_sb_classroom->setCheckable(true);
  m_sb_classroom->setAutoRaise(true);
  // Toggling this corner button shows or hides the Server Information tab through ShowClassroom.
  m_pg_web_browsers->setCornerWidget(m_sb_classroom, Qt::TopRightCorner);

  // The "Server Information" tab: the server page beside the classroom controls.
  auto* panel = new QWidget(m_ts_server_info);
  panel->setObjectName(QStringLiteral("m_pl_server_info"));
  // The fixed width keeps the controls column steady, while the server page beside it takes the
  // rest of the row.
  panel->setFixedWidth(250);
  auto* panel_layout = new QVBoxLayout(panel);
  panel_layout->setContentsMargins(4, 4, 4, 4);

  auto* following = new QGroupBox(QStringLiteral("Following a teacher"), panel);
  auto* following_layout = new QHBoxLayout(following);
  m_sb_connection = new QToolButton(following);
  m_sb_connection->setObjectName(QStringLiteral("m_sb_connection"));
  m_sb_connection->setText(QStringLiteral("Connect..."));
  m_sb_connection->setToolTip(QStringLiteral("Connect to a teacher's computer"));
  m_pl_connection_state = new QLabel(following);
  m_pl_connection_state->setObjectName(QStringLiteral("m_pl_connection_state"));
  m_pl_connection_state->setWordWrap(true);
  following_layout->addWidget(m_sb_connection, 0, Qt::AlignTop);
  following_layout->addWidget(m_pl_connection_state, 1);
  panel_layout->addWidget(following);

  auto* teaching = new QGroupBox(QStringLiteral("Teaching"), panel);
  auto* teaching_layout = new QVBoxLayout(teaching);
  m_cb_teach_class = new QCheckBox(QStringLiteral("Teach a class"), teaching);
  m_cb_teach_class->setToolTip(QStringLiteral("Students connect to this computer and follow your lessons"));
  m_cb_teach_class->setObjectName(QStringLiteral("m_cb_teach_class"));
  m_pl_server_state = new QLabel(teaching);
  m_pl_server_state->setObjectName(QStringLiteral("m_pl_server_state"));
  m_pl_server_state->setWordWrap(true);
  teaching_layout->addWidget(m_cb_teach_class);
  teaching_layout->addWidget(m_pl_server_state);
  panel_layout->addWidget(teaching);

  m_pc_students = new QTabWidget(panel);
  m_pc_students->setObjectName(QStringLiteral("m_pc_students"));
  m_lb_ip_address = new QListWidget(m_pc_students);
  m_lb_ip_address->setObjectName(QStringLiteral("m_lb_ip_address"));
  m_lb_block_ips = new QListWidget(m_pc_students);
  m_lb_block_ips->setObjectName(QStringLiteral("m_lb_block_ips"));
  m_pc_students->addTab(m_lb_ip_address, QStringLiteral("Current Students"));
  m_pc_students->addTab(m_lb_block_ips, QStringLiteral("Block List"));
  panel_layout->addWidget(m_pc_students, 1);

  m_pm_current_students = new QMenu(m_lb_ip_address);
  m_pm_current_students->setObjectName(QStringLiteral("m_pm_current_students"));
  m_pm_block_list = new QMenu(m_lb_block_ips);
  m_pm_block_list->setObjectName(QStringLiteral("m_pm_block_list"));
  connect(m_pm_current_students->addAction(QStringLiteral("&Disconnect the selected student")),
          &QAction::triggered, this, &TMainForm::DisconnecttheselectedstudentClick);
  connect(m_pm_current_students->addAction(QStringLiteral("&Move the selected student to the block list")),
          &QAction::triggered, this, &TMainForm::MovetheselectedstudenttotheblocklistClick);
  connect(m_pm_block_list->addAction(QStringLiteral("&Remove this IP from the block list")),
          &QAction::triggered, this, &TMainForm::RemovethisIPfromtheblocklistClick);
  // Both lists get the same wiring: a right click pops up that list's own menu. The position
  // arrives in viewport coordinates, so it is mapped from the viewport to global coordinates.
  for (auto [list, menu] :
       {std::pair{m_lb_ip_address, m_pm_current_students}, std::pair{m_lb_block_ips, m_pm_block_list}}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [list = list, menu = menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
  }

  // The tab's layout is treated as a QVBoxLayout that holds m_browser_server_info. The browser is
  // taken out and re-added into a row with the panel, with stretch 1, so the page sits beside the
  // controls.
  auto* tab_layout = static_cast<QVBoxLayout*>(m_ts_server_info->layout());
  tab_layout->removeWidget(m_browser_server_info);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(m_browser_server_info, 1);
  row->addWidget(panel);
  tab_layout->addLayout(row, 1);

  // Events.
  connect(m_sb_classroom, &QToolButton::toggled, this, &TMainForm::ShowClassroom);
  connect(m_sb_connection, &QToolButton::clicked, this, &TMainForm::m_sb_connectionClick);
  connect(m_timer_connect, &QTimer::timeout, this, &TMainForm::m_timer_connectTimer);
  connect(m_cb_teach_class, &QCheckBox::clicked, this, &TMainForm::m_cb_teach_classClick);
  // A double click on a current student goes through m_lb_ip_addressClick, which disconnects the
  // student selected in m_lb_ip_address.
  connect(m_lb_ip_address, &QListWidget::itemDoubleClicked, this, &TMainForm::m_lb_ip_addressClick);
  connect(m_lb_block_ips, &QListWidget::itemClicked, this, &TMainForm::m_lb_ip_addressClick);

  // Every message the client reads is handed to m_client_socketRead.
  m_client_socket->SetMessageHandler([this](const std::string& message) { m_client_socketRead(message); });
  connect(m_client_socket, &ClassroomClient::stateChanged, this, &TMainForm::ShowConnectionState);
  // A set m_accepted means this attempt came from the timer after an accepted session. Clearing it
  // stops m_timer_connectTimer from retrying, since that timer only reopens while m_accepted is
  // true.
  connect(m_client_socket, &ClassroomClient::connectFailed, this, [this](const QString& reason) {
    ShowConnectionState();
    if (m_accepted) {  // a reconnection: the teacher has gone
      m_accepted = false;
      ShowMessageDialog(this, QStringLiteral("Error"), QStringLiteral("Wrong IP Address"));
    } else {
      ShowMessageDialog(this, QStringLiteral("Error"),
                        QStringLiteral("\nCould not connect to %1: %2").arg(m_client_socket->Host(), reason));
    }
  });
  // Socket errors are only reported in a dialog; the accepted flag and the label are left as they
  // are.
  connect(m_client_socket, &ClassroomClient::failed, this, [this](const QString& reason) {
    ShowMessageDialog(this, QStringLiteral("Error"), QStringLiteral("\n") + reason);
  });
  connect(m_client_socket, &ClassroomClient::dropped, this, [this](const QString& reason) {
    m_accepted = false;  // no reconnection to a server that was dropped
    ShowConnectionState();
    ShowMessageDialog(this, QStringLiteral("Error"), QStringLiteral("\n") + reason);
  });

  // The server's admission callback answers false for any address the roster reports as blocked.
  m_server_socket->SetAdmission([this](const std::string& address) { return !roster_.IsBlocked(address); });
  // Each accept or leave updates the roster first and then redraws both lists and the teaching
  // label from it.
  connect(m_server_socket, &ClassroomServer::studentAccepted, this, [this](const QString& address) {
    roster_.AddStudent(S(address));
    ShowStudentLists();
  });
  connect(m_server_socket, &ClassroomServer::studentLeft, this, [this](const QString& address) {
    roster_.StudentLeft(S(address));
    ShowStudentLists();
  });
  // Fills the lists and both state labels once at build time, before any socket signal arrives.
  ShowStudentLists();
  ShowConnectionState();
  m_timer_connect->start();
}

void TMainForm::ShowClassroom(bool shown) {
  // setTabVisible keeps the tab in the widget and only hides it. When it is shown, it also becomes
  // the current tab.
  m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_ts_server_info), shown);
  if (shown) m_pg_web_browsers->setCurrentWidget(m_ts_server_info);
}

void TMainForm::ShowConnectionState() {
  const QString host = m_client_socket->Host();
  QString state = QStringLiteral("Not connected.");
  // States are checked in order. A connected client shows "following" only once the teacher's
  // accept message has set m_accepted, and "waiting" before that. An open but unconnected client
  // shows "connecting"; anything else shows "not connected".
  if (m_client_socket->IsConnected())
    state = m_accepted ? QStringLiteral("Following the teacher at %1.").arg(host)
                       : QStringLiteral("Connected to %1, waiting for the teacher.").arg(host);
  else if (m_client_socket->IsOpen())
    state = QStringLiteral("Connecting to %1...").arg(host);
  m_pl_connection_state->setText(state);
}

void TMainForm::ShowStudentLists() {
  ShowLines(m_lb_ip_address, roster_.Students());
  ShowLines(m_lb_block_ips, roster_.Blocked());
  // The lists are filled even while not teaching; only the label depends on listening.
  if (!m_server_socket->IsListening()) {
    m_pl_server_state->setText(QStringLiteral("Not teaching."));
    return;
  }
  const int students = static_cast<int>(roster_.Students().size());
  // The count comes from the roster. For example, 1 student gives "1 student." with an empty
  // suffix, and 3 give "3 students.".
  m_pl_server_state->setText(QStringLiteral("Teaching on port %1: %2 student%3.")
                                 .arg(m_server_socket->Port())
                                 .arg(students)
                                 .arg(students == 1 ? QString() : QStringLiteral("s")));
}

// ---- the student ----------------------------------------------------------------------------

std::optional<std::string> TMainForm::AskForHost(const std::string& default_host) {
  QInputDialog box(this);
  box.setWindowTitle(QStringLiteral("Computer to connect to"));
  box.setLabelText(QStringLiteral("Address Name:"));
  box.setTextValue(Q(default_host));
  // A cancelled dialog returns nullopt. An accepted answer is trimmed and may be empty, which
  // callers treat as "connect to nothing".
  if (ExecModal(this, &box) != QDialog::Accepted) return std::nullopt;
  return Trim(S(box.textValue()));
}

void TMainForm::OpenClassroomClient(const std::string& host) {
  // The port and class key are read from the settings file on each open, so edits take effect at
  // the next connection.
  const ClassroomSettings settings = ClassroomSettingsOf(m_exe_directory, m_user_name);
  m_client_socket->Open(Q(host), static_cast<quint16>(settings.port), settings.class_key);
  ShowConnectionState();
}

void TMainForm::m_sb_connectionClick() {
  // Any current connection is closed before asking, even if the dialog is then cancelled.
  m_client_socket->Close();
  std::optional<std::string> host = AskForHost(m_server_address);
  if (!host) return;
  // An empty accepted answer still replaces the remembered host, so the timer then has no host to
  // reconnect to.
  m_server_address = *host;
  if (!m_server_address.empty()) OpenClassroomClient(m_server_address);
}

void TMainForm::ConnectToServer(const std::string& default_host) {
  // Unlike m_sb_connectionClick, the chosen host is not stored in m_server_address, which the
  // timer uses for reconnecting.
  m_client_socket->Close();
  std::optional<std::string> host = AskForHost(default_host);
  if (host && !host->empty()) OpenClassroomClient(*host);
}

void TMainForm::m_timer_connectTimer() {
  // Reopens only when the client is closed, a session had been accepted and a host is remembered.
  // The label is refreshed on every tick either way.
  if (!m_client_socket->IsOpen() && m_accepted && !m_server_address.empty())
    OpenClassroomClient(m_server_address);
  ShowConnectionState();
}

void TMainForm::m_client_socketRead(const std::string& message) {
  // Every message, including accept and disconnect notices, enters the history before it is
  // classified.
  server_messages_.push_back(message);
  if (server_messages_.size() > kServerMessagesKept) server_messages_.erase(server_messages_.begin());
  switch (ClassifyServerMessage(message)) {
    case ServerMessageKind::kAccepted:
      m_accepted = true;
      ShowConnectionState();
      ShowMessageDialog(this, QStringLiteral("Message"),
                        QStringLiteral("You have connected to the server successfully."));
      return;
    case ServerMessageKind::kDisconnected:
      m_accepted = false;
      ShowConnectionState();
      ShowMessageDialog(this, QStringLiteral("Message"),
                        QStringLiteral("You have been disconnected by the server."));
      return;
    case ServerMessageKind::kOther:
      // A message that RunCommand handles is not tried as a navigation. Anything else that does
      // not parse as a navigation descriptor is ignored.
      if (RunCommand(message)) return;
      FollowNavigation(message);
      return;
  }
}

void TMainForm::FollowNavigation(const std::string& message) {
  std::optional<ReceivedNavigation> navigation = ParseNavigationDescriptor(message);
  // Only web and site pages: never a local file, a script or a data address.
  if (!navigation || !IsFollowableAddress(navigation->url)) return;
  // The pane is chosen by the text of the currently shown lower tab. kResources and any tab that
  // maps to it keep the default m_web_browser.
  TCppWebBrowser* pane = m_web_browser;
  switch (FollowingPaneOfTab(S(m_pg_web_browsers->tabText(m_pg_web_browsers->currentIndex())))) {
    case FollowingPane::kStudyOnline:
      pane = m_browser_study_online;
      break;
    case FollowingPane::kTextToSpeech:
      pane = m_browser_text_2_speech;
      break;
    case FollowingPane::kTutorial:
      pane = m_browser_tutorial_online;
      break;
    case FollowingPane::kResources:
      break;
  }
  // The descriptor's target frame, post data bytes and headers are passed to Navigate as received,
  // with 0 as the flags.
  pane->Navigate(QUrl(Q(navigation->url)), 0, Q(navigation->target_frame),
                 QByteArray::fromStdString(navigation->post_data), Q(navigation->headers));
}

// ---- the teacher ----------------------------------------------------------------------------

void TMainForm::m_cb_teach_classClick() {
  // Unchecking stops the server, clears the roster's students and detaches every word list by
  // handing it a null socket and 0.
  if (!m_cb_teach_class->isChecked()) {
    m_server_socket->Stop();
    roster_.ClearStudents();
    for (TWordsListBox* list : WordLists()) list->SetServerSocket(nullptr, 0);
    ShowStudentLists();
    return;
  }
  const ClassroomSettings settings = ClassroomSettingsOf(m_exe_directory, m_user_name);
  // The class key and student limit are set before Listen, so they are already in place when
  // listening begins.
  m_server_socket->SetClassKey(settings.class_key);
  m_server_socket->SetMaxStudents(settings.max_students);
  QString reason;
  if (!m_server_socket->Listen(static_cast<quint16>(settings.port), &reason)) {
    // On failure the box is unchecked again, so its check keeps matching whether the server
    // listens; the word lists stay detached.
    m_cb_teach_class->setChecked(false);
    ShowMessageDialog(
        this, QStringLiteral("Error"),
        QStringLiteral("\nThe class cannot be opened on port %1: %2").arg(settings.port).arg(reason));
    return;
  }
  // Word lists get the server and the student limit only after Listen has succeeded.
  for (TWordsListBox* list : WordLists()) list->SetServerSocket(m_server_socket, settings.max_students);
  ShowStudentLists();
}

void TMainForm::BroadcastToStudents(const std::string& text) {
  // Text is dropped without a message when there is no server or it is not listening.
  if (m_server_socket && m_server_socket->IsListening()) m_server_socket->Broadcast(text);
}

void TMainForm::DisconnecttheselectedstudentClick() {
  // When the roster yields an address for the selected row, the server drops that connection. The
  // lists are redrawn either way.
  if (std::optional<std::string> address = roster_.TakeStudent(SelectedRow(m_lb_ip_address)))
    m_server_socket->DisconnectStudent(*address);
  ShowStudentLists();
}

void TMainForm::MovetheselectedstudenttotheblocklistClick() {
  // Same flow through the roster's BlockStudent. Admission then consults IsBlocked for later
  // connection attempts.
  if (std::optional<std::string> address = roster_.BlockStudent(SelectedRow(m_lb_ip_address)))
    m_server_socket->DisconnectStudent(*address);
  ShowStudentLists();
}

void TMainForm::RemovethisIPfromtheblocklistClick() {
  // There is no socket call: unblocking only changes the answer of the admission callback for
  // later connections.
  roster_.Unblock(SelectedRow(m_lb_block_ips));
  ShowStudentLists();
}

// Double-click shortcut for the disconnect action, acting on the selection in m_lb_ip_address.
void TMainForm::m_lb_ip_addressClick() { DisconnecttheselectedstudentClick(); }

}  // namespace sonorith
