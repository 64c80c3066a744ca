// The project reader on any bytes: no crash, no sanitizer report, the check made before an import agrees with
// the reader, and what it read saves and reads back to the same file. (The first save may add what reading creates, the record of the group "ungrouped" with its
// sequence: the file a read project saves is the fixed point.)

#include <QFile>

#include <cstddef>
#include <cstdint>

#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "fuzz/fuzzsupport.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckGrids(CQXIDevMgr& mgr)
{
    for (int i = 0; i < mgr.GetSceneCount(); ++i) {
        const CQXIScene* pScene = mgr.GetSceneAt(i);
        if (pScene->GetCellList().size() != pScene->GetRowCount() * pScene->GetColCount())
            fuzz::Fail("a layout's cell list does not match its size");
        for (const T_VWRegion* pRegion : pScene->GetVWRegionList()) {
            if (pRegion->row < 0 || pRegion->col < 0 || pRegion->row + pRegion->rowCount > pScene->GetRowCount()
                || pRegion->col + pRegion->colCount > pScene->GetColCount())
                fuzz::Fail("a region lies outside its layout");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CQXIDevMgr* s_pMgr[3] = {fuzz::NewManager(), fuzz::NewManager(), fuzz::NewManager()};
    const QString in = fuzz::WriteTemp(QStringLiteral("in.qxi"), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    // The check that guards an import must let through exactly the files the reader reads whole.
    const bool whole = s_pMgr[0]->CheckProjectFile(in);
    const bool imported = s_pMgr[0]->ImportDevInfoFile(in);
    if (whole != (imported && s_pMgr[0]->IsLastImportComplete()))
        fuzz::Fail("the file check and the reader disagree on whether a file reads whole");
    if (imported) {
        CheckGrids(*s_pMgr[0]);
        QString path[3];
        for (int i = 0; i < 3; ++i) {
            path[i] = fuzz::TempDir() + QStringLiteral("/save%1.qxi").arg(i);
            if (!s_pMgr[i]->ExportDevInfoFile(path[i]) || (i < 2 && !s_pMgr[i + 1]->ImportDevInfoFile(path[i])))
                fuzz::Fail("a project read from a file does not save and read back");
        }
        if (ReadAll(path[1]) != ReadAll(path[2]))
            fuzz::Fail("a saved project read back saves differently");
    }
    for (CQXIDevMgr* pMgr : s_pMgr)
        pMgr->ClearAll();
    fuzz::Drain();
    return 0;
}
