// The album's commands run through the frame on a real album of pictures:
// what each does to the records, the undo that follows, and the dialogs,
// file choosers, clipboard and windows they use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include "AlbumViewSupport.h"
#include "album/app/AlbumIds.h"
#include "album/app/AlbumSlideShowRun.h"
#include "album/app/PictureWnd.h"
#include "album/doc/AlbumReadWA.h"
#include "framework/Clipboard.h"
#include "framework/ControlId.h"
#include "framework/LocalPath.h"
#include "framework/ProfileStore.h"
#include "framework/tests/AnswerFileDialog.h"
#include "imexp/ImExp.h"
#include "platform/tests/TestFolder.h"

namespace albumapptest {
namespace {

class AlbumViewCommands : public AlbumViewFixture {
protected:
    void SetUp() override
    {
        AlbumViewFixture::SetUp();
        SetViewSize(520, 360);
        paths = AddPictures(3);
    }
    void TearDown() override
    {
        COvalbumView::SetDragRunner({});
        COvalbumView::SetMenuRunner({});
        SetSlideShowObserver({});
        AlbumViewFixture::TearDown();
    }
    COvalbumRec* Record(size_t i) const { return Doc()->GetRecords()[i].get(); }
    bool Run(uint32_t id) { return frame->SendCommand(id); }
    // Presses on a point of the view and moves the mouse far enough to drag.
    void Drag(QPoint from)
    {
        QWidget* viewport = View()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, 0)), viewport->mapToGlobal(QPointF(from)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(20, 0));
    }
    // Answers the next dialog: fills the edit or combo with id, then OK.
    void AnswerDialog(uint32_t id, const std::string& text)
    {
        fw::SetDialogHook([id, text](fw::Dialog& dialog) {
            QWidget* w = dialog.GetDlgItem(id);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setText(QString::fromStdString(text));
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                combo->setEditText(QString::fromStdString(text));
            dialog.PressButton(fw::IDOK);
        });
    }

    std::vector<std::string> paths;
};

TEST_F(AlbumViewCommands, EachCommandChangesTheAlbumAndUndoes)
{
    const std::string other = PathOf("other.png");
    albumtest::WritePictureFile(other, 20, 20);
    struct Case {
        const char* name;
        int select;
        std::function<void()> answer;
        uint32_t command;
        std::vector<std::string> names;
    } const cases[] = {
        {"add new items", -1,
         [&] { fw::SetFileDialogHook([&](const fw::FileDialogRequest& r) {
                   EXPECT_TRUE(r.multiple);
                   return std::optional<fw::FileDialogAnswer>(std::vector<std::string>{other, paths[0]});
               }); },
         ID_ADD_ITEMS, {"p0.png", "p1.png", "p2.png", "other.png", "p0.png"}},
        {"delete", 1, [] {}, ID_DELETE_ITEM, {"p0.png", "p2.png"}},
        {"sort by file name", -1, [] {}, ID_SORT_FILENAME, {"p0.png", "p1.png", "p2.png"}},
        {"sort by modification", -1, [] {}, ID_SORT_MODIFICATION, {"p0.png", "p1.png", "p2.png"}},
        {"picture info", 0, [&] { AnswerDialog(IDC_INFO_ALIAS, "Ann"); }, ID_ITEM_INFO, {"p0.png", "p1.png", "p2.png"}},
        {"album info", -1, [&] { AnswerDialog(IDC_INFO_GROUP, "Town"); }, ID_ALBUM_INFO,
         {"p0.png", "p1.png", "p2.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc()->MoveRecord(Record(2), Record(0));  // c, a, b: the sorts have work to do
        Doc()->MoveRecord(Record(0), nullptr);
        Doc()->Select(c.select < 0 ? nullptr : Record(size_t(c.select)));
        const std::vector<std::string> before = Names();
        const std::string alias = Record(0)->alias, group = Doc()->groupCaption;
        c.answer();
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(Names(), c.names);
        EXPECT_TRUE(Run(ID_ALBUM_UNDO));
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Record(0)->alias, alias);
        EXPECT_EQ(Doc()->groupCaption, group);
        fw::SetDialogHook({});
        fw::SetFileDialogHook({});
    }
}

TEST_F(AlbumViewCommands, AddNewItemsOffersTheFileTypeChosenLast)
{
    fw::ProfileStore& profile = app.GetProfile();
    const std::string other = PathOf("other.png");
    albumtest::WritePictureFile(other, 20, 20);
    std::vector<int> offered;
    const auto chooseType = [&](int type) {
        fw::SetFileDialogHook([&, type](const fw::FileDialogRequest& r) -> std::optional<fw::FileDialogAnswer> {
            offered.push_back(r.filterIndex);
            if (type < 0)
                return std::nullopt;
            return fw::FileDialogAnswer(other, type);
        });
    };
    // A type the user picks is offered next time, and kept over a cancel.
    chooseType(3);
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    EXPECT_EQ(profile.GetInt("FILES", "DEFAULTTYPE", -1), 3);
    chooseType(-1);
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    EXPECT_EQ(profile.GetInt("FILES", "DEFAULTTYPE", -1), 3);
    chooseType(0);
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    EXPECT_EQ(profile.GetInt("FILES", "DEFAULTTYPE", -1), 0);
    EXPECT_EQ(offered, (std::vector<int>{0, 3, 3}));

    // A stored type the list does not have offers the first.
    for (const int stored : {-1, 99}) {
        profile.WriteInt("FILES", "DEFAULTTYPE", stored);
        offered.clear();
        chooseType(-1);
        EXPECT_TRUE(Run(ID_ADD_ITEMS));
        EXPECT_EQ(offered, std::vector<int>{0}) << stored;
    }
}

TEST_F(AlbumViewCommands, SearchShowsOnlyWhatItFindsUntilTheViewIsToggled)
{
    Record(1)->alias = "Beach";
    AnswerDialog(IDC_FIND_ALIAS, "b*");
    EXPECT_TRUE(Run(ID_SEARCH));
    EXPECT_EQ(Doc()->viewOnlyFound, 1);
    ASSERT_EQ(Doc()->GetFoundRecords().size(), 1u);
    EXPECT_EQ(Doc()->GetFoundRecords()[0], Record(1));
    EXPECT_FALSE(Page().CellOf(Record(1)).isEmpty());
    EXPECT_TRUE(Page().CellOf(Record(0)).isEmpty());
    EXPECT_TRUE(Run(ID_VIEW_FOUND));
    EXPECT_EQ(Doc()->GetFoundRecords().size(), 3u);
}

TEST_F(AlbumViewCommands, CopyAndPasteGoThroughTheClipboardAndTheUsersName)
{
    Doc()->Select(Record(2));
    EXPECT_TRUE(Run(ID_ALBUM_COPY));
    ASSERT_TRUE(fw::Clipboard::HasDib());
    const std::string pasted = PathOf("pasted.bmp");
    fw::SetFileDialogHook([&](const fw::FileDialogRequest& r) {
        EXPECT_FALSE(r.open);
        return std::optional<std::string>(pasted);
    });
    EXPECT_TRUE(Run(ID_ALBUM_PASTE));
    // Written where the user said, and put before the selection.
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png", "pasted.bmp", "p2.png"}));
    WA* back = ReadAlbumPicture(pasted);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 40);
    WARelease(back);

    // Cut: copied, then gone; a record whose file is gone keeps its place.
    Doc()->Select(Record(0));
    EXPECT_TRUE(Run(ID_ALBUM_CUT));
    EXPECT_EQ(Names().front(), "p1.png");
    QFile::remove(QString::fromStdString(paths[1]));
    EXPECT_TRUE(Run(ID_ALBUM_CUT));
    EXPECT_EQ(Names().front(), "p1.png");
}

// Save Picture As with each file type chosen and a bare name: the file
// gets the type's extension and is written in its format.
TEST_F(AlbumViewCommands, SavePictureAsWritesTheTypeChosen)
{
    Doc()->Select(Record(0));
    const struct {
        int type;
        const char* saved;
        imexp::Format format;
    } cases[] = {
        {0, "a.jpg", imexp::Format::Jpeg},
        {1, "b.tif", imexp::Format::Tiff},
        {2, "c.bmp", imexp::Format::Bmp},
        {3, "d.png", imexp::Format::Png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        const std::string bare = PathOf(std::string(c.saved, 1));
        fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return fw::FileDialogAnswer(bare, c.type); });
        EXPECT_TRUE(Run(ID_SAVE_PICTURE_AS));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(bare)));
        const std::string bytes = TestFolder::Read(PathOf(c.saved));
        EXPECT_EQ(imexp::DetectFormat({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), c.format);
    }
}

// Save Picture As through the dialog, a name with a dot typed: the type
// chosen decides unless the name ends in an extension a format is written by.
TEST_F(AlbumViewCommands, SavePictureAsGivesADottedNameTheTypeChosen)
{
    Doc()->Select(Record(0));
    const struct {
        int type;
        const char* typed;
        const char* saved;
        imexp::Format format;
    } cases[] = {
        {0, "trip.2026", "trip.2026.jpg", imexp::Format::Jpeg},
        {3, "v1.2 final", "v1.2 final.png", imexp::Format::Png},
        {1, "scan.tiff", "scan.tiff", imexp::Format::Tiff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AnswerFileDialog(c.typed, c.type);
        EXPECT_TRUE(Run(ID_SAVE_PICTURE_AS));
        const std::string bytes = TestFolder::Read(PathOf(c.saved));
        EXPECT_EQ(imexp::DetectFormat({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}), c.format);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Save Picture As over the picture's own file, when that file holds what
// the picture does not keep (transparency here): asked first, and No leaves
// the file as it was.
TEST_F(AlbumViewCommands, SavePictureAsOverAFileHoldingMoreAsksFirst)
{
    const std::string clear = PathOf("clear.png");
    ASSERT_EQ(std::system(("convert -size 8x6 xc:'rgba(200,0,0,0.5)' PNG32:" + clear).c_str()), 0);
    ASSERT_EQ(Doc()->AddPictureFiles({clear}), 1);
    Doc()->Select(Record(3));
    const std::string before = TestFolder::Read(clear);
    std::vector<std::string> asked;
    int answer = fw::IDNO;
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return answer;
    });
    fw::SetFileDialogHook([](const fw::FileDialogRequest& r) { return fw::FileDialogAnswer(r.fileName, 3); });
    EXPECT_TRUE(Run(ID_SAVE_PICTURE_AS));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].rfind(clear + "\nThis file holds transparency, which the picture does not keep.", 0), 0u)
        << asked[0];
    EXPECT_EQ(TestFolder::Read(clear), before);
    answer = fw::IDYES;
    EXPECT_TRUE(Run(ID_SAVE_PICTURE_AS));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_NE(TestFolder::Read(clear), before);
}

TEST_F(AlbumViewCommands, ScannedPicturesGoToTheScanFolderUnderFreeNames)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("scans"))));
    app.scan.TakeChoice(PathOf("scans"), 2);
    albumtest::WritePictureFile(PathOf("scans/TW_0.BMP"), 4, 4);
    WA* scanned = albumtest::MakePicture(30, 20);
    EXPECT_TRUE(app.DeliverScannedPicture(*scanned));
    EXPECT_TRUE(app.DeliverScannedPicture(*scanned));
    WARelease(scanned);
    // Each goes before the selection, which the one before it had become.
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png", "p2.png", "TW_2.BMP", "TW_1.BMP"}));
    EXPECT_EQ(Doc()->GetSelection(), Record(3));
    EXPECT_EQ(app.scanning, 0);
}

TEST_F(AlbumViewCommands, TheSlideShowCyclesTheFoundPicturesUntilAClick)
{
    Doc()->slideShowDelay = 0;
    // Which of the pictures p<i> each slide showed: its blue is 3 i.
    std::vector<int> slides;
    SetSlideShowObserver([&](CPictureWnd& window, int shown) {
        slides.push_back(window.View().Picture()->Row(0)[0] / 3);
        if (shown == 5)
            QTest::mouseClick(&window, Qt::LeftButton);
    });
    EXPECT_TRUE(Run(ID_SLIDE_SHOW));
    EXPECT_EQ(slides, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_TRUE(messages.empty());

    // A picture that does not read is passed over, and named once when the
    // show ends; with none that reads nothing is shown.
    const struct {
        std::vector<size_t> gone;
        std::vector<int> slides;
    } cases[] = {
        {{1}, {0, 2, 0, 2, 0}},
        {{0}, {1, 2, 1, 2, 1}},
        {{0, 1, 2}, {}},
    };
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("gone"))));
    // Picture i taken away, and put back.
    const auto away = [&](size_t i) { return QString::fromStdString(PathOf("gone/" + std::to_string(i))); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone.size());
        std::string named;
        for (size_t i : c.gone) {
            ASSERT_TRUE(QFile::rename(QString::fromStdString(paths[i]), away(i)));
            named += "\n" + paths[i];
        }
        slides.clear();
        messages.clear();
        EXPECT_TRUE(Run(ID_SLIDE_SHOW));
        EXPECT_EQ(slides, c.slides);
        EXPECT_EQ(messages, std::vector<std::string>{"Can't read these pictures! The slide show passed them over:" +
                                                     named});
        for (size_t i : c.gone)
            ASSERT_TRUE(QFile::rename(away(i), QString::fromStdString(paths[i])));
    }
}

// Add New Items, from its key, on files that are not all pictures: those
// that read are added, the others named in one message.
TEST_F(AlbumViewCommands, AddNewItemsNamesTheFilesItCannotRead)
{
    std::vector<std::string> odd;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        odd.push_back(PathOf(name));
        QFile file(QString::fromStdString(odd.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    };
    const std::string good = PathOf("good.png");
    albumtest::WritePictureFile(good, 20, 20);
    QFile png(QString::fromStdString(good));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    write("empty.png", "");
    write("notes.txt", "Holiday pictures\n");
    write("cut.png", pngBytes.left(60).toStdString());
    write("noise.jpg", std::string(300, 'Z'));
    write("header.bmp", std::string("BM\x10\0\0\0", 6));
    write("picture.gif", "GIF89a");
    odd.push_back(PathOf("missing.tif"));
    odd.push_back(PathOf("folder.png"));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(odd.back())));

    std::vector<std::string> answer = odd;
    answer.insert(answer.begin() + 3, good);
    fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return std::optional<fw::FileDialogAnswer>(answer); });
    frame->activateWindow();
    View()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Plus);

    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png", "p2.png", "good.png"}));
    std::string named;
    for (const std::string& path : odd)
        named += "\n" + path;
    EXPECT_EQ(messages, std::vector<std::string>{"Can't read these files! They were not added to the album:" + named});

    // A long list names the first ten and counts the rest.
    answer.clear();
    for (int i = 0; i < 12; ++i)
        answer.push_back(PathOf("missing" + std::to_string(i) + ".png"));
    messages.clear();
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(PathOf("missing9.png") + "\n... and 2 more"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("missing10"), std::string::npos);
}

// A name may hold a line break: the file chosen is added whole, not the
// file named as the part after the break in the folder the album runs in.
TEST_F(AlbumViewCommands, AddNewItemsTakesANameWithALineBreakWhole)
{
    TestFolder here;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(here.Path())));
    albumtest::WritePictureFile(here / "b.png", 20, 20);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(PathOf("nl"))));
    const std::string chosen = PathOf("nl/a\nb.png");
    albumtest::WritePictureFile(chosen, 30, 10);
    fw::SetFileDialogHook([&](const fw::FileDialogRequest&) { return std::optional<std::string>(chosen); });
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    QDir::setCurrent(before);
    ASSERT_EQ(Doc()->GetRecords().size(), 4u);
    EXPECT_EQ(Record(3)->path, chosen);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Qt's dialog lists no name that is not UTF-8: typed as it reads, it is the
// picture added.
TEST_F(AlbumViewCommands, AddNewItemsTakesATypedNameThatIsNotUtf8)
{
    TestFolder folder;  // Qt lists no such name, and so cannot remove it
    const std::string picture = folder / "pic\xe9.png";
    albumtest::WritePictureFile(picture, 20, 20);
    app.GetProfile().WriteString("FILES", "DEFAULTDIR", folder.Path());
    AnswerFileDialog(QString::fromUtf16(u"pic\u00e9.png"));
    EXPECT_TRUE(Run(ID_ADD_ITEMS));
    ASSERT_EQ(Doc()->GetRecords().size(), 4u);
    EXPECT_EQ(Record(3)->path, picture);
}

TEST_F(AlbumViewCommands, ThePictureWindowTakesTheKeysAndGivesThemBack)
{
    frame->activateWindow();
    View()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), frame);
    Doc()->Select(Record(0));
    // Keys as the system hands them over: to the window that has the focus.
    const auto press = [](Qt::Key key) {
        QWindow* focus = QGuiApplication::focusWindow();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        QApplication::processEvents();
    };
    press(Qt::Key_F3);
    QPointer<CPictureWnd> shown = dynamic_cast<CPictureWnd*>(QApplication::activeWindow());
    ASSERT_FALSE(shown.isNull()) << "the picture window did not take the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), shown.data());
    const int32_t x = shown->View().x;
    press(Qt::Key_Right);
    EXPECT_EQ(shown->View().x, x + 4);
    EXPECT_EQ(Doc()->GetSelection(), Record(0));

    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(QApplication::activeWindow(), frame);
    EXPECT_EQ(QApplication::focusWidget(), View());
    // The album has its keys again: F3 shows the picture once more.
    press(Qt::Key_F3);
    shown = dynamic_cast<CPictureWnd*>(QApplication::activeWindow());
    ASSERT_FALSE(shown.isNull());
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(AlbumViewCommands, DraggingRecordsMovesThemOrHandsThemOut)
{
    COvalbumView& view = *View();
    // A click alone drags nothing.
    int drags = 0;
    COvalbumView::SetDragRunner([&](QMimeData*) { ++drags; return Qt::MoveAction; });
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Page().CellOf(Record(0)).center());
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(Names().size(), 3u);

    // Out of the album with move: the record goes, its file stays.
    COvalbumView::SetDragRunner([&](QMimeData* data) {
        EXPECT_EQ(COvalbumView::DroppedFiles(*data), std::vector<std::string>{paths[0]});
        return Qt::MoveAction;
    });
    Drag(Page().CellOf(Record(0)).center());
    EXPECT_EQ(Names(), (std::vector<std::string>{"p1.png", "p2.png"}));
    EXPECT_EQ(Doc()->GetSelection(), Record(0));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(paths[0])));
    ASSERT_TRUE(Run(ID_ALBUM_UNDO));

    // Inside: onto itself or the one after it nothing moves; onto another it
    // goes before it.
    const struct {
        size_t dragged, onto;
        std::vector<std::string> names;
    } cases[] = {
        {0, 0, {"p0.png", "p1.png", "p2.png"}},
        {0, 1, {"p0.png", "p1.png", "p2.png"}},
        {2, 0, {"p2.png", "p0.png", "p1.png"}},
        {0, 2, {"p1.png", "p0.png", "p2.png"}},
    };
    for (const auto& c : cases) {
        COvalbumView::SetDragRunner([&](QMimeData*) {
            const QPoint onto = Page().CellOf(Record(c.onto)).center();
            EXPECT_EQ(view.DropInside(onto), c.dragged != c.onto && c.onto != c.dragged + 1);
            return Qt::MoveAction;
        });
        Drag(Page().CellOf(Record(c.dragged)).center());
        EXPECT_EQ(Names(), c.names) << c.dragged << " onto " << c.onto;
        Doc()->SortRecords(AlbumSortKey::FileName);
    }
}

TEST_F(AlbumViewCommands, DroppedFilesAreAddedAndAlbumsOpened)
{
    Doc()->Select(Record(1));
    const std::string other = PathOf("other.png");
    albumtest::WritePictureFile(other, 20, 20);
    EXPECT_EQ(View()->DropFiles({other, PathOf("broken.png")}), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "other.png", "p1.png", "p2.png"}));

    // An album file opens and adds no record.
    const std::string album = PathOf("saved.ova");
    ASSERT_TRUE(Doc()->OnSaveDocument(album));
    Doc()->SetModifiedFlag(false);
    EXPECT_TRUE(Doc()->DeleteSelection());
    Doc()->SetModifiedFlag(false);
    EXPECT_EQ(View()->DropFiles({album}), 0);
    EXPECT_EQ(Names().size(), 4u);
}

TEST_F(AlbumViewCommands, FilesDraggedFromOutsideAreCopiedOrMovedIn)
{
    const std::string other = PathOf("other.png");
    albumtest::WritePictureFile(other, 20, 20);
    QWidget* viewport = View()->viewport();
    const QPoint at = Page().CellOf(Record(0)).center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent enterText(at, offered, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enterText);
    EXPECT_FALSE(enterText.isAccepted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
    QDragEnterEvent enter(at, offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    for (const auto& [keys, want] : {std::pair{Qt::NoModifier, Qt::CopyAction}, {Qt::ShiftModifier, Qt::MoveAction}}) {
        QDragMoveEvent move(at, offered, &files, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(viewport, &move);
        EXPECT_TRUE(move.isAccepted());
        EXPECT_EQ(move.dropAction(), want);
    }
    QDropEvent drop(QPointF(at), offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png", "p2.png", "other.png"}));
}

// Files dropped from another program that are not all pictures: the
// picture is added, the others named in one message, as Add New Items does.
// A name whose URL carries a NUL names no file, though the bytes before it
// name the picture.
TEST_F(AlbumViewCommands, ADropNamesTheFilesItCannotRead)
{
    const std::string good = PathOf("good.png");
    albumtest::WritePictureFile(good, 20, 20);
    const std::string notes = PathOf("notes.txt");
    TestFolder::Write(notes, "Holiday pictures\n");
    const std::string missing = PathOf("missing.png");
    QMimeData files;
    files.setUrls({fw::UrlOfPath(notes), fw::UrlOfPath(good), fw::UrlOfPath(missing),
                   QUrl::fromEncoded("file://" + QByteArray::fromStdString(good) + "%00.txt")});
    const QPoint at = Page().CellOf(Record(0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &drop);
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png", "p2.png", "good.png"}));
    EXPECT_EQ(messages, std::vector<std::string>{"Can't read these files! They were not added to the album:\n" +
                                                 notes + "\n" + missing + "\n" + good + "\\0.txt"});
}

// A picture whose name is not UTF-8, dropped from another program (its URL
// carries the bytes percent-encoded), becomes a record of that file: the
// saved album reads back with its path, and it drags out under its URL.
TEST_F(AlbumViewCommands, APictureNamedInBytesThatAreNotUtf8KeepsItsName)
{
    TestFolder folder;  // Qt lists no such name, and so cannot remove it
    const std::string picture = folder / "pic\xe9.png";
    albumtest::WritePictureFile(picture, 20, 20);
    const QByteArray url = "file://" + QByteArray::fromStdString(picture).toPercentEncoding("/");
    QMimeData files;
    files.setUrls({QUrl::fromEncoded(url)});
    const QPoint at = Page().CellOf(Record(0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &drop);
    ASSERT_EQ(Doc()->GetRecords().size(), 4u);
    EXPECT_EQ(Record(3)->path, picture);

    const std::string album = PathOf("names.ova");
    ASSERT_TRUE(Doc()->OnSaveDocument(album));
    COvalbumDoc back;
    ASSERT_TRUE(back.OnOpenDocument(album));
    ASSERT_EQ(back.GetRecords().size(), 4u);
    EXPECT_EQ(back.GetRecords()[3]->path, picture);

    Refresh();
    int drags = 0;
    COvalbumView::SetDragRunner([&](QMimeData* data) {
        ++drags;
        EXPECT_EQ(data->urls().value(0).toEncoded(), url);
        return Qt::CopyAction;
    });
    Drag(Page().CellOf(Record(3)).center());
    EXPECT_EQ(drags, 1);
}

TEST_F(AlbumViewCommands, ContextMenusOfARecordAndOfThePage)
{
    const auto texts = [&](const COvalbumRec* record) {
        std::vector<std::string> items;
        const std::unique_ptr<QMenu> menu = View()->MakeContextMenu(record);
        for (QAction* a : menu->actions())
            items.push_back(a->text().toStdString());
        return items;
    };
    const std::vector<std::string> unchanged = texts(Record(0));
    EXPECT_EQ(unchanged.size(), 8u);
    EXPECT_EQ(std::count(unchanged.begin(), unchanged.end(), "Update Thumbnail"), 0);
    QFile::remove(QString::fromStdString(paths[0]));
    const std::vector<std::string> missing = texts(Record(0));
    EXPECT_EQ(missing[4], "Update Thumbnail");
    EXPECT_EQ(texts(nullptr).front(), "Undo");

    // A right click on a record selects it and offers its menu, whose items
    // run the commands.
    COvalbumView::SetMenuRunner([](QMenu& menu, QPoint) {
        for (QAction* a : menu.actions())
            if (fw::ControlId(a) == ID_DELETE_ITEM)
                a->trigger();
    });
    QTest::mousePress(View()->viewport(), Qt::RightButton, {}, Page().CellOf(Record(2)).center());
    EXPECT_EQ(Names(), (std::vector<std::string>{"p0.png", "p1.png"}));
}

TEST_F(AlbumViewCommands, ADoubleClickOrOpenToEditStartsTheEditorWithThePicture)
{
    // No editor started the album: each hand-over starts one with the file.
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, Page().CellOf(Record(1)).center());
    Doc()->Select(Record(2));
    EXPECT_TRUE(Run(ID_OPEN_TO_EDIT));
    ASSERT_EQ(launcher->started.size(), 2u);
    EXPECT_EQ(launcher->started[0].second, std::vector<std::string>{paths[1]});
    EXPECT_EQ(launcher->started[1].second, std::vector<std::string>{paths[2]});
}

TEST_F(AlbumViewCommands, TheIdleCheckAsksAndRemovesOnlyOnDelete)
{
    QFile::remove(QString::fromStdString(paths[0]));
    QFile::remove(QString::fromStdString(paths[2]));
    std::vector<int> answers = {fw::IDCANCEL};  // "Delete" for the first; the second is closed
    fw::SetDialogHook([&](fw::Dialog& dialog) {
        if (!answers.empty()) {
            dialog.PressButton(uint32_t(answers.front()));
            answers.erase(answers.begin());
        } else {
            static_cast<QDialog&>(dialog).reject();  // Escape
        }
    });
    app.CheckAlbumFiles(*Doc());
    EXPECT_EQ(Names(), (std::vector<std::string>{"p1.png", "p2.png"}));
    EXPECT_TRUE(Record(1)->ignored);
}

} // namespace
} // namespace albumapptest
