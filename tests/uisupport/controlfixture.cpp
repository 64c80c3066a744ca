/*
 * Loads a table of five products into the manager of an ApplyRig, publishes that manager as
 * g_pDevMgr, and makes the listed units and layouts that code using the global then finds. Place
 * puts a unit from Unit into a cell of a layout from Layout. ModalCatcher has to be constructed
 * before the dialog opens, since its timer does its work inside the dialog's event loop.
 */
#include "uisupport/controlfixture.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryDir>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "support/prodtablefixture.h"

ControlFixture::ControlFixture()
{
    QTemporaryDir dir;
    // The table file goes with dir when the constructor ends, so it has to be read here. The table
    // is loaded only if both the rig and the directory are usable.
    m_bLoaded = m_rig.IsLoaded() && dir.isValid() &&
                m_rig.Mgr().LoadProductConfig(WriteProductTable(dir.path(), ProductTable()));
    g_pDevMgr = &m_rig.Mgr();
}

ControlFixture::~ControlFixture()
{
    // Another fixture may have published its own manager since; that one is left in place.
    if (g_pDevMgr == &m_rig.Mgr())
        g_pDevMgr = nullptr;
}

QString ControlFixture::ProductTable()
{
    return ProductTableXml(QStringLiteral(
        "<product id=\"FTX\" name=\"FullTx\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"n\""
        " ir_enable=\"y\" rs232_enable=\"y\" cec_enable=\"y\"/>\n"
        "<product id=\"PTX\" name=\"PlainTx\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"n\"/>\n"
        "<product id=\"FRX\" name=\"FullRx\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" tx=\"FTX|PTX\""
        " rx_monitor=\"y\" ir_enable=\"y\" rs232_enable=\"y\" cec_enable=\"y\"/>\n"
        "<product id=\"PRX\" name=\"PlainRx\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" tx=\"FTX|PTX\"/>\n"
        "<product id=\"IRX\" name=\"IrRx\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" tx=\"FTX|PTX\""
        " ir_enable=\"y\"/>"));
}

CQXIDev* ControlFixture::Unit(const QString& alias, const QString& product, int octet, bool bListen)
{
    CQXIDev* pDev = m_rig.Unit(alias, product, octet, bListen);
    m_rig.List(pDev);
    return pDev;
}

CQXIScene* ControlFixture::Layout(const QString& name, int rows, int cols)
{
    CQXIScene* pScene = m_rig.Mgr().AddScene(name);
    // A null from AddScene is passed on to the caller.
    if (pScene)
        pScene->SetRowCol(rows, cols);
    return pScene;
}

bool ControlFixture::Place(CQXIScene* pScene, int row, int col, CQXIDev* pDev)
{
    QString err;
    const bool bOk = pScene->AddDevToCell(row, col, pDev, err);
    if (!bOk)
        qWarning() << "cannot place" << pDev->GetName() << err;
    return bOk;
}

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

ModalCatcher::ModalCatcher(int timeoutMs, std::function<void(QDialog*)> act)
    : m_pTimer(new QTimer)
{
    m_clock.start();
    m_pTimer->setInterval(10);
    QObject::connect(m_pTimer, &QTimer::timeout, [this, timeoutMs, act] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pDlg = qobject_cast<QDialog*>(pModal)) {
            // Everything is noted before the dialog is handed on, because it may no longer exist
            // once act or reject has closed it. The text stays empty for a dialog that is not a
            // message box.
            m_bSeen = true;
            m_strTitle = pDlg->windowTitle();
            m_strClass = QString::fromLatin1(pDlg->metaObject()->className());
            if (auto* pBox = qobject_cast<QMessageBox*>(pDlg))
                m_strText = pBox->text();
            if (act)
                act(pDlg);
            else
                pDlg->reject();
        }
        // One dialog is enough. Without one, the first tick later than timeoutMs ends the polling,
        // and Seen stays false.
        if (m_bSeen || m_clock.elapsed() > timeoutMs)
            m_pTimer->stop();
    });
    m_pTimer->start();
}

ModalCatcher::~ModalCatcher()
{
    // Deleting the timer also ends its connection, so the lambda cannot run with a dangling this.
    delete m_pTimer;
}
