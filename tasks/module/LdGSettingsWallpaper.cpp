#include "tasks/module/LdGSettingsWallpaper.h"

#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <string_view>
#include <vector>

#include "framework/LocalPath.h"

namespace {

// A desktop that does not answer within this time is taken as absent.
constexpr int kTimeoutMs = 5000;

std::optional<std::string> Run(const std::string& program, const QStringList& args)
{
    QProcess process;
    process.start(QString::fromStdString(program), args, QIODevice::ReadOnly);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace

std::string CLdGSettingsWallpaper::Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

std::optional<std::string> CLdGSettingsWallpaper::Unquote(std::string text)
{
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
        return std::nullopt;
    std::string plain;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

std::optional<std::string> CLdGSettingsWallpaper::Get(const char* key) const
{
    const std::optional<std::string> printed = Run(program_, {"get", kSchema, key});
    return printed ? Unquote(*printed) : std::nullopt;
}

bool CLdGSettingsWallpaper::SetKey(const char* key, const std::string& value) const
{
    return Run(program_, {"set", kSchema, key, QString::fromStdString(Quote(value))}).has_value();
}

CLdWallpaperBackend::State CLdGSettingsWallpaper::Current()
{
    State state;
    // Both addresses also under "none": the desktop keeps them for when a
    // picture is placed again, and a state put back must not lose them.
    state.address = Get(kLightKey);
    state.darkAddress = Get(kDarkKey);
    const std::string placement = Get(kPlacementKey).value_or("none");
    if (placement == "none")
        return state;
    state.placement = placement;
    state.tiled = placement == "wallpaper";
    const QUrl uri(QString::fromStdString(state.address.value_or("")));
    state.file = uri.isLocalFile() ? fw::PathOfUrl(uri) : uri.toString().toStdString();
    return state;
}

bool CLdGSettingsWallpaper::Set(const State& state)
{
    const std::string placement = state.file.empty()         ? "none"
                                  : !state.placement.empty() ? state.placement
                                  : state.tiled              ? "wallpaper"
                                                             : "centered";
    // A picture of our own shows in both styles; a found state gives each
    // style back its own.
    std::optional<std::string> uri = state.address;
    if (!uri && !state.file.empty())
        uri = fw::UrlOfPath(state.file).toString(QUrl::FullyEncoded).toStdString();
    const std::optional<std::string> darkUri = state.darkAddress ? state.darkAddress : uri;

    // Each key with its value before, to put back what a key that refuses
    // (a locked one) or a setting that does not last would leave half made.
    struct Change {
        const char* key;
        std::string value;
        std::optional<std::string> before;
        bool made = false;
    };
    std::vector<Change> changes;
    if (uri)
        changes.push_back({kLightKey, *uri, Get(kLightKey)});
    if (darkUri)
        changes.push_back({kDarkKey, *darkUri, Get(kDarkKey)});
    changes.push_back({kPlacementKey, placement, Get(kPlacementKey)});

    const auto putBack = [&] {
        for (auto change = changes.rbegin(); change != changes.rend(); ++change)
            if (change->made && change->before)
                (void)SetKey(change->key, *change->before);
    };
    for (Change& change : changes) {
        change.made = SetKey(change.key, change.value);
        // Desktops before the dark style have no such key; that is no
        // failure. One that has it and refuses is.
        if (!change.made && !(change.key == std::string_view(kDarkKey) && !change.before)) {
            putBack();
            return false;
        }
    }
    for (const Change& change : changes)
        if (change.made && Get(change.key) != change.value) {
            putBack();
            return false;
        }
    return true;
}
