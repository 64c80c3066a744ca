// The view-mode file (list.xml) and the HDCP table (hdcp.xml) readers on any bytes.

#include <QMap>

#include <cstddef>
#include <cstdint>

#include "core/files/viewfiles.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InitApplication();
    const QString path = fuzz::WriteTemp(QStringLiteral("view.xml"), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    int viewMode = -1;
    if (CViewFiles::ReadListXml(path, viewMode)) {
        // What was read writes and reads back the same.
        const QString again = fuzz::TempDir() + QStringLiteral("/again.xml");
        int reread = -2;
        if (!CViewFiles::WriteListXml(again, viewMode) || !CViewFiles::ReadListXml(again, reread) || reread != viewMode)
            fuzz::Fail("a view mode read does not write and read back");
    }
    QMap<QString, bool> table;
    CViewFiles::ReadHdcpXml(path, table);
    return 0;
}
