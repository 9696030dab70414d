// The application's profile kept in an INI file with the private-profile
// rules (the program's settings file in the user's config folder).
#pragma once

#include <string>
#include <vector>

#include "framework/ProfileStore.h"
#include "platform/IniDocument.h"
#include "platform/IniFile.h"

namespace fw {

class IniProfile : public ProfileStore {
public:
    explicit IniProfile(std::string path) : ini_(std::move(path)) {}

    const std::string& Path() const { return ini_.Path(); }
    // A value written in the open batch reads as written.
    int32_t GetInt(const std::string& section, const std::string& key, int32_t defaultValue) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) override;
    // Outside a batch the file is written at once; in one the value is kept
    // for the batch's end (true), unless the file could not hold it (a line
    // break in it). A write that cannot be stored leaves the file unchanged
    // and tells the user why (TellSettingsNotSaved): once for a batch.
    bool WriteInt(const std::string& section, const std::string& key, int32_t value) override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;

    void BeginBatch() override;
    void EndBatch() override;

private:
    platform::IniFile ini_;
    int batches_ = 0;  // batches open
    // What the open batch keeps back, in order, and the same as a file's
    // text, which reads them back as the file will and refuses what it
    // could not hold.
    std::vector<platform::IniSetting> held_;
    platform::IniDocument heldText_ = platform::IniDocument::Parse({});
    // Why a write of the open batch was refused, for the batch's end.
    std::string refused_;
};

}  // namespace fw
