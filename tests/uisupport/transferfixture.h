#pragma once
// Helpers of the HTTP transfer tests: a private program folder, a bound on file writes, and the fixed
// form-data framing the console sends.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

class QTimer;

namespace TransferFixture {

// The transfer dialog keeps SystemConfig.qxi beside the program. So that a test never meets another test's
// file in the shared bin folder, main() calls this first: unless it already runs from one, it copies the test
// program into a fresh temporary folder, runs the copy there with the same arguments and returns true with the
// copy's exit code (the folder is removed afterwards); inside the copy it returns false.
bool RunFromPrivateCopy(int argc, char** argv, int* exitCode);

// The boundary both uploads frame their body with.
QByteArray Boundary();
// The exact request Content-Type both uploads send.
QByteArray FormContentType();
// The exact one-part upload body for a part name, the filename as it must stand between the quotes, a content
// type and the file content.
QByteArray UploadBody(const QByteArray& partName, const QByteArray& fileName, const QByteArray& contentType,
                      const QByteArray& content);

// Writes a 24-bit BMP of the given size into dir and returns its path; with padTo above the natural size, the
// file is filled up with zero bytes to exactly padTo bytes (the picture still loads).
QString WriteBmp(const QString& dir, const QString& name, int width, int height, qint64 padTo = -1);

// Answers the next file dialog that opens (within 5 s) with the file at path; an empty path cancels it.
void ChooseFileLater(const QString& path);

// Records and closes every message box that opens while it lives (its text; "<title>|<text>" with withTitle).
class BoxWatcher
{
public:
    explicit BoxWatcher(bool withTitle = false);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    QStringList Texts() const { return m_texts; }

private:
    QTimer* m_pTimer;
    QStringList m_texts;
    bool m_bWithTitle;
};

// While alive, this process cannot write files beyond the given size: writes past it fail (EFBIG) instead of
// raising SIGXFSZ. Restores the previous limit when it goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_old {};
    bool m_bSet = false;
};

} // namespace TransferFixture
