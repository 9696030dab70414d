/*
 * Tests the plug-in resource parser against resource tables built in memory. PropertyList and the
 * Old helpers produce resource bytes, Table packs them with ResourceSectionWriter into a
 * ResourceTable, and each test passes that table to ReadModulePiPL or ReadModuleOldForm and checks
 * the ParsedPlugIn records. The cases cover the order of lists, the about entry all plug-ins
 * share, lists the reader refuses and the older pair matched by id. The last two tests grow the
 * module to thousands of plug-ins and count table entries examined, so a lookup that scans would
 * show up.
 */
#include "pluginhost/PlugInResourceParser.h"
#include "platform/ResourceSectionWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies each char as one byte, with no terminator; callers add the NUL or length byte themselves.
void Append(Bytes& bytes, const std::string& text)
{
    for (char c : text)
        bytes.push_back(static_cast<uint8_t>(c));
}

// A property list built as the published format lays it out.
class PropertyList {
public:
    // Each property is the vendor and key codes, a zero word, the data length, then the data
    // zero-padded to a multiple of four. For example, 12 bytes of data get no padding and 5 bytes
    // get 3.
    PropertyList& Add(const char* key, const Bytes& data, const char* vendor = "8BIM")
    {
        FourCC(vendor);
        FourCC(key);
        U32(0);
        U32(static_cast<uint32_t>(data.size()));
        body_.insert(body_.end(), data.begin(), data.end());
        // Pads the whole body, which stays a multiple of four after every property, so each next
        // property starts aligned.
        while (body_.size() % 4)
            body_.push_back(0);
        ++count_;
        return *this;
    }
    // A length byte then the text; text over 255 bytes would wrap the length.
    PropertyList& Pascal(const char* key, const std::string& text)
    {
        Bytes data{static_cast<uint8_t>(text.size())};
        Append(data, text);
        return Add(key, data);
    }
    // The text then a NUL, so "ENTRYPOINT1" takes 12 bytes.
    PropertyList& CString(const char* key, const std::string& text)
    {
        Bytes data;
        Append(data, text);
        data.push_back(0);
        return Add(key, data);
    }
    PropertyList& Kind(const char* kind) { return Add("kind", Reversed(kind)); }

    Bytes Build() const
    {
        // Six header bytes, the first 1 (the "another version" case sets it to 2), then the
        // property count little-endian.
        Bytes out{1, 0, 0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(count_ >> (8 * i)));
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

private:
    // Reverses the four characters, so each code is stored as a little-endian 32-bit value.
    static Bytes Reversed(const char* code) { return Bytes{uint8_t(code[3]), uint8_t(code[2]), uint8_t(code[1]), uint8_t(code[0])}; }
    void FourCC(const char* code)
    {
        const Bytes bytes = Reversed(code);
        body_.insert(body_.end(), bytes.begin(), bytes.end());
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            body_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    Bytes body_;
    uint32_t count_ = 0;
};

// A filter list: kind, name and entry, with a category only when one is given.
PropertyList Filter(const std::string& name, const std::string& entry, const std::string& category = "")
{
    PropertyList list;
    list.Kind("8BFM").Pascal("name", name).CString("wx86", entry);
    if (!category.empty())
        list.Pascal("catg", category);
    return list;
}

platform::ResourceTable Table(const std::vector<std::tuple<const char*, uint32_t, Bytes>>& resources)
{
    platform::ResourceSectionWriter writer;
    for (const auto& [type, id, bytes] : resources)
        writer.Add(type, id, bytes);
    return platform::ResourceTable::FromBytes(writer.Bytes());
}

TEST(PlugInResourceParser, ReadsEveryFilterListInIdOrderWithTheFirstEntryAsAboutEntry)
{
    const auto table = Table({
        {"PIPL", 3, Filter("Third", "ENTRYPOINT3").Build()},
        {"PiPL", 16001, Filter("Second", "ENTRYPOINT2", "Blur").Build()},
        {"PiPL", 16000, Filter("First", "ENTRYPOINT1", "Blur").Add("mode", {0x50, 0}).Build()},
        {"PiPL", 16, Filter("Sixteen", "ENTRYPOINT16").Build()},
    });
    // The expected order is 16000, 16, the "PIPL" list with id 3, then 16001.
    const std::vector<ParsedPlugIn> found = ReadModulePiPL(table);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_STREQ(found[0].record.name, "First");
    EXPECT_STREQ(found[1].record.name, "Sixteen");
    EXPECT_STREQ(found[2].record.name, "Third");
    EXPECT_STREQ(found[3].record.name, "Second");
    // The mode property's bytes {0x50, 0} read as the little-endian value 0x0050.
    EXPECT_EQ(found[0].record.modes, 0x0050);
    EXPECT_EQ(found[0].category, "Blur");
    EXPECT_EQ(found[1].category, "");
    // Every plug-in carries the entry of the first list read, 16000's, as its about entry.
    for (const ParsedPlugIn& plugIn : found)
        EXPECT_STREQ(plugIn.record.aboutEntry, "ENTRYPOINT1");
    EXPECT_STREQ(found[3].record.entry, "ENTRYPOINT2");
}

TEST(PlugInResourceParser, TakesOnlySoundFilterLists)
{
    struct Case {
        const char* what;
        Bytes list;
        bool taken;
    };
    Bytes cut = Filter("Cut", "ENTRYPOINT1").Build();
    // Drops 6 of the 12 bytes of the entry's data, the last property.
    cut.resize(cut.size() - 6);
    Bytes overlong = Filter("Overlong", "ENTRYPOINT1").Build();
    // The last 16 bytes are the entry's length field (4) and its 12 data bytes, so this index is
    // the length's low byte.
    overlong[overlong.size() - 16] = 200; // the entry's length runs past the list
    Bytes version2 = Filter("Version 2", "ENTRYPOINT1").Build();
    version2[0] = 2;
    const Case cases[] = {
        {"a sound list", Filter("Sound", "ENTRYPOINT1").Build(), true},
        {"kind in other letter case", PropertyList().Kind("8bfm").Pascal("name", "x").CString("wx86", "E").Build(), true},
        {"not a filter", PropertyList().Kind("8BFX").Pascal("name", "x").CString("wx86", "E").Build(), false},
        {"no kind", PropertyList().Pascal("name", "x").CString("wx86", "E").Build(), false},
        {"no entry", PropertyList().Kind("8BFM").Pascal("name", "x").Build(), false},
        {"cut short", cut, false},
        {"a length past its end", overlong, false},
        {"another version", version2, false},
        {"another vendor ends the list", Filter("Vendor", "E").Add("catg", {3, 'A', 'B', 'C'}, "ADBE").Build(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each list goes alone into id 16000 of a fresh table.
        EXPECT_EQ(ReadModulePiPL(Table({{"PiPL", 16000, c.list}})).size(), c.taken ? 1u : 0u);
    }
}

TEST(PlugInResourceParser, AListThatIsNoFilterEndsTheModule)
{
    const auto table = Table({
        {"PiPL", 16000, PropertyList().Kind("8BFX").CString("wx86", "ENTRYPOINT1").Build()},
        {"PiPL", 16001, Filter("Later", "ENTRYPOINT2").Build()},
    });
    // The first list is no filter, so the filter at 16001 is never read.
    EXPECT_TRUE(ReadModulePiPL(table).empty());
}

Bytes OldFilter(const std::string& name)
{
    Bytes b{3, 0};
    Append(b, name);
    b.push_back(0);
    return b;
}

// Category, then six little-endian 16-bit words and a 32-bit signature; the sixth word, 0x10, is
// what the test reads back as modes.
Bytes OldInfo(const std::string& category, uint16_t w0 = 4, uint32_t signature = 0x20202020)
{
    Bytes b{3, 0};
    Append(b, category);
    b.push_back(0);
    for (uint16_t w : {w0, uint16_t(0), uint16_t(0), uint16_t(16), uint16_t(1), uint16_t(0x10)}) {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
    }
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(signature >> (8 * i)));
    return b;
}

TEST(PlugInResourceParser, ReadsTheOlderResourcePair)
{
    // Info 1 and 2, but a filter resource only for 2.
    auto found = ReadModuleOldForm(Table({
        {"PiMI", 1, OldInfo("Old")},
        {"PiMI", 2, OldInfo("Old")},
        {"_8BFM", 2, OldFilter("Second")},
    }));
    // Info 1 has no filter resource, so only plug-in 2 is found, and its entry name carries its
    // id.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_STREQ(found[0].record.entry, "ENTRYPOINT2");
    // With no plug-in 1 found, the about entry stays empty.
    EXPECT_STREQ(found[0].record.aboutEntry, "");
    EXPECT_STREQ(found[0].record.name, "Second");
    EXPECT_EQ(found[0].category, "Old");
    EXPECT_EQ(found[0].record.modes, 0x10);

    found = ReadModuleOldForm(Table({
        {"PiMI", 1, OldInfo("Mine", 4, 0x4F564853)}, // 'OVHS'
        {"_8BFM", 1, OldFilter("First")},
        {"PiMI", 2, OldInfo("Other host", 4, 0x3842494D)},
        {"_8BFM", 2, OldFilter("Skipped")},
        {"PiMI", 3, OldInfo("Bad", 5)},
        {"_8BFM", 3, OldFilter("Skipped too")},
    }));
    // Of the three, only id 1 is kept: id 2 has another signature and id 3 a first word of 5.
    ASSERT_EQ(found.size(), 1u);
    // Plug-in 1 is found here, so its entry becomes the about entry.
    EXPECT_STREQ(found[0].record.aboutEntry, "ENTRYPOINT1");
}

// The older pair is looked up by id, two lookups per plug-in: in a module
// of many resources each lookup must not walk the whole table.
TEST(PlugInResourceParser, ManyResourcesAreAllFound)
{
    platform::ResourceSectionWriter writer;
    for (uint32_t i = 1; i <= 32766; ++i) {
        writer.Add("PiMI", i, OldInfo("Old"));
        writer.Add("_8BFM", i, OldFilter("Filter " + std::to_string(i)));
    }
    const Bytes section = writer.Bytes();
    // Checks that the section passes 3 MiB, so the table is large.
    ASSERT_GT(section.size(), 3u << 20);
    const auto table = platform::ResourceTable::FromBytes(section);

    const std::vector<ParsedPlugIn> found = ReadModuleOldForm(table);
    ASSERT_EQ(found.size(), 32766u);
    EXPECT_STREQ(found.back().record.entry, "ENTRYPOINT32766");
}

// The scan's work counted, not timed: the table entries its lookups look
// at, for each plug-in of both forms, stay a few however large the module.
// A lookup that walked the table, or a list searched again for each
// plug-in, would look at a number that grows with the module.
TEST(PlugInResourceParser, TheScanLooksAtAFewTableEntriesAPlugInWhateverTheModulesSize)
{
    const auto entriesAPlugIn = [](uint32_t plugIns) {
        platform::ResourceSectionWriter writer;
        for (uint32_t i = 1; i <= plugIns; ++i) {
            const std::string name = "Filter " + std::to_string(i);
            writer.Add("PiPL", i, Filter(name, "ENTRYPOINT" + std::to_string(i)).Build());
            writer.Add("PiMI", i, OldInfo("Old"));
            writer.Add("_8BFM", i, OldFilter(name));
        }
        const auto table = platform::ResourceTable::FromBytes(writer.Bytes());
        EXPECT_EQ(ReadModulePiPL(table).size(), plugIns);
        EXPECT_EQ(ReadModuleOldForm(table).size(), plugIns);
        // Divides by twice the plug-ins, because the table is read once by each form.
        return double(table.EntriesExamined()) / (2.0 * plugIns);
    };
    // Ten times the plug-ins must not raise the per-plug-in count above 4.
    const double small = entriesAPlugIn(1000), large = entriesAPlugIn(10000);
    EXPECT_LE(small, 4.0);
    EXPECT_LE(large, 4.0);
}

} // namespace
