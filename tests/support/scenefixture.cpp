/*
 * Writes a small product table to a temporary directory, loads it into the fixture's manager and
 * hands out units of its products by alias. The constructor does the loading, and Unit looks each
 * product up in the loaded table, so a product that is not found there gives a unit of unknown
 * type. Units are kept by alias and shared between callers until the destructor deletes them.
 */
#include "support/scenefixture.h"

#include <QRegularExpression>

#include "core/model/prodidinfo.h"
#include "support/prodtablefixture.h"

SceneFixture::SceneFixture(bool bMultiHostProduct)
{
    const QString xml = ProductTable(bMultiHostProduct);
    m_bLoaded = m_dir.isValid() && m_mgr.LoadProductConfig(WriteProductTable(m_dir.path(), xml));
}

SceneFixture::~SceneFixture()
{
    // The map holds plain pointers, so the units are deleted here, while the manager they were
    // constructed with still exists: members are destroyed only after this body.
    qDeleteAll(m_units);
}

QString SceneFixture::ProductTable(bool bMultiHostProduct)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<qxiprod>\n"
        "  <product id=\"WTX\" name=\"WallTx\" type=\"tx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\""
        " video_wall=\"WRX|MRX\" vw_multi_tx=\"MULTI\"/>\n"
        "  <product id=\"STX\" name=\"SoloTx\" type=\"tx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\""
        " video_wall=\"WRX\"/>\n"
        "  <product id=\"PTX\" name=\"PlainTx\" type=\"tx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\"/>\n"
        "  <product id=\"WRX\" name=\"WallRx\" type=\"rx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"WTX|STX|PTX\" video_wall=\"WTX|STX\"/>\n"
        "  <product id=\"MRX\" name=\"MultiRx\" type=\"rx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"WTX|STX|PTX\" rx_monitor=\"y\" video_wall=\"WTX\" vw_multi_tx=\"MULTI\" vw_advance=\"y\"/>\n"
        "  <product id=\"PRX\" name=\"PlainRx\" type=\"rx\" param_prefix=\"a\" old_api=\"n\" hisi_enable=\"n\""
        " tx=\"PTX\"/>\n"
        "</qxiprod>\n");
    // The word stands only in the vw_multi_tx attributes of WTX and MRX, so the flag changes these
    // two products and no other.
    xml.replace(QStringLiteral("MULTI"), bMultiHostProduct ? QStringLiteral("y") : QStringLiteral("n"));
    return xml;
}

T_VWRegion SceneFixture::Region(int row, int col, int rowCount, int colCount, int mode, const QString& name)
{
    T_VWRegion r;
    r.row = row;
    r.col = col;
    r.rowCount = rowCount;
    r.colCount = colCount;
    r.mode = mode;
    r.name = name;
    return r;
}

CQXIDev* SceneFixture::Unit(const QString& alias)
{
    if (CQXIDev* pDev = m_units.value(alias))
        return pDev;
    // Takes the text before the first digit: wtx1 gives WTX and the host name WTX-wtx1. An alias
    // without digits is used whole.
    const QString productId = alias.section(QRegularExpression(QStringLiteral("\\d")), 0, 0).toUpper();
    const QString hostName = productId + QLatin1Char('-') + alias;
    const T_ProdIdInfo* pProduct = m_mgr.GetProductById(productId);
    CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
    if (pProduct)
        type = pProduct->type == QLatin1String("tx") ? CQXIDev::E_DT_TX : CQXIDev::E_DT_RX;
    auto* pDev = new CQXIDev(&m_mgr, type, QStringLiteral("a"), false, CQXIDev::E_CT_TELNET);
    pDev->SetHostName(hostName, true);
    pDev->SetName(alias);
    m_units.insert(alias, pDev);
    return pDev;
}
