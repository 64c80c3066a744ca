/*
 * Fills a project with groups, locations, units, layouts and walls, publishes its manager as
 * g_pDevMgr, and operates modal windows from a timer. The destructor puts the previous manager
 * back, so fixtures can be nested if they end in reverse order. ModalDriver hands the first
 * suitable modal window to its function, which can read a message box with BoxText and answer it
 * with PressBoxButton.
 */
#include "uisupport/editfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>

#include "console/widgets/uihelpers.h"
#include "core/layout/qxiscene.h"
#include "core/model/qxidefs.h"

EditFixture::EditFixture()
{
    m_pPrevMgr = g_pDevMgr;
    g_pDevMgr = &m_project.Mgr();
    CQXIDevMgr& mgr = m_project.Mgr();
    mgr.AddGroup(QStringLiteral("Lab"), 1);
    mgr.AddGroup(QStringLiteral("Spare"), 2);
    mgr.AddLocation(QStringLiteral("Hall"));
    mgr.AddLocation(QStringLiteral("Desk"));

    tx1 = m_project.AddUnit(QStringLiteral("TXA-000001"), QStringLiteral("Camera"));
    tx1->SetGroup(QStringLiteral("Lab"));
    // Has neither alias nor group, unlike tx1, so both cases are present.
    tx2 = m_project.AddUnit(QStringLiteral("TXB-000002:1"));
    rxLeft = m_project.AddUnit(QStringLiteral("RXA-000011"), QStringLiteral("Left"));
    rxLeft->SetGroup(QStringLiteral("Lab"));
    rxLeft->SetLocation(QStringLiteral("Hall"));
    rxRight = m_project.AddUnit(QStringLiteral("RXC-000012"), QStringLiteral("Right"));
    rxRight->SetGroup(QStringLiteral("Spare"));
    rxLoose = m_project.AddUnit(QStringLiteral("RXA-000013"), QStringLiteral("Loose"));
    cb = m_project.AddController(QStringLiteral("CB520-000020"));

    w1a = mgr.AddScene(QStringLiteral("W1-A"));
    w1a->SetRowCol(1, 2);
    w1a->SetGroup(QStringLiteral("Lab"));
    w1a->SetLocation(QStringLiteral("Hall"));
    w1a->SetDefault(true);
    w1b = mgr.AddScene(QStringLiteral("W1-B"));
    w1b->SetRowCol(1, 2);
    w1b->SetGroup(QStringLiteral("Spare"));
    // Gets no group or location and is not passed to GetOrCreateVideoWall below.
    x = mgr.AddScene(QStringLiteral("X"));
    x->SetRowCol(1, 1);
    w2day = mgr.AddScene(QStringLiteral("W2-Day"));
    w2day->SetRowCol(2, 2);
    w2day->SetGroup(QStringLiteral("Lab"));
    // The walls come last, when their layouts already have size and group.
    mgr.GetOrCreateVideoWall(w1a, 1);
    mgr.GetOrCreateVideoWall(w2day, 2);
}

EditFixture::~EditFixture()
{
    g_pDevMgr = m_pPrevMgr;
}

void EditFixture::FillSelector(QComboBox* pCombo, const QList<CQXIScene*>& layouts)
{
    pCombo->clear();
    for (CQXIScene* pScene : layouts)
        AppendLayoutEntry(pCombo, pScene);
}

ModalDriver::ModalDriver(std::function<void(QWidget*)> fn, QWidget* except, int timeoutMs)
    : m_fn(std::move(fn)), m_pExcept(except), m_pTimer(new QTimer), m_nTimeoutMs(timeoutMs)
{
    QObject::connect(m_pTimer, &QTimer::timeout, [this]() { Poll(); });
    m_clock.start();
    m_pTimer->start(10);
}

ModalDriver::~ModalDriver()
{
    delete m_pTimer;
}

void ModalDriver::Poll()
{
    QWidget* w = QApplication::activeModalWidget();
    // The except window is passed over, so a driver can wait for a window opened on top of a modal
    // dialog that is already showing. With a null except, the first visible modal window is taken.
    if (w && w != m_pExcept.data() && w->isVisible()) {
        // Stopped before the function runs: a nested event loop in there would otherwise let the
        // timer call Poll again and run the function twice.
        m_pTimer->stop();
        m_bRan = true;
        m_fn(w);   // may run a nested event loop; nothing of this object is touched afterwards
        return;
    }
    if (m_clock.elapsed() > m_nTimeoutMs) {
        m_pTimer->stop();
        m_bTimedOut = true;
        // Rejects whatever dialog is on top, even the except window, so that a test whose window
        // never came gets out of exec instead of hanging.
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dlg->reject();
    }
}

QString BoxText(QWidget* pWidget)
{
    auto* box = qobject_cast<QMessageBox*>(pWidget);
    // A null or other kind of widget gives an empty string, the same as a box without text.
    return box ? box->text() : QString();
}

bool PressBoxButton(QWidget* pWidget, int standardButton)
{
    auto* box = qobject_cast<QMessageBox*>(pWidget);
    if (!box)
        return false;
    QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton));
    // The box does not have this button; it stays open and the caller learns so from the false.
    if (!button)
        return false;
    button->click();
    return true;
}
