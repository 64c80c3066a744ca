#include "shelltext.h"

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
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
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
