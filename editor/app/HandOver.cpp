/*
 * Parses args and sends each named file to the running editor as an absolute path, one message at
 * a time. It returns false at the first send that fails.
 */
#include "editor/app/HandOver.h"

#include "editor/app/CommandLine.h"
#include "editor/app/Lodo40App.h"
#include "framework/InstanceChannel.h"
#include "framework/LocalPath.h"

bool LdHandFilesOver(int64_t pid, const std::vector<std::string>& args)
{
    CMyCommandLineInfo info;
    LdParseCommandLine(args, info);
    if (info.files.empty())
        return false;
    for (const std::string& file : info.files) {
        if (!fw::InstanceChannel::SendDropFiles(CLodo40App::kProgramName, pid, {fw::AbsolutePath(file)}))
            return false;
    }
    return true;
}
