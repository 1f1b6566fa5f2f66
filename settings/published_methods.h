// Published methods: the handlers a form offers to event properties. A published method is one
// that the program's own classes declare as Q_INVOKABLE or as a slot, returns nothing and takes
// exactly one QObject* (the Sender), the shape of TNotifyEvent.
#pragma once

#include <QMetaMethod>
#include <QMetaObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace hopvale {

// The published method of cls or its ancestors (most derived first) whose name equals the first
// 255 characters of name with ASCII letter case ignored. Never fails.
std::optional<QMetaMethod> FindPublishedMethod(const QMetaObject* cls, QStringView name);

// The name of method when it is a published method of cls or one of its ancestors; empty
// otherwise. Never fails.
QString PublishedMethodName(const QMetaObject* cls, const QMetaMethod& method);

}  // namespace hopvale
