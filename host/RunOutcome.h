// What a press of "Run" did, as the host sees it: whether the plug-in announced a change of the
// picture, and whether it kept the intensity source the user chose or fell back to the input
// image. The host does not repeat the plug-in's checks; it only explains what it saw.
#pragma once

#include <QString>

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

}  // namespace runoutcome
