/*
 * Checks how the chooser derives manufacturers from a list of ids, which ids it shows for the
 * manufacturer, the check box and the filter text, and what it returns once a row is accepted.
 * Form collects the dialog's widgets, so the tests set inputs and read back whole lists of rows.
 * The first test is one long sequence in which each step starts from the state the previous one
 * left, so its steps cannot be reordered freely.
 */
#include "console/control/dlgselectirdev.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The controlled-device type chooser on lists of code-set ids.
class TestDlgSelectIrDev : public QObject
{
    Q_OBJECT
private:
    // Holds plain pointers to children of the dialog, found by object name, so a Form must not be
    // used after its dialog is gone.
    struct Form
    {
        explicit Form(CDlgSelectIrDev& d)
            : maker(d.findChild<QComboBox*>("cmbManfacturer"))
            , all(d.findChild<QCheckBox*>("chkAllmanufacturer"))
            , filter(d.findChild<QLineEdit*>("edtIrDevFilter"))
            , list(d.findChild<QListWidget*>("lwIrDev"))
            , ok(d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok))
        {
        }
        QStringList Makers() const
        {
            QStringList r;
            for (int i = 0; i < maker->count(); ++i)
                r << maker->itemText(i);
            return r;
        }
        QStringList Rows() const
        {
            QStringList r;
            for (int i = 0; i < list->count(); ++i)
                r << list->item(i)->text();
            return r;
        }
        QComboBox* maker;
        QCheckBox* all;
        QLineEdit* filter;
        QListWidget* list;
        QPushButton* ok;
    };

private slots:
    void manufacturersPrefixAndFilter()
    {
        // The manufacturer is the text before the first underscore. "NoMaker" has no underscore
        // and "_lead_1" has nothing before it, so neither adds a manufacturer. The others appear
        // once each, in order of first appearance, and case counts: "Maker" and "maker" are two
        // entries.
        const QStringList ids = {"Maker_TV_A_1", "Maker2_BOX_Y_1", "maker_DVD_X_1", "NoMaker", "_lead_1",
                                 "Maker_PROJ_B_2", "Maker2_TV_Z_3"};
        // The dialog gets the list by pointer; declaring ids first keeps it alive for as long as
        // the dialog.
        CDlgSelectIrDev dlg(&ids, nullptr);
        Form ui(dlg);
        QCOMPARE(dlg.windowTitle(), QString("Select Controlled Device Type"));
        QCOMPARE(ui.Makers(), QStringList({"Maker", "Maker2", "maker"}));
        QCOMPARE(ui.maker->currentText(), QString("Maker"));
        QVERIFY(!ui.all->isChecked());
        // The whole manufacturer has to match, so "Maker" does not bring in the ids of "Maker2".
        // Row 0 is "[null]" whatever the manufacturer or filter.
        QCOMPARE(ui.Rows(), QStringList({"[null]", "Maker_TV_A_1", "Maker_PROJ_B_2"}));
        QVERIFY(!ui.ok->isEnabled());
        ui.list->setCurrentRow(1);
        QVERIFY(ui.ok->isEnabled());

        ui.maker->setCurrentIndex(2); // differs only in case: its own ids
        QCOMPARE(ui.Rows(), QStringList({"[null]", "maker_DVD_X_1"}));
        QVERIFY(!ui.ok->isEnabled()); // a refill leaves no current row

        ui.all->click(); // ids without a manufacturer too
        QVERIFY(!ui.maker->isEnabled());
        QCOMPARE(ui.Rows(), QStringList({"[null]"}) + ids);
        ui.filter->setText("tv"); // anywhere, any case
        QCOMPARE(ui.Rows(), QStringList({"[null]", "Maker_TV_A_1", "Maker2_TV_Z_3"}));
        ui.filter->setText("MAKER2");
        QCOMPARE(ui.Rows(), QStringList({"[null]", "Maker2_BOX_Y_1", "Maker2_TV_Z_3"}));
        ui.filter->setText("nothing");
        QCOMPARE(ui.Rows(), QStringList({"[null]"}));

        // A change of manufacturer refills without the filter text the field still shows.
        ui.all->click();
        // The manufacturer is still "maker" from above, whose only id, maker_DVD_X_1, does not
        // contain "BOX".
        ui.filter->setText("BOX");
        QCOMPARE(ui.Rows(), QStringList({"[null]"}));
        ui.maker->setCurrentIndex(1);
        QCOMPARE(ui.filter->text(), QString("BOX"));
        // Maker2_TV_Z_3 is listed although it lacks "BOX", which shows that the filter was not
        // applied to the refill.
        QCOMPARE(ui.Rows(), QStringList({"[null]", "Maker2_BOX_Y_1", "Maker2_TV_Z_3"}));
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        // Row 0 is "[null]", so row 2 is the second id of the list.
        QTest::newRow("an id") << QStringList({"Maker_TV_A_1", "Maker_TV_B_1"}) << 2 << "Maker_TV_B_1";
        QTest::newRow("[null]") << QStringList({"Maker_TV_A_1"}) << 0 << "";
        QTest::newRow("empty list") << QStringList() << 0 << "";
    }
    void answers()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, row);
        QFETCH(QString, answer);
        CDlgSelectIrDev dlg(&ids, nullptr);
        Form ui(dlg);
        if (ids.isEmpty()) {
            QCOMPARE(ui.maker->count(), 0);
            QCOMPARE(ui.Rows(), QStringList({"[null]"}));
        }
        // Before a row is chosen the answer is empty, the same as for "[null]"; only acceptance of
        // the dialog tells the two apart.
        QCOMPARE(dlg.GetSelectedIrType(), QString());
        ui.list->setCurrentRow(row);
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        // A double-click on the current row accepts, as OK does.
        dlg.show();
        // The clicks below are aimed at an item's rectangle, so the window has to be on screen and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QRect r = ui.list->visualItemRect(ui.list->item(row));
        // Item views receive mouse events through their viewport, and visualItemRect() uses its
        // coordinates. The single click makes the row current before the double-click accepts it.
        QTest::mouseClick(ui.list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(ui.list->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dlg.GetSelectedIrType(), answer);
    }
};

QTEST_MAIN(TestDlgSelectIrDev)
#include "tst_dlgselectirdev.moc"
