// The project file (.qxi): the manager's reader and writer, the start-up load, the save at exit,
// and the plain-text summary export.

#include "core/manager/qxidevmgr.h"

#include <QDateTime>
#include <climits>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "common/paths.h"
#include "core/files/projectfile.h"
#include "core/files/summaryexport.h"
#include "core/layout/qxiscene.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"

namespace {

const int kMaxCellTx = 16; // sources one cell may show

const QString kFlagOn = QStringLiteral("1");
const QString kFlagOff = QStringLiteral("0");

inline const QString& Flag(bool b)
{
    return b ? kFlagOn : kFlagOff;
}

inline QString Text(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toString();
}

// A number from a file: out of range it clamps instead of reading 0, and the range is symmetric, so a
// negated value (shifts are sent as their magnitude) always fits.
inline int Int(const QXmlStreamAttributes& attrs, const char* name)
{
    bool ok = false;
    const qlonglong v = attrs.value(QLatin1String(name)).toLongLong(&ok);
    if (!ok) {
        // Beyond even 64 bits: the sign decides.
        const QStringRef text = attrs.value(QLatin1String(name)).trimmed();
        bool digits = !text.isEmpty();
        for (int i = (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) ? 1 : 0;
             i < text.size() && digits; ++i)
            digits = text.at(i).isDigit();
        if (!digits || text.size() < 2)
            return 0;
        return text.startsWith(QLatin1Char('-')) ? -INT_MAX : INT_MAX;
    }
    return int(qBound<qlonglong>(-INT_MAX, v, INT_MAX));
}

inline uint UInt(const QXmlStreamAttributes& attrs, const char* name)
{
    return attrs.value(QLatin1String(name)).toUInt();
}

// A section element holding one "item" element for each entry.
template <typename T, typename WriteItem>
void WriteItems(QXmlStreamWriter& xml, const QString& section, const QList<T*>& items, WriteItem writeItem)
{
    xml.writeStartElement(section);
    for (T* pItem : items) {
        xml.writeStartElement(QStringLiteral("item"));
        writeItem(pItem);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// "a<sep>b<sep>c" as three numbers; a missing part reads 0.
void SplitTriple(const QString& text, QChar sep, uint out[3])
{
    const QStringList parts = text.split(sep, Qt::KeepEmptyParts);
    for (int i = 0; i < 3; ++i)
        out[i] = i < parts.size() ? parts.at(i).toUInt() : 0;
}

// A reason without its closing full stop, for a sentence that ends with one of its own: the XML reader's
// messages mostly end with one ("Premature end of document."), Qt's Chinese ones with "。".
QString WithoutFullStop(QString text)
{
    while (!text.isEmpty()
           && (text.back() == QLatin1Char('.') || text.back() == QChar(0x3002) || text.back().isSpace()))
        text.chop(1);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Writing

namespace {

// The cells that hold a unit; the empty ones are left out.
void WriteSceneCells(CQXIScene* pScene, QXmlStreamWriter& xml)
{
    xml.writeStartElement(QStringLiteral("devices"));
    pScene->ForEachCell([&xml](int r, int c, const T_Cell& cell) {
        if (!cell.rx && cell.tx.isEmpty())
            return;
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("pos_row"), QString::number(r));
        xml.writeAttribute(QStringLiteral("pos_col"), QString::number(c));
        if (cell.rx)
            WriteSafeAttribute(xml, QStringLiteral("rx"), cell.rx->GetHostName());
        if (!cell.tx.isEmpty()) {
            QString tx;
            for (CQXIDev* pTx : cell.tx)
                tx += pTx->GetHostName() + QLatin1Char('|');
            WriteSafeAttribute(xml, QStringLiteral("tx"), tx);
        }
        xml.writeEndElement();
    });
    xml.writeEndElement();
}

void WriteSceneRegions(CQXIScene* pScene, QXmlStreamWriter& xml)
{
    xml.writeStartElement(QStringLiteral("video_walls"));
    for (const T_VWRegion* pRegion : pScene->GetVWRegionList()) {
        xml.writeStartElement(QStringLiteral("item"));
        WriteSafeAttribute(xml, QStringLiteral("name"), pRegion->name);
        xml.writeAttribute(QStringLiteral("mode"), QString::number(pRegion->mode));
        xml.writeAttribute(QStringLiteral("show_osd"), Flag(pRegion->showOsd));
        xml.writeAttribute(QStringLiteral("pos_row"), QString::number(pRegion->row));
        xml.writeAttribute(QStringLiteral("pos_col"), QString::number(pRegion->col));
        xml.writeAttribute(QStringLiteral("row_count"), QString::number(pRegion->rowCount));
        xml.writeAttribute(QStringLiteral("col_count"), QString::number(pRegion->colCount));
        xml.writeAttribute(QStringLiteral("ow"), QString::number(pRegion->ow));
        xml.writeAttribute(QStringLiteral("oh"), QString::number(pRegion->oh));
        xml.writeAttribute(QStringLiteral("vw"), QString::number(pRegion->vw));
        xml.writeAttribute(QStringLiteral("vh"), QString::number(pRegion->vh));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

bool CQXIDevMgr::ExportDevInfoFile(const QString& path, QString* pError)
{
    // The document is made in memory first and written in one go (a project of 1000 units is about
    // 1.3 MB), so a write error is seen where it happens and its cause can be told.
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("qxi"));
    xml.writeAttribute(QStringLiteral("ver"), QStringLiteral("1.0"));
    xml.writeAttribute(QStringLiteral("custom_multicast_ip"), Flag(m_bCustomMulticast));

    WriteItems(xml, QStringLiteral("devices"), m_listDev, [&](CQXIDev* pDev) { WriteDevItem(pDev, xml); });
    WriteItems(xml, QStringLiteral("scenes"), m_listScene, [&](CQXIScene* pScene) { WriteSceneItem(pScene, xml); });
    WriteItems(xml, QStringLiteral("schedules"), m_listSchedule, [&](T_Schedule* p) { WriteScheduleItem(p, xml); });

    xml.writeEndElement();
    xml.writeEndDocument();

    // Written beside the old file and swapped in only when everything reached the disk: a full disk or an
    // I/O error leaves the previous project as it was.
    return WriteSaveFile(path, data, pError);
}

void CQXIDevMgr::WriteDevItem(CQXIDev* pDev, QXmlStreamWriter& xml)
{
    static const QMetaEnum commTypes = QMetaEnum::fromType<CQXIDev::CommType>();
    static const QMetaEnum ipModes = QMetaEnum::fromType<CQXIDev::IPMode>();

    QString sourceName;
    if (CQXIDev* pTx = pDev->GetSourceTx())
        sourceName = pTx->GetName();

    WriteSafeAttribute(xml, QStringLiteral("name"), pDev->GetName());
    WriteSafeAttribute(xml, QStringLiteral("ir_dev"), pDev->GetIrDev());
    xml.writeAttribute(QStringLiteral("comm_type"), QString::fromLatin1(commTypes.valueToKey(pDev->m_emCommType)));
    xml.writeAttribute(QStringLiteral("ip_mode"), QString::fromLatin1(ipModes.valueToKey(pDev->GetIPMode())));
    WriteSafeAttribute(xml, QStringLiteral("ethaddr"), pDev->GetEthAddr());
    WriteSafeAttribute(xml, QStringLiteral("hostname_id"), pDev->GetHostNameId());
    WriteSafeAttribute(xml, QStringLiteral("hostname"), pDev->GetHostName());
    WriteSafeAttribute(xml, QStringLiteral("ipaddr"), pDev->GetIpAddr());
    WriteSafeAttribute(xml, QStringLiteral("netmask"), pDev->GetNetmask());
    WriteSafeAttribute(xml, QStringLiteral("serial"), pDev->m_strSerial);
    WriteSafeAttribute(xml, QStringLiteral("multicast_ip"), pDev->m_strMulticastIp);
    WriteSafeAttribute(xml, QStringLiteral("ch_select"), pDev->m_strChSelect);
    WriteSafeAttribute(xml, QStringLiteral("scene"), pDev->m_strSceneName);
    WriteSafeAttribute(xml, QStringLiteral("sinkinfo"), pDev->GetSinkInfo());
    WriteSafeAttribute(xml, QStringLiteral("vi"), pDev->m_strVi);
    WriteSafeAttribute(xml, QStringLiteral("ai"), pDev->m_strAi);
    WriteSafeAttribute(xml, QStringLiteral("vo"), pDev->m_strVo);
    WriteSafeAttribute(xml, QStringLiteral("fvo"), pDev->GetHdmiResolution());
    xml.writeAttribute(QStringLiteral("dip"), QString::number(pDev->GetHwDip()));
    WriteSafeAttribute(xml, QStringLiteral("DVI-I"), pDev->GetDviIMode());
    WriteSafeAttribute(xml, QStringLiteral("ipdhdmi"), pDev->GetIpdResolution());
    WriteSafeAttribute(xml, QStringLiteral("CVBS"), pDev->GetCvbsResolution());
    WriteSafeAttribute(xml, QStringLiteral("DRe"), pDev->GetDviDResolution());
    WriteSafeAttribute(xml, QStringLiteral("ipdvga"), pDev->GetVgaResolution());
    WriteSafeAttribute(xml, QStringLiteral("ypbpr"), pDev->GetYPbPrResolution());
    WriteSafeAttribute(xml, QStringLiteral("msvga"), pDev->GetMsVgaResolution());
    WriteSafeAttribute(xml, QStringLiteral("edid"), pDev->GetEdid());
    WriteSafeAttribute(xml, QStringLiteral("vo_mode"), pDev->GetVoMode());
    xml.writeAttribute(QStringLiteral("sequence"), QString::number(pDev->GetSequence()));
    WriteSafeAttribute(xml, QStringLiteral("TX"), sourceName);
    WriteSafeAttribute(xml, QStringLiteral("version"), pDev->m_strVersion);

    for (auto it = pDev->m_mapParams.cbegin(); it != pDev->m_mapParams.cend(); ++it) {
        xml.writeStartElement(QStringLiteral("param"));
        WriteSafeAttribute(xml, QStringLiteral("name"), it.key());
        WriteSafeAttribute(xml, QStringLiteral("value"), ParamValueToString(it.value()));
        xml.writeEndElement();
    }

    QString group = pDev->GetGroup();
    if (group.isEmpty())
        group = QStringLiteral(STR_UNGROUPED);
    xml.writeStartElement(QStringLiteral("group"));
    xml.writeStartElement(QStringLiteral("item"));
    WriteSafeAttribute(xml, QStringLiteral("name"), group);
    const int groupIndex = IndexOfGroup(group);
    if (groupIndex >= 0)
        xml.writeAttribute(QStringLiteral("sequence"), QString::number(m_listGroup.at(groupIndex)->nSequence));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("location"));
    if (!pDev->GetLocation().isEmpty()) {
        xml.writeStartElement(QStringLiteral("item"));
        WriteSafeAttribute(xml, QStringLiteral("name"), pDev->GetLocation());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void CQXIDevMgr::WriteSceneItem(CQXIScene* pScene, QXmlStreamWriter& xml)
{
    WriteSafeAttribute(xml, QStringLiteral("name"), pScene->GetName());
    xml.writeAttribute(QStringLiteral("auto_apply"), Flag(pScene->IsAutoApply()));
    xml.writeAttribute(QStringLiteral("row_count"), QString::number(pScene->GetRowCount()));
    xml.writeAttribute(QStringLiteral("col_count"), QString::number(pScene->GetColCount()));
    // Stored inverted: "0" marks the owner's default layout. Files in the field rely on it.
    xml.writeAttribute(QStringLiteral("isDefault"), Flag(!pScene->IsDefault()));
    if (CQXIScene* pWall = GetVideoWall(pScene->GetOwnerName()))
        xml.writeAttribute(QStringLiteral("sequence"), QString::number(pWall->GetSequence()));
    xml.writeAttribute(QStringLiteral("layoutseq"), QString::number(pScene->GetSequence()));

    WriteSceneCells(pScene, xml);
    WriteSceneRegions(pScene, xml);
    WriteSceneDevSetups(pScene, xml);

    xml.writeStartElement(QStringLiteral("group"));
    if (!pScene->GetGroup().isEmpty()) {
        xml.writeStartElement(QStringLiteral("item"));
        WriteSafeAttribute(xml, QStringLiteral("name"), pScene->GetGroup());
        const int groupIndex = IndexOfGroup(pScene->GetGroup());
        if (groupIndex >= 0)
            xml.writeAttribute(QStringLiteral("sequence"), QString::number(m_listGroup.at(groupIndex)->nSequence));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("location"));
    if (!pScene->GetLocation().isEmpty()) {
        xml.writeStartElement(QStringLiteral("item"));
        WriteSafeAttribute(xml, QStringLiteral("name"), pScene->GetLocation());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void CQXIDevMgr::WriteSceneDevSetups(CQXIScene* pScene, QXmlStreamWriter& xml)
{
    // The adjustment map is keyed by pointer, whose order changes from run to run; the file follows the
    // unit list instead, so that saving the same project twice gives the same bytes.
    const QMap<CQXIDev*, T_DevSetup>& setups = pScene->GetDevSetupMap();
    QList<CQXIDev*> setupDevs = setups.keys();
    std::stable_sort(setupDevs.begin(), setupDevs.end(), [this](CQXIDev* a, CQXIDev* b) {
        const int ia = m_listDev.indexOf(a);
        const int ib = m_listDev.indexOf(b);
        if (ia != ib)
            return ia < 0 ? false : (ib < 0 ? true : ia < ib);
        return a->GetHostName() < b->GetHostName();
    });
    xml.writeStartElement(QStringLiteral("dev_setup"));
    for (CQXIDev* pDev : qAsConst(setupDevs)) {
        const T_DevSetup s = setups.value(pDev);
        xml.writeStartElement(QStringLiteral("item"));
        WriteSafeAttribute(xml, QStringLiteral("dev_hostname"), pDev->GetHostName());
        xml.writeAttribute(QStringLiteral("hshift"), QString::number(s.hshift));
        xml.writeAttribute(QStringLiteral("vshift"), QString::number(s.vshift));
        xml.writeAttribute(QStringLiteral("hscale"), QString::number(s.hscale));
        xml.writeAttribute(QStringLiteral("vscale"), QString::number(s.vscale));
        xml.writeAttribute(QStringLiteral("delay_kick"), QString::number(s.delay_kick));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// ---------------------------------------------------------------------------------------------------------
// Reading

namespace {

// A video-wall region of the layout. False, with the debug line, when it does not lie inside the grid
// and is discarded.
bool ReadSceneRegion(QXmlStreamReader& xml, const CQXIScene* pScene, T_VWRegion& region)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    region.name = Text(attrs, "name");
    region.mode = Int(attrs, "mode");
    region.showOsd = Int(attrs, "show_osd") == 1;
    region.row = Int(attrs, "pos_row");
    region.col = Int(attrs, "pos_col");
    region.rowCount = Int(attrs, "row_count");
    region.colCount = Int(attrs, "col_count");
    region.ow = Int(attrs, "ow");
    region.oh = Int(attrs, "oh");
    region.vw = Int(attrs, "vw");
    region.vh = Int(attrs, "vh");
    const int rows = pScene->GetRowCount();
    const int cols = pScene->GetColCount();
    // Counts are compared with the room left, so a huge count cannot wrap round and pass.
    if (region.row >= 0 && region.row < rows && region.col >= 0 && region.col < cols && region.rowCount >= 1
        && region.colCount >= 1 && region.rowCount <= rows - region.row && region.colCount <= cols - region.col)
        return true;
    qCDebug(lcFiles) << "video_wall info error.";
    return false;
}

} // namespace

// Sets the manager's read index for one import, filled from the lists as they stand.
class CQXIDevMgr::CReadIndexScope
{
public:
    explicit CReadIndexScope(CQXIDevMgr* pMgr)
        : m_pMgr(pMgr)
    {
        if (m_pMgr->m_pReadIndex)
            return;   // an import inside an import keeps the outer index
        m_bOwner = true;
        m_pMgr->m_pReadIndex = &m_index;
        for (CQXIScene* pScene : qAsConst(m_pMgr->m_listScene))
            m_pMgr->IndexScene(pScene);
        for (CQXIScene* pWall : qAsConst(m_pMgr->m_listVideoWall))
            m_pMgr->IndexWall(pWall);
    }
    ~CReadIndexScope()
    {
        if (m_bOwner)
            m_pMgr->m_pReadIndex = nullptr;
    }
    CReadIndexScope(const CReadIndexScope&) = delete;
    CReadIndexScope& operator=(const CReadIndexScope&) = delete;

private:
    CQXIDevMgr* m_pMgr;
    T_ReadIndex m_index;
    bool m_bOwner = false;
};

// What one import carries from element to element.
struct CQXIDevMgr::T_ProjectRead
{
    T_ProjectRead() = default;
    T_ProjectRead(const T_ProjectRead&) = delete;
    T_ProjectRead& operator=(const T_ProjectRead&) = delete;
    ~T_ProjectRead() { AddRegions(); } // on every way out of the read

    // The owner part of the layout's name, made once per layout rather than once per cell.
    const QString& OwnerOf(CQXIScene* pScene)
    {
        if (pOwnerOf != pScene) {
            owner = pScene->GetOwnerName();
            pOwnerOf = pScene;
        }
        return owner;
    }

    // The regions of a video_walls section go to their layout together, once the reader moves on to
    // anything else.
    void AddRegion(CQXIScene* pScene, const T_VWRegion& region)
    {
        if (pRegionsOf != pScene)
            AddRegions();
        pRegionsOf = pScene;
        regions.append(new T_VWRegion(region));
    }
    void AddRegions()
    {
        if (pRegionsOf)
            pRegionsOf->AddVWRegions(regions);
        pRegionsOf = nullptr;
        regions.clear();
    }

    CQXIDev* pDev = nullptr;     // the unit being read; none while a skipped unit's children go by
    CQXIScene* pScene = nullptr; // the layout being read, likewise
    CQXIScene* pRegionsOf = nullptr;
    QList<T_VWRegion*> regions;

private:
    CQXIScene* pOwnerOf = nullptr; // the layout whose owner name is in owner
    QString owner;
};

bool CQXIDevMgr::ImportDevInfoFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    m_bLastImportComplete = false;
    m_listLastImportUnknownHosts.clear();
    CReadIndexScope index(this);
    QXmlStreamReader xml(&file);
    QString elementPath;
    int depth = 0;
    bool rootRead = false;
    bool rootClosed = false;
    T_ProjectRead read;

    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) {
            // The end of the document or a break in it ends the loop: what was read stays.
            if (!xml.isEndElement())
                continue;
            --depth;
            const int cut = elementPath.lastIndexOf(QLatin1Char('/'));
            elementPath.truncate(cut < 0 ? 0 : cut);
            // Nothing after the root's end belongs to the project (reading on would only report a
            // "premature end" of a well-formed file).
            if (depth == 0) {
                rootClosed = true;
                break;
            }
            continue;
        }
        ++depth;
        elementPath += QLatin1Char('/');
        elementPath += xml.name();
        if (depth == 1) {
            if (elementPath != QLatin1String("/qxi"))
                return false;
            rootRead = true;
            continue;
        }
        ReadProjectElement(xml, elementPath, read);
    }

    if (!rootRead)
        return false; // empty, or no XML at all
    if (!rootClosed || xml.hasError())
        qCDebug(lcFiles) << Q_FUNC_INFO << path << "stops at line" << xml.lineNumber() << xml.errorString();
    if (!m_listLastImportUnknownHosts.isEmpty())
        qCDebug(lcFiles) << Q_FUNC_INFO << path << "units of no known product:" << m_listLastImportUnknownHosts.size();
    // A unit dropped for want of its product is as lost as one after a break: saving this model over the
    // file would shrink it.
    m_bLastImportComplete = rootClosed && !xml.hasError() && m_listLastImportUnknownHosts.isEmpty();
    m_strLastProjectPath = path;
    return true;
}

// An element below the root, by its path; elements of any other path are walked through.
void CQXIDevMgr::ReadProjectElement(QXmlStreamReader& xml, const QString& elementPath, T_ProjectRead& read)
{
    if (read.pRegionsOf && elementPath != QLatin1String("/qxi/scenes/item/video_walls/item"))
        read.AddRegions();
    if (elementPath == QLatin1String("/qxi/devices/item")) {
        read.pDev = ReadDevItem(xml);
    } else if (elementPath == QLatin1String("/qxi/devices/item/param")) {
        if (read.pDev)
            ReadDevParam(xml, read.pDev);
    } else if (elementPath == QLatin1String("/qxi/devices/item/location/item")) {
        if (read.pDev)
            ReadDevLocation(xml, read.pDev);
    } else if (elementPath == QLatin1String("/qxi/devices/item/group/item")) {
        if (read.pDev)
            ReadDevGroup(xml, read.pDev);
    } else if (elementPath == QLatin1String("/qxi/scenes/item")) {
        read.pScene = ReadSceneItem(xml);
    } else if (elementPath == QLatin1String("/qxi/scenes/item/location/item")) {
        if (read.pScene)
            ReadSceneLocation(xml, read.pScene);
    } else if (elementPath == QLatin1String("/qxi/scenes/item/group/item")) {
        if (read.pScene)
            ReadSceneGroup(xml, read.pScene);
    } else if (elementPath == QLatin1String("/qxi/schedules/item")) {
        ReadSchedule(xml);
    } else if (elementPath == QLatin1String("/qxi/scenes/item/devices/item")) {
        if (read.pScene)
            ReadSceneCell(xml, read.pScene, read);
    } else if (elementPath == QLatin1String("/qxi/scenes/item/video_walls/item")) {
        T_VWRegion region;
        if (read.pScene && ReadSceneRegion(xml, read.pScene, region))
            read.AddRegion(read.pScene, region);
    } else if (elementPath == QLatin1String("/qxi/scenes/item/dev_setup/item")) {
        if (read.pScene)
            ReadSceneDevSetup(xml, read.pScene);
    }
}

bool CQXIDevMgr::CheckProjectFile(const QString& path, QString* pWhy)
{
    QString why;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = tr("The file %1 cannot be opened: %2.").arg(path, file.errorString());
    } else {
        // The reader's walk without its model: the same path text, the same end at the root's end.
        QXmlStreamReader xml(&file);
        QString elementPath;
        int depth = 0;
        bool rootRead = false;
        bool rootClosed = false;
        QStringList unknown;
        while (!xml.atEnd() && !rootClosed) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                elementPath += QLatin1Char('/');
                elementPath += xml.name();
                if (depth == 1) {
                    if (elementPath != QLatin1String("/qxi"))
                        break;
                    rootRead = true;
                } else if (elementPath == QLatin1String("/qxi/devices/item")) {
                    const QString hostName = Text(xml.attributes(), "hostname");
                    if (!GetProductByHostName(hostName) && !CQXIDev::IsControllerHostName(hostName))
                        unknown.append(hostName);
                }
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
                const int cut = elementPath.lastIndexOf(QLatin1Char('/'));
                elementPath.truncate(cut < 0 ? 0 : cut);
                rootClosed = depth == 0;
            }
        }
        if (!rootRead)
            why = tr("The file %1 holds no project.").arg(path);
        else if (!rootClosed || xml.hasError())
            why = tr("The file %1 breaks off at line %2: %3.")
                      .arg(path)
                      .arg(xml.lineNumber())
                      .arg(WithoutFullStop(xml.hasError() ? xml.errorString() : tr("the document ends early")));
        else if (!unknown.isEmpty())
            why = tr("The file %1 holds %2 unit(s) of a product that the product table does not know: %3.")
                      .arg(path)
                      .arg(unknown.size())
                      .arg(HostNamesText(unknown));
    }
    if (pWhy)
        *pWhy = why;
    return why.isEmpty();
}

CQXIDev* CQXIDevMgr::ReadDevItem(QXmlStreamReader& xml)
{
    static const QMetaEnum commTypes = QMetaEnum::fromType<CQXIDev::CommType>();
    static const QMetaEnum ipModes = QMetaEnum::fromType<CQXIDev::IPMode>();

    const QXmlStreamAttributes attrs = xml.attributes();
    int commType = commTypes.keyToValue(Text(attrs, "comm_type").toLatin1().constData());
    if (commType < 0)
        commType = 0;

    const QString hostName = Text(attrs, "hostname");
    CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
    T_ProdIdInfo* pProduct = GetProductByHostName(hostName, &type);
    if (!pProduct) {
        // Controllers are written but not read back (discovery lists them again): no loss.
        if (!CQXIDev::IsControllerHostName(hostName))
            m_listLastImportUnknownHosts.append(hostName);
        return nullptr;
    }

    auto* pDev = new CQXIDev(this, type, pProduct->param_prefix, pProduct->old_api,
                             static_cast<CQXIDev::CommType>(commType), nullptr);
    pDev->m_strEdidPath = pProduct->edidpath;

    pDev->SetName(Text(attrs, "name"));
    pDev->SetIrDev(Text(attrs, "ir_dev"));
    bool ipModeKnown = false;
    const int ipMode = ipModes.keyToValue(Text(attrs, "ip_mode").toLatin1().constData(), &ipModeKnown);
    if (ipModeKnown && ipMode >= 0)
        pDev->m_emIPMode = static_cast<CQXIDev::IPMode>(ipMode);
    pDev->m_strEthAddr = Text(attrs, "ethaddr");
    pDev->SetHostName(hostName, true);
    pDev->SetIpAddr(Text(attrs, "ipaddr"));
    pDev->SetNetmask(Text(attrs, "netmask"));
    pDev->m_strSerial = Text(attrs, "serial");
    pDev->m_strMulticastIp = Text(attrs, "multicast_ip");
    pDev->m_strChSelect = Text(attrs, "ch_select");
    pDev->m_strSceneName = Text(attrs, "scene");
    pDev->m_strSinkInfo = Text(attrs, "sinkinfo");
    pDev->m_strVi = Text(attrs, "vi");
    pDev->m_strAi = Text(attrs, "ai");
    pDev->m_strVo = Text(attrs, "vo");
    pDev->m_strHdmiResolution = Text(attrs, "fvo");
    pDev->m_nHwDip = Int(attrs, "dip");
    pDev->m_strDviIMode = Text(attrs, "DVI-I");
    pDev->m_strIpdResolution = Text(attrs, "ipdhdmi");
    pDev->m_strCvbsResolution = Text(attrs, "CVBS");
    pDev->m_strDviDResolution = Text(attrs, "DRe");
    pDev->m_strVgaResolution = Text(attrs, "ipdvga");
    pDev->m_strYPbPrResolution = Text(attrs, "ypbpr");
    pDev->m_strMsVgaResolution = Text(attrs, "msvga");
    pDev->m_strEdid = Text(attrs, "edid");
    pDev->m_strVoMode = Text(attrs, "vo_mode");
    pDev->m_nSequence = static_cast<int>(UInt(attrs, "sequence"));
    pDev->m_strSourceInfo = Text(attrs, "sourceinfo");

    m_listDev.append(pDev);
    ConnectDevSignals(pDev);
    return pDev;
}

void CQXIDevMgr::ReadDevParam(QXmlStreamReader& xml, CQXIDev* pDev)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const QString name = Text(attrs, "name");
    if (name.isEmpty())
        return;
    const QVariant parsed = ParseParamValue(name.toUtf8(), Text(attrs, "value").toUtf8());
    if (!parsed.isValid() || parsed.isNull())
        return;
    pDev->m_mapParams.insert(name, parsed);
}

void CQXIDevMgr::ReadDevGroup(QXmlStreamReader& xml, CQXIDev* pDev)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const QString name = Text(attrs, "name");
    pDev->SetGroup(name);
    AddGroup(name, static_cast<int>(UInt(attrs, "sequence")));
}

void CQXIDevMgr::ReadDevLocation(QXmlStreamReader& xml, CQXIDev* pDev)
{
    const QString name = Text(xml.attributes(), "name");
    pDev->SetLocation(name);
    AddLocation(name);
}

CQXIScene* CQXIDevMgr::ReadSceneItem(QXmlStreamReader& xml)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const QString name = Text(attrs, "name");
    CQXIScene* pScene = AddScene(name);
    if (!pScene) {
        if (!name.isEmpty())
            EmitProgressLog(tr("Layout('%1') is in the file twice, the second is skipped.").arg(name));
        return nullptr;
    }
    pScene->SetAutoApply(Int(attrs, "auto_apply") == 1);
    const int rows = Int(attrs, "row_count");
    const int cols = Int(attrs, "col_count");
    if (rows >= 0 && rows <= 255 && cols >= 0 && cols <= 255)
        pScene->SetRowCol(rows, cols);
    pScene->SetStatus(E_SS_EDIT);
    pScene->SetSequence(static_cast<int>(UInt(attrs, "layoutseq")));
    // Stored inverted: "0", or no value at all, marks the owner's default layout.
    pScene->SetDefault(Int(attrs, "isDefault") == 0);
    GetOrCreateVideoWall(pScene, Int(attrs, "sequence"));
    return pScene;
}

void CQXIDevMgr::ReadSceneGroup(QXmlStreamReader& xml, CQXIScene* pScene)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const QString name = Text(attrs, "name");
    pScene->SetGroup(name);
    AddGroup(name, static_cast<int>(UInt(attrs, "sequence")));
    CQXIScene* pWall = GetVideoWall(pScene->GetOwnerName());
    if (!pWall)
        return;
    pWall->SetGroup(name);
    pWall->ForEachCell([&name](int, int, const T_Cell& cell) {
        if (cell.rx)
            cell.rx->SetGroup(name);
    });
}

void CQXIDevMgr::ReadSceneLocation(QXmlStreamReader& xml, CQXIScene* pScene)
{
    const QString name = Text(xml.attributes(), "name");
    // As it was saved: the units and the other layouts have their own saved locations, which passing this
    // one on would overwrite in an order that depends on the file.
    pScene->RestoreLocation(name);
    AddLocation(name);
}

// A cell of the layout: its sources and its RX, which also takes the same cell of the layout's wall and of
// the wall's other layouts. False when the cell lies outside the grid and is skipped.
bool CQXIDevMgr::ReadSceneCell(QXmlStreamReader& xml, CQXIScene* pScene, T_ProjectRead& read)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const int r = Int(attrs, "pos_row");
    const int c = Int(attrs, "pos_col");
    if (r < 0 || r >= pScene->GetRowCount() || c < 0 || c >= pScene->GetColCount())
        return false;
    T_Cell* pCell = pScene->GetCell(r, c);
    // Only a TX may be a source and only an RX the cell's display unit: anything else would be sent
    // the other side's commands when the layout is applied.
    // The placement limits hold for a cell read as for one edited: each source once, at most 16.
    const QStringList txNames = Text(attrs, "tx").split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString& name : txNames) {
        if (name.isEmpty())
            continue;
        CQXIDev* pTx = GetDevByHostName(name);
        if (!pTx || pTx->GetDevType() != CQXIDev::E_DT_TX)
            continue;
        if (pCell->tx.contains(pTx)) {
            EmitProgressLog(tr("Layout('%1') cell(%2, %3): device('%4') is listed twice, the second is "
                               "skipped.")
                                .arg(pScene->GetName())
                                .arg(r + 1)
                                .arg(c + 1)
                                .arg(name));
            continue;
        }
        if (pCell->tx.size() >= kMaxCellTx) {
            EmitProgressLog(tr("Layout('%1') cell(%2, %3): more than %4 sources, device('%5') is skipped.")
                                .arg(pScene->GetName())
                                .arg(r + 1)
                                .arg(c + 1)
                                .arg(kMaxCellTx)
                                .arg(name));
            continue;
        }
        pCell->tx.append(pTx);
    }
    CQXIDev* pRx = GetDevByHostName(Text(attrs, "rx"));
    if (pRx && pRx->GetDevType() != CQXIDev::E_DT_RX)
        pRx = nullptr;
    pCell->rx = pRx;
    if (pRx) {
        // The same cell of the wall and of each of its layouts, as AddDevToVideoWallCell places it,
        // refusals ignored; then the RX belongs to the (first) wall of that name.
        const QString& owner = read.OwnerOf(pScene);
        // The read index follows every wall and layout the reader adds.
        const QList<CQXIScene*> walls = m_pReadIndex->walls.value(owner);
        QString reason;
        for (CQXIScene* pTarget : walls)
            pTarget->AddDevToCell(r, c, pRx, reason);
        for (CQXIScene* pTarget : m_pReadIndex->layoutsOfOwner.value(owner))
            pTarget->AddDevToCell(r, c, pRx, reason);
        if (!walls.isEmpty())
            pRx->SetVideoWall(walls.first());
    }
    return true;
}

// An adjustment of a unit in the layout, replacing an earlier one. False when no unit has the host name.
bool CQXIDevMgr::ReadSceneDevSetup(QXmlStreamReader& xml, CQXIScene* pScene)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    CQXIDev* pSetupDev = GetDevByHostName(Text(attrs, "dev_hostname"));
    if (!pSetupDev)
        return false;
    T_DevSetup setup;
    setup.hshift = Int(attrs, "hshift");
    setup.vshift = Int(attrs, "vshift");
    setup.hscale = Int(attrs, "hscale");
    setup.vscale = Int(attrs, "vscale");
    setup.delay_kick = Int(attrs, "delay_kick");
    pScene->SetDevSetup(pSetupDev, setup);
    return true;
}

T_Schedule* CQXIDevMgr::ReadSchedule(QXmlStreamReader& xml)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    const uint type = UInt(attrs, "type");
    if (type > 4)
        return nullptr;

    auto* pSchedule = new T_Schedule;
    pSchedule->nType = static_cast<int>(type);
    pSchedule->bActive = Int(attrs, "activited") != 0;
    pSchedule->bDateLimit = Int(attrs, "limit_date") != 0;
    pSchedule->nWeekMask = Int(attrs, "weekdays");
    uint parts[3];
    SplitTriple(Text(attrs, "start_date"), QLatin1Char('-'), parts);
    pSchedule->nStartYear = static_cast<quint16>(parts[0]);
    pSchedule->nStartMonth = static_cast<quint16>(parts[1]);
    pSchedule->nStartDay = static_cast<quint16>(parts[2]);
    SplitTriple(Text(attrs, "end_date"), QLatin1Char('-'), parts);
    pSchedule->nEndYear = static_cast<quint16>(parts[0]);
    pSchedule->nEndMonth = static_cast<quint16>(parts[1]);
    pSchedule->nEndDay = static_cast<quint16>(parts[2]);
    SplitTriple(Text(attrs, "exec_time"), QLatin1Char(':'), parts);
    pSchedule->nHour = static_cast<quint8>(parts[0]);
    pSchedule->nMinute = static_cast<quint8>(parts[1]);
    pSchedule->nSecond = static_cast<quint8>(parts[2]);
    pSchedule->pScene = GetScene(Text(attrs, "scene"));
    m_listSchedule.append(pSchedule);
    return pSchedule;
}

// ---------------------------------------------------------------------------------------------------------
// Start-up load and save at exit

bool CQXIDevMgr::LoadProject()
{
    const QString path = GetProjectFilePath();
    if (QFile::exists(path))
        return ImportDevInfoFile(path);

    QString dir;
    GetUserDataDir(dir, true);
    for (int i = 0; i < GetProductCount(); ++i) {
        // Missing files simply fail to open.
        ImportDevInfoFile(dir + GetProductAt(i)->id + QStringLiteral(".qxi"));
    }
    return true;
}

bool CQXIDevMgr::SaveProject(QString* pError)
{
    return ExportDevInfoFile(GetProjectFilePath(), pError);
}

// ---------------------------------------------------------------------------------------------------------
// Summary

bool CQXIDevMgr::ExportSceneInfoFile(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcFiles) << "Can't open the file!";
        return false;
    }
    QTextStream out(&file);
    out << SceneInfoText(this, QDateTime::currentDateTime());
    out.flush();
    if (out.status() != QTextStream::Ok) {
        qCDebug(lcFiles) << Q_FUNC_INFO << path << "write error" << file.errorString();
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file);
}
