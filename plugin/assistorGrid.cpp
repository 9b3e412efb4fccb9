#include "plugin/assistorGrid.h"

#include <algorithm>

#include "engine/RoundF.h"
#include "view/ImageEnVect.h"

namespace {

constexpr TColor clGreen = 0x008000;

// One visible, non-interactive green line object; the order of the calls is the view's
// protocol for a new object.
int32_t AddLine(TImageEnVect& view, int32_t top, int32_t left, int32_t width, int32_t height) {
    const int32_t h = view.AddNewObject(false);
    view.SetObjKind(h, iekLINE);
    view.SetObjBrushStyle(h, bsClear);
    view.SetObjTop(h, top);
    view.SetObjLeft(h, left);
    view.SetObjWidth(h, width);
    view.SetObjHeight(h, height);
    view.SetObjPenWidth(h, 1);
    view.SetObjPenColor(h, clGreen);
    view.SetObjStyle(h, StyleSet(ievsVisible));
    return h;
}

}  // namespace

std::string TAssistorGrid::GetName() const { return "TAssistorGrid"; }

void TAssistorGrid::Build() {
    Clear();
    if (!picture.known) {
        cellW = cellH = 0;
        return;
    }
    const int32_t w = picture.width, h = picture.height;
    // A count below 1 would make a negative number of lines and no cell size.
    const int32_t nx = std::max(tilesX - 1, 0), ny = std::max(tilesY - 1, 0);
    cellW = tilesX > 0 ? static_cast<double>(w) / tilesX : 0;
    cellH = tilesY > 0 ? static_cast<double>(h) / tilesY : 0;
    if (view == nullptr) return;
    capacity = nx + ny;
    handles = std::make_unique<int32_t[]>(static_cast<size_t>(capacity));

    double x = 0.0;
    for (int32_t i = 0; i < nx; ++i) {
        x += cellW;
        AddHandle(AddLine(*view, 0, RoundF(static_cast<float>(x)), 1, h));
    }
    double y = 0.0;
    for (int32_t i = 0; i < ny; ++i) {
        y += cellH;
        AddHandle(AddLine(*view, RoundF(static_cast<float>(y)), 0, w, 1));
    }
}
