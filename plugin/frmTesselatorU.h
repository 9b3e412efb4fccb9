// The tool window "Tesselator v1.0": the mode list, a parameter page per effect, the shared
// remap parameters, the slice preview view with its tile grid, and Run, Undo and progress.
#pragma once

#include <cstdint>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "plugin/assistorBasic.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class TAssistorGrid;
class TImageEnVect;
class TMultiSlider;
class TTesselate;

class TfrmTesselator : public TForm {
public:
    // Builds every control, creates the engine with the host callback and this window's
    // progress method, and enters the kernel mode. Not shown yet.
    TfrmTesselator(QObject* owner, THostCallback hostCallback);
    ~TfrmTesselator() override;

    // Published controls, by their names in the window.
    TPanel* panMain = nullptr;
    QGroupBox* gbxTop = nullptr;
    QListWidget* listMode = nullptr;
    QStackedWidget* pageParams = nullptr;
    QWidget* tabKernel = nullptr;
    QWidget* tabSlicer = nullptr;
    QWidget* tabLGradient = nullptr;
    TPanel* panApply = nullptr;
    TImageEnVect* enView = nullptr;
    QColorDialog* colorDialog = nullptr;

    QLabel* StaticText1 = nullptr;
    QComboBox* comboKernels = nullptr;
    QGroupBox* panKernel = nullptr;
    QLineEdit* cxMaskEdit1 = nullptr;
    QLineEdit* cxMaskEdit2 = nullptr;
    QLineEdit* cxMaskEdit3 = nullptr;
    QLineEdit* cxMaskEdit4 = nullptr;
    QLineEdit* cxMaskEdit5 = nullptr;
    QLineEdit* cxMaskEdit6 = nullptr;
    QLineEdit* cxMaskEdit7 = nullptr;
    QLineEdit* cxMaskEdit8 = nullptr;
    QLineEdit* cxMaskEdit9 = nullptr;
    QLabel* StaticText2 = nullptr;
    QSlider* trackKernelMiddle = nullptr;

    QGroupBox* panC1 = nullptr;
    QLabel* StaticText13 = nullptr;
    QSlider* trackC1Repeater = nullptr;
    QCheckBox* chkC1RemapIntensity = nullptr;
    QCheckBox* chkC1BlendRepeat = nullptr;
    QLabel* StaticText3 = nullptr;
    QSlider* trackC1BoostX = nullptr;
    QLabel* StaticText4 = nullptr;
    QSlider* trackC1BoostY = nullptr;
    QLabel* StaticText8 = nullptr;
    QComboBox* comboC1InputImage = nullptr;
    QLabel* StaticText9 = nullptr;
    QComboBox* comboC1Interpolation = nullptr;
    TMultiSlider* trackC1Range = nullptr;
    QCheckBox* chkC1RangeOutside = nullptr;

    QLabel* StaticText14 = nullptr;
    QComboBox* comboLGradientType = nullptr;
    QLabel* StaticText10 = nullptr;
    QDoubleSpinBox* editLGradientAdd = nullptr;
    QGroupBox* rgLGradientVariation = nullptr;

    QLabel* StaticText5 = nullptr;
    QSpinBox* editSliceTilesX = nullptr;
    QLabel* StaticText6 = nullptr;
    QSpinBox* editSliceTilesY = nullptr;
    QLabel* StaticText11 = nullptr;
    QSlider* trackSliceGap = nullptr;
    QLabel* StaticText12 = nullptr;
    QSlider* trackSliceRandomXY = nullptr;
    QCheckBox* chkSliceResize = nullptr;
    QCheckBox* chkSliceResizeRange = nullptr;
    TMultiSlider* trackSliceResize = nullptr;
    QCheckBox* chkSliceColor = nullptr;
    TShape* shpSliceColor = nullptr;
    QCheckBox* chkSliceBorder = nullptr;
    TShape* shpSliceBorder = nullptr;
    QLabel* StaticText15 = nullptr;
    QSpinBox* editSliceBorderSize = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* comboSliceResample = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* comboSliceBlend = nullptr;
    QLabel* StaticText16 = nullptr;
    QSlider* trackSliceBlend = nullptr;
    QPushButton* btnSliceUnPreview = nullptr;
    QPushButton* btnSlicePreview = nullptr;

    QProgressBar* progressPlug = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* comboBlend = nullptr;
    QLabel* StaticText7 = nullptr;
    QSlider* trackBlend = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnUndo = nullptr;

    // Published event handlers.
    void FormShow(void* sender);
    void FormClose(void* sender, TCloseAction& action);
    void listModeClick(void* sender);
    void comboKernelPropertiesChange(void* sender);
    void cxMaskEdit5PropertiesChange(void* sender);
    void trackKernelMiddlePropertiesChange(void* sender);
    void comboLGradientTypePropertiesChange(void* sender);
    void editSliceTilesPropertiesChange(void* sender);
    void chkSliceResizePropertiesChange(void* sender);
    void chkSliceResizeRangePropertiesChange(void* sender);
    void shpColorMouseDown(void* sender, TMouseButton button, TShiftState shift, int x, int y);
    void btnSliceUnPreviewClick(void* sender);
    void btnSlicePreviewClick(void* sender);
    void btnApplyClick(void* sender);
    void btnUndoClick(void* sender);

    // The host's notice that its current image is now `record` (null: none).
    void ImageChanged(TIplBitmap* record);
    // The engine's progress method: done / total as a percentage; total <= 0 or done > total
    // shows 0.
    void OnProgress(int32_t done, int32_t total);
    // A new grid overlay on the view for the engine's current image, with the tile counts.
    void CreateGrid();

    bool FetchHostImages();
    void ReadKernelParams();
    void ReadGradientParams();
    void ApplySlice();
    bool PreviewSlice();

    // The nine kernel cells, row-major; index 4 is the middle cell.
    QLineEdit* kernelEdits[9] = {};
    TAssistorGrid* grid = nullptr;
    THostCallback hostCallback;
    int32_t closeCookie = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The slice preview is the view's upper layer; dropping it removes that layer.
    void DropPreview();
    // The page of the mode the list selects.
    QWidget* ModePage() const;
    void PlaceColumns();
    // blendAlpha and blendMode from the apply panel.
    void StoreBlend();
    // The shared remap parameters of both remap modes.
    void ReadSharedParams();
    // The grid follows the size of the picture it will cut, when it was built for another one.
    void FitGridToImage();
    // The engine's image becomes `record` (null: none); its size is kept for the grid.
    void TakeImage(TIplBitmap* record);
    // The view shows the bitmap of `record` in its base layer (nothing for null) and the grid
    // follows it; a preview goes.
    void FollowImage(TIplBitmap* record);
    // Sends a host command with arguments 0 and 0.
    intptr_t Host(int32_t command);

    TTesselate* ownEngine_ = nullptr;  // the engine this window created
    // The size of the engine's image when the window took it: the host may free a record that
    // a fetch returned without a notice once the action is over, so the grid never reads it.
    TPictureSize imageSize_;
};

// The live window and its engine; null while no window is live.
extern TfrmTesselator* frmTesselator;
extern TTesselate* engine;
