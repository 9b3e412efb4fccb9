/*
 * Reads and writes picture files and converts between QImage and TIEBitmap. Reading checks the
 * path, the detected format and the decoded size before decoding, with the libraries' own messages
 * silenced, and then turns the result into a colour or gray bitmap. Saving checks the path first
 * and writes through a QSaveFile: PNG goes through WritePng and other formats are flattened and
 * handed to QImageWriter. The conversions work row by row on several cores through ParallelBands.
 */
#include "host/PictureFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include "host/HostError.h"
#include "host/PngWriter.h"
#include "parallel/ParallelBands.h"

namespace {

// Passed to QImageReader::setAllocationLimit, which takes MiB.
constexpr int kAllocationLimitMiB = 4096;  // QImageReader refuses pictures above 256 MiB itself
constexpr int kJpegQuality = 90;
constexpr int kRowsPerBand = 64;

const char* const kFormats[] = {"png", "jpg", "jpeg", "bmp"};

bool KnownFormat(const QString& suffix) {
    for (const char* format : kFormats) {
        // The match ignores case, so "PNG" and "Jpg" pass.
        if (suffix.compare(QLatin1String(format), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Holds back what the image libraries print themselves while a file is read or written:
// Qt's image I/O notes through its message handler, and what libpng's and the JPEG library's
// default handlers write straight to the standard error. The host reports a failure in one
// line of its own.
class QuietImageLibraries {
public:
    // Pending stderr output is flushed before the redirect, so it still reaches the real stream.
    QuietImageLibraries() : previous_(qInstallMessageHandler(&Drop)) {
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without /dev/null only Qt's messages are dropped.
        if (nowhere < 0) return;
        savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        // If the duplicate fails, stderr stays where it was and nothing has to be restored later.
        if (savedStderr_ >= 0) ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    ~QuietImageLibraries() {
        // Flushing first sends what the libraries buffered to /dev/null before the real stderr
        // comes back.
        std::fflush(stderr);
        if (savedStderr_ >= 0) {
            ::dup2(savedStderr_, STDERR_FILENO);
            ::close(savedStderr_);
        }
        qInstallMessageHandler(previous_);
    }
    QuietImageLibraries(const QuietImageLibraries&) = delete;
    QuietImageLibraries& operator=(const QuietImageLibraries&) = delete;

private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
    int savedStderr_ = -1;
};

// Refused before decoding, with the size the header claims: Qt's own refusal says no more
// than that the data could not be read.
void RequireDecodableSize(const QString& path, const QSize& size) {
    // 64-bit arithmetic keeps large sizes from overflowing int. Example: 40000 x 30000 gives 4 800
    // 000 000 bytes, above 4096 << 20 = 4 294 967 296, so it is refused. 20000 x 20000, at 1 600
    // 000 000 bytes, passes.
    const qint64 bytes = qint64{4} * size.width() * size.height();  // 32 bits a pixel decoded
    if (bytes > qint64{kAllocationLimitMiB} << 20) {
        throw HostError(QString("%1: %2 x %3 pixels is more than the host opens (%4 MiB decoded)")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(kAllocationLimitMiB));
    }
}

QImage ReadPicture(const QString& path) {
    const QFileInfo info(path);
    // Checked before isFile so that a folder gets its own message.
    if (info.isDir()) throw HostError(QString("%1: is a folder, not a picture").arg(path));
    if (!info.isFile()) throw HostError(QString("%1: no such file").arg(path));
    const QuietImageLibraries quiet;
    QImageReader reader(path);
    reader.setAllocationLimit(kAllocationLimitMiB);
    const QString format = QString::fromLatin1(reader.format());
    if (!reader.canRead()) {
        throw HostError(QString("%1: not a picture (%2)").arg(path, reader.errorString()));
    }
    // Goes by the format the reader reports for the file, not by the file's suffix.
    if (!KnownFormat(format)) {
        throw HostError(QString("%1: %2 pictures are not supported (PNG, JPEG or BMP)")
                            .arg(path, format.toUpper()));
    }
    RequireDecodableSize(path, reader.size());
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
    // Where alpha was, the flattened image keeps only the colour blended over white.
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// Runs body(row) for every row of a picture, in bands on every core.
template <class Body>
void ForEachRow(int height, Body&& body) {
    // Rows run concurrently, so body may write only to its own row.
    parallel::ParallelBands(height, kRowsPerBand, [&](int begin, int end) {
        for (int row = begin; row < end; ++row) body(row);
    });
}

// The picture's colour as B, G, R and, when it has alpha, its straight (not premultiplied)
// alpha into the bitmap's alpha channel, straight from 32-bit pixels with no copy between.
std::unique_ptr<TIEBitmap> ColourBitmap(const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    // ARGB32 is the non-premultiplied format, which is why the alpha written below is straight.
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage pixels = image.format() == wanted ? image : image.convertToFormat(wanted);
    auto bitmap = std::make_unique<TIEBitmap>(pixels.width(), pixels.height(), ie24RGB);
    TIEBitmap* alphaChannel = alpha ? bitmap->AlphaChannel() : nullptr;
    const int width = pixels.width();
    ForEachRow(pixels.height(), [&](int row) {
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
        uint8_t* bgr = bitmap->ScanLine(row);
        for (int x = 0; x < width; ++x) {
            bgr[3 * x] = static_cast<uint8_t>(qBlue(in[x]));
            bgr[3 * x + 1] = static_cast<uint8_t>(qGreen(in[x]));
            bgr[3 * x + 2] = static_cast<uint8_t>(qRed(in[x]));
        }
        // Ends only this row's lambda; pictures without alpha write no alpha row.
        if (alphaChannel == nullptr) return;
        uint8_t* a = alphaChannel->ScanLine(row);
        for (int x = 0; x < width; ++x) a[x] = static_cast<uint8_t>(qAlpha(in[x]));
    });
    return bitmap;
}

std::unique_ptr<TIEBitmap> GrayBitmap(const QImage& image) {
    // Transparent parts of a mask, contour or tile read as white, 255, after flattening.
    const QImage rows = Flattened(image).convertToFormat(QImage::Format_Grayscale8);
    auto bitmap = std::make_unique<TIEBitmap>(rows.width(), rows.height(), ie8g);
    ForEachRow(rows.height(), [&](int row) {
        // Row by row, because QImage pads its rows and the bitmap's layout may differ.
        std::memcpy(bitmap->ScanLine(row), rows.constScanLine(row),
                    static_cast<size_t>(rows.width()));
    });
    return bitmap;
}

// The colour with the alpha channel, straight, as PNG keeps it.
QImage WithAlpha(const TIEBitmap& bitmap) {
    // Only reached when the bitmap has an alpha channel; ToQImage checks that.
    const TIEBitmap& alpha = *bitmap.AlphaChannelOrNull();
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    const int width = bitmap.Width();
    ForEachRow(bitmap.Height(), [&](int row) {
        const uint8_t* bgr = bitmap.ScanLine(row);
        const uint8_t* a = alpha.ScanLine(row);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < width; ++x) {
            // qRgba takes red, green, blue, alpha, so the B, G, R bytes are read back to front.
            out[x] = qRgba(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x], a[x]);
        }
    });
    return image;
}

}  // namespace

std::unique_ptr<TIEBitmap> FromQImage(const QImage& image, TIEPixelFormat format) {
    // Any format other than ie24RGB yields a gray bitmap.
    return format == ie24RGB ? ColourBitmap(image) : GrayBitmap(image);
}

QImage ToQImage(const TIEBitmap& bitmap) {
    const bool colour = bitmap.PixelFormat() == ie24RGB;
    if (colour && bitmap.HasAlphaChannel()) return WithAlpha(bitmap);
    QImage image(bitmap.Width(), bitmap.Height(),
                 colour ? QImage::Format_BGR888 : QImage::Format_Grayscale8);
    // Only the pixel bytes are copied, never either side's row padding.
    const size_t rowBytes = static_cast<size_t>(bitmap.Width()) * (colour ? 3 : 1);
    ForEachRow(bitmap.Height(),
               [&](int row) { std::memcpy(image.scanLine(row), bitmap.ScanLine(row), rowBytes); });
    return image;
}

std::unique_ptr<TIEBitmap> LoadColourPicture(const QString& path) {
    return ColourBitmap(ReadPicture(path));
}

std::unique_ptr<TIEBitmap> LoadGrayPicture(const QString& path) {
    return GrayBitmap(ReadPicture(path));
}

// The image is required; an empty path skips a mask, contour or tile. The first file that fails
// throws, and nothing loaded before it is kept.
PictureFiles LoadPictureFiles(const PicturePaths& paths) {
    PictureFiles files;
    files.image = LoadColourPicture(paths.image);
    if (!paths.mask.isEmpty()) files.mask = LoadGrayPicture(paths.mask);
    if (!paths.contour.isEmpty()) files.contour = LoadGrayPicture(paths.contour);
    if (!paths.tile.isEmpty()) files.tile = LoadGrayPicture(paths.tile);
    return files;
}

// The suffix is checked first, then the folder, and only last whether the path itself is a folder.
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

QString SavePicture(const TIEBitmap& image, const QString& path) {
    CheckOutputPath(path);
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves an
    // existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw HostError(QString("%1: cannot be written (%2)").arg(path, file.errorString()));
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool png = suffix == "png";
    bool written = false;
    if (png) {
        written = WritePng(image, file);
    } else {
        const QuietImageLibraries quiet;
        QImageWriter writer(&file, suffix.toLatin1());
        // Matters for JPEG.
        writer.setQuality(kJpegQuality);
        // JPEG and BMP hold no alpha, so the picture is laid over white first.
        written = writer.write(Flattened(ToQImage(image)));
    }
    // cancelWriting discards the unfinished file, and the error names the path.
    if (!written || !file.commit()) {
        file.cancelWriting();
        throw HostError(QString("%1: cannot be written (%2)").arg(path, file.errorString()));
    }
    // An empty notice tells the caller the file holds the whole picture; MainWindow then clears
    // its modified flag.
    if (png || !image.HasAlphaChannel()) return QString();
    return QString("%1: %2 keeps no transparency; transparent parts were laid over white")
        .arg(path, suffix == "bmp" ? "BMP" : "JPEG");
}
