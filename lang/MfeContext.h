// The maximal free expressions of the lambda being compiled: subterms of
// its body that hold variables of enclosing lambdas but not its own. Each
// becomes a leading parameter of the lambda's combinator, in the order of
// their levels and, within a level, of their slots.
#pragma once

#include "lang/Array.h"
#include "lang/CompVar.h"

#include <functional>
#include <memory>
#include <unordered_map>

struct QnMfeDsc {
    PpQnComp term;    // the rewritten subterm
    PpQnCompVar var;  // what stands for it inside the body
    int32_t level = 0;
};

// A lambda holds a few free expressions as a rule, and is then searched
// slot by slot; one that holds more (the innermost of N nested lambdas that
// each use every variable around them holds N) is searched through indexes
// of the terms' shapes and of the variables' positions, made when first
// needed and kept in step by Add and Remove.
class QnMfeArray : public QnArray_<QnMfeDsc> {
public:
    QnMfeArray() : QnArray_<QnMfeDsc>(16) {}

    int32_t Add(const QnMfeDsc& element) override;
    void Remove(int32_t index) override;
    void RemoveAll() override;

    // The slot of the first descriptor in slot order whose term has shape
    // (QnComp::Shape) and is equal by equal; 0 when none.
    int32_t FindTerm(uint64_t shape, const std::function<bool(const PpQnComp&)>& equal);
    // The position, counted in used slots from 0, of the first descriptor
    // whose variable is v; -1 when none.
    int32_t Position(const QnCompVar* v) const;

private:
    static constexpr int32_t kSearched = 8;

    struct Indexes {
        std::unordered_multimap<uint64_t, int32_t> terms;         // shape -> slot, every descriptor
        std::unordered_map<const QnCompVar*, int32_t> positions; // made again after a change
    };
    // The indexes, made when an array past kSearched is first searched;
    // null before, so that a lambda of few free expressions (most are)
    // pays a pointer for them.
    Indexes* Indexed() const;

    mutable std::unique_ptr<Indexes> indexes_;
};

class QnMfeContext {
public:
    explicit QnMfeContext(QnMfeArray& mfes) : mfes_(&mfes) {}

    // The variable of term: the one recorded for an equal term (whose level
    // stays), else a new variable recorded with term and level.
    PpQnCompVar AddMfe(const PpQnComp& term, int level) const;
    QnMfeArray& Array() const { return *mfes_; }

private:
    QnMfeArray* mfes_;
};
