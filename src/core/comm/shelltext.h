#pragma once
// Text from outside (names, ids, free text) placed on a unit's shell line, escaped so that it stays what it is.

#include <QByteArray>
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

    // A whole number as the lines carry it: QString::number(value), without the locale machinery that goes
    // through (an apply writes several per unit).
    static QString Number(int value);

    // The one rule for every outside text on a shell line. Through the unit's telnet daemon and pty a CR or an
    // LF ends the line there whatever quoting surrounds it (the rest runs as a command of its own), and a NUL
    // cuts it: no escaping can hold them, so text holding one is refused and nothing is queued.
    static bool IsOneLine(const QString& text);
    static bool IsOneLine(const QByteArray& text);

    // A line's text in the encoding it is sent in. Text that the encoding cannot hold (a character above
    // U+00FF in Latin-1, a lone surrogate in UTF-8) would reach the unit as "?": it is refused (false, out
    // emptied) as a line break is.
    static bool Encode(const QString& text, bool bLatin1, QByteArray& out);
};
