#pragma once
// One unit on the network (TX encoder, RX decoder, CB520 controller, or a placeholder for an ignored unit):
// what the console knows about it, and its command channel.
//
// The implementation is split by concern:
//   qxidev.cpp           model, accessors, naming
//   qxidev_conn.cpp      connection attempts, retries, completion, relays
//   qxidev_commands.cpp  the command operations (lines queued on the channel)
//   qxidev_readback.cpp  UpdateFromDev, reply handling, online flag, model readers
//   qxidev_ir.cpp        infrared code lookup

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "core/model/devtypes.h"
#include "core/model/qxidefs.h"

class CBaseComm;
class CProductLookup;
class CIrComm;
class CIrCtrlDb;
class CQXIDevMgr;
class CQXIScene;
struct T_VolParam;

// Signal put out on a unit's DVI-I output; combo items carry it as data.
enum E_DVI_I_Mode {
    E_DVI_I_HDMI = 0,
    E_DVI_I_CVBS = 1,
    E_DVI_I_VGA = 2,
    E_DVI_I_DVI_D = 3,
    E_DVI_I_YPBPR = 4
};
Q_DECLARE_METATYPE(E_DVI_I_Mode)

class CQXIDev : public QObject, public CDevTypes
{
    Q_OBJECT
public:
#ifdef Q_MOC_RUN
    // moc lists the enumerations of CDevTypes in this meta-object by these names; the compiler takes the
    // enumerations themselves from the base.
    enum DevType { E_DT_UNKNOWN, E_DT_TX, E_DT_RX, E_DT_CB520, E_DT_ALL };
    enum CommType { E_CT_TELNET };
    enum IPMode { E_IM_AUTOIP, E_IM_DHCP, E_IM_STATIC };
    enum BaudRateType {
        BAUD50, BAUD75, BAUD110, BAUD134, BAUD150, BAUD200, BAUD300, BAUD600, BAUD1200, BAUD1800, BAUD2400,
        BAUD4800, BAUD9600, BAUD19200, BAUD38400, BAUD57600, BAUD115200, BAUD230400
    };
    enum ParityType { PAR_NONE, PAR_ODD, PAR_EVEN };
#endif
    Q_ENUM(DevType)
    Q_ENUM(CommType)
    Q_ENUM(IPMode)
    Q_ENUM(BaudRateType)
    Q_ENUM(ParityType)

    // Connection attempts per command sequence, and the time one attempt is given.
    static const int DEFAULT_MAX_RETRY = 3;
    static const int DEFAULT_RETRY_INTERVAL_MS = 3000;

    CQXIDev(CQXIDevMgr* pMgr, DevType type, const QString& prefix, bool bOldApi, CommType commType,
            QObject* parent = nullptr);
    ~CQXIDev() override;

    // Registers the meta-types the unit's signals and parameter values travel in (idempotent).
    static void RegisterMetaTypes();

    // ---- model accessors ----
    CQXIScene* GetVideoWall() const { return m_pVideoWall; }
    void SetVideoWall(CQXIScene* pWall) { m_pVideoWall = pWall; }
    DevType GetDevType() const { return m_emDevType; }
    void SetName(const QString& name);
    const QString& GetIrDev() const { return m_strIrDev; }
    void SetIrDev(const QString& id);
    const QString& GetSinkInfo() const { return m_strSinkInfo; }
    const QString& GetEdid() const { return m_strEdid; }
    const QString& GetTypeName() const { return m_strTypeName; }
    int GetSequence() const { return m_nSequence; }
    void SetSequence(const int& seq);
    const QString& GetHostName() const { return m_strHostName; }
    // Counts host-name changes of every unit of the process, so a lookup by host name can tell whether an
    // index it built is still right. Code that writes m_strHostName directly calls NoteHostNameChange.
    static quint64 HostNameChanges();
    static void NoteHostNameChange();
    // An IP controller's host name: "CB520" up to its last '-', or "CB520" itself.
    static bool IsControllerHostName(const QString& hostName);
    // The host-name id a host name carries: the (up to) 12 characters after its first '-'. False, id
    // untouched, when it has no '-'.
    static bool HostNameIdOf(const QString& hostName, QString& id);
    void SetHostName(const QString& name, bool bUpdateId);
    const QString& GetHostNameId();
    IPMode GetIPMode() const { return m_emIPMode; }
    const QString& GetIpAddr() const { return m_strIpAddr; }
    void SetIpAddr(const QString& addr);
    const QString& GetNetmask() const { return m_strNetmask; }
    void SetNetmask(const QString& mask);
    const QString& GetEthAddr() const { return m_strEthAddr; }
    const QString& GetHdmiResolution() const { return m_strHdmiResolution; }
    void SetHdmiResolution(const QString& value);
    const QString& GetCvbsResolution() const { return m_strCvbsResolution; }
    void SetCvbsResolution(const QString& value);
    int GetHwDip() const { return m_nHwDip; }
    void SetHwDip(int value);
    const QString& GetDviIMode() const { return m_strDviIMode; }
    void SetDviIMode(const QString& value);
    const QString& GetIpdResolution() const { return m_strIpdResolution; }
    void SetIpdResolution(const QString& value);
    const QString& GetDviDResolution() const { return m_strDviDResolution; }
    void SetDviDResolution(const QString& value);
    const QString& GetVgaResolution() const { return m_strVgaResolution; }
    void SetVgaResolution(const QString& value);
    const QString& GetYPbPrResolution() const { return m_strYPbPrResolution; }
    void SetYPbPrResolution(const QString& value);
    const QString& GetMsVgaResolution() const { return m_strMsVgaResolution; }
    void SetMsVgaResolution(const QString& value);
    const QString& GetVoMode() const { return m_strVoMode; }
    void SetVoMode(const QString& value);
    const QString& GetLocation() const { return m_strLocation; }
    void SetLocation(const QString& value);
    const QString& GetGroup() const { return m_strGroup; }
    void SetGroup(const QString& value) { m_strGroup = value; }
    CQXIDev* GetSourceTx() const;
    void SetSourceTx(CQXIDev* pTx);
    bool IsOnline() const { return m_bOnline; }
    // Set by the manager when it hands the unit to deleteLater. The object stays intact until then, so views
    // that still hold it may read it, but none may take it up again (a drop, a menu entry, a new row).
    bool IsReleased() const { return m_bReleased; }
    void MarkReleased() { m_bReleased = true; }

    // ---- naming ----
    int GetHostIndex() const;
    QString GetDisplayHostName() const;
    QString GetName() const;

    // ---- connection and completion ----
    bool Connect();
    bool CheckConnect();
    bool Disconnect();
    bool TriggerEvent(const QString& event);
    CBaseComm* GetComm() const { return m_pComm; }
    // The time given to one connection attempt; tests shorten it.
    void SetRetryInterval(int ms) { m_nRetryInterval = ms; }
    int GetRetryInterval() const { return m_nRetryInterval; }

    // ---- commands ----
    bool SetParamInt(const QString& name, int value, bool bConnect = true);
    bool SetParam(const QString& name, const QString& value, bool bConnect = true);
    bool SetOption(const QString& name, const QString& value, QString extra, bool bConnect = true);
    bool SetConfig(const QString& options, bool bConnect = true);
    bool SetOsd(bool bOn);
    bool SendSerialMsg(const QString& msg, bool bHex, bool bCrLf, int baud, int dataBits, char parity, int stopBits);
    bool SendCecCmd(bool bOn);
    bool SetEncBackupInfo(const QString& info);
    bool SetAudioDelay(const QString& value);
    bool QueryAudioDelay();
    bool SetMute(bool bMute);
    bool QueryMute();
    bool QueryBackgroundImageDisplay();
    bool SetBackgroundImageDisplay(bool bShow);
    bool QueryOsdDisplay();
    bool SetOsdDisplay(bool bShow);
    bool ApplyNameToDev();
    bool SetVideoInput(const QString& input, const QString& middle, const QString& profile, bool bConnect = true);
    bool SetOutputPort(const QString& port, bool bConnect = true);
    bool SetConfigParam(int paramId, const QVariant& value, bool bConnect = true);
    bool SetVolParam(int portType, int portIndex, const T_VolParam& vol, bool bConnect = true);
    bool GetVolParam(int portType, int portIndex, T_VolParam& vol);

    // ---- read-back ----
    void SetOnline(bool bOnline);
    bool GetParam(int paramId, QVariant& value);
    QString GetVideoInput() const;
    QString GetVideoProfile() const;
    bool IsOsdEnable();

    // ---- infrared ----
    bool LookupIrCode(CIrCtrlDb* pDb, const QString& ctrlId, const QString& key);

signals:
    void OnVertifyDevId(CQXIDev* pDev, bool bSucceed, E_CommResult eResult);
    void OnCmdCompleted(CQXIDev* pDev, E_ControlObject emCtrlObj, E_CommResult eResult);
    void OnReadParam(CQXIDev* pDev, QByteArray strParamName, QByteArray strParamValue, E_CommResult eResult);
    void OnSendData(QByteArray strData, bool bSucceed);
    void OnRecvData(QByteArray strData);
    void OnProgressLog(QString strLog);
    void OnNameChanged(CQXIDev* pDev);
    void OnGetMuteSettings(QString strCmd);
    void OnGetAudioDelaySettings(QString strCmd);
    void OnGetMapSettings(QString strCmd);
    void OnGetOSDSettings(QString strCmd);

public slots:
    bool ResetDefault();
    bool ResetEdid();
    bool Reboot();
    bool UpdateFromDev(bool isGetName);
    bool UpdateFromDev();
    bool ApplyToDev(CQXIDev::IPMode emNewIPMode, QString strNewIPAddr, QString strNewNetmask);
    void slotOnGetMuteStatus(QByteArray strCmd);

private slots:
    void slotConnectToDev();
    void slotOnDevDisconnect();
    void slotOnDevConnect();
    void slotOnQueuedWhileClosed();
    void slotOnSendQueueReturn(E_CommResult eResult);
    void slotOnIrSendQueueReturn(E_CommResult eResult);
    void slotOnVertifyDevId(bool bSucceed, E_CommResult eResult);
    void slotOnReadParam(QByteArray strParamName, QByteArray strParamValue, E_CommResult eResult);

public:
    // Members, in the order of the unit model. Those without an accessor are read and written in place by the
    // manager, discovery, the project reader and writer and the layout engine.
    CQXIDevMgr* m_pDevMgr = nullptr;          // owning manager, not owned
    QString m_strPrefix;                      // product's param_prefix, handed to the channel
    bool m_bOldApi = false;                   // the unit's tools take no channel number
    DevType m_emDevType = E_DT_UNKNOWN;
    QString m_strName;                        // alias ("name")
    QString m_strIrDev;                       // IR code-set id ("ir_dev")
    QString m_strSceneName;                   // layout last applied, as the unit reports it ("scene")
    CommType m_emCommType = E_CT_TELNET;      // "comm_type"
    QString m_strEthAddr;                     // MAC address ("ethaddr")
    QString m_strSerial;                      // "serial", project file only
    QString m_strHostName;                    // "hostname"
    QString m_strHostNameId;                  // "hostname_id"
    QString m_strStatus;                      // status text of the last discovery answer
    IPMode m_emIPMode = E_IM_AUTOIP;          // "ip_mode"
    QString m_strIpAddr;                      // "ipaddr"
    QString m_strNetmask;                     // "netmask"
    QString m_strMulticastIp;                 // stream address of a TX ("multicast_ip")
    QString m_strChSelect;                    // host-name id of the TX an RX shows ("ch_select")
    QString m_strSourceInfo;                  // "sourceinfo", from project files only
    QString m_strSinkInfo;                    // display maker code from the EDID ("sinkinfo")
    QString m_strEdid;                        // EDID hex dump last read ("edid")
    QString m_strVi;                          // option "vi": input:middle:profile ("vi")
    QString m_strAi;                          // option "ai" ("ai")
    QString m_strVo;                          // option "vo" ("vo")
    QString m_strHdmiResolution;              // "fvo"
    QString m_strIpdResolution;               // DVI-I HDMI resolution ("ipdhdmi")
    QString m_strCvbsResolution;              // "CVBS"
    QString m_strDviIMode;                    // "HDMI", "CVBS", "VGA", "DVI-D" or "YPbPr" ("DVI-I")
    QString m_strDviDResolution;              // "DRe"
    QString m_strVgaResolution;               // "ipdvga"
    QString m_strYPbPrResolution;             // "ypbpr"
    QString m_strMsVgaResolution;             // separate VGA output ("msvga")
    int m_nHwDip = 1;                         // hardware DIP: 1 enabled, 0 disabled ("dip")
    QString m_strVoMode;                      // "low delay", "high quality video" or empty ("vo_mode")
    int m_nMaxRetry = DEFAULT_MAX_RETRY;      // attempt limit
    int m_nRetryCount = 0;                    // attempt counter
    QTimer m_timerRetry;                      // repeating; timeout() -> slotConnectToDev()
    CBaseComm* m_pComm = nullptr;             // created by the first attempt, child of the unit
    bool m_bOnline = false;
    bool m_bVerified = false;                 // outcome of the last identity check
    bool m_bHdcpSent = false;                 // the manager sent hdcp.xml's flag after a search
    QMap<QString, QVariant> m_mapParams;      // values read back or set, by option text or parameter name
    QString m_strEdidPath;                    // product's edidpath, copied by the project reader
    QString m_strLocation;
    QString m_strGroup;                       // empty means "ungrouped"
    int m_nSequence = 0;                      // position in its group or wall list ("sequence")
    CQXIScene* m_pVideoWall = nullptr;        // RX: the wall it belongs to; not owned
    CQXIDev* m_pSourceTx = nullptr;           // RX: the TX it shows; not owned
    QString m_strVersion;                     // "version"
    QString m_strTypeName;                    // CB520: its product's type, or "IP Controller"

    CIrComm* m_pIrComm = nullptr;             // infrared channel, created by the first lookup, child of the unit

private:
    // The product table of the manager, null without one (or once it is gone).
    const CProductLookup* Products() const;

    int m_nRetryInterval = DEFAULT_RETRY_INTERVAL_MS;
    bool m_bReleased = false;
};
