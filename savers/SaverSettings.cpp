/*
 * Reads and writes one saver's values under a key fixed at construction from the program name.
 * Single writes go straight to the store, while Value builds settings that WriteAll stores as one
 * batch. The screen-saver choice lives under a separate boot key and can be written alone or added
 * to a batch.
 */
#include "savers/SaverSettings.h"

#include "platform/LeadingInt.h"

SaverSettings::SaverSettings(platform::RegistryStore store, std::string program)
    : store_(std::move(store)), program_(std::move(program)), key_(KeyOf(program_))
{
}

// The program name sits between fixed text, so "WHIRL" and "ZOOM" get sibling keys that both end
// in "\FILE".
std::string SaverSettings::KeyOf(std::string_view program)
{
    return "Software\\Quendle Screen Savers\\" + std::string(program) + "\\FILE";
}

std::string SaverSettings::GetString(std::string_view name, std::string_view def) const
{
    return store_.GetString(key_, name).value_or(std::string(def));
}

// def covers only an absent value; a stored string is always parsed, so text without a leading
// number gives 0, not def.
int32_t SaverSettings::GetInt(std::string_view name, int32_t def) const
{
    const std::optional<std::string> text = store_.GetString(key_, name);
    return text ? platform::ParseLeadingInt(*text) : def;
}

void SaverSettings::WriteString(std::string_view name, std::string_view value) { store_.SetString(key_, name, value); }

// Numbers are stored as their decimal text, so 25 becomes "25", which GetInt reads back as 25.
void SaverSettings::WriteInt(std::string_view name, int32_t value) { WriteString(name, std::to_string(value)); }

platform::RegistrySetting SaverSettings::Value(std::string_view name, std::string text) const
{
    return {key_, std::string(name), std::move(text)};
}

void SaverSettings::WriteAll(std::span<const platform::RegistrySetting> values) { store_.SetAll(values); }

void SaverSettings::RegisterAsScreenSaver(std::string_view programPath)
{
    store_.SetString(kBootKey, kScreenSaverValue, programPath);
}

// The result is keyed by kBootKey, not key_, so it can go into the same WriteAll batch as this
// saver's Value results.
platform::RegistrySetting SaverSettings::ScreenSaverValue(std::string_view programPath)
{
    return {kBootKey, kScreenSaverValue, std::string(programPath)};
}
