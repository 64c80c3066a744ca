#pragma once
// FakeUnit: a stand-in for one unit's telnet shell on a real TCP socket, for tests and benchmarks.
//
// It listens on one address and port (24 by default; use 127.0.0.x or the QXI_TEST_ADDR addresses inside the
// test namespace; several instances on different addresses may run at once). For every accepted connection
// it plays a session:
//   1. the negotiation rows (none by default), one per TCP segment, each followed by a wait for its expected
//      answer (or, for a row that expects none, a short pause so that rows never share a segment);
//   2. "login: ", then optionally "Password: " (answered "su: incorrect password" when told to refuse); the
//      user name is echoed, the password is not;
//   3. the prompt "/ # "; every line received afterwards is echoed, answered and followed by a new prompt.
// Answers of the shell (prefix = whatever stands before the tool name):
//   <p>param g|r <ch> <name>   the parameter table's value, else "\"<name>\" not defined"
//   <p>param s <ch> <name> <v> stores v (as sent) in the parameter table; prints nothing
//   <p>param_GetID <n>         DevIdentity::ExpectedAnswer(n) (or a wrong number, see setWrongIdentity)
//   <p>get <option> [port]     the option table's value under "option" or "option port",
//                              else "<p>get: <option> [port] not defined"
//   <p>config --show <name>    the configuration table's value, else "<p>config: <name> not defined"
//   zqconfig --show <name>     the configuration table's value under <name>, else "zqconfig: <name> not defined"
//   cat /var/tmpfs/<file>      the file table's content, else busybox's "can't open" message
//   reboot                     see RebootMode
//   an exact line given to setCommandReply: that reply; other known tools print nothing; anything else
//   prints "-sh: <word>: not found".
// A value is printed as its lines, each ended by CR LF (an empty value prints nothing), or, with
// setValueOnPromptLine, directly in front of the prompt. Every received byte, line and shell command is recorded.
// Extend it by adding options; keep the behaviour of existing ones.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>

class QTcpServer;
class QTcpSocket;

class FakeUnit : public QObject
{
    Q_OBJECT
public:
    struct NegotiationRow {
        QByteArray send;           // bytes written as one segment
        QByteArray expectedAnswer; // bytes awaited before the next row; empty: none awaited
    };

    enum class RebootMode {
        EchoThenClose, // echo the line, then close the connection (a real unit; the default)
        CloseAtOnce,   // close without echo
        Prompt,        // behave as an ordinary command
        Silent         // echo the line, then show nothing more and keep the connection
    };

    explicit FakeUnit(QObject* parent = nullptr);
    ~FakeUnit() override;

    // Listening. Unless told to refuse, listen() starts accepting at once.
    bool listen(const QHostAddress& address, quint16 port = 24);
    void close(); // stops listening and closes every session
    QHostAddress address() const { return m_address; }
    QString host() const { return m_address.toString(); }
    quint16 port() const { return m_port; }

    // Behaviour of new sessions.
    void setRefuse(bool on);                 // not listening: connection attempts are refused
    void setSilent(bool on);                 // accept, then never send anything
    void setNegotiation(const QList<NegotiationRow>& rows);
    void setNegotiationGap(int ms);          // pause after a row that expects no answer (default 50)
    void setLoginPrompt(const QByteArray& text); // default "login: "
    void setAskPassword(bool on);            // "Password: " after the user name
    void setPasswordPrompt(const QByteArray& text); // default "Password: "
    void setRejectPassword(bool on);         // answer the password with "su: incorrect password"
    void setPromptLimit(int prompts);        // prompts shown per session (-1 = no limit; 1 = never again after login)
    void setRebootMode(RebootMode mode);
    void setWrongIdentity(bool on);          // answer param_GetID with a wrong number
    void setValueOnPromptLine(bool on);      // single-line values printed right before the prompt, no line end
    void setOutputSplit(int bytes, int gapMs = 50); // write each reply's output in two segments, the first
                                             // `bytes` bytes after the echo, the rest after gapMs (0 = off)
    void setReplyDelay(int ms);              // 0 (default): answers leave at once
    void setLineFeedEndsLine(bool on);       // a bare LF ends a line too (a shell behind a pty): "x\n\r\n"
                                             // is the line "x" and an empty line; default: only CR LF

    // Value tables (names as they stand in the command).
    void setParam(const QByteArray& name, const QByteArray& value);
    void removeParam(const QByteArray& name);
    QByteArray param(const QByteArray& name) const { return m_params.value(name); }
    bool hasParam(const QByteArray& name) const { return m_params.contains(name); }
    void setOption(const QByteArray& name, const QByteArray& value); // "vi", "fvo VGA", ...
    void setConfig(const QByteArray& name, const QByteArray& value); // "--line-in=1", "--low-delay", ...
    void setFile(const QByteArray& name, const QByteArray& content); // under /var/tmpfs/
    void setCommandReply(const QByteArray& line, const QByteArray& output); // exact line -> raw output

    // Sessions, driven by the test.
    void send(const QByteArray& bytes); // to every open session, as one segment
    void closeSessions();               // the unit closes every connection (FIN)
    int connectionCount() const { return m_connectionCount; } // accepted since start or clearRecords()
    int openSessions() const { return m_sessions.size(); }

    // Records.
    QByteArray received() const { return m_received; }       // every byte of every session, in order
    QList<QByteArray> lines() const { return m_lines; }      // every received line, login answers included
    QList<QByteArray> commands() const { return m_commands; } // lines received at the shell prompt
    void clearRecords();

    // EDID helpers: a 128-byte block with the given 3-letter maker, and its dump as "cat" prints it.
    static QByteArray edidBlock(const QByteArray& maker);
    static QByteArray edidDump(const QByteArray& edid);
    // The negotiation rows a unit's telnet server opens with, with the answers the console must give.
    static QList<NegotiationRow> standardNegotiation();

signals:
    void sessionStarted();
    void lineReceived(QByteArray line);
    void commandReceived(QByteArray line);

private:
    enum class State { Negotiating, Login, Password, Refused, Shell, Closed };
    struct Session {
        QTcpSocket* socket = nullptr;
        State state = State::Negotiating;
        int row = 0;
        QByteArray negotiationIn;
        QByteArray lineBuffer;
        int prompts = 0;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void onDisconnected(QTcpSocket* socket);
    void sendRow(QTcpSocket* socket);
    void startLogin(QTcpSocket* socket);
    void handleLine(QTcpSocket* socket, const QByteArray& line);
    void runCommand(QTcpSocket* socket, const QByteArray& line);
    QByteArray answerOf(const QByteArray& line);
    void writePrompt(Session* s, QByteArray& out);
    void write(QTcpSocket* socket, const QByteArray& bytes);
    void applyListening();

    QTcpServer* m_server = nullptr;
    QHostAddress m_address;
    quint16 m_port = 24;
    bool m_wantListen = false;
    QHash<QTcpSocket*, Session*> m_sessions;

    bool m_refuse = false;
    bool m_silent = false;
    QList<NegotiationRow> m_negotiation;
    int m_negotiationGap = 50;
    QByteArray m_loginPrompt = "login: ";
    bool m_askPassword = false;
    QByteArray m_passwordPrompt = "Password: ";
    bool m_rejectPassword = false;
    int m_promptLimit = -1;
    RebootMode m_rebootMode = RebootMode::EchoThenClose;
    bool m_wrongIdentity = false;
    bool m_valueOnPromptLine = false;
    int m_splitBytes = 0;
    int m_splitGap = 50;
    int m_replyDelay = 0;
    bool m_lfEndsLine = false;

    QMap<QByteArray, QByteArray> m_params;
    QMap<QByteArray, QByteArray> m_options;
    QMap<QByteArray, QByteArray> m_configs;
    QMap<QByteArray, QByteArray> m_files;
    QMap<QByteArray, QByteArray> m_commandReplies;

    QByteArray m_received;
    QList<QByteArray> m_lines;
    QList<QByteArray> m_commands;
    int m_connectionCount = 0;
};
