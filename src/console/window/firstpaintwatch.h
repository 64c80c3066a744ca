#pragma once
// Tells once when a widget has been painted for the first time and that frame is done: the moment the
// operator first sees the window, which the start-up log marks.

#include <QObject>
#include <QPointer>
#include <QWidget>

class CFirstPaintWatch : public QObject
{
    Q_OBJECT
public:
    explicit CFirstPaintWatch(QWidget* pWidget);

signals:
    void FirstPainted();

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    QPointer<QWidget> m_pWidget;
};
