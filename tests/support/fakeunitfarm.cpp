/*
 * Creates, queries and destroys the units inside the worker thread by sending each piece of work
 * to m_pContext, which lives there. The caller blocks until the work is done, so m_units and
 * captured locals need no lock.
 */
#include "support/fakeunitfarm.h"

#include <QHostAddress>
#include <QMetaObject>

#include "support/fakeunit.h"

FakeUnitFarm::FakeUnitFarm()
{
    m_thread.start();
    m_pContext = new QObject;
    m_pContext->moveToThread(&m_thread);
}

FakeUnitFarm::~FakeUnitFarm()
{
    QObject* pContext = m_pContext;
    // Deletes the units, its children, in their own thread while its event loop still runs.
    QMetaObject::invokeMethod(pContext, [pContext] { delete pContext; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool FakeUnitFarm::Start(const QStringList& addresses, int nReplyDelayMs)
{
    bool ok = true;
    QMetaObject::invokeMethod(
        m_pContext,
        [&] {
            for (const QString& addr : addresses) {
                auto* pUnit = new FakeUnit(m_pContext);
                pUnit->setReplyDelay(nReplyDelayMs);
                // listen() stands first so that the remaining addresses are tried after a failure.
                ok = pUnit->listen(QHostAddress(addr), 24) && ok;
                m_units.append(pUnit);
            }
        },
        Qt::BlockingQueuedConnection);
    return ok;
}

int FakeUnitFarm::CommandCount()
{
    int count = 0;
    QMetaObject::invokeMethod(
        m_pContext,
        [&] {
            for (const FakeUnit* pUnit : qAsConst(m_units))
                count += pUnit->commands().size();
        },
        Qt::BlockingQueuedConnection);
    return count;
}
