/*
 * Keeps the profile in an INI file and lets writes be grouped into batches. Outside a batch each
 * write goes straight to the file. Inside nested BeginBatch/EndBatch pairs, writes are collected
 * in held_ and mirrored in heldText_, so reads see them at once. The outermost EndBatch writes
 * them all with one WriteAll and reports at most one failure.
 */
#include "framework/IniProfile.h"

#include "base/QnExcept.h"
#include "framework/SettingsNotSaved.h"
#include "platform/LeadingInt.h"

namespace fw {

int32_t IniProfile::GetInt(const std::string& section, const std::string& key, int32_t defaultValue)
{
    // A held value is parsed from its text as the file's would be, so GetInt of a key written in
    // the batch gives the number it will give after the batch's end.
    if (const std::optional<std::string> held = heldText_.Get(section, key))
        return platform::ParseLeadingInt(*held);
    return ini_.GetInt(section, key, defaultValue);
}

std::string IniProfile::GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue)
{
    if (std::optional<std::string> held = heldText_.Get(section, key))
        return std::move(*held);
    return ini_.GetString(section, key, defaultValue);
}

bool IniProfile::WriteInt(const std::string& section, const std::string& key, int32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool IniProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (batches_ == 0) {
        try {
            ini_.WriteString(section, key, value);
            return true;
        } catch (const QnExcept& error) {
            TellSettingsNotSaved(error.what());
            return false;
        }
    }
    try {
        // Set throws for a value the file could not hold; the value is then neither kept nor
        // written.
        heldText_.Set(section, key, value);
    } catch (const QnExcept& error) {
        if (refused_.empty())
            refused_ = error.what();
        return false;
    }
    held_.push_back({section, key, value});
    return true;
}

void IniProfile::BeginBatch()
{
    ++batches_;
}

void IniProfile::EndBatch()
{
    // An EndBatch without a BeginBatch does nothing; only the call that brings the count from 1 to
    // 0 writes the held values.
    if (batches_ == 0 || --batches_ > 0)
        return;
    const std::vector<platform::IniSetting> held = std::move(held_);
    // The first refusal of the batch is kept; a failure of WriteAll replaces it, and either is
    // told once.
    std::string failure = std::move(refused_);
    held_.clear();
    refused_.clear();
    heldText_ = platform::IniDocument::Parse({});
    try {
        ini_.WriteAll(held);
    } catch (const QnExcept& error) {
        failure = error.what();
    }
    if (!failure.empty())
        TellSettingsNotSaved(failure);
}

}  // namespace fw
