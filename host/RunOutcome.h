// What a press of "Run" did, as the host sees it: whether the plug-in announced a change of the
// picture, whether it kept the intensity source the user chose or fell back to the input image,
// and, over all runs, whether each extra image given was a run's intensity source. The host
// does not repeat the plug-in's checks; it only explains what it saw.
#pragma once

#include <QList>
#include <QString>

#include "host/PictureFile.h"

class TIEBitmap;

namespace runoutcome {

// The intensity source the tool window shows (the item index of "Use intensity from"), or -1
// where the mode has none.
int IntensitySource();

// Throws HostError naming `option` when the run announced no change: a refusal, with its
// reason where the host can tell it from the picture and the window's settings.
void RequireChange(int changesAnnounced, const TIEBitmap& picture, const QString& option);

// Throws HostError naming `choice` (the --set that chose the source) when the window shows
// another source after the run than before it: the plug-in fell back to the input image.
void RequireSourceKept(int before, int after, const QString& choice);

// Throws HostError naming the first of --tile, --mask and --contour given in `extras` whose
// image no run took its intensity from (`used`: the runs' intensity sources).
void RequireExtrasUsed(const PicturePaths& extras, const QList<int>& used);

}  // namespace runoutcome
