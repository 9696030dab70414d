// A small host for the frame's tests that drives a module's entry the way
// the suite's hosts and the foreign ones do: a zeroed record filled like
// the editor's, the selector sequence of a run, rectangles delivered before
// every Continue and, when it has one, through advanceState (sampled by
// inputRate), and a record of what the module showed and asked for. What
// the module shows into a device context is drawn there too.
#pragma once

#include "blt/DeviceContext.h"
#include "filters/sdk/PIFilter.h"
#include "filters/sdk/PIHandles.h"
#include "platform/Module.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// One displayPixels call as the module made it: the size of its source rectangle, the map's
// version, whether a mask pointer was set (looked at only from version 1 on), and the samples
// copied out of the map.
struct ShownMap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t version = 0;
    bool hasMasks = false;
    std::vector<uint8_t> pixels; // rows of width x planes bytes
};

class ScriptedHost {
public:
    // What one host is like. Reset turns these into the record at the start of every run.
    struct Options {
        OSType hostSig = PI_HOST_SIG_EDITOR;
        bool hasAdvanceState = true;
        int32_t width = 40;
        int32_t height = 30;
        int16_t planes = 3;
        Rect filterRect{0, 0, 0, 0}; // empty: the whole picture
        int32_t maxSpace = 0;          // 0: three times the picture
        RGBColor background{0, 0, 0};  // components 0..255, as the editor gives them
        uint8_t foreColor[3] = {0, 0, 0};
    };

    // If the entry is not found, entry_ stays null and Loaded() is false. The picture starts with
    // a fixed pattern so that neighbouring bytes differ (byte 1 is 7, byte 97 is 168 after
    // truncation), and output starts as a copy of it.
    ScriptedHost(const std::string& modulePath, Options options, const char* entry = "ENTRYPOINT1")
        : options_(options)
    {
        module_.Load(modulePath);
        entry_ = module_.Entry<std::remove_pointer_t<PIFilterEntry>>(entry);
        input.resize(size_t(options.width) * size_t(options.height) * size_t(options.planes));
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = uint8_t(i * 7 + i / 97);
        output = input;
    }
    // Frees the parameters handle, which may be one the module allocated, since Call keeps
    // whatever the module leaves in the record.
    ~ScriptedHost() { FreeHostHandle(parameters); }

    bool Loaded() const { return entry_ != nullptr; }
    int32_t Width() const { return options_.width; }
    int32_t Height() const { return options_.height; }
    int32_t Planes() const { return options_.planes; }
    // Read from the record, so it is empty until the first Reset and set from then on.
    const Rect& FilterRect() const { return record.filterRect; }

    // A whole run; the first nonzero result, or 0.
    int16_t Run(bool askParameters)
    {
        // Each run starts from a fresh record and zeroed counters. The parameters handle survives
        // from the previous run.
        Reset();
        if (askParameters) {
            if (const int16_t r = Call(filterSelectorParameters))
                return r;
        }
        if (const int16_t r = Call(filterSelectorPrepare))
            return r;
        int16_t result = Call(filterSelectorStart);
        // Start's nonzero result skips the loop. Otherwise Continue is called as long as the
        // module names a nonempty input or output rectangle, with the rectangles delivered before
        // each call.
        while (result == 0 && (!Empty(record.inRect) || !Empty(record.outRect))) {
            if (++continues > 100000)
                return -1; // a module that never ends its run
            Deliver();
            result = Call(filterSelectorContinue);
        }
        // The last output rectangle has no later Deliver to write it back, so it is written back
        // here, before Finish.
        WriteBack();
        const int16_t finish = Call(filterSelectorFinish);
        // Finish runs even after an error, but the earlier error is the one reported.
        return result != 0 ? result : finish;
    }

    // A fresh record for the next calls; parameters are kept.
    void Reset()
    {
        record = FilterRecord{};
        // Point is vertical first, so height comes before width. Rects are top, left, bottom,
        // right, so the whole picture is {0, 0, height, width}.
        record.imageSize = Point{int16_t(options_.height), int16_t(options_.width)};
        record.planes = options_.planes;
        record.imageMode = options_.planes == 3 ? plugInModeRGBColor : plugInModeGrayScale;
        record.filterRect = Empty(options_.filterRect) ? Rect{0, 0, int16_t(options_.height), int16_t(options_.width)}
                                                       : options_.filterRect;
        record.background = options_.background;
        record.backColor[0] = 10;
        record.backColor[1] = 20;
        record.backColor[2] = 30;
        for (int k = 0; k < 3; ++k)
            record.foreColor[k] = options_.foreColor[k];
        // With the default 40 x 30 x 3 picture, this is 3 * 40 * 30 * 3 = 10800.
        record.maxSpace = options_.maxSpace ? options_.maxSpace : 3 * options_.width * options_.height * options_.planes;
        record.hostSig = options_.hostSig;
        // The callbacks are captureless lambdas, so they reach the host through active_. Abort
        // turns true once progressCalls reaches abortAtProgress; -1 never aborts.
        record.abortProc = [] { return uint8_t(Active()->abortAtProgress >= 0 &&
                                               Active()->progressCalls >= Active()->abortAtProgress); };
        record.progressProc = [](int32_t, int32_t) { ++Active()->progressCalls; };
        record.displayPixels = Display;
        // Without the option, advanceState stays null from the zeroed record, and the module gets
        // its rectangles only before each Continue.
        if (options_.hasAdvanceState)
            record.advanceState = [] { return Active()->AdvanceState(); };
        record.parameters = parameters;
        // Clearing the last areas makes the first Deliver of the run send both rectangles, even if
        // they equal the last run's.
        lastIn_ = lastOut_ = Area{};
        inBuffer_.clear();
        outBuffer_.clear();
        outPending_ = false;
        continues = advanceCalls = progressCalls = 0;
        badRequests = 0;
        largestInput = largestOutput = largestHeld = 0;
        rowSends.assign(size_t(options_.height), 0);
        inputPixels = 0;
    }

    // The result is preset to 12345, so a module that never writes it shows up in calls. The
    // parameters handle is copied in and back out, so one the module replaces is kept for later
    // calls.
    int16_t Call(int16_t selector)
    {
        active_ = this;
        int16_t result = 12345;
        record.parameters = parameters;
        entry_(selector, &record, &data, &result);
        parameters = record.parameters;
        calls.emplace_back(selector, result);
        return result;
    }

    int16_t CallAbout(AboutRecord* about)
    {
        active_ = this;
        int16_t result = 12345;
        // The about record is passed through the filter record's argument. This call is not logged
        // in calls, and the parameters handle is not synced.
        entry_(filterSelectorAbout, reinterpret_cast<FilterRecord*>(about), &data, &result);
        return result;
    }

    // The picture's pixel (x, y), plane k, before and after.
    uint8_t In(int32_t x, int32_t y, int32_t k) const { return input[Index(x, y, k)]; }
    uint8_t Out(int32_t x, int32_t y, int32_t k) const { return output[Index(x, y, k)]; }

    FilterRecord record{};
    Handle parameters = nullptr;
    intptr_t data = 0;
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;
    std::vector<std::pair<int16_t, int16_t>> calls;
    std::vector<ShownMap> shown;
    int32_t continues = 0;
    int32_t advanceCalls = 0;
    int32_t progressCalls = 0;
    int32_t abortAtProgress = -1;
    int32_t badRequests = 0;
    // The largest input rectangle delivered, in pixels of the request.
    int32_t largestInput = 0;
    int32_t largestOutput = 0;
    // The most bytes of input and output held at once while filtering.
    int32_t largestHeld = 0;
    // How many times each row of the picture was sent unsampled.
    std::vector<int32_t> rowSends;
    // The pixels of every input rectangle sent unsampled, summed.
    int64_t inputPixels = 0;
    int32_t MostRowSends() const { return rowSends.empty() ? 0 : *std::max_element(rowSends.begin(), rowSends.end()); }

private:
    // One delivered rectangle together with its sampling rate. Rects are compared bytewise, so
    // redelivery follows any change in either field.
    struct Area {
        Rect rect{0, 0, 0, 0};
        Fixed rate = 0;
        bool operator==(const Area& o) const
        {
            return std::memcmp(&rect, &o.rect, sizeof rect) == 0 && rate == o.rate;
        }
    };

    static ScriptedHost* Active() { return active_; }
    static bool Empty(const Rect& r) { return r.top >= r.bottom || r.left >= r.right; }
    size_t Index(int32_t x, int32_t y, int32_t k) const
    {
        return (size_t(y) * size_t(options_.width) + size_t(x)) * size_t(options_.planes) + size_t(k);
    }
    // The integer part of a 16.16 rate, at least 1: 0x30000 gives 3, while 0 and 0x8000 give 1.
    static int32_t Step(Fixed rate) { return rate >> 16 > 1 ? rate >> 16 : 1; }

    // Coordinates are in sampled space. With n = 2 and a height of 30, a bottom of 15 reaches row
    // 28 and passes; a bottom of 16 reaches row 30 and fails.
    bool Inside(const Rect& r, int32_t n) const
    {
        return r.top >= 0 && r.left >= 0 && n * (r.bottom - 1) < options_.height && n * (r.right - 1) < options_.width;
    }

    // Rows of a rectangle of a picture, sampled every n pixels.
    std::vector<uint8_t> Copy(const std::vector<uint8_t>& picture, const Rect& r, int32_t n) const
    {
        // Rows are rect-wide and packed, which matches the row bytes Deliver sets. Sample (x, y)
        // is read from picture pixel (n*x, n*y).
        std::vector<uint8_t> out;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                for (int32_t k = 0; k < options_.planes; ++k)
                    out.push_back(picture[Index(n * x, n * y, k)]);
        return out;
    }

    // Copies the module's output buffer into the picture once. Clearing the flag makes a second
    // call before the next delivery do nothing.
    void WriteBack()
    {
        if (!outPending_)
            return;
        outPending_ = false;
        const Rect& r = lastOut_.rect;
        size_t i = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                for (int32_t k = 0; k < options_.planes; ++k)
                    output[Index(x, y, k)] = outBuffer_[i++];
    }

    // Delivers the rectangles the record names, each only when it changed.
    void Deliver()
    {
        const Area in{record.inRect, record.inputRate};
        // The output rectangle is sampled by inputRate too, so a sampled output is a reduced copy
        // of the picture.
        const Area out{record.outRect, record.inputRate};
        // An unchanged rectangle keeps its buffer, so the module's writes from earlier calls stay.
        // On a change, the old buffer is written back before it is replaced.
        if (!(out == lastOut_)) {
            WriteBack();
            lastOut_ = out;
            // An empty or out-of-bounds request gets a null pointer. Only the out-of-bounds ones
            // count as bad.
            if (Empty(out.rect) || !Inside(out.rect, Step(out.rate))) {
                badRequests += !Empty(out.rect);
                outBuffer_.clear();
            } else {
                outBuffer_ = Copy(output, out.rect, Step(out.rate));
                largestOutput = std::max<int32_t>(largestOutput, (out.rect.bottom - out.rect.top) *
                                                                     (out.rect.right - out.rect.left));
                // A sampled output is a scratch copy, never written back.
                outPending_ = Step(out.rate) == 1;
            }
            record.outData = outBuffer_.empty() ? nullptr : outBuffer_.data();
            // Row bytes are set even for a null buffer, from the rectangle as asked.
            record.outRowBytes = (out.rect.right - out.rect.left) * options_.planes;
        }
        if (!(in == lastIn_)) {
            lastIn_ = in;
            if (Empty(in.rect) || !Inside(in.rect, Step(in.rate))) {
                badRequests += !Empty(in.rect);
                inBuffer_.clear();
            } else {
                inBuffer_ = Copy(input, in.rect, Step(in.rate));
                // Row counts and pixel sums track only full-resolution reads, so sampled preview
                // reads do not count as sends.
                if (Step(in.rate) == 1) {
                    for (int32_t y = in.rect.top; y < in.rect.bottom; ++y)
                        ++rowSends[size_t(y)];
                    inputPixels += int64_t{in.rect.bottom - in.rect.top} * (in.rect.right - in.rect.left);
                }
                largestInput = std::max<int32_t>(largestInput, (in.rect.bottom - in.rect.top) *
                                                                   (in.rect.right - in.rect.left));
            }
            record.inData = inBuffer_.empty() ? nullptr : inBuffer_.data();
            record.inRowBytes = (in.rect.right - in.rect.left) * options_.planes;
        }
        // Measured after every delivery at rate 1, so it covers both buffers as held together at
        // that moment.
        if (Step(in.rate) == 1)
            largestHeld = std::max<int32_t>(largestHeld, int32_t(inBuffer_.size() + outBuffer_.size()));
    }

    // The module asks for its rectangles now rather than at the next Continue. The same
    // only-when-changed rule applies.
    OSErr AdvanceState()
    {
        ++advanceCalls;
        Deliver();
        return noErr;
    }

    // Draws the shown pixels at the destination as a bottom-up 24-bit DIB.
    static void Draw(const ShownMap& shown, int32_t colBytes, int32_t dstRow, int32_t dstCol, DeviceContext& dc)
    {
        DibBits dib{shown.width, shown.height, nullptr};
        std::vector<uint8_t> bits(size_t(dib.RowBytes()) * size_t(shown.height));
        for (int32_t y = 0; y < shown.height; ++y)
            for (int32_t x = 0; x < shown.width; ++x) {
                const uint8_t* p = &shown.pixels[size_t((y * shown.width + x) * colBytes)];
                // The DIB is bottom-up, so picture row y goes to DIB row height-1-y, and samples
                // are stored in reversed order. A grey sample fills all three bytes.
                uint8_t* q = &bits[size_t(shown.height - 1 - y) * size_t(dib.RowBytes()) + size_t(x) * 3];
                const bool grey = colBytes < 3;
                q[0] = p[grey ? 0 : 2];
                q[1] = p[grey ? 0 : 1];
                q[2] = p[0];
            }
        dib.bits = bits.data();
        dc.SetDIBitsToDevice(dstCol, dstRow, shown.width, shown.height, 0, 0, dib);
    }

    static OSErr Display(const PSPixelMap* map, const VRect* src, int32_t dstRow, int32_t dstCol, void* context)
    {
        ShownMap shown;
        shown.version = map->version;
        shown.width = src->right - src->left;
        shown.height = src->bottom - src->top;
        if (map->version >= 1) {
            // When the version allows, the pointer at this offset past the map is read, and a
            // nonnull value marks masks as present.
            void* const* masks = reinterpret_cast<void* const*>(reinterpret_cast<const uint8_t*>(map) +
                                                                sizeof(PSPixelMap) + sizeof(void*));
            shown.hasMasks = *masks != nullptr;
        }
        const auto* base = static_cast<const uint8_t*>(map->baseAddr);
        for (int32_t y = src->top; y < src->bottom; ++y)
            for (int32_t x = src->left; x < src->right; ++x)
                for (int32_t k = 0; k < map->colBytes; ++k)
                    shown.pixels.push_back(base[y * map->rowBytes + x * map->colBytes + k * map->planeBytes]);
        // Drawing happens only when the module passes a device context and the rectangle is not
        // empty. The map is recorded either way.
        if (context && shown.width > 0 && shown.height > 0)
            Draw(shown, map->colBytes, dstRow, dstCol, *static_cast<DeviceContext*>(context));
        Active()->shown.push_back(std::move(shown));
        return noErr;
    }

    Options options_;
    platform::Module module_;
    PIFilterEntry entry_ = nullptr;
    Area lastIn_, lastOut_;
    std::vector<uint8_t> inBuffer_, outBuffer_;
    bool outPending_ = false;
    // The host of the latest Call or CallAbout. Every static callback reports to it.
    static inline ScriptedHost* active_ = nullptr;
};
