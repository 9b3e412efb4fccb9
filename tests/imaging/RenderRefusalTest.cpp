// A drawn bitmap whose alpha channel is not 8-bit gray of its size has no weight for every
// pixel: rendering reads a missing row of it no more, and draws nothing.
#include <gtest/gtest.h>

#include "imaging/TIEBitmap.h"
#include "support/Pictures.h"

namespace {

TEST(RenderRefusal, AlphaChannelOfAnotherSizeOrFormatDrawsNothing) {
    const struct {
        const char* name;
        void (*spoil)(TIEBitmap& alpha);
        bool drawn;
    } cases[] = {
        {"alpha channel of the bitmap's size", [](TIEBitmap&) {}, true},
        {"alpha channel a pixel narrower", [](TIEBitmap& a) { a.SetWidth(a.Width() - 1); }, false},
        {"alpha channel a row lower", [](TIEBitmap& a) { a.SetHeight(a.Height() - 1); }, false},
        {"alpha channel a row higher", [](TIEBitmap& a) { a.SetHeight(a.Height() + 1); }, false},
        {"alpha channel in colour", [](TIEBitmap& a) { a.SetPixelFormat(ie24RGB); }, false},
    };
    for (const auto& c : cases) {
        const auto drawn = PatternBitmap(8, 6, ie24RGB, 4);
        c.spoil(*drawn->AlphaChannel());
        const auto before = PatternBitmap(16, 12, ie24RGB, 5);
        auto dest = PatternBitmap(16, 12, ie24RGB, 5);
        for (const TResampleFilter filter : {rfNone, rfLanczos3}) {
            drawn->RenderToTIEBitmapEx(*dest, 0, 0, 16, 12, 0, 0, 8, 6, 255, filter, ielNormal,
                                       1.0);
        }
        EXPECT_EQ(!SamePixels(*dest, *before), c.drawn) << c.name;
    }
}

}  // namespace
