/*
 * Checks that a project survives being saved and loaded. Models are built by hand, taken from a
 * stored reference file or made from a random seed, sent through ExportDevInfoFile and
 * ImportDevInfoFile, and compared as text lines made by ProjectFixture::Dump or as file bytes.
 * Other cases feed the reader small documents, many of them broken or with bad values, and compare
 * what is left in the model. The reference file is loaded once before the first test and shared;
 * the models are not shared, since every case makes its own fixtures.
 */
#include <climits>
// The project file: exact text of a full project, reading it back, start-up load, broken files, write errors.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <signal.h>
#include <sys/resource.h>

#include "common/paths.h"
#include "core/files/projectfile.h"
#include "core/layout/qxiscene.h"
#include "core/manager/qxidevmgr.h"
#include "core/model/qxiprod.h"
#include "support/projectfixture.h"

namespace {

// The first line of a saved file, byte for byte; emptyModel compares against the same text.
const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Wraps a body in the root element that the writer makes. readCases replaces the start of this
// root to change the version, so the text up to the version must keep this form.
QByteArray Project(const QByteArray& body)
{
    return QByteArray(kHeader) + "<qxi ver=\"1.0\" custom_multicast_ip=\"0\">\n" + body + "\n</qxi>\n";
}

// Writes fail beyond `bytes` bytes per file (EFBIG) while it lives: a full disk without a full disk.
class FileSizeLimit
{
public:
    // By default SIGXFSZ ends the process when a write passes the limit. It is ignored first, so
    // that the write fails with an error that the code under test has to handle.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit is lowered. The hard limit stays, which is what lets the destructor
        // raise the soft one again without special rights.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The limit holds for the whole process, so the object is kept in a narrow block and every
    // file written after that block has room again.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    // Has to be checked by the test: if the limit could not be set, the export would simply
    // succeed.
    bool IsSet() const { return m_ok; }

private:
    rlimit m_old{};
    bool m_ok = false;
};

// The reader's effect on a model that it did not write itself: a unit's display name becomes its alias,
// and a unit without a group joins "ungrouped".
void AsReadBack(CQXIDevMgr& mgr)
{
    // Changes the given model in place to what a reader would have made of its file. In the save
    // and load test it runs after the export, so the file still comes from the model as it was
    // built.
    for (int i = 0; i < mgr.GetDevCount(); ++i) {
        CQXIDev* pDev = mgr.GetDevAt(i);
        pDev->SetName(pDev->GetName());
        if (pDev->GetGroup().isEmpty())
            pDev->SetGroup(QStringLiteral(STR_UNGROUPED));
    }
}

// Text of random characters, Unicode blanks at either end included.
QString RandomText(QRandomGenerator& rng, int maxLen)
{
    // Holds the characters that XML must escape, a tab, and blanks that a trimming reader might
    // drop: no-break space, next line, line separator and ideographic space.
    static const QString pool = QString::fromUtf8("aZ09 -_.|&<>\"'\t") + QChar(0x00A0) + QChar(0x0085)
        + QChar(0x2028) + QChar(0x3000) + QChar(0x00E9) + QChar(0x4E2D) + QChar(0x00FF);
    QString text;
    // bounded() leaves out its upper limit, so the length runs from 0 to maxLen and empty texts
    // occur as well.
    const int n = rng.bounded(maxLen + 1);
    for (int i = 0; i < n; ++i)
        text += pool.at(rng.bounded(pool.size()));
    return text;
}

// A model as the console makes one: units with read-back parameters (taken as a unit's reply is taken),
// walls whose layouts share their RX cells, sources, regions, adjustments, groups and locations, RX units
// whose location was changed after their layout's.
void BuildRandomModel(ProjectFixture& fx, quint32 seed)
{
    // The seed decides everything, so a failing row can be run again alone with the same model. An
    // added or moved draw changes every value after it, and with that the model behind each seed.
    QRandomGenerator rng(seed);
    CQXIDevMgr& mgr = fx.Mgr();
    QList<CQXIDev*> txs;
    QList<CQXIDev*> rxs;
    // From 2 to 11 units.
    const int units = 2 + rng.bounded(10);
    for (int i = 0; i < units; ++i) {
        // All units may turn out to be of one kind, so the code below asks whether a list is empty
        // before it draws from it.
        const bool bTx = rng.bounded(2) == 0;
        // The index is padded to six digits, as in "TXA-000003", and makes each host name unique.
        CQXIDev* pDev = fx.AddUnit(QStringLiteral("%1-%2").arg(bTx ? "TXA" : "RXA").arg(i, 6, 10, QLatin1Char('0')),
                                   RandomText(rng, 6));
        pDev->SetIpAddr(QStringLiteral("10.0.0.%1").arg(i + 1));
        pDev->m_strSerial = RandomText(rng, 5);
        pDev->m_strVi = RandomText(rng, 5);
        if (rng.bounded(2))
            pDev->SetLocation(RandomText(rng, 4));
        if (rng.bounded(2))
            pDev->SetGroup(QStringLiteral("G%1").arg(rng.bounded(3)));
        for (const char* key : {"--enc-gop", "--hdcp-enable", "--hw-dip-enable", "--foo"}) {
            if (rng.bounded(2)) {
                // The random text goes through the parser used for a unit's reply, so the map only
                // holds typed values that a real unit could have produced. A null result means the
                // text was refused, and the key is left out.
                const QVariant v = ParseParamValue(key, RandomText(rng, 5).toUtf8());
                if (!v.isNull())
                    pDev->m_mapParams.insert(QString::fromLatin1(key), v);
            }
        }
        (bTx ? txs : rxs) << pDev;
    }
    // Records for G0, G1 and G2, the only names drawn for units and layouts, with the sequences 1
    // to 3.
    for (int g = 0; g < 3; ++g)
        mgr.AddGroup(QStringLiteral("G%1").arg(g), g + 1);

    const int walls = 1 + rng.bounded(3);
    for (int w = 0; w < walls; ++w) {
        const int rows = 1 + rng.bounded(3);
        const int cols = 1 + rng.bounded(3);
        const QString wallName = QStringLiteral("W%1").arg(w);
        // Drawn once per wall and given to all its layouts and to the wall itself, since a group
        // belongs to the wall as a whole.
        const QString group = rng.bounded(2) ? QStringLiteral("G%1").arg(rng.bounded(3)) : QString();
        QList<CQXIScene*> layouts;
        const int count = 1 + rng.bounded(3);
        for (int l = 0; l < count; ++l) {
            // The wall's name is the part before the dash: "W0-L0" and "W0-L1" are two layouts of
            // wall "W0".
            CQXIScene* pScene = mgr.AddScene(wallName + QStringLiteral("-L%1").arg(l));
            pScene->SetRowCol(rows, cols);
            pScene->SetSequence(l);
            pScene->SetDefault(l == 0);
            pScene->SetAutoApply(rng.bounded(2));
            pScene->SetGroup(group);
            // Makes the wall on the first layout and gives the same one for the others, so w + 1
            // is its sequence whatever the number of layouts.
            CQXIScene* pWall = mgr.GetOrCreateVideoWall(pScene, w + 1);
            pWall->SetGroup(group);
            layouts << pScene;
        }
        // RX units are placed per wall and after all its layouts exist, because the layouts of a
        // wall share their RX cells. One RX may be drawn for several cells or for several walls.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!rxs.isEmpty() && rng.bounded(2)) {
                    CQXIDev* pRx = rxs.at(rng.bounded(rxs.size()));
                    mgr.AddDevToVideoWallCell(r, c, pRx, wallName);
                    pRx->SetVideoWall(mgr.GetVideoWall(wallName));
                }
            }
        }
        // Sources are chosen separately for each layout: they are what distinguishes two layouts
        // of one wall.
        for (CQXIScene* pScene : qAsConst(layouts)) {
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    QString err;
                    if (!txs.isEmpty() && rng.bounded(2))
                        pScene->AddDevToCell(r, c, txs.at(rng.bounded(txs.size())), err);
                }
            }
            // The region spans the whole grid from its first cell. A grid of one cell gets none.
            if (rows * cols > 1 && rng.bounded(2)) {
                T_VWRegion region;
                region.name = RandomText(rng, 4);
                region.rowCount = rows;
                region.colCount = cols;
                region.mode = rng.bounded(2);
                region.vw = rng.bounded(100);
                pScene->CreateVWRegion(region);
            }
            // The first value runs from -4 to 4, so negative shifts are written and read too; the
            // other four are fixed and all different, so that swapped fields would show.
            if (!rxs.isEmpty() && rng.bounded(2))
                pScene->SetDevSetup(rxs.at(rng.bounded(rxs.size())), T_DevSetup{int(rng.bounded(9)) - 4, 1, 2, 3, 4});
        }
        // Set after the RX units are in their cells, because setting a layout's location passes it
        // on to units.
        if (rng.bounded(2))
            layouts.first()->SetLocation(RandomText(rng, 4));
    }
    // Locations changed on units after their layouts' (the layout's passes on only when it is set).
    for (CQXIDev* pRx : qAsConst(rxs)) {
        if (rng.bounded(3) == 0)
            pRx->SetLocation(RandomText(rng, 4));
    }
    // Every location in use gets a record in the manager, first from the units and then from the
    // layouts, after the last change to any of them.
    for (CQXIDev* pDev : txs + rxs) {
        if (!pDev->GetLocation().isEmpty())
            mgr.AddLocation(pDev->GetLocation());
    }
    for (int i = 0; i < mgr.GetSceneCount(); ++i) {
        if (!mgr.GetSceneAt(i)->GetLocation().isEmpty())
            mgr.AddLocation(mgr.GetSceneAt(i)->GetLocation());
    }
}

// A project whose layouts list cells, regions and adjustments in sections of random order, regions overlapping
// one another and the cells' units; in the second text every region item is followed by an element of no
// known path. Also gives the number of regions that lie past their grid.
void RandomRegionFiles(quint32 seed, QByteArray& listed, QByteArray& apart, int& discarded)
{
    // Builds one body with a marker element after each region item, and returns it twice: with the
    // markers, and with them taken out. Both must lead to the same model.
    QRandomGenerator rng(seed);
    const QList<QByteArray> txs{"TXA-1", "TXB-2"};
    const QList<QByteArray> rxs{"RXA-3", "RXC-4", "RXA-5"};
    QByteArray body = "<devices>";
    for (const QByteArray& name : txs + rxs)
        body += "<item hostname=\"" + name + "\"/>";
    body += "</devices><scenes>";
    // Set back to zero here, then counted up for each region that will not fit. The caller needs
    // the exact number to know how many log lines to expect.
    discarded = 0;
    // The layouts of a wall share their size, so that an RX read for one is placed in the others too.
    const int layouts = 2 + rng.bounded(3);
    const int wallRows = 1 + rng.bounded(5);
    const int wallCols = 1 + rng.bounded(5);
    for (int l = 0; l < layouts; ++l) {
        // The layouts 0 to 2 belong to wall W and take its size. A fourth one is named V-L3, has a
        // wall of its own and draws a size of up to 6 by 6.
        const int rows = l < 3 ? wallRows : 1 + rng.bounded(6);
        const int cols = l < 3 ? wallCols : 1 + rng.bounded(6);
        body += "<item name=\"" + QByteArray(l < 3 ? "W-L" : "V-L") + QByteArray::number(l) + "\" row_count=\""
                + QByteArray::number(rows) + "\" col_count=\"" + QByteArray::number(cols) + "\">";
        // The same kind of section may come up several times in one layout, with others in
        // between.
        const int sections = 1 + rng.bounded(5);
        QSet<int> sourced; // a cell listed again gets no second source (which the reader would report)
        for (int k = 0; k < sections; ++k) {
            // The first section of the first layout is always one of regions, so that no seed
            // gives a file without any.
            const int kind = l == 0 && k == 0 ? 1 : rng.bounded(3);
            if (kind == 0) {
                body += "<devices>";
                for (int i = rng.bounded(10); i > 0; --i) {
                    const int row = rng.bounded(rows);
                    const int col = rng.bounded(cols);
                    body += "<item pos_row=\"" + QByteArray::number(row) + "\" pos_col=\"" + QByteArray::number(col)
                            + "\"";
                    if (rng.bounded(3))
                        body += " rx=\"" + rxs.at(rng.bounded(rxs.size())) + "\"";
                    // A cell is keyed by its place in reading order: with 3 columns, row 2 and
                    // column 1 give 7. Only the first item that names a source for a cell is given
                    // one.
                    if (rng.bounded(2) && !sourced.contains(row * cols + col)) {
                        sourced.insert(row * cols + col);
                        body += " tx=\"" + txs.at(rng.bounded(txs.size())) + "|\"";
                    }
                    body += "/>";
                }
                body += "</devices>";
            } else if (kind == 1) {
                body += "<video_walls>";
                // From 1 to 12 regions. The counter runs down, so the item with i equal to 1 is
                // the last of its section.
                for (int i = 1 + rng.bounded(12); i > 0; --i) {
                    const int row = rng.bounded(rows);
                    const int col = rng.bounded(cols);
                    // The size is drawn from what is left of the grid: in a wall of 5 rows a
                    // region at row 2 gets 1 to 3 rows. It fits, but may overlap earlier regions.
                    int rowCount = 1 + rng.bounded(rows - row);
                    int colCount = 1 + rng.bounded(cols - col);
                    // About one in twelve is made one row too high and has to be discarded by the
                    // reader. The last item is exempt, so each section ends with a region that is
                    // accepted.
                    if (i > 1 && rng.bounded(12) == 0) {
                        rowCount = rows - row + 1;
                        ++discarded;
                    }
                    // The sequence number goes into the name and into vw as well, which lets the
                    // dump tell which of several overlapping regions survived.
                    body += "<item name=\"R" + QByteArray::number(i) + "\" mode=\"" + QByteArray::number(rng.bounded(2))
                            + "\" pos_row=\"" + QByteArray::number(row) + "\" pos_col=\"" + QByteArray::number(col)
                            + "\" row_count=\"" + QByteArray::number(rowCount) + "\" col_count=\""
                            + QByteArray::number(colCount) + "\" vw=\"" + QByteArray::number(i) + "\"/><apart/>";
                }
                body += "</video_walls>";
            } else {
                body += "<dev_setup><item dev_hostname=\"" + rxs.at(rng.bounded(rxs.size())) + "\" hshift=\""
                        + QByteArray::number(rng.bounded(9)) + "\"/></dev_setup>";
            }
        }
        body += "</item>";
    }
    body += "</scenes>";
    // Both texts come from the same body, so the marker elements are their only difference.
    apart = Project(body);
    listed = Project(QByteArray(body).replace("<apart/>", ""));
}

} // namespace

// Tests the writer and the reader of the project file through the manager. initTestCase() runs
// first and fills the two members; after that they are only read, and a case that wants a damaged
// file works on a copy.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullProjectIsWrittenExactly();
    void fullProjectReadsBack();
    void emptyModel();
    void groupSequenceOnlyForExistingRecords();
    void controllerWrittenNotRead();
    void readCases_data();
    void readCases();
    void brokenFiles_data();
    void brokenFiles();
    void invalidXmlCharactersAreLeftOut();
    void writeErrorKeepsOldFile_data();
    void writeErrorKeepsOldFile();
    void startupLoad_data();
    void startupLoad();
    void saveProjectWritesPerUserFile();
    void importCompleteness_data();
    void importCompleteness();
    void cellsKeepPlacementLimits();
    void layoutsCostWhatTheyHold();
    void saveLoadSaveKeepsRandomModels_data();
    void saveLoadSaveKeepsRandomModels();
    void regionsReadAsAddedOneByOne_data();
    void regionsReadAsAddedOneByOne();

private:
    // The path is kept as well as the bytes, because an import is expected to leave exactly this
    // path as the start of the file dialogs.
    QString m_fixturePath;
    // The stored bytes are the reference for what the writer must produce. A change to the file
    // format shows up as a difference from them.
    QByteArray m_fixture;
};

void TestProjectFile::initTestCase()
{
    // Done before any test uses a unit, since the types must be known to Qt's meta-type system
    // first.
    CQXIDev::RegisterMetaTypes();
    // The reader's one trace of a rejected region ("video_wall info error.") is checked below; it stays
    // quiet unless turned on.
    QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.core.files.debug=true"));
    m_fixturePath = ProjectFixture::SupportFile(QStringLiteral("project_full.qxi"));
    m_fixture = ProjectFixture::ReadFile(m_fixturePath);
    // An empty reference would turn many of the later comparisons into checks of nothing, so a
    // file that cannot be read stops the run here.
    QVERIFY2(!m_fixture.isEmpty(), qPrintable(m_fixturePath));
}

void TestProjectFile::fullProjectIsWrittenExactly()
{
    ProjectFixture fx;
    // Makes sure that the fixture's product table was read; without it no host name would lead to
    // a product.
    QVERIFY(fx.IsLoaded());
    fx.BuildFullProject();
    const QString path = fx.FilePath(QStringLiteral("out.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    // Compared as text first, because a mismatch is then printed in readable form.
    QCOMPARE(QString::fromUtf8(ProjectFixture::ReadFile(path)), QString::fromUtf8(m_fixture));

    // Saving again over the file gives the same bytes (the adjustment order does not follow pointers).
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    // This time the bytes are compared, over a file that already existed. Any order taken from
    // addresses or from a hash would be free to differ between runs.
    QCOMPARE(ProjectFixture::ReadFile(path), m_fixture);
}

void TestProjectFile::fullProjectReadsBack()
{
    // The expected model is built directly and never saved. AsReadBack() then makes the changes
    // that reading brings with it, so that both dumps can be equal.
    ProjectFixture written;
    written.BuildFullProject();
    AsReadBack(written.Mgr());

    ProjectFixture fx;
    // Empty to begin with, so the value found after the import can only come from the import.
    QVERIFY(fx.Mgr().GetFileDialogDir().isEmpty());
    QVERIFY(fx.Mgr().ImportDevInfoFile(m_fixturePath));
    // Split into lines so that a failure names the first line that differs, not two long texts.
    QCOMPARE(ProjectFixture::Dump(fx.Mgr()).split(QLatin1Char('\n')),
             ProjectFixture::Dump(written.Mgr()).split(QLatin1Char('\n')));
    QCOMPARE(fx.Mgr().GetFileDialogDir(), m_fixturePath);

    // Written again, the file differs only in what the reader never takes: the custom-multicast flag, the
    // source TX and the version.
    QString expected = QString::fromUtf8(m_fixture);
    // The reader leaves the flag at its default, so a second save writes 0 where the reference has
    // 1.
    expected.replace(QStringLiteral("custom_multicast_ip=\"1\""), QStringLiteral("custom_multicast_ip=\"0\""));
    expected.replace(QRegularExpression(QStringLiteral(" TX=\"[^\"]*\" version=\"[^\"]*\"")),
                     QStringLiteral(" TX=\"\" version=\"\""));
    // Guards the two replacements above: if neither pattern occurred any more, this test would
    // compare with the unchanged reference and prove less than it claims.
    QVERIFY(expected != QString::fromUtf8(m_fixture));
    const QString path = fx.FilePath(QStringLiteral("again.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    QCOMPARE(QString::fromUtf8(ProjectFixture::ReadFile(path)), expected);
}

void TestProjectFile::emptyModel()
{
    ProjectFixture fx;
    // A new fixture already holds the group record "ungrouped". It has to go too, so that the file
    // carries nothing but the three empty sections.
    fx.Mgr().ClearAll();
    const QString path = fx.FilePath(QStringLiteral("empty.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    QCOMPARE(ProjectFixture::ReadFile(path),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<qxi ver=\"1.0\" custom_multicast_ip=\"0\">\n"
                        "    <devices/>\n"
                        "    <scenes/>\n"
                        "    <schedules/>\n"
                        "</qxi>\n"));
    ProjectFixture other;
    // This fixture is not cleared, so the check also shows that importing an empty project adds
    // nothing to a model and removes nothing from it.
    const QString before = ProjectFixture::Dump(other.Mgr());
    QVERIFY(other.Mgr().ImportDevInfoFile(path));
    QCOMPARE(ProjectFixture::Dump(other.Mgr()), before);
}

void TestProjectFile::groupSequenceOnlyForExistingRecords()
{
    ProjectFixture fx;
    // With the "ungrouped" record gone, neither of the two groups written below has a record in
    // the manager.
    fx.Mgr().ClearAll();
    fx.AddUnit(QStringLiteral("TXA-1"));
    CQXIScene* pScene = fx.Mgr().AddScene(QStringLiteral("P"));
    pScene->SetGroup(QStringLiteral("Ghost"));
    const QString path = fx.FilePath(QStringLiteral("groups.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    const QByteArray text = ProjectFixture::ReadFile(path);
    // The unit has no group and is written under "ungrouped". There is no record to take a
    // sequence from, so the attribute is left out instead of being written as 0.
    QVERIFY(text.contains("<group>\n                <item name=\"ungrouped\"/>\n            </group>"));
    QVERIFY(text.contains("<group>\n                <item name=\"Ghost\"/>\n            </group>"));
}

void TestProjectFile::controllerWrittenNotRead()
{
    // Every listed unit is written, the IP controller too; the reader takes TX and RX units only and the
    // controller comes back through discovery.
    ProjectFixture fx;
    fx.Mgr().ClearAll();
    CQXIDev* pCtrl = fx.AddController(QStringLiteral("CB520-0A0B"));
    pCtrl->SetIpAddr(QStringLiteral("198.18.0.9"));
    fx.AddUnit(QStringLiteral("TXA-1"));
    const QString path = fx.FilePath(QStringLiteral("controller.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    const QByteArray text = ProjectFixture::ReadFile(path);
    // The enum values are written by name, which is the form that the reader looks up again.
    QVERIFY(text.contains("<item name=\"CB520-0A0B\" ir_dev=\"\" comm_type=\"E_CT_TELNET\" ip_mode=\"E_IM_AUTOIP\""));
    QVERIFY(text.contains(" hostname=\"CB520-0A0B\" ipaddr=\"198.18.0.9\" "));

    ProjectFixture back;
    back.Mgr().ClearAll();
    QVERIFY(back.Mgr().ImportDevInfoFile(path));
    // Only the TX comes back. Its host name is checked next, so the one unit cannot be the
    // controller.
    QCOMPARE(back.Mgr().GetDevCount(), 1);
    QCOMPARE(back.Mgr().GetDevAt(0)->GetHostName(), QStringLiteral("TXA-1"));
    // Nothing is lost by leaving the controller out: such a file reads whole and may replace a project.
    QVERIFY(back.Mgr().IsLastImportComplete());
    QVERIFY(back.Mgr().GetLastImportUnknownHosts().isEmpty());
    QVERIFY(back.Mgr().CheckProjectFile(path));
}

// Each row is the inside of a root element and the full dump expected after it is read into a new
// fixture. The dump lists units, layouts with their cells, regions and adjustments, walls, groups,
// locations and schedules, so anything read by mistake shows as an extra line.
void TestProjectFile::readCases_data()
{
    QTest::addColumn<QByteArray>("body");
    // Set for the rows that must start without the "ungrouped" record; readCases clears the model
    // first for them.
    QTest::addColumn<bool>("withoutUngrouped");
    QTest::addColumn<QString>("debugLines"); // one per line, each must come
    QTest::addColumn<QString>("expected");

    // The record that every fixture starts with, and therefore part of nearly every expected dump.
    const QString ungrouped = QStringLiteral("group ungrouped seq=0");
    const QString txa1 = QStringLiteral("unit TXA-1 type=1 prefix=zq comm=0 ipmode=0 id=1 dip=0 seq=0");

    // The skipped unit has a group G and a location L. Neither may show up as a record, and its
    // parameter must not go to the next unit.
    QTest::newRow("unit of no product skipped with its children")
        << QByteArray("<devices><item hostname=\"ZZZ-1\" name=\"x\"><param name=\"--enc-gop\" value=\"1\"/>"
                      "<group><item name=\"G\" sequence=\"4\"/></group><location><item name=\"L\"/></location>"
                      "</item><item hostname=\"TXA-1\"/></devices>")
        << false << QString() << (txa1 + "\n" + ungrouped);
    // Values that cannot be used fall back to the defaults one at a time: the unknown names give
    // 0, and the address with 300 in it is dropped while the mask beside it is kept.
    QTest::newRow("unit attributes with unknown or bad values")
        << QByteArray("<devices><item hostname=\"TXA-1\" comm_type=\"E_CT_SERIAL\" ip_mode=\"static\" dip=\"x\""
                      " ipaddr=\"300.1.1.1\" netmask=\"255.0.0.0\" sequence=\"7\" sourceinfo=\"S\""
                      " hostname_id=\"ignored\" TX=\"ignored\" version=\"ignored\"/></devices>")
        << false << QString()
        << QStringLiteral("unit TXA-1 type=1 prefix=zq comm=0 ipmode=0 id=1 mask=255.0.0.0 dip=0 seq=7 srcinfo=S\n")
               + ungrouped;
    // The id is cut to twelve characters: "AABBCCDDEEFF0011" becomes "AABBCCDDEEFF". The EDID path
    // is not in the file at all and comes from the product table.
    QTest::newRow("unit of an old-api RX product with its edid path, comm type and address mode by key")
        << QByteArray("<devices><item hostname=\"RXC-AABBCCDDEEFF0011\" comm_type=\"E_CT_TELNET\""
                      " ip_mode=\"E_IM_DHCP\" dip=\"1\" name=\"Desk\"/></devices>")
        << false << QString()
        << QStringLiteral("unit RXC-AABBCCDDEEFF0011 type=2 alias=Desk prefix=zq comm=0 ipmode=1 id=AABBCCDDEEFF"
                          " dip=1 seq=0 edidpath=/tmp/edid_rxc\n") + ungrouped;
    // The first unit creates Lab with sequence 3; the 9 given by the second is ignored.
    // "ungrouped" existed before the import and keeps its 0 in spite of the 5.
    QTest::newRow("group records: first sequence wins, existing record kept")
        << QByteArray("<devices><item hostname=\"TXA-1\"><group><item name=\"Lab\" sequence=\"3\"/></group></item>"
                      "<item hostname=\"TXA-2\"><group><item name=\"Lab\" sequence=\"9\"/></group></item>"
                      "<item hostname=\"TXA-3\"><group><item name=\"ungrouped\" sequence=\"5\"/></group></item>"
                      "</devices>")
        << false << QString()
        << QStringLiteral("unit TXA-1 type=1 prefix=zq comm=0 ipmode=0 id=1 dip=0 seq=0 group=Lab\n"
                          "unit TXA-2 type=1 prefix=zq comm=0 ipmode=0 id=2 dip=0 seq=0 group=Lab\n"
                          "unit TXA-3 type=1 prefix=zq comm=0 ipmode=0 id=3 dip=0 seq=0 group=ungrouped\n")
               + ungrouped + QStringLiteral("\ngroup Lab seq=3");
    QTest::newRow("a unit of group ungrouped creates the record when it is missing")
        << QByteArray("<devices><item hostname=\"TXA-1\"><group><item name=\"ungrouped\"/></group>"
                      "<location><item name=\"Hall\"/></location></item></devices>")
        << true << QString()
        << (txa1 + QStringLiteral(" group=ungrouped loc=Hall\ngroup ungrouped seq=0\nlocation Hall"));
    // The value 25 is replaced by the later 40. "--line-in=1" is a parameter name with an equals
    // sign in it, so the dump shows two of them. The type is chosen by the name, as the note after
    // each value tells.
    QTest::newRow("params: typed, trimmed, later replaces earlier, empty name and empty value skipped")
        << QByteArray("<devices><item hostname=\"TXA-1\"><param name=\"--enc-gop\" value=\" 25 \"/>"
                      "<param name=\"\" value=\"1\"/><param name=\"--low-delay\" value=\"\"/>"
                      "<param name=\"--enc-gop\" value=\"40\"/><param name=\"--line-in=1\" value=\"6 n - y\"/>"
                      "<param name=\"--enc-rc-mode\" value=\"fixqp\"/></item></devices>")
        << false << QString()
        << (txa1 + QStringLiteral("\n  param --enc-gop=40 (int)\n  param --enc-rc-mode=fixqp (E_FPSMode)\n"
                                  "  param --line-in=1=6 n - y (T_VolParam)\n") + ungrouped);

    const QByteArray units("<devices><item hostname=\"TXA-1\"/><item hostname=\"TXB-2\"/>"
                           "<item hostname=\"RXA-3\"/><item hostname=\"RXC-4\"/></devices>");
    // The two placeholders take what the RX lines gain when a layout puts the units on a wall.
    // TXB-2 shows its product's old_api flag and RXC-4 its product's EDID path.
    const QString unitLines = QStringLiteral(
        "unit TXA-1 type=1 prefix=zq comm=0 ipmode=0 id=1 dip=0 seq=0 group=ungrouped\n"
        "unit TXB-2 type=1 prefix=zq oldapi=1 comm=0 ipmode=0 id=2 dip=0 seq=0 group=ungrouped\n"
        "unit RXA-3 type=2 prefix=zq comm=0 ipmode=0 id=3 dip=0 seq=0 group=ungrouped%1\n"
        "unit RXC-4 type=2 prefix=zq comm=0 ipmode=0 id=4 dip=0 seq=0 edidpath=/tmp/edid_rxc group=ungrouped%2\n");
    // Puts a layout section after the four units. Each unit is given the group "ungrouped" in the
    // file, so that its line in the dump reads the same whatever the layouts do to it.
    auto withUnits = [&](const char* scenes) {
        QByteArray b = units;
        b.replace("<item hostname=\"TXA-1\"/>", "<item hostname=\"TXA-1\"><group><item name=\"ungrouped\"/></group></item>");
        b.replace("<item hostname=\"TXB-2\"/>", "<item hostname=\"TXB-2\"><group><item name=\"ungrouped\"/></group></item>");
        b.replace("<item hostname=\"RXA-3\"/>", "<item hostname=\"RXA-3\"><group><item name=\"ungrouped\"/></group></item>");
        b.replace("<item hostname=\"RXC-4\"/>", "<item hostname=\"RXC-4\"><group><item name=\"ungrouped\"/></group></item>");
        return b + "<scenes>" + scenes + "</scenes>";
    };
    // The unit lines for the rows in which no RX is placed in a cell.
    const QString noWall = unitLines.arg(QString(), QString());

    // In a 2 by 2 grid column 2, row 2 and row -1 are all outside. In the last cell
    // "TXA-1|NONE-9||TXB-2|" loses the unknown name and the empty entries and keeps the other two
    // in order.
    QTest::newRow("cells outside the grid are skipped; unknown source names dropped")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"2\" tx=\"TXA-1|\"/><item pos_row=\"2\" pos_col=\"0\" tx=\"TXA-1|\"/>"
                     "<item pos_row=\"-1\" pos_col=\"0\" tx=\"TXA-1|\"/>"
                     "<item pos_row=\"1\" pos_col=\"1\" tx=\"TXA-1|NONE-9||TXB-2|\"/></devices></item>")
        << false << QString()
        << noWall + QStringLiteral("layout P 2x2 status=0 default=1 seq=0\n  cell 1,1 tx=TXA-1|TXB-2\n"
                                   "wall P 2x2 status=0 seq=0\n") + ungrouped;
    // Cell 0,0 names a TX as its receiver, which is refused, and of its three sources only TXA-1
    // is a TX. Cell 0,2 names no known unit and stays empty, so it has no line in the dump.
    QTest::newRow("a cell takes an RX only from an RX unit and sources only from TX units")
        << withUnits("<item name=\"P\" row_count=\"1\" col_count=\"3\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"0\" rx=\"TXA-1\" tx=\"RXC-4|TXA-1|RXA-3|\"/>"
                     "<item pos_row=\"0\" pos_col=\"1\" rx=\"RXA-3\" tx=\"RXC-4|\"/>"
                     "<item pos_row=\"0\" pos_col=\"2\" rx=\"NONE-1\"/></devices></item>")
        << false << QString()
        << unitLines.arg(QStringLiteral(" wall=P"), QString())
               + QStringLiteral("layout P 1x3 status=0 default=1 seq=0\n  cell 0,0 tx=TXA-1\n  cell 0,1 rx=RXA-3\n"
                                "wall P 1x3 status=0 seq=0\n  cell 0,1 rx=RXA-3\n") + ungrouped;
    // Region a covers cells 0,0 and 0,1. Region b, two by two from 0,1, meets it at 0,1 and
    // removes it, so b becomes region 0. Region c would need the rows 1 and 2 of a grid with two
    // rows, and is reported and discarded.
    QTest::newRow("regions inside the grid kept, an overlapped one replaced, one past the grid discarded")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"3\"><video_walls>"
                     "<item name=\"a\" mode=\"0\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"2\"/>"
                     "<item name=\"b\" mode=\"1\" show_osd=\"1\" pos_row=\"0\" pos_col=\"1\" row_count=\"2\""
                     " col_count=\"2\" ow=\"-1\" oh=\"2\" vw=\"3\" vh=\"4\"/>"
                     "<item name=\"c\" pos_row=\"1\" pos_col=\"0\" row_count=\"2\" col_count=\"1\"/>"
                     "</video_walls></item>")
        << false << QStringLiteral("video_wall info error.")
        << noWall + QStringLiteral("layout P 2x3 status=0 default=1 seq=0\n  cell 0,1 region=0\n  cell 0,2 region=0\n"
                                   "  cell 1,1 region=0\n  cell 1,2 region=0\n"
                                   "  region 0 'b' mode=1 osd=1 at=0,1 size=2x2 o=-1,2 v=3,4\n"
                                   "wall P 2x3 status=0 seq=0\n") + ungrouped;
    // In order: b meets a at 0,1 and removes it; c touches nothing; d meets b at 1,2 and removes
    // it. In the second section e covers only cells that a and b have given up, so c and d stay,
    // and f then removes d at 2,3. What is left is c, e and f, numbered 0, 1 and 2.
    QTest::newRow("regions in two sections: each deletes the ones it meets that still stand, in file order")
        << withUnits("<item name=\"P\" row_count=\"3\" col_count=\"4\"><video_walls>"
                     "<item name=\"a\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"2\"/>"
                     "<item name=\"b\" pos_row=\"0\" pos_col=\"1\" row_count=\"2\" col_count=\"2\"/>"
                     "<item name=\"c\" pos_row=\"2\" pos_col=\"0\" row_count=\"1\" col_count=\"2\"/>"
                     "<item name=\"d\" pos_row=\"1\" pos_col=\"2\" row_count=\"2\" col_count=\"2\"/>"
                     "</video_walls><devices><item pos_row=\"2\" pos_col=\"0\" tx=\"TXA-1|\"/></devices><video_walls>"
                     "<item name=\"e\" pos_row=\"0\" pos_col=\"0\" row_count=\"2\" col_count=\"2\"/>"
                     "<item name=\"f\" pos_row=\"2\" pos_col=\"3\" row_count=\"1\" col_count=\"1\"/>"
                     "</video_walls></item>")
        << false << QString()
        << noWall + QStringLiteral("layout P 3x4 status=0 default=1 seq=0\n  cell 0,0 region=1\n  cell 0,1 region=1\n"
                                   "  cell 1,0 region=1\n  cell 1,1 region=1\n  cell 2,0 tx=TXA-1 region=0\n"
                                   "  cell 2,1 region=0\n  cell 2,3 region=2\n"
                                   "  region 0 'c' mode=0 osd=0 at=2,0 size=1x2 o=0,0 v=0,0\n"
                                   "  region 1 'e' mode=0 osd=0 at=0,0 size=2x2 o=0,0 v=0,0\n"
                                   "  region 2 'f' mode=0 osd=0 at=2,3 size=1x1 o=0,0 v=0,0\n"
                                   "wall P 3x4 status=0 seq=0\n") + ungrouped;
    // The RX goes to the wall and to W-B, but W-A keeps its cell without it, because a region
    // covers that cell there. The unit is still shown as belonging to wall W.
    QTest::newRow("an RX read for a layout of a wall is refused by the region of an earlier layout of the wall")
        << withUnits("<item name=\"W-A\" row_count=\"1\" col_count=\"2\"><video_walls>"
                     "<item name=\"v\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"2\"/>"
                     "</video_walls></item>"
                     "<item name=\"W-B\" row_count=\"1\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"0\" rx=\"RXC-4\"/></devices></item>")
        << false << QString()
        << unitLines.arg(QString(), QStringLiteral(" wall=W"))
               + QStringLiteral("layout W-A 1x2 status=0 default=1 seq=0\n  cell 0,0 region=0\n  cell 0,1 region=0\n"
                                "  region 0 'v' mode=0 osd=0 at=0,0 size=1x2 o=0,0 v=0,0\n"
                                "layout W-B 1x2 status=0 default=1 seq=0\n  cell 0,0 rx=RXC-4\n"
                                "wall W 1x2 status=0 seq=0\n  cell 0,0 rx=RXC-4\n") + ungrouped;
    // Adding 1 and 2147483647 does not fit an int, and a sum that wrapped would look small enough.
    // The fit must be judged without that addition, for the rows as for the columns.
    QTest::newRow("a region whose size runs past every int is discarded")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"3\"><video_walls>"
                     "<item name=\"big\" pos_row=\"1\" pos_col=\"1\" row_count=\"2147483647\" col_count=\"2\"/>"
                     "<item name=\"wide\" pos_row=\"0\" pos_col=\"2\" row_count=\"1\" col_count=\"2147483647\"/>"
                     "</video_walls></item>")
        << false << QStringLiteral("video_wall info error.")
        << noWall + QStringLiteral("layout P 2x3 status=0 default=1 seq=0\nwall P 2x3 status=0 seq=0\n") + ungrouped;
    // The second entry for RXA-3 replaces the first as a whole: the result is -6 followed by
    // zeros, not a mixture of the two. The entry for an unknown unit is passed over.
    QTest::newRow("adjustments of known units, the last one for a unit wins")
        << withUnits("<item name=\"P\" row_count=\"1\" col_count=\"1\"><dev_setup>"
                     "<item dev_hostname=\"RXA-3\" hshift=\"1\" vshift=\"2\" hscale=\"3\" vscale=\"4\" delay_kick=\"5\"/>"
                     "<item dev_hostname=\"NONE-1\" hshift=\"1\"/>"
                     "<item dev_hostname=\"RXA-3\" hshift=\"-6\"/></dev_setup></item>")
        << false << QString()
        << noWall + QStringLiteral("layout P 1x1 status=0 default=1 seq=0\n  setup RXA-3 -6,0,0,0,0\n"
                                   "wall P 1x1 status=0 seq=0\n") + ungrouped;
    // A missing position counts as 0, so the second cell lands on 0,0, and "x" as a column puts
    // the RX on 1,0. The sources of cell 0,0 keep the order of the file and need no closing bar.
    QTest::newRow("a cell of a negative column is skipped; positions missing or not numbers read 0")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"-1\" tx=\"TXA-1|\"/><item tx=\"TXB-2|TXA-1\"/>"
                     "<item pos_row=\"1\" pos_col=\"x\" rx=\"RXA-3\"/></devices></item>")
        << false << QString()
        << unitLines.arg(QStringLiteral(" wall=P"), QString())
               + QStringLiteral("layout P 2x2 status=0 default=1 seq=0\n  cell 0,0 tx=TXB-2|TXA-1\n  cell 1,0 rx=RXA-3\n"
                                "wall P 2x2 status=0 seq=0\n  cell 1,0 rx=RXA-3\n") + ungrouped;
    // The regions a to g fail in seven ways: row -1, column -1, row 2 of 2, column 3 of 3, no
    // rows, a negative column count, and no attributes at all, which reads as a size of zero. Only
    // h remains, and its show_osd of 2 is not taken as on.
    QTest::newRow("regions that start off the grid or hold no cell are discarded, each with its line")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"3\"><video_walls>"
                     "<item name=\"a\" pos_row=\"-1\" pos_col=\"0\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"b\" pos_row=\"0\" pos_col=\"-1\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"c\" pos_row=\"2\" pos_col=\"0\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"d\" pos_row=\"0\" pos_col=\"3\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"e\" pos_row=\"0\" pos_col=\"0\" row_count=\"0\" col_count=\"1\"/>"
                     "<item name=\"f\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"-1\"/>"
                     "<item name=\"g\"/>"
                     "<item name=\"h\" pos_row=\"1\" pos_col=\"2\" row_count=\"1\" col_count=\"1\" show_osd=\"2\"/>"
                     "</video_walls></item>")
        << false << QStringLiteral("video_wall info error.\n").repeated(7)
        << noWall + QStringLiteral("layout P 2x3 status=0 default=1 seq=0\n  cell 1,2 region=0\n"
                                   "  region 0 'h' mode=0 osd=0 at=1,2 size=1x1 o=0,0 v=0,0\n"
                                   "wall P 2x3 status=0 seq=0\n") + ungrouped;
    // Numbers are read as plain decimal: "+3" is 3, while "x", an empty text and "0x10" all read
    // as 0.
    QTest::newRow("adjustments: one without a host name skipped, numbers that are not numbers read 0")
        << withUnits("<item name=\"P\" row_count=\"1\" col_count=\"1\"><dev_setup>"
                     "<item hshift=\"1\" vshift=\"1\"/>"
                     "<item dev_hostname=\"RXC-4\" hshift=\"x\" vshift=\"2\" hscale=\"\" vscale=\"+3\""
                     " delay_kick=\"0x10\"/></dev_setup></item>")
        << false << QString()
        << noWall + QStringLiteral("layout P 1x1 status=0 default=1 seq=0\n  setup RXC-4 0,2,0,3,0\n"
                                   "wall P 1x1 status=0 seq=0\n") + ungrouped;
    // The second W-A is skipped because the name is taken. Its cell, region and adjustment must
    // not end up in the first W-A, whose line in the dump has nothing below it.
    QTest::newRow("the cells, regions and adjustments of a skipped layout go to no layout of that name")
        << withUnits("<item name=\"W-A\" row_count=\"1\" col_count=\"2\"/>"
                     "<item name=\"W-A\" row_count=\"1\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"1\" tx=\"TXA-1|\"/></devices><video_walls>"
                     "<item name=\"v\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"2\"/>"
                     "<item name=\"w\" pos_row=\"5\" pos_col=\"5\" row_count=\"1\" col_count=\"1\"/>"
                     "</video_walls><dev_setup><item dev_hostname=\"RXA-3\" hshift=\"4\"/></dev_setup></item>")
        << false << QString()
        << noWall + QStringLiteral("layout W-A 1x2 status=0 default=1 seq=0\nwall W 1x2 status=0 seq=0\n")
               + ungrouped;
    // The reader ends where the document breaks: everything before stays, regions still waiting for the end of
    // their section included.
    QTest::newRow("a break inside a layout keeps its cells, adjustments and regions read before it")
        << withUnits("<item name=\"P\" row_count=\"2\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"0\" tx=\"TXA-1|\"/></devices>"
                     "<dev_setup><item dev_hostname=\"RXA-3\" hshift=\"1\"/></dev_setup><video_walls>"
                     "<item name=\"a\" pos_row=\"0\" pos_col=\"0\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"b\" pos_row=\"1\" pos_col=\"1\" row_count=\"1\" col_count=\"1\"/>"
                     "<item name=\"c\" <broken/></video_walls></item><item name=\"Q\"/>")
        << false << QString()
        << noWall + QStringLiteral("layout P 2x2 status=0 default=1 seq=0\n  cell 0,0 tx=TXA-1 region=0\n"
                                   "  cell 1,1 region=1\n"
                                   "  region 0 'a' mode=0 osd=0 at=0,0 size=1x1 o=0,0 v=0,0\n"
                                   "  region 1 'b' mode=0 osd=0 at=1,1 size=1x1 o=0,0 v=0,0\n"
                                   "  setup RXA-3 1,0,0,0,0\n"
                                   "wall P 2x2 status=0 seq=0\n") + ungrouped;
    // isDefault="0" makes a layout a default one and "1" does not; only a readable 1 switches it
    // off, so a missing value and "abc" count as default. For auto_apply a 2 is not on. Without a
    // size a layout is 0 by 0.
    QTest::newRow("layout flags: isDefault is inverted, missing and non-numeric mean default")
        << QByteArray("<scenes><item name=\"W-A\" isDefault=\"0\" auto_apply=\"1\" layoutseq=\"4\"/>"
                      "<item name=\"W-B\" isDefault=\"1\" auto_apply=\"2\"/><item name=\"W-C\"/>"
                      "<item name=\"W-D\" isDefault=\"abc\"/></scenes>")
        << false << QString()
        << QStringLiteral("layout W-A 0x0 status=0 auto=1 default=1 seq=4\nlayout W-B 0x0 status=0 seq=0\n"
                          "layout W-C 0x0 status=0 default=1 seq=0\nlayout W-D 0x0 status=0 default=1 seq=0\n"
                          "wall W 0x0 status=0 seq=0\n") + ungrouped;
    // The sequence attribute goes to the wall, where the 6 of the first layout stays against the 9
    // of the second. 256 rows are over the limit, so W-B keeps a size of 0 by 0. The groups G and
    // H and the location L sit in skipped layouts and leave no record.
    QTest::newRow("a duplicate or empty layout name is skipped with its children; sizes above 255 ignored")
        << withUnits("<item name=\"W-A\" row_count=\"1\" col_count=\"2\" sequence=\"6\"/>"
                     "<item name=\"W-B\" row_count=\"256\" col_count=\"2\" sequence=\"9\"/>"
                     "<item name=\"W-A\" row_count=\"1\" col_count=\"2\"><devices><item pos_row=\"0\" pos_col=\"0\""
                     " rx=\"RXA-3\"/></devices><group><item name=\"G\"/></group>"
                     "<location><item name=\"L\"/></location></item>"
                     "<item name=\"\" row_count=\"1\" col_count=\"1\"><group><item name=\"H\"/></group></item>")
        << false << QString()
        << noWall + QStringLiteral("layout W-A 1x2 status=0 default=1 seq=0\nlayout W-B 0x0 status=0 default=1 seq=0\n"
                                   "wall W 1x2 status=0 seq=6\n") + ungrouped;
    // A layout's location is read as it was saved: the units and the other layouts keep their own.
    QTest::newRow("a wall's group reaches the wall and its RX units; a layout's location stays its own")
        << withUnits("<item name=\"W-A\" row_count=\"1\" col_count=\"2\" sequence=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"0\" rx=\"RXA-3\" tx=\"TXA-1|\"/></devices>"
                     "<group><item name=\"G\" sequence=\"7\"/></group><location/></item>"
                     "<item name=\"W-B\" row_count=\"1\" col_count=\"2\"><devices>"
                     "<item pos_row=\"0\" pos_col=\"1\" rx=\"RXC-4\"/></devices>"
                     "<location><item name=\"L\"/></location></item>")
        << false << QString()
        << QStringLiteral(
               "unit TXA-1 type=1 prefix=zq comm=0 ipmode=0 id=1 dip=0 seq=0 group=ungrouped\n"
               "unit TXB-2 type=1 prefix=zq oldapi=1 comm=0 ipmode=0 id=2 dip=0 seq=0 group=ungrouped\n"
               "unit RXA-3 type=2 prefix=zq comm=0 ipmode=0 id=3 dip=0 seq=0 group=G wall=W\n"
               "unit RXC-4 type=2 prefix=zq comm=0 ipmode=0 id=4 dip=0 seq=0 edidpath=/tmp/edid_rxc group=G wall=W\n"
               "layout W-A 1x2 status=0 default=1 seq=0 group=G\n"
               "  cell 0,0 rx=RXA-3 tx=TXA-1\n  cell 0,1 rx=RXC-4\n"
               "layout W-B 1x2 status=0 default=1 seq=0 loc=L\n  cell 0,1 rx=RXC-4\n"
               "wall W 1x2 status=0 seq=2 group=G\n  cell 0,0 rx=RXA-3\n  cell 0,1 rx=RXC-4\n")
               + ungrouped + QStringLiteral("\ngroup G seq=7\nlocation L");
    // The fields are narrower than the numbers: a year of 70000 is kept as 70000 - 65536 = 4464,
    // an hour of 300 as 300 - 256 = 44. "2014-3" has no day, which becomes 0. A schedule for an
    // unknown layout is kept without one, shown as a dash.
    QTest::newRow("schedules: type above 4 skipped, type 0 kept, missing parts 0, numbers cut to field widths")
        << QByteArray("<scenes><item name=\"S\"/></scenes><schedules>"
                      "<item type=\"5\" scene=\"S\"/>"
                      "<item type=\"0\" activited=\"2\" limit_date=\"0\" weekdays=\"127\" start_date=\"2014-3\""
                      " end_date=\"70000-3-7\" exec_time=\"300:1\" scene=\"S\"/>"
                      "<item type=\"4\" activited=\"0\" limit_date=\"1\" scene=\"NONE\"/></schedules>")
        << false << QString()
        << QStringLiteral("layout S 0x0 status=0 default=1 seq=0\nwall S 0x0 status=0 seq=0\n") + ungrouped
               + QStringLiteral("\nschedule type=0 active=1 limit=0 week=127 2014-3-0 4464-3-7 44:1:0 S\n"
                                "schedule type=4 active=0 limit=1 week=0 0-0-0 0-0-0 0:0:0 -");
    // An item is recognised by its whole path, so the unit inside "extra" and the item inside
    // "foo" mean nothing. Of two groups in one unit both get a record, and the later one, H, is
    // the unit's group.
    QTest::newRow("elements and attributes of no known path are ignored, another version read the same")
        << QByteArray("<extra><item hostname=\"TXA-9\"/></extra><devices><item hostname=\"TXA-1\" colour=\"red\">"
                      "<foo><item name=\"x\"/></foo><group><item name=\"G\"/><item name=\"H\"/></group></item>"
                      "</devices>")
        << false << QString()
        << (txa1 + QStringLiteral(" group=H\n") + ungrouped + QStringLiteral("\ngroup G seq=0\ngroup H seq=0"));
}

void TestProjectFile::readCases()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, withoutUngrouped);
    QFETCH(QString, debugLines);
    QFETCH(QString, expected);

    ProjectFixture fx;
    if (withoutUngrouped)
        fx.Mgr().ClearAll();
    const QString path = fx.FilePath(QStringLiteral("case.qxi"));
    QByteArray text = Project(body);
    // Every case is read under another version number, which shows that the reader does not turn a
    // file away for it.
    text.replace("<qxi ver=\"1.0\"", "<qxi ver=\"7.5\"");
    QVERIFY(ProjectFixture::WriteFile(path, text));
    // An expected message that does not arrive fails the test, so this checks the lines as well as
    // hiding them. An empty column gives no entries and thus expects nothing.
    for (const QString& line : debugLines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    // All rows import successfully: bad values and skipped elements do not make a file fail as
    // long as its root is right.
    QVERIFY(fx.Mgr().ImportDevInfoFile(path));
    QCOMPARE(ProjectFixture::Dump(fx.Mgr()).split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));
}

// A file that breaks after its root has begun imports what came before the break and returns true.
// Without the right root nothing is taken and the result is false. The three counts tell how far
// the reader got.
void TestProjectFile::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("layouts");
    QTest::addColumn<int>("schedules");

    const QByteArray full = ProjectFixture::ReadFile(ProjectFixture::SupportFile(QStringLiteral("project_full.qxi")));
    // Cut inside the second layout's region item: the layout and its cells were read, the rest is lost.
    const int cut = full.indexOf("<item name=\"Left\"");
    // Thirty bytes past the start of the region item is still inside its tag, so the region itself
    // is lost while both layouts stay.
    QTest::newRow("truncated inside the layouts") << full.left(cut + 30) << true << 7 << 2 << 0;
    QByteArray malformed = full;
    // A second tag opens inside the first, which is an error in any XML reader. The layout Solo is
    // not counted, as its start element never became complete.
    malformed.replace("<item name=\"Solo\"", "<item name=\"Solo\" <broken");
    QTest::newRow("malformed in the third layout") << malformed << true << 7 << 2 << 0;
    QByteArray badChar = full;
    // Character 1 may not occur in XML 1.0 at all. Three units stand before this one and are kept;
    // the layouts and schedules come later and are lost.
    badChar.replace("name=\"Wall right\"", "name=\"Wall\x01right\"");
    QTest::newRow("a forbidden character in the fourth unit") << badChar << true << 3 << 0 << 0;
    // No "qxi" root was read: nothing was imported, and the caller is told so.
    QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << 0;
    QTest::newRow("plain text") << QByteArray("devices: TXA-1\n") << false << 0 << 0 << 0;
    // The length is given because the bytes contain zeros, at which a constructor taking a plain C
    // string would stop. It is 16: eight of signature, four of length and four of chunk name.
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << 0 << 0 << 0;
    QByteArray wrongRoot = full;
    // The content stays the full valid project and only the root has another name, so the refusal
    // can come from the name alone.
    wrongRoot.replace("<qxi ", "<qxiprod ").replace("</qxi>", "</qxiprod>");
    QTest::newRow("wrong root element") << wrongRoot << false << 0 << 0 << 0;
    QTest::newRow("wrong root element, document broken after it")
        << QByteArray("<?xml version=\"1.0\"?><project><devices><item hostname=\"TXA-1\"/>") << false << 0 << 0 << 0;
}

void TestProjectFile::brokenFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, result);
    QFETCH(int, units);
    QFETCH(int, layouts);
    QFETCH(int, schedules);

    ProjectFixture fx;
    const QString path = fx.FilePath(QStringLiteral("broken.qxi"));
    QVERIFY(ProjectFixture::WriteFile(path, text));
    QCOMPARE(fx.Mgr().ImportDevInfoFile(path), result);
    QCOMPARE(fx.Mgr().GetDevCount(), units);
    QCOMPARE(fx.Mgr().GetSceneCount(), layouts);
    QCOMPARE(fx.Mgr().m_listSchedule.size(), schedules);
    // Only a file read to its end (or to where it breaks) becomes the file dialogs' start path.
    QCOMPARE(fx.Mgr().GetFileDialogDir(), result ? path : QString());

    // A file that cannot be opened fails too, and leaves the path from the import before it
    // untouched.
    QVERIFY(!fx.Mgr().ImportDevInfoFile(fx.FilePath(QStringLiteral("missing.qxi"))));
    QCOMPARE(fx.Mgr().GetFileDialogDir(), result ? path : QString());
}

void TestProjectFile::invalidXmlCharactersAreLeftOut()
{
    // Texts from units may hold characters that XML 1.0 forbids; written as they are, the next read would
    // stop there and lose the rest of the project.
    ProjectFixture fx;
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows, and the "e" of "era" is one. The layout name below is split before its "b" for the
    // same reason.
    CQXIDev* tx = fx.AddUnit(QStringLiteral("TXA-1"), QString::fromUtf8("Cam\x01" "era\x1b"));
    // U+FFFF is not a character XML allows, and U+D800 is half of a surrogate pair without its
    // partner. With both left out "00", "ff" and "ee" close up to "00ffee".
    tx->m_strEdid = QStringLiteral("00") + QChar(0xFFFF) + QStringLiteral("ff") + QChar(0xD800) + QStringLiteral("ee");
    tx->m_strVersion = QString::fromUtf8("v1 \xf0\x9f\x98\x80 \t") + QChar(0xFFFE);   // a pair and a tab stay
    CQXIDev* rx = fx.AddUnit(QStringLiteral("RXA-2"), QStringLiteral("Screen"));
    CQXIScene* pScene = fx.Mgr().AddScene(QStringLiteral("Lob\x0b" "by-Eve"));
    pScene->SetRowCol(1, 1);
    pScene->GetCell(0, 0)->rx = rx;
    pScene->GetCell(0, 0)->tx = {tx};
    T_Schedule s;
    s.nType = 3;
    s.pScene = pScene;
    fx.AddScheduleRecord(s);

    const QString path = fx.FilePath(QStringLiteral("chars.qxi"));
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    const QByteArray text = ProjectFixture::ReadFile(path);
    QVERIFY(text.contains("name=\"Camera\""));
    QVERIFY(text.contains("edid=\"00ffee\""));
    // The pair is kept as a whole while U+FFFE is gone. The tab is written as a character
    // reference, because a parser turns a raw tab in an attribute into a blank.
    QVERIFY(text.contains("version=\"v1 \xf0\x9f\x98\x80 &#9;\""));
    // Checked with a plain XML reader as well, since ImportDevInfoFile also returns true for a
    // document that breaks off.
    QXmlStreamReader plain(text);
    while (!plain.atEnd())
        plain.readNext();
    QVERIFY2(!plain.hasError(), qPrintable(plain.errorString()));

    ProjectFixture back;
    QVERIFY(back.Mgr().ImportDevInfoFile(path));
    QCOMPARE(back.Mgr().GetDevCount(), 2);
    QCOMPARE(back.Mgr().GetDevAt(0)->m_strName, QStringLiteral("Camera"));
    QCOMPARE(back.Mgr().GetSceneCount(), 1);
    QCOMPARE(back.Mgr().GetSceneAt(0)->GetName(), QStringLiteral("Lobby-Eve"));
    QCOMPARE(back.Mgr().m_listSchedule.size(), 1);
    // The schedule finds its layout by name. This only works when the name is cleaned in the same
    // way in the layout and in the schedule that refers to it.
    QCOMPARE(back.Mgr().m_listSchedule.at(0)->pScene, back.Mgr().GetSceneAt(0));
}

void TestProjectFile::writeErrorKeepsOldFile_data()
{
    QTest::addColumn<int>("units");
    // Below the file buffer the error shows only when the file is flushed; above it, during the writes.
    QTest::newRow("error at the final flush") << 4;
    // Enough units to pass the limit while the file is still being written. Even the four units of
    // the other row must take more than 1024 bytes, or their export would not fail.
    QTest::newRow("error while writing") << 200;
}

void TestProjectFile::writeErrorKeepsOldFile()
{
    QFETCH(int, units);

    ProjectFixture fx;
    for (int i = 0; i < units; ++i)
        fx.AddUnit(QStringLiteral("TXA-%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Unit %1").arg(i));
    // A directory of its own, so that the listing below shows exactly what the export left behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plexodesk.qxi"));
    const QByteArray old("<?xml version=\"1.0\"?><qxi><devices/></qxi>\n");
    // The old file is put there before the limit begins; it is what must still be found,
    // unchanged, after the failure.
    QVERIFY(ProjectFixture::WriteFile(path, old));
    {
        // The block ends the limit before the files are read and listed, and before the last
        // export, which has to succeed.
        FileSizeLimit limit(1024);
        QVERIFY(limit.IsSet());
        QVERIFY(!fx.Mgr().ExportDevInfoFile(path));
    }
    QCOMPARE(ProjectFixture::ReadFile(path), old);
    // Hidden files are listed too, so a partly written temporary file under any name would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plexodesk.qxi")});

    // Where the file cannot even be created.
    QVERIFY(!fx.Mgr().ExportDevInfoFile(dir.filePath(QStringLiteral("no/such/folder/x.qxi"))));
    // Here the target is a directory, which cannot be replaced by a file.
    QVERIFY(!fx.Mgr().ExportDevInfoFile(dir.path()));

    // With room again, the same model is written in full.
    QVERIFY(fx.Mgr().ExportDevInfoFile(path));
    ProjectFixture back;
    QVERIFY(back.Mgr().ImportDevInfoFile(path));
    QCOMPARE(back.Mgr().GetDevCount(), units);
}

// At start-up the per-user project is preferred. Only when it does not exist are the product files
// read, one for each product in the table.
void TestProjectFile::startupLoad_data()
{
    QTest::addColumn<QByteArray>("perUser");        // empty: no per-user file
    QTest::addColumn<QStringList>("productFiles");  // product ids with a file of their own
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("hosts");

    const QByteArray tx9 = Project("<devices><item hostname=\"TXA-9\"/></devices>");
    QTest::newRow("the per-user file, product files not read")
        << tx9 << QStringList{QStringLiteral("TXA"), QStringLiteral("RXA")} << true
        << QStringList{QStringLiteral("TXA-9")};
    // The files are named here as RXA before TXA, yet TXA-1 is loaded first: the product table
    // decides the order. The CB520 file holds only a controller, which the reader does not take.
    QTest::newRow("without it, every product's file in table order, missing ones passed over")
        << QByteArray() << QStringList{QStringLiteral("RXA"), QStringLiteral("TXA"), QStringLiteral("CB520")} << true
        << QStringList{QStringLiteral("TXA-1"), QStringLiteral("RXA-1")};
    // A first start without any saved project counts as a success with an empty model.
    QTest::newRow("no file at all") << QByteArray() << QStringList() << true << QStringList();
    // A per-user file that exists but is no project is an error. The product file lying beside it
    // is not used as a substitute, so the caller learns of the problem.
    QTest::newRow("a per-user file with a wrong root fails")
        << QByteArray("<?xml version=\"1.0\"?><other/>") << QStringList{QStringLiteral("TXA")} << false
        << QStringList();
}

void TestProjectFile::startupLoad()
{
    QFETCH(QByteArray, perUser);
    QFETCH(QStringList, productFiles);
    QFETCH(bool, result);
    QFETCH(QStringList, hosts);

    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // The user data directory is found through HOME, so the test points it at an empty directory
    // and never touches the real one.
    qputenv("HOME", home.path().toUtf8());
    QString dir;
    QVERIFY(GetUserDataDir(dir, true));
    if (!perUser.isEmpty())
        QVERIFY(ProjectFixture::WriteFile(dir + QStringLiteral("plexodesk.qxi"), perUser));
    for (const QString& id : productFiles) {
        // The unit is named after its product with "-1" added, so the list of loaded host names
        // tells which files were read and in what order.
        const QByteArray unit = id == QLatin1String("CB520") ? QByteArray("CB520-1") : (id + "-1").toUtf8();
        QVERIFY(ProjectFixture::WriteFile(dir + id + QStringLiteral(".qxi"),
                                          Project("<devices><item hostname=\"" + unit + "\"/></devices>")));
    }

    ProjectFixture fx;
    const bool ok = fx.Mgr().LoadProject();
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the changed value to the tests that follow.
    qputenv("HOME", oldHome);
    QCOMPARE(ok, result);
    QStringList loaded;
    for (int i = 0; i < fx.Mgr().GetDevCount(); ++i)
        loaded << fx.Mgr().GetDevAt(i)->GetHostName();
    QCOMPARE(loaded, hosts);
}

void TestProjectFile::saveProjectWritesPerUserFile()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    ProjectFixture fx;
    fx.BuildFullProject();
    const bool ok = fx.Mgr().SaveProject();
    // Read while the temporary directory still exists; the comparison follows once HOME is
    // restored. The directory part is spelt out here, so the place of the file is tested along
    // with its content.
    const QByteArray saved = ProjectFixture::ReadFile(home.path() + QStringLiteral("/QxiLink/plexodesk.qxi"));
    qputenv("HOME", oldHome);
    QVERIFY(ok);
    // SaveProject must write the very text that ExportDevInfoFile writes for the same model.
    QCOMPARE(saved, m_fixture);
}

QTEST_GUILESS_MAIN(TestProjectFile)
// Regions read from a file end as adding them one after the other ends, wherever the sections, cells and other
// elements between them lie: the same model, and the same file when it is saved again.
void TestProjectFile::regionsReadAsAddedOneByOne_data()
{
    QTest::addColumn<quint32>("seed");
    // Forty fixed seeds. The seed is in the row name, so one failing file can be produced again
    // alone.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestProjectFile::regionsReadAsAddedOneByOne()
{
    QFETCH(quint32, seed);
    QByteArray listed;
    QByteArray apart;
    int discarded = 0;
    // The same number of discarded regions holds for both texts, since they differ only in the
    // marker elements.
    RandomRegionFiles(seed, listed, apart, discarded);
    QStringList models;
    QList<QByteArray> saved;
    // Each text is read into a fresh fixture, then dumped and saved again, so that the two runs
    // share nothing but the seed.
    for (const QByteArray& text : {listed, apart}) {
        ProjectFixture fx;
        const QString path = fx.FilePath(QStringLiteral("regions.qxi"));
        QVERIFY(ProjectFixture::WriteFile(path, text));
        // Each region past its grid has to be reported once. One line fewer than announced fails
        // the test.
        for (int i = 0; i < discarded; ++i)
            QTest::ignoreMessage(QtDebugMsg, "video_wall info error.");
        QVERIFY(fx.Mgr().ImportDevInfoFile(path));
        models << ProjectFixture::Dump(fx.Mgr());
        const QString again = fx.FilePath(QStringLiteral("again.qxi"));
        QVERIFY(fx.Mgr().ExportDevInfoFile(again));
        saved << ProjectFixture::ReadFile(again);
    }
    // Makes sure that at least one region was really accepted; two models without regions would be
    // equal for the wrong reason.
    QVERIFY(models.first().contains(QLatin1String("region=")));
    QCOMPARE(models.first().split(QLatin1Char('\n')), models.last().split(QLatin1Char('\n')));
    // The saved files are compared besides the dumps, which also covers the order in which the
    // writer lists the regions.
    QCOMPARE(saved.first(), saved.last());
}

#include "tst_qxidevmgr_project.moc"

// Whether the last import read its whole document: a well-formed file ends at its root (whatever follows
// the root is not read), a broken one before it.
// Whether an import read the file whole, and the check made before a file replaces the project: the two
// agree, and the check changes nothing.
void TestProjectFile::importCompleteness_data()
{
    // The columns keep two answers apart: imported says that something was taken from a project
    // root, complete that nothing of the document was lost on the way. A truncated file gives true
    // and false, an empty one false and false.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<QString>("whyEnd");   // the end of the check's reason: one full stop, also after Qt's
    const QByteArray full = ProjectFixture::ReadFile(ProjectFixture::SupportFile(QStringLiteral("project_full.qxi")));
    const QString premature = QStringLiteral(": Premature end of document.");
    QTest::newRow("the full project") << full << true << true << QStringList() << QString();
    QTest::newRow("an empty project") << Project(QByteArray()) << true << true << QStringList() << QString();
    // Whatever follows the closed root does not matter, so a comment there leaves the file
    // complete.
    QTest::newRow("a comment after the root") << (full + "<!-- saved -->\n") << true << true << QStringList()
                                              << QString();
    // The cut falls at some point inside the document; the reason then ends with the XML reader's
    // own message.
    QTest::newRow("truncated") << full.left(full.size() / 2) << true << false << QStringList() << premature;
    QTest::newRow("cut at 40 %") << full.left(full.size() * 2 / 5) << true << false << QStringList() << premature;
    QByteArray malformed = full;
    malformed.replace("<item name=\"Solo\"", "<item name=\"Solo\" <broken");
    QTest::newRow("malformed inside") << malformed << true << false << QStringList()
                                      << QStringLiteral(": Expected '>' or '/', but got '<'.");
    QTest::newRow("the root's start, then only comments")
        << QByteArray("<qxi ver=\"1.0\"><devices>") + QByteArray("<!-- x -->").repeated(5000) << true << false
        << QStringList() << QStringLiteral(" breaks off at line 1") + premature;
    // Here the reason is not about where the text breaks but that there is no project in it, the
    // same as for a foreign root.
    QTest::newRow("empty file") << QByteArray() << false << false << QStringList()
                                << QStringLiteral(" holds no project.");
    QTest::newRow("another root") << QByteArray("<config><devices/></config>") << false << false << QStringList()
                                  << QStringLiteral(" holds no project.");
    // Read whole, but a unit the product table does not know is dropped: saving this model would lose it.
    QTest::newRow("units of unknown products")
        << Project("<devices><item name=\"Lost\" hostname=\"NOPE-0001\"><group><item name=\"G\"/></group></item>"
                   "<item name=\"Kept\" hostname=\"TXA-0002\"/><item hostname=\"\"/></devices>")
        << true << false << QStringList({QStringLiteral("NOPE-0001"), QString()})
        << QStringLiteral(" does not know: NOPE-0001, .");
}

void TestProjectFile::importCompleteness()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, imported);
    QFETCH(bool, complete);
    QFETCH(QStringList, unknown);
    QFETCH(QString, whyEnd);
    ProjectFixture fx;
    const QString path = fx.FilePath(QStringLiteral("c.qxi"));
    QVERIFY(ProjectFixture::WriteFile(path, text));
    // The model holds a unit before the check, so a check that cleared or filled it would be
    // caught by the dump below.
    fx.AddUnit(QStringLiteral("TXA-0009"), QStringLiteral("Before"));
    const QString before = ProjectFixture::Dump(fx.Mgr());
    QString why;
    QCOMPARE(fx.Mgr().CheckProjectFile(path, &why), complete);
    // A reason is given exactly when the check fails; a caller may show it without asking anything
    // else.
    QCOMPARE(why.isEmpty(), complete);
    if (!complete) {
        // The message names the file, because the user may not know which one was being tried.
        QVERIFY2(why.contains(path), qPrintable(why));
        QVERIFY2(why.endsWith(whyEnd), qPrintable(why));
    }
    // Has to be compared before the import below, which changes the model.
    QCOMPARE(ProjectFixture::Dump(fx.Mgr()), before);

    QCOMPARE(fx.Mgr().ImportDevInfoFile(path), imported);
    // The import must reach the same verdict as the check did beforehand on the same file.
    QCOMPARE(fx.Mgr().IsLastImportComplete(), complete);
    // Unknown host names are listed in the order of the file. A unit without any host name counts
    // too and appears as an empty entry.
    QCOMPARE(fx.Mgr().GetLastImportUnknownHosts(), unknown);
}

// A cell read from a file keeps the rules an edited one has: each source once, at most 16; a second layout
// of a name already read and every dropped source are logged; numbers out of range clamp.
void TestProjectFile::cellsKeepPlacementLimits()
{
    QByteArray units;
    // The list begins with TXA-1 twice and the loop adds TXA-2 to TXA-20: 21 entries with 20
    // different units, of which 16 can stay.
    QByteArray sources = "TXA-1|TXA-1";
    for (int i = 1; i <= 20; ++i) {
        units += "<item hostname=\"TXA-" + QByteArray::number(i) + "\"/>";
        if (i > 1)
            sources += "|TXA-" + QByteArray::number(i);
    }
    units += "<item hostname=\"RXA-1\"/>";
    const QByteArray body = "<devices>" + units + "</devices><scenes>"
        "<item name=\"W-L\" row_count=\"1\" col_count=\"2\"><devices>"
        "<item pos_row=\"0\" pos_col=\"0\" tx=\"" + sources + "\" rx=\"\"/></devices>"
        "<dev_setup><item dev_hostname=\"RXA-1\" hshift=\"-2147483648\" vshift=\"99999999999\""
        " hscale=\"-99999999999999999999\" vscale=\"12\"/></dev_setup></item>"
        "<item name=\"W-L\" row_count=\"3\" col_count=\"3\"/></scenes>";
    ProjectFixture fx;
    const QString path = fx.FilePath(QStringLiteral("limits.qxi"));
    QVERIFY(ProjectFixture::WriteFile(path, Project(body)));
    QStringList logs;
    // Connected before the import, as the messages are sent while the file is being read.
    connect(&fx.Mgr(), &CQXIDevMgr::OnProgressLog, this, [&](const QString& line) { logs << line; });
    QVERIFY(fx.Mgr().ImportDevInfoFile(path));
    // Sources that a cell cannot take are reported but do not make the import incomplete. Only an
    // unread part of the document or an unknown unit does that.
    QVERIFY(fx.Mgr().IsLastImportComplete());

    CQXIScene* pScene = fx.Mgr().GetScene(QStringLiteral("W-L"));
    QVERIFY(pScene);
    QCOMPARE(fx.Mgr().GetSceneCount(), 1);
    QCOMPARE(pScene->GetColCount(), 2); // the first of the two
    const QList<CQXIDev*> tx = pScene->GetCell(0, 0)->tx;
    QCOMPARE(tx.size(), 16);
    // Sixteen different pointers in the set: the repeated TXA-1 did not use up one of the places.
    QCOMPARE(QSet<CQXIDev*>(tx.begin(), tx.end()).size(), 16);
    QCOMPARE(tx.first()->GetHostName(), QStringLiteral("TXA-1"));
    // The repeated entry is not counted, so the limit is reached with TXA-16 and the units 17 to
    // 20 are the ones left out.
    QCOMPARE(tx.last()->GetHostName(), QStringLiteral("TXA-16"));
    const QString all = logs.join(QLatin1Char('\n'));
    QCOMPARE(all.count(QStringLiteral("device('TXA-1') is listed twice")), 1);
    for (int i = 17; i <= 20; ++i)
        QVERIFY2(all.contains(QStringLiteral("device('TXA-%1') is skipped").arg(i)), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Layout('W-L') is in the file twice")), qPrintable(all));

    const T_DevSetup setup = pScene->GetDevSetup(fx.Mgr().GetDevByHostName(QStringLiteral("RXA-1")));
    // The range is the same on both sides of zero: even -2147483648, which an int can hold,
    // becomes -2147483647. The values too long for any int end at the nearer bound and not at 0.
    QCOMPARE(setup.hshift, -INT_MAX);
    QCOMPARE(setup.vshift, INT_MAX);
    QCOMPARE(setup.hscale, -INT_MAX);
    QCOMPARE(setup.vscale, 12);
}

// Full-size layouts that hold nothing make no cells, in the layouts or in their walls; a file's names are
// found as a walk along the lists would find them: the first unit of a host name, the first layout of a
// name (also one that was in the model before), a wall that was there before.
void TestProjectFile::layoutsCostWhatTheyHold()
{
    ProjectFixture fx;
    CQXIScene* pOld = fx.Mgr().AddScene(QStringLiteral("P-A"));
    pOld->SetRowCol(2, 2);
    // The wall P is there before the import with sequence 7. The file also has layouts of P, and
    // the checks at the end look at what happens to this object.
    CQXIScene* pOldWall = fx.Mgr().GetOrCreateVideoWall(pOld, 7);
    QByteArray body = "<devices><item hostname=\"RXA-1\" name=\"first\"/><item hostname=\"RXA-1\" name=\"second\"/>"
                      "</devices><scenes>";
    // Each of the 400 layouts has 255 * 255 = 65025 cells. If they were all made, that would be
    // about 26 million for the layouts and as many again for their walls.
    for (int i = 0; i < 400; ++i)
        body += "<item name=\"E" + QByteArray::number(i) + "\" row_count=\"255\" col_count=\"255\"/>";
    // W-A places one RX in the very last cell. A second W-A and the file's own P-A have names that
    // are taken and must be skipped.
    body += "<item name=\"W-A\" row_count=\"255\" col_count=\"255\"><devices>"
            "<item pos_row=\"254\" pos_col=\"254\" rx=\"RXA-1\"/></devices></item>"
            "<item name=\"W-A\" row_count=\"1\" col_count=\"1\"/>"
            "<item name=\"W-B\" row_count=\"255\" col_count=\"255\"><location><item name=\"Hall\"/></location></item>"
            "<item name=\"P-A\" row_count=\"9\" col_count=\"9\"/>"
            "<item name=\"P-B\" row_count=\"2\" col_count=\"2\" sequence=\"3\"><devices>"
            "<item pos_row=\"1\" pos_col=\"1\" rx=\"RXA-1\"/></devices></item>"
            "</scenes><schedules><item type=\"1\" scene=\"W-B\"/></schedules>";
    const QString path = fx.FilePath(QStringLiteral("empty.qxi"));
    QVERIFY(ProjectFixture::WriteFile(path, Project(body)));
    QVERIFY(fx.Mgr().ImportDevInfoFile(path));

    // P-A from before, the 400 empty ones, and W-A, W-B and P-B from the file.
    QCOMPARE(fx.Mgr().GetSceneCount(), 1 + 400 + 3);
    // The wall P from before, one wall for each empty layout, and W, which W-A and W-B share.
    QCOMPARE(fx.Mgr().GetVideoWallCount(), 1 + 400 + 1);
    // Starts at 1 because P-A and the wall P, made before the import, stand at index 0 of their
    // lists.
    for (int i = 1; i <= 400; ++i) {
        QCOMPARE(fx.Mgr().GetSceneAt(i)->GetCellList().MadeCount(), 0);
        QCOMPARE(fx.Mgr().GetVideoWallAt(i)->GetCellList().MadeCount(), 0);
        // size() counts the places of the grid whether or not a cell was made for them.
        QCOMPARE(fx.Mgr().GetSceneAt(i)->GetCellList().size(), 255 * 255);
    }
    CQXIDev* pFirst = fx.Mgr().GetDevAt(0);
    // Both units in the file have the host name RXA-1. The first is the one that every name in the
    // file must lead to.
    QCOMPARE(pFirst->GetName(), QStringLiteral("first"));
    CQXIScene* pA = fx.Mgr().GetScene(QStringLiteral("W-A"));
    CQXIScene* pB = fx.Mgr().GetScene(QStringLiteral("W-B"));
    CQXIScene* pWall = fx.Mgr().GetVideoWall(QStringLiteral("W"));
    QVERIFY(pA && pB && pWall);
    QCOMPARE(pA->GetRowCount(), 255);
    QCOMPARE(pA->CellAt(254, 254).rx, pFirst);
    QCOMPARE(pWall->CellAt(254, 254).rx, pFirst);
    QCOMPARE(pA->GetCellList().MadeCount(), 1);
    QCOMPARE(pWall->GetCellList().MadeCount(), 1);
    // W-B is read after the RX of W-A was placed and is not given it afterwards: an RX goes to the
    // layouts of the wall that exist when its cell is read.
    QCOMPARE(pB->GetCellList().MadeCount(), 0);
    QCOMPARE(pB->GetLocation(), QStringLiteral("Hall"));
    QCOMPARE(pA->GetLocation(), QString());                 // its own, as saved
    QCOMPARE(fx.Mgr().m_listSchedule.size(), 1);
    QCOMPARE(fx.Mgr().m_listSchedule.first()->pScene, pB);

    QCOMPARE(pOld->GetRowCount(), 2);                       // the model's P-A, not the file's
    CQXIScene* pPB = fx.Mgr().GetScene(QStringLiteral("P-B"));
    QVERIFY(pPB);
    QCOMPARE(fx.Mgr().GetVideoWall(QStringLiteral("P")), pOldWall);
    // The file gives sequence 3 for a layout of P, but the wall was there before and keeps its 7.
    QCOMPARE(pOldWall->GetSequence(), 7);
    QCOMPARE(pOldWall->CellAt(1, 1).rx, pFirst);
    QCOMPARE(pOld->CellAt(1, 1).rx, pFirst);                // the wall's layouts from before get it too
    // After the import, lookups walk the lists again and see the same.
    QCOMPARE(fx.Mgr().GetDevByHostName(QStringLiteral("RXA-1")), pFirst);
    QCOMPARE(fx.Mgr().GetLayoutsOfOwner(QStringLiteral("W")), (QList<CQXIScene*>{pA, pB}));
}

// Saving a model, loading it and saving it again gives the same file and the same model, whatever the model.
void TestProjectFile::saveLoadSaveKeepsRandomModels_data()
{
    QTest::addColumn<quint32>("seed");
    // The same seeds on each run, so the result does not change from one run to the next.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestProjectFile::saveLoadSaveKeepsRandomModels()
{
    QFETCH(quint32, seed);
    // The manager's group and location records follow the order the file names them in; every unit's and
    // layout's own group and location are in their lines.
    const auto model = [](CQXIDevMgr& mgr) {
        QStringList lines = ProjectFixture::Dump(mgr).split(QLatin1Char('\n'));
        // Removes only the manager's records, which are lines beginning with "group " or "location
        // ". The group and location of a unit or layout are parts of its own line and stay in the
        // comparison.
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& line) {
                        return line.startsWith(QLatin1String("group ")) || line.startsWith(QLatin1String("location "));
                    }),
                    lines.end());
        return lines;
    };
    ProjectFixture source;
    BuildRandomModel(source, seed);
    const QString first = source.FilePath(QStringLiteral("first.qxi"));
    QVERIFY(source.Mgr().ExportDevInfoFile(first));
    // Comes after the export: the file has to be written from the model as built, and only then is
    // the model brought to the state that a reader gives it.
    AsReadBack(source.Mgr());

    ProjectFixture target;
    QVERIFY(target.Mgr().ImportDevInfoFile(first));
    // Compares the models before the second save. A difference here points to the reader or the
    // first save, while one in the files alone points to the second save.
    QCOMPARE(model(target.Mgr()), model(source.Mgr()));
    const QString second = target.FilePath(QStringLiteral("second.qxi"));
    QVERIFY(target.Mgr().ExportDevInfoFile(second));
    QCOMPARE(QString::fromUtf8(ProjectFixture::ReadFile(second)), QString::fromUtf8(ProjectFixture::ReadFile(first)));
}
