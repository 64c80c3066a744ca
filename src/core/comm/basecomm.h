#pragma once
// The command channel to one unit's shell: send queue (one line at a time, each released by the prompt that
// ends the previous line's reply), reply parsing and the per-line time-out. The transport is the subclass's.
//
// The class spans four files:
//   basecomm.cpp          construction, the texts fixed per (prefix, channel), the command templates
//   basecomm_queue.cpp    the send queue, the writes and the reply time-out
//   basecomm_receive.cpp  the receive path: telnet negotiation, login, the split into lines, the prompts
//   basecomm_replies.cpp  what one line means: identity answer, EDID, exit status, the reply checks, unit list

#include "core/comm/linebytes.h"
#include "core/model/qxidefs.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <cstring>
#include <memory>

// Traces of every line written and read, and of lines refused: off unless QT_LOGGING_RULES turns them on
// ("roomdesk.core.comm.debug=true", "roomdesk.core.comm.warning=true"), so a quiet console formats no trace
// text on its way through a line.
Q_DECLARE_LOGGING_CATEGORY(lcComm)

class CBaseComm : public QObject
{
    Q_OBJECT
public:
    // Every written line gets this long until the prompt that ends its reply.
    static constexpr int kDefaultCheckerIntervalMs = 15000;

    CBaseComm(QString prefix, QString channel, QObject* parent = nullptr);
    ~CBaseComm() override;

    virtual bool Connect() = 0;
    virtual bool Reset();
    virtual bool IsConnecting() = 0;
    virtual void AbortConnect() = 0;
    virtual bool IsConnected() = 0;
    virtual bool SendData(const QByteArray& data, bool bCrLf);

    // Command templates; each queues one line followed by CR LF and returns whether it was queued.
    virtual bool ReadParam(const QString& name, int mode);
    virtual bool SetParam(const QString& name, const QString& value);
    virtual bool PushCommand(QString command);
    virtual bool SaveParam();
    virtual bool TriggerEvent(const QString& event);
    virtual bool SetOsd(bool bOn);
    virtual bool ReadPortOption(const QString& option, const QString& port);
    virtual bool ReadOption(const QString& option);
    virtual bool SetOption(const QString& option, const QString& value, QString port);
    virtual bool ReadConfig(const QString& name);
    virtual bool SetConfig(const QString& options);
    virtual bool SetVi(const QString& value);

    // Queues one line (with CR LF when bCrLf). Refused (false, nothing queued) when it holds a zero byte, a CR
    // or an LF other than a final one. The const char* form takes the text up to its first zero byte.
    virtual bool PushSendData(const QByteArray& data, bool bCrLf);
    virtual bool PushSendData(const char* data, bool bCrLf);
    virtual void ClearSendQueue();

    // Lines queued while an owner is set carry that owner, so it can later take back exactly its own lines
    // (an aborted layout apply) and leave every other caller's line to end in its completion. GUI thread only.
    class QueueOwnerScope
    {
    public:
        explicit QueueOwnerScope(const void* pOwner);
        ~QueueOwnerScope();
        QueueOwnerScope(const QueueOwnerScope&) = delete;
        QueueOwnerScope& operator=(const QueueOwnerScope&) = delete;

    private:
        const void* m_pPrevious;
    };
    // Drops the owner's lines that have not been written (a written one still waits for its prompt, so the
    // order of replies holds); returns the number of other callers' lines left in the queue.
    int RemoveQueuedLines(const void* pOwner);
    virtual bool VerifyDevId(bool isTx);
    virtual bool CatInfoFile();
    virtual bool ReadLowDelay();
    virtual void OnReceiveData(const QByteArray& data);
    virtual bool WriteRaw(const QByteArray& data, bool bCrLf) = 0;
    // A written line has not left yet (an asynchronous transport): the channel is not idle.
    virtual bool IsWritePending() const { return false; }

    void CheckSendNext();
    void StartTimeOutChecker(int ms);
    void RestartTimeOutChecker();
    void SetInfoFile(QString name);

    // The interval that every write (and the connection itself) gives the unit until its next prompt.
    void SetCheckerInterval(int ms);
    int GetCheckerInterval() const { return m_nCheckerInterval; }
    // A written line waits for its prompt.
    bool IsCheckerActive() const { return m_bCheckerOn; }

    int GetSendQueueCount() const { return m_sendQueue.size(); }
    QList<QByteArray> GetSendQueue() const { return m_sendQueue; }
    QString GetPrefix() const;
    QString GetChannel() const;

    static bool EndsWithNoCase(const QByteArray& data, const QByteArray& suffix);

signals:
    void OnConnected();
    void OnDisconnected();
    void OnSendQueueReturn(E_CommResult eResult);
    void OnNodelistEnd();
    void OnSendData(QByteArray strData, bool bSucceed);
    void OnRecvData(QByteArray strData);
    void OnListDevice(QByteArray strIpAddr, QByteArray strHostName, QByteArray strStatus);
    void OnReadParam(QByteArray strParamName, QByteArray strParamValue, E_CommResult eResult);
    void OnReadOption(QByteArray strOptionName, QByteArray strOptionValue, E_CommResult eResult);
    void OnReadConfig(QByteArray strConfigName, QByteArray strConfigValue, E_CommResult eResult);
    void OnExecResult(QByteArray strCmd, QByteArray strResult);
    void OnVertifyDevId(bool bSucceed, E_CommResult eResult);
    void OnGetMuteStatus(QByteArray strCmd);
    // A line was queued while no connection exists or is being made: nothing would ever write it. The
    // channel does not connect by itself; its owner decides.
    void OnQueuedWhileClosed();

protected slots:
    void slotOnCheckerTimeOut();
    void slotOnSendFailed();

private slots:
    void slotOnCheckerDue();

protected:
    void timerEvent(QTimerEvent* event) override;

    // Reply parsing of one line (a complete line, or with bComplete false the text after a chunk's last line end).
    void CheckEdid(const QByteArray& buffer);
    void DueReceiveLine(const QByteArray& line, bool bComplete = true);
    bool CheckIsParamOrReadyRead(const QByteArray& line);
    bool CheckIsOptionOrReadyRead(const QByteArray& line);
    bool CheckIsConfigOrReadyRead(const QByteArray& line);
    // What the reply checks ask of a line, found in one pass over it: where each reply marker first stands
    // and how the line ends.
    struct T_LineFacts;
    bool CheckIsParamOrReadyRead(const QByteArray& line, const T_LineFacts& facts);
    bool CheckIsOptionOrReadyRead(const QByteArray& line, const T_LineFacts& facts);
    bool CheckIsConfigOrReadyRead(const QByteArray& line, const T_LineFacts& facts);
    T_LineFacts ScanLine(const QByteArray& line) const;

    // Byte tests the receive path and the reply checks ask of every line, inline (QByteArray's own are calls
    // into the library, and its contains(char) reads byte by byte).
    static bool HasByte(const QByteArray& text, char c)
    {
        return !text.isEmpty() && std::memchr(text.constData(), c, size_t(text.size())) != nullptr;
    }
    static bool EndsWithBytes(const QByteArray& text, const char* suffix, int n)
    {
        return text.size() >= n && std::memcmp(text.constData() + text.size() - n, suffix, size_t(n)) == 0;
    }

    // Queues a line exactly as it is to be written (checked already) and writes it when the channel is idle.
    bool EnqueueLine(const QByteArray& line);
    // Connected, past the first prompt, no line waiting for its prompt and none still leaving: the next
    // queued line may be written.
    bool IsIdle();

    // A close while "reboot" is in flight completes that line; true when it did.
    bool TakeRebootOnClose();
    void ReceiveChunk(const QByteArray& data);

    // What a channel derives from its prefix and channel alone: the texts every template and reply check
    // uses. A site's units share a handful of (prefix, channel) pairs, so their channels hold one set per
    // pair (basecomm.cpp builds and keeps them).
    struct T_FixedTexts
    {
        QString prefix;
        QString channel;
        // Prefix and channel as the templates' lines carry them, in either encoding.
        CLineBytes::T_Encoded prefixUtf8, prefixLatin1, channelUtf8, channelLatin1;
        QByteArray paramReplyMarker;
        QByteArray paramReadReplyMarker; // the same with "param r": mode-0 reads such as "ethaddr"
        QByteArray optionReplyMarker;
        QByteArray configShowCmd;
        QString configShowText;               // the show command's bytes read as Latin-1, as refusals name it
        CLineBytes::T_Encoded configShowLine; // the show command's own bytes, on whatever line carries it
        QByteArray configReplyMarker;
        QByteArray getIdCmd;
        QByteArray getIdMarker;
        QString getIdText;               // the identity command's bytes read as UTF-8, as refusals name it
        CLineBytes::T_Encoded getIdLine; // the identity command's own bytes
    };
    std::shared_ptr<const T_FixedTexts> m_pTexts;
    static std::shared_ptr<const T_FixedTexts> SharedTexts(const QString& prefix, const QString& channel);

    QString m_strUserName;
    QString m_strPassword;
    QByteArray m_recvBuffer;
    QByteArray m_strLastLine;
    QByteArray m_strCmdInFlight;
    uint m_nPromptCount = 0;
    QByteArray m_strReadParamName;
    QByteArray m_strReadOptionName;
    QByteArray m_strReadOptionPort;
    QByteArray m_strReadConfigName;
    QList<QByteArray> m_sendQueue;
    QList<const void*> m_sendOwners; // beside m_sendQueue: who queued each line (null: nobody in particular)
    bool m_bHeadWritten = false;     // the queue head has been written and waits for its prompt
    void DropAnsweredLine();
    void TakeHead();
    bool m_bListing = false;
    // The checker's timer, single shot, due at or before the deadline while the checker runs: a timer of this
    // object, as every unit's channel would otherwise build a timer object of its own.
    QBasicTimer m_checkerTimer;
    void ArmChecker(int ms) { m_checkerTimer.start(ms, Qt::PreciseTimer, this); } // coarse may fire 5% early
    QDeadlineTimer m_deadline;  // the line in flight's reply bound
    QDeadlineTimer m_timerDue;  // when the checker's timer fires
    bool m_bCheckerOn = false;
    int m_nCheckerArmedMs = kDefaultCheckerIntervalMs;
    void StopChecker();
    QString m_strInfoFile;
    int m_nCheckerInterval = kDefaultCheckerIntervalMs;
    int m_nInReceive = 0;        // > 0 while a chunk is handled
    bool m_bSendDeferred = false; // a line was queued meanwhile while the channel looked idle
    bool m_bRebootPromptOwed = false; // "reboot" was completed by its echo; the prompt its shell may still show
                                      // belongs to it, not to the line written after it
    int m_nExtraPromptsOwed = 0; // prompts the shell shows for the lines that bare CR or LF inside the line in
                                 // flight make of it; the line's reply ends only at the last of them
    quint32 m_nResetSerial = 0; // counts resets, so the receive path notices one made while it handled a line

    // Reply names come from the line in flight: an echo names the read only when it names what was asked.
    // The name the line in flight gives after the marker (and skip more bytes), or empty when it is no
    // such read or its answer was reported already.
    QByteArray AskedName(const QByteArray& marker, int skip) const;
    // An echo that names anything else is the unit's own output; noted once per session.
    void NoteForeignEcho(const QByteArray& echoed, const QByteArray& asked);
    bool m_bInFlightAnswered = false; // the read of the line in flight has been reported
    bool m_bForeignEchoNoted = false;
    // A template's line gets the prefix or the channel in its encoding.
    CLineBytes& Prefix(CLineBytes& line) const;
    CLineBytes& Channel(CLineBytes& line) const;
    // Builds a template's line and queues it; refused (false, with a warning naming the line) when its
    // encoding cannot hold a piece or a piece holds a CR, an LF or a zero byte.
    bool QueueTemplate(CLineBytes& line);

    // The three reply checks are one routine; each kind's row says what differs.
    struct T_ReplyKind;
    static const T_ReplyKind kParamReply, kOptionReply, kConfigReply;
    bool CheckReply(const T_ReplyKind& kind, const QByteArray& line, const T_LineFacts& facts);
    const QByteArray& Marker(int index) const;
    bool m_bWritingTelnetCommand = false; // the bytes being written are a telnet command, not line data
};
