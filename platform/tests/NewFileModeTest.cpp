// What a file the user makes grants others: every writer of new files
// gives what any program's open(..., 0666) would, the umask's or the
// folder's access list's, and a file that exists keeps its own mode.
#include "platform/AtomicFile.h"
#include "platform/AtomicWriter.h"
#include "platform/SaveMarks.h"
#include "platform/IniFile.h"
#include "platform/NewFileMode.h"
#include "platform/RegistryStore.h"
#include "platform/SettingsLocation.h"
#include "platform/TempFile.h"

#include "AccessLists.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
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

    const struct {
        const char* what;
        // writes name in where, returns the file written
        std::function<std::string(const std::string& where, const std::string& name)> write;
    } writers[] = {
        {"whole replace",
         [&](const std::string& where, const std::string& name) {
             AtomicFile::Replace(where + "/" + name, std::string_view("bytes"));
             return where + "/" + name;
         }},
        {"streamed writer",
         [&](const std::string& where, const std::string& name) {
             AtomicWriter writer(where + "/" + name);
             EXPECT_EQ(write(writer.Fd(), "x", 1), 1);
             writer.Commit();
             return where + "/" + name;
         }},
        {"temporary file filled by name",
         [&](const std::string& where, const std::string& name) {
             std::string temp;
             int fd = -1;
             platform::SaveMark mark;
             EXPECT_EQ(AtomicFile::CreateTemp(where, "", &temp, &fd, &mark), 0);
             TestFolder::Write(temp, "filled");
             EXPECT_EQ(AtomicWriter::Install(fd, temp, where + "/" + name), 0);
             return where + "/" + name;
         }},
        {"settings file",
         [&](const std::string& where, const std::string& name) {
             platform::IniFile(where + "/" + name).WriteString("Tasks", "libs", "1");
             return where + "/" + name;
         }},
        {"registry store",
         [&](const std::string& where, const std::string& name) {
             platform::RegistryStore(where + "/" + name).SetString("Software\\Quendle", "x", "1");
             return where + "/" + name;
         }},
        {"shipped default copied in",
         [&](const std::string& where, const std::string& name) {
             setenv("QN_CONFIG_HOME", (where + "/config").c_str(), 1);
             const std::string path = platform::SettingsLocation::SettingsFile("OWN.INI", name, shipped);
             unsetenv("QN_CONFIG_HOME");
             EXPECT_EQ(TestFolder::Read(path), "[Tasks]\n");
             return path;
         }},
    };
    // A folder's list for new files decides in place of the umask: one that
    // keeps others out, and one that names a user (the mask bounds it).
    const struct {
        const char* name;
        acl::List list;
    } folders[] = {
        {"plain", {}},
        {"others-kept-out", {{acl::kOwner, 7}, {acl::kOwningGroup, 5}, {acl::kOthers, 0}}},
        {"naming-a-user",
         {{acl::kOwner, 7}, {acl::kNamedUser, 6, 4321}, {acl::kOwningGroup, 4}, {acl::kMask, 6}, {acl::kOthers, 5}}},
    };
    for (const auto& kind : folders) {
        const std::string where = folder / kind.name;
        ASSERT_EQ(mkdir(where.c_str(), 0777), 0);
        if (!kind.list.empty() && !acl::Set(where, acl::kDefault, kind.list)) {
            std::cout << "this file system keeps no access lists: " << kind.name << " left out\n";
            continue;
        }
        for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(027), mode_t(002)}) {
            const Umask scope(mask);
            EXPECT_EQ(platform::NewFileMode(), 0666 & ~mask);
            int n = 0;
            for (const auto& writer : writers) {
                SCOPED_TRACE(testing::Message() << writer.what << " in a folder " << kind.name << " under umask 0"
                                                << std::oct << mask);
                const std::string name = "new" + std::to_string(mask) + "-" + std::to_string(n++);
                const std::string path = writer.write(where, name);
                // As any program's open(..., 0666) makes it there.
                EXPECT_EQ(acl::MadeOf(path), acl::AsOpenMakesIn(AtomicWriter::FolderOf(path)));
                if (kind.list.empty()) {
                    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
                }
                if (std::string(writer.what) == "shipped default copied in")
                    continue;  // an existing file is not copied over
                ASSERT_EQ(chmod(path.c_str(), 0604), 0);
                const acl::Made kept = acl::MadeOf(path);
                writer.write(where, name);
                EXPECT_EQ(ModeOf(path), 0604u);
                EXPECT_EQ(acl::MadeOf(path), kept);
            }
            // Reading the umask left it as it was.
            EXPECT_EQ(umask(mask), mask);
        }
    }
}
