// What the tests of dialogs share: message boxes answered OK with their
// texts kept, a dialog run modally with a hook that plays the user, and the
// hooks put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "framework/MessageBox.h"

namespace fwtest {

// Runs dialog modally; user acts on it, as its own class, once it is open.
// The hook stays in place until the test clears it.
template <class D>
int RunModal(D& dialog, const std::function<void(D&)>& user)
{
    fw::SetDialogHook([user](fw::Dialog& d) { user(static_cast<D&>(d)); });
    return dialog.DoModal();
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousBoxes_ = fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& r) {
            messages.push_back(r.text);
            owners.push_back(r.owner);
            return fw::IDOK;
        });
    }
    void TearDown() override
    {
        fw::SetDialogHook({});
        fw::SetMessageBoxHook(previousBoxes_);
    }

    // The texts of the message boxes shown, in order.
    std::vector<std::string> messages;
    // The windows they belonged to, in the same order.
    std::vector<QWidget*> owners;

private:
    fw::MessageBoxHook previousBoxes_;
};

}  // namespace fwtest
