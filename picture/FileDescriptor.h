// A load/save descriptor that names a file. Descriptors of existing files
// are interned by name, so every object loaded from one file shares one
// descriptor. A save fills a temporary file beside the named file and puts
// it in place only when it is complete and flushed, after giving any other
// descriptor that still reads the old file a private copy of it. It is
// renamed over the file, or, for a file with other hard links or another
// owner, written into it with its old content kept beside it
// (platform::AtomicWriter::Install); opening the file puts that old content
// back after such a save that was cut short.
// A descriptor reads its file again only while it still holds what was read
// first (or saved): before it lets go of what it loaded it makes a private
// copy of the file, and a file that another program changed meanwhile is
// refused in words rather than taken for what was read. The copy has no
// name in any folder (platform/UnnamedFile): no other program lists,
// rewrites or removes it, and it goes with the descriptor or the process.
#pragma once

#include "lang/LsmDsc.h"
#include "platform/FileStamp.h"
#include "platform/SaveMarks.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class QnFileDescriptor : public QnLsmDsc {
public:
    enum fd_type : int32_t {
        FD_EXISTING = 0,  // an existing file, interned by name
        FD_NEW = 1,       // a file that its first save makes
        FD_TEMPORARY = 2, // a temporary file, deleted with the descriptor (TemporaryFile.h)
    };

    // An owned copy of a text, its length kept ahead of it; null stays null.
    class Str {
    public:
        Str() = default;
        ~Str() { Free(); }
        Str(const Str&) = delete;
        Str& operator=(const Str&) = delete;

        // Copies text first, so it may be this string's own text.
        void settext(const char* text);
        operator const char*() const { return text_; }
        size_t length() const;

    private:
        void Free();
        char* text_ = nullptr;
    };

    const char* GetFileName() const { return fileName_; }
    // The file that loads read: the named file, a save's temporary file
    // while the save runs, or a private copy after the descriptor was
    // detached from its file (a name that opens the descriptor's hold).
    const char* GetRealFileName() const { return realFileName_; }
    fd_type GetKind() const { return kind_; }
    // Nonzero while the real file belongs to the descriptor and goes with it.
    int32_t IsTemporary() const { return temporary_; }
    // Whether the named file still holds what was read or saved (or nothing
    // was yet): another program may have written into it, replaced or
    // removed it.
    bool FileStillAsRead() const;

    // Descriptors are equal only to themselves.
    int Compare(const PpQnFlVal& other) const override;
    QnLsmHandle* Open(dh_mode mode) override;
    // A load that reads the named file again raises unless it is still the
    // file that was read.
    void BeginLoad(int bound) override;
    void EndLoad(int error) override;
    void BeginSave(int bound) override;
    void EndSave(int error, int lossy) override;

    // Detaches the descriptor registered for name, if any: it leaves the
    // registry and reads on from a private copy of the file as it is now,
    // so the file may be replaced. A copy that cannot be made raises and
    // detaches nothing.
    static void Sync(const char* name);
    // Descriptors in the registry (for tests and diagnostics).
    static size_t RegisteredCount();

protected:
    friend struct ::QnObjCreator;
    QnFileDescriptor(const char* name, fd_type kind);
    ~QnFileDescriptor() override;

    // Reads on from a private copy of the named file while it still holds
    // what was read (Detach); nonzero when loads will give what they gave.
    int KeepWhatWasLoaded() override;

private:
    friend class PpQnFileDescriptor;

    static QnPp<QnFileDescriptor> Obtain(const char* name, fd_type kind);
    // Puts the finished temporary file in place of the named file; the
    // descriptor becomes an existing file's, registered unless lossy.
    void Sync(int lossy);
    // Gives up a save: its temporary file goes, loads read where they did.
    void AbandonSave();
    // Points the descriptor at a private copy of its file and unregisters it.
    // A file that no longer holds what was read is not copied: the
    // descriptor only leaves the registry, and its loads refuse to read the
    // file again. Answers whether a copy was made.
    bool Detach();
    // Whether the private copy loads read (if any) holds what was copied.
    bool CopyStillAsMade() const;
    // Removes a real file that has a name: a private copy has none.
    static void RemoveRealFile(const char* name);

    // What the named file held when it was read (FileDescriptorRead.cpp):
    // noted before the first load and taken after it; a later load checks it.
    void CheckFileAsRead();
    // "Can't read file ... again": what was read is no longer there to read.
    [[noreturn]] void RaiseChangedSinceRead() const;
    // The file just saved is what loads read from now on.
    void NoteFileWritten();

    fd_type kind_;
    int32_t temporary_;
    Str fileName_;
    Str realFileName_;
    // A descriptor of the real file while it is a save's temporary file, a
    // private copy or a temporary file the program wrote (-1 otherwise):
    // the save's temporary file's lock keeps any other save, even one that
    // cannot see this process, from taking it for a leftover; the others
    // are read through it. Closed only once the file is removed or has
    // taken the named file's place.
    int realHold_ = -1;
    // What a private copy (or a temporary file the program wrote) held when
    // it was made, for the one loads read and the one kept while a save
    // runs (none for any other file).
    std::optional<platform::FileStamp> copyMade_;
    std::optional<platform::FileStamp> savedCopyMade_;
    // Depth of the running saves (0: none), and where loads read before
    // the outermost began, restored if it fails.
    int32_t saving_ = 0;
    int32_t savedTemporary_ = 0;
    Str savedRealFileName_;
    int savedHold_ = -1;
    // The save's mark in its folder while its temporary file is there.
    platform::SaveMark saveMark_;
    // Nonzero once a load read the named file (or a save wrote it); read_
    // is what it held then, none when it changed while it was read.
    int32_t readDone_ = 0;
    std::optional<platform::FileStamp> read_;
    std::optional<platform::FileStamp> stampBeforeRead_;
};

class PpQnFileDescriptor : public QnPp<QnFileDescriptor> {
public:
    using QnPp::QnPp;
    PpQnFileDescriptor(const QnPp<QnFileDescriptor>& other) : QnPp(other) {}
    // Kind FD_EXISTING gives the one registered descriptor of name, made on
    // the first request; the other kinds always give a new descriptor.
    PpQnFileDescriptor(const char* name, QnFileDescriptor::fd_type kind) : QnPp(QnFileDescriptor::Obtain(name, kind))
    {
    }
};
