/*
 * Extends Qt's file dialog so that typed names Qt cannot find through its own string can still be
 * chosen by their bytes. The first time the dialog shows, it takes its own name field and Open
 * button, watches for Enter, and keeps Open enabled while a typed name reaches a file by bytes. On
 * accept, a save first gets its name ending. The typed names are then resolved: if any needed
 * bytes, the whole list is kept and the dialog closes without QFileDialog's own check.
 */
#include "framework/ByteNameFileDialog.h"

#include <sys/stat.h>

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "framework/LocalPath.h"

namespace fw {

void ByteNameFileDialog::accept()
{
    if (acceptMode() == AcceptSave && ending_)
        EndTypedName();
    // name_ is set only for the must-exist modes, and only when the dialog's own widgets were
    // found.
    byteNamed_ = name_ ? ByteNamedFiles() : std::vector<std::string>();
    if (byteNamed_.empty())
        QFileDialog::accept();
    else
        QDialog::accept();
}

void ByteNameFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // The widgets are taken only at the first showing.
    if (!shown_)
        TakeTypedByteNames();
    shown_ = true;
}

bool ByteNameFileDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter with no byte-named file falls through to Qt's own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ByteNamedFiles().empty()) {
            accept();
            return true;
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void ByteNameFileDialog::TakeTypedByteNames()
{
    auto* buttons = findChild<QDialogButtonBox*>("buttonBox");
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    open_ = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    // A native dialog has no such children, and the save and any-file modes are left to Qt.
    if ((fileMode() != ExistingFile && fileMode() != ExistingFiles && fileMode() != Directory) || !name || !open_)
        return;
    name_ = name;
    name_->installEventFilter(this);
    // After Qt's own check, which finds no such file.
    connect(name_, &QLineEdit::textChanged, this, [this] {
        if (!ByteNamedFiles().empty())
            open_->setEnabled(true);
    });
}

void ByteNameFileDialog::EndTypedName()
{
    auto* name = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = name ? name->text() : QString();
    // A folder typed is one to go into.
    if (typed.isEmpty() || typed.contains(u'"') || QFileInfo(directory().absoluteFilePath(typed)).isDir())
        return;
    // The ending is computed from the last path part: for "sub/report", ending_ receives "report".
    const QString ending = ending_(typed.mid(typed.lastIndexOf(u'/') + 1));
    if (ending.isEmpty())
        return;
    // A file of the name typed, chosen in the list as the name was typed,
    // would be the dialog's answer.
    if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
        list->selectionModel()->clearSelection();
    name->setText(typed + ending);
}

QStringList ByteNameFileDialog::TypedNames() const
{
    const QString text = name_->text();
    QStringList names;
    if (!text.contains(u'"')) {
        names << text;
    } else {
        const QStringList parts = text.split(u'"');
        // The odd parts lie inside quotes: "\"a\" \"b\"" splits into "", "a", " ", "b", "", which
        // gives a and b.
        for (qsizetype i = 1; i < parts.size(); i += 2)
            names << parts[i];
    }
    QStringList absolute;
    for (const QString& name : names)
        if (!name.isEmpty())
            absolute << (QFileInfo(name).isAbsolute() ? name : directory().absolutePath() + u'/' + name);
    return absolute;
}

std::vector<std::string> ByteNameFileDialog::ByteNamedFiles() const
{
    const bool folders = fileMode() == Directory;
    std::vector<std::string> files;
    bool byBytes = false;
    for (const QString& typed : TypedNames()) {
        std::string path = QFile::encodeName(typed).toStdString();
        // A name Qt finds is encoded as usual; any other name is resolved by its bytes and marks
        // the result.
        if (!QFileInfo::exists(typed)) {
            path = PathOfTypedName(typed);
            byBytes = true;
        }
        struct stat info {};
        // One missing name, or a file where a folder was wanted (or the reverse), empties the
        // whole answer.
        if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode) != folders)
            return {};
        files.push_back(std::move(path));
    }
    // The list is returned only when at least one name needed its bytes; otherwise Qt's answer
    // stands.
    return byBytes ? files : std::vector<std::string>();
}

}  // namespace fw
