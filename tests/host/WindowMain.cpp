// The host's window tests run offscreen on a screen of a desktop's size: the offscreen
// platform's own screen (800 x 800) is narrower than the tool window in the grid slice mode.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSELATOR_DESKTOP_SCREEN);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
