/*
 * Decodes the icon and the optional splash on a thread of std::async; the caller takes them from
 * the future.
 */
#include "editor/app/StartPictures.h"

#include "editor/bars/ProgramEnvironment.h"
#include "editor/progress/SplashWnd.h"
#include "platform/ResourceName.h"

std::future<LdStartPictures> LdDecodeStartPictures(bool splash)
{
    return std::async(std::launch::async, [splash] {
        LdStartPictures pictures;
        // A missing icon resource, or data that does not decode, leaves icon a null image.
        if (const auto icon = LdProgramResources().Find(platform::ResourceName("ICON"), 130))
            pictures.icon = QImage::fromData(reinterpret_cast<const uchar*>(icon->data()), int(icon->size()));
        if (splash)
            pictures.splash = LdLoadProgramBitmap(CSplashWnd::IDB_SPLASH);
        return pictures;
    });
}
