// Mouse and keyboard input on a shown slider, driven by synthesized Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "SliderFixture.h"

using S = TMultiSlider;

namespace {

struct Events {
    int changes = 0, presses = 0, releases = 0;
    void Change(void*) { ++changes; }
    void Press(void*) { ++presses; }
    void Release(void*) { ++releases; }
};

// An application handler that was installed before the slider took the focus.
struct Sentinel {
    int calls = 0;
    void Handle(tagMSG&, bool&) { ++calls; }
    TMessageEvent Method() { return TMessageEvent::Bind<&Sentinel::Handle>(this); }
};

// Records every key code that reaches KeyDown.
class KeySlider : public TMultiSlider {
public:
    using TMultiSlider::TMultiSlider;
    std::vector<uint16_t> keys;

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override {
        keys.push_back(key);
        TMultiSlider::KeyDown(key, shift);
    }
};

class SliderInput : public ::testing::Test {
protected:
    QWidget window;
    KeySlider* slider = new KeySlider(&window);
    QLineEdit* other = new QLineEdit(&window);
    Events events;
    Sentinel sentinel;

    void SetUp() override {
        SetWindowColor(window, kWindowColor);
        window.resize(320, 80);
        other->move(0, 50);
        slider->resize(283, slider->height());
        slider->SetDProperty(S::ipPosMax, 255);
        Values(50, 125, 200);
        slider->OnChange = TNotifyEvent::Bind<&Events::Change>(&events);
        slider->OnMousePressed = TNotifyEvent::Bind<&Events::Press>(&events);
        slider->OnMouseReleased = TNotifyEvent::Bind<&Events::Release>(&events);
        Application()->OnMessage = sentinel.Method();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        slider->Repaint();  // settles the geometry: margin 14, track 255
        ASSERT_EQ(slider->TrackLength(), 255);
    }
    void TearDown() override { Application()->OnMessage = {}; }

    void Values(double left, double center, double right) {
        slider->SetDProperty(S::ipPosLeft, left);
        slider->SetDProperty(S::ipPosCenter, center);
        slider->SetDProperty(S::ipPosRight, right);
    }
    void ExpectValues(double left, double center, double right) {
        EXPECT_DOUBLE_EQ(slider->GetDProperty(S::ipPosLeft), left);
        EXPECT_DOUBLE_EQ(slider->GetDProperty(S::ipPosCenter), center);
        EXPECT_DOUBLE_EQ(slider->GetDProperty(S::ipPosRight), right);
    }
    void Press(int x, int y = 9, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(slider, button, {}, QPoint(x, y));
    }
    void Release(int x, int y = 9, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(slider, button, {}, QPoint(x, y));
    }
    void Move(int x, int y = 9, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(slider, key, modifiers);
    }
};

}  // namespace

TEST_F(SliderInput, OverlappingThumbsAtPosMin) {
    Values(0, 0, 0);
    slider->Repaint();
    Press(14);
    EXPECT_TRUE(slider->Dragging());
    EXPECT_EQ(slider->ActiveSlider(), 0);  // the first thumb wins
    EXPECT_EQ(slider->DragOffset(), (TPoint{0, 0}));
    Move(40);  // held by the second thumb and by PosMin
    Release(40);
    ExpectValues(0, 0, 0);
    EXPECT_EQ(events.changes, 0);
    EXPECT_EQ(events.presses, 1);
    EXPECT_EQ(events.releases, 1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ExpectValues(0, 0, 1);
}

TEST_F(SliderInput, HitTestOrder) {
    struct Row {
        const char* name;
        double center;
        bool showCenter;
        int x;
        int active;
        TPoint offset;
    };
    // Thumbs (57, 0, 71, 19) and (207, 0, 221, 19); the gap runs over 72..205.
    const Row rows[] = {
        {"first thumb", 125, true, 60, 0, {-4, 0}},
        {"second thumb", 125, true, 220, 1, {6, 0}},
        {"centre thumb", 125, true, 140, 3, {1, 0}},
        {"gap", 125, true, 100, 2, {36, 0}},
        {"centre over first thumb", 55, true, 66, 0, {2, 0}},
        {"centre beyond the first thumb", 55, true, 73, 3, {4, 0}},
        {"hidden centre: gap", 55, false, 73, 2, {9, 0}},
    };
    for (const Row& row : rows) {
        slider->SetBProperty(S::ipShowCenter, row.showCenter);
        Values(50, row.center, 200);
        slider->Repaint();
        Press(row.x);
        EXPECT_TRUE(slider->Dragging()) << row.name;
        EXPECT_EQ(slider->ActiveSlider(), row.active) << row.name;
        EXPECT_EQ(slider->DragOffset(), row.offset) << row.name;
        Release(row.x);
    }
    EXPECT_EQ(events.changes, 0);
}

TEST_F(SliderInput, RangeDragKeepsItsWidth) {
    Press(100);
    Move(101);  // one pixel: one value, no jump
    ExpectValues(51, 126, 201);
    EXPECT_EQ(events.changes, 1);
    Move(400);  // past PosMax, outside the control: the pointer is captured
    ExpectValues(105, 180, 255);
    Move(401);  // against PosMax nothing changes
    EXPECT_EQ(events.changes, 2);
    Release(401);
    EXPECT_EQ(events.releases, 1);

    Values(50, 60, 200);  // the centre keeps its distance from PosLeft
    slider->Repaint();
    Press(100);
    Move(40);
    ExpectValues(0, 10, 150);
    Release(40);
}

// A thumb is stopped by the other thumb first and its limit second, and pushes the centre.
TEST_F(SliderInput, ThumbsStopAtEachOtherAndPushTheCentre) {
    struct Row {
        const char* name;
        int from, to;
        double left, center, right;
    };
    const Row rows[] = {
        {"first across the second", 64, 250, 200, 200, 200},
        {"second across the first", 214, 0, 50, 50, 50},
        {"centre beyond PosRight", 139, 280, 50, 200, 200},
    };
    for (const Row& row : rows) {
        Values(50, 125, 200);
        slider->Repaint();
        Press(row.from);
        Move(row.to);
        Release(row.to);
        ExpectValues(row.left, row.center, row.right);
    }
}

TEST_F(SliderInput, RightButtonDragsAlike) {
    Press(214, 9, Qt::RightButton);
    ASSERT_TRUE(slider->Dragging());
    EXPECT_EQ(slider->ActiveSlider(), 1);
    Move(220, 9, Qt::RightButton);
    ExpectValues(50, 125, 206);
    Move(400, 9, Qt::RightButton);  // not captured: outside the control nothing arrives
    ExpectValues(50, 125, 206);
    Release(220, 9, Qt::RightButton);
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(events.changes, 1);
    EXPECT_EQ(events.releases, 1);
}

TEST_F(SliderInput, PressesThatStartNothing) {
    Press(5);        // the margin
    Press(100, 22);  // below the band
    EXPECT_FALSE(slider->Dragging());
    EXPECT_EQ(events.presses, 2);
    Move(120);
    Release(5);
    EXPECT_EQ(events.releases, 0);
    EXPECT_EQ(events.changes, 0);

    Press(64);
    Press(214, 9, Qt::RightButton);  // a press while dragging is ignored entirely
    EXPECT_EQ(slider->ActiveSlider(), 0);
    EXPECT_EQ(events.presses, 3);
    Move(64, 15);  // across the track only: the value stays
    EXPECT_EQ(events.changes, 0);
    Release(64);
    ExpectValues(50, 125, 200);
}

// 255 values on a 255-pixel track: a step is exactly 1.
TEST_F(SliderInput, ArrowKeysStepOneTrackPixel) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(slider->GetDProperty(S::ipPosLeft), 53);  // exactly, not merely close
    EXPECT_EQ(slider->GetDProperty(S::ipPosRight), 203);
    EXPECT_EQ(slider->GetDProperty(S::ipPosCenter), 128);
    Key(Qt::Key_Left);
    ExpectValues(52, 127, 202);
    EXPECT_EQ(events.changes, 4);
    Key(Qt::Key_Up);  // across the orientation: not taken
    Key(Qt::Key_Down);
    EXPECT_EQ(events.changes, 4);
    ExpectValues(52, 127, 202);
}

TEST_F(SliderInput, KeysAtTheEnds) {
    Values(0, 10, 100);
    Key(Qt::Key_Left);  // left index would be -1: nothing moves, the key is still taken
    ExpectValues(0, 10, 100);
    Values(100, 150, 255);
    Key(Qt::Key_Right);
    ExpectValues(100, 150, 255);
    EXPECT_EQ(events.changes, 2);
    EXPECT_EQ(sentinel.calls, 0);  // the saved handler is not called
}

TEST_F(SliderInput, ShiftAndCtrl) {
    Values(50, 50, 52);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ExpectValues(50, 50, 51);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ExpectValues(50, 50, 50);
    Key(Qt::Key_Left, Qt::ShiftModifier);  // stops where PosRight meets PosLeft
    ExpectValues(50, 50, 50);

    Values(50, 200, 200);
    Key(Qt::Key_Right, Qt::ControlModifier);  // the centre stays at PosRight
    ExpectValues(50, 200, 200);
    Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);  // Shift has no effect with Ctrl
    ExpectValues(50, 199, 200);
    slider->SetBProperty(S::ipShowCenter, false);  // works for a hidden centre too
    Key(Qt::Key_Left, Qt::ControlModifier);
    ExpectValues(50, 198, 200);
    EXPECT_EQ(events.changes, 6);
}

TEST_F(SliderInput, KeysByOrientationAndInversion) {
    struct Row {
        bool horizontal, inverted;
        Qt::Key increment, decrement, across;
    };
    const Row rows[] = {
        {true, false, Qt::Key_Right, Qt::Key_Left, Qt::Key_Up},
        {true, true, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down},
        {false, false, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right},
        {false, true, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left},
    };
    for (const Row& row : rows) {
        slider->SetBProperty(S::ipHorizontal, row.horizontal);
        slider->SetBProperty(S::ipInverted, row.inverted);
        slider->resize(283, 283);
        slider->Repaint();
        ASSERT_EQ(slider->TrackLength(), 255);
        Values(50, 125, 200);
        Key(row.increment);
        ExpectValues(51, 126, 201);
        Key(row.decrement);
        Key(row.decrement);
        ExpectValues(49, 124, 199);
        Key(row.across);
        ExpectValues(49, 124, 199);
    }
}

TEST_F(SliderInput, NoStepsBeforeTheFirstPaint) {
    S fresh;
    tagMSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RIGHT;
    bool handled = false;
    fresh.OnChange = TNotifyEvent::Bind<&Events::Change>(&events);
    fresh.AppMessageHandler(msg, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(events.changes, 0);
    EXPECT_EQ(fresh.GetDProperty(S::ipPosRight), 1.0);
}

TEST_F(SliderInput, HookWhileFocused) {
    slider->setFocus();
    ASSERT_TRUE(slider->hasFocus());
    EXPECT_EQ(Application()->OnMessage,
              TMessageEvent::Bind<&S::AppMessageHandler>(static_cast<S*>(slider)));

    // A taken key reaches KeyDown once: the hook handles it before the widget sees it.
    slider->keys.clear();
    Key(Qt::Key_Right);
    EXPECT_EQ(slider->keys, (std::vector<uint16_t>{VK_RIGHT}));

    // Tab is left to the platform: it never reaches KeyDown and moves the focus on.
    slider->keys.clear();
    bool handled = false;
    tagMSG tab{nullptr, WM_KEYDOWN, VK_TAB, 1};
    slider->AppMessageHandler(tab, handled);
    EXPECT_FALSE(handled);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(slider->keys.empty());
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Application()->OnMessage, sentinel.Method());

    slider->setFocus();
    EXPECT_NE(Application()->OnMessage, sentinel.Method());
    other->setFocus();
    EXPECT_EQ(Application()->OnMessage, sentinel.Method());
    EXPECT_EQ(sentinel.calls, 0);
}

TEST_F(SliderInput, HookRestoredWhenDestroyedWhileFocused) {
    slider->setFocus();
    ASSERT_NE(Application()->OnMessage, sentinel.Method());
    delete slider;
    slider = nullptr;
    EXPECT_EQ(Application()->OnMessage, sentinel.Method());
    other->setFocus();
    QTest::keyClick(other, Qt::Key_A);  // keys go on to the saved handler, not a dead slider
    EXPECT_EQ(sentinel.calls, 1);
}

// The focused slider inverts every other pixel of its band's outline inset by one; the thumbs,
// painted later, cover it.
TEST_F(SliderInput, FocusOutlineIsDotted) {
    other->setFocus();
    slider->Repaint();
    const QImage plain = slider->Canvas()->Image()->copy();
    slider->setFocus();
    slider->Repaint();
    const QImage& focused = *slider->Canvas()->Image();
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            bool covered = false;
            for (const TRect& thumb : slider->SliderRects())
                covered = covered || thumb.Contains({x, y});
            const bool border = x >= 1 && x <= 281 && y >= 1 && y <= 17 &&
                                (x == 1 || x == 281 || y == 1 || y == 17);
            const bool dot = border && !covered && (x + y) % 2 == 0;
            const TColor p = RgbToColor(plain.pixel(x, y)), f = RgbToColor(focused.pixel(x, y));
            ASSERT_EQ(f, dot ? p ^ 0xFFFFFF : p) << x << ", " << y;
        }
}
