/*
 * Loads the plug-in library and resolves each name of kEntryNames into entries_ at its Entry
 * index. It refuses a module whose reported version differs from kVersion, then reads the two
 * texts. Later calls go through At, which casts the stored pointer to the entry's function type.
 * Execute marks the module as run so that Shutdown calls FXH_Shutdown only after a run. The
 * destructor shuts down, flushes deferred deletes, then unloads.
 */
#include "host/PluginModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "host/HostError.h"

namespace {

// Indexed by Entry, so the order here must match that enum's order.
const char* const kEntryNames[] = {"FXH_Identification", "FXH_PlugInVersion", "FXH_Description",
                                   "FXH_Execute",        "FXH_Shutdown",      "FXH_Svc"};

// At most 65536 UTF-16 units are scanned for the terminator.
constexpr qsizetype kMaxTextLength = 1 << 16;  // a text without its terminator is refused

}  // namespace

QString PluginModule::DefaultPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kFileName));
}

PluginModule::PluginModule(const QString& path) : path_(path) {
    if (!QFileInfo(path).isFile()) throw HostError(QString("module %1: no such file").arg(path));
    library_.setFileName(QFileInfo(path).absoluteFilePath());
    if (!library_.load()) {
        throw HostError(
            QString("module %1: cannot be loaded (%2)").arg(path, library_.errorString()));
    }
    for (int entry = 0; entry < kCount; ++entry) {
        entries_[entry] = library_.resolve(kEntryNames[entry]);
        if (entries_[entry] == nullptr) {
            // The destructor does not run when the constructor throws, so the loaded library is
            // unloaded here before leaving.
            library_.unload();
            throw HostError(
                QString("module %1: lacks the entry point %2").arg(path, kEntryNames[entry]));
        }
    }
    // The version is checked before anything else in the module is called, so a module of another
    // version runs none of its other entries.
    const int32_t version = At<FXH_PlugInVersionProc>(kPlugInVersion)();
    if (version != kVersion) {
        library_.unload();
        throw HostError(QString("module %1: version %2, the host needs %3")
                            .arg(path)
                            .arg(version)
                            .arg(kVersion));
    }
    identification_ = ReadText(kIdentification);
    description_ = ReadText(kDescription);
}

PluginModule::~PluginModule() {
    Shutdown();
    // A window the user closed is freed by a deferred delete; it must go while its code is here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    library_.unload();
}

QString PluginModule::ReadText(Entry entry) const {
    // Description is called through the identification signature too, which relies on both entries
    // returning a UTF-16 text and taking no arguments.
    const char16_t* text = At<FXH_IdentificationProc>(entry)();  // both texts alike
    qsizetype length = 0;
    while (text != nullptr && length < kMaxTextLength && text[length] != 0) ++length;
    // A null pointer, or a text with no terminator in its first 65536 units, is refused rather
    // than read further.
    if (text == nullptr || length == kMaxTextLength) {
        throw HostError(QString("module %1: %2 gives no text").arg(path_, kEntryNames[entry]));
    }
    // The length excludes the terminator, so the QString holds just the text.
    return QString::fromUtf16(text, length);
}

void PluginModule::Execute(uintptr_t hostWindow, THostCallback callback, int32_t closeCookie) {
    executed_ = true;
    At<FXH_ExecuteProc>(kExecute)(hostWindow, callback.code(), callback.object(), closeCookie);
}

void PluginModule::ImageChanged(TIplBitmap* record) {
    At<FXH_SvcProc>(kSvc)(svcImageChanged, reinterpret_cast<intptr_t>(record));
}

void PluginModule::Hide() { At<FXH_SvcProc>(kSvc)(svcHide, 0); }

void PluginModule::Show() { At<FXH_SvcProc>(kSvc)(svcShow, 0); }

void PluginModule::Shutdown() {
    // Clearing the flag makes a second call, such as the destructor's after an explicit Shutdown,
    // call nothing.
    if (executed_) At<FXH_ShutdownProc>(kShutdown)();
    executed_ = false;
}
