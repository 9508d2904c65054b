// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Locale.h"

#include "toolkit/Language.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <climits>
#include <system_error>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

QChar& Override() {
    static QChar separator;
    return separator;
}

bool IsDigitChar(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsSignChar(QChar c) {
    return c == u'+' || c == u'-';
}
bool IsExponentChar(QChar c) {
    return c == u'e' || c == u'E';
}

// Parses the number syntax of the field on text in which ',' already reads '.'. Gives 0 or
// the 1-based position of the first character that does not fit; on success `normal` is
// the number in the form from_chars reads.
int ParseNumber(const QString& text, std::string& normal, long long& magnitude) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (n == 0) return 1;
    while (i < n && text.at(i) == u' ')
        ++i;
    normal.clear();
    if (i < n && IsSignChar(text.at(i))) {
        if (text.at(i) == u'-') normal.push_back('-');
        ++i;
    }
    const qsizetype mantissaStart = i;
    std::string intDigits, fracDigits;
    while (i < n && IsDigitChar(text.at(i)))
        intDigits.push_back(static_cast<char>(text.at(i++).unicode()));
    bool point = false;
    if (i < n && text.at(i) == u'.') {
        point = true;
        ++i;
        while (i < n && IsDigitChar(text.at(i)))
            fracDigits.push_back(static_cast<char>(text.at(i++).unicode()));
    }
    std::string expDigits;
    bool expNegative = false;
    if (i < n && IsExponentChar(text.at(i))) {
        ++i;
        if (i < n && IsSignChar(text.at(i))) expNegative = text.at(i++) == u'-';
        while (i < n && IsDigitChar(text.at(i)))
            expDigits.push_back(static_cast<char>(text.at(i++).unicode()));
        if (expDigits.empty()) return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
    } else if (i == mantissaStart && !point) {
        // Blanks only, or a lone sign: no number. (".", "e5" read as 0.)
        return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
    }
    if (i < n) return static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));

    normal += intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty()) normal += '.' + fracDigits;
    // The decimal exponent of the first significant digit, to tell an overflow from an
    // underflow when from_chars reports the range exceeded.
    long long exponent = 0;
    for (const char d : expDigits) {
        exponent = exponent * 10 + (d - '0');
        if (exponent > 1'000'000'000'000LL) break; // far beyond any double; the size alone decides
    }
    if (expNegative) exponent = -exponent;
    const std::size_t firstInt = intDigits.find_first_not_of('0');
    const std::size_t firstFrac = fracDigits.find_first_not_of('0');
    if (firstInt != std::string::npos)
        magnitude = exponent + static_cast<long long>(intDigits.size() - firstInt) - 1;
    else if (firstFrac != std::string::npos)
        magnitude = exponent - static_cast<long long>(firstFrac) - 1;
    else
        magnitude = LLONG_MIN; // zero
    if (!expDigits.empty()) normal += (expNegative ? "e-" : "e") + expDigits;
    return 0;
}

QString NonFinite(double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

std::string ToChars(double v, int precision) {
    // 309 digits in front of the point at most, plus sign, point and the decimals.
    std::string buf(static_cast<std::size_t>(320 + precision), '\0');
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

// `decimals` digits behind the point, rounded to nearest; an exact half rounds away from
// zero (2.125 -> 2.13), as a pupil rounds, where to_chars would round to even.
std::string FixedDigits(double v, int decimals) {
    // 40 more digits show whether v lies exactly on a half: a double that is not a half
    // cannot come that close to one while the half's digit 5 is significant.
    const std::string exact = ToChars(v, decimals + 40);
    const std::size_t point = exact.find('.');
    const std::size_t half = point + static_cast<std::size_t>(decimals) + 1;
    const bool tie =
        exact[half] == '5' && exact.find_first_not_of('0', half + 1) == std::string::npos;
    if (!tie) return ToChars(v, decimals);
    std::string out = exact.substr(0, decimals == 0 ? point : half);
    // Add one unit in the last place, carrying to the left.
    std::size_t i = out.size();
    while (i > 0) {
        --i;
        if (out[i] == '.') continue;
        if (out[i] == '-') break;
        if (out[i] != '9') {
            ++out[i];
            return out;
        }
        out[i] = '0';
    }
    out.insert(out.front() == '-' ? 1 : 0, 1, '1');
    return out;
}

} // namespace

QChar DecimalSeparator() {
    if (!Override().isNull()) return Override();
    // English writes a decimal point whatever the regional settings say.
    if (CurrentLanguage() == TLanguage::English) return u'.';
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

void SetDecimalSeparator(QChar separator) {
    Override() = separator;
}

QString FormatFixed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    decimals = std::clamp(decimals, 0, 100);
    std::string buf = FixedDigits(v, decimals);
    if (!buf.empty() && buf.front() == '-' && buf.find_first_not_of("-0.") == std::string::npos)
        buf.erase(0, 1); // -0.001 rounds to "0.00", not "-0.00"
    QString text = QString::fromLatin1(buf.data(), static_cast<qsizetype>(buf.size()));
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

QString FormatGeneral(double value, int digits, int exponentDigits, int leadingZeros) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return QStringLiteral("0");
    digits = std::clamp(digits, 1, 17);
    // The leading digits of |value| correctly rounded to 40 more places than are kept: the
    // first left-out digit then decides, and an exact half rounds away from zero.
    char buf[96];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, digits + 39);
    const std::string sci(buf, res.ptr);
    const std::size_t ePos = sci.find('e');
    std::string d;
    for (std::size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.') d.push_back(sci[i]);
    int exp10 = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exp10);
    const bool up = d[static_cast<std::size_t>(digits)] >= '5';
    d.resize(static_cast<std::size_t>(digits));
    if (up) {
        std::size_t i = d.size();
        while (i > 0 && d[i - 1] == '9')
            d[--i] = '0';
        if (i == 0) {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++exp10;
        } else {
            ++d[i - 1];
        }
    }
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();

    const QChar sep = DecimalSeparator();
    const QString ds = QString::fromLatin1(d.data(), static_cast<qsizetype>(d.size()));
    const int e = exp10 + 1; // |value| = 0.d1d2... * 10^e
    QString out;
    if (value < 0) out += QLatin1Char('-');
    if (e > digits || e < -leadingZeros) {
        out += ds.at(0);
        if (ds.size() > 1) {
            out += sep;
            out += ds.mid(1);
        }
        out += QLatin1Char('E');
        if (exp10 < 0) out += QLatin1Char('-');
        out += QString::number(std::abs(exp10)).rightJustified(exponentDigits, QLatin1Char('0'));
    } else if (e <= 0) {
        out += QLatin1Char('0');
        out += sep;
        out += QString(-e, QLatin1Char('0'));
        out += ds;
    } else if (ds.size() <= e) {
        out += ds;
        out += QString(e - ds.size(), QLatin1Char('0'));
    } else {
        out += ds.left(e);
        out += sep;
        out += ds.mid(e);
    }
    return out;
}

int ReadNumberText(const QString& text, double& value, bool& overflow) {
    overflow = false;
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    std::string normal;
    long long magnitude = 0;
    const int pos = ParseNumber(dotted, normal, magnitude);
    if (pos != 0) return pos;
    double result = 0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), result,
                                     std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            overflow = true;
            return 0;
        }
        result = normal.front() == '-' ? -0.0 : 0.0; // too small: 0
    } else if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) {
        return 1; // cannot happen for a text that passed the syntax
    }
    value = result;
    return 0;
}

namespace {
QLocale InterfaceLocale() {
    return CurrentLanguage() == TLanguage::English
               ? QLocale(QLocale::English, QLocale::UnitedKingdom)
               : QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

QString LongDateText(const QDate& date) {
    return InterfaceLocale().toString(date, CurrentLanguage() == TLanguage::English
                                                ? QStringLiteral("d MMMM yyyy")
                                                : QStringLiteral("d. MMMM yyyy"));
}

QString DateTimeText(const QDateTime& time) {
    return LongDateText(time.date()) + QStringLiteral(", ") +
           InterfaceLocale().toString(time.time(), QStringLiteral("HH:mm"));
}
