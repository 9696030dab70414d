#include "editor/app/CalendarPageOpener.h"

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "editor/loadable/LdLoadable.h"
#include "editor/loadable/ToolParams.h"
#include "editor/bars/LdBarDocument.h"
#include "editor/bars/LdBarHost.h"
#include "platform/NoCase.h"
#include "platform/NulInName.h"

namespace {

// The page's first item, its signature, as the archive writes a short
// string: one length byte, then the text (the MIME entry's magic).
constexpr char kSignature[] = "\x09Telvy 1.1";

}  // namespace

bool CLdCalendarPageOpener::IsCalendarPage(const std::string& path)
{
    // A name holding a NUL names no file, whatever the bytes before it name:
    // the document manager refuses it in words.
    if (platform::HoldsNul(path))
        return false;
    const std::string_view extension = ".cal";
    if (path.size() >= extension.size() &&
        platform::EqualsNoCase(std::string_view(path).substr(path.size() - extension.size()), extension))
        return true;
    std::ifstream file(path, std::ios::binary);
    std::string start(sizeof kSignature - 1, '\0');
    return file.read(start.data(), std::streamsize(start.size())) && start == kSignature;
}

bool CLdCalendarPageOpener::Open(const std::string& path)
{
    if (toolsLoaded_ && !host_.CreateLoadable(kCalendarTool))
        return false;
    waiting_ = path;
    Schedule();
    return true;
}

std::string CLdCalendarPageOpener::ToolsLoaded()
{
    toolsLoaded_ = true;
    if (!host_.CreateLoadable(kCalendarTool))
        return std::exchange(waiting_, {});
    Schedule();
    return {};
}

void CLdCalendarPageOpener::PictureActive()
{
    Schedule();
}

void CLdCalendarPageOpener::Schedule()
{
    // A run in progress (its dialogs are modal) looks at what is waiting
    // when it ends.
    if (waiting_.empty() || !toolsLoaded_ || scheduled_ || running_ || !defer)
        return;
    scheduled_ = true;
    defer([this] {
        scheduled_ = false;
        Run();
    });
}

void CLdCalendarPageOpener::Run()
{
    std::unique_ptr<CLdLoadable> calendar = host_.CreateLoadable(kCalendarTool);
    if (!calendar || waiting_.empty())
        return;
    // The page goes to this run; one given meanwhile waits for the next.
    CFileParams page(std::exchange(waiting_, {}));
    calendar->SetParams(&page);
    // The picture lives until Execute has returned.
    std::vector<uint8_t> dib;
    if (CLdBarDocument* document = host_.ActiveDocument())
        dib = document->RenderToDib();
    calendar->SetPicture(dib.empty() ? nullptr : dib.data(), uint32_t(dib.size()));
    running_ = true;
    try {
        calendar->Execute();
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    if (!waiting_.empty()) {
        // Another page was given meanwhile: it opens next.
        Schedule();
    } else if (dib.empty() && !page.path.empty()) {
        // The tool asked the user for a picture and kept the page: it waits
        // for that picture, which File > Open may have opened already.
        waiting_ = page.path;
        if (host_.ActiveDocument())
            Schedule();
    }
}
