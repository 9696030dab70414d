// An editor operation on a picture as the benchmarks time it
// (InProcessTiming.h): each run evaluates the expression that make builds
// over a fresh copy of the picture (sharing its tiles) in a fresh machine,
// since a reduced expression would answer at once; the copy, the machine
// and the result are made and dropped while the clock is stopped, and
// result, when given, sees each result first.
#pragma once

#include "InProcessTiming.h"
#include "lang/MachineContext.h"
#include "lang/ValueExpr.h"
#include "picture/Picture.h"

#include <functional>
#include <memory>

inline TimedWork PictureEvaluation(const PpQnPicture& picture, std::function<PpQnExpr(const PpQnExpr&)> make,
                                   std::function<void(const PpQnExpr&)> result = nullptr)
{
    struct Run {
        std::unique_ptr<QnMachineContext> machine;
        PpQnExpr expr, result;
    };
    auto run = std::make_shared<Run>();
    return {[run, result] {
                run->result = run->machine->eval(run->expr, nullptr);
                if (result)
                    result(run->result);
                return true;
            },
            [run, picture, make] {
                run->machine = std::make_unique<QnMachineContext>();
                run->expr = make(PpQnExpr(PpQnFlVal(PpQnPicture(picture, 1))));
            },
            [run] {
                run->result = PpQnExpr();
                run->expr = PpQnExpr();
                run->machine.reset();
            }};
}
