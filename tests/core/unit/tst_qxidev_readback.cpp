/*
 * Runs the settings read-back of CQXIDev against a fake unit on a loopback address and checks both
 * directions: the shell lines the unit object queues, and what each answer does to its fields and
 * signals. Tests that need a connection start a FakeUnit, build a device with makeUnit, trigger a
 * read and let QTRY_COMPARE turn the event loop until a Completion has recorded the end. Tests of
 * answer parsing skip the network and call the reply slot directly through reply. All devices but
 * the one made without a manager share one manager, whose product table is loaded before the first
 * test and decides which optional queries are expected.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/comm/basecomm.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/prodtablefixture.h"
#include "support/nothingfollows.h"

// Reading a unit's settings back: the lines queued, in order, and how each answer lands in the model.

namespace {

// The part of a host name before the dash selects the row: "RXV-0A1B2C" is product RXV. The
// attributes steer the expected lines, for example edidpath="edid_rx" ends the read-back with "cat
// /var/tmpfs/edid_rx", while rows without it end with the bare directory. The vol_ counts of RXV
// yield one line-in, one line-out and the mic queries.
const char* const kProducts =
    "<product id=\"RXV\" name=\"WallRx\" type=\"rx\" param_prefix=\"zq\" tx=\"TXV\" video_wall=\"TXV\""
    " force_resolution=\"1080p60,720p60\" vol_line_in_count=\"1\" vol_line_out_count=\"1\" vol_mic_count=\"2\""
    " edidpath=\"edid_rx\" hisi_enable=\"no\"/>\n"
    "<product id=\"TXV\" name=\"WallTx\" type=\"tx\" param_prefix=\"zq\" video_wall=\"RXV\""
    " tx_video_input=\"HDMI IN,VGA IN\" hisi_enable=\"no\"/>\n"
    "<product id=\"TXP\" name=\"PlainTx\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"no\"/>\n"
    "<product id=\"TXO\" name=\"OldTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"yes\" hisi_enable=\"no\"/>\n"
    "<product id=\"RXP\" name=\"PlainRx\" type=\"rx\" param_prefix=\"zq\" tx=\"TXP\" hisi_enable=\"no\"/>\n"
    "<product id=\"RXM\" name=\"OtherRx\" type=\"rx\" param_prefix=\"ab\" map_enable=\"yes\" audio_delay=\"yes\""
    " vol_mic_count=\"2\" hisi_enable=\"no\"/>\n"
    "<product id=\"CB520\" name=\"CB520\" type=\"IP Controller\"/>";

// Builds one "param g" line per name, in the order given. An empty channel still leaves its two
// surrounding spaces, so prefix "zq" and name "netmask" give "zqparam g  netmask"; the old-API row
// relies on that exact text.
QStringList paramReads(const QString& prefix, const QString& channel, const QStringList& names)
{
    QStringList lines;
    for (const QString& n : names)
        lines << QString("%1param g %2 %3").arg(prefix, channel, n);
    return lines;
}

// The lines every read-back starts with, from the identity check on.
QStringList commonHead(const QString& channel)
{
    // Nine lines: the identity check, the hardware address, which is read with "r" where the
    // others use "g", and seven plain parameters. The name query is left out because a read-back
    // started by going online does not send it.
    return QStringList({"zqparam_GetID <challenge>", QString("zqparam r %1 ethaddr").arg(channel)})
           + paramReads("zq", channel,
                        {"ip_mode", "netmask", "multicast_ip", "ch_select", "scene", "s_row_count", "s_col_count"});
}

// These follow the plain "fvo" query, which has no port name and whose answer fills the HDMI and
// IPD resolutions.
const QStringList kOutputPortReads = {"zqget fvo CVBS", "zqget fvo VGA", "zqget fvo DVI-D", "zqget fvo YPbPr"};

// The fifteen encoder and output options, asked without a channel number. The order matters beyond
// the queue: the indexes that answersUpdateTheModel passes to GetParam match the positions in this
// list counted from 1, such as 1 for hdcp-enable, 9 for enc-gop and 11 for transport-type.
QStringList configReads()
{
    QStringList lines;
    for (const char* o : {"hdcp-enable", "enc-rc-mode", "cbr-avg-bitrate", "vbr-max-bitrate", "vbr-min-qp",
                          "vbr-max-qp", "fixqp-iqp", "fixqp-pqp", "enc-gop", "enc-fps", "transport-type",
                          "suppressor-bypass", "low-delay", "hw-dip-enable", "output-dip"})
        lines << QString("zqconfig --show --%1").arg(o);
    return lines;
}

// The fake unit's shell commands, the identity challenge replaced by a placeholder.
QStringList shellLines(const FakeUnit& unit)
{
    QStringList lines;
    // The challenge number is not known in advance, so it cannot be part of an expected list. The
    // pattern accepts only a decimal number without a leading zero; a challenge of 0 or an empty
    // one would stay in the line and fail the comparison.
    static const QRegularExpression challenge("^(\\w*param_GetID) [1-9][0-9]*$");
    for (const QByteArray& l : unit.commands())
        lines << QString::fromUtf8(l).replace(challenge, "\\1 <challenge>");
    return lines;
}

// Collects each OnCmdCompleted as the text "object result", both as enum numbers. Because the list
// grows, comparing it with a single "0 0" also catches a second completion that has arrived by
// then. The tests declare it after the device, so it is destroyed first.
class Completion : public QObject
{
public:
    explicit Completion(CQXIDev* dev)
    {
        // Passing this as the context object ends the connection when the Completion goes away, so
        // the lambda cannot write into a destroyed results list.
        connect(dev, &CQXIDev::OnCmdCompleted, this,
                [this](CQXIDev*, E_ControlObject o, E_CommResult r) { results << QString("%1 %2").arg(o).arg(r); });
    }
    QStringList results;
};

} // namespace

// Holds one temporary directory and one manager for the whole run. Devices are made per test and
// owned by a unique_ptr in the test, so they are gone before the manager they point to.
class TestQXIDevReadback : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CQXIDevMgr m_mgr;

    // The prefix is handed to the device here and not looked up from the product table, so a
    // caller must pass the one that fits its product: RXM needs "ab" and the controller an empty
    // string. The address is only stored; no connection is opened until a test asks for a read or
    // goes online.
    std::unique_ptr<CQXIDev> makeUnit(CQXIDev::DevType type, const QString& hostName, const QString& addr,
                                      const QString& prefix = "zq", bool oldApi = false)
    {
        std::unique_ptr<CQXIDev> dev(new CQXIDev(&m_mgr, type, prefix, oldApi, CQXIDev::E_CT_TELNET, nullptr));
        dev->SetHostName(hostName, true);
        dev->SetIpAddr(addr);
        return dev;
    }

    // Calls the reply slot as the channel does.
    static void reply(CQXIDev* dev, const QByteArray& name, const QByteArray& value,
                      E_CommResult result = E_CR_SUCCEED)
    {
        // A direct connection runs the slot before invokeMethod returns, so callers can check the
        // fields on the next line without an event loop. The slot is found by name and argument
        // types; if its signature changes, the call returns false and the test fails at run time,
        // not at compile time. A failed QVERIFY leaves only this helper, and the calling test goes
        // on, already marked as failed.
        QVERIFY(QMetaObject::invokeMethod(dev, "slotOnReadParam", Qt::DirectConnection, Q_ARG(QByteArray, name),
                                          Q_ARG(QByteArray, value), Q_ARG(E_CommResult, result)));
    }

private slots:
    // Qt Test runs this once before the other tests and skips them all if it fails, so no test has
    // to cope with a missing product table.
    void initTestCase()
    {
        // The enum types are registered so that QSignalSpy can keep them as QVariant arguments,
        // which the tests later read back with value<E_CommResult>().
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        QVERIFY(m_dir.isValid());
        QVERIFY(m_mgr.LoadProductConfig(WriteProductTable(m_dir.path(), ProductTableXml(kProducts))));
    }

    // An RX with video wall, video configuration and audio ports reads 45 settings, in this order.
    void rxReadBackOrder()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.51")));
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "127.0.0.51");
        Completion done(dev.get());
        // Stale values are planted in fields that the read-back must empty, so that the checks
        // after UpdateFromDev show a real change and not just the defaults of a new object.
        dev->m_strVoMode = "low delay";
        dev->m_strVi = "HDMI:-:hp";
        dev->m_strChSelect = "0A0A0A";
        dev->m_strSinkInfo = "DEL";
        dev->m_strEdid = "old dump";

        QVERIFY(dev->UpdateFromDev());
        // Cleared at once, before any answer.
        QVERIFY(dev->GetVoMode().isEmpty());
        QVERIFY(dev->m_strVi.isEmpty());
        QVERIFY(dev->m_strChSelect.isEmpty());
        QVERIFY(dev->GetSinkInfo().isEmpty());
        QVERIFY(dev->GetEdid().isEmpty());
        // One call queues the whole read-back; later queries do not wait for earlier answers. The
        // count is taken before the event loop runs again, while no line has left the queue.
        QCOMPARE(dev->GetComm()->GetSendQueueCount(), 45);

        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        // The name comes first, ahead of the identity check. With vol_mic_count="2" the mic
        // queries run from 0 to 2, three lines, while line-in and line-out are numbered from 1.
        const QStringList expected =
            QStringList({"zqparam g 1 name"}) + commonHead("1")
            + QStringList({"zqget vi", "zqget fvo"}) + kOutputPortReads
            + paramReads("zq", "1",
                         {"s_row", "s_col", "s_vw_name", "vw_h_shift", "vw_v_shift", "vw_h_scale", "vw_v_scale",
                          "vw_delay_kick"})
            + QStringList({"zqconfig --show --line-in=1", "zqconfig --show --line-out=1", "zqconfig --show --mic=0",
                           "zqconfig --show --mic=1", "zqconfig --show --mic=2"})
            + configReads() + QStringList({"cat /var/tmpfs/edid_rx"});
        // 1 name, 9 common, 2 for vi and fvo, 4 output ports, 8 video wall parameters, 5 volume
        // queries, 15 options and 1 EDID file make 45. Checking the list itself tells a wrong
        // expectation apart from a wrong read-back.
        QCOMPARE(expected.size(), 45);
        QCOMPARE(shellLines(unit), expected);
    }

    // Each row gives the complete list of lines, so an additional query fails as surely as a
    // missing one. The byGoingOnline column selects the trigger: SetOnline(true) or a direct
    // UpdateFromDev.
    void readBackVariants_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<bool>("oldApi");
        QTest::addColumn<bool>("byGoingOnline");
        QTest::addColumn<QStringList>("expected");

        // The suffix ":2" of the host name becomes the channel in the "param" lines; a host name
        // without a suffix uses channel 1. This transmitter also asks for plain "vo", which the
        // receivers do not, and reads a different set of wall parameters.
        QTest::newRow("TX with video config and wall")
            << int(CQXIDev::E_DT_TX) << "TXV-0A1B2C:2" << false << false
            << QStringList({"zqparam g 2 name"}) + commonHead("2")
                   + QStringList({"zqget vi", "zqget vo", "zqget fvo"}) + kOutputPortReads
                   + paramReads("zq", "2",
                                {"en_video_wall", "s_vw_name", "s_vw_mode", "s_vw_pos_row", "s_vw_pos_col",
                                 "s_vw_row_count", "s_vw_col_count", "s_vw_row", "vw_moninfo_ha", "vw_moninfo_ht",
                                 "vw_moninfo_va", "vw_moninfo_vt", "vw_v_shift"})
                   + configReads() + QStringList({"cat /var/tmpfs/"});
        // With neither feature in the product row, a transmitter asks for no video input or output
        // at all: 1 name, 9 common lines and the EDID file, 11 in total.
        QTest::newRow("TX without video config or wall")
            << int(CQXIDev::E_DT_TX) << "TXP-0A1B2C" << false << false
            << QStringList({"zqparam g 1 name"}) + commonHead("1") + QStringList({"cat /var/tmpfs/"});
        // The double spaces are deliberate: the channel is empty but the spaces on both sides of
        // it stay in the line.
        QTest::newRow("old API: no channel")
            << int(CQXIDev::E_DT_TX) << "TXO-0A1B2C" << true << false
            << QStringList({"zqparam g  name", "zqparam_GetID <challenge>", "zqparam r  ethaddr"})
                   + paramReads("zq", "",
                                {"ip_mode", "netmask", "multicast_ip", "ch_select", "scene", "s_row_count",
                                 "s_col_count"})
                   + QStringList({"cat /var/tmpfs/"});
        // A receiver asks for vi, the outputs, s_row and s_col even without a wall. Going online
        // leaves out the name query, so the list starts at the identity check.
        QTest::newRow("RX without wall, going online: no name")
            << int(CQXIDev::E_DT_RX) << "RXP-0A1B2C" << false << true
            << commonHead("1") + QStringList({"zqget vi", "zqget fvo"}) + kOutputPortReads
                   + paramReads("zq", "1", {"s_row", "s_col"}) + QStringList({"cat /var/tmpfs/"});
    }

    void readBackVariants()
    {
        QFETCH(int, type);
        QFETCH(QString, hostName);
        QFETCH(bool, oldApi);
        QFETCH(bool, byGoingOnline);
        QFETCH(QStringList, expected);
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.52")));
        auto dev = makeUnit(CQXIDev::DevType(type), hostName, "127.0.0.52", "zq", oldApi);
        Completion done(dev.get());
        if (byGoingOnline) {
            dev->SetOnline(true);
            QVERIFY(dev->IsOnline());
        } else {
            QVERIFY(dev->UpdateFromDev(true));
        }
        // The commands may be compared only after completion, when the last line of the queue has
        // been answered; earlier the list would still be growing.
        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        QCOMPARE(shellLines(unit), expected);
        if (byGoingOnline) {
            dev->SetOnline(true); // no change: nothing more is read
            ConfirmNothingFollows(kLoopbackTurnsMs);
            QCOMPARE(shellLines(unit), expected);
        }
    }

    // A controller has no settings to read back. Its online state still changes both ways, but no
    // communication object is created, hence the null GetComm and a connection count of zero after
    // the wait.
    void controllerGoingOnlineSendsNothing()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.53")));
        auto dev = makeUnit(CQXIDev::E_DT_CB520, "CB520-00A1B2", "127.0.0.53", "");
        dev->SetOnline(true);
        QVERIFY(dev->IsOnline());
        QVERIFY(dev->GetComm() == nullptr);
        ConfirmNothingFollows(kLoopbackTurnsMs);
        QCOMPARE(unit.connectionCount(), 0);
        dev->SetOnline(false);
        QVERIFY(!dev->IsOnline());
    }

    void goingOfflineDropsTheConnection()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.54")));
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXP-0A1B2C", "127.0.0.54");
        Completion done(dev.get());
        QSignalSpy logs(dev.get(), &CQXIDev::OnProgressLog);
        dev->SetOnline(true);
        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        QVERIFY(dev->GetComm()->IsConnected());
        dev->SetOnline(false);
        QVERIFY(!dev->IsOnline());
        // The device's own side is closed as soon as SetOnline(false) returns, and the
        // communication object itself stays. The fake unit learns of it only through the event
        // loop, which is why its session count is polled below.
        QVERIFY(!dev->GetComm()->IsConnected());
        // Without an alias the log names the unit by the product's name plus the rest of the host
        // name: RXP-0A1B2C becomes PlainRx-0A1B2C.
        QCOMPARE(logs.last().at(0).toString(), QString("Device('PlainRx-0A1B2C') disconnected."));
        QTRY_COMPARE(unit.openSessions(), 0);
        // Dropping the connection must not report another completion; the one entry is from the
        // read-back.
        QCOMPARE(done.results, QStringList({"0 0"}));
    }

    // A fresh unit answers that "name" is not defined: the alias given in the console is kept (and so saved),
    // until the unit itself has a name to give.
    void unitWithoutNameKeepsTheAlias()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.59")));
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "127.0.0.59");
        dev->SetName("Stage left");
        Completion done(dev.get());
        // The spy is created after SetName, so the count covers only what the read-back announces.
        QSignalSpy names(dev.get(), &CQXIDev::OnNameChanged);
        QSignalSpy reads(dev.get(), &CQXIDev::OnReadParam);
        QVERIFY(dev->UpdateFromDev());
        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        // Shows that the name really was asked and refused. Without this the alias would also
        // survive if the query had never been sent, and the test would prove nothing. Argument 1
        // of the signal is the setting's name and argument 3 the result.
        bool nameFailed = false;
        for (const QList<QVariant>& r : qAsConst(reads))
            nameFailed |= r.at(1).toByteArray() == "name" && r.at(3).value<E_CommResult>() == E_CR_FAILED;
        QVERIFY(nameFailed);
        QCOMPARE(dev->m_strName, QString("Stage left"));
        QCOMPARE(dev->GetName(), QString("Stage left"));
        QCOMPARE(names.count(), 0);

        // Names travel percent-encoded, so "Stage%20right" has to arrive as "Stage right". The
        // results list keeps the first completion, so the second read is finished when it holds
        // two entries.
        unit.setParam("name", "Stage%20right");
        QVERIFY(dev->UpdateFromDev());
        QTRY_COMPARE(done.results, QStringList({"0 0", "0 0"}));
        QCOMPARE(dev->m_strName, QString("Stage right"));
        QCOMPARE(names.count(), 1);
    }

    // Every kind of answer, from the fake unit's tables into the model.
    void answersUpdateTheModel()
    {
        FakeUnit unit;
        // The escapes are UTF-8 bytes: %20 is a space, %2B a plus sign, and %C3%A9 together one
        // accented letter. Decoding each escape to a character of its own would turn that letter
        // into two.
        unit.setParam("name", "Hall%20A%2B%C3%A9");
        unit.setParam("ethaddr", "00:1A:2B:3C:4D:5E");
        unit.setParam("ip_mode", "static");
        unit.setParam("netmask", "255.255.0.0");
        unit.setParam("multicast_ip", "239.1.2.3");
        unit.setParam("ch_select", "0B0B0B");
        unit.setParam("scene", "Wall1-Morning%20Show");
        unit.setParam("s_row_count", "2");
        // The blanks test trimming: the stored parameter must be "3". Parameters such as s_row are
        // deliberately not set, so that the fake unit refuses them.
        unit.setParam("s_col", " 3 ");
        unit.setParam("s_vw_name", "Wall1");
        unit.setOption("vi", "HDMI:-:mp");
        unit.setOption("fvo", "1080p59.94");
        unit.setOption("fvo CVBS", "PAL");
        unit.setOption("fvo VGA", "1024x768_60");
        unit.setOption("fvo DVI-D", "1280x1024_60");
        unit.setOption("fvo YPbPr", "1080i50");
        // Volume answers have four fields, and a dash marks one without a value. The two lines
        // cover a full answer and one where only the last field, mute, is given.
        unit.setConfig("--line-in=1", "12 y -3 n");
        unit.setConfig("--mic=0", "- - - y");
        unit.setConfig("--hdcp-enable", "y");
        unit.setConfig("--enc-rc-mode", "cbr");
        unit.setConfig("--enc-gop", "30");
        unit.setConfig("--transport-type", "ts");
        unit.setConfig("--low-delay", "y");
        unit.setConfig("--hw-dip-enable", "n");
        unit.setConfig("--output-dip", "011");
        // The file name has to match the edidpath of product RXV, because the device asks for
        // exactly that file. The three letters given to the block come back later as the sink
        // info.
        unit.setFile("edid_rx", FakeUnit::edidDump(FakeUnit::edidBlock("SAM")));
        QVERIFY(unit.listen(QHostAddress("127.0.0.55")));

        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "127.0.0.55");
        Completion done(dev.get());
        QSignalSpy names(dev.get(), &CQXIDev::OnNameChanged);
        QSignalSpy reads(dev.get(), &CQXIDev::OnReadParam);
        QStringList logs;
        connect(dev.get(), &CQXIDev::OnProgressLog, this, [&](QString l) { logs << l; });
        QVERIFY(dev->UpdateFromDev());
        QTRY_COMPARE(done.results, QStringList({"0 0"}));

        QCOMPARE(dev->m_strName, QString::fromUtf8("Hall A+\xC3\xA9"));
        QCOMPARE(names.count(), 1);
        QCOMPARE(dev->GetName(), QString::fromUtf8("Hall A+\xC3\xA9"));
        QCOMPARE(dev->GetEthAddr(), QString("00:1A:2B:3C:4D:5E"));
        QCOMPARE(dev->GetIPMode(), CQXIDev::E_IM_STATIC);
        QCOMPARE(dev->GetNetmask(), QString("255.255.0.0"));
        QCOMPARE(dev->m_strMulticastIp, QString("239.1.2.3"));
        QCOMPARE(dev->m_strChSelect, QString("0B0B0B"));
        QCOMPARE(dev->m_strSceneName, QString("Wall1-Morning Show"));
        QCOMPARE(dev->m_mapParams.value("s_row_count").toByteArray(), QByteArray("2"));
        QCOMPARE(dev->m_mapParams.value("s_col").toByteArray(), QByteArray("3"));
        QCOMPARE(dev->m_mapParams.value("s_vw_name").toByteArray(), QByteArray("Wall1"));
        // A refused parameter leaves no entry at all, not an empty one, so callers can tell the
        // two apart with contains.
        QVERIFY(!dev->m_mapParams.contains("s_row")); // not defined on the unit
        QCOMPARE(dev->m_strVi, QString("HDMI:-:mp"));
        // The vi answer is split at its colons: in "HDMI:-:mp" the first field is the input and
        // the third the profile.
        QCOMPARE(dev->GetVideoInput(), QString("HDMI"));
        QCOMPARE(dev->GetVideoProfile(), QString("mp"));
        // A resolution holding a '.' is kept whole.
        QCOMPARE(dev->GetHdmiResolution(), QString("1080p59.94"));
        // One answer can fill two fields: plain fvo sets the HDMI and IPD resolutions, and fvo VGA
        // sets the VGA and MsVga ones.
        QCOMPARE(dev->GetIpdResolution(), QString("1080p59.94"));
        QCOMPARE(dev->GetCvbsResolution(), QString("PAL"));
        QCOMPARE(dev->GetVgaResolution(), QString("1024x768_60"));
        QCOMPARE(dev->GetMsVgaResolution(), QString("1024x768_60"));
        QCOMPARE(dev->GetDviDResolution(), QString("1280x1024_60"));
        QCOMPARE(dev->GetYPbPrResolution(), QString("1080i50"));

        T_VolParam vol;
        QVERIFY(dev->m_mapParams.value("--line-in=1").canConvert<T_VolParam>());
        vol = dev->m_mapParams.value("--line-in=1").value<T_VolParam>();
        // Writing the parsed value out again must give the original text, which covers all four
        // fields of "12 y -3 n" in one comparison.
        QCOMPARE(vol.ToString(), QString("12 y -3 n"));
        vol = dev->m_mapParams.value("--mic=0").value<T_VolParam>();
        // For "- - - y" only the mute bit is set in the mask. The mask is what separates a field
        // that was not reported from one that happens to hold zero.
        QCOMPARE(vol.nMask, quint32(T_VolParam::MASK_MUTE));
        QVERIFY(vol.bMute);
        QVERIFY(!dev->m_mapParams.contains("--line-out=1"));

        QVariant v;
        // Parameters are fetched by number and come back typed: a bool for "y", an enum for "cbr"
        // and "ts", a number for the GOP length.
        QVERIFY(dev->GetParam(1, v));
        QCOMPARE(v.toBool(), true);
        QVERIFY(dev->GetParam(2, v));
        QCOMPARE(v.value<E_FPSMode>(), E_FPSM_CBR);
        QVERIFY(dev->GetParam(9, v));
        QCOMPARE(v.toInt(), 30);
        QVERIFY(dev->GetParam(11, v));
        QCOMPARE(v.value<E_TrasportType>(), E_TT_TS);
        // The failed call must also clear the variant, which still holds the transport type from
        // the call before; otherwise a caller that ignores the return value would use a stale
        // setting. Numbers 0 and 18 are refused as well.
        QVERIFY(!dev->GetParam(10, v)); // not defined on the unit
        QVERIFY(v.isNull());
        QVERIFY(!dev->GetParam(0, v));
        QVERIFY(!dev->GetParam(18, v));

        // These fields hold interpreted answers, not the raw ones: "y" for low-delay becomes "low
        // delay", "n" for hw-dip-enable becomes 0, and the switch pattern "011" becomes YPbPr.
        QCOMPARE(dev->GetVoMode(), QString("low delay"));
        QCOMPARE(dev->GetHwDip(), 0);
        QCOMPARE(dev->GetDviIMode(), QString("YPbPr"));
        QCOMPARE(dev->GetSinkInfo(), QString("SAM"));
        QVERIFY(dev->GetEdid().contains("00 ff ff ff | ff ff ff 00 |"));

        // Every answer is logged and announced, failed ones included.
        QCOMPARE(reads.count(), logs.filter("read param").size());
        bool sawIpMode = false;
        for (const QList<QVariant>& r : reads) {
            QCOMPARE(r.at(0).value<CQXIDev*>(), dev.get());
            if (r.at(1).toByteArray() == "ip_mode") {
                sawIpMode = true;
                QCOMPARE(r.at(2).toByteArray(), QByteArray("static"));
                QCOMPARE(r.at(3).value<E_CommResult>(), E_CR_SUCCEED);
            }
        }
        QVERIFY(sawIpMode);
        // The log keeps to the product name and host part even though the alias "Hall A+é" was
        // read before ip_mode, so log lines stay comparable when a unit is renamed.
        QCOMPARE(logs.count("'WallRx-0A1B2C' read param name='ip_mode', value='static'"), 1);
    }

    // Each row sends one answer straight into the reply slot and names the field to look at. Where
    // the expected value is "preset" or the address or netmask set beforehand, the row states that
    // the answer must be ignored.
    void answerInterpretation_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expected");

        // The three digits are a pattern, not a number; 000 to 011 and 100 each select one output.
        // A pattern with no output, such as 111, leaves the previous one in place.
        QTest::newRow("dip 000") << QByteArray("--output-dip") << QByteArray("000") << "dvi" << "HDMI";
        QTest::newRow("dip 100") << QByteArray("--output-dip") << QByteArray("100") << "dvi" << "CVBS";
        QTest::newRow("dip 010") << QByteArray("--output-dip") << QByteArray("010") << "dvi" << "VGA";
        QTest::newRow("dip 001") << QByteArray("--output-dip") << QByteArray("001") << "dvi" << "DVI-D";
        QTest::newRow("dip 011") << QByteArray("--output-dip") << QByteArray("011") << "dvi" << "YPbPr";
        QTest::newRow("dip 111 keeps") << QByteArray("--output-dip") << QByteArray("111") << "dvi" << "preset";
        // The answer is compared as text: "n" switches off, and the other values tried here, even
        // the digit 0, count as on.
        QTest::newRow("hw dip n") << QByteArray("--hw-dip-enable") << QByteArray("n") << "hwdip" << "0";
        QTest::newRow("hw dip y") << QByteArray("--hw-dip-enable") << QByteArray("y") << "hwdip" << "1";
        QTest::newRow("hw dip 0 is on") << QByteArray("--hw-dip-enable") << QByteArray("0") << "hwdip" << "1";
        // Unlike an unknown switch pattern, an unknown low-delay answer does not keep the old
        // mode: "x" replaces "preset" with an empty string.
        QTest::newRow("low delay n") << QByteArray("--low-delay") << QByteArray("n") << "vomode"
                                     << "high quality video";
        QTest::newRow("low delay other") << QByteArray("--low-delay") << QByteArray("x") << "vomode" << "";
        QTest::newRow("ip dhcp") << QByteArray("ip_mode") << QByteArray("dhcp") << "ipmode" << "1";
        QTest::newRow("ip autoip") << QByteArray("ip_mode") << QByteArray("autoip") << "ipmode" << "0";
        QTest::newRow("ip other") << QByteArray("ip_mode") << QByteArray("manual") << "ipmode" << "0";
        // An fvo value is port, dot, resolution. The port is cut off at the first dot, so
        // "VGA.1024x768_60" stores "1024x768_60".
        QTest::newRow("fvo VGA") << QByteArray("fvo VGA") << QByteArray("VGA.1024x768_60") << "vga+msvga"
                                 << "1024x768_60";
        // An empty port counts as HDMI. A value with no dot, or with a port that is not known,
        // changes neither field.
        QTest::newRow("fvo no port") << QByteArray("fvo") << QByteArray(".1920x1080_60") << "hdmi+ipd"
                                     << "1920x1080_60";
        QTest::newRow("fvo HDMI port") << QByteArray("fvo") << QByteArray("HDMI.720p60") << "hdmi+ipd" << "720p60";
        // Only the first dot separates: the one in 59.94 belongs to the resolution and must
        // survive.
        QTest::newRow("fvo first dot only") << QByteArray("fvo YPbPr") << QByteArray("YPbPr.1080p59.94")
                                            << "ypbpr" << "1080p59.94";
        QTest::newRow("fvo without dot") << QByteArray("fvo") << QByteArray("1080p60") << "hdmi+ipd" << "preset";
        QTest::newRow("fvo other port") << QByteArray("fvo") << QByteArray("SDI.1080p60") << "hdmi+ipd"
                                        << "preset";
        QTest::newRow("ipaddr") << QByteArray("ipaddr") << QByteArray("198.18.0.40") << "ipaddr" << "198.18.0.40";
        // Read-back goes through the validating setters: a reply that is no address keeps the known one.
        QTest::newRow("ipaddr no address kept") << QByteArray("ipaddr") << QByteArray("198.18.0.40; reboot")
                                                << "ipaddr" << "198.18.0.9";
        QTest::newRow("netmask") << QByteArray("netmask") << QByteArray("255.255.0.0") << "netmask" << "255.255.0.0";
        QTest::newRow("netmask no address kept") << QByteArray("netmask") << QByteArray("sh: not found") << "netmask"
                                                 << "255.255.255.0";
        QTest::newRow("hostname_id") << QByteArray("hostname_id") << QByteArray("ABCDEF") << "hostid" << "ABCDEF";
        QTest::newRow("hostname") << QByteArray("hostname") << QByteArray("RXV-ABCDEF") << "hostname"
                                  << "RXV-ABCDEF";
        QTest::newRow("ai") << QByteArray("ai") << QByteArray("LINE IN") << "ai" << "LINE IN";
        QTest::newRow("vo") << QByteArray("vo") << QByteArray("HDMI") << "vo" << "HDMI";
        // Hex digits may be lower case: %2d is a dash, so "W-L%2d1" becomes "W-L-1".
        QTest::newRow("scene decoded") << QByteArray("scene") << QByteArray("W-L%2d1") << "scene" << "W-L-1";
        // "%zz" is not hexadecimal and "%4" is one digit short, so both are copied unchanged. The
        // next row puts a complete escape at the very end, where a bounds check that is off by one
        // would leave "A%41" undecoded.
        QTest::newRow("name bad escapes stay") << QByteArray("name") << QByteArray("A%zz%4") << "name" << "A%zz%4";
        QTest::newRow("name escape at the end") << QByteArray("name") << QByteArray("A%41") << "name" << "AA";
        // An empty answer must not create a map entry. The carriage return in the next row stands
        // for line-end remains, which must not become part of the value.
        QTest::newRow("empty param not stored") << QByteArray("s_row_count") << QByteArray("") << "map" << "";
        QTest::newRow("param trimmed") << QByteArray("s_row_count") << QByteArray(" 2\r") << "map" << "2";
    }

    void answerInterpretation()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(QString, member);
        QFETCH(QString, expected);
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "198.18.0.9");
        // Known values go in first, so that an ignored answer can be told from one that cleared or
        // overwrote the field.
        dev->SetNetmask("255.255.255.0");
        const QString preset = "preset";
        dev->m_strDviIMode = preset;
        dev->m_strHdmiResolution = preset;
        dev->m_strIpdResolution = preset;
        dev->m_strVoMode = preset;
        reply(dev.get(), name, value);

        // The member text picks the getter. A misspelt one matches no branch and leaves this
        // empty, which fails in all rows that expect some text.
        QString actual;
        if (member == "dvi")
            actual = dev->GetDviIMode();
        else if (member == "hwdip")
            actual = QString::number(dev->GetHwDip());
        else if (member == "vomode")
            actual = dev->GetVoMode();
        else if (member == "ipmode")
            actual = QString::number(dev->GetIPMode());
        else if (member == "vga+msvga") {
            // Rows with two members check that both fields agree, then compare just one of them
            // with the expected text.
            QCOMPARE(dev->GetMsVgaResolution(), dev->GetVgaResolution());
            actual = dev->GetVgaResolution();
        } else if (member == "hdmi+ipd") {
            QCOMPARE(dev->GetIpdResolution(), dev->GetHdmiResolution());
            actual = dev->GetHdmiResolution();
        } else if (member == "ypbpr")
            actual = dev->GetYPbPrResolution();
        else if (member == "ipaddr")
            actual = dev->GetIpAddr();
        else if (member == "netmask")
            actual = dev->GetNetmask();
        else if (member == "hostid")
            actual = dev->m_strHostNameId;
        else if (member == "hostname")
            actual = dev->GetHostName();
        else if (member == "ai")
            actual = dev->m_strAi;
        else if (member == "vo")
            actual = dev->m_strVo;
        else if (member == "scene")
            actual = dev->m_strSceneName;
        else if (member == "name")
            actual = dev->m_strName;
        else if (member == "map")
            actual = QString::fromUtf8(dev->m_mapParams.value(QString::fromUtf8(name)).toByteArray());
        QCOMPARE(actual, expected);
        // A missing key and an empty value both read as an empty string above, so the absence of
        // the key needs its own check.
        if (member == "map" && expected.isEmpty())
            QVERIFY(!dev->m_mapParams.contains(QString::fromUtf8(name)));
    }

    // Failure is handled per setting: scene, sink info and EDID are emptied because the old
    // content may no longer apply, while the alias and the multicast address stay.
    void failedReadsClearTheirMembers()
    {
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "198.18.0.9");
        dev->SetName("Lobby");
        dev->m_strSceneName = "Wall1-Morning";
        dev->m_strSinkInfo = "SAM";
        dev->m_strEdid = "dump";
        dev->m_strMulticastIp = "239.1.1.1";
        QSignalSpy names(dev.get(), &CQXIDev::OnNameChanged);
        QSignalSpy reads(dev.get(), &CQXIDev::OnReadParam);

        for (const char* n : {"name", "scene", "sinkinfo", "edid", "multicast_ip"})
            reply(dev.get(), n, "", E_CR_FAILED);
        // A unit that has no name of its own keeps the alias the operator gave.
        QCOMPARE(dev->m_strName, QString("Lobby"));
        QCOMPARE(names.count(), 0);
        QVERIFY(dev->m_strSceneName.isEmpty());
        QVERIFY(dev->GetSinkInfo().isEmpty());
        QVERIFY(dev->GetEdid().isEmpty());
        QCOMPARE(dev->m_strMulticastIp, QString("239.1.1.1")); // other failed reads change nothing
        // Five failed answers give five announcements, so listeners hear of failures too, with the
        // result as the last argument.
        QCOMPARE(reads.count(), 5);
        QCOMPARE(reads.at(0).at(3).value<E_CommResult>(), E_CR_FAILED);

        // A failed name read with no alias announces nothing.
        dev->SetName(QString());
        // SetName may announce a change itself, so the count is taken after it and only the
        // answer's own effect is measured.
        const int cleared = names.count();
        reply(dev.get(), "name", "", E_CR_FAILED);
        QCOMPARE(names.count(), cleared);
        QVERIFY(dev->m_strName.isEmpty());
        // A name that decodes to the current alias announces nothing either.
        dev->SetName("Hall A");
        // The comparison with the current alias has to use the decoded text: "Hall%20A" differs
        // from "Hall A" as raw bytes but is the same name.
        const int before = names.count();
        reply(dev.get(), "name", "Hall%20A");
        QCOMPARE(names.count(), before);
    }

    // The settings queries always go through "zqconfig"; their answers are recognised whatever the product's
    // own prefix is.
    void settingsQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("configName");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("mute") << "mute" << QByteArray("--line-out=1 --mute") << QByteArray("y");
        QTest::newRow("audio delay") << "delay" << QByteArray("--delay-play") << QByteArray("120");
        QTest::newRow("background") << "map" << QByteArray("--background-image-display") << QByteArray("n");
        QTest::newRow("osd") << "osd" << QByteArray("--osd-display") << QByteArray("y");
    }

    void settingsQueries()
    {
        QFETCH(QString, query);
        QFETCH(QByteArray, configName);
        QFETCH(QByteArray, value);
        FakeUnit unit;
        unit.setConfig(configName, value);
        QVERIFY(unit.listen(QHostAddress("127.0.0.56")));
        // The device uses prefix "ab" on purpose, so that a command built from the unit's own
        // prefix would differ from the expected "zqconfig".
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXM-0A1B2C", "127.0.0.56", "ab");
        Completion done(dev.get());
        QStringList answers;
        // All four signals are watched and each answer is tagged with its signal, so a value sent
        // out through the wrong one fails: the delay row must give exactly "delay 120".
        connect(dev.get(), &CQXIDev::OnGetMuteSettings, this, [&](QString v) { answers << "mute " + v; });
        connect(dev.get(), &CQXIDev::OnGetAudioDelaySettings, this, [&](QString v) { answers << "delay " + v; });
        connect(dev.get(), &CQXIDev::OnGetMapSettings, this, [&](QString v) { answers << "map " + v; });
        connect(dev.get(), &CQXIDev::OnGetOSDSettings, this, [&](QString v) { answers << "osd " + v; });

        if (query == "mute")
            QVERIFY(dev->QueryMute());
        else if (query == "delay")
            QVERIFY(dev->QueryAudioDelay());
        else if (query == "map")
            QVERIFY(dev->QueryBackgroundImageDisplay());
        else
            QVERIFY(dev->QueryOsdDisplay());
        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        // The command stands alone; unlike a read-back, a single query is not preceded by a name
        // query or an identity check.
        QCOMPARE(unit.commands(), QList<QByteArray>({"zqconfig --show " + configName}));
        QCOMPARE(answers, QStringList({query + " " + QString::fromUtf8(value)}));
    }

    // The slot passes its text on unchanged and exactly once, without a connection.
    void muteStatusRelay()
    {
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "198.18.0.9");
        QSignalSpy mute(dev.get(), &CQXIDev::OnGetMuteSettings);
        dev->slotOnGetMuteStatus("n");
        QCOMPARE(mute.count(), 1);
        QCOMPARE(mute.at(0).at(0).toString(), QString("n"));
    }

    // With an attempt limit that the first attempt already reaches, the check fails: nothing is queued or
    // cleared.
    void failedConnectionCheckQueuesNothing()
    {
        auto dev = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "127.0.0.57");
        // No fake unit listens at this address, and with the limit at 1 there is no second attempt
        // that could let the check pass.
        dev->m_nMaxRetry = 1;
        dev->m_strVi = "HDMI:-:hp";
        dev->m_strEdid = "dump";
        QVERIFY(!dev->UpdateFromDev());
        // The old values must survive, since no answers will come to replace them. This fixes the
        // order inside UpdateFromDev: check first, then clear and queue.
        QCOMPARE(dev->m_strVi, QString("HDMI:-:hp"));
        QCOMPARE(dev->GetEdid(), QString("dump"));
        QVERIFY(dev->GetComm());
        // The communication object exists even after the failed check, so the empty queue can be
        // read from it.
        QCOMPARE(dev->GetComm()->GetSendQueueCount(), 0);
    }

    void osdCapability()
    {
        auto rx = makeUnit(CQXIDev::E_DT_RX, "RXV-0A1B2C", "198.18.0.9");
        auto tx = makeUnit(CQXIDev::E_DT_TX, "TXV-0A1B2C", "198.18.0.9");
        // No product row has the id XYZ. Being a receiver is therefore not enough; the capability
        // also needs an entry in the table.
        auto none = makeUnit(CQXIDev::E_DT_RX, "XYZ-0A1B2C", "198.18.0.9");
        QVERIFY(rx->IsOsdEnable()); // osd_enable defaults to on
        QVERIFY(!tx->IsOsdEnable());
        QVERIFY(!none->IsOsdEnable());
    }

    // A unit made without a manager (no product table to ask) still reads back and sends, as a unit of no
    // product: no capability reads, the old video-input form, names from the host name alone.
    void unitWithoutManager()
    {
        FakeUnit unit;
        QVERIFY(unit.listen(QHostAddress("127.0.0.58")));
        // The first argument is the missing manager. The other arguments match makeUnit, which
        // cannot be used here because it always passes the shared manager.
        std::unique_ptr<CQXIDev> dev(
            new CQXIDev(nullptr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr));
        dev->SetHostName("RXV-0A1B2C", true);
        dev->SetIpAddr("127.0.0.58");
        Completion done(dev.get());
        // With the table this host name would show as WallRx-0A1B2C; without it there is no
        // product name to put in.
        QCOMPARE(dev->GetName(), QString("RXV-0A1B2C"));
        QVERIFY(!dev->IsOsdEnable());
        QVERIFY(dev->UpdateFromDev());
        // Queued right behind the read-back, so it must be the last line sent, and one completion
        // covers both. The two spaces after "-vi" are part of the expected text.
        QVERIFY(dev->SetVideoInput("HDMI", "-", "hp"));
        QTRY_COMPARE(done.results, QStringList({"0 0"}));
        QCOMPARE(shellLines(unit),
                 QStringList({"zqparam g 1 name"}) + commonHead("1") + QStringList({"zqget vi", "zqget fvo"})
                     + kOutputPortReads + paramReads("zq", "1", {"s_row", "s_col"})
                     + QStringList({"cat /var/tmpfs/", "zqset -vi  HDMI:-:hp"}));
    }
};

// Creates a core application without a GUI, which still supplies the event loop that the sockets
// and QTRY_COMPARE need.
QTEST_GUILESS_MAIN(TestQXIDevReadback)
#include "tst_qxidev_readback.moc"
