// What a program tells its user when the settings it wrote could not be
// stored (another program holds the settings file's lock, the disk is
// full, ...): they hold for this run only.
#pragma once

#include <string>

namespace fw {

// "The settings could not be saved." and why, in a message box and on the
// error output.
void TellSettingsNotSaved(const std::string& reason);

}  // namespace fw
