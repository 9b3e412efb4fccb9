/*
 * Tests loading and saving pictures through the host's picture-file functions, each test in its
 * own temporary folder. Saved PNGs are read back with Qt's reader across several sizes, and BMP
 * and JPEG saves are checked too. One-pixel files in several formats are loaded as colour, alpha
 * and gray images, then written out again as PNG and BMP. Unreadable inputs and unwritable outputs
 * must raise a HostError whose message names the file, and a failed save must leave the earlier
 * file as it was.
 */
#include "host/PictureFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <zlib.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "host/HostError.h"
#include "support/Pictures.h"

namespace {

// A PNG whose header claims 100000 x 100000 pixels, with a token of data.
QByteArray HugePngHeader() {
    // Builds one chunk: the data's length as a big-endian 32-bit number, then the type and data,
    // then a CRC-32 computed over the type and data only.
    auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray body = QByteArray(type, 4) + data;
        const auto* bytes = reinterpret_cast<const Bytef*>(body.constData());
        const uint32_t crc = crc32(0, bytes, static_cast<uInt>(body.size()));
        QByteArray out;
        QDataStream(&out, QIODevice::WriteOnly) << static_cast<uint32_t>(data.size());
        out += body;
        // Append mode places the CRC after the length and body already in the array.
        QDataStream tail(&out, QIODevice::Append);
        tail << crc;
        return out;
    };
    QByteArray header;
    // Width and height, each written as a big-endian 32-bit value of 100000.
    QDataStream(&header, QIODevice::WriteOnly) << uint32_t{100000} << uint32_t{100000};
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    // The CRCs are real, so the test expects the file to be refused for its claimed size rather
    // than for a bad checksum.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11)) +
           chunk("IEND", QByteArray());
}

// QTemporaryDir removes its folder with the fixture, so each test starts with an empty folder and
// Path names files inside it.
class PictureFileTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The message of the HostError that `action` throws, or "(none)".
    template <class Action>
    static std::string MessageOf(Action action) {
        // Only HostError is caught; any other exception passes up and errors the test.
        try {
            action();
        } catch (const HostError& error) {
            return error.Message().toStdString();
        }
        return "(none)";
    }

    QTemporaryDir dir;
};

struct SizeRow {
    const char* name;
    int width;
    int height;
};

class PngRoundTrip : public PictureFileTest, public testing::WithParamInterface<SizeRow> {};

// Qt's reader (libpng: chunk CRCs, the zlib stream and its Adler-32) reads back every pixel.
TEST_P(PngRoundTrip, ReadsBackEveryPixel) {
    const SizeRow& row = GetParam();
    const auto picture = PatternBitmap(row.width, row.height, ie24RGB, 7);
    SavePicture(*picture, Path("out.png"));
    QImageReader reader(Path("out.png"));
    EXPECT_EQ(reader.format(), "png");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    // Converting Qt's image to ie24RGB lets SamePixels compare it with the 24-bit original.
    EXPECT_TRUE(SamePixels(*FromQImage(back, ie24RGB), *picture));
}

// The last row is 400000 x 2, whose single row holds 400000 * 3 = 1200000 bytes of colour.
INSTANTIATE_TEST_SUITE_P(Rows, PngRoundTrip,
                         testing::Values(SizeRow{"OnePixel", 1, 1}, SizeRow{"OddWidth", 5, 3},
                                         SizeRow{"ManyBands", 700, 1500},
                                         SizeRow{"RowLargerThanABand", 400000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFileTest, BmpRoundTripIsExactAndJpegKeepsTheSize) {
    const auto picture = PatternBitmap(33, 17, ie24RGB, 3);
    SavePicture(*picture, Path("out.bmp"));
    EXPECT_TRUE(SamePixels(*LoadColourPicture(Path("out.bmp")), *picture));
    SavePicture(*picture, Path("out.JPG"));
    const auto jpeg = LoadColourPicture(Path("out.JPG"));
    EXPECT_EQ(jpeg->Width(), 33);
    EXPECT_EQ(jpeg->Height(), 17);
}

// Alpha levels run from 0 to 255, so -1 cannot clash with a real one.
constexpr int kNoAlpha = -1;

struct ConversionRow {
    const char* name;
    QImage::Format format;
    QRgb stored;    // written into the file's one pixel
    TColor loaded;  // the colour image's pixel
    int alpha;      // its alpha channel's, or kNoAlpha for none
    TColor flat;    // the picture laid over white
};

class PictureConversion : public PictureFileTest,
                          public testing::WithParamInterface<ConversionRow> {
protected:
    // An indexed image stores colours in a table, and setPixel takes an index into it, so the
    // colour goes into a one-entry table and the pixel gets index 0.
    void SetUp() override {
        const ConversionRow& row = GetParam();
        QImage one(1, 1, row.format);
        if (row.format == QImage::Format_Indexed8) {
            one.setColorTable({row.stored});
            one.setPixel(0, 0, 0);
        } else {
            one.setPixel(0, 0, row.stored);
        }
        ASSERT_TRUE(one.save(Path("one.png")));
    }
};

TEST_P(PictureConversion, GivesTheColourAndGrayImages) {
    const ConversionRow& row = GetParam();
    const auto colour = LoadColourPicture(Path("one.png"));
    // The colour load always gives ie24RGB; any alpha comes as a separate ie8g image.
    ASSERT_EQ(colour->PixelFormat(), ie24RGB);
    EXPECT_EQ(colour->PixelColor(0, 0), row.loaded);
    const TIEBitmap* alpha = colour->AlphaChannelOrNull();
    if (row.alpha == kNoAlpha) {
        EXPECT_EQ(alpha, nullptr) << "a picture without alpha gains none";
    } else {
        ASSERT_NE(alpha, nullptr);
        ASSERT_EQ(alpha->PixelFormat(), ie8g);
        EXPECT_EQ(*alpha->ScanLine(0), row.alpha);
    }
    const auto gray = LoadGrayPicture(Path("one.png"));
    ASSERT_EQ(gray->PixelFormat(), ie8g);
    EXPECT_FALSE(gray->HasAlphaChannel());
    // The gray weights are Qt's; a neutral colour keeps its level, any other lies between its
    // channels. Transparent parts are laid over white first.
    const uint8_t level = *gray->ScanLine(0);
    // For the half-transparent red row, flat is (255, 127, 127), so the level must lie between 127
    // and 255; the fully transparent row is flat white, so its level must be exactly 255.
    const uint8_t r = GetRValue(row.flat), g = GetGValue(row.flat), b = GetBValue(row.flat);
    EXPECT_GE(level, std::min({r, g, b}));
    EXPECT_LE(level, std::max({r, g, b}));
}

// A PNG keeps the alpha channel as it was read; BMP, which has none, gets the picture laid
// over white, and the notice says so.
TEST_P(PictureConversion, PngKeepsTheAlphaAndBmpLaysItOverWhite) {
    const ConversionRow& row = GetParam();
    const auto colour = LoadColourPicture(Path("one.png"));
    // An empty notice means the PNG save lost nothing.
    EXPECT_EQ(SavePicture(*colour, Path("out.png")), "");
    const auto png = LoadColourPicture(Path("out.png"));
    EXPECT_EQ(png->PixelColor(0, 0), row.loaded);
    EXPECT_EQ(png->HasAlphaChannel(), row.alpha != kNoAlpha);
    if (png->HasAlphaChannel()) {
        EXPECT_EQ(*png->AlphaChannel()->ScanLine(0), row.alpha);
    }

    const QString notice = SavePicture(*colour, Path("out.bmp"));
    // The notice appears whenever the source had alpha, even the fully opaque row with alpha 255,
    // where the flattened colour is unchanged.
    EXPECT_EQ(notice.isEmpty(), row.alpha == kNoAlpha) << notice.toStdString();
    const auto bmp = LoadColourPicture(Path("out.bmp"));
    EXPECT_FALSE(bmp->HasAlphaChannel());
    EXPECT_EQ(bmp->PixelColor(0, 0), row.flat);
}

// Over white, each channel becomes c * a / 255 plus 255 * (255 - a) / 255; for red at alpha 128
// that gives 255 for red and 127 for green and blue.
INSTANTIATE_TEST_SUITE_P(
    Rows, PictureConversion,
    testing::Values(ConversionRow{"Colour", QImage::Format_RGB888, qRgb(10, 20, 30),
                                  RGB(10, 20, 30), kNoAlpha, RGB(10, 20, 30)},
                    ConversionRow{"Gray", QImage::Format_Grayscale8, qRgb(77, 77, 77),
                                  RGB(77, 77, 77), kNoAlpha, RGB(77, 77, 77)},
                    ConversionRow{"Palette", QImage::Format_Indexed8, qRgb(200, 0, 100),
                                  RGB(200, 0, 100), kNoAlpha, RGB(200, 0, 100)},
                    ConversionRow{"TransparentOverWhite", QImage::Format_ARGB32, qRgba(0, 0, 0, 0),
                                  RGB(0, 0, 0), 0, RGB(255, 255, 255)},
                    ConversionRow{"HalfTransparentRedOverWhite", QImage::Format_ARGB32,
                                  qRgba(255, 0, 0, 128), RGB(255, 0, 0), 128, RGB(255, 127, 127)},
                    ConversionRow{"OpaqueAlphaKeepsColour", QImage::Format_ARGB32,
                                  qRgba(1, 2, 3, 255), RGB(1, 2, 3), 255, RGB(1, 2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFileTest, UnreadableInputsNameTheFile) {
    WriteBytes("text.png", "not a picture at all");
    WriteBytes("empty.bmp", "");
    // A real picture in a format the host does not take, so the message must name the supported
    // types rather than say "not a picture".
    QImage(4, 4, QImage::Format_RGB888).save(Path("photo.ppm"));
    QFile coffee(QString(TESSELATOR_SAMPLES_DIR) + "/coffee.png");
    ASSERT_TRUE(coffee.open(QIODevice::ReadOnly));
    // The first 20000 bytes of the sample give a PNG that starts well but ends early.
    WriteBytes("cut.png", coffee.read(20000));
    WriteBytes("huge.png", HugePngHeader());
    // A folder with a picture suffix, so the suffix alone cannot let it through.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    const struct {
        QString file;
        std::string message;
    } rows[] = {
        {Path("missing.png"), (Path("missing.png") + ": no such file").toStdString()},
        {Path("folder.png"), (Path("folder.png") + ": is a folder, not a picture").toStdString()},
        {Path("cut.png"), (Path("cut.png") + ": cannot be read").toStdString()},
        {Path("huge.png"),
         (Path("huge.png") +
          ": 100000 x 100000 pixels is more than the host opens (4096 MiB decoded)")
             .toStdString()},
        {Path("text.png"), (Path("text.png") + ": not a picture").toStdString()},
        {Path("empty.bmp"), (Path("empty.bmp") + ": not a picture").toStdString()},
        {Path("photo.ppm"),
         (Path("photo.ppm") + ": PPM pictures are not supported (PNG, JPEG or BMP)").toStdString()},
    };
    for (const auto& row : rows) {
        const std::string message = MessageOf([&] { LoadColourPicture(row.file); });
        // Only the prefix is compared, so the loader may add detail after it; a shorter message
        // fails, since substr then returns all of it.
        EXPECT_EQ(message.substr(0, row.message.size()), row.message);
    }
}

// The check runs on the path alone, before any picture exists.
TEST_F(PictureFileTest, UnwritableOutputsAreRefusedBeforeAnyWork) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const struct {
        QString path;
        std::string message;
    } rows[] = {
        {Path("out.gif"),
         (Path("out.gif") + ": unknown picture type (use .png, .jpg, .jpeg or .bmp)")
             .toStdString()},
        {Path("none/out.png"),
         (Path("none/out.png") + ": no folder " + Path("none")).toStdString()},
        {Path("sub.png"), "(none)"},
    };
    for (const auto& row : rows) {
        // A free name such as sub.png must pass, even beside a folder named sub.
        EXPECT_EQ(MessageOf([&] { CheckOutputPath(row.path); }), row.message);
    }
    // Created after the loop; a folder carrying a picture suffix must be refused as an output.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    EXPECT_EQ(MessageOf([&] { CheckOutputPath(Path("folder.png")); }),
              (Path("folder.png") + ": is a folder").toStdString());
}

// A failing write leaves the earlier file whole and no temporary file behind.
TEST_F(PictureFileTest, FailedSaveLeavesTheExistingFileUntouched) {
    WriteBytes("out.png", "earlier contents");
    const auto gray = PatternBitmap(4, 4, ie8g, 1);  // the PNG writer takes colour images only
    // The save must throw; any message will do.
    EXPECT_NE(MessageOf([&] { SavePicture(*gray, Path("out.png")); }), "(none)");
    QFile file(Path("out.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier contents"));
    // Only out.png remains, so no temporary file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.png"});
}

}  // namespace
