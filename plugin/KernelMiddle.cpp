// The middle kernel cell and its track bar show the same number. Each handler detaches the
// other control's handler while it writes to that control, so a change never bounces back.
#include <QLineEdit>
#include <QSlider>

#include "plugin/ControlEvents.h"
#include "plugin/frmTesselatorU.h"

void TfrmTesselator::trackKernelMiddlePropertiesChange(void*) {
    const TDetachedEvent quiet(cxMaskEdit5);
    cxMaskEdit5->setText(QString::number(trackKernelMiddle->value()));
}

void TfrmTesselator::cxMaskEdit5PropertiesChange(void*) {
    const TDetachedEvent quiet(trackKernelMiddle);
    // The shown text keeps the blanks of unfilled places: blanks between digits are no number.
    bool whole = false;
    const int value = cxMaskEdit5->displayText().trimmed().toInt(&whole);
    if (!whole) {
        trackKernelMiddle->setValue(0);
        return;
    }
    trackKernelMiddle->setValue(value);  // kept within 0..200
    if (trackKernelMiddle->value() == trackKernelMiddle->maximum()) {
        cxMaskEdit5->setText(QString::number(trackKernelMiddle->maximum()));
    }
}
