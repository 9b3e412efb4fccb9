// A Run or a Preview of the tool window, from its first fetch until its handler has returned.
// It works on the engine's images and fields throughout, so while one is in progress nothing
// else may change them: the window's control events do nothing, and the host's service
// requests wait until it is over.
#pragma once

class TWindowAction {
public:
    TWindowAction();
    // The outermost action's end runs the end handler.
    ~TWindowAction();
    TWindowAction(const TWindowAction&) = delete;
    TWindowAction& operator=(const TWindowAction&) = delete;

    static bool InProgress();
    // Runs each time the outermost action has ended (the module serves the requests that
    // waited); it must not throw.
    static void OnEnd(void (*handler)());

private:
    static inline int depth_ = 0;
    static inline void (*end_)() = nullptr;
};
