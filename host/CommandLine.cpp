/*
 * Turns the program's arguments into HostOptions in one pass. Flags set booleans, and --set, --run
 * and --preview append steps in the order typed. File options fill a field of the options or of
 * the picture paths, and the one bare argument is the picture. The rules that depend on the whole
 * line are checked after the pass, when every step is known: a batch needs -o, a --run must follow
 * the last other step, and --timings needs a batch. --help skips these checks so help can always
 * be shown, and every refusal leaves as a HostError worded for the user.
 */
#include "host/CommandLine.h"

#include <algorithm>

#include "host/HostError.h"

namespace {

// The options that take a file, and where each goes.
struct FileOption {
    const char* name;
    // Each table entry sets exactly one of the two members: field for a top-level option,
    // pictureField for an extra of the picture, and StoreFile picks by which one is non-null.
    QString HostOptions::*field;
    QString PicturePaths::*pictureField;
};
const FileOption kFileOptions[] = {
    {"--mask", nullptr, &PicturePaths::mask}, {"--contour", nullptr, &PicturePaths::contour},
    {"--tile", nullptr, &PicturePaths::tile}, {"--module", &HostOptions::module, nullptr},
    {"-o", &HostOptions::output, nullptr},
};

// The match is exact, so a joined form such as --mask=FILE is not found here and is later refused
// as an unknown option.
const FileOption* FindFileOption(const QString& argument) {
    for (const FileOption& option : kFileOptions) {
        if (argument == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

// Stores the file of an option that takes one; a second file for the same option would
// silently replace the first.
void StoreFile(HostOptions& options, const FileOption& option, const QString& file) {
    QString& slot =
        option.field != nullptr ? options.*(option.field) : options.picture.*(option.pictureField);
    // A filled slot means the option came before, so the second file is refused and both files are
    // named; nothing is replaced.
    if (!slot.isEmpty()) {
        throw HostError(
            QString("%1 given twice (%2 and %3): give it once").arg(option.name, slot, file));
    }
    slot = file;
}

// Only a --run reaches the output: a --set or --preview after the last one changes nothing
// that is written. A --preview among them is named first: it is what the user expected to see.
void RequireRunAfterEveryStep(const std::vector<BatchStep>& steps) {
    // Searching from the end finds the last --run, and base() of that reverse iterator is the step
    // just after it. Example: [--set a=1, --run, --set b=2, --preview] puts trailing at --set b=2,
    // the later --preview is found, and the preview message wins. With no --run at all, base() is
    // the first step, so any step list without a run is refused, and an empty list returns.
    auto lastRun = std::find_if(steps.rbegin(), steps.rend(),
                                [](const BatchStep& step) { return step.kind == BatchStep::kRun; });
    const auto trailing = lastRun.base();
    if (trailing == steps.end()) return;
    const auto preview = std::find_if(trailing, steps.end(), [](const BatchStep& step) {
        return step.kind == BatchStep::kPreview;
    });
    if (preview != steps.end()) {
        throw HostError("--preview: no --run follows it, so the preview would never be committed");
    }
    throw HostError(QString("%1: no --run follows it, so it would have no effect on the output")
                        .arg(trailing->Typed()));
}

BatchStep ParseSet(const QString& assignment) {
    const qsizetype equals = assignment.indexOf('=');
    // indexOf gives -1 when there is no '=' and 0 when nothing comes before it; both are refused.
    if (equals <= 0) throw HostError(QString("--set needs NAME=VALUE, got '%1'").arg(assignment));
    // "listMode = 2" as well: the blanks around a name are no part of it.
    return {BatchStep::kSet, assignment.left(equals).trimmed(), assignment.mid(equals + 1)};
}

}  // namespace

// The step is rebuilt to name it in errors; a --set shows its trimmed name and its value as given
// after the '='.
QString BatchStep::Typed() const {
    switch (kind) {
    case kSet: return QString("--set %1=%2").arg(name, value);
    case kRun: return "--run";
    case kPreview: return "--preview";
    }
    return {};
}

HostOptions ParseCommandLine(const QStringList& arguments) {
    HostOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The lambda advances i, so the argument after --set or a file option is consumed and
        // never read as an option of its own, even when it starts with '-'.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                throw HostError(QString("%1 needs a value").arg(argument));
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--timings") {
            options.timings = true;
        } else if (argument == "--set") {
            options.steps.push_back(ParseSet(value()));
        } else if (argument == "--run") {
            options.steps.push_back({BatchStep::kRun, {}, {}});
        } else if (argument == "--preview") {
            options.steps.push_back({BatchStep::kPreview, {}, {}});
        } else if (const FileOption* option = FindFileOption(argument)) {
            StoreFile(options, *option, value());
        } else if (argument.startsWith('-')) {
            throw HostError(QString("unknown option %1 (see --help)").arg(argument));
        } else if (!options.picture.image.isEmpty()) {
            throw HostError(
                QString("one picture only: %1 and %2").arg(options.picture.image, argument));
        } else {
            options.picture.image = argument;
        }
    }
    // These checks come after the loop so that -o and the steps may appear in any order on the
    // line.
    if (!options.help && !options.steps.empty() && options.output.isEmpty()) {
        throw HostError("the batch steps need an output file: -o OUT.png");
    }
    if (!options.help) RequireRunAfterEveryStep(options.steps);
    if (!options.help && options.timings && !options.Batch()) {
        throw HostError("--timings: only a batch run (-o OUT.png) is timed");
    }
    // The sample is filled in after the checks and also for --help, so callers always get a
    // picture path.
    if (options.picture.image.isEmpty()) options.picture.image = SamplePicture();
    return options;
}

// TESSELATOR_SAMPLES_DIR must expand to a string literal, since the two literals are joined at
// compile time.
QString SamplePicture() { return QStringLiteral(TESSELATOR_SAMPLES_DIR "/coffee.png"); }

QString Usage() {
    return QStringLiteral(
        "Usage: tesselator-host [PICTURE] [options]\n"
        "       tesselator-host [PICTURE] --set NAME=VALUE ... [--preview] --run -o OUT.png\n"
        "\n"
        "Opens PICTURE (PNG, JPEG or BMP; the bundled coffee.png when none is given) and the\n"
        "Tesselator plug-in module. Without -o it shows the picture and the tool window; with\n"
        "-o it runs the steps below without a display and writes OUT. A step that changes\n"
        "nothing in OUT is refused: a --set or --preview that no --run follows, a --set\n"
        "between --preview and --run, a --set that a later step changes again or that the\n"
        "run's mode does not show, a run the plug-in refuses, an intensity source the\n"
        "picture lacks, a --mask, --contour or --tile that no run takes.\n"
        "\n"
        "  --mask FILE       8-bit mask (the picture's size), command 5\n"
        "  --contour FILE    8-bit contour (the picture's size), command 6\n"
        "  --tile FILE       background tile (any size), command 7\n"
        "  --module PATH     the module (default: TesselatorProject.fxh beside this program)\n"
        "  --set NAME=VALUE  sets a control of the tool window by its name (list below);\n"
        "                    items match their text in any case and spacing\n"
        "  --run             presses \"Run\" (once per occurrence, after the --set before it)\n"
        "  --preview         presses \"Preview\" (grid slice mode)\n"
        "  -o OUT            writes the current image to OUT (.png, .jpg, .jpeg or .bmp)\n"
        "  --timings         prints how long loading, the steps and saving took\n"
        "  -h, --help        this text\n");
}
