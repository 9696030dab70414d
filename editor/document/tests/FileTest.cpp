// New, Open and Save of the picture document: every format the import
// library reads, Save As into each writable format and back, the question
// for paletted pictures, a damaged file's message, one file under two names
// in two documents, a save over a file changed since it was read, saving
// over the opened file with undo afterwards, the DIB export, the archive
// load and store, and a large JPEG opened shrunk.
#include "DocTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "base/QnExcept.h"

#include "editor/app/ClipboardDib.h"
#include "editor/builtins/FL_Functions.h"
#include "editor/document/DocErrors.h"
#include "editor/document/SendMail.h"
#include "editor/operations/PixelColor.h"
#include "editor/dialogs/NewDocDlg.h"
#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/MemFile.h"
#include "framework/MessageBox.h"
#include "framework/tests/TypeAndLeave.h"
#include "imexp/ImExp.h"
#include "imexp/tests/AnimatedPng.h"
#include "picture/tests/ShrunkJpeg.h"
#include "platform/Dib.h"
#include "platform/tests/ForeseenBackup.h"
#include "platform/tests/TestFolder.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

#include <unistd.h>

using namespace doctest;

namespace {

class DocFile : public DocTest {
protected:
    // The document's picture rendered as 24-bit rows, top-down.
    static std::vector<uint8_t> Pixels(CLodo40Doc& doc)
    {
        std::vector<uint8_t> dib = doc.RenderToDib();
        const auto header = platform::BITMAPINFOHEADER::Read(dib);
        std::vector<uint8_t> rows;
        for (int32_t y = header->biHeight - 1; y >= 0; --y) {
            const uint8_t* row = dib.data() + 40 + header->RowBytes() * size_t(y);
            rows.insert(rows.end(), row, row + 3 * header->biWidth);
        }
        return rows;
    }
    // The document stored as an archive.
    static std::vector<uint8_t> Stored(CLodo40Doc& doc)
    {
        fw::MemFile file;
        fw::Archive ar(file, fw::Archive::store);
        doc.Serialize(ar);
        ar.Close();
        return file.data();
    }
    std::string WritePattern(const std::string& name)
    {
        const std::string path = TempPath(name);
        EXPECT_TRUE(imexp::WritePicture(path, *Pattern(13, 9)));
        return path;
    }
};

int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int most = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

}  // namespace

TEST_F(DocFile, OpensEveryReadableFormatAndSavesEveryWritableOne)
{
    const std::string bmp = WritePattern("p.bmp");
    CLodo40Doc reference;
    ASSERT_TRUE(reference.OnOpenDocument(bmp));
    const std::vector<uint8_t> expected = Pixels(reference);
    EXPECT_FALSE(reference.IsModified());
    EXPECT_EQ(reference.GetLabel(), "Menu 57601");

    struct Case {
        const char* name;
        int tolerance;
    };
    for (const Case c : {Case{"p.png", 0}, Case{"p.tif", 0}, Case{"p.jpg", 40}, Case{"p2.bmp", 0}}) {
        SCOPED_TRACE(c.name);
        host.saveAs = TempPath(c.name);
        ASSERT_TRUE(reference.DoSave("", false));
        CLodo40Doc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(*host.saveAs));
        EXPECT_LE(MaxDifference(Pixels(reopened), expected), c.tolerance);
    }
    // GIF is read only; ImageMagick writes one from our BMP.
    const std::string gif = TempPath("p.gif");
    ASSERT_EQ(std::system(("convert " + bmp + " " + gif).c_str()), 0);
    CLodo40Doc fromGif;
    answers = {fw::IDNO};  // GIF pictures are paletted: keep it so
    ASSERT_TRUE(fromGif.OnOpenDocument(gif));
    EXPECT_EQ(fromGif.GetPictureSize(), (QnPoint{13, 9}));
    EXPECT_TRUE(messages.empty() || messages.back().rfind("The picture opened is neither", 0) == 0);
}

// File > Send's copy of a changed picture is no save of it: the document
// keeps its changed state through a later edit and its undo, counts as
// saved only where it holds its file again, and Ctrl+S still writes the file.
TEST_F(DocFile, TheMailCopyOfAChangedPictureIsNoSave)
{
    const std::string path = WritePattern("mailed.bmp");
    const std::string before = TestFolder::Read(path);
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetPathName(path, false);
    doc.ApplyExpression(EditExpr(doc.GetExpression(), 1), nullptr, nullptr, "Edit", true, true);
    {
        const std::optional<CLdMailAttachment> copy = CLdSendMail().ChooseAttachment(doc);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(TestFolder::Read(copy->Path()) != before);
    }
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);

    doc.ApplyExpression(EditExpr(doc.GetExpression(), 2), nullptr, nullptr, "Edit", true, true);
    LdRunCommand([&] { doc.StepHistory(1); });
    EXPECT_TRUE(doc.IsModified());
    LdRunCommand([&] { doc.StepHistory(1); });
    EXPECT_FALSE(doc.IsModified());
    LdRunCommand([&] { doc.StepHistory(-1); });
    EXPECT_TRUE(doc.IsModified());

    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(TestFolder::Read(path) != before) << "Ctrl+S wrote nothing";
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(DocFile, PalettedPicturesAskToBeConverted)
{
    const std::string path = TempPath("pal.bmp");
    // The picture takes a palette of its type's full size.
    PALETTEENTRY palette[256] = {};
    palette[1] = {250, 20, 10, 0};
    const PpQnPicture indexed(4, 4, WA_8BIT, palette);
    ASSERT_TRUE(imexp::WritePicture(path, *indexed));
    struct Case {
        int answer;
        int type;
        bool modified;
    };
    for (const Case c : {Case{fw::IDNO, 4, false}, Case{fw::IDYES, 16, true}}) {
        messages.clear();
        answers = {c.answer};
        CLodo40Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("The picture opened is neither grayscale nor truecolor one.", 0), 0u);
        EXPECT_EQ(doc.PictureType(), c.type);
        EXPECT_EQ(doc.IsModified(), c.modified);
        doc.SetPathName(path, false);
        EXPECT_EQ(doc.GetTitle(), c.modified ? "pal.bmp*" : "pal.bmp");
    }
}

// Save As into a folder where no file can be made: the message names the
// file the user chose, in the words of any other failed save, and nothing
// of the save that was made meanwhile is named.
TEST_F(DocFile, ASaveAsIntoAFolderThatTakesNoFileNamesTheFileChosen)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(13, 9))));
    for (const std::string& chosen : {std::string("/proc/p.png"), TempPath("missing/p.png")}) {
        SCOPED_TRACE(chosen);
        messages.clear();
        host.saveAs = chosen;
        EXPECT_FALSE(doc.DoSave("", false));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind("Can't save picture " + chosen + ": ", 0), 0u) << messages[0];
        EXPECT_EQ(messages[0].find("temporary"), std::string::npos) << messages[0];
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(DocFile, DamagedFileOpensNothingAndNamesTheFile)
{
    const std::string path = TempPath("broken.png");
    std::ofstream(path) << "\x89PNG\r\n\x1a\n this is not a picture";
    CLodo40Doc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("broken.png"), std::string::npos) << messages[0];
    EXPECT_FALSE(doc.GetPicture());
}

TEST_F(DocFile, SaveOverTheOpenedFileKeepsUndoTrue)
{
    const std::string path = WritePattern("over.png");
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const std::vector<uint8_t> original = Pixels(doc);
    doc.ApplyExpression(EditExpr(doc.GetExpression(), 200), nullptr, nullptr, "Edit", true, true);
    doc.SetPathName(path, false);
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(doc.IsModified());
    // Nothing cached survives: the earlier states are computed again.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    answers = {fw::IDYES, fw::IDYES};
    doc.StepHistory(1);
    EXPECT_EQ(Pixels(doc), original);
    doc.StepHistory(-1);
    EXPECT_EQ(BlueAt00(doc), 200);
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    doc.StepHistory(1);
    EXPECT_EQ(Pixels(doc), original);
    // The file holds the edited picture.
    CLodo40Doc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(BlueAt00(reopened), 200);
}

// Another program reads the opened picture under a shared lock and keeps it
// (as anyone who may read it can): a save written into the picture itself
// (it has a second link) waits for it only so long, then says why in
// words; nothing is written, and the document stays modified.
TEST_F(DocFile, ASaveIntoAPictureAnotherProgramHoldsFailsInWords)
{
    const std::string path = WritePattern("held.png");
    ASSERT_EQ(link(path.c_str(), TempPath("held link.png").c_str()), 0);
    const std::string before = TestFolder::Read(path);
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.ApplyExpression(EditExpr(doc.GetExpression(), 200), nullptr, nullptr, "Edit", true, true);
    doc.SetPathName(path, false);

    // The other program lets go after a minute, should the save wait so long.
    const int reader = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(reader, LOCK_SH), 0);
    std::promise<void> done;
    std::thread letGo([reader, finished = done.get_future()] {
        finished.wait_for(std::chrono::minutes(1));
        close(reader);
    });
    messages.clear();
    const auto start = std::chrono::steady_clock::now();
    const bool saved = doc.DoSave(path);
    const auto waited = std::chrono::steady_clock::now() - start;
    done.set_value();
    letGo.join();

    EXPECT_FALSE(saved);
    EXPECT_LT(waited, std::chrono::seconds(50));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Can't write file " + path + ": The file is in use by another program");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(TestFolder::Read(path) == before);
}

// Another program writes another picture into the opened file, puts one in
// its place or removes it while the document is edited past its undo depth,
// before the opened picture is let go or after: undone to the start, the
// document shows the picture it opened, unmodified, and redone and undone
// again. Only when the collector took the picture before a copy of the file
// could be made, the start is refused in words and the document stays.
TEST_F(DocFile, UndoneToTheStartShowsThePictureOpenedWhateverBecameOfItsFile)
{
    enum class Change { Rewritten, Replaced, Removed };
    struct Case {
        Change change;
        int changedAfter;  // edits made before the other program came
        bool dropped;      // memory ran short before the undo
    };
    const std::string other = TempPath("other.bmp");
    const PpQnPicture black(13, 9, WA_RGB24, nullptr);
    host.depth = 2;
    for (const Case c : {Case{Change::Rewritten, 1, false}, Case{Change::Rewritten, 6, false},
                         Case{Change::Replaced, 1, false}, Case{Change::Replaced, 6, false},
                         Case{Change::Removed, 1, false}, Case{Change::Removed, 6, false},
                         Case{Change::Rewritten, 6, true}, Case{Change::Rewritten, 1, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.change) << " after edit " << c.changedAfter
                                        << (c.dropped ? ", memory short" : ""));
        const std::string path = WritePattern("photo.bmp");
        // Written long ago, as a photograph is: a change shows in its time.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(9000));
        messages.clear();
        {
            CLodo40Doc doc;
            ASSERT_TRUE(doc.OnOpenDocument(path));
            doc.SetPathName(path, false);
            const std::vector<uint8_t> opened = Pixels(doc);
            for (int i = 1; i <= 6; ++i) {
                doc.ApplyExpression(EditExpr(doc.GetExpression(), i), nullptr, nullptr, "Edit", true, true);
                if (i != c.changedAfter)
                    continue;
                ASSERT_TRUE(imexp::WritePicture(other, *black));
                if (c.change == Change::Rewritten)
                    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::ifstream(other).rdbuf();
                else if (c.change == Change::Replaced)
                    std::filesystem::rename(other, path);
                else
                    std::filesystem::remove(path);
            }
            if (c.dropped)
                QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
            const std::vector<uint8_t> edited = Pixels(doc);
            // As Image History walks back to the first line.
            answers = {fw::IDYES};
            LdRunCommand([&] { doc.StepHistory(6); });
            if (c.dropped && c.changedAfter == 1) {
                ASSERT_EQ(messages.size(), 2u);
                EXPECT_EQ(messages[1],
                          "Can't read file " + path + " again: it was changed or removed since it was read");
                EXPECT_EQ(Pixels(doc), edited);
                EXPECT_EQ(BlueAt00(doc), 6);
                continue;
            }
            EXPECT_EQ(messages.size(), 1u) << messages.back();  // the fast undo question
            EXPECT_EQ(Pixels(doc), opened);
            EXPECT_FALSE(doc.IsModified());
            doc.StepHistory(-6);
            EXPECT_EQ(BlueAt00(doc), 6);
            answers = {fw::IDYES};
            LdRunCommand([&] { doc.StepHistory(6); });
            EXPECT_EQ(Pixels(doc), opened);
        }
        // The document closed, no private copy of its file stays.
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().rfind("~qntmp", 0), std::string::npos) << entry.path();
        std::filesystem::remove(path);
        std::filesystem::remove(other);
    }
}

// What other programs do beside the opened picture while the document is
// edited past its undo depth: a batch tool rewrites every *.png of the
// folder, the picture's too (as mogrify *.png does); a sync client or a
// user tidying removes all but the picture; an earlier run that crashed
// left its private copy there. Undone to the start after memory ran short,
// the document shows the picture it opened, unmodified; the folder never
// lists a copy of the picture, and the crashed run's goes.
TEST_F(DocFile, UndoneToTheStartShowsThePictureOpenedWhateverOtherProgramsDidBesideIt)
{
    enum class Beside { EveryPngRewritten, AllButThePictureRemoved, ACrashedRunsCopy };
    const std::string dir = TempPath("pictures");
    const std::string path = dir + "/photo.png";
    const std::string crashed = dir + "/~qntmp" + std::to_string(getpid()) + "-1.a1b2c3.png";
    const std::string batchOutput = TempPath("black.png");
    ASSERT_TRUE(imexp::WritePicture(batchOutput, *PpQnPicture(13, 9, WA_RGB24, nullptr)));
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> others{"notes.txt", "other.png", "photo.png"};
    host.depth = 2;
    for (const Beside what : {Beside::EveryPngRewritten, Beside::AllButThePictureRemoved, Beside::ACrashedRunsCopy}) {
        SCOPED_TRACE(int(what));
        std::filesystem::create_directory(dir);
        ASSERT_TRUE(imexp::WritePicture(path, *Pattern(13, 9)));
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(9000));
        std::filesystem::copy_file(batchOutput, dir + "/other.png");
        TestFolder::Write(dir + "/notes.txt", "notes");
        if (what == Beside::ACrashedRunsCopy) {
            TestFolder::Write(crashed, "a crashed run's copy");
            LeaveMarkOf(crashed);
        }
        messages.clear();
        {
            CLodo40Doc doc;
            ASSERT_TRUE(doc.OnOpenDocument(path));
            doc.SetPathName(path, false);
            const std::vector<uint8_t> opened = Pixels(doc);
            for (int i = 1; i <= 6; ++i)
                doc.ApplyExpression(EditExpr(doc.GetExpression(), i), nullptr, nullptr, "Edit", true, true);
            EXPECT_EQ(names(), others);
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                if (what == Beside::EveryPngRewritten && entry.path().extension() == ".png")
                    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                        << std::ifstream(batchOutput, std::ios::binary).rdbuf();
                if (what == Beside::AllButThePictureRemoved && entry.path() != path)
                    std::filesystem::remove(entry.path());
            }
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
            answers = {fw::IDYES};
            LdRunCommand([&] { doc.StepHistory(6); });
            EXPECT_EQ(messages.size(), 1u) << messages.back();  // the fast undo question
            EXPECT_EQ(Pixels(doc), opened);
            EXPECT_FALSE(doc.IsModified());
        }
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        EXPECT_EQ(names(), what == Beside::AllButThePictureRemoved ? std::vector<std::string>{"photo.png"} : others);
        std::filesystem::remove_all(dir);
    }
}

// A picture pasted as a new image, or loaded from an archive, is read
// again from the program's own temporary file once memory ran short: what
// other programs do in the temporary folder meanwhile (a batch tool
// rewrites every file there, a tidy-up removes them all) leaves it as it
// came, undone to the start; the folder never lists the file.
TEST_F(DocFile, APastedOrArchivedPictureStaysWhateverOtherProgramsDoInTheTemporaryFolder)
{
    enum class Came { PastedAsNew, FromAnArchive };
    enum class Others { RewriteEveryFile, RemoveEveryFile };
    const std::string temporary = TempPath("tmp");
    std::filesystem::create_directory(temporary);
    const std::string batchOutput = TempPath("black.bmp");
    ASSERT_TRUE(imexp::WritePicture(batchOutput, *PpQnPicture(13, 9, WA_RGB24, nullptr)));
    const char* was = getenv("TMPDIR");
    const std::string wasFolder = was ? was : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    host.depth = 2;
    for (const Came came : {Came::PastedAsNew, Came::FromAnArchive})
        for (const Others others : {Others::RewriteEveryFile, Others::RemoveEveryFile}) {
            SCOPED_TRACE(testing::Message() << int(came) << ", " << int(others));
            CLodo40Doc source;
            NewFromExpression(source, PpQnExpr(PpQnFlVal(Pattern(13, 9))));
            const std::vector<uint8_t> stored = Stored(source);
            source.OnEditCopy();
            messages.clear();
            {
                CLodo40Doc doc;
                if (came == Came::PastedAsNew) {
                    host.request = NewDocumentRequest{NewDocumentRequest::File, WriteClipboardDibToTempFile(), {},
                                                      "Paste"};
                    ASSERT_TRUE(doc.OnNewDocument());
                    host.request = NewDocumentRequest{};
                } else {
                    fw::MemFile file(stored);
                    fw::Archive ar(file, fw::Archive::load);
                    doc.Serialize(ar);
                }
                const std::vector<uint8_t> first = Pixels(doc);
                EXPECT_EQ(first, Pixels(source));
                for (int i = 1; i <= 6; ++i)
                    doc.ApplyExpression(EditExpr(doc.GetExpression(), i), nullptr, nullptr, "Edit", true, true);
                EXPECT_TRUE(std::filesystem::is_empty(temporary));
                for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
                    if (others == Others::RewriteEveryFile)
                        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                            << std::ifstream(batchOutput, std::ios::binary).rdbuf();
                    else
                        std::filesystem::remove(entry.path());
                }
                QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
                answers = {fw::IDYES};
                LdRunCommand([&] { doc.StepHistory(6); });
                EXPECT_EQ(messages.size(), 1u) << messages.back();  // the fast undo question
                EXPECT_EQ(Pixels(doc), first);
            }
            QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
            std::filesystem::remove_all(temporary);
            std::filesystem::create_directory(temporary);
        }
    if (was)
        setenv("TMPDIR", wasFolder.c_str(), 1);
    else
        unsetenv("TMPDIR");
    QGuiApplication::clipboard()->clear();
}

// A file that holds what the picture cannot keep opens unchanged, but a
// save over it (Ctrl+S after an edit, or Save As its own name) asks first:
// No leaves it as it was, Yes replaces it and asks no more. A file holding
// nothing more, or another file, is saved without a word.
TEST_F(DocFile, AFileHoldingMoreThanThePictureAsksBeforeASaveReplacesIt)
{
    const struct {
        const char* name;
        const char* make;  // ImageMagick's arguments writing the file; none: bytes
        const char* held;  // what the question names; empty for no question
        std::string bytes = {};
    } cases[] = {
        {"rgba.png", "-size 6x4 xc:'rgba(200,0,0,0.5)' PNG32:", "transparency"},
        {"greyalpha.png", "-size 6x4 xc:'graya(40%,0.3)' -define png:color-type=4 PNG:", "transparency"},
        {"deep.png", "-size 6x4 gradient: -depth 16 PNG48:", "samples of more than 8 bits"},
        {"animated.png", nullptr, "an animation", animatedpng::AnimatedPng(2, true)},
        {"channels.tif", "-size 6x4 xc:'rgba(200,0,0,1)' -depth 8 -define tiff:alpha=unspecified TIFF:",
         "extra channels"},
        {"opaque.png", "-size 6x4 xc:'rgba(200,0,0,1)' PNG32:", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(c.name);
        if (c.make)
            ASSERT_EQ(std::system(("convert " + std::string(c.make) + path).c_str()), 0);
        else
            TestFolder::Write(path, c.bytes);
        const std::string before = TestFolder::Read(path);
        CLodo40Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetPathName(path, false);
        EXPECT_FALSE(doc.IsModified());
        const std::string question = path + "\nholds " + c.held + ", which the picture does not keep.";
        messages.clear();

        doc.ApplyExpression(EditExpr(doc.GetExpression(), 200), nullptr, nullptr, "Edit", true, true);
        answers = {fw::IDNO};
        EXPECT_EQ(doc.DoFileSave(), !*c.held);
        if (*c.held) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].rfind(question, 0), 0u) << messages[0];
            EXPECT_EQ(TestFolder::Read(path), before);
            EXPECT_TRUE(doc.IsModified());
            // Save As under another name writes that file alone.
            host.saveAs = TempPath(std::string("copy-") + c.name);
            EXPECT_TRUE(doc.DoSave("", false));
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(TestFolder::Read(path), before);

            doc.ApplyExpression(EditExpr(doc.GetExpression(), 150), nullptr, nullptr, "Edit", true, true);
            answers = {fw::IDYES};
            EXPECT_TRUE(doc.DoFileSave());
            EXPECT_EQ(messages.size(), 2u);
            EXPECT_NE(TestFolder::Read(path), before);
        }
        EXPECT_FALSE(doc.IsModified());
        // The file now holds what was saved.
        doc.ApplyExpression(EditExpr(doc.GetExpression(), 100), nullptr, nullptr, "Edit", true, true);
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(messages.size(), *c.held ? 2u : 0u);
    }
}

// One file is one document, however its name is spelled: the same name, a
// folder reached through a symbolic link (as a Pictures folder on another
// disk often is), a link to the file, a second hard link. Opening it again
// finds the open document, and another document's Save As to it is
// refused; another file beside it is another document.
TEST_F(DocFile, OneFileUnderAnyNameIsOneDocument)
{
    fw::MultiDocTemplate docTemplate("\nPicture\nPicture\nBitmap (*.bmp)\n.BMP\nid\nname",
                                     FW_RUNTIME_CLASS(CLodo40Doc), nullptr, nullptr);
    auto* a = new CLodo40Doc;
    auto* b = new CLodo40Doc;
    a->autoDelete = b->autoDelete = false;
    docTemplate.AddDocument(a);
    docTemplate.AddDocument(b);
    std::filesystem::create_directories(folder / "d");
    const std::string path = WritePattern("d/same.png");
    std::filesystem::create_directory_symlink(folder / "d", folder / "link");
    std::filesystem::create_symlink(path, folder / "d/alias.png");
    std::filesystem::create_hard_link(path, folder / "d/hard.png");
    const std::string other = WritePattern("d/other.png");
    ASSERT_TRUE(a->OnOpenDocument(path));
    a->SetPathName(path, false);
    NewFromExpression(*b, MakeNewPictureExpr(0, 2, 2, 72, 72));

    const struct {
        std::string name;
        bool same;
    } names[] = {{path, true},
                 {TempPath("link/same.png"), true},
                 {TempPath("d/alias.png"), true},
                 {TempPath("d/hard.png"), true},
                 {TempPath("link/../d/./same.png"), true},
                 {other, false}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        messages.clear();
        fw::Document* open = nullptr;
        EXPECT_EQ(docTemplate.MatchDocType(n.name, open) == fw::DocTemplate::yesAlreadyOpen, n.same);
        EXPECT_EQ(open, n.same ? a : nullptr);
        CLodo40Doc c;
        docTemplate.AddDocument(&c);
        EXPECT_EQ(c.OnOpenDocument(n.name), !n.same);  // the open one is activated instead
        docTemplate.RemoveDocument(&c);
        if (!n.same)
            continue;
        EXPECT_FALSE(b->OnSaveDocument(n.name));
        EXPECT_EQ(messages, std::vector<std::string>{"Can't save since picture with this name is already opened"});
    }
    docTemplate.RemoveDocument(a);
    docTemplate.RemoveDocument(b);
    delete a;
    delete b;
}

// A file another program wrote into, replaced or removed since the picture
// was opened (or last saved here): Ctrl+S over it asks first. No leaves
// the other program's file byte for byte and the picture changed; Yes
// writes it, and the next save asks no more. A removed file is written
// without a word, and so is one nobody changed.
TEST_F(DocFile, ASaveOverAFileChangedSinceItWasReadAsksFirst)
{
    enum class Change { None, Rewritten, Replaced, Removed };
    for (const Change change : {Change::None, Change::Rewritten, Change::Replaced, Change::Removed}) {
        SCOPED_TRACE(int(change));
        const std::string path = WritePattern("shared.png");
        const std::string theirs = TempPath("theirs.png");
        ASSERT_TRUE(imexp::WritePicture(theirs, *Pattern(7, 5)));
        const std::string theirBytes = TestFolder::Read(theirs);
        CLodo40Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        doc.SetPathName(path, false);
        doc.ApplyExpression(EditExpr(doc.GetExpression(), 200), nullptr, nullptr, "Edit", true, true);
        if (change == Change::Rewritten)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << theirBytes;
        else if (change == Change::Replaced)
            std::filesystem::rename(theirs, path);
        else if (change == Change::Removed)
            std::filesystem::remove(path);
        const bool asks = change == Change::Rewritten || change == Change::Replaced;
        messages.clear();
        answers = {fw::IDNO};
        EXPECT_EQ(doc.DoFileSave(), !asks);
        if (asks) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], path + "\nhas been changed by another program since it was opened or saved.\n"
                                          "Saving replaces the file, and those changes are lost.\n\n"
                                          "Do you want to replace it?");
            EXPECT_EQ(TestFolder::Read(path), theirBytes);
            EXPECT_TRUE(doc.IsModified());
            // Nor does the mail's copy ask, or touch the file.
            EXPECT_TRUE(CLdSendMail().ChooseAttachment(doc));
            EXPECT_EQ(TestFolder::Read(path), theirBytes);
            answers = {fw::IDYES};
            EXPECT_TRUE(doc.DoFileSave());
            EXPECT_EQ(messages.size(), 2u);
            EXPECT_NE(TestFolder::Read(path), theirBytes);
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{});
        }
        EXPECT_FALSE(doc.IsModified());
        CLodo40Doc reread;
        ASSERT_TRUE(reread.OnOpenDocument(path));
        EXPECT_EQ(BlueAt00(reread), 200);
        doc.ApplyExpression(EditExpr(doc.GetExpression(), 100), nullptr, nullptr, "Edit", true, true);
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(messages.size(), asks ? 2u : 0u);
        std::filesystem::remove(path);
        std::filesystem::remove(theirs);
    }
}

TEST_F(DocFile, NewAsksForASizeAndReadsTheResolution)
{
    struct Case {
        const char* resolution;
        int expected;
    };
    for (const Case c : {Case{"abc", 300}, Case{"0", 300}, Case{"-5", 300}, Case{"150", 150}}) {
        fw::SetDialogHook([&](fw::Dialog& d) {
            qobject_cast<QLineEdit*>(d.GetDlgItem(CNewDocDlg::IDC_WIDTH))->setText("20");
            qobject_cast<QLineEdit*>(d.GetDlgItem(CNewDocDlg::IDC_HEIGHT))->setText("10");
            qobject_cast<QComboBox*>(d.GetDlgItem(CNewDocDlg::IDC_RESOLUTION))->setEditText(c.resolution);
            d.PressButton(fw::IDOK);
        });
        host.background = 0x00102030;
        CLodo40Doc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.GetPicture()->GetHRes(), c.expected);
        EXPECT_EQ(doc.GetPicture()->GetVRes(), c.expected);
        EXPECT_EQ(doc.GetPictureSize(), (QnPoint{20, 10}));
        EXPECT_EQ(doc.GetPixelColor(QnPoint{19, 9}), 0x00102030u);
        EXPECT_TRUE(doc.IsModified());
    }
    // The next dialog starts at the last size; Cancel makes nothing.
    fw::SetDialogHook([&](fw::Dialog& d) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(CNewDocDlg::IDC_WIDTH))->text(), "20");
        d.PressButton(fw::IDCANCEL);
    });
    CLodo40Doc cancelled;
    EXPECT_FALSE(cancelled.OnNewDocument());
    // A size no picture can have is refused with a message.
    fw::SetDialogHook([&](fw::Dialog& d) {
        qobject_cast<QLineEdit*>(d.GetDlgItem(CNewDocDlg::IDC_WIDTH))->setText("2147483647");
        qobject_cast<QLineEdit*>(d.GetDlgItem(CNewDocDlg::IDC_HEIGHT))->setText("2147483647");
        d.PressButton(fw::IDOK);
    });
    messages.clear();
    CLodo40Doc huge;
    EXPECT_FALSE(huge.OnNewDocument());
    EXPECT_EQ(messages.size(), 1u);
}

// The sizes typed as a user types them: width, Tab, height, Enter. Tab goes
// from one size to the next, past the arrows beside the width.
TEST_F(DocFile, NewMakesThePictureOfTheSizesTypedWithTabBetweenThem)
{
    fw::SetDialogHook([&](fw::Dialog& d) {
        ASSERT_TRUE(FocusField(d.GetDlgItem(CNewDocDlg::IDC_WIDTH)));
        // Each key goes where the keyboard's focus is at the time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "300");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "200");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPictureSize(), (QnPoint{300, 200}));
}

TEST_F(DocFile, NewFromAFileLabelsItsFirstState)
{
    const std::string path = WritePattern("clip.bmp");
    host.request = NewDocumentRequest{NewDocumentRequest::FileWithCursor, path, {}, "Paste As New Image"};
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetLabel(), "Paste As New Image");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.GetSource());
}

// The title carries the modified mark; the question on closing names the
// picture as the user knows it.
TEST_F(DocFile, TheCloseQuestionNamesThePictureWithoutItsMark)
{
    CLodo40Doc doc;
    doc.SetTitle("Picture1");
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(13, 9))));
    ASSERT_EQ(doc.GetTitle(), "Picture1*");
    answers = {fw::IDNO};
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(messages, std::vector<std::string>{"Save changes to Picture1?"});
}

TEST_F(DocFile, DibExportOfGreyAndColour)
{
    CLodo40Doc doc;
    NewFromExpression(doc, MakeNewPictureExpr(0x00010203, 5, 3, 72, 72));
    const std::vector<uint8_t> dib = doc.RenderToDib();
    const auto header = platform::BITMAPINFOHEADER::Read(dib);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biBitCount, 24);
    // 300 dots per inch in pixels per metre.
    EXPECT_EQ(header->biXPelsPerMeter, 11811);
    EXPECT_EQ(header->biYPelsPerMeter, 11811);
    EXPECT_EQ(dib.size(), 40u + 16u * 3u);
    EXPECT_EQ(dib[40], 0x01);  // blue of 0x00010203 (red is the low byte)
    EXPECT_EQ(dib[40 + 15], 0);  // row padding

    const PpQnPicture grey(5, 3, WA_GRAY, nullptr);
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(grey)));
    const std::vector<uint8_t> native = doc.RenderToNativeDib();
    EXPECT_EQ(platform::BITMAPINFOHEADER::Read(native)->biBitCount, 8);
    const uint8_t* last = native.data() + 40 + 4 * 255;
    EXPECT_EQ(last[0], 255);
    EXPECT_EQ(last[1], 255);
    EXPECT_EQ(last[2], 255);
}

TEST_F(DocFile, ArchiveStoreAndLoad)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(7, 5))));
    const std::vector<uint8_t> file = Stored(doc);
    fw::MemFile stored(file);
    CLodo40Doc loaded;
    {
        fw::Archive ar(stored, fw::Archive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetLabel(), "???");
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(Pixels(loaded), Pixels(doc));
    // A document that holds a picture already refuses a second load.
    fw::MemFile again(file);
    fw::Archive ar(again, fw::Archive::load);
    try {
        loaded.Serialize(ar);
        FAIL();
    } catch (const QnExcept& e) {
        EXPECT_STREQ(e.what(), "Can't load picture from unknown source");
    }
}

// A JPEG larger than the view it opens in is decoded only as small as the
// view will show it; its full pixels come when the document is told the
// program is idle, or earlier when anything reads them, and at idle the
// views are drawn again from them either way.
TEST_F(DocFile, OpensALargeJpegShrunkForItsView)
{
    const std::string path = TempPath("large.jpg");
    shrunktest::WriteJpeg(shrunktest::PhotoLike(640, 480), path);
    const PpQnPicture whole = shrunktest::ReadWhole(path);
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "a pixel read first" : "idle first");
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1); // the next open reads the file again
        CLodo40Doc doc;
        RecordingView view;
        view.resize(200, 150);
        doc.AddView(&view);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_TRUE(doc.PixelsWaiting());
        EXPECT_TRUE(doc.GetPicture()->PixelsPending());
        EXPECT_EQ(doc.GetPictureSize(), (QnPoint{640, 480}));
        if (readFirst) {
            EXPECT_EQ(doc.GetPixelColor(QnPoint{300, 200}), GetRenderObjPixelColor(PpQnRenderObj(whole), {300, 200}));
            EXPECT_FALSE(doc.GetPicture()->PixelsPending());
        }
        view.updates.clear();
        doc.DecodeWaitingPixels();
        EXPECT_FALSE(doc.PixelsWaiting());
        EXPECT_FALSE(doc.GetPicture()->PixelsPending());
        ASSERT_EQ(view.updates.size(), 1u);
        EXPECT_TRUE(view.updates[0].whole);
        EXPECT_FALSE(doc.IsModified());
        doc.RemoveView(&view);
    }
    // Without a view there is nothing to fit: the picture is read whole.
    QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
    CLodo40Doc alone;
    ASSERT_TRUE(alone.OnOpenDocument(path));
    EXPECT_FALSE(alone.PixelsWaiting());
    EXPECT_FALSE(alone.GetPicture()->PixelsPending());
}
