// The open and save file dialogs, and the folder browser. Tests answer them through the hook with
// the file they choose (or none for Cancel), and the filter the user left selected when it matters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace fw {

struct FileDialogRequest {
    bool open = true;
    std::string title;
    // Proposed file (folder and name).
    std::string fileName;
    // "Name (*.ext *.EXT)" entries; the one at filterIndex (0-based)
    // selected at first, the first when that is out of range.
    std::vector<std::string> filters;
    int filterIndex = 0;
    // Added to a saved name that has none, with its dot (".bmp"), when the
    // filter chosen takes it or names no extension; a filter naming others
    // adds its first ("JPEG (*.jpg *.jpeg)" adds ".jpg"). A name whose
    // extension is none the filters or knownExtensions name gets one too
    // ("trip.2026" saved as JPEG is "trip.2026.jpg"), unless the filter
    // chosen names no extension ("All Files (*)").
    std::string defaultExtension;
    // Extensions a saved name may end in and stay as typed, besides those
    // the filters name, with their dots (those of every type the program
    // writes: ".jpeg" where the filter says "*.jpg").
    std::vector<std::string> knownExtensions;
    // For the open dialog: the file must exist.
    bool mustExist = true;
    // Choose an existing folder instead of a file (the answer is its path).
    bool folder = false;
    // For the open dialog: several files may be chosen (FileDialogAnswer::paths).
    bool multiple = false;
    QWidget* owner = nullptr;
};

// What the user chose: the file, or the files, each a name of its own
// (names may hold any byte but '/' and NUL, a line break too), and the
// 0-based index of the filter selected when the dialog closed.
struct FileDialogAnswer {
    FileDialogAnswer(std::string chosen, int filter = 0) : path(chosen), paths{std::move(chosen)}, filterIndex(filter)
    {
    }
    FileDialogAnswer(std::vector<std::string> chosen, int filter = 0)
        : path(chosen.empty() ? std::string() : chosen.front()), paths(std::move(chosen)), filterIndex(filter)
    {
    }
    std::string path;                // the file, or the first of several
    std::vector<std::string> paths;  // every file chosen, in order
    int filterIndex = 0;
};

// A hook may answer with the path alone (the first filter) or a whole answer.
using FileDialogHook = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The chosen file and filter, or nothing when cancelled.
std::optional<FileDialogAnswer> ChooseFile(const FileDialogRequest& request);
// The chosen file alone, or nothing when cancelled.
std::optional<std::string> RunFileDialog(const FileDialogRequest& request);

}  // namespace fw
