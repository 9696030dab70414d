// The program's own help window: a help page, and the pages its links lead
// to, shown as they are when no browser of the desktop opens them. One
// window serves every page; it is made on first use and brought to the
// front each time, from behind other windows or minimised.
#pragma once

#include <string>

class QTextBrowser;

namespace fw {

class HelpWindow {
public:
    // Shows page (an HTML file) in the window.
    static void Show(const std::string& page);
    // The window while it is open, else null.
    static QTextBrowser* Current();
};

}  // namespace fw
