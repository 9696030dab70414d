// The preview that the suite's own hosts deliver row by row, each row by a
// further Continue: every filter of rubber.8bf opens its dialog on pictures
// one row high and narrower than the preview box, under the scripted host
// and under the plug-in host library, and each row of the reduced picture
// shows a row from its own stretch of the picture, so that a horizontal
// line stays at its height in the preview as in the result.
#include "FxgateByName.h"
#include "RubberFixture.h"

#include <string>

namespace {

const Rect kWhole{0, 0, 0, 0};

const char* const kEntries[] = {"ENTRYPOINT1",  "ENTRYPOINT2",  "ENTRYPOINT3",  "ENTRYPOINT4", "ENTRYPOINT5",
                                "ENTRYPOINT6",  "ENTRYPOINT7",  "ENTRYPOINT8",  "ENTRYPOINT9", "ENTRYPOINT10",
                                "ENTRYPOINT11", "ENTRYPOINT12", "ENTRYPOINT13", "ENTRYPOINT14"};

// Page curl shades the paper it rolls up; the other filters only move
// pixels, so a flat picture comes back flat where its sources lie inside
// and in the background colour elsewhere.
bool MovesPixelsOnly(const std::string& entry) { return entry != "ENTRYPOINT5"; }

using PreviewRows = RubberFixture;

TEST_F(PreviewRows, EveryFilterOpensItsDialogOnAPictureOneRowHigh)
{
    RememberHost(5, PI_HOST_SIG_EDITOR);
    const uint8_t flat[3] = {90, 140, 200};
    for (const char* entry : kEntries) {
        // A square tile over a single pixel, and a flat one; the library's
        // runs below take 2 x 1.
        for (const int32_t width : {1, 5}) {
            SCOPED_TRACE(::testing::Message() << entry << " on " << width << " x 1");
            auto host = MakeHost({PI_HOST_SIG_EDITOR, true, width, 1, 3, kWhole, 0}, entry);
            for (size_t i = 0; i < host->input.size(); ++i)
                host->input[i] = flat[i % 3];
            host->output = host->input;
            const size_t dialogs = size_t(rubberDialogs) + filterTitles.size();
            ASSERT_EQ(host->Run(true), 0);
            EXPECT_EQ(size_t(rubberDialogs) + filterTitles.size(), dialogs + 1);
            EXPECT_EQ(host->badRequests, 0);
            if (!MovesPixelsOnly(entry))
                continue;
            for (int32_t x = 0; x < width; ++x) {
                // Sampling between pixels, its weights cut to whole numbers,
                // may lose a level or three.
                bool isFlat = true, isBack = true;
                for (int32_t k = 0; k < 3; ++k) {
                    const int32_t out = host->Out(x, 0, k);
                    isFlat = isFlat && out <= flat[k] && out >= flat[k] - 3;
                    isBack = isBack && out == host->record.backColor[k];
                }
                EXPECT_TRUE(isFlat || isBack) << "pixel " << x << " plane 0 " << int(host->Out(x, 0, 0));
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewRows, EveryFilterOpensItsDialogOnAPictureOneRowHighUnderTheHostLibrary)
{
    for (const char* entry : kEntries) {
        SCOPED_TRACE(entry);
        FxgateByName fxgate(config.Path(), entry);
        TestPicture source = CheckedPicture(2, 1);
        TestPicture destination = source;
        EXPECT_EQ(fxgate.Run(source, destination, 1), kRunDone);
    }
    EXPECT_EQ(Fxgate()->host.LastError(), 0);
}

// Row y of the ruler is coloured (y & 255, y >> 8, 77): every row is a
// horizontal line of its own.
void PaintRuler(ScriptedHost& host)
{
    for (int32_t y = 0; y < host.Height(); ++y)
        for (int32_t x = 0; x < host.Width(); ++x) {
            const uint8_t rgb[3] = {uint8_t(y & 255), uint8_t(y >> 8), 77};
            for (int32_t k = 0; k < 3; ++k)
                host.input[size_t((y * host.Width() + x) * 3 + k)] = rgb[k];
        }
    host.output = host.input;
}

TEST_F(PreviewRows, EachPreviewRowShowsARowOfItsOwnStretchOfThePicture)
{
    struct Case {
        int32_t width, height;
    };
    // Reduced by 2, by 1.32 and by 1.2 (a wide picture), and enlarged.
    const Case cases[] = {{60, 500}, {40, 330}, {300, 90}, {30, 100}};
    RememberHost(5, PI_HOST_SIG_EDITOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        auto host = MakeHost({PI_HOST_SIG_EDITOR, true, c.width, c.height, 3, kWhole, 0});
        PaintRuler(*host);
        ShownMap preview;
        // Rubber without a drag leaves the picture as it is.
        rubberDialog = [&](fw::Dialog& d) {
            d.GetDlgItem(1006)->grab();
            ASSERT_FALSE(host->shown.empty());
            preview = host->shown.back();
        };
        ASSERT_EQ(host->Run(true), 0);
        EXPECT_EQ(host->output, host->input);

        // Tile row t stands for the picture's rows t x h / th up to
        // (t + 1) x h / th; a sample a row above that stretch is allowed.
        ASSERT_GT(preview.height, 0);
        for (int32_t t = 0; t < preview.height; ++t) {
            const uint8_t* p = &preview.pixels[size_t(t * preview.width * 3)];
            const int32_t row = p[0] + 256 * p[1];
            const int32_t first = t * c.height / preview.height - 1;
            EXPECT_GE(row, first) << "tile row " << t;
            EXPECT_LT(int64_t{row} * preview.height, int64_t{t + 1} * c.height) << "tile row " << t;
        }
    }
}

} // namespace
