// The Edit menu's shortcuts in the editor's real main frame, pressed as keys
// while the Select tool is open with a rectangle drawn: each acts on the
// selection shown, as its menu item does (opening a menu commits the
// selection and closes the tool).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "editor/app/Lodo40App.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/frame/ChildFrm.h"
#include "editor/frame/MainFrm.h"
#include "editor/bars/LdDialogBar.h"
#include "editor/view/Lodo40View.h"
#include "framework/Clipboard.h"
#include "framework/DibImage.h"
#include "framework/DocTemplate.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"

namespace {

class EditShortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("qnshortcuts-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // The Retouch task's Select tool from the tasks module beside the program.
        const std::string settings = (folder / "Telvy12.INI").string();
        std::ofstream(settings) << "[Tasks]\ntasks=1\ntask0=Retouch\nlibs=1\nlib0=" WRENKIT_MODULE "\n"
                                << "[Tools]\nlibs=1\nlib0=" WRENKIT_MODULE "\n[Retouch]\ntools=1\ntool0=Select\n";
        app.SetProfileFile(settings);
        app.LoadTasksAndTools();
        app.Settings().animation = 0;  // the bars change at once
        app.AddDocTemplate(std::make_unique<fw::MultiDocTemplate>(
            "\nPicture\nPicture\nBitmap (*.bmp)\n.BMP\nid\nname", FW_RUNTIME_CLASS(CLodo40Doc),
            FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(CLodo40View)));
        frame = new CMainFrame(app.Registry(), app);
        app.SetMainWnd(frame);
        ASSERT_TRUE(frame->OnCreate(false));
        frame->resize(1000, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return fw::IDOK;
        });
    }
    void TearDown() override
    {
        fw::SetMessageBoxHook({});
        QGuiApplication::clipboard()->clear();
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.SetMainWnd(nullptr);
        delete frame;
        std::filesystem::remove_all(folder);
    }

    // A 200 x 150 picture opened at 1:1, the Select tool open over it and
    // the rectangle (30, 20) - (70, 50) dragged out with the mouse.
    CLodo40View* OpenAndSelect()
    {
        PpQnPicture p(200, 150, WA_RGB24, nullptr);
        const std::string path = (folder / "p.bmp").string();
        if (!imexp::WritePicture(path, *p) || !app.OpenDocumentFile(path))
            return nullptr;
        // What the opening leaves to the event loop (the picture's menus,
        // the view's activation) is done before the user's next action.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<CLodo40View*>(frame->GetActiveView());
        if (!view)
            return nullptr;
        view->OnViewActualView();
        frame->SendCommand(CInterfaceManager::ID_EDIT_SELECT);
        QCoreApplication::processEvents();
        Mouse(view, QEvent::MouseButtonPress, {30, 20}, Qt::LeftButton);
        Mouse(view, QEvent::MouseMove, {70, 50}, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, {70, 50}, Qt::NoButton);
        return view;
    }
    static void Mouse(CLodo40View* view, QEvent::Type type, QnPoint at, Qt::MouseButtons held)
    {
        const QnPoint c = view->PictureToClient(at);
        const QPointF local(c.x, c.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, view->viewport()->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    bool ToolOpen() const { return frame->Manager().ToolBar()->Logic().HasOptionsPanel(); }

    CLodo40App app;
    CMainFrame* frame = nullptr;
    std::filesystem::path folder;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(EditShortcuts, CtrlCCopiesTheSelectionShown)
{
    CLodo40View* view = OpenAndSelect();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ToolOpen());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
    const auto dib = fw::Clipboard::GetDib();
    ASSERT_TRUE(dib);
    const auto image = fw::DibToImage(*dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 30));
    // As after opening the menu: the tool closed, the selection committed.
    EXPECT_FALSE(ToolOpen());
    EXPECT_EQ(view->GetDocument()->GetSelection().box(), (QnRect{30, 20, 70, 50}));
    EXPECT_TRUE(messages.empty());
}

// Undo by its shortcut first commits the selection and closes the tool, as
// the Edit menu does, then undoes the last edit.
TEST_F(EditShortcuts, CtrlZActsAsTheEditMenusUndo)
{
    CLodo40View* view = OpenAndSelect();
    ASSERT_NE(view, nullptr);
    CLodo40Doc* doc = view->GetDocument();
    const uint32_t black = doc->GetPixelColor(QnPoint{0, 0});
    doc->ApplyExpression(PpQnExpr(PpQnFlVal(PpQnPicture(200, 150, 0x00FFFFFFu))), nullptr, nullptr, "Edit", true,
                         true);
    ASSERT_NE(doc->GetPixelColor(QnPoint{0, 0}), black);
    ASSERT_TRUE(ToolOpen());
    // The Edit menu's items take their states as they would at idle.
    frame->UpdateCommandUI();
    QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(ToolOpen());
    EXPECT_EQ(doc->GetPixelColor(QnPoint{0, 0}), black);
}
