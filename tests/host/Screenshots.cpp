// Screenshots of the host with the tool window open over the picture, one per mode, taken from
// the whole screen of a real X server (run under xvfb-run; see scripts/screenshots.sh).
// Usage: host_screenshots OUT_FOLDER. Prints the paths it writes.
#include <cstdio>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>

#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/MainWindow.h"
#include "host/PictureFile.h"
#include "host/PluginModule.h"

namespace {

struct Shot {
    const char* file;
    std::vector<std::pair<const char*, const char*>> settings;  // control, value, in order
    const char* button;
};

const Shot kShots[] = {
    {"host_kernel.png",
     {{"listMode", "0"},
      {"comboKernels", "Dark cells"},
      {"trackC1BoostX", "20"},
      {"trackC1BoostY", "20"}},
     "btnApply"},
    {"host_gradient.png", {{"listMode", "1"}, {"comboLGradientType", "Pastel Haze"}}, "btnApply"},
    {"host_slice.png",
     {{"listMode", "2"},
      {"editSliceTilesX", "12"},
      {"editSliceTilesY", "8"},
      {"trackSliceGap", "6"},
      {"chkSliceResize", "true"},
      {"trackSliceResize", "-100,-20,100"}},
     "btnSlicePreview"},
};

// Lets the X server and the windows finish painting.
void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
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
    HostDocument document;
    document.Replace(std::make_unique<ImageSet>(LoadPictureFiles({coffee, {}, {}, {}})));
    PluginModule module(QStringLiteral(TESSELATOR_MODULE_PATH));
    MainWindow window(document, module, coffee);
    window.setGeometry(0, 0, 1280, 860);
    window.show();
    window.ShowToolWindow();
    for (const Shot& shot : kShots) {
        window.OpenPicture(coffee);  // each mode starts from the photograph
        for (const auto& [control, value] : shot.settings) toolwindow::Set(control, value);
        toolwindow::Press(shot.button);
        // Without a window manager both windows open at the screen's corner; set the tool
        // window over the picture, below the host's menu bar.
        toolwindow::Find("btnApply")->window()->move(40, 60);
        Wait(1500);
        const QString path = out.filePath(shot.file);
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) return 1;
        std::printf("%s\n", qPrintable(path));
    }
    window.close();
    return 0;
}
