// Qt's file dialog, which also takes a typed name of a file or folder it
// cannot list (its bytes not UTF-8, LocalPath.h) where one must exist:
// Enter or Open chooses it. FileDialog runs it.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace fw {

class ByteNameFileDialog : public QFileDialog {
public:
    ByteNameFileDialog(QWidget* owner, const QString& title) : QFileDialog(owner, title) {}

    // The files (or the folder) chosen when a name typed reached one by its
    // bytes; empty when the dialog's own answer stands.
    const std::vector<std::string>& ByteNamed() const { return byteNamed_; }

    // For a save: what a name typed (without its folder) gets at its end
    // before the dialog takes it, so that the dialog asks before replacing
    // the file then written rather than the one typed.
    void SetNameEnding(std::function<QString(const QString& name)> ending) { ending_ = std::move(ending); }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dialog's own widgets (none when the desktop's dialog shows), once
    // it shows.
    void TakeTypedByteNames();
    // The names in the name field, as the dialog reads them: one, or several
    // each in quotes; made absolute in the folder shown. (The files chosen
    // in the list are only those Qt lists.)
    QStringList TypedNames() const;
    // Every file typed, when each is a file (a folder, choosing one) and one
    // at least is reached by its bytes alone; empty otherwise.
    std::vector<std::string> ByteNamedFiles() const;
    // The name field with its ending (SetNameEnding), and nothing chosen in
    // the list that the dialog would take instead.
    void EndTypedName();

    bool shown_ = false;
    QLineEdit* name_ = nullptr;
    QPushButton* open_ = nullptr;
    std::vector<std::string> byteNamed_;
    std::function<QString(const QString&)> ending_;
};

}  // namespace fw
