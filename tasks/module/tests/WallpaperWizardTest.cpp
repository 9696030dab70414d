// The wallpaper wizard: what each choice writes and sets, Apply and Cancel,
// the preview's geometry and painting, and the dialog driven through its
// controls while the editor's window is minimised.
#include "tasks/module/tests/WizardFixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "tasks/module/LdPictureFile.h"
#include "tasks/module/LdWallpaperDialog.h"
#include "tasks/module/LdWallpaperPreview.h"
#include "tasks/module/LdWallpaperSetter.h"
#include "tasks/module/Tool_Wallpaper.h"

using State = CLdWallpaperBackend::State;

namespace {

// Registry key under which the setter records TileWallpaper; the tests also check that it is
// absent whenever nothing was applied.
constexpr const char* kDesktopKey = "Control Panel\\desktop";

// The user at the dialog shown: a click on a button, a key on the dialog.
void Click(fw::Dialog& dialog, uint32_t id)
{
    // Shown first so that the click lands on a visible widget; the ASSERT returns from this helper
    // only, and the case carries on without the click.
    dialog.show();
    auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void Type(fw::Dialog& dialog, Qt::Key key)
{
    // The key goes to the focused control, or to the dialog itself when nothing has focus; waiting
    // for activation keeps it from reaching another window.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key);
}

}  // namespace

class WallpaperWizard : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Every case starts from a desktop showing a centred, untiled picture with "zoom" as the
        // third State field, so a tiled result or a restore can be told from the start.
        desktop.current = {"/home/me/beach.jpg", false, "zoom"};
    }

    // The file name the wizard writes when no earlier wizard picture is on the desktop; a second
    // picture applied over a shown one goes elsewhere (see ApplyNeverWritesOverTheWallpaperShown).
    std::string Picture() const { return SystemFolder() + "lodo40.bmp"; }

    // Runs the wizard on picture as the editor does, user playing the user.
    void Run(const std::vector<uint8_t>& picture, const std::function<void(fw::Dialog&)>& user)
    {
        // The hook receives the dialog once it is shown; Execute returns only after the user
        // callback has closed it.
        fw::SetDialogHook(user);
        CTool_Wallpaper tool;
        // SetPicture takes a non-const pointer, hence the cast.
        tool.SetPicture(const_cast<uint8_t*>(picture.data()), uint32_t(picture.size()));
        EXPECT_EQ(tool.Execute(), 0);
    }

    // The wizard's picture files in the folder.
    std::vector<std::string> PictureFiles() const
    {
        std::vector<std::string> files;
        // Any file whose name begins with lodo40 is counted, so a second file written by Apply
        // shows up too; sorting makes the comparison independent of directory order.
        for (const auto& entry : std::filesystem::directory_iterator(SystemFolder()))
            if (entry.path().filename().string().starts_with("lodo40"))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    static std::string FileOf(const std::vector<uint8_t>& picture)
    {
        // The bytes a picture file holds for this DIB, for comparing files by content instead of
        // by name.
        const std::vector<uint8_t> file = CLdPictureFile::Make(picture.data(), uint32_t(picture.size()));
        return std::string(file.begin(), file.end());
    }

    // A 64 x 48 pattern with salt 3, so its bytes differ from the other tests' pictures.
    const std::vector<uint8_t> dib = PatternDib(64, 48, 3);
};

TEST_F(WallpaperWizard, EachChoiceWritesThePictureRecordsTheTilingAndSetsTheDesktop)
{
    // tileValue is what the registry must hold, and shown is whether the desktop gets the file or
    // an empty path.
    const struct {
        int tiled;
        int usePicture;
        const char* tileValue;
        bool shown;
    } cases[] = {
        {0, 1, "0", true},
        {1, 1, "1", true},
        {1, 0, "1", false},  // the file is written all the same
        {0, 0, "0", false},
    };
    const State found = desktop.current;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiled) + "/" + std::to_string(c.usePicture));
        // The folder, desktop and recorded settings are reset so each case sees a first run.
        ClearSystemFolder();
        desktop.current = found;
        desktop.sets.clear();
        CLdWallpaperSetter setter(dib.data(), uint32_t(dib.size()), SystemFolder(), Registry(), desktop);
        // Open reads the desktop's tiling into tiled, so the case's values are set after it, not
        // before.
        setter.Open();
        setter.tiled = c.tiled;
        setter.usePicture = c.usePicture;
        EXPECT_TRUE(setter.SetDesktopWallpaper());

        const std::string file = TestFolder::Read(Picture());
        // The written file is the packed DIB behind a 14-byte "BM" file header, and the DIB comes
        // through unchanged.
        ASSERT_EQ(file.size(), dib.size() + 14);
        EXPECT_EQ(file.substr(0, 2), "BM");
        EXPECT_EQ(file.substr(14), std::string(dib.begin(), dib.end()));
        EXPECT_EQ(Registry().GetString(kDesktopKey, "TileWallpaper"), c.tileValue);
        ASSERT_EQ(desktop.sets.size(), 1u);
        // With usePicture off the desktop is set to an empty path, but the tiling is still passed
        // on and recorded.
        EXPECT_EQ(desktop.sets[0], (State{c.shown ? Picture() : "", c.tiled != 0, ""}));
    }
}

TEST_F(WallpaperWizard, OpeningTakesTheDesktopsTilingAndCancelGivesBackWhatWasFound)
{
    desktop.current = {"/home/me/tiles.png", true, "wallpaper"};
    const State found = desktop.current;
    CLdWallpaperSetter setter(dib.data(), uint32_t(dib.size()), SystemFolder(), Registry(), desktop);
    setter.Open();
    // Open took the tiling of the found desktop: true became 1.
    EXPECT_EQ(setter.tiled, 1);
    EXPECT_EQ(setter.usePicture, 1);

    // Cancel with nothing applied: nothing written, nothing set.
    setter.tiled = 0;
    // Restore with nothing applied puts tiled back to what Open found, and writes and sets
    // nothing.
    EXPECT_TRUE(setter.Restore());
    EXPECT_EQ(setter.tiled, 1);
    EXPECT_TRUE(desktop.sets.empty());
    EXPECT_FALSE(std::filesystem::exists(Picture()));
    EXPECT_FALSE(Registry().KeyExists(kDesktopKey));

    // Apply, then Cancel with "Use picture" unchecked: the desktop gets back
    // the wallpaper and tiling it had, not a bare desktop.
    setter.tiled = 0;
    EXPECT_TRUE(setter.SetDesktopWallpaper());
    EXPECT_EQ(desktop.current, (State{Picture(), false, ""}));
    setter.usePicture = 0;
    // Restore puts back the found state even with usePicture 0, so unchecking the box is not taken
    // as a wish for a bare desktop.
    EXPECT_TRUE(setter.Restore());
    EXPECT_EQ(setter.tiled, 1);
    EXPECT_EQ(desktop.current, found);
    // Two settings: one from SetDesktopWallpaper, one from Restore.
    EXPECT_EQ(desktop.sets.size(), 2u);
    // The registry gets back the tiling the desktop had, not the 0 that was applied.
    EXPECT_EQ(Registry().GetString(kDesktopKey, "TileWallpaper"), "1");
}

TEST_F(WallpaperWizard, PictureThatCannotBeWrittenSetsNothingAndKeepsTheOldFile)
{
    std::filesystem::create_directories(SystemFolder());
    // A file already at the wizard's path, which neither failure below may overwrite.
    TestFolder::Write(Picture(), "old wallpaper");
    CLdWallpaperSetter setter(dib.data(), uint32_t(dib.size()), SystemFolder(), Registry(), desktop);
    setter.Open();
    setter.tiled = 1;
    // The same picture cut to its first 20 bytes, which SetDesktopWallpaper must reject by
    // throwing.
    const std::vector<uint8_t> cut(dib.begin(), dib.begin() + 20);
    CLdWallpaperSetter damaged(cut.data(), uint32_t(cut.size()), SystemFolder(), Registry(), desktop);
    EXPECT_ANY_THROW((void)damaged.SetDesktopWallpaper());
    // A folder that does not exist, so the write fails with the system's ENOENT text.
    CLdWallpaperSetter nowhere(dib.data(), uint32_t(dib.size()), SystemFolder() + "missing/", Registry(), desktop);
    try {
        (void)nowhere.SetDesktopWallpaper();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TestFolder::Read(Picture()), "old wallpaper");
    EXPECT_TRUE(desktop.sets.empty());
    EXPECT_FALSE(Registry().KeyExists(kDesktopKey));
}

TEST(WallpaperPreview, PictureCoversItsShareOfTheScreen)
{
    // Screen 800 x 600 against an area of 200 x 150: each picture side is scaled by area/screen, a
    // quarter each way.
    const QRect area(10, 20, 200, 150);
    const QSize screen(800, 600);
    // A quarter of the screen each way: 50 x 37 (150 x 150 / 600, truncated).
    EXPECT_EQ(CLdWallpaperPreview::TileSize(area.size(), {200, 150}, screen), QSize(50, 37));
    const std::vector<QRect> centred = CLdWallpaperPreview::Tiles(area, {200, 150}, screen, false);
    ASSERT_EQ(centred.size(), 1u);
    // Centred offsets: (200 - 50) / 2 = 75 and (150 - 37) / 2 = 56.5, truncated to 56.
    EXPECT_EQ(centred[0], QRect(10 + 75, 20 + 56, 50, 37));

    // Tiled from the top-left corner: 4 columns, 5 rows (the last cut off).
    const std::vector<QRect> tiles = CLdWallpaperPreview::Tiles(area, {200, 150}, screen, true);
    // Columns: 200 / 50 = 4. Rows: 150 / 37 gives 4 rows covering 148 pixels, and a fifth row
    // starting at 148 is needed, so 4 x 5 = 20 tiles.
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles.front(), QRect(10, 20, 50, 37));
    EXPECT_EQ(tiles[1].topLeft(), QPoint(60, 20));
    // Tiles run row by row, so the last one is the fourth column of the fifth row: x = 10 + 3 *
    // 50, y = 20 + 4 * 37.
    EXPECT_EQ(tiles.back().topLeft(), QPoint(160, 20 + 4 * 37));

    // A picture larger than the screen overflows the area; a tiny one still
    // makes one-pixel tiles instead of no step at all.
    EXPECT_EQ(CLdWallpaperPreview::TileSize(area.size(), {1600, 600}, screen), QSize(400, 150));
    // 2 * 200 / 800 = 0.5 truncates to 0, which is raised to 1 so that tiling still advances.
    EXPECT_EQ(CLdWallpaperPreview::TileSize(area.size(), {2, 2}, screen), QSize(1, 1));
    // A 1 x 1 picture in a 4 x 3 area: each side clamps to 1, giving 4 columns by 3 rows.
    EXPECT_EQ(CLdWallpaperPreview::Tiles(QRect(0, 0, 4, 3), {1, 1}, screen, true).size(), 12u);
    EXPECT_TRUE(CLdWallpaperPreview::Tiles(area, {0, 0}, screen, true).empty());
    // A zero screen size yields 1 x 1 instead of a division by zero.
    EXPECT_EQ(CLdWallpaperPreview::TileSize(area.size(), {100, 100}, {0, 0}), QSize(1, 1));
}

// The dialog as the tool runs it: the editor minimised meanwhile, the
// controls set as the user would, OK and Apply setting, Cancel not.
TEST_F(WallpaperWizard, DialogDrivenThroughItsControls)
{
    // Each case starts from this state again, and the Apply-then-Cancel case expects it as the
    // second setting.
    const State found = desktop.current;
    const struct {
        const char* what;
        std::function<void(CLdWallpaperDialog&)> drive;
        std::vector<State> sets;
        bool written;
    } cases[] = {
        {"OK as it opens",
         [](CLdWallpaperDialog& d) { d.PressButton(fw::IDOK); },
         {{"PICTURE", false, ""}},
         true},
        {"Tiled, then OK",
         [](CLdWallpaperDialog& d) {
             d.PressButton(CLdWallpaperDialog::IDC_TILED);
             GrabWhenAsked(d, "wallpaper-pattern-tiled");
             d.PressButton(fw::IDOK);
         },
         {{"PICTURE", true, ""}},
         true},
        {"Use picture unchecked, then OK",
         [](CLdWallpaperDialog& d) {
             d.PressButton(CLdWallpaperDialog::IDC_USE_PICTURE);
             d.PressButton(fw::IDOK);
         },
         {{"", false, ""}},
         true},
        {"Tiled, then Cancel",
         [](CLdWallpaperDialog& d) {
             d.PressButton(CLdWallpaperDialog::IDC_TILED);
             d.PressButton(fw::IDCANCEL);
         },
         {},
         false},
        {"Tiled, Apply, then Cancel",
         [](CLdWallpaperDialog& d) {
             d.PressButton(CLdWallpaperDialog::IDC_TILED);
             d.PressButton(CLdWallpaperDialog::IDC_APPLY);
             EXPECT_TRUE(d.IsOpen());
             d.PressButton(fw::IDCANCEL);
         },
         {{"PICTURE", true, ""}, {"/home/me/beach.jpg", false, "zoom"}},
         false},  // shown no more: removed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSystemFolder();
        desktop.current = found;
        desktop.sets.clear();
        editor.calls.clear();
        int result = -1;
        // The checks run while the dialog is up: the editor must already be minimised, and not yet
        // restored.
        fw::SetDialogHook([&](fw::Dialog& dialog) {
            auto* wallpaper = dynamic_cast<CLdWallpaperDialog*>(&dialog);
            ASSERT_NE(wallpaper, nullptr);
            EXPECT_EQ(editor.calls, std::vector<std::string>{"minimize"});
            EXPECT_EQ(dialog.windowTitle(), "Set Wallpaper");
            EXPECT_EQ(dialog.helpId, 103u);
            // The desktop's centred picture and "Use picture" as it opens.
            EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.GetDlgItem(CLdWallpaperDialog::IDC_CENTERED))->isChecked());
            c.drive(*wallpaper);
            // Read inside the hook, while the dialog object still exists.
            result = dialog.GetResult();
        });
        CTool_Wallpaper tool;
        EXPECT_EQ(tool.WantsPicture(), 1);
        EXPECT_EQ(tool.NeedsDocument(), 1);
        tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
        EXPECT_EQ(tool.Execute(), 0);
        // The editor is restored after the dialog closes, whichever button closed it.
        EXPECT_EQ(editor.calls, (std::vector<std::string>{"minimize", "restore"}));
        // Still -1 would mean the hook never ran.
        EXPECT_FALSE(result == -1);
        std::vector<State> expected = c.sets;
        // The table's "PICTURE" files are rewritten to Picture() before comparing.
        for (State& s : expected)
            if (s.file == "PICTURE")
                s.file = Picture();
        EXPECT_EQ(desktop.sets, expected);
        EXPECT_EQ(std::filesystem::exists(Picture()), c.written);
        EXPECT_TRUE(messages.empty());
    }
}

// Picture A made the wallpaper by the wizard, then picture B applied: the
// file A lies in is never written over, so that Cancel gives A back whole;
// once OK has made B the wallpaper, or Cancel has put A back, the file the
// desktop no longer shows is removed, and only it.
TEST_F(WallpaperWizard, ApplyNeverWritesOverTheWallpaperShown)
{
    // The pictures differ in size and salt, so FileOf tells A's file from B's.
    const std::vector<uint8_t> a = PatternDib(64, 48, 1), b = PatternDib(40, 30, 2);
    const State beach = desktop.current;
    const struct {
        const char* what;
        std::function<void(fw::Dialog&)> user;
        bool keepsB;
    } cases[] = {
        {"Apply, then a click on Cancel",
         [](fw::Dialog& d) {
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Click(d, fw::IDCANCEL);
         },
         false},
        {"Apply, then Escape",
         [](fw::Dialog& d) {
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Type(d, Qt::Key_Escape);
         },
         false},
        {"Tiled, Apply, Apply, then Cancel",
         [](fw::Dialog& d) {
             d.show();
             // The radio button is clicked at (4, 4) of its own widget, not at the default centre.
             QTest::mouseClick(d.GetDlgItem(CLdWallpaperDialog::IDC_TILED), Qt::LeftButton, {}, QPoint(4, 4));
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Click(d, fw::IDCANCEL);
         },
         false},
        {"Apply, then a click on OK",
         [](fw::Dialog& d) {
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Click(d, fw::IDOK);
         },
         true},
        {"Apply, then Return", [](fw::Dialog& d) {
             Click(d, CLdWallpaperDialog::IDC_APPLY);
             Type(d, Qt::Key_Return);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSystemFolder();
        desktop.current = beach;
        // The first run makes A the wallpaper with OK, so B is applied over a wizard file that is
        // being shown.
        Run(a, [](fw::Dialog& d) { Click(d, fw::IDOK); });
        const State withA = desktop.current;
        // After that run exactly one lodo40 file exists, and it holds A.
        ASSERT_EQ(PictureFiles(), std::vector<std::string>{withA.file});
        ASSERT_EQ(TestFolder::Read(withA.file), FileOf(a));

        desktop.sets.clear();
        int result = -1;
        Run(b, [&](fw::Dialog& d) {
            c.user(d);
            result = d.GetResult();
        });
        // Escape ends as Cancel and Return as OK, like the clicks.
        EXPECT_EQ(result, c.keepsB ? fw::IDOK : fw::IDCANCEL);
        EXPECT_TRUE(messages.empty());
        ASSERT_FALSE(desktop.sets.empty());
        if (c.keepsB) {
            // B went to a file of its own, since A's was on the desktop while B was applied.
            EXPECT_NE(desktop.current.file, withA.file);
            EXPECT_EQ(TestFolder::Read(desktop.current.file), FileOf(b));
            // Once OK has kept B, A's file is gone and B's is the only one left.
            EXPECT_EQ(PictureFiles(), std::vector<std::string>{desktop.current.file});
        } else {
            EXPECT_EQ(desktop.current, withA);
            EXPECT_EQ(TestFolder::Read(withA.file), FileOf(a));
            // After Cancel, A's file is back on the desktop, unchanged, and B's file is removed.
            EXPECT_EQ(PictureFiles(), std::vector<std::string>{withA.file});
        }
    }
}

TEST_F(WallpaperWizard, OkThatCannotWriteTellsTheUserAndStaysOpen)
{
    // A directory at the picture's own path makes writing the file fail.
    std::filesystem::create_directories(Picture() + "/in the way");
    bool openAfterOk = false;
    fw::SetDialogHook([&](fw::Dialog& dialog) {
        dialog.PressButton(fw::IDOK);
        // The dialog must still be open after a failed OK; the Cancel that follows closes it.
        openAfterOk = dialog.IsOpen();
        dialog.PressButton(fw::IDCANCEL);
    });
    CTool_Wallpaper tool;
    tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
    tool.Execute();
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(messages.size(), 1u);
    // The one message names the path that could not be written.
    EXPECT_NE(messages[0].find(Picture()), std::string::npos) << messages[0];
    EXPECT_TRUE(desktop.sets.empty());
    // The editor is minimised and restored even though nothing was set.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"minimize", "restore"}));
}

// A desktop that takes no setting (no session bus, no gsettings, a refused
// key): Apply and OK tell the user, the picture is written all the same,
// OK leaves the dialog open, and Cancel has nothing to take back.
TEST_F(WallpaperWizard, DesktopThatRefusesIsToldAndNothingIsTakenBack)
{
    const State found = desktop.current;
    // With refuse set, Set records the request but returns false and leaves current as it was.
    desktop.refuse = true;
    const std::string told =
        "The desktop did not take the wallpaper: it could not be set.\nThe picture is saved as " + Picture() + ".";
    const struct {
        const char* what;
        uint32_t first;
        // One setting in either case: the first press asks for one, and Cancel asks for none
        // because the desktop never took the picture.
        size_t sets;  // settings the desktop was asked for, Cancel's too
    } cases[] = {
        {"Apply, then Cancel", CLdWallpaperDialog::IDC_APPLY, 1},
        {"OK, then Cancel", fw::IDOK, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSystemFolder();
        desktop.sets.clear();
        messages.clear();
        owners.clear();
        bool openAfterFirst = false;
        int result = -1;
        QWidget* shown = nullptr;
        fw::SetDialogHook([&](fw::Dialog& dialog) {
            // Kept so the message box's owner can be compared with the dialog.
            shown = &dialog;
            dialog.PressButton(c.first);
            openAfterFirst = dialog.IsOpen();
            // The file is written before the desktop is asked, so a refusal still leaves it on
            // disk.
            EXPECT_TRUE(std::filesystem::exists(Picture()));
            dialog.PressButton(fw::IDCANCEL);
            result = dialog.GetResult();
        });
        CTool_Wallpaper tool;
        tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
        EXPECT_EQ(tool.Execute(), 0);
        EXPECT_TRUE(openAfterFirst);
        EXPECT_EQ(result, fw::IDCANCEL);
        EXPECT_EQ(messages, std::vector<std::string>{told});
        // In front of the dialog, which stays on top of other windows.
        EXPECT_EQ(owners, std::vector<QWidget*>{shown});
        EXPECT_EQ(desktop.sets.size(), c.sets);
        EXPECT_EQ(desktop.current, found);
    }

    // A desktop that took the picture but will not take back what it had:
    // Cancel says so.
    desktop.refuse = false;
    messages.clear();
    fw::SetDialogHook([&](fw::Dialog& dialog) {
        dialog.PressButton(CLdWallpaperDialog::IDC_APPLY);
        // The desktop takes Apply's setting and refuses only the restore Cancel asks for.
        desktop.refuse = true;
        dialog.PressButton(fw::IDCANCEL);
    });
    CTool_Wallpaper tool;
    tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
    tool.Execute();
    EXPECT_EQ(messages, std::vector<std::string>{"The desktop did not take back the wallpaper it had."});
    // The refused restore leaves the applied picture on the desktop.
    EXPECT_EQ(desktop.current.file, Picture());
}

TEST_F(WallpaperWizard, PreviewShowsThePictureCentredOrTiledOnBlack)
{
    // A picture of one colour, a quarter of the screen each way.
    std::vector<uint8_t> red = PatternDib(200, 150);
    // Each three-byte step is written as blue 0, green 0, red 255 in the DIB's BGR order, so every
    // pixel is pure red.
    for (size_t i = 40; i + 2 < red.size(); i += 3) {
        red[i] = 0;
        red[i + 1] = 0;
        red[i + 2] = 255;
    }
    CLdWallpaperSetter setter(red.data(), uint32_t(red.size()), SystemFolder(), Registry(), desktop);
    // The dialog is built directly and run with DoModal, so PaintPreview can be called on it while
    // it is modal.
    CLdWallpaperDialog dialog(red.data(), uint32_t(red.size()), setter);
    fw::SetDialogHook([&](fw::Dialog&) {
        // Fixed at 800 x 600, four times the picture, so the red area is 50 x 37 at (75, 56)
        // inside the 200 x 150 preview.
        dialog.screenWidth = 800;
        dialog.screenHeight = 600;
        const QRect area(0, 0, 200, 150);
        auto paint = [&] {
            QImage image(area.size(), QImage::Format_RGB32);
            // The green fill shows any pixel left unpainted; black there means the preview paints
            // its own background.
            image.fill(Qt::green);
            QPainter painter(&image);
            dialog.PaintPreview(painter, area);
            return image;
        };
        QImage centred = paint();
        EXPECT_EQ(centred.pixel(100, 75), qRgb(255, 0, 0));
        EXPECT_EQ(centred.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(centred.pixel(199, 149), qRgb(0, 0, 0));
        GrabWhenAsked(dialog, "wallpaper-centred");

        dialog.PressButton(CLdWallpaperDialog::IDC_TILED);
        QImage tiled = paint();
        // Tiled 4 x 5, the tiles reach both corners, including (199, 149) in the fifth row.
        EXPECT_EQ(tiled.pixel(10, 10), qRgb(255, 0, 0));
        EXPECT_EQ(tiled.pixel(199, 149), qRgb(255, 0, 0));
        GrabWhenAsked(dialog, "wallpaper-tiled");

        dialog.PressButton(CLdWallpaperDialog::IDC_USE_PICTURE);
        QImage none = paint();
        // With "Use picture" unchecked nothing red is drawn, even at the centre.
        EXPECT_EQ(none.pixel(100, 75), qRgb(0, 0, 0));
        GrabWhenAsked(dialog, "wallpaper-no-picture");
    });
    dialog.DoModal();
    // Only the preview was exercised, so the desktop was never set.
    EXPECT_TRUE(desktop.sets.empty());
}
