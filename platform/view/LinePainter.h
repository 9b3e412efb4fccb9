// Paints the view's visible line objects over the picture, scaled with it.
#pragma once

#include <cstdint>
#include <map>

#include "view/ImageEnVect.h"
#include "view/ViewGeometry.h"

class QPainter;

// Each object of kind iekLINE whose style holds ievsVisible is a line from picture pixel
// (left, top) to (left + width - 1, top + height - 1), in its pen colour, penWidth x zoom
// screen pixels wide (at least 1), square ends: at 100 % a width-1 line covers exactly the
// pixels from the first to the last. Objects with a width or height below 1 cover no pixel and
// are not painted. Objects are painted in the order of the map.
void PaintLineObjects(QPainter& painter, const std::map<int32_t, TIEVObject>& objects,
                      const TViewFit& fit);
