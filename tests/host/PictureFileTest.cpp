#include "host/PictureFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "host/HostError.h"
#include "support/Pictures.h"

namespace {

class PictureFileTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    void WriteBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The message of the HostError that `action` throws, or "(none)".
    template <class Action>
    static std::string MessageOf(Action action) {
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
    EXPECT_TRUE(SamePixels(*FromQImage(back, ie24RGB), *picture));
}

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

struct ConversionRow {
    const char* name;
    QImage::Format format;
    QRgb stored;    // written into the file's one pixel
    TColor loaded;  // the colour image's pixel
};

class PictureConversion : public PictureFileTest,
                          public testing::WithParamInterface<ConversionRow> {};

TEST_P(PictureConversion, GivesTheColourAndGrayImages) {
    const ConversionRow& row = GetParam();
    QImage one(1, 1, row.format);
    if (row.format == QImage::Format_Indexed8) {
        one.setColorTable({row.stored});
        one.setPixel(0, 0, 0);
    } else {
        one.setPixel(0, 0, row.stored);
    }
    ASSERT_TRUE(one.save(Path("one.png")));
    const auto colour = LoadColourPicture(Path("one.png"));
    ASSERT_EQ(colour->PixelFormat(), ie24RGB);
    EXPECT_EQ(colour->PixelColor(0, 0), row.loaded);
    const auto gray = LoadGrayPicture(Path("one.png"));
    ASSERT_EQ(gray->PixelFormat(), ie8g);
    // The gray weights are Qt's; a neutral colour keeps its level, any other lies between its
    // channels.
    const uint8_t level = *gray->ScanLine(0);
    const uint8_t r = GetRValue(row.loaded), g = GetGValue(row.loaded), b = GetBValue(row.loaded);
    EXPECT_GE(level, std::min({r, g, b}));
    EXPECT_LE(level, std::max({r, g, b}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PictureConversion,
    testing::Values(
        ConversionRow{"Colour", QImage::Format_RGB888, qRgb(10, 20, 30), RGB(10, 20, 30)},
        ConversionRow{"Gray", QImage::Format_Grayscale8, qRgb(77, 77, 77), RGB(77, 77, 77)},
        ConversionRow{"Palette", QImage::Format_Indexed8, qRgb(200, 0, 100), RGB(200, 0, 100)},
        ConversionRow{"TransparentOverWhite", QImage::Format_ARGB32, qRgba(0, 0, 0, 0),
                      RGB(255, 255, 255)},
        ConversionRow{"HalfTransparentRedOverWhite", QImage::Format_ARGB32, qRgba(255, 0, 0, 128),
                      RGB(255, 127, 127)},
        ConversionRow{"OpaqueAlphaKeepsColour", QImage::Format_ARGB32, qRgba(1, 2, 3, 255),
                      RGB(1, 2, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFileTest, UnreadableInputsNameTheFile) {
    WriteBytes("text.png", "not a picture at all");
    WriteBytes("empty.bmp", "");
    QImage(4, 4, QImage::Format_RGB888).save(Path("photo.ppm"));
    const struct {
        QString file;
        std::string message;
    } rows[] = {
        {Path("missing.png"), (Path("missing.png") + ": no such file").toStdString()},
        {Path("text.png"), (Path("text.png") + ": not a picture").toStdString()},
        {Path("empty.bmp"), (Path("empty.bmp") + ": not a picture").toStdString()},
        {Path("photo.ppm"),
         (Path("photo.ppm") + ": PPM pictures are not supported (PNG, JPEG or BMP)").toStdString()},
    };
    for (const auto& row : rows) {
        const std::string message = MessageOf([&] { LoadColourPicture(row.file); });
        EXPECT_EQ(message.substr(0, row.message.size()), row.message);
    }
}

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
        EXPECT_EQ(MessageOf([&] { CheckOutputPath(row.path); }), row.message);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    EXPECT_EQ(MessageOf([&] { CheckOutputPath(Path("folder.png")); }),
              (Path("folder.png") + ": is a folder").toStdString());
}

// A failing write leaves the earlier file whole and no temporary file behind.
TEST_F(PictureFileTest, FailedSaveLeavesTheExistingFileUntouched) {
    WriteBytes("out.png", "earlier contents");
    const auto gray = PatternBitmap(4, 4, ie8g, 1);  // the PNG writer takes colour images only
    EXPECT_NE(MessageOf([&] { SavePicture(*gray, Path("out.png")); }), "(none)");
    QFile file(Path("out.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.png"});
}

}  // namespace
