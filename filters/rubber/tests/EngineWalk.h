// The source of every pixel of a work area as an engine's rows walk it,
// the engine made at a tick and each row readied before it is walked.
#pragma once

#include "TickAt.h"

#include "filters/rubber/SevenLongParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// prepareRow(engine, y) readies row y and answers true.
template <class Engine, class PrepareRow>
std::vector<std::pair<int32_t, int32_t>> WalkSources(SevenLongParams p, int32_t w, int32_t h, uint32_t t,
                                                     PrepareRow prepareRow)
{
    std::unique_ptr<Engine> engine;
    {
        TickAt clock(t);
        engine = std::make_unique<Engine>(nullptr, &p);
    }
    engine->SetWorkSize(w, h);
    EXPECT_TRUE(engine->Begin());
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t y = 0; y < h; ++y) {
        EXPECT_TRUE(prepareRow(*engine, y));
        for (int32_t x = 0; x < w; ++x) {
            int32_t sx = 16 * x, sy = 16 * y;
            engine->Displace(16 * x, 16 * y, &sx, &sy);
            out.emplace_back(sx, sy);
        }
    }
    engine->End();
    return out;
}
