// A picture opened in the editor after a save into it did not complete, its
// old content left by an earlier version of the program that did not record
// what the save left in the file: the old content is kept beside the picture,
// never copied over it, and the user is told so once, in a message box.
#include "MainWindowFixture.h"

#include <QCoreApplication>

#include "editor/document/Lodo40Doc.h"
#include "editor/frame/ChildFrm.h"
#include "editor/view/Lodo40View.h"
#include "framework/DocTemplate.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"
#include "platform/tests/ForeseenBackup.h"

namespace {

class KeptAsideNotice : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ShowMainWindow(false);
        app.AddDocTemplate(std::make_unique<fw::MultiDocTemplate>(
            "\nPicture\nPicture\nBitmap (*.bmp)\n.BMP\nid\nname", FW_RUNTIME_CLASS(CLodo40Doc),
            FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(CLodo40View)));
        // As the program's start does.
        app.InstallEventHooks();
        fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return fw::IDOK;
        });
    }
    void TearDown() override
    {
        fw::SetMessageBoxHook({});
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowFixture::TearDown();
    }
    // Opens path as the user does, and lets the event loop run after it.
    bool Open(const std::string& path)
    {
        const bool opened = app.OpenDocumentFile(path) != nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return opened;
    }

    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(KeptAsideNotice, OpeningThePictureSaysOnceWhereItsOldContentIsKept)
{
    TestFolder pictures;
    const std::string photo = pictures / "photo.bmp";
    ASSERT_TRUE(imexp::WritePicture(photo, *PpQnPicture(40, 30, WA_RGB24, nullptr)));
    const std::string backup = pictures / ForeseenBackupName(photo, false);
    const std::string old = "the picture before the save";
    TestFolder::Write(backup, old);
    LeaveMarkOf(backup);

    ASSERT_TRUE(Open(photo));
    const std::string kept = pictures / "photo (kept from an unfinished save).bmp";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(kept), std::string::npos) << boxes[0];
    EXPECT_EQ(TestFolder::Read(kept), old);

    app.CloseAllDocuments(true);
    ASSERT_TRUE(Open(photo));
    EXPECT_EQ(boxes.size(), 1u);
}
