// The C library's rand() of the system that the filters were written for,
// one generator per instance, where results must repeat from a seed:
// state = state * 214013 + 2531011 (32-bit wrap), result bits 16 to 30.
#pragma once

#include <cstdint>

namespace platform {

class WinRand {
public:
    static constexpr int32_t Max = 0x7FFF;

    explicit WinRand(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }

    // 0 to 32767.
    int32_t Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return int32_t((state_ >> 16) & 0x7FFF);
    }

    // Goes on as count calls of Next would, in steps of the generator's
    // powers: a preview takes up the sequence where a run would stand at
    // its part of the picture.
    void Skip(uint64_t count)
    {
        uint32_t mul = 1, add = 0, stepMul = 214013u, stepAdd = 2531011u;
        for (; count != 0; count >>= 1) {
            if (count & 1) {
                mul *= stepMul;
                add = add * stepMul + stepAdd;
            }
            stepAdd *= stepMul + 1;
            stepMul *= stepMul;
        }
        state_ = state_ * mul + add;
    }

private:
    uint32_t state_;
};

} // namespace platform
