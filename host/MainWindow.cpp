#include "host/MainWindow.h"

#include <QCloseEvent>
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

const char* const kPictureFilter = "Pictures (*.png *.jpg *.jpeg *.bmp)";

}  // namespace

MainWindow::MainWindow(HostDocument& document, PluginModule& module, const QString& fileName,
                       QWidget* parent)
    : QMainWindow(parent), document_(document), module_(module), fileName_(fileName) {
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

    connect(&document_, &HostDocument::imageChanged, this, &MainWindow::Repaint);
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
}

void MainWindow::ShowToolWindow() {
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
    auto images = std::make_unique<ImageSet>(LoadPictureFiles({path, {}, {}, {}}));
    // The old picture stays valid until the module has taken the new record.
    std::unique_ptr<ImageSet> old = document_.Replace(std::move(images));
    module_.ImageChanged(document_.CurrentRecord());
    old.reset();
    fileName_ = path;
    Repaint();
}

void MainWindow::SavePicture(const QString& path) {
    if (document_.Images() == nullptr) throw HostError("there is no picture to save");
    ::SavePicture(document_.Images()->Image(), path);
    fileName_ = path;
    Repaint();
}

template <class Action>
void MainWindow::Guarded(Action action) {
    try {
        action();
    } catch (const HostError& error) {
        QMessageBox::warning(this, "tesselator-host", error.Message());
    }
}

void MainWindow::Open() {
    const QString path = QFileDialog::getOpenFileName(this, "Open picture", {}, kPictureFilter);
    if (!path.isEmpty()) Guarded([&] { OpenPicture(path); });
}

void MainWindow::SaveAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Save picture as", fileName_, kPictureFilter);
    if (!path.isEmpty()) Guarded([&] { SavePicture(path); });
}

// The host's own history; the tool window is told to repaint (the same record again).
void MainWindow::Undo() {
    if (!document_.Undo()) {
        statusBar()->showMessage("Nothing to undo", 3000);
        return;
    }
    if (toolWindowLive_) module_.ImageChanged(document_.CurrentRecord());
}

void MainWindow::Repaint() {
    const ImageSet* images = document_.Images();
    view_->Show(images != nullptr ? &images->Image() : nullptr);
    undoAction_->setEnabled(document_.History().Steps() > 0);
    QString title = "tesselator-host";
    if (images != nullptr) {
        title += QString(" - %1 (%2 x %3)")
                     .arg(QFileInfo(fileName_).fileName())
                     .arg(images->Image().Width())
                     .arg(images->Image().Height());
    }
    setWindowTitle(title);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The module's window goes before the module is unloaded.
    module_.Shutdown();
    toolWindowLive_ = false;
    event->accept();
}
