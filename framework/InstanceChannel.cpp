/*
 * Implements the per-instance local socket. Listen binds a nonblocking stream socket named after
 * program, user, display and pid, and a notifier on it accepts senders into Connection records.
 * Each connection's bytes build up until ParseMessage finds a whole message, which is acknowledged
 * with one byte and handed to the matching callback through a queued call. Senders use the static
 * Send, which frames the items after a three-word header, connects with timeouts and waits for the
 * acknowledgement. FindRunning lists the socket folder for other live instances, deleting sockets
 * whose process has ended.
 */
#include "framework/InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "framework/DisplaySession.h"
#include "framework/EventGuard.h"

namespace fw {

struct InstanceChannel::Connection {
    int fd = -1;
    QByteArray buffer;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Connection()
    {
        // The notifier goes before the descriptor it watches is closed; after Drop it is already
        // null here, and only the descriptor is closed.
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

constexpr uint32_t kMagic = 0x43494E51;  // "QNIC"
// Both limits are checked by Send before connecting and by ParseMessage on receipt.
constexpr uint32_t kMaxItems = 4096;
constexpr uint32_t kMaxItemBytes = 1 << 20;
constexpr char kAck = 'A';

std::string UserName()
{
    // Without a user name the numeric uid stands in, so the user part of the name is never empty.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    return std::to_string(::getuid());
}

// A start hands its files only to an instance on its own display: one on
// another would show them to nobody who looks.
std::string Prefix(const std::string& program)
{
    return program + "-" + UserName() + "-" + DisplaySession() + "-";
}

bool ProcessAlive(int64_t pid)
{
    // Signal 0 only tests for the process; EPERM means a process of that id exists under another
    // user, which still counts as alive.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Little-endian: 0x01020304 appends the bytes 04 03 02 01.
void PutU32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>(v >> (8 * i)));
}

// The caller makes sure that at + 4 does not pass the end of in.
uint32_t GetU32(const QByteArray& in, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

enum class Parse { Incomplete, Bad, Done };

// Parses one whole message from the front of buffer.
Parse ParseMessage(const QByteArray& buffer, InstanceChannel::Kind& kind, std::vector<std::string>& items)
{
    // The header is three words: the magic, the kind and the item count.
    if (buffer.size() < 12)
        return Parse::Incomplete;
    if (GetU32(buffer, 0) != kMagic)
        return Parse::Bad;
    const uint32_t k = GetU32(buffer, 4);
    const uint32_t count = GetU32(buffer, 8);
    // The count is bounded before any item is read, so a huge count is Bad at once rather than
    // waited for.
    if (k < 1 || k > 3 || count > kMaxItems)
        return Parse::Bad;
    // A copy-data message is its 4-byte kind number and its block.
    if (k == 3 && count != 2)
        return Parse::Bad;
    qsizetype at = 12;
    std::vector<std::string> read;
    for (uint32_t i = 0; i < count; ++i) {
        // Incomplete waits for more bytes; Bad makes the caller drop the connection.
        if (buffer.size() < at + 4)
            return Parse::Incomplete;
        const uint32_t length = GetU32(buffer, at);
        if (length > kMaxItemBytes)
            return Parse::Bad;
        at += 4;
        if (buffer.size() < at + length)
            return Parse::Incomplete;
        read.emplace_back(buffer.constData() + at, length);
        at += length;
    }
    // read[0] exists here, as a copy-data message has exactly two items.
    if (k == 3 && read[0].size() != 4)
        return Parse::Bad;
    kind = static_cast<InstanceChannel::Kind>(k);
    items = std::move(read);
    return Parse::Done;
}

// The address of the socket at path; false when the path is too long for
// one.
bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so the path must be shorter than the array.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Each wait of a blocking socket (to connect, to send, to receive) ends
// after timeoutMs; a negative timeout waits for ever.
void SetTimeouts(int fd, int timeoutMs)
{
    if (timeoutMs < 0)
        return;
    // Zero would mean no timeout at all.
    const int ms = std::max(timeoutMs, 1);
    // 3000 ms gives {3 s, 0 us}; 1500 ms gives {1 s, 500000 us}.
    const timeval limit{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

}  // namespace

InstanceChannel::InstanceChannel(std::string program) : program_(std::move(program)) {}

InstanceChannel::~InstanceChannel()
{
    // Connections go first, closing their sockets, then the listening socket and its file.
    connections_.clear();
    serverNotifier_.reset();
    if (server_ >= 0) {
        ::close(server_);
        ::unlink(serverPath_.c_str());
    }
}

std::string InstanceChannel::SocketFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + "/qn-runtime-" + QString::number(::getuid());
    const QString folder = base + "/qn-instances";
    // The folder is made if missing and limited to its owner, so other users can neither list nor
    // reach the sockets.
    QDir().mkpath(folder);
    ::chmod(folder.toLocal8Bit().constData(), 0700);
    return folder.toStdString();
}

std::string InstanceChannel::ServerPath(const std::string& program, int64_t pid)
{
    return SocketFolder() + "/" + Prefix(program) + std::to_string(pid);
}

bool InstanceChannel::Listen()
{
    serverPath_ = ServerPath(program_, ::getpid());
    sockaddr_un address;
    if (!SocketAddress(serverPath_, address))
        return false;
    // A socket left by an ended process of the same id is stale.
    ::unlink(serverPath_.c_str());
    // Nonblocking, so the accept loop in OnNewConnection ends when no connection is pending.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 50) != 0) {
        ::close(fd);
        return false;
    }
    // Only this user's programs may connect.
    ::chmod(serverPath_.c_str(), S_IRWXU);
    server_ = fd;
    // The notifier fires on the GUI thread whenever a connection is waiting to be accepted.
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(serverNotifier_.get(), &QSocketNotifier::activated, this, [this] { OnNewConnection(); });
    return true;
}

void InstanceChannel::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;  // none left
        }
        auto connection = std::make_unique<Connection>();
        Connection* accepted = connection.get();
        accepted->fd = fd;
        accepted->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        // The raw pointer stays valid while its unique_ptr is in connections_; Drop disables and
        // releases the notifier before the record goes.
        connect(accepted->notifier.get(), &QSocketNotifier::activated, this, [this, accepted] {
            OnReadable(accepted);
        });
        connections_.push_back(std::move(connection));
        // Bytes may already be there, and the notifier may not fire for them again.
        OnReadable(accepted);
    }
}

void InstanceChannel::OnReadable(Connection* connection)
{
    bool ended = false;
    // Reads all that is available now; the connection has ended when the peer closed it (n == 0)
    // or on an error other than "no data yet".
    for (char chunk[4096];;) {
        const ssize_t n = ::read(connection->fd, chunk, sizeof chunk);
        if (n > 0) {
            connection->buffer.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    Kind kind{};
    std::vector<std::string> items;
    switch (ParseMessage(connection->buffer, kind, items)) {
    case Parse::Incomplete:
        if (ended)
            Drop(connection);
        return;
    case Parse::Bad:
        Drop(connection);
        return;
    case Parse::Done:
        break;
    }
    // One message per connection: any bytes after it are discarded with the buffer.
    connection->buffer.clear();
    ::send(connection->fd, &kAck, 1, MSG_NOSIGNAL);
    if (ended)
        Drop(connection);
    // The sender goes on as soon as it has the receipt; the handlers run
    // from the event loop.
    QMetaObject::invokeMethod(
        this,
        [this, kind, items] {
            GuardedCall([&] {
                if (kind == Kind::CommandLine && onCommandLine)
                    onCommandLine(items);
                else if (kind == Kind::DropFiles && onDropFiles)
                    onDropFiles(items);
                else if (kind == Kind::CopyData && onCopyData)
                    onCopyData(GetU32(QByteArray::fromStdString(items[0]), 0), items[1]);
            });
        },
        Qt::QueuedConnection);
}

void InstanceChannel::Drop(Connection* connection)
{
    // Called from the connection's own notifier: it goes once that is done.
    connection->notifier->setEnabled(false);
    connection->notifier.release()->deleteLater();
    // Erasing destroys the Connection and closes its descriptor; its notifier pointer is already
    // null, so the notifier is not deleted twice.
    std::erase_if(connections_, [connection](const std::unique_ptr<Connection>& c) { return c.get() == connection; });
}

std::vector<int64_t> InstanceChannel::FindRunning(const std::string& program)
{
    const QDir folder(QString::fromStdString(SocketFolder()));
    const QString prefix = QString::fromStdString(Prefix(program));
    std::vector<std::pair<qint64, int64_t>> found;
    // System is needed for socket files to be listed at all.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::System | QDir::Files | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const int64_t pid = name.mid(prefix.size()).toLongLong(&ok);
        // A name with anything after the pid fails toLongLong and is skipped, as is this process's
        // own socket.
        if (!ok || pid == ::getpid())
            continue;
        if (!ProcessAlive(pid)) {
            QFile::remove(entry.absoluteFilePath());
            continue;
        }
        // Sockets are ordered by birth time, or by modification time where the file system has
        // none; pairs sort by time first, so the oldest comes first.
        found.emplace_back(entry.birthTime().isValid() ? entry.birthTime().toMSecsSinceEpoch()
                                                       : entry.lastModified().toMSecsSinceEpoch(),
                           pid);
    }
    std::sort(found.begin(), found.end());
    std::vector<int64_t> pids;
    for (const auto& f : found)
        pids.push_back(f.second);
    return pids;
}

bool InstanceChannel::IsRunning(const std::string& program, int64_t pid)
{
    // Both the process and its socket must exist, so a process that reused the pid without
    // listening does not count.
    return ProcessAlive(pid) && QFileInfo::exists(QString::fromStdString(ServerPath(program, pid)));
}

bool InstanceChannel::Send(const std::string& program, int64_t pid, Kind kind, const std::vector<std::string>& items,
                           int timeoutMs)
{
    // The limits are checked before connecting, so a message the receiver would refuse is never
    // partly sent.
    if (items.size() > kMaxItems)
        return false;
    QByteArray message;
    PutU32(message, kMagic);
    PutU32(message, static_cast<uint32_t>(kind));
    PutU32(message, static_cast<uint32_t>(items.size()));
    for (const std::string& item : items) {
        if (item.size() > kMaxItemBytes)
            return false;
        PutU32(message, static_cast<uint32_t>(item.size()));
        message.append(item.data(), static_cast<qsizetype>(item.size()));
    }
    sockaddr_un address;
    if (!SocketAddress(ServerPath(program, pid), address))
        return false;
    // A blocking socket: each wait below is bounded by the timeouts set next.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Closes the descriptor on every return below.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    SetTimeouts(fd, timeoutMs);
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        if (errno != EINTR)
            return false;
    for (qsizetype sent = 0; sent < message.size();) {
        // Loops over partial sends; MSG_NOSIGNAL turns a receiver that has closed into an error
        // instead of SIGPIPE.
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    char ack = 0;
    for (;;) {
        const ssize_t n = ::recv(fd, &ack, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Only the receipt byte counts as success; a closed connection (0) or a timeout (-1) gives
        // false.
        return n == 1 && ack == kAck;
    }
}

bool InstanceChannel::SendCopyData(const std::string& program, int64_t pid, uint32_t dataKind,
                                   const std::string& data, int timeoutMs)
{
    QByteArray kindBytes;
    // The kind travels as the first item, 4 bytes long, which ParseMessage requires of a copy-data
    // message.
    PutU32(kindBytes, dataKind);
    return Send(program, pid, Kind::CopyData, {kindBytes.toStdString(), data}, timeoutMs);
}

}  // namespace fw
