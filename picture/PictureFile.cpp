// A picture under a file descriptor: read and written in the file's own
// format by the import/export library, through the picture's work areas.
#include "picture/Picture.h"

#include "imexp/ImExp.h"
#include "lang/ProgressIndicatorAuto.h"
#include "picture/ConvProgress.h"
#include "picture/PictureFileExcept.h"
#include "picture/PictureRcStr.h"
#include "picture/ShrinkOnLoad.h"
#include "platform/UnnamedFile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The library takes names as writable text; it gets a copy of its own.
std::vector<char> NameArg(const char* name)
{
    return std::vector<char>(name, name + std::strlen(name) + 1);
}

// The library's reason names the file it was given; a save gives it a
// temporary file beside the one chosen, so the reason then says written
// where the library said used.
[[noreturn]] void RaiseFileError(const ConvProgress& progress, const std::string& used, const std::string& written)
{
    std::string reason = ImExp_GetLastError();
    if (!used.empty() && used != written)
        for (size_t at = reason.find(used); at != std::string::npos; at = reason.find(used, at + written.size()))
            reason.replace(at, used.size(), written);
    QnPictureFileExcept error(reason, progress.Stopped() || ImExp_LastErrorIsCancel());
    error.raise();
}

} // namespace

void QnPicture::LoadDataFromFile(const char* fileName, const char* realFileName, QnProcessControl* control)
{
    QnProgressIndicatorAuto indicator(control, 0);
    // Names the file really read: while a save is pending it is a copy. A
    // private copy has no name in any folder, only its open file's: the
    // user is shown the picture's own. A temporary picture of the
    // program's (pasted, scanned) has none at all: no name is shown.
    const char* shown = platform::IsNameOfOpen(realFileName) && fileName ? fileName : realFileName;
    indicator.SetText(platform::IsNameOfOpen(shown) ? QnPictureText(QN_PIC_LOADING).c_str()
                                                    : QnPictureText(QN_PIC_LOADING_FILE, shown).c_str());
    ConvProgress progress(indicator);
    if (QnShrinkOnLoad::Active()) {
        LoadWithPreview(realFileName, progress);
        return;
    }
    const imexp::Status status = imexp::ReadPicture(realFileName, *this, &progress);
    if (!status)
        QnPictureFileExcept(status.error, progress.Stopped() || imexp::IsCancel(status)).raise();
    fileHeldMore_ = status.dropped;
    // The library hands over every row before it answers success; a
    // picture that got none would still have no tiles.
    if (!tilesReady_)
        MakeReady();
}

int QnPicture::SaveDataToFile(const char* fileName, const char* realFileName, QnProcessControl* control) const
{
    QnProgressIndicatorAuto indicator(control, 0);
    indicator.SetText(QnPictureText(QN_PIC_SAVING_TO_FILE, fileName).c_str());
    ConvProgress progress(indicator);
    std::vector<char> file = NameArg(realFileName);
    int format = 0;
    if (!ImExp_WriteFile(this, nullptr, file.data(), &format, &progress, saveOptions_.GetPtrRef(),
                         callSaveOptions_))
        RaiseFileError(progress, realFileName, fileName);
    // The format written, not the spelling of the extension, says whether
    // the file lost data: ".jpeg" and ".jpe" are JPEG files as much as ".jpg".
    return format == int(imexp::Format::Jpeg) ? 1 : 0;
}
