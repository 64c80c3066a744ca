/*
 * Publishes the fixture's manager as g_pDevMgr, adds units and walls to it, and closes modal
 * windows for the test. A modal window's exec blocks its caller, so BoxAnswerer and ModalRefuser
 * poll from timers that keep running in the window's own event loop. They must therefore exist
 * before the call that opens the window.
 */
#include "uisupport/consolefixture.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"

ConsoleFixture::ConsoleFixture()
{
    Mgr().SetOnlineCheckIntervals(3600000, 3600000);
    g_pDevMgr = &Mgr();
}

ConsoleFixture::~ConsoleFixture()
{
    g_pDevMgr = nullptr;
}

CQXIDev* ConsoleFixture::AddOnlineUnit(const QString& hostName, const QString& alias, const QString& ip, bool bOnline)
{
    CQXIDev* pDev = hostName.startsWith(QLatin1String(STR_CB520)) ? AddController(hostName) : AddUnit(hostName, alias);
    if (!pDev)
        return nullptr;
    // AddController takes no alias, so a controller gets it here; an empty alias leaves the name
    // as creation set it.
    if (!alias.isEmpty())
        pDev->SetName(alias);
    pDev->SetIpAddr(ip);
    // The last octet, padded to two digits, ends the MAC: an address ending in .7 gives :07, so
    // units that differ in that octet differ in MAC.
    pDev->m_strEthAddr = QStringLiteral("00:11:22:33:44:%1").arg(ip.section(QLatin1Char('.'), 3), 2, QLatin1Char('0'));
    // Set in place: SetOnline(true) would start a read-back from the unit.
    pDev->m_bOnline = bOnline;
    return pDev;
}

CQXIScene* ConsoleFixture::AddWall(const QString& name, const QString& group, int sequence)
{
    CQXIScene* pLayout = Mgr().AddScene(name + QStringLiteral("-1"));
    pLayout->SetRowCol(1, 2);
    pLayout->SetGroup(group);
    CQXIScene* pWall = Mgr().GetOrCreateVideoWall(pLayout, sequence);
    pWall->SetGroup(group);
    return pWall;
}

BoxAnswerer::BoxAnswerer(QMessageBox::StandardButton answer, QObject* parent)
    : QObject(parent)
    , m_answer(answer)
{
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::Poll);
    m_timer.start(20);
}

void BoxAnswerer::Poll()
{
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Other modal windows are left alone, and the next tick looks again.
    if (!pBox || !pBox->isVisible())
        return;
    T_Box box;
    box.icon = pBox->icon();
    box.title = pBox->windowTitle();
    box.text = pBox->text();
    for (QAbstractButton* pButton : pBox->buttons())
        box.buttons << pButton->text();
    if (QPushButton* pDefault = pBox->defaultButton())
        box.defaultButton = pDefault->text();
    // Recorded before the answer, because answering closes the box and lets the calling code go
    // on.
    m_boxes.append(box);
    if (m_answer == QMessageBox::NoButton) {
        QTest::keyClick(pBox, Qt::Key_Return);
    } else if (QAbstractButton* pButton = pBox->button(m_answer)) {
        pButton->click();
    } else {
        // The box lacks the wanted button; rejecting it still ends its event loop, so the test
        // does not hang.
        pBox->reject();
    }
}

ModalRefuser::ModalRefuser(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalRefuser::Poll);
    m_timer.start(20);
}

void ModalRefuser::Poll()
{
    QWidget* pModal = QApplication::activeModalWidget();
    if (!pModal || !pModal->isVisible())
        return;
    m_opened << QString::fromLatin1(pModal->metaObject()->className());
    // Message boxes come first because a QMessageBox is also a QDialog and would match the next
    // cast.
    if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
        if (QAbstractButton* pNo = pBox->button(QMessageBox::No))
            pNo->click();
        else
            pBox->reject();
    } else if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
        pDialog->reject();
    } else {
        pModal->close();
    }
}
