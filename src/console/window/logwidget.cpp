#include "console/window/logwidget.h"
#include "ui_logwidget.h"

#include <QAction>
#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>

#include "core/manager/qxidevmgr.h"

CLogWidget::CLogWidget(QWidget* parent)
    : QDockWidget(parent), ui(new Ui::CLogWidget)
{
    ui->setupUi(this);
    ui->teLog->setUndoRedoEnabled(false); // a read-only log: an undo history would only grow with it
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(16);
    connect(&m_flushTimer, &QTimer::timeout, this, &CLogWidget::FlushPending);
    if (g_pDevMgr)
        connect(g_pDevMgr, &CQXIDevMgr::OnProgressLog, this, &CLogWidget::slotOnProgressLog);
    CreateActions();
}

CLogWidget::~CLogWidget()
{
    delete m_pClearAction;
    delete m_pCopyAction;
    delete ui;
}

void CLogWidget::CreateActions()
{
    delete m_pClearAction;
    delete m_pCopyAction;

    m_pClearAction = new QAction(tr("Clear"), ui->teLog);
    connect(m_pClearAction, &QAction::triggered, this, &CLogWidget::ClearLog);
    ui->teLog->addAction(m_pClearAction);

    m_pCopyAction = new QAction(tr("Copy"), ui->teLog);
    connect(m_pCopyAction, &QAction::triggered, ui->teLog, &QTextEdit::copy);
    ui->teLog->addAction(m_pCopyAction);
}

void CLogWidget::slotOnProgressLog(QString strLog)
{
    m_pendingLines.append(strLog);
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void CLogWidget::FlushPending()
{
    m_flushTimer.stop();
    if (m_pendingLines.isEmpty())
        return;
    QStringList lines;
    lines.swap(m_pendingLines);
    AppendLines(lines);
}

void CLogWidget::ClearLog()
{
    // Lines not yet shown were emitted before the operator asked: they go too.
    m_flushTimer.stop();
    m_pendingLines.clear();
    ui->teLog->clear();
}

void CLogWidget::AppendLines(const QStringList& lines)
{
    // Lines carry host names, replies and serial texts: they go in as plain text, one paragraph each,
    // never through append(), which takes text that looks like markup for markup.
    QTextEdit* pLog = ui->teLog;
    QScrollBar* pBar = pLog->verticalScrollBar();
    const bool bAtBottom = pBar->value() >= pBar->maximum();
    QTextCursor cursor(pLog->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    bool bEmpty = pLog->document()->isEmpty();
    for (const QString& line : lines) {
        if (!bEmpty)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        bEmpty = false;
        cursor.insertText(line, QTextCharFormat());
    }
    cursor.endEditBlock();
    if (bAtBottom)
        pBar->setValue(pBar->maximum());
}

void CLogWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Log"));
        CreateActions();
    }
    QDockWidget::changeEvent(event);
}
