#pragma once
// What units and layouts ask the product table: the product of a host name or a unit, and what a unit's
// product allows. The manager's table answers; units and layouts find it from their manager pointer, so
// they need no manager header.

#include <QList>
#include <QString>

#include "core/model/devtypes.h"

class CQXIDev;
class CQXIDevMgr;
struct T_ProdIdInfo;

class CProductLookup
{
public:
    // The lookup that answers for the units and layouts of pMgr; null for a null manager or one that is gone.
    static const CProductLookup* Of(const CQXIDevMgr* pMgr);

    CProductLookup(const CProductLookup&) = delete;
    CProductLookup& operator=(const CProductLookup&) = delete;

    // Only products of type "tx" or "rx"; pType, when given, receives E_DT_TX or E_DT_RX (untouched on null).
    virtual const T_ProdIdInfo* GetProductByHostName(const QString& hostName,
                                                     CDevTypes::DevType* pType = nullptr) const = 0;
    // Never null: a unit without a product (or null) gets the default record.
    virtual const T_ProdIdInfo* GetProduct(CQXIDev* pDev) const = 0;
    virtual QString GetDisplayHostName(const QString& hostName) const = 0;
    virtual QString GetEdidPath(CQXIDev* pDev) const = 0;

    // For a null unit: whether any product has the feature.
    virtual bool IsVideoWallEnable(CQXIDev* pDev) const = 0;
    virtual bool IsVideoConfigEnable(CQXIDev* pDev) const = 0;
    virtual bool IsOsdEnable(CQXIDev* pDev) const = 0;
    virtual bool IsHisiEnable(CQXIDev* pDev) const = 0;
    virtual bool IsVwMultiTxEnable(CQXIDev* pDev) const = 0;
    virtual bool IsVwAdvanceEnable(CQXIDev* pDev) const = 0;

    virtual bool IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const = 0;
    virtual bool IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx) const = 0;
    virtual bool IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const = 0;

protected:
    // Answers for pOwner's units and layouts from construction to destruction.
    explicit CProductLookup(const CQXIDevMgr* pOwner);
    virtual ~CProductLookup();

private:
    const CQXIDevMgr* m_pOwner;
};
