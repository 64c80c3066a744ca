/*
 * Stateless text helpers that each walk the string once. The two escaping functions only put
 * backslashes in front of characters and drop none, so a CR, LF or zero byte passes through them
 * and has to be caught by IsOneLine. Encode judges the whole text before it converts.
 */
#include "core/comm/shelltext.h"

QString CShellText::BareWord(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                           u == ':' || u == '_' || u == '-';
        // The low half of a surrogate pair was escaped together with its high half.
        if (!plain && !c.isLowSurrogate())
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString CShellText::Quoted(const QString& text)
{
    // The surrounding double quotes are not added here; the caller's line must supply them.
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString CShellText::Number(int value)
{
    // The longest int, -2147483648, takes a sign and ten digits.
    QChar digits[11];
    int i = 11;
    // Negated as unsigned, because -value would overflow for the lowest int.
    unsigned u = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Filled from the end, last digit first; the body runs once even for 0, which gives "0".
    do {
        digits[--i] = QLatin1Char(char('0' + u % 10));
        u /= 10;
    } while (u != 0);
    if (value < 0)
        digits[--i] = QLatin1Char('-');
    return QString(digits + i, 11 - i);
}

bool CShellText::IsOneLine(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\r' || u == '\n' || u == 0)
            return false;
    }
    return true;
}

bool CShellText::IsOneLine(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

bool CShellText::Encode(const QString& text, bool bLatin1, QByteArray& out)
{
    out.clear();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (bLatin1) {
            if (c.unicode() > 0xFF)
                return false;
        } else if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half, so the branch below meets only lone ones.
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    out = bLatin1 ? text.toLatin1() : text.toUtf8();
    return true;
}
