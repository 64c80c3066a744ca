#pragma once
// One shell line of a command template, put together from its pieces in the line's encoding (UTF-8 or
// Latin-1), with CR LF: the literal parts, the channel's prefix and channel encoded once per channel, and
// outside texts encoded as they are added.

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

class CLineBytes
{
public:
    // A text encoded once, ahead of the lines that carry it (a channel's prefix or channel).
    struct T_Encoded
    {
        QByteArray bytes;
        bool bEncodable = true; // the encoding holds every character
        bool bOneLine = true;   // no CR, LF or zero byte
    };

    enum E_Result {
        E_LB_OK,
        E_LB_UNENCODABLE, // a piece the line's encoding cannot hold
        E_LB_LINE_BREAK,  // every piece encodable, but one holds a CR, an LF or a zero byte
    };

    explicit CLineBytes(bool bLatin1) : m_bLatin1(bLatin1) {}

    bool IsLatin1() const { return m_bLatin1; }

    template <int N>
    CLineBytes& Lit(const char (&text)[N])
    {
        return Add(T_Piece{text, N - 1, nullptr, nullptr});
    }
    // source is the text the bytes were encoded from (named in a refusal).
    CLineBytes& Fixed(const QString& source, const T_Encoded& encoded)
    {
        return Add(T_Piece{encoded.bytes.constData(), encoded.bytes.size(), &source, &encoded});
    }
    CLineBytes& Text(const QString& text) { return Add(T_Piece{nullptr, text.size(), &text, nullptr}); }

    // Builds the line: OK when the encoding holds every piece and none holds a CR, an LF or a zero byte; the
    // bytes are then exactly those of the whole line's text encoded at once.
    E_Result Build();
    // The line with its CR LF, as the queue keeps it (after Build() gave OK).
    const QByteArray& Line() const { return m_line; }
    // For a refusal: the line's text, and its bytes without the CR LF (after Build() gave E_LB_LINE_BREAK).
    QString WholeText() const;
    QByteArray WholeBytes() const { return m_line.left(m_line.size() - 2); }

private:
    // The pieces are only noted as they are added (they outlive the builder) and copied once, into a line of
    // the exact size.
    struct T_Piece
    {
        const char* bytes;          // literal or fixed bytes; null for an outside text
        int size;                   // bytes, or an outside text's characters
        const QString* text;        // an outside text, or a fixed piece's source
        const T_Encoded* pEncoded;  // a fixed piece
        bool IsOutsideText() const { return !pEncoded && text; }
    };

    CLineBytes& Add(const T_Piece& piece)
    {
        m_pieces.append(piece);
        m_nSize += piece.size;
        return *this;
    }
    E_Result BuildEncoded();

    QVarLengthArray<T_Piece, 8> m_pieces;
    int m_nSize = 0;
    QByteArray m_line;
    bool m_bLatin1;
};
