/*
 * Runs the album program: it owns the program launcher, the scanner, the editor hand-over and the
 * scan settings, and it drives start-up, idle checks and shut-down. InitInstance builds the editor
 * hand-over, then loads the settings, registers the document template, processes the command line,
 * and only then starts the scanner and looks for a running editor. ExitInstance undoes only what
 * start-up reached, guided by settingsRead_ and scannerStarted_. After enough idle rounds with no
 * command waiting, each open album's files are checked, one pass at a time. SetLauncher and
 * SetScanner swap in other implementations, and null puts the defaults back.
 */
#include "album/app/OvalbumApp.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>

#include "album/app/AboutDlg.h"
#include "album/app/AlbumDialogQuestions.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumProgress.h"
#include "album/app/EditorProcess.h"
#include "album/app/MainFrm.h"
#include "album/app/OvalbumView.h"
#include "album/app/ProgramLauncher.h"
#include "album/app/SaneAlbumScanner.h"
#include "album/app/ScanOptionsDlg.h"
#include "album/doc/AlbumRcStr.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/CommandIds.h"
#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "framework/EventGuard.h"
#include "framework/FrameWnd.h"
#include "framework/LocalPath.h"
#include "framework/MessageBox.h"
#include "framework/ProgramExec.h"
#include "platform/ProgramLocation.h"
#include "platform/SettingsLocation.h"

COvalbumApp::COvalbumApp()
    : fw::App(kProgramName),
      programFolder_(platform::ProgramLocation::ProgramFolder()),
      launcher_(std::make_unique<DetachedLauncher>()),
      scanner_(std::make_unique<SaneAlbumScanner>())
{
    // Registers the album's string table, so that LoadString finds the strings used below for the
    // template and the browser notice.
    SetResourceStrings(&OvAlbumRcStr());
}

COvalbumApp::~COvalbumApp() = default;

COvalbumApp* COvalbumApp::Get()
{
    return dynamic_cast<COvalbumApp*>(fw::App::Get());
}

void COvalbumApp::SetLauncher(std::unique_ptr<ProgramLauncher> launcher)
{
    launcher_ = launcher ? std::move(launcher) : std::make_unique<DetachedLauncher>();
}

void COvalbumApp::SetScanner(std::unique_ptr<AlbumScanner> scanner)
{
    scanner_ = scanner ? std::move(scanner) : std::make_unique<SaneAlbumScanner>();
}

bool COvalbumApp::InitInstance()
{
    // The editor's path is programFolder_ with kEditorProgram appended as is, and the hand-over
    // starts the editor through the launcher held at this point.
    editor_ = std::make_unique<EditorHandOver>(*launcher_, programFolder_ + EditorHandOver::kEditorProgram);

    // The settings file: "OVALBUM.INI" in the user's config folder, first
    // copied from beside the program.
    settingsFileName_ = platform::SettingsLocation::SettingsFile(std::string(kProgramName) + ".INI", kProgramName,
                                                                 programFolder_);
    SetProfileFile(settingsFileName_);
    // kRecentFiles sets how many recent albums are kept; the scan settings are read from the same
    // profile.
    LoadStdProfileSettings(kRecentFiles);
    scan.Read(GetProfile());
    // From here on, ExitInstance writes the settings back; a start that stops earlier writes
    // nothing.
    settingsRead_ = true;

    AddDocTemplate(std::make_unique<fw::SingleDocTemplate>(LoadString(IDS_ALBUM_TEMPLATE),
                                                           FW_RUNTIME_CLASS(COvalbumDoc),
                                                           FW_RUNTIME_CLASS(CMainFrame),
                                                           FW_RUNTIME_CLASS(COvalbumView)));

    fw::CommandLineInfo info;
    ParseCommandLine(info);
    // A failed shell command ends start-up before the scanner starts, so scannerStarted_ stays
    // false and ExitInstance does not shut the scanner down.
    if (!ProcessShellCommand(info))
        return false;

    scanner_->Init(GetMainWidget());
    scannerStarted_ = true;
    // The editor process found from the program's arguments is the one that SendPicture and
    // DropPicture hand pictures to while it runs.
    editor_->SetEditor(FindEditorProcess(GetArguments()));
    return true;
}

int COvalbumApp::Run()
{
    return fw::App::Run();
}

int COvalbumApp::ExitInstance()
{
    // A start that ended before reading its settings has nothing to write
    // back.
    if (!settingsRead_)
        return 0;
    // Cleared first, so a second call answers 0 at once, without writing or shutting anything down
    // again.
    settingsRead_ = false;
    scan.Write(GetProfile());
    if (scannerStarted_)
        scanner_->Shutdown();
    scannerStarted_ = false;
    return fw::App::ExitInstance();
}

bool COvalbumApp::OnIdle(int32_t count)
{
    // Returning true keeps the idle calls coming; nothing is checked while the base class still
    // wants idle time or fewer than kIdleRoundsBeforeFileCheck rounds have passed.
    if (fw::App::OnIdle(count) || count < kIdleRoundsBeforeFileCheck)
        return true;
    // A command that waits (its dialog, a question or a file dialog open, a
    // read's step taking the queue) holds the album's records, which the
    // check may renew or remove: the check waits for the next pause after
    // the command.
    if (QGuiApplication::modalWindow() || AlbumProgress::AnyStepWaiting())
        return false;
    // Every document of every template is walked, and only album documents are checked.
    for (const auto& docTemplate : GetDocManager().GetTemplates())
        for (fw::Document* doc : docTemplate->GetDocuments())
            if (auto* album = dynamic_cast<COvalbumDoc*>(doc))
                CheckAlbumFiles(*album);
    // Returning false ends this idle pause, so each pause checks the albums at most once.
    return false;
}

void COvalbumApp::CheckAlbumFiles(COvalbumDoc& doc)
{
    // The questions run modal loops whose idle time must not start another
    // pass over the same album.
    if (checkingFiles_)
        return;
    checkingFiles_ = true;
    AlbumDialogQuestions questions(GetMainWidget());
    // The leading :: names the free CheckAlbumFiles, which this member's name hides inside the
    // class; the flag is cleared once GuardedCall returns.
    fw::GuardedCall([&] { ::CheckAlbumFiles(doc, questions); });
    checkingFiles_ = false;
}

bool COvalbumApp::PreTranslateEvent(QObject* receiver, QEvent* event)
{
    // The scanner sees each event first; when it takes the event, the framework's own
    // pre-translation is skipped.
    return scanner_->PreTranslate(receiver, event, GetMainWidget()) || fw::App::PreTranslateEvent(receiver, event);
}

const fw::MessageMap* COvalbumApp::GetMessageMap() const
{
    static const fw::MessageMap map = fw::MessageMap(fw::App::GetMessageMap())
                                          .OnCommand(fw::ID_FILE_NEW, &COvalbumApp::OnFileNew)
                                          .OnCommand(fw::ID_FILE_OPEN, &COvalbumApp::OnFileOpen)
                                          .OnCommand(fw::ID_APP_ABOUT, &COvalbumApp::OnAppAbout)
                                          .OnCommand(ID_OPTIONS_TMPFOLDER, &COvalbumApp::OnScanFolderOptions)
                                          .OnCommand(ID_WEB_SITE, &COvalbumApp::OnWebSite);
    return &map;
}

std::string COvalbumApp::ScanBaseFolder() const
{
    const fw::FrameWnd* frame = GetMainWnd();
    const fw::Document* doc = frame ? frame->GetActiveDocument() : nullptr;
    // A saved album puts scans beside it: "docs/a", made absolute as "/w/docs/a", gives
    // "/w/docs/". No frame, no album or an unsaved album falls back to programFolder_.
    if (const auto* album = dynamic_cast<const COvalbumDoc*>(doc); album && !album->GetCurrentPath().empty())
        return std::filesystem::path(fw::AbsolutePath(album->GetCurrentPath())).parent_path().string() + "/";
    return programFolder_;
}

bool COvalbumApp::RunScanFolderOptions()
{
    CScanOptionsDlg dialog(ScanBaseFolder(), GetMainWidget());
    dialog.folder = scan.InitialFolder(AlbumScanSettings::UserPicturesFolder(), programFolder_);
    dialog.format = scan.format;
    // Cancel leaves scan as it was and answers false; only OK stores the folder and format.
    if (dialog.DoModal() != fw::IDOK)
        return false;
    scan.TakeChoice(dialog.folder, dialog.format);
    return true;
}

void COvalbumApp::OnAppAbout()
{
    CAboutDlg dialog(GetMainWidget());
    dialog.DoModal();
}

void COvalbumApp::OnWebSite()
{
    // The desktop's opener of web pages stands for the program the shell
    // associates with HTML files.
    const std::string opener = fw::FindProgram("xdg-open");
    // Without an opener, the user gets a stop message and nothing is launched.
    if (opener.empty()) {
        fw::MessageBox(LoadString(IDS_NO_BROWSER), fw::MB_OK | fw::MB_ICONSTOP);
        return;
    }
    // The address goes to the opener as its only argument.
    launcher_->Start(opener, {kWebAddress});
}
