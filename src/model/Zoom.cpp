// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Zoom.h"

#include <utility>

TZoom ZoomToBand(const TFrame& frame, int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const TRanges before = frame.Ranges();
    TRanges r = before;
    // Widened before subtracting, as the difference of two ints can overflow.
    if (static_cast<long long>(x2) - x1 >= 10 && static_cast<long long>(y2) - y1 >= 10) {
        r.XAnf = frame.PixelToWorldX(x1);
        r.XEnd = frame.PixelToWorldX(x2);
        // Pixel rows count downwards, so the smaller y1 gives the upper end.
        r.YEnd = frame.PixelToWorldY(y1);
        r.YAnf = frame.PixelToWorldY(y2);
    }
    // Also tests the frame's own ranges when the band was under 10 pixels.
    if (static_cast<double>(r.XEnd) - r.XAnf < 0.1 || static_cast<double>(r.YEnd) - r.YAnf < 0.1)
        return {TRanges{}, TZoomOutcome::TooSmall};
    if (!UsableRanges(r.XAnf, r.XEnd, r.YAnf, r.YEnd)) return {before, TZoomOutcome::Unusable};
    return {r, TZoomOutcome::Zoomed};
}

// Scales about zero, not the middle: 2 to 4 becomes 4 to 8. Whether the result is usable is left
// to the caller.
TRanges DoubledRanges(const TRanges& r) {
    TRanges d;
    d.XAnf = ToFloat(2.0 * r.XAnf);
    d.XEnd = ToFloat(2.0 * r.XEnd);
    d.YAnf = ToFloat(2.0 * r.YAnf);
    d.YEnd = ToFloat(2.0 * r.YEnd);
    return d;
}
