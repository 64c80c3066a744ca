#pragma once
// Placeholder of the graphics scene that holds a grid view's cell items.

#include <QGraphicsScene>

class CTableGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CTableGraphicsScene(QObject* parent = nullptr);
};
