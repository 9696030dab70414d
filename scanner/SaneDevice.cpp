/*
 * Wraps one open SANE device: the constructor opens it by name and raises on failure, and the
 * destructor closes it. Options are looked up by name on each use, by walking the descriptors from
 * 1 up to the count that option 0 holds. The scan-mode and resolution options are read to offer
 * colour, grey and a sorted list of dpi values, and are written to apply the user's choice. Scan
 * reads the picture through QnSaneRead at the resolution the device reports.
 */
#include "scanner/SaneDevice.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "scanner/SaneRead.h"
#include "scanner/SaneResolution.h"
#include "scanner/ScanExcept.h"

namespace {

SANE_Handle Handle(void* handle)
{
    return static_cast<SANE_Handle>(handle);
}

// Options that are inactive or cannot be set are treated as absent.
bool Settable(const SANE_Option_Descriptor* option)
{
    return option && SANE_OPTION_IS_ACTIVE(option->cap) && SANE_OPTION_IS_SETTABLE(option->cap);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

QnSaneDevice::QnSaneDevice(const std::string& name) : name_(name)
{
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(name.c_str(), &handle);
    if (status != SANE_STATUS_GOOD)
        QnScanExcept("The scanner \"" + name + "\" can't be opened: " + sane_strstatus(status), __LINE__).raise();
    handle_ = handle;
}

QnSaneDevice::~QnSaneDevice()
{
    sane_close(Handle(handle_));
}

int32_t QnSaneDevice::FindOption(const char* name) const
{
    // In SANE, option 0 holds the number of options, itself included, so the search runs from 1 to
    // count - 1.
    SANE_Int count = 0;
    if (sane_control_option(Handle(handle_), 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(Handle(handle_), i);
        if (option && option->name && std::strcmp(option->name, name) == 0)
            return i;
    }
    // -1 means not found, and every caller treats it as absent.
    return -1;
}

std::string QnSaneDevice::ModeNamed(bool colour) const
{
    const int32_t index = FindOption(SANE_NAME_SCAN_MODE);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(handle_), index);
    if (!Settable(option) || option->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return "";
    // Back ends name the modes in their own words; these are the common ones.
    for (const SANE_String_Const* mode = option->constraint.string_list; *mode; ++mode) {
        const std::string word = Lower(*mode);
        const bool names = colour ? word.find("colo") != std::string::npos
                                  : word.find("gray") != std::string::npos || word.find("grey") != std::string::npos;
        if (names)
            return *mode;
    }
    return "";
}

bool QnSaneDevice::OffersColour() const
{
    return !ModeNamed(true).empty();
}

bool QnSaneDevice::OffersGrey() const
{
    return !ModeNamed(false).empty();
}

void QnSaneDevice::SetColour(bool colour)
{
    const std::string mode = ModeNamed(colour);
    const int32_t index = FindOption(SANE_NAME_SCAN_MODE);
    if (mode.empty() || index < 0)
        return;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(Handle(handle_), index);
    // The buffer is zero-filled and takes the larger of the option's declared size and the mode
    // text plus its terminator.
    std::vector<char> value(size_t(std::max<SANE_Int>(option->size, SANE_Int(mode.size() + 1))), '\0');
    std::memcpy(value.data(), mode.c_str(), mode.size());
    sane_control_option(Handle(handle_), index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
}

std::vector<int32_t> QnSaneDevice::Resolutions() const
{
    const int32_t index = FindOption(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(handle_), index);
    if (!Settable(option))
        return {};
    std::vector<int32_t> choices;
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = option->constraint.word_list;
        // In SANE, word_list[0] holds the count, and the values follow from index 1. Values that
        // QnScanDpi turns into 0 are left out.
        for (SANE_Word i = 1; i <= list[0]; ++i)
            if (const int32_t dpi = QnScanDpi(QnSaneDpiOf(option->type, list[i])))
                choices.push_back(dpi);
    } else if (option->constraint_type == SANE_CONSTRAINT_RANGE) {
        const int64_t low = QnSaneDpiOf(option->type, option->constraint.range->min);
        const int64_t high = QnSaneDpiOf(option->type, option->constraint.range->max);
        // A range offers the usual steps that fall inside it; e.g. a range from 75 to 600 gives
        // 75, 100, 150, 200, 300 and 600.
        for (int32_t dpi : {50, 75, 100, 150, 200, 300, 600, 1200, 2400})
            if (dpi >= low && dpi <= high)
                choices.push_back(dpi);
    }
    // Sorted and deduplicated, since a word list can hold repeats or values out of order.
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

void QnSaneDevice::SetResolution(int32_t dpi)
{
    const int32_t index = FindOption(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(handle_), index);
    if (!Settable(option))
        return;
    const std::vector<int32_t> choices = Resolutions();
    // For a word list, the requested dpi is moved to the nearest offered value before it is set.
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && !choices.empty())
        dpi = QnNearestDpi(choices, dpi);
    // A value between the steps of a range is rounded by the back end.
    SANE_Word value = QnSaneWordOf(option->type, dpi);
    sane_control_option(Handle(handle_), index, SANE_ACTION_SET_VALUE, &value, nullptr);
}

int32_t QnSaneDevice::Resolution() const
{
    const int32_t index = FindOption(SANE_NAME_SCAN_RESOLUTION);
    const SANE_Option_Descriptor* option = index < 0 ? nullptr : sane_get_option_descriptor(Handle(handle_), index);
    SANE_Word value = 0;
    // 0 is returned when the option is missing, is not one word wide, or cannot be read.
    if (!option || option->size != sizeof(SANE_Word) ||
        sane_control_option(Handle(handle_), index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return int32_t(QnSaneDpiOf(option->type, value));
}

void QnSaneDevice::Scan(QnScanSink& sink, QnScanTransfer transfer, QnScanProgress* progress)
{
    // The calls object wraps this device's handle for the length of this scan only.
    QnSaneHandleCalls calls(Handle(handle_));
    QnSaneRead(calls, Resolution(), transfer, sink, progress);
}
