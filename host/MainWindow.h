// The host's main window: the current picture, the plug-in's name and description, and the
// menu (Open, Save As, Undo, Show / Hide tool window, Quit).
#pragma once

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
    void SavePicture(const QString& path);
    bool ToolWindowLive() const { return toolWindowLive_; }

    QAction* UndoAction() const { return undoAction_; }
    PictureView* View() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void Open();
    void SaveAs();
    void Undo();
    void Repaint();
    // Runs an action of the menu, showing a refusal in a message box.
    template <class Action>
    void Guarded(Action action);

    HostDocument& document_;
    PluginModule& module_;
    PictureView* view_ = nullptr;
    QLabel* pluginText_ = nullptr;
    QAction* undoAction_ = nullptr;
    QString fileName_;
    bool toolWindowLive_ = false;
};
