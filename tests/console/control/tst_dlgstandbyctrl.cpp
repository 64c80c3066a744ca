/*
 * Clicks through the standby dialog and judges it by the shell lines the fake units recorded and
 * by the colour of each unit's row. initTestCase builds one set of units that the tests share;
 * init then empties the records and the working folder's Standby.xml, which the dialog reads by
 * that relative name. A typical test writes the file, opens the dialog with some units ticked,
 * clicks the button and compares. Black is a row without a result, green a success and red a
 * failure.
 */
#include "console/control/devfiltergroupbox.h"
#include "console/control/dlgstandbyctrl.h"
#include "core/manager/qxidevmgr.h"
#include "core/unit/qxidev.h"
#include "support/discoveryresponder.h"
#include "support/fakeunit.h"
#include "support/testnet.h"
#include "support/nothingfollows.h"
#include "uisupport/controlfixture.h"
#include "uisupport/transferfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The standby dialog against the units' fake shells: RX units and an IP controller that a real search found
// (over the namespace's second test interface), a TX that is never offered, and Standby.xml in the working
// folder.

namespace {

// The file text as it must arrive: inside double quotes, with the content's own quotes and dollar
// sign escaped by a backslash, so that a shell passes on v="1" and $X literally instead of ending
// the argument or expanding a variable.
const QByteArray kStandbyLine = "zqconfig --enc-backup-info=\"<a><b v=\\\"1\\\">\\$X</b></a>\"";

// A unit without a row gives an invalid colour, which Qt does not treat as equal to black, so a
// missing row cannot pass for an uncoloured one.
QColor RowColor(CDlgStandbyCtrl& dlg, CQXIDev* pDev)
{
    QTreeWidgetItem* item = dlg.GetPicker()->GetDevItem(pDev);
    return item ? item->foreground(1).color() : QColor();
}

QPushButton* Synchronize(CDlgStandbyCtrl& dlg)
{
    return dlg.findChild<QPushButton*>(QStringLiteral("btnOpenMsg"));
}

// The relative name resolves against the temporary folder that initTestCase made current. A short
// write counts as failure, and the file is closed on return, so the dialog finds it complete.
bool WriteStandby(const QByteArray& content)
{
    QFile f(QStringLiteral("Standby.xml"));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

} // namespace

class TestDlgStandbyCtrl : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_cwd;
    std::unique_ptr<ControlFixture> m_fx;
    FakeUnit m_cbShell;
    std::unique_ptr<CDiscoveryResponder> m_cbResponder;
    CQXIDev* m_pCb = nullptr;
    CQXIDev* m_pRx1 = nullptr;
    CQXIDev* m_pRx2 = nullptr;
    CQXIDev* m_pGone = nullptr; // nothing answers at its address
    CQXIDev* m_pTx = nullptr;

    QList<CQXIDev*> Targets() const { return {m_pRx1, m_pRx2, m_pCb}; }
    QList<QByteArray> Commands(CQXIDev* pDev) const
    {
        return pDev == m_pCb ? m_cbShell.commands() : m_fx->Commands(pDev->GetName());
    }
    void ClearCommands()
    {
        m_cbShell.clearRecords();
        for (const QString& alias : {"rx1", "rx2", "tx"})
            m_fx->Fake(alias)->clearRecords();
    }
    std::unique_ptr<CDlgStandbyCtrl> Open(const QList<CQXIDev*>& ticked)
    {
        auto dlg = std::make_unique<CDlgStandbyCtrl>(nullptr);
        dlg->GetPicker()->Init(dlg.get(), nullptr, nullptr);
        // A unit the picker has no row for is passed over silently, so a test that depends on the
        // row has to check it itself.
        for (CQXIDev* pDev : ticked) {
            if (QTreeWidgetItem* item = dlg->GetPicker()->GetDevItem(pDev))
                item->setCheckState(0, Qt::Checked);
        }
        dlg->show();
        return dlg;
    }

private slots:
    void initTestCase()
    {
        CQXIDev::RegisterMetaTypes();
        qRegisterMetaType<E_CommResult>();
        qRegisterMetaType<E_ControlObject>();
        QVERIFY(m_cwd.isValid());
        QVERIFY(QDir::setCurrent(m_cwd.path()));
        m_fx = std::make_unique<ControlFixture>();
        QVERIFY(m_fx->IsLoaded());

        // The controller enters the list the way the operator gets it: by a search.
        const CTestNet net;
        QVERIFY(net.IsSet());
        QVERIFY(m_cbShell.listen(QHostAddress(net.addr3)));
        m_cbResponder = std::make_unique<CDiscoveryResponder>(QHostAddress(net.addr3));
        QVERIFY(m_cbResponder->Listen({net.iface2}));
        m_cbResponder->AddUnit("CB520-01");
        QSignalSpy stopped(&m_fx->Mgr(), &CQXIDevMgr::OnSearchStop);
        QVERIFY(m_fx->Mgr().SearchDevices(false));
        // The wait runs the event loop in which the responder's answer is handled; looking the
        // controller up earlier could find nothing.
        QVERIFY(stopped.wait(15000));
        m_pCb = m_fx->Mgr().GetDevByHostName(QStringLiteral("CB520-01"));
        QVERIFY(m_pCb);
        QCOMPARE(m_pCb->GetDevType(), CQXIDev::E_DT_CB520);

        m_pRx1 = m_fx->Unit(QStringLiteral("rx1"), QStringLiteral("FRX"), 51);
        m_pRx2 = m_fx->Unit(QStringLiteral("rx2"), QStringLiteral("PRX"), 52);
        m_pTx = m_fx->Unit(QStringLiteral("tx"), QStringLiteral("FTX"), 53);
        m_pGone = m_fx->Unit(QStringLiteral("gone"), QStringLiteral("IRX"), 54, false);
        QVERIFY(m_pRx1 && m_pRx2 && m_pTx && m_pGone);
    }

    void cleanupTestCase()
    {
        // Members are destroyed in reverse order, which would take the controller's responder and
        // shell away before the fixture. Resetting here ends the fixture first, while both still
        // exist.
        m_fx.reset();
    }

    void init()
    {
        // At most one of the two calls succeeds and the results are ignored: remove() takes a file
        // left by an earlier test, rmdir() the folder left by the "a folder of that name" row.
        QFile::remove(QStringLiteral("Standby.xml"));
        QDir().rmdir(QStringLiteral("Standby.xml"));
        ClearCommands();
    }

    void listsEveryUnitButTx()
    {
        auto dlg = Open({});
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Standby Project"));
        QCOMPARE(dlg->GetPicker()->title(), QStringLiteral("RX List"));
        QTreeWidget* tree = dlg->GetPicker()->GetTree();
        QStringList headers;
        for (int c = 0; c < tree->headerItem()->columnCount(); ++c)
            headers << tree->headerItem()->text(c);
        QCOMPARE(headers, QStringList({QString(), QStringLiteral("Alias"), QStringLiteral("Host Name")}));
        QStringList hosts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            hosts << tree->topLevelItem(i)->text(2);
        QCOMPARE(hosts, QStringList({m_pCb->GetDisplayHostName(), m_pRx1->GetDisplayHostName(),
                                     m_pRx2->GetDisplayHostName(), m_pGone->GetDisplayHostName()}));
        QCOMPARE(dlg->GetPicker()->GetDevItem(m_pTx), nullptr);
        QCOMPARE(dlg->GetPicker()->GetDevItem(m_pRx1)->text(1), m_pRx1->GetName());
    }

    // Windows line ends are dropped and the text reaches every ticked unit as one shell argument.
    void synchronizeSendsTheFileToEveryTickedUnit()
    {
        QVERIFY(WriteStandby("<a>\r\n<b v=\"1\">$X</b>\r\n</a>"));
        // The three units that answer and the one that does not, so a single click has to end in
        // both results.
        const QList<CQXIDev*> ticked = Targets() << m_pGone;
        auto dlg = Open(ticked);
        QTest::mouseClick(Synchronize(*dlg), Qt::LeftButton);
        // The click returns while the units are still at work, with the dialog locked and the
        // ticked rows black. It is unlocked only when the unreachable unit has been given up as
        // well, hence the long timeout below.
        QVERIFY(!dlg->isEnabled());
        for (CQXIDev* pDev : ticked)
            QCOMPARE(RowColor(*dlg, pDev), QColor(0, 0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(dlg->isEnabled(), 10000);
        for (CQXIDev* pDev : Targets()) {
            QCOMPARE(Commands(pDev).count(kStandbyLine), 1);
            QCOMPARE(RowColor(*dlg, pDev), QColor(0, 255, 0));
        }
        QCOMPARE(RowColor(*dlg, m_pGone), QColor(255, 0, 0));
        QVERIFY(m_fx->Commands(QStringLiteral("tx")).isEmpty());
    }

    void emptyFileIsRefusedByEveryUnit()
    {
        // Only line ends, so nothing is left once they are dropped. The ticked rows are red as
        // soon as the click returns, and the dialog is not left locked.
        QVERIFY(WriteStandby("\r\n\r\n"));
        auto dlg = Open(Targets());
        QTest::mouseClick(Synchronize(*dlg), Qt::LeftButton);
        QVERIFY(dlg->isEnabled());
        for (CQXIDev* pDev : Targets())
            QCOMPARE(RowColor(*dlg, pDev), QColor(255, 0, 0));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        for (CQXIDev* pDev : Targets())
            QVERIFY(!Commands(pDev).contains(kStandbyLine));
    }

    // Without a readable file nothing is sent, the operator is told, and no unit is left waited for: a later
    // completion of a ticked unit's queue (from elsewhere in the program) colours nothing.
    void unreadableFileSendsNothingAndWaitsForNobody_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing") << false;
        // A folder exists under the name but cannot be opened for reading as a file, so checking
        // that the name exists would not be enough.
        QTest::newRow("a folder of that name") << true;
    }

    void unreadableFileSendsNothingAndWaitsForNobody()
    {
        QFETCH(bool, folder);
        if (folder)
            QVERIFY(QDir().mkdir(QStringLiteral("Standby.xml")));
        auto dlg = Open(Targets());
        {
            TransferFixture::BoxWatcher boxes;
            QTest::mouseClick(Synchronize(*dlg), Qt::LeftButton);
            QCOMPARE(boxes.Texts(),
                     QStringList{QStringLiteral("Cannot read \"Standby.xml\" in the working folder: nothing was sent.")});
        }
        QVERIFY(dlg->isEnabled());
        // One success and one failure are emitted by hand: if the dialog still waited for these
        // units, their rows would turn green and red.
        emit m_fx->Mgr().OnDevCmdCompleted(m_pRx1, E_CTRL_DEV, E_CR_SUCCEED);
        emit m_fx->Mgr().OnDevCmdCompleted(m_pCb, E_CTRL_DEV, E_CR_FAILED);
        for (CQXIDev* pDev : Targets())
            QCOMPARE(RowColor(*dlg, pDev), QColor(0, 0, 0));
        ConfirmNothingFollows(kLoopbackTurnsMs);
        for (CQXIDev* pDev : Targets())
            QVERIFY(Commands(pDev).isEmpty());
    }

    void nothingTicked()
    {
        // A readable file with content, so that the message can only come from the empty
        // selection.
        QVERIFY(WriteStandby("<a/>"));
        auto dlg = Open({});
        TransferFixture::BoxWatcher boxes;
        QTest::mouseClick(Synchronize(*dlg), Qt::LeftButton);
        QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("No controlled device was selected.")});
        QVERIFY(dlg->isEnabled());
    }

    // The opener keeps one dialog and ticks the unit it is given.
    void openerRunsTheOneInstance()
    {
        QList<CDlgStandbyCtrl*> shown;
        QList<bool> ticked;
        // Runs inside the modal loop of ShowDlg, which returns only after reject(), and notes the
        // ticks while the dialog is still open.
        auto closeIt = [&] {
            QTRY_VERIFY(qobject_cast<CDlgStandbyCtrl*>(QApplication::activeModalWidget()));
            auto* dlg = qobject_cast<CDlgStandbyCtrl*>(QApplication::activeModalWidget());
            shown << dlg;
            ticked << (dlg->GetPicker()->GetCheckedDevices() == QList<CQXIDev*>{m_pRx2});
            dlg->reject();
        };
        // Queued before the call, since nothing after ShowDlg runs until the dialog closes.
        QTimer::singleShot(0, this, closeIt);
        CDlgStandbyCtrl::ShowDlg(nullptr, m_pRx2);
        QTimer::singleShot(0, this, closeIt);
        CDlgStandbyCtrl::ShowDlg(nullptr, m_pRx2);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), shown.at(1));
        QCOMPARE(ticked, QList<bool>({true, true}));
        // The instance survives its closing and is used again, so the test deletes it, after the
        // last comparison of the pointers.
        delete shown.at(0);
    }
};

QTEST_MAIN(TestDlgStandbyCtrl)
#include "tst_dlgstandbyctrl.moc"
