// The host's window with the real module: the menu's Undo and Open, the tool window's Run and
// Undo, hiding, showing and closing the tool window, and quitting.
#include "host/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>

#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/PictureFile.h"
#include "host/PictureView.h"
#include "host/PluginModule.h"
#include "support/Pictures.h"

namespace {

const QString kCoffee = QStringLiteral(TESSELATOR_SAMPLES_DIR "/coffee.png");
const QString kChelsea = QStringLiteral(TESSELATOR_SAMPLES_DIR "/chelsea.png");

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        document.Replace(std::make_unique<ImageSet>(LoadPictureFiles({kCoffee, {}, {}, {}})));
        module = std::make_unique<PluginModule>(QStringLiteral(TESSELATOR_MODULE_PATH));
        window = std::make_unique<MainWindow>(document, *module, kCoffee);
        window->show();
        window->ShowToolWindow();
        QApplication::processEvents();
    }
    ~MainWindowTest() override {
        window->close();
        window.reset();
        module.reset();
    }

    TIEBitmap& Image() { return document.Images()->Image(); }
    std::unique_ptr<TIEBitmap> Copy() {
        auto copy = std::make_unique<TIEBitmap>(Image().Width(), Image().Height(), ie24RGB);
        CopyPixels(Image(), *copy);
        return copy;
    }
    QWidget* ToolWindow() {
        QWidget* run = toolwindow::Find("btnApply");
        return run != nullptr ? run->window() : nullptr;
    }
    bool ViewShowsTheImage() { return window->View()->Picture() == ToQImage(Image()); }

    HostDocument document;
    std::unique_ptr<PluginModule> module;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, UndoActionRestoresTheBytesARunChanged) {
    const auto before = Copy();
    toolwindow::Press("btnApply");
    EXPECT_FALSE(SamePixels(Image(), *before));
    EXPECT_TRUE(ViewShowsTheImage()) << "repainted after the change";
    ASSERT_TRUE(window->UndoAction()->isEnabled());

    window->UndoAction()->trigger();
    EXPECT_TRUE(SamePixels(Image(), *before));
    EXPECT_TRUE(ViewShowsTheImage()) << "repainted after the undo";
    EXPECT_FALSE(window->UndoAction()->isEnabled());
}

TEST_F(MainWindowTest, TheToolWindowsUndoGoesThroughTheHostsHistory) {
    const auto before = Copy();
    toolwindow::Press("btnApply");
    const auto once = Copy();
    toolwindow::Press("btnApply");
    EXPECT_EQ(document.History().Steps(), 2u);
    window->UndoAction()->trigger();
    EXPECT_TRUE(SamePixels(Image(), *once));
    toolwindow::Press("btnUndo");
    EXPECT_TRUE(SamePixels(Image(), *before));
    EXPECT_TRUE(ViewShowsTheImage());
}

// The module gets the new record while the old one is still alive; it then runs on the new
// picture (a sanitizer build catches a use of the freed one).
TEST_F(MainWindowTest, OpenAnnouncesTheNewPictureAndTheNextRunEditsIt) {
    toolwindow::Press("btnApply");
    window->OpenPicture(kChelsea);
    EXPECT_EQ(Image().Width(), 451);
    EXPECT_EQ(document.History().Steps(), 0u) << "the old picture's history went with it";
    EXPECT_TRUE(ViewShowsTheImage());
    const auto opened = Copy();
    toolwindow::Press("btnApply");
    EXPECT_FALSE(SamePixels(Image(), *opened));
    window->UndoAction()->trigger();
    EXPECT_TRUE(SamePixels(Image(), *opened));
}

TEST_F(MainWindowTest, HideShowAndAUserCloseOfTheToolWindow) {
    ASSERT_NE(ToolWindow(), nullptr);
    EXPECT_TRUE(ToolWindow()->isVisible());
    window->HideToolWindow();
    EXPECT_FALSE(ToolWindow()->isVisible());
    window->ShowToolWindow();
    EXPECT_TRUE(ToolWindow()->isVisible());

    QSignalSpy closed(&document, &HostDocument::toolWindowClosed);
    ToolWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->ToolWindowLive());
    EXPECT_EQ(ToolWindow(), nullptr) << "freed after the close";

    window->ShowToolWindow();  // a new window on the same picture
    ASSERT_NE(ToolWindow(), nullptr);
    const auto before = Copy();
    toolwindow::Press("btnApply");
    EXPECT_FALSE(SamePixels(Image(), *before));
}

TEST_F(MainWindowTest, QuitShutsTheToolWindowDownWithoutAClose) {
    QSignalSpy closed(&document, &HostDocument::toolWindowClosed);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ToolWindow(), nullptr);
    EXPECT_EQ(closed.count(), 0);
}

}  // namespace
