/*
 * Picks the host routines, first asking the user to choose a host when none was chosen or when the
 * stored signature differs from the record's. An accepted choice goes into the frame state and
 * into the Host section. The routines are then chosen from the frame state's host number in every
 * case.
 */
#include "filters/frame/HostDetection.h"

#include "base/QnExcept.h"
#include "filters/frame/FilterModuleApp.h"
#include "filters/frame/FilterModuleState.h"
#include "filters/frame/FrameUi.h"
#include "filters/frame/HostRoutines.h"

void DetectHost(FilterRecord* record)
{
    FilterModuleState& state = FrameState();
    platform::IniFile& profile = FilterModuleApp::Get().Profile();
    const int32_t hostSig = static_cast<int32_t>(record->hostSig);
    const int32_t storedSig = profile.GetInt("Host", "Hostsign", -1);
    if (state.hostNumber == -1 || storedSig != hostSig) {
        if (state.hostNumber != -1)
            ShowHostChangedMessage();
        int32_t chosen = state.hostNumber;
        // On cancel, the previous number, possibly -1, stays.
        if (AskForHost(record->hostSig, chosen)) {
            state.hostNumber = chosen;
            try {
                const platform::IniSetting settings[] = {{"Host", "Hostnum", std::to_string(chosen)},
                                                         {"Host", "Hostsign", std::to_string(hostSig)}};
                profile.WriteAll(settings);
            } catch (const QnExcept&) {
                // The choice holds for this load; the next one asks again.
            }
        }
    }
    ChooseHostRoutines(state.hostNumber);
}
