#pragma once
// The product table read from config.xml: its products, the switches of its root, and every look-up and
// capability query the console asks of it. The manager holds one and reads the file into it.

#include <QHash>
#include <QList>
#include <QString>

#include "core/model/devtypes.h"
#include "core/model/prodidinfo.h"
#include "core/model/productlookup.h"

class CQXIDev;
class CQXIDevMgr;

class CProductTable : public CProductLookup
{
public:
    // Answers for pOwner's units and layouts (CProductLookup::Of) while it lives.
    explicit CProductTable(const CQXIDevMgr* pOwner);
    ~CProductTable() override;

    // ---- filling, as config.xml is read ----
    void Clear();
    // Takes ownership; the record never moves, so pointers to it stay valid until Clear.
    void Append(T_ProdIdInfo* pProduct);
    // The switches of the table's root.
    void SetEnables(bool bIr, bool bRs232, bool bCec, bool bLog, bool bBackup);
    // Fills every product's partner sets from its tx and video_wall lists, once all products are in.
    void ResolvePartners();

    // ---- look-ups ----
    int GetProductCount() const { return m_listProduct.size(); }
    const T_ProdIdInfo* GetProductAt(int i) const { return m_listProduct.at(i); }
    T_ProdIdInfo* GetProductByHostName(const QString& hostName, CDevTypes::DevType* pType = nullptr) const override;
    T_ProdIdInfo* GetAnyProductByHostName(const QString& hostName) const;
    T_ProdIdInfo* GetProductById(const QString& id) const;
    const T_ProdIdInfo* GetProduct(CQXIDev* pDev) const override;
    QString GetDisplayHostName(const QString& hostName) const override;
    QString GetEdidPath(CQXIDev* pDev) const override;

    // ---- capability queries: the unit's product has the feature, or, for null, any product has it ----
    bool IsVideoWallEnable(CQXIDev* pDev) const override;
    bool IsOsdEnable(CQXIDev* pDev) const override;
    bool IsRxMonitorEnable(CQXIDev* pDev) const;
    bool IsVideoConfigEnable(CQXIDev* pDev) const override;
    bool IsAudioEnable(CQXIDev* pDev) const;
    bool IsTxEdidResetEnable(CQXIDev* pDev) const;
    bool IsHisiEnable(CQXIDev* pDev) const override;
    bool IsMuteEnable(CQXIDev* pDev) const;
    bool IsMapEnable(CQXIDev* pDev) const;
    bool IsAudioDelayEnable(CQXIDev* pDev) const;
    bool IsVoModeEnable(CQXIDev* pDev) const;
    bool IsVwMultiTxEnable(CQXIDev* pDev) const override;
    bool IsVwAdvanceEnable(CQXIDev* pDev) const override;
    bool IsIrEnable(CQXIDev* pDev) const;
    bool IsRs232Enable(CQXIDev* pDev) const;
    bool IsCecEnable(CQXIDev* pDev) const;
    bool IsLogEnable(CQXIDev* pDev) const;
    bool IsBackupEnable(CQXIDev* pDev) const;

    // ---- pair checks of the placement rules ----
    bool IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const override;
    bool IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx) const override;
    bool IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2) const override;

private:
    // First product of type "tx" or "rx" whose id matches the host name.
    T_ProdIdInfo* FindTxRxProduct(const QString& hostName) const;
    // The product of a unit (by its host name), null for a null unit or one without a product.
    T_ProdIdInfo* ProductOf(CQXIDev* pDev) const;
    // The null form of a capability query: whether any product has the feature.
    template <typename Pred> bool AnyProduct(Pred pred) const;
    template <typename Pred> bool HasFeature(CQXIDev* pDev, Pred pred) const;

    QList<T_ProdIdInfo*> m_listProduct;     // owned
    mutable QHash<QString, T_ProdIdInfo*> m_productByHost; // FindTxRxProduct's answers for this table

    bool m_bIrEnable = false;
    bool m_bRs232Enable = false;
    bool m_bCecEnable = false;
    bool m_bLogEnable = false;
    bool m_bBackupEnable = false;
};
