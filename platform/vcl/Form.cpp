#include <QCloseEvent>
#include <QShowEvent>

#include "vcl/Forms.h"

TForm::TForm(QObject* owner) : QWidget(nullptr) {
    ApplyWindowFlags();
    // The owner frees its components with itself.
    if (owner != nullptr) connect(owner, &QObject::destroyed, this, [this] { delete this; });
}

TForm::~TForm() = default;

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Tool;
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    formStyle_ = style;
    // New window flags hide a visible window; showing it again is not a new show.
    const bool wasVisible = isVisible();
    restyling_ = true;
    ApplyWindowFlags();
    if (wasVisible) show();
    restyling_ = false;
}

void TForm::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) FitToChildren();
}

void TForm::FitToChildren() {
    const QRect r = childrenRect();  // visible children only
    if (r.isEmpty()) return;
    resize(r.x() + r.width(), r.y() + r.height());
}

void TForm::Show() {
    show();  // showEvent runs OnShow when the window was hidden
    raise();
    activateWindow();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || restyling_) return;
    if (OnShow) OnShow(this);
}

void TForm::Close() {
    if (closing_) return;
    TCloseAction action = caHide;
    closing_ = true;
    if (OnClose) OnClose(this, action);
    closing_ = false;
    switch (action) {
    case caNone: break;
    case caHide: hide(); break;
    case caFree:
        hide();
        deleteLater();  // the release message: freed once the caller's handling is done
        break;
    case caMinimize: showMinimized(); break;
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    event->ignore();  // Close decides whether the window goes
    Close();
}
