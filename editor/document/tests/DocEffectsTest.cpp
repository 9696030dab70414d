// The effect commands on a document: a filter of each effect module run
// through the command table, inside the selection, as one undo step that
// undo and redo show again with the same pixels and without asking again;
// modules or entries that cannot be found end with their error and leave
// the document as it was; the commands' enable rule.
#include "DocTestSupport.h"

#include "base/QnPageBlocks.h"
#include "editor/effects/EffectModuleFolder.h"
#include "filters/sdk/PIFilter.h"
#include "framework/CmdUI.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "gc/QnStdAlloc.h"
#include "imexp/ImExp.h"
#include "platform/IniFile.h"

#include <malloc.h>

#include <cstdlib>

using namespace doctest;

namespace {

struct EffectCase {
    const char* name;
    uint32_t command;
    bool grey = false;
};

// A grey picture with distinct pixels.
PpQnPicture GreyPattern(int32_t width, int32_t height)
{
    PpQnPicture p(width, height, WA_GRAY, nullptr);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            row[size_t(x)] = uint8_t(x * 3 + y * 2);
        p->SetRow(0, 0, y, row.data());
    }
    return p;
}

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class Effects : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        UseProgramEffectModules(QN_PROGRAM_FOLDER, folder / "config");
        fw::SetDialogHook([this](fw::Dialog& d) {
            dialogs.push_back(d.windowTitle().toStdString());
            d.PressButton(cancel ? fw::IDCANCEL : fw::IDOK);
        });
    }
    void TearDown() override
    {
        SetEffectModuleFolder("");
        DocTest::TearDown();
    }

    static std::vector<uint32_t> Pixels(const CLodo40Doc& doc)
    {
        std::vector<uint32_t> pixels;
        const QnPoint size = doc.GetPictureSize();
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x)
                pixels.push_back(doc.GetPixelColor({x, y}));
        return pixels;
    }

    std::vector<std::string> dialogs;
    bool cancel = false; // how the module's dialogs are answered
};

class EffectOfEachModule : public Effects, public ::testing::WithParamInterface<EffectCase> {};

constexpr int32_t kW = 64, kH = 48;
const QnRect kSelected{8, 6, 56, 40};

} // namespace

TEST_P(EffectOfEachModule, RunsInsideTheSelectionAndUndoRedoGiveTheSamePixels)
{
    host.depth = 1; // redo evaluates the step again
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(GetParam().grey ? GreyPattern(kW, kH) : Pattern(kW, kH))));
    doc.SetSelection(QnRgn(kSelected));
    const std::vector<uint32_t> original = Pixels(doc);

    doc.OnBuiltinEffect(GetParam().command);
    EXPECT_EQ(messages, std::vector<std::string>{});
    ASSERT_EQ(doc.UndoList().Size(), 1u);
    EXPECT_EQ(doc.GetLabel(), "Menu " + std::to_string(GetParam().command));
    const std::vector<uint32_t> done = Pixels(doc);
    int changed = 0;
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const size_t i = size_t(y * kW + x);
            const bool inside = x >= kSelected.left && x < kSelected.right && y >= kSelected.top &&
                                y < kSelected.bottom;
            if (!inside) {
                ASSERT_EQ(done[i], original[i]) << "outside the selection at " << x << "," << y;
            }
            changed += done[i] != original[i];
        }
    EXPECT_GT(changed, 0);
    // Each of these effects asks for its settings first.
    const size_t asked = dialogs.size();
    EXPECT_GT(asked, 0u);

    doc.OnEditUndo();
    EXPECT_EQ(Pixels(doc), original);
    doc.OnEditRedo();
    EXPECT_EQ(Pixels(doc), done);
    EXPECT_EQ(dialogs.size(), asked) << "the settings were asked for again";
}

INSTANTIATE_TEST_SUITE_P(Modules, EffectOfEachModule,
                         ::testing::Values(EffectCase{"RubberPinch", 32822}, EffectCase{"ArtEmboss", 32809},
                                           EffectCase{"PhotoSolarize", 32816}, EffectCase{"Edges", 32868},
                                           EffectCase{"RubberPinchGrey", 32822, true},
                                           EffectCase{"PhotoSolarizeGrey", 32816, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Brightness and contrast, and colour, answered as their dialogs start: no
// pixel changes, so no step is recorded and the document stays as it was.
TEST_F(Effects, AnAdjustmentLeftAsItsDialogStartsRecordsNothing)
{
    for (const EffectCase c : {EffectCase{"Brightness", 32790}, EffectCase{"BrightnessGrey", 32790, true},
                               EffectCase{"Colour", 32791}}) {
        SCOPED_TRACE(c.name);
        CLodo40Doc doc;
        NewFromExpression(doc, PpQnExpr(PpQnFlVal(c.grey ? GreyPattern(kW, kH) : Pattern(kW, kH))));
        doc.SetSelection(QnRgn(kSelected));
        const std::vector<uint32_t> original = Pixels(doc);
        const bool modified = doc.IsModified();
        dialogs.clear();
        messages.clear();
        doc.OnBuiltinEffect(c.command);
        EXPECT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(messages, std::vector<std::string>{"Nothing to do!"});
        EXPECT_EQ(doc.UndoList().Size(), 0u);
        EXPECT_EQ(Pixels(doc), original);
        EXPECT_EQ(doc.IsModified(), modified);
    }
}

TEST_F(Effects, AModuleThatCannotBeFoundSaysSoAndChangesNothing)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(kW, kH))));
    const std::vector<uint32_t> original = Pixels(doc);
    const bool modified = doc.IsModified();
    // The program's folder without the modules.
    SetEffectModuleFolder(folder.string());
    doc.OnBuiltinEffect(32822);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Can't load DLL: rubber.8bf");
    EXPECT_EQ(doc.UndoList().Size(), 0u);
    EXPECT_EQ(Pixels(doc), original);
    EXPECT_EQ(doc.IsModified(), modified);
}

TEST_F(Effects, ACancelledDialogEndsQuietlyAndChangesNothing)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(kW, kH))));
    const std::vector<uint32_t> original = Pixels(doc);
    cancel = true;
    doc.OnBuiltinEffect(32822);
    EXPECT_FALSE(dialogs.empty());
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(doc.UndoList().Size(), 0u);
    EXPECT_EQ(Pixels(doc), original);
}

TEST_F(Effects, RedEyeAsksForASelectionFirst)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(kW, kH))));
    answers = {fw::IDCANCEL, fw::IDOK};
    doc.OnBuiltinEffect(32794);
    doc.OnBuiltinEffect(32794);
    EXPECT_EQ(messages, (std::vector<std::string>(2, "You have to select something first.")));
    EXPECT_EQ(host.sent, std::vector<uint32_t>{32779});
    EXPECT_EQ(doc.UndoList().Size(), 0u);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(Effects, CommandsAreEnabledForColourAndGreyPicturesOnly)
{
    struct Row {
        int type;
        bool enabled;
    };
    for (const Row row : {Row{WA_RGB24, true}, Row{WA_GRAY, true}, Row{WA_8BIT, false}, Row{WA_4BIT, false},
                          Row{WA_1BIT, false}}) {
        CLodo40Doc doc;
        NewFromExpression(doc, PpQnExpr(PpQnFlVal(PpQnPicture(8, 8, row.type, nullptr))));
        for (const uint32_t command : {32822u, 32809u, 32816u, 32868u, 32794u}) {
            fw::CmdUI ui(command);
            EXPECT_TRUE(doc.OnCmdMsg(command, fw::CmdCode::UpdateUI, &ui)) << command;
            EXPECT_EQ(ui.enabled(), row.enabled) << "type " << row.type << " command " << command;
        }
    }
}

// Oil paint and Automatic brush paint many small prints, each committed on
// its own. Run again and again on one document, each run undone, they give
// back what they took: the bytes malloc holds for the program come back to
// where they were (objects of a run kept their memory for good before).
TEST_F(Effects, BrushPrintEffectsGiveTheirMemoryBack)
{
    const auto liveBytes = [] {
        QnObj::CollectGarbage(QnObj::DF_DISCARD, -1);
        const struct mallinfo2 m = mallinfo2();
        return int64_t(m.uordblks + m.hblkhd);
    };
    for (const EffectCase c : {EffectCase{"OilPaint", 32815}, EffectCase{"AutomaticBrush", 32812}}) {
        SCOPED_TRACE(c.name);
        {
            // The module, its dialog and the command's first steps once.
            CLodo40Doc first;
            NewFromExpression(first, PpQnExpr(PpQnFlVal(Pattern(kW, kH))));
            first.OnBuiltinEffect(c.command);
            ASSERT_EQ(first.UndoList().Size(), 1u);
        }
        CLodo40Doc doc;
        NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(600, 400))));
        const int64_t before = liveBytes();
        for (int run = 0; run < 3; ++run) {
            doc.OnBuiltinEffect(c.command);
            ASSERT_EQ(doc.UndoList().Size(), 1u);
            doc.OnEditUndo();
        }
        EXPECT_LT(liveBytes() - before, int64_t(1) << 20);
    }
    EXPECT_TRUE(messages.empty());
}

namespace {

// Bytes the collector holds once the garbage is gone, every cache kept (as
// the program's own collections keep them while memory lasts).
int64_t HeldBytes()
{
    QnObj::CollectGarbage(QnObj::DF_FIX, -1);
    return int64_t(QnStdAlloc::stdalloc.Allocated());
}

// Pictures large enough that one more of them shows above the collector's
// own objects, of whole tiles.
constexpr int32_t kLargeW = 640, kLargeH = 448;
constexpr int64_t kLargeBytes = int64_t(kLargeW) * kLargeH * 3;

// Canvas, Solarize, Emboss: each changes every pixel.
const std::vector<uint32_t> kWholeEffects{32837, 32816, 32809};

// A picture file of kLarge size, with the effects' modules loaded.
class LargeEffects : public Effects {
protected:
    void SetUp() override
    {
        Effects::SetUp();
        path = TempPath("photo.png");
        ASSERT_TRUE(imexp::WritePicture(path, *Pattern(kLargeW, kLargeH)));
        CLodo40Doc warm;
        NewFromExpression(warm, PpQnExpr(PpQnFlVal(Pattern(kW, kH))));
        for (const uint32_t command : kWholeEffects)
            warm.OnBuiltinEffect(command);
    }
    std::string path;
};

}  // namespace

// An effect undone leaves its picture in the redo history; the next effect
// clears that history, and with it the picture: twenty rounds of an effect
// and Edit > Undo hold what one round holds. (One test an effect, and Oil
// paint with its largest brush: a few hundred prints a round instead of
// tens of thousands, each a request to the host, which the sanitizers make
// take minutes on a busy machine. Every pixel is still painted.)
class EffectsUndone : public Effects, public ::testing::WithParamInterface<EffectCase> {
protected:
    void SetUp() override
    {
        Effects::SetUp();
        platform::IniFile((folder / "config" / "OVARTG" / "OVARTG.INI").string()).WriteInt("OilPaint", "Param1", 100);
    }
};

TEST_P(EffectsUndone, GiveTheirPicturesBack)
{
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(Pattern(kLargeW, kLargeH))));
    // The module loaded, and a result in the redo history.
    doc.OnBuiltinEffect(GetParam().command);
    doc.OnEditUndo();
    const int64_t before = HeldBytes();
    for (int round = 0; round < 20; ++round) {
        doc.OnBuiltinEffect(GetParam().command);
        ASSERT_EQ(doc.UndoList().Size(), 1u);
        doc.OnEditUndo();
    }
    EXPECT_LT(HeldBytes() - before, kLargeBytes / 2);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectsUndone,
                         ::testing::Values(EffectCase{"Canvas", 32837}, EffectCase{"Emboss", 32809},
                                           EffectCase{"OilPaint", 32815}, EffectCase{"Solarize", 32816}),
                         [](const auto& info) { return std::string(info.param.name); });

// A closed document gives back every picture it held, the one read from its
// file too, each time it is opened again.
TEST_F(LargeEffects, AClosedDocumentGivesItsPicturesBack)
{
    const int64_t before = HeldBytes();
    for (int open = 0; open < 3; ++open) {
        SCOPED_TRACE(open);
        {
            CLodo40Doc doc;
            ASSERT_TRUE(doc.OnOpenDocument(path));
            doc.OnBuiltinEffect(kWholeEffects[0]);
            doc.OnEditUndo();
            doc.OnBuiltinEffect(kWholeEffects[1]);
            doc.OnBuiltinEffect(kWholeEffects[2]);
            ASSERT_EQ(doc.UndoList().Size(), 2u);
            EXPECT_GT(HeldBytes() - before, 3 * kLargeBytes);
        }
        EXPECT_LT(HeldBytes() - before, kLargeBytes / 2);
    }
    EXPECT_TRUE(messages.empty());
}

// Past the depth the opened file's picture goes as well, though its file
// kept it too, and the memory the edits emptied goes back to the system:
// the program holds the pictures the depth allows. Undone to the start,
// the file is read again.
TEST_F(LargeEffects, EditsPastTheDepthHoldThePicturesItAllows)
{
    host.depth = 2;
    const int64_t before = HeldBytes();
    CLodo40Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    const std::vector<uint8_t> opened = doc.RenderToDib();
    for (int i = 0; i < 6; ++i)
        doc.OnBuiltinEffect(kWholeEffects[i % 2 ? 2 : 0]);  // Canvas, Emboss, ...
    ASSERT_EQ(doc.UndoList().Size(), 6u);
    // The current picture and the two of the depth.
    EXPECT_LT(HeldBytes() - before, 3 * kLargeBytes + kLargeBytes / 2);
    // Nothing emptied waits for another picture.
    const size_t chunks = QnPageBlockChunks();
    QnPageBlockRelease();
    EXPECT_EQ(QnPageBlockChunks(), chunks);

    answers = {fw::IDYES};
    doc.StepHistory(6);
    EXPECT_EQ(doc.RenderToDib(), opened);
    EXPECT_EQ(messages, std::vector<std::string>{"Fast undo stack is exhausted and undo operation may be very "
                                                 "slow.\nDo you want to continue?"});
}
