// What the platform layer has to tell the user of a program, such as an
// old content kept aside after a save that did not complete. It shows
// nothing itself (it never draws): each notice goes to the error output and
// to the handler the program installed, which shows it in the program, once
// for each subject in a process.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Gets a notice's text; it may be called on any thread, inside a save or
// an open, and should show the text later, not wait for the user there.
using NoticeHandler = std::function<void(const std::string& text)>;

// Installs handler (empty: none); returns the one installed before.
NoticeHandler SetNoticeHandler(NoticeHandler handler);

// Tells the user text, unless a notice of the same subject (a file's path)
// was given before in this process.
void NoticeToUser(const std::string& subject, const std::string& text);

// While one lives, the notices given on its thread are gathered, and told
// when it ends as one (to the handler; a line each to the error output): a
// save may meet many files to tell of at once. One inside another gathers
// for the outer one.
class NoticeGathering {
public:
    NoticeGathering();
    ~NoticeGathering();
    NoticeGathering(const NoticeGathering&) = delete;
    NoticeGathering& operator=(const NoticeGathering&) = delete;

private:
    bool outermost_;
    std::vector<std::pair<std::string, std::string>> notices_;  // (subject, text)
};

} // namespace platform
