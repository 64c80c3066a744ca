#pragma once
// The operation-log dock: every stamped line the device manager emits during the run. The log is kept only
// here; "Clear" in its context menu empties it. An apply emits thousands of lines in a burst: they are
// gathered and put into the log together, at most once a frame, in the order they came.

#include <QDockWidget>
#include <QStringList>
#include <QTimer>

class QAction;
class QEvent;

namespace Ui {
class CLogWidget;
}

class CLogWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit CLogWidget(QWidget* parent = nullptr);
    ~CLogWidget() override;

public slots:
    void slotOnProgressLog(QString strLog);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Builds the Clear and Copy entries of the log's context menu anew (their texts follow the language).
    void CreateActions();
    // Puts lines at the end of the log as plain text, one entry a line; follows the end when it was shown.
    void AppendLines(const QStringList& lines);
    // Puts the gathered lines into the log.
    void FlushPending();
    void ClearLog();

    Ui::CLogWidget* ui;
    QAction* m_pClearAction = nullptr;
    QAction* m_pCopyAction = nullptr;
    QStringList m_pendingLines;
    QTimer m_flushTimer;
};
