#include "framework/PlatformNotices.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>
#include <string>
#include <vector>

#include "framework/MessageBox.h"

namespace fw {

namespace {

std::mutex pendingLock;
std::vector<std::string> pending;  // told since the last box was shown

// One box for every notice told until the event loop came round: a save
// that meets many files to tell of says so once.
void ShowPending()
{
    std::vector<std::string> texts;
    {
        std::lock_guard<std::mutex> lock(pendingLock);
        texts.swap(pending);
    }
    std::string text;
    for (const std::string& told : texts)
        text.append(text.empty() ? "" : "\n\n").append(told);
    if (!text.empty())
        MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

PlatformNotices::PlatformNotices()
    : previous_(platform::SetNoticeHandler([](const std::string& text) {
          QCoreApplication* app = QCoreApplication::instance();
          if (!app)
              return;
          bool first;
          {
              std::lock_guard<std::mutex> lock(pendingLock);
              first = pending.empty();
              pending.push_back(text);
          }
          if (first)
              QMetaObject::invokeMethod(app, ShowPending, Qt::QueuedConnection);
      }))
{
}

PlatformNotices::~PlatformNotices() { platform::SetNoticeHandler(std::move(previous_)); }

}  // namespace fw
