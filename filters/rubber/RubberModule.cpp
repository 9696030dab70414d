// The entries of rubber.8bf. Each forwards to the module's dispatcher with
// its filter; the module serves one run at a time.
#include "filters/frame/FilterDispatch.h"
#include "filters/frame/FilterModuleInfo.h"
#include "filters/rubber/BurstFilter.h"
#include "filters/rubber/PageCurlFilter.h"
#include "filters/rubber/ParticleFilter.h"
#include "filters/rubber/PerspectiveFilter.h"
#include "filters/rubber/PinchFilter.h"
#include "filters/rubber/RandomWarpFilter.h"
#include "filters/rubber/RubberFilter.h"
#include "filters/rubber/RubberStrings.h"
#include "filters/rubber/WarpFilter.h"
#include "filters/rubber/WaveFilter.h"
#include "filters/rubber/WhirlFilter.h"
#include "platform/OwnResources.h"

namespace {

// The filters' titles come from the module's own string table, set when
// the module is loaded.
[[maybe_unused]] const bool stringsSet = [] {
    // Runs during the module's static initialisation, before any entry is called, so every dialog
    // title can be looked up; the flag itself is never read.
    RubberRcStr().SetResourceModule(platform::OwnStringSource());
    return true;
}();

} // namespace

const FilterModuleInfo& FilterModuleDescription()
{
    // Built on the first call and kept for the life of the module.
    static const FilterModuleInfo info{"About Rubber", "Orvane Plug-in Collection", "Rubber v.1.0",
                                       "Rubber Plug-in v.1.1"};
    return info;
}

// Declares one exported entry with an unmangled name. Its filter is a function-local static, built
// on that entry's first call and kept for every later selector, so any state the filter holds
// lasts from one call of a run to the next. Each entry has a filter of its own, and FilterDispatch
// gets the selector, the record and the result slot. The third argument is ignored.
#define RUBBER_ENTRY(entry, filterExpr)                                                                       \
    extern "C" PI_EXPORT void entry(int16_t selector, FilterRecord* record, intptr_t*, int16_t* result)     \
    {                                                                                                         \
        static auto filter = filterExpr;                                                                      \
        FilterDispatch(filter, selector, record, result);                                                     \
    }

// clang-format off
RUBBER_ENTRY(ENTRYPOINT1,  RubberFilter())
RUBBER_ENTRY(ENTRYPOINT2,  WarpFilter())
RUBBER_ENTRY(ENTRYPOINT3,  PinchFilter(0))
RUBBER_ENTRY(ENTRYPOINT4,  PinchFilter(1))
RUBBER_ENTRY(ENTRYPOINT5,  PageCurlFilter())
RUBBER_ENTRY(ENTRYPOINT6,  RandomWarpFilter())
RUBBER_ENTRY(ENTRYPOINT7,  ParticleFilter(0))
RUBBER_ENTRY(ENTRYPOINT8,  ParticleFilter(1))
RUBBER_ENTRY(ENTRYPOINT9,  ParticleFilter(2))
RUBBER_ENTRY(ENTRYPOINT10, WhirlFilter())
RUBBER_ENTRY(ENTRYPOINT11, WaveFilter())
RUBBER_ENTRY(ENTRYPOINT12, BurstFilter(0))
RUBBER_ENTRY(ENTRYPOINT13, BurstFilter(3))
RUBBER_ENTRY(ENTRYPOINT14, PerspectiveFilter())
// clang-format on
