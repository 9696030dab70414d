/*
 * Detects names that hold a NUL byte and builds the refusal message for them, with each NUL shown
 * in a visible form.
 */
#include "platform/NulInName.h"

namespace platform {

const char* const kNulInName = "a file name can't hold a NUL character";

bool HoldsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

std::string ShownName(const std::string& name)
{
    std::string shown;
    for (const char c : name) {
        // A name of a, NUL, b comes out as the four characters a\0b.
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

std::string NulInNameText(const std::string& name) { return "Can't open " + ShownName(name) + ": " + kNulInName; }

} // namespace platform
