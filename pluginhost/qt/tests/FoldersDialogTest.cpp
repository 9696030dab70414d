// The plug-in folders dialog driven through the framework's hooks: its
// layout, Add... with the folder browser, the warning for a folder listed
// already, Remove, OK and Cancel.
#include "pluginhost/Fxgate.h"
#include "pluginhost/PlugInFolderList.h"
#include "pluginhost/qt/PlugInFoldersDialog.h"
#include "pluginhost/qt/PlugInQtMenu.h"
#include "pluginhost/qt/PlugInQtUi.h"
#include "pluginhost/tests/PlugInFolders.h"

#include "framework/DataExchange.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Builds a folder list through Add, in the order given, for setting up and comparing.
PlugInFolderList List(std::initializer_list<const char*> folders)
{
    PlugInFolderList list;
    for (const char* folder : folders)
        list.Add(folder);
    return list;
}

// The texts of the folder list control, top to bottom; empty when the control is not a
// QListWidget.
std::vector<std::string> Rows(fw::Dialog& d)
{
    std::vector<std::string> rows;
    auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(PlugInFoldersDialog::IDC_FOLDERS));
    for (int row = 0; list && row < list->count(); ++row)
        rows.push_back(list->item(row)->text().toStdString());
    return rows;
}

// ASSERT_EQ can only end this helper, so a folder found zero or two times leaves nothing selected
// and the calling test goes on.
void Select(fw::Dialog& d, const std::string& folder)
{
    auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(PlugInFoldersDialog::IDC_FOLDERS));
    const auto found = list->findItems(QString::fromStdString(folder), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.front()->setSelected(true);
}

bool RemoveEnabled(fw::Dialog& d) { return d.GetDlgItem(PlugInFoldersDialog::IDC_REMOVE)->isEnabled(); }

// Hooks stand in for the folder browser and the message box, so the dialog runs without a person
// and every request it makes is recorded.
class FoldersDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each call hands out the next answer queued in chosen; an empty queue acts as a cancelled
        // browser.
        fw::SetFileDialogHook([this](const fw::FileDialogRequest& r) -> std::optional<std::string> {
            browsed.push_back(r);
            if (chosen.empty())
                return std::nullopt;
            std::string folder = chosen.front();
            chosen.pop_front();
            return folder;
        });
        // Every warning is recorded and answered with OK.
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            warnings.push_back(r);
            return fw::IDOK;
        });
    }
    // The hooks capture this, so all of them are cleared before the fixture goes away.
    void TearDown() override
    {
        fw::SetDialogHook({});
        fw::SetFileDialogHook({});
        fw::SetMessageBoxHook({});
    }

    PlugInQtUi ui;
    std::deque<std::string> chosen; // the folder browser's answers
    std::vector<fw::FileDialogRequest> browsed;
    std::vector<fw::MessageBoxRequest> warnings;
};

TEST_F(FoldersDialog, EditsTheListAndHandsItBackOnOK)
{
    PlugInFolderList folders = List({"/plug/b", "/Plug/Zed", "/plug/a"});
    // Three answers for four Add presses: the fourth press finds the queue empty and acts as a
    // cancelled browser.
    chosen = {"/more/filters", "/PLUG/B", "/plug/c"};
    fw::SetDialogHook([&](fw::Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Plug-in folders");
        for (auto [id, text] : {std::pair{1u, "OK"}, {2u, "Cancel"}, {1003u, "Add..."}, {1004u, "Remove"}})
            EXPECT_EQ(fw::GetControlText(d.GetDlgItem(id)), text) << id;
        // Sorted without regard to case.
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"/plug/a", "/plug/b", "/Plug/Zed"}));
        // With nothing selected Remove is disabled, and pressing it reports false.
        EXPECT_FALSE(RemoveEnabled(d));
        EXPECT_FALSE(d.PressButton(PlugInFoldersDialog::IDC_REMOVE));

        EXPECT_TRUE(d.PressButton(PlugInFoldersDialog::IDC_ADD));
        // This folder differs from "/plug/b" only in case, so it counts as a duplicate, raises the
        // one warning and is not added.
        EXPECT_TRUE(d.PressButton(PlugInFoldersDialog::IDC_ADD)); // "/PLUG/B": listed already
        EXPECT_TRUE(d.PressButton(PlugInFoldersDialog::IDC_ADD));
        EXPECT_TRUE(d.PressButton(PlugInFoldersDialog::IDC_ADD)); // the browser cancelled
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"/more/filters", "/plug/a", "/plug/b", "/plug/c", "/Plug/Zed"}));

        Select(d, "/plug/a");
        EXPECT_TRUE(RemoveEnabled(d));
        EXPECT_TRUE(d.PressButton(PlugInFoldersDialog::IDC_REMOVE));
        // Once the selected row is removed nothing is selected, so Remove is disabled again.
        EXPECT_FALSE(RemoveEnabled(d));
        d.PressButton(fw::IDOK);
    });
    // A null owner is cast to a null QWidget parent.
    EXPECT_TRUE(ui.EditFolders(nullptr, folders));

    EXPECT_EQ(folders, List({"/more/filters", "/plug/b", "/plug/c", "/Plug/Zed"}));
    // The cancelled fourth browse is still a request, so four are recorded.
    ASSERT_EQ(browsed.size(), 4u);
    EXPECT_TRUE(browsed[0].folder);
    EXPECT_EQ(browsed[0].title, "Select Plug-in Directory");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].caption, "Plug-in Warning");
    EXPECT_EQ(warnings[0].text, "Directory /PLUG/B is already added into listing of directories!");
}

TEST_F(FoldersDialog, CancelLeavesTheListUnchanged)
{
    const PlugInFolderList before = List({"/plug/a", "/plug/b"});
    PlugInFolderList folders = before;
    chosen = {"/plug/c"};
    fw::SetDialogHook([&](fw::Dialog& d) {
        d.PressButton(PlugInFoldersDialog::IDC_ADD);
        Select(d, "/plug/a");
        d.PressButton(PlugInFoldersDialog::IDC_REMOVE);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"/plug/b", "/plug/c"}));
        d.PressButton(fw::IDCANCEL);
    });
    EXPECT_FALSE(ui.EditFolders(nullptr, folders));
    EXPECT_EQ(folders, before);
}

// Bytes that are not valid UTF-8 go through the list control and come back unchanged, still
// sorted.
TEST_F(FoldersDialog, AFolderWhoseNameIsNotUtf8ComesBackByteForByte)
{
    PlugInFolderList folders = List({"/plug/\xe9t\xe9", "/plug/a"});
    fw::SetDialogHook([&](fw::Dialog& d) { d.PressButton(fw::IDOK); });
    EXPECT_TRUE(ui.EditFolders(nullptr, folders));
    EXPECT_EQ(folders, List({"/plug/a", "/plug/\xe9t\xe9"}));
}

TEST_F(FoldersDialog, AFolderTooLongForTheCatalogueIsRefusedWhole)
{
    PlugInFolderList folders;
    // longest is "/" plus kMaxLength - 1 characters, exactly kMaxLength long; adding "y" makes it
    // one too long.
    const std::string longest = "/" + std::string(PlugInFolderList::kMaxLength - 1, 'x');
    chosen = {longest + "y", longest};
    fw::SetDialogHook([&](fw::Dialog& d) {
        d.PressButton(PlugInFoldersDialog::IDC_ADD);
        d.PressButton(PlugInFoldersDialog::IDC_ADD);
        d.PressButton(fw::IDOK);
    });
    EXPECT_TRUE(ui.EditFolders(nullptr, folders));
    // Only the folder of exactly kMaxLength is kept; the longer one raises a warning and is not
    // cut down to fit.
    EXPECT_EQ(folders, List({longest.c_str()}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Directory " + longest + "y is too long to be added into listing of directories!");
}

// The whole way: the library's folders dialog on Qt, a folder swapped for
// another, the rescan and the menus rebuilt from it.
TEST_F(FoldersDialog, OKRescansAndRebuildsThePlugInMenus)
{
    PlugInFolders plugIns;
    plugIns.AddModule("first", "invert");
    plugIns.AddModule("second", "twoentries");
    const std::string first = plugIns.Folder("first");
    const std::string file = plugIns.CatalogueFile();
    // The catalogue file and the first folder go to the library, which reads the modules found
    // there.
    const PIInitPaths paths{file.c_str(), first.c_str()};
    ASSERT_EQ(PIInitPluginSupport(&paths), 1);
    // The library's folders dialog comes through ui, so the fixture's hooks drive it.
    PISetPluginUi(&ui);
    QMenu effects;
    effects.addAction("Options...");
    PlugInQtMenu menu(&effects, nullptr);
    // The plug-in items are added to the effects menu with menu ids starting at 10000.
    ASSERT_EQ(PIAttachPluginMenu(&menu, 10000), 1);
    ASSERT_EQ(effects.actions().size(), 3);
    EXPECT_EQ(effects.actions()[2]->text(), "Test Colour");

    // The browser's one answer swaps the first folder for the second.
    chosen = {plugIns.Folder("second")};
    fw::SetDialogHook([&](fw::Dialog& d) {
        EXPECT_EQ(Rows(d), std::vector<std::string>{first});
        Select(d, first);
        d.PressButton(PlugInFoldersDialog::IDC_REMOVE);
        d.PressButton(PlugInFoldersDialog::IDC_ADD);
        d.PressButton(fw::IDOK);
    });
    // Pressing OK in the hooked dialog makes the library rescan and rebuild the menus before this
    // call returns.
    EXPECT_EQ(PIOpenPluginDialog(nullptr), 1);
    // The library stops using ui before the test ends.
    PISetPluginUi(nullptr);

    QStringList texts;
    for (const QAction* action : effects.actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Options...", "", "Test Blur", "Test Sharpen"}));
    // After the rebuild, menu id 10002 maps to no plug-in, answered as -1.
    EXPECT_EQ(PIGetPluginIDByMenuID(10002), -1);
    PIDettachPluginMenu();
    // Detaching removes every action the library added, leaving the one the test put there.
    EXPECT_EQ(effects.actions().size(), 1);
}

} // namespace
