/*
 * Holds one plug-in's identity, copied out of the library's catalogue, along with the parameters
 * and data handles it keeps between runs, and runs it through the library's host. The constructor
 * copies the record's module path, entry name, modes, filter cases and name. Copying and
 * assignment duplicate the two handles, so each instance frees only its own. Execute loads the
 * module, finds the entry and prepares the host. When askParameters_ is 1 it takes the catalogue's
 * stored handles before the run and stores the resulting ones back afterwards.
 */
#include "pluginhost/CPIInstance.h"

#include "filters/sdk/PIHandles.h"
#include "pluginhost/FixedString.h"
#include "pluginhost/FxgateLibrary.h"
#include "pluginhost/FxgateStrings.h"
#include "pluginhost/piInstExceptions.h"
#include "platform/Module.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace {

// A copy of a handle's data, or the value itself when it is no handle.
intptr_t DuplicateValue(intptr_t value)
{
    // data_ may hold a handle or a plain integer; anything that is not a valid host handle is
    // copied as the value itself.
    const auto h = reinterpret_cast<Handle>(value);
    if (!IsValidHostHandle(h))
        return value;
    Handle copy = DuplicateHandleBlock(h);
    if (!copy)
        throw piInst_err_nomemory();
    return reinterpret_cast<intptr_t>(copy);
}

// A copy of a valid handle; null for none or one that is no longer valid.
Handle DuplicateHandle(Handle h)
{
    // Unlike DuplicateValue, a value that is not a valid handle becomes null, so parameters_ holds
    // either a handle or nothing.
    if (!IsValidHostHandle(h))
        return nullptr;
    Handle copy = DuplicateHandleBlock(h);
    if (!copy)
        throw piInst_err_nomemory();
    return copy;
}

// A failure of the run's own steps, noted as the host's last failure like
// those of the plug-in, so that the caller can tell the user what it was.
template <class Failure>
[[noreturn]] void Fail(PlugInHost& host, int32_t messageId)
{
    // The message is set before the throw, so the caller that catches the failure can read it from
    // the host.
    host.SetLastError(messageId);
    throw Failure();
}

} // namespace

CPIInstance::CPIInstance(uint32_t id)
{
    FxgateLibrary* library = Fxgate();
    if (!library)
        throw piInst_error();
    const PlugInRecord* record = library->catalogue.FindById(id);
    if (!record)
        throw piInst_err_ID();
    id_ = id;
    CopyFixed(path_, FixedView(record->path));
    CopyFixed(entry_, FixedView(record->entry));
    modes_ = record->modes;
    std::memcpy(filterCases_, record->filterCases, sizeof(filterCases_));
    CopyFixed(name_, FixedView(record->name));
    std::string_view display = FixedView(name_);
    // A trailing "..." is dropped for display: "Blur..." shows as "Blur". A name that is exactly
    // "..." stays whole, since its size must exceed 3.
    if (display.size() > 3 && display.substr(display.size() - 3) == "...")
        display.remove_suffix(3);
    CopyFixed(displayName_, display);
}

CPIInstance::CPIInstance(const CPIInstance& other)
    : askParameters_(other.askParameters_), modes_(other.modes_), id_(other.id_)
{
    std::memcpy(path_, other.path_, sizeof(path_));
    std::memcpy(entry_, other.entry_, sizeof(entry_));
    std::memcpy(name_, other.name_, sizeof(name_));
    std::memcpy(displayName_, other.displayName_, sizeof(displayName_));
    std::memcpy(filterCases_, other.filterCases_, sizeof(filterCases_));
    // The data is duplicated first, so if duplicating the parameters throws, the data copy is
    // freed here and nothing leaks.
    data_ = DuplicateValue(other.data_);
    try {
        parameters_ = DuplicateHandle(other.parameters_);
    } catch (...) {
        FreeHostHandle(reinterpret_cast<Handle>(data_));
        throw;
    }
}

CPIInstance& CPIInstance::operator=(const CPIInstance& other)
{
    if (this != &other) {
        // Copy-and-swap: the copy is made before any member changes, so a throw leaves this
        // instance as it was. The old handles swapped into copy are freed by its destructor.
        CPIInstance copy(other);
        std::swap(parameters_, copy.parameters_);
        std::swap(data_, copy.data_);
        askParameters_ = copy.askParameters_;
        std::memcpy(path_, copy.path_, sizeof(path_));
        std::memcpy(entry_, copy.entry_, sizeof(entry_));
        std::memcpy(name_, copy.name_, sizeof(name_));
        std::memcpy(displayName_, copy.displayName_, sizeof(displayName_));
        modes_ = copy.modes_;
        std::memcpy(filterCases_, copy.filterCases_, sizeof(filterCases_));
        id_ = copy.id_;
    }
    return *this;
}

CPIInstance::~CPIInstance() { FreeHandles(); }

void CPIInstance::FreeHandles()
{
    FreeHostHandle(parameters_);
    FreeHostHandle(reinterpret_cast<Handle>(data_));
    // Reset so that a later call, or the destructor, does not free the same handles again.
    parameters_ = nullptr;
    data_ = 0;
}

int32_t CPIInstance::CatalogueId() const
{
    const PlugInCatalogue& catalogue = Fxgate()->catalogue;
    const PlugInRecord* record = catalogue.FindById(id_);
    // The stored id counts only while its record still names the same module and entry.
    if (record && FixedView(record->path) == FixedView(path_) && FixedView(record->entry) == FixedView(entry_))
        return static_cast<int32_t>(id_);
    // A rescan numbers the records anew: the same module and entry is the
    // same plug-in.
    return catalogue.IdByEntry(FixedView(path_), FixedView(entry_));
}

void CPIInstance::Execute(void* window, uint32_t background, uint32_t foreground, CAbstractReadWA_Ex* destination,
                          CAbstractWriteWA_Ex* source, PIPOINT maskOffset, CAbstractWriteWA_Ex* mask,
                          PIProgressFunction progress, PIDisplayFunction display, PIRECT* changed,
                          int32_t* withinSelection)
{
    FxgateLibrary* library = Fxgate();
    if (!library)
        throw piInst_err_host();
    PlugInHost& host = library->host;
    // The run's own reference to the module, released however the run ends.
    platform::Module module;
    // module is released by its destructor on every exit, the throws below included.
    if (!module.Load(path_))
        Fail<piInst_err_loadDll>(host, IDS_PI_TOOL_ERROR);
    auto* entry = module.Entry<std::remove_pointer_t<PIFilterEntry>>(entry_);
    if (!entry)
        Fail<piInst_err_getproc>(host, IDS_PI_BAD_INTERFACE);
    if (host.BeginRun(window, background, foreground, destination, source, maskOffset.x, maskOffset.y, mask, progress,
                      display, withinSelection) != kRunDone)
        Fail<piInst_err_hostparams>(host, IDS_PI_TOOL_ERROR);

    // Taken before Run, which gets askParameters_ by pointer and may change it.
    const bool firstRun = askParameters_ == 1;
    int32_t id = -1;
    if (firstRun) {
        // A parameters handle that is present but no longer valid fails the run before anything is
        // replaced.
        if (parameters_ && !IsValidHostHandle(parameters_))
            Fail<piInst_err_params>(host, IDS_PI_TOOL_ERROR);
        id = CatalogueId();
        // Only a positive id is looked up; otherwise the instance's own handles go to the run
        // unchanged.
        if (id > 0) {
            try {
                // Both handles are fetched before FreeHandles, so a bad_alloc here leaves the
                // current ones in place.
                Handle parameters = library->catalogue.GetParameters(static_cast<uint32_t>(id));
                Handle data = library->catalogue.GetData(static_cast<uint32_t>(id));
                FreeHandles();
                parameters_ = parameters;
                data_ = reinterpret_cast<intptr_t>(data);
            } catch (const std::bad_alloc&) {
                Fail<piInst_err_nomemory>(host, IDS_PI_OUT_OF_MEMORY);
            }
        }
    }

    // The plug-in may replace both handles through these pointers; the instance frees whatever
    // they hold afterwards.
    const int32_t result =
        host.Run(&askParameters_, entry, modes_, filterCases_, &parameters_, &data_, changed);
    // A cancelled or failed run throws before the catalogue is updated, so only a completed first
    // run stores its handles.
    if (result == kRunCancelled)
        throw piInst_cancel();
    if (result != kRunDone)
        throw piInst_err_execute();

    if (firstRun && id > 0) {
        try {
            // The handles go back under the same id that supplied them before the run.
            library->catalogue.SetParameters(static_cast<uint32_t>(id), parameters_);
            library->catalogue.SetData(static_cast<uint32_t>(id), reinterpret_cast<Handle>(data_));
        } catch (const std::bad_alloc&) {
            Fail<piInst_err_nomemory>(host, IDS_PI_OUT_OF_MEMORY);
        }
    }
}
