// The render objects the colour converters make: each renders its source
// and converts the rows of plane 0; alpha comes from the source or is made.
// The conversion writes a new buffer, or converts in place through the
// buffer's writable rows, which first give it a private copy of a store it
// shares with a picture or another render: no converter ever writes into
// pixels someone else keeps.
#pragma once

#include "base/QnMemAlloc.h"
#include "base/QnMemPool.h"
#include "render/PixConverter.h"
#include "render/RenderObj.h"

#include <cstddef>
#include <cstdint>

// The pool that allocates the converting render objects of class T.
template <class T>
QnMemPool& QnConvPool()
{
    static QnMemPool pool(sizeof(T));
    return pool;
}

template <class T>
void* QnConvPoolAlloc()
{
    if (void* p = QnConvPool<T>().alloc())
        return p;
    qn_standard_new_handler(0);
}

// Gives the converting render object T its own pool.
#define QN_CONV_POOLED(T)                                                      \
public:                                                                        \
    static void* operator new(size_t) { return QnConvPoolAlloc<T>(); }         \
    static void operator delete(void* p) noexcept { QnConvPool<T>().free(p); } \
                                                                               \
private:

// Converts width pixels of one row; in and out may be the same row.
using QnConvertRowFn = void (*)(const uint8_t* in, uint8_t* out, int32_t width, const void* context);

// How a converter turns its rows: the bytes of a pixel it reads and writes
// (outBytes 0: it converts in place), the text its progress shows and the
// row function.
struct QnRowConversion {
    int32_t inBytes;
    int32_t outBytes;
    int textId;
    QnConvertRowFn fn;
};

// The one loop along a row. Step is a converter's work on one pixel:
//   static constexpr int32_t kInBytes, kOutBytes;  as QnRowConversion's
//   static constexpr int kTextId;
//   static void Pixel(const uint8_t* in, uint8_t* out, const void* context);
template <class Step>
void QnConvertRow(const uint8_t* in, uint8_t* out, int32_t width, const void* context)
{
    constexpr int32_t outStride = Step::kOutBytes ? Step::kOutBytes : Step::kInBytes;
    for (int32_t x = 0; x < width; ++x, in += Step::kInBytes, out += outStride)
        Step::Pixel(in, out, context);
}

template <class Step>
constexpr QnRowConversion QnRowsOf()
{
    return {Step::kInBytes, Step::kOutBytes, Step::kTextId, QnConvertRow<Step>};
}

class QnConvRenderObj : public QnRenderObj {
public:

    // Orders by class, then by source.
    int Compare(const PpQnFlVal& other) const override;

protected:
    QnConvRenderObj(QnRenderObj* source, QnPixConverter* toStd);

    void MarkFixedObjects(Visitor visit) override;
    QnRect GetRect_I(const QnXFormXY& xf) override { return source_->GetRect(xf); }
    PpQnPixConverter GetConverterToStd() override;

    PpQnPixBuf RenderSrc(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request, QnRect* got,
                         QnRenderProgress* progress, int rectOnly);
    // Plane 0 of the source (conversion.inBytes a pixel) converted row by
    // row, bottom row first: into a new buffer of conversion.outBytes a
    // pixel, or in place when that is 0. Shows conversion.textId and raises
    // "User abort" when the progress asks.
    PpQnPixBuf ConvertColour(const QnXFormXY& xf, const QnPoint& anchor, const QnRect& request, QnRect* got,
                             QnRenderProgress* progress, int rectOnly, const QnRowConversion& conversion,
                             const void* context = nullptr);
    // Planes other than 0 and 1 raise "Bad plane request" from stem.
    static void CheckPlane(int plane, const char* stem);
    // What the colour converters with alpha answer: plane 1 is the source's
    // alpha unchanged, plane 0 its colour through ConvertColour.
    PpQnPixBuf ConvertColourKeepAlpha(const char* stem, const QnXFormXY& xf, int plane, const QnPoint& anchor,
                                      const QnRect& request, QnRect* got, QnRenderProgress* progress, int rectOnly,
                                      const QnRowConversion& conversion, const void* context = nullptr);

    QnRenderObj* source_;
    QnPixConverter* toStd_;
};

// The converting render object of the converters with alpha whose pixels
// need nothing but Step (with its kStem, where its errors are raised).
template <class Step>
class QnKeepAlphaConvRender : public QnConvRenderObj {
    QN_CONV_POOLED(QnKeepAlphaConvRender)
    friend struct ::QnObjCreator;
    using QnConvRenderObj::QnConvRenderObj;

    PpQnPixBuf Render_I(const QnXFormXY& xf, int plane, const QnPoint& anchor, const QnRect& request, QnRect* got,
                        QnRenderProgress* progress, int rectOnly) override
    {
        return ConvertColourKeepAlpha(Step::kStem, xf, plane, anchor, request, got, progress, rectOnly,
                                      QnRowsOf<Step>());
    }
};

// A converting render object of class T over source.
template <class T>
PpQnRenderObj QnMakeConvRender(const PpQnRenderObj& source, const PpQnPixConverter& toStd)
{
    return PpQnRenderObj(QnCreate<T>(source.Get(), toStd.Get()));
}
