// A view of a given size and helpers to look at what it paints.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "imaging/TIEBitmap.h"
#include "vcl/Graphics.h"
#include "view/ImageEnVect.h"

// A solid ie24RGB picture.
inline std::unique_ptr<TIEBitmap> SolidPicture(int width, int height, TColor color) {
    auto picture = std::make_unique<TIEBitmap>(width, height, ie24RGB);
    picture->Fill(color);
    return picture;
}

class ViewTest : public ::testing::Test {
protected:
    // What the view paints at its current size.
    QImage Grab() {
        QImage screen(view.size(), QImage::Format_RGB32);
        screen.fill(Qt::magenta);  // a colour the view never paints on its own
        view.render(&screen);
        return screen;
    }
    static QRgb Rgb(TColor color) { return ColorToRgb(color); }

    TImageEnVect view;
};
