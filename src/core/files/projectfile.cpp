#include "core/files/projectfile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include "common/tracecategory.h"
#include "core/layout/qxiscene.h"
#include "core/model/schedule.h"

QXI_TRACE_CATEGORY(lcFiles, "roomdesk.core.files")

namespace {

bool IsXmlChar(uint code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

QString XmlSafeText(const QString& text)
{
    // Fast path: almost every text is clean.
    bool clean = true;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u < 0x20 || u >= 0xD800) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;

    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(ch, text.at(i + 1));
            if (IsXmlChar(code)) {
                out.append(ch);
                out.append(text.at(i + 1));
            }
            ++i;
            continue;
        }
        if (ch.isSurrogate())
            continue;   // a lone half of a pair
        if (IsXmlChar(ch.unicode()))
            out.append(ch);
    }
    return out;
}

void WriteSafeAttribute(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    xml.writeAttribute(name, XmlSafeText(value));
}

QString HostNamesText(const QStringList& hostNames)
{
    const int kShown = 20;
    QString text = QStringList(hostNames.mid(0, kShown)).join(QStringLiteral(", "));
    if (hostNames.size() > kShown)
        text += QStringLiteral(", ...");
    return text;
}

void WriteScheduleItem(T_Schedule* pSchedule, QXmlStreamWriter& xml)
{
    const T_Schedule& s = *pSchedule;
    xml.writeAttribute(QStringLiteral("type"), QString::number(s.nType));
    xml.writeAttribute(QStringLiteral("activited"), s.bActive ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("limit_date"), s.bDateLimit ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("weekdays"), QString::number(s.nWeekMask));
    xml.writeAttribute(QStringLiteral("start_date"),
                       QStringLiteral("%1-%2-%3").arg(s.nStartYear).arg(s.nStartMonth).arg(s.nStartDay));
    xml.writeAttribute(QStringLiteral("end_date"),
                       QStringLiteral("%1-%2-%3").arg(s.nEndYear).arg(s.nEndMonth).arg(s.nEndDay));
    xml.writeAttribute(QStringLiteral("exec_time"),
                       QStringLiteral("%1:%2:%3").arg(s.nHour).arg(s.nMinute).arg(s.nSecond));
    if (s.pScene)
        WriteSafeAttribute(xml, QStringLiteral("scene"), s.pScene->GetName());
}

bool CommitSaveFile(QSaveFile& file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        qCDebug(lcFiles) << Q_FUNC_INFO << file.fileName() << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCDebug(lcFiles) << Q_FUNC_INFO << file.fileName() << file.errorString();
        return false;
    }
    return true;
}

namespace {

// Why a file cannot be made at path, in the system's words. QSaveFile refuses some cases in words of its own
// ("Existing file ... is not writable"), or names only the missing folder where its parent cannot be written;
// trying what it tried, without changing anything, gives the system's reason ("Read-only file system").
QString WhyNotWritable(const QString& path, const QString& fallback)
{
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append))
            return existing.errorString();
        existing.close();
    }
    // The nearest folder that exists: where the missing ones would have to be made.
    QString dir = QFileInfo(path).absolutePath();
    while (!QFileInfo(dir).isDir()) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            return fallback;
        dir = parent;
    }
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    return fallback;
}

} // namespace

bool WriteSaveFile(const QString& path, const QByteArray& data, QString* pError)
{
    QSaveFile file(path);
    const auto failed = [&file, &path, pError](const char* step) {
        const QString reason = qstrcmp(step, "open") == 0 ? WhyNotWritable(path, file.errorString())
                                                          : file.errorString();
        qCDebug(lcFiles) << Q_FUNC_INFO << path << step << file.errorString() << reason;
        if (pError)
            *pError = reason;
        return false;
    };
    // Unbuffered: every write goes to the system at once and a failing one carries the system's own reason.
    // Through the buffer, a flush that got part of its data out before the disk filled reports only
    // "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed("open");
    const char* pNext = data.constData();
    qint64 nLeft = data.size();
    while (nLeft > 0) {
        // A short write is followed by one more: that one fails with the reason (or goes on).
        const qint64 n = file.write(pNext, nLeft);
        if (n <= 0)
            break;
        pNext += n;
        nLeft -= n;
    }
    if (nLeft > 0 || file.error() != QFileDevice::NoError) {
        failed("write");
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return failed("commit");
    return true;
}
