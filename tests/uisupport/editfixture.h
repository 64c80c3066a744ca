#pragma once
// A project for the editing dialogs, published as the program-wide manager while the fixture lives:
//   groups     "ungrouped", "Lab", "Spare"           locations  "Hall", "Desk"
//   units      TX tx1 (Lab), TX tx2 (an interface of a multi-interface TX), RX rxLeft (Lab, Hall),
//              RX rxRight (Spare), RX rxLoose (no group), controller cb
//   layouts    W1-A (Lab, Hall), W1-B (Spare), X (no group), W2-Day (Lab), in this order; walls W1 and W2
// And the helpers the widget tests use to drive modal boxes from the event loop.

#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "support/projectfixture.h"

class CQXIScene;

class EditFixture
{
public:
    EditFixture();
    ~EditFixture();
    EditFixture(const EditFixture&) = delete;
    EditFixture& operator=(const EditFixture&) = delete;

    bool IsLoaded() const { return m_project.IsLoaded(); }
    CQXIDevMgr& Mgr() { return m_project.Mgr(); }
    ProjectFixture& Project() { return m_project; }

    CQXIDev* tx1 = nullptr;
    CQXIDev* tx2 = nullptr;
    CQXIDev* rxLeft = nullptr;
    CQXIDev* rxRight = nullptr;
    CQXIDev* rxLoose = nullptr;
    CQXIDev* cb = nullptr;
    CQXIScene* w1a = nullptr;
    CQXIScene* w1b = nullptr;
    CQXIScene* x = nullptr;
    CQXIScene* w2day = nullptr;

    // Fills a layout selector as the main window does (AppendLayoutEntry).
    static void FillSelector(QComboBox* pCombo, const QList<CQXIScene*>& layouts);

private:
    ProjectFixture m_project;
    CQXIDevMgr* m_pPrevMgr = nullptr;
};

// Runs fn on the first modal widget other than `except` that shows within timeoutMs, from a polling timer,
// so that a test can drive a box that exec() opens. When none shows, the active modal widget (if any) is
// rejected so that no test hangs. The polling ends with the object, so fn never outlives the test's locals.
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget*)> fn, QWidget* except = nullptr, int timeoutMs = 5000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Ran() const { return m_bRan; }
    bool TimedOut() const { return m_bTimedOut; }

private:
    void Poll();

    std::function<void(QWidget*)> m_fn;
    QPointer<QWidget> m_pExcept;
    QTimer* m_pTimer;
    QElapsedTimer m_clock;
    int m_nTimeoutMs;
    bool m_bRan = false;
    bool m_bTimedOut = false;
};

// The text of a message box, empty for any other widget.
QString BoxText(QWidget* pWidget);
// Presses the message box's button of that role (QMessageBox::StandardButton); false when it has none.
bool PressBoxButton(QWidget* pWidget, int standardButton);
