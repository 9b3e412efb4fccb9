#include "plugin/ToolWindowLifecycle.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <iterator>

#include "plugin/frmTesselatorU.h"
#include "vcl/Forms.h"

namespace {

// What the module knows about its window besides the window unit's two pointers.
struct ToolWindowState {
    THostCallback host;    // the host's callback as FXH_Execute received it
    int hostCalls = 0;     // calls of the host by the window or its engine still running
    bool leaving = false;  // the live window has told the host it closed, or was shut down
                           // while calling the host, and awaits its release
};

ToolWindowState state;

// Every host command of the window and its engine passes through here, so the module knows
// when the window's own code is below it on the stack. A host that gave no callback answers
// nothing (no image).
intptr_t RelayHostCall(void* object, int32_t command, int32_t arg1, int32_t arg2) {
    auto& s = *static_cast<ToolWindowState*>(object);
    if (command == hcClosed) s.leaving = true;
    if (!s.host) return 0;
    struct CallDepth {
        explicit CallDepth(int& calls) : calls(calls) { ++calls; }
        ~CallDepth() { --calls; }
        int& calls;
    } depth(s.hostCalls);
    return s.host(command, arg1, arg2);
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
// object's handle makes the module's forms owned windows of the host.
void PlaceOverHost(TfrmTesselator& window, uintptr_t hostWindowId) {
    QWindow* host = HostWindow(hostWindowId, window);
    if (host == nullptr) return;
    window.winId();  // makes the window's own QWindow
    window.windowHandle()->setTransientParent(host);
}

void ForgetWindow() {
    frmTesselator = nullptr;
    engine = nullptr;
    state.leaving = false;
}

void DestroyWindow() {
    TfrmTesselator* window = frmTesselator;
    window->OnClose = {};
    if (state.hostCalls > 0) {
        // Its handler is still running: deleting it now would pull the window from under it.
        state.leaving = true;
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
    {1, [](TfrmTesselator& w, intptr_t p) { w.ImageChanged(reinterpret_cast<TIplBitmap*>(p)); }},
    {3, [](TfrmTesselator& w, intptr_t) { w.Hide(); }},
    {4, [](TfrmTesselator& w, intptr_t) { w.Show(); }},
};

}  // namespace

void OpenToolWindow(uintptr_t hostWindow, THostCallback host, int32_t closeCookie) {
    if (!CanUseWidgets() || state.hostCalls > 0) return;
    if (frmTesselator != nullptr) DestroyWindow();
    state.host = host;
    state.leaving = false;
    auto* window = new TfrmTesselator(Application(), THostCallback(&RelayHostCall, &state));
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
    for (const Service& service : kServices) {
        if (service.code == code) service.act(*frmTesselator, parameter);
    }
}

void ReleaseToolWindowAtUnload() {
    // Without an application the widgets are gone with it, and so is the application object.
    if (QCoreApplication::instance() == nullptr) return;
    if (frmTesselator != nullptr) {
        state.hostCalls = 0;
        DestroyWindow();
    }
    delete Application();
}
