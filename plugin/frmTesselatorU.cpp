#include "plugin/frmTesselatorU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <ctime>

#include "controls/MultiSlider.h"
#include "engine/Random.h"
#include "engine/Tesselate.h"
#include "plugin/ControlEvents.h"
#include "plugin/NameTables.h"
#include "plugin/WindowLayout.h"
#include "plugin/assistorGrid.h"
#include "view/ImageEnVect.h"

TfrmTesselator* frmTesselator = nullptr;
TTesselate* engine = nullptr;

TfrmTesselator::TfrmTesselator(QObject* owner, THostCallback hostCallback) : TForm(owner) {
    // The form as designed: every control with its designed values and handlers.
    SetCaption("Tesselator v1.0");
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);
    resize(kDesignedWidth, kDesignedHeight);
    BuildControls(*this);
    PlaceColumns();
    OnShow = TNotifyEvent::Bind<&TfrmTesselator::FormShow>(this);
    OnClose = TCloseEvent::Bind<&TfrmTesselator::FormClose>(this);

    this->hostCallback = hostCallback;
    ownEngine_ =
        new TTesselate(hostCallback, TProgressEvent::Bind<&TfrmTesselator::OnProgress>(this));
    engine = ownEngine_;
    grid = nullptr;
    for (int i = 0; i < 9; ++i) {
        kernelEdits[i] = findChild<QLineEdit*>(QString("cxMaskEdit%1").arg(i + 1));
        kernelEdits[i]->setText("1");
    }
    kernelEdits[4]->setText("90");  // the middle track bar follows
    comboKernels->setCurrentIndex(0);
    trackC1Range->SetDProperty(TMultiSlider::ipPosLeft, 0);
    trackC1Range->SetDProperty(TMultiSlider::ipPosRight, 255);
    listMode->setCurrentRow(0);
    for (const char* name : ResampleFilterNames) comboSliceResample->addItem(name);
    for (const char* name : BlendModeNames) comboSliceBlend->addItem(name);
    for (const char* name : BlendModeNames) comboBlend->addItem(name);
    comboSliceResample->setCurrentIndex(0);
    comboSliceBlend->setCurrentIndex(0);
    comboBlend->setCurrentIndex(0);
    comboLGradientType->setCurrentIndex(0);
    chkSliceBorder->setChecked(true);
    listModeClick(this);  // last of the preset handlers: the kernel preset holds
    chkSliceResizePropertiesChange(this);
    chkSliceResizeRangePropertiesChange(this);
}

TfrmTesselator::~TfrmTesselator() {
    // No handler runs while the controls go.
    DetachControlEvents(this);
    OnShow = {};
    OnClose = {};
    // Release from the base layer, which is the one showing the host's bitmap.
    DropPreview();
    enView->SetExternalBitmap(nullptr);
    delete grid;
    grid = nullptr;
    if (engine == ownEngine_) engine = nullptr;
    delete ownEngine_;
    ownEngine_ = nullptr;
    if (frmTesselator == this) frmTesselator = nullptr;
}

void TfrmTesselator::FormShow(void*) {
    RandomSeed(static_cast<uint32_t>(std::time(nullptr)));
    // A preview layer would take the external bitmap; the base layer must.
    DropPreview();
    enView->SetExternalBitmap(nullptr);
    TakeImage(reinterpret_cast<TIplBitmap*>(Host(hcGetImage)));
    FollowImage(engine->image);
    // The page that belongs to the selected mode, so page, shared panel and list agree.
    pageParams->setCurrentWidget(ModePage());
}

void TfrmTesselator::FormClose(void*, TCloseAction& action) {
    action = caFree;
    hostCallback(hcClosed, closeCookie, 0);
}

intptr_t TfrmTesselator::Host(int32_t command) { return hostCallback(command, 0, 0); }

// The left column at the left edge, full height; the view fills the rest.
void TfrmTesselator::PlaceColumns() {
    panMain->setGeometry(0, 0, kLeftColumnWidth, height());
    enView->setGeometry(kLeftColumnWidth, 0, std::max(width() - kLeftColumnWidth, 0), height());
}

void TfrmTesselator::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    PlaceColumns();
}
