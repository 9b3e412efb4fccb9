// The engine's blend of a whole picture over another of its size, shared by the remap run (per
// step and at the end) and the slice renderer (at the end).
#pragma once

class TTesselate;
class TIEBitmap;

// Draws `drawn` over the whole of `target` with the engine's blend mode at transparency
// 255 - blendAlpha: result = dst + (op(src, dst) - dst) * (255 - blendAlpha) / 255, so
// blendAlpha is the share of `target` that survives. A blendAlpha outside 0..255 counts as the
// nearer end.
void BlendOver(const TTesselate& engine, const TIEBitmap& drawn, TIEBitmap& target);
