// The view's layers, external bitmap and objects, and that it never writes into a bitmap it
// shows for someone else.
#include <cstring>
#include <string>
#include <vector>

#include "support/Pictures.h"
#include "view/ViewFixture.h"

namespace {

// A fresh view holds a single layer at index 0 whose bitmap is a non-null 0x0 bitmap, and Layer()
// answers null for indices on either side of the stack.
TEST_F(ViewTest, StartsWithOneLayerShowingAnEmptyBitmapOfItsOwn) {
    EXPECT_EQ(view.LayersCount(), 1);
    EXPECT_EQ(view.LayersCurrent(), 0);
    ASSERT_NE(view.CurrentLayer(), nullptr);
    ASSERT_NE(view.CurrentLayer()->Bitmap(), nullptr);
    EXPECT_EQ(view.CurrentLayer()->Bitmap()->Width(), 0);
    EXPECT_EQ(view.CurrentLayer()->Bitmap()->Height(), 0);
    EXPECT_EQ(view.Layer(1), nullptr);
    EXPECT_EQ(view.Layer(-1), nullptr);
}

// The host bitmap is attached to layer 0 before the add, so the new layer 1 must get a separate
// empty bitmap while layer 0 keeps pointing at the host.
TEST_F(ViewTest, AddedLayerHasItsOwnBitmapAndBecomesCurrent) {
    TIEBitmap host(8, 8, ie24RGB);
    view.SetExternalBitmap(&host);
    EXPECT_EQ(view.LayersAdd(), 1);
    EXPECT_EQ(view.LayersCount(), 2);
    EXPECT_EQ(view.LayersCurrent(), 1);
    EXPECT_EQ(view.CurrentLayer(), view.Layer(1));
    EXPECT_NE(view.Layer(1)->Bitmap(), &host);
    EXPECT_EQ(view.Layer(1)->Bitmap()->Width(), 0);
    EXPECT_EQ(view.Layer(0)->Bitmap(), &host);
}

// Once layer 1 is current, both attaching and releasing reach only layer 1. After the release,
// layer 1 shows a bitmap of its own while layer 0 still points at the host.
TEST_F(ViewTest, ExternalBitmapActsOnTheCurrentLayerOnly) {
    TIEBitmap host(8, 8, ie24RGB), other(4, 4, ie24RGB);
    view.SetExternalBitmap(&host);
    view.LayersAdd();
    view.SetExternalBitmap(&other);
    EXPECT_EQ(view.Layer(1)->Bitmap(), &other);
    view.SetExternalBitmap(nullptr);
    EXPECT_EQ(view.Layer(0)->Bitmap(), &host);
    EXPECT_NE(view.Layer(1)->Bitmap(), &other);
}

// Each row builds a stack, picks a current layer, removes one index and names which original layer
// must be current afterwards, by its index before the removal.
struct RemoveRow {
    const char* name;
    int layers;   // layers before the removal
    int current;  // current index before
    int remove;   // index handed to LayersRemove
    int countAfter;
    int currentLayerAfter;  // which of the original layers is current afterwards
};

// For example, "LayerBelowTheCurrentOne" starts with 3 layers, current 2, and removes index 0.
// That leaves 2 layers whose current is still original layer 2, now at index 1. Removing the only
// layer, or an index outside 0..count-1, leaves the stack as it was.
const RemoveRow kRemoveRows[] = {
    {"TopCurrentLayer", 2, 1, 1, 1, 0},         {"LayerBelowTheCurrentOne", 3, 2, 0, 2, 2},
    {"LayerAboveTheCurrentOne", 3, 0, 2, 2, 0}, {"CurrentLayerInTheMiddle", 3, 1, 1, 2, 2},
    {"NeverTheLastLayer", 1, 0, 0, 1, 0},       {"IndexPastTheTop", 2, 1, 2, 2, 1},
    {"NegativeIndex", 2, 1, -1, 2, 1},
};

// Prints only the row name, so a failing parameter is reported by name instead of as raw bytes.
void PrintTo(const RemoveRow& row, std::ostream* os) { *os << row.name; }

class RemoveLayerTest : public ViewTest, public ::testing::WithParamInterface<RemoveRow> {};

TEST_P(RemoveLayerTest, KeepsTheCurrentIndexValid) {
    const RemoveRow& row = GetParam();
    while (view.LayersCount() < row.layers) view.LayersAdd();
    // The layer pointers are captured before the removal because indices shift afterwards, so the
    // check compares identity rather than position.
    std::vector<TIELayer*> original;
    for (int i = 0; i < row.layers; ++i) original.push_back(view.Layer(i));
    view.SetLayersCurrent(row.current);

    view.LayersRemove(row.remove);
    EXPECT_EQ(view.LayersCount(), row.countAfter);
    // Whatever the row, the current index must stay inside the remaining stack.
    ASSERT_GE(view.LayersCurrent(), 0);
    ASSERT_LT(view.LayersCurrent(), view.LayersCount());
    EXPECT_EQ(view.CurrentLayer(), original[row.currentLayerAfter]);
}

// The row name becomes the test suffix, so each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(View, RemoveLayerTest, ::testing::ValuesIn(kRemoveRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, SettingTheCurrentLayerOutsideTheStackChangesNothing) {
    view.LayersAdd();
    // After one add the current index is 1, and both an index past the top and a negative index
    // leave it there.
    view.SetLayersCurrent(5);
    EXPECT_EQ(view.LayersCurrent(), 1);
    view.SetLayersCurrent(-1);
    EXPECT_EQ(view.LayersCurrent(), 1);
}

// After the release the view shows an empty bitmap of its own, so the host may free its
// bitmap: painting afterwards must not reach it (the sanitizer build would report it).
TEST_F(ViewTest, ReleasedBitmapIsNeverTouchedAgain) {
    // A 40x30 picture in a 50x40 view stays at zoom 1 and is centred at (5,5)-(45,35), so (25,20)
    // lies inside it.
    auto host = SolidPicture(40, 30, clRed);
    view.resize(50, 40);
    view.SetExternalBitmap(host.get());
    ASSERT_EQ(Grab().pixel(25, 20), Rgb(clRed));

    view.SetExternalBitmap(nullptr);
    TIEBitmap* shown = view.CurrentLayer()->Bitmap();
    ASSERT_NE(shown, host.get());
    EXPECT_EQ(shown->Width(), 0);
    // The host is freed here, so the next paint would touch freed memory if the view still
    // referred to it.
    host.reset();
    EXPECT_EQ(Grab().pixel(25, 20), Rgb(clBtnFace));
}

// Releasing on a layer that never had an external bitmap still drops the 5x5 allocation it made
// itself.
TEST_F(ViewTest, ReleaseDropsWhatTheLayerHeldOfItsOwn) {
    view.LayersAdd();
    view.CurrentLayer()->Bitmap()->Allocate(5, 5, ie24RGB);
    view.SetExternalBitmap(nullptr);
    EXPECT_EQ(view.CurrentLayer()->Bitmap()->Width(), 0);
}

TEST_F(ViewTest, NeverWritesIntoTheExternalBitmap) {
    // The snapshot covers RowLen() bytes for every row, padding included. The check also fails if
    // an alpha channel has been added to the host.
    const auto host = PatternBitmap(97, 61, ie24RGB, 7);
    const std::vector<uint8_t> before(host->Bits(), host->Bits() + host->RowLen() * host->Height());
    const auto unchanged = [&] {
        return std::memcmp(before.data(), host->Bits(), before.size()) == 0 &&
               !host->HasAlphaChannel();
    };

    // The sizes cover a view larger than the picture (zoom 1, centred), a smaller one (scaled
    // down) and an exact fit.
    for (const QSize size : {QSize(200, 100), QSize(40, 30), QSize(97, 61)}) {
        view.resize(size);
        view.SetExternalBitmap(host.get());
        // Each pass adds one more full-height line, so later paints also draw objects over the
        // host.
        AddObject(Line(0, 0, 1, 61));
        Grab();
        EXPECT_TRUE(unchanged()) << "after a paint at " << size.width() << "x" << size.height();
    }
    // Adding, filling and removing an upper layer, and then the release, must all leave the host
    // bytes untouched.
    view.LayersAdd();
    view.CurrentLayer()->Bitmap()->Allocate(97, 61, ie24RGB);
    Grab();
    view.LayersRemove(view.LayersCurrent());
    Grab();
    EXPECT_TRUE(unchanged()) << "after layer changes";
    view.SetExternalBitmap(nullptr);
    Grab();
    EXPECT_TRUE(unchanged()) << "after the release";
}

TEST_F(ViewTest, ObjectsAreAddressedByTheirHandles) {
    const int32_t a = view.AddNewObject(false);
    const int32_t b = view.AddNewObject(true);
    const int32_t c = view.AddNewObject(false);
    ASSERT_NE(a, b);
    ASSERT_NE(b, c);
    EXPECT_EQ(view.ObjectsCount(), 3);
    // Handles are listed in the order the objects were added.
    EXPECT_EQ(view.ObjectHandles(), (std::vector<int32_t>{a, b, c}));

    view.SetObjKind(b, iekLINE);
    view.SetObjBrushStyle(b, bsClear);
    view.SetObjTop(b, 1);
    view.SetObjLeft(b, 2);
    view.SetObjWidth(b, 3);
    view.SetObjHeight(b, 4);
    view.SetObjPenWidth(b, 5);
    view.SetObjPenColor(b, 0x008000);
    view.SetObjStyle(b, StyleSet(ievsVisible));
    const TIEVObject* o = view.Object(b);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, iekLINE);
    EXPECT_EQ(o->brushStyle, bsClear);
    EXPECT_EQ(o->top, 1);
    EXPECT_EQ(o->left, 2);
    EXPECT_EQ(o->width, 3);
    EXPECT_EQ(o->height, 4);
    EXPECT_EQ(o->penWidth, 5);
    EXPECT_EQ(o->penColor, 0x008000);
    EXPECT_EQ(o->style, StyleSet(ievsVisible));
    // Object a still has left 0 after every setter was called on b.
    EXPECT_EQ(view.Object(a)->left, 0) << "a setter reaches only its own object";

    view.RemoveObject(b);
    EXPECT_EQ(view.Object(b), nullptr);
    EXPECT_EQ(view.ObjectHandles(), (std::vector<int32_t>{a, c}));
    // Even after b is removed, the next new object gets a different handle.
    EXPECT_NE(view.AddNewObject(false), b) << "a removed handle is not handed out again";
}

TEST_F(ViewTest, UnknownHandlesAreIgnored) {
    const int32_t a = view.AddNewObject(false);
    // A handle that was never issued, and -1, are ignored by the setters and by RemoveObject;
    // Object() answers null for them.
    view.SetObjLeft(a + 100, 7);
    view.SetObjStyle(-1, StyleSet(ievsVisible));
    view.RemoveObject(a + 100);
    EXPECT_EQ(view.ObjectsCount(), 1);
    EXPECT_EQ(view.Object(a)->left, 0);
    EXPECT_EQ(view.Object(a + 100), nullptr);
}

}  // namespace
