// The real Telvy12 program, started as a user starts it (offscreen, with
// settings and sockets of its own): it shows the picture it was started
// with, a second start hands its files to the first, and the album's
// hand-over reaches a running editor or starts one.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "album/app/EditorHandOver.h"
#include "album/app/ProgramLauncher.h"
#include "imexp/ImExp.h"
#include "picture/Picture.h"

namespace {

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("runtime");
        QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QN_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        env.insert("TELVY12_TEST_REPORT", report());
        qputenv("XDG_RUNTIME_DIR", dir.filePath("runtime").toLocal8Bit());
    }
    void TearDown() override
    {
        for (QProcess* p : started) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        // Qt lists no name that is not UTF-8, and so cannot remove one.
        std::error_code ignored;
        std::filesystem::remove_all(dir.path().toStdString(), ignored);
    }
    QString report() const { return dir.filePath("report.txt"); }
    std::string ReportText() const
    {
        std::ifstream in(report().toStdString());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits until the report holds text.
    bool WaitForReport(const std::string& text, int ms = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (ReportText().find(text) != std::string::npos)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    QProcess* Start(const QStringList& args, const QProcessEnvironment& environment)
    {
        auto* p = new QProcess;
        p->setProcessEnvironment(environment);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(TELVY12_PROGRAM, args);
        started.push_back(p);
        return p;
    }
    // Blocks of colour that survive a reduced view: 400 x 300 times scale,
    // left half red, right half blue, a green band across the middle.
    std::string Picture(const char* name, int32_t scale = 1)
    {
        const int32_t w = 400 * scale, h = 300 * scale;
        PpQnPicture p(w, h, WA_RGB24, nullptr);
        std::vector<uint8_t> row(size_t(w) * 3);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const bool band = y >= 120 * scale && y < 180 * scale;
                row[size_t(3 * x)] = band ? 0 : (x < w / 2 ? 0 : 255);
                row[size_t(3 * x + 1)] = band ? 255 : 0;
                row[size_t(3 * x + 2)] = band ? 0 : (x < w / 2 ? 255 : 0);
            }
            p->SetRow(0, 0, h - 1 - y, row.data());
        }
        const std::string path = dir.path().toStdString() + "/" + name;
        EXPECT_TRUE(imexp::WritePicture(path, *p));
        return path;
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
    std::vector<QProcess*> started;
};

// The picture of blocks (Picture) as a view shows it whole: red left of
// blue, as much of each, and green a quarter of the two; each colour within
// tolerance of pure in every channel.
void ExpectBlocksShown(const QImage& shown, int tolerance)
{
    const auto near = [tolerance](const QColor& c, int r, int g, int b) {
        return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
               std::abs(c.blue() - b) <= tolerance;
    };
    int red = 0, blue = 0, green = 0;
    QPoint redAt, blueAt;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (near(c, 255, 0, 0)) {
                ++red;
                redAt = QPoint(x, y);
            } else if (near(c, 0, 0, 255)) {
                ++blue;
                blueAt = QPoint(x, y);
            } else if (near(c, 0, 255, 0)) {
                ++green;
            }
        }
    EXPECT_GT(red, 1000);
    EXPECT_NEAR(double(red) / blue, 1.0, 0.05);
    EXPECT_NEAR(double(green) / (red + blue), 60.0 / 240.0, 0.05);
    EXPECT_LT(redAt.x(), blueAt.x());
}

}  // namespace

// The view shows the picture the program was started with whole, fitted:
// its colour regions come in the right places relative to each other. A
// large JPEG is read and decoded reduced while the window is made, its
// colours close to pure.
TEST_F(Program, ShowsThePictureItWasStartedWith)
{
    struct Case {
        const char* name;
        int32_t scale;
        int tolerance;
    };
    for (const Case& c : {Case{"blocks.png", 1, 0}, Case{"blocks.jpg", 10, 39}}) {
        SCOPED_TRACE(c.name);
        const std::string picture = Picture(c.name, c.scale);
        const QString snapshot = dir.filePath(QString(c.name) + ".shown.png");
        QProcessEnvironment e = env;
        e.insert("TELVY12_TEST_SNAPSHOT", snapshot);
        QProcess* p = Start({"-nosplash", QString::fromStdString(picture)}, e);
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
        const QImage shown(snapshot);
        ASSERT_FALSE(shown.isNull());
        ExpectBlocksShown(shown, c.tolerance);
        EXPECT_NE(ReportText().find("open " + picture), std::string::npos);
    }
}

// The modules and the bars' Start task wait until the picture the start
// opened is on the screen; then the start is done.
TEST_F(Program, TheStartIsDoneOnceThePictureItOpenedIsOnTheScreen)
{
    const std::string picture = Picture("blocks.png");
    Start({"-nosplash", QString::fromStdString(picture)}, env);
    ASSERT_TRUE(WaitForReport("ready "));
    const std::string text = ReportText();
    const size_t open = text.find("open " + picture), painted = text.find("painted " + picture),
                 ready = text.find("ready ");
    ASSERT_NE(open, std::string::npos) << text;
    ASSERT_NE(painted, std::string::npos) << text;
    EXPECT_LT(open, painted);
    EXPECT_LT(painted, ready);
}

TEST_F(Program, ASecondStartHandsItsFilesToTheFirst)
{
    const std::string a = Picture("a.png"), b = Picture("b b.png");
    QProcess* first = Start({"-nosplash"}, env);
    ASSERT_TRUE(first->waitForStarted());
    ASSERT_TRUE(WaitForReport("ready "));  // it listens
    QProcess* second = Start({"-nosplash", QString::fromStdString(a), QString::fromStdString(b)}, env);
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(WaitForReport("open " + a));
    EXPECT_TRUE(WaitForReport("open " + b));
    EXPECT_EQ(first->state(), QProcess::Running);
}

// The pictures' names are not UTF-8: each reaches the editor byte for byte.
TEST_F(Program, TheAlbumsHandOverReachesARunningEditorOrStartsOne)
{
    const std::string a = Picture("album\xe9.png"), b = Picture("\xff\xfe.png");
    DetachedLauncher launcher;
    EditorHandOver handOver(launcher, TELVY12_PROGRAM);
    // No editor: the hand-over starts one with the picture (it inherits
    // this process's environment).
    for (const auto& [key, value] : {std::pair{"QT_QPA_PLATFORM", "offscreen"}})
        qputenv(key, value);
    qputenv("QN_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    qputenv("TELVY12_TEST_REPORT", report().toLocal8Bit());
    EXPECT_EQ(handOver.SendPicture(a), EditorHandOver::Result::Started);
    ASSERT_TRUE(WaitForReport("ready "));
    const std::string text = ReportText();
    const int64_t pid = std::stoll(text.substr(text.find("ready ") + 6));
    ASSERT_GT(pid, 0);
    // The started editor shares this test's output: it must end with it.
    struct Ender {
        int64_t pid;
        ~Ender() { ::kill(pid_t(pid), SIGKILL); }
    } ender{pid};
    ASSERT_TRUE(WaitForReport("open " + a));
    // The editor now runs: the next picture goes to it as a dropped file.
    handOver.SetEditor(pid);
    EXPECT_EQ(handOver.DropPicture(b), EditorHandOver::Result::Handed);
    EXPECT_TRUE(WaitForReport("open " + b));
}
