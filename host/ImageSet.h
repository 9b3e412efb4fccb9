// One open picture as the host keeps it: the current colour image (with the picture's alpha
// channel, if it has one), its source copy, the intensity and scratch images, and the optional
// mask, contour and background tile, with the records that answer the image commands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/ImageRecord.h"
#include "host/PictureFile.h"
#include "imaging/TIEBitmap.h"

class ImageSet {
public:
    // Throws HostError when the mask or contour is not the image's size.
    explicit ImageSet(PictureFiles files);
    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;

    TIEBitmap& Image() const { return *bitmaps_[kImage]; }
    // The record of an image command 1..6, or null where the host has no such image.
    TIplBitmap* Record(int32_t command) const;
    TIEBitmap* Tile() const { return tile_.get(); }
    // Makes the source copy equal to the current image again (the module overwrites it);
    // copies nothing while it still is.
    void RefreshSource();
    // The source may differ from the current image from now on: the module holds the source's
    // record, or the image is about to change.
    void SourceMayDiffer() { sourceIsCopy_ = false; }

private:
    static constexpr int kImage = 1, kSource = 2, kIntensity = 3, kScratch = 4, kMask = 5,
                         kContour = 6;
    std::array<std::unique_ptr<TIEBitmap>, 7> bitmaps_{};  // by command; 0 unused
    std::array<ImageRecordPtr, 7> records_{};
    std::unique_ptr<TIEBitmap> tile_;
    bool sourceIsCopy_ = false;
};
