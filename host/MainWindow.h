// The host's main window: the current picture, the plug-in's name and description, and the
// menu (Open, Save As, Undo, Show / Hide tool window, Quit). Work is never dropped unasked:
// after a change, Open, Quit and closing the window ask whether to save it first.
#pragma once

#include <cstddef>

#include <QMainWindow>

class HostDocument;
class PictureView;
class PluginModule;
class QAction;
class QLabel;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `fileName` names the picture the document holds.
    MainWindow(HostDocument& document, PluginModule& module, const QString& fileName,
               QWidget* parent = nullptr);

    // Opens the tool window over this window (again, after the user closed it).
    void ShowToolWindow();
    void HideToolWindow();
    // Opens a picture as the current image and tells the module; throws HostError.
    void OpenPicture(const QString& path);
    // Writes the current image; throws HostError. A format that keeps no transparency leaves
    // a changed picture with transparency marked changed.
    void SavePicture(const QString& path);
    bool ToolWindowLive() const { return toolWindowLive_; }
    // The image changed since it was opened or saved whole.
    bool Modified() const { return modified_; }

    QAction* UndoAction() const { return undoAction_; }
    PictureView* View() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void Open();
    // Asks for a name (a new one beside the opened picture is proposed) and saves; true once
    // the picture is written.
    bool SaveAs();
    // Replacing an existing file, above all the opened picture itself, needs the user's yes.
    bool MayReplace(const QString& path);
    // After a change: save, discard or cancel. True when the caller may go on.
    bool MayDropChanges();
    void Undo();
    void OnImageChanged();
    // Tells the user when the history lost a step, so the earliest state is out of reach.
    void ReportLostSteps();
    void Repaint();
    // Runs an action of the menu, showing a refusal in a message box.
    template <class Action>
    void Guarded(Action action);

    HostDocument& document_;
    PluginModule& module_;
    PictureView* view_ = nullptr;
    QLabel* pluginText_ = nullptr;
    QAction* undoAction_ = nullptr;
    QString fileName_;    // where the picture was opened from or last saved to
    QString openedPath_;  // the picture as opened, which Save As never proposes
    bool toolWindowLive_ = false;
    bool modified_ = false;
    size_t droppedSeen_ = 0;
    size_t unkeptSeen_ = 0;
};
