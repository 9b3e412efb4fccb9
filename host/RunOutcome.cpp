/*
 * Reads the tool window's controls through toolwindow::Find to explain what a run did, and turns
 * each problem it sees into a HostError. kSourceImages is indexed by the intensity combo's item
 * index, so its order must match the combo's items. Each of its entries ties an item to the option
 * and the PicturePaths member that supply that image. IntensitySource reads that index, or -1 when
 * the combo is hidden or absent. RequireSourceKept and RequireExtrasUsed then interpret such
 * indices.
 */
#include "host/RunOutcome.h"

#include <iterator>

#include <QComboBox>
#include <QSpinBox>

#include "host/ControlSetter.h"
#include "host/HostError.h"
#include "imaging/TIEBitmap.h"

namespace runoutcome {
namespace {

const char* const kSourceCombo = "comboC1InputImage";

// By the source's item index: the host's image behind it, the option that gives it and its
// item.
struct SourceImage {
    const char* image;
    const char* option;
    QString PicturePaths::*path;
    const char* item;
};
// Entry 0 has no option and no path, so it is never reported as an unused extra and gets its own
// message when abandoned.
const SourceImage kSourceImages[] = {
    {"input image", nullptr, nullptr, "Input image"},
    {"background tile", "--tile", &PicturePaths::tile, "Background tile"},
    {"mask", "--mask", &PicturePaths::mask, "Mask"},
    {"contour", "--contour", &PicturePaths::contour, "Contour"}};

// A tile count of the grid slice mode, where that mode is shown.
struct TileCount {
    const char* control;
    const char* side;
    int (TIEBitmap::*pixels)() const;
};
// Pointers to members let one loop test both sides against Width and Height.
const TileCount kTileCounts[] = {
    {"editSliceTilesX", "across", &TIEBitmap::Width},
    {"editSliceTilesY", "down", &TIEBitmap::Height},
};

// The reason the host can give from its own knowledge: a side with more tiles than pixels.
QString TileReason(const TIEBitmap& picture) {
    for (const TileCount& count : kTileCounts) {
        const auto* spin = qobject_cast<QSpinBox*>(toolwindow::Find(count.control));
        // Counts on a hidden or absent spin box cannot explain the refusal, so they are skipped.
        if (spin == nullptr || !spin->isVisibleTo(spin->window())) continue;
        const int pixels = (picture.*count.pixels)();
        // Example: 500 across on a 400-pixel-wide picture gives ": editSliceTilesX=500 asks for
        // more tiles than the picture's 400 pixels across".
        if (spin->value() > pixels) {
            return QString(": %1=%2 asks for more tiles than the picture's %3 pixels %4")
                .arg(count.control)
                .arg(spin->value())
                .arg(pixels)
                .arg(count.side);
        }
    }
    // An empty reason leaves the refusal message ending at "unchanged".
    return {};
}

}  // namespace

int IntensitySource() {
    const auto* combo = qobject_cast<QComboBox*>(toolwindow::Find(kSourceCombo));
    // Visibility is tested relative to the window, so the answer holds even while the window
    // itself is hidden.
    return combo != nullptr && combo->isVisibleTo(combo->window()) ? combo->currentIndex() : -1;
}

void RequireChange(int changesAnnounced, const TIEBitmap& picture, const QString& option) {
    if (changesAnnounced > 0) return;
    throw HostError(QString("%1: the plug-in refused to run and left the picture unchanged%2")
                        .arg(option, TileReason(picture)));
}

void RequireSourceKept(int before, int after, const QString& choice) {
    // Nothing is thrown when the source is unchanged or when the earlier index is -1 or beyond the
    // table.
    if (before == after || before < 0 || before >= static_cast<int>(std::size(kSourceImages))) {
        return;
    }
    const SourceImage& chosen = kSourceImages[before];
    const QString missing =
        chosen.option != nullptr
            ? QString("there is no %1 (give one with %2 FILE)").arg(chosen.image, chosen.option)
            : QString("the plug-in could not use the %1").arg(chosen.image);
    throw HostError(QString("%1: %2, so the run used the input image instead")
                        .arg(choice.isEmpty() ? QString(kSourceCombo) : choice, missing));
}

void RequireExtrasUsed(const PicturePaths& extras, const QList<int>& used) {
    for (int source = 0; source < static_cast<int>(std::size(kSourceImages)); ++source) {
        const SourceImage& image = kSourceImages[source];
        // Only extras that were given and that no run used are reported, the first one in table
        // order.
        if (image.path == nullptr || (extras.*image.path).isEmpty() || used.contains(source)) {
            continue;
        }
        throw HostError(
            QString("%1 %2: no --run took its intensity from the %3 (--set %4=%5 "
                    "before a --run), so it would have no effect on the output")
                .arg(image.option, extras.*image.path, image.image, kSourceCombo, image.item));
    }
}

}  // namespace runoutcome
