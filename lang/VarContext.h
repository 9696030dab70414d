// The compiler's variable scope: one descriptor for the variable of every
// lambda that encloses the point of compilation, and the innermost one.
#pragma once

#include "lang/Array.h"
#include "lang/CompVar.h"

#include <unordered_map>
#include <utility>

struct QnVarDsc {
    PpQnCompVar var;
    int32_t depth = 0; // 1 for the outermost lambda's variable
};

class QnVarContext : public QnArray_<QnVarDsc> {
public:
    QnVarContext() : QnArray_<QnVarDsc>(16) {}

    // Descriptors come and go through these (not through a reference from
    // Get), which keep the index of the variables in step.
    int32_t Add(const QnVarDsc& element) override;
    void Remove(int32_t index) override;
    void RemoveAll() override;

    // The depth of the first descriptor in slot order whose variable is v,
    // as a forward scan would find it but without the scan: a term nested
    // N lambdas deep looks up N variables in a scope of N. False when no
    // descriptor has v.
    bool FindDepth(const QnCompVar* v, int32_t& depth) const;
    // The lookups of FindDepth since the last call: the walk that compiles
    // in this scope adds them to the compiler's steps once, rather than a
    // shared count being bumped for every variable it meets.
    uint64_t TakeLookups() { return std::exchange(lookups_, 0); }

    QnVarDsc current; // the innermost lambda's; {null, 0} outside every lambda

private:
    struct Binding {
        int32_t first; // the slot of its first descriptor
        int32_t count; // how many descriptors have it (more than one only
                       // where a lambda binds a variable already in scope)
    };
    std::unordered_map<const QnCompVar*, Binding> bindings_;
    mutable uint64_t lookups_ = 0;
};
