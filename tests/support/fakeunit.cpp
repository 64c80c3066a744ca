/*
 * Plays a telnet login and shell on every accepted socket, as a state machine whose state lives in
 * one Session per socket. A session runs through negotiation, login and an optional password to
 * the shell, where handleLine passes each line to runCommand and answerOf looks the reply up in
 * tables shared by all sessions. Work can be delayed by timers and slots can close sockets, so the
 * methods look the Session up in m_sessions again instead of trusting an old pointer. Everything
 * runs on one event loop without locks.
 */
#include "support/fakeunit.h"

#include "core/comm/devidentity.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const QByteArray kPrompt = "/ # ";
const QByteArray kCrLf = "\r\n";
const int kCloseAfterRebootMs = 20;
}

FakeUnit::FakeUnit(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeUnit::onNewConnection);
}

FakeUnit::~FakeUnit()
{
    close();
}

bool FakeUnit::listen(const QHostAddress& address, quint16 port)
{
    m_address = address;
    m_port = port;
    // Remembered even while refusing, so that a later setRefuse(false) opens this address; true
    // then means only that the request was stored.
    m_wantListen = true;
    if (m_refuse)
        return true;
    // QTcpServer will not listen twice, so a second call has to close the old address before it
    // moves to the new one.
    if (m_server->isListening())
        m_server->close();
    return m_server->listen(m_address, m_port);
}

void FakeUnit::close()
{
    m_wantListen = false;
    m_server->close();
    closeSessions();
}

void FakeUnit::applyListening()
{
    // Only the accepting side is switched here: sessions already open go on when refusal is turned
    // on.
    if (m_wantListen && !m_refuse) {
        if (!m_server->isListening())
            m_server->listen(m_address, m_port);
    } else {
        m_server->close();
    }
}

void FakeUnit::setRefuse(bool on)
{
    m_refuse = on;
    applyListening();
}

void FakeUnit::setSilent(bool on) { m_silent = on; }
// A session holds just an index into these rows, so a change also reaches sessions that are still
// negotiating.
void FakeUnit::setNegotiation(const QList<NegotiationRow>& rows) { m_negotiation = rows; }
void FakeUnit::setNegotiationGap(int ms) { m_negotiationGap = ms; }
void FakeUnit::setLoginPrompt(const QByteArray& text) { m_loginPrompt = text; }
void FakeUnit::setAskPassword(bool on) { m_askPassword = on; }
void FakeUnit::setPasswordPrompt(const QByteArray& text) { m_passwordPrompt = text; }
void FakeUnit::setRejectPassword(bool on) { m_rejectPassword = on; }
void FakeUnit::setPromptLimit(int prompts) { m_promptLimit = prompts; }
void FakeUnit::setRebootMode(RebootMode mode) { m_rebootMode = mode; }
void FakeUnit::setWrongIdentity(bool on) { m_wrongIdentity = on; }
void FakeUnit::setValueOnPromptLine(bool on) { m_valueOnPromptLine = on; }
void FakeUnit::setReplyDelay(int ms) { m_replyDelay = ms; }
void FakeUnit::setLineFeedEndsLine(bool on) { m_lfEndsLine = on; }

void FakeUnit::setOutputSplit(int bytes, int gapMs)
{
    m_splitBytes = bytes;
    m_splitGap = gapMs;
}

// The same table is written by the shell's "param s" command, so a value set here can be replaced
// by any session.
void FakeUnit::setParam(const QByteArray& name, const QByteArray& value) { m_params[name] = value; }
void FakeUnit::removeParam(const QByteArray& name) { m_params.remove(name); }
void FakeUnit::setOption(const QByteArray& name, const QByteArray& value) { m_options[name] = value; }
void FakeUnit::setConfig(const QByteArray& name, const QByteArray& value) { m_configs[name] = value; }
void FakeUnit::setFile(const QByteArray& name, const QByteArray& content) { m_files[name] = content; }

// The output goes out as given, with no line end added, and is looked up before the tools are
// parsed. A reply for "reboot" takes effect only in RebootMode::Prompt, because the other modes
// act earlier.
void FakeUnit::setCommandReply(const QByteArray& line, const QByteArray& output)
{
    m_commandReplies[line] = output;
}

void FakeUnit::send(const QByteArray& bytes)
{
    for (QTcpSocket* socket : m_sessions.keys())
        write(socket, bytes);
}

void FakeUnit::closeSessions()
{
    // keys() returns a copy; disconnectFromHost() can run onDisconnected at once, which removes
    // the entry from m_sessions.
    for (QTcpSocket* socket : m_sessions.keys())
        socket->disconnectFromHost();
}

// Only the records are reset; the tables, the settings and the open sessions stay as they are.
void FakeUnit::clearRecords()
{
    m_received.clear();
    m_lines.clear();
    m_commands.clear();
    m_connectionCount = 0;
}

void FakeUnit::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        Session* s = new Session;
        s->socket = socket;
        m_sessions.insert(socket, s);
        ++m_connectionCount;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        // Emitted before the first byte is sent, so a directly connected slot can still choose
        // silence or other negotiation rows for this session.
        emit sessionStarted();
        // In this state nothing is answered, but incoming bytes and lines are still recorded.
        if (m_silent)
            s->state = State::Closed;
        else if (m_negotiation.isEmpty())
            startLogin(socket);
        else
            sendRow(socket);
    }
}

void FakeUnit::onDisconnected(QTcpSocket* socket)
{
    // Once the entry is gone, lookups for this socket give null and pending work stops there. The
    // socket itself is deleted later because its own signal is still being delivered.
    delete m_sessions.take(socket);
    socket->deleteLater();
}

void FakeUnit::sendRow(QTcpSocket* socket)
{
    Session* s = m_sessions.value(socket);
    if (!s)
        return;
    if (s->row >= m_negotiation.size()) {
        startLogin(socket);
        return;
    }
    // Each answer is counted from zero, so surplus bytes of the previous answer do not count
    // towards this one.
    s->negotiationIn.clear();
    const NegotiationRow& row = m_negotiation.at(s->row);
    write(socket, row.send);
    if (row.expectedAnswer.isEmpty()) {
        ++s->row;
        // With the socket as context, the timer is dropped when the socket is destroyed. After the
        // last row this call is also what starts the login.
        QTimer::singleShot(m_negotiationGap, socket, [this, socket] { sendRow(socket); });
    }
}

void FakeUnit::startLogin(QTcpSocket* socket)
{
    Session* s = m_sessions.value(socket);
    if (!s)
        return;
    s->state = State::Login;
    write(socket, m_loginPrompt);
}

void FakeUnit::onReadyRead(QTcpSocket* socket)
{
    Session* s = m_sessions.value(socket);
    if (!s)
        return;
    const QByteArray data = socket->readAll();
    m_received += data;
    if (s->state == State::Negotiating) {
        // During the pause after a last row without an answer, input is recorded but not treated
        // as a login line.
        if (s->row >= m_negotiation.size())
            return;
        s->negotiationIn += data;
        const QByteArray& expected = m_negotiation.at(s->row).expectedAnswer;
        // The answer is measured by length alone; its content can be checked through received().
        // For a 12-byte answer arriving as 8 and then 4 bytes, the first read waits and the second
        // moves on.
        if (!expected.isEmpty() && s->negotiationIn.size() >= expected.size()) {
            ++s->row;
            sendRow(socket);
        }
        return;
    }
    s->lineBuffer += data;
    int end;
    // Incomplete lines stay in lineBuffer for the next read. By default "ls\r" waits until the
    // "\n" arrives, since only the pair ends a line.
    while ((end = m_lfEndsLine ? s->lineBuffer.indexOf('\n') : s->lineBuffer.indexOf(kCrLf)) >= 0) {
        QByteArray line = s->lineBuffer.left(end);
        s->lineBuffer.remove(0, end + (m_lfEndsLine ? 1 : 2));
        if (m_lfEndsLine && line.endsWith('\r'))
            line.chop(1);
        m_lines << line;
        emit lineReceived(line);
        // A slot on lineReceived may have closed the connection, which deletes the Session.
        if (!m_sessions.contains(socket))
            return;
        handleLine(socket, line);
        // Commands such as a reboot can end the session too, so the pointer is fetched again
        // before the next line.
        s = m_sessions.value(socket);
        if (!s)
            return;
    }
}

void FakeUnit::handleLine(QTcpSocket* socket, const QByteArray& line)
{
    Session* s = m_sessions.value(socket);
    switch (s->state) {
    case State::Login: {
        // Echo and following prompt are gathered into one write, so the peer gets them together.
        QByteArray out = line + kCrLf;
        if (m_askPassword) {
            s->state = State::Password;
            out += m_passwordPrompt;
        } else {
            s->state = State::Shell;
            writePrompt(s, out);
        }
        write(socket, out);
        break;
    }
    case State::Password:
        if (m_rejectPassword) {
            // Further lines in this state are recorded but get no answer, and the connection stays
            // open.
            s->state = State::Refused;
            write(socket, kCrLf + "su: incorrect password");
        } else {
            s->state = State::Shell;
            QByteArray out = kCrLf;
            writePrompt(s, out);
            write(socket, out);
        }
        break;
    case State::Shell:
        // Recorded on arrival, before any reply delay, so commands() may already list a line that
        // has not been answered yet.
        m_commands << line;
        emit commandReceived(line);
        // Each line has its own timer, so delays do not add up: two lines arriving together with a
        // delay of 100 ms are both answered after about 100 ms.
        if (m_replyDelay > 0)
            QTimer::singleShot(m_replyDelay, socket, [this, socket, line] { runCommand(socket, line); });
        else
            runCommand(socket, line);
        break;
    default:
        break;
    }
}

// Appends the prompt to out without sending it, and counts it for the session. With a limit of 2,
// the login and the first command show a prompt and later commands end without one.
void FakeUnit::writePrompt(Session* s, QByteArray& out)
{
    if (m_promptLimit >= 0 && s->prompts >= m_promptLimit)
        return;
    out += kPrompt;
    ++s->prompts;
}

void FakeUnit::runCommand(QTcpSocket* socket, const QByteArray& line)
{
    Session* s = m_sessions.value(socket);
    if (!s)
        return;
    const QByteArray echo = line + kCrLf;
    // Spaces around the word are ignored. In Prompt mode the line goes on as an ordinary command
    // and prints "not found" unless a reply was set for it.
    if (line.trimmed() == "reboot" && m_rebootMode != RebootMode::Prompt) {
        switch (m_rebootMode) {
        case RebootMode::CloseAtOnce:
            socket->disconnectFromHost();
            return;
        case RebootMode::EchoThenClose:
            write(socket, echo);
            QTimer::singleShot(kCloseAfterRebootMs, socket, [socket] { socket->disconnectFromHost(); });
            return;
        default:
            write(socket, echo);
            return;
        }
    }

    QByteArray body;
    // Tested with contains() so that an empty reply counts as one and keeps answerOf from being
    // asked.
    if (m_commandReplies.contains(line)) {
        body = m_commandReplies.value(line);
    } else {
        const QByteArray value = answerOf(line);
        // Splitting an empty value would still give one empty piece and so print a blank line. The
        // value "a\nb" becomes "a\r\nb\r\n", while on the prompt line "1" becomes "1/ # ".
        if (!value.isEmpty()) {
            if (m_valueOnPromptLine && !value.contains('\n'))
                body = value;
            else
                for (const QByteArray& l : value.split('\n'))
                    body += l + kCrLf;
        }
    }
    writePrompt(s, body);

    // The prompt counts towards the split but the echo does not. For the output "1\r\n/ # " and 3
    // bytes, the echo and "1\r\n" leave first and the prompt follows after the gap.
    if (m_splitBytes > 0 && body.size() > m_splitBytes) {
        write(socket, echo + body.left(m_splitBytes));
        const QByteArray rest = body.mid(m_splitBytes);
        QTimer::singleShot(m_splitGap, socket, [this, socket, rest] { write(socket, rest); });
    } else {
        write(socket, echo + body);
    }
}

// Finds the tool by the end of the first word, so any prefix is accepted. Words are split at
// single spaces and missing ones read as empty, so short lines are harmless. rest() joins the
// remaining words again, which allows names with spaces: "xget fvo VGA" looks up "fvo VGA".
QByteArray FakeUnit::answerOf(const QByteArray& line)
{
    const QList<QByteArray> t = line.split(' ');
    const QByteArray tool = t.value(0);
    auto rest = [&t](int from) {
        QList<QByteArray> r = t.mid(from);
        return r.join(' ');
    };
    if (tool.isEmpty())
        return QByteArray();
    if (tool.endsWith("param_GetID")) {
        // A missing or unreadable number counts as challenge 0.
        const quint32 challenge = t.value(1).trimmed().toUInt();
        quint32 answer = DevIdentity::ExpectedAnswer(challenge);
        if (m_wrongIdentity)
            answer += 1;
        return QByteArray::number(answer);
    }
    if (tool.endsWith("param")) {
        const QByteArray sub = t.value(1);
        if (sub == "g" || sub == "r") {
            // The word at index 2 is skipped, so all channels share one value per name.
            const QByteArray name = rest(3);
            if (m_params.contains(name))
                return m_params.value(name);
            return "\"" + name + "\" not defined";
        }
        if (sub == "s") {
            // The name is a single word here and the rest is the value: "xparam s 0 foo a b"
            // stores "a b" under "foo".
            m_params[t.value(3)] = rest(4);
            return QByteArray();
        }
        return QByteArray();
    }
    if (tool == "zqconfig" || tool.endsWith("config")) {
        if (t.value(1) != "--show")
            return QByteArray();
        const QByteArray name = rest(2);
        if (m_configs.contains(name))
            return m_configs.value(name);
        return tool + ": " + name + " not defined";
    }
    if (tool.endsWith("get")) {
        const QByteArray name = rest(1);
        if (m_options.contains(name))
            return m_options.value(name);
        return tool + ": " + name + " not defined";
    }
    // Accepted without storing anything, so a later get still returns what setOption gave.
    if (tool.endsWith("set") || tool == "e" || tool == "osd_on.sh" || tool == "osd_off.sh")
        return QByteArray();
    if (tool == "cat") {
        const QByteArray path = t.value(1);
        const QByteArray dir = "/var/tmpfs/";
        // Files are kept under their name without the directory: setFile("edid", ...) serves "cat
        // /var/tmpfs/edid".
        if (path.startsWith(dir) && m_files.contains(path.mid(dir.size())))
            return m_files.value(path.mid(dir.size()));
        return "cat: can't open '" + path + "': No such file or directory";
    }
 return "-sh: " + tool + ": not found";
}

void FakeUnit::write(QTcpSocket* socket, const QByteArray& bytes)
{
    // Output still due after a close has begun is dropped here.
    if (bytes.isEmpty() || socket->state() != QAbstractSocket::ConnectedState)
        return;
    socket->write(bytes);
    // Hands the bytes to the system at once, so that separate writes are not merged in Qt's
    // buffer.
    socket->flush();
}

QByteArray FakeUnit::edidBlock(const QByteArray& maker)
{
    QByteArray edid(128, '\0');
    const char header[] = {0, char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), 0};
    for (int i = 0; i < 8; ++i)
        edid[i] = header[i];
    // Packs three letters at 5 bits each, with A as 1, so maker needs at least three characters.
    // "ABC" gives 1 << 10 | 2 << 5 | 3 = 0x0443, stored high byte first as 04 43.
    const quint16 id = quint16(((maker.at(0) - '@') & 0x1F) << 10 | ((maker.at(1) - '@') & 0x1F) << 5
                               | ((maker.at(2) - '@') & 0x1F));
    edid[8] = char(id >> 8);
    edid[9] = char(id & 0xFF);
    edid[10] = char(0x34);
    edid[11] = char(0x12);
    edid[18] = 1;
    edid[19] = 3;
    int sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += uchar(edid.at(i));
    // Makes all 128 bytes add up to 0 modulo 256. For "ABC" the first 127 sum to 1675, which
    // leaves 139, so the last byte is 117; the outer modulo turns 256 into 0.
    edid[127] = char((256 - sum % 256) % 256);
    return edid;
}

QByteArray FakeUnit::edidDump(const QByteArray& edid)
{
    QList<QByteArray> rows;
    // Prints whole rows of 16 bytes and leaves out a shorter tail. The first row for "ABC" is "00
    // ff ff ff | ff ff ff 00 | 04 43 34 12 | 00 00 00 00 |".
    for (int r = 0; r + 16 <= edid.size(); r += 16) {
        QList<QByteArray> groups;
        for (int g = 0; g < 4; ++g)
            groups << edid.mid(r + 4 * g, 4).toHex(' ');
        rows << groups.join(" | ") + " |";
    }
    return rows.join('\n');
}

QList<FakeUnit::NegotiationRow> FakeUnit::standardNegotiation()
{
    // Both rows expect an answer, of 12 and 15 bytes, so the negotiation gap plays no part here.
    return {
        {QByteArray::fromHex("fffd18fffd20fffd23fffd27"), QByteArray::fromHex("fffc18fffc20fffc23fffc27")},
        {QByteArray::fromHex("fffb03fffd01fffd1ffffb05fffd21"), QByteArray::fromHex("fffd03fffd01fffc1ffffe05fffc21")},
    };
}
