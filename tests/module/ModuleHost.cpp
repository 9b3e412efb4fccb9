/*
 * Implements the test side of the module boundary. LoadedModule loads the built module with
 * QLibrary and resolves its six exported entry points. ModuleHost::Answer is the C callback the
 * module calls with the host's object word. The free helpers find the tool window by its caption
 * among Qt's top-level widgets and drive its named controls as a user would.
 */
#include "tests/module/ModuleHost.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest/QTest>

namespace {

// Must match the caption the module gives its window; ToolWindow and ToolWindowCount find the
// window only by this text.
const QString kCaption = QStringLiteral("Tesselator v1.0");

}  // namespace

// The hook runs before the answer, so a test can call back into the module from inside any host
// command; `answering` may point at another FakeHost to answer with other pictures.
intptr_t ModuleHost::Answer(void* object, int32_t command, int32_t arg1, int32_t arg2) {
    auto& host = *static_cast<ModuleHost*>(object);
    if (host.onCommand) host.onCommand(command);
    return host.answering->Answer(command, arg1, arg2);
}

// On a failed load the entry pointers stay null, and Loaded() reports false.
LoadedModule::LoadedModule() : library_(QStringLiteral(TESSELATOR_MODULE_PATH)) {
    if (!library_.load()) {
        ADD_FAILURE() << library_.errorString().toStdString();
        return;
    }
    identification =
        reinterpret_cast<FXH_IdentificationProc>(library_.resolve("FXH_Identification"));
    version = reinterpret_cast<FXH_PlugInVersionProc>(library_.resolve("FXH_PlugInVersion"));
    description = reinterpret_cast<FXH_DescriptionProc>(library_.resolve("FXH_Description"));
    execute = reinterpret_cast<FXH_ExecuteProc>(library_.resolve("FXH_Execute"));
    shutdown = reinterpret_cast<FXH_ShutdownProc>(library_.resolve("FXH_Shutdown"));
    svc = reinterpret_cast<FXH_SvcProc>(library_.resolve("FXH_Svc"));
    EXPECT_TRUE(identification && version && description && execute && shutdown && svc);
}

// Shuts down and runs the deferred deletions before unloading, so no posted release reaches module
// code after it is gone.
LoadedModule::~LoadedModule() {
    if (!library_.isLoaded()) return;
    shutdown();
    ProcessReleases();
    library_.unload();
}

int32_t LoadedModule::Execute(ModuleHost& host, int32_t closeCookie, uintptr_t hostWindow) {
    return execute(hostWindow, host.Code(), host.Object(), closeCookie);
}

QWidget* ToolWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == kCaption) return widget;
    }
    return nullptr;
}

int ToolWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->windowTitle() == kCaption;
    return count;
}

// Delivers only DeferredDelete events, for all objects; other posted events stay queued.
void ProcessReleases() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void Press(const char* name) {
    auto* button = Control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void SetControl(const char* name, int value) {
    QWidget* control = Control<QWidget>(name);
    ASSERT_NE(control, nullptr) << name;
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        slider->setValue(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(value);
    } else if (auto* check = qobject_cast<QAbstractButton*>(control)) {
        check->setChecked(value != 0);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(value);
    } else {
        FAIL() << name << " is no control a value can be set on";
    }
}

void SelectMode(int item) {
    auto* list = Control<QListWidget>("listMode");
    ASSERT_NE(list, nullptr);
    ASSERT_LT(item, list->count());
    // Clicks the item's centre in the viewport, so the selection arrives as a user's click would.
    const QRect place = list->visualItemRect(list->item(item));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    ASSERT_EQ(list->currentRow(), item);
}
