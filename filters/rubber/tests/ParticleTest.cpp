// Gravity, Wind and Pixel storm of rubber.8bf: the engine's field against
// the formulas for each filter, seed and work size; what density, strength
// and "Freeze" do; stored blocks in every host mode; the dialogs (settings
// read at the start, track bars, the direction's dial, "Freeze", the
// preview following, OK writing the settings, Cancel answering
// user-cancel); and each filter run by the plug-in host library by path
// and entry name.
#include "EngineWalk.h"
#include "FilterRunCheck.h"
#include "FxgateByName.h"
#include "ParticleReference.h"

#include "filters/frame/ZvSfAngleClass.h"
#include "filters/rubber/ParticleEngine.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

namespace {

// Sources of every pixel for a ParticleEngine made at tick t, with each row readied by PrepareRow
// before it is walked; coordinates are in sixteenths of a pixel, so an unmoved pixel x, y answers
// 16x, 16y.
std::vector<std::pair<int32_t, int32_t>> Walk(SevenLongParams p, int32_t w, int32_t h, uint32_t t)
{
    return WalkSources<ParticleEngine>(p, w, h, t, [](ParticleEngine& e, int32_t y) { return e.PrepareRow(y); });
}

// second holds the wetness for types 0 and 1 and the density for type 2, as the settings keys of
// the dialog cases show; type 0 cases keep direction 0.
struct FieldCase {
    int32_t w, h, type, strength, second, direction, freeze;
    uint32_t tick;
};

TEST(ParticleEngine, FieldFollowsTheFormulasForEachFilterSeedAndSize)
{
    // Each type gets a 1 x 1 area as well as wider and taller ones, and a mix of frozen and
    // unfrozen seeds.
    for (const FieldCase& c : {
             FieldCase{40, 30, 0, 50, 5, 0, 1, 7}, FieldCase{61, 17, 0, 100, 1, 0, 0, 12345},
             FieldCase{9, 70, 0, 5, 10, 0, 1, 0}, FieldCase{1, 1, 0, 100, 10, 0, 1, 0},
             FieldCase{40, 30, 1, 50, 5, 90, 1, 3}, FieldCase{33, 45, 1, 100, 1, 200, 0, 4711},
             FieldCase{50, 20, 1, 3, 10, 359, 0, 99}, FieldCase{1, 1, 1, 60, 4, 45, 1, 0},
             FieldCase{40, 30, 2, 50, 50, 90, 1, 8}, FieldCase{45, 31, 2, 100, 100, 17, 0, 987654321},
             FieldCase{20, 60, 2, 14, 80, 270, 1, 0}, FieldCase{1, 1, 2, 1, 1, 0, 0, 5},
         }) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " type " << c.type << " strength " << c.strength
                                        << " second " << c.second << " tick " << c.tick);
        const SevenLongParams p{c.strength, c.second, c.type, c.direction, c.freeze, 0, 0};
        // The reference is seeded with 1 when frozen and with the tick otherwise, the rule the
        // engine must follow.
        const ParticleField ref(c.w, c.h, c.type, c.strength, c.second, c.direction, c.freeze ? 1u : c.tick);
        ASSERT_EQ(Walk(p, c.w, c.h, c.tick), ref.source);
    }
}

TEST(ParticleEngine, DensityStrengthAndFreeze)
{
    // Density 100 moves every pixel; density 1 about one in a hundred.
    const ParticleField all(60, 50, 2, 60, 100, 30, 1);
    EXPECT_EQ(all.moved, 60 * 50);
    // On 100 x 100 pixels density 1 should move about 100; the bounds 40 and 200 leave room for
    // the random draw.
    const ParticleField few(100, 100, 2, 60, 1, 30, 1);
    EXPECT_GT(few.moved, 40);
    EXPECT_LT(few.moved, 200);
    // Below strength 15 Pixel storm throws along its direction only: at
    // 0 degrees, never sideways.
    const auto along = Walk(SevenLongParams{14, 100, 2, 0, 1, 0, 0}, 40, 30, 0);
    for (size_t i = 0; i < along.size(); ++i)
        ASSERT_EQ(along[i].first, int32_t(16 * (i % 40))) << i;
    // "Freeze" repeats the field at any tick; without it the tick counts.
    for (int32_t type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        // Pixel storm gets density 70, the other two wetness 3, inside the 1 to 10 range their
        // dialogs allow.
        const SevenLongParams frozen{70, type == 2 ? 70 : 3, type, 120, 1, 0, 0};
        EXPECT_EQ(Walk(frozen, 30, 40, 1000), Walk(frozen, 30, 40, 2000));
        SevenLongParams free = frozen;
        free.freeze = 0;
        // Ticks 1000 and 2000 must give different fields once freeze is off.
        EXPECT_NE(Walk(free, 30, 40, 1000), Walk(free, 30, 40, 2000));
    }
    // Blocks no dialog wrote are held to the dialogs' ranges.
    EXPECT_EQ(Walk(SevenLongParams{500, 0, 1, -40, 1, 0, 0}, 30, 20, 0),
              ParticleField(30, 20, 1, 100, 1, 0, 1).source);
    // Strength 0 becomes 1, density 900 becomes 100 and direction 400 becomes 359: a clamp, where
    // a wrap would give 40.
    EXPECT_EQ(Walk(SevenLongParams{0, 900, 2, 400, 1, 0, 0}, 30, 20, 0),
              ParticleField(30, 20, 2, 1, 100, 359, 1).source);
    // A type no entry writes leaves the picture as it is.
    for (const auto& [sx, sy] : Walk(SevenLongParams{50, 5, 7, 0, 1, 0, 0}, 5, 4, 0))
        EXPECT_TRUE(sx % 16 == 0 && sy % 16 == 0);
}

// Indexed by type: entry 7 is Gravity, 8 Wind and 9 Pixel storm.
const char* const kEntries[] = {"ENTRYPOINT7", "ENTRYPOINT8", "ENTRYPOINT9"};

struct ModeCase {
    HostMode mode;
    int32_t type, strength, second, direction;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.mode.name << " type " << c.type; }

class ParticleModes : public FilterRunFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ParticleModes, FrozenBlocksMoveEveryPlaneAlikeAndRepeat)
{
    const ModeCase& c = GetParam();
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        // Each run has its own tick, so matching outputs show that the frozen block, not the
        // clock, sets the seed.
        TickAt clock(1000 * uint32_t(run + 1));
        // Start writes the entry's own type over what the block held.
        auto host = RunStored(c.mode, kEntries[c.type], {c.strength, c.second, 5, c.direction, 1, 0, 0});
        // The stored type 5 must have been replaced by the entry's own type.
        EXPECT_EQ(static_cast<SevenLongParams*>(host->parameters->data)->type, c.type);
        // The field spans the host's work area and is seeded with 1, since every block here is
        // frozen.
        ExpectField(*host, ParticleField(AreaWidth(*host), AreaHeight(*host), c.type, c.strength, c.second,
                                         c.direction, 1));
        if (run == 0)
            first = host->output;
        else
            EXPECT_EQ(host->output, first);
    }
}

// Every host mode paired with each of the three settings rows; the rows leave mode empty and it is
// filled in per mode, giving three cases per mode.
std::vector<ModeCase> ModeCases()
{
    std::vector<ModeCase> cases;
    const ModeCase settings[] = {{{}, 0, 80, 3, 0}, {{}, 1, 70, 2, 135}, {{}, 2, 90, 60, 300}};
    for (const HostMode& m : AllHostModes())
        for (ModeCase c : settings) {
            c.mode = m;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hosts, ParticleModes, ::testing::ValuesIn(ModeCases()),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.mode.name) + "Type" + std::to_string(info.param.type);
                         });

TEST_F(FilterRunFixture, UnfrozenRunsTakeTheirSeedFromTheTickCount)
{
    TickAt clock(31337);
    // The block has freeze 0, so the field must be seeded with the 31337 the clock holds.
    auto host = RunStored(AllHostModes()[5], "ENTRYPOINT9", {40, 100, 2, 60, 0, 0, 0});
    ExpectField(*host, ParticleField(kModeWidth, kModeHeight, 2, 40, 100, 60, 31337));
}

// One filter's dialog: control ids, title, settings section, help topic, and the second value's
// settings key, maximum, tick interval and starting value; the direction ids are 0 when the filter
// has none.
struct DialogCase {
    const char* name;
    int32_t type;
    const char* title;
    const char* section;
    uint32_t help;
    uint32_t strength, strengthEdit, second, secondEdit;
    const char* secondKey;
    int32_t secondMax, secondTick, secondStart;
    uint32_t direction, directionEdit, dial; // 0: none
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class ParticleDialogs : public FilterRunFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Turns the dial a quarter clockwise by the mouse, grabbed right of
    // its centre.
    static void TurnQuarter(QWidget* dial)
    {
        const QPoint centre(dial->width() / 2, dial->height() / 2);
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), dial->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(dial, &e);
        };
        // Screen y grows downwards, so moving from right of the centre to below it turns the dial
        // a quarter clockwise; from 200 the dial then answers 290.
        send(QEvent::MouseButtonPress, centre + QPoint(20, 0), Qt::LeftButton);
        send(QEvent::MouseMove, centre + QPoint(0, 20), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, centre + QPoint(0, 20), Qt::NoButton);
    }
};

TEST_P(ParticleDialogs, StartFromTheSettingsFollowEachControlAndOkWritesThem)
{
    const DialogCase& c = GetParam();
    TickAt clock(2024);
    RememberHost(2, PI_HOST_SIG_EDITOR);
    // Strength 30, the second value at its start and direction 200 are what the dialog must open
    // with.
    Ini().WriteInt(c.section, "Strength", 30);
    Ini().WriteInt(c.section, c.secondKey, c.secondStart);
    Ini().WriteInt(c.section, "Direction", 200);
    auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 240, 160, 3, Rect{0, 0, 0, 0}, 0}, kEntries[c.type]);
    // A block frozen by an earlier run: the box starts unticked all the same.
    host->Reset();
    ASSERT_EQ(host->Call(filterSelectorParameters), 0);
    // Freeze 1 is left in the block as by an earlier run; the box must still open unticked while
    // the block keeps 1 until the box is touched.
    auto* p = static_cast<SevenLongParams*>(host->parameters->data);
    p->freeze = 1;
    // Final direction expected: 200, plus 90 from the dial, plus one page step of 36 on the track
    // bar, giving 326; Gravity keeps 0.
    const int32_t direction = c.direction ? 200 + 90 + 36 : 0;
    filterDialog = [&](fw::Dialog& d) {
        auto* strength = qobject_cast<QSlider*>(d.GetDlgItem(c.strength));
        auto* second = qobject_cast<QSlider*>(d.GetDlgItem(c.second));
        auto* secondEdit = qobject_cast<QLineEdit*>(d.GetDlgItem(c.secondEdit));
        auto* freeze = qobject_cast<QAbstractButton*>(d.GetDlgItem(1008));
        ASSERT_TRUE(strength && second && secondEdit && freeze);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(d.GetDlgItem(c.strengthEdit)));
        EXPECT_EQ(strength->value(), 30);
        EXPECT_EQ(second->value(), c.secondStart);
        EXPECT_EQ(second->maximum(), c.secondMax);
        EXPECT_EQ(second->tickInterval(), c.secondTick);
        EXPECT_EQ(secondEdit->text().toInt(), c.secondStart);
        EXPECT_FALSE(freeze->isChecked());
        EXPECT_EQ(p->freeze, 1);
        EXPECT_EQ(p->type, c.type);

        // grab paints the dialog, which draws the preview and leaves the map it showed in
        // host->shown.
        d.grab();
        ASSERT_FALSE(host->shown.empty());
        const ShownMap opening = host->shown.back();
        // Button 1015 switches the preview to the unfiltered picture; pressed a second time, the
        // preview is back to filtered.
        d.PressButton(1015);
        d.grab();
        const ShownMap unfiltered = host->shown.back();
        d.PressButton(1015);
        // The opening preview is a 180 x 120 field seeded with 1, because the block still holds
        // freeze 1 though the box is unticked.
        ExpectPreviewField(opening, unfiltered, 3,
                           ParticleField(180, 120, c.type, 30, c.secondStart, c.direction ? 200 : 0, 1));

        // One page step adds 10 to strength and one single step adds 1 to the second value, which
        // the block keeps in size.
        strength->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(p->strength, 40);
        second->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(p->size, c.secondStart + 1);
        if (c.direction) {
            auto* slider = qobject_cast<QSlider*>(d.GetDlgItem(c.direction));
            auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(c.directionEdit));
            auto* dial = dynamic_cast<ZvSfAngleClass*>(d.GetDlgItem(c.dial));
            ASSERT_TRUE(slider && edit && dial);
            EXPECT_EQ(slider->maximum(), 359);
            EXPECT_EQ(slider->tickInterval(), 36);
            EXPECT_EQ(dial->Reported(), 200);
            // The dial turned a quarter takes the track bar, its edit box
            // and the direction with it.
            TurnQuarter(dial);
            EXPECT_EQ(dial->Reported(), 290);
            EXPECT_EQ(slider->value(), 290);
            EXPECT_EQ(edit->text(), "290");
            EXPECT_EQ(p->direction, 290);
            // The track bar turns the dial.
            slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
            EXPECT_EQ(p->direction, direction);
            EXPECT_EQ(dial->Reported(), direction);
            // 400 lies above the maximum of 359, so the edit box leaves the track bar where it
            // was.
            edit->setText("400");
            EXPECT_EQ(slider->value(), direction);
        }
        // Ticked, then unticked: the run draws from the clock.
        freeze->click();
        EXPECT_EQ(p->freeze, 1);
        freeze->click();
        EXPECT_EQ(p->freeze, 0);
        // With freeze now 0, the redrawn preview must be seeded with the tick 2024.
        d.grab();
        ExpectPreviewField(host->shown.back(), unfiltered, 3,
                           ParticleField(180, 120, c.type, 40, c.secondStart + 1, direction, 2024));
        d.PressButton(9);
    };
    // The run's field uses the values the dialog left: strength 40, the second value plus 1, the
    // final direction and seed 2024.
    ASSERT_EQ(host->Run(false), 0);
    EXPECT_EQ(filterTitles, (std::vector<std::string>{c.title}));
    EXPECT_EQ(helpTopics, (std::vector<uint32_t>{c.help}));
    ExpectField(*host, ParticleField(240, 160, c.type, 40, c.secondStart + 1, direction, 2024));
    EXPECT_EQ(Ini().GetInt(c.section, "Strength", -1), 40);
    EXPECT_EQ(Ini().GetInt(c.section, c.secondKey, -1), c.secondStart + 1);
    EXPECT_EQ(Ini().GetInt(c.section, "Direction", -1), direction);
    EXPECT_EQ(Ini().GetInt(c.section, "Freeze", -1), 0);

    // Cancel: user-cancel; the picture and the settings as they were.
    host->output = host->input;
    filterOk = false;
    filterDialog = [&](fw::Dialog& d) {
        qobject_cast<QSlider*>(d.GetDlgItem(c.strength))->triggerAction(QAbstractSlider::SliderPageStepAdd);
    };
    EXPECT_EQ(host->Run(true), userCanceledErr);
    EXPECT_EQ(host->output, host->input);
    // The 50 reached in the cancelled dialog is not written, so Strength stays 40.
    EXPECT_EQ(Ini().GetInt(c.section, "Strength", -1), 40);
}

// Gravity has no direction controls; Wind and Pixel storm each have a track bar, an edit box and a
// dial, and Pixel storm keeps its settings under Storm with the key Density.
INSTANTIATE_TEST_SUITE_P(
    Filters, ParticleDialogs,
    ::testing::Values(DialogCase{"Gravity", 0, "Gravity", "Gravity", 0, 1038, 1026, 1039, 1027, "Wetness", 10, 1, 7, 0,
                                 0, 0},
                      DialogCase{"Wind", 1, "Wind", "Wind", 11, 1042, 1026, 1041, 1027, "Wetness", 10, 1, 7, 1040,
                                 1028, 1010},
                      DialogCase{"PixelStorm", 2, "Pixel storm", "Storm", 7, 1044, 1026, 1045, 1046, "Density", 100,
                                 10, 40, 1049, 1048, 1047}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(FilterRunFixture, EachRunsUnderTheHostLibraryByPathAndEntryName)
{
    TickAt clock(555);
    // Sections are indexed by type, in the same order as kEntries.
    const char* sections[] = {"Gravity", "Wind", "Storm"};
    for (int32_t type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        filterTitles.clear();
        filterOk = true;
        std::filesystem::create_directories(config / stem);
        Ini().WriteInt(sections[type], "Strength", 60);
        Ini().WriteInt(sections[type], type == 2 ? "Density" : "Wetness", type == 2 ? 70 : 4);
        Ini().WriteInt(sections[type], "Direction", 30);
        FxgateByName fxgate(config.Path(), kEntries[type]);
        TestPicture source = CheckedPicture(45, 31);
        // Gravity's field takes direction 0 though the settings hold 30; Freeze is not written
        // here, so each run is seeded with the tick 555.
        const ParticleField field(45, 31, type, 60, type == 2 ? 70 : 4, type == 0 ? 0 : 30, 555);
        // The dialog's run, then one with the kept block.
        for (int32_t ask : {1, 0}) {
            TestPicture destination = source;
            ASSERT_EQ(fxgate.Run(source, destination, ask), kRunDone);
            ExpectFxgateField(source, destination, field);
        }
        EXPECT_EQ(filterTitles.size(), 1u);
        filterOk = false;
        TestPicture destination = source;
        // Cancel answers kRunCancelled and leaves the destination equal to the source.
        EXPECT_EQ(fxgate.Run(source, destination, 1), kRunCancelled);
        EXPECT_EQ(destination.Pixels(), source.Pixels());
    }
}

} // namespace
