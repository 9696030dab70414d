// A modal dialog driven through its hook: data exchange refuses values with
// the framework's standard messages and keeps the dialog open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "framework/SpinButton.h"
#include "framework/tests/DialogFixture.h"

namespace {

// Like the undo-depth dialog: one number 0..65535 with a spin button.
class DepthDialog : public fw::Dialog {
public:
    int32_t depth = 5;

protected:
    void CreateControls() override
    {
        auto* edit = new QLineEdit(this);
        fw::SetControlId(edit, 1007);
        spin = new fw::SpinButton(this);
        fw::SetControlId(spin, 1037);
        spin->SetBuddy(edit);
        AddButton(fw::IDOK, "OK");
        AddButton(fw::IDCANCEL, "Cancel");
    }
    // The spin's range stops at 32767 while the check in DoDataExchange allows up to 65535, so a
    // typed 65535 is accepted although the spin cannot reach it.
    bool OnInitDialog() override
    {
        fw::Dialog::OnInitDialog();
        spin->SetRange(0, 32767);
        spin->SetPos(depth);
        return true;
    }
    // DDX_Text reads control 1007 into depth before DDV_MinMaxInt checks it; a refused value shows
    // a message and OK leaves the dialog open.
    void DoDataExchange(fw::DataExchange& dx) override
    {
        fw::DDX_Text(dx, 1007, depth);
        fw::DDV_MinMaxInt(dx, depth, 0, 65535);
    }

public:
    fw::SpinButton* spin = nullptr;
};

class Dialogs : public fwtest::DialogFixture {};

// Traced: 65536 fails the range check, "abc" and the empty text are not integers and share one
// message, and 65535 passes, closes the dialog and lands in depth.
TEST_F(Dialogs, OutOfRangeValueIsRefusedAndTheDialogStaysOpen)
{
    DepthDialog dialog;
    std::vector<bool> openAfterOk;
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto* edit = qobject_cast<QLineEdit*>(d.GetDlgItem(1007));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "5");
        // Each press of OK reruns the exchange on the newly typed text; openAfterOk records
        // whether that press closed the dialog.
        for (const char* typed : {"65536", "abc", "", "65535"}) {
            edit->setText(typed);
            d.PressButton(fw::IDOK);
            openAfterOk.push_back(d.IsOpen());
        }
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Please enter an integer between 0 and 65535.",
                                                  "Please enter an integer.", "Please enter an integer."}));
    EXPECT_EQ(dialog.depth, 65535);
}

// From 32766 the first step reaches 32767 and the second stays there; Cancel then leaves depth at
// 32766 with no message, though the edit showed 32767.
TEST_F(Dialogs, CancelKeepsTheFieldsAndSpinStopsAtItsRange)
{
    DepthDialog dialog;
    dialog.depth = 32766;
    fw::SetDialogHook([&](fw::Dialog& d) {
        auto& depthDialog = static_cast<DepthDialog&>(d);
        depthDialog.spin->Step(1);
        depthDialog.spin->Step(1);
        EXPECT_EQ(qobject_cast<QLineEdit*>(d.GetDlgItem(1007))->text(), "32767");
        d.PressButton(fw::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(dialog.depth, 32766);
    EXPECT_TRUE(messages.empty());
}

// A hook that returns without pressing a button still ends DoModal, and the result is IDCANCEL.
TEST_F(Dialogs, HookThatLeavesTheDialogOpenEndsItAsCancel)
{
    DepthDialog dialog;
    fw::SetDialogHook([](fw::Dialog&) {});
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
}

// With no row selected, DDX_LBString gives an empty string and DDX_LBIndex gives -1.
TEST_F(Dialogs, ListSelectionExchange)
{
    class Choose : public fw::Dialog {
    public:
        std::string selection;
        int index = -1;
        void CreateControls() override
        {
            auto* list = new QListWidget(this);
            fw::SetControlId(list, 1087);
            list->addItems({"Mosaic", "Canvas"});
            AddButton(fw::IDOK, "OK");
        }
        void DoDataExchange(fw::DataExchange& dx) override
        {
            fw::DDX_LBString(dx, 1087, selection);
            fw::DDX_LBIndex(dx, 1087, index);
        }
    } dialog;
    fw::SetDialogHook([](fw::Dialog& d) { d.PressButton(fw::IDOK); });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.selection, "");  // nothing selected
    EXPECT_EQ(dialog.index, -1);
}

}  // namespace
