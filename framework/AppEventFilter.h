// An event filter on the whole application, as an object of its own that its
// owner holds: while it is on, every event of the program goes to the owner's
// handler first. A QObject that filters for itself stays on the
// application's list until QObject's own destructor, and is called meanwhile
// with its own members already gone. This filter is whole while it is on:
// its owner stops it, or holds it as its last member, so that it is off
// before anything of the owner goes. (Qt skips a filter that is gone or was
// taken off, also in a nested event loop.)
#pragma once

#include <QObject>
#include <functional>

namespace fw {

class AppEventFilter final : public QObject {
public:
    // receiver and event as Qt hands them to a filter; true consumes the
    // event.
    using Handler = std::function<bool(QObject* receiver, QEvent* event)>;

    // Made off.
    explicit AppEventFilter(Handler handler);
    ~AppEventFilter() override;
    AppEventFilter(const AppEventFilter&) = delete;
    AppEventFilter& operator=(const AppEventFilter&) = delete;

    // On, in front of the filters before it (again while on: nothing
    // changes). Without the Qt application, or off the GUI thread, it stays
    // off.
    void Start();
    // Off: the handler is not called again until the next Start. The handler
    // may stop its own filter.
    void Stop();
    bool IsOn() const { return on_; }

    // On for a scope: started at the scope's beginning unless it was on
    // already, and then stopped at its end, however the scope is left.
    class OnFor {
    public:
        explicit OnFor(AppEventFilter& filter);
        ~OnFor();
        OnFor(const OnFor&) = delete;
        OnFor& operator=(const OnFor&) = delete;

    private:
        AppEventFilter& filter_;
        bool started_;
    };

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    Handler handler_;
    bool on_ = false;
};

}  // namespace fw
