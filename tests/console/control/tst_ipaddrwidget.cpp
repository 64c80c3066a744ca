#include "console/control/ipaddrwidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

// The address entry driven through the keyboard as an operator types: every key goes to the widget that has
// the focus at that moment.

class TestIPAddrWidget : public QObject
{
    Q_OBJECT
private:
    static QList<QSpinBox*> Boxes(QIPAddrWidget& w) { return w.findChildren<QSpinBox*>(); }

    static QStringList Texts(QIPAddrWidget& w)
    {
        QStringList texts;
        for (QSpinBox* pBox : Boxes(w))
            texts << pBox->text();
        return texts;
    }

    // Shows the widget, puts the focus into box `first` and types the text key by key.
    static void Type(QIPAddrWidget& w, const QString& text, int first = 0)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Boxes(w).at(first)->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(first)));
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

private slots:
    void typedAddresses_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ip");

        QTest::newRow("short octets, dots move on") << QString() << "10.0.5.7" << "10.0.5.7";
        // The third digit moves on by itself; the "." typed after it must not skip box 2.
        QTest::newRow("three-digit octets then dot") << QString() << "192.168.1.20" << "192.168.1.20";
        QTest::newRow("three-digit octets without dots") << QString() << "192168100255" << "192.168.100.255";
        QTest::newRow("digit replaces a shown 0") << "0.0.0.0" << "7.8.9.1" << "7.8.9.1";
        QTest::newRow("typing over a set address") << "10.0.0.1" << "172.16.254.3" << "172.16.254.3";
        QTest::newRow("above 255 cannot be typed") << QString() << "299.1.2.3" << "29.1.2.3";
    }
    void typedAddresses()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, ip);
        QIPAddrWidget w;
        w.SetIP(before);
        Type(w, typed);
        QCOMPARE(w.GetIP(), ip);
    }

    // A "." in a box the operator moved into by hand still moves on, also after a three-digit octet was
    // skipped past and the operator came back.
    void dotAfterManualMoveStillMoves()
    {
        QIPAddrWidget w;
        Type(w, "192");               // box 2 now has the focus through the automatic move
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(0)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), '.');
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(2)));
    }

    void arrowsLeaveTheBoxWherever()
    {
        QIPAddrWidget w;
        w.SetIP(QStringLiteral("1.22.3.4"));
        Type(w, QString(), 1);
        QSpinBox* pBox2 = Boxes(w).at(1);
        pBox2->findChild<QLineEdit*>()->setCursorPosition(1); // cursor inside the text: Right still leaves
        QTest::keyClick(pBox2, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(2)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // box 4: stays
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(3)));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // box 1: stays
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Boxes(w).at(0)));
        QCOMPARE(w.GetIP(), QStringLiteral("1.22.3.4"));
    }

    void setAndGet_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("get");
        QTest::newRow("address") << "10.0.0.1" << "10.0.0.1";
        QTest::newRow("leading zeros dropped") << "192.168.0.5" << "192.168.0.5";
        QTest::newRow("netmask") << "255.255.255.0" << "255.255.255.0";
        QTest::newRow("empty") << "" << "0.0.0.0";
        QTest::newRow("not an address") << "host.example" << "0.0.0.0";
        QTest::newRow("IPv6") << "::1" << "0.0.0.0";
    }
    void setAndGet()
    {
        QFETCH(QString, set);
        QFETCH(QString, get);
        QIPAddrWidget w;
        w.SetIP(QStringLiteral("9.9.9.9"));
        w.SetIP(set);
        QCOMPARE(w.GetIP(), get);
    }
};

QTEST_MAIN(TestIPAddrWidget)
#include "tst_ipaddrwidget.moc"
