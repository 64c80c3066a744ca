#pragma once
// Acts on the windows that run their own event loops (a modal box or dialog, a menu's popup) while they are
// open: each window that opens gets the next step, which may change the model behind the window's back and
// then close it. Steps run in the order the windows open; windows past the last step are left alone.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QMenu;
class QWidget;

class OpenWindowSteps : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<void(QWidget* pOpen)>;

    explicit OpenWindowSteps(QList<Step> steps, QObject* parent = nullptr);

    // Steps run so far, and the class name of each window they met, in order.
    int Done() const { return m_nNext; }
    QStringList Met() const { return m_met; }

    // Closes the window: a box by the button (else rejected), a dialog accepted for Yes or Ok, else rejected,
    // a menu without choosing.
    static void Close(QWidget* pOpen, QMessageBox::StandardButton answer);
    // Chooses the menu's entry of that text (in the menu or one of its submenus): the menu closes, then the
    // entry runs, still inside the menu's event loop, as a click does.
    static bool Choose(QWidget* pOpen, const QString& text);

private:
    void Poll();

    QList<Step> m_steps;
    int m_nNext = 0;
    QPointer<QWidget> m_pLast;
    QStringList m_met;
    QTimer m_timer;
};
