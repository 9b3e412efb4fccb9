// Screenshots of the host with the tool window open over the picture, one per mode, taken from
// the whole screen of a real X server (run under xvfb-run; see scripts/screenshots.sh). The
// tool window is placed as the module places it: centred on the host's window and kept whole
// on the screen. A last shot shows the question that quitting after a change asks.
// Usage: host_screenshots OUT_FOLDER. Prints the paths it writes.
#include <cstdio>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/MainWindow.h"
#include "host/PictureFile.h"
#include "host/PluginModule.h"

namespace {

struct Shot {
    const char* file;
    QRect host;  // the host window's place; a width or height of 0 reaches the screen's edge
    std::vector<std::pair<const char*, const char*>> settings;  // control, value, in order
    const char* button;
};

const Shot kShots[] = {
    {"host_kernel.png",
     {0, 0, 0, 0},
     {{"listMode", "0"},
      {"comboKernels", "Dark cells"},
      {"trackC1BoostX", "20"},
      {"trackC1BoostY", "20"}},
     "btnApply"},
    {"host_gradient.png",
     {0, 0, 0, 0},
     {{"listMode", "1"}, {"comboLGradientType", "Pastel Haze"}},
     "btnApply"},
    {"host_slice.png",
     {0, 0, 0, 0},
     {{"listMode", "2"},
      {"editSliceTilesX", "12"},
      {"editSliceTilesY", "8"},
      {"trackSliceGap", "6"},
      {"chkSliceResize", "true"},
      {"trackSliceResize", "-100,-20,100"}},
     "btnSlicePreview"},
    // The host window at the screen's right edge: the widened window moves left to stay whole.
    {"host_slice_right_edge.png",
     {-560, 0, 560, 860},
     {{"listMode", "2"}, {"editSliceTilesX", "6"}, {"editSliceTilesY", "4"}},
     "btnSlicePreview"},
};

// Lets the X server and the windows finish painting.
void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A negative left counts from the screen's right edge; an empty size fills the screen.
QRect HostPlace(const QRect& wanted, const QRect& screen) {
    if (wanted.width() <= 0) return screen;
    const int left = wanted.left() < 0 ? screen.right() + 1 + wanted.left() : wanted.left();
    return {left, wanted.top(), wanted.width(), wanted.height()};
}

bool SaveScreen(const QDir& out, const char* file) {
    const QString path = out.filePath(file);
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A fresh tool window, so that it opens over the host window where that is now.
void ReopenToolWindow(MainWindow& window) {
    if (QWidget* run = toolwindow::Find("btnApply")) run->window()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.ShowToolWindow();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 || QGuiApplication::platformName() != "xcb") {
        std::fprintf(stderr, "usage: xvfb-run host_screenshots OUT_FOLDER (needs an X server)\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString coffee = QStringLiteral(TESSELATOR_SAMPLES_DIR "/coffee.png");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    HostDocument document;
    document.Replace(std::make_unique<ImageSet>(LoadPictureFiles({coffee, {}, {}, {}})));
    PluginModule module(QStringLiteral(TESSELATOR_MODULE_PATH));
    MainWindow window(document, module, coffee);
    window.show();
    for (const Shot& shot : kShots) {
        window.setGeometry(HostPlace(shot.host, screen));
        Wait(300);
        window.OpenPicture(coffee);  // each mode starts from the photograph
        ReopenToolWindow(window);
        for (const auto& [control, value] : shot.settings) toolwindow::Set(control, value);
        toolwindow::Press(shot.button);
        Wait(1500);
        if (!SaveScreen(out, shot.file)) return 1;
    }
    // Quitting after a change asks first; the shot shows the question, then it is answered.
    toolwindow::Press("btnApply");
    bool shotTaken = false;
    QTimer::singleShot(1500, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shotTaken = SaveScreen(out, "host_quit_question.png");
        box->button(QMessageBox::Discard)->click();
    });
    window.close();
    return shotTaken ? 0 : 1;
}
