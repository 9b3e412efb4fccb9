// Pictures in and out of files: PNG, JPEG and BMP. Every failure is a HostError naming the file,
// the one message the user sees of it: what the image libraries print themselves is held back.
#pragma once

#include <memory>

#include <QImage>
#include <QString>

#include "imaging/TIEBitmap.h"

// What a picture is opened with: the colour image (ie24RGB) and the optional extras (ie8g).
struct PictureFiles {
    std::unique_ptr<TIEBitmap> image;
    std::unique_ptr<TIEBitmap> mask;     // the image's size
    std::unique_ptr<TIEBitmap> contour;  // the image's size
    std::unique_ptr<TIEBitmap> tile;     // any size
};

// The files to open; empty paths for the extras that are not wanted.
struct PicturePaths {
    QString image;
    QString mask;
    QString contour;
    QString tile;
};

// Reads the picture and its extras; the sizes are checked where the set is built.
PictureFiles LoadPictureFiles(const PicturePaths& paths);

// The picture as the colour image the plug-in edits (ie24RGB): gray and palette pictures are
// expanded; a picture with alpha keeps it in the bitmap's alpha channel, its colour as stored.
std::unique_ptr<TIEBitmap> LoadColourPicture(const QString& path);
// The picture as an 8-bit gray image (ie8g), for masks, contours and tiles; a picture with
// alpha is laid over white first.
std::unique_ptr<TIEBitmap> LoadGrayPicture(const QString& path);

// The whole bitmap (ie24RGB or ie8g) as a QImage of its own; a colour bitmap with an alpha
// channel gives a 32-bit picture with straight alpha.
QImage ToQImage(const TIEBitmap& bitmap);
// A QImage into a new bitmap of the given format (ie24RGB, with the picture's alpha if it has
// any, or ie8g laid over white).
std::unique_ptr<TIEBitmap> FromQImage(const QImage& image, TIEPixelFormat format);

// Throws unless the path names a writable place for a picture of a known type (.png, .jpg,
// .jpeg, .bmp): checked before any work is done.
void CheckOutputPath(const QString& path);
// Writes an ie24RGB bitmap by the path's suffix, atomically: a temporary file renamed into
// place, so an existing file is left whole when writing fails. A PNG keeps the alpha channel;
// JPEG and BMP have none, so the picture is laid over white and the notice returned says so
// (empty otherwise), for the user to hear once.
QString SavePicture(const TIEBitmap& image, const QString& path);
