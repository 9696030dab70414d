// The texts of the message boxes shown while one lives, each answered OK.
#pragma once

#include <string>
#include <vector>

#include "framework/MessageBox.h"

class ToldMessages {
public:
    ToldMessages()
    {
        previous_ = fw::SetMessageBoxHook([this](const fw::MessageBoxRequest& request) {
            texts.push_back(request.text);
            return fw::IDOK;
        });
    }
    ~ToldMessages() { fw::SetMessageBoxHook(previous_); }
    ToldMessages(const ToldMessages&) = delete;
    ToldMessages& operator=(const ToldMessages&) = delete;

    std::vector<std::string> texts;

private:
    fw::MessageBoxHook previous_;
};
