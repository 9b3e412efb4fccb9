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

// First multiple of d at or after v (v >= 0).
int FirstMultiple(int v, int d) { return (v + d - 1) / d * d; }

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

// With C the band's cross size and c its odd form (C, or C - 1 when even):
//   m = min(SliderSize, c) * 3 / 4, h2 = m / 2, track length = band length - 2m;
//   side thumbs (p - h2 .. p + h2) x (top .. top + c), centre thumb (pc - h2 .. pc - h2 + m);
//   range parts and band across top + 5 .. top + C - 4.
void TMultiSlider::PaintTrack(TCanvas* canvas, const Axis& ax) {
    const TRect r = GetSliderRect();
    const int top = ax.CrossStart(r), C = ax.CrossEnd(r) - top;
    const int c = C % 2 != 0 ? C : C - 1;
    const int a0 = ax.AlongStart(r), a1 = ax.AlongEnd(r);
    const int m = std::min(std::clamp(FSliderSize, -kThicknessLimit, kThicknessLimit), c) * 3 / 4;
    const int h2 = m / 2;
    FMargin = m;
    FTrackLength = (a1 - a0) - 2 * m;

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

    // The stored values place the thumbs, not the whole numbers the readers may give.
    const int p1 = GetWindowCoord(FInverted ? FPosRight : FPosLeft);
    const int p2 = GetWindowCoord(FInverted ? FPosLeft : FPosRight);
    const int pc = GetWindowCoord(FPosCenter);
    FSliderRects[0] = ax.Rect(p1 - h2, top, p1 + h2, top + c);
    DrawSlider(canvas, FSliderRects[0], saLeftThumb, Flat(dtFirstThumb));
    FSliderRects[1] = ax.Rect(p2 - h2, top, p2 + h2, top + c);
    DrawSlider(canvas, FSliderRects[1], saRightThumb, Flat(dtSecondThumb));

    canvas->Pen.Style = psClear;
    canvas->Brush.Color = FRangeColor;
    if (!FShowCenter) {
        canvas->Rectangle(
            ax.Rect(p1 + h2, top + ax.plainFillNear, p2 - h2 + 1, top + c - ax.plainFillFar));
    } else {
        if (p1 + h2 < pc - h2 + 1)
            canvas->Rectangle(ax.Rect(p1 + h2, top + 5, pc - h2 + 1, top + C - 4));
        canvas->Brush.Color = FRangeColor2;
        if (pc - h2 + m < p2 - h2 + 1)
            canvas->Rectangle(ax.Rect(pc - h2 + m, top + 5, p2 - h2 + 1, top + C - 4));
    }

    if (FVisualMinMax && FVisualMin < FPosRight && FVisualMax > FPosLeft) {
        int a = GetWindowCoord(FVisualMin), b = GetWindowCoord(FVisualMax);
        if (!FInverted) {
            a = std::max(a, p1 + h2);
            b = std::min(b, p2 - h2 + 1);
        } else {
            a = std::min(a, p2 - h2);
            b = std::max(b, p1 + h2 + 1);
        }
        const int bandStart = std::min(a, b), bandEnd = std::max(a, b);
        const int dither = FVisualMinMaxDither;
        if (dither <= ds100 || dither > ds10) {
            canvas->Brush.Color = FVisualMinMaxColor;
            canvas->Brush.Style = FVisualMinMaxStyle;
            canvas->Rectangle(ax.Rect(bandStart, top + 5, bandEnd, top + C - 4));
        } else {
            // Dots every d pixels on a grid anchored at the control's edge (along) and at
            // top + 5 (across), rows while below top + C - 5, only inside the band; the scan
            // ends at the screen's work area.
            const int d = kDitherStep[dither];
            const int workArea = ax.vertical ? TScreen::WorkAreaHeight() : TScreen::WorkAreaWidth();
            const int last = std::min(workArea, bandEnd - 1);
            for (int along = FirstMultiple(std::max(bandStart, 0), d); along <= last; along += d)
                for (int cross = top + 5; cross < top + C - 5; cross += d) {
                    const TPoint p = ax.Point(along, cross);
                    canvas->SetPixel(p.X, p.Y, FVisualMinMaxColor);
                }
        }
    }

    canvas->Pen.Style = psSolid;
    canvas->Brush.Color = clBtnFace;
    canvas->Brush.Style = bsSolid;
    FSliderRects[2] = ax.Rect(pc - h2, top, pc - h2 + m, top + c);
    if (FShowCenter) DrawSlider(canvas, FSliderRects[2], saCenterThumb, Flat(dtCenterThumb));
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
