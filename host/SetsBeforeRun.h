// The --set steps since the last --run, each with what it left in its control. A later step
// that changes such a control again (entering a mode applies its preset, for one), or a run in
// a mode that hides it or with it disabled, would leave the --set without effect on the output:
// both are refused, naming it; so is a --set between a --preview and the run.
#pragma once

#include <vector>

#include <QString>

class SetsBeforeRun {
public:
    // After `typed`, a --set of `control`, has run: throws HostError naming an earlier --set
    // whose control it changed; then remembers what it left in `control`.
    void Add(const QString& control, const QString& typed);
    // After a --preview: the --run commits that preview as it was rendered, so a --set from
    // here to the run would either change nothing or drop the preview; Add refuses it.
    void Previewed() { previewed_ = true; }
    // Before a --run: throws HostError naming a --set whose control that run would not read;
    // then forgets them all, the run having read them.
    void RequireReadByRun();

private:
    struct Set {
        QString control;
        QString typed;
        QString state;
    };
    std::vector<Set> sets_;  // in the order given, one per control
    bool previewed_ = false;
};
