/*
 * Hands the parent to QGraphicsScene, whose behaviour it leaves unchanged.
 */
#include "console/editing/tablegraphicsscene.h"

CTableGraphicsScene::CTableGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
{
}
