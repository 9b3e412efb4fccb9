// The two colour shapes of the slice page: a press of any button picks their colour.
#include <QColorDialog>

#include "plugin/ColourPicking.h"
#include "plugin/frmTesselatorU.h"

void TfrmTesselator::shpColorMouseDown(void* sender, TMouseButton, TShiftState, int, int) {
    // The modal dialog must not hide behind a window that stays on top.
    SetFormStyle(fsNormal);
    // It opens with the colour it returned last: a cancelled pick is forgotten.
    const QColor last = colorDialog->currentColor();
    if (colorDialog->exec() == QDialog::Accepted) {
        static_cast<TShape*>(static_cast<QWidget*>(sender))
            ->SetBrushColor(ArgbToColor(colorDialog->selectedColor().rgba()));
    } else {
        colorDialog->setCurrentColor(last);
    }
    SetFormStyle(fsStayOnTop);
}
