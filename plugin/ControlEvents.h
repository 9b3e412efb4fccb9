// A control's change or click event as a method pointer, the way the class library keeps its
// event properties: the control calls it with itself as the sender while it is set, and code
// may detach it and attach it again.
#pragma once

#include <QWidget>

#include "vcl/Method.h"

// Connects the control's change signal (its click signal for a button) to a new event slot,
// a child of the control, and returns the slot's method pointer to set. While a Run or Preview
// is in progress (TWindowAction) a button's click does nothing, and a value control changes
// but its handler runs only once the action is over.
TNotifyEvent& LinkControlEvent(QWidget* control);
// The event of a linked control.
TNotifyEvent& ControlEvent(QWidget* control);

// Detaches the events of every linked control below `root` for good.
void DetachControlEvents(QWidget* root);

// Detaches the control's event for as long as the guard lives.
class TDetachedEvent {
public:
    explicit TDetachedEvent(QWidget* control) : event_(ControlEvent(control)), saved_(event_) {
        event_ = {};
    }
    ~TDetachedEvent() { event_ = saved_; }
    TDetachedEvent(const TDetachedEvent&) = delete;
    TDetachedEvent& operator=(const TDetachedEvent&) = delete;

private:
    TNotifyEvent& event_;
    TNotifyEvent saved_;
};
