/*
 * Counts nested Run and Preview actions in a static depth; the outermost one's end runs each end
 * handler, registered once, in order.
 */
#include "plugin/WindowAction.h"

#include <algorithm>
#include <cstddef>

TWindowAction::TWindowAction() { ++depth_; }

TWindowAction::~TWindowAction() {
    if (--depth_ != 0) return;
    // By index: a handler may add another.
    for (size_t i = 0; i < end_.size(); ++i) end_[i]();
}

bool TWindowAction::InProgress() { return depth_ > 0; }

void TWindowAction::OnEnd(void (*handler)()) {
    if (std::find(end_.begin(), end_.end(), handler) == end_.end()) end_.push_back(handler);
}
