#include "framework/FileDialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <QStringList>
#include <QUrl>

#include "framework/App.h"
#include "framework/ByteNameFileDialog.h"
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

// The extensions a filter "Name (*.jpg *.jpeg)" names, as ".jpg".
std::vector<std::string> FilterExtensions(const std::string& filter)
{
    std::vector<std::string> extensions;
    const size_t open = filter.rfind('('), close = filter.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return extensions;
    std::istringstream patterns(filter.substr(open + 1, close - open - 1));
    for (std::string pattern; patterns >> pattern;)
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
            pattern.find_first_of("*?[", 2) == std::string::npos)
            extensions.push_back(pattern.substr(1));
    return extensions;
}

// What a save dialog adds to a name without an extension under the filter
// at index: nothing without a default extension; the default when the
// filter takes it or names none; else the filter's first.
std::string ExtensionToAdd(const FileDialogRequest& request, int index)
{
    const std::string& fallback = request.defaultExtension;
    if (fallback.empty() || index < 0 || size_t(index) >= request.filters.size())
        return fallback;
    const std::vector<std::string> named = FilterExtensions(request.filters[size_t(index)]);
    const QString wanted = QString::fromStdString(fallback);
    for (const std::string& extension : named)
        if (QString::fromStdString(extension).compare(wanted, Qt::CaseInsensitive) == 0)
            return fallback;
    return named.empty() ? fallback : named.front();
}

bool SameExtension(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Whether a saved name ending in extension (".jpg") keeps it: the filters
// or the request's known extensions name it.
bool KnownExtension(const std::string& extension, const FileDialogRequest& request)
{
    for (const std::string& filter : request.filters)
        for (const std::string& named : FilterExtensions(filter))
            if (SameExtension(named, extension))
                return true;
    for (const std::string& known : request.knownExtensions)
        if (SameExtension(known, extension))
            return true;
    return false;
}

// What a save dialog adds to the name saved (without its folder) under the
// filter at index: the type's extension when the name has none, or one no
// writer knows ("trip.2026", "v1.2 final"); nothing to a name with a dot
// when the filter names no extension, the user taking the name as typed.
std::string EndingOf(const std::string& name, const FileDialogRequest& request, int index)
{
    if (request.open || request.folder || name.empty())
        return {};
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        const bool typeNamesNone = index < 0 || size_t(index) >= request.filters.size() ||
                                   FilterExtensions(request.filters[size_t(index)]).empty();
        if (typeNamesNone || KnownExtension(name.substr(dot), request))
            return {};
    }
    std::string ending = ExtensionToAdd(request, index);
    // "photo." takes "jpg", not ".jpg".
    if (dot + 1 == name.size() && !ending.empty())
        ending.erase(0, 1);
    return ending;
}

// The file a save dialog answers: the name chosen, with the extension of
// the type chosen when the name has none a writer knows.
std::string WithExtension(const std::string& path, const FileDialogRequest& request, int filterIndex)
{
    return path + EndingOf(path.substr(path.rfind('/') + 1), request, filterIndex);
}

std::optional<FileDialogAnswer> RunQtDialog(const FileDialogRequest& request)
{
    QWidget* owner = request.owner;
    if (!owner)
        if (App* app = App::Get())
            owner = app->GetMainWidget();
    ByteNameFileDialog dialog(owner, QString::fromStdString(request.title));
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
    // The type chosen decides the extension a bare name gets, as the answer
    // has it (WithExtension); the dialog adds it itself, so that it asks
    // before replacing the file it names.
    const auto takeExtensionOf = [&dialog, &request, &filters](const QString& filter) {
        dialog.setDefaultSuffix(
            QString::fromStdString(ExtensionToAdd(request, int(filters.indexOf(filter)))).remove(0, 1));
    };
    if (!request.open && !request.folder) {
        takeExtensionOf(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeExtensionOf);
        // Qt adds it to a name without a dot only; the rest gets it here,
        // before the dialog asks about replacing the file named.
        dialog.SetNameEnding([&dialog, &request, &filters](const QString& name) {
            return QString::fromStdString(
                EndingOf(name.toStdString(), request, int(filters.indexOf(dialog.selectedNameFilter()))));
        });
    }
    const std::string proposed = AbsolutePath(request.fileName);
    if (!request.fileName.empty()) {
        if (std::filesystem::path(request.fileName).has_parent_path())
            dialog.setDirectory(PathText(std::filesystem::path(proposed).parent_path()));
        dialog.selectFile(PathText(std::filesystem::path(proposed).filename()));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int filter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    if (!dialog.ByteNamed().empty())
        return FileDialogAnswer(dialog.ByteNamed(), filter);
    // The URLs, which a desktop's own dialog fills with every byte of a name.
    std::vector<std::string> paths;
    for (const QUrl& url : dialog.selectedUrls())
        paths.push_back(ChosenPath(url, proposed));
    if (paths.empty())
        return std::nullopt;
    return FileDialogAnswer(std::move(paths), filter);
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
    std::optional<FileDialogAnswer> answer = Hook() ? Hook()(request) : RunQtDialog(request);
    if (answer && !request.open && !request.folder)
        answer = FileDialogAnswer(WithExtension(answer->path, request, answer->filterIndex), answer->filterIndex);
    return answer;
}

}  // namespace fw
