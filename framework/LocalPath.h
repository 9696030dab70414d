// File names on Linux are bytes, and need not be UTF-8. A QString holds text:
// such a name comes out of it with U+FFFD where its bytes were, naming another
// file or none, and Qt's own folder listings leave such names out. Paths stay
// std::string from the system to the system and meet Qt only through these.
#pragma once

#include <string>

class QString;
class QUrl;

namespace fw {

// The path as text, to show it: bytes that are not UTF-8 show as U+FFFD.
QString PathText(const std::string& path);

// The file a local file URL names, every byte as the URL carries it
// percent-encoded ("//host/path" for one with a host); empty for any other URL.
std::string PathOfUrl(const QUrl& url);
// The file URL of a path, every byte of it kept.
QUrl UrlOfPath(const std::string& path);

// The file an absolute path typed as text names. A name that Qt cannot
// list, its bytes not UTF-8, is reached by the text it reads as: each part
// of the path that names nothing stands for the one such name in its folder
// that shows as the text (bad bytes as U+FFFD) or reads as it in Latin-1.
// Empty when the text names nothing, or more than one file, that way.
std::string PathOfTypedName(const QString& typed);

// The path made absolute against the current folder and cleaned of ".",
// ".." and doubled slashes, byte for byte; empty for an empty path.
std::string AbsolutePath(const std::string& path);

}  // namespace fw
