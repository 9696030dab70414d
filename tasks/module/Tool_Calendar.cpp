#include "tasks/module/Tool_Calendar.h"

#include "editor/loadable/ToolParams.h"
#include "framework/Exception.h"
#include "tasks/module/LdEditorHost.h"
#include "tasks/module/LdSourceDialog.h"
#include "tasks/module/LdWizardServices.h"
#include "tasks/module/calendar/LdCalendarDialog.h"
#include "tasks/module/calendar/LdCalendarFile.h"

FW_IMPLEMENT_DYNCREATE(CTool_Calendar, CLdTool)

// Caption, tool tip and comment strings, button bitmap, help id.
CTool_Calendar::CTool_Calendar() : CWrenkitPictureTool("Calendar", 7, 8, 9, 132, 67) {}

void CTool_Calendar::SetParams(fw::Object* params)
{
    page_ = dynamic_cast<CFileParams*>(params);
}

int CTool_Calendar::Execute()
{
    CLdEditorHost& editor = CLdWizardServices::Editor();
    const std::string page = page_ ? page_->path : std::string();
    if (!page.empty()) {
        // A file that is no calendar page is refused before anything is
        // asked or shown.
        try {
            CLdCalendarFile::Check(page);
        } catch (const fw::Exception& e) {
            page_->path.clear();
            e.ReportError();
            return 0;
        }
    }
    if (!HasPicture()) {
        // The page waits for the picture only when one is to come.
        if (!CLdSourceDialog::AskForPicture(editor) && page_)
            page_->path.clear();
        return 0;
    }
    if (page_)
        page_->path.clear();
    CLdCalendarDialog dialog(*this, dib_, dibSize_, editor.MainWindow());
    dialog.SetStartPage(page);
    dialog.DoModal();
    return 0;
}
