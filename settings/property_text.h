// Property texts: the value of a published property as one string, and back. An object held
// by a class-kind property is written as its component Name, as its lines joined by "|"
// (string lists), or as the texts of all its own properties joined by "|".
#pragma once

#include <QObject>
#include <QString>

#include "toolkit/published.h"

namespace hopvale {

// The text of property on object (single-property mode), or of every listed property of object
// joined by "|" (property null: whole-object mode); a string list gives its lines joined by "|".
// Catches nothing: raises EPropertyError when a class-kind property on the way holds no object
// or when property is not listed (a wide string), and whatever a getter raises.
QString PropertiesToText(QObject* object, const PublishedProperty* property);

// Assigns property on object from text (single-property mode), or each listed property of
// object from its "|"-separated field, in list order, stopping at the first class- or
// method-kind property (property null: whole-object mode); a string list takes text's pieces as
// its lines. Never raises: a property whose text does not convert, or whose setter (or change
// event) fails, keeps what it had and the next property follows.
void TextToProperties(QObject* object, const PublishedProperty* property, const QString& text);

}  // namespace hopvale
