// The device manager: ownership, lookups, records, removal, relays and the operator log stamp.
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/comm/basecomm.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/fakeunit.h"
#include "support/prodtablefixture.h"
#include "support/nothingfollows.h"

// The spies hand back recorded signal arguments as QVariant, and the tests read them with
// value<CQXIDev*>(). That needs the pointer type known to Qt's meta-type system, here at compile
// time and in initTestCase() at run time.
Q_DECLARE_METATYPE(CQXIDev*)
Q_DECLARE_METATYPE(CQXIScene*)

class TestQxiDevMgr : public QObject
{
    Q_OBJECT

private:
    // A unit listed as discovery or the project reader would list it.
    CQXIDev* AddUnit(CQXIDevMgr& mgr, CQXIDev::DevType type, const QString& host)
    {
        // The unit is built against the manager but is not yet in any list. The append below is
        // what makes it visible to the lookups, so a test that wants an unlisted unit repeats this
        // line without the append.
        auto* pDev = new CQXIDev(&mgr, type, "zq", false, CQXIDev::E_CT_TELNET);
        pDev->SetHostName(host, true);
        mgr.m_listDev.append(pDev);
        // Relays are hooked up last, after the host name is set. Without this call the unit would
        // be listed, yet its signals would not come out as the manager's own.
        mgr.ConnectDevSignals(pDev);
        return pDev;
    }
    // Puts a wall straight into the manager's wall list. Unlike AddUnit(), it does not connect the
    // wall's signals, so a test that expects the manager to relay them must call
    // ConnectSceneSignals() itself.
    CQXIScene* AddWall(CQXIDevMgr& mgr, const QString& name, int rows, int cols)
    {
        auto* pWall = new CQXIScene(&mgr, name);
        pWall->SetRowCol(rows, cols);
        mgr.m_listVideoWall.append(pWall);
        return pWall;
    }
    // The text of a stamped log line; a line without the stamp is marked, so that it never compares equal.
    static QString StripStamp(const QString& line)
    {
        // The pattern covers 22 characters: 10 for the date, a space, 8 for the time and the " - "
        // separator. Being static, it is compiled once and shared by all calls.
        static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - "));
        const QRegularExpressionMatch m = re.match(line);
        // Cuts by the matched length, so "2024-01-02 03:04:05 - x" gives "x". A dash later in the
        // text is left alone because the pattern is anchored at the start.
        return m.hasMatch() ? line.mid(m.capturedLength()) : QStringLiteral("(not stamped) ") + line;
    }

private slots:
    // Qt Test runs this slot once before the others, and a failure in it stops the rest. The
    // remaining slots each build their own manager, so they do not depend on one another's state.
    void initTestCase();
    void progressLogIsStamped();
    void freshManager();
    void addRecords();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row filled in there.
    void sortGroups_data();
    void sortGroups();
    void groupDeleteAndRename();
    void locationDeleteAndRename();
    void sceneLookupsAndDeletion();
    void removeVideoWallKeepsObject();
    void unitLookups();
    void hostNameLookupFollowsTheList();
    void ignoredUnits();
    void isDevInAnyVideoWall();
    void removeDeviceClearsEveryReference();
    void removeDeviceCompletesPendingApply();
    void clearAll();
    void clearAllDropsFoundUnitsAndEndsSearch();
    void loadProductConfigClearsModel();
    void unitRelays();
    void recvDataShowsDisplayNames_data();
    void recvDataShowsDisplayNames();
    void sendDataLog();
    void sceneRelaysAndScheduleCleanup();
    void failedIdentityCheckRemovesUnit();
    void onlineCheckTimer();
    void aliasesAndRemovalOverTheChannel();
    void unitsAndLayoutsDieWithManager();
    void removalsAreAnnounced();
    void removeVideoWallLetsGo();
};

void TestQxiDevMgr::initTestCase()
{
    // Must run before any QSignalSpy is created: a spy can store an argument only if its type is
    // registered. An unregistered enum or pointer would come back as an invalid QVariant and the
    // comparisons would fail.
    CQXIDev::RegisterMetaTypes();
    qRegisterMetaType<E_CommResult>();
    qRegisterMetaType<E_ControlObject>();
    qRegisterMetaType<E_DeviceNotify>();
    qRegisterMetaType<E_SceneStatus>();
    qRegisterMetaType<E_ProgressNotify>();
    qRegisterMetaType<CQXIScene*>();
}

void TestQxiDevMgr::progressLogIsStamped()
{
    CQXIDevMgr mgr;
    QSignalSpy spy(&mgr, &CQXIDevMgr::OnProgressLog);
    // The two clock readings bracket the call, so the stamp can be checked without knowing the
    // exact moment it was taken.
    const QDateTime before = QDateTime::currentDateTime();
    mgr.EmitProgressLog(QStringLiteral("Scene('a-b') is applied."));
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(spy.count(), 1);
    const QString line = spy.at(0).at(0).toString();
    // The time and the text are captured apart. The text itself contains a dash, 'a-b', which
    // shows that splitting happens at the first separator and the message stays intact.
    const QRegularExpression re(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) - (.*)$"));
    const QRegularExpressionMatch m = re.match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QCOMPARE(m.captured(2), QStringLiteral("Scene('a-b') is applied."));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The stamp has whole seconds only, so the lower bound is cut down to its second. With before
    // at 10:00:00.700 and a stamp of 10:00:00, the raw comparison would fail; taking off the 700
    // ms makes the bound 10:00:00.000.
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
}

void TestQxiDevMgr::freshManager()
{
    CQXIDevMgr mgr;
    // A new manager is not entirely empty: it starts with the single group STR_UNGROUPED at
    // sequence 0. ClearAll() does not bring that group back, as clearAll() shows with a group
    // count of 0.
    QCOMPARE(mgr.GetGroupCount(), 1);
    QCOMPARE(mgr.GetGroupNameAt(0), QString(STR_UNGROUPED));
    QCOMPARE(mgr.m_listGroup.at(0)->nSequence, 0);
    QCOMPARE(mgr.GetLocationCount(), 0);
    QCOMPARE(mgr.GetDevCount(), 0);
    QCOMPARE(mgr.GetSceneCount(), 0);
    QCOMPARE(mgr.GetVideoWallCount(), 0);
    QCOMPARE(mgr.GetCB520Count(), 0);
    QCOMPARE(mgr.GetSearchState(), 0);
    QCOMPARE(mgr.GetFileDialogDir(), QString());
    QVERIFY(mgr.m_bRestoreScene);
}

void TestQxiDevMgr::addRecords()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.AddGroup("Hall", 3));
    QVERIFY(!mgr.AddGroup("Hall", 9));
    QCOMPARE(mgr.GetGroupCount(), 2);
    // The refused second "Hall" must leave the first record as it was: the sequence is still 3,
    // not 9.
    QCOMPARE(mgr.m_listGroup.at(1)->nSequence, 3);
    QVERIFY(mgr.AddGroup("hall", 1));   // names are case-sensitive
    QCOMPARE(mgr.IndexOfGroup("hall"), 2);
    mgr.SetGroupSequence("Hall", 7);
    // An unknown group name is ignored: no group is created, and "Hall" keeps the 7 set on the
    // line before.
    mgr.SetGroupSequence("Nope", 7);
    QCOMPARE(mgr.m_listGroup.at(1)->nSequence, 7);

    QVERIFY(mgr.AddLocation("Floor 1"));
    QVERIFY(!mgr.AddLocation("Floor 1"));
    // An empty string is an acceptable location and obeys the same no-duplicates rule. Reset host
    // names and layouts differ: there an empty name is dropped or refused, as checked below.
    QVERIFY(mgr.AddLocation(""));
    QVERIFY(!mgr.AddLocation(""));
    QCOMPARE(mgr.GetLocationCount(), 2);
    QCOMPARE(mgr.IndexOfLocation(""), 1);

    mgr.AddResetNameHost("");
    mgr.AddResetNameHost("TXA-01");
    QCOMPARE(mgr.m_listResetNameHost, QStringList{"TXA-01"});

    QVERIFY(!mgr.AddScene(""));
    CQXIScene* pScene = mgr.AddScene("W-L1");
    QVERIFY(pScene);
    QVERIFY(!mgr.AddScene("W-L1"));
    QCOMPARE(pScene->GetName(), QString("W-L1"));
    QCOMPARE(mgr.GetSceneCount(), 1);
    QCOMPARE(mgr.GetSceneAt(0), pScene);
    QCOMPARE(mgr.GetSceneList(), QList<CQXIScene*>{pScene});
    QCOMPARE(mgr.IndexOfScene(pScene), 0);
    // Null gives -1, so callers can pass a lookup result on without testing it first.
    QCOMPARE(mgr.IndexOfScene(nullptr), -1);
}

void TestQxiDevMgr::sortGroups_data()
{
    QTest::addColumn<QList<int>>("sequences");   // of groups named a, b, c, ... in that order
    QTest::addColumn<QString>("order");

    // This row pins how ties behave. Starting from a=2, b=2, c=1, exchanging a with c gives c, b,
    // a. A stable sort would give c, a, b, so replacing the algorithm with one would change the
    // visible order and fail here.
    QTest::newRow("equal sequences change places") << QList<int>{2, 2, 1} << "cba";
    QTest::newRow("already sorted") << QList<int>{0, 1, 2} << "abc";
    QTest::newRow("reversed") << QList<int>{5, 4, 3, 2} << "dcba";
    QTest::newRow("all equal") << QList<int>{1, 1, 1} << "abc";
    // Sequences may be negative on input: b with -1 comes first, and the tied a and c keep their
    // order.
    QTest::newRow("negative first") << QList<int>{3, -1, 3} << "bac";
    QTest::newRow("single") << QList<int>{9} << "a";
}

void TestQxiDevMgr::sortGroups()
{
    QFETCH(QList<int>, sequences);
    QFETCH(QString, order);

    CQXIDevMgr mgr;
    // The built-in group has to go first; otherwise it would take part in the sort and add its own
    // name to the collected string.
    mgr.DeleteGroup(STR_UNGROUPED);
    for (int i = 0; i < sequences.size(); ++i)
        QVERIFY(mgr.AddGroup(QString(QChar('a' + i)), sequences.at(i)));
    mgr.SortGroups();
    QString names;
    for (int i = 0; i < mgr.GetGroupCount(); ++i) {
        names += mgr.GetGroupNameAt(i);
        // Sorting also renumbers. Whatever the input values were, the sequences afterwards run 1,
        // 2, 3 and so on without gaps, so {5, 4, 3, 2} ends as 1 to 4.
        QCOMPARE(mgr.m_listGroup.at(i)->nSequence, i + 1);
    }
    QCOMPARE(names, order);
}

void TestQxiDevMgr::groupDeleteAndRename()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.AddGroup("G", 1));
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    CQXIDev* pOther = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-2");
    pRx->SetGroup("G");
    // "H" is never added as a group. The unit serves as the control: renaming or deleting "G" must
    // change members of that group and nobody else.
    pOther->SetGroup("H");
    CQXIScene* pScene = mgr.AddScene("W-L1");
    pScene->SetGroup("G");
    CQXIScene* pWall = AddWall(mgr, "W", 1, 2);
    pWall->SetGroup("G");

    QVERIFY(!mgr.RenameGroup("missing", "X"));
    // Units, layouts and walls store the group by name, not by pointer, so a rename has to visit
    // all three kinds and rewrite the text. Any kind left out would keep pointing at a group that
    // no longer exists.
    QVERIFY(mgr.RenameGroup("G", "G2"));
    QCOMPARE(mgr.GetGroupNameAt(1), QString("G2"));
    QCOMPARE(pRx->GetGroup(), QString("G2"));
    QCOMPARE(pScene->GetGroup(), QString("G2"));
    QCOMPARE(pWall->GetGroup(), QString("G2"));
    QCOMPARE(pOther->GetGroup(), QString("H"));

    // The old name is gone after the rename, so deleting by it fails and leaves the members
    // untouched.
    QVERIFY(!mgr.DeleteGroup("G"));
    QVERIFY(mgr.DeleteGroup("G2"));
    QCOMPARE(mgr.GetGroupCount(), 1);
    QCOMPARE(mgr.IndexOfGroup("G2"), -1);
    // Members of a deleted group fall back to STR_UNGROUPED instead of keeping a stale name.
    QCOMPARE(pRx->GetGroup(), QString(STR_UNGROUPED));
    QCOMPARE(pScene->GetGroup(), QString(STR_UNGROUPED));
    QCOMPARE(pWall->GetGroup(), QString(STR_UNGROUPED));
    QCOMPARE(pOther->GetGroup(), QString("H"));

    // "ungrouped" itself may go; its members keep the name.
    QVERIFY(mgr.DeleteGroup(STR_UNGROUPED));
    QCOMPARE(mgr.GetGroupCount(), 0);
    QCOMPARE(pRx->GetGroup(), QString(STR_UNGROUPED));
}

void TestQxiDevMgr::locationDeleteAndRename()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.AddLocation("Hall"));
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    pRx->SetLocation("Hall");
    CQXIScene* pScene = mgr.AddScene("Lobby");
    pScene->SetLocation("Hall");
    CQXIScene* pWall = AddWall(mgr, "W", 1, 1);
    pWall->SetLocation("Hall");

    // Renaming an unknown location returns false; nothing is added under the new name, as the next
    // checks on index 0 and the final count of 0 confirm.
    QVERIFY(!mgr.RenameLocation("Nope", "X"));
    QVERIFY(mgr.RenameLocation("Hall", "Atrium"));
    QCOMPARE(mgr.GetLocationAt(0), QString("Atrium"));
    QCOMPARE(pRx->GetLocation(), QString("Atrium"));
    QCOMPARE(pScene->GetLocation(), QString("Atrium"));
    QCOMPARE(pWall->GetLocation(), QString("Hall"));   // walls are not touched

    QVERIFY(!mgr.DeleteLocation("Hall"));
    QVERIFY(mgr.DeleteLocation("Atrium"));
    QCOMPARE(mgr.GetLocationCount(), 0);
    // There is no fallback location like the "ungrouped" group: members of a deleted location end
    // with an empty string. The wall still says "Hall", since neither the rename nor the deletion
    // looks at walls.
    QCOMPARE(pRx->GetLocation(), QString());
    QCOMPARE(pScene->GetLocation(), QString());
    QCOMPARE(pWall->GetLocation(), QString("Hall"));
}

void TestQxiDevMgr::sceneLookupsAndDeletion()
{
    CQXIDevMgr mgr;
    CQXIScene* p1 = mgr.AddScene("A-x");
    CQXIScene* p2 = mgr.AddScene("A-y");
    CQXIScene* p3 = mgr.AddScene("A-z");
    p2->SetName("A-x");   // two layouts of one name, as an edit can leave them
    // A QPointer turns null when its object is destroyed, which lets the test tell an immediate
    // delete from one left to the event loop.
    QPointer<CQXIScene> w1(p1), w2(p2), w3(p3);
    // With p1 and p2 both named "A-x", the lookup gives the one listed first. The same rule
    // decides which of them DeleteSceneByName() takes below, after which p2 becomes the match.
    QCOMPARE(mgr.GetScene("A-x"), p1);
    QVERIFY(!mgr.GetScene("a-x"));

    QVERIFY(!mgr.DeleteSceneByName("nothing"));
    QCOMPARE(mgr.GetSceneCount(), 3);
    QVERIFY(mgr.DeleteSceneByName("A-x"));
    QVERIFY(w1.isNull());   // deleted at once
    QCOMPARE(mgr.GetSceneList(), (QList<CQXIScene*>{p2, p3}));
    QCOMPARE(mgr.GetScene("A-x"), p2);

    // Null is accepted and changes nothing.
    mgr.DeleteScene(nullptr);
    QCOMPARE(mgr.GetSceneCount(), 2);
    mgr.DeleteScene(p3);
    QVERIFY(w3.isNull());
    // After p1 and p3 are gone, p2 is the single entry left, so index 0 refers to it.
    mgr.DeleteSceneAt(0);
    QVERIFY(w2.isNull());
    QCOMPARE(mgr.GetSceneCount(), 0);

    // Video walls are not layouts.
    AddWall(mgr, "W", 1, 1);
    QVERIFY(!mgr.GetScene("W"));
    QVERIFY(mgr.GetVideoWall("W"));
    QVERIFY(!mgr.GetVideoWall("w"));
}

void TestQxiDevMgr::removeVideoWallKeepsObject()
{
    CQXIDevMgr mgr;
    CQXIScene* pW1 = AddWall(mgr, "W", 1, 1);
    CQXIScene* pW2 = AddWall(mgr, "V", 1, 1);
    // A separate object that shares its name with pW2 and is itself not listed. Passing it takes
    // pW2 out of the list, so wall names have to be unique for a removal to hit the intended wall.
    CQXIScene other(&mgr, "V");   // matched by name, not by pointer
    mgr.RemoveVideoWall(&other);
    QCOMPARE(mgr.GetVideoWallCount(), 1);
    QCOMPARE(mgr.GetVideoWallAt(0), pW1);
    QPointer<CQXIScene> alive(pW2);
    // Runs pending deferred deletes, if there are any. pW2 surviving this shows that the removal
    // did not schedule its deletion either.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive.isNull());
    delete pW2;   // the caller owns it now
}

void TestQxiDevMgr::unitLookups()
{
    CQXIDevMgr mgr;
    CQXIDev* pNoName = AddUnit(mgr, CQXIDev::E_DT_TX, "");
    CQXIDev* pTx1 = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    CQXIDev* pTx2 = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-2");
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    pTx1->SetIpAddr("198.18.0.11");
    pTx2->SetIpAddr("198.18.0.12");
    // The TX and the RX share an address on purpose. GetDevByIp() does not look at the type, so
    // the first in list order, pTx2, is the answer.
    pRx->SetIpAddr("198.18.0.12");
    pTx1->m_strMulticastIp = "239.0.0.5";
    pTx2->m_strMulticastIp = "239.0.0.5";
    pRx->m_strMulticastIp = "239.0.0.7";

    // An empty host name means "no unit" even though a unit with an empty name is listed. Without
    // this rule a blank field would match whichever nameless unit came first.
    QVERIFY(!mgr.GetDevByHostName(""));
    Q_UNUSED(pNoName);
    QCOMPARE(mgr.GetDevByHostName("TXA-2"), pTx2);
    QVERIFY(!mgr.GetDevByHostName("txa-2"));
    QCOMPARE(mgr.GetDevByIp("198.18.0.12"), pTx2);
    QVERIFY(!mgr.GetDevByIp("198.18.0.99"));
    QCOMPARE(mgr.GetTxByMulticastIp("239.0.0.5", nullptr), pTx1);
    // The second argument is a unit to leave out. This lets a caller ask whether some other TX
    // uses the same multicast address: with pTx1 excluded, the answer is pTx2.
    QCOMPARE(mgr.GetTxByMulticastIp("239.0.0.5", pTx1), pTx2);
    QVERIFY(!mgr.GetTxByMulticastIp("239.0.0.7", nullptr));   // only TX units
    QVERIFY(!mgr.HasUnknownTypeDev());
    AddUnit(mgr, CQXIDev::E_DT_UNKNOWN, "X-1");
    QVERIFY(mgr.HasUnknownTypeDev());
    QCOMPARE(mgr.GetDevCount(), 5);
    // Index 1, because the nameless unit was added first and holds index 0.
    QCOMPARE(mgr.GetDevAt(1), pTx1);
}

// The lookup by host name answers from an index: after every kind of change to the list or to a unit's host
// name it must still give the list's first unit of that name.
void TestQxiDevMgr::hostNameLookupFollowsTheList()
{
    CQXIDevMgr mgr;
    CQXIDev* pA = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    CQXIDev* pB = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-2");
    CQXIDev* pDup = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1"); // a file may list a host name twice
    QCOMPARE(mgr.GetDevByHostName("TXA-1"), pA);
    QCOMPARE(mgr.GetDevByHostName("TXA-2"), pB);

    pA->SetHostName("TXA-9", true); // renamed: its old name now belongs to the later unit
    QCOMPARE(mgr.GetDevByHostName("TXA-1"), pDup);
    QCOMPARE(mgr.GetDevByHostName("TXA-9"), pA);
    pB->SetHostName("TXA-9", true); // a later unit taking the name does not win over the first
    QCOMPARE(mgr.GetDevByHostName("TXA-9"), pA);

    // From here the test edits m_listDev directly and calls no manager method that could refresh
    // the index. The lookup itself must therefore cope with a list that changed since the last
    // call.
    mgr.m_listDev.removeAll(pA); // taken out of the list (the unit lives on)
    QCOMPARE(mgr.GetDevByHostName("TXA-9"), pB);
    mgr.m_listDev.append(pA); // listed again, behind the others
    // The list is now pB, pDup, pA with the names TXA-9, TXA-1, TXA-9. Position decides, not the
    // age of the unit or the time it got its name, so pB still wins until pA is moved to the
    // front.
    QCOMPARE(mgr.GetDevByHostName("TXA-9"), pB);
    mgr.m_listDev.move(mgr.m_listDev.indexOf(pA), 0); // moved to the front
    QCOMPARE(mgr.GetDevByHostName("TXA-9"), pA);
    QCOMPARE(mgr.GetDevByHostName("TXA-1"), pDup);
    CQXIDev* pLate = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-5");
    QCOMPARE(mgr.GetDevByHostName("RXA-5"), pLate);
    QVERIFY(!mgr.GetDevByHostName("RXA-6"));
}

void TestQxiDevMgr::ignoredUnits()
{
    CQXIDevMgr mgr;
    QVERIFY(!mgr.GetIgnoredDev(""));
    QVERIFY(!mgr.GetIgnoredDev("CB520-1"));

    struct Case { const char* host; const char* ip; const char* id; const char* keptIp; };
    // The id is the part of the host name after the dash, and a name without a dash gives an empty
    // id. An address is kept only if it is valid, so "not an address" ends up as an empty string.
    const Case cases[] = {
        {"CB520-00112233445566", "198.18.0.20", "001122334455", "198.18.0.20"},
        {"NODASH", "not an address", "", ""},
        {"", "198.18.0.21", "", "198.18.0.21"},
    };
    for (const Case& c : cases) {
        CQXIDev unit(&mgr, CQXIDev::E_DT_CB520, "", false, CQXIDev::E_CT_TELNET);
        unit.SetHostName(c.host, false);
        // Written to the field directly instead of through SetIpAddr(), so that text which is not
        // an address is present when AddIgnoredDev() reads it.
        unit.m_strIpAddr = c.ip;
        unit.m_strStatus = "ready";
        mgr.AddIgnoredDev(&unit);
        CQXIDev* pHolder = mgr.m_listIgnoredDev.last();
        // The manager keeps a placeholder of its own, not the unit passed in. That matters here
        // because the unit is a local that dies at the end of each pass, while the placeholders
        // are still used after the loop.
        QVERIFY(pHolder != &unit);
        QCOMPARE(pHolder->GetDevType(), CQXIDev::E_DT_ALL);
        QCOMPARE(pHolder->m_strPrefix, QString());
        // With no QObject parent, a placeholder is not deleted along with a parent. The list has
        // to take care of its lifetime, which ClearIgnoredDevs() does.
        QVERIFY(!pHolder->parent());
        QCOMPARE(pHolder->GetHostName(), QString(c.host));
        QCOMPARE(pHolder->m_strHostNameId, QString(c.id));
        QCOMPARE(pHolder->GetIpAddr(), QString(c.keptIp));
        QCOMPARE(pHolder->m_strStatus, QString("ready"));
    }
    QCOMPARE(mgr.GetIgnoredDev("CB520-00112233445566"), mgr.m_listIgnoredDev.first());
    QVERIFY(!mgr.GetIgnoredDev(""));   // even though a placeholder has an empty host name
    QPointer<CQXIDev> holder(mgr.m_listIgnoredDev.first());
    mgr.ClearIgnoredDevs();
    QVERIFY(holder.isNull());   // at once, not through the event loop
    QVERIFY(!mgr.GetIgnoredDev("CB520-00112233445566"));
}

void TestQxiDevMgr::isDevInAnyVideoWall()
{
    CQXIDevMgr mgr;
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    CQXIDev* pRx2 = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-2");
    AddWall(mgr, "V", 2, 2);
    CQXIScene* pWall = AddWall(mgr, "W", 2, 3);
    QVERIFY(!mgr.IsDevInAnyVideoWall(pRx));
    // Empty cells store a null rx, so a plain pointer comparison would report null as present in
    // any unfilled wall. The null argument has to be turned away first.
    QVERIFY(!mgr.IsDevInAnyVideoWall(nullptr));   // empty cells hold no unit
    // Cells are addressed by row and column from 0, so (1, 2) is the last cell of this 2 by 3
    // wall. It is also the second wall in the list, so the search must cover every wall and every
    // cell to find the unit.
    pWall->GetCell(1, 2)->rx = pRx;
    QVERIFY(mgr.IsDevInAnyVideoWall(pRx));
    QVERIFY(!mgr.IsDevInAnyVideoWall(pRx2));
    // A layout cell does not count.
    CQXIScene* pScene = mgr.AddScene("W-L");
    pScene->SetRowCol(1, 1);
    pScene->GetCell(0, 0)->rx = pRx2;
    QVERIFY(!mgr.IsDevInAnyVideoWall(pRx2));
}

void TestQxiDevMgr::removeDeviceClearsEveryReference()
{
    CQXIDevMgr mgr;
    CQXIDev* pTx = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    CQXIDev* pRx2 = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-2");
    pRx->SetSourceTx(pTx);
    pRx2->SetSourceTx(pTx);
    // A unit found by the running search but not listed yet.
    auto* pFound = new CQXIDev(&mgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET);
    pFound->SetSourceTx(pTx);
    mgr.m_mapFoundDev.insert(pFound, T_DevSceneInfo());
    // The unit to be removed is both listed and in the map of found units, so the removal has to
    // clear it from both places.
    mgr.m_mapFoundDev.insert(pTx, T_DevSceneInfo());

    CQXIScene* pScene = mgr.AddScene("W-L1");
    pScene->SetRowCol(1, 2);
    // A cell holds a list of TX units but a single RX. Removing a TX takes it out of that list,
    // while the RX in the same cell stays, as checked further down.
    pScene->GetCell(0, 0)->tx = {pTx};
    pScene->GetCell(0, 0)->rx = pRx;
    CQXIScene* pWall = AddWall(mgr, "W", 1, 2);
    pWall->GetCell(0, 0)->tx = {pTx};
    pWall->GetCell(0, 1)->rx = pRx2;

    QSignalSpy notify(&mgr, &CQXIDevMgr::OnDeviceNotify);
    QPointer<CQXIDev> tx(pTx);
    QVERIFY(mgr.RemoveDevice(pTx));

    QCOMPARE(notify.count(), 1);
    QCOMPARE(notify.at(0).at(0).value<CQXIDev*>(), pTx);
    QCOMPARE(notify.at(0).at(1).value<E_DeviceNotify>(), E_DN_REMOVE);
    QCOMPARE(mgr.GetDevCount(), 2);
    QVERIFY(!mgr.m_mapFoundDev.contains(pTx));
    QVERIFY(pScene->GetCell(0, 0)->tx.isEmpty());
    QCOMPARE(pScene->GetCell(0, 0)->rx, pRx);
    QVERIFY(pWall->GetCell(0, 0)->tx.isEmpty());
    QVERIFY(!pRx->GetSourceTx());
    QVERIFY(!pRx2->GetSourceTx());
    // Found units that are not listed yet also lose the source. Clearing just the listed ones
    // would leave pFound with a pointer to a unit that is about to be deleted.
    QVERIFY(!pFound->GetSourceTx());

    QVERIFY(!tx.isNull());   // alive until the event loop runs
    // The object still exists but is no longer listed, so a second removal returns false.
    // Repeating the call must not announce the unit again or schedule more work.
    QVERIFY(!mgr.RemoveDevice(pTx));
    // The test has no running event loop, so deferred deletes are delivered by hand. A null
    // receiver means the pending ones for every object in this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tx.isNull());

    // An RX leaves its wall cell too.
    QVERIFY(mgr.RemoveDevice(pRx2));
    QVERIFY(!pWall->GetCell(0, 1)->rx);
    QVERIFY(!mgr.RemoveDevice(nullptr));
    // The map entry goes before the object, so that the manager is never left holding a pointer to
    // freed memory.
    mgr.m_mapFoundDev.remove(pFound);
    delete pFound;
}

void TestQxiDevMgr::removeDeviceCompletesPendingApply()
{
    CQXIDevMgr mgr;
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    CQXIDev* pOther = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-2");
    CQXIScene* pScene = mgr.AddScene("W-L1");
    pScene->SetRowCol(1, 1);
    pScene->GetCell(0, 0)->rx = pRx;
    pScene->AddPending(pRx);
    // A wall that waits for the unit (walls apply their unit adjustments themselves).
    CQXIScene* pWall = AddWall(mgr, "W", 1, 1);
    // AddWall() leaves the relays unconnected. Without this call the wall's status change would
    // not reach OnSceneStatusChange, and the check on ended would fail.
    mgr.ConnectSceneSignals(pWall);
    pWall->AddPending(pRx);
    // A layout that waits for the unit without holding it in a cell.
    CQXIScene* pBare = mgr.AddScene("V-L");
    // This layout has pending units but no cell holding them. The removal must therefore go by the
    // pending records; searching the cells for the unit would miss it.
    pBare->AddPending(pRx);
    pBare->AddPending(pOther);

    QSignalSpy status(&mgr, &CQXIDevMgr::OnSceneStatusChange);
    QVERIFY(mgr.RemoveDevice(pRx));
    QVERIFY(!pScene->IsPending(pRx));
    QVERIFY(!pWall->IsPending(pRx));
    QVERIFY(!pBare->IsPending(pRx));
    QVERIFY(pBare->IsPending(pOther));
    // Losing the last pending unit ends the apply. pScene and pWall waited for pRx alone and so
    // are finished, while pBare still has pOther to wait for.
    QVERIFY(!pScene->IsApplying());
    QVERIFY(!pWall->IsApplying());

    // The layouts are gathered without regard to order or number of signals, so the test says
    // which ones reported a change and not in what sequence.
    QList<CQXIScene*> ended;
    for (const QList<QVariant>& args : status)
        ended.append(args.at(0).value<CQXIScene*>());
    QVERIFY(ended.contains(pScene));
    QVERIFY(ended.contains(pWall));
    QVERIFY(!ended.contains(pBare));   // still waits for its other unit
}

void TestQxiDevMgr::clearAll()
{
    CQXIDevMgr mgr;
    QVERIFY(mgr.AddLocation("Hall"));
    QVERIFY(mgr.AddGroup("G", 1));
    QPointer<CQXIDev> unit(AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1"));
    QPointer<CQXIScene> scene(mgr.AddScene("W-L"));
    QPointer<CQXIScene> wall(AddWall(mgr, "W", 1, 1));
    auto* pCb = new CQXIDev(&mgr, CQXIDev::E_DT_CB520, "", false, CQXIDev::E_CT_TELNET);
    mgr.m_listCB520.append(pCb);
    QPointer<CQXIDev> cb(pCb);
    CQXIDev probe(&mgr, CQXIDev::E_DT_CB520, "", false, CQXIDev::E_CT_TELNET);
    probe.SetHostName("CB520-1", false);
    mgr.AddIgnoredDev(&probe);
    QPointer<CQXIDev> holder(mgr.m_listIgnoredDev.first());
    mgr.AddResetNameHost("TXA-1");
    auto* pSchedule = new T_Schedule;
    pSchedule->nType = 3;
    // The schedule points at a layout that is cleared in the same call, so schedules have to go as
    // well or they would keep a pointer to a deleted layout.
    pSchedule->pScene = scene;
    mgr.m_listSchedule.append(pSchedule);
    mgr.m_mapHdcp.insert("TXA-1", true);
    mgr.m_nViewMode = 1;

    mgr.ClearAll();
    // Locations, the HDCP map and the view mode outlive the clear; the model itself does not. Code
    // that needs a blank location list has to empty it separately.
    QCOMPARE(mgr.GetLocationCount(), 1);
    QCOMPARE(mgr.GetGroupCount(), 0);
    QCOMPARE(mgr.GetDevCount(), 0);
    QCOMPARE(mgr.GetSceneCount(), 0);
    QCOMPARE(mgr.GetVideoWallCount(), 0);
    QCOMPARE(mgr.GetCB520Count(), 0);
    QVERIFY(mgr.m_listSchedule.isEmpty());
    QVERIFY(mgr.m_listIgnoredDev.isEmpty());
    // Placeholders are deleted at once, whereas units, layouts, walls and CB520 units wait for
    // deferred deletion. The check on the four pointers below is what separates the two groups.
    QVERIFY(holder.isNull());
    QVERIFY(mgr.m_listResetNameHost.isEmpty());
    QCOMPARE(mgr.m_mapHdcp.size(), 1);
    QCOMPARE(mgr.m_nViewMode, 1);

    // Units and layouts go through the event loop.
    QVERIFY(!unit.isNull() && !scene.isNull() && !wall.isNull() && !cb.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(unit.isNull() && scene.isNull() && wall.isNull() && cb.isNull());
}

void TestQxiDevMgr::clearAllDropsFoundUnitsAndEndsSearch()
{
    // An import during an update: found units, listed or not, must not outlive the clear, and the run ends.
    CQXIDevMgr mgr;
    CQXIDev* pListed = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    auto* pNew = new CQXIDev(&mgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET);
    // One found unit is also listed and the other is in the map alone. The clear has to delete
    // both, the first without suffering from being held in two places.
    mgr.m_mapFoundDev.insert(pListed, T_DevSceneInfo());
    mgr.m_mapFoundDev.insert(pNew, T_DevSceneInfo());
    mgr.m_nSearchState = 2;
    mgr.m_nUpdatedCount = 1;
    mgr.m_bRestoreScene = false;
    QPointer<CQXIDev> listed(pListed), fresh(pNew);
    QSignalSpy progress(&mgr, &CQXIDevMgr::OnProgressNotify);
    QSignalSpy stop(&mgr, &CQXIDevMgr::OnSearchStop);

    mgr.ClearAll();
    QVERIFY(mgr.m_mapFoundDev.isEmpty());
    QCOMPARE(mgr.GetSearchState(), 0);
    QCOMPARE(mgr.m_nUpdatedCount, 0);
    // Ending a visible run gives one final progress report at 100 and one stop signal. Listeners
    // that show progress rely on these to finish, even though the run was cut short.
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).value<E_ProgressNotify>(), E_PN_FINISHED);
    QCOMPARE(progress.at(0).at(1).toInt(), 100);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(stop.at(0).at(0).toInt(), 0);
    QCOMPARE(stop.at(0).at(1).toBool(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(listed.isNull());
    QVERIFY(fresh.isNull());

    // A silent run ends quietly.
    CQXIDevMgr quiet;
    CQXIDev* pUnit = AddUnit(quiet, CQXIDev::E_DT_TX, "TXA-1");
    quiet.m_mapFoundDev.insert(pUnit, T_DevSceneInfo());
    quiet.m_bSilentSearch = true;
    QSignalSpy quietStop(&quiet, &CQXIDevMgr::OnSearchStop);
    QSignalSpy quietProgress(&quiet, &CQXIDevMgr::OnProgressNotify);
    quiet.ClearAll();
    QVERIFY(quiet.m_mapFoundDev.isEmpty());
    QVERIFY(!quiet.m_bSilentSearch);
    // The map and the silent flag are reset as for any run, but no signal goes out. Background
    // checks stay invisible to the user, so their end must be too.
    QCOMPARE(quietStop.count(), 0);
    QCOMPARE(quietProgress.count(), 0);
}

void TestQxiDevMgr::loadProductConfigClearsModel()
{
    QTemporaryDir dir;
    CQXIDevMgr mgr;
    QPointer<CQXIDev> unit(AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1"));
    // Loading a product table empties the model first, the default group included. Tests that need
    // both must load the table before they add units.
    QVERIFY(LoadFixtureProductTable(mgr, dir.path()));
    QCOMPARE(mgr.GetDevCount(), 0);
    QCOMPARE(mgr.GetGroupCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(unit.isNull());
}

void TestQxiDevMgr::unitRelays()
{
    CQXIDevMgr mgr;
    CQXIDev* pDev = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    QSignalSpy completed(&mgr, &CQXIDevMgr::OnDevCmdCompleted);
    QSignalSpy named(&mgr, &CQXIDevMgr::OnDevNameChanged);
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);

    // The signals are emitted straight from the unit, so the relay is tested without a connection
    // or a real command. The manager must pass on all three arguments unchanged.
    emit pDev->OnCmdCompleted(pDev, E_CTRL_IR, E_CR_TIMEOUT);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(completed.at(0).at(0).value<CQXIDev*>(), pDev);
    QCOMPARE(completed.at(0).at(1).value<E_ControlObject>(), E_CTRL_IR);
    QCOMPARE(completed.at(0).at(2).value<E_CommResult>(), E_CR_TIMEOUT);

    pDev->SetName("Stage left");
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.at(0).at(0).value<CQXIDev*>(), pDev);

    emit pDev->OnProgressLog("Device('x') is connected.");
    QCOMPARE(log.count(), 1);
    // The relayed text must differ from the raw one: the stamp is added by the manager, not by the
    // unit.
    QVERIFY(log.at(0).at(0).toString() != "Device('x') is connected.");
    QCOMPARE(StripStamp(log.at(0).at(0).toString()), QString("Device('x') is connected."));

    // Read-back values are not relayed.
    QSignalSpy any(&mgr, &CQXIDevMgr::OnDeviceNotify);
    emit pDev->OnReadParam(pDev, "name", "x", E_CR_SUCCEED);
    QCOMPARE(any.count(), 0);
    QCOMPARE(log.count(), 1);
}

void TestQxiDevMgr::recvDataShowsDisplayNames_data()
{
    // The "logged" column holds the text with raw ids. The test itself swaps "ABC-" for "Encoder-"
    // before comparing, so "ABC-01 ABC-02" is expected as "Encoder-01 Encoder-02".
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("logged");
    QTest::newRow("id replaced") << QByteArray("ABC-01 ok") << "ABC-01 ok";
    QTest::newRow("every occurrence") << QByteArray("ABC-01 ABC-02") << "ABC-01 ABC-02";
    QTest::newRow("case kept") << QByteArray("abc-01 ok") << "abc-01 ok";
    // The id counts only together with its dash, and in exact case: "ABC ok" and "abc-01 ok" pass
    // through unchanged.
    QTest::newRow("id without dash") << QByteArray("ABC ok") << "ABC ok";
    // The explicit length of 11 keeps the NUL and "tail" in the array; built from the bare literal
    // it would stop at 6 characters and the row would prove nothing.
    QTest::newRow("up to NUL") << QByteArray("ABC-01\0tail", 11) << "ABC-01";
    QTest::newRow("plain dashes stay") << QByteArray("a - b") << "a - b";
}

void TestQxiDevMgr::recvDataShowsDisplayNames()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, logged);

    QTemporaryDir dir;
    CQXIDevMgr mgr;
    // A product without id must not rename every dash.
    QVERIFY(mgr.LoadProductConfig(WriteProductTable(dir.path(), ProductTableXml(
        "<product id=\"ABC\" name=\"Encoder\" type=\"tx\"/><product name=\"Nameless\" type=\"rx\"/>"))));
    // The unit has no name set, so the log line falls back to the host name, with the product id
    // replaced there too: ABC-01 appears as Encoder-01.
    CQXIDev* pDev = AddUnit(mgr, CQXIDev::E_DT_TX, "ABC-01");
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);
    emit pDev->OnRecvData(data);
    QCOMPARE(log.count(), 1);
    logged.replace("ABC-", "Encoder-");
    QCOMPARE(StripStamp(log.at(0).at(0).toString()),
             QString("Device('Encoder-01') recv data [%1]").arg(logged));
}

void TestQxiDevMgr::sendDataLog()
{
    CQXIDevMgr mgr;
    CQXIDev* pDev = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-9");
    pDev->SetName("Screen 1");
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);
    // The length 23 is 18 characters of command, the NUL and the 4 of "junk". The log shows the
    // text up to the NUL, and the flag chooses between "succeed" and "failed".
    emit pDev->OnSendData(QByteArray("zqparam set name=a\0junk", 23), true);
    emit pDev->OnSendData("reboot", false);
    QCOMPARE(log.count(), 2);
    QCOMPARE(StripStamp(log.at(0).at(0).toString()),
             QString("Device('Screen 1') send data succeed [zqparam set name=a]"));
    QCOMPARE(StripStamp(log.at(1).at(0).toString()), QString("Device('Screen 1') send data failed [reboot]"));
}

void TestQxiDevMgr::sceneRelaysAndScheduleCleanup()
{
    CQXIDevMgr mgr;
    CQXIScene* pScene = mgr.AddScene("W-L1");
    CQXIScene* pKeep = mgr.AddScene("W-L2");
    QSignalSpy status(&mgr, &CQXIDevMgr::OnSceneStatusChange);
    QSignalSpy progress(&mgr, &CQXIDevMgr::OnProgressNotify);
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);

    // No explicit connecting is needed here: AddScene() has already hooked up the layout's
    // signals.
    emit pScene->OnStatusChange(pScene, E_SS_APPLY_ERR);
    emit pScene->OnProgressNotify(E_PN_APPLY, 50);
    emit pScene->OnProgressLog("Scene('W-L1') fails to be applied.");
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<CQXIScene*>(), pScene);
    QCOMPARE(status.at(0).at(1).value<E_SceneStatus>(), E_SS_APPLY_ERR);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).value<E_ProgressNotify>(), E_PN_APPLY);
    QCOMPARE(progress.at(0).at(1).toInt(), 50);
    QCOMPARE(log.count(), 1);
    QCOMPARE(StripStamp(log.at(0).at(0).toString()), QString("Scene('W-L1') fails to be applied."));

    // Deleting a layout deletes the schedules that name it, and only those.
    for (CQXIScene* p : {pScene, pKeep, pScene}) {
        auto* s = new T_Schedule;
        s->nType = 3;
        s->pScene = p;
        mgr.m_listSchedule.append(s);
    }
    mgr.DeleteScene(pScene);
    QCOMPARE(mgr.m_listSchedule.size(), 1);
    QCOMPARE(mgr.m_listSchedule.at(0)->pScene, pKeep);
}

void TestQxiDevMgr::failedIdentityCheckRemovesUnit()
{
    CQXIDevMgr mgr;
    CQXIDev* pListed = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    auto* pNew = new CQXIDev(&mgr, CQXIDev::E_DT_RX, "zq", false, CQXIDev::E_CT_TELNET);
    pNew->SetHostName("RXA-2", true);
    // The unit is not listed, but it still needs its relays: the failed check arrives as a signal,
    // and the manager acts on it only if connected.
    mgr.ConnectDevSignals(pNew);
    mgr.m_mapFoundDev.insert(pNew, T_DevSceneInfo());
    QPointer<CQXIDev> listed(pListed), fresh(pNew);
    QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);
    QSignalSpy notify(&mgr, &CQXIDevMgr::OnDeviceNotify);

    // A passed check just writes a log line; the unit stays where it is.
    emit pListed->OnVertifyDevId(pListed, true, E_CR_SUCCEED);
    QCOMPARE(StripStamp(log.at(0).at(0).toString()), QString("Device('RXA-1') is verified."));
    QCOMPARE(mgr.GetDevCount(), 1);

    emit pListed->OnVertifyDevId(pListed, false, E_CR_FAILED);
    QCOMPARE(StripStamp(log.at(1).at(0).toString()), QString("Device('RXA-1') fails to be verified."));
    QCOMPARE(mgr.GetDevCount(), 0);
    QCOMPARE(notify.count(), 1);

    emit pNew->OnVertifyDevId(pNew, false, E_CR_FAILED);
    QVERIFY(!mgr.m_mapFoundDev.contains(pNew));
    // The count stays at 1, from the listed unit. A unit known only from the search is dropped
    // without a notice, since E_DN_REMOVE speaks of units in the list.
    QCOMPARE(notify.count(), 1);   // it was never listed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(listed.isNull());
    QVERIFY(fresh.isNull());
}

void TestQxiDevMgr::onlineCheckTimer()
{
    CQXIDevMgr mgr;
    QVERIFY(!mgr.IsOnlineCheckRunning());
    QCOMPARE(mgr.GetOnlineCheckPeriod(), 5000);
    // remainingTime() is -1 for a stopped timer, so this also shows that the first check is armed
    // by the constructor and lies most of a second ahead.
    QCOMPARE(mgr.m_timerFirstCheck.remainingTime() > 900, true);
    // Shortens the waiting for the test; the second value becomes the period of the repeating
    // timer, as the check on 60 below shows.
    mgr.SetOnlineCheckIntervals(20, 60);
    // The first check starts the periodic timer; each check starts a silent run while nothing else runs.
    QTRY_VERIFY_WITH_TIMEOUT(mgr.IsOnlineCheckRunning(), 2000);
    QCOMPARE(mgr.m_timerOnlineCheck.interval(), 60);
    QVERIFY(mgr.m_bSilentSearch);

    CQXIDev* pDev = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-1");
    mgr.m_mapFoundDev.insert(pDev, T_DevSceneInfo());
    // Nothing here empties the map, so the entry has to disappear through the timers. The macro
    // keeps the event loop turning while it waits, which lets them fire.
    QTRY_VERIFY_WITH_TIMEOUT(mgr.m_mapFoundDev.isEmpty(), 2000);

    // While a user search or an update runs, the check leaves its state alone.
    mgr.m_nSearchState = 1;
    mgr.m_bSilentSearch = false;
    mgr.m_mapFoundDev.insert(pDev, T_DevSceneInfo());
    // Two periods of 60 ms are long enough for another check to fire. A shorter wait could pass
    // simply because no check had happened yet.
    ConfirmNothingFollows(2 * mgr.m_timerOnlineCheck.interval()); // at least one more check ran
    QVERIFY(!mgr.m_bSilentSearch);
    QCOMPARE(mgr.m_mapFoundDev.size(), 1);
    mgr.m_nSearchState = 0;
}

void TestQxiDevMgr::aliasesAndRemovalOverTheChannel()
{
    // Declared before the manager, so it is destroyed after it: the peer still exists while the
    // manager closes its channels.
    FakeUnit unit;
    // The listening address is read from the environment, so QXI_TEST_ADDR has to be set for the
    // machine that runs the test.
    QVERIFY(unit.listen(QHostAddress(qEnvironmentVariable("QXI_TEST_ADDR"))));
    QTemporaryDir dir;
    CQXIDevMgr mgr;
    // Has to come before the units are added, because loading the table clears the model.
    QVERIFY(LoadFixtureProductTable(mgr, dir.path()));
    CQXIDev* pTx = AddUnit(mgr, CQXIDev::E_DT_TX, "TXA-01");
    pTx->SetIpAddr(unit.host());
    pTx->SetName("Stage left");
    // A controller at the same address is skipped: only one connection reaches the unit.
    CQXIDev* pCb = AddUnit(mgr, CQXIDev::E_DT_CB520, "CB520-01");
    pCb->SetIpAddr(unit.host());
    pCb->SetName("Box");

    QSignalSpy completed(&mgr, &CQXIDevMgr::OnDevCmdCompleted);
    mgr.ApplyAliasToAllDevices();
    // Spins the event loop until the signal arrives and returns false after 5 seconds, so a lost
    // reply fails the test instead of hanging it.
    QVERIFY(completed.wait(5000));
    QCOMPARE(completed.at(0).at(0).value<CQXIDev*>(), pTx);
    QCOMPARE(completed.at(0).at(2).value<E_CommResult>(), E_CR_SUCCEED);
    QCOMPARE(unit.connectionCount(), 1);
    // The space in the name travels as %20, since a bare space separates the words of a command.
    // On failure the bytes received are printed.
    QVERIFY2(unit.commands().contains("zqparam s 1 name Stage%20left"), unit.received().constData());

    // Removing a connected unit closes its channel without any completion.
    QVERIFY(pTx->GetComm() && pTx->GetComm()->IsConnected());
    completed.clear();
    QVERIFY(mgr.RemoveDevice(pTx));
    QTRY_COMPARE_WITH_TIMEOUT(unit.openSessions(), 0, 3000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ConfirmNothingFollows(kLoopbackTurnsMs);
    // The closing channel must not be reported as a finished or failed command, because a listener
    // would then receive a pointer to a unit already removed.
    QCOMPARE(completed.count(), 0);
}

// Creates a QCoreApplication without a GUI, so the test runs with no display. The moc file is
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQxiDevMgr)
#include "tst_qxidevmgr.moc"

// Nothing the manager made outlives it: units and layouts it handed to the event loop (a removal, ClearAll)
// go with it, so a late reply can never reach a freed manager. A wall a caller took over stays the caller's.
void TestQxiDevMgr::unitsAndLayoutsDieWithManager()
{
    // On the heap, so that the test can choose the moment of destruction and inspect the objects
    // afterwards.
    auto* pMgr = new CQXIDevMgr;
    QPointer<CQXIDev> listed(AddUnit(*pMgr, CQXIDev::E_DT_RX, "RXA-1"));
    QPointer<CQXIDev> removed(AddUnit(*pMgr, CQXIDev::E_DT_TX, "TXA-2"));
    QPointer<CQXIScene> layout(pMgr->AddScene("W-L1"));
    QPointer<CQXIScene> taken(AddWall(*pMgr, "V", 1, 1));
    QVERIFY(pMgr->RemoveDevice(removed));
    pMgr->RemoveVideoWall(taken);
    QVERIFY(!removed.isNull()); // still waiting for the event loop
    delete pMgr;
    QVERIFY(listed.isNull());
    // The deferred delete never ran, as no event loop was turned. The unit is gone because the
    // manager's destruction takes it along.
    QVERIFY(removed.isNull());
    QVERIFY(layout.isNull());
    QVERIFY(!taken.isNull());
    // The wall's link back to the manager is cleared, so a wall kept by the caller can be used and
    // deleted later without touching freed memory.
    QCOMPARE(taken->GetDevMgr(), nullptr); // it asks the gone manager nothing
    delete taken.data();
}

// A view is told before a layout or wall goes, while the object is still whole.
void TestQxiDevMgr::removalsAreAnnounced()
{
    CQXIDevMgr mgr;
    CQXIScene* pA = mgr.AddScene("W-A");
    CQXIScene* pB = mgr.AddScene("W-B");
    QStringList told;
    // Sender and receiver share a thread, so the lambda runs inside the emit. IndexOfScene()
    // therefore shows the list exactly as it is when the announcement is made.
    connect(&mgr, &CQXIDevMgr::OnSceneRemoved, this, [&](CQXIScene* pScene) {
        told << pScene->GetName() + (mgr.IndexOfScene(pScene) >= 0 ? "(listed)" : "(unlisted)");
    });
    mgr.DeleteScene(pA);
    QVERIFY(mgr.DeleteSceneByName("W-B"));
    Q_UNUSED(pB);
    CQXIScene* pWall = AddWall(mgr, "V", 1, 1);
    mgr.RemoveVideoWall(pWall);
    // A layout is announced while still listed, and a wall shows as unlisted because
    // IndexOfScene() searches layouts and not walls.
    QCOMPARE(told, QStringList({"W-A(listed)", "W-B(listed)", "V(unlisted)"}));
    delete pWall;
    mgr.AddScene("W-C");
    AddWall(mgr, "W", 1, 1);
    told.clear();
    mgr.ClearAll();
    // ClearAll() announces walls before layouts. "W-C" is unlisted this time, unlike in
    // DeleteScene(), because the list is emptied before the signal; a listener must not count on
    // finding the index.
    QCOMPARE(told, QStringList({"W(unlisted)", "W-C(unlisted)"})); // handed to the event loop, still whole
}

// Removing a wall leaves no unit pointing at it and no relay from it.
void TestQxiDevMgr::removeVideoWallLetsGo()
{
    CQXIDevMgr mgr;
    CQXIScene* pWall = AddWall(mgr, "V", 1, 2);
    CQXIDev* pRx = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-1");
    CQXIDev* pOther = AddUnit(mgr, CQXIDev::E_DT_RX, "RXA-2");
    CQXIScene* pElse = AddWall(mgr, "U", 1, 1);
    pRx->SetVideoWall(pWall);
    // The second unit sits on another wall and must keep it, which shows that the removal compares
    // walls and does not reset every unit.
    pOther->SetVideoWall(pElse);
    QSignalSpy logs(&mgr, &CQXIDevMgr::OnProgressLog);
    mgr.RemoveVideoWall(pWall);
    QCOMPARE(pRx->GetVideoWall(), nullptr);
    QCOMPARE(pOther->GetVideoWall(), pElse);
    emit pWall->OnProgressLog("from a removed wall");
    QCOMPARE(logs.count(), 0);
    QCOMPARE(mgr.GetVideoWallCount(), 1);
    delete pWall;
}
