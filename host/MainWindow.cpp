/*
 * Runs the host's main window around a HostDocument and a PluginModule. Menu actions open and save
 * pictures, undo, and show or hide the module's tool window. MayDropChanges and MayReplace put the
 * user's yes in front of anything that would lose work. The document's signals keep modified_,
 * toolWindowLive_, the view, the title and the Undo action current. toolWindowLive_ decides
 * whether the module is told to show, hide or take a new record, or has to be started with
 * Execute.
 */
#include "host/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>

#include "host/HostDocument.h"
#include "host/HostError.h"
#include "host/PictureFile.h"
#include "host/PictureView.h"
#include "host/PluginModule.h"

namespace {

const char* const kTitle = "tesselator-host";
const char* const kPictureFilter = "Pictures (*.png *.jpg *.jpeg *.bmp)";

// The first free name beside the picture: coffee.png gives coffee-tesselated.png, then
// coffee-tesselated-2.png and so on; never the picture's own name.
QString ProposedSaveName(const QString& picture) {
    // Example: /p/coffee.png gives stem /p/coffee-tesselated. If /p/coffee-tesselated.png exists,
    // the loop tries /p/coffee-tesselated-2.png and then -3, and so on.
    const QFileInfo info(picture);
    const QString stem = info.dir().filePath(info.completeBaseName() + "-tesselated");
    // A picture without a suffix is proposed as PNG.
    const QString suffix = info.suffix().isEmpty() ? QString("png") : info.suffix();
    QString name = stem + "." + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = QString("%1-%2.%3").arg(stem).arg(n).arg(suffix);
    }
    return name;
}

bool UserSaysYes(QWidget* parent, const QString& question) {
    // Cancel is the default, so pressing Enter does not replace anything.
    return QMessageBox::warning(parent, kTitle, question, QMessageBox::Yes | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Yes;
}

}  // namespace

MainWindow::MainWindow(HostDocument& document, PluginModule& module, const QString& fileName,
                       QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      module_(module),
      fileName_(fileName),
      openedPath_(fileName) {
    view_ = new PictureView;
    pluginText_ = new QLabel;
    pluginText_->setTextFormat(Qt::RichText);
    pluginText_->setWordWrap(true);
    pluginText_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pluginText_->setMargin(8);
    pluginText_->setText(QString("<h3>%1</h3><p>Plug-in version %2, %3</p><p>%4</p>")
                             .arg(module.Identification().toHtmlEscaped())
                             .arg(PluginModule::kVersion)
                             .arg(QFileInfo(module.Path()).fileName().toHtmlEscaped())
                             .arg(module.Description()));
    auto* splitter = new QSplitter;
    splitter->addWidget(view_);
    splitter->addWidget(pluginText_);
    splitter->setStretchFactor(0, 1);
    pluginText_->setMinimumWidth(260);
    setCentralWidget(splitter);
    BuildMenu();
    resize(1100, 700);

    connect(&document_, &HostDocument::imageChanged, this, &MainWindow::OnImageChanged);
    // The document emits this only when command 0 comes back with kCloseCookie, so the next Show
    // goes through Execute again.
    connect(&document_, &HostDocument::toolWindowClosed, this, [this] { toolWindowLive_ = false; });
    Repaint();
}

void MainWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open...", QKeySequence::Open, this, [this] { Open(); });
    file->addAction("Save &As...", QKeySequence::SaveAs, this, [this] { SaveAs(); });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, [this] { close(); });
    QMenu* edit = menuBar()->addMenu("&Edit");
    undoAction_ = edit->addAction("&Undo", QKeySequence::Undo, this, [this] { Undo(); });
    QMenu* plugin = menuBar()->addMenu("&Plug-in");
    plugin->addAction("&Show tool window", this, [this] { ShowToolWindow(); });
    plugin->addAction("&Hide tool window", this, [this] { HideToolWindow(); });
    // The tool window is a window of its own: the menu's keys work while it has the focus.
    for (const QAction* menu : menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
    }
}

void MainWindow::ShowToolWindow() {
    // A window the module still holds is only shown again. Otherwise Execute creates it over this
    // window and hands over the callback and the cookie that command 0 returns on close.
    if (toolWindowLive_) {
        module_.Show();
        return;
    }
    toolWindowLive_ = true;
    module_.Execute(static_cast<uintptr_t>(winId()), document_.Callback(),
                    HostDocument::kCloseCookie);
}

void MainWindow::HideToolWindow() {
    if (toolWindowLive_) module_.Hide();
}

void MainWindow::OpenPicture(const QString& path) {
    // Only the image is loaded; a picture opened from the menu has no mask, contour or tile.
    auto images = std::make_unique<ImageSet>(LoadPictureFiles({path, {}, {}, {}}));
    // The old picture stays valid until the module has taken the new record.
    std::unique_ptr<ImageSet> old = document_.Replace(std::move(images));
    // The module is told of the new record before the old set, and the pixels its old record
    // points into, are freed.
    module_.ImageChanged(document_.CurrentRecord());
    old.reset();
    fileName_ = path;
    openedPath_ = path;
    modified_ = false;
    Repaint();
}

void MainWindow::SavePicture(const QString& path) {
    if (document_.Images() == nullptr) throw HostError("there is no picture to save");
    // The free SavePicture in PictureFile. Its notice is empty only when the file holds the whole
    // picture.
    const QString notice = ::SavePicture(document_.Images()->Image(), path);
    fileName_ = path;
    // A file that lost the picture's transparency does not hold all of it.
    if (notice.isEmpty()) modified_ = false;
    Repaint();
    if (!notice.isEmpty()) statusBar()->showMessage(notice);
}

template <class Action>
void MainWindow::Guarded(Action action) {
    try {
        action();
    } catch (const HostError& error) {
        QMessageBox::warning(this, kTitle, error.Message());
    }
}

void MainWindow::Open() {
    if (!MayDropChanges()) return;
    const QString path = QFileDialog::getOpenFileName(this, "Open picture", {}, kPictureFilter);
    if (!path.isEmpty()) Guarded([&] { OpenPicture(path); });
}

// DontConfirmOverwrite hands the question to MayReplace, which can tell the opened picture apart
// from other files.
bool MainWindow::SaveAs() {
    // The file dialog's own overwrite question is replaced by ours, which knows the original.
    const QString path =
        QFileDialog::getSaveFileName(this, "Save picture as", ProposedSaveName(openedPath_),
                                     kPictureFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog or a refused replacement returns false.
    if (path.isEmpty() || !MayReplace(path)) return false;
    bool saved = false;
    Guarded([&] {
        SavePicture(path);
        saved = true;
    });
    return saved;
}

bool MainWindow::MayReplace(const QString& path) {
    const QFileInfo target(path);
    if (!target.exists()) return true;
    // QFileInfo equality compares the two paths as files, so other spellings of the opened
    // picture's path are caught too.
    if (target == QFileInfo(openedPath_)) {
        return UserSaysYes(this, QString("%1 is the picture you opened. Replace it with the edited "
                                         "picture? The original will be lost.")
                                     .arg(target.fileName()));
    }
    return UserSaysYes(this, QString("%1 already exists. Replace it?").arg(target.fileName()));
}

bool MainWindow::MayDropChanges() {
    if (!modified_) return true;
    const auto answer = QMessageBox::question(
        this, kTitle,
        QString("The picture %1 has changes that are not saved. Save them first?")
            .arg(QFileInfo(fileName_).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // Saving as a format that drops transparency writes the file but leaves modified_ set, so the
    // caller stops there as well.
    if (answer == QMessageBox::Save) return SaveAs() && !modified_;
    return answer == QMessageBox::Discard;
}

// The host's own history; the tool window is told to repaint (the same record again).
void MainWindow::Undo() {
    // Between the module's begin and end of a change, restoring a copy would cut across that
    // change.
    if (document_.History().Changing()) {
        statusBar()->showMessage("A change is in progress: Undo can follow once it has ended",
                                 3000);
        return;
    }
    if (!document_.Undo()) {
        statusBar()->showMessage("Nothing to undo", 3000);
        // A failed restore may have dropped a copy, so the Undo action's state is refreshed.
        Repaint();  // a copy of another geometry was dropped
        return;
    }
    // With no tool window there is no one to tell; the view was already repainted through
    // imageChanged.
    if (toolWindowLive_) module_.ImageChanged(document_.CurrentRecord());
}

void MainWindow::OnImageChanged() {
    modified_ = true;
    Repaint();
    ReportLostSteps();
}

void MainWindow::ReportLostSteps() {
    const UndoHistory& history = document_.History();
    // Both counters only compare against the values seen last time. If both grew, the second
    // message replaces the first in the status bar.
    if (history.DroppedOldest() > droppedSeen_) {
        statusBar()->showMessage(
            "The undo history is full: the earliest state can no longer be reached by Undo");
    }
    if (history.Unkept() > unkeptSeen_) {
        statusBar()->showMessage(
            "No room for an undo copy of this change: the state before it "
            "can no longer be reached by Undo");
    }
    droppedSeen_ = history.DroppedOldest();
    unkeptSeen_ = history.Unkept();
}

void MainWindow::Repaint() {
    const ImageSet* images = document_.Images();
    view_->Show(images != nullptr ? &images->Image() : nullptr);
    // Undo is offered only while the history holds a step.
    undoAction_->setEnabled(document_.History().Steps() > 0);
    QString title = kTitle;
    if (images != nullptr) {
        title += QString(" - %1 (%2 x %3)")
                     .arg(QFileInfo(fileName_).fileName())
                     .arg(images->Image().Width())
                     .arg(images->Image().Height());
    }
    setWindowTitle(title);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MayDropChanges()) {
        event->ignore();
        return;
    }
    // The module's window goes before the module is unloaded.
    module_.Shutdown();
    toolWindowLive_ = false;
    event->accept();
}
