// How a dialog bar slides its contents out of sight and back: a vertical
// bar sideways, a horizontal one up and down, in steps of ten pixels, one
// step every 50 ms. The steps are made by a timer of the event loop, so
// that the picture paints and the user's input is taken while a bar
// slides; a slide is queued behind the one still running.
#pragma once

#include <QPoint>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class CLdBarSlide {
public:
    static constexpr int32_t kStepPixels = 10;
    static constexpr uint32_t kStepMs = 50;

    // The moves of one slide: a tenth of the bar's width (vertical) or
    // height (horizontal) steps, towards negative coordinates when sliding
    // out and back when sliding in.
    static std::vector<QPoint> Steps(const QSize& client, bool vertical, bool in);

    // What a queued slide does: start when its first step is due, move for
    // each step, done after its last.
    struct Run {
        std::vector<QPoint> steps;
        std::function<void()> start;
        std::function<void(const QPoint&)> move;
        std::function<void()> done;
    };

    CLdBarSlide();
    ~CLdBarSlide();
    CLdBarSlide(const CLdBarSlide&) = delete;
    CLdBarSlide& operator=(const CLdBarSlide&) = delete;

    // Queues run after those waiting. With none running, its first step is
    // made at once; every other step waits for the next tick.
    void Queue(Run run);
    // Makes every step still waiting at once, in order: a slide running
    // ends where it was going.
    void Finish();
    bool Running() const { return !runs_.empty(); }

    // The time between two steps (tests make it short); returns the
    // previous one.
    static uint32_t SetStepMs(uint32_t ms);

private:
    // One step of the first run waiting (with its start before and its end
    // after), then the timer goes on or stops.
    void Tick();
    // Makes the next step of the first run; false when it had none left
    // (and the run has ended).
    bool StepFirstRun();

    struct Waiting {
        Run run;
        size_t next = 0;
        bool started = false;
    };
    std::deque<Waiting> runs_;
    QTimer timer_;
};
