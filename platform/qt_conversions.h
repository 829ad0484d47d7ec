#pragma once
// Conversions between the toolkit's own texts and colours and Qt's, shared by
// the QtToolkit's source files; not part of its interface.
#include <QColor>
#include <QString>

#include "platform/ui_toolkit.h"
#include "text/codepage.h"

namespace vokabino {

inline QString ToQString(const Text& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline Text FromQString(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace vokabino
