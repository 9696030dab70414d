#include "picture/FileDescriptor.h"

#include "picture/FileDescRcStr.h"
#include "picture/FileDescRegistry.h"
#include "picture/FileHandle.h"
#include "picture/TemporaryFile.h"

#include "base/QnExcept.h"
#include "base/QnMemAlloc.h"
#include "platform/AtomicWriter.h"
#include "platform/InPlaceWrite.h"
#include "platform/SystemError.h"

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <typeinfo>
#include <unistd.h>

namespace {

QnCriticalSection registryLock;
QnFileDescRegistry registry;

} // namespace

QnFileDescRegistry& FileDescRegistry() { return registry; }
QnCriticalSection& FileDescRegistryLock() { return registryLock; }

void QnFileDescriptor::Str::settext(const char* text)
{
    char* fresh = nullptr;
    if (text) {
        const size_t n = std::strlen(text);
        char* block = static_cast<char*>(::operator new(sizeof(size_t) + n + 1));
        std::memcpy(block, &n, sizeof n);
        fresh = block + sizeof(size_t);
        std::memcpy(fresh, text, n + 1);
    }
    Free();
    text_ = fresh;
}

size_t QnFileDescriptor::Str::length() const
{
    size_t n = 0;
    if (text_)
        std::memcpy(&n, text_ - sizeof(size_t), sizeof n);
    return n;
}

void QnFileDescriptor::Str::Free()
{
    if (text_)
        ::operator delete(text_ - sizeof(size_t));
    text_ = nullptr;
}

QnFileDescriptor::QnFileDescriptor(const char* name, fd_type kind)
    : QnLsmDsc(0), kind_(kind), temporary_(kind == FD_TEMPORARY ? 1 : 0)
{
    fileName_.settext(name ? name : "");
    realFileName_.settext(fileName_);
    // A temporary file the program wrote itself is read through the
    // descriptor taken over, as a private copy is.
    if (kind == FD_TEMPORARY) {
        const QnTemporaryFile written = QnTakeTemporaryFile(fileName_);
        realHold_ = written.fd;
        copyMade_ = written.made;
    }
}

// Runs inside a collection, under the collector's section: the registry has
// already forgotten the descriptor and must not be touched here.
QnFileDescriptor::~QnFileDescriptor()
{
    if (temporary_)
        RemoveRealFile(realFileName_);
    if (saving_ && savedTemporary_)
        RemoveRealFile(savedRealFileName_);
    // Let go only once removed.
    for (const int hold : {realHold_, savedHold_})
        if (hold >= 0)
            close(hold);
}

QnPp<QnFileDescriptor> QnFileDescriptor::Obtain(const char* name, fd_type kind)
{
    if (kind != FD_EXISTING)
        return QnCreate<QnFileDescriptor>(name, kind);
    QnCriticalSectionLock lock(registryLock);
    if (QnPp<QnFileDescriptor> found = registry.Find(name ? name : "")) {
        if (found->FileStillAsRead())
            return found;
        // Changed by another program: its holders keep what it read, and a
        // new request reads what the file holds now.
        registry.Erase(found.Get());
    }
    QnPp<QnFileDescriptor> made = QnCreate<QnFileDescriptor>(name, kind);
    registry.Insert(made.Get());
    return made;
}

size_t QnFileDescriptor::RegisteredCount() { return registry.Size(); }

int QnFileDescriptor::Compare(const PpQnFlVal& other) const
{
    const auto* theirs = dynamic_cast<const QnFileDescriptor*>(other.Get());
    if (!theirs) {
        QnCastExcept e(other ? typeid(*other.Get()) : typeid(QnFlVal), typeid(QnFileDescriptor), "FileDesc",
                       __LINE__);
        e.raise();
    }
    if (theirs == this)
        return 0;
    return std::less<const QnFileDescriptor*>()(this, theirs) ? -1 : 1;
}

QnLsmHandle* QnFileDescriptor::Open(dh_mode mode)
{
    QnFileHandle* handle = new QnFileHandle(realFileName_, mode);
    if (!handle)
        qn_standard_new_handler(0);
    return handle;
}

void QnFileDescriptor::BeginLoad(int bound)
{
    if (kind_ == FD_NEW)
        QN_FDSC_RAISE(QN_FDSC_CANT_LOAD_NEW);
    if (bound)
        return; // nothing is read
    if (temporary_) {
        // A file of our own; a private copy still as it was made.
        if (!CopyStillAsMade())
            RaiseChangedSinceRead();
        return;
    }
    // A save into the file itself that was cut short left its old content
    // beside it: the file is read whole, as it was before that save.
    const std::string file = platform::AtomicWriter::ResolveTarget(std::string(fileName_));
    std::string backup;
    if (const int error = platform::InPlaceWrite::Recover(file, &backup))
        platform::RaiseError(std::string("Can't put back file ") + fileName_.operator const char*() +
                                 " after a save that did not complete; its old content is kept in " + backup +
                                 ": " + platform::ErrnoText(error),
                             "FileDesc", __LINE__);
    CheckFileAsRead();
}
