// Two processes: a second instance hands its command line to the first over
// the instance channel and ends; the first receives it on its GUI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "framework/InstanceChannel.h"

namespace {

std::string ProgramName()
{
    return "fwtest" + std::to_string(::getpid());
}

TEST(InstanceChannel, SecondInstanceHandsOverItsCommandLine)
{
    // The helper program is built beside the tests.
    const QString helper = QCoreApplication::applicationDirPath() + "/fw_instance_helper";
    ASSERT_TRUE(QFileInfo::exists(helper));
    fw::InstanceChannel channel(ProgramName());
    ASSERT_TRUE(channel.Listen());
    std::vector<std::string> received;
    channel.onCommandLine = [&](const std::vector<std::string>& args) { received = args; };

    QProcess second;
    second.start(helper, {QString::fromStdString(ProgramName()), "/home/ann/my pictures/a.bmp", "-nologo"});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The first instance keeps its event loop going while the second talks.
    for (int i = 0; i < 200 && (second.state() != QProcess::NotRunning || received.empty()); ++i)
        QTest::qWait(25);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(received, (std::vector<std::string>{"/home/ann/my pictures/a.bmp", "-nologo"}));
}

// A start hands its command line only to an instance on the display it
// runs on: the screen number and the spellings of the local server name
// the same display; another number, a server over TCP or no display at all
// (offscreen) do not.
TEST(InstanceChannel, AStartHandsOverOnlyToAnInstanceOnItsOwnDisplay)
{
    const QString helper = QCoreApplication::applicationDirPath() + "/fw_instance_helper";
    const QString program = QString::fromStdString(ProgramName() + "display");
    QProcessEnvironment onX = QProcessEnvironment::systemEnvironment();
    onX.insert("QT_QPA_PLATFORM", "xcb");
    onX.insert("DISPLAY", ":7");
    QProcess first;
    first.setProcessEnvironment(onX);
    first.start(helper, {"--listen", program});
    ASSERT_TRUE(first.waitForReadyRead(10000));
    ASSERT_EQ(first.readLine().trimmed(), "listening");

    const struct {
        const char* platform;
        const char* display;
        bool handed;
    } cases[] = {
        {"xcb", ":8", false},         {"xcb", "localhost:7", false}, {"offscreen", ":7", false},
        {"xcb", ":7.0", true},        {"xcb", "unix:7.1", true},     {"xcb", "unix/:07", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.display);
        QProcessEnvironment env = onX;
        env.insert("QT_QPA_PLATFORM", c.platform);
        env.insert("DISPLAY", c.display);
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(helper, {program, c.display});
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitCode(), c.handed ? 0 : 3);
        if (c.handed) {
            ASSERT_TRUE(first.canReadLine() || first.waitForReadyRead(10000));
            EXPECT_EQ(first.readLine().trimmed(), c.display);
        }
    }
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.readAll(), "") << "the first instance was handed a start of another display";
}

TEST(InstanceChannel, ListsOnlyRunningInstancesAndCarriesDroppedFiles)
{
    const std::string program = ProgramName() + "drop";
    EXPECT_TRUE(fw::InstanceChannel::FindRunning(program).empty());
    EXPECT_FALSE(fw::InstanceChannel::SendDropFiles(program, 999999, {"/x.bmp"}, 200));

    fw::InstanceChannel channel(program);
    ASSERT_TRUE(channel.Listen());
    EXPECT_TRUE(fw::InstanceChannel::IsRunning(program, ::getpid()));
    // Listing leaves this process out.
    EXPECT_TRUE(fw::InstanceChannel::FindRunning(program).empty());

    std::vector<std::string> dropped;
    channel.onDropFiles = [&](const std::vector<std::string>& paths) { dropped = paths; };
    // Sending from this process needs the loop to answer: do it from a thread.
    bool sent = false;
    std::thread sender([&] { sent = fw::InstanceChannel::SendDropFiles(program, ::getpid(), {"/p/a.bmp", "/p/b.jpg"}); });
    for (int i = 0; i < 200 && dropped.empty(); ++i)
        QTest::qWait(25);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(dropped, (std::vector<std::string>{"/p/a.bmp", "/p/b.jpg"}));
}

TEST(InstanceChannel, CarriesCopyDataWithItsKindAndRefusesMalformedOnes)
{
    const std::string program = ProgramName() + "copy";
    fw::InstanceChannel channel(program);
    ASSERT_TRUE(channel.Listen());
    std::vector<std::pair<uint32_t, std::string>> received;
    channel.onCopyData = [&](uint32_t kind, const std::string& data) { received.emplace_back(kind, data); };

    const std::string block("/p/a b.bmp\0\0\xff", 13);
    bool sent = false, malformedSent = true;
    std::thread sender([&] {
        sent = fw::InstanceChannel::SendCopyData(program, ::getpid(), 563, block);
        // A copy-data message without its kind number is not answered.
        malformedSent = fw::InstanceChannel::Send(program, ::getpid(), fw::InstanceChannel::Kind::CopyData, {block}, 500);
    });
    for (int i = 0; i < 200 && received.empty(); ++i)
        QTest::qWait(25);
    for (int i = 0; i < 40; ++i)
        QTest::qWait(25);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_FALSE(malformedSent);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, 563u);
    EXPECT_EQ(received[0].second, block);
}

// A message may come in pieces, with the sender waiting between them; the
// socket is this user's alone, and a socket an ended process of the same
// id left behind does not stop a new one.
TEST(InstanceChannel, AMessageInPiecesArrivesWholeOnAPrivateSocket)
{
    const std::string program = ProgramName() + "pieces";
    const std::string path = fw::InstanceChannel::ServerPath(program, ::getpid());
    {
        std::ofstream(path) << "left behind";
    }
    fw::InstanceChannel channel(program);
    ASSERT_TRUE(channel.Listen());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::vector<std::string> dropped;
    channel.onDropFiles = [&](const std::vector<std::string>& paths) { dropped = paths; };

    // The message as Send writes it: magic "QNIC", kind 2, one item.
    const std::string item = "/p/a.bmp";
    std::string message("QNIC\x02\0\0\0\x01\0\0\0", 12);
    message += std::string(1, char(item.size())) + std::string(3, '\0') + item;
    char ack = 0;
    std::thread sender([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            for (size_t at = 0; at < message.size(); at += 5) {
                ::send(fd, message.data() + at, std::min<size_t>(5, message.size() - at), MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::recv(fd, &ack, 1, 0);
        }
        ::close(fd);
    });
    for (int i = 0; i < 200 && dropped.empty(); ++i)
        QTest::qWait(25);
    sender.join();
    EXPECT_EQ(ack, 'A');
    EXPECT_EQ(dropped, std::vector<std::string>{item});
}

}  // namespace
