// The image records the host answers with: a library header laid over the bitmap's own
// bottom-up buffer, so the module reads and writes the host's pixels in place.
#pragma once

#include <memory>

#include "engine/IplBitmap.h"

class TIEBitmap;

struct ImageRecordDeleter {
    void operator()(TIplBitmap* record) const;
};
using ImageRecordPtr = std::unique_ptr<TIplBitmap, ImageRecordDeleter>;

// A record for an ie24RGB or ie8g bitmap without an alpha channel (the only kinds the host
// keeps); the bitmap must outlive the record and keep its size and format.
ImageRecordPtr MakeImageRecord(TIEBitmap& bitmap);
