#include "framework/FileDialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include <QFileDialog>
#include <QStringList>
#include <QUrl>

#include "framework/App.h"
#include "framework/LocalPath.h"

namespace fw {
namespace {
FileDialogHook& Hook()
{
    static FileDialogHook hook;
    return hook;
}

// Qt's own dialog shows a proposed name that is not UTF-8 with U+FFFD and
// answers with those characters. A chosen path that names nothing on the
// disk and reads as the proposed path is the proposed path. (It shows a
// proposed folder of such a name as the nearest folder above it.)
std::string ChosenPath(const QUrl& chosen, const std::string& proposed)
{
    const std::string path = PathOfUrl(chosen);
    struct stat info {};
    if (!proposed.empty() && ::stat(path.c_str(), &info) != 0 && PathText(path) == PathText(proposed))
        return proposed;
    return path;
}
}  // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    std::swap(Hook(), hook);
    return hook;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request)
{
    std::optional<FileDialogAnswer> answer = ChooseFile(request);
    if (!answer)
        return std::nullopt;
    return std::move(answer->path);
}

std::optional<FileDialogAnswer> ChooseFile(const FileDialogRequest& request)
{
    if (Hook())
        return Hook()(request);
    QWidget* owner = request.owner;
    if (!owner)
        if (App* app = App::Get())
            owner = app->GetMainWidget();
    QFileDialog dialog(owner, QString::fromStdString(request.title));
    dialog.setAcceptMode(request.open || request.folder ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (request.folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(request.open && request.multiple    ? QFileDialog::ExistingFiles
                           : request.open && request.mustExist ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    }
    QStringList filters;
    for (const auto& f : request.filters)
        filters << QString::fromStdString(f);
    dialog.setNameFilters(filters);
    if (request.filterIndex > 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters[request.filterIndex]);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).remove(0, 1));
    const std::string proposed = AbsolutePath(request.fileName);
    if (!request.fileName.empty()) {
        if (std::filesystem::path(request.fileName).has_parent_path())
            dialog.setDirectory(PathText(std::filesystem::path(proposed).parent_path()));
        dialog.selectFile(PathText(std::filesystem::path(proposed).filename()));
    }
    // The URLs, which a desktop's own dialog fills with every byte of a name.
    const QList<QUrl> chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedUrls() : QList<QUrl>();
    if (chosen.isEmpty())
        return std::nullopt;
    const int filter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    // Several files come one a line; any other choice is one path.
    std::string paths;
    for (const QUrl& url : chosen) {
        if (!paths.empty())
            paths += '\n';
        paths += ChosenPath(url, proposed);
    }
    return FileDialogAnswer(paths, filter);
}

}  // namespace fw
