/*
 * Exercises one CQXIDev object without a network connection and compares its getters, public
 * fields and signals with expected values. initTestCase writes a small product table to a
 * temporary file and loads it into one manager, which the later slots pass to the units they build
 * on the stack. Slots ending in _data fill a table, and Qt Test then calls the slot of the same
 * name once per row. Some slots write public fields directly to reach states that the setters
 * would not give.
 */
#include <QtTest>
#include <QMetaEnum>
#include <QTemporaryDir>

#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"

// The unit model: construction, accessors, naming rules and the enumerations it publishes.
class TestQXIDev : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owned by this class: created in initTestCase and deleted in cleanupTestCase. The units get
    // it as a plain pointer, and being locals of the slots they are gone before it is deleted.
    CQXIDevMgr* m_pMgr = nullptr;

private slots:
    // Qt Test runs this before the other slots. A failed QVERIFY returns at once, and the
    // remaining slots are then not run against a half-built manager.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath("config.xml");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // names_data depends on these entries: ENC must map to the name Encoder, and XYZ must have
        // no entry.
        f.write("<?xml version=\"1.0\"?>\n<qxiprod>\n"
                "  <product id=\"ENC\" name=\"Encoder\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"no\"/>\n"
                "  <product id=\"DEC\" name=\"Decoder\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"no\"/>\n"
                "</qxiprod>\n");
        // Closing flushes the buffered text to disk, so the manager reads the complete table when
        // it opens the same path.
        f.close();
        m_pMgr = new CQXIDevMgr();
        QVERIFY(m_pMgr->LoadProductConfig(path));
    }

    // Deleting a null pointer does nothing, so this also holds when setup stopped before the
    // manager was created.
    void cleanupTestCase() { delete m_pMgr; }

    void constructionDefaults()
    {
        // The arguments differ from a plain sender with the new API, so the type, prefix and
        // old-API flag read back below must come from the constructor call.
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_RX, "zq", true, CQXIDev::E_CT_TELNET, nullptr);
        QCOMPARE(dev.GetDevType(), CQXIDev::E_DT_RX);
        QCOMPARE(dev.m_strPrefix, QString("zq"));
        QVERIFY(dev.m_bOldApi);
        QCOMPARE(dev.GetIPMode(), CQXIDev::E_IM_AUTOIP);
        QCOMPARE(dev.GetHwDip(), 1);
        QCOMPARE(dev.m_nMaxRetry, 3);
        QCOMPARE(dev.m_nRetryCount, 0);
        // Construction must leave the retry timer idle, and the timer repeats rather than firing
        // once.
        QVERIFY(!dev.m_timerRetry.isSingleShot());
        QVERIFY(!dev.m_timerRetry.isActive());
        QVERIFY(dev.GetComm() == nullptr);
        QVERIFY(!dev.IsOnline());
        QVERIFY(dev.GetVideoWall() == nullptr);
        QVERIFY(dev.GetSourceTx() == nullptr);
        QVERIFY(dev.GetHostName().isEmpty());
        QCOMPARE(dev.GetRetryInterval(), 3000);
    }

    // The index is the number after the colon, taken if it is all digits, above zero and has text
    // before the colon. Anything else falls back to 1, so "ENC-0A1B2C:12" gives 12 and
    // "ENC-0A1B2C:-4" gives 1.
    void hostIndex_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<int>("index");
        QTest::newRow("no colon") << "ENC-0A1B2C" << 1;
        QTest::newRow("interface 2") << "ENC-0A1B2C:2" << 2;
        QTest::newRow("interface 12") << "ENC-0A1B2C:12" << 12;
        QTest::newRow("zero") << "ENC-0A1B2C:0" << 1;
        QTest::newRow("negative") << "ENC-0A1B2C:-4" << 1;
        QTest::newRow("letters") << "ENC-0A1B2C:ab" << 1;
        // A parser that stops at the first letter would return 3 here; the whole suffix has to be
        // a number.
        QTest::newRow("digits then letters") << "ENC-0A1B2C:3x" << 1;
        QTest::newRow("colon only at the end") << "ENC-0A1B2C:" << 1;
        QTest::newRow("colon first") << ":5" << 1;
        QTest::newRow("empty") << "" << 1;
    }

    void hostIndex()
    {
        QFETCH(QString, hostName);
        QFETCH(int, index);
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.SetHostName(hostName, false);
        QCOMPARE(dev.GetHostIndex(), index);
    }

    // With the flag set, the id is the text after the first dash, cut to 12 characters: the 16
    // characters 0123456789ABCDEF become 0123456789AB. A later dash or an interface suffix stays
    // in the id, as in "A-B:2".
    void setHostNameUpdatesId_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<bool>("updateId");
        QTest::addColumn<QString>("id");
        QTest::newRow("short unit part") << "" << "ENC-0A1B2C" << true << "0A1B2C";
        QTest::newRow("cut to 12") << "" << "ENC-0123456789ABCDEF" << true << "0123456789AB";
        QTest::newRow("from the first dash") << "" << "ENC-A-B:2" << true << "A-B:2";
        QTest::newRow("no dash keeps the id") << "OLD" << "ENC" << true << "OLD";
        QTest::newRow("without the flag") << "OLD" << "ENC-0A1B2C" << false << "OLD";
    }

    void setHostNameUpdatesId()
    {
        QFETCH(QString, before);
        QFETCH(QString, hostName);
        QFETCH(bool, updateId);
        QFETCH(QString, id);
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        // Seeding an earlier id makes "kept" distinguishable from "cleared" in the rows that
        // expect OLD.
        dev.m_strHostNameId = before;
        dev.SetHostName(hostName, updateId);
        QCOMPARE(dev.GetHostName(), hostName);
        QCOMPARE(dev.GetHostNameId(), id);
    }

    // The second call passes an unchanged name. A setter that returns early on an equal name would
    // leave OTHER in place and skip the requested id update.
    void setHostNameSameNameStillUpdatesId()
    {
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.SetHostName("ENC-0A1B2C", false);
        dev.m_strHostNameId = "OTHER";
        dev.SetHostName("ENC-0A1B2C", true);
        QCOMPARE(dev.GetHostNameId(), QString("0A1B2C"));
    }

    void hostNameIdFromMacIsKept()
    {
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        // A name without a dash yields no id, so the getter below has to fall back to the MAC
        // address.
        dev.SetHostName("ENC", true);
        dev.m_strEthAddr = "00:1A:2B:3C:4D:5E";
        QCOMPARE(dev.GetHostNameId(), QString("001A2B3C4D5E"));
        // The first read stored the id built from the MAC without its colons. Changing the address
        // afterwards must not change an id that is already in use.
        dev.m_strEthAddr = "00:11:22:33:44:55";
        QCOMPARE(dev.GetHostNameId(), QString("001A2B3C4D5E"));
    }

    // The display name swaps the part before the dash for the product name and keeps the rest, so
    // "ENC-0A1B2C:2" becomes "Encoder-0A1B2C:2". GetName prefers the alias and uses the display
    // name when there is none.
    void names_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("displayHostName");
        QTest::addColumn<QString>("name");
        QTest::newRow("product, no alias") << "ENC-0A1B2C" << "" << "Encoder-0A1B2C" << "Encoder-0A1B2C";
        QTest::newRow("product, alias") << "ENC-0A1B2C" << "Lobby" << "Encoder-0A1B2C" << "Lobby";
        // An alias that merely repeats the host name counts as no alias, so the product name still
        // shows.
        QTest::newRow("alias equal to host name")
            << "ENC-0A1B2C" << "ENC-0A1B2C" << "Encoder-0A1B2C" << "Encoder-0A1B2C";
        QTest::newRow("interface suffix kept") << "ENC-0A1B2C:2" << "" << "Encoder-0A1B2C:2" << "Encoder-0A1B2C:2";
        QTest::newRow("no product") << "XYZ-0A1B2C" << "" << "XYZ-0A1B2C" << "XYZ-0A1B2C";
        // ENC is a known product, yet without a dash there is no prefix to replace and the name
        // stays as it is.
        QTest::newRow("no dash") << "ENC" << "" << "ENC" << "ENC";
    }

    void names()
    {
        QFETCH(QString, hostName);
        QFETCH(QString, alias);
        QFETCH(QString, displayHostName);
        QFETCH(QString, name);
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.SetHostName(hostName, true);
        dev.SetName(alias);
        QCOMPARE(dev.GetDisplayHostName(), displayHostName);
        QCOMPARE(dev.GetName(), name);
    }

    void setNameEmitsOnlyOnChange()
    {
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        // The spy has to exist before the first SetName, since it records just the emissions that
        // follow its construction.
        QSignalSpy spy(&dev, &CQXIDev::OnNameChanged);
        dev.SetName("Hall");
        dev.SetName("Hall");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<CQXIDev*>(), &dev);
        // Clearing the alias is a change too and is announced, which brings the count to 2.
        dev.SetName("");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(dev.m_strName, QString());
    }

    void addressSetters_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("address") << "198.18.0.20" << "198.18.0.20";
        QTest::newRow("empty keeps") << "" << "198.18.0.9";
        QTest::newRow("not an address keeps") << "hello" << "198.18.0.9";
        QTest::newRow("out of range keeps") << "198.18.0.300" << "198.18.0.9";
    }

    void addressSetters()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.SetIpAddr("198.18.0.9");
        // The mask setter accepts this value although it is no usual netmask: it checks for an
        // address, not for a contiguous mask.
        dev.SetNetmask("198.18.0.9");
        dev.SetIpAddr(value);
        dev.SetNetmask(value);
        QCOMPARE(dev.GetIpAddr(), stored);
        QCOMPARE(dev.GetNetmask(), stored);
    }

    // A receiver can have a source, while a sender ignores the call.
    void sourceTx()
    {
        CQXIDev tx(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        CQXIDev rx(m_pMgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        CQXIDev other(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        rx.SetSourceTx(&tx);
        QCOMPARE(rx.GetSourceTx(), &tx);
        tx.SetSourceTx(&other);
        QVERIFY(tx.GetSourceTx() == nullptr);
        // Reading the field as well shows that the setter stored nothing, rather than the getter
        // hiding a stored pointer.
        QVERIFY(tx.m_pSourceTx == nullptr);
        rx.SetSourceTx(nullptr);
        QVERIFY(rx.GetSourceTx() == nullptr);
    }

    // The resolution and mode texts all differ, so a setter writing into a neighbour's field would
    // be noticed.
    void plainSetters()
    {
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.SetGroup("Hall");
        dev.SetGroup("");
        QCOMPARE(dev.GetGroup(), QString());
        dev.SetLocation("Floor 2");
        dev.SetIrDev("TV-01");
        dev.SetSequence(4);
        // Zero is used because a new unit already reports 1.
        dev.SetHwDip(0);
        dev.SetHdmiResolution("1080p60");
        dev.SetIpdResolution("720p60");
        dev.SetCvbsResolution("PAL");
        dev.SetDviIMode("VGA");
        dev.SetDviDResolution("1024x768");
        dev.SetVgaResolution("800x600");
        dev.SetYPbPrResolution("1080i");
        dev.SetMsVgaResolution("1280x1024");
        dev.SetVoMode("low delay");
        QCOMPARE(dev.GetLocation(), QString("Floor 2"));
        QCOMPARE(dev.GetIrDev(), QString("TV-01"));
        QCOMPARE(dev.GetSequence(), 4);
        QCOMPARE(dev.GetHwDip(), 0);
        QCOMPARE(dev.GetHdmiResolution(), QString("1080p60"));
        QCOMPARE(dev.GetIpdResolution(), QString("720p60"));
        QCOMPARE(dev.GetCvbsResolution(), QString("PAL"));
        QCOMPARE(dev.GetDviIMode(), QString("VGA"));
        QCOMPARE(dev.GetDviDResolution(), QString("1024x768"));
        QCOMPARE(dev.GetVgaResolution(), QString("800x600"));
        QCOMPARE(dev.GetYPbPrResolution(), QString("1080i"));
        QCOMPARE(dev.GetMsVgaResolution(), QString("1280x1024"));
        QCOMPARE(dev.GetVoMode(), QString("low delay"));
    }

    // The text is split at colons: part one is the input, part three the profile. Missing parts
    // read as empty, and parts beyond the third are ignored.
    void videoInputParts_data()
    {
        QTest::addColumn<QString>("vi");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("profile");
        QTest::newRow("three parts") << "HDMI:-:hp" << "HDMI" << "hp";
        QTest::newRow("input alone") << "HDMI" << "HDMI" << "";
        QTest::newRow("empty") << "" << "" << "";
        // Dropping empty parts while splitting would wrongly make x the input.
        QTest::newRow("empty parts kept") << ":x:" << "" << "";
        QTest::newRow("more parts") << "VGA:-:mp:extra" << "VGA" << "mp";
    }

    void videoInputParts()
    {
        QFETCH(QString, vi);
        QFETCH(QString, input);
        QFETCH(QString, profile);
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_TX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        dev.m_strVi = vi;
        QCOMPARE(dev.GetVideoInput(), input);
        QCOMPARE(dev.GetVideoProfile(), profile);
    }

    // The project file stores comm_type and ip_mode by key name, and the serial dialog lists the baud rates.
    void publishedEnumerations()
    {
        const QMetaObject& mo = CQXIDev::staticMetaObject;
        QStringList names;
        // Starting at the offset skips enumerations inherited from base classes.
        for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i)
            names << mo.enumerator(i).name();
        QCOMPARE(names, QStringList({"DevType", "CommType", "IPMode", "BaudRateType", "ParityType"}));

        // Renders an enumeration as "key=value" words in declaration order, so one comparison
        // covers names, order and numbers.
        auto keysOf = [&](const char* name) {
            const QMetaEnum e = mo.enumerator(mo.indexOfEnumerator(name));
            QStringList keys;
            for (int i = 0; i < e.keyCount(); ++i)
                keys << QString("%1=%2").arg(e.key(i)).arg(e.value(i));
            return keys.join(' ');
        };
        QCOMPARE(keysOf("DevType"), QString("E_DT_UNKNOWN=0 E_DT_TX=1 E_DT_RX=2 E_DT_CB520=3 E_DT_ALL=4"));
        QCOMPARE(keysOf("CommType"), QString("E_CT_TELNET=0"));
        QCOMPARE(keysOf("IPMode"), QString("E_IM_AUTOIP=0 E_IM_DHCP=1 E_IM_STATIC=2"));
        QCOMPARE(keysOf("BaudRateType"),
                 QString("BAUD50=50 BAUD75=75 BAUD110=110 BAUD134=134 BAUD150=150 BAUD200=200 BAUD300=300 "
                         "BAUD600=600 BAUD1200=1200 BAUD1800=1800 BAUD2400=2400 BAUD4800=4800 BAUD9600=9600 "
                         "BAUD19200=19200 BAUD38400=38400 BAUD57600=57600 BAUD115200=115200 "
                         "BAUD230400=230400"));
        QCOMPARE(keysOf("ParityType"), QString("PAR_NONE=110 PAR_ODD=111 PAR_EVEN=101"));
        // The parity values are the character codes of the letters, for example 110 for n, so they
        // can be cast to char and used in serial settings such as 8n1.
        QCOMPARE(int(CQXIDev::PAR_NONE), int('n'));
        QCOMPARE(int(CQXIDev::PAR_ODD), int('o'));
        QCOMPARE(int(CQXIDev::PAR_EVEN), int('e'));
    }

    void dviModeMetaType()
    {
        CQXIDev::RegisterMetaTypes();
        // Looking the type up by its name succeeds only after registration; the id must equal the
        // one the template gives.
        const int id = QMetaType::type("E_DVI_I_Mode");
        QVERIFY(id != QMetaType::UnknownType);
        QCOMPARE(id, qMetaTypeId<E_DVI_I_Mode>());
        const QVariant v = QVariant::fromValue(E_DVI_I_DVI_D);
        QCOMPARE(v.value<E_DVI_I_Mode>(), E_DVI_I_DVI_D);
        QCOMPARE(int(E_DVI_I_HDMI), 0);
        QCOMPARE(int(E_DVI_I_CVBS), 1);
        QCOMPARE(int(E_DVI_I_VGA), 2);
        QCOMPARE(int(E_DVI_I_DVI_D), 3);
        QCOMPARE(int(E_DVI_I_YPBPR), 4);
    }

    // Without a connection an event is refused, while Disconnect still reports success. Neither
    // call may create a comm object or write a log line.
    void unconnectedUnit()
    {
        CQXIDev dev(m_pMgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET, nullptr);
        QSignalSpy logs(&dev, &CQXIDev::OnProgressLog);
        QVERIFY(!dev.TriggerEvent("e_stop_link"));
        QVERIFY(dev.Disconnect());
        QVERIFY(dev.GetComm() == nullptr);
        QCOMPARE(logs.count(), 0);
    }
};

// Runs the slots under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQXIDev)
#include "tst_qxidev.moc"
