// Picture files through the batch host as a user meets them: a picture with transparency keeps
// it through each effect and a PNG save, JPEG and BMP say once that they drop it, and a picture
// that cannot be opened gives one line of the host's own.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "EngineExpectation.h"
#include "HostRun.h"
#include "host/PictureFile.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"

namespace {

const QString kCoffee = QString(TESSELATOR_SAMPLES_DIR) + "/coffee.png";

// The coffee photograph with an alpha channel: fully transparent, half transparent and opaque
// bands, and a ramp.
QImage TransparentCoffee() {
    QImage image = QImage(kCoffee).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = x < 60 ? 0 : x < 120 ? 128 : x < 180 ? 255 : (x + y) % 256;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return image;
}

bool SameAlpha(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qAlpha(a.pixel(x, y)) != qAlpha(b.pixel(x, y))) return false;
        }
    }
    return true;
}

// Colour bytes alike, the alpha left out.
bool SameColour(const QImage& a, const QImage& b) {
    return SamePixels(*FromQImage(a.convertToFormat(QImage::Format_RGB32), ie24RGB),
                      *FromQImage(b.convertToFormat(QImage::Format_RGB32), ie24RGB));
}

class BatchPictures : public testing::Test {
protected:
    void SetUp() override {
        input = TransparentCoffee();
        ASSERT_TRUE(input.save(Path("in.png")));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QImage input;
};

enum class Colour { kUnchanged, kAsTheEngine, kChanged };

struct EffectRow {
    const char* name;
    QStringList steps;
    Colour colour;
};

const EffectRow kEffects[] = {
    {"GradientWithoutDisplacement",
     {"--set", "listMode=1", "--set", "comboLGradientType=Custom", "--set", "editLGradientAdd=0",
      "--run"},
     Colour::kUnchanged},
    {"Kernel", {"--run"}, Colour::kAsTheEngine},
    {"Gradient",
     {"--set", "listMode=1", "--set", "comboLGradientType=Soften image", "--run"},
     Colour::kChanged},
    {"GridSlice",
     {"--set", "listMode=2", "--set", "trackSliceRandomXY=0", "--run"},
     Colour::kChanged},
};

class BatchTransparency : public BatchPictures, public testing::WithParamInterface<EffectRow> {};

// The effects move colour only: the alpha channel comes out as it went in.
TEST_P(BatchTransparency, KeepsTheAlphaChannelThroughTheEffect) {
    const EffectRow& row = GetParam();
    const HostRun run =
        RunHost(QStringList{Path("in.png")} + row.steps + QStringList{"-o", Path("out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
    const QImage out(Path("out.png"));
    ASSERT_TRUE(out.hasAlphaChannel());
    EXPECT_TRUE(SameAlpha(out, input));
    switch (row.colour) {
    case Colour::kUnchanged: EXPECT_TRUE(SameColour(out, input)); break;
    case Colour::kAsTheEngine: {
        const auto colour = FromQImage(input, ie24RGB);
        const auto expected = ExpectedRemap(*colour, &SetKernelStartValues, 1);
        EXPECT_TRUE(SamePixels(*FromQImage(out, ie24RGB), *expected));
        break;
    }
    case Colour::kChanged: EXPECT_FALSE(SameColour(out, input)) << "no effect"; break;
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, BatchTransparency, testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchPictures, APictureWithoutAlphaGainsNone) {
    const HostRun run = RunHost({kCoffee, "--run", "-o", Path("out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QImage(Path("out.png")).hasAlphaChannel());
}

// JPEG and BMP have no alpha: the picture is laid over white, and the user hears so once.
TEST_F(BatchPictures, JpegAndBmpLayTheTransparencyOverWhiteAndSaySoOnce) {
    for (const char* type : {"BMP", "JPEG"}) {
        const QString out = Path(QString("out.") + (QString(type) == "BMP" ? "bmp" : "jpg"));
        const HostRun run = RunHost({Path("in.png"), "--run", "-o", out});
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_EQ(run.standardError,
                  QString("tesselator-host: %1: %2 keeps no transparency; transparent parts were "
                          "laid over white\n")
                      .arg(out, type));
        const QImage saved(out);
        EXPECT_FALSE(saved.hasAlphaChannel());
        EXPECT_EQ(saved.pixel(0, 0), qRgb(255, 255, 255)) << type << ": fully transparent";
    }
}

// A picture that cannot be opened: the host's one line, exit 1, nothing written.
TEST_F(BatchPictures, APictureThatCannotBeOpenedGivesOneLine) {
    QFile coffee(kCoffee);
    ASSERT_TRUE(coffee.open(QIODevice::ReadOnly));
    const QByteArray bytes = coffee.readAll();
    // The photograph's header claiming 100000 x 100000 pixels, its checksum made to match.
    QByteArray huge = bytes;
    huge.replace(16, 8, QByteArray("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    const struct {
        const char* file;
        QByteArray bytes;  // none for a folder
        const char* message;
    } rows[] = {
        {"cut.png", bytes.left(20000), "cannot be read (Unable to read image data)"},
        {"huge.png", huge, "100000 x 100000 pixels is more than the host opens (4096 MiB decoded)"},
        {"folder.png", QByteArray(), "is a folder, not a picture"},
    };
    for (const auto& row : rows) {
        const QString path = Path(row.file);
        if (row.bytes.isEmpty()) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(row.file));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.bytes);
        }
        const HostRun run = RunHost({path, "--run", "-o", Path("out.png")});
        EXPECT_EQ(run.exitCode, 1) << row.file;
        EXPECT_EQ(run.standardError, QString("tesselator-host: %1: %2\n").arg(path, row.message));
        EXPECT_FALSE(QFile::exists(Path("out.png"))) << row.file;
    }
}

}  // namespace
