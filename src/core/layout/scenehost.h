#pragma once
// What a layout asks of the manager that lists it besides products: its sibling layouts, the TX of a stream
// address, the stream-address mode, and the notice that a unit's list entry changed. The manager is the
// host; a layout finds it from its manager pointer, so the layout needs no manager header.

#include <QList>
#include <QString>

class CQXIDev;
class CQXIDevMgr;
class CQXIScene;

class CSceneHost
{
public:
    // The host of pMgr's layouts; null for a null manager or one that is gone.
    static CSceneHost* Of(const CQXIDevMgr* pMgr);

    CSceneHost(const CSceneHost&) = delete;
    CSceneHost& operator=(const CSceneHost&) = delete;

    // The layouts whose owner part (the text before the first "-") is owner, in list order.
    virtual QList<CQXIScene*> GetLayoutsOfOwner(const QString& owner) const = 0;
    virtual CQXIDev* GetTxByMulticastIp(const QString& ip, CQXIDev* pExclude) = 0;
    // Whether the console chooses the TX stream addresses.
    virtual bool IsCustomMulticast() const = 0;
    // A unit's entry in the unit lists needs drawing again.
    virtual void EmitDevChangeForList(CQXIDev* pDev) = 0;

protected:
    // Hosts pOwner's layouts from construction to destruction; pOwner is the manager this host is part of.
    explicit CSceneHost(const CQXIDevMgr* pOwner);
    virtual ~CSceneHost();

private:
    const CQXIDevMgr* m_pOwner;
};
