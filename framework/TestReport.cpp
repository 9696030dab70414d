/*
 * Each call reopens the variable's file for appending, creating it when absent; an empty variable
 * writes nothing.
 */
#include "framework/TestReport.h"

#include <QByteArray>
#include <fstream>

namespace fw {

void AppendTestReport(const char* variable, const std::string& line)
{
    const QByteArray path = qgetenv(variable);
    if (path.isEmpty())
        return;
    std::ofstream(path.constData(), std::ios::app) << line << std::endl;
}

}  // namespace fw
