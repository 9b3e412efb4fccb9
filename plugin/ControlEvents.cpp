#include "plugin/ControlEvents.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <utility>
#include <vector>

#include "plugin/WindowAction.h"

namespace {

class TEventSlot;

// The value controls changed while a Run or Preview was in progress, in the order of their
// first change: their handlers run once it is over.
std::vector<QPointer<TEventSlot>> deferred;

class TEventSlot : public QObject {
public:
    explicit TEventSlot(QWidget* control) : QObject(control), control_(control) {
        setObjectName(kName);
    }
    // Handlers run from the host's event loop, where an exception would end the host's
    // process: a handler that throws ends its own action only, and the window stays usable.
    // While a Run or Preview is in progress (the host may run its message loop inside one of
    // its commands), no handler may change what the action is using: a button's click is
    // dropped, as on a busy tool, and a value control's handler runs once the action is over,
    // so the window ends up as its controls show.
    void Fire() {
        if (!handler) return;
        if (TWindowAction::InProgress()) {
            if (!IsCommandButton(control_) &&
                std::find(deferred.begin(), deferred.end(), this) == deferred.end()) {
                deferred.emplace_back(this);
            }
            return;
        }
        // A copy: the handler may detach or replace the event while it runs.
        const TNotifyEvent event = handler;
        try {
            event(static_cast<void*>(control_));
        } catch (...) {
        }
    }
    static constexpr const char* kName = "OnChange";
    TNotifyEvent handler;

private:
    static bool IsCommandButton(const QWidget* control) {
        return qobject_cast<const QAbstractButton*>(control) != nullptr &&
               qobject_cast<const QCheckBox*>(control) == nullptr;
    }

    QWidget* control_;
};

void RunDeferredHandlers() {
    for (const QPointer<TEventSlot>& slot : std::exchange(deferred, {})) {
        if (slot != nullptr) slot->Fire();
    }
}

// A list box's click: a change of the selected item, or a click on the item that was
// selected already (which changes nothing that Qt would report).
class TListClicks : public QObject {
public:
    TListClicks(QListWidget* list, TEventSlot* slot) : QObject(slot), list_(list), slot_(slot) {
        list->viewport()->installEventFilter(this);
        QObject::connect(list, &QListWidget::currentRowChanged, slot, [slot] { slot->Fire(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) rowAtPress_ = list_->currentRow();
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const int row = list_->indexAt(at).row();
            if (row >= 0 && row == rowAtPress_ && row == list_->currentRow()) slot_->Fire();
        }
        return false;
    }

private:
    QListWidget* list_;
    TEventSlot* slot_;
    int rowAtPress_ = -1;
};

// The control's signal that stands for its change (or click) event.
void ConnectSignal(QWidget* control, TEventSlot* slot) {
    auto fire = [slot] { slot->Fire(); };
    if (auto* c = qobject_cast<QCheckBox*>(control)) {
        QObject::connect(c, &QCheckBox::toggled, slot, fire);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(b, &QAbstractButton::clicked, slot, fire);
    } else if (auto* l = qobject_cast<QListWidget*>(control)) {
        new TListClicks(l, slot);
    } else if (auto* cb = qobject_cast<QComboBox*>(control)) {
        QObject::connect(cb, &QComboBox::currentIndexChanged, slot, fire);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(e, &QLineEdit::textChanged, slot, fire);
    } else if (auto* s = qobject_cast<QSpinBox*>(control)) {
        QObject::connect(s, &QSpinBox::valueChanged, slot, fire);
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(control)) {
        QObject::connect(d, &QDoubleSpinBox::valueChanged, slot, fire);
    } else if (auto* t = qobject_cast<QSlider*>(control)) {
        QObject::connect(t, &QSlider::valueChanged, slot, fire);
    }
}

}  // namespace

TNotifyEvent& LinkControlEvent(QWidget* control) {
    TWindowAction::OnEnd(&RunDeferredHandlers);
    auto* slot = new TEventSlot(control);
    ConnectSignal(control, slot);
    return slot->handler;
}

TNotifyEvent& ControlEvent(QWidget* control) {
    auto* slot = control->findChild<TEventSlot*>(TEventSlot::kName, Qt::FindDirectChildrenOnly);
    Q_ASSERT(slot != nullptr);
    return slot->handler;
}

void DetachControlEvents(QWidget* root) {
    for (TEventSlot* slot : root->findChildren<TEventSlot*>(TEventSlot::kName)) slot->handler = {};
}
