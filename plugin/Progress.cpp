// The progress display: the engine reports after every pixel row or tile without letting the
// message loop run, so the bar repaints itself whenever the shown value changes.
#include <QProgressBar>

#include "engine/RoundF.h"
#include "plugin/frmTesselatorU.h"

void TfrmTesselator::OnProgress(int32_t done, int32_t total) {
    if (total <= 0 || done > total) {
        // Shown at the next paint; a bar left at 0 needs no repaint during a run.
        progressPlug->setUpdatesEnabled(false);
        progressPlug->setValue(0);
        progressPlug->setUpdatesEnabled(true);
        return;
    }
    // done / total as a percentage in single precision, ties to even: 1 of 8 is 12.
    const int position = RoundF(static_cast<float>(done * 1.0 / total * 100));
    if (position == progressPlug->value()) return;
    progressPlug->setValue(position);
    progressPlug->repaint();
}
