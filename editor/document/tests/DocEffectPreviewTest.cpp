// An effect's dialog in the editor previews the centred crop of a
// photograph: what its preview window shows is, pixel for pixel, what the
// effect then gives the picture there, up to the crop's sides.
#include "DocTestSupport.h"

#include "editor/effects/EffectModuleFolder.h"
#include "filters/frame/tests/PhotoPicture.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "platform/IniFile.h"

#include <QImage>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

using namespace doctest;

namespace {

struct PreviewCase {
    const char* name;
    uint32_t command;
    const char* module; // its settings' stem
    const char* section;
    std::vector<int32_t> params;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

constexpr int32_t kW = 301, kH = 203, kCrop = 180;

PpQnPicture PhotoPicture()
{
    PpQnPicture p(kW, kH, WA_RGB24, nullptr);
    std::vector<uint8_t> row(size_t(kW) * 3);
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x)
            for (int32_t k = 0; k < 3; ++k)
                row[size_t(3 * x + k)] = Photo(x, y, k);
        p->SetRow(0, 0, kH - 1 - y, row.data());
    }
    return p;
}

class EffectPreviews : public DocTest, public ::testing::WithParamInterface<PreviewCase> {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        UseProgramEffectModules(QN_PROGRAM_FOLDER, folder / "config");
    }
    void TearDown() override
    {
        fw::SetDialogHook({});
        SetEffectModuleFolder("");
        DocTest::TearDown();
    }
    // Runs the effect of command on a photograph, its dialog answered OK,
    // and compares the preview the dialog showed with the result.
    void ExpectPreviewIsResult(uint32_t command);
};

TEST_P(EffectPreviews, ShowWhatTheEffectGivesTheCentredCrop)
{
    const PreviewCase& c = GetParam();
    const std::string stem = c.module;
    platform::IniFile settings((folder / "config" / stem / (stem + ".INI")).string());
    for (size_t k = 0; k < c.params.size(); ++k)
        settings.WriteInt(c.section, "Param" + std::to_string(k + 1), c.params[k]);
    // As a module told the editor is a host that serves any rectangle, and
    // as one that waits for the rows at every Continue.
    for (const int32_t hostNumber : {0, 5}) {
        SCOPED_TRACE(hostNumber);
        settings.WriteInt("Host", "Hostnum", hostNumber);
        ExpectPreviewIsResult(c.command);
    }
}

void EffectPreviews::ExpectPreviewIsResult(uint32_t command)
{
    QImage shown;
    fw::SetDialogHook([&](fw::Dialog& d) {
        if (QWidget* preview = d.GetDlgItem(10006))
            shown = preview->grab().toImage();
        d.PressButton(fw::IDOK);
    });
    CLodo40Doc doc;
    NewFromExpression(doc, PpQnExpr(PpQnFlVal(PhotoPicture())));
    doc.OnBuiltinEffect(command);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(doc.UndoList().Size(), 1u);
    ASSERT_GE(shown.width(), kCrop);
    ASSERT_GE(shown.height(), kCrop);
    // The crop is centred in the picture; the preview shows it from its
    // window's corner.
    const int32_t left = (kW - kCrop) / 2, top = (kH - kCrop) / 2;
    int32_t differ = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < kCrop; ++y)
        for (int32_t x = 0; x < kCrop; ++x) {
            const uint32_t colour = doc.GetPixelColor({left + x, top + y});
            const QRgb pixel = shown.pixel(x, y);
            if (qRed(pixel) != int(colour & 0xFF) || qGreen(pixel) != int(colour >> 8 & 0xFF) ||
                qBlue(pixel) != int(colour >> 16 & 0xFF)) {
                if (differ++ == 0)
                    firstX = left + x, firstY = top + y;
            }
        }
    EXPECT_EQ(differ, 0) << "of " << kCrop * kCrop << " pixels, the first at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectPreviews,
    ::testing::Values(PreviewCase{"Strokes", 32818, "OVARTG", "Strokes", {50}},
                      PreviewCase{"Engrave", 32813, "OVARTG", "Engrave", {10}},
                      PreviewCase{"Mosaic3D", 32811, "OVARTG", "3DMosaic", {32, 32, 4, 50, 0}},
                      PreviewCase{"Emboss", 32809, "OVARTG", "Emboss", {135}},
                      PreviewCase{"PhotoMosaic", 32808, "Fxrun", "Mosaic", {100}},
                      PreviewCase{"Focus", 32792, "Fxrun", "Focus", {9}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
