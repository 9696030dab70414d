// The tools with option panels as the editor sees them: their records in
// the real module, their answers, their own settings, and the panel each
// places in the editor's task bar when it becomes the current tool.
#include "tasks/module/tests/ModuleBarFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTextEdit>

#include "editor/loadable/LdExports.h"
#include "editor/loadable/LdTool.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "platform/Module.h"
#include "tasks/module/panels/LdEmbossPanel.h"
#include "tasks/module/panels/LdFillPanel.h"
#include "tasks/module/panels/LdIntParamPanel.h"
#include "tasks/module/panels/LdSelectPanel.h"
#include "tasks/module/panels/LdTextPanel.h"

namespace {

// Expected entry for one tool: the index passed to the module's init entry, the class and tool
// names, then the title, tip, comment, bitmap and help ids the tool must report.
struct ToolRecord {
    uint32_t index;
    const char* className;
    const char* name;
    int32_t title, tip, comment, bitmap, help;
};

// Indices 0 to 4 are the art tools; 8, 26 and 53 are Text, Select and Fill.
constexpr ToolRecord kTools[] = {
    {0, "CTool_HandDr", "HandDr", 38, 39, 40, 148, 15},   {1, "CTool_Scatter", "Scatter", 41, 42, 43, 155, 16},
    {2, "CTool_Facet", "Facet", 44, 45, 46, 146, 17},     {3, "CTool_Mosaic", "Mosaic", 47, 48, 49, 149, 18},
    {4, "CTool_Emboss", "Emboss", 50, 51, 52, 144, 19},   {8, "CTool_Text", "Text", 65, 66, 67, 141, 23},
    {26, "CTool_Select", "Select", 56, 57, 58, 156, 41}, {53, "CTool_Fill", "Fill", 267, 268, 269, 205, 206},
};

// Text of the panel's control with the given id.
std::string Text(const QWidget& panel, uint32_t id) { return fw::GetControlText(fw::FindControl(&panel, id)); }

}  // namespace

using PanelTools = RegistryFixture;

TEST_F(PanelTools, ToolInitGivesEachAtItsIndexWithItsIdsAndAnswers)
{
    // Loads the module file directly rather than through the registry, and shows the loader's
    // error if it fails.
    platform::Module wrenkit;
    ASSERT_TRUE(wrenkit.Load(WRENKIT_PATH)) << wrenkit.Error();
    auto* init = wrenkit.Entry<LdInitProc>(kLdToolInit);
    ASSERT_NE(init, nullptr);
    for (const ToolRecord& t : kTools) {
        SCOPED_TRACE(t.name);
        // init maps an index to a runtime class record, whose object is then created and checked
        // as a CLdTool.
        const fw::RuntimeClass* record = init(t.index);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->className, t.className);
        EXPECT_TRUE(record->IsDerivedFrom("CLdTool"));
        // The created object is owned here and deleted at the end of each case.
        std::unique_ptr<fw::Object> object(record->CreateObject());
        auto* tool = dynamic_cast<CLdTool*>(object.get());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetName(), t.name);
        // The five ids are compared as one vector, so a failure shows them all side by side.
        EXPECT_EQ(std::vector<int32_t>({tool->GetTitleId(), tool->GetToolTipId(), tool->GetCommentId(),
                                        tool->GetBitmapId(), tool->GetHelpId()}),
                  std::vector<int32_t>({t.title, t.tip, t.comment, t.bitmap, t.help}));
        // Text, Select and Fill become the current tool (the art tools run
        // their effect from the button, tested with the other effect tools);
        // all need a picture window, take no picture and are disabled for
        // paletted pictures.
        if (t.index > 4) {
            // Only indices 8, 26 and 53 in the table pass the condition, so Execute returning 1 is
            // checked for Text, Select and Fill alone.
            EXPECT_EQ(tool->Execute(), 1);
        }
        EXPECT_EQ(tool->IsGuided(), 0);
        EXPECT_EQ(tool->AcceptsAnyPicture(), 0);
        EXPECT_EQ(tool->WantsPicture(), 0);
        EXPECT_EQ(tool->NeedsDocument(), 1);
    }
}

TEST_F(PanelTools, ArtToolsShowTheirOwnSettingsAfreshInEveryPanel)
{
    // Loads the tools through the registry, so each name yields a newly created loadable.
    CLdRegistry& registry = Load(kWrenkitTools);
    QWidget bar;
    const struct {
        const char* name;
        const char* caption;
        const char* range;
        const char* value;
    } cases[] = {
        {"HandDr", "Hand parameter", "0..10", "5"},   {"Scatter", "Scatter parameter", "0..10", "5"},
        {"Facet", "Facet parameter", "0..10", "5"},   {"Mosaic", "Mosaic parameter", "0..10", "5"},
        {"Emboss", "Emboss parameter", "0..360", "45"}, {"Emboss", "Emboss parameter", "0..360", "45"},
    };
    // Emboss is listed twice: the second, newly created tool must show 45 again, not a value
    // carried from the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CLdLoadable> made = registry.CreateLoadable(c.name);
        auto* tool = dynamic_cast<CLdTool*>(made.get());
        ASSERT_NE(tool, nullptr);
        QPoint at(10, 3);
        // The tool builds its panel in bar at (10, 3); the unique_ptr owns it and deletes it at
        // the end of each case.
        std::unique_ptr<QWidget> panel(tool->CreateOptionsPanel(&bar, &at, 0, 0));
        // Every art tool's panel is an integer panel showing caption, range and value; the Emboss
        // one is also an Emboss panel with the colour text.
        ASSERT_NE(dynamic_cast<CLdIntParamPanel*>(panel.get()), nullptr);
        EXPECT_EQ(Text(*panel, CLdIntParamPanel::IDC_NAME), c.caption);
        EXPECT_EQ(Text(*panel, CLdIntParamPanel::IDC_RANGE), c.range);
        EXPECT_EQ(Text(*panel, CLdIntParamPanel::IDC_VALUE), c.value);
        if (auto* emboss = dynamic_cast<CLdEmbossPanel*>(panel.get())) {
            EXPECT_EQ(Text(*emboss, CLdEmbossPanel::IDC_COLOR_TEXT), "R=128, G=128, B=128");
        }
    }
}

using PanelToolsInTheBar = ModuleBarFixture;

TEST_F(PanelToolsInTheBar, EachToolPlacesItsPanelInTheBarOverTheEditorsSettings)
{
    // The expected position comes from the bar geometry for the bar's current size and scroll
    // origin.
    const QPoint at = CLdBarGeometry::PanelPosition(bar_->size(), false, bar_->Logic().ScrollOrigin());
    for (const ToolRecord& t : kTools) {
        SCOPED_TRACE(t.name);
        // Show returns the panel the named tool put in the bar; each must be a visible child at
        // that position.
        QWidget* panel = Show(t.name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parentWidget(), bar_.get());
        EXPECT_FALSE(panel->isWindow());
        EXPECT_EQ(panel->pos(), at);
        EXPECT_TRUE(panel->isVisible());
    }
    // The pointer panels work on the editor's own objects.
    auto* fill = dynamic_cast<CLdFillPanel*>(Show("Fill"));
    ASSERT_NE(fill, nullptr);
    // Pointers are compared, so the panel must work on the host's own fill settings and not on a
    // copy.
    EXPECT_EQ(fill->params, &host_->fillParams);
    auto* select = dynamic_cast<CLdSelectPanel*>(Show("Select"));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->params, &host_->selectParams);
    EXPECT_FALSE(
        qobject_cast<QAbstractButton*>(fw::FindControl(select, CLdSelectPanel::IDC_RECTANGLE))->icon().isNull());
    auto* text = dynamic_cast<CLdTextPanel*>(Show("Text"));
    ASSERT_NE(text, nullptr);
    // Typing in the Text panel writes to the host's settings and sends exactly one invalidate to
    // the editor.
    text->leftEdit->setPlainText("Hello");
    EXPECT_EQ(host_->textParams.text, "Hello");
    EXPECT_EQ(editor_.calls, std::vector<std::string>{"invalidate"});
}
