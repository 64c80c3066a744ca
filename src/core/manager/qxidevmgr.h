#pragma once
// The one device manager: owner of every unit, layout, video wall and record, holder of the product table,
// and the place where operator log lines get their time stamp.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "core/layout/scenehost.h"
#include "core/manager/producttable.h"
#include "core/model/qxidefs.h"
#include "core/model/schedule.h"
#include "core/net/devicesearcher.h"
#include "core/unit/qxidev.h"

class CQXIScene;
class QXmlStreamReader;
class QXmlStreamWriter;
struct T_ProdIdInfo;

// A group record: position among groups and name.
struct T_Group
{
    int nSequence = 0;
    QString strName;
};

// What a found unit reports about the layout and video wall it was last given (filled during an update).
struct T_DevSceneInfo
{
    quint8 nRow = 0;
    quint8 nCol = 0;
    quint8 nRowCount = 0;
    quint8 nColCount = 0;
    int nVWMode = 0;
    int nVWPosRow = 0;
    int nVWPosCol = 0;
    int nVWRowCount = 0;
    int nVWColCount = 0;
    int nMonInfoHt = 0;
    int nMonInfoVt = 0;
    int nMonInfoHa = 0;
    int nMonInfoVa = 0;
    bool bVideoWallEnabled = false;
    QString strVWName;
    QByteArray strPos;
    int nHShift = 0;
    int nVShift = 0;
    int nHScale = 0;
    int nVScale = 0;
    int nDelayKick = 0;
};

class CQXIDevMgr : public QObject, public CSceneHost
{
    Q_OBJECT
    // Units enter the lists only through discovery and the project reader; the manager's test fills them.
    friend class TestQxiDevMgr;
    friend class TestQxiDevUpdate;
    friend class ProjectFixture;
    friend class ApplyRig;
    friend class TestDeviceSearcher;
    friend class TestQuietConsole;
    friend struct FuzzDiscovery;

public:
    CQXIDevMgr();
    ~CQXIDevMgr() override;

    // ---- product table and capability queries ----
    bool LoadProductConfig();
    // Reads the product table from the given file; LoadProductConfig reads the one beside the program.
    bool LoadProductConfig(const QString& path);

    // Only products of type "tx" or "rx"; pType, when given, receives E_DT_TX or E_DT_RX (untouched on null).
    T_ProdIdInfo* GetProductByHostName(const QString& hostName, CQXIDev::DevType* pType = nullptr);
    T_ProdIdInfo* GetAnyProductByHostName(const QString& hostName);
    T_ProdIdInfo* GetProductById(const QString& id);
    // Never null: a unit without a product (or null) gets the default record.
    const T_ProdIdInfo* GetProduct(CQXIDev* pDev);
    int GetProductCount() const;
    const T_ProdIdInfo* GetProductAt(int i) const;

    QString GetDisplayHostName(const QString& hostName);
    QString GetEdidPath(CQXIDev* pDev);

    bool IsVideoWallEnable(CQXIDev* pDev);
    bool IsOsdEnable(CQXIDev* pDev);
    bool IsRxMonitorEnable(CQXIDev* pDev);
    bool IsVideoConfigEnable(CQXIDev* pDev);
    bool IsAudioEnable(CQXIDev* pDev);
    bool IsTxEdidResetEnable(CQXIDev* pDev);
    bool IsHisiEnable(CQXIDev* pDev);
    bool IsMuteEnable(CQXIDev* pDev);
    bool IsMapEnable(CQXIDev* pDev);
    bool IsAudioDelayEnable(CQXIDev* pDev);
    bool IsVoModeEnable(CQXIDev* pDev);
    bool IsVwMultiTxEnable(CQXIDev* pDev);
    bool IsVwAdvanceEnable(CQXIDev* pDev);
    bool IsIrEnable(CQXIDev* pDev);
    bool IsRs232Enable(CQXIDev* pDev);
    bool IsCecEnable(CQXIDev* pDev);
    bool IsLogEnable(CQXIDev* pDev);
    bool IsBackupEnable(CQXIDev* pDev);

    bool IsCompatible(CQXIDev* pDev1, CQXIDev* pDev2);
    bool IsMultiChannelCompatible(const QList<CQXIDev*>& txList, CQXIDev* pRx);
    bool IsVideoWallCompatible(CQXIDev* pDev1, CQXIDev* pDev2);

    // ---- lists and lookups (the caller keeps 0 <= i < count) ----
    int GetDevCount() const { return m_listDev.size(); }
    CQXIDev* GetDevAt(int i) const { return m_listDev.at(i); }
    int GetSceneCount() const { return m_listScene.size(); }
    CQXIScene* GetSceneAt(int i) const { return m_listScene.at(i); }
    QList<CQXIScene*> GetSceneList() const { return m_listScene; }
    int GetCB520Count() const { return m_listCB520.size(); }
    CQXIDev* GetCB520At(int i) const { return m_listCB520.at(i); }
    int GetVideoWallCount() const { return m_listVideoWall.size(); }
    CQXIScene* GetVideoWallAt(int i) const { return m_listVideoWall.at(i); }
    CQXIScene* GetVideoWall(QString name);
    bool IsDevInAnyVideoWall(CQXIDev* pDev);
    CQXIScene* GetScene(const QString& name);
    // The layouts whose owner part (the text before the first "-") is owner, in list order.
    QList<CQXIScene*> GetLayoutsOfOwner(const QString& owner) const override;
    int IndexOfScene(CQXIScene* pScene) const { return m_listScene.indexOf(pScene); }
    // Where a unit, controller or wall stands in its list, -1 when the manager no longer lists it (a window
    // that held it across an event loop asks; the address is compared, never read).
    int IndexOfDev(const CQXIDev* pDev) const { return m_listDev.indexOf(const_cast<CQXIDev*>(pDev)); }
    int IndexOfCB520(const CQXIDev* pDev) const { return m_listCB520.indexOf(const_cast<CQXIDev*>(pDev)); }
    int IndexOfVideoWall(const CQXIScene* pWall) const
    {
        return m_listVideoWall.indexOf(const_cast<CQXIScene*>(pWall));
    }
    int GetLocationCount() const { return m_listLocation.size(); }
    QString GetLocationAt(int i) const { return m_listLocation.at(i); }
    int IndexOfLocation(QString name) const { return m_listLocation.indexOf(name); }
    int GetGroupCount() const { return m_listGroup.size(); }
    QString GetGroupNameAt(int i) const { return m_listGroup.at(i)->strName; }
    int IndexOfGroup(const QString& name) const;
    CQXIDev* GetDevByHostName(const QString& hostName);
    CQXIDev* GetDevByIp(const QString& ip);
    CQXIDev* GetTxByMulticastIp(const QString& ip, CQXIDev* pExclude) override;
    CQXIDev* GetIgnoredDev(const QString& hostName);
    bool HasUnknownTypeDev();
    const QString& GetFileDialogDir() const { return m_strLastProjectPath; }
    int GetSearchState() const { return m_nSearchState; }

    // ---- adding records ----
    CQXIScene* AddScene(const QString& name);
    bool AddLocation(QString name);
    bool AddGroup(QString name, int sequence);
    void SetGroupSequence(QString name, int sequence);
    // A copy of the record is appended when its type is 1 to 4 and it names a layout: its index, else -1.
    int AddSchedule(const T_Schedule& schedule);
    void AddIgnoredDev(CQXIDev* pDev);
    void AddResetNameHost(QString hostName);

    // ---- removing records ----
    void DeleteSceneAt(int i);
    void DeleteScene(CQXIScene* pScene);
    bool DeleteSceneByName(const QString& name);
    void RemoveVideoWall(CQXIScene* pWall);
    // Takes the unit out of every list, layout and video wall and out of every RX that shows it, then
    // deletes it through the event loop.
    bool RemoveDevice(CQXIDev* pDev);
    int RemoveDevFromScenes(CQXIDev* pDev);
    bool DeleteLocation(QString name);
    bool RenameLocation(QString oldName, QString newName);
    bool DeleteGroup(QString name);
    bool RenameGroup(QString oldName, QString newName);
    void SortGroups();
    void ClearAll();
    void ClearIgnoredDevs();
    void ClearSchedules();

    // ---- discovery, online check and update ----
    // A user search; false while a search or an update runs.
    bool SearchDevices(bool bRestoreSceneAfterSearch);
    void ApplyResetName(CQXIDev* pDev);
    void ClearDevSceneNames();

    // ---- units and signals ----
    void ConnectDevSignals(CQXIDev* pDev);
    void EmitDevChangeForList(CQXIDev* pDev) override { emit signalDevChangeForList(pDev); }
    void EmitCurrentDev(CQXIDev* pDev) { emit SignalCurrentDev(pDev); }
    void ApplyAliasToAllDevices();

    // Online-check timing: the first check after firstMs, then every periodMs. Tests shorten it; a first
    // check that has not run yet is rescheduled.
    void SetOnlineCheckIntervals(int firstMs, int periodMs);
    bool IsOnlineCheckRunning() const { return m_timerOnlineCheck.isActive(); }
    int GetOnlineCheckPeriod() const { return m_nOnlineCheckPeriodMs; }

    // The clock the schedule check reads; null goes back to the local wall clock. Tests set their own.
    void SetScheduleClock(std::function<QDateTime()> now);

    // ---- view-mode and HDCP files beside the program ----
    // list.xml gets the view mode; on failure the old file stays and pError (when given) gets the system's reason.
    bool WriteListXml(QString* pError = nullptr);
    bool ReadListXml();
    bool ReadHdcpXml();
    // Upper-case host name -> HDCP enable, as hdcp.xml gave it.
    const QMap<QString, bool>& GetHdcpTable() const { return m_mapHdcp; }

    // ---- a video wall together with its layouts ----
    CQXIScene* GetOrCreateVideoWall(CQXIScene* pLayout, int sequence);
    void ClearVideoWallRx(QString wallName);
    void RemoveDevFromVideoWallCell(int row, int col, CQXIDev* pDev, QString wallName);
    void AddDevToVideoWallCell(int row, int col, CQXIDev* pDev, QString wallName);

    // ---- project file and summary (qxidevmgr_project.cpp) ----
    // Writes the project to path, replacing the file only once the whole of it is on the disk. On failure
    // the previous file stays, and pError (when given) receives the system's reason, e.g. "No space left on
    // device".
    bool ExportDevInfoFile(const QString& path, QString* pError = nullptr);
    // False when the file cannot be opened or holds no "qxi" root; what a broken file held up to the break
    // stays read.
    bool ImportDevInfoFile(const QString& path);
    // Whether the last import read its document to the root's end without an XML error and dropped no unit
    // for want of its product (IP controllers aside: discovery lists them again).
    bool IsLastImportComplete() const { return m_bLastImportComplete; }
    // The host names of the units the last import dropped because the product table does not know them.
    const QStringList& GetLastImportUnknownHosts() const { return m_listLastImportUnknownHosts; }
    // Whether the file would import whole: it opens, its root is "qxi", it reads to the root's end without
    // an XML error, and the product table knows the product of every unit but the IP controllers. Reads the
    // file once and changes nothing; on false, pWhy (when given) gets a line for the log that says why.
    bool CheckProjectFile(const QString& path, QString* pWhy = nullptr);
    bool LoadProject();
    bool SaveProject(QString* pError = nullptr);
    void WriteDevItem(CQXIDev* pDev, QXmlStreamWriter& xml);
    void WriteSceneItem(CQXIScene* pScene, QXmlStreamWriter& xml);
    CQXIDev* ReadDevItem(QXmlStreamReader& xml);
    void ReadDevParam(QXmlStreamReader& xml, CQXIDev* pDev);
    void ReadDevGroup(QXmlStreamReader& xml, CQXIDev* pDev);
    void ReadDevLocation(QXmlStreamReader& xml, CQXIDev* pDev);
    CQXIScene* ReadSceneItem(QXmlStreamReader& xml);
    void ReadSceneGroup(QXmlStreamReader& xml, CQXIScene* pScene);
    void ReadSceneLocation(QXmlStreamReader& xml, CQXIScene* pScene);
    T_Schedule* ReadSchedule(QXmlStreamReader& xml);
    bool ExportSceneInfoFile(const QString& path);

    // Whether the console chooses the TX stream addresses (the project's custom_multicast_ip).
    bool IsCustomMulticast() const override { return m_bCustomMulticast; }
    void SetCustomMulticast(bool bOn) { m_bCustomMulticast = bOn; }

public slots:
    // Stamps an operator log line with the local date and time and emits it as OnProgressLog.
    void EmitProgressLog(QString strLog);

signals:
    void OnDeviceNotify(CQXIDev* pDev, E_DeviceNotify eNotify);
    void signalRefreshGroupList();
    void signalDevChangeForList(CQXIDev* pDev);
    void SignalCurrentDev(CQXIDev* pDev);
    void OnSearchStart();
    void OnSearchStop(int nDevFound, bool bRestoreSceneAfterSearch);
    void OnDevNameChanged(CQXIDev* pCurDev);
    void OnSceneStatusChange(CQXIScene* pScene, E_SceneStatus eStatus);
    // A layout or video wall is about to leave the manager (deleted, or taken out of the video-wall list):
    // a view that shows it lets go of it here. The object is still intact during the signal.
    void OnSceneRemoved(CQXIScene* pScene);
    void OnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void OnProgressNotify(E_ProgressNotify eNotify, int nProgress);
    void OnProgressLog(QString strLog);
    void OnRestoreScene();
    void OnScheduleExec(CQXIScene* pScene);
    void signalFoundCB520(CQXIDev* pCB520);

public:
    QList<T_Schedule*> m_listSchedule;

private slots:
    void slotOnDevSendData(CQXIDev* pDev, const QByteArray& strData, bool bSucceed);
    void slotOnDevRecvData(CQXIDev* pDev, const QByteArray& strData);
    void slotOnDevCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void slotOnStartBroadcast(int nTotal, int iCurrent, QString addr);
    void slotOnVertifyDevId(CQXIDev* pDev, bool bSucceed, E_CommResult eResult);
    void slotOnSearchStop();
    void slotOnSearchError(QString strError, bool bSearchEnded);
    void slotOnFoundDevice(const QString& strBroadcastAddr, const QByteArray& strIpAddr,
                           const QByteArray& strHostName, const QByteArray& strStatus);
    void slotOnDevReadParam(CQXIDev* pDev, QByteArray strParamName, QByteArray strParamValue,
                            E_CommResult eResult);
    void slotOnSceneDestroy(QObject* pObject);
    void slotOnCheckOnLine();
    void slotOnCheckSchedule();

private:
    // Name lookups while a project file is read, so that each item finds its layout or wall without a
    // walk along the lists. Set only for the length of one import, during which only the reader changes
    // the lists and nobody renames.
    struct T_ReadIndex
    {
        QHash<QString, CQXIScene*> scenes;                  // the first layout of each name
        QHash<QString, QList<CQXIScene*>> walls;            // the walls of each name, in list order
        QHash<QString, QList<CQXIScene*>> layoutsOfOwner;   // layouts by owner part, in list order
    };
    class CReadIndexScope;
    T_ReadIndex* m_pReadIndex = nullptr;
    void IndexScene(CQXIScene* pScene);
    void IndexWall(CQXIScene* pWall);
    QList<CQXIScene*> GetWallAndLayouts(const QString& wallName) const;

    // The project reader's and writer's steps below the item readers and writers; a reader stands on its
    // element's start and returns false when it skips the element.
    struct T_ProjectRead;
    void ReadProjectElement(QXmlStreamReader& xml, const QString& elementPath, T_ProjectRead& read);
    bool ReadSceneCell(QXmlStreamReader& xml, CQXIScene* pScene, T_ProjectRead& read);
    bool ReadSceneDevSetup(QXmlStreamReader& xml, CQXIScene* pScene);
    void WriteSceneDevSetups(CQXIScene* pScene, QXmlStreamWriter& xml);

    // Discovery steps.
    void ConnectSearcherSignals();
    void FoundController(const QString& host, const QString& ip, const QString& status);
    // Sends hdcp.xml's flag for the unit once; bConnect as for CQXIDev::SetConfigParam.
    void PushHdcp(CQXIDev* pDev, bool bConnect);
    // The end of an update once every found unit has completed or left.
    void FinishUpdateIfDone();
    void EndSearch(int nDevFound);

    // Connects a layout's or video wall's status, progress and log signals to the relays and its
    // destruction to the schedule clean-up.
    void ConnectSceneSignals(CQXIScene* pScene);
    // Emptied and deleted later: every unit of the list, last first.
    void DeleteDevsLater(QList<CQXIDev*>& list);
    void DeleteScenesLater(QList<CQXIScene*>& list);
    // Deleted through the event loop, and remembered until then: the manager's destructor deletes what is still
    // waiting, so no unit or layout of this manager outlives it.
    void ReleaseDevLater(CQXIDev* pDev);
    void ReleaseSceneLater(CQXIScene* pScene);

    QMap<CQXIDev*, T_DevSceneInfo> m_mapFoundDev;
    QMap<QString, bool> m_mapHdcp;
    // The product table; units and layouts reach it through CProductLookup::Of(this).
    CProductTable m_products{this};

    int m_nSearchState = 0;
    bool m_bSilentSearch = false;
    qint64 m_nLogStampSecond = -1; // the second m_strLogStamp shows
    QString m_strLogStamp;
    bool m_bCustomMulticast = false;
    bool m_bLastImportComplete = false;
    QStringList m_listLastImportUnknownHosts;
    int m_nUpdatedCount = 0;
    QString m_strLastProjectPath;
    QDeviceSearcher m_searcher{3};
    bool m_bRestoreScene = true;

    QList<CQXIDev*> m_listDev;
    // GetDevByHostName's index over m_listDev, with what it was built from.
    struct HostIndex {
        QHash<QString, int> firstOf;
        quint64 changes = ~quint64(0);
        int size = -1;
        CQXIDev* last = nullptr;
    };
    HostIndex m_hostIndex;
    QList<CQXIScene*> m_listScene;
    QTimer m_timerOnlineCheck;
    QTimer m_timerFirstCheck;
    int m_nOnlineCheckPeriodMs = 5000;
    QTimer m_timerSchedule;
    std::function<QDateTime()> m_fnScheduleNow;
    QStringList m_listLocation;
    QList<T_Group*> m_listGroup;
    QList<CQXIScene*> m_listVideoWall;
    QList<CQXIDev*> m_listCB520;
    QList<CQXIDev*> m_listIgnoredDev;
    QStringList m_listResetNameHost;
    QList<QPointer<CQXIDev>> m_listDyingDev;       // handed to deleteLater, not yet deleted
    QList<QPointer<CQXIScene>> m_listDyingScene;
    QList<QPointer<CQXIScene>> m_listReleasedWall; // taken out by RemoveVideoWall; their owner is the caller

public:
    int m_nViewMode = 0;    // 0 RX units as a group tree, 1 as a list
};

// The program-wide manager, set by main right after it builds the manager.
extern CQXIDevMgr* g_pDevMgr;
