/*
 * Show converts the bitmap to a QImage once, and paintEvent scales that copy to the widget with
 * its aspect kept. The scaled copy is cached in fitted_ until the fitted size changes, and it is
 * drawn centred.
 */
#include "host/PictureView.h"

#include <QPainter>

#include "host/PictureFile.h"

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
}

void PictureView::Show(const TIEBitmap* bitmap) {
    picture_ = bitmap != nullptr ? ToQImage(*bitmap) : QImage();
    // Dropping the cached scale forces a rescale of the new picture even when the fitted size
    // stays the same.
    fitted_ = QImage();
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    if (size.isEmpty()) return;
    if (fitted_.size() != size) {
        fitted_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPainter painter(this);
    painter.drawImage((width() - size.width()) / 2, (height() - size.height()) / 2, fitted_);
}
