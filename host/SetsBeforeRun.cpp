/*
 * Add compares the state each earlier --set recorded with its control's state now, so a later step
 * that altered one is caught. It then records the new step's result. RequireReadByRun checks that
 * every recorded control still exists visibly and enabled, then resets the list and the preview
 * flag for the next run.
 */
#include "host/SetsBeforeRun.h"

#include <algorithm>

#include <QWidget>

#include "host/ControlSetter.h"
#include "host/HostError.h"

namespace {

const char* const kModeList = "listMode";

}  // namespace

void SetsBeforeRun::Add(const QString& control, const QString& typed) {
    if (previewed_) {
        throw HostError(QString("%1: it comes after --preview, whose preview the --run commits as "
                                "it was rendered, so one of the two would have no effect on the "
                                "output (give it before --preview)")
                            .arg(typed));
    }
    // A repeated --set of the same control replaces the earlier one, so it is not blamed for the
    // change this step made itself.
    std::erase_if(sets_, [&](const Set& set) { return set.control == control; });
    for (const Set& set : sets_) {
        const QString now = toolwindow::State(set.control);
        if (now != set.state) {
            throw HostError(QString("%1: %2 after it changed it to '%3', so it would have no "
                                    "effect on the output (give it after that)")
                                .arg(set.typed, typed, now));
        }
    }
    // The state is read after the step ran, and it is the value later steps must leave alone.
    sets_.push_back({control, typed, toolwindow::State(control)});
}

void SetsBeforeRun::RequireReadByRun() {
    for (const Set& set : sets_) {
        const QWidget* control = toolwindow::Find(set.control);
        // A control the window no longer has is not reported.
        if (control == nullptr) continue;
        if (!control->isVisibleTo(control->window())) {
            throw HostError(QString("%1: the mode of the --run after it, '%2', does not show it, "
                                    "so it would have no effect on the output")
                                .arg(set.typed, toolwindow::State(kModeList)));
        }
        if (!control->isEnabled()) {
            throw HostError(QString("%1: it is disabled again at the --run after it, so it would "
                                    "have no effect on the output")
                                .arg(set.typed));
        }
    }
    // Cleared only when every check passed; a throw leaves the list as it was.
    sets_.clear();
    previewed_ = false;
}
