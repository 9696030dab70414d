/*
 * Prepares a chosen screen saver in two steps. WritePicture stages the picture in an AtomicWriter
 * kept in picture_. Install checks the choice against Savers, commits that writer so the file
 * takes PicturePath's place, and stores the path under the saver's upper-case registry key through
 * SaverSettings. It then starts the saver's lower-case program with no arguments. Without a
 * WritePicture first, Install records the path of whatever file is already there.
 */
#include "tasks/module/LdSaverSetup.h"

#include "base/QnExcept.h"
#include "platform/SystemError.h"
#include "savers/SaverSettings.h"
#include "tasks/module/LdPictureFile.h"
#include "tasks/module/LdProgramLauncher.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <unistd.h>

CLdSaverSetup::CLdSaverSetup(std::string folder, platform::RegistryStore registry, CLdProgramLauncher& launcher,
                             std::string programFolder)
    : folder_(std::move(folder)), registry_(std::move(registry)), launcher_(launcher),
      programFolder_(std::move(programFolder))
{
}

const std::vector<std::string>& CLdSaverSetup::Savers()
{
    static const std::vector<std::string> savers = {"Whirl", "Zoom"};
    return savers;
}

void CLdSaverSetup::WritePicture(const void* dib, uint32_t size)
{
    const std::vector<uint8_t> file = CLdPictureFile::Make(dib, size);
    auto writer = std::make_unique<platform::AtomicWriter>(PicturePath());
    // write may store fewer bytes than asked, so this loops until every byte is in; a call
    // interrupted by EINTR adds nothing and is tried again.
    for (size_t done = 0; done < file.size();) {
        const ssize_t written = write(writer->Fd(), file.data() + done, file.size() - done);
        if (written < 0 && errno != EINTR)
            platform::RaiseError("Can't write file " + PicturePath() + ": " + platform::ErrnoText(errno),
                                 "LdSaverSetup", __LINE__);
        done += written > 0 ? size_t(written) : 0;
    }
    // Kept only once all bytes are in, so a raise above leaves picture_ holding any writer staged
    // earlier.
    picture_ = std::move(writer);
}

std::string CLdSaverSetup::SaverName(const std::string& choice)
{
    std::string name = choice;
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string CLdSaverSetup::SaverProgram(const std::string& choice) const
{
    // The programs are installed under their names in small letters.
    std::string file = choice;
    for (char& c : file)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return programFolder_ + file;
}

void CLdSaverSetup::Install(const std::string& choice)
{
    // The name becomes a key and a program file: only the savers offered.
    if (std::find(Savers().begin(), Savers().end(), choice) == Savers().end())
        throw QnExcept(("There is no screen saver \"" + choice + "\".").c_str(), "LdSaverSetup", __LINE__);
    const std::string path = PicturePath();
    // Reset after the commit, so a second Install records the path without committing again.
    if (picture_) {
        picture_->Commit();
        picture_.reset();
    }
    SaverSettings settings(registry_, SaverName(choice));
    settings.WriteAll(std::vector{settings.Value(kSaverName, path), settings.Value(kSaverPath, path)});

    // No switch: the saver opens its settings dialog.
    const std::string program = SaverProgram(choice);
    std::string reason;
    // When the launcher fails, its reason goes into the exception, and the registry values already
    // written stay.
    if (!launcher_.Start(program, {}, &reason))
        throw QnExcept(("Can't start the screen saver " + program + ": " + reason).c_str(), "LdSaverSetup",
                       __LINE__);
}
