/*
 * Reads and writes one settings file of keyed values. Reads go through a process-wide cache of
 * parsed documents kept by path. The typed getters keep a value only when it is of the asked kind.
 * Every write funnels into Update, which locks the file, parses it afresh, applies one change,
 * replaces the file atomically and then drops the cached parse. SetAll puts many values through a
 * single Update.
 */
#include "platform/RegistryStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/ParsedFileCache.h"
#include "platform/RegistryDocument.h"
#include "platform/SettingsFileRead.h"
#include "platform/SettingsLocation.h"

namespace platform {

namespace {

// Shared by every RegistryStore of the process: the stores are values, made
// afresh by each user, and all of them read the same file.
ParsedFiles<RegistryDocument>& Parsed()
{
    // A function-local static, built on first use and shared by every store of the process
    // whatever the order of static initialisation.
    static ParsedFiles<RegistryDocument> parsed;
    return parsed;
}

template <class T>
std::optional<T> GetAs(std::optional<RegistryValue> value)
{
    // A value of another kind gives none rather than raising: a number stored where a string is
    // asked for reads as absent.
    if (value && std::holds_alternative<T>(*value))
        return std::get<T>(std::move(*value));
    return std::nullopt;
}

} // namespace

RegistryStore::RegistryStore(std::string path) : path_(std::move(path)) {}

// Each call makes a new store value; every such store shares the cache through the same path.
RegistryStore RegistryStore::User() { return RegistryStore(SettingsLocation::ConfigFolder("Quendle") + "registry"); }

std::optional<RegistryValue> RegistryStore::Get(std::string_view key, std::string_view name) const
{
    // A missing or unusable file answers like an empty one.
    std::shared_ptr<const RegistryDocument> document = Parsed().Get(path_);
    // The found value is copied out, so the caller holds nothing that points into the cached
    // document.
    const RegistryValue* value = document ? document->Find(key, name) : nullptr;
    return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

std::optional<std::string> RegistryStore::GetString(std::string_view key, std::string_view name) const
{
    return GetAs<std::string>(Get(key, name));
}

std::optional<uint32_t> RegistryStore::GetNumber(std::string_view key, std::string_view name) const
{
    return GetAs<uint32_t>(Get(key, name));
}

std::optional<std::vector<uint8_t>> RegistryStore::GetBinary(std::string_view key, std::string_view name) const
{
    return GetAs<std::vector<uint8_t>>(Get(key, name));
}

bool RegistryStore::KeyExists(std::string_view key) const
{
    std::shared_ptr<const RegistryDocument> document = Parsed().Get(path_);
    return document && document->HasKey(key);
}

template <class Change>
void RegistryStore::Update(Change change)
{
    // The lock lives until Update returns or throws, across the read, the change and the replace.
    // A change that throws leaves before Replace, so the file is not written.
    FileLock lock(path_);
    // Read under the lock, so that a value another program wrote since our
    // last look is kept; an unusable file raises rather than being lost.
    std::optional<SettingsFileContent> content = ReadSettingsFile(path_);
    // Absent content parses from an empty view, so the write then starts from an empty document.
    RegistryDocument document = RegistryDocument::Parse(content ? content->text : std::string_view());
    change(document);
    AtomicFile::Replace(path_, document.Text());
    // Dropping the cached parse after the replace makes the next read in this process parse the
    // new file, not the document cached before.
    Parsed().Forget(path_);
}

void RegistryStore::Set(std::string_view key, std::string_view name, RegistryValue value)
{
    // Update calls the change once, so the moved-from value is never used again.
    Update([&](RegistryDocument& document) { document.Set(key, name, std::move(value)); });
}

void RegistryStore::SetString(std::string_view key, std::string_view name, std::string_view value)
{
    Set(key, name, std::string(value));
}

void RegistryStore::SetNumber(std::string_view key, std::string_view name, uint32_t value) { Set(key, name, value); }

void RegistryStore::SetBinary(std::string_view key, std::string_view name, std::vector<uint8_t> value)
{
    Set(key, name, std::move(value));
}

void RegistryStore::SetAll(std::span<const RegistrySetting> settings)
{
    // An empty list returns before taking the lock, so it neither waits for the lock nor rewrites
    // the file.
    if (settings.empty())
        return;
    // All settings share one lock, one read and one replace, applied in the given order, so for a
    // repeated key and name the last one is set last.
    Update([&](RegistryDocument& document) {
        for (const RegistrySetting& setting : settings)
            document.Set(setting.key, setting.name, setting.value);
    });
}

void RegistryStore::CreateKey(std::string_view key)
{
    // A key with no values is still a change of the file, and is written like any other.
    Update([&](RegistryDocument& document) { document.CreateKey(key); });
}

} // namespace platform
