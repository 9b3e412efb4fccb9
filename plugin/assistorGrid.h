// The tile grid over the picture in the tool window's view: tilesX - 1 vertical and
// tilesY - 1 horizontal green lines at the cell boundaries. Its cell sizes and tile counts are
// also what the slice effect cuts the picture by.
#pragma once

#include "plugin/assistorBasic.h"

class TAssistorGrid : public TAssistorBasic {
public:
    using TAssistorBasic::TAssistorBasic;

    std::string GetName() const override;
    // Replaces the lines: cellW = W / tilesX and cellH = H / tilesY as doubles; the k-th
    // vertical line lies at RoundF(k x cellW, summed as a double), the k-th horizontal one at
    // RoundF(k x cellH), W and H being the picture's size. Without a picture it places nothing and
    // both cell sizes are 0; without a view it only sets the cell sizes; a count below 2 places no
    // line in its direction and a count below 1 gives a cell size of 0.
    void Build() override;

    double cellW = 0;
    double cellH = 0;
    int32_t tilesX = 0;
    int32_t tilesY = 0;
};
