#pragma once
// Pieces of the project file (.qxi) shared by the manager's reader and writer, and the safe ending of a
// file written through QSaveFile (also used by the summary export).

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Traces of the files read and written ("roomdesk.core.files"): the project, the view files, the summary.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

class QByteArray;
class QSaveFile;
class QXmlStreamWriter;
struct T_Schedule;

// The text without the characters that XML 1.0 does not allow (most control characters, lone surrogates,
// U+FFFE and U+FFFF). Unit replies end up in attributes; one such character would make the whole file
// unreadable from that point on.
QString XmlSafeText(const QString& text);

// Writes an attribute whose value has passed through XmlSafeText.
void WriteSafeAttribute(QXmlStreamWriter& xml, const QString& name, const QString& value);

// Host names for a message: the first ones joined by ", ", and "..." when there are more, so a file of
// thousands of units still gives a line that can be read.
QString HostNamesText(const QStringList& hostNames);

// Writes the schedule's attributes into the open item element.
void WriteScheduleItem(T_Schedule* pSchedule, QXmlStreamWriter& xml);

// Flushes the file, checks it for any write error and commits it. On an error the file is discarded, the
// previous file stays untouched and the result is false. (commit() alone can report success although its
// final flush failed.)
bool CommitSaveFile(QSaveFile& file);

// Writes data to path through QSaveFile: the file is replaced only once all of it is on the disk. On failure the
// previous file stays, the result is false and pError (when given) receives the system's reason.
bool WriteSaveFile(const QString& path, const QByteArray& data, QString* pError = nullptr);
