#include "support/nothingfollows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void ConfirmNothingFollows(int nBoundMs)
{
    // The end is a precise timer of the same event loop: the loop sleeps until an event or the end, with no
    // polling gap in which an event due just before the end goes unhandled.
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(NothingFollowsWaitMs(nBoundMs));
    while (end.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Whatever came due together with the end, when the loop woke late, is handled before the test looks.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
