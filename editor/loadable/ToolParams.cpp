/*
 * Registers the four parameter records for dynamic creation and defines the text record's copy and
 * assignment, which carry the text, the face and the first eight numbers.
 */
#include "editor/loadable/ToolParams.h"

#include <algorithm>

FW_IMPLEMENT_DYNCREATE(CBrushParams, fw::Object)
FW_IMPLEMENT_DYNCREATE(CFillParams, fw::Object)
FW_IMPLEMENT_DYNCREATE(CTextParams, fw::Object)
FW_IMPLEMENT_DYNCREATE(CFileParams, fw::Object)

CTextParams::CTextParams(const CTextParams& other) : fw::Object(), text(other.text), face(other.face)
{
    // kInts - 1 is 8, so ints[0] to ints[7] are copied.
    std::copy(other.ints, other.ints + kInts - 1, ints);
    ints[kInts - 1] = 0;
}

CTextParams& CTextParams::operator=(const CTextParams& other)
{
    if (this == &other)
        return *this;
    text = other.text;
    face = other.face;
    std::copy(other.ints, other.ints + kInts - 1, ints);
    return *this;
}
