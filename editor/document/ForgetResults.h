// What the history does with a state whose evaluated result it keeps no
// longer: the results cached in the state's expression (its own and those
// of the applications it was built from, the effect's answer, the mask)
// are forgotten, down to the previous state and to any result someone
// still holds (the current picture of this or another document, a result
// the history keeps); a picture loaded from a file is let go by the file's
// descriptor as well. The collector can then free the pictures, which a
// cache would otherwise keep for as long as memory lasts; undoing to the
// state computes them again (reads the file again). A state that stays in
// the history has its file's picture let go only when the descriptor can
// read it again as it was (from a private copy of the file, made while the
// file still holds what was read); else the picture stays.
#pragma once

#include "lang/Expr.h"

#include <vector>

// stop: the previous state's expression (may be null). Answers whether a
// result was forgotten.
bool LdForgetResults(const PpQnExpr& state, const PpQnExpr& stop);
// The same for states that leave together (a cleared history, a closed
// document), walked once: no stop but the results someone holds. The
// states of a closed document leave for good: nothing is kept to read
// their files again.
bool LdForgetResults(std::vector<PpQnExpr> states, bool forGood);
