// The grid slice mode: Preview, Run committing the preview, Undo, tile counts and the host's
// notices of a new image.
#include <stdexcept>

#include "WindowFixture.h"
#include "plugin/assistorGrid.h"
#include "support/Pictures.h"

namespace {

// The commands each slice action's image fetch sends; a commit appends 21 and 25.
const std::vector<int32_t> kFetch = {1, 2, 3, 4, 5, 6, 7};

// A new bitmap of the same size and pixel format with the pixels copied, so the snapshot is
// unaffected by later changes to the original.
std::unique_ptr<TIEBitmap> Copy(const TIEBitmap& bitmap) {
    auto copy = std::make_unique<TIEBitmap>(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
    CopyPixels(bitmap, *copy);
    return copy;
}

// Another picture of the host, 40 x 30, whose records stay valid to the end of the program, as
// a host keeps the records it has announced.
FakeHost& Other() {
    // Made once on first use and never deleted, so its records stay valid across tests. The same
    // seed 2 fills image and source, so they match.
    static FakeHost* other = [] {
        auto* host = new FakeHost(40, 30);
        CopyPixels(*PatternBitmap(40, 30, ie24RGB, 2), *host->Bitmap(hcGetImage));
        CopyPixels(*PatternBitmap(40, 30, ie24RGB, 2), *host->Bitmap(hcGetSource));
        return host;
    }();
    return *other;
}

// A gray picture of the fake host's size, kept to the end of the program like Other().
FakeHost& GrayOfTheSameSize() {
    // 64 by 48 like the fixture's host but 8-bit gray, so only the format differs from the host's
    // picture.
    static FakeHost* gray = [] {
        auto* host = new FakeHost(64, 48);
        host->SetBitmap(hcGetImage, std::make_unique<TIEBitmap>(64, 48, ie8g));
        return host;
    }();
    return *gray;
}

// The fake host, answering its current image and source with another picture (by default the
// other one): the host changed its image without a notice.
struct SwitchedHost {
    FakeHost* host;
    FakeHost* to = &Other();
    // The fake host answers first, so every command is recorded there; for image and source the
    // answer is replaced by the other host's record.
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) {
        const intptr_t answer = host->Answer(command, arg1, arg2);
        if (command == hcGetImage || command == hcGetSource) return to->Answer(command, 0, 0);
        return answer;
    }
};

}  // namespace

class SliceTest : public WindowTest {
protected:
    // Slice mode with a 4 by 3 grid and gap 6 on a 64 by 48 pattern with matching image and
    // source; calls are cleared so tests see only their own commands.
    SliceTest() {
        auto picture = PatternBitmap(kWidth, kHeight, ie24RGB, 7);
        CopyPixels(*picture, *host.Bitmap(hcGetImage));
        CopyPixels(*picture, *host.Bitmap(hcGetSource));
        Show();
        window->listMode->setCurrentRow(2);
        window->editSliceTilesX->setValue(4);
        window->editSliceTilesY->setValue(3);
        window->trackSliceGap->setValue(6);
        host.ClearCalls();
    }
    // 1 while only the base layer exists, 2 when a preview layer sits above it.
    int Layers() const { return window->enView->LayersCount(); }
    // The current layer's bitmap, which is the preview after a preview click.
    TIEBitmap& Preview() const { return *window->enView->CurrentLayer()->Bitmap(); }
    TIEBitmap& HostImage() { return *host.Bitmap(hcGetImage); }
};

TEST_F(SliceTest, PreviewRendersIntoAnUpperLayerWithoutChangingTheImage) {
    const auto before = Copy(HostImage());
    window->btnSlicePreview->click();
    EXPECT_EQ(host.Commands(), kFetch);
    ASSERT_EQ(Layers(), 2);
    EXPECT_EQ(window->enView->LayersCurrent(), 1);
    EXPECT_EQ(Preview().Width(), kWidth);
    EXPECT_EQ(Preview().Height(), kHeight);
    EXPECT_FALSE(SamePixels(Preview(), HostImage()));
    EXPECT_TRUE(SamePixels(*before, HostImage()));
    // Tiles are the picture size divided by the counts: 64 / 4 = 16 wide and 48 / 3 = 16 high.
    EXPECT_EQ(engine->tilesX, 4);
    EXPECT_EQ(engine->tilesY, 3);
    EXPECT_EQ(engine->tileW, kWidth / 4);
    EXPECT_EQ(engine->tileH, kHeight / 3);
    EXPECT_EQ(engine->gap, 6);
    // Pen, border, fill and resize values are those of controls the fixture leaves alone.
    EXPECT_EQ(engine->penSize, 2);
    EXPECT_TRUE(engine->drawBorder);
    EXPECT_EQ(engine->borderColor, clBlack);
    EXPECT_EQ(engine->fillColor, clWhite);
    EXPECT_EQ(engine->resizeLeftPct, -100);
    EXPECT_EQ(engine->resizeCenterPct, 0);
    EXPECT_EQ(engine->resizeRightPct, 100);
    window->btnSlicePreview->click();  // a new preview replaces the old one
    EXPECT_EQ(Layers(), 2);
}

// The commit uses the preview's stored pixels, so the gap and blend set after it never reach the
// host image.
TEST_F(SliceTest, RunCommitsTheShownPreviewAsItWasRendered) {
    window->btnSlicePreview->click();
    const auto rendered = Copy(Preview());
    window->trackSliceGap->setValue(-20);  // changes after the preview are not applied
    window->trackBlend->setValue(10);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 21, 25}));
    // After the commit the host image equals the preview and the preview layer is gone.
    EXPECT_TRUE(SamePixels(*rendered, HostImage()));
    EXPECT_EQ(Layers(), 1);
}

namespace {

// Answers as the fake host and notes, at command 21, whether a preview was shown.
struct BeginSpy {
    FakeHost* host;
    TImageEnVect* view;
    int layersAtBegin = 0;
    // Counts layers before forwarding, so the count is the one at the moment the change begins.
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) {
        if (command == hcBeginChange) layersAtBegin = view->LayersCount();
        return host->Answer(command, arg1, arg2);
    }
};

}  // namespace

// Without a shown preview, Apply renders one first, so it exists at command 21; its pixels are
// committed and the layer removed.
TEST_F(SliceTest, RunWithoutAPreviewRendersOneFirst) {
    window->trackSliceRandomXY->setValue(0);  // no random draws: two renders agree
    window->btnSlicePreview->click();
    const auto expected = Copy(Preview());
    // Removing the preview leaves only the base layer, so Apply must render anew.
    window->btnSliceUnPreview->click();
    ASSERT_EQ(Layers(), 1);
    BeginSpy spy{&host, window->enView};
    window->hostCallback = THostCallback::Bind<&BeginSpy::Answer>(&spy);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 21, 25}));
    EXPECT_EQ(spy.layersAtBegin, 2);
    EXPECT_TRUE(SamePixels(*expected, HostImage()));
    EXPECT_EQ(Layers(), 1);
}

namespace {

// Answers as the fake host, then throws at command 21.
struct ThrowsAtBegin {
    FakeHost* host;
    // The host records and answers 21 before the throw, so the command list shows the change was
    // begun.
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) {
        const intptr_t answer = host->Answer(command, arg1, arg2);
        if (command == hcBeginChange) throw std::runtime_error("host failed");
        return answer;
    }
};

}  // namespace

// A throw from the host inside the change still sends 25, leaves the image as it was and keeps the
// preview.
TEST_F(SliceTest, CommitStoppedInsideTheChangeStillEndsIt) {
    window->btnSlicePreview->click();
    const auto before = Copy(HostImage());
    ThrowsAtBegin thrower{&host};
    window->hostCallback = THostCallback::Bind<&ThrowsAtBegin::Answer>(&thrower);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 21, 25}));
    EXPECT_TRUE(SamePixels(*before, HostImage()));
    EXPECT_EQ(Layers(), 2);  // the preview stays for another try
}

// Undo sends only 22 and leaves the preview layer in place.
TEST_F(SliceTest, UndoKeepsThePreview) {
    window->btnSlicePreview->click();
    host.ClearCalls();
    window->btnUndo->click();
    EXPECT_EQ(host.Commands(), std::vector<int32_t>{22});
    EXPECT_EQ(Layers(), 2);
}

// Raising either count by 2 drops the preview and rebuilds the grid with no host call. The grid
// has one line fewer than tiles each way: 6 by 3 gives 5 + 2 = 7 objects, then 6 by 5 gives 5 + 4
// = 9.
TEST_F(SliceTest, TileCountChangesDropThePreviewAndRebuildTheGrid) {
    for (QSpinBox* counts : {window->editSliceTilesX, window->editSliceTilesY}) {
        window->btnSlicePreview->click();
        ASSERT_EQ(Layers(), 2);
        host.ClearCalls();
        counts->setValue(counts->value() + 2);
        EXPECT_EQ(Layers(), 1);
        EXPECT_EQ(window->grid->tilesX, window->editSliceTilesX->value());
        EXPECT_EQ(window->grid->tilesY, window->editSliceTilesY->value());
        EXPECT_EQ(window->enView->ObjectsCount(),
                  window->grid->tilesX - 1 + window->grid->tilesY - 1);
        EXPECT_TRUE(host.Calls().empty());
    }
}

// A notice naming the record already in use changes nothing.
TEST_F(SliceTest, ImageChangedWithTheSameRecordKeepsThePreview) {
    window->btnSlicePreview->click();
    host.ClearCalls();
    window->ImageChanged(host.Record(hcGetImage));
    EXPECT_EQ(Layers(), 2);
    EXPECT_TRUE(host.Calls().empty());
}

// A different record replaces the base bitmap, drops the preview and resizes the grid: 40 pixels
// in 4 tiles gives cells 10 wide.
TEST_F(SliceTest, ImageChangedWithAnotherRecordFollowsIt) {
    window->btnSlicePreview->click();
    host.ClearCalls();
    window->ImageChanged(Other().Record(hcGetImage));
    EXPECT_EQ(Layers(), 1);
    EXPECT_EQ(engine->image, Other().Record(hcGetImage));
    EXPECT_EQ(window->enView->Layer(0)->Bitmap(), Other().Bitmap(hcGetImage));
    EXPECT_EQ(window->grid->picture, PictureSizeOf(Other().Record(hcGetImage)));
    EXPECT_EQ(window->grid->cellW, 40 / 4.0);

    // A null notice clears the engine image, the shown picture and the grid's known size, still
    // without host calls.
    window->ImageChanged(nullptr);
    EXPECT_EQ(engine->image, nullptr);
    EXPECT_NE(window->enView->Layer(0)->Bitmap(), Other().Bitmap(hcGetImage));
    EXPECT_FALSE(window->grid->picture.known);
    EXPECT_TRUE(host.Calls().empty());
}

// The picture returned at fetch, not the last notice, sizes the grid and preview: 40 / 4 = 10 per
// tile and a preview 40 wide.
TEST_F(SliceTest, PreviewFollowsAHostImageChangedWithoutNotice) {
    SwitchedHost switched{&host};
    window->hostCallback = THostCallback::Bind<&SwitchedHost::Answer>(&switched);
    window->btnSlicePreview->click();
    EXPECT_EQ(window->grid->picture, PictureSizeOf(Other().Record(hcGetImage)));
    EXPECT_EQ(engine->tileW, 40 / 4);
    ASSERT_EQ(Layers(), 2);
    EXPECT_EQ(Preview().Width(), 40);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 21, 25}));
}

// A preview 64 wide no longer fits the 40-wide picture fetched at Apply, so it is rendered again
// with tiles 10 wide before the change.
TEST_F(SliceTest, ShownPreviewOfAnotherSizeIsRenderedAgainBeforeTheCommit) {
    window->btnSlicePreview->click();
    ASSERT_EQ(Preview().Width(), kWidth);
    SwitchedHost switched{&host};
    window->hostCallback = THostCallback::Bind<&SwitchedHost::Answer>(&switched);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 21, 25}));
    EXPECT_EQ(engine->tileW, 40 / 4);
    EXPECT_EQ(Layers(), 1);
}

// A gray source beside a 24-bit image is refused by the renderer, so no preview layer appears and
// Apply fetches without beginning a change.
TEST_F(SliceTest, ImagesTheRendererRefusesShowNoPreviewAndCommitNothing) {
    host.SetBitmap(hcGetSource, std::make_unique<TIEBitmap>(kWidth, kHeight, ie8g));
    const auto before = Copy(HostImage());
    window->btnSlicePreview->click();
    EXPECT_EQ(Layers(), 1);
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_EQ(host.Commands(), kFetch);
    EXPECT_TRUE(SamePixels(*before, HostImage()));
}

// The plain fixture has no grid, so a preview click fetches the images and adds no layer.
TEST_F(WindowTest, PreviewWithoutAGridShowsNothing) {
    Show();
    host.ClearCalls();
    window->btnSlicePreview->click();
    EXPECT_EQ(host.Commands(), kFetch);
    EXPECT_EQ(window->enView->LayersCount(), 1);
    EXPECT_EQ(window->grid, nullptr);
}

// A fetch can give the engine another record while the view still shows the old bitmap; the later
// notice of that record replaces what is shown, even though the engine already has it.
TEST_F(SliceTest, NoticeOfARecordTakenWithoutNoticeShowsIt) {
    SwitchedHost switched{&host};
    window->hostCallback = THostCallback::Bind<&SwitchedHost::Answer>(&switched);
    window->btnSlicePreview->click();
    ASSERT_EQ(engine->image, Other().Record(hcGetImage));
    ASSERT_EQ(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
    // After this notice the host may free the picture shown so far.
    window->ImageChanged(Other().Record(hcGetImage));
    EXPECT_EQ(window->enView->Layer(0)->Bitmap(), Other().Bitmap(hcGetImage));
    EXPECT_EQ(window->grid->picture, PictureSizeOf(Other().Record(hcGetImage)));
}

// Each round shows a preview first. A null image answer then ends the action after command 1,
// drops the preview, takes the old bitmap out of the base layer and forgets the grid size.
TEST_F(SliceTest, HostWithoutAnImageDropsThePreviewAndLetsGoOfThePicture) {
    for (QPushButton* button : {window->btnSlicePreview, window->btnApply}) {
        SCOPED_TRACE(button->text().toStdString());
        // The notice restores the host's record at the start of each round.
        window->ImageChanged(host.Record(hcGetImage));
        window->btnSlicePreview->click();
        ASSERT_EQ(Layers(), 2);
        host.AnswerNull(hcGetImage);
        host.ClearCalls();
        button->click();
        EXPECT_EQ(host.Commands(), std::vector<int32_t>{1});
        // Neither the preview nor the base layer below it keeps the host's earlier picture.
        EXPECT_EQ(Layers(), 1);
        EXPECT_NE(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
        EXPECT_FALSE(window->grid->picture.known);
        // The host answers images again for the next round.
        host.AnswerNull(hcGetImage, false);
    }
    window->btnSlicePreview->click();  // a picture again: previews as before
    EXPECT_EQ(Layers(), 2);
    EXPECT_EQ(window->grid->picture, PictureSizeOf(host.Record(hcGetImage)));
}

TEST_F(SliceTest, ShownPreviewGoesIntoNoPictureOfAnotherFormat) {
    window->btnSlicePreview->click();
    ASSERT_EQ(Layers(), 2);
    // The gray picture has the preview's 64 by 48 size, so only the pixel format tells the two
    // apart.
    SwitchedHost switched{&host, &GrayOfTheSameSize()};
    window->hostCallback = THostCallback::Bind<&SwitchedHost::Answer>(&switched);
    host.ClearCalls();
    window->btnApply->click();
    // Rendered again for the gray picture, which the renderer refuses: no change is begun.
    EXPECT_EQ(host.Commands(), kFetch);
    EXPECT_EQ(Layers(), 1);
}
