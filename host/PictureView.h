// The host's picture area: the current image fitted into the widget (aspect kept), converted
// again whenever the host says its pixels changed.
#pragma once

#include <QImage>
#include <QWidget>

class TIEBitmap;

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows the bitmap (null: nothing) as it is now; call again after every change.
    void Show(const TIEBitmap* bitmap);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage fitted_;  // picture_ scaled to the last painted size
};
