/*
 * Tests HostDocument, which answers the engine's callback commands with records over an ImageSet,
 * and tests ImageSet's checks on the files it is built from. Each record is compared field by
 * field with what WrapBitmap builds over the same bitmap. The source is checked to be refreshed
 * from the current image each time it is asked for. Begin, end and undo of a change are checked
 * through the imageChanged signal. Replace must hand back the old set and clear the history, and
 * extras whose size differs from the picture's are refused with a HostError.
 */
#include "host/HostDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include <QSignalSpy>

#include "engine/Iplimageunit.h"
#include "host/HostError.h"
#include "ipl/Ipl.h"
#include "support/Pictures.h"

namespace {

// A 5 x 3 picture (rows padded: 15 bytes of colour, 5 of gray) with a mask and a 4 x 2 tile,
// no contour.
std::unique_ptr<ImageSet> SmallSet() {
    PictureFiles files;
    files.image = PatternBitmap(5, 3, ie24RGB, 1);
    files.mask = PatternBitmap(5, 3, ie8g, 2);
    files.tile = PatternBitmap(4, 2, ie8g, 3);
    return std::make_unique<ImageSet>(std::move(files));
}

class HostDocumentTest : public testing::Test {
protected:
    // Every fixture test starts with the small set in place, so commands that need an image have
    // one.
    HostDocumentTest() { document.Replace(SmallSet()); }

    // Sends the command through the same callback the engine is given, with both extra arguments
    // zero. The integer answer is read as a record pointer.
    TIplBitmap* Ask(int32_t command) {
        return reinterpret_cast<TIplBitmap*>(document.Callback()(command, 0, 0));
    }

    HostDocument document;
};

// A command and the pixel format its record's bitmap must have.
struct RecordRow {
    const char* name;
    int32_t command;
    TIEPixelFormat format;
};

class HostRecords : public HostDocumentTest, public testing::WithParamInterface<RecordRow> {};

// Each record is what the engine's own bridge would build over the same bitmap.
TEST_P(HostRecords, MatchTheBridgeFieldByField) {
    const RecordRow& row = GetParam();
    TIplBitmap* record = Ask(row.command);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->bitmap->PixelFormat(), row.format);
    EXPECT_EQ(record->bitmap->Width(), 5);
    EXPECT_EQ(record->bitmap->Height(), 3);
    // WrapBitmap builds the engine's own record over the same bitmap. Equal data pointers, strides
    // and header fields show the host hands out the same layout. The alpha pointers stay null
    // because the small picture has no alpha channel.
    TIplBitmap* bridge = WrapBitmap(record->bitmap);
    EXPECT_EQ(record->bits, bridge->bits);
    EXPECT_EQ(record->bitsOrigin, bridge->bitsOrigin);
    EXPECT_EQ(record->alphaHeader, nullptr);
    EXPECT_EQ(record->alphaBits, nullptr);
    EXPECT_EQ(record->alphaBitsOrigin, nullptr);
    EXPECT_EQ(record->rowStride, bridge->rowStride);
    EXPECT_EQ(record->iplType, bridge->iplType);
    const IplImage& mine = *record->header;
    const IplImage& theirs = *bridge->header;
    EXPECT_EQ(mine.nChannels, theirs.nChannels);
    EXPECT_EQ(mine.depth, theirs.depth);
    // colorModel and channelSeq are four-byte character fields, so they are compared as raw bytes
    // rather than as strings.
    EXPECT_EQ(std::memcmp(mine.colorModel, theirs.colorModel, 4), 0);
    EXPECT_EQ(std::memcmp(mine.channelSeq, theirs.channelSeq, 4), 0);
    EXPECT_EQ(mine.origin, theirs.origin);
    EXPECT_EQ(mine.align, theirs.align);
    EXPECT_EQ(mine.width, theirs.width);
    EXPECT_EQ(mine.height, theirs.height);
    EXPECT_EQ(mine.widthStep, theirs.widthStep);
    EXPECT_EQ(mine.imageData, theirs.imageData);
    EXPECT_EQ(mine.imageDataOrigin, theirs.imageDataOrigin);
    FreeWrapper(bridge, false);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostRecords,
                         testing::Values(RecordRow{"Image", hcGetImage, ie24RGB},
                                         RecordRow{"Source", hcGetSource, ie24RGB},
                                         RecordRow{"Intensity", hcGetIntensity, ie8g},
                                         RecordRow{"Scratch", hcGetScratch, ie8g},
                                         RecordRow{"Mask", hcGetMask, ie8g}),
                         [](const auto& info) { return std::string(info.param.name); });

// The set drops duplicates, so a size of 5 shows that the five commands reach five different
// bitmaps. Asking twice for the image gives the same record, not a new one.
TEST_F(HostDocumentTest, EveryImageCommandHasItsOwnImage) {
    std::set<TIEBitmap*> bitmaps;
    for (int32_t command : {hcGetImage, hcGetSource, hcGetIntensity, hcGetScratch, hcGetMask}) {
        bitmaps.insert(Ask(command)->bitmap);
    }
    EXPECT_EQ(bitmaps.size(), 5u);
    EXPECT_EQ(Ask(hcGetImage), Ask(hcGetImage)) << "one image, one record";
}

// SmallSet has no contour, so its command answers null. The tile comes back as a bare TIEBitmap
// pointer, not a record, and it is the set's own 4-wide tile.
TEST_F(HostDocumentTest, AbsentContourIsNullAndTheTileIsABareBitmap) {
    EXPECT_EQ(Ask(hcGetContour), nullptr);
    auto* tile = reinterpret_cast<TIEBitmap*>(document.Callback()(hcGetTile, 0, 0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile, document.Images()->Tile());
    EXPECT_EQ(tile->Width(), 4);
}

// Codes with no image behind them, out-of-range ones such as 99 and -1 among them, answer 0 even
// though a picture is loaded.
TEST_F(HostDocumentTest, CommandsWithoutAnImageAnswerNothing) {
    for (int32_t command : {0, 21, 22, 25, 8, 20, 99, -1}) {
        EXPECT_EQ(document.Answer(command, 0, 0), 0) << command;
    }
}

// Filling the source stands for a run's results. After the image is overwritten with another
// pattern, asking again copies the new image into the same source bitmap.
TEST_F(HostDocumentTest, TheSourceIsACopyOfTheCurrentImageWhenAskedFor) {
    TIEBitmap& source = *Ask(hcGetSource)->bitmap;
    EXPECT_TRUE(SamePixels(source, document.Images()->Image()));
    source.Fill(0x123456);  // a run leaves its results in the source
    CopyPixels(*PatternBitmap(5, 3, ie24RGB, 9), document.Images()->Image());
    Ask(hcGetSource);
    EXPECT_TRUE(SamePixels(source, document.Images()->Image()));
}

// The source stays a copy through whatever the module may do with the images: overwrite the
// source it was given, change the image inside a change, or have the host undo one.
TEST_F(HostDocumentTest, TheSourceFollowsEveryChangeOfTheImage) {
    // The rows run in order on one document, and each is followed by a fresh request for the
    // source. The undo row takes back the change made by the row before it.
    TIEBitmap& image = document.Images()->Image();
    TIEBitmap& source = *Ask(hcGetSource)->bitmap;
    const struct {
        const char* name;
        std::function<void()> change;
    } rows[] = {
        {"source overwritten", [&] { source.Fill(0x010203); }},
        {"image changed",
         [&] {
             document.Answer(hcBeginChange, 0, 0);
             image.Fill(0x445566);
             document.Answer(hcEndChange, 0, 0);
         }},
        {"change undone", [&] { document.Answer(hcUndo, 0, 0); }},
    };
    for (const auto& row : rows) {
        row.change();
        Ask(hcGetSource);
        EXPECT_TRUE(SamePixels(source, image)) << row.name;
    }
}

// A picture with an alpha channel: the records carry it as the engine's bridge would, and the
// source copies it too.
TEST(HostDocumentAlpha, RecordsAndSourceCarryTheAlphaChannel) {
    PictureFiles files;
    files.image = PatternBitmap(5, 3, ie24RGB, 1);
    // Writing through the image's AlphaChannel() gives the picture a gray-pattern alpha channel
    // before the set is built.
    CopyPixels(*PatternBitmap(5, 3, ie8g, 4), *files.image->AlphaChannel());
    HostDocument document;
    document.Replace(std::make_unique<ImageSet>(std::move(files)));
    const TIEBitmap& image = document.Images()->Image();
    for (int32_t command : {hcGetImage, hcGetSource}) {
        auto* record = reinterpret_cast<TIplBitmap*>(document.Answer(command, 0, 0));
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->bitmap->HasAlphaChannel()) << command;
        EXPECT_TRUE(SamePixels(*record->bitmap->AlphaChannel(), *image.AlphaChannelOrNull()));
        TIplBitmap* bridge = WrapBitmap(record->bitmap);
        EXPECT_EQ(record->alphaBits, bridge->alphaBits);
        EXPECT_EQ(record->alphaBitsOrigin, bridge->alphaBitsOrigin);
        ASSERT_NE(record->alphaHeader, nullptr);
        EXPECT_EQ(record->alphaHeader->nChannels, 1);
        EXPECT_EQ(record->alphaHeader->width, 5);
        EXPECT_EQ(record->alphaHeader->widthStep, bridge->alphaHeader->widthStep);
        EXPECT_EQ(record->alphaHeader->imageData, bridge->alphaHeader->imageData);
        FreeWrapper(bridge, false);
    }
    // Only the image and the source carry alpha. The intensity record's alphaHeader stays null.
    auto* intensity = reinterpret_cast<TIplBitmap*>(document.Answer(hcGetIntensity, 0, 0));
    EXPECT_EQ(intensity->alphaHeader, nullptr) << "the working gray images have none";
}

// imageChanged fires only at hcEndChange, not at hcBeginChange or during the edit. A single undo
// brings back the picture as it was before the change and fires it again.
TEST_F(HostDocumentTest, ChangeThenUndoRestoresTheImageAndSignalsBoth) {
    QSignalSpy changed(&document, &HostDocument::imageChanged);
    TIEBitmap& image = document.Images()->Image();
    // PatternBitmap with seed 1 rebuilds the set's starting image, so it serves as the
    // before-picture.
    const auto before = PatternBitmap(5, 3, ie24RGB, 1);
    document.Answer(hcBeginChange, 0, 0);
    image.Fill(0);
    EXPECT_EQ(changed.count(), 0);
    document.Answer(hcEndChange, 0, 0);
    EXPECT_EQ(changed.count(), 1);
    document.Answer(hcUndo, 0, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(SamePixels(image, *before));
    document.Answer(hcUndo, 0, 0);  // nothing left: no repaint
    EXPECT_EQ(changed.count(), 2);
}

// hcClosed emits toolWindowClosed only when its first argument equals kCloseCookie. A neighbouring
// value is ignored.
TEST_F(HostDocumentTest, ClosedWithTheHostsCookieOnly) {
    QSignalSpy closed(&document, &HostDocument::toolWindowClosed);
    document.Answer(hcClosed, HostDocument::kCloseCookie + 1, 0);
    EXPECT_EQ(closed.count(), 0);
    document.Answer(hcClosed, HostDocument::kCloseCookie, 0);
    EXPECT_EQ(closed.count(), 1);
}

// A change is begun and never ended before Replace. The old set comes back with its records still
// in place, the document hands out new records, and the history holds zero steps.
TEST_F(HostDocumentTest, ReplaceHandsBackTheOldPictureAndForgetsItsHistory) {
    document.Answer(hcBeginChange, 0, 0);
    TIplBitmap* oldRecord = Ask(hcGetImage);
    std::unique_ptr<ImageSet> old = document.Replace(SmallSet());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Record(hcGetImage), oldRecord) << "still valid for the module";
    EXPECT_NE(Ask(hcGetImage), oldRecord);
    EXPECT_EQ(document.History().Steps(), 0u);
}

// Without Replace the document holds no set, so every command from 0 to 25 answers 0 and Undo
// reports false.
TEST(HostDocumentEmpty, AnswersNullToEveryCommand) {
    HostDocument document;
    for (int32_t command = 0; command <= 25; ++command) {
        EXPECT_EQ(document.Answer(command, 0, 0), 0) << command;
    }
    EXPECT_FALSE(document.Undo());
}

// Which extra is built (the contour if true, else the mask), its size, and the message expected.
struct SizeRow {
    const char* name;
    bool contour;
    int width;
    int height;
    const char* message;
};

class ExtraOfAnotherSize : public testing::TestWithParam<SizeRow> {};

// The ImageSet constructor itself throws. An extra must match the picture's 5 x 3 in both width
// and height, as MaskWider (6 x 3) and ContourLower (5 x 2) show.
TEST_P(ExtraOfAnotherSize, IsRefusedNamingIt) {
    const SizeRow& row = GetParam();
    PictureFiles files;
    files.image = PatternBitmap(5, 3, ie24RGB, 1);
    (row.contour ? files.contour : files.mask) = PatternBitmap(row.width, row.height, ie8g, 2);
    try {
        ImageSet set(std::move(files));
        FAIL() << "accepted";
    } catch (const HostError& error) {
        EXPECT_EQ(error.Message().toStdString(), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtraOfAnotherSize,
                         testing::Values(SizeRow{"MaskWider", false, 6, 3,
                                                 "the mask is 6 x 3 but the picture is 5 x 3"},
                                         SizeRow{"ContourLower", true, 5, 2,
                                                 "the contour is 5 x 2 but the picture is 5 x 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
