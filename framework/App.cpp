/*
 * Implements the process's one application object and the start-up, run and exit sequence that
 * RunApp drives around it. RunApp creates the Qt application if none exists, hands over the
 * arguments, installs the event hooks, calls InitInstance, runs the event loop only when start-up
 * succeeded, and always calls ExitInstance inside one profile batch. The profile starts as an
 * in-memory store, and any later SetProfile replaces it, so it is never null. Commands reach the
 * App through a static message map that is chained to CmdTarget's map.
 */
#include "framework/App.h"

#include <QApplication>
#include <QPrinter>
#include <atomic>

#include "base/QnRcStr.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"
#include "framework/ContextHelpMode.h"
#include "framework/HelpProvider.h"
#include "framework/IdlePump.h"
#include "framework/PlatformNotices.h"
#include "framework/QuitRequest.h"
#include "framework/IniProfile.h"
#include "framework/PrintDialog.h"
#include "framework/ProfileBatch.h"
#include "framework/ProfileStore.h"
#include "framework/RecentFileList.h"
#include "platform/ProgramLocation.h"
#include "platform/SettingsLocation.h"

namespace fw {

FW_IMPLEMENT_RUNTIMECLASS_NAMED(App, "CWinApp", CmdTarget, RuntimeClass::kNoSchema, nullptr)

namespace {
// Each App stores itself here when it is constructed, so the most recently constructed one is the
// one Get returns.
std::atomic<App*> theApp{nullptr};
}

App::App(std::string appName)
    : appName_(std::move(appName)),
      profile_(std::make_unique<MemoryProfile>()),
      // The help file is named after the program and lies beside it.
      helpFile_(platform::ProgramLocation::ProgramFolder() + appName_ + ".HLP")
{
    theApp = this;
}

App::~App()
{
    // The hooks built from *this go first, before the documents close and the remaining members
    // are destroyed.
    idlePump_.reset();
    quitRequest_.reset();
    notices_.reset();
    // Documents and templates go while the application still answers.
    docManager_.CloseAllDocuments(true);
    // The pointer is cleared only if it still names this App: if a newer App has taken its place,
    // that App stays registered.
    App* self = this;
    theApp.compare_exchange_strong(self, nullptr);
}

App* App::Get()
{
    return theApp.load();
}

std::string App::GetAppTitle() const
{
    // Precedence is an explicit title, then the IDS_APP_TITLE string, then the name. With no title
    // set and no string table, LoadString gives "", so the result is appName_.
    if (!appTitle_.empty())
        return appTitle_;
    const std::string title = LoadString(IDS_APP_TITLE);
    return title.empty() ? appName_ : title;
}

std::string App::LoadString(int id) const
{
    // With no table, or no entry for id, the result is empty, and callers treat that as absent.
    return strings_ && strings_->Has(id) ? (*strings_)(id) : std::string();
}

int App::ExitInstance()
{
    // The recent-file list is written back here, and RunApp hands the 0 on as the exit code.
    SaveStdProfileSettings();
    return 0;
}

void App::InstallEventHooks()
{
    // Each hook is made at most once, and only while a Qt application exists, so the repeated
    // calls from RunApp, Run and ProcessIdle are harmless.
    if (!idlePump_ && QCoreApplication::instance())
        idlePump_ = std::make_unique<IdlePump>(*this);
    if (!quitRequest_ && QCoreApplication::instance())
        quitRequest_ = std::make_unique<QuitRequest>(*this);
    // What the platform layer tells the user (a picture's old content kept
    // aside, ...) shows in the program, not only on its error output.
    if (!notices_ && QCoreApplication::instance())
        notices_ = std::make_unique<PlatformNotices>();
}

int App::Run()
{
    InstallEventHooks();
    // With no Qt application, Run returns 0 at once.
    return QCoreApplication::instance() ? QCoreApplication::exec() : 0;
}

bool App::OnIdle(int32_t count)
{
    // Only round 0 does work. Its true asks for round 1, which returns false and stops idle work
    // until input arrives or RestartIdle is called.
    if (count == 0) {
        UpdateCommandUI();
        return true;  // one more round for the documents' own idle work
    }
    return false;
}

void App::UpdateCommandUI()
{
    // Nothing happens when there is no main window or it is hidden.
    if (mainWnd_ && mainWnd_->isVisible())
        mainWnd_->UpdateCommandUI();
}

void App::ProcessIdle()
{
    // Makes sure the pump exists, so that idle work can run without RunApp.
    InstallEventHooks();
    if (idlePump_)
        idlePump_->RunIdleNow();
}

void App::RestartIdle()
{
    if (idlePump_)
        idlePump_->Restart();
}

bool App::PreTranslateEvent(QObject*, QEvent*)
{
    // By default no event is consumed.
    return false;
}

void App::ParseArguments(const std::vector<std::string>& args, CommandLineInfo& info)
{
    // After a "--", every later argument is a plain parameter. For example, {"-x", "--", "-y"}
    // gives the switch x and then the parameter "-y", and a second "--" is passed on as a
    // parameter.
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool last = i + 1 == args.size();
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            // A trailing "--" still reports a final, empty switch, so info always sees a call with
            // last set.
            if (last)
                info.ParseParam({}, true, true);
            continue;
        }
        std::string name;
        if (!optionsEnded && CommandLineInfo::IsSwitch(arg, &name))
            info.ParseParam(name, true, last);
        else
            info.ParseParam(arg, false, last);
    }
}

bool App::ProcessShellCommand(CommandLineInfo& info)
{
    // The result tells whether the program goes on running.
    switch (info.shellCommand) {
    case CommandLineInfo::FileNew:
        docManager_.OnFileNew();
        // A new document counts as success only if a main window exists afterwards.
        return mainWnd_ != nullptr;
    case CommandLineInfo::FileOpen:
        return OpenDocumentFile(info.fileName) != nullptr;
    case CommandLineInfo::FilePrint:
    case CommandLineInfo::FilePrintTo: {
        Document* doc = OpenDocumentFile(info.fileName);
        if (!doc)
            return false;
        if (FrameWnd* frame = mainWnd_ ? mainWnd_->GetActiveFrame() : nullptr)
            frame->SendCommand(ID_FILE_PRINT_DIRECT);
        // The result is false whether or not an active frame took the print command.
        return false;  // printed: the program ends
    }
    case CommandLineInfo::FileDDE:
    case CommandLineInfo::AppUnregister:
    case CommandLineInfo::FileNothing:
        // DDE and nothing-to-do go on, while unregistering ends the program.
        return info.shellCommand != CommandLineInfo::AppUnregister;
    }
    return false;
}

void App::SetProfile(std::unique_ptr<ProfileStore> profile)
{
    // A null profile is replaced by a fresh memory store, which keeps the dereferences in
    // GetProfile and the accessors valid.
    profile_ = profile ? std::move(profile) : std::make_unique<MemoryProfile>();
}

void App::SetProfileFile(const std::string& path)
{
    SetProfile(std::make_unique<IniProfile>(path));
}

void App::UseProgramProfile(const std::string& extension)
{
    SetProfileFile(platform::SettingsLocation::ProgramSettingsFile(extension));
}

ProfileStore& App::GetProfile()
{
    return *profile_;
}

int32_t App::GetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue)
{
    return profile_->GetInt(section, key, defaultValue);
}

std::string App::GetProfileString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue)
{
    return profile_->GetString(section, key, defaultValue);
}

bool App::WriteProfileInt(const std::string& section, const std::string& key, int32_t value)
{
    return profile_->WriteInt(section, key, value);
}

bool App::WriteProfileString(const std::string& section, const std::string& key, const std::string& value)
{
    return profile_->WriteString(section, key, value);
}

void App::LoadStdProfileSettings(size_t maxRecent)
{
    // The old list is dropped first, so maxRecent 0 leaves no list, and Add, Save and the menu
    // commands then do nothing.
    recentFiles_.reset();
    if (maxRecent == 0)
        return;
    recentFiles_ = std::make_unique<RecentFileList>(maxRecent);
    // The list is read from the profile set at this moment, so it should be loaded after the
    // profile is chosen.
    recentFiles_->ReadList(*profile_);
}

void App::SaveStdProfileSettings()
{
    if (recentFiles_)
        recentFiles_->WriteList(*profile_);
}

void App::AddToRecentFileList(const std::string& path)
{
    if (recentFiles_)
        recentFiles_->Add(path);
}

void App::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate)
{
    docManager_.AddDocTemplate(std::move(docTemplate));
}

Document* App::OpenDocumentFile(const std::string& path)
{
    return docManager_.OpenDocumentFile(path);
}

QWidget* App::GetMainWidget() const
{
    return mainWnd_;
}

void App::OnMainWindowDestroyed(FrameWnd* frame)
{
    // The event loop ends whichever frame is reported; only the main window's own destruction
    // clears mainWnd_.
    if (mainWnd_ == frame)
        mainWnd_ = nullptr;
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

void App::WinHelp(uint32_t data, uint32_t command)
{
    HelpProvider::Instance().Show(helpFile_, data, command);
}

void ApplicationHelp(uint32_t data, uint32_t command)
{
    // Without an App, help still shows, with an empty help file.
    if (App* app = App::Get())
        app->WinHelp(data, command);
    else
        HelpProvider::Instance().Show({}, data, command);
}

QPrinter& App::GetPrinter()
{
    // The printer is made on first use in high resolution and then kept for the App's life.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

const MessageMap* App::GetMessageMap() const
{
    // The map is built once, on the first call. Every id from ID_FILE_MRU_FILE1 to
    // ID_FILE_MRU_LAST goes to OnOpenRecentFile with its id, and three help ids share
    // OnHelpFinder.
    static const MessageMap map = MessageMap(CmdTarget::GetMessageMap())
                                      .OnCommandEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &App::OnOpenRecentFile)
                                      .OnUpdate(ID_FILE_MRU_FILE1, &App::OnUpdateRecentFileMenu)
                                      .OnCommand(ID_APP_EXIT, &App::OnAppExit)
                                      .OnCommand(ID_HELP_FINDER, &App::OnHelpFinder)
                                      .OnCommand(ID_HELP_INDEX, &App::OnHelpFinder)
                                      .OnCommand(ID_DEFAULT_HELP, &App::OnHelpFinder)
                                      .OnCommand(ID_HELP, &App::OnHelp)
                                      .OnCommand(ID_CONTEXT_HELP, &App::OnContextHelp);
    return &map;
}

void App::OnHelpFinder()
{
    WinHelp(0, HELP_FINDER);
}

void App::OnHelp()
{
    WinHelp(kHelpBaseResource + kMainFrameResource, HELP_CONTEXT);
}

void App::OnContextHelp()
{
    ContextHelpMode::Instance().Enter();
}

void App::OnFileNew()
{
    docManager_.OnFileNew();
}

void App::OnFileOpen()
{
    docManager_.OnFileOpen();
}

void App::OnFilePrintSetup()
{
    RunPrintSetupDialog(GetPrinter(), GetMainWidget());
}

void App::OnAppExit()
{
    // When there is no main window to close, the loop is ended directly.
    if (mainWnd_)
        mainWnd_->close();
    else if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

bool App::OnOpenRecentFile(uint32_t id)
{
    if (!recentFiles_)
        return false;
    // The id's offset gives the entry: ID_FILE_MRU_FILE1 + 2 selects index 2. An id below the
    // first wraps to a huge size_t and fails the bound check.
    const size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= recentFiles_->GetNames().size())
        return false;
    const std::string path = recentFiles_->GetNames()[index];
    // A file that fails to open is taken off the list. True is returned either way, because the
    // command was handled.
    if (!OpenDocumentFile(path))
        recentFiles_->Remove(index);
    return true;
}

void App::OnUpdateRecentFileMenu(CmdUI& ui)
{
    if (!recentFiles_) {
        ui.Enable(false);
        return;
    }
    recentFiles_->UpdateMenu(ui, mainWnd_);
}

int RunApp(App& app, int argc, char** argv)
{
    std::unique_ptr<QApplication> qapp;
    // A Qt application that already exists is used as it is.
    if (!QCoreApplication::instance())
        qapp = std::make_unique<QApplication>(argc, argv);
    // Closing the last window does not quit; the loop ends through OnMainWindowDestroyed or
    // OnAppExit.
    QApplication::setQuitOnLastWindowClosed(false);
    std::vector<std::string> args;
    // argv[0], the program itself, is skipped.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    app.SetArguments(std::move(args));
    app.InstallEventHooks();
    bool started = false;
    GuardedCall([&] { started = app.InitInstance(); });
    int result = 0;
    // The event loop runs only after a successful start, but ExitInstance below runs in both
    // cases.
    if (started)
        result = app.Run();
    {
        // What the exit writes back is one change of the settings file.
        ProfileBatch settings(app.GetProfile());
        GuardedCall([&] { result = app.ExitInstance(); });
    }
    // A failed start never reports 0. For example, if InitInstance returns false and ExitInstance
    // returns 0, the result is 1.
    return started ? result : (result ? result : 1);
}

}  // namespace fw
