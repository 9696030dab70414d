// The fax wizard: the editor's picture written to a temporary file and
// handed to the user's mail composer as the attachment of a new message,
// with the subject and notes of the "Fax" dialog; the recipients are given
// in the composer. Without a picture it offers the editor's File > Open and
// Open From Album instead.
#pragma once

#include "tasks/module/WrenkitPictureTool.h"

#include <string>

class CTool_Fax : public CWrenkitPictureTool {
    FW_DECLARE_DYNCREATE(CTool_Fax)

public:
    // The module's texts of what can fail on the way to the composer.
    static constexpr int IDS_MAPI_NOT_INSTALLED = 252;  // no xdg-email, or no composer behind it
    static constexpr int IDS_LOGON_ERROR = 253;         // xdg-email would not run
    static constexpr int IDS_ADDRESS_ERROR = 254;       // it ran and did not take the message

    CTool_Fax();

    // Answers 0.
    int Execute() override;
    // Without xdg-email the user is told and nothing is written; Cancel in
    // the "Fax" dialog writes and sends nothing.
    void SendFax();

    // The name the picture goes under: the module's file name with the
    // extension "BMP".
    static std::string FaxFileTitle(const std::string& modulePath);
};
