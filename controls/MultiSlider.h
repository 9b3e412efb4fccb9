// TMultiSlider: a range slider with two thumbs bounding a range, an optional centre thumb,
// tick marks, value labels and a marked band, horizontal or vertical, optionally reversed.
// Values are written through four indexed writers and read through GetDProperty.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls/SliderGeometry.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Method.h"

class TMultiSlider : public TCustomControl {
public:
    enum TSliderArrow : int32_t { saLeftThumb, saRightThumb, saCenterThumb };
    enum TTickMarks : int32_t { tmNone, tmBottomRight, tmTopLeft, tmBoth };
    enum TDitherStyle : int32_t { ds100, ds50, ds25, ds10 };
    // What a drag moves, as ActiveSlider holds it: the first thumb (left, or top when
    // vertical), the second thumb, the whole range, the centre thumb.
    enum TDragTarget : int32_t { dtFirstThumb, dtSecondThumb, dtRange, dtCenterThumb };
    // Along-track and across-track view of one painting orientation (SliderAxis.h).
    struct Axis;

    // The shared index space of the indexed writers and GetDProperty.
    enum Index : int {
        ipPosMin = 0,
        ipPosMax = 1,
        ipPosLeft = 2,
        ipPosRight = 3,
        ipVisualMin = 4,
        ipVisualMax = 5,
        ipDragging = 6,
        ipHorizontal = 7,
        ipVisualMinMax = 8,
        ipColor = 9,
        ipRangeColor = 10,
        ipVisualMinMaxColor = 11,
        ipPosCenter = 12,
        ipShowCenter = 13,
        ipInverted = 14,
        ipRangeColor2 = 15,
        ipSliderSize = 16,
        ipCtl3D = 17,
        ipIntegerValues = 18,
        ipAutoSize = 19,
        ipShowArrows = 20,
        ipShowLabels = 21,
        ipFrequency = 22,
        ipShowSliderLabels = 23,
        ipSliderMinHeight = 24,
        ipDoubleBuffered = 25,
    };

    explicit TMultiSlider(QWidget* owner = nullptr);
    ~TMultiSlider() override;

    // Writers: store without any check and request one repaint; an unknown index stores nothing.
    void SetDProperty(int index, double value);
    void SetBProperty(int index, bool value);
    void SetCProperty(int index, TColor value);
    void SetIProperty(int index, int value);
    void SetTickMarks(TTickMarks value);
    void SetVisualMinMaxStyle(TBrushStyle value);
    void SetVisualDitherStyle(TDitherStyle value);
    // With IntegerValues: PosLeft floored, PosRight ceiled, PosCenter to nearest (ties even).
    double GetDProperty(int index) const;

    // Geometry along the slider's axis, with the margin and track length of the last paint.
    int GetWindowCoord(double value) const;
    double GetSliderPos(int pixel) const;
    TRect GetSliderRect() const;
    TRect GetBoundsRect() const;
    std::string GetFormatString(double value) const;

    void Resize() override;
    bool CanFocus() const override;
    TColor GetParentColor() const;

    // Hooked into the application object while the control has the focus.
    virtual void AppMessageHandler(tagMSG& msg, bool& handled);

    // Published properties.
    double PosMin() const { return FPosMin; }
    double PosMax() const { return FPosMax; }
    double PosLeft() const { return GetDProperty(ipPosLeft); }
    double PosRight() const { return GetDProperty(ipPosRight); }
    double PosCenter() const { return GetDProperty(ipPosCenter); }
    double VisualMin() const { return FVisualMin; }
    double VisualMax() const { return FVisualMax; }
    double Frequency() const { return FFrequency; }
    bool Horizontal() const { return FHorizontal; }
    bool VisualMinMax() const { return FVisualMinMax; }
    bool ShowCenter() const { return FShowCenter; }
    bool Inverted() const { return FInverted; }
    bool Ctl3D() const { return FCtl3D; }
    bool IntegerValues() const { return FIntegerValues; }
    bool AutoSize() const { return FAutoSize; }
    bool ShowArrows() const { return FShowArrows; }
    bool ShowLabels() const { return FShowLabels; }
    bool ShowSliderLabels() const { return FShowSliderLabels; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    TColor Color() const { return FColor; }
    TColor RangeColor() const { return FRangeColor; }
    TColor RangeColor2() const { return FRangeColor2; }
    TColor VisualMinMaxColor() const { return FVisualMinMaxColor; }
    int SliderSize() const { return FSliderSize; }
    int SliderMinHeight() const { return FSliderMinHeight; }
    TBrushStyle VisualMinMaxStyle() const { return FVisualMinMaxStyle; }
    TTickMarks TickMarks() const { return FTickMarks; }
    TDitherStyle VisualMinMaxDither() const { return FVisualMinMaxDither; }
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }

    TNotifyEvent OnChange;
    TNotifyEvent OnMouseReleased;
    TNotifyEvent OnMousePressed;

    // State of the last paint and of the current drag, for inspection.
    int Margin() const { return FMargin; }
    int TrackLength() const { return FTrackLength; }
    const std::array<TRect, 3>& SliderRects() const { return FSliderRects; }
    bool Dragging() const { return FDragging; }
    int ActiveSlider() const { return FActiveSlider; }
    TPoint DragOffset() const { return FDragOffset; }
    TBitmap* Bitmap() const { return FBitmap.get(); }

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;

    void DrawSlider(TCanvas* canvas, TRect rect, TSliderArrow arrow, bool flat);
    void OnPaintHorizontal(TCanvas* canvas);
    void OnPaintVertical(TCanvas* canvas);
    void OnPaintLabelsHorizontal(TCanvas* canvas);
    void OnPaintLabelsVertical(TCanvas* canvas);

private:
    void PaintTrack(TCanvas* canvas, const Axis& axis);
    void PaintTrackBed(TCanvas* canvas, const Axis& axis, const TRect& r,
                       const slider::Track& track);
    void PaintRange(TCanvas* canvas, const Axis& axis, int top, const slider::Track& track, int p1,
                    int p2, int pc);
    void PaintVisualBand(TCanvas* canvas, const Axis& axis, int top, const slider::Track& track,
                         slider::Span band);
    // The scale as the last paint laid it out, for the geometry functions.
    slider::Scale LastPaintScale() const {
        return {FPosMin, FPosMax, FInverted, FMargin, FTrackLength};
    }
    void PaintLabels(TCanvas* canvas, const Axis& axis);
    void LabelAt(TCanvas* canvas, const Axis& axis, double value, int row);
    void Fire(const TNotifyEvent& event) {
        if (event) event(this);
    }
    bool HoldsHook() const;
    // The four moves of a drag; each returns whether its watched value changed.
    bool MoveLeftTo(double v);
    bool MoveRightTo(double v);
    bool MoveRangeTo(double v);
    bool MoveCenterTo(double v);
    void ClampCenter();
    bool Flat(int thumb) const { return !FCtl3D || (FDragging && FActiveSlider == thumb); }

    static constexpr int kThicknessLimit = 1 << 20;  // keeps pixel sums far from overflow

    std::unique_ptr<TBitmap> FBitmap;
    double FPosMin = 0, FPosMax = 0, FPosLeft = 0, FPosRight = 0, FPosCenter = 0;
    double FVisualMin = 0, FVisualMax = 0, FFrequency = 0;
    int32_t FMargin = 0;
    int32_t FSliderSize = 0, FSliderMinHeight = 0;
    bool FHorizontal = false, FVisualMinMax = false, FShowCenter = false, FShowLabels = false;
    bool FCtl3D = false, FIntegerValues = false, FAutoSize = false, FShowArrows = false;
    bool FShowSliderLabels = false, FDoubleBuffered = false;
    TTickMarks FTickMarks = tmNone;
    TDitherStyle FVisualMinMaxDither = ds100;
    TColor FColor = 0, FRangeColor = 0, FRangeColor2 = 0, FVisualMinMaxColor = 0;
    TBrushStyle FVisualMinMaxStyle = bsSolid;
    bool FInverted = false;
    bool FDragging = false;
    int32_t FActiveSlider = 0;
    std::array<TRect, 3> FSliderRects{};
    int32_t FTrackLength = 0;
    TPoint FDragOffset{};
    TMessageEvent FOldAppMessage;
};

// Registration with a design environment's component palette ("Shell" page). Qt has no
// component palette, so this does nothing; it is kept as the place a designer plug-in would hook.
void Register();
