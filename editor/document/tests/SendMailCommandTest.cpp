// File > Send... routed to the picture document: a recording xdg-email
// first on PATH is handed the picture: its file, or what the document's own
// save wrote.
#include "DocTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editor/operations/DibExport.h"
#include "editor/mail/MailState.h"
#include "framework/CmdUI.h"
#include "framework/CommandIds.h"
#include "imexp/ImExp.h"

using namespace doctest;

// A picture never saved, and one whose file another program wrote into
// since it was opened, go as written by the document's own save; an opened
// picture whose file is as it was goes as that file. Either way the mail
// carries what the user sees, and the document stays as it was.
TEST_F(DocTest, SendMailAttachesThePicture)
{
    const std::string bin = TempPath("bin"), seen = TempPath("seen.bmp"), args = TempPath("args");
    std::filesystem::create_directories(bin);
    std::ofstream(bin + "/xdg-email") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args << "'\ncp \"$2\" '" << seen
                                      << "'\n";
    std::filesystem::permissions(bin + "/xdg-email", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    setenv("TMPDIR", folder.c_str(), 1);
    const std::string photo = TempPath("photo.bmp"), other = TempPath("other.bmp");

    enum class Doc { New, Opened, OpenedAndRewritten };
    for (const Doc kind : {Doc::New, Doc::Opened, Doc::OpenedAndRewritten}) {
        SCOPED_TRACE(int(kind));
        CLdMailState::Get().WaitForSends();
        CLodo40Doc doc;
        if (kind == Doc::New) {
            NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(21, 13))));
            doc.SetTitle("Picture1");
        } else {
            ASSERT_TRUE(imexp::WritePicture(photo, *Pattern(21, 13)));
            // Written long ago, as a photograph is: a change shows in its time.
            std::filesystem::last_write_time(photo, std::filesystem::last_write_time(photo) - std::chrono::hours(9000));
            ASSERT_TRUE(doc.OnOpenDocument(photo));
            doc.SetPathName(photo, false);
        }
        if (kind == Doc::OpenedAndRewritten) {
            ASSERT_TRUE(imexp::WritePicture(other, *Pattern(13, 21)));
            std::ofstream(photo, std::ios::binary | std::ios::trunc) << std::ifstream(other).rdbuf();
        }
        const bool modified = doc.IsModified();
        const std::string path = doc.GetPathName();
        fw::CmdUI ui(fw::ID_FILE_SEND_MAIL);
        EXPECT_TRUE(doc.OnCmdMsg(fw::ID_FILE_SEND_MAIL, fw::CmdCode::UpdateUI, &ui));
        EXPECT_TRUE(doc.ExecuteCommand(fw::ID_FILE_SEND_MAIL));
        CLdMailState::Get().WaitForSends();

        std::ifstream recorded(args);
        std::string first, attached;
        std::getline(recorded, first);
        std::getline(recorded, attached);
        EXPECT_EQ(first, "--attach");
        EXPECT_EQ(attached == photo, kind == Doc::Opened) << attached;
        EXPECT_EQ(doc.IsModified(), modified);
        EXPECT_EQ(doc.GetPathName(), path);
        PpQnPicture back = PpQnPicture::Empty();
        const imexp::Status status = imexp::ReadPicture(seen, *back.Get());
        ASSERT_TRUE(status.ok) << status.error;
        EXPECT_EQ(RenderObjToDib(PpQnRenderObj(back), 3), doc.RenderToDib());
    }
    CLdMailState::Get().End();
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("TMPDIR");
    EXPECT_TRUE(messages.empty());
}
