// Options > Configure converters... in the editor: the command shows the
// converters' settings, and what the user sets there is what the next
// save writes with and what the settings file keeps; Cancel changes
// nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSpinBox>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/app/ConvertersDlg.h"
#include "editor/app/Lodo40App.h"
#include "editor/document/Lodo40Doc.h"
#include "editor/frame/MainFrm.h"
#include "framework/MessageBox.h"
#include "framework/ProfileStore.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"

namespace {

class Converters : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetProfile(std::make_unique<fw::MemoryProfile>());
        frame = new CMainFrame(app.Registry(), app);
        app.SetMainWnd(frame);
        fw::SetDialogHook([this](fw::Dialog& dialog) {
            auto* converters = dynamic_cast<CConvertersDlg*>(&dialog);
            shown.push_back(converters ? "converters" : dialog.windowTitle().toStdString());
            if (!converters)
                return;
            converters->Quality()->setValue(quality);
            converters->Compression()->setCurrentIndex(converters->Compression()->findData("none"));
            dialog.PressButton(answer);
        });
        folder = std::filesystem::temp_directory_path() / ("qnconverters-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        fw::SetDialogHook({});
        imexp::SetDefaultWriteOptions({});
        app.SetMainWnd(nullptr);
        delete frame;
        std::filesystem::remove_all(folder);
    }
    // A smooth picture with some grain, as photographs are.
    static PpQnPicture Photo()
    {
        PpQnPicture p(300, 200, WA_RGB24, nullptr);
        std::vector<uint8_t> row(900);
        for (int32_t y = 0; y < 200; ++y) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = uint8_t(i / 4 + y / 2 + (i * 7919 + size_t(y) * 104729) % 13);
            p->SetRow(0, 0, y, row.data());
        }
        return p;
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The picture opened as a document, changed, and saved to name.
    uintmax_t SavedSize(const std::string& name)
    {
        CLodo40Doc doc;
        EXPECT_TRUE(doc.OnOpenDocument(Path("photo.bmp")));
        doc.SetModifiedFlag(true);
        EXPECT_TRUE(doc.DoSave(Path(name), false));
        return std::filesystem::file_size(Path(name));
    }

    CLodo40App app;
    CMainFrame* frame = nullptr;
    std::vector<std::string> shown;
    int quality = 20;
    uint32_t answer = fw::IDOK;
    std::filesystem::path folder;
};

}  // namespace

TEST_F(Converters, TheCommandsSettingsAreWhatTheNextSaveWrites)
{
    ASSERT_TRUE(imexp::WritePicture(Path("photo.bmp"), *Photo()));
    const uintmax_t jpegBefore = SavedSize("before.jpg");
    const uintmax_t tiffBefore = SavedSize("before.tif");

    frame->SendCommand(CMainFrame::ID_OPTIONS_CONVERTERS);
    ASSERT_EQ(shown, std::vector<std::string>{"converters"});
    EXPECT_EQ(app.GetProfile().GetInt("Converters", "JPEGQuality", 0), 20);
    EXPECT_EQ(app.GetProfile().GetString("Converters", "TIFFCompression", ""), "none");

    // A quality of 20 in place of 85; TIFF rows stored as they are.
    EXPECT_LT(2 * SavedSize("after.jpg"), jpegBefore);
    EXPECT_GE(SavedSize("after.tif"), uintmax_t(300 * 200 * 3));
    EXPECT_LT(tiffBefore, uintmax_t(300 * 200 * 3));

    // Cancel keeps what was set.
    quality = 90;
    answer = fw::IDCANCEL;
    frame->SendCommand(CMainFrame::ID_OPTIONS_CONVERTERS);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(imexp::DefaultWriteOptions().jpegQuality, 20);
    EXPECT_EQ(app.GetProfile().GetInt("Converters", "JPEGQuality", 0), 20);
}
