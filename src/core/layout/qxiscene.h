#pragma once
// A layout: a grid of cells (TX sources, one RX, an optional video-wall region), its video-wall
// regions, per-unit wall adjustments and the engine that applies it to the units. The same class,
// held in the manager's video-wall list, stands for a video wall.

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "core/layout/cellgrid.h"
#include "core/model/qxidefs.h"

class CQXIDev;
class CProductLookup;
class CQXIDevMgr;
class CSceneHost;
class CVWSynComm;

// One video-wall region: a rectangle of cells that together show one picture.
struct T_VWRegion
{
    int mode = 0;       // 0 single host (one TX feeds the wall), 1 multi host (one TX per row)
    int row = 0;        // top-left cell
    int col = 0;
    int rowCount = 0;
    int colCount = 0;
    int ow = 0;         // bezel and gap compensation; units get them as vw, ow, vh, oh
    int oh = 0;
    int vw = 0;
    int vh = 0;
    bool showOsd = false;
    QString name;
    // Given when a layout lists the region and never given twice in a run (0 while no layout lists it): a
    // reference kept across an event loop finds its region by this, not by the address, which a region made
    // after this one was deleted may have.
    quint64 serial = 0;
};

// A unit's wall adjustment within one layout; all zero means none.
struct T_DevSetup
{
    int hshift = 0;     // steps of 8 pixels, negative = left
    int vshift = 0;     // negative = up
    int hscale = 0;
    int vscale = 0;
    int delay_kick = 0; // tearing delay in microseconds

    bool operator==(const T_DevSetup& o) const
    {
        return hshift == o.hshift && vshift == o.vshift && hscale == o.hscale && vscale == o.vscale
            && delay_kick == o.delay_kick;
    }
    bool operator!=(const T_DevSetup& o) const { return !(*this == o); }
};

struct T_CellPos
{
    int row = 0;
    int col = 0;
};

// A hisi RX of an applied wall, remembered so its position can be sent after a successful apply.
struct T_VWRxRecord
{
    int row = 0;                    // offsets within the region
    int col = 0;
    CQXIDev* tx = nullptr;          // the TX of the RX's row
    CQXIDev* rx = nullptr;
    T_VWRegion* region = nullptr;
    int flags = 0;
};

// One applied video wall; owns its RX records.
struct T_VWApplyRecord
{
    CQXIDev* tx = nullptr;          // a deferred (hisi) TX, or null
    T_VWRegion* region = nullptr;
    int row = 0;                    // row offset of the deferred TX
    int flags = 0;
    QList<T_VWRxRecord*> rxList;

    T_VWApplyRecord() = default;
    T_VWApplyRecord(const T_VWApplyRecord&) = delete;
    T_VWApplyRecord& operator=(const T_VWApplyRecord&) = delete;
    ~T_VWApplyRecord() { qDeleteAll(rxList); }
};

class CQXIScene : public QObject
{
    Q_OBJECT

public:
    CQXIScene(CQXIDevMgr* pMgr, const QString& name);
    ~CQXIScene() override;

    // Naming and plain fields
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name);
    QString GetLayoutName() const;
    QString GetOwnerName() const;
    const QString& GetLocation() const { return m_strLocation; }
    void SetLocation(const QString& loc);
    // The layout's own location as a project file holds it; nothing passes to its RX units or siblings.
    void RestoreLocation(const QString& loc) { m_strLocation = loc; }
    const QString& GetGroup() const { return m_strGroup; }
    void SetGroup(const QString& group) { m_strGroup = group; }
    int GetSequence() const { return m_nSequence; }
    void SetSequence(int seq) { m_nSequence = seq; }
    bool IsDefault() const { return m_bDefault; }
    void SetDefault(bool bDefault) { m_bDefault = bDefault; }
    bool IsAutoApply() const { return m_bAutoApply; }
    void SetAutoApply(bool bAutoApply);
    E_SceneStatus GetStatus() const { return m_eStatus; }
    void SetStatus(E_SceneStatus eStatus) { m_eStatus = eStatus; }   // stores only, no signal
    int GetApplyOrigin() const { return m_nApplyOrigin; }
    CQXIDevMgr* GetDevMgr() const { return m_pMgr; }
    // The manager is going away while this object lives on (a wall its taker still holds).
    void DetachManager() { m_pMgr = nullptr; }

    // Grid
    int GetRowCount() const { return m_grid.Rows(); }
    int GetColCount() const { return m_grid.Cols(); }
    // Every position in row-major order (rows x columns entries); a cell never asked for reads as empty.
    const CCellGrid& GetCellList() const { return m_grid; }
    // The cell at a position, made when it is first asked for; null for a position outside the grid.
    // The address stays valid until the grid is resized or the layout destroyed.
    T_Cell* GetCell(int row, int col) { return IsInsideGrid(row, col) ? &m_grid.Get(row, col) : nullptr; }
    // Reading without making: the cell, or an empty one when it was never made or lies outside.
    const T_Cell& CellAt(int row, int col) const { return m_grid.At(row, col); }
    // Every cell made so far, row-major: f(row, col, cell). Positions without a cell hold nothing.
    template <typename F>
    void ForEachCell(F&& f) const { m_grid.ForEach(f); }
    bool FindDevCell(CQXIDev* pDev, int& row, int& col) const;
    bool ContainsDev(CQXIDev* pDev) const;
    T_VWRegion* GetVWRegionOfDev(CQXIDev* pDev) const;
    void SetRowCol(int rows, int cols);
    int RemoveDev(CQXIDev* pDev);
    bool RemoveDevFromCell(int row, int col, CQXIDev* pDev);
    void ClearCells();
    void ClearAllRx();
    void ClearAllTx();
    void CopyRxFrom(CQXIScene* pSrc, int rows, int cols);

    // Video-wall regions
    const QList<T_VWRegion*>& GetVWRegionList() const { return m_regions; }
    bool IsVWRectValid(int row, int col, int rowCount, int colCount) const;
    bool CreateVWRegion(const T_VWRegion& r);
    void AddVWRegion(T_VWRegion* pRegion);
    // AddVWRegion for each region in list order, with the same result; a region that a later one of the list
    // overlaps never touches the grid, so a list costs what its kept regions cover.
    void AddVWRegions(const QList<T_VWRegion*>& regions);
    void DeleteVWRegion(T_VWRegion* pRegion);
    bool DeleteVWRegionsInRect(int row, int col, int rowCount, int colCount);
    void DeleteAllVWRegions();
    bool SetVWRegionMode(T_VWRegion* pRegion, int mode);
    T_VWRegion* FindVWRegionByName(QString name, T_VWRegion* pExclude) const;
    bool ContainsVWRegion(const T_VWRegion* pRegion) const { return m_regions.contains(const_cast<T_VWRegion*>(pRegion)); }
    // The listed region of that serial; null for 0 and for a region this layout no longer (or never) listed.
    T_VWRegion* FindVWRegionBySerial(quint64 serial) const;
    bool IsVWRegionMultiTxEnable(const T_VWRegion* pRegion) const;
    bool IsVWRegionAdvanceEnable(const T_VWRegion* pRegion) const;

    // Placement
    bool AddDevToCell(int row, int col, CQXIDev* pDev, QString& err);
    bool SetVWRegionTx(T_VWRegion* pRegion, int row, CQXIDev* pTx, QString& err);
    bool SwapCellRx(int row1, int col1, int row2, int col2, QString& err);

    // Per-unit wall adjustments
    T_DevSetup GetDevSetup(CQXIDev* pDev) const { return m_devSetups.value(pDev); }
    void SetDevSetup(CQXIDev* pDev, const T_DevSetup& setup) { m_devSetups.insert(pDev, setup); }
    const QMap<CQXIDev*, T_DevSetup>& GetDevSetupMap() const { return m_devSetups; }

    // Layouts of the same owner (wall), from the manager's layout list
    QList<CQXIScene*> GetSiblingLayouts(QString ownerName) const;

    // Apply engine
    bool Apply(int origin);
    bool UpdateCellLinks(const QList<T_CellPos>& cells);
    bool UpdateCellLink(int row, int col);
    bool ApplyStopLink(QList<CQXIDev*> devs);
    bool ApplyVideoWallTo1x1(QList<CQXIDev*> devs);
    bool ApplyVideoWallDevSetup(CQXIDev* pDev, int what);
    void AbortApply();
    void CastReconnect();
    void ResendHisiWalls();
    bool PrepareTx(CQXIDev* pTx);
    bool LinkRx(T_Cell* pCell, CQXIDev* pRx);
    bool StopLink(CQXIDev* pDev, bool bClearScene);
    int StopLinkList(QList<CQXIDev*> devs, bool bClearScene);
    bool ApplyVideoWall(T_VWRegion* pRegion, int flags);
    void ApplySceneInfoToDev(CQXIDev* pDev, bool bSave);
    void AddPending(CQXIDev* pDev);
    bool IsPending(CQXIDev* pDev) const { return m_pending.contains(pDev); }
    const QSet<CQXIDev*>& GetPendingSet() const { return m_pending; }
    bool IsApplying() const { return !m_pending.isEmpty(); }

    // Video-wall unit configuration
    bool ApplyVWToTx(T_VWRegion* pRegion, CQXIDev* pTx, int row, int flags);
    bool ApplyVWToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags);
    bool ApplyVWMonInfoToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags);
    bool ApplyVWLayoutToDev(T_VWRegion* pRegion, CQXIDev* pTx, CQXIDev* pRx, int row, int col, int flags);
    void SendVWAdjust(CQXIDev* pDev, int what);

    // The first free stream address "225.0.x.y" that isUsed refuses, or empty when none is free.
    static QString FindFreeMulticastIp(const std::function<bool(const QString&)>& isUsed);

    // The manager calls this before it deletes a unit: a unit the running apply still waits for
    // counts as completed, so the apply always ends.
    void OnDevRemoved(CQXIDev* pDev);

signals:
    void OnStatusChange(CQXIScene* pScene, E_SceneStatus eStatus);
    void OnProgressNotify(E_ProgressNotify eNotify, int nProgress);
    void OnProgressLog(QString strLog);

public slots:
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);

private:
    // The manager's product table and its layout services; null without a manager (or once it is gone).
    const CProductLookup* Products() const;
    CSceneHost* Host() const;

    bool IsInsideGrid(int row, int col) const
    {
        return m_grid.Contains(row, col);
    }
    bool IsInAnyCell(CQXIDev* pDev) const;
    void DropDevState(CQXIDev* pDev);
    void DetachRegion(T_VWRegion* pRegion);
    // Appends a region to the list under a new serial.
    void ListRegion(T_VWRegion* pRegion);
    // Drops what the walls' re-send remembers of a region about to be deleted: a later region may get its memory.
    void ForgetRegion(T_VWRegion* pRegion);
    bool IsWallCapable(CQXIDev* pDev) const;
    bool IsMultiHostCapable(CQXIDev* pDev) const;
    bool IsLinkCompatible(CQXIDev* pTx, CQXIDev* pRx) const;
    bool IsWallCompatible(CQXIDev* pTx, CQXIDev* pOther) const;
    bool IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx) const;
    bool CheckSwapInto(const T_Cell& cell, CQXIDev* pRx, QString& err) const;
    void InitApplyEngine();

    // Apply engine internals (qxiscene_apply.cpp, qxiscene_wall.cpp)
    friend class CRxIndexScope;
    static bool SetUnitParam(CQXIDev* pDev, const QString& name, const QString& value);
    static bool SaveUnit(CQXIDev* pDev);
    bool IsHisi(CQXIDev* pDev) const;
    bool IsCustomMulticast() const;
    bool IsHandled(CQXIDev* pDev) const { return m_handled.contains(pDev); }
    bool IsDeferredTx(CQXIDev* pDev) const;
    void ResetTracking();
    void ClearAppliedWalls();
    bool FindRxFirstPos(CQXIDev* pRx, int& row, int& col);
    bool LinkCellSources(T_Cell& cell);
    bool CheckConnectOrLog(CQXIDev* pDev);       // connected, or the interruption logged
    static void SendWallOff(CQXIDev* pDev);      // takes the unit out of any wall
    bool UsesOldApi(CQXIDev* pRx) const;
    // An RX's part of a wall: wall on, its region, stream and source (txId, the id it names its TX by), its
    // position. A full set-up (bWithSource) also shows it the source and the compensation and enables its
    // cell; a layout change leaves those.
    void SendRxWallPart(T_VWRegion* pRegion, CQXIDev* pTx, const QString& txId, CQXIDev* pRx, int row, int col,
                        bool bWithSource);
    void SendWallStreamIp(CQXIDev* pRx, CQXIDev* pTx);
    void SetWallVi(CQXIDev* pRx, const QString& txId);

    CQXIDevMgr* m_pMgr = nullptr;
    int m_nPendingTotal = 0;
    int m_nErrorCount = 0;
    E_SceneStatus m_eStatus = E_SS_EDIT;
    int m_nApplyOrigin = 0;
    QString m_strName;
    bool m_bAutoApply = false;
    CCellGrid m_grid;
    QList<T_VWRegion*> m_regions;
    QSet<CQXIDev*> m_pending;
    QMap<CQXIDev*, T_DevSetup> m_devSetups;
    CVWSynComm* m_pVWSynComm = nullptr;
    QStringList m_vwRxNameTexts;
    QString m_strLinkedRxNames;
    QString m_str1x1RxNames;
    QString m_strStoppedNames;
    QList<T_VWApplyRecord*> m_appliedWalls;
    QSet<CQXIDev*> m_handled;             // units the running operation has queued lines for
    QHash<CQXIDev*, int> m_rxFirstPos;    // RX -> first row-major cell index, valid during one set-up
    int m_nRxIndexDepth = 0;
    bool m_bRxIndexBuilt = false;
    QString m_strLocation;
    QString m_strGroup;
    int m_nSequence = 0;
    bool m_bDefault = false;
};
