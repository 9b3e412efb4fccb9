// The range slider with random property writes (finite values, any index), sizes, paints and
// pointer and key input at any coordinates.
// Oracles: every position stays finite; input that starts from PosMin <= PosLeft <= PosCenter
// <= PosRight <= PosMax leaves that order (up to rounding in the last bits); a double-buffered
// paint's bitmap never outgrows the control. The sanitizers and libFuzzer's time limit catch the
// rest (a huge band or scale must neither fault nor make a paint slow).
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "controls/MultiSlider.h"
#include "fuzz/FuzzSupport.h"

namespace {

class FuzzSlider : public TMultiSlider {
public:
    using TMultiSlider::KeyDown;
    using TMultiSlider::MouseDown;
    using TMultiSlider::MouseMove;
    using TMultiSlider::MouseUp;
    using TMultiSlider::TMultiSlider;
};

struct Positions {
    double min, max, left, center, right;
};

// The stored positions, whatever IntegerValues would make of them.
Positions Stored(FuzzSlider& s) {
    const bool integer = s.IntegerValues();
    s.SetBProperty(TMultiSlider::ipIntegerValues, false);
    const Positions p{s.PosMin(), s.PosMax(), s.PosLeft(), s.PosCenter(), s.PosRight()};
    s.SetBProperty(TMultiSlider::ipIntegerValues, integer);
    return p;
}

bool Finite(const Positions& p) {
    return std::isfinite(p.left) && std::isfinite(p.center) && std::isfinite(p.right);
}

// The order, with room for the last bits of the sums that keys and range drags compute.
bool Ordered(const Positions& p) {
    const double scale =
        std::max({std::fabs(p.min), std::fabs(p.max), std::fabs(p.left), std::fabs(p.right), 1.0});
    const double slack = scale * 1e-12;
    return p.min - slack <= p.left && p.left <= p.center + slack && p.center <= p.right + slack &&
           p.right <= p.max + slack;
}

// Finite values: mostly on a small scale, now and then near the ends of the double range.
double FiniteValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.PickValueInArray({DBL_MAX, -DBL_MAX, 1e308, -1e308, DBL_MIN, 0.0});
    case 1: {
        const double v = in.ConsumeFloatingPoint<double>();
        return std::isfinite(v) ? v : 0.0;
    }
    default: return in.ConsumeFloatingPointInRange(-300.0, 300.0);
    }
}

const uint16_t kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, 'A'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "fuzz_slider";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    QWidget window;
    auto* s = new FuzzSlider(&window);
    for (int step = 0; step < 40 && in.remaining_bytes() > 0; ++step) {
        const Positions before = Stored(*s);
        bool input = false;
        switch (in.ConsumeIntegralInRange(0, 11)) {
        case 0: s->SetDProperty(Wild(in, 0, 25), FiniteValue(in)); break;
        case 1: s->SetBProperty(Wild(in, 0, 25), in.ConsumeBool()); break;
        case 2: s->SetCProperty(Wild(in, 0, 25), in.ConsumeIntegral<TColor>()); break;
        case 3: s->SetIProperty(Wild(in, 15, 25), Wild(in, -50, 80)); break;
        case 4:
            s->SetTickMarks(static_cast<TMultiSlider::TTickMarks>(in.ConsumeIntegralInRange(0, 3)));
            break;
        case 5:
            if (in.ConsumeBool())
                s->SetVisualDitherStyle(
                    static_cast<TMultiSlider::TDitherStyle>(in.ConsumeIntegralInRange(0, 3)));
            else
                s->SetVisualMinMaxStyle(static_cast<TBrushStyle>(in.ConsumeIntegralInRange(0, 7)));
            break;
        case 6:
            s->resize(in.ConsumeIntegralInRange(0, 400), in.ConsumeIntegralInRange(0, 400));
            break;
        case 7:
            s->MouseDown(mbLeft, 0, Wild(in, -20, 420), Wild(in, -20, 60));
            input = true;
            break;
        case 8:
            s->MouseMove(0, Wild(in, -20, 420), Wild(in, -20, 420));
            input = true;
            break;
        case 9: s->MouseUp(mbLeft, 0, 0, 0); break;
        case 10: {
            uint16_t key = in.PickValueInArray(kKeys);
            s->KeyDown(key, in.ConsumeIntegralInRange<TShiftState>(0, ssShift | ssCtrl));
            input = true;
            break;
        }
        default: s->Repaint(); break;
        }
        const Positions after = Stored(*s);
        if (input && Finite(before) && std::isfinite(before.min) && std::isfinite(before.max)) {
            FUZZ_CHECK(Finite(after));
            if (Ordered(before)) FUZZ_CHECK(Ordered(after));
        }
    }
    s->Repaint();
    if (s->DoubleBuffered()) {
        FUZZ_CHECK(s->Bitmap()->Width() <= std::max(s->width(), 0));
        FUZZ_CHECK(s->Bitmap()->Height() <= std::max(s->height(), 0));
    }
    return 0;
}
