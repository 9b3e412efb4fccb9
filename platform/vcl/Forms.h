// The application object with its OnMessage hook, the screen's work area, and the form.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "vcl/Messages.h"
#include "vcl/Method.h"

using TMessageEvent = TMethod<void(tagMSG& msg, bool& handled)>;

// Sees every key press before the widget it is addressed to, as the message loop does before
// dispatching: a key press for the focus widget becomes a WM_KEYDOWN message handed to
// OnMessage, and a message the handler marks handled never reaches the widget.
class TApplication : public QObject {
public:
    explicit TApplication(QObject* parent);

    TMessageEvent OnMessage;

    // Shift and Ctrl of the latest key event (the thread's key state).
    TShiftState KeyboardState() const { return keyboardState_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShiftState keyboardState_ = 0;
};

// The one application object, filtering the running QApplication; made on first use. Without
// a QApplication it is an object that no event reaches.
TApplication* Application();

struct TScreen {
    // Size of the primary screen's work area; 1024 x 768 where there is no screen.
    static int WorkAreaWidth();
    static int WorkAreaHeight();
};

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
enum TFormStyle : uint8_t { fsNormal, fsStayOnTop };

// OnClose: the handler may change the action (in and out).
using TCloseEvent = TMethod<void(void* sender, TCloseAction& action)>;

// A form: a top-level tool window. OnShow runs each time the window becomes visible, before
// Show returns. Close asks OnClose for the close action (caHide unless the handler says
// otherwise): caFree hides the window and frees it once control is back in the message loop,
// so a handler may still use it; caNone keeps it open. The window manager's close button goes
// the same way.
class TForm : public QWidget {
public:
    // A non-null owner frees the form when it is destroyed itself.
    explicit TForm(QObject* owner);
    ~TForm() override;

    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // fsStayOnTop keeps the window above the other windows.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);

    // On: the window fits its visible children (their bounding rectangle from the client
    // origin), now and whenever it is turned on again.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    int Width() const { return width(); }
    void SetWidth(int width) { resize(width, height()); }

    void Show();
    void Hide() { hide(); }
    void Close();
    // True while OnClose runs.
    bool Closing() const { return closing_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyWindowFlags();
    void FitToChildren();

    TFormStyle formStyle_ = fsStayOnTop;
    bool autoSize_ = false;
    bool closing_ = false;
    bool restyling_ = false;  // re-showing after a change of window flags is no new show
};
