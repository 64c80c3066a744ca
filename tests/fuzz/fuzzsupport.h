#pragma once
// Shared set-up of the fuzz targets: one application object, a temporary folder and a manager that knows
// the fixture product table, made once per process.

#include <QByteArray>
#include <QString>

class CQXIDevMgr;

namespace fuzz {

// The process's application object, made on first use; debug output and warnings are silenced.
void InitApplication();
// A folder that lives as long as the process.
QString TempDir();
// A fresh manager with the fixture product table (the caller owns it).
CQXIDevMgr* NewManager();
// Writes data to a file of the temporary folder; returns its path.
QString WriteTemp(const QString& name, const QByteArray& data);
// Runs posted deletions so that nothing of one input lives on into the next.
void Drain();
// Stops the process with a message when an invariant of the code under test does not hold.
[[noreturn]] void Fail(const char* what);

} // namespace fuzz
