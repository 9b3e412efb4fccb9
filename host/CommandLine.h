// The host's command line: a picture with its extras, the module, and for the batch mode the
// steps (--set, --run, --preview) in the order given and the output file.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "host/PictureFile.h"

struct BatchStep {
    enum Kind { kSet, kRun, kPreview };
    Kind kind;
    QString name;   // --set: the control
    QString value;  // --set: its value
    // The step as the user typed it: "--set NAME=VALUE", "--run" or "--preview".
    QString Typed() const;
};

struct HostOptions {
    PicturePaths picture;  // picture.image empty: the bundled sample
    QString module;        // empty: beside the executable
    QString output;
    std::vector<BatchStep> steps;
    bool help = false;
    bool timings = false;  // batch: print how long loading, the steps and saving took
    // Any step or an output makes a batch run without a display.
    bool Batch() const { return !output.isEmpty() || !steps.empty(); }
};

// Throws HostError on an unknown option, a missing value, a file option given twice, a batch
// without -o, steps that no --run follows (they would have no effect on the output) and
// --timings without a batch.
HostOptions ParseCommandLine(const QStringList& arguments);
// The options part of --help.
QString Usage();
// The picture opened when none is given.
QString SamplePicture();
