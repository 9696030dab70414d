/*
 * Reads and writes the dialog's four options in section OPTIONS, where a missing key reads as 0;
 * Settings writes the same keys as decimal strings, so a stored set reads back unchanged.
 */
#include "filters/edges/EdgesOptions.h"

EdgesOptions EdgesOptions::Read(const platform::IniFile& ini)
{
    EdgesOptions o;
    o.cursel = ini.GetInt("OPTIONS", "CURSEL", 0);
    o.firstRow = ini.GetInt("OPTIONS", "FIRSTROW", 0);
    o.page = ini.GetInt("OPTIONS", "PAGE", 0);
    o.shadow = ini.GetInt("OPTIONS", "SHADOW", 0);
    return o;
}

std::vector<platform::IniSetting> EdgesOptions::Settings() const
{
    return {{"OPTIONS", "CURSEL", std::to_string(cursel)},
            {"OPTIONS", "FIRSTROW", std::to_string(firstRow)},
            {"OPTIONS", "PAGE", std::to_string(page)},
            {"OPTIONS", "SHADOW", std::to_string(shadow)}};
}
