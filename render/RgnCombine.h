// The one algorithm behind union, intersection, difference and exclusive
// or: both lists are walked down band by band at once. Where only one
// region has rows, its band is kept or dropped whole; where both have, the
// two rows of spans are merged left to right. Linear in the two lists and
// the result.
#pragma once

#include "render/Rect.h"

#include <span>

class QnBandWriter;

enum class QnRgnOp { Intersect, Union, Subtract, Xor };

// Writes the bands of a op b to out; a and b are lists in the region form.
void QnCombineBands(std::span<const QnRect> a, std::span<const QnRect> b, QnRgnOp op, QnBandWriter& out);
