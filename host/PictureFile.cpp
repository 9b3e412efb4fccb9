#include "host/PictureFile.h"

#include <cstring>

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include "host/HostError.h"
#include "host/PngWriter.h"

namespace {

constexpr int kAllocationLimitMiB = 4096;  // QImageReader refuses pictures above 256 MiB itself
constexpr int kJpegQuality = 90;

const char* const kFormats[] = {"png", "jpg", "jpeg", "bmp"};

bool KnownFormat(const QString& suffix) {
    for (const char* format : kFormats) {
        if (suffix.compare(QLatin1String(format), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QImage ReadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!QFileInfo(path).isFile()) throw HostError(QString("%1: no such file").arg(path));
    const QString format = QString::fromLatin1(reader.format());
    if (!reader.canRead()) {
        throw HostError(QString("%1: not a picture (%2)").arg(path, reader.errorString()));
    }
    if (!KnownFormat(format)) {
        throw HostError(QString("%1: %2 pictures are not supported (PNG, JPEG or BMP)")
                            .arg(path, format.toUpper()));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw HostError(QString("%1: cannot be read (%2)").arg(path, reader.errorString()));
    }
    return image;
}

// Lays a picture with alpha over white, so transparent parts don't show whatever colour they
// happen to hold.
QImage Flattened(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

}  // namespace

std::unique_ptr<TIEBitmap> FromQImage(const QImage& image, TIEPixelFormat format) {
    const bool colour = format == ie24RGB;
    const QImage rows =
        image.convertToFormat(colour ? QImage::Format_BGR888 : QImage::Format_Grayscale8);
    auto bitmap = std::make_unique<TIEBitmap>(rows.width(), rows.height(), format);
    const size_t rowBytes = static_cast<size_t>(rows.width()) * (colour ? 3 : 1);
    for (int y = 0; y < rows.height(); ++y) {
        std::memcpy(bitmap->ScanLine(y), rows.constScanLine(y), rowBytes);
    }
    return bitmap;
}

QImage ToQImage(const TIEBitmap& bitmap) {
    const bool colour = bitmap.PixelFormat() == ie24RGB;
    QImage image(bitmap.Width(), bitmap.Height(),
                 colour ? QImage::Format_BGR888 : QImage::Format_Grayscale8);
    const size_t rowBytes = static_cast<size_t>(bitmap.Width()) * (colour ? 3 : 1);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), rowBytes);
    }
    return image;
}

std::unique_ptr<TIEBitmap> LoadColourPicture(const QString& path) {
    return FromQImage(Flattened(ReadPicture(path)), ie24RGB);
}

std::unique_ptr<TIEBitmap> LoadGrayPicture(const QString& path) {
    return FromQImage(Flattened(ReadPicture(path)), ie8g);
}

PictureFiles LoadPictureFiles(const PicturePaths& paths) {
    PictureFiles files;
    files.image = LoadColourPicture(paths.image);
    if (!paths.mask.isEmpty()) files.mask = LoadGrayPicture(paths.mask);
    if (!paths.contour.isEmpty()) files.contour = LoadGrayPicture(paths.contour);
    if (!paths.tile.isEmpty()) files.tile = LoadGrayPicture(paths.tile);
    return files;
}

void CheckOutputPath(const QString& path) {
    const QFileInfo info(path);
    if (!KnownFormat(info.suffix())) {
        throw HostError(
            QString("%1: unknown picture type (use .png, .jpg, .jpeg or .bmp)").arg(path));
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) throw HostError(QString("%1: no folder %2").arg(path, folder.filePath()));
    if (!folder.isWritable()) {
        throw HostError(QString("%1: folder %2 is not writable").arg(path, folder.filePath()));
    }
    if (info.isDir()) throw HostError(QString("%1: is a folder").arg(path));
}

void SavePicture(const TIEBitmap& image, const QString& path) {
    CheckOutputPath(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw HostError(QString("%1: cannot be written (%2)").arg(path, file.errorString()));
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == "png") {
        written = WritePng(image, file);
    } else {
        QImageWriter writer(&file, suffix.toLatin1());
        writer.setQuality(kJpegQuality);
        written = writer.write(ToQImage(image));
    }
    if (!written || !file.commit()) {
        file.cancelWriting();
        throw HostError(QString("%1: cannot be written (%2)").arg(path, file.errorString()));
    }
}
