// Another process for the instance-channel tests:
//   fw_instance_helper <program> <args>...   finds the running instance of
//       program and hands it args (exit 0), or finds none (exit 3)
//   fw_instance_helper --listen <program>    listens as program, prints
//       "listening", then each command line handed to it on a line, until
//       its input closes
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "framework/InstanceChannel.h"

namespace {

int Listen(const char* program)
{
    fw::InstanceChannel channel(program);
    if (!channel.Listen())
        return 5;
    channel.onCommandLine = [](const std::vector<std::string>& args) {
        for (const std::string& arg : args)
            std::printf("%s ", arg.c_str());
        std::printf("\n");
        std::fflush(stdout);
    };
    // The end of the input ends it, its socket removed.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--listen") == 0)
        return Listen(argv[2]);
    if (argc < 2)
        return 2;
    const std::vector<int64_t> running = fw::InstanceChannel::FindRunning(argv[1]);
    if (running.empty())
        return 3;
    std::vector<std::string> args(argv + 2, argv + argc);
    return fw::InstanceChannel::SendCommandLine(argv[1], running.front(), args) ? 0 : 4;
}
