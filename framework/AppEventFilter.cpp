/*
 * Start installs the filter once, and only on the Qt application's thread. Stop removes it, and
 * eventFilter also checks on_, so a stopped filter passes events on untouched. OnFor starts the
 * filter for a scope and stops it at the end only if it was the one that started it.
 */
#include "framework/AppEventFilter.h"

#include <QCoreApplication>
#include <QThread>

namespace fw {

AppEventFilter::AppEventFilter(Handler handler) : handler_(std::move(handler)) {}

AppEventFilter::~AppEventFilter()
{
    Stop();
}

void AppEventFilter::Start()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (on_ || !app || QThread::currentThread() != app->thread())
        return;
    on_ = true;
    app->installEventFilter(this);
}

void AppEventFilter::Stop()
{
    if (!on_)
        return;
    on_ = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool AppEventFilter::eventFilter(QObject* receiver, QEvent* event)
{
    // Off is off, whatever the application's list may still hold.
    return on_ && handler_ && handler_(receiver, event);
}

// started_ is taken before Start, so a filter that was already on stays on when the scope ends.
AppEventFilter::OnFor::OnFor(AppEventFilter& filter) : filter_(filter), started_(!filter.IsOn())
{
    filter_.Start();
}

AppEventFilter::OnFor::~OnFor()
{
    if (started_)
        filter_.Stop();
}

}  // namespace fw
