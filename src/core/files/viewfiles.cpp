#include "core/files/viewfiles.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "common/booltext.h"
#include "core/files/projectfile.h"

namespace {

// Walks the document keeping the element path ("/root/child/..."), calls onElement for every start
// element, and fails at once when the first element is not the expected root. A malformed document ends
// the walk where it breaks; what was handled before counts.
template <typename Handler>
bool WalkXml(const char* caller, const QString& path, const QString& root, Handler onElement)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcFiles) << caller << "cannot open" << path << file.errorString();
        return false;
    }
    QXmlStreamReader reader(&file);
    QString elementPath;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            elementPath += QLatin1Char('/');
            elementPath += reader.name();
            ++depth;
            if (depth == 1 && elementPath != QStringLiteral("/") + root) {
                qCDebug(lcFiles) << caller << path << "root is" << reader.name() << "not" << root;
                return false;
            }
            onElement(elementPath, reader.attributes());
        } else if (token == QXmlStreamReader::EndElement) {
            elementPath.truncate(elementPath.lastIndexOf(QLatin1Char('/')));
            --depth;
        }
    }
    if (reader.hasError())
        qCDebug(lcFiles) << caller << path << "stops at line" << reader.lineNumber() << reader.errorString();
    return true;
}

} // namespace

bool CViewFiles::WriteListXml(const QString& path, int viewMode, QString* pError)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("qxi"));
    writer.writeAttribute(QStringLiteral("ver"), QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("list"));
    writer.writeEmptyElement(QStringLiteral("product"));
    writer.writeAttribute(QStringLiteral("listortree"), QString::number(viewMode));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    // Written whole in one go, so a failure carries the system's reason (the operator is told it at exit).
    return WriteSaveFile(path, text, pError);
}

bool CViewFiles::ReadListXml(const QString& path, int& viewMode)
{
    return WalkXml(Q_FUNC_INFO, path, QStringLiteral("qxi"), [&](const QString& elementPath, const QXmlStreamAttributes& attrs) {
        if (elementPath == QLatin1String("/qxi/list/product"))
            viewMode = attrs.value(QLatin1String("listortree")).toInt();   // not a number: 0
    });
}

bool CViewFiles::ReadHdcpXml(const QString& path, QMap<QString, bool>& table)
{
    table.clear();
    return WalkXml(Q_FUNC_INFO, path, QStringLiteral("hdcp"), [&](const QString& elementPath, const QXmlStreamAttributes& attrs) {
        if (elementPath == QLatin1String("/hdcp/product")) {
            const bool enable = StringToBool(attrs.value(QLatin1String("hdcp_enable")).toString(), false);
            table.insert(attrs.value(QLatin1String("host_name")).toString().toUpper(), enable);
        }
    });
}
