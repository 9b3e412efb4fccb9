// A PNG writer for the host's colour images, built for speed on large photographs: the rows
// are filtered ("Up") and deflated at a fast level in bands on every core, and the bands join
// into one zlib stream (each ends on a byte boundary; the Adler-32 sums are combined).
#pragma once

class QIODevice;
class TIEBitmap;

// Writes an ie24RGB bitmap as an 8-bit RGB PNG, or RGBA when it has an alpha channel (of its
// size). False when the device refuses a write.
bool WritePng(const TIEBitmap& image, QIODevice& device);
