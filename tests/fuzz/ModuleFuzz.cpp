// The built module driven through its six entry points by a host and a user, as the input
// decides: mode switches, control values in and beyond their ranges, Run, Preview, UnPreview
// and Undo, service requests with any code and argument, FXH_Execute and FXH_Shutdown, user
// closes, event processing, the host's own picture switches and replacements, its answer to
// every command (HostileHost), and all of these armed to happen from inside the n-th command.
// Oracles, besides the sanitizers: one hcEndChange for every hcBeginChange, the host's images
// changed only between the two and its masks, contours and tiles never (HostileHost); the close
// cookie of a live window at most once and never after a shutdown; no tool window after a
// shutdown; the three identifying entry points unchanged; and a remap Run whose fetch was
// answered honestly leaves exactly the bytes of the engine alone, run with the settings the
// window's controls stand for at hcBeginChange (RunCheck).
#include <QApplication>
#include <set>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/HostileHost.h"
#include "fuzz/RunCheck.h"
#include "fuzz/ToolWindowDriver.h"
#include "tests/module/ModuleHost.h"

namespace {

LoadedModule& Module() {
    // Loaded once for the process: the host keeps it.
    static auto* module = new LoadedModule;
    return *module;
}

enum class Act {
    mode,
    control,
    run,
    preview,
    unPreview,
    undo,
    service,
    execute,
    shutdown,
    close,
    events,
    // The host's own, never from inside a command:
    switchPicture,
    replacePicture,
    arm,
    last = arm
};
constexpr Act kLastNested = Act::events;
constexpr int kMostActions = 48;

class Session {
public:
    explicit Session(FuzzedDataProvider& in) : in_(in), host_(in) {
        host_.observe = [this](int32_t command, int32_t arg1, int32_t arg2) {
            Observe(command, arg1, arg2);
        };
    }

    void Play() {
        Execute();
        AfterAction();
        for (int i = 0; i < kMostActions && in_.remaining_bytes() > 0; ++i) {
            Do(static_cast<Act>(in_.ConsumeIntegralInRange(0, static_cast<int>(Act::last))));
            AfterAction();
        }
        Shutdown();
        QCoreApplication::processEvents();
        AfterAction();
        FUZZ_CHECK(ToolWindowCount() == 0 && "a tool window left after the last FXH_Shutdown");
    }

private:
    void Do(Act act) {
        switch (act) {
        case Act::mode: ClickMode(Wild(in_, 0, 2)); break;
        case Act::control: SetAnyControl(in_); break;
        case Act::run: host_.InCommand() ? Click("btnApply") : Run(); break;
        case Act::preview: Click("btnSlicePreview"); break;
        case Act::unPreview: Click("btnSliceUnPreview"); break;
        case Act::undo: Click("btnUndo"); break;
        case Act::service: Service(); break;
        case Act::execute: Execute(); break;
        case Act::shutdown: Shutdown(); break;
        case Act::close:
            if (QWidget* window = ToolWindow(); window != nullptr && window->isVisible()) {
                window->close();
            }
            break;
        case Act::events: QCoreApplication::processEvents(); break;
        case Act::switchPicture:
            host_.SwitchPicture();
            if (in_.ConsumeBool()) Notice(host_.CurrentIndex());
            break;
        case Act::replacePicture: {
            // Only a picture the window may no longer show: neither the last one announced nor
            // one the window asked for when it was shown since (a record that a Run or Preview
            // fetched may go without a notice).
            const int picture = in_.ConsumeIntegralInRange(0, HostileHost::kPictures - 1);
            if (shown_.count(picture) == 0) host_.Replace(picture);
            break;
        }
        case Act::arm: {
            // One to three actions in a row, as a user acts while the host runs its event loop
            // inside a command (moves a control, then presses a button).
            const int ahead = in_.ConsumeIntegralInRange(1, 16);
            std::vector<Act> burst(in_.ConsumeIntegralInRange<size_t>(1, 3));
            for (Act& nested : burst) {
                nested =
                    static_cast<Act>(in_.ConsumeIntegralInRange(0, static_cast<int>(kLastNested)));
            }
            host_.Arm(ahead, [this, burst] {
                for (const Act nested : burst) Do(nested);
            });
            break;
        }
        }
    }

    // The host's event loop runs the releases between its calls; then the properties that
    // hold whenever no host command is being answered.
    void AfterAction() {
        ProcessReleases();
        FUZZ_CHECK(!host_.Changing() && "hcBeginChange without its hcEndChange");
        host_.CheckImages();
        if (shutDown_)
            FUZZ_CHECK(ToolWindowCount() == 0 && "a tool window left after FXH_Shutdown");
        CheckIdentification();
    }

    void Execute() {
        const int32_t cookie = nextCookie_++;
        // A window opened from inside a command would pull the running one from under its
        // handler: it doesn't open, so its cookie never comes back.
        const bool opens = !host_.InCommand();
        if (opens) {
            cookies_ = {cookie};
            shutDown_ = false;
        }
        ++showing_;
        Module().execute(0, &HostileHost::Callback, &host_, cookie);
        --showing_;
    }

    void Shutdown() {
        cookies_.clear();
        shutDown_ = true;
        FUZZ_CHECK(Module().shutdown() == 0);
    }

    void Service() {
        const int32_t code = in_.ConsumeIntegralInRange(0, 7) == 0
                                 ? in_.ConsumeIntegral<int32_t>()
                                 : in_.PickValueInArray({svcImageChanged, svcHide, svcShow});
        if (code == svcImageChanged) {
            // No image, or one of the host's pictures.
            Notice(in_.ConsumeIntegralInRange(-1, HostileHost::kPictures - 1));
            return;
        }
        ++showing_;
        Module().svc(code, in_.ConsumeIntegral<intptr_t>());
        --showing_;
    }

    // svcImageChanged with the picture's image record, or null for -1.
    void Notice(int picture) {
        shown_.clear();
        if (picture >= 0) shown_.insert(picture);
        const TIplBitmap* record =
            picture >= 0 ? host_.Picture(picture).Record(hcGetImage) : nullptr;
        Module().svc(svcImageChanged, reinterpret_cast<intptr_t>(record));
    }

    void Observe(int32_t command, int32_t arg1, int32_t arg2) {
        if (command == hcClosed) {
            FUZZ_CHECK(arg2 == 0);
            FUZZ_CHECK(cookies_.count(arg1) == 1 &&
                       "hcClosed with the cookie of no live window, or after FXH_Shutdown");
            FUZZ_CHECK(closed_.insert(arg1).second && "hcClosed twice for one window");
        }
        // A window being shown keeps the image it asks for until the host announces another.
        if (command == hcGetImage && showing_ > 0) shown_.insert(host_.CurrentIndex());
        run_.See(command, host_);
    }

    void Run() {
        run_.Start(host_);
        Click("btnApply");
        run_.Finish(host_);
    }

    void CheckIdentification() const {
        LoadedModule& module = Module();
        FUZZ_CHECK(std::u16string_view(module.identification()) == u"Tesselator v1.0");
        FUZZ_CHECK(module.version() == 30);
        FUZZ_CHECK(std::u16string_view(module.description()).size() == 639);
    }

    FuzzedDataProvider& in_;
    HostileHost host_;
    int32_t nextCookie_ = 1;
    std::set<int32_t> cookies_;  // the cookie of the window that may still report its close
    std::set<int32_t> closed_;
    bool shutDown_ = false;  // FXH_Shutdown since the last FXH_Execute that opened a window
    int showing_ = 0;        // FXH_Execute or FXH_Svc calls running
    std::set<int> shown_;    // the pictures the window may show
    RunCheck run_;           // the byte oracle of a Run pressed outside any command
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes (it raises no window) would drown the fuzzer's log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) FuzzFail(__FILE__, __LINE__, qPrintable(text));
    });
    static int argc = 1;
    static char name[] = "fuzz_module";
    static char* argv[] = {name, nullptr};
    // Like the module, the application stays to the end of the process: the platform's devices
    // must not go before the widgets that still refer to them at exit.
    new QApplication(argc, argv);
    const LoadedModule& module = Module();
    FUZZ_CHECK(module.Loaded() && module.identification != nullptr && module.svc != nullptr);
    // A first window fills the platform's caches (fonts, styles) outside any input.
    FuzzedDataProvider none(nullptr, 0);
    Session(none).Play();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Session session(in);
    session.Play();
    return 0;
}
