/*
 * Runs a test's steps on popups and modal widgets while the code that opened them is blocked in
 * their event loops. A timer keeps ticking inside those loops and gives each newly found window
 * the next step, which can end it through Close or Choose. The object must therefore exist before
 * the first window opens.
 */
#include "uisupport/openwindowsteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

namespace {

// Searches depth first; the title of a submenu is never a match itself.
QAction* FindEntry(QMenu* pMenu, const QString& text)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu()) {
            if (QAction* pSub = FindEntry(pAction->menu(), text))
                return pSub;
        } else if (pAction->text() == text) {
            return pAction;
        }
    }
    return nullptr;
}

} // namespace

OpenWindowSteps::OpenWindowSteps(QList<Step> steps, QObject* parent)
    : QObject(parent)
    , m_steps(std::move(steps))
{
    connect(&m_timer, &QTimer::timeout, this, &OpenWindowSteps::Poll);
    m_timer.start(20);
}

void OpenWindowSteps::Poll()
{
    // A popup is looked for first, since a menu can be open above a modal dialog.
    QWidget* pOpen = QApplication::activePopupWidget();
    if (!pOpen)
        pOpen = QApplication::activeModalWidget();
    // A window gets one step however long it stays open.
    if (!pOpen || !pOpen->isVisible() || pOpen == m_pLast || m_nNext >= m_steps.size())
        return;
    m_pLast = pOpen;
    m_met << QString::fromLatin1(pOpen->metaObject()->className());
    // Counted first: the step may open the next window, whose loop polls again.
    const Step step = m_steps.at(m_nNext++);
    step(pOpen);
}

void OpenWindowSteps::Close(QWidget* pOpen, QMessageBox::StandardButton answer)
{
    if (auto* pBox = qobject_cast<QMessageBox*>(pOpen)) {
        if (QAbstractButton* pButton = pBox->button(answer))
            pButton->click();
        else
            pBox->reject();
    } else if (auto* pDialog = qobject_cast<QDialog*>(pOpen)) {
        if (answer == QMessageBox::Yes || answer == QMessageBox::Ok)
            pDialog->accept();
        else
            pDialog->reject();
    } else if (pOpen) {
        pOpen->close();
    }
}

bool OpenWindowSteps::Choose(QWidget* pOpen, const QString& text)
{
    auto* pMenu = qobject_cast<QMenu*>(pOpen);
    QAction* pAction = pMenu ? FindEntry(pMenu, text) : nullptr;
    if (!pAction || !pAction->isEnabled()) {
        if (pOpen)
            pOpen->close();
        return false;
    }
    pMenu->close();
    pAction->trigger();
    return true;
}
