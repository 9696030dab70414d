/*
 * Drives the gamma dialog and the colour/dither options dialog through a dialog hook. The hook
 * runs while each modal dialog is open, works its controls, and closes it with PressButton. The
 * callbacks receive the user value passed to the dialog function, cast it back to a Client, and
 * count their calls there. The tests then check the dialogs' return values, the options left
 * behind, the callback counts, and the help topics reached through F1.
 */
#include "drawctx/qt/ZvColorOptDlg.h"
#include "drawctx/qt/ZvGammaDlg.h"
#include "drawctx/qt/ZvWaTmbWnd.h"
#include "drawctx/qt/ZvWindowClass.h"
#include "framework/App.h"
#include "framework/ControlId.h"
#include "framework/HelpProvider.h"
#include "framework/HelpTopics.h"
#include "framework/tests/EveryTopicHasAPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Counts each callback kind so the tests can tell when a dialog called it.
struct Client {
    int changed = 0, previews = 0, helped = 0;
};
Client* C(intptr_t u) { return reinterpret_cast<Client*>(u); }
void Changed(intptr_t u) { ++C(u)->changed; }
void Previewed(intptr_t u) { ++C(u)->previews; }
void Helped(intptr_t u) { ++C(u)->helped; }
// These adapt the library's exported display checks to the callback signatures and ignore the user
// value.
int IsFast(intptr_t, int waType, const ZV_CDOPT& o) { return IsFastDrawAllowed(waType, o); }
int IsAvailable(intptr_t, int waType, const ZV_CDOPT& o, int& s) { return IsOptionAvailable(waType, o, s); }

// Runs the dialogs with hook and puts the old hook back.
struct HookScope {
    // SetDialogHook returns the previous hook, which the destructor puts back. A hook therefore
    // only sees dialogs opened inside its block.
    explicit HookScope(fw::DialogHook hook) : old(fw::SetDialogHook(std::move(hook))) {}
    ~HookScope() { fw::SetDialogHook(old); }
    fw::DialogHook old;
};

// Yields null when the id is absent or the control is of another type.
template <class W> W* Item(fw::Dialog& d, uint32_t id) { return dynamic_cast<W*>(d.GetDlgItem(id)); }

} // namespace

TEST(GammaDlg, OkKeepsTheEditedValuesCancelPutsThemBack)
{
    Client c;
    const intptr_t user = reinterpret_cast<intptr_t>(&c);
    ZV_MG gamma(100, 100, 100);
    bool checked = false;
    {
        // Setting checked at the end of the hook proves the hook ran, since a failed ASSERT
        // returns from the hook early.
        HookScope hook([&](fw::Dialog& d) {
            EXPECT_TRUE(ZvIsWaTmbClassRegistered());
            EXPECT_EQ(d.windowTitle(), "Calibrate colors");
            auto* picture = Item<ZvWaTmbWnd>(d, 109);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), QSize(131, 99)); // the test picture + 3
            ASSERT_NE(picture->State().Context(), nullptr);
            // Help button 107 is hidden because SelectGamma gets a null help callback here.
            EXPECT_FALSE(Item<QPushButton>(d, 107)->isVisibleTo(&d)); // no help callback

            // One step adds 1 to red, 100 becomes 101, and edit box 104 shows the value divided by
            // 100.
            Item<QScrollBar>(d, 101)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            EXPECT_EQ(gamma.red, 101);
            EXPECT_EQ(Item<QLineEdit>(d, 104)->text(), "1.01");
            auto* green = Item<QLineEdit>(d, 105);
            // Typed text goes the other way: 0.29 becomes 29, and scrollbar 102 follows.
            green->setText("0.29");
            Q_EMIT green->editingFinished();
            EXPECT_EQ(gamma.green, 29);
            EXPECT_EQ(Item<QScrollBar>(d, 102)->value(), 29);
            ZV_MG shown;
            picture->State().Context()->GetMonitorGamma(shown);
            EXPECT_EQ(shown, ZV_MG(101, 29, 100));
            // Each of the two changes reached the preview callback once.
            EXPECT_EQ(c.previews, 2);
            checked = true;
            // OK makes SelectGamma return 1 and keeps the edited values.
            d.PressButton(1);
        });
        EXPECT_EQ(SelectGamma(nullptr, gamma, Previewed, nullptr, user), 1);
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(gamma, ZV_MG(101, 29, 100));
    // The picture control's class registration ends with the dialog.
    EXPECT_FALSE(ZvIsWaTmbClassRegistered());

    {
        HookScope hook([&](fw::Dialog& d) {
            EXPECT_TRUE(Item<QPushButton>(d, 107)->isVisibleTo(&d));
            d.PressButton(107);
            // A page step takes blue from 100 down to 90 while the dialog is open. Cancel then
            // returns 0 and puts back the values it started with.
            Item<QScrollBar>(d, 103)->triggerAction(QAbstractSlider::SliderPageStepSub);
            EXPECT_EQ(gamma.blue, 90);
            d.PressButton(2);
        });
        EXPECT_EQ(SelectGamma(nullptr, gamma, Previewed, Helped, user), 0);
    }
    EXPECT_EQ(c.helped, 1);
    EXPECT_EQ(gamma, ZV_MG(101, 29, 100));

    // Closed without a button: nothing changes either.
    {
        HookScope hook([&](fw::Dialog& d) {
            // The scrollbar's minimum gives a red value of 25. With no button pressed, SelectGamma
            // still returns 0 and gamma stays as before. This call also passes null callbacks and
            // a zero user value.
            Item<QScrollBar>(d, 101)->triggerAction(QAbstractSlider::SliderToMinimum);
            EXPECT_EQ(gamma.red, 25);
        });
        EXPECT_EQ(SelectGamma(nullptr, gamma, nullptr, nullptr, 0), 0);
    }
    EXPECT_EQ(gamma, ZV_MG(101, 29, 100));
}

TEST(ColorOptDlg, ApplyOkAndCancel)
{
    Client c;
    const intptr_t user = reinterpret_cast<intptr_t>(&c);
    // The fourth value is the flags. Their ZV_KIND_MASK bits hold the kind, and the last check
    // shows Bayer adds 2 * 8 on top of kind 1.
    const ZV_CDOPTFV incoming(1, 0, 16777216, 1, 1);
    ZV_CDOPTFV options = incoming;
    {
        HookScope hook([&](fw::Dialog& d) {
            EXPECT_EQ(d.windowTitle(), "Color/dither options");
            EXPECT_FALSE(Item<QPushButton>(d, 108)->isVisibleTo(&d));
            auto* depth = Item<QComboBox>(d, 101);
            EXPECT_EQ(depth->currentText(), "16.7M truecolor");
            EXPECT_EQ(Item<QComboBox>(d, 103)->count(), 21);
            // Colour-count box 105 is disabled for true colour and enabled once an optimised
            // palette is chosen.
            EXPECT_FALSE(Item<QLineEdit>(d, 105)->isEnabled());
            EXPECT_EQ(Item<QLabel>(d, 1005)->text().toStdString(),
                      "This color/dithering option is supported by current video adapter.");

            depth->setCurrentIndex(depth->findText("Optimized palette"));
            EXPECT_TRUE(Item<QLineEdit>(d, 105)->isEnabled());
            // The options follow the controls while the dialog is open, not only on OK.
            EXPECT_EQ(options.flags & ZV_KIND_MASK, 7u);
            // Slow on a true-colour display: fast view is offered.
            EXPECT_TRUE(Item<QCheckBox>(d, 106)->isEnabled());
            EXPECT_EQ(Item<QLabel>(d, 1005)->text().toStdString(), ZvLibraryLangResources().String(573));
            auto* colors = Item<QLineEdit>(d, 105);
            // 999 is clamped, and the box shows 256.
            colors->setText("999");
            Q_EMIT colors->editingFinished();
            EXPECT_EQ(colors->text(), "256");
            colors->setText("64");
            Q_EMIT colors->editingFinished();
            EXPECT_EQ(options.colors, 64u);
            // Apply (107) calls Changed once. The following Cancel puts the incoming options back
            // and calls Changed again, so the count after the dialog is 2.
            d.PressButton(107);
            EXPECT_EQ(c.changed, 1);
            d.PressButton(2);
        });
        SelectColorDitherOptions(nullptr, WA_TYPE_RGB, options, IsFast, IsAvailable, Changed, nullptr, user);
    }
    EXPECT_EQ(options, incoming);
    EXPECT_EQ(c.changed, 2);

    {
        HookScope hook([&](fw::Dialog& d) {
            auto* dither = Item<QComboBox>(d, 103);
            dither->setCurrentIndex(dither->findText("Bayer"));
            // OK keeps the Bayer choice and also calls Changed, so the count becomes 3.
            d.PressButton(1);
        });
        SelectColorDitherOptions(nullptr, WA_TYPE_RGB, options, IsFast, IsAvailable, Changed, Helped, user);
    }
    EXPECT_EQ(options, ZV_CDOPTFV(1, 0, 16777216, 2 * 8 | 1, 1));
    EXPECT_EQ(c.changed, 3);
}

TEST(LibraryDialogs, EveryControlTopicHasAPageAndF1PopsItUp)
{
    std::set<uint32_t> topics{0};
    std::vector<fw::HelpRequest> shown;
    // The backend records help requests instead of showing them.
    fw::HelpProvider::Instance().SetBackend([&](const fw::HelpRequest& r) { shown.push_back(r); });
    {
        HookScope hook([&](fw::Dialog& d) {
            const std::set<uint32_t> own = fw::HelpTopicsOf(d);
            topics.insert(own.begin(), own.end());
            if (QWidget* edit = d.GetDlgItem(104)) {
                // The F1 key press goes to a shown control that holds the focus.
                d.show();
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_F1);
            }
        });
        ZV_MG gamma(100, 100, 100);
        SelectGamma(nullptr, gamma, nullptr, nullptr, 0);
        ZV_CDOPTFV options(1, 0, 16777216, 1, 1);
        SelectColorDitherOptions(nullptr, WA_TYPE_RGB, options, IsFast, IsAvailable, nullptr, nullptr, 0);
    }
    // The backend is emptied so that no later help request writes into shown after this test ends.
    fw::HelpProvider::Instance().SetBackend({});
    EXPECT_GT(topics.size(), 10u);
    // Each topic gathered from both dialogs, together with 0, must have a page in the library's
    // help file.
    EXPECT_TRUE(EveryTopicHasAPage(ZvTemplateDialog::HelpFile(), topics));
    // F1 in the red gamma's box.
    ASSERT_EQ(shown.size(), 1u);
    // The request must carry topic 3066, and its page must exist on disk.
    EXPECT_EQ(shown[0].data, 3066u);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shown[0].page))) << shown[0].page;
}
