// A minimal X session manager (XSMP, as a desktop's logout and shutdown
// speak it): programs started with SESSION_MANAGER set to the address it
// prints connect to it. SIGUSR1 logs out: every program is asked to save
// (shutdown, interaction allowed), let talk to the user when it asks, given
// the second phase when it asks for it; once all are done it tells them to
// die, or that the shutdown was cancelled when one cancelled it. Each step
// is a line on standard output:
//   address <SESSION_MANAGER>, registered, logout, interact, interact-done
//   <cancel 0|1>, phase2, done <success 0|1>, die, cancelled, closed
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Client {
    SmsConn sms = nullptr;
    IceConn ice = nullptr;
    bool done = false;
    bool phase2 = false;
};

std::vector<Client> clients;
// Every connection open, a program's before it speaks the session protocol
// too.
std::vector<IceConn> connections;
bool cancelled = false;
int signalPipe[2] = {-1, -1};

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Client* Find(SmsConn sms)
{
    for (Client& c : clients)
        if (c.sms == sms)
            return &c;
    return nullptr;
}

// Once every program has answered: the second phase for those that asked,
// then the end.
void Advance()
{
    if (clients.empty() || !std::all_of(clients.begin(), clients.end(), [](const Client& c) { return c.done || c.phase2; }))
        return;
    bool phase2 = false;
    for (Client& c : clients)
        if (!c.done && c.phase2) {
            c.phase2 = false;
            phase2 = true;
            SmsSaveYourselfPhase2(c.sms);
        }
    if (phase2)
        return;
    Say(cancelled ? "cancelled" : "die");
    for (Client& c : clients) {
        c.done = false;
        if (cancelled)
            SmsShutdownCancelled(c.sms);
        else
            SmsDie(c.sms);
    }
    cancelled = false;
}

Status RegisterClient(SmsConn sms, SmPointer, char* previousId)
{
    std::free(previousId);
    Say("registered");
    return SmsRegisterClientReply(sms, SmsGenerateClientID(sms));
}

void InteractRequest(SmsConn sms, SmPointer, int)
{
    Say("interact");
    SmsInteract(sms);
}

void InteractDone(SmsConn, SmPointer, Bool cancel)
{
    Say(cancel ? "interact-done 1" : "interact-done 0");
    if (cancel)
        cancelled = true;
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void Phase2Request(SmsConn sms, SmPointer)
{
    Say("phase2");
    if (Client* c = Find(sms))
        c->phase2 = true;
    Advance();
}

void SaveYourselfDone(SmsConn sms, SmPointer, Bool success)
{
    Say(success ? "done 1" : "done 0");
    if (Client* c = Find(sms))
        c->done = true;
    Advance();
}

void CloseConnection(SmsConn sms, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    Say("closed");
    const auto gone = std::find_if(clients.begin(), clients.end(), [sms](const Client& c) { return c.sms == sms; });
    if (gone == clients.end())
        return;
    IceConn ice = gone->ice;
    clients.erase(gone);
    std::erase(connections, ice);
    SmsCleanUp(sms);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = Phase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    clients.push_back({sms, SmsGetIceConnection(sms)});
    return 1;
}

Bool AnyHost(char*) { return True; }

// A program that dies drops its connection: the manager goes on (libICE's
// own handler would end it).
void IgnoreIoError(IceConn) {}

void OnSignal(int)
{
    const char c = 'l';
    if (write(signalPipe[1], &c, 1) < 0) {
    }
}

void LogOut()
{
    Say("logout");
    cancelled = false;
    for (Client& c : clients) {
        c.done = c.phase2 = false;
        SmsSaveYourself(c.sms, SmSaveBoth, True, SmInteractStyleAny, False);
    }
}

}  // namespace

int main()
{
    IceSetIOErrorHandler(IgnoreIoError);
    char error[256] = "";
    if (!SmsInitialize("qn-e2e", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* address = IceComposeNetworkIdList(count, listeners);
    std::printf("address %s\n", address);
    std::fflush(stdout);
    std::free(address);

    if (pipe(signalPipe) != 0)
        return 1;
    signal(SIGUSR1, OnSignal);
    signal(SIGPIPE, SIG_IGN);
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({signalPipe[0], POLLIN, 0});
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        const std::vector<IceConn> open = connections;
        for (IceConn ice : open)
            fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char c;
            if (read(signalPipe[0], &c, 1) == 1)
                LogOut();
        }
        for (int i = 0; i < count; ++i)
            if (fds[size_t(1 + i)].revents & POLLIN) {
                IceAcceptStatus status;
                if (IceConn ice = IceAcceptConnection(listeners[i], &status))
                    connections.push_back(ice);
            }
        for (size_t i = 0; i < open.size(); ++i) {
            if (!(fds[size_t(1 + count) + i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            IceConn ice = open[i];
            if (std::find(connections.begin(), connections.end(), ice) == connections.end())
                continue;  // closed by an earlier message of this round
            const bool client = std::any_of(clients.begin(), clients.end(), [ice](const Client& c) { return c.ice == ice; });
            if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesIOError &&
                IceConnectionStatus(ice) != IceConnectIOError && IceConnectionStatus(ice) != IceConnectRejected)
                continue;
            std::erase(connections, ice);
            const auto gone = std::find_if(clients.begin(), clients.end(), [ice](const Client& c) { return c.ice == ice; });
            if (client && gone != clients.end()) {
                SmsCleanUp(gone->sms);
                clients.erase(gone);
                Say("closed");
                Advance();
            }
            IceSetShutdownNegotiation(ice, False);
            IceCloseConnection(ice);
        }
    }
}
