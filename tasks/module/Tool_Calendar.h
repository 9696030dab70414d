// The calendar wizard: the editor's picture made a printable one-month
// calendar page in the calendar dialog. Without a picture it offers the
// editor's File > Open and Open From Album instead. A calendar page the
// editor hands over (CFileParams) is opened with the picture: the page
// takes its styling as the dialog's "Load..." gives it.
#pragma once

#include "tasks/module/WrenkitPictureTool.h"

class CFileParams;

class CTool_Calendar : public CWrenkitPictureTool {
    FW_DECLARE_DYNCREATE(CTool_Calendar)

public:
    CTool_Calendar();

    // Runs the calendar dialog over the picture. Answers 0.
    int Execute() override;
    // The calendar page to open, when the editor hands one.
    void SetParams(fw::Object* params) override;

private:
    CFileParams* page_ = nullptr;
};
