// The tool "Emboss": the emboss effect, whose light angle (0 to 360,
// starting at 45) and light colour (starting grey) its panel shows. No
// effect reads the panel's copies, so the button runs the editor's Emboss
// effect with its own settings dialog; the panel is what a guided step of a
// task shows.
#pragma once

#include "editor/loadable/LdTool.h"
#include "tasks/module/LdColParam.h"
#include "tasks/module/LdIntParam.h"

class CTool_Emboss : public CLdTool {
    FW_DECLARE_DYNCREATE(CTool_Emboss)

public:
    CTool_Emboss();

    static constexpr uint32_t kEffectCommand = 32809;
    int Execute() override;
    QWidget* CreateOptionsPanel(QWidget* parent, QPoint* at, int vertical, int flag) override;

    const CLdIntParam& Angle() const { return angle_; }
    const CLdColParam& Colour() const { return colour_; }

private:
    CLdIntParam angle_{0, 360};
    CLdColParam colour_;
};
