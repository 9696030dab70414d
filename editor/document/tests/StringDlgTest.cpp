// "Rename": the text comes back on OK; one longer than 255 characters is
// refused with the framework's message and the dialog stays open.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "editor/document/StringDlg.h"
#include "framework/MessageBox.h"

namespace {

TEST(StringDlg, TakesAtMost255Characters)
{
    std::vector<std::string> messages;
    fw::SetMessageBoxHook([&](const fw::MessageBoxRequest& r) {
        messages.push_back(r.text);
        return fw::IDOK;
    });
    // Each é is two UTF-8 bytes, so this string holds 255 characters in 510 bytes; it passes while
    // one more character fails, so the limit counts characters, not bytes.
    std::string accented;
    for (int i = 0; i < 255; ++i)
        accented += "\xC3\xA9";  // é: two bytes, one character
    const struct {
        std::string typed;
        bool accepted;
    } cases[] = {
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {accented, true},
        {accented + "e", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.size());
        messages.clear();
        CStringDlg dialog;
        bool open = false;
        // The hook runs inside DoModal: it types the text and presses OK. If the dialog is still
        // open afterwards, the text was refused, so Cancel is pressed to let DoModal return
        // IDCANCEL.
        fw::SetDialogHook([&](fw::Dialog& d) {
            qobject_cast<QLineEdit*>(d.GetDlgItem(CStringDlg::IDC_TEXT))->setText(QString::fromStdString(c.typed));
            d.PressButton(fw::IDOK);
            open = d.IsOpen();
            if (open)
                d.PressButton(fw::IDCANCEL);
        });
        // An accepted text closes the dialog on OK, so the hook never presses Cancel and the
        // result is IDOK.
        const int result = dialog.DoModal();
        EXPECT_EQ(open, !c.accepted);
        EXPECT_EQ(result, c.accepted ? fw::IDOK : fw::IDCANCEL);
        if (c.accepted) {
            EXPECT_EQ(dialog.m_text, c.typed);
        }
        // A refused text brings exactly one message, shown while the dialog stays open; an
        // accepted text brings none.
        EXPECT_EQ(messages, c.accepted ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Please enter no more than 255 characters."});
    }
    fw::SetDialogHook({});
    fw::SetMessageBoxHook({});
}

}  // namespace
