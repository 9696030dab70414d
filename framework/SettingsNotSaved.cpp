#include "framework/SettingsNotSaved.h"

#include "framework/MessageBox.h"
#include "platform/ProgramLocation.h"

#include <cstdio>

namespace fw {

void TellSettingsNotSaved(const std::string& reason)
{
    const std::string text = "The settings could not be saved.\n" + reason;
    // Also where the platform's notices go: the error output.
    std::fprintf(stderr, "%s: %s\n", platform::ProgramLocation::ProgramName().c_str(), text.c_str());
    std::fflush(stderr);
    MessageBox(text, MB_OK | MB_ICONSTOP);
}

}  // namespace fw
