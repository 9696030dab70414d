#include "editor/mail/XdgEmail.h"

#include "framework/ProgramExec.h"

namespace {

// xdg-email's exit code when it found no composer to hand the message to.
constexpr int kNoTool = 3;

} // namespace

std::string CLdXdgEmail::Find()
{
    return fw::FindProgram("xdg-email");
}

CLdXdgEmail::Result CLdXdgEmail::ResultOf(fw::ChildProcess::Exit exit)
{
    if (!exit.normal)
        return SendFailed;
    if (exit.code == 0)
        return Sent;
    return exit.code == kNoTool ? NoMailSystem : SendFailed;
}

CLdXdgEmail::CLdXdgEmail(std::string program, std::string attachment, Done done, const Text& text)
    : program_(std::move(program)), arguments_{"--attach", std::move(attachment)}, done_(std::move(done))
{
    if (!text.subject.empty())
        arguments_.insert(arguments_.end(), {"--subject", text.subject});
    if (!text.body.empty())
        arguments_.insert(arguments_.end(), {"--body", text.body});
}

void CLdXdgEmail::Start()
{
    // A program that cannot run is known at once; the user is told now,
    // not at some later turn of the event loop.
    if (!process_.Start(program_, arguments_, [this](fw::ChildProcess::Exit exit) { End(ResultOf(exit)); }))
        End(InvalidMailSystem);
}

void CLdXdgEmail::WaitForFinished()
{
    process_.WaitForFinished();
}

void CLdXdgEmail::End(Result result)
{
    if (ended_)
        return;
    ended_ = true;
    if (done_)
        done_(result);
}
