/*
 * Holds the module's single application object, which is made when the module loads. It finds the
 * module's own file through the address of one of its statics and derives the help file and the
 * settings file from that path. Construction reads the last chosen host number into the frame
 * state, and StoreSettings writes a dialog's values in one call, telling the user when they cannot
 * be written.
 */
#include "filters/frame/FilterModuleApp.h"

#include "base/QnExcept.h"

#include "filters/frame/FilterModuleInfo.h"
#include "filters/frame/FilterModuleState.h"
#include "framework/App.h"
#include "framework/HelpProvider.h"
#include "framework/SettingsNotSaved.h"
#include "platform/Module.h"
#include "platform/SettingsLocation.h"

namespace {

std::string OwnModulePath()
{
    // This static lies inside the module's own image, so PathOfAddress finds the module's file
    // rather than the host's.
    static const int anchor = 0;
    return platform::Module::PathOfAddress(&anchor);
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A path without a '/' lies in the current folder; "/a/b/x.so" gives "/a/b".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string FileOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path)
{
    std::string file = FileOf(path);
    const size_t dot = file.rfind('.');
    // The name is cut at the file name's last dot: "/a/b.c/x.so" gives "x", and "x" stays "x".
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The application object is made at load, before any host call can need it.
__attribute__((constructor)) void MakeAtLoad() { FilterModuleApp::Get(); }

} // namespace

FilterModuleApp& FilterModuleApp::Get()
{
    // A function-local static is made once, at the first call, which MakeAtLoad makes happen at
    // load.
    static FilterModuleApp app;
    return app;
}

// For example, "/a/Edges.so" gives "Edges.INI".
std::string FilterModuleApp::ProfileName(const std::string& modulePath) { return Stem(modulePath) + ".INI"; }

// Members are initialised in declaration order, so modulePath_ is set before helpFile_ and
// profile_ are built from it; the description's help file name takes precedence over "<stem>.HLP".
FilterModuleApp::FilterModuleApp()
    : modulePath_(OwnModulePath()),
      helpFile_(FolderOf(modulePath_) + "/" +
                (FilterModuleDescription().helpFile ? std::string(FilterModuleDescription().helpFile)
                                                    : Stem(modulePath_) + ".HLP")),
      profile_(platform::SettingsLocation::SettingsFile(ProfileName(modulePath_), Stem(modulePath_),
                                                        FolderOf(modulePath_)))
{
    InitInstance();
}

// The host number is -1 when the settings hold no host.
void FilterModuleApp::InitInstance() { FrameState().hostNumber = profile_.GetInt("Host", "Hostnum", -1); }

void FilterModuleApp::WinHelp(uint32_t id) const
{
    fw::HelpProvider::Instance().Show(helpFile_, id, fw::HELP_CONTEXT);
}

void FilterModuleApp::StoreSettings(std::span<const platform::IniSetting> settings)
{
    try {
        profile_.WriteAll(settings);
    } catch (const QnExcept& error) {
        fw::TellSettingsNotSaved(error.what());
    }
}
