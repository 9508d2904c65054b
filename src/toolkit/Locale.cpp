#include "toolkit/Locale.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

QChar& Override() {
    static QChar separator;
    return separator;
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

QString FormatGeneral15(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    if (v == 0) return QStringLiteral("0");
    // d.dddddddddddddde±x: the 15 significant digits, correctly rounded.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar sep = DecimalSeparator();
    QString text = negative ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        text += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            text += sep;
            text +=
                QString::fromLatin1(digits.data() + 1, static_cast<qsizetype>(digits.size() - 1));
        }
        text += QLatin1Char('E');
        text += QString::number(exponent);
    } else if (exponent < 0) {
        text += QLatin1Char('0');
        text += sep;
        text += QString(-exponent - 1, QLatin1Char('0'));
        text += QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        std::string front = digits.substr(0, std::min(whole, digits.size()));
        front.resize(whole, '0');
        text += QString::fromLatin1(front.data(), static_cast<qsizetype>(front.size()));
        if (digits.size() > whole) {
            text += sep;
            text += QString::fromLatin1(digits.data() + whole,
                                        static_cast<qsizetype>(digits.size() - whole));
        }
    }
    return text;
}
