// What the platform layer has to tell the user of a program, such as an
// old content kept aside after a save that did not complete. It shows
// nothing itself (it never draws): each notice goes to the error output and
// to the handler the program installed, which shows it in the program, once
// for each subject in a process.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Gets a notice's text; it may be called on any thread, inside a save or
// an open, and should show the text later, not wait for the user there.
using NoticeHandler = std::function<void(const std::string& text)>;

// Installs handler (empty: none); returns the one installed before.
NoticeHandler SetNoticeHandler(NoticeHandler handler);

// Tells the user text, unless a notice of the same subject (a file's path)
// was given before in this process.
void NoticeToUser(const std::string& subject, const std::string& text);

} // namespace platform
