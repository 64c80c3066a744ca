#include "console/window/firstpaintwatch.h"

#include <QEvent>
#include <QTimer>

CFirstPaintWatch::CFirstPaintWatch(QWidget* pWidget)
    : QObject(pWidget)
    , m_pWidget(pWidget)
{
    if (pWidget)
        pWidget->installEventFilter(this);
}

bool CFirstPaintWatch::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pWidget && pEvent->type() == QEvent::Paint) {
        m_pWidget->removeEventFilter(this);
        // The paint event comes before the widget draws; the frame is on screen once this event is done.
        QTimer::singleShot(0, this, &CFirstPaintWatch::FirstPainted);
    }
    return false;
}
