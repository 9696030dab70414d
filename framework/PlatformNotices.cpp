#include "framework/PlatformNotices.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "framework/MessageBox.h"

namespace fw {

PlatformNotices::PlatformNotices()
    : previous_(platform::SetNoticeHandler([](const std::string& text) {
          if (QCoreApplication* app = QCoreApplication::instance())
              QMetaObject::invokeMethod(
                  app, [text] { MessageBox(text, MB_OK | MB_ICONEXCLAMATION); }, Qt::QueuedConnection);
      }))
{
}

PlatformNotices::~PlatformNotices() { platform::SetNoticeHandler(std::move(previous_)); }

}  // namespace fw
