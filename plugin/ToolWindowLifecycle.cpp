#include "plugin/ToolWindowLifecycle.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "plugin/TesselatorAbi.h"
#include "plugin/WindowAction.h"
#include "plugin/WindowPlacement.h"
#include "plugin/frmTesselatorU.h"
#include "vcl/Forms.h"

namespace {

struct Request {
    int32_t code;
    intptr_t parameter;
};

// What the module knows about its window besides the window unit's two pointers.
struct ToolWindowState {
    THostCallback host;             // the host's callback as FXH_Execute received it
    int hostCalls = 0;              // calls of the host by the window or its engine still running
    bool leaving = false;           // the live window has told the host it closed, or was shut down
                                    // while calling the host, and awaits its release
    std::vector<Request> waiting;   // service requests that came during a Run or Preview, in order
    QPointer<TfrmTesselator> held;  // a window whose release waits for its host calls to end
};

ToolWindowState state;

// Posts the release that a window's host call held back, once no host call runs: it then comes
// after the window's handler has returned to the loop that called it.
void ReleaseHeldWindow(ToolWindowState& s) {
    if (s.hostCalls > 0 || s.held == nullptr) return;
    std::exchange(s.held, nullptr)->deleteLater();
}

intptr_t CallHost(ToolWindowState& s, int32_t command, int32_t arg1, int32_t arg2) {
    if (!s.host) return 0;
    struct CallDepth {
        explicit CallDepth(ToolWindowState& s) : s(s) { ++s.hostCalls; }
        ~CallDepth() {
            --s.hostCalls;
            try {
                ReleaseHeldWindow(s);
            } catch (...) {
            }
        }
        ToolWindowState& s;
    } depth(s);
    return s.host(command, arg1, arg2);
}

// Every host command of the window and its engine passes through here, so the module knows
// when the window's own code is below it on the stack. A host that gave no callback answers
// nothing (no image).
intptr_t RelayHostCall(void* object, int32_t command, int32_t arg1, int32_t arg2) {
    auto& s = *static_cast<ToolWindowState*>(object);
    if (command == hcClosed) s.leaving = true;
    return CallHost(s, command, arg1, arg2);
}

// Widgets need the host's QApplication and its thread; the module never makes either.
bool CanUseWidgets() {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

// The window of the host with that native id: one of this process, else one of another
// process wrapped for as long as the tool window lives. Null for 0 or an id the platform
// can't wrap.
QWindow* HostWindow(uintptr_t id, QObject& toolWindow) {
    if (id == 0) return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && window->winId() == id) return window;
    }
    QWindow* foreign = QWindow::fromWinId(static_cast<WId>(id));
    if (foreign != nullptr) {
        QObject::connect(&toolWindow, &QObject::destroyed, foreign, &QObject::deleteLater);
    }
    return foreign;
}

// The tool window stays with the host's window: a transient child of it, as the application
// object's handle makes the module's forms owned windows of the host. It opens centred on it
// and stays whole on the screen whenever its size changes (the slice mode widens it).
void PlaceOverHost(TfrmTesselator& window, uintptr_t hostWindowId) {
    QWindow* host = HostWindow(hostWindowId, window);
    if (host != nullptr) {
        window.winId();  // makes the window's own QWindow
        window.windowHandle()->setTransientParent(host);
    }
    CentreOnHost(window, host);
    KeepWithinScreen(window);
}

void ForgetWindow() {
    frmTesselator = nullptr;
    engine = nullptr;
    state.leaving = false;
    state.waiting.clear();
}

// The window's modal dialog (the colour picker), running its own loop inside a handler.
QDialog* ModalDialogOf(const TfrmTesselator& window) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    for (QWidget* w = dialog; w != nullptr; w = w->parentWidget()) {
        if (w == &window) return dialog;
    }
    return nullptr;
}

// A handler of the window is below on the stack: it calls the host or runs a modal dialog.
bool HandlerRunning(const TfrmTesselator& window) {
    return state.hostCalls > 0 || ModalDialogOf(window) != nullptr;
}

// A window's release (its deferred deletion, after a user close or a shutdown) that a message
// loop runs below the window's handler, one that the host spins inside a host command or the
// colour dialog's, waits until the handler can return.
class TReleaseGuard : public QObject {
public:
    explicit TReleaseGuard(TfrmTesselator* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete || !HandlerRunning(*window_)) return false;
        if (state.hostCalls > 0) {
            state.held = window_;
        } else {
            window_->deleteLater();  // the dialog, ended as cancelled, is closing
        }
        return true;
    }

private:
    TfrmTesselator* window_;
};

// `atOnce` when the module is about to go, whatever runs.
void DestroyWindow(bool atOnce = false) {
    TfrmTesselator* window = frmTesselator;
    window->OnClose = {};
    if (!atOnce && HandlerRunning(*window)) {
        // Deleting it now would pull the window from under its handler: it goes once control
        // is back in the host's loop, its dialog ended as cancelled.
        state.leaving = true;
        if (QDialog* dialog = ModalDialogOf(*window)) dialog->reject();
        window->Hide();
        window->deleteLater();
        return;
    }
    try {
        delete window;
    } catch (...) {
    }
    ForgetWindow();
}

struct Service {
    int32_t code;
    void (*act)(TfrmTesselator& window, intptr_t parameter);
};

constexpr Service kServices[] = {
    {svcImageChanged,
     [](TfrmTesselator& w, intptr_t p) { w.ImageChanged(reinterpret_cast<TIplBitmap*>(p)); }},
    {svcHide, [](TfrmTesselator& w, intptr_t) { w.Hide(); }},
    {svcShow, [](TfrmTesselator& w, intptr_t) { w.Show(); }},
};

void CarryOut(int32_t code, intptr_t parameter) {
    if (frmTesselator == nullptr || state.leaving) return;
    for (const Service& service : kServices) {
        if (service.code == code) service.act(*frmTesselator, parameter);
    }
}

// A Run or Preview works on the images its fetch returned from the fetch's first command until
// it has returned, the change of the host's image within it included: service requests that
// would switch them (or show the window, which fetches the current image) wait until then.
// One at a time: a request the host sends while one is served (from inside the show's fetch)
// queues behind those still waiting, so the newest image notice is the one kept.
void ServeWaiting() {
    while (!state.waiting.empty()) {
        const Request request = state.waiting.front();
        state.waiting.erase(state.waiting.begin());
        try {
            CarryOut(request.code, request.parameter);
        } catch (...) {
        }
    }
}

}  // namespace

void OpenToolWindow(uintptr_t hostWindow, THostCallback host, int32_t closeCookie) {
    if (!CanUseWidgets() || state.hostCalls > 0) return;
    if (frmTesselator != nullptr) {
        if (HandlerRunning(*frmTesselator)) return;
        DestroyWindow();
    }
    state.host = host;
    state.leaving = false;
    state.waiting.clear();
    TWindowAction::OnEnd(&ServeWaiting);
    auto* window = new TfrmTesselator(Application(), THostCallback(&RelayHostCall, &state));
    new TReleaseGuard(window);
    frmTesselator = window;
    window->closeCookie = closeCookie;
    PlaceOverHost(*window, hostWindow);
    window->Show();
}

void ShutdownToolWindow() {
    if (frmTesselator == nullptr || !CanUseWidgets()) return;
    DestroyWindow();
}

void ServiceToolWindow(int32_t code, intptr_t parameter) {
    if (frmTesselator == nullptr || state.leaving || !CanUseWidgets()) return;
    if (TWindowAction::InProgress() || !state.waiting.empty()) {
        // A new image notice supersedes a waiting one, whose record the host may free now.
        if (code == svcImageChanged) {
            std::erase_if(state.waiting,
                          [](const Request& r) { return r.code == svcImageChanged; });
        }
        state.waiting.push_back({code, parameter});
        return;
    }
    CarryOut(code, parameter);
}

void ReleaseToolWindowAtUnload() {
    // Without an application the widgets are gone with it, and so is the application object.
    if (QCoreApplication::instance() == nullptr) return;
    if (frmTesselator != nullptr) {
        state.hostCalls = 0;
        DestroyWindow(true);
    }
    delete Application();
}
