// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Session files (*.kurvilo): the pupil's work as UTF-8 JSON, written and read without a
// window. The format:
//
//   { "format": "kurvilo-sitzung", "version": 1,
//     "f": "x^3-x", "h": "", "change": "nach-rechts", "position": 40, ("amount": 2.37,)
//     "levels": ["einfache-aenderung", "x-ersetzen"],
//     "ranges": { "x": [-5, 5], "y": [-5, 5] },
//     "log": ["a) f(x) = x^3-x"],
//     "picture": { "graphs": [ { "term": "x^3-x", "color": "#0000ff", "width": 1 } ],
//                  "texts":  [ { "text": "a)", "x": 1.5, "y": 2.0 } ] } }
//
// Beside these the writer adds "color-cycle" (where the colour cycle of new functions
// stands, 0..5), for a graph drawn in not-xor mode, "mode": "not-xor", and "way", the way of
// the changes taken over (TChangeWay::ToJson), where it holds more than f alone; all may be
// missing. Unknown keys are ignored. Reading is strict about everything the program could not
// have written: such a file is refused with one reason and the session stays as it was.

#include "model/Session.h"

#include <QByteArray>
#include <QString>

// The largest session file that is read, in bytes (16 MiB).
inline constexpr qint64 kMaxSessionFileSize = qint64(16) * 1024 * 1024;

// The file format's name and the newest version this program reads and writes.
inline constexpr char kSessionFormat[] = "kurvilo-sitzung";
inline constexpr int kSessionVersion = 1;

// The session as the file's bytes.
QByteArray SessionToJson(const TSession& session);

// Reads a session from a file's bytes. On success `into` holds it (the log letter follows
// the last entry; a change without an amount has the amount 0) and true comes back; otherwise
// `into` is unchanged and `reason` (when given) says in German why the bytes are no session,
// for example "die Datei ist leer".
bool ParseSession(const QByteArray& bytes, TSession& into, QString* reason);

// Reads the session file `path` into `into`: at most kMaxSessionFileSize bytes (a larger file
// is refused before it is read). On failure `into` is unchanged and `error` holds the box's
// text: "Die Datei \"NAME\" ist keine Kurvilo-Sitzung: " and the reason, or why the file could
// not be read.
bool ReadSessionFile(const QString& path, TSession& into, QString* error);

// Writes `session` to `path` through a temporary file that replaces the old one only when
// everything was written, so the old file stays whole on any failure. On failure `error`
// holds the box's text with the system's reason.
bool WriteSessionFile(const QString& path, const TSession& session, QString* error);
