/*
 * Writes and reads a calendar page's styling through the framework's archive. Save stores the page
 * into a safe-save disk file and commits it only after the archive is closed. Load and Check open
 * the file for reading and pass its archive to the page's Load or to the static Check.
 */
#include "tasks/module/calendar/LdCalendarFile.h"

#include "framework/Archive.h"
#include "framework/DiskFile.h"
#include "tasks/module/calendar/LdCalendarPage.h"

#include <functional>

void CLdCalendarFile::Save(const std::string& path, const CLdCalendarPage& page)
{
    fw::DiskFile file(path, fw::DiskFile::kSafeSave);
    fw::Archive ar(file, fw::Archive::store);
    page.Store(ar);
    // Closed before Commit, so that everything the archive holds is written before the file is
    // committed.
    ar.Close();
    file.Commit();
}

namespace {

void Read(const std::string& path, const std::function<void(fw::Archive&)>& read)
{
    fw::DiskFile file(path, fw::DiskFile::kRead);
    fw::Archive ar(file, fw::Archive::load);
    read(ar);
}

}  // namespace

void CLdCalendarFile::Load(const std::string& path, CLdCalendarPage& page)
{
    Read(path, [&](fw::Archive& ar) { page.Load(ar); });
}

void CLdCalendarFile::Check(const std::string& path)
{
    Read(path, CLdCalendarPage::Check);
}
