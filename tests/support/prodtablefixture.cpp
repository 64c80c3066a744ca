/*
 * Supplies product tables as XML text and as files on disk. The fixture text is wrapped in its
 * root element, written to config.xml in the given folder, and read back from there by the
 * manager.
 */
#include "support/prodtablefixture.h"

#include <QFile>

#include "core/manager/qxidevmgr.h"

QString ProductTableXml(const QString& products, const QString& rootAttributes)
{
    // Both values go in with one arg call, so a %1 inside the product text is left as it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxiprod %1>\n%2\n</qxiprod>\n")
        .arg(rootAttributes, products);
}

QString WriteProductTable(const QString& dir, const QString& xml)
{
    const QString path = dir + QStringLiteral("/config.xml");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(xml.toUtf8());
    // The file is flushed and closed on return, before a caller can read it.
    return path;
}

QString FixtureProductTableXml()
{
    // The ids also begin the host names in the project fixture, such as TXA-000001, so rename them
    // in both places.
    return ProductTableXml(QStringLiteral(
        "<product id=\"TXA\" name=\"Alpha\" type=\"tx\" param_prefix=\"zq\" video_wall=\"RXA\""
        " tx_video_input=\"HDMI IN,AUTO\" hisi_enable=\"no\"/>\n"
        "<product id=\"TXB\" name=\"Beta\" type=\"tx\" param_prefix=\"zq\" old_api=\"yes\" hisi_enable=\"no\"/>\n"
        "<product id=\"RXA\" name=\"Rex\" type=\"rx\" param_prefix=\"zq\" tx=\"TXA|TXB\" video_wall=\"TXA\""
        " rx_monitor=\"yes\" vw_multi_tx=\"yes\" hisi_enable=\"no\"/>\n"
        "<product id=\"RXC\" name=\"Cub\" type=\"rx\" param_prefix=\"zq\" tx=\"TXA\" edidpath=\"/tmp/edid_rxc\" hisi_enable=\"no\"/>\n"
        "<product id=\"CB520\" name=\"CB520\" type=\"IP Controller\"/>"));
}

bool LoadFixtureProductTable(CQXIDevMgr& mgr, const QString& dir)
{
    return mgr.LoadProductConfig(WriteProductTable(dir, FixtureProductTableXml()));
}
