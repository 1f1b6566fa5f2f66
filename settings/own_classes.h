// Which classes publish properties and methods: the program's own classes, all declared in
// namespace hopvale. Qt's classes (QObject, QWidget, ...) publish nothing, so a form or an edit
// field shows exactly what this program declares on it, whatever Qt adds underneath.
#pragma once

#include <QMetaObject>

namespace hopvale {

// True for a class declared in namespace hopvale (its meta-object's name starts "hopvale::").
// Never fails; false for null.
bool IsOwnClass(const QMetaObject* cls);

// The name a program's type is known by: the text after the last "::" of a qualified type
// name ("hopvale::TColor" -> "TColor"). Never fails.
QByteArray UnqualifiedTypeName(const QByteArray& typeName);

}  // namespace hopvale
