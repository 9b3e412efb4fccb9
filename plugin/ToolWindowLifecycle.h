// The module's one tool window from FXH_Execute to its destruction, as the entry points drive
// it. At most one window and one engine exist at a time; the window unit's `frmTesselator` and
// `engine` are null whenever none is live.
#pragma once

#include <cstdint>

#include "engine/HostCallback.h"

// Opens a new tool window over the host window (a native window id, or 0) with the host's
// callback and close cookie and shows it. A live window is first destroyed as by
// ShutdownToolWindow, so the new callback and cookie take over; while the live window is
// calling the host (hcClosed among them) or runs its colour dialog nothing happens, since it
// can't go yet.
void OpenToolWindow(uintptr_t hostWindow, THostCallback host, int32_t closeCookie);

// Destroys the live window without hcClosed. While the window is calling the host (e.g. the
// host shuts down from inside hcClosed) or runs its colour dialog (which ends as cancelled) it
// is hidden and freed once its handler has returned.
void ShutdownToolWindow();

// Hands a service request to the live window; with none, or one that already told the host
// it closed, nothing happens. A request that comes during a Run or Preview (from its first
// fetch command until it has returned, the change of the host's image included) waits until
// then, so the action ends on the images it fetched; a newer image notice replaces a waiting
// one, and what waited is served in order (a request that comes meanwhile queues behind it).
void ServiceToolWindow(int32_t code, intptr_t parameter);

// Before the module is unmapped: frees a window still live and the module's application
// object, whose code would otherwise stay reachable from the host's application.
void ReleaseToolWindowAtUnload();
