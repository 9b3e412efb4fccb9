// Run and Undo, fetching the host's images, the remap parameters and following the host's
// current image.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "controls/MultiSlider.h"
#include "engine/Tesselate.h"
#include "plugin/ControlValues.h"
#include "plugin/RadioGroup.h"
#include "plugin/WindowAction.h"
#include "plugin/assistorGrid.h"
#include "plugin/frmTesselatorU.h"
#include "view/ImageEnVect.h"

namespace {

enum : int { kKernelMode = 0, kGradientMode = 1, kSliceMode = 2 };

// The parameter reader of each remap mode, by mode.
constexpr void (TfrmTesselator::*kParamReaders[])() = {&TfrmTesselator::ReadKernelParams,
                                                       &TfrmTesselator::ReadGradientParams};

// A kernel cell's number: blanks around it are ignored; anything else that is not a number
// (empty, a blank inside, a sign between digits) gives 1.
float KernelCellValue(const QLineEdit* cell) {
    // The shown text keeps the blanks of unfilled places.
    const std::string text = cell->displayText().trimmed().toStdString();
    const char* first = text.data();
    const char* last = first + text.size();
    const char* digits = first != last && (*first == '+' || *first == '-') ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
        return 1.0f;
    float value = 0;
    const auto [end, error] = std::from_chars(*first == '+' ? digits : first, last, value);
    return error == std::errc() && end == last ? value : 1.0f;
}

}  // namespace

void TfrmTesselator::btnApplyClick(void*) {
    if (engine->image == nullptr) return;
    const TWindowAction run;
    // The mode as Run was pressed: a switch that the host's loop lets through during the fetch
    // has its page, grid and preset still to come, and takes effect after this Run.
    const int mode = listMode->currentRow();
    if (!FetchHostImages()) return;
    StoreBlend();
    if (mode == kKernelMode || mode == kGradientMode) {
        (this->*kParamReaders[mode])();
        engine->RunRemap();
        // Shows the fallback to the input image when the chosen source was missing.
        comboC1InputImage->setCurrentIndex(static_cast<int>(engine->intensitySource));
    } else if (mode == kSliceMode) {
        ApplySlice();
    }
    enView->Update();
}

void TfrmTesselator::btnUndoClick(void*) {
    Host(hcUndo);
    enView->Update();
}

void TfrmTesselator::StoreBlend() {
    engine->blendAlpha = PercentToAlpha(trackBlend->value());
    engine->blendMode = static_cast<decltype(engine->blendMode)>(comboBlend->currentIndex());
}

bool TfrmTesselator::FetchHostImages() {
    TakeImage(reinterpret_cast<TIplBitmap*>(Host(hcGetImage)));
    if (engine->image == nullptr) {
        // The host's earlier image may be gone: the base layer under a preview and the grid
        // must let go of it too, not only the preview layer.
        FollowImage(nullptr);
        return false;
    }
    engine->source = reinterpret_cast<TIplBitmap*>(Host(hcGetSource));
    engine->intensity = reinterpret_cast<TIplBitmap*>(Host(hcGetIntensity));
    engine->scratchGray = reinterpret_cast<TIplBitmap*>(Host(hcGetScratch));
    engine->mask = reinterpret_cast<TIplBitmap*>(Host(hcGetMask));
    engine->contour = reinterpret_cast<TIplBitmap*>(Host(hcGetContour));
    engine->tile = reinterpret_cast<TIEBitmap*>(Host(hcGetTile));
    return true;
}

void TfrmTesselator::ReadKernelParams() {
    for (int i = 0; i < 9; ++i) engine->kernel[i] = KernelCellValue(kernelEdits[i]);
    engine->displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(engine);
    ReadSharedParams();
}

void TfrmTesselator::ReadGradientParams() {
    engine->displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(engine);
    engine->displacement = static_cast<float>(editLGradientAdd->value());
    const int variation = RadioIndex(rgLGradientVariation);
    engine->useNGV = variation != 0;
    engine->oneMinusNGV = variation == 2;
    ReadSharedParams();
}

void TfrmTesselator::ReadSharedParams() {
    engine->repeat = trackC1Repeater->value();
    engine->rangeMin = static_cast<uint8_t>(Thumb(trackC1Range, TMultiSlider::ipPosLeft));
    engine->rangeMax = static_cast<uint8_t>(Thumb(trackC1Range, TMultiSlider::ipPosRight));
    engine->rangeOutside = chkC1RangeOutside->isChecked();
    engine->remapIntensity = chkC1RemapIntensity->isChecked();
    engine->interpolation = comboC1Interpolation->currentIndex();
    engine->boostX = static_cast<float>(trackC1BoostX->value());
    engine->boostY = static_cast<float>(trackC1BoostY->value());
    engine->intensitySource =
        static_cast<decltype(engine->intensitySource)>(comboC1InputImage->currentIndex());
    engine->blendEachStep = chkC1BlendRepeat->isChecked();
}

void TfrmTesselator::ImageChanged(TIplBitmap* record) {
    // A record that a fetch took without a notice is the engine's but not yet the one shown;
    // the view must leave the bitmap it shows, which the host may free after this notice.
    const bool shown = record == nullptr || enView->Layer(0)->Bitmap() == record->bitmap;
    if (record == engine->image && shown) {
        enView->Update();
        return;
    }
    TakeImage(record);
    FollowImage(record);
}

void TfrmTesselator::TakeImage(TIplBitmap* record) {
    engine->image = record;
    imageSize_ = PictureSizeOf(record);
}

void TfrmTesselator::FollowImage(TIplBitmap* record) {
    DropPreview();
    enView->SetExternalBitmap(nullptr);
    if (record != nullptr) enView->SetExternalBitmap(record->bitmap);
    if (grid != nullptr) grid->Attach(enView, imageSize_);
}
