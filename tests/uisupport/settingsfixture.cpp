/*
 * Sets up one device manager for the settings dialog tests and closes the message boxes those
 * dialogs raise. The fixture builds its rig from ProductTable() and swaps the rig's manager into
 * g_pDevMgr until it is destroyed, so code that reads the global sees the test's units. Unit() and
 * Controller() both create a unit through the rig and then list it. SettingsBoxAnswerer works from
 * a timer, which keeps firing inside a modal box's own event loop while the test is blocked there.
 */
#include "uisupport/settingsfixture.h"

#include "core/manager/qxidevmgr.h"
#include "core/model/qxiprod.h"
#include "core/unit/qxidev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

SettingsFixture::SettingsFixture()
    : m_rig(ProductTable())
    , m_pPrevMgr(g_pDevMgr)
{
    // Registered before a test creates its first unit, so that signals carrying these types can be
    // delivered through queued connections.
    qRegisterMetaType<E_CommResult>();
    qRegisterMetaType<E_ControlObject>();
    CQXIDev::RegisterMetaTypes();
    RegisterProdMetaTypes();
    g_pDevMgr = &m_rig.Mgr();
}

SettingsFixture::~SettingsFixture()
{
    // This body runs before m_rig is destroyed, so the global stops pointing at the rig's manager
    // while that still exists. Nested fixtures must end in reverse order.
    g_pDevMgr = m_pPrevMgr;
}

QString SettingsFixture::ProductTable()
{
    const QString audio = QStringLiteral(
        " vol_line_in_count=\"2\" vol_line_out_count=\"2\" vol_mic_count=\"2\""
        " vol_gain=\"line-in,mic\" vol_phantom_power=\"mic\"");
    // arg() replaces every %1, so AUD, RVB30, RVA10 and ADL get identical audio attributes. The
    // doubled comma in MS_VGA_Resolu leaves an empty entry between two resolutions.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<qxiprod>\n"
        "  <product id=\"ENC\" name=\"Encoder\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"n\" tx_if_count=\"3\""
        " tx_video_input=\"hdmi,VGA1,cvbs|auto\" force_resolution=\"1280x720_60,1920x1080_60,4K\" vo_mode=\"y\"/>\n"
        "  <product id=\"DEC\" name=\"Decoder\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" vo_mode=\"y\""
        " ipd_force_resolution=\"1920x1080_60,1280x720_50\" CVBS_Resolution=\"720x480_60,720x576_50\""
        " VGA_Resolution=\"1024x768_60\" DVID_Resolution=\"1920x1200_60\" YPbPr_Resolution=\"1080i_50\""
        " MS_VGA_Resolu=\"1280x1024_60,,1024x768_75\"/>\n"
        "  <product id=\"CVB\" name=\"CvbsBox\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\""
        " CVBS_Resolution=\"720x576_50\"/>\n"
        "  <product id=\"LDV\" name=\"LowDelayBox\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" vo_mode=\"y\""
        " CVBS_Resolution=\"720x576_50\"/>\n"
        "  <product id=\"PLAIN\" name=\"Plain\" type=\"tx\" param_prefix=\"zq\" hisi_enable=\"n\"/>\n"
        "  <product id=\"AUD\" name=\"Audio\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\"%1/>\n"
        "  <product id=\"RVB30\" name=\"Rvb\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\"%1/>\n"
        "  <product id=\"RVA10\" name=\"Rva\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\"%1/>\n"
        "  <product id=\"ADL\" name=\"Delay\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\" audio_delay=\"y\"%1/>\n"
        "  <product id=\"GMIC\" name=\"MicGain\" type=\"rx\" param_prefix=\"zq\" hisi_enable=\"n\""
        " vol_mic_count=\"2\" vol_gain=\"line-in,mic\"/>\n"
        "</qxiprod>\n").arg(audio);
}

CQXIDev* SettingsFixture::Unit(const QString& alias, const QString& product, int octet, const QString& id,
                               bool bListen)
{
    CQXIDev* pDev = m_rig.Unit(alias, product, octet, bListen, id);
    m_rig.List(pDev);
    return pDev;
}

CQXIDev* SettingsFixture::Controller(const QString& alias, int octet)
{
    CQXIDev* pDev = m_rig.Unit(alias, QStringLiteral("CB520"), octet);
    // The product table has no CB520 row, so the type is set here, before the unit is listed.
    pDev->m_emDevType = CQXIDev::E_DT_CB520;
    m_rig.List(pDev);
    return pDev;
}

SettingsBoxAnswerer::SettingsBoxAnswerer(QMessageBox::StandardButton answer)
    : m_answer(answer)
{
    connect(&m_timer, &QTimer::timeout, this, &SettingsBoxAnswerer::Poll);
    m_timer.start(10);
}

void SettingsBoxAnswerer::Poll()
{
    auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!pBox || pBox->property("qxiAnswered").toBool())
        return;
    // Marked before onOpen runs: if that callback spins the event loop, the next poll finds the
    // mark and doesn't answer the same box twice.
    pBox->setProperty("qxiAnswered", true);
    m_texts << pBox->text();
    if (onOpen)
        onOpen(pBox);
    // A box without the wanted button still has to close, or the test would hang in it: the escape
    // button is tried next, then the default one, and reject() ends a box that has neither.
    QAbstractButton* pButton = pBox->button(m_answer);
    if (!pButton)
        pButton = pBox->escapeButton() ? pBox->escapeButton() : static_cast<QAbstractButton*>(pBox->defaultButton());
    if (pButton)
        pButton->click();
    else
        pBox->reject();
}
