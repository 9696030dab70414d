// The desktop's wallpaper through gsettings, with a recording gsettings of
// our own first on PATH: what is read, and the calls that set it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/tests/TestFolder.h"
#include "tasks/module/LdGSettingsWallpaper.h"

namespace {

// Keeps each key in a file of its own and logs every call, one a line.
const char kFakeGSettings[] = R"(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >> "$dir/calls"
case "$1" in
get) cat "$dir/$3" 2>/dev/null || { echo "No such key" >&2; exit 1; } ;;
set) [ "$3" = picture-uri-dark ] && [ -e "$dir/no-dark" ] && exit 1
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
        CLdWallpaperBackend::State state;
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
        EXPECT_EQ(desktop.Current(), c.state) << c.uri;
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
        EXPECT_EQ(desktop.Current(), (CLdWallpaperBackend::State{file, true, "wallpaper"}));
    }
    EXPECT_NE(Calls().find("set org.gnome.desktop.background picture-uri 'file:///tmp/%FF%FE.bmp'\n"),
              std::string::npos);
}

TEST_F(GSettingsWallpaper, OlderDesktopsWithoutTheDarkKeyAreNoFailure)
{
    TestFolder::Write(folder / "no-dark", "");
    CLdGSettingsWallpaper older(program);
    EXPECT_TRUE(older.Set({"/tmp/x.bmp", false, ""}));
    EXPECT_EQ(older.Current(), (CLdWallpaperBackend::State{"/tmp/x.bmp", false, "centered"}));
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

TEST(GSettingsQuoting, QuotesAndUnquotesAsGSettingsDoes)
{
    EXPECT_EQ(CLdGSettingsWallpaper::Quote("it's a \\ test"), "'it\\'s a \\\\ test'");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("'it\\'s a \\\\ test'"), "it's a \\ test");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("\"double\""), "double");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("''"), "");
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("bare"), std::nullopt);
    EXPECT_EQ(CLdGSettingsWallpaper::Unquote("'"), std::nullopt);
}
