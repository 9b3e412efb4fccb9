// Mode switching: the mode list picks the page, the place of the shared remap parameters, the
// view and the window's size; entering a remap mode applies its selected preset again.
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "engine/Tesselate.h"
#include "plugin/assistorGrid.h"
#include "plugin/frmTesselatorU.h"
#include "view/ImageEnVect.h"

namespace {

// The view is designed 633 wide; the slice mode widens the window by this much.
constexpr int kSliceWidening = 624;

struct RemapMode {
    QWidget* TfrmTesselator::*page;
    void (TfrmTesselator::*preset)(void* sender);
};

// By item index of the mode list; any other item is the grid slice mode.
constexpr RemapMode kRemapModes[] = {
    {&TfrmTesselator::tabKernel, &TfrmTesselator::comboKernelPropertiesChange},
    {&TfrmTesselator::tabLGradient, &TfrmTesselator::comboLGradientTypePropertiesChange},
};

const RemapMode* RemapModeOf(int item) {
    return item >= 0 && item < static_cast<int>(std::size(kRemapModes)) ? &kRemapModes[item]
                                                                        : nullptr;
}

// The shared parameter panel goes to the bottom of the page.
void MoveSharedPanel(QGroupBox* panel, QWidget* page) {
    if (panel->parentWidget() == page) return;
    page->layout()->addWidget(panel);
    panel->show();
}

}  // namespace

QWidget* TfrmTesselator::ModePage() const {
    const RemapMode* mode = RemapModeOf(listMode->currentRow());
    return mode != nullptr ? this->*mode->page : tabSlicer;
}

void TfrmTesselator::listModeClick(void*) {
    if (const RemapMode* mode = RemapModeOf(listMode->currentRow())) {
        QWidget* page = this->*mode->page;
        pageParams->setCurrentWidget(page);
        MoveSharedPanel(panC1, page);
        enView->hide();
        SetAutoSize(true);
        (this->*mode->preset)(this);
        return;
    }
    pageParams->setCurrentWidget(tabSlicer);
    if (grid == nullptr) CreateGrid();
    if (!enView->isHidden()) return;
    SetAutoSize(false);
    enView->show();
    SetWidth(Width() + kSliceWidening);
}

void TfrmTesselator::CreateGrid() {
    delete grid;
    grid = new TAssistorGrid(enView, imageSize_);
    grid->tilesX = editSliceTilesX->value();
    grid->tilesY = editSliceTilesY->value();
    grid->Build();
}
