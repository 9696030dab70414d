// The callbacks and suites the host puts into the filter record. They are
// plain C functions that find the host through PlugInHost::Active(); none
// lets an exception out to the module.
#include "base/QnPhysicalMemory.h"
#include "filters/sdk/PIHandles.h"
#include "pluginhost/FxgateStrings.h"
#include "pluginhost/PlugInHost.h"
#include "pluginhost/PlugInUi.h"

#include <algorithm>
#include <climits>

namespace {

// Every property request must carry this signature; any other gets paramErr.
constexpr OSType k8BIM = PI_FOURCC('8', 'B', 'I', 'M');

// Every callback that needs the run's host finds it here: the host's
// answer, or withoutHost when no run is under way.
template <class Answer, class Result>
Result FromHost(Answer answer, Result withoutHost)
{
    PlugInHost* host = PlugInHost::Active();
    return host ? answer(*host) : withoutHost;
}

// Callbacks that need a host answer memFullErr when no run is active.
constexpr OSErr kNoHost = memFullErr;

uint8_t HostTestAbort()
{
    // With no active run the abort test answers 1, so a module polling it stops.
    return FromHost([](PlugInHost& host) { return host.TestAbort(); }, uint8_t{1});
}

void HostProgress(int32_t done, int32_t total)
{
    // Progress reported outside a run is dropped.
    if (PlugInHost* host = PlugInHost::Active())
        host->Progress(done, total);
}

void HostProcStub(int16_t, int32_t*) {}

OSErr HostAdvanceState()
{
    return FromHost([](PlugInHost& host) { return host.AdvanceState(); }, kNoHost);
}

OSErr HostDisplayPixels(const PSPixelMap* source, const VRect* srcRect, int32_t dstRow, int32_t dstCol,
                        void* platformContext)
{
    return FromHost(
        [&](PlugInHost& host) { return host.DisplayPixels(source, srcRect, dstRow, dstCol, platformContext); },
        kNoHost);
}

OSErr HostColorServices(ColorServicesInfo* info)
{
    if (!info)
        return paramErr;
    return FromHost([&](PlugInHost& host) { return host.ColorServices(info); }, kNoHost);
}

OSErr HostGetProperty(OSType signature, OSType key, int32_t index, int32_t* simpleProperty, Handle* complexProperty)
{
    return FromHost(
        [&](PlugInHost& host) { return host.GetProperty(signature, key, index, simpleProperty, complexProperty); },
        kNoHost);
}

OSErr HostSetProperty(OSType signature, OSType key, int32_t, int32_t, Handle)
{
    // No property can be changed: the listed 8BIM keys are accepted with noErr, but the value and
    // the handle are ignored, and any other key or signature gives paramErr.
    if (signature != k8BIM)
        return paramErr;
    switch (key) {
    case PI_FOURCC('U', 'R', 'L', ' '):
    case PI_FOURCC('b', 'n', 'd', 'H'):
    case PI_FOURCC('b', 'n', 'd', 'V'):
    case PI_FOURCC('c', 'a', 'p', 't'):
    case PI_FOURCC('c', 'p', 'y', 'r'):
    case PI_FOURCC('g', 'r', 'm', 'j'):
    case PI_FOURCC('g', 'r', 'm', 'n'):
    case PI_FOURCC('r', 'o', 'r', 'H'):
    case PI_FOURCC('r', 'o', 'r', 'V'):
    case PI_FOURCC('w', 't', 'c', 'h'): return noErr;
    default: return paramErr;
    }
}

// Buffer suite: plain blocks of the shared allocator.
OSErr BufferAllocate(int32_t size, BufferID* bufferID)
{
    // The id is cleared before allocating, so a failed allocation leaves a null id beside
    // memFullErr.
    if (!bufferID)
        return paramErr;
    *bufferID = nullptr;
    *bufferID = NewHostBlock(size);
    return *bufferID ? OSErr{noErr} : OSErr{memFullErr};
}

// A buffer id is the block's own address, so locking returns it and unlocking does nothing.
void* BufferLock(BufferID bufferID, uint8_t) { return bufferID; }
void BufferUnlock(BufferID) {}
void BufferFree(BufferID bufferID) { FreeHostBlock(bufferID); }

// A plug-in may take all it is told: it is told what is free less the
// reserve the program lives on.
int32_t BufferSpace() { return static_cast<int32_t>(std::min<uint64_t>(QnGetPhysicalMemoryToSpare64(), INT32_MAX)); }

// Handle suite: 'FOTO' handles of the shared allocator.
Handle HandleNew(int32_t size) { return NewHostHandle(size); }
void HandleDispose(Handle h) { FreeHostHandle(h); }
int32_t HandleGetSize(Handle h) { return GetHostHandleSize(h); }
OSErr HandleSetSize(Handle h, int32_t size) { return SetHostHandleSize(h, size); }
// Locking gives the handle's data pointer; unlocking and recovering space do nothing.
void* HandleLock(Handle h, uint8_t) { return LockHostHandle(h); }
void HandleUnlock(Handle) {}
void HandleRecoverSpace(int32_t) {}

// Both image-services entries point here; it reports success without touching the planes.
OSErr Interpolate(PSImagePlane*, PSImagePlane*, Rect*, Fixed*, int16_t) { return noErr; }

} // namespace

// The suite tables are members of the host, so the pointers put into record_ stay valid while the
// host does. platformData points at window_, so a later change of window_ reaches the module
// without rewriting the record. The obsolete property entry shares HostGetProperty with the
// property suite.
void PlugInHost::InstallCallbackFields()
{
    bufferProcs_ = BufferProcs{kCurrentBufferProcsVersion, kCurrentBufferProcsCount, BufferAllocate, BufferLock,
                               BufferUnlock, BufferFree, BufferSpace};
    handleProcs_ = HandleProcs{kCurrentHandleProcsVersion, kCurrentHandleProcsCount, HandleNew, HandleDispose,
                               HandleGetSize, HandleSetSize, HandleLock, HandleUnlock, HandleRecoverSpace};
    imageServicesProcs_ =
        ImageServicesProcs{kCurrentImageServicesProcsVersion, kCurrentImageServicesProcsCount, Interpolate, Interpolate};
    propertyProcs_ =
        PropertyProcs{kCurrentPropertyProcsVersion, kCurrentPropertyProcsCount, HostGetProperty, HostSetProperty};

    record_.abortProc = HostTestAbort;
    record_.progressProc = HostProgress;
    record_.hostProc = HostProcStub;
    record_.platformData = &window_;
    record_.hostSig = PI_HOST_SIG_FXGATE;
    record_.displayPixels = HostDisplayPixels;
    record_.advanceState = HostAdvanceState;
    record_.colorServices = HostColorServices;
    record_.getPropertyObsolete = HostGetProperty;
    record_.bufferProcs = &bufferProcs_;
    record_.handleProcs = &handleProcs_;
    record_.imageServicesProcs = &imageServicesProcs_;
    record_.propertyProcs = &propertyProcs_;
    record_.samplingSupport = 1;
}

void PlugInHost::Progress(int32_t done, int32_t total)
{
    if (!progress_)
        return;
    int32_t answer = 0;
    try {
        // While progressStarted_ is false, the call opens the display with (0, 0, 100) and ignores
        // done and total. Later calls pass (1, done, total). Any nonzero answer sets cancel_.
        if (!progressStarted_) {
            progressStarted_ = true;
            answer = progress_(0, 0, 100);
        } else {
            answer = progress_(1, done, total);
        }
    } catch (...) {
        answer = 1; // a progress display that fails stops the run
    }
    if (answer != 0)
        cancel_ = true;
}

OSErr PlugInHost::AdvanceState()
{
    try {
        int32_t result = kRunDone;
        // Pending output is written only when the module now asks for an output area other than
        // lastOutput_. Input, mask and output are then fetched in that order, and the first result
        // other than kRunDone stops the chain.
        if (outputPending_ && !(RequestedArea(Fetch::Output) == lastOutput_))
            result = WritePendingOutput();
        if (result == kRunDone)
            result = FetchIfChanged(Fetch::Input);
        if (result == kRunDone)
            result = FetchIfChanged(Fetch::Mask);
        if (result == kRunDone)
            result = FetchIfChanged(Fetch::Output);
        if (result == kRunDone)
            return noErr;
        // A rectangle outside the picture is the module's mistake, not memory.
        return result == kRunFailed && lastError_ == IDS_PI_BAD_INTERFACE ? OSErr{filterBadParameters} : OSErr{memFullErr};
    } catch (...) {
        // An exception from any step is reported as memFullErr, so nothing escapes to the module.
        return memFullErr;
    }
}

OSErr PlugInHost::DisplayPixels(const PSPixelMap* source, const VRect* srcRect, int32_t dstRow, int32_t dstCol,
                                void* platformContext)
{
    // Every case the host cannot show returns noErr, so the module goes on without an error.
    if (!source || !source->baseAddr)
        return noErr;
    const int32_t mode = source->imageMode;
    // The pixel map's mode must agree with type_ and be grayscale or RGB, and a display function
    // must be set; otherwise nothing is shown.
    const bool agrees = (type_ == 8 && (mode & 1)) || (type_ == 16 && (mode & 3)) ||
                        ((type_ == 1 || type_ == 2 || type_ == 4) && (mode & 2));
    if (!agrees || (mode != plugInModeGrayScale && mode != plugInModeRGBColor) || !display_)
        return noErr;
    // Only a rectangle within the pixel map is shown.
    const VRect bounds = source->bounds;
    const VRect shown = srcRect ? *srcRect : bounds;
    if (shown.top < bounds.top || shown.left < bounds.left || shown.bottom > bounds.bottom ||
        shown.right > bounds.right || shown.top >= shown.bottom || shown.left >= shown.right)
        return noErr;
    tagPIPIXELMAP map{};
    map.depth = mode == plugInModeGrayScale ? 8 : 16;
    map.left = shown.left;
    map.top = shown.top;
    map.right = shown.right;
    map.bottom = shown.bottom;
    map.dstRow = dstRow;
    map.dstColumn = dstCol;
    map.rowBytes = source->rowBytes;
    map.colBytes = source->colBytes;
    map.planeBytes = source->planeBytes;
    // base points at the first shown pixel, and the offsets are widened to 64 bits before
    // multiplying. For example, bounds top 0 and left 0, shown top 2 and left 3, rowBytes 100 and
    // colBytes 3 start 2*100 + 3*3 = 209 bytes in.
    map.base = static_cast<const uint8_t*>(source->baseAddr) +
               int64_t{shown.top - bounds.top} * source->rowBytes + int64_t{shown.left - bounds.left} * source->colBytes;
    map.platformContext = platformContext;
    try {
        // A failing display is swallowed, and the call still returns noErr.
        display_(&map);
    } catch (...) {
    }
    return noErr;
}

OSErr PlugInHost::ColorServices(ColorServicesInfo* info)
{
    // Selectors outside the range give paramErr. Those inside it other than choose-colour and
    // special-colour return noErr with info unchanged.
    if (info->selector < plugIncolorServicesChooseColor || info->selector > plugIncolorServicesGetSpecialColor)
        return paramErr;
    // In gray space only the first component is written, from the red part. Otherwise all three
    // are written, unless rgbOnly is set and the space is not RGB, in which case info is left as
    // it was.
    auto fill = [&](uint32_t colour, bool rgbOnly) {
        if (info->resultSpace == plugIncolorServicesGraySpace) {
            info->colorComponents[0] = PIRed(colour);
        } else if (!rgbOnly || info->resultSpace == plugIncolorServicesRGBSpace) {
            info->colorComponents[0] = PIRed(colour);
            info->colorComponents[1] = PIGreen(colour);
            info->colorComponents[2] = PIBlue(colour);
        }
    };
    if (info->selector == plugIncolorServicesChooseColor) {
        // A request while the picker is already open returns noErr at once and leaves info alone.
        if (choosingColour_)
            return noErr;
        choosingColour_ = true;
        // The picker starts from background_; a cancel or a failure fills background_ and returns
        // userCanceledErr.
        uint32_t chosen = background_;
        bool picked = false;
        try {
            picked = ui_.ChooseColour(window_, background_, chosen);
        } catch (...) {
            picked = false;
        }
        choosingColour_ = false;
        fill(picked ? chosen : background_, false);
        return picked ? noErr : userCanceledErr;
    }
    // The foreground id gives foreground_ and any other id gives background_. They are filled only
    // for RGB or gray result spaces.
    if (info->selector == plugIncolorServicesGetSpecialColor)
        fill(info->selectorParameter.specialColorID == plugIncolorServicesForegroundColor ? foreground_ : background_,
             true);
    return noErr;
}

OSErr PlugInHost::GetProperty(OSType signature, OSType key, int32_t, int32_t* simpleProperty, Handle*)
{
    if (signature != k8BIM)
        return paramErr;
    // Keys with a value write it through simpleProperty when one is given. The group ending with
    // 'titl' answers noErr without writing anything. Unknown keys give paramErr.
    int32_t value = 0;
    switch (key) {
    case PI_FOURCC('b', 'n', 'd', 'H'):
    case PI_FOURCC('b', 'n', 'd', 'V'): value = 0x000A000A; break;
    case PI_FOURCC('c', 'l', 'p', 'a'):
    case PI_FOURCC('t', 'g', 'p', 'a'):
    case PI_FOURCC('w', 'k', 'p', 'a'): value = -1; break;
    case PI_FOURCC('c', 'p', 'y', 'r'):
    case PI_FOURCC('n', 'u', 'p', 'a'):
    case PI_FOURCC('w', 't', 'c', 'h'):
    case PI_FOURCC('r', 'u', 'l', 'r'): value = 0; break;
    case PI_FOURCC('g', 'r', 'm', 'j'):
    case PI_FOURCC('r', 'o', 'r', 'H'):
    case PI_FOURCC('r', 'o', 'r', 'V'): value = 0x00100010; break;
    case PI_FOURCC('g', 'r', 'm', 'n'): value = 1; break;
    case PI_FOURCC('i', 'n', 't', 'p'): value = 1; break;
    // The mode is read from the filter record, so it is whatever the run put there.
    case PI_FOURCC('m', 'o', 'd', 'e'): value = record_.imageMode; break;
    case PI_FOURCC('n', 'u', 'c', 'h'):
        // The answer follows type_: 16 gives 3; 1, 2, 4 or 8 give 1; anything else gives 0.
        value = type_ == 16 ? 3 : (type_ == 1 || type_ == 2 || type_ == 4 || type_ == 8) ? 1 : 0;
        break;
    case PI_FOURCC('U', 'R', 'L', ' '):
    case PI_FOURCC('c', 'a', 'p', 't'):
    case PI_FOURCC('h', 'g', 'a', 'm'):
    case PI_FOURCC('i', 'c', 'l', 'r'):
    case PI_FOURCC('n', 'm', 'c', 'h'):
    case PI_FOURCC('n', 'm', 'p', 'a'):
    case PI_FOURCC('p', 'a', 't', 'h'):
    case PI_FOURCC('s', 's', 't', 'r'):
    case PI_FOURCC('t', 'i', 't', 'l'): return noErr;
    default: return paramErr;
    }
    if (simpleProperty)
        *simpleProperty = value;
    return noErr;
}
