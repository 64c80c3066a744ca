// The product table: reading config.xml, products by host name, display host names, capability queries and
// the pair checks.
#include <QTemporaryDir>
#include <QtTest>

#include "core/manager/qxidevmgr.h"
#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"
#include "support/prodtablefixture.h"

namespace {

// One field of a product record, by its attribute name, for table-driven checks.
QVariant Field(const T_ProdIdInfo& p, const QString& name)
{
    // The map is built anew on each call and holds copies of the members. Only indexes 1, 2 and 3
    // of the volume arrays are read; the count names show them to be line-in, line-out and mic.
    // The gain and phantom flags of these three are joined into one text in that order, so "101"
    // means line-in and mic are set and line-out is not.
    const QMap<QString, QVariant> fields = {
        {"rx_monitor", p.rx_monitor}, {"old_api", p.old_api}, {"rs232_enable", p.rs232_enable},
        {"ir_enable", p.ir_enable}, {"cec_enable", p.cec_enable}, {"vw_multi_tx", p.vw_multi_tx},
        {"vw_advance", p.vw_advance}, {"vo_mode", p.vo_mode}, {"audio_delay", p.audio_delay},
        {"map_enable", p.map_enable}, {"osd_enable", p.osd_enable},
        {"tx_edid_reset_enable", p.tx_edid_reset_enable}, {"mute_enable", p.mute_enable},
        {"hisi_enable", p.hisi_enable}, {"tx_if_count", p.tx_if_count}, {"min_gain", p.min_gain},
        {"max_gain", p.max_gain}, {"gain_step", p.gain_step},
        {"vol_line_in_count", p.vol_count[1]}, {"vol_line_out_count", p.vol_count[2]},
        {"vol_mic_count", p.vol_count[3]},
        {"vol_gain", QString("%1%2%3").arg(int(p.vol_gain[1])).arg(int(p.vol_gain[2])).arg(int(p.vol_gain[3]))},
        {"vol_phantom_power", QString("%1%2%3").arg(int(p.vol_phantom_power[1]))
                                  .arg(int(p.vol_phantom_power[2])).arg(int(p.vol_phantom_power[3]))},
        {"id", p.id}, {"name", p.name}, {"type", p.type}, {"tx", p.tx}, {"video_wall", p.video_wall},
        {"param_prefix", p.param_prefix}, {"tx_video_input", p.tx_video_input},
        {"force_resolution", p.force_resolution}, {"ipd_force_resolution", p.ipd_force_resolution},
        {"CVBS_Resolution", p.CVBS_Resolution}, {"VGA_Resolution", p.VGA_Resolution},
        {"DVID_Resolution", p.DVID_Resolution}, {"YPbPr_Resolution", p.YPbPr_Resolution},
        {"MS_VGA_Resolu", p.MS_VGA_Resolu}, {"edidpath", p.edidpath},
    };
    // A name missing from the map is a mistake in a test row. The assert stops a debug build here;
    // where asserts are compiled out, value() gives an invalid QVariant instead.
    Q_ASSERT(fields.contains(name));
    return fields.value(name);
}

using Query = bool (CQXIDevMgr::*)(CQXIDev*);

// Gives the query as a pointer to member, so that capabilities() can run one body over all sixteen
// queries and call the chosen one with a unit or with null.
Query QueryByName(const QString& name)
{
    const QMap<QString, Query> queries = {
        {"IsVideoWallEnable", &CQXIDevMgr::IsVideoWallEnable}, {"IsOsdEnable", &CQXIDevMgr::IsOsdEnable},
        {"IsRxMonitorEnable", &CQXIDevMgr::IsRxMonitorEnable},
        {"IsVideoConfigEnable", &CQXIDevMgr::IsVideoConfigEnable}, {"IsAudioEnable", &CQXIDevMgr::IsAudioEnable},
        {"IsTxEdidResetEnable", &CQXIDevMgr::IsTxEdidResetEnable}, {"IsHisiEnable", &CQXIDevMgr::IsHisiEnable},
        {"IsMuteEnable", &CQXIDevMgr::IsMuteEnable}, {"IsMapEnable", &CQXIDevMgr::IsMapEnable},
        {"IsAudioDelayEnable", &CQXIDevMgr::IsAudioDelayEnable}, {"IsVoModeEnable", &CQXIDevMgr::IsVoModeEnable},
        {"IsVwMultiTxEnable", &CQXIDevMgr::IsVwMultiTxEnable}, {"IsVwAdvanceEnable", &CQXIDevMgr::IsVwAdvanceEnable},
        {"IsIrEnable", &CQXIDevMgr::IsIrEnable}, {"IsRs232Enable", &CQXIDevMgr::IsRs232Enable},
        {"IsCecEnable", &CQXIDevMgr::IsCecEnable},
    };
    // This check matters more than the one in Field(): for an unknown key value() gives a null
    // member pointer, and calling through that is undefined behaviour. A query added to the list
    // in capabilities_data() must be added to this map too.
    Q_ASSERT(queries.contains(name));
    return queries.value(name);
}

// "T:host" makes a TX, "R:host" an RX, "" means no unit.
CQXIDev* MakeUnit(CQXIDevMgr* pMgr, const QString& typeAndHost, QObject* parent)
{
    // The null goes on to the manager as it is; the "null" row of pairChecks and the "null rx" row
    // of multiChannel depend on it.
    if (typeAndHost.isEmpty())
        return nullptr;
    // Any prefix other than T: or R: makes a controller. That is how "C:RXA-1" in the pair checks
    // becomes a unit that is neither TX nor RX yet carries the name of an RX product.
    const CQXIDev::DevType type = typeAndHost.startsWith("T:") ? CQXIDev::E_DT_TX
                                : typeAndHost.startsWith("R:") ? CQXIDev::E_DT_RX : CQXIDev::E_DT_CB520;
    // The unit is handed its QObject parent, so callers do not delete it. Each caller declares the
    // owner after the manager; locals are destroyed in reverse order, so the units go before the
    // manager they were given.
    auto* pDev = new CQXIDev(pMgr, type, "zq", false, CQXIDev::E_CT_TELNET, parent);
    // mid(2) drops the prefix, so "T:TXB-0A" gives the host name "TXB-0A". The tests rely on this
    // name, not on the type above, to lead to the unit's product.
    pDev->SetHostName(typeAndHost.mid(2), true);
    return pDev;
}

} // namespace

// Runs the manager's product lookups against small tables written for each case. Every test
// function makes its own CQXIDevMgr, writes a table into the shared temporary directory and loads
// it, so no product record passes from one test to the next. The last test is the exception: it
// loads the table that comes with the program.
class TestProdTable : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds the tests by their place under private slots. A slot named like another with
    // _data added is called first and fills the table whose rows the other then gets one at a time
    // through QFETCH.
    void attributes_data();
    void attributes();
    void rootFlags_data();
    void rootFlags();
    void hiddenProductIsNoPartner();
    void failedReads();
    void malformedKeepsWhatWasRead();
    void hostNameMatch_data();
    void hostNameMatch();
    void displayHostName_data();
    void displayHostName();
    void productOfUnit();
    void capabilities_data();
    void capabilities();
    void rootFlagGatesUnitAndNullForms();
    void pairChecks_data();
    void pairChecks();
    void multiChannel_data();
    void multiChannel();
    void shippedTable();

private:
    // Lives as long as the test object and is removed with all its files when that is destroyed.
    // The tables written here are only needed until LoadProductConfig has returned.
    QTemporaryDir m_dir;
};

// A row holds the attributes given to the single product of a table, the member to look at by its
// name in Field(), and the value expected there. Rows with empty attributes pin down the defaults.
void TestProdTable::attributes_data()
{
    QTest::addColumn<QString>("attrs");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Defaults of a product read without the attribute.
    for (const char* f : {"rx_monitor", "old_api", "rs232_enable", "ir_enable", "cec_enable", "vw_multi_tx",
                          "vw_advance", "vo_mode", "audio_delay", "map_enable"})
        QTest::addRow("default %s off", f) << "" << f << QVariant(false);
    // These four are on unless the file turns them off, the opposite of the ten above. A
    // capability test that wants a product with no features therefore has to switch them off by
    // name.
    for (const char* f : {"osd_enable", "tx_edid_reset_enable", "mute_enable", "hisi_enable"})
        QTest::addRow("default %s on", f) << "" << f << QVariant(true);
    for (const char* f : {"vol_line_in_count", "vol_line_out_count", "vol_mic_count"})
        QTest::addRow("default %s", f) << "" << f << QVariant(0);
    // Three zeros in the joined form of Field(): no gain flag for line-in, line-out or mic.
    QTest::newRow("default gains") << "" << "vol_gain" << QVariant("000");
    QTest::newRow("default min_gain") << "" << "min_gain" << QVariant(6);
    QTest::newRow("default max_gain") << "" << "max_gain" << QVariant(24);
    QTest::newRow("default gain_step") << "" << "gain_step" << QVariant(6);
    QTest::newRow("default tx_if_count") << "" << "tx_if_count" << QVariant(1);

    // Flags read as boolean text; an unreadable word keeps the default.
    QTest::newRow("old_api yes") << "old_api=\"yes\"" << "old_api" << QVariant(true);
    // Upper case is accepted. The row uses a flag that is on by default, so that a value the
    // reader failed to understand would show as true.
    QTest::newRow("hisi_enable NO") << "hisi_enable=\"NO\"" << "hisi_enable" << QVariant(false);
    QTest::newRow("osd_enable 0") << "osd_enable=\"0\"" << "osd_enable" << QVariant(false);
    // The unreadable word is tried on a flag that defaults to on here and on one that defaults to
    // off below; together they show that the default stays, not that a bad word simply means off.
    QTest::newRow("mute_enable junk") << "mute_enable=\"maybe\"" << "mute_enable" << QVariant(true);
    QTest::newRow("vo_mode Y") << "vo_mode=\"Y\"" << "vo_mode" << QVariant(true);
    // "on" is not among the words read as true, so the flag keeps its default of off.
    QTest::newRow("map_enable junk") << "map_enable=\"on\"" << "map_enable" << QVariant(false);

    // The interface count is at least 1: zero, text and a negative number all end as 1, while 4 is
    // taken as written.
    QTest::newRow("tx_if_count 0") << "tx_if_count=\"0\"" << "tx_if_count" << QVariant(1);
    QTest::newRow("tx_if_count x") << "tx_if_count=\"x\"" << "tx_if_count" << QVariant(1);
    QTest::newRow("tx_if_count -2") << "tx_if_count=\"-2\"" << "tx_if_count" << QVariant(1);
    QTest::newRow("tx_if_count 4") << "tx_if_count=\"4\"" << "tx_if_count" << QVariant(4);

    QTest::newRow("min_gain abc keeps") << "min_gain=\"abc\"" << "min_gain" << QVariant(6);
    // A gain bound may be negative or zero; only text that is no number leaves the default. The
    // zero of the max_gain row would fail if the reader took 0 as a sign of a bad number.
    QTest::newRow("min_gain -12") << "min_gain=\"-12\"" << "min_gain" << QVariant(-12);
    QTest::newRow("max_gain 0") << "max_gain=\"0\"" << "max_gain" << QVariant(0);
    // Unlike the bounds, the step has to be positive. 0 and -3 both leave the default of 6, and 3
    // replaces it.
    QTest::newRow("gain_step 0 keeps") << "gain_step=\"0\"" << "gain_step" << QVariant(6);
    QTest::newRow("gain_step -3 keeps") << "gain_step=\"-3\"" << "gain_step" << QVariant(6);
    QTest::newRow("gain_step 3") << "gain_step=\"3\"" << "gain_step" << QVariant(3);

    // The empty entry between the commas is passed over and the order in the file does not matter:
    // mic sets the third digit, line-in the first, which gives "101".
    QTest::newRow("vol_gain mic,,line-in") << "vol_gain=\"mic,,line-in\"" << "vol_gain" << QVariant("101");
    // The port words are compared with their case, unlike the boolean words above.
    QTest::newRow("vol_gain Mic") << "vol_gain=\"Mic\"" << "vol_gain" << QVariant("000");
    // Entries are not trimmed. After the comma stands " mic" with its blank, which matches no
    // port, so only line-out is set and the result is "010".
    QTest::newRow("vol_gain with blank") << "vol_gain=\"line-out, mic\"" << "vol_gain" << QVariant("010");
    QTest::newRow("phantom mic") << "vol_phantom_power=\"mic\"" << "vol_phantom_power" << QVariant("001");
    QTest::newRow("line-in count") << "vol_line_in_count=\"2\"" << "vol_line_in_count" << QVariant(2);
    QTest::newRow("mic count x") << "vol_mic_count=\"x\"" << "vol_mic_count" << QVariant(0);

    // Texts as written.
    QTest::newRow("name") << "name=\"Encoder &amp; more\"" << "name" << QVariant("Encoder & more");
    // The type stays in upper case in the record. This has a consequence in hostNameMatch, where a
    // product of type "TX" is not found as a transmitter.
    QTest::newRow("type kept as written") << "type=\"TX\"" << "type" << QVariant("TX");
    // The sample has blanks at both ends, a bar and a comma, so any trimming or splitting while
    // the text is read would change it. Lists such as tx and video_wall are kept as text in the
    // record besides being resolved to partners.
    for (const char* f : {"tx", "video_wall", "param_prefix", "tx_video_input", "force_resolution",
                          "ipd_force_resolution", "CVBS_Resolution", "VGA_Resolution", "DVID_Resolution",
                          "YPbPr_Resolution", "MS_VGA_Resolu", "edidpath"})
        QTest::addRow("text %s", f) << QString("%1=\" a|b ,c \"").arg(f) << f << QVariant(" a|b ,c ");
}

void TestProdTable::attributes()
{
    QFETCH(QString, attrs);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    CQXIDevMgr mgr;
    // The attributes under test follow the id inside one product element, so a row may give
    // several of them or none.
    const QString xml = ProductTableXml(QString("<product id=\"P1\" %1/>").arg(attrs));
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    // Besides checking the count, this guards the next line, which dereferences the first record.
    QCOMPARE(mgr.GetProductCount(), 1);
    const QVariant actual = Field(*mgr.GetProductAt(0), field);
    QCOMPARE(actual, expected);
}

void TestProdTable::rootFlags_data()
{
    QTest::addColumn<QString>("rootAttrs");
    QTest::addColumn<QString>("products");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("ir");
    QTest::addColumn<bool>("rs232");
    QTest::addColumn<bool>("cec");

    // This product has all three port features, so in the rows that use it only the root flags can
    // turn the answers off.
    const QString all = "<product id=\"A\" type=\"rx\" ir_enable=\"y\" rs232_enable=\"y\" cec_enable=\"y\"/>";
    QTest::newRow("absent means on") << "" << all << true << true << true << true << true;
    // The reader knows the backup flag only under the spelling "backup_enalbe". Existing files
    // carry that spelling, so this row and the next would both fail if the reader were changed to
    // the other one.
    QTest::newRow("each off") << "log_enable=\"no\" backup_enalbe=\"no\" ir_enable=\"no\" rs232_enable=\"n\""
                                 " cec_enable=\"false\"" << all << false << false << false << false << false;
    QTest::newRow("correctly spelt backup is not read") << "backup_enable=\"no\"" << all
                                                        << true << true << true << true << true;
    // Asked without a unit, the IR, RS-232 and CEC queries need the root flag and also one product
    // with the feature. Log and backup depend on the root alone and stay on.
    QTest::newRow("root on, no product has them") << "" << "<product id=\"A\" type=\"rx\"/>"
                                                  << true << true << false << false << false;
}

void TestProdTable::rootFlags()
{
    QFETCH(QString, rootAttrs);
    QFETCH(QString, products);

    CQXIDevMgr mgr;
    // Before a table is loaded both flags are off, although a table that does not mention them
    // turns them on. This must be asked before the load.
    QVERIFY(!mgr.IsLogEnable(nullptr));
    QVERIFY(!mgr.IsBackupEnable(nullptr));
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), ProductTableXml(products, rootAttrs))));
    // QTEST compares with the column of the given name in the current row, so these columns need
    // no QFETCH above.
    QTEST(mgr.IsLogEnable(nullptr), "log");
    QTEST(mgr.IsBackupEnable(nullptr), "backup");
    QTEST(mgr.IsIrEnable(nullptr), "ir");
    QTEST(mgr.IsRs232Enable(nullptr), "rs232");
    QTEST(mgr.IsCecEnable(nullptr), "cec");
}

// Products with show="no" are left out of the table, and the partner lists are resolved to records
// without them.
void TestProdTable::hiddenProductIsNoPartner()
{
    CQXIDevMgr mgr;
    // Each list mixes one usable name with a hidden product, and with an unknown name or an empty
    // entry at an end. Of "HID|TX1|NOPE|" only TX1 can remain, and the same holds for "|HID|TX1".
    const QString xml = ProductTableXml(
        "<product id=\"RX1\" type=\"rx\" tx=\"HID|TX1|NOPE|\" video_wall=\"|HID|TX1\"/>"
        "<product id=\"HID\" type=\"tx\" show=\"no\"/>"
        "<product id=\"TX1\" type=\"tx\" show=\"yes\"/>");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QCOMPARE(mgr.GetProductCount(), 2);
    QVERIFY(!mgr.GetProductById("HID"));
    const T_ProdIdInfo* rx = mgr.GetProductById("RX1");
    const T_ProdIdInfo* tx = mgr.GetProductById("TX1");
    // Both records are dereferenced below, so a failed lookup has to end the test here.
    QVERIFY(rx && tx);
    // The sets hold pointers to the manager's own records, so comparing addresses also shows that
    // no second copy of TX1 was made.
    QCOMPARE(rx->setLinkPartners, QSet<const T_ProdIdInfo*>({tx}));
    QCOMPARE(rx->setVideoWallPartners, QSet<const T_ProdIdInfo*>({tx}));
    // The link is stored on the side that lists it. RX1 names TX1, but TX1 has no list of its own
    // and gets nothing back.
    QVERIFY(tx->setLinkPartners.isEmpty());
}

void TestProdTable::failedReads()
{
    CQXIDevMgr mgr;
    QVERIFY(LoadFixtureProductTable(mgr, m_dir.path()));
    const int count = mgr.GetProductCount();
    // The table must hold something first; otherwise "left as it was" and "emptied" could not be
    // told apart below.
    QVERIFY(count > 0);

    // A file that cannot be opened leaves the table as it was.
    QVERIFY(!mgr.LoadProductConfig(m_dir.path() + "/missing.xml"));
    QCOMPARE(mgr.GetProductCount(), count);

    // Another root element fails after the table was emptied.
    QVERIFY(!mgr.LoadProductConfig(WriteProductTable(m_dir.path(),
        "<?xml version=\"1.0\"?><products><product id=\"X\" type=\"tx\"/></products>")));
    QCOMPARE(mgr.GetProductCount(), 0);
}

void TestProdTable::malformedKeepsWhatWasRead()
{
    CQXIDevMgr mgr;
    // The document is written by hand, not through ProductTableXml, because it has to break off in
    // the middle of the third product.
    const QString xml = "<?xml version=\"1.0\"?><qxiprod ir_enable=\"no\">"
                        "<product id=\"TX1\" type=\"tx\"/>"
                        "<product id=\"RX1\" type=\"rx\" tx=\"TX1\"/>"
                        "<product id=\"RX2\" type=\"rx\" <broken";
    // The load counts as successful although the XML is broken: the root was right and two
    // products came before the break. A caller cannot take true to mean that the whole file was
    // read.
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QCOMPARE(mgr.GetProductCount(), 2);
    QVERIFY(!mgr.IsIrEnable(nullptr));
    // Partners are resolved even when reading ended early; without that step RX1 would be in the
    // table with an empty link set.
    QVERIFY(mgr.GetProductById("RX1")->setLinkPartners.contains(mgr.GetProductById("TX1")));
}

// The part before the first dash must equal a product id exactly, case included; a host name
// without a dash is compared whole. GetProductByHostName accepts only the types "tx" and "rx",
// while GetAnyProductByHostName takes every type, which is why the two id columns differ in some
// rows.
void TestProdTable::hostNameMatch_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("productId");     // GetProductByHostName, "" for none
    QTest::addColumn<int>("type");              // what pType receives; -1 when untouched
    QTest::addColumn<QString>("anyProductId");  // GetAnyProductByHostName

    QTest::newRow("no dash") << "ENC" << "ENC" << int(CQXIDev::E_DT_TX) << "ENC";
    QTest::newRow("unit id") << "ENC-0A1B2C" << "ENC" << int(CQXIDev::E_DT_TX) << "ENC";
    // The first dash counts: "ENC-A-B" is split into "ENC" and "A-B". Splitting at the last one
    // would look for a product "ENC-A" and find none.
    QTest::newRow("two dashes") << "ENC-A-B" << "ENC" << int(CQXIDev::E_DT_TX) << "ENC";
    QTest::newRow("interface suffix") << "ENC-0A1B2C:2" << "ENC" << int(CQXIDev::E_DT_TX) << "ENC";
    QTest::newRow("rx") << "DEC-01" << "DEC" << int(CQXIDev::E_DT_RX) << "DEC";
    QTest::newRow("case differs") << "enc-01" << "" << -1 << "";
    QTest::newRow("prefix only") << "EN-01" << "" << -1 << "";
    // The record's type is "TX", kept as written, and the comparison is with "tx". Only the lookup
    // that ignores types finds it.
    QTest::newRow("upper-case type never matches") << "BIG-01" << "" << -1 << "BIG";
    QTest::newRow("controller type passed over") << "CB520-1" << "" << -1 << "CB520";
    // Three records share the id. The first is a "box" and is passed over, the second is an rx and
    // is taken before the third, a tx, is reached.
    QTest::newRow("duplicate id: first tx/rx wins") << "DUP-9" << "DUP" << int(CQXIDev::E_DT_RX) << "DUP";
    // The table holds a product without an id. An empty name, or a name with nothing before its
    // dash, must not match it.
    QTest::newRow("empty host vs empty id") << "" << "" << -1 << "";
    QTest::newRow("leading dash vs empty id") << "-01" << "" << -1 << "";
}

void TestProdTable::hostNameMatch()
{
    QFETCH(QString, host);
    QFETCH(QString, productId);
    QFETCH(QString, anyProductId);

    CQXIDevMgr mgr;
    // The order of the products matters: the record without an id comes first, where a careless
    // match would hit it, and the three DUP records stand in the order that their row describes.
    const QString xml = ProductTableXml(
        "<product type=\"tx\" name=\"no id\"/>"
        "<product id=\"ENC\" name=\"Encoder\" type=\"tx\"/>"
        "<product id=\"DEC\" name=\"Decoder\" type=\"rx\"/>"
        "<product id=\"BIG\" type=\"TX\"/>"
        "<product id=\"CB520\" type=\"IP Controller\"/>"
        "<product id=\"DUP\" type=\"box\" name=\"first\"/>"
        "<product id=\"DUP\" type=\"rx\" name=\"second\"/>"
        "<product id=\"DUP\" type=\"tx\" name=\"third\"/>");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));

    // E_DT_ALL stands for "untouched": the lookup only ever writes E_DT_TX or E_DT_RX (and -1 is no DevType).
    CQXIDev::DevType type = CQXIDev::E_DT_ALL;
    const T_ProdIdInfo* p = mgr.GetProductByHostName(host, &type);
    QCOMPARE(p ? p->id : QString(), productId);
    QTEST(type == CQXIDev::E_DT_ALL ? -1 : int(type), "type");
    if (p) {
        // The lookup through the table and the record's own match must agree on the type, since
        // either may be used to decide what a unit is.
        QCOMPARE(int(p->MatchHostName(host)), int(type));
        QVERIFY(p->type == "tx" || p->type == "rx");
    }
    const T_ProdIdInfo* any = mgr.GetAnyProductByHostName(host);
    QCOMPARE(any ? any->id : QString(), anyProductId);
    // The product of a unit so named is the same record, or the default one.
    CQXIDev unit(&mgr, CQXIDev::E_DT_TX, QString(), false, CQXIDev::E_CT_TELNET);
    unit.SetHostName(host, false);
    // The unit is made as a TX for every row, also for host names of RX products, so the result
    // can depend on the name only. Records are compared by address.
    QCOMPARE(mgr.GetProduct(&unit), p ? p : mgr.GetProduct(nullptr));
}

// The id before the first dash is replaced by the product's name and the rest, dash and interface
// included, is kept: "ENC-0A1B2C:2" becomes "Encoder-0A1B2C:2". Without a dash nothing is
// replaced, even though hostNameMatch shows that "ENC" alone does find its product.
void TestProdTable::displayHostName_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("display");
    QTest::newRow("product and dash") << "ENC-0A1B2C" << "Encoder-0A1B2C";
    QTest::newRow("interface kept") << "ENC-0A1B2C:2" << "Encoder-0A1B2C:2";
    QTest::newRow("two dashes") << "ENC-A-B" << "Encoder-A-B";
    QTest::newRow("product, no dash") << "ENC" << "ENC";
    QTest::newRow("no product") << "XYZ-01" << "XYZ-01";
    // The table gives this product the name "Box", so the unchanged result shows that only
    // products of type tx or rx lend their name.
    QTest::newRow("controller type is no product") << "CB520-1" << "CB520-1";
    QTest::newRow("empty") << "" << "";
}

void TestProdTable::displayHostName()
{
    QFETCH(QString, host);
    CQXIDevMgr mgr;
    const QString xml = ProductTableXml("<product id=\"ENC\" name=\"Encoder\" type=\"tx\"/>"
                                        "<product id=\"CB520\" name=\"Box\" type=\"IP Controller\"/>");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QTEST(mgr.GetDisplayHostName(host), "display");
}

void TestProdTable::productOfUnit()
{
    CQXIDevMgr mgr;
    QVERIFY(LoadFixtureProductTable(mgr, m_dir.path()));
    // Declared after the manager so that the units it owns are destroyed before it.
    QObject owner;

    // No unit, or a unit without product: the one default record, old_api on unlike a product read from file.
    const T_ProdIdInfo* def = mgr.GetProduct(nullptr);
    // Callers get a record even for null and may dereference the result without a test of their
    // own.
    QVERIFY(def);
    QVERIFY(def->old_api);
    QVERIFY(def->mute_enable && def->tx_edid_reset_enable && def->hisi_enable);
    QVERIFY(!def->osd_enable);
    QCOMPARE(def->id, QString());
    QCOMPARE(def->min_gain, 6);
    // Comparing addresses shows that a unit of no known product shares the one default record and
    // gets no fresh copy. The next line does the same for a controller, whose product is in no tx
    // or rx lookup.
    QCOMPARE(mgr.GetProduct(MakeUnit(&mgr, "T:NONE-1", &owner)), def);
    QCOMPARE(mgr.GetProduct(MakeUnit(&mgr, "T:CB520-1", &owner)), def);

    CQXIDev* pTx = MakeUnit(&mgr, "T:TXB-0A", &owner);
    QCOMPARE(mgr.GetProduct(pTx), mgr.GetProductById("TXB"));
    QVERIFY(mgr.GetProduct(pTx)->old_api);
    // The unit's own type is not compared: an RX named like a TX product gets that product.
    QCOMPARE(mgr.GetProduct(MakeUnit(&mgr, "R:TXA-01", &owner)), mgr.GetProductById("TXA"));

    // The path comes from the product record. A product without the attribute and a unit without a
    // product both give an empty text.
    QCOMPARE(mgr.GetEdidPath(MakeUnit(&mgr, "R:RXC-01", &owner)), QString("/tmp/edid_rxc"));
    QCOMPARE(mgr.GetEdidPath(MakeUnit(&mgr, "R:RXA-01", &owner)), QString());
    QCOMPARE(mgr.GetEdidPath(MakeUnit(&mgr, "R:NONE-1", &owner)), QString());
}

void TestProdTable::capabilities_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("expected");

    // Product F has every feature, product N none; only W (a tx wall partner of F) makes the null
    // forms of the three type-bound queries differ from their unit forms.
    auto row = [](const char* q, const char* unit, bool expected) {
        // The unit text is empty for a null unit and would leave the row name ending in a blank,
        // so "null" is put in its place.
        QTest::addRow("%s %s", q, *unit ? unit : "null") << q << unit << expected;
    };
    // Has to name the same sixteen queries as QueryByName(). Each gets three rows below: a product
    // with everything, one with nothing, and a host name of no product.
    const char* all[] = {"IsVideoWallEnable", "IsOsdEnable", "IsRxMonitorEnable", "IsVideoConfigEnable",
                         "IsAudioEnable", "IsTxEdidResetEnable", "IsHisiEnable", "IsMuteEnable", "IsMapEnable",
                         "IsAudioDelayEnable", "IsVoModeEnable", "IsVwMultiTxEnable", "IsVwAdvanceEnable",
                         "IsIrEnable", "IsRs232Enable", "IsCecEnable"};
    for (const char* q : all) {
        row(q, "R:F-1", true);
        row(q, "R:N-1", false);
        row(q, "R:NOPRODUCT-1", false);
    }
    // Type conditions of the unit form.
    row("IsVideoWallEnable", "T:F-1", false);    // product type rx, unit a TX
    // The product is of type tx, the unit is a TX and the wall set holds F, so all the conditions
    // of the wall query are met from the sending side.
    row("IsVideoWallEnable", "T:W-1", true);
    row("IsOsdEnable", "T:F-1", false);
    row("IsRxMonitorEnable", "T:F-1", false);
    // The same unit fails the three queries above because of its type. The map query looks at the
    // product flag alone.
    row("IsMapEnable", "T:F-1", true);           // no type condition
    // Each text that makes video configuration, and the two that do not.
    for (const char* id : {"V1", "V2", "V3", "V4", "V5", "V6", "V7"})
        row("IsVideoConfigEnable", QByteArray("R:").append(id).append("-1").constData(), true);
    // V8 has MS_VGA_Resolu and edidpath set, which do not count as video configuration.
    row("IsVideoConfigEnable", "R:V8-1", false);
    // Each audio port count.
    row("IsAudioEnable", "R:A1-1", true);
    row("IsAudioEnable", "R:A2-1", true);
    // A3 also has a line-in count of -1, so a negative count beside a real one must not switch
    // audio off.
    row("IsAudioEnable", "R:A3-1", true);
}

void TestProdTable::capabilities()
{
    QFETCH(QString, query);
    QFETCH(QString, unit);
    QFETCH(bool, expected);

    // Lists only what is off by default. OSD, mute, EDID reset and hisi are missing because a
    // product has them without being told.
    const QString everything =
        "rx_monitor=\"y\" vw_multi_tx=\"y\" vw_advance=\"y\" vo_mode=\"y\" map_enable=\"y\" audio_delay=\"y\""
        " ir_enable=\"y\" rs232_enable=\"y\" cec_enable=\"y\" tx_video_input=\"HDMI IN\" vol_mic_count=\"1\"";
    // Turns off the four features that default to on; everything else is off already.
    const QString nothing = "osd_enable=\"n\" mute_enable=\"n\" tx_edid_reset_enable=\"n\" hisi_enable=\"n\"";
    // Every V and A product carries the "nothing" attributes besides the one being tested, so a
    // true answer can come from that one alone. N names a wall partner that does not exist, which
    // leaves its wall set empty.
    const QString xml = ProductTableXml(
        QString("<product id=\"F\" type=\"rx\" video_wall=\"W\" %1/>"
                "<product id=\"N\" type=\"rx\" video_wall=\"NOPE\" %2/>"
                "<product id=\"W\" type=\"tx\" video_wall=\"F\" %2/>").arg(everything, nothing)
        + QString("<product id=\"V1\" type=\"rx\" tx_video_input=\"x\" %1/>"
                  "<product id=\"V2\" type=\"rx\" force_resolution=\"x\" %1/>"
                  "<product id=\"V3\" type=\"rx\" ipd_force_resolution=\"x\" %1/>"
                  "<product id=\"V4\" type=\"rx\" CVBS_Resolution=\"x\" %1/>"
                  "<product id=\"V5\" type=\"rx\" VGA_Resolution=\"x\" %1/>"
                  "<product id=\"V6\" type=\"rx\" DVID_Resolution=\"x\" %1/>"
                  "<product id=\"V7\" type=\"rx\" YPbPr_Resolution=\"x\" %1/>"
                  "<product id=\"V8\" type=\"rx\" MS_VGA_Resolu=\"x\" edidpath=\"/e\" %1/>"
                  "<product id=\"A1\" type=\"rx\" vol_line_in_count=\"1\" %1/>"
                  "<product id=\"A2\" type=\"rx\" vol_line_out_count=\"2\" %1/>"
                  "<product id=\"A3\" type=\"rx\" vol_mic_count=\"3\" vol_line_in_count=\"-1\" %1/>")
              .arg(nothing));

    CQXIDevMgr mgr;
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QObject owner;
    CQXIDev* pDev = MakeUnit(&mgr, unit, &owner);
    const Query q = QueryByName(query);
    // The parentheses are needed because a call binds tighter than the .* operator.
    QCOMPARE((mgr.*q)(pDev), expected);

    // The null form: whether any product has the feature. Only F has them all; W's wall set makes the
    // wall query true for null as well.
    QVERIFY((mgr.*q)(nullptr));

    // And a table where only N exists: nothing anywhere.
    CQXIDevMgr bare;
    QVERIFY(bare.LoadProductConfig(WriteProductTable(m_dir.path(),
        ProductTableXml(QString("<product id=\"N\" type=\"rx\" %1/>").arg(nothing)))));
    // The first manager still answers true for the same query at this point, so the answers come
    // from each manager's own table.
    QVERIFY(!(bare.*q)(nullptr));
}

void TestProdTable::rootFlagGatesUnitAndNullForms()
{
    CQXIDevMgr mgr;
    // The product has all three features and only the root turns them off, with three different
    // words for false. The root flag must win with a unit and without one.
    const QString xml = ProductTableXml(
        "<product id=\"F\" type=\"rx\" ir_enable=\"y\" rs232_enable=\"y\" cec_enable=\"y\"/>",
        "ir_enable=\"false\" rs232_enable=\"no\" cec_enable=\"0\"");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QObject owner;
    CQXIDev* pDev = MakeUnit(&mgr, "R:F-1", &owner);
    QVERIFY(!mgr.IsIrEnable(pDev));
    QVERIFY(!mgr.IsIrEnable(nullptr));
    QVERIFY(!mgr.IsRs232Enable(pDev));
    QVERIFY(!mgr.IsRs232Enable(nullptr));
    QVERIFY(!mgr.IsCecEnable(pDev));
    QVERIFY(!mgr.IsCecEnable(nullptr));
}

void TestProdTable::pairChecks_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("wall");

    // The rows use the fixture table, where RXA lists TXA and TXB as sources, and TXA and RXA also
    // name each other for walls.
    QTest::newRow("listed tx") << "T:TXA-1" << "R:RXA-1" << true << true;
    QTest::newRow("second listed tx") << "T:TXB-1" << "R:RXA-1" << true << false;   // TXB has no wall set
    QTest::newRow("tx not listed") << "T:TXB-1" << "R:RXC-1" << false << false;
    // A wall pair needs both products to name each other. A link is listed on the RX side only,
    // and RXA does not list TXW either, so both answers are no.
    QTest::newRow("wall one-sided") << "T:TXW-1" << "R:RXA-1" << false << false;     // TXW names RXA, not back
    QTest::newRow("same type") << "T:TXA-1" << "T:TXA-2" << false << false;
    QTest::newRow("two rx") << "R:RXA-1" << "R:RXC-1" << false << false;
    QTest::newRow("rx without product") << "T:TXA-1" << "R:NONE-1" << false << false;
    QTest::newRow("tx without product") << "T:NONE-1" << "R:RXA-1" << false << false;
    // The receiving side is not required to be an RX: a controller unit whose name leads to RXA is
    // accepted. Two units of type RX are still refused by the row above them.
    QTest::newRow("controller as receiver") << "T:TXA-1" << "C:RXA-1" << true << true;
    QTest::newRow("null") << "T:TXA-1" << "" << false << false;
}

void TestProdTable::pairChecks()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, link);
    QFETCH(bool, wall);

    CQXIDevMgr mgr;
    // Adds one more product before the closing tag of the shared table. TXW names RXA for its wall
    // while the RXA record stays as it is, which makes the one-sided case.
    const QString xml = FixtureProductTableXml().replace(
        "</qxiprod>", "<product id=\"TXW\" type=\"tx\" video_wall=\"RXA\"/></qxiprod>");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QObject owner;
    CQXIDev* pA = MakeUnit(&mgr, a, &owner);
    CQXIDev* pB = MakeUnit(&mgr, b, &owner);
    QCOMPARE(mgr.IsCompatible(pA, pB), link);
    // Each check is run with the units swapped, because callers may pass them in either order.
    QCOMPARE(mgr.IsCompatible(pB, pA), link);
    QCOMPARE(mgr.IsVideoWallCompatible(pA, pB), wall);
    QCOMPARE(mgr.IsVideoWallCompatible(pB, pA), wall);
    // A unit never goes with itself, whatever its product says.
    QVERIFY(!mgr.IsCompatible(pA, pA));
    QVERIFY(!mgr.IsVideoWallCompatible(pA, pA));
}

void TestProdTable::multiChannel_data()
{
    QTest::addColumn<QStringList>("txs");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<bool>("expected");

    QTest::newRow("both partners") << QStringList{"T:TXA-1", "T:TXB-1"} << "R:RXA-1" << true;
    // An RX unit that carries a TX product's name passes, so this check looks at the products only
    // and leaves the unit types to its caller.
    QTest::newRow("types not tested") << QStringList{"R:TXA-1"} << "R:RXA-1" << true;
    // One source that is no partner fails the whole list; the good one before it does not help.
    QTest::newRow("one not a partner") << QStringList{"T:TXA-1", "T:TXW-1"} << "R:RXA-1" << false;
    QTest::newRow("one without product") << QStringList{"T:TXA-1", "T:NONE-1"} << "R:RXA-1" << false;
    QTest::newRow("rx without rx_monitor") << QStringList{"T:TXA-1"} << "R:RXC-1" << false;
    QTest::newRow("rx without product") << QStringList{"T:TXA-1"} << "R:NONE-1" << false;
    // With no source there is nothing to show, so the answer is no and not the "all of none" that
    // a plain loop would give.
    QTest::newRow("empty list") << QStringList{} << "R:RXA-1" << false;
    QTest::newRow("null rx") << QStringList{"T:TXA-1"} << "" << false;
}

void TestProdTable::multiChannel()
{
    QFETCH(QStringList, txs);
    QFETCH(QString, rx);
    QFETCH(bool, expected);

    CQXIDevMgr mgr;
    // TXW is here a product that RXA does not list. RXM may show several sources but names none,
    // which the last check of the test uses.
    const QString xml = FixtureProductTableXml().replace(
        "</qxiprod>", "<product id=\"TXW\" type=\"tx\"/><product id=\"RXM\" type=\"rx\" rx_monitor=\"y\"/>"
                      "</qxiprod>");
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml)));
    QObject owner;
    QList<CQXIDev*> list;
    for (const QString& t : txs)
        list.append(MakeUnit(&mgr, t, &owner));
    // The receiver's product must have rx_monitor, and every unit in the list must have a product
    // in the receiver's link set.
    QCOMPARE(mgr.IsMultiChannelCompatible(list, MakeUnit(&mgr, rx, &owner)), expected);
    // An rx_monitor RX with an empty link set takes nothing.
    QVERIFY(!mgr.IsMultiChannelCompatible({MakeUnit(&mgr, "T:TXA-1", &owner)}, MakeUnit(&mgr, "R:RXM-1", &owner)));
}

void TestProdTable::shippedTable()
{
    // The table beside the program is what a fresh install starts with.
    CQXIDevMgr mgr;
    // Without a path the manager looks for the installed table itself, so this test needs that
    // file where the program expects it.
    QVERIFY(mgr.LoadProductConfig());
    QVERIFY(mgr.IsIrEnable(nullptr) && mgr.IsRs232Enable(nullptr) && mgr.IsCecEnable(nullptr));
    QVERIFY(mgr.IsLogEnable(nullptr) && mgr.IsBackupEnable(nullptr));
    bool tx = false, rx = false, oldApi = false, dual = false, hidden = true;
    for (int i = 0; i < mgr.GetProductCount(); ++i) {
        const T_ProdIdInfo* p = mgr.GetProductAt(i);
        // The flags gather over the whole table: at least one product of each kind is enough, and
        // |= keeps a hit found earlier.
        tx |= p->type == "tx";
        rx |= p->type == "rx";
        oldApi |= p->old_api;
        dual |= p->tx_if_count == 2;
        // Other types, such as the controller, are free to have another prefix or none.
        if (p->type == "tx" || p->type == "rx")
            QCOMPARE(p->param_prefix, QString("zq"));
    }
    // A product with show="no" is not kept, so the lookup by id gives null for it.
    hidden = !mgr.GetProductById("ZQD90");
    QVERIFY(tx && rx && oldApi && dual && hidden);
    // The controller has to be in the table, yet only the lookup that ignores types may return it.
    QVERIFY(mgr.GetAnyProductByHostName("CB520-0001"));
    QVERIFY(!mgr.GetProductByHostName("CB520-0001"));
}

// Supplies main() with a QCoreApplication and no GUI. The include below is needed because a class
// with Q_OBJECT is defined in a source file, so its generated code must be compiled along with it.
QTEST_GUILESS_MAIN(TestProdTable)
#include "tst_qxidevmgr_products.moc"
