// Random deformations of rubber.8bf and its random field generators: the
// generators' rows for fixed seeds against the formulas, in the library and
// through the module's exports; the engine's field for each kind; stored
// blocks in every host mode; the dialog (settings read at the start, the
// kind and the size's range and label, "Freeze", the preview scaled to the
// tile, OK writing the settings, Cancel answering user-cancel); and a run
// by the plug-in host library by path and entry name.
#include "EngineWalk.h"
#include "FilterRunCheck.h"
#include "FxgateByName.h"
#include "RandomFieldReference.h"

#include "filters/rubber/RandomFieldGenerators.h"
#include "filters/rubber/RandomWarpEngine.h"
#include "platform/Module.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {

using namespace randomfield;

// Copies the first count values of a generator's row so gtest can compare and print whole rows.
// The source must hold at least count entries.
std::vector<int16_t> Row(const int16_t* row, int32_t count) { return std::vector<int16_t>(row, row + count); }
// Takes only the first count entries of a reference row, so it compares with the library's row of
// the same length.
std::vector<int16_t> Row(const std::vector<int16_t>& row, int32_t count)
{
    return std::vector<int16_t>(row.begin(), row.begin() + count);
}

// Pins the coupling constants, the maximum erosion degree and the pair of lengths ErosionLengths
// gives for each degree from 0 to 16, including degrees past the maximum of 14.
TEST(RandomFields, CouplingsAndErosionDegrees)
{
    EXPECT_EQ(Coupling(1), 0);
    EXPECT_EQ(Coupling(2), 23);
    EXPECT_EQ(Coupling(16), 59);
    EXPECT_EQ(GetMaxErosionDegree(), 14);
    // The table is indexed by degree. Degree 0 and degrees 15 and 16 expect {3, 2}, the same pair
    // as degree 14.
    const std::pair<int32_t, int32_t> expected[] = {{3, 2}, {2, 2}, {16, 16}, {9, 9}, {7, 7}, {5, 5}, {4, 4}, {3, 4},
                                                    {4, 3}, {7, 2}, {5, 2}, {3, 3}, {4, 2}, {2, 3}, {3, 2}, {3, 2},
                                                    {3, 2}};
    for (int32_t degree = 0; degree <= 16; ++degree) {
        int32_t lx = 0, ly = 0;
        ErosionLengths(degree, &lx, &ly);
        EXPECT_EQ(std::make_pair(lx, ly), expected[degree]) << degree;
    }
}

// For each of three seeds, each library generator is run row by row beside RefGenerator and must
// produce the same int16 rows.
TEST(RandomFields, EachGeneratorsRowsFollowTheFormulasForFixedSeeds)
{
    const int32_t count = 53;
    for (uint32_t seed : {1u, 12345u, 987654321u}) {
        SCOPED_TRACE(seed);
        // Excitations: plain noise at length 1, coupled at 2 and 50.
        for (const auto& [a, l] : {std::pair{200, 1}, std::pair{37, 2}, std::pair{400, 50}}) {
            // Reseeding the module's generator before each case makes the case independent of how
            // many values earlier cases drew. RefGenerator is given the same seed, so both start
            // from one sequence.
            ModuleRandom().Seed(seed);
            RandomGeneratorRecord r{};
            // Init answers 1 on success. The reference's last argument is the number of fields the
            // library fills: 2 here, and 3 for InitFluc below.
            ASSERT_EQ(InitRandomGenerator(&r, count, a, l, l), 1);
            RefGenerator ref(seed);
            ref.InitCoupled(count, a, l, l, 2);
            EXPECT_EQ(r.amplitude, ref.A);
            for (int row = 0; row < 6; ++row) {
                int16_t *x = nullptr, *y = nullptr;
                // Every other row without the vertical field.
                const bool withY = row % 2 == 0;
                // A null y pointer asks for the horizontal field only. The reference gets the same
                // mask, so later rows still have to match after a row without y.
                PrepareRandomShifts(&r, &x, withY ? &y : nullptr, count);
                ref.Shifts(count, {true, withY});
                ASSERT_EQ(Row(x, count), Row(ref.out[0], count)) << "row " << row;
                if (withY) {
                    ASSERT_EQ(Row(y, count), Row(ref.out[1], count)) << "row " << row;
                }
            }
            // At length 1 the library must keep the amplitude it was given, so ref.A equals a in
            // this case.
            if (l == 1) {
                EXPECT_EQ(r.amplitude, a); // no coupling: plain noise
            }
            // Shutdown answers 0 and must leave all six buffer pointers null, which also lets the
            // record be reused.
            EXPECT_EQ(ShutupRandomGenerator(&r), 0);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(r.buffers[i], nullptr);
        }
        // Three fields at once, two asked for.
        ModuleRandom().Seed(seed);
        RandomGeneratorRecord f{};
        ASSERT_EQ(InitFluc(&f, count, 90, 3, 5), 1);
        RefGenerator fluc(seed);
        fluc.InitCoupled(count, 90, 3, 5, 3);
        for (int row = 0; row < 4; ++row) {
            int16_t *one = nullptr, *three = nullptr;
            // The second field is passed as null, so only fields one and three are filled. The
            // reference's mask {true, false, true} keeps it in step.
            PrepareFluc(&f, &one, nullptr, &three, count);
            fluc.Shifts(count, {true, false, true});
            ASSERT_EQ(Row(one, count), Row(fluc.out[0], count));
            ASSERT_EQ(Row(three, count), Row(fluc.out[2], count));
        }
        ShutupRandomGenerator(&f);
        // Erosion at degrees that damp and that do not.
        for (int32_t degree : {1, 2, 7, 15}) {
            ModuleRandom().Seed(seed);
            RandomGeneratorRecord r{};
            // Sign is set to 1 before Init. From there PrepareErosion must answer -1 on rows 0, 2,
            // 4 and 1 on rows 1, 3, 5.
            r.sign = 1;
            ASSERT_EQ(InitErosion(&r, count, 400, degree), 1);
            RefGenerator ref(seed);
            ref.InitErosion(count, 400, degree);
            EXPECT_EQ(r.amplitude, ref.A);
            for (int row = 0; row < 6; ++row) {
                int16_t *x = nullptr, *y = nullptr;
                EXPECT_EQ(PrepareErosion(&r, &x, &y, count), row % 2 == 0 ? -1 : 1);
                ref.Erosion(count, true);
                ASSERT_EQ(Row(x, count), Row(ref.out[0], count)) << "degree " << degree << " row " << row;
                ASSERT_EQ(Row(y, count), Row(ref.out[1], count)) << "degree " << degree << " row " << row;
            }
            ShutupRandomGenerator(&r);
        }
        // Ripples over grids of several steps.
        for (const auto& [cs, rs] : {std::pair{1, 1}, std::pair{8, 8}, std::pair{5, 3}, std::pair{0, 0}}) {
            ModuleRandom().Seed(seed);
            RandomGeneratorRecord r{};
            ASSERT_EQ(InitSmoothGenerator(&r, count, 60, cs, rs), 1);
            RefGenerator ref(seed);
            ref.InitSmooth(count, 60, cs, rs);
            for (int32_t row = 0; row < 12; ++row) {
                int16_t *x = nullptr, *y = nullptr;
                PrepareSmooth(&r, &x, &y, count, row);
                ref.Smooth(count, row);
                ASSERT_EQ(Row(x, count), Row(ref.out[0], count)) << cs << "," << rs << " row " << row;
                ASSERT_EQ(Row(y, count), Row(ref.out[1], count)) << cs << "," << rs << " row " << row;
            }
            ShutupRandomGenerator(&r);
        }
    }
}

// Failing inits must leave every buffer and role pointer null. The same record is reused for all
// three failures: 1 << 30 entries, then a count of -100, then 1 << 30 again.
TEST(RandomFields, NoMemoryLeavesTheRecordEmpty)
{
    RandomGeneratorRecord r{};
    EXPECT_EQ(InitRandomGenerator(&r, int32_t(1) << 30, 10, 2, 2), 0);
    EXPECT_EQ(InitErosion(&r, -100, 10, 2), 0);
    EXPECT_EQ(InitSmoothGenerator(&r, int32_t(1) << 30, 10, 1, 1), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.buffers[i], nullptr);
        EXPECT_EQ(r.roles[i], nullptr);
    }
}

// The module's exports, loaded afresh: its generator starts at 1.
TEST(RandomFields, TheModuleExportsTheGenerators)
{
    // A freshly loaded module's random generator starts from seed 1, which is why the reference
    // below is built with seed 1 and the module is never seeded.
    platform::Module module;
    module.Load(RUBBER_MODULE);
    auto init = module.Entry<int32_t(RandomGeneratorRecord*, int32_t, int32_t, int32_t, int32_t)>("InitRandomGenerator");
    auto shifts = module.Entry<void(RandomGeneratorRecord*, int16_t**, int16_t**, int32_t)>("PrepareRandomShifts");
    auto shutup = module.Entry<int32_t(RandomGeneratorRecord*)>("ShutupRandomGenerator");
    auto degree = module.Entry<int32_t()>("GetMaxErosionDegree");
    auto initErosion = module.Entry<int32_t(RandomGeneratorRecord*, int32_t, int32_t, int32_t)>("InitErosion");
    auto erosion = module.Entry<int32_t(RandomGeneratorRecord*, int16_t**, int16_t**, int32_t)>("PrepareErosion");
    auto initSmooth =
        module.Entry<int32_t(RandomGeneratorRecord*, int32_t, int32_t, int32_t, int32_t)>("InitSmoothGenerator");
    auto smooth = module.Entry<void(RandomGeneratorRecord*, int16_t**, int16_t**, int32_t, int32_t)>("PrepareSmooth");
    auto initFluc = module.Entry<int32_t(RandomGeneratorRecord*, int32_t, int32_t, int32_t, int32_t)>("InitFluc");
    auto fluc = module.Entry<void(RandomGeneratorRecord*, int16_t**, int16_t**, int16_t**, int32_t)>("PrepareFluc");
    // Every export is resolved by name before use. A missing one fails the test here instead of
    // crashing on a null call.
    ASSERT_TRUE(init && shifts && shutup && degree && initErosion && erosion && initSmooth && smooth && initFluc &&
                fluc);
    EXPECT_EQ(degree(), 14);
    // One sequence from seed 1 through three generators in turn.
    const int32_t count = 31;
    RefGenerator ref(1);
    RandomGeneratorRecord r{};
    ASSERT_EQ(init(&r, count, 120, 3, 3), 1);
    ref.InitCoupled(count, 120, 3, 3, 2);
    for (int row = 0; row < 3; ++row) {
        int16_t *x = nullptr, *y = nullptr;
        shifts(&r, &x, &y, count);
        ref.Shifts(count, {true, true});
        ASSERT_EQ(Row(x, count), Row(ref.out[0], count));
        ASSERT_EQ(Row(y, count), Row(ref.out[1], count));
    }
    // The record is zeroed after each shutdown, so the next generator starts from an empty record.
    // The module's random sequence is not reset.
    EXPECT_EQ(shutup(&r), 0);
    r = RandomGeneratorRecord{};
    r.sign = 1;
    ASSERT_EQ(initErosion(&r, count, 400, 5), 1);
    // e is the same reference object, not a reseeded copy. Each later generator has to continue
    // the one sequence that both the module and the reference have been drawing from.
    RefGenerator& e = ref; // the sequence goes on
    e.InitErosion(count, 400, 5);
    int16_t *x = nullptr, *y = nullptr;
    // With sign 1, the first PrepareErosion call answers -1, as in the library test above.
    EXPECT_EQ(erosion(&r, &x, &y, count), -1);
    e.Erosion(count, true);
    ASSERT_EQ(Row(x, count), Row(e.out[0], count));
    shutup(&r);
    r = RandomGeneratorRecord{};
    ASSERT_EQ(initSmooth(&r, count, 30, 4, 4), 1);
    e.InitSmooth(count, 30, 4, 4);
    // Only the vertical field of row 0 is compared for the smooth generator.
    smooth(&r, &x, &y, count, 0);
    e.Smooth(count, 0);
    ASSERT_EQ(Row(y, count), Row(e.out[1], count));
    shutup(&r);
    r = RandomGeneratorRecord{};
    ASSERT_EQ(initFluc(&r, count, 50, 2, 2), 1);
    e.InitCoupled(count, 50, 2, 2, 3);
    int16_t *one = nullptr, *two = nullptr, *three = nullptr;
    fluc(&r, &one, &two, &three, count);
    e.Shifts(count, {true, true, true});
    // Only the second field is compared for Fluc, the one that the library test above left null.
    ASSERT_EQ(Row(two, count), Row(e.out[1], count));
    shutup(&r);
}

// Collects the engine's source coordinates for each pixel of a w by h area through WalkSources.
// The tick t is passed along, so unfrozen fields can be checked against a seed.
std::vector<std::pair<int32_t, int32_t>> Walk(SevenLongParams p, int32_t w, int32_t h, uint32_t t)
{
    return WalkSources<RandomWarpEngine>(p, w, h, t,
                                         [](RandomWarpEngine& e, int32_t y) { return e.PrepareRow(y, false); });
}

TEST(RandomWarpEngine, FieldFollowsTheFormulasForEachKindSeedAndSize)
{
    // Each case sets the area, kind (0, 1 or 2), strength, size, freeze flag and the tick used
    // when not frozen.
    struct Case {
        int32_t w, h, kind, strength, size, freeze;
        uint32_t tick;
    };
    for (const Case& c : {Case{40, 30, 0, 50, 50, 1, 0}, Case{61, 17, 0, 100, 7, 0, 777}, Case{1, 1, 0, 20, 1, 1, 0},
                          Case{40, 30, 1, 50, 1, 1, 0}, Case{33, 45, 1, 100, 2, 0, 4242}, Case{20, 20, 1, 60, 16, 1, 0},
                          Case{40, 30, 2, 50, 50, 1, 0}, Case{45, 31, 2, 100, 100, 0, 31337},
                          Case{12, 50, 2, 1, 1, 1, 0}, Case{1, 1, 2, 100, 2, 0, 9}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " kind " << c.kind << " strength " << c.strength
                                        << " size " << c.size << " tick " << c.tick);
        // Only strength, size, kind and freeze are set here. The three other longs stay 0.
        const SevenLongParams p{c.strength, c.size, c.kind, 0, c.freeze, 0, 0};
        // The expected seed is 1 when frozen, otherwise the tick. Example: the case {61, 17, 0,
        // 100, 7, 0, 777} compares against seed 777.
        ASSERT_EQ(Walk(p, c.w, c.h, c.tick),
                  RandomWarpField(c.w, c.h, c.kind, c.size, c.strength, c.freeze ? 1 : c.tick).source);
    }
    // Freeze repeats; the clock otherwise. Sizes and strengths held to the
    // dialog's ranges: Erosion's size to 16.
    const SevenLongParams frozen{70, 30, 2, 0, 1, 0, 0};
    // Frozen, ticks 1 and 2 give the same field. Unfrozen, they must differ.
    EXPECT_EQ(Walk(frozen, 30, 20, 1), Walk(frozen, 30, 20, 2));
    SevenLongParams free = frozen;
    free.freeze = 0;
    EXPECT_NE(Walk(free, 30, 20, 1), Walk(free, 30, 20, 2));
    // Strength 900 and size 40 with kind 1 must walk the same as the reference at strength 100 and
    // size 16.
    EXPECT_EQ(Walk(SevenLongParams{900, 40, 1, 0, 1, 0, 0}, 30, 20, 0), RandomWarpField(30, 20, 1, 16, 100, 1).source);
    // Kind 9 is outside 0..2. Only multiples of 16 are required for the sources here, not exact
    // positions.
    for (const auto& [sx, sy] : Walk(SevenLongParams{50, 5, 9, 0, 1, 0, 0}, 5, 4, 0))
        EXPECT_TRUE(sx % 16 == 0 && sy % 16 == 0); // a kind no list holds moves nothing
}

// Parameterized over every host mode from AllHostModes, with one instance per mode.
class RandomWarpModes : public FilterRunFixture, public ::testing::WithParamInterface<HostMode> {};

TEST_P(RandomWarpModes, StoredBlocksRunExcitations)
{
    const HostMode& m = GetParam();
    for (const auto& [strength, size] : {std::pair{60, 12}, std::pair{100, 100}, std::pair{5, 1}}) {
        SCOPED_TRACE(testing::Message() << strength << "," << size);
        // Start writes Excitations over the kind the block held.
        auto host = RunStored(m, "ENTRYPOINT6", {strength, size, 0, 0, 1, 0, 0});
        EXPECT_EQ(static_cast<SevenLongParams*>(host->parameters->data)->type, 2);
        ExpectField(*host, RandomWarpField(AreaWidth(*host), AreaHeight(*host), 2, size, strength, 1));
    }
}

// Each instance is named after its host mode.
INSTANTIATE_TEST_SUITE_P(Hosts, RandomWarpModes, ::testing::ValuesIn(AllHostModes()),
                         [](const ::testing::TestParamInfo<HostMode>& info) { return std::string(info.param.name); });

using RandomWarpRun = FilterRunFixture;

TEST_F(RandomWarpRun, DialogChoosesTheKindAndScalesThePreviewToTheTile)
{
    // The clock reads 77, which becomes the field's seed once Freeze is turned off.
    TickAt clock(77);
    RememberHost(2, PI_HOST_SIG_EDITOR);
    // The settings are written before the host loads the module, so the dialog must open with
    // them: strength 40, size 30, kind 0, frozen.
    Ini().WriteInt("Rnddeformations", "Strength", 40);
    Ini().WriteInt("Rnddeformations", "Size", 30);
    Ini().WriteInt("Rnddeformations", "Type", 0);
    Ini().WriteInt("Rnddeformations", "Freeze", 1);
    auto host = MakeHost({PI_HOST_SIG_EDITOR, true, 240, 160, 3, Rect{0, 0, 0, 0}, 0}, "ENTRYPOINT6");
    // The preview's size and strength: scaled from 240 wide to the tile.
    auto preview = [](int32_t kind, int32_t size, int32_t strength, uint32_t seed) {
        // The picture is 240 by 160 and the tile 180 by 120. Size scales by 180/240 and strength
        // by 120/240. Example: size 30 gives 22 and strength 40 gives 20; size 9 gives 6 and
        // strength 50 gives 25.
        return RandomWarpField(180, 120, kind, size * 180 / 240, 120 * strength / 240, seed);
    };
    filterDialog = [&](fw::Dialog& d) {
        // Controls are found by ID: 1076 strength slider, 1078 size slider, 1077 size edit, 1075
        // size label, 1007 kind list, 1008 Freeze. 1026 is only checked to be an edit.
        auto* strength = qobject_cast<QSlider*>(d.GetDlgItem(1076));
        auto* size = qobject_cast<QSlider*>(d.GetDlgItem(1078));
        auto* sizeEdit = qobject_cast<QLineEdit*>(d.GetDlgItem(1077));
        auto* label = qobject_cast<QLabel*>(d.GetDlgItem(1075));
        auto* kind = qobject_cast<QComboBox*>(d.GetDlgItem(1007));
        auto* freeze = qobject_cast<QAbstractButton*>(d.GetDlgItem(1008));
        ASSERT_TRUE(strength && size && sizeEdit && label && kind && freeze);
        ASSERT_TRUE(qobject_cast<QLineEdit*>(d.GetDlgItem(1026)));
        auto* p = static_cast<SevenLongParams*>(host->parameters->data);
        EXPECT_EQ(strength->value(), 40);
        EXPECT_EQ(size->value(), 30);
        EXPECT_EQ(size->maximum(), 100);
        EXPECT_EQ(label->text(), "&Size (1...100):");
        ASSERT_EQ(kind->count(), 3);
        EXPECT_EQ(kind->itemText(1), "Erosion");
        EXPECT_EQ(kind->currentIndex(), 0);
        EXPECT_TRUE(freeze->isChecked());
        // The block is compared byte for byte, so every long, including the ones no control shows,
        // must match at opening.
        const SevenLongParams opened{40, 30, 0, 0, 1, 0, 1};
        EXPECT_EQ(std::memcmp(p, &opened, sizeof opened), 0);

        // Grabbing paints the preview. Pressing 1015 twice captures the unfiltered tile between
        // two filtered paints and leaves the preview on.
        d.grab();
        const ShownMap opening = host->shown.back();
        d.PressButton(1015);
        d.grab();
        const ShownMap unfiltered = host->shown.back();
        d.PressButton(1015);
        ExpectPreviewField(opening, unfiltered, 3, preview(0, 30, 40, 1));

        // Erosion holds the size to 16 and says so.
        kind->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated in Qt, and the dialog reacts to activated,
        // so the signal is emitted by hand.
        emit kind->activated(1);
        EXPECT_EQ(p->type, 1);
        EXPECT_EQ(size->maximum(), 16);
        EXPECT_EQ(size->tickInterval(), 1);
        // Switching to Erosion pulls the size of 30 down to the new maximum of 16, both in the
        // slider and in the block.
        EXPECT_EQ(size->value(), 16);
        EXPECT_EQ(p->size, 16);
        EXPECT_EQ(label->text(), "&Size (1...16):");
        // Typing in the size edit writes the block directly. 9 lies inside Erosion's range of
        // 1..16.
        sizeEdit->setText("9");
        EXPECT_EQ(p->size, 9);
        // One page step raises strength from 40 to 50.
        strength->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(p->strength, 50);
        d.grab();
        ExpectPreviewField(host->shown.back(), unfiltered, 3, preview(1, 9, 50, 1));
        // Back to a kind of 1..100.
        kind->setCurrentIndex(2);
        emit kind->activated(2);
        // Going back to a kind with range 1..100 restores the maximum and label but keeps size 9.
        EXPECT_EQ(size->maximum(), 100);
        EXPECT_EQ(label->text(), "&Size (1...100):");
        EXPECT_EQ(p->size, 9);
        freeze->click();
        EXPECT_EQ(p->freeze, 0);
        d.grab();
        // With Freeze off, the preview's seed is the clock's 77 instead of 1.
        ExpectPreviewField(host->shown.back(), unfiltered, 3, preview(2, 9, 50, 77));
        // Button 9 is help. It records topic 5, checked after the run, and the Answer hook then
        // presses OK.
        d.PressButton(9);
    };
    ASSERT_EQ(host->Run(true), 0);
    EXPECT_EQ(filterTitles, (std::vector<std::string>{"Random deformations"}));
    EXPECT_EQ(helpTopics, (std::vector<uint32_t>{5}));
    // After OK, the full 240 by 160 picture gets the unscaled size 9 and strength 50 at seed 77.
    ExpectField(*host, RandomWarpField(240, 160, 2, 9, 50, 77));
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Strength", -1), 50);
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Size", -1), 9);
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Type", -1), 2);
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Freeze", -1), 0);

    // Erosion from the settings starts with its own range; Cancel answers
    // user-cancel and keeps the picture and the settings.
    Ini().WriteInt("Rnddeformations", "Type", 1);
    Ini().WriteInt("Rnddeformations", "Size", 70);
    // The output is reset to the input, so the equality check after Cancel shows that the module
    // wrote nothing.
    host->output = host->input;
    filterOk = false;
    filterDialog = [&](fw::Dialog& d) {
        EXPECT_EQ(qobject_cast<QSlider*>(d.GetDlgItem(1078))->value(), 16);
        EXPECT_EQ(qobject_cast<QLabel*>(d.GetDlgItem(1075))->text(), "&Size (1...16):");
        qobject_cast<QSlider*>(d.GetDlgItem(1076))->triggerAction(QAbstractSlider::SliderPageStepAdd);
    };
    EXPECT_EQ(host->Run(true), userCanceledErr);
    EXPECT_EQ(host->output, host->input);
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Strength", -1), 50);
    EXPECT_EQ(Ini().GetInt("Rnddeformations", "Size", -1), 70);
}

// Runs the module through the host library, located by config path and entry name. The third
// argument of Run is 1 for a run with the dialog and 0 for the stored block.
TEST_F(RandomWarpRun, RunsUnderTheHostLibraryByPathAndEntryName)
{
    TickAt clock(123);
    // The settings folder is created before the module is run, so the settings written next land
    // where the module reads them.
    std::filesystem::create_directories(config / stem);
    Ini().WriteInt("Rnddeformations", "Strength", 70);
    Ini().WriteInt("Rnddeformations", "Size", 20);
    Ini().WriteInt("Rnddeformations", "Type", 0);
    FxgateByName fxgate(config.Path(), "ENTRYPOINT6");
    TestPicture source = CheckedPicture(45, 31);
    TestPicture destination = source;
    ASSERT_EQ(fxgate.Run(source, destination, 1), kRunDone);
    // No Freeze setting is written here. The expected seed is the clock's 123, at kind 0 from the
    // settings.
    ExpectFxgateField(source, destination, RandomWarpField(45, 31, 0, 20, 70, 123));
    // Stored, the block runs Excitations.
    TestPicture stored = source;
    ASSERT_EQ(fxgate.Run(source, stored, 0), kRunDone);
    // The stored run keeps strength 70 and size 20 but must use kind 2.
    ExpectFxgateField(source, stored, RandomWarpField(45, 31, 2, 20, 70, 123));
    filterOk = false;
    TestPicture cancelled = source;
    // With filterOk false, the dialog is cancelled. The run must report kRunCancelled and leave
    // the destination's pixels as the source's.
    EXPECT_EQ(fxgate.Run(source, cancelled, 1), kRunCancelled);
    EXPECT_EQ(cancelled.Pixels(), source.Pixels());
}

} // namespace
