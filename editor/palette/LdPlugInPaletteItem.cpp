/*
 * Implements a palette item backed by a built-in effect, which is looked up in the built-in effect
 * table by the item's command id. When a row is found, the item holds a plug-in instance, and
 * Apply builds an expression that runs the effect over the picture within the selection, using the
 * item's colours. When no row is found, Apply returns the picture, and the parameter block read
 * from the archive is kept as raw bytes so that it is written back as read. Parameters and
 * SetParameters convert between the instance's stored form and a block through a memory archive.
 * RenewInstance swaps in a copy of the instance and returns the previous one.
 */
#include "editor/palette/LdPlugInPaletteItem.h"

#include "editor/builtins/FlRectPict.h"
#include "editor/effects/BuiltinEffectTable.h"
#include "editor/effects/HandleArchive.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

FW_IMPLEMENT_SERIAL(CLdPlugInPaletteItem, CLdPaletteItem, 1)

namespace {

// These fields receive the out-parameters of FindBuiltinEffect.
struct EffectRow {
    std::string module, entry1, entry2;
    intptr_t* dataWord = nullptr;
    int32_t flag = 0;
};

bool FindEffect(uint32_t commandId, EffectRow& row)
{
    // A nonzero result means the table has a row for this command.
    return FindBuiltinEffect(int32_t(commandId), &row.module, &row.entry1, &row.entry2, &row.dataWord, &row.flag) != 0;
}

} // namespace

CLdPlugInPaletteItem::CLdPlugInPaletteItem(uint32_t commandId, std::string name, uint32_t background,
                                           uint32_t foreground)
    : CLdPaletteItem(commandId, std::move(name), background, foreground)
{
    EffectRow row;
    // For a command with no row, instance_ stays empty, so Apply returns the picture unchanged.
    if (FindEffect(commandId, row))
        instance_ = MakePlugInInstance(row.module, row.entry1, row.entry2, row.dataWord);
}

PpQnExpr CLdPlugInPaletteItem::Apply(const PpQnExpr& picture, const PpQnExpr& selection) const
{
    if (!instance_)
        return picture;
    return MakeFromRectPictExpr(MakeRunEffectModuleExpr(instance_, picture, selection, Foreground(), Background()));
}

bool CLdPlugInPaletteItem::CanCustomize() const
{
    EffectRow row;
    // Customizing needs an instance and a nonzero flag in the effect's row.
    return instance_ && FindEffect(CommandId(), row) && row.flag != 0;
}

std::vector<uint8_t> CLdPlugInPaletteItem::Parameters() const
{
    // Without an instance, the bytes kept from the last load are handed back as they were.
    if (!instance_)
        return unknownParameters_;
    fw::MemFile file;
    {
        fw::Archive ar(file, fw::Archive::store);
        instance_->StoreParameters(ar);
        // The storing archive is closed in its own scope before the file is rewound, so the
        // loading archive reads from the start what was stored.
        ar.Close();
    }
    file.Seek(0);
    fw::Archive ar(file, fw::Archive::load);
    return ReadBlockFromArchive(ar);
}

void CLdPlugInPaletteItem::SetParameters(const std::vector<uint8_t>& block)
{
    fw::MemFile file;
    {
        fw::Archive ar(file, fw::Archive::store);
        WriteBlockToArchive(block, ar);
        ar.Close();
    }
    file.Seek(0);
    fw::Archive ar(file, fw::Archive::load);
    EffectRow row;
    // When the command has a row, the block becomes the input to a new instance; otherwise it is
    // read back and kept as raw bytes.
    if (FindEffect(CommandId(), row))
        instance_ = MakePlugInInstance(row.module, row.entry1, row.entry2, row.dataWord, ar);
    else
        unknownParameters_ = ReadBlockFromArchive(ar);
}

PpPlugInInstance CLdPlugInPaletteItem::RenewInstance()
{
    PpPlugInInstance old = instance_;
    // An empty instance stays empty and is returned empty; otherwise the item works on a copy, and
    // the caller holds the previous instance to put back.
    if (old)
        instance_ = CopyPlugInInstance(*old);
    return old;
}

void CLdPlugInPaletteItem::Serialize(fw::Archive& ar)
{
    // The base fields come first in both directions, before the effect's parameters.
    CLdPaletteItem::Serialize(ar);
    if (ar.IsStoring()) {
        if (instance_) {
            instance_->StoreParameters(ar);
            return;
        }
        WriteBlockToArchive(unknownParameters_, ar);
        return;
    }
    EffectRow row;
    if (FindEffect(CommandId(), row)) {
        // The block is kept as the effect stored it: the tool runs with it
        // without asking.
        instance_ = MakePlugInInstance(row.module, row.entry1, row.entry2, row.dataWord, ar);
        unknownParameters_.clear();
        return;
    }
    // An unknown command drops any previous instance and keeps the block as raw bytes for the next
    // store.
    instance_ = nullptr;
    unknownParameters_ = ReadBlockFromArchive(ar);
}
