// What a document's evaluations show beside their progress window: each
// view of the document that is a work display follows the work under way.
#pragma once

#include "lang/ProcessControl.h"

#include <cstdint>

namespace fw {
class Document;
}

// A view that shows the work of its document's evaluations.
class CLdWorkDisplay {
public:
    virtual ~CLdWorkDisplay() = default;
    // A display of the work opens (true) or closes (false); displays of
    // nested work may open while one is open.
    virtual void ShowWork(bool shown) = 0;
    virtual void SetWorkText(const char* text) = 0;
    virtual void SetWorkDone(uint32_t done, uint32_t total) = 0;
};

// The control of an evaluation of document: the caller's control, whose
// progress displays the document's work displays follow.
class CLdViewsFollowingControl : public QnEvalControl {
public:
    CLdViewsFollowingControl(QnEvalControl& control, const fw::Document& document)
        : control_(control), document_(document)
    {
    }

    int TestAbort() const override { return control_.TestAbort(); }
    QnProgressIndicator* CreateProgressIndicator(int kind) override;
    void NoteStep(int cached) override { control_.NoteStep(cached); }

private:
    QnEvalControl& control_;
    const fw::Document& document_;
};
