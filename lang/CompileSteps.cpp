/*
 * The single definition of the shared step counter, starting at zero.
 */
#include "lang/CompileSteps.h"

std::atomic<uint64_t> QnCompileSteps::count_{0};
