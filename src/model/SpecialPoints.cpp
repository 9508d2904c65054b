// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SpecialPoints.h"

#include "engine/TTBaum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include <QCoreApplication>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A run of equal samples longer than this is a stretch where the term is constant: it holds
// no isolated zero and no extremum. A shorter one (x^200 underflows to 0 on a few samples
// around 0) stands for one point at its middle.
constexpr int kMaxRun = kSpecialScanIntervals / 100;

// The precision every point is refined to, as a part of the range's width.
constexpr double kTolerance = 1e-9;
// A second, geometric look around a point where the sample step is wider than this many
// times the point's size (at least 1), at most around this many points.
constexpr double kCloseLookStep = 1;
constexpr std::size_t kMaxCloseLooks = 16;
// Points of one kind closer than this many tolerances are one point.
constexpr double kSameDistance = 10;
// The bisections go on below the tolerance, as far as this part of it, while they still
// narrow (it costs a few steps and keeps the nine digits of the command line clean).
constexpr double kFineFraction = 1e-3;
// A bisection never takes more steps than this.
constexpr int kMaxSteps = 200;

// The central difference that finds extrema spans this part of the width to each side:
// small enough that its bias is far below the tolerance, large enough that rounding in
// the values does not drown it.
constexpr double kSlopeStep = 1e-6;

// The distances, as parts of the width, at which the values approaching a point are read,
// from far to near. The limit of a gap is extrapolated from the second and third.
constexpr std::array<double, 6> kApproach{1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
// The values approaching a pole end at least this many times as large as they began (noise
// in the values near a gap, or a bounded term that oscillates, never grows so much).
constexpr double kPoleGrowth = 2;

// A sign change whose values end this close to 0 (relative to the samples around it) is a
// zero; otherwise it is a jump. An extremum this close to 0 relative to its neighbours
// touches the axis.
constexpr double kZeroRatio = 1e-6;
// A bisected sign change is a zero when, over the last kConvergeSteps halvings of its
// bracket, the values nearest to 0 shrank to this part (a linear zero shrinks by 2^-40, the
// cube root's by 1e-4; at a jump they stay as they are).
constexpr std::size_t kConvergeSteps = 40;
constexpr double kConvergeRatio = 1e-2;
constexpr double kTouchRatio = 1e-9;

// What the values approaching a point from one side do.
struct TApproach {
    bool Defined = false; // all three values are defined
    bool Pole = false;    // they grow without bound
    double Limit = NaN;   // the value they tend to (extrapolated)
};

class TFinder {
public:
    TFinder(TTBaum& term, double from, double to)
        : term_(term), from_(from), to_(to), width_(to - from), tol_(kTolerance * width_),
          fine_(kFineFraction * tol_) {}

    TSpecialPoints Run();

private:
    std::optional<double> F(double x) { return TermValue(term_, x); }
    bool Defined(std::size_t i) const { return !std::isnan(vs_[i]); }
    // An x found within the tolerance of 0 is 0 where 0 serves as well: the search cannot
    // tell them apart, and a teacher reads "-1,4E-11" as a fault (x^2-4 has its low point at
    // x = 0). A zero moves there only where f(0) is as near 0 as f(x), an extremum only where
    // f(0) is as high (low), a pole or gap only where 0 is undefined (x^2-1 over a range of
    // 1e10 keeps its zeros at -1 and 1, 1/(x-1) its pole at 1).
    void Add(TSpecialKind kind, double x, double y);

    // The graph ends at x, where the term is defined; it goes on in `inward` (-1 or +1).
    void Border(double x, double inward);
    // Bisects between `yes`, where pred holds, and `no`, where it does not, until they are
    // `fine` apart or neighbouring doubles; gives the last such pair.
    template <class P> std::pair<double, double> Bisect(double yes, double no, double fine, P pred);

    TApproach Approach(double x, double direction);
    bool IsPole(double x) { return Approach(x, -1).Pole || Approach(x, +1).Pole; }
    // An isolated point x where the term is undefined: a pole or a gap.
    void Singular(double x);

    void UndefinedRun(std::size_t s, std::size_t e);
    void EqualRun(std::size_t s, std::size_t e);
    void Extremum(std::size_t s, std::size_t e, bool isMax);
    void SignChange(double a, double b, double fa, double fb);
    // Whether the sign change between a and b (f(a) = fa) is a pole.
    bool PoleAtSignChange(double a, double b, double fa);

    void Finish(TSpecialPoints& result);
    // The samples of xs_ evaluated and searched for every kind of point.
    void Scan();
    // Scans again around 0 and the zeros and extrema found, where the samples lie far apart
    // against the point's own size.
    void CloseLook(double step);
    static bool IsCurveKindHere(TSpecialKind kind) {
        return kind == TSpecialKind::Zero || kind == TSpecialKind::Minimum ||
               kind == TSpecialKind::Maximum;
    }

    TTBaum& term_;
    const double from_, to_, width_, tol_, fine_;
    std::vector<double> xs_, vs_; // samples; NaN where undefined
    std::vector<TSpecialPoint> found_;
};

template <class P>
std::pair<double, double> TFinder::Bisect(double yes, double no, double fine, P pred) {
    for (int step = 0; step < kMaxSteps && std::fabs(no - yes) > fine; ++step) {
        const double m = yes + (no - yes) / 2;
        if (m == yes || m == no) break;
        if (pred(m))
            yes = m;
        else
            no = m;
    }
    return {yes, no};
}

void TFinder::Add(TSpecialKind kind, double x, double y) {
    if (x != 0 && std::fabs(x) < tol_) {
        const std::optional<double> v0 = F(0);
        bool snap = false;
        switch (kind) {
        case TSpecialKind::Zero: {
            // Zeros are refined to the engine's precision: only one as near 0 as an
            // extremum's refinement goes is 0.
            const std::optional<double> vx = F(x);
            snap = std::fabs(x) < fine_ && v0 && (!vx || std::fabs(*v0) <= std::fabs(*vx));
            break;
        }
        case TSpecialKind::Minimum:
            snap = v0 && *v0 <= y + 1e-12 * std::fabs(y);
            break;
        case TSpecialKind::Maximum:
            snap = v0 && *v0 >= y - 1e-12 * std::fabs(y);
            break;
        case TSpecialKind::Pole:
        case TSpecialKind::Gap:
            snap = !v0;
            break;
        case TSpecialKind::YIntercept:
            snap = true;
            break;
        }
        if (snap) {
            x = 0;
            if (kind != TSpecialKind::Zero && v0) y = *v0;
        }
    }
    found_.push_back({kind, x, y});
}

TApproach TFinder::Approach(double x, double direction) {
    std::array<double, kApproach.size()> h{}, v{};
    for (std::size_t k = 0; k < kApproach.size(); ++k) {
        h[k] = kApproach[k] * width_;
        const std::optional<double> value = F(x + direction * h[k]);
        if (!value) return {};
        v[k] = *value;
    }
    TApproach a;
    a.Defined = true;
    // Growing in size at every step, by steps that do not shrink (1/x grows tenfold per
    // step, ln(x) by the same amount each time; a finite limit is approached by ever smaller
    // steps), and much larger in the end.
    a.Pole = std::fabs(v.back()) >= kPoleGrowth * std::fabs(v.front());
    for (std::size_t k = 1; a.Pole && k < v.size(); ++k) {
        const double step = std::fabs(v[k] - v[k - 1]);
        a.Pole = std::fabs(v[k]) > std::fabs(v[k - 1]) &&
                 (k == 1 || step >= 0.9 * std::fabs(v[k - 1] - v[k - 2]));
    }
    // Linear extrapolation of the second and third value to the point itself.
    a.Limit = v[2] + (v[2] - v[1]) * (h[2] / (h[1] - h[2]));
    return a;
}

void TFinder::Singular(double x) {
    const TApproach left = Approach(x, -1);
    const TApproach right = Approach(x, +1);
    if (left.Pole || right.Pole) {
        Add(TSpecialKind::Pole, x, NaN);
        return;
    }
    // A gap lies inside the domain: the term is defined on both sides of it.
    if (!left.Defined || !right.Defined) return;
    double y = NaN;
    const double scale = std::max(1.0, std::max(std::fabs(left.Limit), std::fabs(right.Limit)));
    if (std::fabs(left.Limit - right.Limit) <= 1e-6 * scale) y = (left.Limit + right.Limit) / 2;
    Add(TSpecialKind::Gap, x, y);
}

// The samples s ... e are undefined; s - 1 and e + 1 are defined where they exist.
void TFinder::UndefinedRun(std::size_t s, std::size_t e) {
    auto defined = [this](double x) { return F(x).has_value(); };
    const std::size_t last = xs_.size() - 1;
    std::optional<std::pair<double, double>> left, right; // (defined, undefined) ends
    // An edge is bisected to neighbouring doubles: the value at its end (sqrt at 0) is then
    // as near the edge as it can be.
    if (s > 0) left = Bisect(xs_[s - 1], xs_[s], 0, defined);
    if (e < last) right = Bisect(xs_[e + 1], xs_[e], 0, defined);
    // One undefined point (the edges meet): a pole or a gap. A stretch, however narrow
    // against the range (sqrt(x^2-1) over a range of 1e10), is no gap.
    if (left && right && right->second - left->second <= fine_) {
        Singular(left->second + (right->second - left->second) / 2);
        return;
    }
    // The graph ends at each inner edge of the stretch.
    auto edge = [this](const std::pair<double, double>& ends, double towardDefined) {
        if (Approach(ends.second, towardDefined).Pole)
            Add(TSpecialKind::Pole, ends.second, NaN);
        else
            Border(ends.first, towardDefined);
    };
    if (left) edge(*left, -1);
    if (right) edge(*right, +1);
}

void TFinder::Border(double x, double inward) {
    const std::optional<double> y = F(x);
    if (!y) return;
    // The values on the way into the domain, from near to far.
    bool higher = true, lower = true;
    double largest = 0;
    for (auto k = kApproach.rbegin(); k != kApproach.rend(); ++k) {
        const std::optional<double> v = F(x + inward * *k * width_);
        if (!v) return; // no graph beside the end: nothing to tell
        higher = higher && *v > *y;
        lower = lower && *v < *y;
        largest = std::max(largest, std::fabs(*v));
    }
    // sqrt(x^2-2) ends a few 1e-8 above 0: its value at the last double of the domain.
    const bool zero = *y == 0 || std::fabs(*y) <= kZeroRatio * largest;
    const double value = zero ? 0 : *y;
    if (zero) Add(TSpecialKind::Zero, x, 0);
    if (higher) Add(TSpecialKind::Minimum, x, value);
    if (lower) Add(TSpecialKind::Maximum, x, value);
}

// The samples s ... e are defined and equal.
void TFinder::EqualRun(std::size_t s, std::size_t e) {
    if (e - s + 1 > static_cast<std::size_t>(kMaxRun)) return;
    if (s == 0 || e + 1 >= xs_.size() || !Defined(s - 1) || !Defined(e + 1)) return;
    const double v = vs_[s];
    if (v == 0) Add(TSpecialKind::Zero, xs_[s] + (xs_[e] - xs_[s]) / 2, 0);
    if (vs_[s - 1] < v && vs_[e + 1] < v) Extremum(s, e, true);
    if (vs_[s - 1] > v && vs_[e + 1] > v) Extremum(s, e, false);
}

void TFinder::Extremum(std::size_t s, std::size_t e, bool isMax) {
    // The span of the difference: a part of the width, or of the samples' distance where
    // they lie closer (the second look).
    double d = kSlopeStep * std::min(width_, 1e3 * (xs_[e + 1] - xs_[s - 1]));
    bool failed = false;
    // True where the term still rises towards the extremum (for a minimum: still falls).
    auto before = [&](double x) {
        const std::optional<double> l = F(x - d), r = F(x + d);
        if (!l || !r) {
            failed = true;
            return true;
        }
        return isMax ? *r > *l : *r < *l;
    };
    auto [a, b] = Bisect(xs_[s - 1], xs_[e + 1], std::min(fine_, d * 1e-6), before);
    if (failed) return; // the term is not defined around the point: no extremum to refine
    double x = a + (b - a) / 2;
    // Over a wide range the difference's span is wide too: the extremum is refined again
    // around x with ever narrower spans, while they are wide against x itself.
    for (int round = 0; round < 8 && d > kSlopeStep * 100 * std::max(1.0, std::fabs(x)); ++round) {
        const double wide = d;
        d *= 1e-3;
        std::tie(a, b) = Bisect(x - 4 * wide, x + 4 * wide, d * 1e-6, before);
        if (failed) return;
        x = a + (b - a) / 2;
    }
    std::optional<double> y = F(x);
    if (!y) {
        Singular(x);
        return;
    }
    // Beside a pole where the sign changes (tan, 1/x) the samples rise to a peak and the
    // refinement runs to the pole; that pole is found, more precisely, by its sign change.
    bool signChange = false;
    for (std::size_t i = s - 1; i <= e; ++i)
        if ((vs_[i] < 0) != (vs_[i + 1] < 0)) {
            signChange = true;
            if (PoleAtSignChange(xs_[i], xs_[i + 1], vs_[i])) return;
        }
    if (IsPole(x)) {
        if (!signChange) Add(TSpecialKind::Pole, x, NaN); // a pole without one: 1/x^2
        return;
    }
    const double v = vs_[s];
    const double l = vs_[s - 1], r = vs_[e + 1];
    const double rise = std::fabs(v - l) + std::fabs(v - r);
    // A true extremum lies beyond its sample by no more than a few times the rise to it; one
    // that lies a hair short of the sample is the sample.
    const bool behind = isMax ? *y < v : *y > v;
    if ((behind && std::fabs(*y - v) > 1e-9 * rise) || std::fabs(*y - v) > 4 * rise) {
        if (signChange) return;
        x = xs_[s] + (xs_[e] - xs_[s]) / 2; // keep the sample
        y = v;
    } else if (behind) {
        x = xs_[s] + (xs_[e] - xs_[s]) / 2;
        y = v;
    }
    const double nearest = std::min(std::fabs(l), std::fabs(r));
    const bool tiny = std::fabs(*y) <= kTouchRatio * nearest;
    if (*y != 0 && (*y > 0) != (l > 0) && (*y > 0) != (r > 0)) {
        // Dips through the axis between two samples: a zero on each side.
        const std::size_t first = found_.size();
        SignChange(xs_[s - 1], x, l, *y);
        SignChange(x, xs_[e + 1], *y, r);
        // Zeros that close to a tiny extremum are one touching zero split by rounding.
        const double close = std::max(fine_, 1e-7 * std::max(1.0, std::fabs(x)));
        const bool apart =
            std::any_of(found_.begin() + static_cast<std::ptrdiff_t>(first), found_.end(),
                        [&](const TSpecialPoint& p) {
                            return p.Kind == TSpecialKind::Zero && std::fabs(p.X - x) > close;
                        });
        if (tiny && !apart) {
            std::erase_if(found_, [&, i = std::size_t{0}](const TSpecialPoint& p) mutable {
                return i++ >= first && p.Kind == TSpecialKind::Zero;
            });
            Add(TSpecialKind::Zero, x, 0);
            y = 0;
        }
    } else if (tiny) {
        // Touches the axis (within rounding: two zeros closer than the values can tell).
        Add(TSpecialKind::Zero, x, 0);
        y = 0;
    }
    Add(isMax ? TSpecialKind::Maximum : TSpecialKind::Minimum, x, *y);
}

bool TFinder::PoleAtSignChange(double a, double b, double fa) {
    bool undefined = false;
    const auto [x, other] = Bisect(a, b, fine_, [&](double m) {
        const std::optional<double> fm = F(m);
        if (!fm) undefined = true;
        return undefined || (*fm < 0) == (fa < 0);
    });
    (void)other;
    return undefined || IsPole(x);
}

// f(a) and f(b) have opposite signs. The change is bisected down to neighbouring doubles
// (or a value of exactly 0): over a range of 1e10 the zeros of x^2-1 lie within one
// tolerance of each other and of 0, and are still told apart.
void TFinder::SignChange(double a, double b, double fa, double fb) {
    // How near to 0 the values at the bracket's ends came, step by step.
    std::vector<double> nearest{std::min(std::fabs(fa), std::fabs(fb))};
    for (int step = 0; step < kMaxSteps; ++step) {
        const double m = a + (b - a) / 2;
        if (m == a || m == b) break;
        const std::optional<double> fm = F(m);
        if (!fm) {
            Singular(m);
            return;
        }
        if (*fm == 0) {
            a = b = m;
            fa = fb = 0;
            nearest.push_back(0);
            break;
        }
        if ((*fm < 0) == (fa < 0)) {
            a = m;
            fa = *fm;
        } else {
            b = m;
            fb = *fm;
        }
        nearest.push_back(std::min(std::fabs(fa), std::fabs(fb)));
    }
    const double x = std::fabs(fa) <= std::fabs(fb) ? a : b;
    if (IsPole(x)) {
        Add(TSpecialKind::Pole, x, NaN);
        return;
    }
    // A zero where the values shrink with the bracket: within kConvergeSteps halvings by far
    // more than a jump across the axis (int(x)-0.5) ever does, whose values stay apart.
    const double last = nearest.back();
    const double before =
        nearest[nearest.size() > kConvergeSteps ? nearest.size() - 1 - kConvergeSteps : 0];
    if (last == 0 || last <= kConvergeRatio * before) Add(TSpecialKind::Zero, x, 0);
}

void TFinder::Scan() {
    const std::size_t n = xs_.size() - 1;
    vs_.resize(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        const std::optional<double> v = F(xs_[i]);
        vs_[i] = v ? *v : NaN;
    }
    for (std::size_t i = 0; i <= n;) {
        std::size_t e = i;
        if (!Defined(i)) {
            while (e < n && !Defined(e + 1))
                ++e;
            if (i > 0 || e < n) UndefinedRun(i, e);
        } else {
            while (e < n && vs_[e + 1] == vs_[i])
                ++e;
            EqualRun(i, e);
        }
        i = e + 1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double a = vs_[i], b = vs_[i + 1];
        if ((a < 0 && b > 0) || (a > 0 && b < 0)) SignChange(xs_[i], xs_[i + 1], a, b);
    }
}

void TFinder::CloseLook(double step) {
    std::vector<double> centres;
    if (from_ <= 0 && 0 <= to_) centres.push_back(0);
    for (const TSpecialPoint& p : found_)
        if (IsCurveKindHere(p.Kind) && centres.size() < kMaxCloseLooks) centres.push_back(p.X);
    std::sort(centres.begin(), centres.end());
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    for (const double c : centres) {
        const double unit = std::max(1.0, std::fabs(c));
        if (step <= kCloseLookStep * unit) continue;
        // Offsets halving from the sample step down to the engine's resolution around c.
        std::vector<double> xs{c};
        for (double h = step; h > 1e-9 * unit; h /= 2) {
            if (c - h >= from_) xs.push_back(c - h);
            if (c + h <= to_) xs.push_back(c + h);
        }
        std::sort(xs.begin(), xs.end());
        if (xs.size() < 3) continue;
        xs_ = std::move(xs);
        Scan();
    }
}

TSpecialPoints TFinder::Run() {
    const std::size_t n = kSpecialScanIntervals;
    xs_.resize(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        // The offset from the start as width * i / n: exact wherever it can be.
        xs_[i] = i == n ? to_ : from_ + width_ * static_cast<double>(i) / static_cast<double>(n);
    Scan();
    // Over a wide range a graph's features near 0 (x^4-x^2 over 1e10) hide between two
    // samples: a second look there, on samples that close in on each point geometrically.
    CloseLook(width_ / static_cast<double>(n));
    if (from_ <= 0 && 0 <= to_)
        if (const std::optional<double> y = F(0)) Add(TSpecialKind::YIntercept, 0, *y);
    TSpecialPoints result;
    Finish(result);
    return result;
}

bool IsSingularKind(TSpecialKind kind) {
    return kind == TSpecialKind::Pole || kind == TSpecialKind::Gap;
}
bool IsCurveKind(TSpecialKind kind) {
    return kind == TSpecialKind::Zero || kind == TSpecialKind::Minimum ||
           kind == TSpecialKind::Maximum;
}

void TFinder::Finish(TSpecialPoints& result) {
    std::vector<TSpecialPoint>& points = found_;
    for (TSpecialPoint& p : points)
        if (p.Kind != TSpecialKind::Zero && std::fabs(p.X) <= 1e-3 * fine_) p.X = 0;
    // Only points inside the range count.
    std::erase_if(points, [this](const TSpecialPoint& p) { return p.X < from_ || p.X > to_; });
    const double same = kSameDistance * tol_;
    std::vector<double> singular;
    for (const TSpecialPoint& p : points)
        if (IsSingularKind(p.Kind)) singular.push_back(p.X);
    std::sort(singular.begin(), singular.end());
    // The distance from x to the nearest pole or gap (infinite without one).
    auto distance = [&singular](double x) {
        double best = std::numeric_limits<double>::infinity();
        const auto it = std::lower_bound(singular.begin(), singular.end(), x);
        if (it != singular.end()) best = *it - x;
        if (it != singular.begin()) best = std::min(best, x - *(it - 1));
        return best;
    };
    // A pole or gap is never a zero or an extremum.
    std::erase_if(points, [&](const TSpecialPoint& p) {
        return IsCurveKind(p.Kind) && distance(p.X) <= same;
    });
    // One point for each cluster of one kind.
    std::sort(points.begin(), points.end(), [](const TSpecialPoint& a, const TSpecialPoint& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.X < b.X;
    });
    // Two zeros or extrema that close are one unless the graph leaves them between them: the
    // zeros of x^2-1 over a range of 1e10 are two, and so are the ends of sqrt(x^2-1); a flat
    // zero found twice is one.
    auto one = [this](const TSpecialPoint& p, const TSpecialPoint& q) {
        if (!IsCurveKind(p.Kind)) return true;
        const std::optional<double> fa = F(p.X), fb = F(q.X), fm = F(p.X + (q.X - p.X) / 2);
        if (!fa || !fb) return true;
        if (!fm) return false;
        const double slack =
            std::max(std::fabs(*fa - *fb), 1e-12 * std::max(std::fabs(*fa), std::fabs(*fb)));
        switch (p.Kind) {
        case TSpecialKind::Zero:
            return std::fabs(*fm) <= 2 * std::max(std::fabs(*fa), std::fabs(*fb));
        case TSpecialKind::Minimum:
            return *fm <= std::max(*fa, *fb) + slack;
        default:
            return *fm >= std::min(*fa, *fb) - slack;
        }
    };
    std::vector<TSpecialPoint> unique;
    for (const TSpecialPoint& p : points)
        if (unique.empty() || unique.back().Kind != p.Kind || p.X - unique.back().X > same ||
            !one(unique.back(), p))
            unique.push_back(p);
    if (unique.size() > static_cast<std::size_t>(kMaxSpecialPoints)) {
        result.Capped = true;
        // Poles, gaps and the y-intercept first, then the zeros and extrema farthest from a
        // pole or gap (those near one are the least certain), from left to right on a tie.
        std::stable_sort(unique.begin(), unique.end(),
                         [&](const TSpecialPoint& a, const TSpecialPoint& b) {
                             const bool ca = IsCurveKind(a.Kind), cb = IsCurveKind(b.Kind);
                             if (ca != cb) return !ca;
                             if (!ca) return a.X < b.X;
                             const double da = distance(a.X), db = distance(b.X);
                             return da != db ? da > db : a.X < b.X;
                         });
        unique.resize(kMaxSpecialPoints);
    }
    std::sort(unique.begin(), unique.end(), [](const TSpecialPoint& a, const TSpecialPoint& b) {
        return a.X != b.X ? a.X < b.X : a.Kind < b.Kind;
    });
    result.Points = std::move(unique);
}

} // namespace

QString SpecialKindName(TSpecialKind kind) {
    switch (kind) {
    case TSpecialKind::Zero:
        return QCoreApplication::translate("SpecialPoints", "Nullstelle");
    case TSpecialKind::Minimum:
        return QCoreApplication::translate("SpecialPoints", "Tiefpunkt");
    case TSpecialKind::Maximum:
        return QCoreApplication::translate("SpecialPoints", "Hochpunkt");
    case TSpecialKind::YIntercept:
        return QCoreApplication::translate("SpecialPoints", "y-Achsenabschnitt");
    case TSpecialKind::Pole:
        return QCoreApplication::translate("SpecialPoints", "Polstelle");
    case TSpecialKind::Gap:
        return QCoreApplication::translate("SpecialPoints", "Lücke");
    }
    return {};
}

std::optional<double> TermValue(TTBaum& term, double x) {
    const TTermStatus status = term.Status();
    if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError) return std::nullopt;
    const double v = term.Evaluate(x);
    if (!term.IsOk() || !std::isfinite(v)) return std::nullopt;
    return v;
}

TSpecialPoints FindSpecialPoints(TTBaum& term, double xFrom, double xTo) {
    if (!std::isfinite(xFrom) || !std::isfinite(xTo) || !(xTo > xFrom)) return {};
    if (!std::isfinite(xTo - xFrom)) return {};
    const TTermStatus status = term.Status();
    if (status == TTermStatus::Empty || status == TTermStatus::SyntaxError) return {};
    return TFinder(term, xFrom, xTo).Run();
}
