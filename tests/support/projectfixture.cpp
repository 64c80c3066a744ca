/*
 * Fills a device manager with a known project and turns any manager into text that a test can
 * compare. The constructor loads the product table, which AddUnit needs to find a unit's product.
 * BuildFullProject then adds units, layouts, walls and schedules in that order, because the later
 * ones hold pointers to the earlier ones. Dump walks the same lists and writes names in place of
 * pointers, so two managers holding equal projects can give equal text.
 */
#include "support/projectfixture.h"

#include <QFile>
#include <QStringList>

#include "core/layout/qxiscene.h"
#include "core/model/prodidinfo.h"
#include "core/model/qxiprod.h"
#include "support/prodtablefixture.h"
#include "support/scenefixture.h"

ProjectFixture::ProjectFixture()
{
    // The result is kept instead of asserted, since a constructor cannot return it.
    m_bLoaded = LoadFixtureProductTable(m_mgr, m_dir.path());
    // Loading the table empties the group list; the group tree puts "ungrouped" back at start-up.
    m_mgr.AddGroup(QStringLiteral(STR_UNGROUPED), 0);
}

// The host name alone decides the product, and with it the type, parameter prefix, API flavour and
// EDID path. A name that matches no product gives nullptr and leaves the device list unchanged.
CQXIDev* ProjectFixture::AddUnit(const QString& hostName, const QString& alias)
{
    CQXIDev::DevType type = CQXIDev::E_DT_UNKNOWN;
    T_ProdIdInfo* pProduct = m_mgr.GetProductByHostName(hostName, &type);
    if (!pProduct)
        return nullptr;
    auto* pDev = new CQXIDev(&m_mgr, type, pProduct->param_prefix, pProduct->old_api, CQXIDev::E_CT_TELNET);
    pDev->m_strEdidPath = pProduct->edidpath;
    pDev->SetHostName(hostName, true);
    pDev->SetName(alias);
    m_mgr.m_listDev.append(pDev);
    // The unit is in the list before its signals are connected. Units put into the list by hand
    // need this call too if the manager is to hear them.
    m_mgr.ConnectDevSignals(pDev);
    return pDev;
}

// Skips the product lookup, so it works without a loaded table. Unlike the other two helpers it
// does not connect the device's signals to the manager.
CQXIDev* ProjectFixture::AddController(const QString& hostName)
{
    auto* pDev = new CQXIDev(&m_mgr, CQXIDev::E_DT_CB520, QString(), false, CQXIDev::E_CT_TELNET);
    pDev->SetHostName(hostName, true);
    m_mgr.m_listDev.append(pDev);
    return pDev;
}

// Makes a unit of unknown type with no prefix, for names that AddUnit would reject. Its signals
// are connected like those of a known unit.
CQXIDev* ProjectFixture::AddUnknownUnit(const QString& hostName)
{
    auto* pDev = new CQXIDev(&m_mgr, CQXIDev::E_DT_UNKNOWN, QString(), false, CQXIDev::E_CT_TELNET);
    pDev->SetHostName(hostName, true);
    m_mgr.m_listDev.append(pDev);
    m_mgr.ConnectDevSignals(pDev);
    return pDev;
}

T_Schedule* ProjectFixture::AddScheduleRecord(const T_Schedule& schedule)
{
    // The list holds pointers, so the record is copied to the heap; the argument may be a
    // temporary, as in BuildFullProject. Changes made through the returned pointer reach the
    // manager's own entry.
    auto* pSchedule = new T_Schedule(schedule);
    m_mgr.m_listSchedule.append(pSchedule);
    return pSchedule;
}

namespace {

void SetNetwork(CQXIDev* pDev, CQXIDev::IPMode mode, const QString& ip, const QString& mask, const QString& mac)
{
    pDev->m_emIPMode = mode;
    pDev->SetIpAddr(ip);
    pDev->SetNetmask(mask);
    pDev->m_strEthAddr = mac;
}

// Each list must hold three numbers, because they are read by index: year, month, day for the two
// dates and hour, minute, second for the time.
T_Schedule Schedule(int type, bool active, bool limit, int week, QList<int> start, QList<int> end,
                    QList<int> time, CQXIScene* pScene)
{
    T_Schedule s;
    s.nType = type;
    s.bActive = active;
    s.bDateLimit = limit;
    s.nWeekMask = week;
    s.nStartYear = start[0], s.nStartMonth = start[1], s.nStartDay = start[2];
    s.nEndYear = end[0], s.nEndMonth = end[1], s.nEndDay = end[2];
    s.nHour = time[0], s.nMinute = time[1], s.nSecond = time[2];
    s.pScene = pScene;
    return s;
}

// A region as the fixture project stores it: the rectangle, mode and name, and also the OSD switch and the
// compensation.
T_VWRegion* NewRegion(const QString& name, int mode, bool osd, int row, int col, int rows, int cols,
                      int ow, int oh, int vw, int vh)
{
    T_VWRegion* r = SceneFixture::NewRegion(row, col, rows, cols, mode, name);
    r->showOsd = osd;
    r->ow = ow;
    r->oh = oh;
    r->vw = vw;
    r->vh = vh;
    return r;
}

// Replaces the receiver and the sources but leaves the cell's region alone, so cells can be filled
// after a region was added. The position must lie within the size set by SetRowCol, as the cell is
// used without a check.
void SetCell(CQXIScene* pScene, int row, int col, CQXIDev* pRx, QList<CQXIDev*> tx)
{
    T_Cell* pCell = pScene->GetCell(row, col);
    pCell->rx = pRx;
    pCell->tx = tx;
}

} // namespace

// Needs the product table loaded, since the units AddUnit returns are used at once. The values are
// varied on purpose-built lines: static, DHCP and automatic addresses, units with and without
// alias or group, and an alias with characters that XML must escape. Tests that compare against
// stored text depend on these values and on the order of the calls.
void ProjectFixture::BuildFullProject()
{
    CQXIDevMgr& mgr = m_mgr;
    mgr.SetCustomMulticast(true);
    // Lab is added first but has the higher sequence number, so list order and sequence order can
    // be told apart.
    mgr.AddGroup(QStringLiteral("Lab"), 2);
    mgr.AddGroup(QStringLiteral("Spare"), 1);
    mgr.AddLocation(QStringLiteral("Hall"));
    mgr.AddLocation(QStringLiteral("Desk"));

    // Units of every product, in list order.
    CQXIDev* tx1 = AddUnit(QStringLiteral("TXA-000001"), QStringLiteral("Camera & <One> \"A\""));
    SetNetwork(tx1, CQXIDev::E_IM_STATIC, QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
               QStringLiteral("00:11:22:33:44:01"));
    tx1->SetIrDev(QStringLiteral("DEMO_TV_A"));
    tx1->m_strSerial = QStringLiteral("SN-1");
    tx1->m_strMulticastIp = QStringLiteral("225.0.0.1");
    tx1->m_strVi = QStringLiteral("HDMI IN:0:high");
    tx1->m_strAi = QStringLiteral("LINE IN");
    tx1->m_strEdid = QStringLiteral("00ffffffffffff00");
    tx1->m_strVersion = QStringLiteral("1.2.3");
    tx1->m_strSceneName = QStringLiteral("Hall-Day");
    tx1->SetGroup(QStringLiteral("Lab"));
    tx1->SetLocation(QStringLiteral("Hall"));
    tx1->SetSequence(1);
    // The parameters hold different variant types: an int, an enum, a bool and a structure. Dump
    // prints the type name next to the value, so a value that changes its type shows up as a
    // difference.
    tx1->m_mapParams.insert(ParamOption(9), 30);                                        // --enc-gop
    tx1->m_mapParams.insert(ParamOption(2), QVariant::fromValue(E_FPSM_CBR));           // --enc-rc-mode
    tx1->m_mapParams.insert(ParamOption(1), true);                                      // --hdcp-enable
    tx1->m_mapParams.insert(ParamOption(11), QVariant::fromValue(E_TT_TS));             // --transport-type
    T_VolParam vol;
    vol.FromString("12 y -3 n");
    tx1->m_mapParams.insert(AudioPortOption(1, 0), QVariant::fromValue(vol));           // --line-in=1

    CQXIDev* tx2 = AddUnit(QStringLiteral("TXB-000002:1"));
    SetNetwork(tx2, CQXIDev::E_IM_DHCP, QStringLiteral("10.0.0.2"), QStringLiteral("255.0.0.0"),
               QStringLiteral("00:11:22:33:44:02"));
    tx2->m_strMulticastIp = QStringLiteral("225.0.0.2");
    // A byte array holding the digit 1, where the first unit's parameters use typed values.
    tx2->m_mapParams.insert(ParamOption(15), QByteArray("1"));                          // --low-delay

    CQXIDev* rx3 = AddUnit(QStringLiteral("RXA-000003"), QStringLiteral("Wall left"));
    SetNetwork(rx3, CQXIDev::E_IM_AUTOIP, QStringLiteral("169.254.0.3"), QStringLiteral("255.255.0.0"),
               QStringLiteral("00:11:22:33:44:03"));
    rx3->m_strChSelect = QStringLiteral("000001");
    rx3->m_strSinkInfo = QStringLiteral("SAM");
    rx3->m_strVo = QStringLiteral("hdmi");
    rx3->SetHdmiResolution(QStringLiteral("1920x1080p60"));
    rx3->SetHwDip(0);
    rx3->SetDviIMode(QStringLiteral("VGA"));
    rx3->SetIpdResolution(QStringLiteral("1280x720p60"));
    rx3->SetCvbsResolution(QStringLiteral("PAL"));
    rx3->SetDviDResolution(QStringLiteral("1024x768"));
    rx3->SetVgaResolution(QStringLiteral("1280x1024"));
    rx3->SetYPbPrResolution(QStringLiteral("1080i"));
    rx3->SetMsVgaResolution(QStringLiteral("800x600"));
    rx3->SetVoMode(QStringLiteral("low delay"));
    // Stores a pointer to the first unit, which therefore has to exist by now.
    rx3->SetSourceTx(tx1);
    rx3->SetGroup(QStringLiteral("Lab"));
    rx3->SetLocation(QStringLiteral("Hall"));
    rx3->SetSequence(2);

    CQXIDev* rx4 = AddUnit(QStringLiteral("RXA-000004"), QStringLiteral("Wall right"));
    SetNetwork(rx4, CQXIDev::E_IM_STATIC, QStringLiteral("192.168.1.4"), QStringLiteral("255.255.255.0"),
               QStringLiteral("00:11:22:33:44:04"));
    rx4->SetGroup(QStringLiteral("Lab"));
    rx4->SetLocation(QStringLiteral("Hall"));
    rx4->SetSequence(3);

    // Its alias equals its host name: written under its display host name.
    CQXIDev* rx5 = AddUnit(QStringLiteral("RXC-000005"), QStringLiteral("RXC-000005"));
    SetNetwork(rx5, CQXIDev::E_IM_STATIC, QStringLiteral("192.168.1.5"), QStringLiteral("255.255.255.0"),
               QStringLiteral("00:11:22:33:44:05"));
    rx5->SetGroup(QStringLiteral("Lab"));
    rx5->SetLocation(QStringLiteral("Hall"));

    CQXIDev* tx6 = AddUnit(QStringLiteral("TXA-000006"), QStringLiteral("Camera Two"));
    SetNetwork(tx6, CQXIDev::E_IM_STATIC, QStringLiteral("192.168.1.6"), QStringLiteral("255.255.255.0"),
               QStringLiteral("00:11:22:33:44:06"));
    // A location without a group, so the two can be seen to be independent.
    tx6->SetLocation(QStringLiteral("Desk"));

    CQXIDev* rx7 = AddUnit(QStringLiteral("RXA-000007"), QStringLiteral("Wall low"));
    SetNetwork(rx7, CQXIDev::E_IM_DHCP, QStringLiteral("192.168.1.7"), QStringLiteral("255.255.255.0"),
               QStringLiteral("00:11:22:33:44:07"));
    rx7->SetGroup(QStringLiteral("Lab"));
    rx7->SetLocation(QStringLiteral("Hall"));

    // The wall Hall and its two layouts, which share the wall's RX positions.
    CQXIScene* day = mgr.AddScene(QStringLiteral("Hall-Day"));
    day->SetAutoApply(true);
    // The size comes before the region and the cells, which are addressed by row and column: here
    // 0 to 1 each way.
    day->SetRowCol(2, 2);
    day->SetDefault(true);
    day->SetSequence(1);
    // The wall is kept because its cells, its group and the receivers' links to it are set further
    // down.
    CQXIScene* wall = mgr.GetOrCreateVideoWall(day, 1);
    // Starts at 0,0 and spans one row and two columns, so it covers cells 0,0 and 0,1. The two
    // receivers put there both get the first unit as source.
    day->AddVWRegion(NewRegion(QStringLiteral("Top"), 0, true, 0, 0, 1, 2, 10, 20, 1910, 1060));
    SetCell(day, 0, 0, rx3, {tx1});
    SetCell(day, 0, 1, rx4, {tx1});
    // Two sources in one cell; Dump joins them with a bar in list order. The fixture table lets an
    // RXA receiver take both TXA and TXB.
    SetCell(day, 1, 0, rx7, {tx1, tx2});
    // The fixture table gives RXC only TXA as a source, so this cell gets the other TXA unit.
    SetCell(day, 1, 1, rx5, {tx6});
    // Entered in the reverse of unit order; Dump sorts the setups, so the order here does not show
    // in its text.
    day->SetDevSetup(rx4, T_DevSetup{0, -1, 0, 2, 0});
    day->SetDevSetup(rx3, T_DevSetup{-2, 1, 3, 0, 120});

    CQXIScene* night = mgr.AddScene(QStringLiteral("Hall-Night"));
    night->SetRowCol(2, 2);
    night->SetSequence(2);
    // Two rows by one column, so this region covers 0,0 and 1,0, where the receivers have
    // different sources. It also carries a negative compensation value.
    night->AddVWRegion(NewRegion(QStringLiteral("Left"), 1, false, 0, 0, 2, 1, -4, 0, 0, 8));
    SetCell(night, 0, 0, rx3, {tx1});
    SetCell(night, 1, 0, rx7, {tx6});
    // A receiver with an empty source list still holds its position, and Dump still lists the
    // cell.
    SetCell(night, 0, 1, rx4, {});
    SetCell(night, 1, 1, rx5, {});
    night->SetDevSetup(rx7, T_DevSetup{1, 2, 3, 4, 5});
    // Setups are not tied to receivers: this one belongs to a transmitter.
    night->SetDevSetup(tx6, T_DevSetup{-8, -8, 0, 0, 0});

    // The wall repeats the receiver positions of both layouts, without sources. Moving a receiver
    // in a layout means moving it here as well.
    SetCell(wall, 0, 0, rx3, {});
    SetCell(wall, 0, 1, rx4, {});
    SetCell(wall, 1, 0, rx7, {});
    SetCell(wall, 1, 1, rx5, {});
    // The link runs both ways: the wall's cells name the receivers, and each receiver points back
    // to the wall.
    for (CQXIDev* pRx : {rx3, rx4, rx7, rx5})
        pRx->SetVideoWall(wall);
    for (CQXIScene* pScene : {day, night, wall})
        pScene->SetGroup(QStringLiteral("Lab"));
    // Only the two layouts get a location; the wall has just the group.
    day->SetLocation(QStringLiteral("Hall"));
    night->SetLocation(QStringLiteral("Hall"));

    // A layout of its own, with only a source; and one without cells.
    CQXIScene* solo = mgr.AddScene(QStringLiteral("Solo"));
    solo->SetRowCol(1, 3);
    solo->SetSequence(3);
    mgr.GetOrCreateVideoWall(solo, 5);
    // The last of three columns, with a source but no receiver, so Dump writes its tx part and no
    // rx part.
    SetCell(solo, 0, 2, nullptr, {tx2});

    CQXIScene* empty = mgr.AddScene(QStringLiteral("Spare-Empty"));
    // No SetRowCol here: the layout keeps the size it was created with.
    empty->SetSequence(4);
    empty->SetDefault(true);
    mgr.GetOrCreateVideoWall(empty, 0)->SetGroup(QStringLiteral("Spare"));
    empty->SetGroup(QStringLiteral("Spare"));
    empty->SetLocation(QStringLiteral("Desk"));

    // The three records differ in type and cover both states of the active flag and the date
    // limit.
    AddScheduleRecord(Schedule(3, true, false, 0, {2014, 3, 7}, {2014, 12, 31}, {8, 5, 0}, day));
    // The week mask 21 is 16 + 4 + 1, so bits 0, 2 and 4 are set.
    AddScheduleRecord(Schedule(2, false, true, 21, {2026, 1, 1}, {2026, 3, 31}, {23, 59, 30}, night));
    // Has no layout and an all-zero end date; Dump writes a dash for the layout.
    AddScheduleRecord(Schedule(4, true, false, 0, {2027, 2, 28}, {0, 0, 0}, {0, 0, 0}, nullptr));
}

namespace {

// Leaves empty values out, which keeps the lines short. Flags are passed as "1" or as an empty
// string and so appear only when set, while a number always has text: a sequence of 0 is written
// as seq=0.
void Field(QStringList& out, const char* name, const QString& value)
{
    if (!value.isEmpty())
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

// Writes one header line, then the occupied cells row by row, the regions in list order and the
// sorted setups. A layout of one row and three columns has 1x3 in its header. Layouts and walls
// share this code and differ in the leading word.
QString SceneLines(CQXIScene* pScene, const char* kind)
{
    QStringList head;
    head << QLatin1String(kind) << pScene->GetName()
         << QStringLiteral("%1x%2").arg(pScene->GetRowCount()).arg(pScene->GetColCount());
    Field(head, "status", QString::number(pScene->GetStatus()));
    Field(head, "auto", pScene->IsAutoApply() ? QStringLiteral("1") : QString());
    Field(head, "default", pScene->IsDefault() ? QStringLiteral("1") : QString());
    Field(head, "seq", QString::number(pScene->GetSequence()));
    Field(head, "group", pScene->GetGroup());
    Field(head, "loc", pScene->GetLocation());
    QStringList lines{head.join(QLatin1Char(' '))};

    const QList<T_VWRegion*>& regions = pScene->GetVWRegionList();
    for (int r = 0; r < pScene->GetRowCount(); ++r) {
        for (int c = 0; c < pScene->GetColCount(); ++c) {
            const T_Cell* pCell = pScene->GetCell(r, c);
            // A cell with neither receiver, source nor region is skipped; being covered by a
            // region is enough to list it.
            if (!pCell->rx && pCell->tx.isEmpty() && !pCell->region)
                continue;
            QStringList cell{QStringLiteral("  cell %1,%2").arg(r).arg(c)};
            if (pCell->rx)
                cell << QStringLiteral("rx=") + pCell->rx->GetHostName();
            QStringList tx;
            for (CQXIDev* pTx : pCell->tx)
                tx << pTx->GetHostName();
            Field(cell, "tx", tx.join(QLatin1Char('|')));
            // The region's place in the list stands in for its pointer and matches the number on
            // the region lines below. A region that is not in the list would show as -1.
            if (pCell->region)
                cell << QStringLiteral("region=%1").arg(regions.indexOf(pCell->region));
            lines << cell.join(QLatin1Char(' '));
        }
    }
    for (int i = 0; i < regions.size(); ++i) {
        const T_VWRegion* p = regions.at(i);
        lines << QStringLiteral("  region %1 '%2' mode=%3 osd=%4 at=%5,%6 size=%7x%8 o=%9,%10 v=%11,%12")
                     .arg(i).arg(p->name).arg(p->mode).arg(int(p->showOsd)).arg(p->row).arg(p->col)
                     .arg(p->rowCount).arg(p->colCount).arg(p->ow).arg(p->oh).arg(p->vw).arg(p->vh);
    }
    QStringList setups;
    const QMap<CQXIDev*, T_DevSetup>& map = pScene->GetDevSetupMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const T_DevSetup& s = it.value();
        setups << QStringLiteral("  setup %1 %2,%3,%4,%5,%6").arg(it.key()->GetHostName()).arg(s.hshift)
                      .arg(s.vshift).arg(s.hscale).arg(s.vscale).arg(s.delay_kick);
    }
    // The map is ordered by device pointer, which can change from run to run; sorting the finished
    // lines makes the text repeatable.
    setups.sort();
    lines << setups;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Takes the manager as a parameter, so a reloaded project can be compared with the fixture's own.
// Entries follow list order and are not sorted, so a changed order of units, layouts or schedules
// counts as a difference.
QString ProjectFixture::Dump(CQXIDevMgr& mgr)
{
    QStringList out;
    for (int i = 0; i < mgr.GetDevCount(); ++i) {
        CQXIDev* d = mgr.GetDevAt(i);
        QStringList f{QStringLiteral("unit"), d->GetHostName(), QStringLiteral("type=%1").arg(d->GetDevType())};
        Field(f, "alias", d->m_strName);
        Field(f, "prefix", d->m_strPrefix);
        Field(f, "oldapi", d->m_bOldApi ? QStringLiteral("1") : QString());
        Field(f, "comm", QString::number(d->m_emCommType));
        Field(f, "ipmode", QString::number(d->GetIPMode()));
        Field(f, "ir", d->GetIrDev());
        Field(f, "eth", d->GetEthAddr());
        Field(f, "id", d->m_strHostNameId);
        Field(f, "ip", d->GetIpAddr());
        Field(f, "mask", d->GetNetmask());
        Field(f, "serial", d->m_strSerial);
        Field(f, "mc", d->m_strMulticastIp);
        Field(f, "ch", d->m_strChSelect);
        Field(f, "scene", d->m_strSceneName);
        Field(f, "sink", d->GetSinkInfo());
        Field(f, "vi", d->m_strVi);
        Field(f, "ai", d->m_strAi);
        Field(f, "vo", d->m_strVo);
        Field(f, "fvo", d->GetHdmiResolution());
        Field(f, "dip", QString::number(d->GetHwDip()));
        Field(f, "dvii", d->GetDviIMode());
        Field(f, "ipd", d->GetIpdResolution());
        Field(f, "cvbs", d->GetCvbsResolution());
        Field(f, "dre", d->GetDviDResolution());
        Field(f, "vga", d->GetVgaResolution());
        Field(f, "ypbpr", d->GetYPbPrResolution());
        Field(f, "msvga", d->GetMsVgaResolution());
        Field(f, "edid", d->GetEdid());
        Field(f, "vomode", d->GetVoMode());
        Field(f, "seq", QString::number(d->GetSequence()));
        Field(f, "srcinfo", d->m_strSourceInfo);
        Field(f, "edidpath", d->m_strEdidPath);
        Field(f, "group", d->GetGroup());
        Field(f, "loc", d->GetLocation());
        // The wall is written by name, because its address differs between managers.
        Field(f, "wall", d->GetVideoWall() ? d->GetVideoWall()->GetName() : QString());
        out << f.join(QLatin1Char(' '));
        // The type name in brackets separates values that look the same as text, such as the int
        // 30 and the string 30.
        for (auto it = d->m_mapParams.cbegin(); it != d->m_mapParams.cend(); ++it) {
            out << QStringLiteral("  param %1=%2 (%3)").arg(it.key(), ParamValueToString(it.value()),
                                                         QLatin1String(it.value().typeName()));
        }
    }
    for (int i = 0; i < mgr.GetSceneCount(); ++i)
        out << SceneLines(mgr.GetSceneAt(i), "layout");
    for (int i = 0; i < mgr.GetVideoWallCount(); ++i)
        out << SceneLines(mgr.GetVideoWallAt(i), "wall");
    for (int i = 0; i < mgr.GetGroupCount(); ++i) {
        const T_Group* pGroup = mgr.m_listGroup.at(i);
        out << QStringLiteral("group %1 seq=%2").arg(pGroup->strName).arg(pGroup->nSequence);
    }
    for (int i = 0; i < mgr.GetLocationCount(); ++i)
        out << QStringLiteral("location %1").arg(mgr.GetLocationAt(i));
    // Every schedule field is written, zeros included, so unset dates can be compared too.
    for (const T_Schedule* s : qAsConst(mgr.m_listSchedule)) {
        out << QStringLiteral("schedule type=%1 active=%2 limit=%3 week=%4 %5-%6-%7 %8-%9-%10 %11:%12:%13 %14")
                   .arg(s->nType).arg(int(s->bActive)).arg(int(s->bDateLimit)).arg(s->nWeekMask)
                   .arg(s->nStartYear).arg(s->nStartMonth).arg(s->nStartDay)
                   .arg(s->nEndYear).arg(s->nEndMonth).arg(s->nEndDay)
                   .arg(s->nHour).arg(s->nMinute).arg(s->nSecond)
                   .arg(s->pScene ? s->pScene->GetName() : QStringLiteral("-"));
    }
    return out.join(QLatin1Char('\n'));
}

QString ProjectFixture::SupportFile(const QString& name)
{
    // The folder macro has to be a quoted string, since the compiler joins it to the slash.
    return QStringLiteral(QXI_TEST_SUPPORT_DIR "/") + name;
}

// An unreadable file and an empty one both give an empty array.
QByteArray ProjectFixture::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool ProjectFixture::WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // Old content is discarded on opening, and a write that takes fewer bytes than given counts as
    // a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
