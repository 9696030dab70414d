#include "album/app/AlbumTestReport.h"

#include <QByteArray>
#include <fstream>

void AlbumTestReport(const std::string& line)
{
    const QByteArray path = qgetenv("OVALBUM_TEST_REPORT");
    if (path.isEmpty())
        return;
    std::ofstream(path.constData(), std::ios::app) << line << std::endl;
}
