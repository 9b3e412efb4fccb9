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

// A record for an ie24RGB or ie8g bitmap (the only kinds the host keeps); a colour bitmap's
// alpha channel gets its own gray header. The bitmap must outlive the record and keep its
// size, format and alpha channel.
ImageRecordPtr MakeImageRecord(TIEBitmap& bitmap);
