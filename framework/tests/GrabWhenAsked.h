// Saves a picture of a window as the user would see it into the folder that
// the environment variable folderVariable names, when it is set: a look at
// the layouts without a display. fitToContents first gives the window the
// size its layout asks for.
#pragma once

#include <QDir>
#include <QWidget>

#include <string>

namespace fwtest {

inline void GrabWhenAsked(QWidget& window, const char* folderVariable, const std::string& name,
                          bool fitToContents = true)
{
    const QString folder = qEnvironmentVariable(folderVariable);
    if (folder.isEmpty())
        return;
    if (fitToContents)
        window.adjustSize();
    window.grab().save(QDir(folder).filePath(QString::fromStdString(name) + ".png"));
}

}  // namespace fwtest
