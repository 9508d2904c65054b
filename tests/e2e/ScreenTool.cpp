// SPDX-License-Identifier: GPL-3.0-or-later
// kurvilo_e2e_screen: the end-to-end tests' eyes on the X screen, a separate process that
// connects to the same display as the program under test.
//
//   kurvilo_e2e_screen shot OUT.png [X Y W H]
//       grabs the root window (or the given rectangle of it) and saves it as PNG.
//   kurvilo_e2e_screen find TEXT FAMILY PIXELS BOLD X Y W H [MINSCORE]
//       renders TEXT in the given font (BOLD 0 or 1; PIXELS < 0: a point size in tenths,
//       -120 for 12 pt, as rich text gives it) the way a widget draws its caption and
//       looks for it in the rectangle of the screen; prints "CX CY LEFT TOP WIDTH HEIGHT SCORE"
//       for every match whose normalised correlation reaches MINSCORE (default 0.85), best
//       first (CX, CY: its centre in screen pixels), and exits 0; with none, prints the best
//       one found and exits 1. A light-on-dark caption (a highlighted menu item) matches too.
//
// Finding a control by its caption keeps the tests independent of how a layout spaces the
// controls, and it checks that the caption is shown in full: a text cut off by its control
// does not match.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TGray {
    int w = 0, h = 0;
    std::vector<float> v;
    float at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

TGray ToGray(const QImage& img) {
    QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    TGray g;
    g.w = rgb.width();
    g.h = rgb.height();
    g.v.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < g.w; ++x)
            g.v[static_cast<size_t>(y) * g.w + x] =
                0.299f * qRed(line[x]) + 0.587f * qGreen(line[x]) + 0.114f * qBlue(line[x]);
    }
    return g;
}

// The caption as black on white, cut to the rows and columns that hold ink.
TGray RenderTemplate(const QString& text, const QFont& font, double dx = 0, double dy = 0) {
    QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text) + 8, h = fm.height() + 8;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(4 + dx, 4 + fm.ascent() + dy), text);
    }
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(img.pixel(x, y)) < 250) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    // One pixel of background around the ink, so that a neighbouring glyph of a longer
    // text lowers the score.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(w - 1, x1 + 1);
    y1 = std::min(h - 1, y1 + 1);
    return ToGray(img.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
}

QPixmap GrabRoot(int x, int y, int w, int h) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, x, y, w, h);
}

int Shot(const char* out, int x, int y, int w, int h) {
    QPixmap pm = GrabRoot(x, y, w, h);
    if (pm.isNull() || !pm.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "cannot grab or save %s\n", out);
        return 2;
    }
    return 0;
}

struct TMatch {
    double score = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The normalised correlation of the template at every position of the picture; keeps in
// `scores` (one per position) the best template so far. A position is scored in full only
// when a sparse sample of the template's pixels already correlates well, which skips
// almost every place of a window at a small fraction of the cost.
void ScoreAll(const TGray& t, const TGray& s, std::vector<TMatch>& scores, double minScore) {
    if (s.w < t.w || s.h < t.h) return;
    const int n = t.w * t.h;
    double tmean = 0;
    for (float f : t.v)
        tmean += f;
    tmean /= n;
    std::vector<float> tc(t.v.size());
    double tvar = 0;
    for (size_t i = 0; i < t.v.size(); ++i) {
        tc[i] = static_cast<float>(t.v[i] - tmean);
        tvar += static_cast<double>(tc[i]) * tc[i];
    }
    if (tvar < 1e-6) return;

    // Running sums of the picture and of its squares (integral images) give each patch's
    // mean and variance at once.
    const int W = s.w + 1;
    std::vector<double> sum1(static_cast<size_t>(W) * (s.h + 1)), sum2(sum1.size());
    for (int y = 0; y < s.h; ++y) {
        double r1 = 0, r2 = 0;
        for (int x = 0; x < s.w; ++x) {
            const double v = s.at(x, y);
            r1 += v;
            r2 += v * v;
            sum1[static_cast<size_t>(y + 1) * W + x + 1] =
                sum1[static_cast<size_t>(y) * W + x + 1] + r1;
            sum2[static_cast<size_t>(y + 1) * W + x + 1] =
                sum2[static_cast<size_t>(y) * W + x + 1] + r2;
        }
    }
    auto box = [&](const std::vector<double>& I, int x, int y) {
        return I[static_cast<size_t>(y + t.h) * W + x + t.w] -
               I[static_cast<size_t>(y) * W + x + t.w] - I[static_cast<size_t>(y + t.h) * W + x] +
               I[static_cast<size_t>(y) * W + x];
    };

    // The sample: every k-th pixel of the template, ink and background alike.
    std::vector<int> sample;
    const int step = std::max(1, n / 64);
    for (int i = 0; i < n; i += step)
        sample.push_back(i);
    double smean = 0;
    for (int i : sample)
        smean += t.v[static_cast<size_t>(i)];
    smean /= static_cast<double>(sample.size());
    std::vector<double> stc;
    double stvar = 0;
    for (int i : sample) {
        stc.push_back(t.v[static_cast<size_t>(i)] - smean);
        stvar += stc.back() * stc.back();
    }
    const double preBar = std::max(0.3, minScore - 0.35);

    for (int y = 0; y + t.h <= s.h; ++y)
        for (int x = 0; x + t.w <= s.w; ++x) {
            const double svar = box(sum2, x, y) - box(sum1, x, y) * box(sum1, x, y) / n;
            if (svar < 1e-6) continue; // a plain area
            if (stvar > 1e-6) {
                double a = 0, b = 0, c = 0;
                for (size_t k = 0; k < sample.size(); ++k) {
                    const int i = sample[k];
                    const double v = s.at(x + i % t.w, y + i / t.w);
                    a += v;
                    b += v * v;
                    c += v * stc[k];
                }
                const double var = b - a * a / static_cast<double>(sample.size());
                if (var < 1e-6 || std::fabs(c / std::sqrt(var * stvar)) < preBar) continue;
            }
            double cross = 0;
            for (int j = 0; j < t.h; ++j) {
                const float* row = &s.v[static_cast<size_t>(y + j) * s.w + x];
                const float* trow = &tc[static_cast<size_t>(j) * t.w];
                float line = 0;
                for (int i = 0; i < t.w; ++i)
                    line += row[i] * trow[i];
                cross += line;
            }
            const double score = std::fabs(cross / std::sqrt(svar * tvar));
            TMatch& m = scores[static_cast<size_t>(y) * s.w + x];
            if (score > m.score) m = TMatch{score, x, y, t.w, t.h};
        }
}

int Find(const QString& text, const QString& family, int pixels, bool bold, int rx, int ry, int rw,
         int rh, double minScore) {
    QFont font(family);
    if (pixels > 0)
        font.setPixelSize(pixels);
    else
        font.setPointSizeF(-pixels / 10.0); // a rich text's point size, in tenths
    font.setBold(bold);
    const TGray s = ToGray(GrabRoot(rx, ry, rw, rh).toImage());
    std::vector<TMatch> scores(s.v.size());
    // A centred caption starts at a fractional position, where the glyphs are rasterised a
    // little differently: try the quarter-pixel columns and the half-pixel rows.
    for (double dy : {0.0, 0.5})
        for (double dx : {0.0, 0.25, 0.5, 0.75}) {
            const TGray t = RenderTemplate(text, font, dx, dy);
            if (t.w == 0) {
                std::fprintf(stderr, "empty caption\n");
                return 2;
            }
            ScoreAll(t, s, scores, minScore);
        }
    // Every match above the bar, best first, without the weaker ones that overlap it.
    std::vector<TMatch> all;
    TMatch best;
    for (const TMatch& m : scores) {
        if (m.score > best.score) best = m;
        if (m.score >= minScore) all.push_back(m);
    }
    std::sort(all.begin(), all.end(),
              [](const TMatch& a, const TMatch& b) { return a.score > b.score; });
    std::vector<TMatch> kept;
    for (const TMatch& m : all) {
        bool overlaps = false;
        for (const TMatch& k : kept)
            if (std::abs(m.x - k.x) < k.w && std::abs(m.y - k.y) < k.h) overlaps = true;
        if (!overlaps) kept.push_back(m);
    }
    if (kept.empty()) kept.push_back(best);
    for (const TMatch& m : kept)
        std::printf("%d %d %d %d %d %d %.3f\n", rx + m.x + m.w / 2, ry + m.y + m.h / 2, rx + m.x,
                    ry + m.y, m.w, m.h, m.score);
    return best.score >= minScore ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr, "usage: kurvilo_e2e_screen shot OUT.png [X Y W H]\n"
                         "       kurvilo_e2e_screen find TEXT FAMILY PIXELS BOLD X Y W H "
                         "[MINSCORE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Qt has set the C library's locale from the environment; the figures printed for the
    // test script keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("shot")) {
        if (args.size() == 7)
            return Shot(argv[2], args[3].toInt(), args[4].toInt(), args[5].toInt(),
                        args[6].toInt());
        return Shot(argv[2], 0, 0, -1, -1);
    }
    if (args.size() == 7 && args[1] == QLatin1String("render")) {
        QFont font(args[3]);
        font.setPixelSize(args[4].toInt());
        font.setBold(args[5] == QLatin1String("1"));
        const TGray t = RenderTemplate(args[2], font);
        QImage img(t.w, t.h, QImage::Format_Grayscale8);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x)
                img.setPixel(x, y, qRgb(int(t.at(x, y)), 0, 0));
        return img.save(args[6]) ? 0 : 2;
    }
    if ((args.size() == 10 || args.size() == 11) && args[1] == QLatin1String("find"))
        return Find(args[2], args[3], args[4].toInt(), args[5] == QLatin1String("1"),
                    args[6].toInt(), args[7].toInt(), args[8].toInt(), args[9].toInt(),
                    args.size() == 11 ? args[10].toDouble() : 0.85);
    return Usage();
}
