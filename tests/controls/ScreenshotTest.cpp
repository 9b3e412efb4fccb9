// A window with a horizontal and a vertical slider, grabbed from the screen into
// slider_window.png in the build folder for a look by eye.
#include <gtest/gtest.h>

#include <QTest>

#include "SliderFixture.h"

using S = TMultiSlider;

// The PNG must save; afterwards every third pixel of each slider's canvas is compared with the
// grabbed window.
TEST(SliderScreenshot, HorizontalAndVertical) {
    QWidget window;
    SetWindowColor(window, clBtnFace);
    window.resize(420, 300);

    auto* horizontal = new S(&window);
    horizontal->move(10, 10);
    horizontal->resize(380, horizontal->height());
    horizontal->SetDProperty(S::ipPosMax, 255);
    horizontal->SetDProperty(S::ipPosRight, 200);
    horizontal->SetDProperty(S::ipPosLeft, 40);
    horizontal->SetDProperty(S::ipPosCenter, 120);
    // Ticks every 25.5 units, with integer values on the labels.
    horizontal->SetDProperty(S::ipFrequency, 25.5);
    horizontal->SetDProperty(S::ipVisualMin, 150);
    horizontal->SetDProperty(S::ipVisualMax, 230);
    horizontal->SetVisualDitherStyle(S::ds50);
    horizontal->SetBProperty(S::ipIntegerValues, true);
    horizontal->SetBProperty(S::ipShowLabels, true);
    horizontal->SetBProperty(S::ipShowSliderLabels, true);
    horizontal->SetTickMarks(S::tmBoth);

    // Flat, with the red track of the tool window.
    auto* vertical = new S(&window);
    vertical->move(20, 80);
    vertical->SetBProperty(S::ipHorizontal, false);
    vertical->resize(vertical->width(), 210);
    vertical->SetDProperty(S::ipPosMin, -100);
    vertical->SetDProperty(S::ipPosMax, 100);
    vertical->SetDProperty(S::ipPosLeft, -50);
    vertical->SetDProperty(S::ipPosRight, 60);
    vertical->SetDProperty(S::ipFrequency, 20);
    vertical->SetBProperty(S::ipCtl3D, false);
    vertical->SetCProperty(S::ipColor, clRed);
    vertical->SetCProperty(S::ipRangeColor2, clLime);
    vertical->SetBProperty(S::ipIntegerValues, true);
    vertical->SetBProperty(S::ipShowLabels, true);
    vertical->SetTickMarks(S::tmBoth);

    // The grab only reflects painted sliders once the window is exposed.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(TESSELATOR_BUILD_DIR "/slider_window.png"));

    // The window shows exactly what each slider painted on its canvas.
    for (S* slider : {horizontal, vertical}) {
        const QImage& own = *slider->Canvas()->Image();
        const QPoint at = slider->pos();
        for (int y = 0; y < own.height(); y += 3)
            for (int x = 0; x < own.width(); x += 3)
                ASSERT_EQ(RgbToColor(shot.pixel(at.x() + x, at.y() + y)),
                          RgbToColor(own.pixel(x, y)))
                    << x << ", " << y;
    }
    // With ticks on both sides and labels, the height is the 19-pixel band plus the other rows
    // summed here: 48.
    EXPECT_EQ(horizontal->height(), 8 + 19 + 13 + 2 + 6);
}
