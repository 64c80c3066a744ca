// The video-wall properties dialog over fixture layouts: both forms, name refusals, the Advanced tab, the unit
// list and its adjustments, the one-value sends to a fake unit, the busy rule, and a multi-host region saved.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "console/editing/dlgvideovallprop.h"
#include "console/widgets/handleregistry.h"
#include "core/layout/qxiscene.h"
#include "support/applyrig.h"
#include "support/scenefixture.h"
#include "uisupport/gridfixture.h"

namespace {
// Sets up regions in fixture layouts, opens CDlgVideoVallProp on them and checks the form, the
// stored region and the unit adjustments. init() gives each test a fresh fixture and layout and
// points g_pDevMgr at that fixture's manager; cleanup() takes the pointer back before the fixture
// goes. A new region is passed as a layout plus a record that is not yet part of it, while an
// existing one is passed as the pointer from GetVWRegionList(), so its edits are read from that
// same record. adjustmentSentToTheUnit() swaps in an ApplyRig and restores the manager afterwards.
template <typename T> T* W(QWidget* pDlg, const char* name)
{
    T* p = pDlg->findChild<T*>(name);
    // Stops a debug build at a wrong object name. In a release build Q_ASSERT is empty and the
    // caller gets the null pointer.
    Q_ASSERT(p);
    return p;
}
} // namespace

class TestDlgVideoVallProp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fix.reset(new SceneFixture);
        QVERIFY(m_fix->IsLoaded());
        // Set before a layout is added or a dialog opens, so that both work with this fixture's
        // manager.
        g_pDevMgr = &m_fix->Mgr();
        m_layout = m_fix->Mgr().AddScene("W1-L1");
        m_layout->SetRowCol(2, 3);
    }
    void cleanup()
    {
        // Cleared first, so the global never points to a manager that is being destroyed.
        g_pDevMgr = nullptr;
        m_fix.reset();
    }

    void newRegionForm_data();
    void newRegionForm();
    void execForNewRegion();
    void nameRefusals();
    void unitListAndAdjustments();
    void busyRule_data();
    void busyRule();
    void multiHostRegionSavedIntact();
    void adjustmentSentToTheUnit();

private:
    std::unique_ptr<SceneFixture> m_fix;
    // Not owned here: the layout belongs to the manager and is gone once the fixture is reset.
    CQXIScene* m_layout = nullptr;
};

void TestDlgVideoVallProp::newRegionForm_data()
{
    QTest::addColumn<QString>("rx");
    QTest::addColumn<int>("tabs");
    QTest::newRow("no unit with advanced settings") << "wrx1" << 1;
    QTest::newRow("an RX with advanced settings") << "mrx1" << 2;
}

void TestDlgVideoVallProp::newRegionForm()
{
    QFETCH(QString, rx);
    QFETCH(int, tabs);
    m_layout->GetCell(0, 0)->rx = m_fix->Unit(rx);
    // The arguments are row, column, number of rows, number of columns, mode and name. This one
    // covers cells (0, 0) and (0, 1), so the unit placed above lies inside it.
    T_VWRegion region = SceneFixture::Region(0, 0, 1, 2, 0, "");
    CDlgVideoVallProp dlg(m_layout, &region);
    dlg.show();
    auto* pTabs = W<QTabWidget>(&dlg, "tabWidget");
    QCOMPARE(pTabs->count(), tabs);
    QCOMPARE(pTabs->currentWidget(), W<QWidget>(&dlg, "tabBasic"));
    if (tabs == 2)
        QVERIFY(!pTabs->isTabEnabled(1));
    for (const char* hidden : {"btnApplyBasic", "twVidwoWall", "btnSave", "chkShowOSD", "groupBox", "rbSingleHost",
                               "rbMutliHost"})
        QVERIFY2(!W<QWidget>(&dlg, hidden)->isVisible(), hidden);
    QVERIFY(W<QWidget>(&dlg, "edtName")->isVisible());
    QVERIFY(W<QWidget>(&dlg, "btnOk")->isVisible());
    QCOMPARE(dlg.parentWidget(), static_cast<QWidget*>(nullptr));
}

void TestDlgVideoVallProp::execForNewRegion()
{
    T_VWRegion region = SceneFixture::Region(0, 0, 1, 2, 1, "");
    // Close is tried before OK. In the other order the name "Front" from the accepted run would
    // still be there and hide whether Close left the record alone.
    for (bool bOk : {false, true}) {
        // ExecForNewRegion() blocks, so the input is queued beforehand and runs in the dialog's
        // event loop.
        QTimer::singleShot(0, [bOk]() {
            QWidget* pDlg = QApplication::activeModalWidget();
            QVERIFY(pDlg);
            W<QLineEdit>(pDlg, "edtName")->setText("Front");
            W<QPushButton>(pDlg, bOk ? "btnOk" : "btnClose")->click();
        });
        QCOMPARE(CDlgVideoVallProp::ExecForNewRegion(m_layout, &region), bOk);
        QCOMPARE(region.name, bOk ? QString("Front") : QString());
    }
    // The new form keeps the mode the record came with.
    QCOMPARE(region.mode, 1);
}

void TestDlgVideoVallProp::nameRefusals()
{
    // The two regions fill different rows of the 2 by 3 layout, (0, 0) and (1, 0), so they do not
    // overlap.
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 1, 2, 0, "a")));
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(1, 0, 1, 2, 0, "b")));
    CQXIScene* pOther = m_fix->Mgr().AddScene("W2-L1");
    pOther->SetRowCol(1, 2);
    QVERIFY(pOther->CreateVWRegion(SceneFixture::Region(0, 0, 1, 2, 0, "c")));
    T_VWRegion* pA = m_layout->GetVWRegionList().at(0);

    CDlgVideoVallProp dlg(pA, nullptr);
    dlg.show();
    auto* pTree = W<QTreeWidget>(&dlg, "twVidwoWall");
    QCOMPARE(pTree->topLevelItemCount(), 2);
    QCOMPARE(pTree->currentItem()->text(0), QString("Video Wall [a]"));
    QVERIFY(!(pTree->topLevelItem(0)->flags() & Qt::ItemIsSelectable));
    auto* pName = W<QLineEdit>(&dlg, "edtName");
    QCOMPARE(pName->text(), QString("a"));

    // What is typed, the box expected (empty for none), whether OK closes the dialog, and the name
    // the region has afterwards.
    struct Case { QString name; QString box; bool closed; QString stored; };
    const QList<Case> cases{
        {"", "Enter a video wall name.", false, "a"},
        {"b", "Name 'b' exists. Use another name.", false, "a"},
        {"c", "", true, "c"},   // another layout's region may carry the name
        {"a", "", true, "a"},   // its own name
    };
    for (const Case& c : cases) {
        // One dialog serves all the cases, so it is shown again after an accepted one. The region
        // likewise keeps the name that the case before it stored.
        dlg.show();
        dlg.setResult(0);
        pName->setText(c.name);
        // Made anew for each case, so its texts hold only this case's boxes.
        BoxCatcher boxes;
        W<QPushButton>(&dlg, "btnOk")->click();
        QCOMPARE(boxes.texts, c.box.isEmpty() ? QStringList() : QStringList{c.box});
        QCOMPARE(dlg.isVisible(), !c.closed);
        QCOMPARE(pA->name, c.stored);
        if (c.name == "b")
            QCOMPARE(pName->selectedText(), QString("b"));
    }
    QCOMPARE(pTree->currentItem()->text(0), QString("Video Wall [a]"));
    // The validator refuses the characters a file name cannot carry.
    pName->clear();
    // Typed keys pass through the validator one by one, while setText() does not stop at it. The
    // ':' and the '(' are dropped and "xyz" remains.
    QTest::keyClicks(pName, "x:y(z");
    QCOMPARE(pName->text(), QString("xyz"));
}

void TestDlgVideoVallProp::unitListAndAdjustments()
{
    // A wall TX with advanced settings, which the fixture's table does not have.
    QTemporaryDir dir;
    const QString table = dir.filePath("config.xml");
    QString xml = SceneFixture::ProductTable(true);
    xml.replace("name=\"WallTx\"", "name=\"WallTx\" vw_advance=\"y\"");
    QFile f(table);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    // Closing writes the buffered text out, so the manager reads a complete file.
    f.close();
    QVERIFY(m_fix->Mgr().LoadProductConfig(table));   // which also clears the model
    // The layout from init() went with the old model, so m_layout is renewed before anything uses
    // it.
    m_layout = m_fix->Mgr().AddScene("W1-L1");
    m_layout->SetRowCol(2, 3);
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 0, "vw")));
    T_VWRegion* pRegion = m_layout->GetVWRegionList().first();
    CQXIDev* tx = m_fix->Unit("wtx1");
    QString err;
    QVERIFY(m_layout->SetVWRegionTx(pRegion, 0, tx, err));
    CQXIDev* rx1 = m_fix->Unit("mrx1");
    CQXIDev* rx2 = m_fix->Unit("mrx2");
    m_layout->GetCell(0, 1)->rx = rx1;
    m_layout->GetCell(1, 0)->rx = rx2;
    m_layout->GetCell(1, 1)->rx = m_fix->Unit("wrx1");   // without advanced settings: not listed
    T_DevSetup stored;
    // The sign is shown by the radio buttons and the amount by the box: -5 must appear as 5 with
    // left checked, and 7 as 7 with down checked.
    stored.hshift = -5;
    stored.vshift = 7;
    stored.hscale = 3;
    stored.vscale = 4;
    stored.delay_kick = 200000;
    m_layout->SetDevSetup(rx1, stored);
    T_DevSetup txSetup;
    txSetup.vshift = -2;
    // A value in a group that is disabled for a TX, to prove that saving does not reset it.
    txSetup.hscale = 9;
    m_layout->SetDevSetup(tx, txSetup);

    CDlgVideoVallProp dlg(pRegion, nullptr);
    dlg.show();
    auto* pList = W<QComboBox>(&dlg, "cbDevList");
    QStringList entries;
    for (int i = 0; i < pList->count(); ++i)
        entries << pList->itemText(i);
    // A wall TX stands in every cell's list but is listed once.
    QCOMPARE(entries, (QStringList{"[TX] wtx1", "[RX] mrx1", "[RX] mrx2"}));
    QCOMPARE(CHandleRegistry::Instance().Unit(pList->itemData(1).toInt()), rx1);
    // No unit is chosen on opening, so there is nothing to adjust and the groups below are
    // disabled.
    QCOMPARE(pList->currentIndex(), -1);
    const char* groups[] = {"gbHShift", "gbVShift", "gbHScale", "gbVScale", "gbTearingDelay"};
    for (const char* g : groups)
        QVERIFY(!W<QGroupBox>(&dlg, g)->isEnabled());

    pList->setCurrentIndex(1);
    QCOMPARE(W<QSpinBox>(&dlg, "sbHShift")->value(), 5);
    QVERIFY(W<QRadioButton>(&dlg, "rbHShiftleft")->isChecked());
    QCOMPARE(W<QSpinBox>(&dlg, "sbVShift")->value(), 7);
    QVERIFY(W<QRadioButton>(&dlg, "rbVShiftDown")->isChecked());
    QCOMPARE(W<QSpinBox>(&dlg, "sbTearingDelay")->value(), 100000);   // clipped to the box
    for (const char* g : groups)
        QVERIFY(W<QGroupBox>(&dlg, g)->isEnabled());

    // A TX is placed only vertically; its other values still go back unchanged.
    pList->setCurrentIndex(0);
    QVERIFY(W<QGroupBox>(&dlg, "gbVShift")->isEnabled());
    for (const char* g : {"gbHShift", "gbHScale", "gbVScale", "gbTearingDelay"})
        QVERIFY(!W<QGroupBox>(&dlg, g)->isEnabled());
    QVERIFY(W<QRadioButton>(&dlg, "rbVShiftUp")->isChecked());
    // Up stays checked, so 6 in the box must be stored as -6.
    W<QSpinBox>(&dlg, "sbVShift")->setValue(6);
    // Save with an empty name still stores the chosen unit's adjustment.
    W<QLineEdit>(&dlg, "edtName")->clear();
    BoxCatcher boxes;
    W<QPushButton>(&dlg, "btnSave")->click();
    QCOMPARE(boxes.texts, QStringList{"Enter a video wall name."});
    QCOMPARE(pRegion->name, QString("vw"));
    // Starts from the values set before, so the comparison also covers those the operator could
    // not reach, such as the hscale of 9.
    T_DevSetup want = txSetup;
    want.vshift = -6;
    QCOMPARE(m_layout->GetDevSetup(tx), want);
}

void TestDlgVideoVallProp::busyRule_data()
{
    QTest::addColumn<QList<int>>("steps");   // pairs: notify, progress
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a search running") << QList<int>{1, 50} << false;
    QTest::newRow("an apply starting") << QList<int>{3, 1} << false;
    // The pairs are sent in order: (3, 1) locks the dialog and (0, 100) frees it. The two rows
    // below separate the conditions: (3, 100) frees it without a notify of 0, and (0, 0) without
    // reaching 100.
    QTest::newRow("finished") << QList<int>{3, 1, 0, 100} << true;
    QTest::newRow("at 100") << QList<int>{1, 20, 3, 100} << true;
    QTest::newRow("finished at 0") << QList<int>{3, 40, 0, 0} << true;
}

void TestDlgVideoVallProp::busyRule()
{
    QFETCH(QList<int>, steps);
    QFETCH(bool, enabled);
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 1, 2, 0, "vw")));
    CDlgVideoVallProp dlg(m_layout->GetVWRegionList().first(), nullptr);
    dlg.show();
    // Takes two numbers at a time. The i + 1 in the condition keeps a list of odd length from
    // being read past its end.
    for (int i = 0; i + 1 < steps.size(); i += 2)
        emit m_fix->Mgr().OnProgressNotify(E_ProgressNotify(steps.at(i)), steps.at(i + 1));
    QCOMPARE(dlg.isEnabled(), enabled);
    // A child of a disabled dialog is disabled too, so the operator cannot close it while work is
    // running.
    QCOMPARE(W<QPushButton>(&dlg, "btnClose")->isEnabled(), enabled);
}

void TestDlgVideoVallProp::multiHostRegionSavedIntact()
{
    QVERIFY(m_layout->CreateVWRegion(SceneFixture::Region(0, 0, 2, 2, 1, "mh")));
    T_VWRegion* pRegion = m_layout->GetVWRegionList().first();
    // Set directly on the record to values that are easy to recognise, so that a save which
    // rebuilt the region from the form would lose them.
    pRegion->ow = 12;
    pRegion->vh = 34;
    pRegion->showOsd = true;
    QString err;
    CQXIDev* t1 = m_fix->Unit("wtx1");
    CQXIDev* t2 = m_fix->Unit("wtx2");
    QVERIFY2(m_layout->SetVWRegionTx(pRegion, 0, t1, err), qPrintable(err));
    // In this mode each row of the region has its own TX: index 1 is the second row.
    QVERIFY2(m_layout->SetVWRegionTx(pRegion, 1, t2, err), qPrintable(err));

    CDlgVideoVallProp dlg(pRegion, nullptr);
    dlg.show();
    W<QLineEdit>(&dlg, "edtName")->setText("mh2");
    W<QPushButton>(&dlg, "btnSave")->click();
    // Save has already stored the region, so OK stores it a second time, and that must not change
    // it either.
    W<QPushButton>(&dlg, "btnOk")->click();
    QCOMPARE(pRegion->mode, 1);
    QCOMPARE(pRegion->name, QString("mh2"));
    QCOMPARE(pRegion->ow, 12);
    QCOMPARE(pRegion->vh, 34);
    QVERIFY(pRegion->showOsd);
    // Checks both columns of both rows. Had the save treated the region as single-host, the rows
    // would no longer have different units.
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(m_layout->GetCell(0, c)->tx, QList<CQXIDev*>{t1});
        QCOMPARE(m_layout->GetCell(1, c)->tx, QList<CQXIDev*>{t2});
    }
}

void TestDlgVideoVallProp::adjustmentSentToTheUnit()
{
    ApplyRig rig;
    QVERIFY(rig.IsLoaded());
    // The dialog must send through the rig's manager, which has the fake unit, and not through the
    // one from init().
    g_pDevMgr = &rig.Mgr();
    CQXIScene* pLayout = rig.Mgr().AddScene("Aw-Day");
    pLayout->SetRowCol(1, 2);
    QVERIFY(pLayout->CreateVWRegion(SceneFixture::Region(0, 0, 1, 2, 0, "vw")));
    CQXIDev* rx = rig.Unit("n1", "NRX", 121);
    pLayout->GetCell(0, 0)->rx = rx;
    T_DevSetup stored;
    stored.hshift = -5;
    pLayout->SetDevSetup(rx, stored);

    {
        CDlgVideoVallProp dlg(pLayout->GetVWRegionList().first(), nullptr);
        dlg.show();
        auto* pList = W<QComboBox>(&dlg, "cbDevList");
        QCOMPARE(pList->count(), 1);
        pList->setCurrentIndex(0);
        QCOMPARE(W<QSpinBox>(&dlg, "sbHShift")->value(), 5);
        QVERIFY(W<QRadioButton>(&dlg, "rbHShiftleft")->isChecked());
        W<QPushButton>(&dlg, "btnApplyHShift")->click();
        // The dialog is busy from the moment of the click until the unit has answered, which may
        // take several seconds.
        QVERIFY(!dlg.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isEnabled(), 15000);
        // Exactly one command goes out, for this value alone: the stored -5 becomes direction l
        // and amount 5.
        QCOMPARE(rig.Commands("n1"), (QList<QByteArray>{"e 1 e_vw_h_shift_l_5"}));
        QCOMPARE(pLayout->GetDevSetup(rx), stored);
    }
    // The rig is destroyed when this function ends, so the global has to leave it first. The
    // dialog is already gone with the block above.
    g_pDevMgr = &m_fix->Mgr();
}

QTEST_MAIN(TestDlgVideoVallProp)
#include "tst_dlgvideovallprop.moc"
