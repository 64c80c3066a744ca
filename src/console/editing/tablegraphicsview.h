#pragma once
// Placeholder of the layout grid view: an empty graphics view that remembers the layout it is given.

#include <QGraphicsView>

class CQXIScene;

class CTableGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CTableGraphicsView(QWidget* parent = nullptr);

    // Shows the layout or video wall (null empties the view); the view does not own it.
    void SetScene(CQXIScene* pScene) { m_pScene = pScene; }
    CQXIScene* GetScene() const { return m_pScene; }
    // With true only the RX side of the cells is shown and edited.
    void SetRxOnlyMode(bool bOn) { m_bRxOnly = bOn; }
    bool IsRxOnlyMode() const { return m_bRxOnly; }

private:
    CQXIScene* m_pScene = nullptr;
    bool m_bRxOnly = false;
};
