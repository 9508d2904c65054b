// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of the picture's zoom band and of "Bereich verdoppeln", and their rules:
// what a band gives, and when the range would become too small or unusable.

#include "model/Frame.h"

enum class TZoomOutcome {
    Zoomed,   // the ranges are the band's
    TooSmall, // a range would be narrower than 0.1: back to the default ranges
    Unusable, // no frame can be built on the band (beyond the float range): the old ranges
};

struct TZoom {
    TRanges Ranges;
    TZoomOutcome Outcome = TZoomOutcome::Zoomed;
};

// The band between the pixels (x1, y1) and (x2, y2) of `frame`, corners in any order: its
// world rectangle when it is at least 10 pixels wide and high (else the frame's ranges stay),
// then the rules above. Equal x or equal y is no band; the caller does not zoom then.
TZoom ZoomToBand(const TFrame& frame, int x1, int y1, int x2, int y2);

// "Bereich verdoppeln": each end twice as far from zero.
TRanges DoubledRanges(const TRanges& r);
