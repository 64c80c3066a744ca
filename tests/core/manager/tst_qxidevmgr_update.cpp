// Discovery through the manager: user searches and the silent online check against fake units (discovery
// responder plus telnet shell at the same address), the update with its identity check, HDCP, progress and log.
#include <climits>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/comm/basecomm.h"
#include "core/files/viewfiles.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/discoveryresponder.h"
#include "support/fakeunit.h"
#include "support/netblackhole.h"
#include "support/netnschange.h"
#include "support/prodtablefixture.h"
#include "support/nothingfollows.h"

// QSignalSpy stores signal arguments as QVariant, and the tests take units back out with
// value<CQXIDev*>(). That needs the pointer type declared here and registered in initTestCase()
// before a spy records one.
Q_DECLARE_METATYPE(CQXIDev*)

namespace {

// The part before the dash selects the product row of ProductsXml(), the part after it is the
// unit's id. One reply from kTxHost stands for two units, kTxHost plus ":1" and ":2", because ENC
// has tx_if_count 2; kRxHost gives a single unit under the bare name.
const char* const kTxHost = "ENC-0A1B2C";
const char* const kRxHost = "DEC-5D6E7F";
const char* const kCbHost = "CB520-01";

// A unit on the bed: it answers discovery from its address and runs its shell at that address, port 24.
struct Site
{
    // Builds both fakes but opens nothing. Until Start() runs there is no shell listening, and
    // until AddUnit() is called on the responder there is no unit to report, so a test can start a
    // site early and let its units appear later.
    explicit Site(const QString& address, const QString& iface)
        : addr(address), ifname(iface), shell(new FakeUnit), responder(new CDiscoveryResponder(QHostAddress(address)))
    {
    }
    // The shell is opened first and the responder only if that worked, so a unit can't be
    // discovered at an address where its shell failed to listen. The result has to be checked, as
    // every caller does with QVERIFY.
    bool Start() { return shell->listen(QHostAddress(addr)) && responder->Listen({ifname}); }
    // Counts the shell lines that contain the identity query. The shell's command record runs on
    // across searches, so a test that wants the checks of one step must compare with a count taken
    // before that step.
    int IdentityChecks() const
    {
        int n = 0;
        for (const QByteArray& c : shell->commands())
            n += c.contains("param_GetID") ? 1 : 0;
        return n;
    }
    // Counts whole lines, unlike the substring match in IdentityChecks(): a line with an extra
    // argument or another channel number isn't counted.
    int CommandCount(const QByteArray& line) const { return shell->commands().count(line); }

    QString addr;
    QString ifname;
    std::unique_ptr<FakeUnit> shell;
    std::unique_ptr<CDiscoveryResponder> responder;
};

// The product table that decides how replies are read. tx_if_count sets how many units one reply
// makes (ENC 2, QUAD 4), while DEC has none and makes one. Leaving the controller row out lets
// controllerReply() test the fallback names for a CB520 that has no product entry.
QString ProductsXml(bool withController = true)
{
    return ProductTableXml(
        QStringLiteral("<product id=\"ENC\" name=\"Encoder\" type=\"tx\" param_prefix=\"zq\" tx_if_count=\"2\""
                       " video_wall=\"DEC\" hisi_enable=\"no\"/>\n"
                       "<product id=\"QUAD\" name=\"Quad\" type=\"tx\" param_prefix=\"zq\" tx_if_count=\"4\""
                       " hisi_enable=\"no\"/>\n"
                       "<product id=\"DEC\" name=\"Decoder\" type=\"rx\" param_prefix=\"zq\" tx=\"ENC|QUAD\""
                       " video_wall=\"ENC\" hisi_enable=\"no\"/>\n")
        + (withController ? QStringLiteral("<product id=\"CB520\" name=\"Box\" type=\"Controller\"/>\n") : QString()));
}

// Removes the leading date and time with its " - " separator, 22 characters in all, so log lines
// can be compared exactly. The pattern is anchored at the start, so a line without a stamp comes
// back unchanged.
QString StripStamp(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - "));
    return QString(line).remove(re);
}

// The manager's own operator lines (the units' connection and traffic lines left out).
QStringList ManagerLines(const QSignalSpy& log)
{
    // This is an allow list anchored at both ends: a line that fits none of the alternatives is
    // dropped silently. When the manager gains or rewords an operator line, the pattern must
    // follow, or tests that expect no further lines will pass without seeing it. The spelling in
    // the pattern is the one the manager logs.
    static const QRegularExpression own(QStringLiteral(
        "^(Search start\\.\\.\\.|\\[\\d\\]Start multicast on .*|\\[.*\\] found device: .*|Unkown Device type.*"
        "|Device\\('.*'\\) (is verified|fails to be verified|is updated|fails to be updated)\\."
        "|All devices are updated\\.|The search is complete\\.|Warning: .*)$"));
    QStringList lines;
    for (const QList<QVariant>& args : log) {
        const QString line = StripStamp(args.at(0).toString());
        if (own.match(line).hasMatch())
            lines << line;
    }
    return lines;
}

// Flattens each progress signal into a pair of kind and percentage, in the order of emission, so
// that a whole run can be compared with one list literal.
QList<QPair<int, int>> Progress(const QSignalSpy& spy)
{
    QList<QPair<int, int>> out;
    for (const QList<QVariant>& args : spy)
        out << qMakePair(int(args.at(0).value<E_ProgressNotify>()), args.at(1).toInt());
    return out;
}

} // namespace

class TestQxiDevUpdate : public QObject
{
    Q_OBJECT

private:
    // A manager that runs no online check of its own unless a test asks for it.
    std::unique_ptr<CQXIDevMgr> NewManager(int passMs = 100, bool withController = true)
    {
        auto mgr = std::make_unique<CQXIDevMgr>();
        // One hour for both the first and the repeated check, far longer than a test lasts. It
        // must be set straight after construction, since a new manager would otherwise start its
        // first silent run after about a second and mix it into the test.
        mgr->SetOnlineCheckIntervals(3600000, 3600000);
        // A search makes three passes, so the default of 100 ms brings the discovery part down
        // from about three seconds to about 300 ms.
        mgr->m_searcher.SetPassInterval(passMs);
        // The table is written to the shared temporary directory again for every manager, with or
        // without the controller row. A table that doesn't load gives a null manager, which the
        // callers catch with QVERIFY before using it.
        if (!mgr->LoadProductConfig(WriteProductTable(m_dir.path(), ProductsXml(withController))))
            return nullptr;
        return mgr;
    }
    // A unit listed as the project reader would list it.
    static CQXIDev* ListUnit(CQXIDevMgr& mgr, CQXIDev::DevType type, const QString& host, const QString& ip)
    {
        // Puts a unit in the list without any reply or update, so it starts out offline, without a
        // group and with no identity check behind it. The "zq" prefix matches the product table,
        // which is why the shells see commands such as "zqparam".
        auto* pDev = new CQXIDev(&mgr, type, "zq", false, CQXIDev::E_CT_TELNET);
        pDev->SetHostName(host, true);
        pDev->SetIpAddr(ip);
        mgr.m_listDev.append(pDev);
        // Appending to m_listDev bypasses the manager's own path into the list, so the signal
        // connections have to be made by hand; without them the unit's results wouldn't reach the
        // manager.
        mgr.ConnectDevSignals(pDev);
        return pDev;
    }
    static bool RunSearch(CQXIDevMgr& mgr, int timeoutMs = 15000)
    {
        // The spy exists before the search starts so that it can't miss the stop. A refused search
        // returns false at once through the short circuit instead of waiting out the timeout.
        QSignalSpy stop(&mgr, &CQXIDevMgr::OnSearchStop);
        return mgr.SearchDevices(true) && stop.wait(timeoutMs);
    }
    static QStringList ListedHosts(const CQXIDevMgr& mgr)
    {
        QStringList hosts;
        for (int i = 0; i < mgr.GetDevCount(); ++i)
            hosts << mgr.GetDevAt(i)->GetHostName();
        // TX and RX units enter the list as their updates complete, so the list order depends on
        // network timing. Sorting makes the result comparable with a fixed list.
        hosts.sort();
        return hosts;
    }
    static CQXIDev* Listed(CQXIDevMgr& mgr, const QString& host) { return mgr.GetDevByHostName(host); }

    // Shared by all tests of the run: it holds the product table and, for hdcpPushedOnce(), the
    // hdcp.xml file.
    QTemporaryDir m_dir;
    // The bed is described by the environment. m_addr and m_addr2 are used on m_if and m_addr3 on
    // m_if2, so the tests that use all three also show that probes go out on both interfaces.
    QString m_if, m_if2, m_addr, m_addr2, m_addr3;

private slots:
    void initTestCase();
    void cleanup();

    void userSearchCreatesUpdatesAndVerifies();
    void searchFindingNothing();
    void replyHandling_data();
    void replyHandling();
    void controllerReply_data();
    void controllerReply();
    void readBackErrorStillListsUnit();
    void listedUnitBackInUserSearch();
    void failedIdentityCheckRemovesUnit_data();
    void failedIdentityCheckRemovesUnit();
    void controllerThatNeverConnectsEndsTheUpdate();
    void onlineCheckTurnsUnitsOfflineAndOnline();
    void onlineCheckRealIntervals();
    void hdcpPushedOnce_data();
    void hdcpPushedOnce();
    void readParamFillsRecord_data();
    void readParamFillsRecord();
};

void TestQxiDevUpdate::initTestCase()
{
    // The tests add addresses to the network and answer broadcasts, which must stay inside the
    // test namespace. A failure in initTestCase() makes Qt Test skip all the test functions, so
    // nothing touches the host's own network.
    QVERIFY(CNetnsChange::InsideTestNamespace());
    QVERIFY(m_dir.isValid());
    // The types must be registered before the first QSignalSpy is built on a signal that carries
    // them; otherwise the spy can't store those arguments and the value<>() calls return defaults.
    CQXIDev::RegisterMetaTypes();
    qRegisterMetaType<E_CommResult>();
    qRegisterMetaType<E_ControlObject>();
    qRegisterMetaType<E_DeviceNotify>();
    qRegisterMetaType<E_ProgressNotify>();
    qRegisterMetaType<CQXIDev*>();
    m_if = qEnvironmentVariable("QXI_TEST_IF");
    m_if2 = qEnvironmentVariable("QXI_TEST_IF2");
    m_addr = qEnvironmentVariable("QXI_TEST_ADDR");
    m_addr2 = qEnvironmentVariable("QXI_TEST_ADDR2");
    m_addr3 = qEnvironmentVariable("QXI_TEST_ADDR3");
}

void TestQxiDevUpdate::cleanup()
{
    // Units are released with deleteLater(), and a test may return without entering an event loop
    // again. Delivering the pending deletions after every test and data row keeps objects of one
    // row from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One TX with two interfaces, an RX, a controller, a controller the operator deleted and a unit of no known
// product, with the real one-second probe passes.
void TestQxiDevUpdate::userSearchCreatesUpdatesAndVerifies()
{
    // The controller sits on the second interface, the TX and RX on the first. The unknown XYZ-1
    // shares the TX's address and the deleted controller shares the live one's, so the tests below
    // can't tell units apart by address alone.
    Site tx(m_addr, m_if), rx(m_addr2, m_if), cb(m_addr3, m_if2);
    QVERIFY(tx.Start() && rx.Start() && cb.Start());
    tx.responder->AddUnit(kTxHost, "online");
    tx.responder->AddUnit("XYZ-1", "online");
    rx.responder->AddUnit(kRxHost, "busy");
    cb.responder->AddUnit(kCbHost, "online");
    cb.responder->AddUnit("CB520-02", "online");
    rx.shell->setParam("s_row", "3");
    rx.shell->setParam("s_col", "2");
    // Shell values are percent-encoded: "Hall%20A" must show up as "Hall A" in the layout record,
    // and "Rack%20box" as the alias "Rack box".
    rx.shell->setParam("s_vw_name", "Hall%20A");
    cb.shell->setParam("name", "Rack%20box");
    tx.shell->setParam("en_video_wall", "y");
    tx.shell->setParam("s_vw_col_count", "4");

    auto mgr = NewManager(1000);
    QVERIFY(mgr);
    {
        // The unit handed to AddIgnoredDev() is destroyed at the end of this block, before the
        // search starts. The manager therefore has to remember what it needs to recognise the
        // host, not the pointer.
        CQXIDev deleted(mgr.get(), CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
        deleted.SetHostName("CB520-02", true);
        mgr->AddIgnoredDev(&deleted);
    }

    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy progress(mgr.get(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy notify(mgr.get(), &CQXIDevMgr::OnDeviceNotify);
    QSignalSpy started(mgr.get(), &CQXIDevMgr::OnSearchStart);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);
    QSignalSpy foundCb(mgr.get(), &CQXIDevMgr::signalFoundCB520);
    QString cbAliasWhenFound;
    // The alias is copied inside the signal because it doesn't last: the controller is first named
    // "Box-01" after its product, and the read-back later replaces that with "Rack box". A look
    // after the search would see just the second name.
    connect(mgr.get(), &CQXIDevMgr::signalFoundCB520, this, [&](CQXIDev* pDev) { cbAliasWhenFound = pDev->m_strName; });

    // What each unit reported about its layout, as it stands when the unit enters the list.
    QMap<QString, T_DevSceneInfo> records;
    QList<bool> searchDuringUpdate;
    connect(mgr.get(), &CQXIDevMgr::OnDeviceNotify, this, [&](CQXIDev* pDev, E_DeviceNotify e) {
        if (e != E_DN_UPDATE)
            return;
        // The record has to be copied here, as the found-units table is emptied before the search
        // reports its end.
        records.insert(pDev->GetHostName(), mgr->m_mapFoundDev.value(pDev));
        const int before = mgr->m_mapFoundDev.size();
        // Starts a search from inside the update, which must be refused without changing the state
        // or the table. Every notification adds three values: false for the refusal, true for
        // state 2, true for the unchanged size. Three units send E_DN_UPDATE, which gives the nine
        // values compared below.
        searchDuringUpdate << mgr->SearchDevices(false) << (mgr->GetSearchState() == 2)
                           << (mgr->m_mapFoundDev.size() == before);
    });

    QElapsedTimer clock;
    qint64 searchMs = -1;
    int stateAfterSearch = -1;
    // The end of discovery isn't the end of the search: when the searcher stops, the manager goes
    // on to update what was found. Time and state are taken here, between the two phases, because
    // OnSearchStop comes only after the updates.
    connect(&mgr->m_searcher, &QDeviceSearcher::OnStop, this, [&]() {
        searchMs = clock.elapsed();
        stateAfterSearch = mgr->GetSearchState();
    });
    clock.start();
    QVERIFY(mgr->SearchDevices(true));
    // GetSearchState() gives 1 while probes are out, 2 while units are updated and 0 when idle. A
    // further search is refused in both busy states, and the refused one here must not announce a
    // start.
    QCOMPARE(mgr->GetSearchState(), 1);
    QVERIFY(!mgr->SearchDevices(false));
    QCOMPARE(started.count(), 1);
    QVERIFY(stopped.wait(15000));
    // Three passes a second apart, the last one given a second for its replies.
    QVERIFY2(searchMs >= 2950 && searchMs < 4000, qPrintable(QString::number(searchMs)));
    QCOMPARE(stateAfterSearch, 2);

    QCOMPARE(stopped.count(), 1);
    // Four units: two TX interfaces, the RX and one controller. The unknown product and the
    // deleted controller both answered but aren't counted.
    QCOMPARE(stopped.at(0).at(0).toInt(), 4);
    QCOMPARE(stopped.at(0).at(1).toBool(), true);
    QCOMPARE(mgr->GetSearchState(), 0);
    QVERIFY(mgr->m_mapFoundDev.isEmpty());
    QCOMPARE(searchDuringUpdate, QList<bool>({false, true, true, false, true, true, false, true, true}));

    QCOMPARE(ListedHosts(*mgr),
             QStringList({"CB520-01", "DEC-5D6E7F", "ENC-0A1B2C:1", "ENC-0A1B2C:2"}));
    CQXIDev* pTx1 = Listed(*mgr, "ENC-0A1B2C:1");
    CQXIDev* pTx2 = Listed(*mgr, "ENC-0A1B2C:2");
    CQXIDev* pRx = Listed(*mgr, kRxHost);
    CQXIDev* pCb = Listed(*mgr, kCbHost);
    QCOMPARE(pTx1->GetDevType(), CQXIDev::E_DT_TX);
    // For this six-character id the interface suffix is part of the id as well as of the host
    // name, and the host index taken from it counts from 1.
    QCOMPARE(pTx1->GetHostNameId(), QString("0A1B2C:1"));
    QCOMPARE(pTx2->GetHostNameId(), QString("0A1B2C:2"));
    QCOMPARE(pTx1->GetHostIndex(), 1);
    QCOMPARE(pTx2->GetHostIndex(), 2);
    QCOMPARE(pTx1->GetIpAddr(), m_addr);
    QCOMPARE(pTx2->GetIpAddr(), m_addr);
    // A newly found TX is put in the ungrouped group, while a new RX keeps an empty one; the
    // difference is intended and is checked again in replyHandling().
    QCOMPARE(pTx1->GetGroup(), QString(STR_UNGROUPED));
    QCOMPARE(pRx->GetDevType(), CQXIDev::E_DT_RX);
    QCOMPARE(pRx->GetGroup(), QString());
    QCOMPARE(pRx->m_strStatus, QString("busy"));
    QCOMPARE(pCb->GetDevType(), CQXIDev::E_DT_CB520);
    QCOMPARE(cbAliasWhenFound, QString("Box-01"));
    QCOMPARE(pCb->m_strName, QString("Rack box"));   // then read back from the controller
    QCOMPARE(pCb->GetTypeName(), QString("Controller"));
    QCOMPARE(pCb->GetIpAddr(), m_addr3);
    for (CQXIDev* pDev : {pTx1, pTx2, pRx, pCb}) {
        QVERIFY2(pDev->IsOnline(), qPrintable(pDev->GetHostName()));
        QVERIFY2(pDev->m_bVerified, qPrintable(pDev->GetHostName()));
    }
    QCOMPARE(foundCb.count(), 1);
    QCOMPARE(foundCb.at(0).at(0).value<CQXIDev*>(), pCb);

    // New TX and RX units enter the list as their update completes; the controller was listed at once and
    // reported online at the end of the run.
    QSet<CQXIDev*> updated;
    QList<CQXIDev*> status;
    for (const QList<QVariant>& args : notify) {
        if (args.at(1).value<E_DeviceNotify>() == E_DN_UPDATE)
            updated << args.at(0).value<CQXIDev*>();
        else if (args.at(1).value<E_DeviceNotify>() == E_DN_STATUS)
            status << args.at(0).value<CQXIDev*>();
    }
    // Updates finish in any order, so the units are compared as a set. A set would hide a repeated
    // notification, which is why the total of four, three updates and one status change, is
    // checked as well.
    QCOMPARE(updated, QSet<CQXIDev*>({pTx1, pTx2, pRx}));
    QCOMPARE(status, QList<CQXIDev*>{pCb});
    QCOMPARE(notify.count(), 4);

    // Both interfaces read the same shell back on their own channel; each unit was checked exactly once.
    QVERIFY(tx.shell->commands().contains("zqparam g 1 scene"));
    QVERIFY(tx.shell->commands().contains("zqparam g 2 scene"));
    // Both interfaces are separate units with their own session to the one shell, so that shell
    // sees two identity checks where the RX and the controller see one.
    QCOMPARE(tx.IdentityChecks(), 2);
    QCOMPARE(rx.IdentityChecks(), 1);
    QCOMPARE(cb.IdentityChecks(), 1);
    QCOMPARE(cb.shell->connectionCount(), 1);   // the deleted controller at the same address is not contacted

    QCOMPARE(records.value(kRxHost).nRow, quint8(3));
    QCOMPARE(records.value(kRxHost).nCol, quint8(2));
    QCOMPARE(records.value(kRxHost).strVWName, QString("Hall A"));
    // One shell answers for both interfaces, so a parameter set once must turn up in the record of
    // either; the two checks deliberately look at different interfaces.
    QVERIFY(records.value("ENC-0A1B2C:2").bVideoWallEnabled);
    QCOMPARE(records.value("ENC-0A1B2C:1").nVWColCount, 4);

    // Discovery takes the first half of the bar and the updates the second, with fractions cut
    // off. Three passes give 50/3 = 16, 33 and 50; four units then add 12.5 each, giving 62, 75,
    // 87 and 100. The finished notice follows separately.
    QCOMPARE(Progress(progress),
             (QList<QPair<int, int>>{{E_PN_SEARCH, 0}, {E_PN_SEARCH, 16}, {E_PN_SEARCH, 33}, {E_PN_SEARCH, 50},
                                     {E_PN_SEARCH, 62}, {E_PN_SEARCH, 75}, {E_PN_SEARCH, 87}, {E_PN_SEARCH, 100},
                                     {E_PN_FINISHED, 100}}));

    const QStringList lines = ManagerLines(log);
    QCOMPARE(lines.value(0), QString("Search start..."));
    QVERIFY2(lines.value(1).startsWith("[1]Start multicast on ") && lines.value(1).contains(m_addr),
             qPrintable(lines.value(1)));
    QCOMPARE(lines.filter(QRegularExpression("^\\[2\\]Start multicast on ")).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression("^\\[3\\]Start multicast on ")).size(), 1);
    const QStringList foundLines = lines.filter(" found device: ");
    // Found lines are logged before the reply is judged, so the unknown product and the deleted
    // controller appear too. Encoder and decoder show the product name in place of the id prefix,
    // controllers keep their host name. The size check after the set makes sure that three probe
    // passes don't log a unit more than once.
    const QSet<QString> found(foundLines.begin(), foundLines.end());
    QCOMPARE(found, QSet<QString>({"[] found device: Hostname=Encoder-0A1B2C, IP=" + m_addr + ", Status=online",
                                   "[] found device: Hostname=XYZ-1, IP=" + m_addr + ", Status=online",
                                   "[] found device: Hostname=Decoder-5D6E7F, IP=" + m_addr2 + ", Status=busy",
                                   "[] found device: Hostname=CB520-01, IP=" + m_addr3 + ", Status=online",
                                   "[] found device: Hostname=CB520-02, IP=" + m_addr3 + ", Status=online"}));
    QCOMPARE(foundLines.size(), 5);
    QCOMPARE(lines.filter("Unkown Device type").value(0),
             QString("Unkown Device type, device host name is 'XYZ-1'."));
    const QStringList verified = lines.filter(QRegularExpression("is verified\\.$"));
    // The controller has no "is verified" line although its shell saw an identity check; it shows
    // up just among the updated units, under the alias read back from it.
    QCOMPARE(QSet<QString>(verified.begin(), verified.end()),
             QSet<QString>({"Device('Encoder-0A1B2C:1') is verified.", "Device('Encoder-0A1B2C:2') is verified.",
                            "Device('Decoder-5D6E7F') is verified."}));
    const QStringList done = lines.filter(QRegularExpression("is updated\\.$"));
    QCOMPARE(QSet<QString>(done.begin(), done.end()),
             QSet<QString>({"Device('Encoder-0A1B2C:1') is updated.", "Device('Encoder-0A1B2C:2') is updated.",
                            "Device('Decoder-5D6E7F') is updated.", "Device('Rack box') is updated."}));
    // Three verified and four updated lines. The sets above would swallow duplicates, this sum
    // doesn't.
    QCOMPARE(verified.size() + done.size(), 7);
    QVERIFY(lines.filter("fails").isEmpty());
    QVERIFY(lines.filter("Warning").isEmpty());
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({"All devices are updated.", "The search is complete."}));

    // A second search finds the same units again: nothing new is made, every unit is updated again.
    notify.clear();
    stopped.clear();
    QVERIFY(RunSearch(*mgr));
    QCOMPARE(stopped.at(0).at(0).toInt(), 4);
    QCOMPARE(mgr->GetDevCount(), 4);
    // The units are already listed and online, so neither an update nor a status notification is
    // due. That they were really contacted again shows in the RX's second identity check.
    QCOMPARE(notify.count(), 0);
    QCOMPARE(Listed(*mgr, "ENC-0A1B2C:1"), pTx1);
    QCOMPARE(rx.IdentityChecks(), 2);
}

void TestQxiDevUpdate::searchFindingNothing()
{
    auto mgr = NewManager();
    QVERIFY(mgr);
    // The layout name is there to be wiped: a user search clears what units reported earlier, even
    // for a unit that then doesn't answer.
    ListUnit(*mgr, CQXIDev::E_DT_RX, kRxHost, m_addr2)->m_strSceneName = "W-L1";
    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy progress(mgr.get(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);
    QSignalSpy notify(mgr.get(), &CQXIDevMgr::OnDeviceNotify);

    // Watches the searcher itself, below the manager. Two runs are started in this test but one
    // stop is expected, which shows that the interrupted silent run ends without a signal that
    // could be taken for the end of the user search.
    QSignalSpy runs(&mgr->m_searcher, &QDeviceSearcher::OnStop);

    // A silent run in progress gives way to the user search without reporting its own end.
    mgr->slotOnCheckOnLine();
    QVERIFY(mgr->m_bSilentSearch);
    // A silent run doesn't block the operator, unlike a user search in progress. The silent flag
    // must be cleared at once, since the same reply handling would otherwise go on suppressing log
    // lines and new units.
    QVERIFY(mgr->SearchDevices(false));
    QVERIFY(!mgr->m_bSilentSearch);
    QCOMPARE(mgr->GetDevAt(0)->m_strSceneName, QString());   // reported layout names are forgotten
    QVERIFY(stopped.wait(5000));
    QCOMPARE(runs.count(), 1);
    QCOMPARE(stopped.at(0), (QList<QVariant>{0, false}));
    QCOMPARE(mgr->GetSearchState(), 0);
    // A search without a single answer still has to end with a finished notice at 100 and a stop
    // signal, or whoever waits for them would hang.
    QCOMPARE(Progress(progress).last(), qMakePair(int(E_PN_FINISHED), 100));
    QCOMPARE(ManagerLines(log).last(), QString("The search is complete."));
    QCOMPARE(notify.count(), 0);   // the listed unit was offline and stays so
    QVERIFY(!mgr->GetDevAt(0)->IsOnline());
}

// One reply, handled against the units already listed. Units are given as "host@ip"; the result lists every
// unit the reply entered in the found-units table as "host|id|ip|status|group|listed or new".
void TestQxiDevUpdate::replyHandling_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QStringList>("found");

    // The addresses only have to differ: replies are passed straight to the slot, so no responder
    // or shell stands behind them.
    const QString a = "198.18.0.1", b = "198.18.0.2";
    QTest::newRow("new TX with four interfaces")
        << QStringList() << false << "QUAD-0A1B2C" << a
        << QStringList({"QUAD-0A1B2C:1|0A1B2C:1|" + a + "|on|ungrouped|new",
                        "QUAD-0A1B2C:2|0A1B2C:2|" + a + "|on|ungrouped|new",
                        "QUAD-0A1B2C:3|0A1B2C:3|" + a + "|on|ungrouped|new",
                        "QUAD-0A1B2C:4|0A1B2C:4|" + a + "|on|ungrouped|new"});
    // Compare with the row above: a 6-character id takes the suffix and becomes "0A1B2C:1", while
    // a 12-character id stays bare and is the same for all four units. The interfaces then differ
    // by host name alone, so the id must not be used as a unique key.
    QTest::newRow("12-character id shared by every interface")
        << QStringList() << false << "QUAD-0123456789AB" << a
        << QStringList({"QUAD-0123456789AB:1|0123456789AB|" + a + "|on|ungrouped|new",
                        "QUAD-0123456789AB:2|0123456789AB|" + a + "|on|ungrouped|new",
                        "QUAD-0123456789AB:3|0123456789AB|" + a + "|on|ungrouped|new",
                        "QUAD-0123456789AB:4|0123456789AB|" + a + "|on|ungrouped|new"});
    QTest::newRow("new RX keeps an empty group")
        << QStringList() << false << kRxHost << b << QStringList({QString(kRxHost) + "|5D6E7F|" + b + "|on||new"});
    // A TX reply is matched interface by interface. Here ":2" is listed and is found by name, ":1"
    // is missing and is made new. The listed unit keeps its empty group, because the ungrouped
    // default is for new units.
    QTest::newRow("deleted first interface comes back, its sibling keeps its name")
        << QStringList({"ENC-0A1B2C:2@" + a}) << false << kTxHost << a
        << QStringList({"ENC-0A1B2C:1|0A1B2C:1|" + a + "|on|ungrouped|new",
                        "ENC-0A1B2C:2|0A1B2C:2|" + a + "|on||listed"});
    QTest::newRow("deleted second interface comes back")
        << QStringList({"ENC-0A1B2C:1@" + a}) << false << kTxHost << a
        << QStringList({"ENC-0A1B2C:1|0A1B2C:1|" + a + "|on||listed",
                        "ENC-0A1B2C:2|0A1B2C:2|" + a + "|on|ungrouped|new"});
    // The missing ":1" must neither be created nor stop the search for ":2". Giving up at the
    // first unknown interface would let a working unit go offline.
    QTest::newRow("silent run after deleting an interface still finds its sibling")
        << QStringList({"ENC-0A1B2C:2@" + a}) << true << kTxHost << a
        << QStringList({"ENC-0A1B2C:2|0A1B2C:2|" + a + "|on||listed"});
    // No unit has the new name, so the lookup falls back to the address and renames the unit it
    // finds, id included. The object stays the same, and with it whatever the rest of the program
    // has attached to it.
    QTest::newRow("renamed RX found by its address")
        << QStringList({"DEC-111111@" + b}) << false << "DEC-222222" << b
        << QStringList({"DEC-222222|222222|" + b + "|on||listed"});
    // The address fallback works per interface too: the listed ":1" takes the new name, and ":2",
    // which had no counterpart, is created.
    QTest::newRow("renamed TX found by its address while no interface has the new name")
        << QStringList({"ENC-111111:1@" + a}) << false << "ENC-222222" << a
        << QStringList({"ENC-222222:1|222222:1|" + a + "|on||listed",
                        "ENC-222222:2|222222:2|" + a + "|on|ungrouped|new"});
    // An address match alone isn't enough, the kind of device has to fit as well. Otherwise a
    // replaced unit would turn an RX object into a TX. The listed RX is left out of the result, so
    // it isn't treated as having answered.
    QTest::newRow("an RX at the address of a new TX is another device")
        << QStringList({"DEC-111111@" + a}) << false << kTxHost << a
        << QStringList({"ENC-0A1B2C:1|0A1B2C:1|" + a + "|on|ungrouped|new",
                        "ENC-0A1B2C:2|0A1B2C:2|" + a + "|on|ungrouped|new"});
    QTest::newRow("a TX of another product at the address of an RX, silent run")
        << QStringList({"QUAD-111111:1@" + b}) << true << kRxHost << b << QStringList();
    // The name is matched before the address, so the unit is recognised and its stored address
    // moves from the first to the second.
    QTest::newRow("known unit at a new address")
        << QStringList({QString(kRxHost) + "@" + a}) << true << kRxHost << b
        << QStringList({QString(kRxHost) + "|5D6E7F|" + b + "|on||listed"});
    QTest::newRow("silent run makes no TX or RX")
        << QStringList() << true << kTxHost << a << QStringList();
    // Nothing is created for a product that isn't in the table, and replyHandling() expects the
    // log to name the host.
    QTest::newRow("unknown product")
        << QStringList() << false << "XYZ-1" << a << QStringList();
    // Without a "-" the interface names ("ENC:1") name no product: the listed TX keeps its name.
    QTest::newRow("reply without a dash at a listed TX's address")
        << QStringList({"ENC-0A1B2C:1@" + a, "ENC-0A1B2C:2@" + a}) << false << "ENC" << a << QStringList();
    QTest::newRow("reply without a dash at a listed TX's address, silent run")
        << QStringList({"ENC-0A1B2C:1@" + a}) << true << "ENC" << a << QStringList();
    QTest::newRow("reply without a dash, nothing listed")
        << QStringList() << false << "QUAD" << a << QStringList();
    // A one-interface product is named by its id alone.
    QTest::newRow("renamed RX without a dash")
        << QStringList({"DEC-111111@" + b}) << false << "DEC" << b << QStringList({"DEC|111111|" + b + "|on||listed"});
}

void TestQxiDevUpdate::replyHandling()
{
    QFETCH(QStringList, listed);
    QFETCH(bool, silent);
    QFETCH(QString, host);
    QFETCH(QString, ip);
    QFETCH(QStringList, found);

    auto mgr = NewManager();
    QVERIFY(mgr);
    for (const QString& unit : listed) {
        const QString h = unit.section('@', 0, 0);
        // The type comes from the name's prefix: DEC gives an RX, everything else here (ENC, QUAD)
        // a TX. The section() calls split "host@ip" at the sign.
        ListUnit(*mgr, h.startsWith("DEC") ? CQXIDev::E_DT_RX : CQXIDev::E_DT_TX, h, unit.section('@', 1));
    }
    // Copies of the list and of the names taken before the reply. Comparing pointers later shows
    // whether a unit in the result is an old object or a new one, which the name alone can't tell
    // after a rename.
    const QList<CQXIDev*> before = mgr->m_listDev;
    QStringList namesBefore;
    for (CQXIDev* pDev : before)
        namesBefore << pDev->GetHostName();
    // No search is running, so the flag that makes the slot behave as in an online check is set by
    // hand.
    mgr->m_bSilentSearch = silent;
    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);

    // The searcher hands over zero-padded fields.
    mgr->slotOnFoundDevice(QString(), ip.toLatin1() + QByteArray(4, '\0'), host.toLatin1() + QByteArray(8, '\0'),
                           QByteArray("on\0\0", 4));

    QStringList got;
    for (auto it = mgr->m_mapFoundDev.cbegin(); it != mgr->m_mapFoundDev.cend(); ++it) {
        CQXIDev* pDev = it.key();
        got << QStringList({pDev->GetHostName(), pDev->GetHostNameId(), pDev->GetIpAddr(), pDev->m_strStatus,
                            pDev->GetGroup(), before.contains(pDev) ? "listed" : "new"})
                   .join('|');
    }
    // The table is keyed by unit pointer, so its order has nothing to do with names; sorting
    // brings the rows into the order in which the data function lists them.
    got.sort();
    QCOMPARE(got, found);
    QCOMPARE(mgr->m_listDev, before);   // replies never list a TX or RX

    const QStringList lines = ManagerLines(log);
    if (silent)
        QVERIFY(lines.isEmpty());
    else if (found.isEmpty())
        QCOMPARE(lines.last(), QString("Unkown Device type, device host name is '%1'.").arg(host));
    if (found.isEmpty()) {
        QStringList namesAfter;
        for (CQXIDev* pDev : before)
            namesAfter << pDev->GetHostName();
        // A reply that enters no unit must not have renamed one on the way either.
        QCOMPARE(namesAfter, namesBefore);
    }

    // New units are nobody's yet.
    for (CQXIDev* pDev : mgr->m_mapFoundDev.keys()) {
        if (!before.contains(pDev))
            pDev->deleteLater();
    }
    // TX and RX units made by a reply live only in this table until their update puts them in the
    // list, so this test has to dispose of them. Clearing the table right after scheduling the
    // deletions leaves the manager without pointers to them when it is destroyed.
    mgr->m_mapFoundDev.clear();
}

void TestQxiDevUpdate::controllerReply_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("product");     // the product table has a CB520 entry
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("preset");   // "", "listed" or "ignored"
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("typeName");

    // With a product entry and a dash, the alias is the product name plus the part after the dash:
    // "CB520-01" with the name "Box" gives "Box-01".
    QTest::newRow("new, named after its product") << false << true << "CB520-01" << "" << true << "Box-01" << "Controller";
    // Controllers are the exception to the rule that silent runs make no units: compare "silent
    // run makes no TX or RX" in replyHandling_data().
    QTest::newRow("new in a silent run") << true << true << "CB520-01" << "" << true << "Box-01" << "Controller";
    // Without a product entry the host name serves as the alias and the type name falls back to a
    // built-in one.
    QTest::newRow("without a product entry") << false << false << "CB520-01" << "" << true << "CB520-01" << "IP Controller";
    // With nothing after the dash to append, the alias stays the host name although the product is
    // known; the type name still comes from the table.
    QTest::newRow("host name without dash") << false << true << "CB520" << "" << true << "CB520" << "Controller";
    QTest::newRow("already listed") << false << true << "CB520-01" << "listed" << false << "" << "";
    QTest::newRow("deleted by the operator") << false << true << "CB520-01" << "ignored" << false << "" << "";
    QTest::newRow("deleted, silent run") << true << true << "CB520-01" << "ignored" << false << "" << "";
}

void TestQxiDevUpdate::controllerReply()
{
    QFETCH(bool, silent);
    QFETCH(bool, product);
    QFETCH(QString, host);
    QFETCH(QString, preset);
    QFETCH(bool, isNew);
    QFETCH(QString, alias);
    QFETCH(QString, typeName);

    auto mgr = NewManager(100, product);
    QVERIFY(mgr);
    CQXIDev* pOld = nullptr;
    if (preset == "listed")
        pOld = ListUnit(*mgr, CQXIDev::E_DT_CB520, host, m_addr);
    if (preset == "ignored") {
        CQXIDev deleted(mgr.get(), CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
        deleted.SetHostName(host, true);
        mgr->AddIgnoredDev(&deleted);
    }
    mgr->m_bSilentSearch = silent;
    QSignalSpy foundCb(mgr.get(), &CQXIDevMgr::signalFoundCB520);
    QSignalSpy renamed(mgr.get(), &CQXIDevMgr::OnDevNameChanged);

    mgr->slotOnFoundDevice(QString(), m_addr3.toLatin1(), host.toLatin1(), "online");

    if (preset == "ignored") {
        // An ignored host leaves no trace: no list entry, no found entry, no signal. An entry in
        // the found table alone would already make the update contact it.
        QCOMPARE(mgr->GetDevCount(), 0);
        QVERIFY(mgr->m_mapFoundDev.isEmpty());
        QCOMPARE(foundCb.count(), 0);
        return;
    }
    QCOMPARE(mgr->GetDevCount(), 1);
    CQXIDev* pCb = mgr->GetDevAt(0);
    // A controller is entered in the list and the found table by the reply itself, whereas TX and
    // RX units have to pass their update before they are listed.
    QCOMPARE(mgr->m_mapFoundDev.keys(), QList<CQXIDev*>{pCb});
    // In the "listed" case the unit was set up with m_addr and the reply came from m_addr3, so
    // this also checks that a known controller follows its host to a new address.
    QCOMPARE(pCb->GetIpAddr(), m_addr3);
    QCOMPARE(foundCb.count(), isNew ? 1 : 0);
    QCOMPARE(renamed.count(), 0);   // only the completion relay connects a controller to the manager
    if (!isNew) {
        QCOMPARE(pCb, pOld);
        return;
    }
    QCOMPARE(pCb->GetDevType(), CQXIDev::E_DT_CB520);
    QCOMPARE(pCb->GetHostName(), host);
    QCOMPARE(pCb->m_strName, alias);
    QCOMPARE(pCb->GetTypeName(), typeName);
    QCOMPARE(pCb->m_strStatus, QString("online"));
    // A new controller counts as verified from the reply on, before any connection. That is why it
    // stays listed when its connection fails, while an unverified TX or RX is removed; see
    // controllerThatNeverConnectsEndsTheUpdate().
    QVERIFY(pCb->m_bVerified);
    QCOMPARE(mgr->GetCB520Count(), 0);   // discovered controllers go to the device list

    QSignalSpy relayed(mgr.get(), &CQXIDevMgr::OnDevCmdCompleted);
    // Emitted by hand because no shell is running here; it shows that the manager passes on the
    // unit's completion exactly once.
    emit pCb->OnCmdCompleted(pCb, E_CTRL_DEV, E_CR_SUCCEED);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).value<CQXIDev*>(), pCb);
}

// A unit whose read-back ends with an error after it passed its identity check is listed and counted all the
// same.
void TestQxiDevUpdate::readBackErrorStillListsUnit()
{
    Site good(m_addr, m_if), poor(m_addr2, m_if);
    QVERIFY(good.Start() && poor.Start());
    good.responder->AddUnit("DEC-111111");
    poor.responder->AddUnit(kRxHost);
    // The shell stops answering a few lines into every session: the identity check (second line) passes,
    // the read-back runs out of attempts.
    poor.shell->setPromptLimit(4);
    auto mgr = NewManager();
    QVERIFY(mgr);
    // The unit's connection object is reached when discovery stops, before the read-back has run
    // out of attempts. The shorter checker interval makes the missing answers count up quickly
    // enough for the 15 second wait below.
    connect(&mgr->m_searcher, &QDeviceSearcher::OnStop, this, [&]() {
        for (CQXIDev* pDev : mgr->m_mapFoundDev.keys()) {
            if (pDev->GetHostName() == kRxHost && pDev->GetComm())
                pDev->GetComm()->SetCheckerInterval(200);
        }
    });
    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy progress(mgr.get(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);

    QVERIFY(mgr->SearchDevices(true));
    QVERIFY(stopped.wait(15000));
    QCOMPARE(stopped.at(0), (QList<QVariant>{2, true}));
    QCOMPARE(ListedHosts(*mgr), QStringList({"DEC-111111", kRxHost}));
    // The first four entries, 0, 16, 33 and 50, belong to discovery and are skipped. Two units
    // share the other half, 25 each, and the one that failed its read-back moves the bar just like
    // the good one.
    QCOMPARE(Progress(progress).mid(4),
             (QList<QPair<int, int>>{{E_PN_SEARCH, 75}, {E_PN_SEARCH, 100}, {E_PN_FINISHED, 100}}));
    const QStringList lines = ManagerLines(log);
    QVERIFY(lines.contains("Device('Decoder-5D6E7F') is verified."));
    QVERIFY(lines.contains("Device('Decoder-5D6E7F') fails to be updated."));
    QVERIFY(lines.contains("Device('Decoder-111111') is updated."));
}

// A listed unit that was offline and answers a user search: set online at the end of the search, its
// pending lines dropped with a warning, then updated once.
void TestQxiDevUpdate::listedUnitBackInUserSearch()
{
    Site rx(m_addr2, m_if);
    QVERIFY(rx.Start());
    rx.responder->AddUnit(kRxHost);
    auto mgr = NewManager();
    QVERIFY(mgr);
    // Listed by hand and therefore offline, so this search has to bring about a change of status.
    CQXIDev* pRx = ListUnit(*mgr, CQXIDev::E_DT_RX, kRxHost, m_addr2);
    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy notify(mgr.get(), &CQXIDevMgr::OnDeviceNotify);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);

    QVERIFY(mgr->SearchDevices(true));
    QVERIFY(stopped.wait(15000));
    QCOMPARE(stopped.at(0), (QList<QVariant>{1, true}));
    QCOMPARE(notify.count(), 1);
    // A unit that is already in the list reports E_DN_STATUS when it comes online. E_DN_UPDATE
    // belongs to units entering the list, and the count of one shows that it isn't sent as well.
    QCOMPARE(notify.at(0), (QList<QVariant>{QVariant::fromValue(pRx), QVariant::fromValue(E_DN_STATUS)}));
    QVERIFY(pRx->IsOnline());
    const QStringList lines = ManagerLines(log);
    QCOMPARE(lines.filter("Warning"), QStringList({"Warning: device cmmmand queue is not empty when update."}));
    QVERIFY(lines.contains("Device('Decoder-5D6E7F') is updated."));
    QCOMPARE(rx.IdentityChecks(), 1);
}

// A unit that fails its identity check, or whose queue ends before it passed one, is removed and deleted;
// the others complete the update.
void TestQxiDevUpdate::failedIdentityCheckRemovesUnit_data()
{
    QTest::addColumn<QString>("fault");   // "identity" or "refused"
    QTest::addColumn<bool>("listedBefore");

    QTest::newRow("new unit, wrong identity") << "identity" << false;
    QTest::newRow("listed unit, wrong identity") << "identity" << true;
    QTest::newRow("new unit, shell refuses the connection") << "refused" << false;
}

void TestQxiDevUpdate::failedIdentityCheckRemovesUnit()
{
    QFETCH(QString, fault);
    QFETCH(bool, listedBefore);

    Site tx(m_addr, m_if), rx(m_addr2, m_if);
    QVERIFY(tx.Start() && rx.Start());
    tx.responder->AddUnit(kTxHost);
    rx.responder->AddUnit(kRxHost);
    auto mgr = NewManager();
    QVERIFY(mgr);
    if (listedBefore) {
        // The first search runs against healthy shells, so the RX is listed and verified before
        // the fault is set. The spies are created afterwards and record the second search alone.
        QVERIFY(RunSearch(*mgr));
        QVERIFY(Listed(*mgr, kRxHost));
    }
    if (fault == "identity")
        rx.shell->setWrongIdentity(true);
    else
        rx.shell->setRefuse(true);

    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy progress(mgr.get(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy notify(mgr.get(), &CQXIDevMgr::OnDeviceNotify);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);
    QPointer<CQXIDev> rxUnit;
    bool seen = false;
    // The failing unit can be seen only while it is in the found table, so it is picked up from
    // there whenever a log line comes. QPointer turns null when the unit is destroyed, and the
    // seen flag tells that apart from a unit that was never caught.
    connect(mgr.get(), &CQXIDevMgr::OnProgressLog, this, [&]() {
        for (CQXIDev* pDev : mgr->m_mapFoundDev.keys()) {
            if (pDev->GetHostName() == kRxHost) {
                rxUnit = pDev;
                seen = true;
            }
        }
    });

    QVERIFY(mgr->SearchDevices(true));
    QVERIFY(stopped.wait(15000));
    // The failed RX drops out of the count: the two are the TX's interfaces.
    QCOMPARE(stopped.at(0), (QList<QVariant>{2, true}));
    QCOMPARE(ListedHosts(*mgr), QStringList({"ENC-0A1B2C:1", "ENC-0A1B2C:2"}));
    QVERIFY(mgr->m_mapFoundDev.isEmpty());
    QCOMPARE(mgr->GetSearchState(), 0);

    const QStringList lines = ManagerLines(log);
    QCOMPARE(lines.filter("fails to be verified"), QStringList({"Device('Decoder-5D6E7F') fails to be verified."}));
    QVERIFY(lines.filter("Decoder-5D6E7F') is updated").isEmpty());
    QCOMPARE(lines.mid(lines.size() - 2), QStringList({"All devices are updated.", "The search is complete."}));

    int removed = 0;
    for (const QList<QVariant>& args : notify)
        removed += args.at(1).value<E_DeviceNotify>() == E_DN_REMOVE ? 1 : 0;
    // A removal is announced only for a unit that had been in the list. A new one fails before it
    // gets there, so nobody has been told of it.
    QCOMPARE(removed, listedBefore ? 1 : 0);

    // Progress never goes back and ends finished.
    const QList<QPair<int, int>> values = Progress(progress);
    for (int i = 1; i < values.size(); ++i)
        QVERIFY(values.at(i).second >= values.at(i - 1).second);
    QCOMPARE(values.last(), qMakePair(int(E_PN_FINISHED), 100));

    QVERIFY(seen);
    // The removed unit is due for deferred deletion, which might not have been delivered when the
    // wait returned. Without this call the check for null could fail on a unit that was correctly
    // released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rxUnit.isNull());
}

// A controller whose connection never completes: its attempt times out after the retry interval, the update
// ends with it counted as failed, and no second attempt is made.
void TestQxiDevUpdate::controllerThatNeverConnectsEndsTheUpdate()
{
    const QString hole = "198.18.0.77";
    // The address must swallow connection attempts. A refusal would end the attempt at once and
    // the retry interval would never come into play.
    QVERIFY(AddBlackHoleAddress(hole));
    auto mgr = NewManager();
    QVERIFY(mgr);
    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy stopped(mgr.get(), &CQXIDevMgr::OnSearchStop);
    QSignalSpy completed(mgr.get(), &CQXIDevMgr::OnDevCmdCompleted);

    QVERIFY(mgr->SearchDevices(true));
    // No responder serves this address, so the searcher's signal is emitted by hand while the
    // search is running. The reply then takes the usual way into the manager and the controller is
    // updated with the rest.
    emit mgr->m_searcher.OnFoundDevice(QString(), hole.toLatin1(), "CB520-77", "online");
    QCOMPARE(mgr->GetDevCount(), 1);
    CQXIDev* pCb = mgr->GetDevAt(0);
    QSignalSpy cbDone(pCb, &CQXIDev::OnCmdCompleted);

    // State 2 marks the start of the update and so of the connection attempt. The clock starts
    // once polling has noticed it, slightly late, hence the 100 ms allowed below the retry
    // interval further down.
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetSearchState(), 2, 3000);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(stopped.wait(pCb->GetRetryInterval() + 3000));
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms >= pCb->GetRetryInterval() - 100, qPrintable(QString::number(ms)));
    QCOMPARE(stopped.at(0), (QList<QVariant>{1, true}));
    QCOMPARE(cbDone.count(), 1);
    QCOMPARE(cbDone.at(0).at(2).value<E_CommResult>(), E_CR_CONNECT_TIMEOUT);
    // A dialog waiting for the controller hears its end through the manager.
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).value<CQXIDev*>(), pCb);
    QCOMPARE(completed.at(0).at(2).value<E_CommResult>(), E_CR_CONNECT_TIMEOUT);
    QCOMPARE(ManagerLines(log).filter("Box-77"), QStringList({"Device('Box-77') fails to be updated."}));
    QCOMPARE(mgr->GetDevCount(), 1);
    // The controller stays listed and online although its update failed: it answered discovery,
    // and it counts as verified without its connection.
    QVERIFY(pCb->IsOnline());

    // No retry follows and nothing completes again.
    ConfirmNothingFollows(pCb->GetRetryInterval()); // a retry would be due one interval after the give-up
    QCOMPARE(cbDone.count(), 1);
    QVERIFY(!pCb->GetComm()->IsConnecting());
    // The retry count stands at its maximum, so no attempts are left. Anything lower would allow a
    // reconnection after the search has been reported as complete.
    QCOMPARE(pCb->m_nRetryCount, pCb->m_nMaxRetry);
}

// Units listed by a user search go offline when they stop answering the online check and come back online
// when they answer again; a new controller is listed by the check, a new TX or RX is not.
void TestQxiDevUpdate::onlineCheckTurnsUnitsOfflineAndOnline()
{
    CNetnsChange net;
    const QString extra = "198.18.0.11";
    QVERIFY(net.AddAddress(extra + "/24", "198.18.0.255", m_if));
    // All four sites listen from the start, but newcomers and cb have no units yet and so stay
    // unseen. The first search lists three units, the two TX interfaces and the RX.
    Site tx(m_addr, m_if), rx(m_addr2, m_if), newcomers(m_addr3, m_if2), cb(extra, m_if);
    QVERIFY(tx.Start() && rx.Start() && newcomers.Start() && cb.Start());
    tx.responder->AddUnit(kTxHost);
    rx.responder->AddUnit(kRxHost);
    rx.shell->setParam("name", kRxHost);   // what a unit reset to its defaults answers

    auto mgr = NewManager();
    QVERIFY(mgr);
    QVERIFY(RunSearch(*mgr));
    QCOMPARE(mgr->GetDevCount(), 3);
    CQXIDev* pRx = Listed(*mgr, kRxHost);
    // An alias set by the operator, there to be replaced by the host name once the unit is
    // reported as reset.
    pRx->SetName("Lobby");

    QSignalSpy log(mgr.get(), &CQXIDevMgr::OnProgressLog);
    QSignalSpy notify(mgr.get(), &CQXIDevMgr::OnDeviceNotify);
    QSignalSpy progress(mgr.get(), &CQXIDevMgr::OnProgressNotify);
    QSignalSpy searchStop(mgr.get(), &CQXIDevMgr::OnSearchStop);
    QSignalSpy foundCb(mgr.get(), &CQXIDevMgr::signalFoundCB520);
    QSignalSpy runs(&mgr->m_searcher, &QDeviceSearcher::OnStop);
    // The first silent run starts after 10 ms, the next ones 400 ms apart. Three passes of 100 ms
    // take about 300 ms, so a run is over before the next one is due.
    mgr->SetOnlineCheckIntervals(10, 400);

    // The RX stops answering; newcomers answer but only the controller is taken in.
    rx.responder->ClearUnits();
    newcomers.responder->AddUnit("DEC-AAAAAA");
    cb.responder->AddUnit("CB520-09");
    // Counts the status changes of one unit, so a test can wait for that unit's next change
    // whatever the others report.
    auto statusOf = [&notify](CQXIDev* pDev) {
        int n = 0;
        for (const QList<QVariant>& args : notify) {
            if (args.at(0).value<CQXIDev*>() == pDev && args.at(1).value<E_DeviceNotify>() == E_DN_STATUS)
                ++n;
        }
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(pRx), 1, 3000);
    QVERIFY(!pRx->IsOnline());
    QVERIFY(Listed(*mgr, "ENC-0A1B2C:1")->IsOnline());
    // Waiting for three complete runs shows that the result is stable: the RX that is still silent
    // isn't reported offline again, the new RX isn't listed by a later run, and the controller
    // isn't announced twice.
    QTRY_COMPARE_WITH_TIMEOUT(runs.count(), 3, 3000);
    QVERIFY(!Listed(*mgr, "DEC-AAAAAA"));
    QCOMPARE(foundCb.count(), 1);
    CQXIDev* pCb = Listed(*mgr, "CB520-09");
    QVERIFY(pCb);
    QVERIFY(pCb->IsOnline());
    QCOMPARE(statusOf(pCb), 1);
    // One change for the RX going offline and one for the controller coming online; the TX units
    // kept answering and reported nothing.
    QCOMPARE(notify.count(), 2);   // nothing else changed

    // It answers again after the operator reset it: online, read back and checked once, alias back to its
    // host name.
    mgr->AddResetNameHost(kRxHost);
    // The shell already holds the check from the first search, so the one caused by the return is
    // measured against this count.
    const int checks = rx.IdentityChecks();
    rx.responder->AddUnit(kRxHost);
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(pRx), 2, 3000);
    QCOMPARE(notify.count(), 3);
    QVERIFY(pRx->IsOnline());
    QCOMPARE(pRx->m_strName, QString(kRxHost));
    QVERIFY(mgr->m_listResetNameHost.isEmpty());
    // Going online and being read back are separate steps: the status changes first and the
    // session with the shell follows, so both results have to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(ManagerLines(log).contains("Device('Decoder-5D6E7F') is verified."), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(rx.shell->commands().contains("zqparam g 1 name"), 3000);
    QCOMPARE(rx.IdentityChecks(), checks + 1);

    // Silent runs say nothing.
    QCOMPARE(ManagerLines(log), QStringList({"Device('Decoder-5D6E7F') is verified."}));
    QCOMPARE(progress.count(), 0);
    QCOMPARE(searchStop.count(), 0);
    QCOMPARE(mgr->GetSearchState(), 0);

    // While a user search runs the check leaves it alone.
    mgr->SetOnlineCheckIntervals(10, 50);
    QVERIFY(RunSearch(*mgr));
    QCOMPARE(searchStop.count(), 1);
    // Three units from the first search, the controller added by the check, and the new RX that
    // the silent runs passed over.
    QCOMPARE(mgr->GetDevCount(), 5);   // the search takes in the new RX
}

// The real timing, once: the first check 1000 ms after the manager is built, the next 5000 ms later, each
// run lasting its three one-second passes.
void TestQxiDevUpdate::onlineCheckRealIntervals()
{
    QElapsedTimer clock;
    clock.start();
    // Built directly, because NewManager() would replace the very intervals that are measured. The
    // clock is started first, so the time to the first check includes the construction.
    CQXIDevMgr mgr;
    QList<qint64> starts, stops;
    // The searcher reports every pass; the first pass marks the start of a run, so the list holds
    // one time per run and not three.
    connect(&mgr.m_searcher, &QDeviceSearcher::OnStartBroadcast, this, [&](int, int iCurrent, QString) {
        if (iCurrent == 1)
            starts << clock.elapsed();
    });
    connect(&mgr.m_searcher, &QDeviceSearcher::OnStop, this, [&]() { stops << clock.elapsed(); });
    // The second run is due at about 1000 + 5000 = 6000 ms, which leaves two seconds of reserve.
    QTRY_COMPARE_WITH_TIMEOUT(starts.size(), 2, 8000);
    // The check timers are coarse (within 5 %).
    QVERIFY2(starts.at(0) >= 940 && starts.at(0) < 1500, qPrintable(QString::number(starts.at(0))));
    const qint64 period = starts.at(1) - starts.at(0);
    // The period is measured from start to start, so the three seconds of the run are part of the
    // 5000 ms. Five percent of that is 250 ms, and the lower limit of 4700 leaves a little more.
    QVERIFY2(period >= 4700 && period < 5500, qPrintable(QString::number(period)));
    QVERIFY(!stops.isEmpty());
    const qint64 run = stops.at(0) - starts.at(0);
    QVERIFY2(run >= 2950 && run < 3500, qPrintable(QString::number(run)));
    QVERIFY(mgr.m_bSilentSearch);
}

// hdcp.xml's flag reaches a unit once per unit object: in the update of a user search (on the connection the
// read-back opens) or in a silent run (which connects for it).
void TestQxiDevUpdate::hdcpPushedOnce_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("user search") << false;
    QTest::newRow("silent run") << true;
}

void TestQxiDevUpdate::hdcpPushedOnce()
{
    QFETCH(bool, silent);

    Site tx(m_addr, m_if), rx(m_addr2, m_if);
    QVERIFY(tx.Start() && rx.Start());
    tx.responder->AddUnit(kTxHost);
    rx.responder->AddUnit(kRxHost);
    auto mgr = NewManager();
    QVERIFY(mgr);
    // The file beside the program, read the way start-up reads it; host names match in any case.
    const QString hdcpPath = m_dir.filePath("hdcp.xml");
    QFile file(hdcpPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<hdcp>\n"
               "    <product host_name=\"dec-5d6e7f\" hdcp_enable=\"Yes\"/>\n"
               "    <product host_name=\"ENC-0A1B2C:2\" hdcp_enable=\"no\"/>\n"
               "    <product host_name=\"ENC-0A1B2C\" hdcp_enable=\"yes\"/>\n"   // names no interface
               "</hdcp>\n");
    file.close();
    QVERIFY(CViewFiles::ReadHdcpXml(hdcpPath, mgr->m_mapHdcp));
    // Three entries, including the one for the bare TX name. It is read like the others but
    // matches no unit, since the TX units are called ":1" and ":2"; the absence of the "on"
    // command at the TX further down confirms it.
    QCOMPARE(mgr->m_mapHdcp.size(), 3);

    // Complete command lines, because CommandCount() compares whole lines. "Yes" and "no" in the
    // file become y and n on the wire.
    const QByteArray on = "zqconfig --hdcp-enable=y", off = "zqconfig --hdcp-enable=n";
    if (silent) {
        // Units as a project file lists them; the silent run finds them.
        ListUnit(*mgr, CQXIDev::E_DT_TX, "ENC-0A1B2C:1", m_addr);
        ListUnit(*mgr, CQXIDev::E_DT_TX, "ENC-0A1B2C:2", m_addr);
        ListUnit(*mgr, CQXIDev::E_DT_RX, kRxHost, m_addr2);
        // The spy has to be in place before the intervals are shortened, as the first run starts
        // 10 ms later.
        QSignalSpy runs(&mgr->m_searcher, &QDeviceSearcher::OnStop);
        mgr->SetOnlineCheckIntervals(10, 400);
        QVERIFY(runs.wait(3000));
        QTRY_COMPARE_WITH_TIMEOUT(rx.CommandCount(on), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tx.CommandCount(off), 1, 5000);
        // The flag has arrived by now; waiting for the third run gives later runs the chance to
        // push it again, which the counts below would show.
        QTRY_COMPARE_WITH_TIMEOUT(runs.count(), 3, 3000);
    } else {
        // The second search finds the same unit objects and updates them again, but must not
        // repeat the flag.
        QVERIFY(RunSearch(*mgr));
        QVERIFY(RunSearch(*mgr));
    }
    QCOMPARE(rx.CommandCount(on), 1);
    QCOMPARE(tx.CommandCount(off), 1);
    QCOMPARE(tx.CommandCount(on), 0);
    QVERIFY(Listed(*mgr, kRxHost)->m_bHdcpSent);
    QVERIFY(Listed(*mgr, "ENC-0A1B2C:2")->m_bHdcpSent);
    // The first interface has no entry of its own in the file, so nothing was sent and its mark
    // must stay clear.
    QVERIFY(!Listed(*mgr, "ENC-0A1B2C:1")->m_bHdcpSent);
    // The value sent is also kept among the unit's own parameters.
    QVERIFY(Listed(*mgr, kRxHost)->m_mapParams.value("--hdcp-enable").toBool());
}

void TestQxiDevUpdate::readParamFillsRecord_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    // Names the member to look at, using the keys of the map in readParamFillsRecord(). The
    // expected value is compared as a QVariant, so its type has to match that member.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("s_row") << QByteArray("s_row") << QByteArray("3") << "row" << QVariant(3);
    // The row is stored in a byte. A plain conversion would turn 300 into 300 - 256 = 44, a
    // believable but wrong row; clamping gives 255. In the same way -3 would become 253 and is
    // held at 0.
    QTest::newRow("s_row above a byte clamps") << QByteArray("s_row") << QByteArray("300") << "row" << QVariant(255);
    QTest::newRow("s_row negative clamps") << QByteArray("s_row") << QByteArray("-3") << "row" << QVariant(0);
    // Too large even for a 64-bit integer, so the limit must hold while the digits are being read
    // and not just afterwards.
    QTest::newRow("s_col far beyond int clamps") << QByteArray("s_col") << QByteArray("99999999999999999999") << "col"
                                                 << QVariant(255);
    // Positions are plain ints and may be negative, so this value stops at the lowest int and not
    // at 0.
    QTest::newRow("s_vw_pos_row beyond int clamps") << QByteArray("s_vw_pos_row") << QByteArray("-99999999999")
                                                    << "vwPosRow" << QVariant(INT_MIN);
    // Reading stops at the first character that isn't a digit: "12x" gives 12, and "n/a" in the
    // next row, with no digits at all, gives 0.
    QTest::newRow("s_col leading digits") << QByteArray("s_col") << QByteArray("12x") << "col" << QVariant(12);
    QTest::newRow("s_row_count not a number") << QByteArray("s_row_count") << QByteArray("n/a") << "rowCount" << QVariant(0);
    QTest::newRow("s_col_count") << QByteArray("s_col_count") << QByteArray("4") << "colCount" << QVariant(4);
    QTest::newRow("s_vw_mode 1") << QByteArray("s_vw_mode") << QByteArray("1") << "vwMode" << QVariant(1);
    // The mode is not stored as received: 1 is kept and the other value tried here becomes 0.
    QTest::newRow("s_vw_mode other") << QByteArray("s_vw_mode") << QByteArray("2") << "vwMode" << QVariant(0);
    QTest::newRow("s_vw_pos_row") << QByteArray("s_vw_pos_row") << QByteArray("-1") << "vwPosRow" << QVariant(-1);
    QTest::newRow("s_vw_pos_col") << QByteArray("s_vw_pos_col") << QByteArray("2") << "vwPosCol" << QVariant(2);
    QTest::newRow("s_vw_row_count") << QByteArray("s_vw_row_count") << QByteArray("3") << "vwRowCount" << QVariant(3);
    QTest::newRow("s_vw_col_count") << QByteArray("s_vw_col_count") << QByteArray("5") << "vwColCount" << QVariant(5);
    QTest::newRow("vw_moninfo_ht") << QByteArray("vw_moninfo_ht") << QByteArray("2200") << "ht" << QVariant(2200);
    QTest::newRow("vw_moninfo_vt") << QByteArray("vw_moninfo_vt") << QByteArray("1125") << "vt" << QVariant(1125);
    QTest::newRow("vw_moninfo_ha") << QByteArray("vw_moninfo_ha") << QByteArray("1920") << "ha" << QVariant(1920);
    QTest::newRow("vw_moninfo_va") << QByteArray("vw_moninfo_va") << QByteArray("1080") << "va" << QVariant(1080);
    QTest::newRow("en_video_wall Y") << QByteArray("en_video_wall") << QByteArray("Y") << "vwEnabled" << QVariant(true);
    // The whole value has to be a single y in either case; a longer word that begins with it
    // leaves the video wall disabled.
    QTest::newRow("en_video_wall yes") << QByteArray("en_video_wall") << QByteArray("yes") << "vwEnabled" << QVariant(false);
    // The escapes are decoded to bytes first and then read as UTF-8: the three bytes E5 A2 99 form
    // one character.
    QTest::newRow("s_vw_name decoded") << QByteArray("s_vw_name") << QByteArray("Hall%20A%E5%A2%99") << "vwName"
                                       << QVariant(QString::fromUtf8("Hall A\xE5\xA2\x99"));
    QTest::newRow("s_vw_name broken escape kept") << QByteArray("s_vw_name") << QByteArray("50%zz") << "vwName"
                                                  << QVariant(QString("50%zz"));
    // The last two characters are a complete escape, 41 being "A". Together with the cut "A%4"
    // below this fixes the end-of-string check, which is easily off by one.
    QTest::newRow("s_vw_name escape at the very end") << QByteArray("s_vw_name") << QByteArray("A%41") << "vwName"
                                                      << QVariant(QString("AA"));
    QTest::newRow("s_vw_name cut escape kept") << QByteArray("s_vw_name") << QByteArray("A%4") << "vwName"
                                               << QVariant(QString("A%4"));
    // The position string keeps its escapes, unlike the name above, so whoever uses it has to
    // decode it.
    QTest::newRow("s_pos as received") << QByteArray("s_pos") << QByteArray("0%201") << "pos" << QVariant(QByteArray("0%201"));
    QTest::newRow("vw_h_shift") << QByteArray("vw_h_shift") << QByteArray("-16") << "hShift" << QVariant(-16);
    QTest::newRow("vw_v_shift") << QByteArray("vw_v_shift") << QByteArray("8") << "vShift" << QVariant(8);
    QTest::newRow("vw_h_scale") << QByteArray("vw_h_scale") << QByteArray("1") << "hScale" << QVariant(1);
    QTest::newRow("vw_v_scale") << QByteArray("vw_v_scale") << QByteArray("2") << "vScale" << QVariant(2);
    QTest::newRow("vw_delay_kick") << QByteArray("vw_delay_kick") << QByteArray("250") << "delay" << QVariant(250);
    QTest::newRow("names compare exactly") << QByteArray("S_ROW") << QByteArray("3") << "row" << QVariant(0);
}

void TestQxiDevUpdate::readParamFillsRecord()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    auto mgr = NewManager();
    QVERIFY(mgr);
    CQXIDev* pFound = ListUnit(*mgr, CQXIDev::E_DT_RX, kRxHost, m_addr2);
    CQXIDev* pOther = ListUnit(*mgr, CQXIDev::E_DT_RX, "DEC-111111", m_addr);
    // Just one of the two listed units is entered in the table. The slot fills records for units
    // that are part of the current run, and being listed isn't enough.
    mgr->m_mapFoundDev.insert(pFound, T_DevSceneInfo());

    // Builds a map of all members from a record and picks the one named by the data row. The byte
    // members are widened to int to compare with the expected numbers, and an unknown field name
    // gives an invalid QVariant that fails the comparison.
    auto fieldOf = [&field](const T_DevSceneInfo& r) -> QVariant {
        const QMap<QString, QVariant> all{
            {"row", int(r.nRow)}, {"col", int(r.nCol)}, {"rowCount", int(r.nRowCount)}, {"colCount", int(r.nColCount)},
            {"vwMode", r.nVWMode}, {"vwPosRow", r.nVWPosRow}, {"vwPosCol", r.nVWPosCol},
            {"vwRowCount", r.nVWRowCount}, {"vwColCount", r.nVWColCount}, {"ht", r.nMonInfoHt}, {"vt", r.nMonInfoVt},
            {"ha", r.nMonInfoHa}, {"va", r.nMonInfoVa}, {"vwEnabled", r.bVideoWallEnabled}, {"vwName", r.strVWName},
            {"pos", r.strPos}, {"hShift", r.nHShift}, {"vShift", r.nVShift}, {"hScale", r.nHScale},
            {"vScale", r.nVScale}, {"delay", r.nDelayKick}};
        return all.value(field);
    };

    // Failed reads and units outside the table leave everything as it was.
    mgr->slotOnDevReadParam(pFound, name, value, E_CR_FAILED);
    mgr->slotOnDevReadParam(pOther, name, value, E_CR_SUCCEED);
    QCOMPARE(fieldOf(mgr->m_mapFoundDev.value(pFound)), fieldOf(T_DevSceneInfo()));
    // Looking up a missing key with operator[] would add an empty record, and the update would
    // then treat this unit as found. The table must not have grown.
    QVERIFY(!mgr->m_mapFoundDev.contains(pOther));

    mgr->slotOnDevReadParam(pFound, name, value, E_CR_SUCCEED);
    QCOMPARE(fieldOf(mgr->m_mapFoundDev.value(pFound)), expected);
}

// Runs the tests under a QCoreApplication: the timers, sockets and deferred deletions need an
// event loop, but no display is required.
QTEST_GUILESS_MAIN(TestQxiDevUpdate)
#include "tst_qxidevmgr_update.moc"
