#include "plugin/WindowAction.h"

TWindowAction::TWindowAction() { ++depth_; }

TWindowAction::~TWindowAction() {
    if (--depth_ == 0 && end_ != nullptr) end_();
}

bool TWindowAction::InProgress() { return depth_ > 0; }

void TWindowAction::OnEnd(void (*handler)()) { end_ = handler; }
