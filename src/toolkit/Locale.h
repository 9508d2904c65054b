// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers shown to the pupil use the decimal separator of the user's regional settings.
// All conversions here are locale-independent in themselves (no strtod, printf or
// streams: Qt sets the C locale from the environment, after which they use commas).

#include <QChar>
#include <QString>

class QDate;
class QDateTime;

// The separator of QLocale::system() in German, the point in English (InstallLanguage),
// unless a test has set one.
QChar DecimalSeparator();
// Test override; QChar() restores the system's separator.
void SetDecimalSeparator(QChar separator);

// Fixed-point, exactly `decimals` digits behind the separator, rounded to nearest (an exact
// half away from zero), no thousands separators: FormatFixed(2.5, 2) == "2,50" on a German
// system. A result that rounds to zero carries no minus sign.
QString FormatFixed(double v, int decimals);

// The one general number format: `value` rounded to `digits` significant digits (an exact
// half away from zero), trailing zeros dropped, the separator the locale's. Fixed notation
// while the decimal point lies within the digits or at most `leadingZeros` zeros behind it;
// else d,ddE-x with at least `exponentDigits` exponent digits (no plus sign): labels use
// FormatGeneral(v, 2, 3) ("1,2E003"), range fields (v, 3, 1), number fields (v, 15, 1, 4)
// ("0,00001", "1,5E20", "1E-7"). NaN and infinities give "NAN", "INF", "-INF".
QString FormatGeneral(double value, int digits, int exponentDigits, int leadingZeros = 3);

// Reads a number as the number fields take it (',' counts as '.'; blanks in front, a sign, an
// exponent): 0 on success with `value` set, else the 1-based position of the first character
// that does not fit (1 for an empty text) and `value` untouched. A number too large for a
// double sets `overflow` and leaves `value` untouched; a number too small reads as 0.
int ReadNumberText(const QString& text, double& value, bool& overflow);

// A date in the language of the user interface, whatever the system's locale: "22. Dezember
// 2026", "22 December 2026"; with the time of day: "22. Dezember 2026, 15:25".
QString LongDateText(const QDate& date);
QString DateTimeText(const QDateTime& time);
