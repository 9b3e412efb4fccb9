#include "view/ImageEnVect.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>

#include "imaging/TIEBitmap.h"
#include "vcl/Graphics.h"
#include "view/LayerSampler.h"
#include "view/LinePainter.h"
#include "view/ViewGeometry.h"

TIELayer::TIELayer() : own_(std::make_unique<TIEBitmap>()) {}
TIELayer::~TIELayer() = default;

TIEBitmap* TIELayer::Bitmap() const { return external_ != nullptr ? external_ : own_.get(); }

struct TImageEnVect::Impl {
    std::vector<std::unique_ptr<TIELayer>> layers;
    int current = 0;
    // Handles grow with every new object, so the map's order is the order of adding.
    std::map<int32_t, TIEVObject> objects;
    TIEVObject newObjectTemplate;
    int32_t nextHandle = 0;

    bool ValidLayer(int index) const {
        return index >= 0 && index < static_cast<int>(layers.size());
    }
    TIEVObject* Find(int32_t handle) {
        const auto it = objects.find(handle);
        return it == objects.end() ? nullptr : &it->second;
    }
};

TImageEnVect::TImageEnVect(QWidget* parent) : QWidget(parent), d_(std::make_unique<Impl>()) {
    d_->layers.push_back(std::make_unique<TIELayer>());
    // Every paint covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImageEnVect::~TImageEnVect() = default;

void TImageEnVect::SetExternalBitmap(TIEBitmap* bitmap) {
    TIELayer& layer = *CurrentLayer();
    layer.external_ = bitmap;
    // A released layer starts over with an empty bitmap of its own.
    if (bitmap == nullptr) layer.own_ = std::make_unique<TIEBitmap>();
    update();
}

int TImageEnVect::LayersCount() const { return static_cast<int>(d_->layers.size()); }

int TImageEnVect::LayersAdd() {
    d_->layers.push_back(std::make_unique<TIELayer>());
    d_->current = LayersCount() - 1;
    update();
    return d_->current;
}

void TImageEnVect::LayersRemove(int index) {
    if (LayersCount() <= 1 || !d_->ValidLayer(index)) return;
    d_->layers.erase(d_->layers.begin() + index);
    // The current layer stays the same one when a layer below it goes; when it goes itself,
    // the layer that takes its index (or the new top) becomes current.
    if (index < d_->current) --d_->current;
    d_->current = std::min(d_->current, LayersCount() - 1);
    update();
}

int TImageEnVect::LayersCurrent() const { return d_->current; }

void TImageEnVect::SetLayersCurrent(int index) {
    if (d_->ValidLayer(index)) d_->current = index;
}

TIELayer* TImageEnVect::CurrentLayer() const { return d_->layers[d_->current].get(); }

TIELayer* TImageEnVect::Layer(int index) const {
    return d_->ValidLayer(index) ? d_->layers[index].get() : nullptr;
}

int32_t TImageEnVect::AddNewObject(bool resetTemplate) {
    if (resetTemplate) d_->newObjectTemplate = TIEVObject();
    const int32_t handle = d_->nextHandle++;
    d_->objects.emplace(handle, d_->newObjectTemplate);
    update();
    return handle;
}

namespace {

// Writes one field of the object of `handle`; unknown handles are ignored.
template <class Field, class Value>
void SetField(TIEVObject* object, Field TIEVObject::*field, Value value, QWidget& view) {
    if (object == nullptr) return;
    object->*field = value;
    view.update();
}

}  // namespace

void TImageEnVect::SetObjKind(int32_t h, TIEVObjectKind kind) {
    SetField(d_->Find(h), &TIEVObject::kind, kind, *this);
}
void TImageEnVect::SetObjBrushStyle(int32_t h, TBrushStyle style) {
    SetField(d_->Find(h), &TIEVObject::brushStyle, style, *this);
}
void TImageEnVect::SetObjTop(int32_t h, int32_t top) {
    SetField(d_->Find(h), &TIEVObject::top, top, *this);
}
void TImageEnVect::SetObjLeft(int32_t h, int32_t left) {
    SetField(d_->Find(h), &TIEVObject::left, left, *this);
}
void TImageEnVect::SetObjWidth(int32_t h, int32_t width) {
    SetField(d_->Find(h), &TIEVObject::width, width, *this);
}
void TImageEnVect::SetObjHeight(int32_t h, int32_t height) {
    SetField(d_->Find(h), &TIEVObject::height, height, *this);
}
void TImageEnVect::SetObjPenWidth(int32_t h, int32_t width) {
    SetField(d_->Find(h), &TIEVObject::penWidth, width, *this);
}
void TImageEnVect::SetObjPenColor(int32_t h, TColor color) {
    SetField(d_->Find(h), &TIEVObject::penColor, color, *this);
}
void TImageEnVect::SetObjStyle(int32_t h, TIEVStyles style) {
    SetField(d_->Find(h), &TIEVObject::style, style, *this);
}

void TImageEnVect::RemoveObject(int32_t handle) {
    if (d_->objects.erase(handle) != 0) update();
}

int TImageEnVect::ObjectsCount() const { return static_cast<int>(d_->objects.size()); }

const TIEVObject* TImageEnVect::Object(int32_t handle) const { return d_->Find(handle); }

std::vector<int32_t> TImageEnVect::ObjectHandles() const {
    std::vector<int32_t> handles;
    handles.reserve(d_->objects.size());
    for (const auto& entry : d_->objects) handles.push_back(entry.first);
    return handles;
}

void TImageEnVect::Update() { repaint(); }

double TImageEnVect::Zoom() const { return PictureFit().zoom; }

TRect TImageEnVect::PictureRect() const { return PictureFit().rect; }

TViewFit TImageEnVect::PictureFit() const {
    const TIEBitmap& picture = *d_->layers.front()->Bitmap();
    return FitPicture(picture.Width(), picture.Height(), width(), height());
}

void TImageEnVect::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    const TViewFit fit = PictureFit();
    QImage screen(size(), QImage::Format_RGB32);
    screen.fill(ColorToRgb(clBtnFace));
    const QPoint origin(fit.rect.Left, fit.rect.Top);
    for (const auto& layer : d_->layers) SampleLayer(*layer->Bitmap(), fit.zoom, origin, screen);
    {
        QPainter overlay(&screen);
        PaintLineObjects(overlay, d_->objects, fit);
    }
    QPainter(this).drawImage(0, 0, screen);
}
