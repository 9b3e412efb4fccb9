// tesselator-host: plays the image editor that loads the Tesselator plug-in. With -o it runs
// the given steps without a display and writes the result; otherwise it opens its window.
#include <cstdio>

#include <QApplication>

#include "host/Batch.h"
#include "host/CommandLine.h"
#include "host/HostDocument.h"
#include "host/HostError.h"
#include "host/MainWindow.h"
#include "host/PluginModule.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Notes of Qt's that are noise here: Qt made up a runtime folder (no desktop session), and the
// offscreen platform cannot raise a window. Everything else goes through.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set") ||
        message == "This plugin does not support raise()") {
        return;
    }
    std::fputs(qFormatLogMessage(type, context, message).toLocal8Bit().append('\n').constData(),
               stderr);
}

int Fail(const HostError& error) {
    std::fprintf(stderr, "tesselator-host: %s\n", error.what());
    return 1;
}

int RunGui(const HostOptions& options) {
    HostDocument document;
    document.Replace(std::make_unique<ImageSet>(LoadPictureFiles(options.picture)));
    PluginModule module(options.module.isEmpty() ? PluginModule::DefaultPath() : options.module);
    MainWindow window(document, module, options.picture.image);
    window.show();
    window.ShowToolWindow();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    try {
        options = ParseCommandLine(Arguments(argc, argv));
    } catch (const HostError& error) {
        return Fail(error);
    }
    // The batch mode and --help need no display.
    if (options.Batch() || options.help) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&QuietPlatformNotes);
    QApplication app(argc, argv);
    try {
        if (options.help) {
            std::fputs(HelpText(options).toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (options.Batch()) {
            RunBatch(options);
            return 0;
        }
        return RunGui(options);
    } catch (const HostError& error) {
        return Fail(error);
    }
}
