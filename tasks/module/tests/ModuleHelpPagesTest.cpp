// Every help topic the module names inside the editor has a page in the
// editor's help folder: the tasks' and tools' bar buttons, the option panels
// and their controls, and the module's dialogs with their controls; the
// help contents name the tools the stages show.
#include "tasks/module/tests/EditorFixture.h"

#include <iterator>
#include <map>

#include "editor/registry/LdRegistry.h"
#include "framework/CommandIds.h"
#include "framework/HelpProvider.h"
#include "framework/tests/EveryTopicHasAPage.h"
#include "platform/IniFile.h"
#include "tasks/module/LdFontDialog.h"

using namespace editortest;

TEST_F(EditorWithModule, EveryHelpTopicOfTheModuleHasAPage)
{
    std::set<uint32_t> topics;
    for (const std::string& name : app->Registry().ShortNames())
        topics.insert(uint32_t(app->CreateLoadable(name)->GetHelpId()));

    // The panels, as the bar shows them over a picture.
    OpenPicture();
    int panels = 0;
    for (const std::string& name : app->Registry().ShortNames()) {
        if (!app->Registry().IsToolName(name))
            continue;
        ToolBar().Logic().ShowTool(name, 0);
        Settle();
        if (const QWidget* panel = ToolBar().OptionsPanel()) {
            ++panels;
            const std::set<uint32_t> own = fw::HelpTopicsOf(*panel);
            topics.insert(own.begin(), own.end());
        }
    }
    EXPECT_EQ(panels, 10);

    // The wizards' dialogs, with a picture and (choosing its source) without;
    // the font dialog the calendar's texts open.
    for (const char* wizard : {"Wallpaper", "ScreenSave", "Calendar", "Fax"})
        frame->Manager().SwitchTask(wizard);
    app->CloseAllDocuments(true);
    Settle();
    frame->Manager().SwitchTask("Calendar");
    CLdFontDialog font;
    font.DoModal();
    for (uint32_t dialogTopic : {102u, 103u, 104u, 0x20000u + 201, 0x20000u + 205, 0x20000u + 220})
        EXPECT_TRUE(dialogTopics.count(dialogTopic)) << dialogTopic;
    topics.insert(dialogTopics.begin(), dialogTopics.end());

    EXPECT_TRUE(EveryTopicHasAPage(std::string(QN_PROGRAM_FOLDER) + "Telvy12.HLP", topics));
}

// Help Topics lists the tools a user finds on the stages of the shipped
// settings, and no tool that no stage shows.
TEST_F(EditorWithModule, TheHelpContentsListTheToolsOfTheStages)
{
    app->SetHelpFile(std::string(QN_PROGRAM_FOLDER) + "Telvy12.HLP");
    std::vector<fw::HelpRequest> shown;
    fw::HelpProvider::Instance().SetBackend([&](const fw::HelpRequest& r) { shown.push_back(r); });
    frame->SendCommand(fw::ID_HELP_FINDER);
    fw::HelpProvider::Instance().SetBackend({});
    ASSERT_EQ(shown.size(), 1u);
    std::ifstream page(shown[0].page);
    ASSERT_TRUE(page) << shown[0].page;
    const std::string contents((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());

    std::map<uint32_t, std::string> toolTopics;  // every tool's topic, to its name
    for (const std::string& name : app->Registry().ShortNames())
        if (app->Registry().IsToolName(name))
            toolTopics[uint32_t(app->CreateLoadable(name)->GetHelpId())] = name;
    std::set<std::string> listed;
    const std::regex link("href=\"([0-9]+)\\.html\"");
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), link); it != std::sregex_iterator(); ++it)
        if (const auto tool = toolTopics.find(uint32_t(std::stoul((*it)[1]))); tool != toolTopics.end())
            listed.insert(tool->second);

    std::set<std::string> staged;
    platform::IniFile shipped(TELVY12_INI);
    for (const std::string stage : {"Start", "Easy", "Retouch", "Artwork", "Finish"})
        for (int32_t i = 0; i < shipped.GetInt(stage, "tools", 0); ++i)
            staged.insert(shipped.GetString(stage, "tool" + std::to_string(i), ""));
    EXPECT_EQ(listed, staged);
}
