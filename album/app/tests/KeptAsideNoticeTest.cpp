// An album saved into a folder where a save into it did not complete, the
// old content left as an earlier version of the program left it, without a
// record of what the save left in the file: the old content is kept beside
// the album, never copied over it, and the user is told so once, in a
// message box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>

#include "AppTestSupport.h"
#include "album/app/FakeAlbumScanner.h"
#include "album/app/OvalbumApp.h"
#include "album/doc/OvalbumDoc.h"
#include "framework/FrameWnd.h"
#include "platform/AtomicFile.h"
#include "platform/tests/ForeseenBackup.h"

namespace {

class KeptAsideNotice : public albumapptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app.SetProgramFolder(ProgramFolder());
        app.SetScanner(std::make_unique<FakeAlbumScanner>());
    }
    void TearDown() override
    {
        app.CloseAllDocuments(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }
    // What the user is told about kept, in message boxes.
    size_t Told(const std::string& kept) const
    {
        size_t count = 0;
        for (const std::string& text : messages)
            count += text.find(kept) != std::string::npos ? 1 : 0;
        return count;
    }

    COvalbumApp app;
};

}  // namespace

TEST_F(KeptAsideNotice, SavingTheAlbumSaysOnceWhereAnOldContentIsKept)
{
    const std::string album = PathOf("trips.ova");
    {
        COvalbumDoc doc;
        ASSERT_TRUE(doc.OnSaveDocument(album));
    }
    const std::string backup = PathOf(ForeseenBackupName(album, false));
    std::ofstream(backup) << "the album before the save";
    LeaveMarkOf(backup);

    app.SetArguments({album});
    app.InstallEventHooks();  // as the program's start does
    ASSERT_TRUE(app.InitInstance());
    auto* doc = dynamic_cast<COvalbumDoc*>(app.GetMainWnd()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    const std::string kept = PathOf("trips (kept from an unfinished save).ova");
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(doc->DoFileSave());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(Told(kept), 1u) << "after save " << save + 1;
    }
    EXPECT_EQ(platform::AtomicFile::ReadAll(kept), "the album before the save");
}
