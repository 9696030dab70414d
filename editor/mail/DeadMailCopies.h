// The temporary attachments of runs that have ended: an editor that
// crashed or was killed never removed its copies, and one that ended while
// a composer still ran let them go. Each copy's placeholder is locked for
// as long as its run lives (MailAttachment), so a free one marks a copy
// nobody will remove any more; the editor's start removes them.
#pragma once

#include <string>

// Removes from folder this user's temporary attachments whose placeholder
// no running program holds, with their placeholders. Anything else (another
// user's files, links, names that only look alike) is left as it is.
void LdRemoveDeadMailCopies(const std::string& folder);
