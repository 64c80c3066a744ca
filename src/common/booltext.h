#pragma once
// The one reading of yes/no text shared by the product table, the view files and unit replies.

#include <QString>

// true/yes/y/1 and false/no/n/0, case-insensitive, whole text (no trimming); anything else gives defaultValue.
bool StringToBool(const QString& text, bool defaultValue);
