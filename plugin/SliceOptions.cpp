// The small handlers of the grid slice page: the resize options and "UnPreview".
#include <QCheckBox>

#include "controls/MultiSlider.h"
#include "plugin/frmTesselatorU.h"
#include "view/ImageEnVect.h"

void TfrmTesselator::chkSliceResizePropertiesChange(void*) {
    const bool resize = chkSliceResize->isChecked();
    chkSliceResizeRange->setEnabled(resize);
    trackSliceResize->setEnabled(resize);
}

// Unchecked, the centre thumb gives the one resize percentage; checked, the range between the
// two thumbs applies. Either way the thumbs start over.
void TfrmTesselator::chkSliceResizeRangePropertiesChange(void*) {
    const bool random = chkSliceResizeRange->isChecked();
    trackSliceResize->SetBProperty(TMultiSlider::ipShowCenter, !random);
    const double half = random ? 50 : 100;
    trackSliceResize->SetDProperty(TMultiSlider::ipPosLeft, -half);
    trackSliceResize->SetDProperty(TMultiSlider::ipPosRight, half);
}

void TfrmTesselator::btnSliceUnPreviewClick(void*) { DropPreview(); }

void TfrmTesselator::DropPreview() {
    if (enView->LayersCount() > 1) enView->LayersRemove(enView->LayersCurrent());
}
