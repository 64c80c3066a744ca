#include "tablegraphicsscene.h"

CTableGraphicsScene::CTableGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
{
}
