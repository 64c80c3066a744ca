#include "logwidget.h"
#include "ui_logwidget.h"

#include <QAction>
#include <QEvent>

#include "qxidevmgr.h"

CLogWidget::CLogWidget(QWidget* parent)
    : QDockWidget(parent), ui(new Ui::CLogWidget)
{
    ui->setupUi(this);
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
    connect(m_pClearAction, &QAction::triggered, ui->teLog, &QTextEdit::clear);
    ui->teLog->addAction(m_pClearAction);

    m_pCopyAction = new QAction(tr("Copy"), ui->teLog);
    connect(m_pCopyAction, &QAction::triggered, ui->teLog, &QTextEdit::copy);
    ui->teLog->addAction(m_pCopyAction);
}

void CLogWidget::slotOnProgressLog(QString strLog)
{
    ui->teLog->append(strLog);
}

void CLogWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Log"));
        CreateActions();
    }
    QDockWidget::changeEvent(event);
}
