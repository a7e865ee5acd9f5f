/*
 * Builds the login dialog, fills its user box from the users file read at construction, and hands
 * OK to ConfirmLogin through a prompter that shows modal Qt dialogs. The main window calls Fill
 * before showing the dialog and reads Result once it is accepted; Fill raises filling_ while it
 * loads values, and m_ck_start_upClick checks that flag. Choosing an exercise refills the
 * word-list choices but keeps the text already typed. Removing a user rewrites the users file
 * unless it was found unreadable, and OnClickOk packs the members into a LoginContext so that a
 * refusal leaves the dialog open as it was.
 */
#include "app/login_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/clickable_label.h"
#include "app/users.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "utils/save_failure_text.h"

namespace sonorith {
namespace {

// Turns the LoginPrompter calls into modal dialogs owned by the login dialog, so ConfirmLogin can
// talk to the learner without depending on any widget.
class DialogPrompter : public LoginPrompter {
 public:
  explicit DialogPrompter(QWidget* owner) : owner_(owner) {}
  void Message(const std::string& title, const std::string& text) override {
    ShowMessageDialog(owner_, title, text);
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    // The qualified name calls the namespace's free function, which the member's own name would
    // otherwise hide; the strings are converted to QString first.
    return sonorith::AskYesNo(owner_, Q(title), Q(text));
  }

 private:
  QWidget* owner_;
};

// Sets the Qt object name and returns the same pointer, so each widget is created, named and
// stored in one expression and can later be looked up by that name.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFormLogin::TFormLogin(const InstallationPaths& paths, const std::string& program_path, QWidget* parent)
    : QDialog(parent), paths_(paths), program_path_(program_path) {
  setObjectName(QStringLiteral("TFormLogin"));
  setWindowTitle(QStringLiteral(" Login"));

  m_ed_user_name = Named(new QComboBox(this), "m_ed_user_name");
  m_ed_user_name->setEditable(true);
  // Typed names are never added as items, so a new name reaches the list only through the users
  // file that ConfirmLogin writes.
  m_ed_user_name->setInsertPolicy(QComboBox::NoInsert);
  m_ed_user_name->setMinimumWidth(220);
  // users_ keeps the file's order, in which ConfirmLogin puts the chosen user first, while the box
  // shows a sorted copy; users_status_ records whether the file could be read.
  users_ = ReadUsers(paths_.ReadPath("users.data"), &users_status_);
  std::vector<std::string> sorted = users_;
  std::sort(sorted.begin(), sorted.end());
  for (const auto& u : sorted) m_ed_user_name->addItem(Q(u));
  // Index -1 selects no item, so the edit text stays empty until Fill sets it.
  m_ed_user_name->setCurrentIndex(-1);

  m_sb_remove_usr = Named(new QToolButton(this), "m_sb_remove_usr");
  m_sb_remove_usr->setText(QStringLiteral("Remove"));
  m_sb_remove_usr->setToolTip(QStringLiteral("Remove this user from the list"));
  m_cb_exercise_type = Named(new QComboBox(this), "m_cb_exercise_type");
  m_cb_exercise_type->setToolTip(QStringLiteral("Choose an exercise "));
  m_cb_word_list_files = Named(new QComboBox(this), "m_cb_word_list_files");
  m_cb_word_list_files->setEditable(true);
  m_sb_browse_word_list = Named(new QToolButton(this), "m_sb_browse_word_list");
  m_sb_browse_word_list->setText(QStringLiteral("..."));
  m_sb_browse_word_list->setToolTip(QStringLiteral("Choose a word list file"));

  m_rb_IPA =
      Named(new QRadioButton(QStringLiteral("International Phonetic Alphabet (IPA)"), this), "m_rb_IPA");
  m_rb_APA = Named(new QRadioButton(QStringLiteral("American Phonetic Alphabet (APA)"), this), "m_rb_APA");
  // APA starts checked; Fill then sets whichever notation the main window passes.
  m_rb_APA->setChecked(true);
  m_ck_start_up = Named(new QCheckBox(this), "m_ck_start_up");
  m_lb_reminder = new TClickableLabel(QStringLiteral("m_lb_reminder"),
                                      QStringLiteral("Remind me to use Sonorith when I log in."), this);
  m_cb_helper = Named(new QCheckBox(QStringLiteral("Show me the Sonorith Helper"), this), "m_cb_helper");
  m_lb_helper = new TClickableLabel(QStringLiteral("m_lb_helper"),
                                    QStringLiteral("Send me the online Sonorith assistant."), this);
  m_btn_ok = Named(new QPushButton(QStringLiteral("&Ok"), this), "m_btn_ok");
  m_btn_ok->setDefault(true);
  m_btn_cancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "m_btn_cancel");

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* user_row = new QHBoxLayout;
  user_row->addWidget(m_ed_user_name, 1);
  user_row->addWidget(m_sb_remove_usr);
  form->addRow(QStringLiteral("User Name:"), user_row);
  form->addRow(QStringLiteral("Exercise:"), m_cb_exercise_type);
  auto* list_row = new QHBoxLayout;
  list_row->addWidget(m_cb_word_list_files, 1);
  list_row->addWidget(m_sb_browse_word_list);
  form->addRow(QStringLiteral("Word List:"), list_row);
  layout->addLayout(form);
  auto* notation = new QGroupBox(QStringLiteral("Phonetic Alphabet"), this);
  auto* notation_layout = new QVBoxLayout(notation);
  notation_layout->addWidget(m_rb_IPA);
  notation_layout->addWidget(m_rb_APA);
  layout->addWidget(notation);
  auto* reminder_row = new QHBoxLayout;
  reminder_row->addWidget(m_ck_start_up);
  reminder_row->addWidget(m_lb_reminder, 1);
  layout->addLayout(reminder_row);
  auto* helper_row = new QHBoxLayout;
  helper_row->addWidget(m_cb_helper);
  helper_row->addWidget(m_lb_helper, 1);
  layout->addLayout(helper_row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btn_ok);
  buttons->addWidget(m_btn_cancel);
  layout->addLayout(buttons);

  // This signal also fires while Fill clears and refills the exercises; the handler returns early
  // while the text is empty.
  connect(m_cb_exercise_type, &QComboBox::currentIndexChanged, this, &TFormLogin::m_cb_exercise_typeChange);
  connect(m_ck_start_up, &QCheckBox::clicked, this, &TFormLogin::m_ck_start_upClick);
  // Clicking the label clicks the box itself, so its clicked signal and the confirmation in
  // m_ck_start_upClick follow, just as for a click on the box.
  connect(m_lb_reminder, &TClickableLabel::clicked, m_ck_start_up, &QCheckBox::click);
  connect(m_lb_helper, &TClickableLabel::clicked, m_cb_helper, &QCheckBox::click);
  connect(m_sb_remove_usr, &QToolButton::clicked, this, &TFormLogin::m_sb_remove_usrClick);
  connect(m_sb_browse_word_list, &QToolButton::clicked, this, &TFormLogin::m_sb_browse_word_listClick);
  connect(m_btn_ok, &QPushButton::clicked, this, &TFormLogin::OnClickOk);
  connect(m_btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLogin::Fill(const std::string& user_name, bool user_enabled,
                      const std::vector<std::string>& exercises, int exercise_index,
                      const std::string& word_list_file, bool apa, bool start_up, bool show_assistant) {
  // Stays raised until the last value is set, and m_ck_start_upClick asks nothing while it is
  // raised.
  filling_ = true;
  m_ed_user_name->setEditText(Q(user_name));
  m_ed_user_name->setEnabled(user_enabled);
  exercises_ = exercises;
  m_cb_exercise_type->clear();
  for (const auto& e : exercises) m_cb_exercise_type->addItem(Q(e));
  // An index out of range, such as 5 with three exercises or -1, keeps the item that addItem made
  // current, which is the first.
  if (exercise_index >= 0 && exercise_index < m_cb_exercise_type->count())
    m_cb_exercise_type->setCurrentIndex(exercise_index);
  // Called directly so that the word-list choices match the exercise finally selected, whatever
  // signals the refill sent.
  m_cb_exercise_typeChange();
  // An empty stored list is shown as "All", the same default Result uses.
  m_cb_word_list_files->setEditText(Q(word_list_file.empty() ? std::string("All") : word_list_file));
  (apa ? m_rb_APA : m_rb_IPA)->setChecked(true);
  m_ck_start_up->setChecked(start_up);
  m_cb_helper->setChecked(show_assistant);
  filling_ = false;
}

LoginChoice TFormLogin::Result() const {
  LoginChoice c;
  // Trimmed, so "  Ann " is confirmed as "Ann".
  c.user_name = S(m_ed_user_name->currentText().trimmed());
  c.exercise_name = S(m_cb_exercise_type->currentText());
  // An empty exercise box reports -1, which becomes 0.
  c.exercise_index = m_cb_exercise_type->currentIndex() < 0 ? 0 : m_cb_exercise_type->currentIndex();
  c.word_list_file = S(m_cb_word_list_files->currentText().trimmed());
  if (c.word_list_file.empty()) c.word_list_file = "All";
  c.apa = m_rb_APA->isChecked();
  c.start_up = m_ck_start_up->isChecked();
  c.show_assistant = m_cb_helper->isChecked();
  return c;
}

void TFormLogin::m_cb_exercise_typeChange() {
  QString exercise = m_cb_exercise_type->currentText();
  // While Fill clears the box the text is empty; returning here keeps the word-list box from being
  // emptied for no exercise.
  if (exercise.isEmpty()) return;
  // Clearing an editable box also clears its text, so the typed or filled value is saved first and
  // put back after the refill.
  QString keep = m_cb_word_list_files->currentText();
  m_cb_word_list_files->clear();
  for (const auto& name : WordListChoices(paths_, S(exercise))) m_cb_word_list_files->addItem(Q(name));
  if (!keep.isEmpty()) m_cb_word_list_files->setEditText(keep);
}

void TFormLogin::m_ck_start_upClick() {
  // Only unchecking asks; checking the box, or any change while Fill loads values, passes without
  // a question.
  if (filling_ || m_ck_start_up->isChecked()) return;
  // If the learner answers no, the check comes back and the reminder stays on.
  if (!AskYesNo(
          this, QStringLiteral("Information"),
          QStringLiteral("This feature is designed to help you form the habit of practicing pronunciation. "
                         "Are you sure that you want to disable it?")))
    m_ck_start_up->setChecked(true);
}

void TFormLogin::m_sb_remove_usrClick() {
  QString name = m_ed_user_name->currentText().trimmed();
  if (name.isEmpty()) return;
  if (!AskYesNo(this, QStringLiteral("Information"),
                QStringLiteral("Are you sure that you want to remove ") + name +
                    QStringLiteral(" from the user list?")))
    return;
  // The same name can appear more than once in the box, so the loop removes every exact match
  // until findText returns -1.
  users_ = RemoveUser(users_, S(name));
  int index;
  while ((index = m_ed_user_name->findText(name)) >= 0) m_ed_user_name->removeItem(index);
  m_ed_user_name->setEditText(QString());
  // Fill disables the box when a login name was remembered, so it is enabled again here for a name
  // to be typed.
  m_ed_user_name->setEnabled(true);  // another learner can now type their name
  const std::string users_file = paths_.WritePath("users.data");
  // When the file could not be read it is left untouched rather than overwritten with this list; a
  // failed write only shows a message, and the dialog keeps the shortened list.
  if (users_status_ != ReadStatus::kUnreadable && !WriteUsers(users_file, "", users_))
    ShowMessageDialog(this, QStringLiteral("Error"), Q(NotSavedText("list of learners", users_file)));
}

void TFormLogin::m_sb_browse_word_listClick() {
  // The file chooser opens in the installation's folder named after the current exercise.
  QString exercise_folder = Q(JoinPath(paths_.Folder(), S(m_cb_exercise_type->currentText())));
  QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Word List"), exercise_folder,
                                              QStringLiteral("Word List (*.lst)"));
  // A cancelled chooser returns an empty string and leaves the text as it was; otherwise the full
  // path becomes the word list.
  if (!file.isEmpty()) m_cb_word_list_files->setEditText(file);
}

void TFormLogin::OnClickOk() {
  // A snapshot of the dialog's state, including any removals made during this session.
  LoginContext context{paths_, program_path_, exercises_, users_, users_status_ == ReadStatus::kUnreadable};
  DialogPrompter prompter(this);
  // On false ConfirmLogin has already shown its message, and the dialog stays open with the
  // learner's entries intact.
  if (ConfirmLogin(context, Result(), registry_, prompter)) accept();
}

}  // namespace sonorith
