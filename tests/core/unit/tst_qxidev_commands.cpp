/*
 * Compares, byte by byte, what CQXIDev objects write to a listening FakeUnit. Table rows carry an
 * operation as a callable; a slot builds a new unit with MakeUnit, and Run performs the operation,
 * waits for OnCmdCompleted and hands back the bytes that arrived. The manager and the fake unit
 * are shared by the slots, so the records are cleared before each row and again at the start of
 * each Run. Expected bytes begin with the login answer when the operation had to open the
 * connection, and lack it when one was already open.
 */
#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/prodtablefixture.h"
#include "support/volparamfixture.h"
#include "support/nothingfollows.h"

#include <QtTest>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <memory>

// The unit's command operations against the fake unit's shell: the exact bytes that reach the unit for every
// command, the refusals that send nothing, and the connection rule each operation follows.

using UnitOp = std::function<bool(CQXIDev&)>;
// QVariant can hold the callable only once it is a known meta type, and both the table columns and
// QFETCH go through QVariant.
Q_DECLARE_METATYPE(UnitOp)

namespace {

// The mask says which fields count: 1 is gain, 2 phantom power, 4 level and 8 mute. A field whose
// bit is clear is ignored, whatever value is passed for it.
QVariant Vol(quint32 mask, int gain, bool phantom, int level, bool mute)
{
    return QVariant::fromValue(VolParam(mask, gain, phantom, level, mute));
}

} // namespace

class TestQxiDevCommands : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Units receive its address. They are locals of the slots, so they are destroyed while the
    // manager still exists.
    CQXIDevMgr m_mgr;
    FakeUnit m_unit;

    // A unit as discovery makes it: prefix and old-API flag from its product, address of the fake unit.
    std::unique_ptr<CQXIDev> MakeUnit(const QString& hostName, CQXIDev::DevType type = CQXIDev::E_DT_TX,
                                      const QString& prefix = QStringLiteral("zq"), const QString& hostNameId = QString())
    {
        // The lookup can return null, as for the ZZZ host name, and the unit is then built with
        // the old-API flag off.
        const T_ProdIdInfo* pProd = m_mgr.GetProductByHostName(hostName);
        const bool oldApi = pProd && pProd->old_api;
        auto dev = std::make_unique<CQXIDev>(&m_mgr, type, prefix, oldApi, CQXIDev::E_CT_TELNET);
        dev->SetHostName(hostName, true);
        // Must follow SetHostName, which would otherwise overwrite the given id with one derived
        // from the host name. An empty argument keeps the derived id.
        if (!hostNameId.isEmpty())
            dev->m_strHostNameId = hostNameId;
        dev->SetIpAddr(m_unit.host());
        return dev;
    }

    // Runs the operation on the unit and waits until its queue has drained; returns every byte the fake unit
    // received meanwhile (on a fresh connection that starts with the login answer).
    QByteArray Run(CQXIDev& dev, const UnitOp& op)
    {
        m_unit.clearRecords();
        // Created before the operation so that its completion cannot be missed.
        QSignalSpy done(&dev, &CQXIDev::OnCmdCompleted);
        // The marker texts returned on failure match no expected bytes, so the caller's comparison
        // fails and shows what went wrong.
        if (!op(dev)) {
            qWarning("operation refused");
            return QByteArray("<refused>");
        }
        // wait() runs the event loop that moves the socket data and counts signals emitted from
        // now on. A completion emitted inside op itself would not end the wait.
        if (!done.wait(5000)) {
            qWarning("no completion");
            return QByteArray("<no completion>");
        }
        // Just the first completion is examined. Operations that queue several lines must
        // therefore complete after the last one, or the bytes returned would be cut short.
        if (done.at(0).at(1).value<E_ControlObject>() != E_CTRL_DEV ||
            done.at(0).at(2).value<E_CommResult>() != E_CR_SUCCEED) {
            qWarning("completion failed");
            return QByteArray("<failed>");
        }
        return m_unit.received();
    }

private slots:
    void initTestCase()
    {
        // The spies store signal arguments by meta type, so these enumerations must be registered
        // before Run reads them back with value().
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        CQXIDev::RegisterMetaTypes();
        RegisterProdMetaTypes();
        QVERIFY(m_dir.isValid());
        QVERIFY(LoadFixtureProductTable(m_mgr, m_dir.path()));
        // Like the shell behind a unit's pty, a bare LF ends a line (the CEC events carry one).
        m_unit.setLineFeedEndsLine(true);
        // The environment chooses the listening address, and MakeUnit points its units at it
        // through m_unit.host(). If listening fails, the remaining slots are not run.
        QVERIFY(m_unit.listen(QHostAddress(qEnvironmentVariable("QXI_TEST_ADDR"))));
    }

    // Runs before each table row. Clearing also resets the connection count, so a row sees its own
    // connections and not those of the row before.
    void init()
    {
        m_unit.clearRecords();
    }

    // Every command as it reaches the unit: a fresh connection per case, so the login answer comes first.
    void exactLines_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("hostNameId");
        QTest::addColumn<UnitOp>("op");
        QTest::addColumn<QByteArray>("wire");

        const QString tx = QStringLiteral("TXA-0A1B2C:2"); // channel 2
        // An empty id tells MakeUnit to keep the one taken from the host name.
        const QString none;
        // Puts the login answer in front of the expected lines, so the rows below list just the
        // command text.
        auto row = [&](const char* name, const QString& host, const QString& id, UnitOp op, const QByteArray& lines) {
            QTest::newRow(name) << host << id << op << (QByteArray("root\r\n") + lines);
        };

        // Serial pass-through: rate part without separators, option words and their blanks.
        row("serial 9600-8n1 crlf", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg("PWR ON", false, true, 9600, 8, 'n', 1); },
            "daru2 -f /dev/ttyS0 -b 9600-8n1 -r  -s \"PWR ON\"\r\n");
        // The second argument selects -H and the third -r. The hex digits travel as typed, blanks
        // included.
        row("serial 9600-8n1 hex", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg("0A 1B FF", true, false, 9600, 8, 'n', 1); },
            "daru2 -f /dev/ttyS0 -b 9600-8n1 -H -s \"0A 1B FF\"\r\n");
        row("serial 9600-8n1 hex crlf", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg("01", true, true, 9600, 8, 'n', 1); },
            "daru2 -f /dev/ttyS0 -b 9600-8n1 -r -H -s \"01\"\r\n");
        // Without options two blanks remain before -s, because the blanks around the option words
        // are part of the line. PAR_EVEN is 101, the code of e, hence 7e2.
        row("serial 115200-7e2 plain", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg("x", false, false, 115200, 7, char(CQXIDev::PAR_EVEN), 2); },
            "daru2 -f /dev/ttyS0 -b 115200-7e2  -s \"x\"\r\n");
        row("serial quoted text", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg("say \"hi\" $HOME `id` C:\\", false, false, 9600, 8, 'n', 1); },
            "daru2 -f /dev/ttyS0 -b 9600-8n1  -s \"say \\\"hi\\\" \\$HOME \\`id\\` C:\\\\\"\r\n");
        // The umlaut becomes the two bytes C3 BC. The expected literal is split before the e,
        // since the compiler would otherwise read that letter as another hex digit of the escape.
        row("serial utf-8", tx, none,
            [](CQXIDev& d) { return d.SendSerialMsg(QStringLiteral("Gr\u00fc\u00dfe \u20ac"), false, false, 9600, 8, 'n', 1); },
            "daru2 -f /dev/ttyS0 -b 9600-8n1  -s \"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\"\r\n");

        // CEC: the event tool's own line feed stands before the line end.
        row("cec on", tx, none, [](CQXIDev& d) { return d.SendCecCmd(true); }, "e e_cec_one_touch_play\n\r\n");
        row("cec off", tx, none, [](CQXIDev& d) { return d.SendCecCmd(false); }, "e e_cec_system_standby\n\r\n");

        // Video input: channel and escaped host-name id in the new dialect, the bare text in the old one.
        row("vi new api", tx, QStringLiteral("0A1B2C"),
            [](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "hp"); }, "zqset -vi  2 0A1B2C:HDMI:-:hp\r\n");
        // Without an interface suffix the channel is 1. The id is not quoted, so semicolon, blank,
        // hash, dollar and parentheses each need a backslash to stay part of one argument.
        row("vi escaped host-name id", QStringLiteral("TXA-x"), QStringLiteral("0A;reboot #$(id)"),
            [](CQXIDev& d) { return d.SetVideoInput("VGA", "-", "-"); },
            "zqset -vi  1 0A\\;reboot\\ \\#\\$\\(id\\):VGA:-:-\r\n");
        // Dot, colon, underscore and dash mean nothing special to the shell here and must arrive
        // unescaped.
        row("vi id with . : _ -", QStringLiteral("TXA-x"), QStringLiteral("a.b:c_d-e"),
            [](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "mp"); }, "zqset -vi  1 a.b:c_d-e:HDMI:-:mp\r\n");
        // The old dialect sends neither channel nor id, although the host name carries :2 and an
        // id is set. Two blanks remain before the value.
        row("vi old api", QStringLiteral("TXB-0A1B2C:2"), QStringLiteral("0A1B2C"),
            [](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "hp"); }, "zqset -vi  HDMI:-:hp\r\n");
        // With no product found the bare text is sent as well, even though MakeUnit passed false
        // for the old API.
        row("vi without product", QStringLiteral("ZZZ-0A1B2C"), none,
            [](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "hp"); }, "zqset -vi  HDMI:-:hp\r\n");

        // Audio delay: text from a line edit stays one word on the root shell line.
        row("audio delay", tx, none, [](CQXIDev& d) { return d.SetAudioDelay("120"); },
            "zqconfig --delay-play 120\r\n");
        // The minus sign must stay unescaped.
        row("audio delay negative", tx, none, [](CQXIDev& d) { return d.SetAudioDelay("-40"); },
            "zqconfig --delay-play -40\r\n");
        // With the semicolon and the blank escaped, the shell sees one argument instead of
        // starting a second command.
        row("audio delay second command", tx, none, [](CQXIDev& d) { return d.SetAudioDelay("100; reboot"); },
            "zqconfig --delay-play 100\\;\\ reboot\r\n");
        row("audio delay substitution", tx, none, [](CQXIDev& d) { return d.SetAudioDelay("$(reboot)|&>x"); },
            "zqconfig --delay-play \\$\\(reboot\\)\\|\\&\\>x\r\n");

        // The fixed configuration lines.
        row("query audio delay", tx, none, [](CQXIDev& d) { return d.QueryAudioDelay(); },
            "zqconfig --show --delay-play\r\n");
        row("mute on", tx, none, [](CQXIDev& d) { return d.SetMute(true); }, "zqconfig --line-out=1 --mute=y\r\n");
        row("mute off", tx, none, [](CQXIDev& d) { return d.SetMute(false); }, "zqconfig --line-out=1 --mute=n\r\n");
        // A query puts --show in front and names the option without a value.
        row("query mute", tx, none, [](CQXIDev& d) { return d.QueryMute(); },
            "zqconfig --show --line-out=1 --mute\r\n");
        row("query background", tx, none, [](CQXIDev& d) { return d.QueryBackgroundImageDisplay(); },
            "zqconfig --show --background-image-display\r\n");
        row("background on", tx, none, [](CQXIDev& d) { return d.SetBackgroundImageDisplay(true); },
            "zqconfig --background-image-display=y\r\n");
        row("background off", tx, none, [](CQXIDev& d) { return d.SetBackgroundImageDisplay(false); },
            "zqconfig --background-image-display=n\r\n");
        row("query osd display", tx, none, [](CQXIDev& d) { return d.QueryOsdDisplay(); },
            "zqconfig --show --osd-display\r\n");
        row("osd display on", tx, none, [](CQXIDev& d) { return d.SetOsdDisplay(true); },
            "zqconfig --osd-display=y\r\n");
        row("osd display off", tx, none, [](CQXIDev& d) { return d.SetOsdDisplay(false); },
            "zqconfig --osd-display=n\r\n");
        row("osd script on", tx, none, [](CQXIDev& d) { return d.SetOsd(true); }, "osd_on.sh 2 531965\r\n");
        row("osd script off", tx, none, [](CQXIDev& d) { return d.SetOsd(false); }, "osd_off.sh 2 0\r\n");
        // This value sits in double quotes, so quotes and dollar are escaped while angle brackets
        // and blanks pass unchanged, unlike the unquoted audio delay.
        row("enc backup info", tx, none, [](CQXIDev& d) { return d.SetEncBackupInfo("<a b=\"1\">$x</a>"); },
            "zqconfig --enc-backup-info=\"<a b=\\\"1\\\">\\$x</a>\"\r\n");

        // Maintenance lines.
        row("reset edid", tx, none, [](CQXIDev& d) { return d.ResetEdid(); },
            "cat /sys/devices/platform/display/default_edid_hdmi > /sys/devices/platform/videoip/eeprom_content\r\n");
        // One call queues two lines, and the reset script has to come before the reboot.
        row("reset default", tx, none, [](CQXIDev& d) { return d.ResetDefault(); },
            "reset_to_default.sh\r\nreboot\r\n");
        row("reboot", tx, none, [](CQXIDev& d) { return d.Reboot(); }, "reboot\r\n");

        // Parameter tool: UTF-8, values percent-encoded.
        row("param int", tx, none, [](CQXIDev& d) { return d.SetParamInt("scene_id", -7); },
            "zqparam s 2 scene_id -7\r\n");
        // Zero is a value like any other and is written out, not treated as unset.
        row("param int zero", tx, none, [](CQXIDev& d) { return d.SetParamInt("s_row", 0); }, "zqparam s 2 s_row 0\r\n");
        // Both ends of the int range are written in full. The three calls are queued without
        // waiting in between, and their lines must leave in call order.
        row("param int extremes", tx, none,
            [](CQXIDev& d) {
                return d.SetParamInt("a", std::numeric_limits<int>::min()) && d.SetParamInt("b", 254)
                    && d.SetParamInt("c", std::numeric_limits<int>::max());
            },
            "zqparam s 2 a -2147483648\r\nzqparam s 2 b 254\r\nzqparam s 2 c 2147483647\r\n");
        // Percent-encoding leaves no character the shell would act on: blank becomes %20,
        // semicolon %3B and ampersand %26, so no backslashes are needed.
        row("param name encoded", tx, none, [](CQXIDev& d) { return d.SetParam("name", "Hall 1; rm & co"); },
            "zqparam s 2 name Hall%201%3B%20rm%20%26%20co\r\n");
        // Letters, digits, dash, dot, underscore and tilde are left unencoded.
        row("param unreserved", tx, none, [](CQXIDev& d) { return d.SetParam("name", "aZ09-._~"); },
            "zqparam s 2 name aZ09-._~\r\n");
        // The text is turned into UTF-8 first and then encoded byte by byte, so the euro sign
        // becomes three groups, %E2%82%AC. The slash is encoded too.
        row("param utf-8", tx, none, [](CQXIDev& d) { return d.SetParam("name", QStringLiteral("B\u00fcro/\u20ac")); },
            "zqparam s 2 name B%C3%BCro%2F%E2%82%AC\r\n");
        // ApplyNameToDev takes no argument; it sends the name the unit currently holds.
        row("apply name", tx, none, [](CQXIDev& d) { d.m_strName = QStringLiteral("Lobby 2"); return d.ApplyNameToDev(); },
            "zqparam s 2 name Lobby%202\r\n");

        // Option and configuration templates: Latin-1.
        row("option port before value", tx, none, [](CQXIDev& d) { return d.SetOption("fvo", "1080p60", "VGA"); },
            "zqset -fvo VGA 1080p60\r\n");
        // The accented letter goes out as the single byte E9, where UTF-8 would need two. An empty
        // port leaves its blank behind, giving two blanks before the value.
        row("option latin-1", tx, none, [](CQXIDev& d) { return d.SetOption("ai", QStringLiteral("caf\u00e9"), ""); },
            "zqset -ai  caf\xe9\r\n");
        row("config latin-1", tx, none, [](CQXIDev& d) { return d.SetConfig(QStringLiteral("--label=\u00e9t\u00e9")); },
            "zqconfig --label=\xe9t\xe9\r\n");
        row("output port vga", tx, none, [](CQXIDev& d) { return d.SetOutputPort("VGA"); },
            "zqconfig --output-dip=010\r\n");
        // Blanks around the port name are trimmed before it is matched.
        row("output port ypbpr", tx, none, [](CQXIDev& d) { return d.SetOutputPort(" YPbPr "); },
            "zqconfig --output-dip=011\r\n");
        // An unknown port name is not refused: the line still goes out, with 01 alone as its
        // value.
        row("output port unknown", tx, none, [](CQXIDev& d) { return d.SetOutputPort("SDI"); },
            "zqconfig --output-dip=01\r\n");

        // Network settings: name encoded, addresses as entered, then the save.
        row("apply static", tx, none,
            [](CQXIDev& d) {
                d.m_strName = QStringLiteral("Lobby TX");
                return d.ApplyToDev(CQXIDev::E_IM_STATIC, "198.18.0.50", "255.255.255.0");
            },
            "zqparam s 2 name Lobby%20TX\r\nzqparam s 2 ip_mode static\r\nzqparam s 2 ipaddr 198.18.0.50\r\n"
            "zqparam s 2 netmask 255.255.255.0\r\nzqparam save 2\r\n");
        // In the old dialect the channel is empty, which leaves a double blank after s and a
        // trailing blank after save. The unset name and the empty netmask are still sent, as lines
        // without a value.
        row("apply dhcp old api", QStringLiteral("TXB-1"), none,
            [](CQXIDev& d) { return d.ApplyToDev(CQXIDev::E_IM_DHCP, "198.18.0.9", ""); },
            "zqparam s  name \r\nzqparam s  ip_mode dhcp\r\nzqparam s  ipaddr 198.18.0.9\r\n"
            "zqparam s  netmask \r\nzqparam save \r\n");
        // Addresses get backslashes where the name gets percent codes: here a semicolon becomes \;
        // rather than %3B.
        row("apply addresses stay one word", tx, none,
            [](CQXIDev& d) {
                d.m_strName = QStringLiteral("L");
                return d.ApplyToDev(CQXIDev::E_IM_STATIC, "198.18.0.50;reboot", "255.255.0.0 $(id)");
            },
            "zqparam s 2 name L\r\nzqparam s 2 ip_mode static\r\nzqparam s 2 ipaddr 198.18.0.50\\;reboot\r\n"
            "zqparam s 2 netmask 255.255.0.0\\ \\$\\(id\\)\r\nzqparam save 2\r\n");
    }

    void exactLines()
    {
        QFETCH(QString, hostName);
        QFETCH(QString, hostNameId);
        QFETCH(UnitOp, op);
        QFETCH(QByteArray, wire);
        // A new unit has no connection yet, which is why each expected text opens with the login
        // answer.
        auto dev = MakeUnit(hostName, CQXIDev::E_DT_TX, QStringLiteral("zq"), hostNameId);
        QCOMPARE(Run(*dev, op), wire);
    }

    // Encoder and audio options: the value's type decides its text; the parameter map keeps what was set.
    void configParams_data()
    {
        // A bool becomes y or n, an enumerator its word, an int its decimal digits, and a byte
        // array goes in unchanged.
        QTest::addColumn<int>("paramId");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("1 hdcp on") << 1 << QVariant(true) << QByteArray("zqconfig --hdcp-enable=y");
        QTest::newRow("1 hdcp off") << 1 << QVariant(false) << QByteArray("zqconfig --hdcp-enable=n");
        QTest::newRow("2 rc cbr") << 2 << QVariant::fromValue(E_FPSM_CBR) << QByteArray("zqconfig --enc-rc-mode=cbr");
        // A plain int is accepted in place of the enumerator and gives the word for that number,
        // here fixqp for 2.
        QTest::newRow("2 rc fixqp as int") << 2 << QVariant(2) << QByteArray("zqconfig --enc-rc-mode=fixqp");
        QTest::newRow("2 rc vbr") << 2 << QVariant::fromValue(E_FPSM_VBR) << QByteArray("zqconfig --enc-rc-mode=vbr");
        QTest::newRow("3 cbr bitrate") << 3 << QVariant(8000) << QByteArray("zqconfig --cbr-avg-bitrate=8000");
        QTest::newRow("4 vbr max bitrate") << 4 << QVariant(12000) << QByteArray("zqconfig --vbr-max-bitrate=12000");
        QTest::newRow("5 vbr min qp") << 5 << QVariant(10) << QByteArray("zqconfig --vbr-min-qp=10");
        QTest::newRow("6 vbr max qp") << 6 << QVariant(51) << QByteArray("zqconfig --vbr-max-qp=51");
        QTest::newRow("7 fixqp iqp") << 7 << QVariant(QByteArray("28")) << QByteArray("zqconfig --fixqp-iqp=28");
        QTest::newRow("8 fixqp pqp") << 8 << QVariant(30) << QByteArray("zqconfig --fixqp-pqp=30");
        QTest::newRow("9 gop") << 9 << QVariant(60) << QByteArray("zqconfig --enc-gop=60");
        QTest::newRow("10 fps") << 10 << QVariant(30) << QByteArray("zqconfig --enc-fps=30");
        QTest::newRow("11 ts") << 11 << QVariant::fromValue(E_TT_TS) << QByteArray("zqconfig --transport-type=ts");
        QTest::newRow("11 raw as int") << 11 << QVariant(0) << QByteArray("zqconfig --transport-type=raw");
        QTest::newRow("12 bypass on") << 12 << QVariant(true) << QByteArray("zqconfig --suppressor-bypass=y");
        QTest::newRow("13 fix off") << 13 << QVariant(false) << QByteArray("zqconfig --suppressor-fix=n");
        // The reset option is written without a value, yet the value passed in is still stored
        // under its key.
        QTest::newRow("14 reset, no value") << 14 << QVariant(true) << QByteArray("zqconfig --suppressor-reset");
        // This option is separated from its value by a blank, where the other options with a value
        // use an equals sign.
        QTest::newRow("15 low delay on") << 15 << QVariant(true) << QByteArray("zqconfig --low-delay y");
        QTest::newRow("15 low delay read back n") << 15 << QVariant(QByteArray("n")) << QByteArray("zqconfig --low-delay n");
        QTest::newRow("16 hw dip") << 16 << QVariant(QByteArray("1")) << QByteArray("zqconfig --hw-dip-enable=1");
    }

    void configParams()
    {
        QFETCH(int, paramId);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, line);
        auto dev = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        QCOMPARE(Run(*dev, [&](CQXIDev& d) { return d.SetConfigParam(paramId, value); }),
                 QByteArray("root\r\n") + line + "\r\n");
        // The map is keyed by the option text and holds the original QVariant, not the text that
        // was sent.
        QCOMPARE(dev->m_mapParams.value(ParamOption(paramId)), value);
    }

    // Audio ports: the new fields merge into what the port had, yet only the new fields are sent.
    void volumeMerges_data()
    {
        // Port type 1 is line-in, 2 is line-out and 3 is mic. Indexes count from 0 while the
        // command line counts from 1, so index 3 is sent as --line-in=4.
        QTest::addColumn<int>("portType");
        QTest::addColumn<int>("portIndex");
        QTest::addColumn<QVariant>("earlier"); // invalid: nothing stored before
        QTest::addColumn<QVariant>("change");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("stored"); // text form of the record kept afterwards

        // The change has mask 1, so its mute value is ignored and the stored mute stays on. The
        // kept record has both bits, 8 and 1, and reads "12 - - y", while the line carries the
        // gain alone.
        QTest::newRow("gain after mute") << 1 << 0 << Vol(8, 0, false, 0, true) << Vol(1, 12, false, 0, false)
                                         << QByteArray("zqconfig --line-in=1 --gain=12") << QStringLiteral("12 - - y");
        // The line lists gain, phantom power, level and mute in this order, and the record's text
        // form uses the same order.
        QTest::newRow("all four, in order") << 3 << 1 << QVariant() << Vol(15, 6, true, -3, false)
                                            << QByteArray("zqconfig --mic=2 --gain=6 --phantom-power=y --level-control=-3 --mute=n")
                                            << QStringLiteral("6 y -3 n");
        // Mask 9 holds gain 18 and mute on. The change has the mute bit set with false, so mute
        // turns to n and the gain survives.
        QTest::newRow("mute replaces mute") << 2 << 0 << Vol(9, 18, false, 0, true) << Vol(8, 0, false, 0, false)
                                            << QByteArray("zqconfig --line-out=1 --mute=n") << QStringLiteral("18 - - n");
        QTest::newRow("level on a port with gain") << 1 << 3 << Vol(1, 24, false, 0, false) << Vol(4, 0, false, -12, false)
                                                   << QByteArray("zqconfig --line-in=4 --level-control=-12")
                                                   << QStringLiteral("24 - -12 -");
        // A field set to off prints n, while a field that was not set prints a dash.
        QTest::newRow("phantom off") << 3 << 0 << QVariant() << Vol(2, 0, false, 0, false)
                                     << QByteArray("zqconfig --mic=1 --phantom-power=n") << QStringLiteral("- n - -");
    }

    void volumeMerges()
    {
        QFETCH(int, portType);
        QFETCH(int, portIndex);
        QFETCH(QVariant, earlier);
        QFETCH(QVariant, change);
        QFETCH(QByteArray, line);
        QFETCH(QString, stored);
        auto dev = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        // Writes the earlier state straight into the map, so nothing is sent for it and the line
        // compared below belongs to the change alone.
        if (earlier.isValid())
            dev->m_mapParams.insert(AudioPortOption(portType, portIndex), earlier);
        const T_VolParam vol = change.value<T_VolParam>();
        QCOMPARE(Run(*dev, [&](CQXIDev& d) { return d.SetVolParam(portType, portIndex, vol); }),
                 QByteArray("root\r\n") + line + "\r\n");
        T_VolParam kept;
        QVERIFY(dev->GetVolParam(portType, portIndex, kept));
        QCOMPARE(kept.ToString(), stored);
    }

    void getVolParam()
    {
        auto dev = MakeUnit(QStringLiteral("TXA-1"));
        T_VolParam vol;
        // All four bits are set beforehand so that the clearing by the failed read becomes
        // visible.
        vol.nMask = 15;
        QVERIFY(!dev->GetVolParam(1, 0, vol)); // nothing stored
        QCOMPARE(vol.nMask, 0u);               // the mask is cleared even so
        // The text looks like a stored record but is a byte array. The read must go by the type of
        // the value and not try to parse it.
        dev->m_mapParams.insert(AudioPortOption(1, 0), QVariant(QByteArray("12 y -3 n")));
        QVERIFY(!dev->GetVolParam(1, 0, vol)); // not a record
        QVERIFY(!dev->GetVolParam(0, 0, vol)); // no such port type
        // Mask 5 is gain plus level, so phantom power and mute print as dashes although both hold
        // false.
        dev->m_mapParams.insert(AudioPortOption(1, 0), Vol(5, 12, false, -3, false));
        QVERIFY(dev->GetVolParam(1, 0, vol));
        QCOMPARE(vol.ToString(), QStringLiteral("12 - -3 -"));
    }

    // Refused calls send nothing: the next command is the only thing that reaches the unit.
    void refusals_data()
    {
        QTest::addColumn<UnitOp>("op");
        QTest::addColumn<QString>("paramKey");      // key expected in the parameter map afterwards, or empty
        QTest::addColumn<QVariant>("paramValue");

        QTest::newRow("empty backup info") << UnitOp([](CQXIDev& d) { return d.SetEncBackupInfo(""); }) << QString() << QVariant();
        // The valid modes end at 2, so 3 is refused as a whole: the address passed along must not
        // be stored either.
        QTest::newRow("ip mode out of range")
            << UnitOp([](CQXIDev& d) { return d.ApplyToDev(CQXIDev::IPMode(3), "198.18.0.77", "255.0.0.0"); })
            << QString() << QVariant();
        QTest::newRow("param id 0") << UnitOp([](CQXIDev& d) { return d.SetConfigParam(0, 1); }) << QString() << QVariant();
        // Ids run from 1 to 17, and this row tests the first one above the range while the row
        // before tests the one below.
        QTest::newRow("param id 18") << UnitOp([](CQXIDev& d) { return d.SetConfigParam(18, 1); }) << QString() << QVariant();
        QTest::newRow("null value") << UnitOp([](CQXIDev& d) { return d.SetConfigParam(3, QVariant()); }) << QString() << QVariant();
        // Id 17 returns false like a refusal, but its value is still remembered in the parameter
        // map.
        QTest::newRow("output dip kept, not sent")
            << UnitOp([](CQXIDev& d) { return d.SetConfigParam(17, QByteArray("010")); })
            << QStringLiteral("--output-dip") << QVariant(QByteArray("010"));
        // A new record has no field bits set, so there is nothing to put on the line.
        QTest::newRow("volume without fields") << UnitOp([](CQXIDev& d) { return d.SetVolParam(1, 0, T_VolParam()); })
                                               << QString() << QVariant();
        // The record itself is valid, so the refusal is due to port type 0 alone.
        QTest::newRow("volume of no port") << UnitOp([](CQXIDev& d) { return d.SetVolParam(0, 0, Vol(1, 6, false, 0, false).value<T_VolParam>()); })
                                           << QString() << QVariant();
    }

    void refusals()
    {
        QFETCH(UnitOp, op);
        QFETCH(QString, paramKey);
        QFETCH(QVariant, paramValue);
        auto dev = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        // Known mode and address are set first, so a refused ApplyToDev that still stored its
        // arguments would be caught at the end.
        dev->m_emIPMode = CQXIDev::E_IM_DHCP;
        dev->m_strIpAddr = m_unit.host();

        // Once on an idle open connection, once on a unit that never connected.
        QCOMPARE(Run(*dev, [](CQXIDev& d) { return d.QueryMute(); }),
                 QByteArray("root\r\nzqconfig --show --line-out=1 --mute\r\n"));
        // The event loop does not run between this call and the next Run. Anything wrongly queued
        // here would arrive during that Run, in front of the query.
        QVERIFY(!op(*dev));
        // No login answer is expected, since the connection of the first Run is still open.
        QCOMPARE(Run(*dev, [](CQXIDev& d) { return d.QueryOsdDisplay(); }), QByteArray("zqconfig --show --osd-display\r\n"));

        auto fresh = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        QVERIFY(!op(*fresh));
        // A comm object may or may not exist after a refusal; what matters is that nothing waits
        // in its queue for a later connection.
        QVERIFY(!fresh->GetComm() || fresh->GetComm()->GetSendQueueCount() == 0);

        // Both units must agree on the map, so remembering a value does not depend on being
        // connected.
        for (CQXIDev* d : {dev.get(), fresh.get()}) {
            QCOMPARE(d->m_mapParams.size(), paramKey.isEmpty() ? 0 : 1);
            if (!paramKey.isEmpty())
                QCOMPARE(d->m_mapParams.value(paramKey), paramValue);
        }
        // The rejected mode and address must have left the earlier settings untouched.
        QCOMPARE(dev->m_emIPMode, CQXIDev::E_IM_DHCP);
        QCOMPARE(dev->m_strIpAddr, m_unit.host());
    }

    // A CB520 gets the name only, yet keeps the new address settings.
    void applyToDevOnController()
    {
        // The empty prefix makes the tool name plain param. With no interface suffix in the host
        // name, the channel is 1.
        auto dev = MakeUnit(QStringLiteral("CB520-00AA11"), CQXIDev::E_DT_CB520, QString());
        dev->m_strName = QStringLiteral("Ctl & co");
        QCOMPARE(Run(*dev, [](CQXIDev& d) { return d.ApplyToDev(CQXIDev::E_IM_STATIC, "198.18.0.60", "255.255.0.0"); }),
                 QByteArray("root\r\nparam s 1 name Ctl%20%26%20co\r\n"));
        // The settings are stored in the unit even though no address line was sent.
        QCOMPARE(dev->GetIPMode(), CQXIDev::E_IM_STATIC);
        QCOMPARE(dev->GetIpAddr(), QStringLiteral("198.18.0.60"));
        QCOMPARE(dev->GetNetmask(), QStringLiteral("255.255.0.0"));
    }

    // The video input member keeps the joined text whatever the dialect.
    void videoInputMember()
    {
        // The first host uses the new dialect and the second the old one. The stored text must
        // contain neither channel nor id in both cases.
        for (const QString& host : {QStringLiteral("TXA-0A1B2C:2"), QStringLiteral("TXB-0A1B2C:2")}) {
            auto dev = MakeUnit(host);
            Run(*dev, [](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "hp"); });
            QCOMPARE(dev->m_strVi, QStringLiteral("HDMI:-:hp"));
        }
    }

    // Which operations start a connection of their own, and which need one to exist already.
    void connectionRule_data()
    {
        QTest::addColumn<UnitOp>("op");
        QTest::addColumn<bool>("result");   // on a unit that never connected
        QTest::addColumn<bool>("connects"); // the unit starts a connection

        // A false last argument means the operation must not connect by itself, so on a unit that
        // never connected it returns false.
        QTest::newRow("optional, no check") << UnitOp([](CQXIDev& d) { return d.SetConfig("--x=1", false); }) << false << false;
        QTest::newRow("optional, param") << UnitOp([](CQXIDev& d) { return d.SetParam("name", "a", false); }) << false << false;
        QTest::newRow("optional, vi") << UnitOp([](CQXIDev& d) { return d.SetVideoInput("HDMI", "-", "hp", false); }) << false << false;
        QTest::newRow("optional, volume")
            << UnitOp([](CQXIDev& d) { return d.SetVolParam(1, 0, Vol(1, 6, false, 0, false).value<T_VolParam>(), false); })
            << false << false;
        // With the flag set to true, the same call opens the connection first and then sends.
        QTest::newRow("optional, checked") << UnitOp([](CQXIDev& d) { return d.SetConfig("--x=1", true); }) << true << true;
        // SetOption takes the flag as well but connects even when it is false.
        QTest::newRow("always checks") << UnitOp([](CQXIDev& d) { return d.SetOption("ai", "1", "", false); }) << true << true;
        QTest::newRow("check") << UnitOp([](CQXIDev& d) { return d.SetMute(true); }) << true << true;
        QTest::newRow("unless connected") << UnitOp([](CQXIDev& d) { return d.ResetEdid(); }) << true << true;
    }

    void connectionRule()
    {
        QFETCH(UnitOp, op);
        QFETCH(bool, result);
        QFETCH(bool, connects);
        auto dev = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        // Listens before the operation runs, for the same reason as in Run.
        QSignalSpy done(dev.get(), &CQXIDev::OnCmdCompleted);
        QCOMPARE(op(*dev), result);
        if (connects) {
            QVERIFY(done.wait(5000));
            QCOMPARE(m_unit.connectionCount(), 1);
            // The login answer is not counted as a command, so one operation gives a count of 1.
            QCOMPARE(m_unit.commands().size(), 1);
        } else {
            // A count of zero means something only after a pause in which a wrongly started
            // connection could have arrived.
            ConfirmNothingFollows(kLoopbackTurnsMs);
            QCOMPARE(m_unit.connectionCount(), 0);
            // A refused operation must not leave a comm object behind.
            QVERIFY(!dev->GetComm());
        }
    }

    // An open connection is used as it is: no attempt is counted and nothing is logged for the reset.
    void resetDefaultOnOpenConnection()
    {
        auto dev = MakeUnit(QStringLiteral("TXA-0A1B2C:2"));
        // This query just opens the connection; its result is not compared.
        Run(*dev, [](CQXIDev& d) { return d.QueryMute(); });
        // The spy starts after the connection is up, so log lines from opening it are not held
        // against the reset.
        QSignalSpy log(dev.get(), &CQXIDev::OnProgressLog);
        QCOMPARE(Run(*dev, [](CQXIDev& d) { return d.ResetDefault(); }), QByteArray("reset_to_default.sh\r\nreboot\r\n"));
        for (const QList<QVariant>& line : log)
            QVERIFY2(!line.at(0).toString().contains(QLatin1String("connecting")), qPrintable(line.at(0).toString()));
        // Run cleared the count before the reset, so zero means the existing connection was reused
        // and no second one was made.
        QCOMPARE(m_unit.connectionCount(), 0);
    }
};

// The sockets and the waiting in Run depend on an event loop, which the QCoreApplication created
// here supplies without a window system.
QTEST_GUILESS_MAIN(TestQxiDevCommands)
#include "tst_qxidev_commands.moc"
