// The image view of the imaging pack with vector objects: a widget that shows a stack of
// layers, each a bitmap, and line objects painted over them. Layer 0 normally shows a bitmap
// the view does not own (an external bitmap, e.g. the host's current image); layers added
// later own their bitmaps. The picture is fitted into the widget, never enlarged past 100 %,
// and the objects are scaled with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QWidget>

#include "vcl/BrushPen.h"
#include "vcl/Types.h"

class TIEBitmap;
struct TViewFit;

// Kinds of vector object; only lines are drawn here.
enum TIEVObjectKind : uint8_t { iekNONE, iekLINE };

// Object style flags, combined as a set (bit 1 << flag).
enum TIEVStyle : uint8_t { ievsSelectable, ievsMoveable, ievsSizeable, ievsVisible };
using TIEVStyles = uint8_t;
constexpr TIEVStyles StyleSet(TIEVStyle flag) { return static_cast<TIEVStyles>(1u << flag); }

// One layer: its bitmap is either its own or an external one shown without ownership.
class TIELayer {
public:
    TIELayer();
    ~TIELayer();
    // The bitmap the layer shows: the external one when set, else its own.
    TIEBitmap* Bitmap() const;

private:
    friend class TImageEnVect;
    std::unique_ptr<TIEBitmap> own_;
    TIEBitmap* external_ = nullptr;
};

// One vector object, in picture coordinates (top-down, pixels).
struct TIEVObject {
    TIEVObjectKind kind = iekNONE;
    TBrushStyle brushStyle = bsSolid;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t penWidth = 1;
    TColor penColor = clBlack;
    TIEVStyles style = 0;
};

class TImageEnVect : public QWidget {
public:
    explicit TImageEnVect(QWidget* parent = nullptr);
    ~TImageEnVect() override;

    // The current layer shows `bitmap` without owning it; null releases it, after which the
    // layer shows an empty bitmap of its own and never touches the released one again.
    void SetExternalBitmap(TIEBitmap* bitmap);

    // Layers: LayersAdd appends a layer with an empty bitmap of its own, makes it current and
    // returns its index; LayersRemove drops a layer (never the last one left) and keeps the
    // current index inside the stack.
    int LayersCount() const;
    int LayersAdd();
    void LayersRemove(int index);
    int LayersCurrent() const;
    void SetLayersCurrent(int index);
    TIELayer* CurrentLayer() const;
    TIELayer* Layer(int index) const;

    // Vector objects, addressed by handle. AddNewObject returns a new handle; with
    // `resetTemplate` false the object starts from the template of new objects.
    int32_t AddNewObject(bool resetTemplate);
    void SetObjKind(int32_t handle, TIEVObjectKind kind);
    void SetObjBrushStyle(int32_t handle, TBrushStyle style);
    void SetObjTop(int32_t handle, int32_t top);
    void SetObjLeft(int32_t handle, int32_t left);
    void SetObjWidth(int32_t handle, int32_t width);
    void SetObjHeight(int32_t handle, int32_t height);
    void SetObjPenWidth(int32_t handle, int32_t width);
    void SetObjPenColor(int32_t handle, TColor color);
    void SetObjStyle(int32_t handle, TIEVStyles style);
    void RemoveObject(int32_t handle);
    int ObjectsCount() const;
    // The object of a handle, or null for an unknown handle.
    const TIEVObject* Object(int32_t handle) const;
    // Handles of the live objects in the order they were added.
    std::vector<int32_t> ObjectHandles() const;

    // Repaints at once.
    void Update();
    // Where the picture lies in the widget: its scale (at most 1) and the displayed rectangle.
    double Zoom() const;
    TRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TViewFit PictureFit() const;

    struct Impl;
    std::unique_ptr<Impl> d_;
};
