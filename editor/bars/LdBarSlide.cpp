#include "editor/bars/LdBarSlide.h"

#include <algorithm>
#include <utility>

namespace {

uint32_t& StepMs()
{
    static uint32_t ms = CLdBarSlide::kStepMs;
    return ms;
}

}  // namespace

std::vector<QPoint> CLdBarSlide::Steps(const QSize& client, bool vertical, bool in)
{
    const int32_t count = (vertical ? client.width() : client.height()) / kStepPixels;
    const int32_t d = in ? kStepPixels : -kStepPixels;
    return std::vector<QPoint>(size_t(std::max(count, 0)), vertical ? QPoint(d, 0) : QPoint(0, d));
}

CLdBarSlide::CLdBarSlide()
{
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

// Slides still waiting end with their bar: nothing of them is called.
CLdBarSlide::~CLdBarSlide() = default;

void CLdBarSlide::Queue(Run run)
{
    runs_.push_back({std::move(run)});
    if (!timer_.isActive())
        Tick();
}

void CLdBarSlide::Finish()
{
    timer_.stop();
    while (!runs_.empty())
        StepFirstRun();
}

bool CLdBarSlide::StepFirstRun()
{
    Waiting& first = runs_.front();
    if (!first.started) {
        first.started = true;
        if (first.run.start)
            first.run.start();
    }
    if (first.next < first.run.steps.size()) {
        const QPoint step = first.run.steps[first.next++];
        if (first.run.move)
            first.run.move(step);
    }
    if (first.next < first.run.steps.size())
        return true;
    const std::function<void()> done = std::move(first.run.done);
    runs_.pop_front();
    if (done)
        done();
    return false;
}

void CLdBarSlide::Tick()
{
    // The next slide's first step follows the last step of the one before
    // without a wait, as the first step of any slide goes at once.
    while (!runs_.empty() && !StepFirstRun()) {
    }
    if (runs_.empty())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start(int(StepMs()));
}

uint32_t CLdBarSlide::SetStepMs(uint32_t ms)
{
    return std::exchange(StepMs(), ms);
}
