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

constexpr TIEVStyles kVisible = StyleSet(ievsVisible);
constexpr TColor kGreen = 0x008000;

// A line object as the view stores it; visible and green unless told otherwise.
inline TIEVObject Line(int left, int top, int width, int height, int pen = 1, TColor color = kGreen,
                       TIEVStyles style = kVisible, TIEVObjectKind kind = iekLINE) {
    return {.kind = kind,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .penWidth = pen,
            .penColor = color,
            .style = style};
}

class ViewTest : public ::testing::Test {
protected:
    // Places `object` in the view through its setters and returns the handle.
    int32_t AddObject(const TIEVObject& object) {
        const int32_t h = view.AddNewObject(false);
        view.SetObjKind(h, object.kind);
        view.SetObjBrushStyle(h, object.brushStyle);
        view.SetObjLeft(h, object.left);
        view.SetObjTop(h, object.top);
        view.SetObjWidth(h, object.width);
        view.SetObjHeight(h, object.height);
        view.SetObjPenWidth(h, object.penWidth);
        view.SetObjPenColor(h, object.penColor);
        view.SetObjStyle(h, object.style);
        return h;
    }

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
