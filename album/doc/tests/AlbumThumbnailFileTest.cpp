// Thumbnails left in the album file when it opens and fetched when first
// asked for: what happens to the file in between decides what they are.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <fstream>

#include "AlbumTestSupport.h"
#include "album/doc/OvalbumDoc.h"

namespace albumtest {
namespace {

class AlbumThumbnailFile : public AlbumFixture {
protected:
    // An album of three records, each with a thumbnail of its own pattern.
    std::string WriteAlbum(const std::string& name, uint8_t seed)
    {
        COvalbumDoc doc;
        for (int i = 0; i < 3; ++i) {
            auto record = MakeRecord(Folder() + "p" + std::to_string(i) + ".png");
            AlbumThumbnailBlock block;
            for (size_t b = 0; b < block.size(); ++b)
                block[b] = uint8_t(seed + i + b * 3);
            record->SetThumbnailBlock(block);
            doc.InsertRecord(std::move(record));
        }
        const std::string path = PathOf(name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }
};

TEST_F(AlbumThumbnailFile, WhatTheFileGoesThroughDecidesTheThumbnails)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> meanwhile;
        bool kept;  // the thumbnails as they were read, else none
    } const cases[] = {
        {"left alone", [](const std::string&) {}, true},
        {"deleted", [](const std::string& path) { QFile::remove(QString::fromStdString(path)); }, true},
        {"replaced by another album (a save)",
         [this](const std::string& path) { WriteBytes(path, FileBytes(WriteAlbum("other.ova", 99))); }, true},
        {"overwritten where it lies",
         [this](const std::string& path) {
             const std::vector<uint8_t> other = FileBytes(WriteAlbum("other.ova", 99));
             std::ofstream(path, std::ios::binary | std::ios::trunc)
                 .write(reinterpret_cast<const char*>(other.data()), std::streamsize(other.size()));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteAlbum("album.ova", 10);
        COvalbumDoc stored;
        ASSERT_TRUE(stored.OnOpenDocument(path));
        COvalbumDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // One is fetched before, the others after.
        ASSERT_NE(doc.GetRecords()[0]->Thumbnail(), nullptr);
        const AlbumValue before = ValueOf(stored);
        c.meanwhile(path);

        for (size_t i = 0; i < 3; ++i) {
            const COvalbumRec& record = *doc.GetRecords()[i];
            EXPECT_EQ(record.hasThumbnail, 1);
            if (c.kept || i == 0)
                ASSERT_TRUE(record.Thumbnail() && *record.Thumbnail() == std::get<8>(before.records[i])) << i;
            else
                EXPECT_EQ(record.Thumbnail(), nullptr) << i;
        }
        // Saved, a thumbnail that could not be had is stored as none.
        ASSERT_TRUE(doc.OnSaveDocument(PathOf("saved.ova")));
        COvalbumDoc saved;
        ASSERT_TRUE(saved.OnOpenDocument(PathOf("saved.ova")));
        EXPECT_EQ(saved.GetRecords()[2]->Thumbnail() != nullptr, c.kept);
        EXPECT_TRUE(messages.empty());
    }
}

}  // namespace
}  // namespace albumtest
