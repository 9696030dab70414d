// The editor on a real X server (Xvfb), started as ./run.sh starts it, with
// a picture: the screen shows the window and in it the picture's colours in
// their places, and the program's test report says when its view first
// painted it; a start on another display shows its picture there, though
// an editor runs on the first. Skips only where no Xvfb can be started.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <memory>

#include "imexp/ImExp.h"
#include "picture/Picture.h"

namespace {

std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits until the file holds text.
bool WaitForText(const QString& path, const std::string& text, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (ReadFile(path).find(text) == std::string::npos) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        xvfb = QStandardPaths::findExecutable("Xvfb");
        import = QStandardPaths::findExecutable("import");
        if (xvfb.isEmpty() || import.isEmpty())
            GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed";
        ASSERT_TRUE(dir.isValid());
        // The sockets of the programs of this user, whatever display they
        // are on, in one folder, as in a desktop session.
        ASSERT_TRUE(QDir(dir.path()).mkdir("runtime"));
        QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The shipped settings, with the tool palette where a user put it,
        // at the right: left where it first opens it would cover the
        // picture.
        QDir(dir.path()).mkpath("config/Telvy12");
        std::ofstream(dir.filePath("config/Telvy12/Telvy12.INI").toStdString())
            << ReadFile(QFileInfo(TELVY12_PROGRAM).dir().filePath("Telvy12.INI"))
            << "\n[INTERFACE]\nPaletteX=790\nPaletteY=140\nPaletteW=480\nPaletteH=330\n";
    }
    void TearDown() override
    {
        // The programs first, then the servers they are on.
        for (auto* list : {&editors, &servers})
            for (const auto& p : *list) {
                p->kill();
                p->waitForFinished();
            }
    }

    // A server on a display number it picks itself; empty when none starts.
    QString StartServer()
    {
        auto& server = *servers.emplace_back(std::make_unique<QProcess>());
        server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server.waitForStarted(5000) || !server.waitForReadyRead(10000))
            return {};
        return ":" + QString::fromLatin1(server.readLine()).trimmed();
    }
    QProcessEnvironment Environment(const QString& display, const QString& report) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("DISPLAY", display);
        env.insert("QN_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        env.insert("TELVY12_TEST_REPORT", report);
        return env;
    }
    QProcess& StartEditor(const QString& display, const QString& report, const QStringList& args)
    {
        auto& editor = *editors.emplace_back(std::make_unique<QProcess>());
        editor.setProcessEnvironment(Environment(display, report));
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(TELVY12_PROGRAM, QStringList{"-nosplash"} + args);
        return editor;
    }
    // Magenta left, yellow right, 500 x 300.
    std::string Picture()
    {
        PpQnPicture p(500, 300, WA_RGB24, nullptr);
        std::vector<uint8_t> row(500 * 3);
        for (int32_t x = 0; x < 500; ++x) {
            row[size_t(3 * x)] = x < 250 ? 255 : 0;
            row[size_t(3 * x + 1)] = x < 250 ? 0 : 255;
            row[size_t(3 * x + 2)] = 255;
        }
        for (int32_t y = 0; y < 300; ++y)
            p->SetRow(0, 0, y, row.data());
        const std::string picture = dir.filePath("screen.png").toStdString();
        EXPECT_TRUE(imexp::WritePicture(picture, *p));
        return picture;
    }

    QString xvfb, import;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> servers, editors;
};

}  // namespace

TEST_F(Screen, TheEditorShowsItsPictureOnAnXServer)
{
    const QString display = StartServer();
    if (display.isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    const std::string picture = Picture();
    const QString report = dir.filePath("report.txt");
    ASSERT_TRUE(StartEditor(display, report, {QString::fromStdString(picture)}).waitForStarted());
    WaitForText(report, "ready");

    // Magenta and yellow on the screen, side by side: grab until painted.
    // Side by side means lines on which a long magenta run meets a long
    // yellow one (other windows, such as the tool palette's previews, may
    // show either colour in short runs).
    int magenta = 0, yellow = 0, sideBySide = 0;
    for (int attempt = 0; attempt < 40 && (magenta < 5000 || yellow < 5000 || sideBySide < 50); ++attempt) {
        QThread::msleep(250);
        QProcess grab;
        grab.setProcessEnvironment(Environment(display, report));
        grab.start(import, {"-display", display, "-window", "root", dir.filePath("shot.png")});
        grab.waitForFinished(10000);
        const QImage shot(dir.filePath("shot.png"));
        if (shot.isNull())
            continue;
        magenta = yellow = sideBySide = 0;
        for (int y = 0; y < shot.height(); y += 2) {
            int magentaRun = 0, yellowRun = 0;
            bool met = false;
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
                magenta += c == 0xFF00FF && x % 2 == 0;
                yellow += c == 0xFFFF00 && x % 2 == 0;
                if (c == 0xFFFF00) {
                    met = met || (yellowRun == 0 && magentaRun >= 100);
                    yellowRun = yellowRun + 1;
                    magentaRun = 0;
                } else {
                    if (met && yellowRun >= 100) {
                        ++sideBySide;
                        break;
                    }
                    magentaRun = c == 0xFF00FF ? magentaRun + 1 : 0;
                    yellowRun = 0;
                    met = false;
                }
            }
        }
    }
    EXPECT_GE(magenta, 5000) << "the picture's left half is not on the screen";
    EXPECT_GE(yellow, 5000) << "the picture's right half is not on the screen";
    EXPECT_GE(sideBySide, 50) << "the picture's halves are not side by side";
    EXPECT_NE(ReadFile(report).find("painted " + picture + "\n"), std::string::npos) << ReadFile(report);
}

// The user's programs on two displays share one runtime folder: a start on
// the second with a picture opens and paints it there, rather than handing
// it to the editor on the first, which nobody at the second display sees.
TEST_F(Screen, AStartOnAnotherDisplayShowsItsPictureThere)
{
    const QString first = StartServer(), second = StartServer();
    if (first.isEmpty() || second.isEmpty())
        GTEST_SKIP() << "Xvfb could not be started";
    const QString firstReport = dir.filePath("first.txt"), secondReport = dir.filePath("second.txt");
    StartEditor(first, firstReport, {});
    ASSERT_TRUE(WaitForText(firstReport, "ready")) << "the first editor did not start";

    const std::string picture = Picture();
    QProcess& editor = StartEditor(second, secondReport, {QString::fromStdString(picture)});
    EXPECT_TRUE(WaitForText(secondReport, "painted " + picture + "\n"))
        << "second: " << ReadFile(secondReport) << "first: " << ReadFile(firstReport);
    EXPECT_FALSE(editor.waitForFinished(500)) << "the second editor ended";
    EXPECT_EQ(ReadFile(firstReport).find("open "), std::string::npos) << ReadFile(firstReport);
}
