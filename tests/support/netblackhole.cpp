#include "support/netblackhole.h"

#include "support/testnet.h"

#include <QProcess>
#include <QStringList>
#include <QtGlobal>

bool AddBlackHoleAddress(const QString& addr)
{
    const QString dev = CTestNet().iface;
    if (dev.isEmpty())
        return false; // outside the test namespace: never touch a real interface
    // A made-up, locally administered MAC: nothing on the test interface answers to it.
    const int rc = QProcess::execute(QStringLiteral("ip"),
                                     {QStringLiteral("neigh"), QStringLiteral("replace"), addr,
                                      QStringLiteral("lladdr"), QStringLiteral("02:00:00:00:be:ef"),
                                      QStringLiteral("nud"), QStringLiteral("permanent"),
                                      QStringLiteral("dev"), dev});
    return rc == 0;
}
