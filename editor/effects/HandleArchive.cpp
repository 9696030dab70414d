#include "editor/effects/HandleArchive.h"

#include "base/QnExcept.h"
#include "editor/effects/EffectStrings.h"
#include "filters/sdk/PIHandles.h"
#include "framework/Archive.h"
#include "framework/Exception.h"
#include "framework/File.h"

#include <cstring>
#include <new>

namespace {

constexpr const char* kFile = "PlugInInstance";

[[noreturn]] void Fail(int id, int line)
{
    QnExcept(EffectString(id).c_str(), kFile, line).raise();
}

// The size of the block that follows, checked against the bytes the
// archive still holds: a damaged size must not make the reader allocate
// (and a later save write back) what the file never held.
uint32_t ReadStoredSize(fw::Archive& archive)
{
    uint32_t size = 0;
    archive >> size;
    archive.RequireStored(size);
    // Blocks are at most INT32_MAX bytes: no file of ours holds a bigger one.
    if (size > uint32_t(INT32_MAX))
        throw fw::ArchiveException(fw::ArchiveException::generic, archive.GetFile()->GetFilePath());
    return size;
}

} // namespace

void WriteHandleToArchive(Handle h, fw::Archive& archive)
{
    if (!archive.IsStoring())
        Fail(IDS_BAD_ARCHIVE_OPERATION, __LINE__);
    if (!h) {
        archive << uint32_t{0};
        return;
    }
    if (!IsValidHostHandle(h))
        Fail(IDS_INVALID_HANDLE, __LINE__);
    WriteBlockToArchive({reinterpret_cast<const uint8_t*>(h->data), size_t(GetHostHandleSize(h))}, archive);
}

Handle ReadHandleFromArchive(fw::Archive& archive)
{
    if (!archive.IsLoading())
        Fail(IDS_BAD_ARCHIVE_OPERATION, __LINE__);
    const uint32_t size = ReadStoredSize(archive);
    if (size == 0)
        return nullptr;
    Handle h = NewHostHandle(int32_t(size));
    if (!h)
        throw std::bad_alloc();
    try {
        archive.ReadExact(h->data, size);
    } catch (...) {
        FreeHostHandle(h);
        throw;
    }
    return h;
}

void WriteBlockToArchive(std::span<const uint8_t> block, fw::Archive& archive)
{
    archive << uint32_t(block.size());
    if (!block.empty())
        archive.Write(block.data(), block.size());
}

std::vector<uint8_t> ReadBlockFromArchive(fw::Archive& archive)
{
    std::vector<uint8_t> block(ReadStoredSize(archive));
    if (!block.empty())
        archive.ReadExact(block.data(), block.size());
    return block;
}

Handle DuplicateHandleChecked(Handle h)
{
    if (!IsValidHostHandle(h))
        Fail(IDS_INVALID_HANDLE, __LINE__);
    Handle copy = DuplicateHandleBlock(h);
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

void FreeHandleChecked(Handle h)
{
    if (!FreeHostHandle(h))
        Fail(IDS_INVALID_HANDLE, __LINE__);
}
