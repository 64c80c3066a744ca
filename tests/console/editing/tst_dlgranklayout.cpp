// The layout order dialog on a layout selector: rows, the arrows and their enabling, moves, what OK writes
// back (sequences, the refilled selector, the default entry current, all without a change signal, and the
// Accepted result) and that Cancel and Escape change nothing.

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "console/editing/dlgranklayout.h"
#include "console/widgets/handleregistry.h"
#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "uisupport/editfixture.h"

namespace {

// Three layouts A, B, C of wall W3, B the default, listed in a selector of their own.
struct Selector
{
    // The dialog is given only this combo box: it takes its rows from it and refills it on OK. The
    // pointers below let the tests check what reached the layouts themselves.
    QComboBox combo;
    CQXIScene* a;
    CQXIScene* b;
    CQXIScene* c;

    // The layouts are named "W3-A" to "W3-C", but the selector shows the part after the wall name,
    // hence the texts "A", "B" and "C" in the tests.
    explicit Selector(CQXIDevMgr& mgr)
    {
        a = mgr.AddScene("W3-A");
        b = mgr.AddScene("W3-B");
        c = mgr.AddScene("W3-C");
        b->SetDefault(true);
        a->SetSequence(1), b->SetSequence(2), c->SetSequence(3);
        EditFixture::FillSelector(&combo, {a, b, c});
        // C is current and B the default, so a test can tell whether the current entry was left
        // alone or set to the default.
        combo.setCurrentIndex(2);
    }

    // Reads the entries in selector order, which is what OK rewrites.
    QStringList Texts() const
    {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    }
};

struct Dialog
{
    CDlgRankLayout dlg;
    QTreeWidget* tree;
    QPushButton* pbUp;
    QPushButton* pbDown;

    // The dialog is not shown here, as setting the current row and click() work on hidden widgets
    // too. Tests that need the modal loop call exec() themselves.
    explicit Dialog(QComboBox* combo) : dlg(combo)
    {
        tree = dlg.findChild<QTreeWidget*>("treeWidget");
        pbUp = dlg.findChild<QPushButton*>("pbUp");
        pbDown = dlg.findChild<QPushButton*>("pbDown");
    }

    // Joins number and name, as "2 C", so that one comparison covers both the order and the
    // renumbering.
    QStringList Rows() const
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0) + " " + tree->topLevelItem(i)->text(1);
        return out;
    }

    // Row -1 gives a null item, which clears the current row.
    void Select(int row) { tree->setCurrentItem(tree->topLevelItem(row)); }
    // pushButton_2 is the OK button; pushButton, used further down, is Cancel.
    void Ok() { dlg.findChild<QPushButton*>("pushButton_2")->click(); }
};

} // namespace

// Each test adds the three layouts to a fixture of its own, then builds the dialog on the filled
// selector. The selector must be complete by then, as the rows are read from it.
class TestDlgRankLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowsComeFromTheSelector();
    void arrowsFollowTheCurrentRow_data();
    void arrowsFollowTheCurrentRow();
    void movesRenumberTheRows();
    void okWritesTheOrderBack();
    void okWithoutMovesRenumbersAndRenames();
    void okWithoutDefaultLeavesTheFirstEntryCurrent();
    void cancelAndEscapeChangeNothing();
    void okRefillsWithoutAChangeSignalAndAccepts();
};

void TestDlgRankLayout::rowsComeFromTheSelector()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    // An entry without a layout is not listed; the numbers are the selector's positions.
    s.combo.insertItem(1, "stray");
    // The selector now reads A, stray, B, C. The rows take position plus one as their number and
    // skip the stray entry, which gives 1, 3 and 4.
    Dialog d(&s.combo);
    QCOMPARE(d.Rows(), QStringList({"1 A", "3 B", "4 C"}));
    QCOMPARE(CHandleRegistry::Instance().Layout(d.tree->topLevelItem(1)->data(0, Qt::UserRole).toInt()), s.b);
    QCOMPARE(d.tree->headerItem()->text(0), QString("NO."));
    QCOMPARE(d.tree->headerItem()->text(1), QString("Name"));
    // No row is current after opening, so there is nothing to move.
    QVERIFY(!d.pbUp->isEnabled());
    QVERIFY(!d.pbDown->isEnabled());
    d.Ok();
    // OK rebuilds the selector from the listed rows, so the stray entry is gone.
    QCOMPARE(s.Texts(), QStringList({"A", "B", "C"}));
}

void TestDlgRankLayout::arrowsFollowTheCurrentRow_data()
{
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("first of three") << 3 << 0 << false << true;
    QTest::newRow("middle") << 3 << 1 << true << true;
    QTest::newRow("last") << 3 << 2 << true << false;
    QTest::newRow("only row") << 1 << 0 << false << false;
    QTest::newRow("no current row") << 3 << -1 << false << false;
}

void TestDlgRankLayout::arrowsFollowTheCurrentRow()
{
    QFETCH(int, layouts);
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);
    EditFixture fx;
    Selector s(fx.Mgr());
    // Entries are cut from the end; with one layout only A remains.
    while (s.combo.count() > layouts)
        s.combo.removeItem(s.combo.count() - 1);
    Dialog d(&s.combo);
    // Another row is made current first so that the arrows have to change to the tested state: row
    // 2 is preceded by (2 + 1) % 3 = 0, and row -1 also by 0. With a single layout both calls pick
    // row 0.
    d.Select(layouts > 1 ? (row + 1) % layouts : 0);   // a change first, wherever it ends
    d.Select(row);
    QCOMPARE(d.pbUp->isEnabled(), up);
    QCOMPARE(d.pbDown->isEnabled(), down);
}

void TestDlgRankLayout::movesRenumberTheRows()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    Dialog d(&s.combo);
    d.Select(2);
    d.pbUp->click();
    QCOMPARE(d.Rows(), QStringList({"1 A", "2 C", "3 B"}));
    // The moved row stays current and is the only one selected, so repeated clicks carry the same
    // layout on: C goes from 3 to 2 and then to 1.
    QCOMPARE(d.tree->currentItem()->text(1), QString("C"));
    QCOMPARE(d.tree->selectedItems().size(), 1);
    QVERIFY(d.pbUp->isEnabled() && d.pbDown->isEnabled());
    d.pbUp->click();
    QCOMPARE(d.Rows(), QStringList({"1 C", "2 A", "3 B"}));
    QVERIFY(!d.pbUp->isEnabled());
    // Two steps down from C, A, B pass A, C, B and end at the starting order, with C at the
    // bottom.
    d.pbDown->click();
    d.pbDown->click();
    QCOMPARE(d.Rows(), QStringList({"1 A", "2 B", "3 C"}));
    QVERIFY(!d.pbDown->isEnabled());
    // Nothing reaches the model or the selector before OK.
    QCOMPARE(s.c->GetSequence(), 3);
    QCOMPARE(s.Texts(), QStringList({"A", "B", "C"}));
}

void TestDlgRankLayout::okWritesTheOrderBack()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    // Gives A a status so that the icon of its refilled entry has something to be compared with.
    s.a->SetStatus(E_SS_APPLY_OK);
    Dialog d(&s.combo);
    d.Select(2);
    d.pbUp->click();
    d.Ok();
    // The result can be read although exec() was never called, because accepting the dialog sets
    // it.
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    QCOMPARE(s.a->GetSequence(), 1);
    QCOMPARE(s.c->GetSequence(), 2);
    QCOMPARE(s.b->GetSequence(), 3);
    QCOMPARE(s.Texts(), QStringList({"A", "C", "B"}));
    QCOMPARE(LayoutOfEntry(&s.combo, 1), s.c);
    // The current index was 2 before as well, but then it stood for C.
    QCOMPARE(s.combo.currentIndex(), 2);   // B, the default
    QString text;
    // QIcon has no comparison operator, so both icons are drawn at the same size and their images
    // compared.
    const QImage okIcon = GetSceneStatusIcon(E_SS_APPLY_OK, text).pixmap(16).toImage();
    QCOMPARE(s.combo.itemIcon(0).pixmap(16).toImage(), okIcon);
}

void TestDlgRankLayout::okWithoutMovesRenumbersAndRenames()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    // These sequences would sort as A, C, B. The dialog goes by the selector's order instead and
    // writes 1, 2, 3 to A, B, C.
    s.a->SetSequence(7), s.b->SetSequence(9), s.c->SetSequence(8);
    s.c->SetName("W3-Cee");   // the selector still shows the old text
    Dialog d(&s.combo);
    d.Ok();
    QCOMPARE(s.a->GetSequence(), 1);
    QCOMPARE(s.b->GetSequence(), 2);
    QCOMPARE(s.c->GetSequence(), 3);
    // The refill takes the names from the layouts, so "Cee" replaces the old text even though no
    // row was moved.
    QCOMPARE(s.Texts(), QStringList({"A", "B", "Cee"}));
    QCOMPARE(s.combo.currentIndex(), 1);
}

void TestDlgRankLayout::okWithoutDefaultLeavesTheFirstEntryCurrent()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    // Without a default the refill has no layout to make current. The index goes from 2 to 0
    // because 0 is the first position, whichever layout stands there.
    s.b->SetDefault(false);
    Dialog d(&s.combo);
    d.Select(0);
    d.pbDown->click();
    d.Ok();
    QCOMPARE(s.Texts(), QStringList({"B", "A", "C"}));
    QCOMPARE(s.combo.currentIndex(), 0);
}

void TestDlgRankLayout::cancelAndEscapeChangeNothing()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    // The spy spans both rounds, so neither way of leaving may touch the current entry.
    QSignalSpy indexChanges(&s.combo, qOverload<int>(&QComboBox::currentIndexChanged));
    // The selector is not reset between the rounds: the second one starts from A, B, C only
    // because the first changed nothing.
    for (bool escape : {false, true}) {
        Dialog d(&s.combo);
        // The move is made inside exec(), so there is a pending change to be dropped when the
        // dialog is left.
        ModalDriver driver([&](QWidget* w) {
            d.Select(2);
            d.pbUp->click();
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->findChild<QPushButton*>("pushButton")->click();
        });
        QCOMPARE(d.dlg.exec(), int(QDialog::Rejected));
        QVERIFY(driver.Ran());
        QCOMPARE(s.Texts(), QStringList({"A", "B", "C"}));
        QCOMPARE(s.combo.currentIndex(), 2);
        QCOMPARE(s.b->GetSequence(), 2);
        QCOMPARE(s.c->GetSequence(), 3);
    }
    QCOMPARE(indexChanges.count(), 0);
}

// Whoever follows the selector's changes (the main window shows and marks the default layout on them) hears
// nothing of the refill: the caller learns of it from exec() alone.
void TestDlgRankLayout::okRefillsWithoutAChangeSignalAndAccepts()
{
    EditFixture fx;
    Selector s(fx.Mgr());
    QSignalSpy indexChanges(&s.combo, qOverload<int>(&QComboBox::currentIndexChanged));
    QSignalSpy textChanges(&s.combo, &QComboBox::currentTextChanged);
    Dialog d(&s.combo);
    // Moving B up makes the order B, A, C, so the current index goes from 2 to 0, a change that
    // would normally be signalled.
    ModalDriver driver([&](QWidget*) {
        d.Select(1);
        d.pbUp->click();
        d.Ok();
    });
    QCOMPARE(d.dlg.exec(), int(QDialog::Accepted));
    QVERIFY(driver.Ran());
    QCOMPARE(s.Texts(), QStringList({"B", "A", "C"}));
    QCOMPARE(s.combo.currentIndex(), 0);   // B, the default, from C before
    QCOMPARE(indexChanges.count(), 0);
    QCOMPARE(textChanges.count(), 0);
    // The selector speaks again afterwards.
    QVERIFY(!s.combo.signalsBlocked());
    // A real change afterwards must count exactly once, which also proves that the spy was still
    // listening during the refill.
    s.combo.setCurrentIndex(2);
    QCOMPARE(indexChanges.count(), 1);
}

QTEST_MAIN(TestDlgRankLayout)
#include "tst_dlgranklayout.moc"
