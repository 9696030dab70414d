// The copier, frame and fax wizards: the editor's commands they send, and
// the fax driven to its end: the picture written to the temporary folder
// (never beside the module) and handed, with the dialog's subject and
// notes, to a recording xdg-email first on PATH; nothing sent when the
// user cancels; what the user reads when the hand-over fails.
#include "tasks/module/tests/WizardFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "editor/loadable/LdModule.h"
#include "editor/mail/MailState.h"
#include "editor/mail/tests/RecordingXdgEmail.h"
#include "tasks/module/LdFaxDialog.h"
#include "tasks/module/LdPictureFile.h"
#include "tasks/module/LdSourceDialog.h"
#include "tasks/module/Tool_Copier.h"
#include "tasks/module/Tool_Fax.h"
#include "tasks/module/Tool_Frame.h"

namespace fs = std::filesystem;

namespace {

using Calls = std::vector<std::string>;

}  // namespace

using CopierAndFrame = WizardFixture;

TEST_F(CopierAndFrame, SendTheEditorsCommands)
{
    CTool_Copier copier;
    EXPECT_EQ(copier.NeedsDocument(), 0);
    EXPECT_EQ(copier.WantsPicture(), 0);
    EXPECT_EQ(copier.Execute(), 0);
    EXPECT_EQ(editor.calls, Calls{"command 33002"});

    // The frame wizard without a picture opens File > Open directly, with
    // no "Select source" dialog.
    int dialogs = 0;
    fw::SetDialogHook([&](fw::Dialog&) { ++dialogs; });
    const std::vector<uint8_t> dib = PatternDib(4, 4);
    const struct {
        void* dib;
        uint32_t size;
        const char* sent;
    } cases[] = {
        {const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()), "command 32866"},
        {nullptr, 0, "command 57601"},
    };
    for (const auto& c : cases) {
        editor.calls.clear();
        CTool_Frame frame;
        frame.SetPicture(c.dib, c.size);
        EXPECT_EQ(frame.Execute(), 0);
        EXPECT_EQ(editor.calls, Calls{c.sent});
    }
    EXPECT_EQ(dialogs, 0);
}

class FaxWizard : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        fs::create_directories(folder / "lib");
        fs::create_directories(tmp);
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        setenv("TMPDIR", tmp.c_str(), 1);
    }
    void TearDown() override
    {
        CLdMailState::Get().WaitForSends();
        CLdMailState::Get().End();
        if (oldTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp.c_str(), 1);
        WizardFixture::TearDown();
    }

    // Runs the wizard on the picture; the "Fax" dialog gets subject and
    // notes and is ended by end (OK pressed when none).
    void Fax(const std::string& subject, const std::string& notes,
             const std::function<void(fw::Dialog&)>& end = {})
    {
        faxDialogs = 0;
        fw::SetDialogHook([&](fw::Dialog& d) {
            ++faxDialogs;
            ASSERT_NE(dynamic_cast<CLdFaxDialog*>(&d), nullptr);
            const auto set = [&](uint32_t id, const std::string& text) {
                static_cast<QPlainTextEdit*>(d.GetDlgItem(id))->setPlainText(QString::fromStdString(text));
            };
            set(CLdFaxDialog::IDC_SUBJECT, subject);
            set(CLdFaxDialog::IDC_NOTES, notes);
            if (end)
                end(d);
            else
                d.PressButton(fw::IDOK);
        });
        CTool_Fax fax;
        fax.SetModule(&module);
        EXPECT_EQ(fax.WantsPicture(), 1);
        fax.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
        EXPECT_EQ(fax.Execute(), 0);
        CLdMailState::Get().WaitForSends();
    }

    // The files beside the module and in the temporary folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const fs::path& where : {fs::path(folder / "lib"), fs::path(tmp)})
            for (const auto& entry : fs::directory_iterator(where))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    RecordingXdgEmail xdg{folder.Path()};
    const std::string tmp = folder / "tmp";
    std::string oldTmp;
    // The module as the editor loaded it, its resources those of the real one.
    const CLdModule module{folder / "lib/Wrenkit.so", platform::ResourceTable::FromFile(WRENKIT_PATH)};
    const std::vector<uint8_t> dib = PatternDib(16, 8, 5);
    int faxDialogs = 0;
};

TEST_F(FaxWizard, PictureGoesToTheComposerWithSubjectAndNotes)
{
    xdg.Install("exit 0");
    Fax("Holiday", "Two lines,\nsecond one");
    EXPECT_EQ(faxDialogs, 1);
    const Calls args = xdg.Args();
    ASSERT_EQ(args.size(), 6u);
    const std::string faxFile = args[1];
    EXPECT_EQ(args, (Calls{"--attach", faxFile, "--subject", "Holiday", "--body", "Two lines,\nsecond one"}));
    const std::vector<uint8_t> expected = CLdPictureFile::Make(dib.data(), uint32_t(dib.size()));
    EXPECT_EQ(TestFolder::Read(xdg.seenFile), std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(messages.empty());
}

// A temporary folder whose name is not UTF-8: xdg-email is handed the
// picture's file in it byte for byte.
TEST_F(FaxWizard, PictureInAFolderNamedInBytesThatAreNotUtf8GoesAsThatFile)
{
    xdg.Install("exit 0");
    const std::string oddTmp = folder / "tmp\xe9";
    fs::create_directories(oddTmp);
    setenv("TMPDIR", oddTmp.c_str(), 1);
    Fax("s", "n");
    setenv("TMPDIR", tmp.c_str(), 1);
    EXPECT_TRUE(messages.empty());
    const Calls args = xdg.Args();
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(fs::path(args[1]).parent_path(), fs::path(oddTmp));
    const std::vector<uint8_t> expected = CLdPictureFile::Make(dib.data(), uint32_t(dib.size()));
    EXPECT_EQ(TestFolder::Read(xdg.seenFile), std::string(expected.begin(), expected.end()));
}

// The user leaves the "Fax" dialog without OK: the mail program is not
// started and no picture file is written.
TEST_F(FaxWizard, CancelSendsNothing)
{
    xdg.Install("exit 0");
    const struct {
        const char* how;
        std::function<void(fw::Dialog&)> leave;
    } cases[] = {
        {"a click on Cancel",
         [](fw::Dialog& d) {
             d.show();
             auto* cancel = qobject_cast<QPushButton*>(d.GetDlgItem(fw::IDCANCEL));
             ASSERT_NE(cancel, nullptr);
             QTest::mouseClick(cancel, Qt::LeftButton);
         }},
        {"Escape",
         [](fw::Dialog& d) {
             d.show();
             d.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Fax("Holiday", "Notes", c.leave);
        EXPECT_EQ(faxDialogs, 1);
        EXPECT_FALSE(fs::exists(xdg.argsFile));
        EXPECT_EQ(Files(), std::vector<std::string>{});
        EXPECT_TRUE(messages.empty());
    }
}

// The user's picture is written to the temporary folder only, never beside
// the module (an installed module's folder is the program's); the files
// stay for the composer while the editor runs and go when it ends.
TEST_F(FaxWizard, PictureIsATemporaryFileKeptUntilTheEditorEnds)
{
    xdg.Install("exit 0");
    Fax("s", "n");
    Fax("s", "n");
    const std::vector<std::string> files = Files();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
        EXPECT_EQ(fs::path(file).parent_path(), fs::path(tmp)) << file;
    EXPECT_TRUE(std::find(files.begin(), files.end(), xdg.Args()[1]) != files.end());
    EXPECT_EQ(CLdMailState::Get().Kept(), 2u);
    CLdMailState::Get().End();
    EXPECT_EQ(Files(), std::vector<std::string>{});
    EXPECT_EQ(CTool_Fax::FaxFileTitle(folder / "lib/Wrenkit.so"), "Wrenkit.BMP");
}

TEST_F(FaxWizard, FailuresAreToldInTheModulesWords)
{
    const struct {
        const char* what;
        const char* ending;  // null: no xdg-email at all
        const char* shebang;
        const char* message;
    } cases[] = {
        {"none on PATH", nullptr, "", "MAPI isn't installed"},
        {"no composer", "exit 3", "#!/bin/sh", "MAPI isn't installed"},
        {"cannot start", "exit 0", "#!/nonexistent/shell", "Logon error"},
        {"failed", "exit 1", "#!/bin/sh", "Address error"},
        {"killed", "kill -9 $$", "#!/bin/sh", "Address error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xdg.Remove();
        messages.clear();
        xdg.OnPath(c.ending != nullptr);
        if (c.ending)
            xdg.Install(c.ending, c.shebang);
        Fax("s", "n");
        EXPECT_EQ(messages, Calls{c.message});
        // Without xdg-email no dialog is shown; nothing is left behind in
        // any case: a picture nobody took is removed at once.
        EXPECT_EQ(faxDialogs, c.ending ? 1 : 0);
        EXPECT_EQ(Files(), std::vector<std::string>{});
    }
}

TEST_F(FaxWizard, WithoutAPictureTheSourceDialogSendsTheEditorsCommand)
{
    xdg.Install("exit 0");
    const struct {
        uint32_t button;
        Calls sent;
    } cases[] = {
        {CLdSourceDialog::IDC_FROM_FILE, {"command 57601"}},
        {CLdSourceDialog::IDC_FROM_ALBUM, {"command 32773"}},
        {CLdSourceDialog::IDC_CANCEL, {}},
    };
    for (const auto& c : cases) {
        editor.calls.clear();
        int result = 0;
        fw::SetDialogHook([&](fw::Dialog& d) {
            ASSERT_NE(dynamic_cast<CLdSourceDialog*>(&d), nullptr);
            d.PressButton(c.button);
            result = d.GetResult();
        });
        CTool_Fax fax;
        fax.SetModule(&module);
        EXPECT_EQ(fax.Execute(), 0);
        // Each button ends the dialog with its own id.
        EXPECT_EQ(result, int(c.button));
        EXPECT_EQ(editor.calls, c.sent);
    }
    EXPECT_FALSE(fs::exists(xdg.argsFile));
}
