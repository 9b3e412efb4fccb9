// The batch mode: the module started on the picture without a display, the steps of the
// command line run against its tool window in order, the current image written out.
#pragma once

#include <QString>

#include "host/CommandLine.h"

// Throws HostError on the first failure; nothing is written then.
void RunBatch(const HostOptions& options);

// Nobody sees the tool window of a batch run, but it repaints its progress bar at once on
// every percent: the plain Windows style paints it at a fraction of the default style's cost.
void UseBatchStyle();

// --help: the options, then the tool window's controls as the module at hand names them.
QString HelpText(const HostOptions& options);
