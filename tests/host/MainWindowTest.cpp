// The host's window with the real module: the menu's Undo and Open, the tool window's Run and
// Undo, hiding, showing and closing the tool window, quitting, the questions asked before work
// is dropped or a file replaced, and where the tool window lies on the screen.
#include "host/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/PictureFile.h"
#include "host/PictureView.h"
#include "host/PluginModule.h"
#include "support/Pictures.h"

namespace {

const QString kCoffee = QStringLiteral(TESSELATOR_SAMPLES_DIR "/coffee.png");
const QString kChelsea = QStringLiteral(TESSELATOR_SAMPLES_DIR "/chelsea.png");

// Answers the modal dialogs that open from now on, one step each, in order, and notes what each
// showed: a message box's text, a file dialog's proposed file. A dialog with no step left, or
// of the wrong kind, fails the test and is rejected, so no test waits on it.
class DialogScript {
public:
    using Step = std::function<bool(QWidget* dialog, QString& seen)>;

    explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.callOnTimeout([this] { Poll(); });
        timer_.start(5);
    }

    std::vector<QString> seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_) return;
        last_ = modal;
        QString text;
        const bool answered = next_ < steps_.size() && steps_[next_++](modal, text);
        seen.push_back(text);
        if (!answered) {
            ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className() << ": "
                          << text.toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    QPointer<QWidget> last_;
    QTimer timer_;
};

DialogScript::Step Press(QMessageBox::StandardButton button) {
    return [button](QWidget* dialog, QString& seen) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box == nullptr || box->button(button) == nullptr) return false;
        seen = box->text();
        box->button(button)->click();
        return true;
    };
}

// Accepts the file dialog with that path, or with what it proposed when the path is empty.
DialogScript::Step Choose(const QString& path = {}) {
    return [path](QWidget* dialog, QString& seen) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr) return false;
        seen = files->selectedFiles().value(0);
        if (!path.isEmpty()) files->selectFile(path);
        static_cast<QDialog*>(files)->accept();  // the dialog's own accept, as its Save button
        return true;
    };
}

QAction* MenuAction(const MainWindow& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        Answer({Press(QMessageBox::Discard)});  // a test that changed the picture leaves it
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
    void Answer(std::vector<DialogScript::Step> steps) {
        dialogs = std::make_unique<DialogScript>(std::move(steps));
    }
    // Opens a copy of the photograph in a folder of its own, so saving beside it is harmless.
    QString OpenCopy() {
        const QString copy = folder.filePath("coffee.png");
        QFile::copy(kCoffee, copy);
        window->OpenPicture(copy);
        return copy;
    }
    QString Status() const { return window->statusBar()->currentMessage(); }
    // Opens a half-transparent picture from the test's folder.
    void OpenSeeThrough() {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(qRgba(200, 100, 50, 128));
        const QString path = folder.filePath("see-through.png");
        ASSERT_TRUE(picture.save(path));
        window->OpenPicture(path);
    }

    HostDocument document;
    std::unique_ptr<PluginModule> module;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<DialogScript> dialogs;
    QTemporaryDir folder;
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

struct AskRow {
    const char* name;
    void (*drop)(MainWindow& window);  // what would drop the change
};

class AskBeforeDroppingWork : public MainWindowTest, public testing::WithParamInterface<AskRow> {};

TEST_P(AskBeforeDroppingWork, CancelKeepsEverything) {
    toolwindow::Press("btnApply");
    const auto changed = Copy();
    ASSERT_TRUE(window->Modified());
    Answer({Press(QMessageBox::Cancel)});
    GetParam().drop(*window);

    ASSERT_EQ(dialogs->seen.size(), 1u) << "asked once";
    EXPECT_TRUE(dialogs->seen[0].contains("not saved")) << dialogs->seen[0].toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ToolWindowLive());
    EXPECT_NE(ToolWindow(), nullptr);
    EXPECT_TRUE(SamePixels(Image(), *changed));
    EXPECT_EQ(document.History().Steps(), 1u);
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(ViewShowsTheImage());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AskBeforeDroppingWork,
    testing::Values(AskRow{"Open", [](MainWindow& w) { MenuAction(w, "&Open...")->trigger(); }},
                    AskRow{"Quit", [](MainWindow& w) { MenuAction(w, "&Quit")->trigger(); }},
                    AskRow{"CloseTheWindow", [](MainWindow& w) { w.close(); }}),
    [](const testing::TestParamInfo<AskRow>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, WithoutAChangeQuitAsksNothing) {
    Answer({});
    MenuAction(*window, "&Quit")->trigger();
    EXPECT_TRUE(dialogs->seen.empty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, DiscardLetsOpenGoOn) {
    toolwindow::Press("btnApply");
    Answer({Press(QMessageBox::Discard), Choose(kChelsea)});
    MenuAction(*window, "&Open...")->trigger();
    EXPECT_EQ(Image().Width(), 451);
    EXPECT_FALSE(window->Modified());
}

// Save in the question saves under the proposed name, then the window closes.
TEST_F(MainWindowTest, SaveInTheQuestionSavesBeforeClosing) {
    OpenCopy();
    toolwindow::Press("btnApply");
    const auto changed = Copy();
    Answer({Press(QMessageBox::Save), Choose()});
    window->close();
    ASSERT_EQ(dialogs->seen.size(), 2u);
    const QString proposed = folder.filePath("coffee-tesselated.png");
    EXPECT_EQ(dialogs->seen[1], proposed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(SamePixels(*LoadColourPicture(proposed), *changed));
}

// The proposal is a free name beside the picture; choosing the opened picture's own name asks
// first, and only a yes writes over it.
TEST_F(MainWindowTest, SaveAsNeverProposesTheOriginalAndAsksBeforeReplacingIt) {
    const QString copy = OpenCopy();
    QFile::copy(kChelsea, folder.filePath("coffee-tesselated.png"));
    toolwindow::Press("btnApply");
    const QByteArray original = FileBytes(copy);
    QAction* saveAs = MenuAction(*window, "Save &As...");

    Answer({Choose(copy), Press(QMessageBox::Cancel)});
    saveAs->trigger();
    ASSERT_EQ(dialogs->seen.size(), 2u);
    EXPECT_EQ(dialogs->seen[0], folder.filePath("coffee-tesselated-2.png"));
    EXPECT_TRUE(dialogs->seen[1].contains("is the picture you opened"));
    EXPECT_EQ(FileBytes(copy), original) << "cancelled: the original is untouched";
    EXPECT_TRUE(window->Modified());

    Answer({Choose(copy), Press(QMessageBox::Yes)});
    saveAs->trigger();
    EXPECT_EQ(dialogs->seen.size(), 2u);
    EXPECT_TRUE(SamePixels(*LoadColourPicture(copy), Image()));
    EXPECT_FALSE(window->Modified());
}

// The tool window is a top-level window of its own; Ctrl+Z there is the host's Undo.
TEST_F(MainWindowTest, TheMenusKeysWorkWhileTheToolWindowHasTheFocus) {
    const auto before = Copy();
    toolwindow::Press("btnApply");
    QWidget* run = toolwindow::Find("btnApply");
    ToolWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ToolWindow()));
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(SamePixels(Image(), *before));
    EXPECT_FALSE(window->UndoAction()->isEnabled());
}

// Four Runs with room for three copies (a second press of Run during a slow run on a large
// picture makes four): three Undos end with Undo greyed on the picture after the first Run.
// The status bar said so when the first copy went.
TEST_F(MainWindowTest, WhenTheHistoryDropsTheEarliestStepTheStatusBarSaysSo) {
    document.SetHistory(UndoHistory(3));
    std::unique_ptr<TIEBitmap> afterFirst;
    for (int run = 1; run <= 4; ++run) {
        toolwindow::Press("btnApply");
        if (run == 1) afterFirst = Copy();
        EXPECT_EQ(Status().contains("earliest state can no longer be reached by Undo"), run == 4)
            << "after run " << run << ": " << Status().toStdString();
    }
    for (int undo = 0; undo < 3; ++undo) window->UndoAction()->trigger();
    EXPECT_FALSE(window->UndoAction()->isEnabled());
    EXPECT_TRUE(SamePixels(Image(), *afterFirst));
}

// A second change begun inside an open one (a Run pressed while another is in progress) and an
// undo asked for in between: one step, which restores the picture as it was before both.
TEST_F(MainWindowTest, NestedChangesMakeOneStepAndAnUndoInsideOneWaits) {
    const auto before = Copy();
    THostCallback host = document.Callback();
    host(hcBeginChange, 0, 0);
    std::memset(Image().Bits(), 0x40, 64);
    host(hcBeginChange, 0, 0);
    std::memset(Image().Bits(), 0x80, 64);
    host(hcUndo, 0, 0);
    window->UndoAction()->trigger();
    EXPECT_EQ(Image().Bits()[0], 0x80) << "no restore while the change is open";
    host(hcEndChange, 0, 0);
    host(hcEndChange, 0, 0);
    EXPECT_EQ(document.History().Steps(), 1u);
    ASSERT_TRUE(window->UndoAction()->isEnabled());
    window->UndoAction()->trigger();
    EXPECT_TRUE(SamePixels(Image(), *before));
    EXPECT_FALSE(window->UndoAction()->isEnabled());
}

// The host window at the screen's right edge: the tool window opens centred on it as far as
// the screen allows, and widening for the grid slice mode keeps it whole on the screen.
TEST_F(MainWindowTest, TheToolWindowStaysOnTheScreenInTheSliceMode) {
    const QRect area = window->screen()->availableGeometry();
    ToolWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->resize(700, 500);
    window->move(area.right() - window->frameGeometry().width() + 1, area.top() + 100);
    QApplication::processEvents();
    window->ShowToolWindow();
    QApplication::processEvents();
    ASSERT_NE(ToolWindow(), nullptr);
    const QRect opened = ToolWindow()->frameGeometry();
    EXPECT_TRUE(area.contains(opened));
    EXPECT_LE(std::abs(opened.center().x() - window->frameGeometry().center().x()), 1)
        << "centred on the host's window";

    toolwindow::Set("listMode", "2");
    QApplication::processEvents();
    const QRect widened = ToolWindow()->frameGeometry();
    EXPECT_EQ(widened.width(), opened.width() + 624);
    EXPECT_TRUE(area.contains(widened)) << "within the screen's available area";
    EXPECT_EQ(widened.right(), area.right()) << "moved left no further than needed";
    EXPECT_EQ(widened.top(), opened.top());
}

}  // namespace

// A picture with transparency saved as a BMP, which has none: the status bar says so.
TEST_F(MainWindowTest, SavingTransparencyWhereTheFormatHasNoneSaysSo) {
    OpenSeeThrough();
    window->SavePicture(folder.filePath("kept.png"));
    EXPECT_FALSE(Status().contains("transparency"));
    window->SavePicture(folder.filePath("flat.bmp"));
    EXPECT_TRUE(Status().contains("BMP keeps no transparency")) << Status().toStdString();
}

// Save in the question, into a format that drops the transparency: the window stays open with
// the change still marked, so the notice can be read and the transparency is not lost unasked.
TEST_F(MainWindowTest, SavingTheChangeWithoutItsTransparencyDoesNotClose) {
    OpenSeeThrough();
    toolwindow::Press("btnApply");
    ASSERT_TRUE(window->Modified());
    Answer({Press(QMessageBox::Save), Choose(folder.filePath("flat.bmp"))});
    window->close();
    EXPECT_EQ(dialogs->seen.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("flat.bmp")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(Status().contains("BMP keeps no transparency")) << Status().toStdString();
}
