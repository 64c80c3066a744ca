// The template line's assembly: plain ASCII pieces copied as they are, anything else encoded piece by piece.
#include "core/comm/linebytes.h"

#include "core/comm/shelltext.h"

#include <cstring>

CLineBytes::E_Result CLineBytes::Build()
{
    // The common case, plain ASCII texts and fixed pieces that fit, is copied as it is: as many bytes as
    // characters.
    m_line = QByteArray(m_nSize + 2, Qt::Uninitialized);
    char* out = m_line.data();
    for (const T_Piece& piece : m_pieces) {
        if (!piece.IsOutsideText()) {
            if (piece.pEncoded && !(piece.pEncoded->bEncodable && piece.pEncoded->bOneLine))
                return BuildEncoded();
            std::memcpy(out, piece.bytes, size_t(piece.size));
            out += piece.size;
            continue;
        }
        const QChar* c = piece.text->constData();
        for (int i = 0; i < piece.size; ++i) {
            const ushort u = c[i].unicode();
            if (u >= 0x80 || u == '\r' || u == '\n' || u == 0)
                return BuildEncoded();
            *out++ = char(u);
        }
    }
    out[0] = '\r';
    out[1] = '\n';
    return E_LB_OK;
}

// A text beyond ASCII (or holding a line end or a zero byte), or a fixed piece that does not fit, is judged
// piece by piece: every outside text stands between literal parts, so the pieces encode as the whole line
// would. What the encoding cannot hold outweighs a line break.
CLineBytes::E_Result CLineBytes::BuildEncoded()
{
    bool bEncodable = true;
    bool bOneLine = true;
    m_line.clear();
    for (const T_Piece& piece : m_pieces) {
        if (!piece.IsOutsideText()) {
            if (piece.pEncoded) {
                bEncodable = bEncodable && piece.pEncoded->bEncodable;
                bOneLine = bOneLine && piece.pEncoded->bOneLine;
            }
            m_line.append(piece.bytes, piece.size);
            continue;
        }
        QByteArray encoded;
        if (!CShellText::Encode(*piece.text, m_bLatin1, encoded))
            bEncodable = false;
        else if (!CShellText::IsOneLine(encoded))
            bOneLine = false;
        m_line.append(encoded);
    }
    m_line.append("\r\n", 2);
    if (!bEncodable)
        return E_LB_UNENCODABLE;
    return bOneLine ? E_LB_OK : E_LB_LINE_BREAK;
}

QString CLineBytes::WholeText() const
{
    QString text;
    for (const T_Piece& piece : m_pieces)
        text += piece.text ? *piece.text : QString::fromLatin1(piece.bytes, piece.size);
    return text;
}
