/*
 * CLdViewsFollowingControl passes aborts and steps straight to the caller's control and wraps each
 * progress indicator it creates in a FollowedIndicator. The wrapper forwards every call to the
 * caller's indicator and repeats it to each view of the document that is a CLdWorkDisplay. It owns
 * the inner indicator and releases it with qn_delete when it is destroyed.
 */
#include "editor/document/WorkDisplay.h"

#include "framework/Document.h"
#include "framework/View.h"

namespace {

// The caller's progress display, and the document's work displays beside
// it. The views are looked up at every call: the progress window lets
// events through, and a view may close meanwhile.
class FollowedIndicator : public QnProgressIndicator {
public:
    FollowedIndicator(QnProgressIndicator* own, const fw::Document& document) : own_(own), document_(document) {}
    ~FollowedIndicator() override
    {
        // Displays still open when the indicator goes are closed here.
        Show(0);
        if (own_)
            own_->qn_delete();
    }
    FollowedIndicator(const FollowedIndicator&) = delete;
    FollowedIndicator& operator=(const FollowedIndicator&) = delete;

    int TestAbort() const override { return own_ ? own_->TestAbort() : 0; }
    int Show(int on) override
    {
        // The previous state comes from the caller's indicator when there is one, otherwise from
        // the wrapper's own flag.
        const int was = own_ ? own_->Show(on) : int(shown_);
        // Displays hear only changes: Show(1) twice opens them once, and Show(0) when nothing is
        // shown tells them nothing.
        if (bool(on) != shown_) {
            shown_ = on != 0;
            ForEachDisplay([&](CLdWorkDisplay& d) { d.ShowWork(shown_); });
        }
        return was;
    }
    void SetText(const char* text) override
    {
        if (own_)
            own_->SetText(text);
        ForEachDisplay([&](CLdWorkDisplay& d) { d.SetWorkText(text); });
    }
    void SetProgress(uint32_t done, uint32_t total) override
    {
        if (own_)
            own_->SetProgress(done, total);
        ForEachDisplay([&](CLdWorkDisplay& d) { d.SetWorkDone(done, total); });
    }
    void qn_delete() override { delete this; }

private:
    template <class Call>
    void ForEachDisplay(const Call& call) const
    {
        // The views are copied first, so the loop stays valid if a call changes the document's
        // view list.
        for (fw::View* view : std::vector<fw::View*>(document_.GetViews()))
            if (auto* display = dynamic_cast<CLdWorkDisplay*>(view))
                call(*display);
    }

    QnProgressIndicator* own_;
    const fw::Document& document_;
    bool shown_ = false;
};

}  // namespace

QnProgressIndicator* CLdViewsFollowingControl::CreateProgressIndicator(int kind)
{
    // The caller's indicator may be null; the wrapper then never reports an abort and still drives
    // the displays.
    return new FollowedIndicator(control_.CreateProgressIndicator(kind), document_);
}
