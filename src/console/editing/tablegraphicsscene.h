#pragma once
// The graphics scene of one grid view: it holds that view's cell items and nothing else.

#include <QGraphicsScene>

class CTableGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CTableGraphicsScene(QObject* parent = nullptr);
};
