#include "host/Batch.h"

#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/HostError.h"
#include "host/PictureFile.h"
#include "host/PluginModule.h"
#include "host/RunOutcome.h"
#include "host/SetsBeforeRun.h"

namespace {

// The buttons the two step options press.
const char* const kRunButton = "btnApply";
const char* const kPreviewButton = "btnSlicePreview";

QString ModulePath(const HostOptions& options) {
    return options.module.isEmpty() ? PluginModule::DefaultPath() : options.module;
}

// Lets the window's queued work (layouts, deferred deletes) happen between steps, as a user's
// pauses would.
void Settle() { QCoreApplication::processEvents(); }

// Runs the steps against the tool window and stops at the first that would have no effect.
class StepRunner {
public:
    explicit StepRunner(HostDocument& document) : document_(document) {
        QObject::connect(&document, &HostDocument::imageChanged, [this] { ++changes_; });
    }

    // The intensity sources the runs took, by item index (-1: a run that takes none).
    const QList<int>& Sources() const { return sources_; }

    void Run(const BatchStep& step) {
        switch (step.kind) {
        case BatchStep::kSet:
            toolwindow::Set(step.name, step.value);
            Settle();
            sets_.Add(step.name, step.Typed());
            lastSet_[step.name] = step.Typed();
            break;
        case BatchStep::kRun: PressRun(step); break;
        case BatchStep::kPreview:
            toolwindow::Press(kPreviewButton, step.Typed());
            sets_.Previewed();
            break;
        }
        Settle();
    }

private:
    void PressRun(const BatchStep& step) {
        sets_.RequireReadByRun();
        const int announced = changes_;
        const int source = runoutcome::IntensitySource();
        toolwindow::Press(kRunButton, step.Typed());
        runoutcome::RequireChange(changes_ - announced, document_.Images()->Image(), step.Typed());
        runoutcome::RequireSourceKept(source, runoutcome::IntensitySource(),
                                      lastSet_.value("comboC1InputImage"));
        sources_ << source;
    }

    HostDocument& document_;
    SetsBeforeRun sets_;
    int changes_ = 0;  // changes the plug-in announced (command 25)
    QList<int> sources_;
    QHash<QString, QString> lastSet_;  // by control: the --set that set it last, as typed
};

}  // namespace

void UseBatchStyle() { QApplication::setStyle(QStringLiteral("Windows")); }

void RunBatch(const HostOptions& options) {
    QElapsedTimer clock;
    clock.start();
    UseBatchStyle();
    CheckOutputPath(options.output);
    HostDocument document;
    document.SetHistory(UndoHistory(0, 0));  // nothing to undo in a batch: no copies kept
    document.Replace(std::make_unique<ImageSet>(LoadPictureFiles(options.picture)));
    const qint64 loaded = clock.elapsed();
    // Declared after the document: the module shuts its window down before the images go.
    PluginModule module(ModulePath(options));
    module.Execute(0, document.Callback(), HostDocument::kCloseCookie);
    Settle();
    StepRunner steps(document);
    for (const BatchStep& step : options.steps) steps.Run(step);
    runoutcome::RequireExtrasUsed(options.picture, steps.Sources());
    const qint64 ran = clock.elapsed();
    const QString notice = SavePicture(document.Images()->Image(), options.output);
    if (!notice.isEmpty()) std::fprintf(stderr, "tesselator-host: %s\n", qPrintable(notice));
    if (options.timings) {
        std::fprintf(stderr, "load %lld ms, run %lld ms, save %lld ms\n",
                     static_cast<long long>(loaded), static_cast<long long>(ran - loaded),
                     static_cast<long long>(clock.elapsed() - ran));
    }
}

QString HelpText(const HostOptions& options) {
    QString text = Usage();
    text += "\nControls of the tool window (--set NAME=VALUE):\n";
    try {
        HostDocument document;  // no picture: the window opens empty
        PluginModule module(ModulePath(options));
        module.Execute(0, document.Callback(), HostDocument::kCloseCookie);
        Settle();
        text += toolwindow::Describe(kRunButton).join('\n') + '\n';
    } catch (const HostError& error) {
        text += "  (not listed: " + error.Message() + ")\n";
    }
    return text;
}
