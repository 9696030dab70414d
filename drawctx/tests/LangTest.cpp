/*
 * Tests the library's language handling. It reads a forced language id from a ZVLANGSP.INI file
 * next to the program, and GetForcedLangId caches it for the process. The library's resources must
 * carry English and German strings and dialog texts, with the language following the locale.
 * IniFolder provides a throwaway folder for settings files, and LocaleScope sets LC_ALL and
 * restores it. Locale choice is tested in a child process because the choice is made only once per
 * process.
 */
#include "drawctx/ZvLibraryResources.h"
#include "drawctx/ZvLangSp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct IniFolder {
    IniFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zvlang-XXXXXX").string();
        // mkdtemp fills in the X's in place, which is why the pattern is passed as a writable
        // buffer.
        path = mkdtemp(pattern.data());
    }
    ~IniFolder() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& text) const
    {
        const std::string file = path + "/ZVLANGSP.INI";
        // Every case writes the same file name, so each case replaces the previous contents.
        std::ofstream(file) << text;
        return file;
    }
    std::string path;
};

// Sets the locale for one test and puts the old one back.
struct LocaleScope {
    // Saves any LC_ALL already set so the destructor can restore it, or unset it when there was
    // none.
    explicit LocaleScope(const char* locale)
    {
        if (const char* old = std::getenv("LC_ALL"))
            kept = old;
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleScope()
    {
        if (kept)
            setenv("LC_ALL", kept->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> kept;
};

} // namespace

TEST(Lang, ForcedLanguageFromTheSettingsFile)
{
    IniFolder folder;
    struct Case {
        const char* name;
        const char* ini; // null: no file
        uint16_t want;
    };
    // The default 0x0C0C comes back when nothing is given. The language sits in the low bits and
    // the sublanguage is shifted up by 10, so 2 << 10 | 7 = 0x0807. Of 65, only 65 & 63 = 1
    // counts, giving 0x0400 | 9 = 0x0409. The lowercase case shows that section and key names
    // match regardless of case.
    const Case cases[] = {
        {"no file", nullptr, 0x0C0C},
        {"no keys", "[FORCELANGUAGE]\nOTHER=1\n", 0x0C0C},
        {"language only", "[FORCELANGUAGE]\nLANGUAGE=7\n", 0x0007},
        {"sublanguage only", "[forcelanguage]\nsublanguage=2\n", 0x0800},
        {"both", "[FORCELANGUAGE]\nLANGUAGE=7\nSUBLANGUAGE=2\n", 0x0807},
        // 16 bits: only the low 6 bits of the sublanguage count.
        {"sublanguage past 6 bits", "[FORCELANGUAGE]\nLANGUAGE=9\nSUBLANGUAGE=65\n", 0x0409},
        {"65535 means not given", "[FORCELANGUAGE]\nLANGUAGE=65535\nSUBLANGUAGE=65535\n", 0x0C0C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a file point at a name that is never written.
        const std::string path = c.ini ? folder.Write(c.ini) : folder.path + "/none.ini";
        EXPECT_EQ(ZvReadForcedLangId(path, 0x0C0C), c.want);
    }
}

TEST(Lang, SettingsFileLiesBesideTheProgram)
{
    EXPECT_EQ(ZvLangSpPath("/opt/suite/bin/OVALBUM"), "/opt/suite/bin/ZVLANGSP.INI");
    EXPECT_EQ(ZvLangSpPath("C:\\SUITE\\OVALBUM.EXE"), "C:\\SUITE\\ZVLANGSP.INI");
    EXPECT_EQ(ZvLangSpPath("OVALBUM"), "ZVLANGSP.INI");
}

TEST(Lang, IdIsReadOncePerProcess)
{
    const uint16_t first = GetForcedLangId();
    // Whatever the locale says now, the id stays.
    const LocaleScope locale(first == 0x0407 ? "fr_FR" : "de_DE");
    EXPECT_EQ(GetForcedLangId(), first);
}

TEST(Lang, LibraryCarriesItsStringsAndTemplates)
{
    const platform::LangResources english(ZvLibraryResources(), 0x0409);
    EXPECT_EQ(english.String(527), "16.7M truecolor");
    EXPECT_EQ(english.String(541), "Diaginal 1");
    EXPECT_EQ(english.String(570), "This color/dithering option is INVALID and can't be set.");
    // Dialog texts are keyed by control id, with 0 holding the window title.
    const auto colorOpt = platform::ParseDialogTexts(*english.FindResource("COLOROPT", platform::ResourceType::Dialog));
    EXPECT_EQ(colorOpt.at(0), "Color/dither options");
    EXPECT_EQ(colorOpt.at(107), "&Apply");
    EXPECT_TRUE(english.FindResource("GAMMA", platform::ResourceType::Bitmap));
}

TEST(Lang, LibraryCarriesEveryTextInGerman)
{
    using platform::ResourceType::Dialog;
    using platform::ResourceType::String;
    const platform::ResourceTable& table = ZvLibraryResources();
    // Languages are held as language-tagged resource types. Every English string id, and every
    // control of every English dialog, must have a German counterpart.
    const platform::ResourceName germanStrings = platform::LangResources::TaggedType(String, 0x0407);
    const platform::ResourceName germanDialogs = platform::LangResources::TaggedType(Dialog, 0x0407);
    for (const platform::ResourceName& id : table.Ids(String))
        EXPECT_TRUE(table.Find(germanStrings, id)) << "string " << id.Number();
    for (const platform::ResourceName& id : table.Ids(Dialog)) {
        SCOPED_TRACE(id.Name());
        const auto english = platform::ParseDialogTexts(*table.Find(Dialog, id));
        const auto german = platform::ParseDialogTexts(*table.Find(germanDialogs, id));
        for (const auto& [control, text] : english)
            EXPECT_TRUE(german.contains(control)) << control;
    }

    const platform::LangResources resources(table, 0x0407);
    EXPECT_EQ(resources.String(524), "Optimierte Palette");
    EXPECT_EQ(resources.String(529), "Fehlerstreuung");
    EXPECT_EQ(platform::ParseDialogTexts(*resources.FindResource("MONGAMMA", Dialog)).at(1102), "&Gr\xC3\xBCn");
}

// The library's languages and one of its strings, read in a process that
// starts in locale, written to stderr for the parent to check.
[[noreturn]] void ReportLibraryLanguageIn(const char* locale)
{
    // The locale is set before the first use of the library's language resources in this fresh
    // process.
    setenv("LC_ALL", locale, 1);
    std::fprintf(stderr, "languages");
    for (const uint16_t id : ZvLibraryLangResources().Languages())
        std::fprintf(stderr, " %u", unsigned(id));
    std::fprintf(stderr, "; %s\n", ZvLibraryLangResources().String(548).c_str());
    // Exiting with 0 is what the parent's EXPECT_EXIT waits for.
    std::exit(0);
}

TEST(Lang, LibraryLanguageFollowsTheLocale)
{
    // The language is chosen once per process, so it is read in a fresh one
    // whatever ran before in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // For Austrian German, the list is 3079 (0x0C07) and then 1031 (0x0407, the German id used
    // above), and string 548 comes in German.
    EXPECT_EXIT(ReportLibraryLanguageIn("de_AT.UTF-8"), ::testing::ExitedWithCode(0),
                "languages 3079 1031; Quadrate");
}
