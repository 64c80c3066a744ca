/*
 * Prepares the process for the fuzz targets: NewManager sets up the application before it builds a
 * manager, and a failed set-up step ends in Fail, whose abort the fuzzer records as a crash.
 */
#include "fuzz/fuzzsupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "core/manager/qxidevmgr.h"
#include "support/prodtablefixture.h"

namespace fuzz {

void InitApplication()
{
    // QCoreApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.info=false");
    // Replaces Qt's own output: messages below fatal are dropped, a fatal one aborts.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
            std::abort();
        }
    });
    new QCoreApplication(argc, argv);
}

QString TempDir()
{
    static QTemporaryDir* s_pDir = new QTemporaryDir();
    return s_pDir->path();
}

CQXIDevMgr* NewManager()
{
    InitApplication();
    auto* pMgr = new CQXIDevMgr();
    if (!LoadFixtureProductTable(*pMgr, TempDir()))
        Fail("the fixture product table did not load");
    return pMgr;
}

QString WriteTemp(const QString& name, const QByteArray& data)
{
    const QString path = TempDir() + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as failure; the file closes on return, flushing the data before the
    // caller reads it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        Fail("cannot write a temporary file");
    return path;
}

void Drain()
{
    // No event loop runs here, so deleteLater() objects would otherwise pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
