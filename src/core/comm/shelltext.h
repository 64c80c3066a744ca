#pragma once
// Text from outside (names, ids, free text) placed on a unit's shell line, escaped so that it stays what it is.

#include <QString>

class CShellText
{
public:
    // Bare on the line it must stay one plain word: every character that is not an ASCII letter, a digit or
    // one of . : _ - gets a backslash, so blanks, ';', '&', '|', '$' and the like lose their meaning.
    static QString BareWord(const QString& text);

    // Between double quotes: " \ $ ` are the only characters the shell still interprets there, so escaping
    // them hands the text to the tool unchanged.
    static QString Quoted(const QString& text);
};
