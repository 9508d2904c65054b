// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The special points of a term on an x range: zeros, low and high points, the y-intercept,
// poles and gaps, found numerically. A plain function of the term, for the overlay of the
// coordinate-system window, the arrows of a change and the command line.
//
// How they are found: the term is sampled at kSpecialScanIntervals + 1 points spread evenly
// over the range (the samples hit integers, halves, quarters, ... of the default frame
// exactly). A sign change between two neighbouring defined samples is bracketed and bisected;
// a sample that is a strict local extremum is refined by bisecting the sign of a central
// difference, which also finds kinks (abs(x) at 0). Every point found is refined below
// 1e-9 of the range's width. A sample where the term cannot be evaluated is undefined, never
// a zero; the edges of an undefined stretch and isolated undefined points are examined by the
// values approaching them: growing without bound is a pole; otherwise an isolated point is a
// gap and the edge of a stretch is the end of the graph.
//
// Over a wide range features far below the samples' distance hide between two samples: the
// neighbourhoods of 0 and of the points found are sampled a second time, on samples closing in
// geometrically (x^4-x^2 over -1e10 ... 1e10). Sign changes are bisected to neighbouring
// doubles, so a zero is one to the engine's precision however wide the range.
//
// What is reported:
// - Nullstelle: isolated zeros, with a sign change or touching the axis (x^2 at 0), and the
//   end of the graph where the term ends on the axis (sqrt(x) at 0); y is 0. Where the term
//   is 0 on a whole stretch (the constant 0, int(x) on 0 ... 1) no zero is reported: those
//   zeros are not isolated points.
// - Tiefpunkt / Hochpunkt: strict local extrema of the domain, kinks included, and the end
//   of the graph where the values beside it are all higher (lower): sqrt(x) at 0. A constant
//   has none; the end of the range is never an extremum.
// - y-Achsenabschnitt: (0 | f(0)) when 0 lies in the range and f(0) is defined.
// - Polstelle: where the values grow without bound (1/x, tan(x), ln(x) at 0); y is NaN.
// - Lücke: a single undefined point inside the domain, the term defined on both sides,
//   without a pole ((x^2-1)/(x-1) at 1, y the limit; NaN when the limits from both sides
//   differ). The end of the graph is never a gap. A zero or extremum is never reported at a
//   pole or a gap.
// A jump without an undefined point (int(x)) is none of these. A single undefined point
// between two samples that no bisection meets ((x^2-1/9)/(x-1/3)) is not seen.
// At most kMaxSpecialPoints are reported (sin(1/x) near 0 has infinitely many); Capped
// tells that some were left off: poles, gaps and the y-intercept are kept first, then the
// zeros and extrema farthest from a pole or gap.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TTBaum;

enum class TSpecialKind : std::uint8_t { Zero, Minimum, Maximum, YIntercept, Pole, Gap };

// The kind's name in the language of the user interface: "Nullstelle", "Tiefpunkt",
// "Hochpunkt", "y-Achsenabschnitt", "Polstelle", "Lücke".
QString SpecialKindName(TSpecialKind kind);

struct TSpecialPoint {
    TSpecialKind Kind;
    double X;
    double Y; // NaN where the point has no value (a pole)
};

struct TSpecialPoints {
    std::vector<TSpecialPoint> Points; // sorted by x, then by kind
    bool Capped = false;               // more points were found than kMaxSpecialPoints
};

inline constexpr int kMaxSpecialPoints = 100;
inline constexpr int kSpecialScanIntervals = 2000;

// The special points of `term` on xFrom ... xTo (both ends included). Nothing for a term
// that is empty or faulty, for a range that is not finite or not wider than 0, and for a term
// undefined on the whole range. The term's parameters and angle mode are used as they are.
TSpecialPoints FindSpecialPoints(TTBaum& term, double xFrom, double xTo);

// The term's value at x; none when it is empty, faulty or cannot be evaluated at x.
std::optional<double> TermValue(TTBaum& term, double x);
