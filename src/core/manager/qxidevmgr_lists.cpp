// Ownership of units, layouts, video walls, groups, locations and records: lookups, adding, removing,
// clearing, and the relays of unit signals.
#include "core/manager/qxidevmgr.h"

#include <QDebug>

#include <algorithm>
#include <QHostAddress>

#include "core/comm/basecomm.h"
#include "core/layout/qxiscene.h"
#include "core/model/prodidinfo.h"
#include "core/unit/qxidev.h"

namespace {

// Received and sent chunks are logged as text up to their first NUL byte.
QString ChunkText(const QByteArray& data)
{
    const int nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

// Keeps an object handed to deleteLater until it is gone. Entries of objects already deleted are swept
// whenever the list reaches a power of two (from 64 on), so that releasing many objects stays linear.
template <typename T>
void KeepDying(QList<QPointer<T>>& list, T* pObject)
{
    const int n = list.size();
    if (n >= 64 && (n & (n - 1)) == 0) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<T>& p) { return p.isNull(); }),
                   list.end());
    }
    list.append(pObject);
}

} // namespace

// ---- lookups ----

CQXIScene* CQXIDevMgr::GetVideoWall(QString name)
{
    if (m_pReadIndex)
        return m_pReadIndex->walls.value(name).value(0);
    for (CQXIScene* pWall : qAsConst(m_listVideoWall)) {
        if (pWall->GetName() == name)
            return pWall;
    }
    return nullptr;
}

bool CQXIDevMgr::IsDevInAnyVideoWall(CQXIDev* pDev)
{
    if (!pDev)
        return false;
    for (CQXIScene* pWall : qAsConst(m_listVideoWall)) {
        for (const T_Cell& cell : pWall->GetCellList()) {
            if (cell.rx == pDev)
                return true;
        }
    }
    return false;
}

CQXIScene* CQXIDevMgr::GetScene(const QString& name)
{
    if (m_pReadIndex)
        return m_pReadIndex->scenes.value(name);
    for (CQXIScene* pScene : qAsConst(m_listScene)) {
        if (pScene->GetName() == name)
            return pScene;
    }
    return nullptr;
}

QList<CQXIScene*> CQXIDevMgr::GetLayoutsOfOwner(const QString& owner) const
{
    if (m_pReadIndex)
        return m_pReadIndex->layoutsOfOwner.value(owner);
    QList<CQXIScene*> result;
    for (CQXIScene* pLayout : m_listScene) {
        if (pLayout && pLayout->GetOwnerName() == owner)
            result.append(pLayout);
    }
    return result;
}

QList<CQXIScene*> CQXIDevMgr::GetWallAndLayouts(const QString& wallName) const
{
    // The wall is every entry of the wall list with that name; its layouts are the layouts whose owner
    // part is that name.
    QList<CQXIScene*> result;
    if (m_pReadIndex) {
        result = m_pReadIndex->walls.value(wallName);
    } else {
        for (CQXIScene* pWall : m_listVideoWall) {
            if (pWall->GetName() == wallName)
                result.append(pWall);
        }
    }
    return result + GetLayoutsOfOwner(wallName);
}

void CQXIDevMgr::IndexScene(CQXIScene* pScene)
{
    if (!m_pReadIndex || !pScene)
        return;
    if (!m_pReadIndex->scenes.contains(pScene->GetName()))
        m_pReadIndex->scenes.insert(pScene->GetName(), pScene);
    m_pReadIndex->layoutsOfOwner[pScene->GetOwnerName()].append(pScene);
}

void CQXIDevMgr::IndexWall(CQXIScene* pWall)
{
    if (m_pReadIndex && pWall)
        m_pReadIndex->walls[pWall->GetName()].append(pWall);
}

int CQXIDevMgr::IndexOfGroup(const QString& name) const
{
    for (int i = 0; i < m_listGroup.size(); ++i) {
        if (m_listGroup.at(i)->strName == name)
            return i;
    }
    return -1;
}

CQXIDev* CQXIDevMgr::GetDevByHostName(const QString& hostName)
{
    if (hostName.isEmpty())
        return nullptr;
    // The index holds the first unit of each host name. It is rebuilt when a host name changed or the list is
    // not the one it was built from; a hit is checked against the list, and a miss still walks the list (a
    // unit may have been listed behind the index's back), so the answer is always the list's first match.
    HostIndex& idx = m_hostIndex;
    const int count = m_listDev.size();
    if (idx.changes != CQXIDev::HostNameChanges() || idx.size != count
        || idx.last != (count ? m_listDev.last() : nullptr)) {
        idx.firstOf.clear();
        idx.firstOf.reserve(count);
        for (int i = count - 1; i >= 0; --i)
            idx.firstOf[m_listDev.at(i)->GetHostName()] = i; // from the end, so the first of a name wins
        idx.changes = CQXIDev::HostNameChanges();
        idx.size = count;
        idx.last = count ? m_listDev.last() : nullptr;
    }
    const auto it = idx.firstOf.constFind(hostName);
    if (it != idx.firstOf.constEnd() && it.value() < count && m_listDev.at(it.value())->GetHostName() == hostName)
        return m_listDev.at(it.value());
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetHostName() == hostName)
            return pDev;
    }
    return nullptr;
}

CQXIDev* CQXIDevMgr::GetDevByIp(const QString& ip)
{
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetIpAddr() == ip)
            return pDev;
    }
    return nullptr;
}

CQXIDev* CQXIDevMgr::GetTxByMulticastIp(const QString& ip, CQXIDev* pExclude)
{
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev != pExclude && pDev->GetDevType() == CQXIDev::E_DT_TX && pDev->m_strMulticastIp == ip)
            return pDev;
    }
    return nullptr;
}

CQXIDev* CQXIDevMgr::GetIgnoredDev(const QString& hostName)
{
    if (hostName.isEmpty() || m_listIgnoredDev.isEmpty())
        return nullptr;
    for (CQXIDev* pDev : qAsConst(m_listIgnoredDev)) {
        if (pDev->GetHostName() == hostName)
            return pDev;
    }
    return nullptr;
}

bool CQXIDevMgr::HasUnknownTypeDev()
{
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetDevType() == CQXIDev::E_DT_UNKNOWN)
            return true;
    }
    return false;
}

// ---- adding ----

void CQXIDevMgr::ConnectSceneSignals(CQXIScene* pScene)
{
    connect(pScene, &CQXIScene::OnStatusChange, this, &CQXIDevMgr::OnSceneStatusChange);
    connect(pScene, &CQXIScene::OnProgressLog, this, &CQXIDevMgr::EmitProgressLog);
    connect(pScene, &CQXIScene::OnProgressNotify, this, &CQXIDevMgr::OnProgressNotify);
    connect(pScene, &QObject::destroyed, this, &CQXIDevMgr::slotOnSceneDestroy);
}

CQXIScene* CQXIDevMgr::AddScene(const QString& name)
{
    if (name.isEmpty() || GetScene(name))
        return nullptr;
    auto* pScene = new CQXIScene(this, name);
    ConnectSceneSignals(pScene);
    m_listScene.append(pScene);
    IndexScene(pScene);
    return pScene;
}

bool CQXIDevMgr::AddLocation(QString name)
{
    if (IndexOfLocation(name) >= 0)
        return false;
    m_listLocation.append(name);
    return true;
}

bool CQXIDevMgr::AddGroup(QString name, int sequence)
{
    if (IndexOfGroup(name) >= 0)
        return false;
    m_listGroup.append(new T_Group{sequence, name});
    return true;
}

void CQXIDevMgr::SetGroupSequence(QString name, int sequence)
{
    const int i = IndexOfGroup(name);
    if (i >= 0)
        m_listGroup.at(i)->nSequence = sequence;
}

void CQXIDevMgr::AddIgnoredDev(CQXIDev* pDev)
{
    auto* pHolder = new CQXIDev(this, CQXIDev::E_DT_ALL, QString(), false, CQXIDev::E_CT_TELNET);
    const QString& host = pDev->GetHostName();
    pHolder->m_strHostName = host;
    CQXIDev::NoteHostNameChange();
    CQXIDev::HostNameIdOf(host, pHolder->m_strHostNameId);
    pHolder->m_strStatus = pDev->m_strStatus;
    pHolder->SetIpAddr(pDev->GetIpAddr());
    m_listIgnoredDev.append(pHolder);
}

void CQXIDevMgr::AddResetNameHost(QString hostName)
{
    if (!hostName.isEmpty())
        m_listResetNameHost.append(hostName);
}

// ---- removing ----

void CQXIDevMgr::DeleteSceneAt(int i)
{
    if (i < 0 || i >= m_listScene.size())
        return;
    CQXIScene* pScene = m_listScene.at(i);
    emit OnSceneRemoved(pScene);
    // A receiver may have changed the list meanwhile.
    const int at = m_listScene.indexOf(pScene);
    if (at >= 0)
        delete m_listScene.takeAt(at);
}

void CQXIDevMgr::DeleteScene(CQXIScene* pScene)
{
    const int i = m_listScene.indexOf(pScene);
    if (i >= 0)
        DeleteSceneAt(i);
}

bool CQXIDevMgr::DeleteSceneByName(const QString& name)
{
    for (int i = 0; i < m_listScene.size(); ++i) {
        if (m_listScene.at(i)->GetName() == name) {
            DeleteSceneAt(i);
            return true;
        }
    }
    return false;
}

void CQXIDevMgr::RemoveVideoWall(CQXIScene* pWall)
{
    if (!pWall)
        return;
    // The wall itself, else the first of the same name (a caller may hold a copy that names it).
    int i = m_listVideoWall.indexOf(pWall);
    if (i < 0) {
        for (int j = 0; j < m_listVideoWall.size() && i < 0; ++j) {
            if (m_listVideoWall.at(j)->GetName() == pWall->GetName())
                i = j;
        }
    }
    if (i < 0)
        return;
    CQXIScene* pRemoved = m_listVideoWall.at(i);
    emit OnSceneRemoved(pRemoved);
    m_listVideoWall.removeAll(pRemoved);

    // No unit may keep pointing at a wall the manager no longer knows, and the wall reports to nobody here.
    const QList<CQXIDev*> units = m_listDev + m_listCB520 + m_mapFoundDev.keys();
    for (CQXIDev* pDev : units) {
        if (pDev->GetVideoWall() == pRemoved)
            pDev->SetVideoWall(nullptr);
    }
    disconnect(pRemoved, &CQXIScene::OnStatusChange, this, &CQXIDevMgr::OnSceneStatusChange);
    disconnect(pRemoved, &CQXIScene::OnProgressLog, this, &CQXIDevMgr::EmitProgressLog);
    disconnect(pRemoved, &CQXIScene::OnProgressNotify, this, &CQXIDevMgr::OnProgressNotify);
    m_listReleasedWall.append(pRemoved); // the caller's from now on
}

int CQXIDevMgr::RemoveDevFromScenes(CQXIDev* pDev)
{
    int held = 0;
    const QList<CQXIScene*> scenes = m_listScene;
    for (CQXIScene* pScene : scenes) {
        if (pScene->RemoveDev(pDev) > 0)
            ++held;
    }
    return held;
}

bool CQXIDevMgr::RemoveDevice(CQXIDev* pDev)
{
    if (m_listDev.removeAll(pDev) == 0)
        return false;
    m_mapFoundDev.remove(pDev);

    RemoveDevFromScenes(pDev);
    // The unit is deleted below: no wall cell and no RX may keep pointing at it.
    const QList<CQXIScene*> walls = m_listVideoWall;
    for (CQXIScene* pWall : walls)
        pWall->RemoveDev(pDev);
    // A running apply that still waits for the unit would never end: its removal counts as its completion,
    // also where no cell holds it. It has left every cell first, so an apply that ends here leaves it alone.
    const QList<CQXIScene*> scenes = m_listScene + m_listVideoWall;
    for (CQXIScene* pScene : scenes)
        pScene->OnDevRemoved(pDev);
    QList<CQXIDev*> units = m_listDev + m_mapFoundDev.keys();
    for (CQXIDev* pUnit : qAsConst(units)) {
        if (pUnit->m_pSourceTx == pDev)
            pUnit->SetSourceTx(nullptr);
    }

    emit OnDeviceNotify(pDev, E_DN_REMOVE);

    if (CBaseComm* pComm = pDev->GetComm()) {
        if (pComm->IsConnected()) {
            const bool wasBlocked = pComm->blockSignals(true);
            pComm->Reset();
            pComm->blockSignals(wasBlocked);
        }
    }
    ReleaseDevLater(pDev);
    return true;
}

bool CQXIDevMgr::DeleteLocation(QString name)
{
    const int i = IndexOfLocation(name);
    if (i < 0)
        return false;
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetLocation() == name)
            pDev->SetLocation(QString());
    }
    const QList<CQXIScene*> scenes = m_listScene;
    for (CQXIScene* pScene : scenes) {
        if (pScene->GetLocation() == name)
            pScene->SetLocation(QString());
    }
    m_listLocation.removeAt(i);
    return true;
}

bool CQXIDevMgr::RenameLocation(QString oldName, QString newName)
{
    const int i = IndexOfLocation(oldName);
    if (i < 0)
        return false;
    m_listLocation[i] = newName;
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetLocation() == oldName)
            pDev->SetLocation(newName);
    }
    const QList<CQXIScene*> scenes = m_listScene;
    for (CQXIScene* pScene : scenes) {
        if (pScene->GetLocation() == oldName)
            pScene->SetLocation(newName);
    }
    return true;
}

bool CQXIDevMgr::DeleteGroup(QString name)
{
    const int i = IndexOfGroup(name);
    if (i < 0)
        return false;
    const QString ungrouped = QStringLiteral(STR_UNGROUPED);
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetGroup() == name)
            pDev->SetGroup(ungrouped);
    }
    for (CQXIScene* pScene : m_listScene + m_listVideoWall) {
        if (pScene->GetGroup() == name)
            pScene->SetGroup(ungrouped);
    }
    delete m_listGroup.takeAt(i);
    return true;
}

bool CQXIDevMgr::RenameGroup(QString oldName, QString newName)
{
    const int i = IndexOfGroup(oldName);
    if (i < 0)
        return false;
    m_listGroup.at(i)->strName = newName;
    for (CQXIDev* pDev : qAsConst(m_listDev)) {
        if (pDev->GetGroup() == oldName)
            pDev->SetGroup(newName);
    }
    for (CQXIScene* pScene : m_listScene + m_listVideoWall) {
        if (pScene->GetGroup() == oldName)
            pScene->SetGroup(newName);
    }
    return true;
}

void CQXIDevMgr::SortGroups()
{
    const int n = m_listGroup.size();
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            if (m_listGroup.at(j)->nSequence < m_listGroup.at(i)->nSequence)
                std::swap(*m_listGroup[i], *m_listGroup[j]);
        }
    }
    for (int i = 0; i < n; ++i)
        m_listGroup.at(i)->nSequence = i + 1;
}

void CQXIDevMgr::DeleteDevsLater(QList<CQXIDev*>& list)
{
    while (!list.isEmpty())
        ReleaseDevLater(list.takeLast());
}

void CQXIDevMgr::DeleteScenesLater(QList<CQXIScene*>& list)
{
    while (!list.isEmpty())
        ReleaseSceneLater(list.takeLast());
}

void CQXIDevMgr::ReleaseDevLater(CQXIDev* pDev)
{
    if (!pDev)
        return;
    KeepDying(m_listDyingDev, pDev);
    pDev->MarkReleased();
    pDev->deleteLater();
}

void CQXIDevMgr::ReleaseSceneLater(CQXIScene* pScene)
{
    if (!pScene)
        return;
    emit OnSceneRemoved(pScene);
    KeepDying(m_listDyingScene, pScene);
    pScene->deleteLater();
}

void CQXIDevMgr::ClearAll()
{
    ClearSchedules();
    qDeleteAll(m_listGroup);
    m_listGroup.clear();

    // Units that answered a search but were never listed belong to nobody else; listed ones go with the list.
    // No entry may outlive its unit, and a run in progress has nothing left to complete.
    const QList<CQXIDev*> found = m_mapFoundDev.keys();
    for (CQXIDev* pDev : found) {
        if (!m_listDev.contains(pDev))
            ReleaseDevLater(pDev);
    }
    m_mapFoundDev.clear();
    if (m_nSearchState != 0 || m_bSilentSearch)
        m_searcher.Stop();
    const bool wasUserRun = m_nSearchState != 0;
    m_nSearchState = 0;
    m_bSilentSearch = false;
    m_nUpdatedCount = 0;

    DeleteDevsLater(m_listDev);
    DeleteScenesLater(m_listVideoWall);
    DeleteScenesLater(m_listScene);
    DeleteDevsLater(m_listCB520);
    ClearIgnoredDevs();
    m_listResetNameHost.clear();

    if (wasUserRun) {
        emit OnProgressNotify(E_PN_FINISHED, 100);
        emit OnSearchStop(0, m_bRestoreScene);
    }
}

void CQXIDevMgr::ClearIgnoredDevs()
{
    qDeleteAll(m_listIgnoredDev);
    m_listIgnoredDev.clear();
}

void CQXIDevMgr::ClearSchedules()
{
    while (!m_listSchedule.isEmpty())
        delete m_listSchedule.takeLast();
}

void CQXIDevMgr::slotOnSceneDestroy(QObject* pObject)
{
    for (int i = m_listSchedule.size() - 1; i >= 0; --i) {
        if (static_cast<QObject*>(m_listSchedule.at(i)->pScene) == pObject)
            delete m_listSchedule.takeAt(i);
    }
}

// ---- units and signals ----

void CQXIDevMgr::ConnectDevSignals(CQXIDev* pDev)
{
    // The unit travels with the connection: sender() walks every connection made to the manager (several per
    // unit), which at a large site costs more than the line it logs.
    connect(pDev, &CQXIDev::OnRecvData, this,
            [this, pDev](const QByteArray& strData) { slotOnDevRecvData(pDev, strData); });
    connect(pDev, &CQXIDev::OnSendData, this,
            [this, pDev](const QByteArray& strData, bool bSucceed) { slotOnDevSendData(pDev, strData, bSucceed); });
    connect(pDev, &CQXIDev::OnProgressLog, this, &CQXIDevMgr::EmitProgressLog);
    connect(pDev, &CQXIDev::OnNameChanged, this, &CQXIDevMgr::OnDevNameChanged);
    connect(pDev, &CQXIDev::OnVertifyDevId, this, &CQXIDevMgr::slotOnVertifyDevId);
    connect(pDev, &CQXIDev::OnCmdCompleted, this, &CQXIDevMgr::OnDevCmdCompleted);
}

void CQXIDevMgr::ApplyAliasToAllDevices()
{
    const QList<CQXIDev*> units = m_listDev;
    for (CQXIDev* pDev : units) {
        const CQXIDev::DevType type = pDev->GetDevType();
        if (type != CQXIDev::E_DT_TX && type != CQXIDev::E_DT_RX)
            continue;
        if (pDev->CheckConnect())
            pDev->SetParam(QStringLiteral("name"), pDev->m_strName, false);
    }
}

void CQXIDevMgr::slotOnDevSendData(CQXIDev* pDev, const QByteArray& strData, bool bSucceed)
{
    EmitProgressLog(tr("Device('%1') send data %2 [%3]")
                        .arg(pDev ? pDev->GetName() : QString(), bSucceed ? tr("succeed") : tr("failed"),
                             ChunkText(strData)));
}

void CQXIDevMgr::slotOnDevRecvData(CQXIDev* pDev, const QByteArray& strData)
{
    QString text = ChunkText(strData);
    // Host names read as display host names. A product without an id names nothing.
    for (int i = 0; i < m_products.GetProductCount(); ++i) {
        const T_ProdIdInfo* p = m_products.GetProductAt(i);
        if (!p->id.isEmpty())
            text.replace(p->id + QLatin1Char('-'), p->name + QLatin1Char('-'), Qt::CaseSensitive);
    }
    EmitProgressLog(tr("Device('%1') recv data [%2]").arg(pDev ? pDev->GetName() : QString(), text));
}

// ---- online check ----

void CQXIDevMgr::SetOnlineCheckIntervals(int firstMs, int periodMs)
{
    m_nOnlineCheckPeriodMs = periodMs;
    if (m_timerFirstCheck.isActive())
        m_timerFirstCheck.start(firstMs);
    if (m_timerOnlineCheck.isActive())
        m_timerOnlineCheck.setInterval(periodMs);
}

void CQXIDevMgr::slotOnCheckOnLine()
{
    if (!m_timerOnlineCheck.isActive())
        m_timerOnlineCheck.start(m_nOnlineCheckPeriodMs);
    if (m_nSearchState != 0)
        return;
    m_bSilentSearch = true;
    m_nUpdatedCount = 0;
    m_mapFoundDev.clear();
    m_searcher.Start();
}
