// Painting of TMultiSlider: background, track, focus outline, thumbs, range fill, visual band
// and centre thumb. The track painter also settles the pixel geometry (FMargin, FTrackLength,
// FSliderRects) that input and labels use until the next paint.
#include <QWidget>
#include <algorithm>
#include <array>

#include "controls/MultiSlider.h"
#include "controls/SliderAxis.h"
#include "vcl/ExtCtrls.h"

namespace {

// Dot spacing of the dithered band, by TDitherStyle (ds100 draws no dots).
constexpr std::array<int, 4> kDitherStep = {0, 2, 3, 4};

}  // namespace

void TMultiSlider::Paint() {
    const TRect b = GetBoundsRect();
    TCanvas* canvas = Canvas();
    if (FDoubleBuffered) {
        // Only the part inside the control can show, so the bitmap never grows beyond it.
        FBitmap->SetWidth(std::min(b.Width(), width()));
        FBitmap->SetHeight(std::min(b.Height(), height()));
        canvas = FBitmap->Canvas();
    }
    canvas->Lock();
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = canvas->Pen.Color = GetParentColor();
    canvas->Rectangle(b);
    if (FHorizontal) {
        OnPaintHorizontal(canvas);
        OnPaintLabelsHorizontal(canvas);
    } else {
        OnPaintVertical(canvas);
        OnPaintLabelsVertical(canvas);
    }
    canvas->Unlock();
    if (FDoubleBuffered) {
        Canvas()->Lock();
        Canvas()->Draw(0, 0, *FBitmap);
        Canvas()->Unlock();
    }
}

// A panel parent lends its Color; otherwise the top-level window's background colour.
TColor TMultiSlider::GetParentColor() const {
    if (const auto* panel = dynamic_cast<const TPanel*>(parentWidget())) return panel->Color();
    return RgbToColor(window()->palette().color(QPalette::Window).rgb());
}

void TMultiSlider::OnPaintHorizontal(TCanvas* canvas) { PaintTrack(canvas, kHorizontalAxis); }
void TMultiSlider::OnPaintVertical(TCanvas* canvas) { PaintTrack(canvas, kVerticalAxis); }

// The track painter: with C the band's cross size and c its odd form, m = FMargin and
// h2 = m / 2 (SliderGeometry.h), side thumbs (p - h2 .. p + h2) x (top .. top + c), centre
// thumb (pc - h2 .. pc - h2 + m); range parts and band across top + 5 .. top + C - 4.
void TMultiSlider::PaintTrack(TCanvas* canvas, const Axis& ax) {
    const TRect r = GetSliderRect();
    const int top = ax.CrossStart(r);
    const slider::Track track = slider::TrackOf(FSliderSize, ax.CrossEnd(r) - top,
                                                ax.AlongEnd(r) - ax.AlongStart(r), kThicknessLimit);
    FMargin = track.margin;
    FTrackLength = track.trackLength;
    PaintTrackBed(canvas, ax, r, track);

    // The stored values place the thumbs, not the whole numbers the readers may give.
    const int p1 = GetWindowCoord(FInverted ? FPosRight : FPosLeft);
    const int p2 = GetWindowCoord(FInverted ? FPosLeft : FPosRight);
    const int pc = GetWindowCoord(FPosCenter);
    const int c = track.oddCross;
    const slider::Span first = slider::SideThumb(p1, track), second = slider::SideThumb(p2, track);
    FSliderRects[0] = ax.Rect(first.start, top, first.end, top + c);
    DrawSlider(canvas, FSliderRects[0], saLeftThumb, Flat(dtFirstThumb));
    FSliderRects[1] = ax.Rect(second.start, top, second.end, top + c);
    DrawSlider(canvas, FSliderRects[1], saRightThumb, Flat(dtSecondThumb));

    PaintRange(canvas, ax, top, track, p1, p2, pc);
    if (FVisualMinMax && FVisualMin < FPosRight && FVisualMax > FPosLeft) {
        const slider::Span band = slider::VisualBand(
            GetWindowCoord(FVisualMin), GetWindowCoord(FVisualMax), p1, p2, FInverted, track);
        PaintVisualBand(canvas, ax, top, track, band);
    }

    canvas->Pen.Style = psSolid;
    canvas->Brush.Color = clBtnFace;
    canvas->Brush.Style = bsSolid;
    const slider::Span centre = slider::CentreThumb(pc, track);
    FSliderRects[2] = ax.Rect(centre.start, top, centre.end, top + c);
    if (FShowCenter) DrawSlider(canvas, FSliderRects[2], saCenterThumb, Flat(dtCenterThumb));
}

// The band's background, the sunken (Ctl3D) or flat track and the focus outline.
void TMultiSlider::PaintTrackBed(TCanvas* canvas, const Axis& ax, const TRect& r,
                                 const slider::Track& track) {
    const int top = ax.CrossStart(r), C = track.cross, m = track.margin;
    const int a0 = ax.AlongStart(r), a1 = ax.AlongEnd(r);
    canvas->Pen.Style = psSolid;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = GetParentColor();
    canvas->FillRect(r);
    if (FCtl3D) {  // sunken track
        TRect t = ax.Rect(a0 + m, top + 3, a1 - m + 1, top + C - 3);
        Frame3D(*canvas, t, clBtnShadow, clBtnHighlight, 1);
        Frame3D(*canvas, t, cl3DDkShadow, cl3DLight, 1);
        canvas->Brush.Color = FColor;
        canvas->FillRect(t);
    }
    canvas->Pen.Color = clBtnText;
    canvas->Pen.Width = 1;
    canvas->Brush.Style = bsSolid;
    if (!FCtl3D) {
        canvas->Brush.Color = FColor;
        const int inset = ax.flatTrackInset;
        canvas->Rectangle(ax.Rect(a0 + m + inset, top + 4, a1 - m - inset, top + C - 4));
    }
    if (Focused()) {
        canvas->Pen.Color = clBtnText;
        canvas->Pen.Style = psSolid;
        canvas->DrawFocusRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
    }
}

// The range between the thumbs: one fill across the odd cross size, or with the centre thumb
// shown two parts across the full one, each only when it is not empty.
void TMultiSlider::PaintRange(TCanvas* canvas, const Axis& ax, int top, const slider::Track& track,
                              int p1, int p2, int pc) {
    const int C = track.cross, c = track.oddCross;
    canvas->Pen.Style = psClear;
    canvas->Brush.Color = FRangeColor;
    if (!FShowCenter) {
        const slider::Span fill = slider::RangeFill(p1, p2, track);
        canvas->Rectangle(
            ax.Rect(fill.start, top + ax.plainFillNear, fill.end, top + c - ax.plainFillFar));
        return;
    }
    const slider::Span before = slider::RangeBeforeCentre(p1, pc, track);
    if (before.start < before.end)
        canvas->Rectangle(ax.Rect(before.start, top + 5, before.end, top + C - 4));
    canvas->Brush.Color = FRangeColor2;
    const slider::Span after = slider::RangeAfterCentre(pc, p2, track);
    if (after.start < after.end)
        canvas->Rectangle(ax.Rect(after.start, top + 5, after.end, top + C - 4));
}

// The visual min/max band: a brush-styled rectangle, or dots every d pixels on a grid
// anchored at the control's edge (along) and at top + 5 (across), rows while below
// top + C - 5, only inside the band. The scan ends at the screen's work area and covers only
// what the control can show, whatever the band's thickness.
void TMultiSlider::PaintVisualBand(TCanvas* canvas, const Axis& ax, int top,
                                   const slider::Track& track, slider::Span band) {
    const int C = track.cross;
    const int dither = FVisualMinMaxDither;
    if (dither <= ds100 || dither > ds10) {
        canvas->Brush.Color = FVisualMinMaxColor;
        canvas->Brush.Style = FVisualMinMaxStyle;
        canvas->Rectangle(ax.Rect(band.start, top + 5, band.end, top + C - 4));
        return;
    }
    const int d = kDitherStep[dither];
    const int workArea = ax.vertical ? TScreen::WorkAreaHeight() : TScreen::WorkAreaWidth();
    const slider::DotGrid grid =
        slider::DitherGrid(band, top, C, d, workArea, ax.vertical ? height() : width(),
                           ax.vertical ? width() : height());
    for (int along = grid.firstAlong; along <= grid.lastAlong; along += d)
        for (int cross = grid.firstCross; cross < grid.crossEnd; cross += d) {
            const TPoint p = ax.Point(along, cross);
            canvas->SetPixel(p.X, p.Y, FVisualMinMaxColor);
        }
}

// A thumb: flat box with a clBtnText outline, or raised with two 3-D frames; corner pixels;
// then the arrow triangles, sized from FMargin (m) and the thumb's cross size (s).
void TMultiSlider::DrawSlider(TCanvas* canvas, TRect rect, TSliderArrow arrow, bool flat) {
    canvas->Pen.Color = clBtnText;
    canvas->Pen.Style = psSolid;
    canvas->Brush.Color = clBtnFace;
    canvas->Brush.Style = bsSolid;
    if (flat) {
        canvas->Rectangle(rect);
    } else {
        canvas->FillRect(rect);
        TRect t = rect;
        Frame3D(*canvas, t, cl3DLight, cl3DDkShadow, 1);
        Frame3D(*canvas, t, clBtnHighlight, clBtnShadow, 1);
    }
    canvas->SetPixel(rect.Left, rect.Top, flat ? clBtnShadow : GetParentColor());
    canvas->SetPixel(rect.Left, rect.Bottom - 1, clBtnShadow);
    canvas->SetPixel(rect.Right - 1, rect.Top, clBtnShadow);
    canvas->SetPixel(rect.Right - 1, rect.Bottom - 1, clBtnShadow);
    canvas->Pen.Color = clBtnText;
    canvas->Brush.Color = clBtnText;
    if (!FShowArrows) return;

    const Axis& ax = FHorizontal ? kHorizontalAxis : kVerticalAxis;
    const int m = FMargin, h2 = m / 2, s = FHorizontal ? rect.Height() : rect.Width();
    const int a0 = ax.AlongStart(rect), c0 = ax.CrossStart(rect);
    // A triangle with its base across the thumb at 'base' and its tip at 'tip', along the track.
    auto triangle = [&](int base, int tip) {
        const TPoint points[3] = {ax.Point(a0 + base, c0 + s / 3),
                                  ax.Point(a0 + base, c0 + 2 * s / 3),
                                  ax.Point(a0 + tip, c0 + s / 2)};
        canvas->Polygon(points);
    };
    if (arrow == saLeftThumb) {
        triangle(m / 3, 2 * m / 3);
    } else if (arrow == saRightThumb) {
        triangle(2 * m / 3, m / 3);
    } else {
        const int k = m / 5 + 1;
        triangle(h2 + ax.centreArrowLeft, h2 + ax.centreArrowLeft - k);
        triangle(h2 + ax.centreArrowRight, h2 + ax.centreArrowRight + k);
    }
}
