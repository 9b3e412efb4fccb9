// The grid slice effect: the preview is rendered into an upper layer of the view, and Run
// commits the preview that is shown into the host's current image.
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

#include "controls/MultiSlider.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "plugin/ControlValues.h"
#include "plugin/WindowAction.h"
#include "plugin/assistorGrid.h"
#include "plugin/frmTesselatorU.h"
#include "view/ImageEnVect.h"

namespace {

constexpr int kMinTiles = 2;
constexpr int kMaxTiles = 999;

bool TileCountInRange(int count) { return count >= kMinTiles && count <= kMaxTiles; }

// A preview can be committed only into a picture of its size and pixel format; into any other
// the commit would change nothing between the host's begin and end of a change.
bool Fits(const TIEBitmap* preview, const TIEBitmap* picture) {
    return preview != nullptr && picture != nullptr && preview->Width() == picture->Width() &&
           preview->Height() == picture->Height() &&
           preview->PixelFormat() == picture->PixelFormat();
}

}  // namespace

void TfrmTesselator::btnSlicePreviewClick(void*) {
    StoreBlend();
    const TWindowAction preview;
    if (FetchHostImages()) PreviewSlice();
}

void TfrmTesselator::editSliceTilesPropertiesChange(void*) {
    DropPreview();
    if (grid == nullptr) return;
    const int tilesX = editSliceTilesX->value();
    const int tilesY = editSliceTilesY->value();
    // A count outside the range (while a number is typed) leaves the grid as it is.
    if (!TileCountInRange(tilesX) || !TileCountInRange(tilesY)) return;
    grid->tilesX = tilesX;
    grid->tilesY = tilesY;
    grid->Build();
}

void TfrmTesselator::FitGridToImage() {
    if (grid->picture != imageSize_) grid->Attach(enView, imageSize_);
}

bool TfrmTesselator::PreviewSlice() {
    if (grid == nullptr) return false;
    // Tiles cut by a grid of another picture would not cover the one fetched.
    FitGridToImage();
    DropPreview();
    enView->LayersAdd();  // the new layer is current and takes the preview
    engine->gap = trackSliceGap->value();
    engine->randomXY = trackSliceRandomXY->value();
    engine->sliceResample =
        static_cast<decltype(engine->sliceResample)>(comboSliceResample->currentIndex());
    engine->sliceBlend = static_cast<decltype(engine->sliceBlend)>(comboSliceBlend->currentIndex());
    engine->sliceAlpha = PercentToAlpha(trackSliceBlend->value());
    engine->fillColor = shpSliceColor->BrushColor();
    engine->borderColor = shpSliceBorder->BrushColor();
    engine->fillGaps = chkSliceColor->isChecked();
    engine->drawBorder = chkSliceBorder->isChecked();
    engine->tileH = static_cast<int32_t>(grid->cellH);
    engine->tileW = static_cast<int32_t>(grid->cellW);
    engine->tilesY = grid->tilesY;
    engine->tilesX = grid->tilesX;
    engine->resize = chkSliceResize->isChecked();
    engine->resizeLeftPct = Thumb(trackSliceResize, TMultiSlider::ipPosLeft);
    engine->resizeCenterPct = Thumb(trackSliceResize, TMultiSlider::ipPosCenter);
    engine->resizeRightPct = Thumb(trackSliceResize, TMultiSlider::ipPosRight);
    engine->resizeRandom = chkSliceResizeRange->isChecked();
    engine->penSize = editSliceBorderSize->value();
    if (engine->RenderSlices(*enView->CurrentLayer()->Bitmap())) return true;
    DropPreview();  // nothing was rendered: no preview to show or commit
    return false;
}

void TfrmTesselator::ApplySlice() {
    TIEBitmap* target = engine->image->bitmap;
    // A preview rendered for another picture is rendered again for this one.
    const bool previewShown =
        enView->LayersCount() > 1 && Fits(enView->CurrentLayer()->Bitmap(), target);
    if (!previewShown && !PreviewSlice()) return;
    try {
        Host(hcBeginChange);
        enView->CurrentLayer()->Bitmap()->DrawToTIEBitmap(*target, 0, 0);
        DropPreview();
    } catch (...) {
        Host(hcEndChange);  // the host's change is closed even when the commit stops
        throw;
    }
    Host(hcEndChange);
}
