#pragma once
// Numbers shown to the pupil use the decimal separator of the user's regional settings.
// All conversions here are locale-independent in themselves (no strtod, printf or
// streams: Qt sets the C locale from the environment, after which they use commas).

#include <QChar>
#include <QString>

// The separator of QLocale::system(), unless a test has set one.
QChar DecimalSeparator();
// Test override; QChar() restores the system's separator.
void SetDecimalSeparator(QChar separator);

// Fixed-point, exactly `decimals` digits behind the separator, rounded to nearest (an exact
// half away from zero), no thousands separators: FormatFixed(2.5, 2) == "2,50" on a German
// system. A result that rounds to zero carries no minus sign.
QString FormatFixed(double v, int decimals);

// General format with 15 significant digits, trailing zeros dropped: plain digits while
// the value has at most 15 digits in front of the point and is at least 0.00001 in size,
// else "1,5E20" / "1E-7" (exponent without leading zeros or plus sign).
QString FormatGeneral15(double v);
