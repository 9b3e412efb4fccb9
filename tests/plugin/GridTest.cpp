// The tile grid overlay: where its lines go, what each line object is, rebuilding, attaching,
// clearing, and the base class's handle bookkeeping.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/IplBitmap.h"
#include "imaging/TIEBitmap.h"
#include "plugin/assistorGrid.h"
#include "support/Pictures.h"
#include "vcl/Graphics.h"
#include "view/ImageEnVect.h"

#ifndef TESSELATOR_PICTURES_DIR
#error "TESSELATOR_PICTURES_DIR must name the output folder"
#endif

namespace {

// A picture of a given size and the image record over it (only the bitmap's size is read).
struct Picture {
    Picture(int width, int height) : bitmap(width, height, ie24RGB) { record.bitmap = &bitmap; }
    TPictureSize Size() const { return PictureSizeOf(&record); }
    TIEBitmap bitmap;
    TIplBitmap record{};
};

struct Lines {
    std::vector<int32_t> xs;  // lefts of the vertical lines, in the order placed
    std::vector<int32_t> ys;  // tops of the horizontal lines
};

// The line objects in the view, in the order added, checked to be the grid's kind of line.
Lines LinesIn(const TImageEnVect& view, int width, int height) {
    Lines lines;
    for (const int32_t handle : view.ObjectHandles()) {
        const TIEVObject& o = *view.Object(handle);
        EXPECT_EQ(o.kind, iekLINE);
        EXPECT_EQ(o.brushStyle, bsClear);
        EXPECT_EQ(o.penWidth, 1);
        EXPECT_EQ(o.penColor, 0x008000);
        EXPECT_EQ(o.style, StyleSet(ievsVisible))
            << "visible, not selectable, moveable or sizeable";
        if (o.width == 1 && o.top == 0 && o.height == height) {
            lines.xs.push_back(o.left);
        } else {
            EXPECT_EQ(o.left, 0);
            EXPECT_EQ(o.width, width);
            EXPECT_EQ(o.height, 1);
            lines.ys.push_back(o.top);
        }
    }
    return lines;
}

struct GridRow {
    const char* name;
    int width, height, tilesX, tilesY;
    double cellW, cellH;
    Lines lines;
};

void PrintTo(const GridRow& row, std::ostream* os) { *os << row.name; }

const GridRow kGridRows[] = {
    {"TwoByTwo", 100, 60, 2, 2, 50.0, 30.0, {{50}, {30}}},
    {"EightColumnsTiesToEven", 100, 80, 8, 2, 12.5, 40.0, {{12, 25, 38, 50, 62, 75, 88}, {40}}},
    {"ThirdsAccumulate", 10, 7, 3, 3, 10.0 / 3, 7.0 / 3, {{3, 7}, {2, 5}}},
    {"HalfPixelCellRoundsToEven", 101, 3, 2, 2, 50.5, 1.5, {{50}, {2}}},
    {"MoreTilesThanPixels", 3, 2, 4, 2, 0.75, 1.0, {{1, 2, 2}, {1}}},
    {"OneColumnHasNoVerticalLine", 100, 60, 1, 3, 100.0, 20.0, {{}, {20, 40}}},
    {"NoColumnsGiveNoCell", 100, 60, 0, 2, 0.0, 30.0, {{}, {30}}},
    // The sixth sum is 27.499999999999996 as a double: 27.5 as a single float, so 28, not 27.
    {"SumRoundedAsSingleFloat",
     55,
     2,
     12,
     2,
     55.0 / 12,
     1.0,
     {{5, 9, 14, 18, 23, 28, 32, 37, 41, 46, 50}, {1}}},
    {"EmptyPicture", 0, 0, 2, 2, 0.0, 0.0, {{0}, {0}}},
};

class GridBuildTest : public ::testing::TestWithParam<GridRow> {};

TEST_P(GridBuildTest, PlacesItsLinesAtTheRoundedCellBoundaries) {
    const GridRow& row = GetParam();
    Picture picture(row.width, row.height);
    TImageEnVect view;
    TAssistorGrid grid(&view, picture.Size());
    grid.tilesX = row.tilesX;
    grid.tilesY = row.tilesY;
    grid.Build();

    EXPECT_DOUBLE_EQ(grid.cellW, row.cellW);
    EXPECT_DOUBLE_EQ(grid.cellH, row.cellH);
    const Lines lines = LinesIn(view, row.width, row.height);
    EXPECT_EQ(lines.xs, row.lines.xs);
    EXPECT_EQ(lines.ys, row.lines.ys);
    const auto expectedCount = static_cast<int32_t>(row.lines.xs.size() + row.lines.ys.size());
    EXPECT_EQ(grid.capacity, expectedCount);
    EXPECT_EQ(grid.count, expectedCount);
    // The handles are recorded in the order the objects were added.
    const std::vector<int32_t> handles = view.ObjectHandles();
    for (int32_t i = 0; i < grid.count; ++i) EXPECT_EQ(grid.handles[i], handles[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridBuildTest, ::testing::ValuesIn(kGridRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A host picture of no size gets lines of no extent, which the view leaves unpainted.
TEST(Grid, EmptyPictureShowsNoLines) {
    Picture picture(0, 0);
    TImageEnVect view;
    view.resize(40, 30);
    view.SetExternalBitmap(&picture.bitmap);
    TAssistorGrid grid(&view, picture.Size());
    grid.tilesX = grid.tilesY = 2;
    grid.Build();
    QImage screen(view.size(), QImage::Format_RGB32);
    view.render(&screen);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            ASSERT_EQ(screen.pixel(x, y), ColorToRgb(clBtnFace)) << x << "," << y;
        }
    }
}

TEST(Grid, NewOverlayStartsEmptyAndPlacesNothing) {
    Picture picture(100, 60);
    TImageEnVect view;
    const TAssistorGrid grid(&view, picture.Size());
    EXPECT_EQ(grid.view, &view);
    EXPECT_EQ(grid.picture, picture.Size());
    EXPECT_EQ(grid.handles, nullptr);
    EXPECT_EQ(grid.capacity, 0);
    EXPECT_EQ(grid.count, 0);
    EXPECT_EQ(grid.cellW, 0.0);
    EXPECT_EQ(grid.cellH, 0.0);
    EXPECT_EQ(grid.tilesX, 0);
    EXPECT_EQ(grid.tilesY, 0);
    EXPECT_EQ(view.ObjectsCount(), 0);
}

TEST(Grid, RebuildingLeavesOnlyTheLastLines) {
    Picture picture(100, 60);
    TImageEnVect view;
    TAssistorGrid grid(&view, picture.Size());
    grid.tilesX = grid.tilesY = 4;
    grid.Build();
    grid.tilesX = 2;
    grid.Build();
    grid.tilesY = 3;
    grid.Build();
    EXPECT_EQ(view.ObjectsCount(), 3);
    const Lines lines = LinesIn(view, 100, 60);
    EXPECT_EQ(lines.xs, (std::vector<int32_t>{50}));
    EXPECT_EQ(lines.ys, (std::vector<int32_t>{20, 40}));
}

TEST(Grid, AttachedToAnotherPictureUsesItsSize) {
    Picture first(100, 60), second(40, 30);
    TImageEnVect view;
    TAssistorGrid grid(&view, first.Size());
    grid.tilesX = grid.tilesY = 2;
    grid.Build();
    grid.Attach(&view, second.Size());
    EXPECT_EQ(grid.picture, second.Size());
    EXPECT_DOUBLE_EQ(grid.cellW, 20.0);
    EXPECT_DOUBLE_EQ(grid.cellH, 15.0);
    const Lines lines = LinesIn(view, 40, 30);
    EXPECT_EQ(lines.xs, (std::vector<int32_t>{20}));
    EXPECT_EQ(lines.ys, (std::vector<int32_t>{15}));
}

// The grid keeps the picture's size, not its record: once the host has freed the record and
// its bitmap, a rebuild for new tile counts reads neither (the sanitizer build would stop on
// a read) and places the lines by the size it was given.
TEST(Grid, RebuildsByTheSizeItWasGivenAfterThePictureIsGone) {
    auto picture = std::make_unique<Picture>(100, 60);
    TImageEnVect view;
    TAssistorGrid grid(&view, picture->Size());
    grid.tilesX = grid.tilesY = 2;
    grid.Build();
    picture.reset();
    grid.tilesX = 4;
    grid.Build();
    EXPECT_EQ(grid.picture, (TPictureSize{.known = true, .width = 100, .height = 60}));
    EXPECT_DOUBLE_EQ(grid.cellW, 25.0);
    const Lines lines = LinesIn(view, 100, 60);
    EXPECT_EQ(lines.xs, (std::vector<int32_t>{25, 50, 75}));
    EXPECT_EQ(lines.ys, (std::vector<int32_t>{30}));
}

// Moving to another view takes the lines out of the old one and leaves the new view's own
// objects alone.
TEST(Grid, AttachedToAnotherViewLeavesNothingBehind) {
    Picture picture(100, 60);
    TImageEnVect oldView, newView;
    const int32_t someoneElses = newView.AddNewObject(false);
    TAssistorGrid grid(&oldView, picture.Size());
    grid.tilesX = grid.tilesY = 2;
    grid.Build();
    grid.Attach(&newView, picture.Size());
    EXPECT_EQ(oldView.ObjectsCount(), 0);
    EXPECT_NE(newView.Object(someoneElses), nullptr);
    EXPECT_EQ(newView.ObjectsCount(), 3);
}

struct NoPictureRow {
    const char* name;
    bool record;  // a record without a bitmap, or no record at all
};

class GridWithoutPictureTest : public ::testing::TestWithParam<NoPictureRow> {};

TEST_P(GridWithoutPictureTest, PlacesNoLinesAndHasNoCells) {
    Picture picture(100, 60);
    TIplBitmap empty{};
    TImageEnVect view;
    TAssistorGrid grid(&view, picture.Size());
    grid.tilesX = grid.tilesY = 4;
    grid.Build();
    ASSERT_EQ(view.ObjectsCount(), 6);

    grid.Attach(&view, PictureSizeOf(GetParam().record ? &empty : nullptr));
    EXPECT_EQ(view.ObjectsCount(), 0);
    EXPECT_EQ(grid.cellW, 0.0);
    EXPECT_EQ(grid.cellH, 0.0);
    EXPECT_EQ(grid.handles, nullptr);
    EXPECT_EQ(grid.capacity, 0);
    EXPECT_EQ(grid.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridWithoutPictureTest,
                         ::testing::Values(NoPictureRow{"NoRecord", false},
                                           NoPictureRow{"RecordWithoutBitmap", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, ClearOnANeverBuiltOverlayOrTwiceDoesNothing) {
    Picture picture(100, 60);
    TImageEnVect view;
    const int32_t someoneElses = view.AddNewObject(false);
    TAssistorGrid grid(&view, picture.Size());
    grid.Clear();
    EXPECT_EQ(view.ObjectsCount(), 1);

    grid.tilesX = grid.tilesY = 3;
    grid.Build();
    grid.Clear();
    EXPECT_EQ(view.ObjectsCount(), 1);
    EXPECT_EQ(grid.handles, nullptr);
    EXPECT_EQ(grid.capacity, 0);
    EXPECT_EQ(grid.count, 0);
    grid.Clear();
    EXPECT_EQ(view.ObjectsCount(), 1);
    EXPECT_NE(view.Object(someoneElses), nullptr);
}

TEST(Grid, NameAndDestructionGoThroughTheBasePointer) {
    Picture picture(100, 60);
    TImageEnVect view;
    std::unique_ptr<TAssistorBasic> overlay =
        std::make_unique<TAssistorGrid>(&view, picture.Size());
    EXPECT_EQ(overlay->GetName(), "TAssistorGrid");
    EXPECT_EQ(TAssistorBasic(&view, picture.Size()).GetName(), "TAssistorBasic");

    auto& grid = static_cast<TAssistorGrid&>(*overlay);
    grid.tilesX = grid.tilesY = 5;
    overlay->Build();
    EXPECT_EQ(view.ObjectsCount(), 8);
    overlay.reset();
    EXPECT_EQ(view.ObjectsCount(), 0) << "a deleted overlay leaves no objects in the view";
}

TEST(Grid, AddHandleDropsWhatDoesNotFit) {
    TImageEnVect view;
    TAssistorBasic basic(&view, TPictureSize{});
    basic.AddHandle(7);
    EXPECT_EQ(basic.count, 0) << "no room without an array";

    basic.handles = std::make_unique<int32_t[]>(2);
    basic.capacity = 2;
    for (const int32_t handle : {7, 8, 9}) basic.AddHandle(handle);
    EXPECT_EQ(basic.count, 2);
    EXPECT_EQ(basic.handles[0], 7);
    EXPECT_EQ(basic.handles[1], 8);

    Picture picture(100, 60);
    TAssistorGrid grid(&view, picture.Size());
    grid.tilesX = grid.tilesY = 2;
    grid.Build();
    grid.AddHandle(99);
    EXPECT_EQ(grid.count, grid.capacity);
}

TEST(Grid, BaseBuildPlacesNothing) {
    Picture picture(100, 60);
    TImageEnVect view;
    TAssistorBasic basic(&view, TPictureSize{});
    basic.Attach(&view, picture.Size());
    EXPECT_EQ(basic.picture, picture.Size());
    EXPECT_EQ(view.ObjectsCount(), 0);
}

// For a person to look at: the coffee photograph with the tool window's start grid (20 x 20)
// in a view of the tool window's size, at 100 % and enlarged threefold (fitted).
TEST(GridPictures, CoffeeWithTheStartGrid) {
    const auto coffee = LoadSample("coffee.png");
    ASSERT_NE(coffee, nullptr);
    TIEBitmap large(coffee->Width() * 3, coffee->Height() * 3, ie24RGB);
    coffee->RenderToTIEBitmapEx(large, 0, 0, large.Width(), large.Height(), 0, 0, coffee->Width(),
                                coffee->Height(), 255, rfTriangle, ielNormal, 1.0);
    std::filesystem::create_directories(TESSELATOR_PICTURES_DIR);
    for (TIEBitmap* bitmap : {coffee.get(), &large}) {
        TIplBitmap record{};
        record.bitmap = bitmap;
        TImageEnVect view;
        view.resize(633, 766);
        view.SetExternalBitmap(bitmap);
        TAssistorGrid grid(&view, PictureSizeOf(&record));
        grid.tilesX = grid.tilesY = 20;
        grid.Build();
        QImage screen(view.size(), QImage::Format_RGB32);
        view.render(&screen);
        const std::string path = std::string(TESSELATOR_PICTURES_DIR) + "/view_grid_" +
                                 std::to_string(bitmap->Width()) + ".png";
        EXPECT_TRUE(screen.save(QString::fromStdString(path))) << path;
    }
}

}  // namespace
