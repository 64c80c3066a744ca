#pragma once
// Many fake units served from a thread of their own, so that the units' side of a benchmark does not share
// the console's event loop: the console then sees them answer the way separate devices would.

#include <QList>
#include <QStringList>
#include <QThread>

class FakeUnit;

class FakeUnitFarm
{
public:
    FakeUnitFarm();
    ~FakeUnitFarm();
    FakeUnitFarm(const FakeUnitFarm&) = delete;
    FakeUnitFarm& operator=(const FakeUnitFarm&) = delete;

    // One fake unit listening on port 24 of each address; every answer leaves after nReplyDelayMs.
    // False when one of them could not listen.
    bool Start(const QStringList& addresses, int nReplyDelayMs);
    // Shell lines received by all units together.
    int CommandCount();

private:
    QThread m_thread;
    QObject* m_pContext = nullptr;
    QList<FakeUnit*> m_units;
};
