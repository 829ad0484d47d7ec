// Requesters and message boxes of the QtToolkit, in French.
#include "platform/qt_toolkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include "platform/qt_conversions.h"
#include "platform/requester_pattern.h"

namespace vokabino {

namespace {

// Qt's French gives "Voir dans :" for the requester's folder list, where the
// program's wording is "Chercher dans :", and leaves the type "Folder" in
// English. Installed after Qt's translations, so it is asked first; every
// other text falls through to them.
class RequesterWording final : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    if (qstrcmp(context, "QFileDialog") == 0 && qstrcmp(source, "Look in:") == 0)
      return QStringLiteral("Chercher dans :");
    if (qstrcmp(context, "QAbstractFileIconProvider") == 0 && qstrcmp(source, "Folder") == 0)
      return QStringLiteral("Dossier");
    return {};
  }
};

// Return (or Enter) in the file name field confirms the requester at once,
// also while the name completer's popup is open with no name picked in it:
// the popup could otherwise take the key and close, leaving the requester
// there, so that a user must press it a second time. The requester takes the
// field as it is, exactly as Return does with no popup (a folder's name opens
// that folder). A name picked in the popup with the arrow keys is left to the
// completer, which puts it in the field and passes Return on to it.
class ConfirmPastCompleter final : public QObject {
 public:
  // Owned by the dialog, as a child.
  explicit ConfirmPastCompleter(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* popup = static_cast<QAbstractItemView*>(watched);
    if (popup->currentIndex().isValid()) return false;
    popup->hide();
    // The requester's own accept (protected there, public in QDialog).
    static_cast<QDialog&>(dialog_).accept();
    return true;
  }

 private:
  QFileDialog& dialog_;
};

// Watches the popup of the requester's name completer (before the completer
// itself, which filters the popup's keys too); the filter lives as long as the
// dialog. Qt's own requester has the field and its completer under these
// names; should a later Qt not, Return keeps Qt's own behaviour.
void ConfirmOnReturnPastCompleter(QFileDialog& dialog) {
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QCompleter* completer = field ? field->completer() : nullptr;
  if (!completer) return;
  completer->popup()->installEventFilter(new ConfirmPastCompleter(dialog));
}

}  // namespace

void QtToolkit::InstallFrenchTranslations() {
  // The interface is French whatever the user's locale, Qt's requesters too
  // ("Chercher dans", "Nom de fichier"); without the translation they stay
  // English.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  qtFrench_ = std::make_unique<QTranslator>();
  if (qtFrench_->load(QLocale(QLocale::French), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtFrench_.get());
    requesterWording_ = std::make_unique<RequesterWording>();
    QCoreApplication::installTranslator(requesterWording_.get());
  }
}

QWidget* QtToolkit::DialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (auto it = windowOrder_.rbegin(); it != windowOrder_.rend(); ++it) {
    WindowEntry& entry = windows_[*it];
    if (entry.owner == kNoOwner && entry.widget->isVisible()) return entry.widget;
  }
  return nullptr;
}

void QtToolkit::MessageBox(const Text& title, const Text& text) {
  if (!app_ || endRequested_) return;
  QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok,
                  DialogParent());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Text QtToolkit::UserVideosFolder() {
  // Qt reads the desktop's user-dirs.dirs and falls back to ~/Videos.
  for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
                                QDir::homePath()}) {
    if (!folder.isEmpty() && QDir(folder).exists()) return FromQString(folder);
  }
  return {};
}

Text QtToolkit::OpenFileRequester(const Text& title, const Text& initialPath,
                                  const Text& pattern, int index) {
  if (!app_ || endRequested_) return {};
  QFileDialog dialog(DialogParent(), ToQString(title), ToQString(initialPath));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  QStringList filters;
  for (const FileFilter& filter : ParseRequesterPattern(pattern)) {
    QStringList patterns;
    for (const Text& p : filter.patterns) patterns << ToQString(p);
    filters << ToQString(filter.name) + " (" + patterns.join(' ') + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
  }
  ConfirmOnReturnPastCompleter(dialog);
  if (dialog.exec() != QDialog::Accepted || endRequested_) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? Text() : FromQString(chosen.front());
}

}  // namespace vokabino
