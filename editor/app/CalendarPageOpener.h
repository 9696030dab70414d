// Calendar pages ("*.cal", saved by the calendar wizard) given to the
// editor on its command line, dropped on it or handed over by a second
// start: each opens in the "Calendar" tool over the active picture, which
// takes the page's styling. The tool asks for a picture when none is open;
// the page then waits here until one is, and opens over it. Runs wait for
// the event loop (the command line is read before the tools are loaded)
// and for a running evaluation to end.
#pragma once

#include <functional>
#include <string>

class CLdBarHost;

class CLdCalendarPageOpener {
public:
    static constexpr const char* kCalendarTool = "Calendar";

    explicit CLdCalendarPageOpener(CLdBarHost& host) : host_(host) {}

    // A calendar page as the desktop knows one: named "*.cal" (in any case)
    // or beginning with the page's signature.
    static bool IsCalendarPage(const std::string& path);

    // Opens path with the calendar tool. False when the tools are loaded
    // and none of them is the calendar: the file is then no page of this
    // editor's.
    bool Open(const std::string& path);
    // The tools are loaded: a page given before opens now. Without the
    // calendar among them the page is given back (else "").
    std::string ToolsLoaded();
    // A picture window became active: a page waiting for a picture opens.
    void PictureActive();
    // The page that waits for a picture; empty when none does.
    const std::string& Waiting() const { return waiting_; }

    // How a run is put off until the event loop runs and no evaluation
    // does (the main frame's deferral).
    std::function<void(std::function<void()>)> defer;

private:
    void Schedule();
    void Run();

    CLdBarHost& host_;
    std::string waiting_;
    bool toolsLoaded_ = false;
    bool scheduled_ = false;
    bool running_ = false;
};
