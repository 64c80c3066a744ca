#pragma once
// Helpers of the HTTP transfer tests: a private program folder, a bound on file writes, and the fixed
// form-data framing the console sends.

#include <QByteArray>
#include <QString>

#include <sys/resource.h>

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
