/*
 * Builds and keeps one open picture's bitmaps, indexed by image command, with a record per bitmap.
 * The constructor checks the optional mask and contour against the image's size and creates empty
 * source, intensity and scratch bitmaps of that size. It then records every bitmap present and
 * fills the source from the image. sourceIsCopy_ lets RefreshSource skip the copy until
 * SourceMayDiffer clears it.
 */
#include "host/ImageSet.h"

#include <cstring>

#include "host/HostError.h"

namespace {

// A missing mask or contour passes unchecked.
void RequireSize(const TIEBitmap* extra, const TIEBitmap& image, const char* what) {
    if (extra == nullptr) return;
    if (extra->Width() != image.Width() || extra->Height() != image.Height()) {
        throw HostError(QString("the %1 is %2 x %3 but the picture is %4 x %5")
                            .arg(what)
                            .arg(extra->Width())
                            .arg(extra->Height())
                            .arg(image.Width())
                            .arg(image.Height()));
    }
}

void CopyBytes(const TIEBitmap& from, TIEBitmap& to) {
    // Copies the whole buffer, row padding included. Both bitmaps must share width, height and
    // format, which RefreshSource checks first.
    std::memcpy(to.Bits(), from.Bits(), static_cast<size_t>(from.RowLen()) * from.Height());
}

}  // namespace

ImageSet::ImageSet(PictureFiles files) : tile_(std::move(files.tile)) {
    TIEBitmap& image = *files.image;
    RequireSize(files.mask.get(), image, "mask");
    RequireSize(files.contour.get(), image, "contour");
    const int w = image.Width(), h = image.Height();
    bitmaps_[kSource] = std::make_unique<TIEBitmap>(w, h, ie24RGB);
    // A copy of the image, its transparency included.
    if (image.HasAlphaChannel()) bitmaps_[kSource]->AlphaChannel();
    bitmaps_[kIntensity] = std::make_unique<TIEBitmap>(w, h, ie8g);
    bitmaps_[kScratch] = std::make_unique<TIEBitmap>(w, h, ie8g);
    bitmaps_[kImage] = std::move(files.image);
    bitmaps_[kMask] = std::move(files.mask);
    bitmaps_[kContour] = std::move(files.contour);
    // Commands 1 to 6. An absent mask or contour leaves its record null, so Record answers null
    // for it.
    for (int command = kImage; command <= kContour; ++command) {
        if (bitmaps_[command] != nullptr) records_[command] = MakeImageRecord(*bitmaps_[command]);
    }
    RefreshSource();
}

TIplBitmap* ImageSet::Record(int32_t command) const {
    // Anything outside 1..6, such as 0 or the tile, has no record here.
    if (command < kImage || command > kContour) return nullptr;
    return records_[command].get();
}

void ImageSet::RefreshSource() {
    if (sourceIsCopy_) return;
    const TIEBitmap& image = Image();
    TIEBitmap& source = *bitmaps_[kSource];
    // The image keeps its geometry unless someone broke the contract; never copy across then.
    if (source.Width() != image.Width() || source.Height() != image.Height() ||
        image.PixelFormat() != ie24RGB || source.HasAlphaChannel() != image.HasAlphaChannel()) {
        return;
    }
    CopyBytes(image, source);
    if (image.HasAlphaChannel()) CopyBytes(*image.AlphaChannelOrNull(), *source.AlphaChannel());
    sourceIsCopy_ = true;
}
