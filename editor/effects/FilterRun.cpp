/*
 * Runs a filter module over a picture through a callback record. Execute takes the run lock and
 * the instance's lock, loads the instance and makes a RunState that the callbacks reach through
 * gRun. It fills the FilterRecord, then calls the module's entry with the current selector and
 * advances the selector after each call: Parameters, then Prepare, Start and Continue. From Start
 * on, each advance fetches the rectangles the module asks for into the input and output buffers.
 * Before the output buffer is refetched, its contents are committed into the destination where the
 * mask is set. The run ends when the module asks for two empty rectangles; the last output is then
 * committed, Finish is sent, and the result wraps the destination with the rectangle that changed.
 */
#include "editor/effects/FilterRun.h"

#include "base/QnExcept.h"
#include "base/QnPhysicalMemory.h"
#include "blt/DeviceContext.h"
#include "blt/DibBits.h"
#include "editor/builtins/FlRectPict.h"
#include "editor/effects/EffectStrings.h"
#include "editor/effects/HugeBuffer.h"
#include "editor/effects/PlugInInstance.h"
#include "editor/operations/UserAbortExcept.h"
#include "lang/ProcessControl.h"
#include "render/FillRenderObj.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kFile = "PlugInInstance";

// A module asks to stop by making both its input and output rectangles empty in this sense, with
// no width or no height.
bool Empty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Compares all four edges; used to tell whether a requested rectangle is the one a buffer already
// holds.
bool SameRect(const QnRect& a, const QnRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A buffer the module reads or writes: only grows during a run. Its bytes
// start undefined: every fetch writes all of the rectangle it holds.
struct FilterBuffer {
    HugeBuffer bytes;
    // Picture coordinates of the pixels the bytes hold, so that a repeated request for the same
    // rectangle and planes needs no new fetch.
    QnRect rect{};
    // The module planes held; each pixel takes hi - lo + 1 bytes in the buffer.
    int16_t lo = 0;
    int16_t hi = 0;
};

// The mask is read a band of tile rows at a time.
constexpr int32_t kBandRows = QnPicture::kTile;

// The state of the run under way; one for the process.
struct RunState {
    // The record handed to the module; its inData and outData point into the input and output
    // buffers below.
    FilterRecord record{};
    int16_t selector = 0;
    // Set once Start has been sent; Finish is sent on an error or abort only after that.
    bool started = false;
    // Holds the last answer from the progress indicator's abort test; Execute checks it after each
    // entry call.
    bool abort = false;
    QnProgressIndicator* progress = nullptr;
    // The indicator is shown at the module's first progress report, so a run that reports none
    // never shows it.
    bool progressHidden = true;
    // Only read, by fetches of the input rectangle.
    PpQnPicture source;
    // Receives each commit and becomes the result; output fetches read from it, so the module sees
    // what it has already written.
    PpQnPicture destination;
    // The mask, read one byte a pixel: made once for the run, since a module
    // that paints many small prints commits once for each, and every fill
    // object made on the way would wait for a collection meanwhile.
    PpQnFillRenderObj maskBytes;
    // Added to module rectangles to give picture coordinates; SetUpFilterRecord sets it to the
    // picture's own rectangle, whose left and top are zero.
    QnRect origin{};
    // Grey pictures have one byte a pixel and one plane; colour pictures have three.
    bool grey = false;
    FilterBuffer input;
    FilterBuffer output;
    // The bounding box of every span written by commits; it stays empty when no byte changed.
    QnRect changed{};
    // Its address goes to the module as platformData.
    void* window = nullptr;
};

// Held through all of Execute; it is recursive, and gRun is saved and restored, so a run may start
// inside another on the same thread, while runs on other threads wait.
std::recursive_mutex gFilterRunLock;
// Null outside a run; the callbacks then do nothing, answer 0, or report memFullErr.
RunState* gRun = nullptr;

// Byte of the picture's pixel that holds module plane p: modules see red,
// green, blue; a colour picture keeps blue, green, red.
int PixelByte(int p, bool grey)
{
    // For example, colour plane 0 (red) is byte 2 and plane 2 (blue) is byte 0; grey always uses
    // byte 0.
    return grey ? 0 : 2 - p;
}

QnRect Offset(const Rect& r, const QnRect& origin)
{
    return QnRect{r.left + origin.left, r.top + origin.top, r.right + origin.left, r.bottom + origin.top};
}

// Fills buffer with rect of picture, planes lo..hi, module pixel x showing
// picture pixel x * rate; pixels outside the picture are zero.
OSErr FetchFilterRect(const PpQnPicture& picture, const QnRect& rect, FilterBuffer& buffer, int16_t lo, int16_t hi,
                      Fixed rate, void*& data, int32_t& rowBytes)
{
    // An empty request returns without touching the buffer or data, so the module keeps its last
    // pointer.
    if (rect.IsEmpty())
        return noErr;
    const RunState& run = *gRun;
    // Planes must lie within the picture's: only 0 for grey, and 0 to 2 for colour.
    if (lo < 0 || hi < lo || hi >= (run.grey ? 1 : 3))
        return filterBadParameters;
    // The buffer holds k bytes a pixel; for example, a rectangle 100 wide with planes 0 to 2 has
    // 300-byte rows.
    const int k = hi - lo + 1;
    const int64_t row = int64_t(rect.Width()) * k;
    const int64_t size = row * rect.Height();
    // Sizes beyond INT32_MAX are refused with memFullErr, because the module gets rowBytes as an
    // int32_t.
    if (size > INT32_MAX)
        return memFullErr;
    // Reallocates only when the buffer is too small; old bytes need not survive, since each fetch
    // writes the whole rectangle.
    if (buffer.bytes.capacity() < size) {
        buffer.bytes = HugeBuffer::New(size);
        if (!buffer.bytes)
            return memFullErr;
    }
    // A rate of zero or less is taken as one to one.
    if (rate <= 0)
        rate = PI_FIXED_ONE;
    const int bpp = run.grey ? 1 : 3;
    // rate is 16.16 fixed point; at rate 2 << 16, module pixel 7 shows picture pixel 14.
    const auto scale = [rate](int32_t v) { return int32_t((int64_t(v) * rate) >> 16); };
    // The picture pixels the rectangle shows, within the picture.
    const QnRect wanted{scale(rect.left), scale(rect.top), std::max(scale(rect.right), scale(rect.left) + 1),
                        std::max(scale(rect.bottom), scale(rect.top) + 1)};
    // Only this clipped part is read from the picture.
    const QnRect seen = QnIntersectRect(wanted, QnRect{0, 0, picture->GetWidth(), picture->GetHeight()});
    // The buffer is cleared first only when part of the wanted area lies outside the picture, so
    // those pixels read as zero.
    if (!SameRect(seen, wanted))
        std::memset(buffer.bytes.get(), 0, size_t(size));
    // A colour picture keeps blue, green, red; a module's pixel is red first.
    const bool swap = !run.grey && lo == 0 && hi == 2;
    // Rows go straight into the buffer only at one to one, with all of the picture's planes and no
    // columns clipped; otherwise each row is read into line and picked out pixel by pixel.
    const bool direct = rate == PI_FIXED_ONE && k == bpp && rect.left == seen.left && rect.right == seen.right;
    std::vector<uint8_t> line(direct ? 0 : size_t(seen.Width()) * bpp);
    // When nothing of the picture is seen, the loop does not run and the buffer stays zero.
    for (int32_t y = rect.top; y < rect.bottom && !seen.IsEmpty(); ++y) {
        const int32_t sy = scale(y);
        // Module rows that map outside the picture stay zero.
        if (sy < seen.top || sy >= seen.bottom)
            continue;
        uint8_t* out = buffer.bytes.get() + (y - rect.top) * row;
        if (direct) {
            // Whole lines of the picture's own form: read into place.
            picture->ReadFromRow(0, sy, QnRange{seen.left, seen.right}, out);
            // The picture hands out blue, green, red; swapping bytes 0 and 2 of each pixel gives
            // the module's red-first order.
            if (swap)
                for (int32_t x = 0; x < rect.Width(); ++x, out += 3)
                    std::swap(out[0], out[2]);
            continue;
        }
        picture->ReadFromRow(0, sy, QnRange{seen.left, seen.right}, line.data());
        for (int32_t x = rect.left; x < rect.right; ++x, out += k) {
            const int32_t sx = scale(x);
            if (sx < seen.left || sx >= seen.right)
                continue;
            const uint8_t* pixel = line.data() + (sx - seen.left) * bpp;
            // Module plane p lands at offset p - lo, so a request for planes 1 to 2 gives two
            // bytes a pixel, green then blue.
            for (int p = lo; p <= hi; ++p)
                out[p - lo] = pixel[PixelByte(p, run.grey)];
        }
    }
    // Recorded so that FillFilterBuffers can tell the next request apart from this one.
    buffer.rect = rect;
    buffer.lo = lo;
    buffer.hi = hi;
    data = buffer.bytes.get();
    rowBytes = int32_t(row);
    return noErr;
}

// The columns from the first to the last pixel of a row whose bytes differ
// between before and after (left and right only; empty when none does).
QnRect DifferingSpan(const uint8_t* before, const uint8_t* after, int32_t width, int bpp)
{
    // Scans from the left for the first differing pixel, then from the right; the right scan needs
    // no bound, because pixel first is known to differ. For example, with width 5 and pixels 1 and
    // 3 differing, the result spans columns 1 to 4.
    int32_t first = 0;
    while (first < width && std::memcmp(before + first * bpp, after + first * bpp, size_t(bpp)) == 0)
        ++first;
    if (first == width)
        return QnRect{};
    int32_t last = width - 1;
    while (std::memcmp(before + last * bpp, after + last * bpp, size_t(bpp)) == 0)
        --last;
    return QnRect{first, 0, last + 1, 1};
}

// Writes the output buffer into the destination, inside the filter
// rectangle and where the mask is set. The run's changed rectangle grows by
// the pixels whose bytes differ from what they were, so that a run that
// gives every pixel back as it was changes nothing.
void CommitFilterOutput()
{
    RunState& run = *gRun;
    const FilterBuffer& out = run.output;
    // The committed area is the output rectangle, clipped to the filter rectangle and to the
    // destination.
    QnRect c = QnIntersectRect(out.rect, Offset(run.record.filterRect, run.origin));
    c = QnIntersectRect(c, QnRect{0, 0, run.destination->GetWidth(), run.destination->GetHeight()});
    // Nothing is written if no output buffer was ever fetched.
    if (c.IsEmpty() || !out.bytes)
        return;
    const int bpp = run.grey ? 1 : 3;
    const int k = out.hi - out.lo + 1;
    const int64_t row = int64_t(out.rect.Width()) * k;
    QnRect changed{};
    std::vector<uint8_t> before(size_t(c.Width()) * bpp), after(before.size());
    // The mask is rendered band by band into one byte a pixel, nonzero where it is set, so a large
    // selection is never rendered whole.
    for (int32_t top = c.top; top < c.bottom; top += kBandRows) {
        const QnRect band{c.left, top, c.right, std::min(top + kBandRows, c.bottom)};
        const PpQnPixBuf selection = run.maskBytes->RenderRect(QnXFormXY(), 0, band, nullptr);
        for (int32_t y = band.top; y < band.bottom; ++y) {
            // Each row is read first, so pixels outside the mask, and planes the module was not
            // given, keep their values.
            run.destination->ReadFromRow(0, y, QnRange{c.left, c.right}, before.data());
            std::memcpy(after.data(), before.data(), before.size());
            const uint8_t* chosen = selection->CRow(y - band.top);
            // Points at column c.left of row y within the output buffer's own layout.
            const uint8_t* buffer = out.bytes.get() + (y - out.rect.top) * row + (c.left - out.rect.left) * k;
            if (!run.grey && k == 3) {
                // All three planes of a colour picture: red first to blue first.
                for (int32_t x = 0; x < c.Width(); ++x)
                    if (chosen[x]) {
                        after[3 * x] = buffer[3 * x + 2];
                        after[3 * x + 1] = buffer[3 * x + 1];
                        after[3 * x + 2] = buffer[3 * x];
                    }
            } else {
                // Only some planes, or a grey picture: each module byte goes back to its picture
                // byte.
                for (int32_t x = 0; x < c.Width(); ++x)
                    if (chosen[x])
                        for (int p = out.lo; p <= out.hi; ++p)
                            after[x * bpp + PixelByte(p, run.grey)] = buffer[x * k + p - out.lo];
            }
            // Only the pixels that differ are written: lines the module gave
            // back unchanged keep sharing their tiles with the source.
            const QnRect differing = DifferingSpan(before.data(), after.data(), c.Width(), bpp);
            if (differing.IsEmpty())
                continue;
            run.destination->WriteToRow(0, y, QnRange{c.left + differing.left, c.left + differing.right},
                                        after.data() + differing.left * bpp);
            // The written span, in picture coordinates, grows this commit's box.
            changed = QnExtendBox(changed, QnRect{c.left + differing.left, y, c.left + differing.right, y + 1});
        }
    }
    run.changed = QnExtendBox(run.changed, changed);
}

// Refetches a buffer only when its rectangle or planes changed. Input comes from the source at the
// module's rate; output comes from the destination one to one.
OSErr FillFilterBuffers()
{
    RunState& run = *gRun;
    FilterRecord& r = run.record;
    // Both rectangles empty means the module is done; nothing is fetched.
    if (Empty(r.inRect) && Empty(r.outRect))
        return noErr;
    const QnRect in = Offset(r.inRect, run.origin);
    if (!SameRect(in, run.input.rect) || r.inLoPlane != run.input.lo || r.inHiPlane != run.input.hi) {
        if (OSErr e = FetchFilterRect(run.source, in, run.input, r.inLoPlane, r.inHiPlane, r.inputRate, r.inData,
                                      r.inRowBytes))
            return e;
    }
    const QnRect out = Offset(r.outRect, run.origin);
    if (!SameRect(out, run.output.rect) || r.outLoPlane != run.output.lo || r.outHiPlane != run.output.hi) {
        if (OSErr e = FetchFilterRect(run.destination, out, run.output, r.outLoPlane, r.outHiPlane, PI_FIXED_ONE,
                                      r.outData, r.outRowBytes))
            return e;
    }
    return noErr;
}

// Moves the selector on by one step and does the work each step needs. It is called by Execute
// after each entry call and also by the module through advanceState.
OSErr AdvanceFilterSelector()
{
    RunState& run = *gRun;
    FilterRecord& r = run.record;
    switch (run.selector) {
    case filterSelectorParameters: run.selector = filterSelectorPrepare; return noErr;
    case filterSelectorPrepare: run.selector = filterSelectorStart; return noErr;
    case filterSelectorStart:
        run.started = true;
        run.selector = filterSelectorContinue;
        return FillFilterBuffers();
    case filterSelectorContinue: {
        const QnRect out = Offset(r.outRect, run.origin);
        // When the module moves its output rectangle or planes, the old output is written first;
        // if they stay the same, the buffer and the module's edits in it are kept until the final
        // commit.
        if (!SameRect(out, run.output.rect) || r.outLoPlane != run.output.lo || r.outHiPlane != run.output.hi)
            CommitFilterOutput();
        return FillFilterBuffers();
    }
    // Selectors such as Finish need no step.
    default: return noErr;
    }
}

// ---- Callbacks: never throw into the module.

uint8_t HostTestAbort()
{
    // Answers 1 while the indicator reports an abort; Execute raises the user abort once the entry
    // call returns.
    if (!gRun)
        return 0;
    if (gRun->progress)
        gRun->abort = gRun->progress->TestAbort() != 0;
    return gRun->abort ? 1 : 0;
}

void HostUpdateProgress(int32_t done, int32_t total)
{
    // Without a run or an indicator, progress reports are ignored; negative counts are taken as
    // zero.
    if (!gRun || !gRun->progress)
        return;
    // Exceptions end here, since the module's code cannot receive them.
    try {
        if (gRun->progressHidden) {
            gRun->progressHidden = false;
            gRun->progress->Show(1);
            gRun->progress->SetText(EffectString(IDS_PROCESSING).c_str());
        }
        gRun->progress->SetProgress(uint32_t(std::max(done, 0)), uint32_t(std::max(total, 0)));
    } catch (...) {
    }
}

// Calls to the host procedure are accepted and ignored.
void HostProcStub(int16_t, int32_t*) {}

OSErr HostAdvanceState()
{
    // A module that calls this outside a run gets memFullErr.
    if (!gRun)
        return memFullErr;
    try {
        // An exception thrown while fetching or committing reaches the module as memFullErr.
        return AdvanceFilterSelector();
    } catch (...) {
        return memFullErr;
    }
}

// Draws the module's preview pixels onto the device context it passes.
OSErr HostDisplayPixels(const PSPixelMap* source, const VRect*, int32_t dstRow, int32_t dstCol, void* context)
{
    // A missing or unsupported pixel map is skipped without an error.
    if (!source || !source->baseAddr || !context)
        return noErr;
    if (source->imageMode != plugInModeGrayScale && source->imageMode != plugInModeRGBColor)
        return noErr;
    const int32_t w = source->bounds.right - source->bounds.left, h = source->bounds.bottom - source->bounds.top;
    if (w <= 0 || h <= 0)
        return noErr;
    try {
        DibBits dib;
        dib.width = w;
        dib.height = h;
        // Each DIB row is padded to RowBytes; row r of the source goes to row h - 1 - r, because
        // the DIB is stored bottom-up.
        std::vector<uint8_t> bits(size_t(dib.RowBytes()) * size_t(h));
        const auto* base = static_cast<const uint8_t*>(source->baseAddr);
        for (int32_t r = 0; r < h; ++r) {
            uint8_t* to = bits.data() + size_t(h - 1 - r) * size_t(dib.RowBytes());
            const uint8_t* from = base + int64_t(r) * source->rowBytes;
            // colBytes steps from pixel to pixel, and planeBytes from plane to plane.
            for (int32_t x = 0; x < w; ++x, to += 3, from += source->colBytes) {
                if (source->imageMode == plugInModeGrayScale) {
                    to[0] = to[1] = to[2] = from[0];
                } else {
                    // Planes come red first; the DIB keeps blue first.
                    to[2] = from[0];
                    to[1] = from[source->planeBytes];
                    to[0] = from[2 * source->planeBytes];
                }
            }
        }
        dib.bits = bits.data();
        static_cast<DeviceContext*>(context)->SetDIBitsToDevice(dstCol, dstRow, w, h, 0, 0, dib);
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (...) {
    }
    return noErr;
}

// The word holds red in its low byte, then green, then blue. A grey picture gets their mean, for
// example (30 + 60 + 90) / 3 = 60, in plane 0.
void FillColour(FilterColor& colour, RGBColor& wide, uint32_t word, bool grey)
{
    const uint8_t red = uint8_t(word), green = uint8_t(word >> 8), blue = uint8_t(word >> 16);
    wide = RGBColor{red, green, blue};
    if (grey) {
        colour[0] = uint8_t((red + green + blue) / 3);
        colour[1] = colour[2] = 0;
    } else {
        colour[0] = red;
        colour[1] = green;
        colour[2] = blue;
    }
    colour[3] = 0;
}

void SetUpFilterRecord(RunState& run, PlugInInstance& instance, const PpQnPicture& picture, const PpQnRenderObj& mask,
                       uint32_t foreground, uint32_t background, QnEvalControl* control)
{
    // An indicator exists only when a control is given; it starts hidden.
    if (control) {
        run.progress = control->CreateProgressIndicator(0);
        run.progressHidden = true;
    }
    const QnRect p{0, 0, picture->GetWidth(), picture->GetHeight()};
    // The selection's bounding box, clipped to the picture; when empty it becomes all zeros, so
    // filterRect is empty too.
    QnRect s = QnIntersectRect(mask->GetRect(QnXFormXY()), p);
    if (s.IsEmpty())
        s = QnRect{0, 0, 0, 0};
    run.origin = p;
    run.grey = picture->Type() != WA_RGB24;
    const int16_t planes = run.grey ? 1 : 3;
    FilterRecord& r = run.record;
    // Zeroed first, so every field not set below is 0 or null.
    std::memset(&r, 0, sizeof r);
    r.abortProc = HostTestAbort;
    r.progressProc = HostUpdateProgress;
    r.hostProc = HostProcStub;
    r.displayPixels = HostDisplayPixels;
    r.advanceState = HostAdvanceState;
    r.hostSig = PI_HOST_SIG_EDITOR;
    r.platformData = &run.window;
    // Point takes the vertical value first, so height comes before width; Rect below likewise runs
    // top, left, bottom, right.
    r.imageSize = Point{int16_t(p.Height()), int16_t(p.Width())};
    r.planes = planes;
    r.imageMode = run.grey ? plugInModeGrayScale : plugInModeRGBColor;
    r.imageHRes = r.imageVRes = 300 * PI_FIXED_ONE;
    r.filterRect = Rect{int16_t(s.top - p.top), int16_t(s.left - p.left), int16_t(s.bottom - p.top),
                        int16_t(s.right - p.left)};
    FillColour(r.backColor, r.background, background, run.grey);
    FillColour(r.foreColor, r.foreground, foreground, run.grey);
    r.parameters = instance.Parameters();
    // The selection size in bytes is its pixel count times the planes.
    r.maxSpace = FilterRun::MaxSpace(int64_t(s.Width()) * s.Height() * planes);
    r.samplingSupport = 2;
    // Instances that ask for parameters start at Parameters; the others skip to Prepare.
    run.selector = instance.AsksParameters() ? filterSelectorParameters : filterSelectorPrepare;
    run.source = picture;
    run.destination = PpQnPicture(picture, 1);
    static const QnFillRenderObj::PlaneFmt kMaskFormat{1, 1, 1};
    // The mask as one byte a pixel, made once and read by every commit.
    run.maskBytes = PpQnFillRenderObj(mask, 1, &kMaskFormat);
    run.changed = QnRect{};
}

// Runs on both the normal and the throwing path of Execute: it drops pictures and buffers, hides
// and deletes the indicator, and unloads the instance.
void FinishFilterRun(RunState& run, PlugInInstance& instance)
{
    run.source = PpQnPicture();
    run.destination = PpQnPicture();
    run.maskBytes = PpQnFillRenderObj();
    run.input = FilterBuffer{};
    run.output = FilterBuffer{};
    // The instance gets back the parameters the module left in the record.
    instance.EndRun(run.record.parameters);
    if (run.progress) {
        if (!run.progressHidden)
            run.progress->Show(0);
        run.progress->qn_delete();
        run.progress = nullptr;
    }
    instance.Unload();
}

} // namespace

PpQnExpr FilterRun::Execute(PlugInInstance& instance, const PpQnPicture& picture, const PpQnRenderObj& mask,
                            uint32_t foreground, uint32_t background, QnEvalControl* control)
{
    // The run lock is taken before the instance's lock.
    std::lock_guard runLock(gFilterRunLock);
    std::lock_guard instanceLock(instance.lock_);
    instance.Load();
    RunState run;
    // The outer run is saved; Restore's destructor puts it back on every exit, including a throw.
    RunState* const outer = gRun;
    gRun = &run;
    struct Restore {
        RunState* outer;
        ~Restore() { gRun = outer; }
    } restore{outer};
    PpQnExpr result;
    try {
        // Modules see colour or grey planes, read straight from the picture.
        if (picture->Type() != WA_RGB24 && picture->Type() != WA_GRAY)
            QnExcept(EffectString(IDS_ERROR_DURING_PROCESSING).c_str(), kFile, __LINE__).raise();
        SetUpFilterRecord(run, instance, picture, mask, foreground, background, control);
        const PIFilterEntry entry = instance.entry1_;
        for (;;) {
            int16_t answer = noErr;
            // The module answers through answer; a call may also advance the state itself through
            // advanceState.
            entry(run.selector, &run.record, instance.dataWord_, &answer);
            // Any error other than a cancel sends Finish, but only after Start, and then raises a
            // processing error.
            if (answer != noErr && answer != userCanceledErr) {
                if (run.started)
                    entry(filterSelectorFinish, &run.record, instance.dataWord_, &answer);
                QnExcept(EffectString(IDS_ERROR_DURING_PROCESSING).c_str(), kFile, __LINE__).raise();
            }
            // A cancel from the module or an abort from the indicator ends the run as a user
            // abort.
            if (run.abort || answer == userCanceledErr) {
                if (run.started)
                    entry(filterSelectorFinish, &run.record, instance.dataWord_, &answer);
                UserAbortExcept(kFile, __LINE__).raise();
            }
            // Only at Start or Continue do two empty rectangles mean the module has finished.
            if ((run.selector == filterSelectorStart || run.selector == filterSelectorContinue) &&
                Empty(run.record.inRect) && Empty(run.record.outRect))
                break;
            // memFullErr becomes std::bad_alloc; any other failure sends Finish when started and
            // raises a processing error.
            if (OSErr e = AdvanceFilterSelector()) {
                if (e == memFullErr)
                    throw std::bad_alloc();
                if (run.started)
                    entry(filterSelectorFinish, &run.record, instance.dataWord_, &answer);
                QnExcept(EffectString(IDS_ERROR_DURING_PROCESSING).c_str(), kFile, __LINE__).raise();
            }
        }
        // The last output buffer is not committed by any advance, so it is written here.
        CommitFilterOutput();
        int16_t finish = noErr;
        entry(filterSelectorFinish, &run.record, instance.dataWord_, &finish);
        // The result carries the destination and the rectangle of the pixels that actually
        // changed.
        result = PpQnExpr(PpQnFlVal(MakeFlRectPict(run.destination, &run.changed)));
    } catch (...) {
        // Cleanup happens before the exception goes on to the caller.
        FinishFilterRun(run, instance);
        throw;
    }
    FinishFilterRun(run, instance);
    return result;
}

// The result is the spare memory, capped at INT32_MAX, but never less than three times the
// selection bytes; for example, 100 MB spare with a 50 MB selection gives 150 MB.
int32_t FilterRun::MaxSpace(int64_t selectionBytes)
{
    // A module may take all it is told: it is told what is free less the
    // reserve the program lives on.
    const int64_t spare = int64_t(std::min<uint64_t>(QnGetPhysicalMemoryToSpare64(), INT32_MAX));
    return int32_t(std::min<int64_t>(std::max(spare, 3 * selectionBytes), INT32_MAX));
}
