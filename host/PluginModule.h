// The plug-in module as the host loads it: the six entry points resolved by name, the version
// checked, the two texts read. Unloading calls FXH_Shutdown first while a window may be live.
#pragma once

#include <cstdint>

#include <QLibrary>
#include <QString>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "plugin/TesselatorAbi.h"

class PluginModule {
public:
    static constexpr int32_t kVersion = 30;
    static constexpr const char* kFileName = "TesselatorProject.fxh";

    // Loads and checks the module; throws HostError naming the file and what is wrong.
    explicit PluginModule(const QString& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // The module beside the running executable.
    static QString DefaultPath();

    const QString& Path() const { return path_; }
    const QString& Identification() const { return identification_; }
    const QString& Description() const { return description_; }  // rich text

    // Opens the tool window with the host's callback (it asks for the current image at once).
    void Execute(uintptr_t hostWindow, THostCallback callback, int32_t closeCookie);
    // Service requests: 1 new current image (record or null), 3 hide, 4 show.
    void ImageChanged(TIplBitmap* record);
    void Hide();
    void Show();
    void Shutdown();

private:
    // The entry points by their place in the module's export list.
    enum Entry { kIdentification, kPlugInVersion, kDescription, kExecute, kShutdown, kSvc, kCount };
    template <class Function>
    Function At(Entry entry) const {
        return reinterpret_cast<Function>(entries_[entry]);
    }
    QString ReadText(Entry entry) const;

    QLibrary library_;
    QString path_;
    QString identification_;
    QString description_;
    QFunctionPointer entries_[kCount] = {};
    bool executed_ = false;
};
