/*
 * Builds a manager over a product table written into a temporary directory, then makes units and
 * fake peers on request and keeps both by alias. A unit takes its kind and dialect from the loaded
 * table, so the table must be in place before the first unit is made. Units stay unknown to the
 * manager's device list until they are listed; controllers are listed at once. The rig owns units
 * and fakes, but holds units through guarded pointers because the manager may delete a listed one
 * first.
 */
#include "support/applyrig.h"

#include <QHostAddress>

#include "core/model/prodidinfo.h"
#include "support/prodtablefixture.h"

ApplyRig::ApplyRig()
    : ApplyRig(ProductTable())
{
}

ApplyRig::ApplyRig(const QString& productTable)
{
    // The table is written only when the temporary directory exists; a failure of either step
    // shows in IsLoaded().
    m_bLoaded = m_dir.isValid() && m_mgr.LoadProductConfig(WriteProductTable(m_dir.path(), productTable));
}

ApplyRig::~ApplyRig()
{
    // A unit deleted elsewhere reads as null here and is skipped. The others leave the manager's
    // list before they are deleted, because m_mgr outlives this body and must not keep dangling
    // pointers.
    for (CQXIDev* pDev : qAsConst(m_units)) {
        if (pDev) {
            m_mgr.m_listDev.removeAll(pDev);
            delete pDev;
        }
    }
    qDeleteAll(m_fakes);
}

QString ApplyRig::ProductTable()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<qxiprod>\n"
        "  <product id=\"NTX\" name=\"NewTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " video_wall=\"NRX|HRX\" vw_multi_tx=\"y\"/>\n"
        "  <product id=\"PTX\" name=\"PlainTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\"/>\n"
        "  <product id=\"HTX\" name=\"HisiTx\" type=\"tx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"y\""
        " video_wall=\"NRX|HRX\" vw_multi_tx=\"y\"/>\n"
        "  <product id=\"NRX\" name=\"NewRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"NTX|PTX|HTX\" rx_monitor=\"y\" video_wall=\"NTX|HTX\" vw_multi_tx=\"y\" vw_advance=\"y\"/>\n"
        "  <product id=\"ORX\" name=\"OldRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"y\" hisi_enable=\"n\""
        " tx=\"NTX|PTX|HTX\" rx_monitor=\"y\"/>\n"
        "  <product id=\"HRX\" name=\"HisiRx\" type=\"rx\" param_prefix=\"zq\" old_api=\"n\" hisi_enable=\"y\""
        " tx=\"NTX|HTX\" video_wall=\"NTX|HTX\" vw_multi_tx=\"y\"/>\n"
        "</qxiprod>\n");
}

CQXIDev* ApplyRig::Unit(const QString& alias, const QString& product, int octet, bool bListen, const QString& id,
                        int nRetryMs)
{
    // A known alias gives back its unit as it is; the other arguments are then ignored.
    if (CQXIDev* pDev = m_units.value(alias))
        return pDev;
    const QString addr = QStringLiteral("127.0.0.%1").arg(octet);
    CQXIDev* pDev = UnitAt(alias, product, addr, id, nRetryMs);
    auto* pFake = new FakeUnit;
    if (!bListen)
        pFake->setRefuse(true);
    pFake->listen(QHostAddress(addr), 24);
    m_fakes.insert(alias, pFake);
    return pDev;
}

CQXIDev* ApplyRig::UnitAt(const QString& alias, const QString& product, const QString& addr, const QString& id,
                          int nRetryMs)
{
    if (CQXIDev* pDev = m_units.value(alias))
        return pDev;
    const T_ProdIdInfo* pProduct = m_mgr.GetProductById(product);
    // A product missing from the table gives a TX with the new dialect.
    const CQXIDev::DevType type = pProduct && pProduct->type == QLatin1String("rx") ? CQXIDev::E_DT_RX
                                                                                    : CQXIDev::E_DT_TX;
    const bool bOldApi = pProduct && pProduct->old_api;
    auto* pDev = new CQXIDev(&m_mgr, type, QStringLiteral("zq"), bOldApi, CQXIDev::E_CT_TELNET);
    // Product NTX with alias A gives "NTX-A"; with id 7 it gives "NTX-7", and the alias stays A.
    pDev->SetHostName(product + QLatin1Char('-') + (id.isEmpty() ? alias : id), true);
    pDev->SetName(alias);
    pDev->SetIpAddr(addr);
    pDev->SetRetryInterval(nRetryMs);
    m_units.insert(alias, pDev);
    return pDev;
}

void ApplyRig::List(CQXIDev* pDev)
{
    // The check also keeps the manager's signals from being connected twice for one unit.
    if (pDev && !m_mgr.m_listDev.contains(pDev)) {
        m_mgr.m_listDev.append(pDev);
        m_mgr.ConnectDevSignals(pDev);
    }
}

CQXIDev* ApplyRig::Controller(const QString& alias, const QString& hostName)
{
    if (CQXIDev* pDev = m_units.value(alias))
        return pDev;
    auto* pDev = new CQXIDev(&m_mgr, CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
    pDev->SetHostName(hostName, true);
    pDev->SetName(alias);
    m_units.insert(alias, pDev);
    List(pDev);
    return pDev;
}

QList<QByteArray> ApplyRig::Commands(const QString& alias) const
{
    // Units made by UnitAt and controllers have no fake here, so their list is empty.
    const FakeUnit* pFake = m_fakes.value(alias);
    return pFake ? pFake->commands() : QList<QByteArray>();
}
