// The one check of a host's record against its bitmap, and the check of memory that a run's
// images share.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Iplimageunit.h"
#include "engine/RecordCheck.h"
#include "support/RecordLies.h"

namespace {

// A bitmap and the record the bridge builds for it, as an honest host hands them out.
struct Wrapped {
    Wrapped(int width, int height, TIEPixelFormat format)
        : bitmap(width, height, format), record(WrapBitmap(&bitmap)) {}
    ~Wrapped() { FreeWrapper(record, false); }
    Wrapped(const Wrapped&) = delete;
    Wrapped& operator=(const Wrapped&) = delete;
    TIEBitmap bitmap;
    TIplBitmap* record;
};

TEST(RecordCheck, RecordsTheBridgeBuildsDescribeTheirBitmaps) {
    const struct {
        const char* name;
        int width, height;
        TIEPixelFormat format;
        bool alpha;
    } cases[] = {
        {"colour", 5, 3, ie24RGB, false},           {"colour with alpha", 5, 3, ie24RGB, true},
        {"one colour pixel", 1, 1, ie24RGB, false}, {"gray", 6, 2, ie8g, false},
        {"gray with alpha", 6, 2, ie8g, true},      {"float", 3, 4, ie32f, false},
        {"48-bit colour", 2, 2, ie48RGB, false},
    };
    for (const auto& c : cases) {
        TIEBitmap bitmap(c.width, c.height, c.format);
        if (c.alpha) bitmap.AlphaChannel();
        TIplBitmap* record = WrapBitmap(&bitmap);
        EXPECT_EQ(CheckRecord(record), Refusal::none) << c.name;
        FreeWrapper(record, false);
    }
}

// The bridge's header for these formats holds other bits per pixel than the bitmap, or a depth
// the library does not process.
TEST(RecordCheck, FormatsWithoutAnExactLibraryLayoutAreRefused) {
    for (TIEPixelFormat format : {ie1g, ie8p, ie16g, ieCMYK, ieCIELab, ie32RGB}) {
        Wrapped wrapped(4, 3, format);
        EXPECT_EQ(CheckRecord(wrapped.record), Refusal::unprocessedFormat) << format;
    }
}

TEST(RecordCheck, EveryLieIsRefusedByItsOwnRule) {
    for (TIEPixelFormat format : {ie24RGB, ie8g}) {
        for (const RecordLie& lie : RecordLies(format)) {
            Wrapped wrapped(7, 4, format);
            ForgedRecord forged(*wrapped.record);
            lie.tell(forged);
            EXPECT_EQ(CheckRecord(&forged.record), lie.refusal) << format << ": " << lie.name;
        }
    }
}

TEST(RecordCheck, NoRecordAtAll) { EXPECT_EQ(CheckRecord(nullptr), Refusal::noRecord); }

TEST(RecordCheck, MemorySharedWithAWrittenImage) {
    TIEBitmap a(4, 4, ie8g), b(4, 4, ie8g), c(4, 4, ie8g), empty;
    TIEBitmap withAlpha(4, 4, ie24RGB);
    TIEBitmap* alpha = withAlpha.AlphaChannel();
    const struct {
        const char* name;
        std::initializer_list<const TIEBitmap*> written, readOnly;
        bool shared;
    } cases[] = {
        {"all distinct", {&a, &b}, {&c}, false},
        {"two written images one bitmap", {&a, &b, &a}, {}, true},
        {"a read image is a written one", {&a, &b}, {&b}, true},
        {"read images may share", {&a}, {&b, &b}, false},
        {"a written image is another's alpha channel", {&withAlpha, alpha}, {}, true},
        {"a read image is a written image's alpha channel", {&withAlpha}, {alpha}, true},
        {"an empty bitmap written twice", {&empty, &empty}, {}, true},
        {"an empty bitmap beside others", {&empty, &a}, {&b}, false},
        {"missing images", {nullptr, &a}, {nullptr}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SharesMemory(c.written, c.readOnly), c.shared) << c.name;
    }
}

}  // namespace
