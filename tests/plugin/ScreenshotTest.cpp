// Pictures of the window in its three modes for a person to look at (build folder,
// window_*.png), and a check that no text of the shown page is cut off.
#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include "WindowFixture.h"
#include "support/Pictures.h"

namespace {

struct Shot {
    int mode;
    const char* file;
};

const Shot kShots[] = {
    {0, "window_kernel.png"},
    {1, "window_gradient.png"},
    {2, "window_slice.png"},
};

// A control reaching out of its parent, or a text control narrower or lower than its text.
void ExpectNothingClipped(TfrmTesselator& window) {
    for (QWidget* w : window.panMain->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << "outside its parent";
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
            EXPECT_GE(w->height(), w->minimumSizeHint().height());
        }
    }
}

}  // namespace

TEST_F(WindowTest, ScreenshotsOfTheThreeModes) {
    auto coffee = LoadSample("coffee.png");
    ASSERT_NE(coffee, nullptr);
    host.SetBitmap(hcGetImage, std::move(coffee));
    Show();
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.file);
        window->listMode->setCurrentRow(shot.mode);
        QApplication::processEvents();
        ExpectNothingClipped(*window);
        const QString path = QString(TESSELATOR_BUILD_DIR) + "/" + shot.file;
        EXPECT_TRUE(window->grab().save(path));
    }
}
