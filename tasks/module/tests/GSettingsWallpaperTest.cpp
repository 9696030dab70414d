// The desktop's wallpaper through gsettings, with a recording gsettings of
// our own first on PATH: what is read, the calls that set it, and the
// wizard's Apply, OK and Cancel over it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <QPushButton>
#include <QTest>

#include "platform/tests/TestFolder.h"
#include "tasks/module/LdGSettingsWallpaper.h"
#include "tasks/module/LdWallpaperDialog.h"
#include "tasks/module/Tool_Wallpaper.h"
#include "tasks/module/tests/WizardFixture.h"

using State = CLdWallpaperBackend::State;

// A state as a failed comparison shows it.
void PrintTo(const State& state, std::ostream* out)
{
    *out << "{" << state.file << ", " << (state.tiled ? "tiled" : "centred") << ", " << state.placement << ", "
         << state.address.value_or("(unset)") << ", " << state.darkAddress.value_or("(unset)") << "}";
}

namespace {

// Keeps each key in a file of its own and logs every call, one a line; a
// key is locked by a file "locked-<key>".
const char kFakeGSettings[] = R"(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >> "$dir/calls"
case "$1" in
get) cat "$dir/$3" 2>/dev/null || { echo "No such key" >&2; exit 1; } ;;
set) [ "$3" = picture-uri-dark ] && [ -e "$dir/no-dark" ] && exit 1
     [ -e "$dir/locked-$3" ] && { echo "The key is not writable" >&2; exit 1; }
     printf '%s\n' "$4" > "$dir/$3" ;;
esac
)";

class GSettingsWallpaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = folder / "gsettings";
        TestFolder::Write(program, kFakeGSettings);
        chmod(program.c_str(), 0755);
    }

    void Key(const std::string& key, const std::string& printed) { TestFolder::Write(folder / key, printed + "\n"); }
    std::string Calls() const { return TestFolder::Read(folder / "calls"); }

    TestFolder folder;
    std::string program;
};

}  // namespace

TEST_F(GSettingsWallpaper, ReadsThePictureAndItsPlacement)
{
    CLdGSettingsWallpaper desktop(program);
    const struct {
        const char* uri;
        const char* options;
        State state;  // without the addresses, which are the uri's
    } cases[] = {
        {"'file:///home/me/my%20beach.jpg'", "'wallpaper'", {"/home/me/my beach.jpg", true, "wallpaper"}},
        {"'file:///home/me/it\\'s.png'", "'centered'", {"/home/me/it's.png", false, "centered"}},
        {"'file:///usr/share/backgrounds/a.png'", "'zoom'", {"/usr/share/backgrounds/a.png", false, "zoom"}},
        {"'file:///home/me/pic%E9.jpg'", "'zoom'", {"/home/me/pic\xe9.jpg", false, "zoom"}},
        {"'file:///home/me/a.png'", "'none'", {"", false, ""}},
    };
    for (const auto& c : cases) {
        Key("picture-uri", c.uri);
        Key("picture-options", c.options);
        State expected = c.state;
        expected.address = CLdGSettingsWallpaper::Unquote(c.uri);
        EXPECT_EQ(desktop.Current(), expected) << c.uri;
    }
    // Reading sets nothing.
    EXPECT_EQ(Calls().find("set"), std::string::npos);
}

TEST_F(GSettingsWallpaper, SetsUriDarkUriAndPlacement)
{
    CLdGSettingsWallpaper desktop(program);
    EXPECT_TRUE(desktop.Set({"/home/me/.config/Quendle/lodo40.bmp", true, ""}));
    EXPECT_TRUE(desktop.Set({"/tmp/a b.bmp", false, ""}));
    EXPECT_TRUE(desktop.Set({"/home/me/beach.jpg", false, "zoom"}));  // a found state put back
    EXPECT_TRUE(desktop.Set({"", true, ""}));                          // no picture
    std::string sets;
    std::istringstream calls(Calls());
    for (std::string line; std::getline(calls, line);)
        if (line.rfind("set ", 0) == 0)
            sets += line + "\n";
    EXPECT_EQ(sets,
              "set org.gnome.desktop.background picture-uri 'file:///home/me/.config/Quendle/lodo40.bmp'\n"
              "set org.gnome.desktop.background picture-uri-dark 'file:///home/me/.config/Quendle/lodo40.bmp'\n"
              "set org.gnome.desktop.background picture-options 'wallpaper'\n"
              "set org.gnome.desktop.background picture-uri 'file:///tmp/a%20b.bmp'\n"
              "set org.gnome.desktop.background picture-uri-dark 'file:///tmp/a%20b.bmp'\n"
              "set org.gnome.desktop.background picture-options 'centered'\n"
              "set org.gnome.desktop.background picture-uri 'file:///home/me/beach.jpg'\n"
              "set org.gnome.desktop.background picture-uri-dark 'file:///home/me/beach.jpg'\n"
              "set org.gnome.desktop.background picture-options 'zoom'\n"
              "set org.gnome.desktop.background picture-options 'none'\n");
    // What was set reads back, a name that is not UTF-8 byte for byte.
    for (const char* file : {"/tmp/x.bmp", "/tmp/\xff\xfe.bmp"}) {
        EXPECT_TRUE(desktop.Set({file, true, ""}));
        const State now = desktop.Current();
        EXPECT_EQ(now.file, file);
        EXPECT_TRUE(now.tiled);
        EXPECT_EQ(now.placement, "wallpaper");
        EXPECT_EQ(now.darkAddress, now.address);
    }
    EXPECT_NE(Calls().find("set org.gnome.desktop.background picture-uri 'file:///tmp/%FF%FE.bmp'\n"),
              std::string::npos);
}

TEST_F(GSettingsWallpaper, OlderDesktopsWithoutTheDarkKeyAreNoFailure)
{
    TestFolder::Write(folder / "no-dark", "");
    CLdGSettingsWallpaper older(program);
    EXPECT_TRUE(older.Set({"/tmp/x.bmp", false, ""}));
    const State now = older.Current();
    EXPECT_EQ(now.file, "/tmp/x.bmp");
    EXPECT_EQ(now.placement, "centered");
    EXPECT_EQ(now.darkAddress, std::nullopt);
    // Put back as found: no dark picture is made up for it.
    EXPECT_TRUE(older.Set(now));
    EXPECT_EQ(older.Current(), now);
}

// Whatever keeps the desktop from showing the picture is a failure: no
// gsettings, a key it refuses, and a gsettings without a session bus, which
// keeps the value in its own memory and succeeds.
TEST_F(GSettingsWallpaper, SettingThatDoesNotTakeIsAFailure)
{
    const struct {
        const char* what;
        const char* fake;  // null: no gsettings at all
    } cases[] = {
        {"no gsettings", nullptr},
        {"refused", "#!/bin/sh\n[ \"$1\" = set ] && { echo 'No such schema' >&2; exit 1; }\necho \"'none'\"\n"},
        {"no session bus", "#!/bin/sh\n[ \"$1\" = get ] && echo \"'none'\"\nexit 0\n"},
        {"picture refused, placement taken", "#!/bin/sh\ndir=$(dirname \"$0\")\n"
                                             "case \"$1 $3\" in\n"
                                             "'set picture-uri') exit 1 ;;\n"
                                             "'set picture-options') printf '%s\\n' \"$4\" > \"$dir/options\" ;;\n"
                                             "'get picture-options') cat \"$dir/options\" ;;\n"
                                             "esac\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder / "no-such-gsettings";
        if (c.fake) {
            path = folder / (std::string("fake-") + std::to_string(&c - cases));
            std::filesystem::create_directories(path);
            path += "/gsettings";
            TestFolder::Write(path, c.fake);
            chmod(path.c_str(), 0755);
        }
        CLdGSettingsWallpaper desktop(path);
        EXPECT_FALSE(desktop.Set({"/tmp/x.bmp", true, ""}));
        EXPECT_FALSE(desktop.Set({"/tmp/x.bmp", false, "zoom"}));
    }
}

// The wizard over the desktop's own settings, with a day and a night
// picture as a stock desktop has them: Cancel after Apply gives each style
// back its own picture and placement, also where no picture was placed;
// Apply and OK leave the wizard's picture in both styles, as its
// wallpaper is the desktop's whatever the style.
class GSettingsWallpaperWizard : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        TestFolder::Write(folder / "gsettings", kFakeGSettings);
        chmod((folder / "gsettings").c_str(), 0755);
        CLdWizardServices::SetWallpaper(&gsettings);
    }

    std::string Key(const std::string& key) const { return TestFolder::Read(folder / key); }
    void SetKey(const std::string& key, const std::string& value) const
    {
        TestFolder::Write(folder / key, value + "\n");
    }

    CLdGSettingsWallpaper gsettings{folder / "gsettings"};
};

TEST_F(GSettingsWallpaperWizard, CancelGivesBothStylesBackAndOkSetsBoth)
{
    const std::string day = "'file:///usr/share/backgrounds/day.jpg'\n";
    const std::string night = "'file:///usr/share/backgrounds/night.jpg'\n";
    const std::string ours = "'file://" + SystemFolder() + "lodo40.bmp'\n";
    const struct {
        const char* what;
        const char* options;  // found
        std::vector<uint32_t> buttons;
        std::string light, dark, placed;  // afterwards
    } cases[] = {
        {"Apply, then Cancel", "'zoom'", {CLdWallpaperDialog::IDC_APPLY, fw::IDCANCEL}, day, night, "'zoom'\n"},
        {"no picture placed: Apply, then Cancel", "'none'",
         {CLdWallpaperDialog::IDC_APPLY, fw::IDCANCEL}, day, night, "'none'\n"},
        {"Tiled, Apply, then OK", "'zoom'",
         {CLdWallpaperDialog::IDC_TILED, CLdWallpaperDialog::IDC_APPLY, fw::IDOK}, ours, ours, "'wallpaper'\n"},
        {"OK", "'none'", {fw::IDOK}, ours, ours, "'centered'\n"},
        {"Cancel", "'zoom'", {fw::IDCANCEL}, day, night, "'zoom'\n"},
    };
    const std::vector<uint8_t> dib = PatternDib(8, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetKey("picture-uri", day.substr(0, day.size() - 1));
        SetKey("picture-uri-dark", night.substr(0, night.size() - 1));
        SetKey("picture-options", c.options);
        fw::SetDialogHook([&](fw::Dialog& dialog) {
            for (uint32_t button : c.buttons)
                dialog.PressButton(button);
        });
        CTool_Wallpaper tool;
        tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
        EXPECT_EQ(tool.Execute(), 0);
        EXPECT_EQ(messages, std::vector<std::string>{});
        EXPECT_EQ(Key("picture-uri"), c.light);
        EXPECT_EQ(Key("picture-uri-dark"), c.dark);
        EXPECT_EQ(Key("picture-options"), c.placed);
    }
}

// A key the desktop will not have written (locked by its administrator):
// Apply and OK tell the user that nothing was set, and nothing is: every
// key holds what it held, whichever refused; Cancel has nothing to undo.
TEST_F(GSettingsWallpaperWizard, LockedKeyLeavesEveryKeyAsItWasAndSaysSo)
{
    const std::vector<uint8_t> dib = PatternDib(8, 6);
    const std::string told = "The desktop did not take the wallpaper: it could not be set.\nThe picture is saved as " +
                             SystemFolder() + "lodo40.bmp.";
    for (const char* locked : {"picture-uri", "picture-uri-dark", "picture-options"})
        for (uint32_t button : {uint32_t(CLdWallpaperDialog::IDC_APPLY), uint32_t(fw::IDOK)}) {
            SCOPED_TRACE(std::string(locked) + (button == fw::IDOK ? ", OK" : ", Apply"));
            ClearSystemFolder();
            messages.clear();
            SetKey("picture-uri", "'file:///usr/share/backgrounds/day.jpg'");
            SetKey("picture-uri-dark", "'file:///usr/share/backgrounds/night.jpg'");
            SetKey("picture-options", "'zoom'");
            TestFolder::Write(folder / (std::string("locked-") + locked), "");
            const std::string found = Key("picture-uri") + Key("picture-uri-dark") + Key("picture-options");
            std::string afterButton;
            bool open = false;
            fw::SetDialogHook([&](fw::Dialog& dialog) {
                dialog.show();
                QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(button)), Qt::LeftButton);
                afterButton = Key("picture-uri") + Key("picture-uri-dark") + Key("picture-options");
                open = dialog.IsOpen();
                QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(fw::IDCANCEL)), Qt::LeftButton);
            });
            CTool_Wallpaper tool;
            tool.SetPicture(const_cast<uint8_t*>(dib.data()), uint32_t(dib.size()));
            EXPECT_EQ(tool.Execute(), 0);
            EXPECT_TRUE(open);
            EXPECT_EQ(afterButton, found);
            EXPECT_EQ(Key("picture-uri") + Key("picture-uri-dark") + Key("picture-options"), found);
            EXPECT_EQ(messages, std::vector<std::string>{told});
            // As the message says.
            EXPECT_TRUE(std::filesystem::exists(SystemFolder() + "lodo40.bmp"));
            std::filesystem::remove(folder / (std::string("locked-") + locked));
        }
}

TEST(GSettingsQuoting, QuotesAndUnquotesAsGSettingsDoes)
{
    EXPECT_EQ(CLdGSettingsWallpaper::Quote("it's a \\ test"), "'it\\'s a \\\\ test'");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("'it\\'s a \\\\ test'"), "it's a \\ test");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("\"double\""), "double");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("''"), "");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("bare"), std::nullopt);
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("'"), std::nullopt);
}
