#include "framework/CommandRun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <vector>

#include "framework/EventGuard.h"

namespace fw {

namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

std::vector<CommandRun*>& Runs()
{
    static std::vector<CommandRun*> runs;
    return runs;
}

std::vector<Waiting>& Queue()
{
    static std::vector<Waiting> queue;
    return queue;
}

// How often waiting work looks whether the program is free: a modal
// window says nothing when it closes.
constexpr int kLookEveryMs = 10;

void RunWaiting();

// The timer of the waiting work, on the application (which takes it along
// when it goes).
QTimer* Timer()
{
    static QPointer<QTimer> timer;
    QCoreApplication* app = QCoreApplication::instance();
    if (!timer && app && QThread::currentThread() == app->thread()) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [] { RunWaiting(); });
    }
    return timer;
}

void LookSoon(int ms)
{
    if (QTimer* timer = Timer(); timer && !Queue().empty() && (!timer->isActive() || ms == 0))
        timer->start(ms);
}

void RunWaiting()
{
    while (!Queue().empty()) {
        if (!CommandRun::Free()) {
            LookSoon(kLookEveryMs);
            return;
        }
        Waiting next = std::move(Queue().front());
        Queue().erase(Queue().begin());
        if (next.context)
            GuardedCall([&] { next.work(); });
    }
}

}  // namespace

CommandRun::CommandRun(std::function<void()> stop) : stop_(std::move(stop))
{
    Runs().push_back(this);
}

CommandRun::~CommandRun()
{
    std::erase(Runs(), this);
    // The next pass of the loop may be the one the waiting work needs.
    if (Runs().empty())
        LookSoon(0);
}

bool CommandRun::Any()
{
    return !Runs().empty();
}

void CommandRun::StopAll()
{
    // A stop may end other runs: each is looked up again.
    for (size_t i = 0; i < Runs().size(); ++i) {
        CommandRun* run = Runs()[i];
        if (run->stopAsked_)
            continue;
        run->stopAsked_ = true;
        if (run->stop_)
            GuardedCall([&] { run->stop_(); });
    }
}

bool CommandRun::Free()
{
    return !Any() && !QGuiApplication::modalWindow();
}

void CommandRun::WhenFree(QObject* context, std::function<void()> work)
{
    Queue().push_back({context, std::move(work)});
    LookSoon(0);
}

}  // namespace fw
