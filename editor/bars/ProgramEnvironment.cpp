/*
 * Keeps the program's resource table and Sound switch in function-local statics, so both exist on
 * first use whatever the order of static initialisation; the wave and bitmap loaders below read
 * them only through these accessors.
 */
#include "editor/bars/ProgramEnvironment.h"

#include "framework/DibImage.h"
#include "framework/Sound.h"

#include <string>
#include <vector>

namespace {

platform::ResourceTable& Resources()
{
    static platform::ResourceTable table;
    return table;
}

// An empty function means no switch was handed over yet.
std::function<bool()>& SoundSwitch()
{
    static std::function<bool()> soundOn;
    return soundOn;
}

}  // namespace

void LdSetProgramResources(platform::ResourceTable table)
{
    Resources() = std::move(table);
}

const platform::ResourceTable& LdProgramResources()
{
    return Resources();
}

void LdSetSoundSwitch(std::function<bool()> soundOn)
{
    SoundSwitch() = std::move(soundOn);
}

bool LdSoundOn()
{
    // An empty switch counts as on; otherwise the switch is asked now, so a changed setting takes
    // effect on the very next sound.
    return !SoundSwitch() || SoundSwitch()();
}

bool LdPlayProgramWave(uint32_t id)
{
    if (!LdSoundOn())
        return false;
    const auto wave = LdProgramResources().Find(platform::ResourceName("WAVE"), id);
    if (!wave)
        return false;
    // The resource bytes are copied into a vector for the backend, and the name passed along is
    // "WAVE " plus the id, e.g. "WAVE 143".
    return fw::Sound::PlayWave(std::vector<uint8_t>(wave->begin(), wave->end()), "WAVE " + std::to_string(id));
}

std::optional<QImage> LdLoadProgramBitmap(uint32_t id)
{
    const auto dib = LdProgramResources().Find(platform::ResourceType::Bitmap, id);
    if (!dib)
        return std::nullopt;
    return fw::DibToImage(*dib);
}
