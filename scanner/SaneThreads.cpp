// SANE back ends that read in a thread (SANE's shared thread code, built into
// many back ends and the test back end) make that thread
// cancellable at any instruction and end every scan, finished or stopped,
// with pthread_cancel and a join. A reader stopped inside malloc, in lazy
// symbol binding or on its own way out keeps a lock of the C library, and
// the join or the next allocation waits for ever: the program hangs with
// the user's pictures unsaved. So no thread of a program that scans is
// cancelled at any instruction: a request for that is taken as deferred
// cancellation, which the readers reach where they wait (the pipe's write,
// the device's read). This file is linked before the C library, so its
// definition is the one the back ends, opened later, bind to.
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_setcanceltype(int type, int* oldType)
{
    using SetCancelType = int (*)(int, int*);
    static const auto next = reinterpret_cast<SetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldType);
}
