// A tool window on a fake host, as FXH_Execute makes it: constructed, the cookie stored, the
// module-wide pointer set; shown where a test says so.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <memory>

#include "controls/MultiSlider.h"
#include "engine/Tesselate.h"
#include "plugin/frmTesselatorU.h"
#include "support/FakeHost.h"
#include "view/ImageEnVect.h"

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr int32_t kCookie = 4711;

    WindowTest() : host(kWidth, kHeight) {
        window = new TfrmTesselator(nullptr, host.Callback());
        frmTesselator = window;
        window->closeCookie = kCookie;
    }
    ~WindowTest() override {
        if (window) {
            window->OnClose = {};
            delete window.data();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Show() { window->Show(); }
    // The user picks a mode in the list (a click on the item, selected or not).
    void SelectMode(int row) {
        if (window->listMode->currentRow() == row)
            window->listModeClick(window->listMode);
        else
            window->listMode->setCurrentRow(row);
    }
    QLineEdit* Cell(int i) const { return window->kernelEdits[i]; }
    QString CellText(int i) const { return Cell(i)->displayText().trimmed(); }

    FakeHost host;
    QPointer<TfrmTesselator> window;
};
