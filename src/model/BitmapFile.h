// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's data files and the Windows bitmaps among them.
//
// Data files ("Hilfe.rtf", the sixteen "Schaubild-*.bmp") are looked up in the current
// working directory first, then in the folder data/ beside the program (the build tree links
// it there) and then in ../share/kurvilo/ relative to the program's folder (the installed
// layout), so that the program finds them when started from a menu or from any folder.
//
// A bitmap is checked before any of its pixels is used: a missing, truncated or foreign file,
// or one whose header promises more than the file holds or an absurd size, gives a null
// image and a German message, never uninitialised pixels.

#include <QImage>
#include <QString>
#include <QStringList>

// Bitmaps wider or higher than this, or with more pixels than MaxBitmapPixels, are refused.
constexpr int MaxBitmapSide = 10'000;
constexpr qint64 MaxBitmapPixels = 16 * 1024 * 1024;

// The folders searched for data files, in order: the current working directory, data/ beside
// the program, ../share/kurvilo/ relative to the program's folder. Without an application
// object only the current directory.
QStringList DataFolders();

// The path of the data file `name` in the first of `folders` that holds it as a file; when
// none does, the path in the first folder (so that reading it reports the file as missing
// there), or `name` itself for an empty list.
QString FindDataFileIn(const QString& name, const QStringList& folders);

// FindDataFileIn(name, DataFolders()).
QString FindDataFile(const QString& name);

// The bitmap in `bytes`: an uncompressed Windows bitmap (1, 4, 8, 16, 24 or 32 bits per
// pixel; 16 and 32 bits also with bit-field masks), bottom-up or top-down. Anything else, and
// every header that does not fit the bytes, gives a null image and sets *error.
QImage ReadBitmap(const QByteArray& bytes, QString* error = nullptr);

// Reads the file `path` and then as ReadBitmap; the message names the file.
QImage LoadBitmapFile(const QString& path, QString* error = nullptr);
