// The main frame at the size the editor opens with, 1024 x 768, over the
// tasks and tools module the program ships with: every stage on the task
// bar and every tool of each stage on the tool bar lies whole on its bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "editor/frame/MainFrm.h"
#include "editor/bars/BarButton.h"
#include "editor/bars/LdDialogBar.h"
#include "editor/bars/tests/BarFakes.h"
#include "framework/App.h"

namespace {

// The shipped settings naming the module as built.
std::string ShippedSettings()
{
    std::ifstream in(TELVY12_INI);
    std::stringstream text;
    text << in.rdbuf();
    return std::regex_replace(text.str(), std::regex("lib0=Wrenkit\\.so"), "lib0=" WRENKIT_PATH);
}

// The program's host, starting on the frame's own bars.
class FrameHost : public FakeHost {
public:
    FrameHost(const CLdRegistry& registry, CLdBarRouter& unused) : FakeHost(registry, unused), registry_(registry) {}
    void ResetToStart(CLdBarLogic* bar) override
    {
        router->ShowTask(bar, "", registry_.TaskNames(), 0);
        router->SwitchTask(bar, "Start");
    }
    CLdBarRouter* router = nullptr;

private:
    const CLdRegistry& registry_;
};

class FrameBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("framebars-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        app_ = std::make_unique<fw::App>("Telvy12");
        app_->SetProfileFile((folder_ / "Telvy12.INI").string());
        std::ofstream((folder_ / "Telvy12.INI").string()) << ShippedSettings();
        registry_.LoadTaskNames(app_->GetProfile());
        registry_.LoadTaskLibraries(app_->GetProfile());
        registry_.LoadToolLibraries(app_->GetProfile());
        ASSERT_TRUE(registry_.Problems().empty()) << registry_.Problems().front();
        ASSERT_EQ(registry_.TaskNames().size(), 5u);

        frame_ = new CMainFrame(registry_, host_);
        host_.router = &frame_->Manager().Router();
        frame_->resize(1024, 768);
        ASSERT_TRUE(frame_->OnCreate(false));
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_));
        host_.ResetToStart(nullptr);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        delete frame_;
        app_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Every task button of bar shown and whole on it, below (or after)
    // whatever the bar shows before its row; their captions.
    static std::vector<std::string> WholeButtons(const CLdDialogBar& bar)
    {
        std::vector<std::string> captions;
        for (uint32_t id = IDC_BAR_TASK_FIRST; id <= IDC_BAR_TASK_LAST; ++id) {
            const CBarButton* button = bar.TaskButton(id);
            if (!button)
                continue;
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(bar.rect().contains(button->geometry())) << bar.size().height();
            for (uint32_t fixed : {IDC_BAR_UNDO, IDC_BAR_FOREGROUND, IDC_BAR_PREVIOUS, IDC_BAR_HELP}) {
                const bool clear = !bar.IsControlShown(fixed) || !button->geometry().intersects(bar.ControlRect(fixed));
                EXPECT_TRUE(clear) << fixed;
            }
            captions.push_back(button->text().toStdString());
        }
        return captions;
    }

    std::filesystem::path folder_;
    std::unique_ptr<fw::App> app_;
    CLdRegistry registry_;
    CLdBarRouter unused_{[](const std::string&) { return false; }};
    FrameHost host_{registry_, unused_};
    CMainFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(FrameBars, EveryStageAndEveryToolLiesWholeOnItsBar)
{
    CLdDialogBar& taskBar = *frame_->Manager().TaskBar();
    CLdDialogBar& toolBar = *frame_->Manager().ToolBar();
    const std::vector<std::string> stages = WholeButtons(taskBar);
    ASSERT_EQ(stages.size(), 5u);
    for (uint32_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(stages[i]);
        taskBar.TaskButton(IDC_BAR_TASK_FIRST + i)->click();
        QApplication::processEvents();
        EXPECT_FALSE(WholeButtons(toolBar).empty());
    }
}
