/*
 * Holds a saver's state: the picture source, the clamped size and whirl values, and the program's
 * effect, whose picture and size it keeps in step. Changes are written back through Write, which
 * stops trying after a refused write. Advance runs the effect's due steps and composes a frame.
 */
#include "savers/SaverModel.h"

#include "base/QnExcept.h"

#include <algorithm>

namespace {

int32_t ToRange(int32_t value)
{
    return std::clamp(value, SaverModel::kMinSetting, SaverModel::kMaxSetting);
}

} // namespace

SaverModel::SaverModel(const SaverProgram& program, SaverSettings settings, SaverScreen& screen)
    : program_(program), settings_(std::move(settings)), screen_(screen), effect_(program.makeEffect())
{
    picturePath_ = settings_.GetString(kSaverPath, "");
    // A value out of range would make the square larger than the picture.
    sizePercent_ = ToRange(settings_.GetInt(kSaverSize, 10));
    if (program_.hasStrength)
        strength_ = ToRange(settings_.GetInt(kSaverWhirl, 30));
    useScreen_ = settings_.GetInt(kSaverScreen, 0) != 0;
    // The stored flag picks the starting picture; LoadPicture itself falls back to the screen when
    // the file does not load.
    if (useScreen_)
        CaptureScreen();
    else
        LoadPicture();
}

void SaverModel::LoadPicture()
{
    std::optional<SaverDib> picture = SaverDib::Load(picturePath_);
    if (!picture) {
        useScreen_ = false;
        CaptureScreen();
        return;
    }
    TakePicture(std::move(*picture), true);
}

void SaverModel::CaptureScreen() { TakePicture(screen_.Capture(), false); }

void SaverModel::TakePicture(SaverDib picture, bool fromFile)
{
    // An empty picture never counts as coming from a file, even when it was loaded from one.
    fromFile_ = fromFile && !picture.Empty();
    effect_->SetPicture(std::move(picture));
    SetEffectSize(sizePercent_, strength_);
}

void SaverModel::SetPicturePath(const std::string& path)
{
    // An unchanged path neither rewrites the setting nor reloads the picture.
    if (path == picturePath_)
        return;
    Write({settings_.Value(kSaverName, path)});
    picturePath_ = path;
    LoadPicture();
}

void SaverModel::SetEffectSize(int32_t size, int32_t strength)
{
    sizePercent_ = ToRange(size);
    if (program_.hasStrength)
        strength_ = ToRange(strength);
    const bool madeAnew = effect_->SetEffectSize(sizePercent_, strength_);
    std::vector<platform::RegistrySetting> values;
    // Size is stored only when the effect reports it was made anew, which is also the only case
    // that asks for a repaint. Whirl is stored on every call for programs with a strength.
    if (madeAnew)
        values.push_back(settings_.Value(kSaverSize, std::to_string(sizePercent_)));
    if (program_.hasStrength)
        values.push_back(settings_.Value(kSaverWhirl, std::to_string(strength_)));
    Write(values);
    if (madeAnew && onRepaint)
        onRepaint();
}

void SaverModel::Start(uint32_t now) { ticker_.emplace(now); }

bool SaverModel::Advance(uint32_t now)
{
    // The first call only starts the ticker and reports no frame.
    if (!ticker_) {
        Start(now);
        return false;
    }
    const uint32_t due = ticker_->Due(now);
    if (due == 0 || !effect_->HasPicture())
        return false;
    for (uint32_t i = 0; i < due; ++i)
        effect_->Step(rand_);
    effect_->ComposeSquare();
    return true;
}

void SaverModel::Close()
{
    // The path is written once; further calls do nothing.
    if (closed_)
        return;
    closed_ = true;
    Write({settings_.Value(kSaverPath, picturePath_)});
}

void SaverModel::Write(const std::vector<platform::RegistrySetting>& values)
{
    // After one refused write, this model does not try the store again.
    if (storeRefused_ || values.empty())
        return;
    try {
        settings_.WriteAll(values);
    } catch (const QnExcept&) {
        storeRefused_ = true;
    }
}
