// What a file the user makes grants others: every writer of new files
// gives what the umask leaves of 0666, as any program's open() would, and
// a file that exists keeps its own mode.
#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/SaveMarks.h"
#include "platform/IniFile.h"
#include "platform/NewFileMode.h"
#include "platform/RegistryStore.h"
#include "platform/SettingsLocation.h"
#include "platform/TempFile.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using platform::AtomicFile;
using platform::AtomicWriter;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for a scope, and gives the old one back.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(NewFileMode, EveryWriterOfNewFilesFollowsTheUmaskAndAnExistingFileKeepsItsMode)
{
    TestFolder folder;
    const std::string shipped = folder / "shipped";
    ASSERT_EQ(mkdir(shipped.c_str(), 0700), 0);
    TestFolder::Write(shipped + "/OWN.INI", "[Tasks]\n");
    setenv("QN_CONFIG_HOME", (folder / "config").c_str(), 1);

    const struct {
        const char* what;
        std::function<std::string(const std::string& name)> write;  // returns the file written
    } writers[] = {
        {"whole replace",
         [&](const std::string& name) {
             AtomicFile::Replace(folder / name, std::string_view("bytes"));
             return folder / name;
         }},
        {"streamed writer",
         [&](const std::string& name) {
             AtomicWriter writer(folder / name);
             EXPECT_EQ(write(writer.Fd(), "x", 1), 1);
             writer.Commit();
             return folder / name;
         }},
        {"temporary file filled by name",
         [&](const std::string& name) {
             std::string temp;
             int fd = -1;
             platform::SaveMark mark;
             EXPECT_EQ(AtomicFile::CreateTemp(folder.Path(), "", &temp, &fd, &mark), 0);
             TestFolder::Write(temp, "filled");
             EXPECT_EQ(AtomicWriter::Install(fd, temp, folder / name), 0);
             return folder / name;
         }},
        {"settings file",
         [&](const std::string& name) {
             platform::IniFile(folder / name).WriteString("Tasks", "libs", "1");
             return folder / name;
         }},
        {"registry store",
         [&](const std::string& name) {
             platform::RegistryStore(folder / name).SetString("Software\\Quendle", "x", "1");
             return folder / name;
         }},
        {"shipped default copied in",
         [&](const std::string& name) {
             const std::string path = platform::SettingsLocation::SettingsFile("OWN.INI", name, shipped);
             EXPECT_EQ(TestFolder::Read(path), "[Tasks]\n");
             return path;
         }},
    };
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(027), mode_t(002)}) {
        const Umask scope(mask);
        EXPECT_EQ(platform::NewFileMode(), 0666 & ~mask);
        int n = 0;
        for (const auto& writer : writers) {
            SCOPED_TRACE(testing::Message() << writer.what << " under umask 0" << std::oct << mask);
            const std::string name = "new" + std::to_string(mask) + "-" + std::to_string(n++);
            const std::string path = writer.write(name);
            EXPECT_EQ(ModeOf(path), 0666 & ~mask);
            if (std::string(writer.what) == "shipped default copied in")
                continue;  // an existing file is not copied over
            ASSERT_EQ(chmod(path.c_str(), 0604), 0);
            writer.write(name);
            EXPECT_EQ(ModeOf(path), 0604u);
        }
        // Reading the umask left it as it was.
        EXPECT_EQ(umask(mask), mask);
    }
    unsetenv("QN_CONFIG_HOME");
}
