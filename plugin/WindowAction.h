// A Run or a Preview of the tool window, from its first fetch until its handler has returned.
// It works on the engine's images and fields throughout, so while one is in progress nothing
// else may change them: the window's control events wait, and the host's service requests
// wait until it is over.
#pragma once

#include <vector>

class TWindowAction {
public:
    TWindowAction();
    // The outermost action's end runs the end handlers, in the order they were added.
    ~TWindowAction();
    TWindowAction(const TWindowAction&) = delete;
    TWindowAction& operator=(const TWindowAction&) = delete;

    static bool InProgress();
    // Adds a handler that runs each time the outermost action has ended (what waited for it is
    // served then); adding one twice adds it once. It must not throw.
    static void OnEnd(void (*handler)());

private:
    static inline int depth_ = 0;
    static inline std::vector<void (*)()> end_;
};
