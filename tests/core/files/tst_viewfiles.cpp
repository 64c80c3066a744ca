// list.xml written and read back, hdcp.xml read, and how both readers treat broken files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "core/files/viewfiles.h"

namespace {

// A file that can't be opened reads as empty, so callers can't tell it from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts an existing file to nothing first, and a short write counts as failure.
// The file is closed on return, so the bytes are on hand for the reader under test.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "KEY=1 KEY2=0" in key order, for comparing tables in one line.
QString TableText(const QMap<QString, bool>& table)
{
    // QMap iterates in key order, so the text doesn't depend on the order of insertion. An empty
    // table gives an empty text, and an empty key gives just "=1".
    QStringList parts;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + QString::number(it.value() ? 1 : 0);
    return parts.join(QLatin1Char(' '));
}

// Caps the size of files this process may write, for the duration of one test.
class FileSizeCap
{
public:
    // A constructor can't return a failure, so both system calls are gathered in m_ok and the test
    // has to ask ok() before it relies on the cap.
    explicit FileSizeCap(rlim_t bytes)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);   // a write past the cap fails instead of killing us
        rlimit cap = m_old;
        // The hard limit stays as it was, which lets the destructor raise the soft limit again
        // without privileges.
        cap.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    // The limit goes back before the signal handler. In the other order there would be a moment
    // when a write past the cap could end the process.
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_ok = false;
};

} // namespace

// Each test works in its own temporary folder, so files never carry over. The readers are judged
// by two things, the returned flag and the value left in the caller's variable, since a broken
// file can still return true.
class TestViewFiles : public QObject
{
    Q_OBJECT

private slots:
    void writeListXml_data();
    void writeListXml();
    void writeListXmlRoundTrip_data();
    void writeListXmlRoundTrip();
    void writeListXmlFailureKeepsOldFile();
    void writeListXmlUnopenable_data();
    void writeListXmlUnopenable();
    void readListXml_data();
    void readListXml();
    void readHdcpXml_data();
    void readHdcpXml();
};

void TestViewFiles::writeListXml_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<QString>("fixture");
    // View mode 0 stands for the tree and 1 for the list; each has its own fixture file, compared
    // byte for byte.
    QTest::newRow("group tree") << 0 << "list-tree.xml";
    QTest::newRow("list") << 1 << "list-list.xml";
}

void TestViewFiles::writeListXml()
{
    QFETCH(int, viewMode);
    QFETCH(QString, fixture);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    // An existing file is replaced as a whole, not overwritten in front.
    QVERIFY(WriteAll(path, QByteArray(400, 'x')));

    QVERIFY(CViewFiles::WriteListXml(path, viewMode));
    QCOMPARE(ReadAll(path), ReadAll(QStringLiteral(QXI_TEST_SUPPORT_DIR "/viewfiles/") + fixture));

    // 42 is neither of the two modes, so a reader that leaves the variable alone can't pass.
    int readBack = 42;
    QVERIFY(CViewFiles::ReadListXml(path, readBack));
    QCOMPARE(readBack, viewMode);
}

void TestViewFiles::writeListXmlRoundTrip_data()
{
    QTest::addColumn<int>("viewMode");
    // The main window only stores 0 and 1, but any number read from the file is kept as it is.
    QTest::newRow("7") << 7;
    QTest::newRow("negative") << -3;
    // The largest 32-bit int: one more would overflow.
    QTest::newRow("large") << 2147483647;
}

void TestViewFiles::writeListXmlRoundTrip()
{
    QFETCH(int, viewMode);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    QVERIFY(CViewFiles::WriteListXml(path, viewMode));
    // The attribute is looked up in the raw bytes as well, so a writer and a reader that share the
    // same mistake can't agree with each other unnoticed. For -3 the text is listortree="-3".
    QVERIFY(ReadAll(path).contains("<product listortree=\"" + QByteArray::number(viewMode) + "\"/>"));
    int readBack = 0;
    QVERIFY(CViewFiles::ReadListXml(path, readBack));
    QCOMPARE(readBack, viewMode);
}

void TestViewFiles::writeListXmlFailureKeepsOldFile()
{
    // A full disk: the write must be reported and the file that was there must survive intact.
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    // The old file holds mode 1 and the failed write below asks for mode 0, so the two contents
    // can't be confused.
    const QByteArray old = ReadAll(QStringLiteral(QXI_TEST_SUPPORT_DIR "/viewfiles/list-list.xml"));
    QVERIFY(WriteAll(path, old));

    bool written = true;
    QString reason;
    {
        // The product element alone takes 25 bytes, so a cap of 16 is bound to stop the write. The
        // block ends before the checks, which puts the normal limit back even for what the test
        // itself prints.
        FileSizeCap cap(16);
        QVERIFY(cap.ok());
        written = CViewFiles::WriteListXml(path, 0, &reason);
    }
    QVERIFY(!written);
    QCOMPARE(reason, QStringLiteral("File too large"));   // the system's reason, for the operator at exit
    QCOMPARE(ReadAll(path), old);
    // The listing includes hidden files, so an abandoned temporary file would be caught.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.xml"});
}

void TestViewFiles::writeListXmlUnopenable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");   // the system's words, not the file class's own
    QTest::newRow("missing folder") << "missing-folder/list.xml" << "No such file or directory";
    QTest::newRow("a folder where the file should be") << "list.xml" << "Is a directory";
}

void TestViewFiles::writeListXmlUnopenable()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Only the second row needs this: a folder takes the name of the file. The first row's folder
    // is deliberately left missing.
    if (name == QLatin1String("list.xml"))
        QVERIFY(QDir(dir.path()).mkdir(name));
    // The listing before the call is empty in one row and holds the folder in the other. Comparing
    // it afterwards shows that the failed write neither created the missing folder nor left
    // anything behind.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString why;
    QVERIFY(!CViewFiles::WriteListXml(dir.filePath(name), 1, &why));
    QCOMPARE(why, reason);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestViewFiles::readListXml_data()
{
    QTest::addColumn<QByteArray>("content");   // "<none>": no file at all
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("viewMode");         // the view mode starts at 5 before every read

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QTest::newRow("list") << head + "<qxi ver=\"1.0\"><list><product listortree=\"1\"/></list></qxi>" << true << 1;
    QTest::newRow("tree") << head + "<qxi><list><product listortree=\"0\"/></list></qxi>" << true << 0;
    QTest::newRow("any number kept") << QByteArray("<qxi><list><product listortree=\"9\"/></list></qxi>") << true << 9;
    // Text that isn't a number gives 0 and still returns true. An empty or missing attribute does
    // the same, so a matching product always replaces the starting 5.
    QTest::newRow("not a number") << QByteArray("<qxi><list><product listortree=\"list\"/></list></qxi>") << true << 0;
    QTest::newRow("empty value") << QByteArray("<qxi><list><product listortree=\"\"/></list></qxi>") << true << 0;
    QTest::newRow("attribute missing") << QByteArray("<qxi><list><product/></list></qxi>") << true << 0;
    // Every matching product overwrites the one before it, so the last counts: 1, then 0, leaves
    // 0. The next row shows the same across two lists.
    QTest::newRow("second product counts")
        << QByteArray("<qxi><list><product listortree=\"1\"/><product listortree=\"0\"/></list></qxi>") << true << 0;
    QTest::newRow("products in two lists")
        << QByteArray("<qxi><list><product listortree=\"0\"/></list><list><product listortree=\"1\"/></list></qxi>")
        << true << 1;
    // None of these sits at qxi/list/product: one lacks the list, one is a level too deep and one
    // has another element name. The mode stays 5, yet the read succeeds.
    QTest::newRow("other paths ignored")
        << QByteArray("<qxi><product listortree=\"1\"/><list><x><product listortree=\"1\"/></x>"
                      "<item listortree=\"1\"/></list></qxi>")
        << true << 5;
    // Leaving y and x must bring the path back to qxi/list, or the product that follows would be
    // missed.
    QTest::newRow("path restored after nested element")
        << QByteArray("<qxi><list><x><y/></x><product listortree=\"1\"/></list></qxi>") << true << 1;
    QTest::newRow("other attributes and elements")
        << QByteArray("<qxi ver=\"2\"><misc a=\"b\"/><list n=\"1\"><product x=\"3\" listortree=\"1\"/></list></qxi>")
        << true << 1;
    // A root other than qxi is refused with false, and the mode keeps its 5 even though a product
    // follows.
    QTest::newRow("root list") << QByteArray("<list><product listortree=\"1\"/></list>") << false << 5;
    QTest::newRow("root product") << QByteArray("<product listortree=\"1\"/>") << false << 5;
    QTest::newRow("root hdcp") << QByteArray("<hdcp><list><product listortree=\"1\"/></list></hdcp>") << false << 5;
    // A file that breaks off still returns true, and what was read before the break is kept.
    QTest::newRow("truncated after a product")
        << QByteArray("<qxi><list><product listortree=\"1\"/><product listort") << true << 1;
    // The end tag of qxi comes while list is still open, so parsing stops there. The second
    // product, with 0, is never reached and 1 stands.
    QTest::newRow("broken before a product")
        << QByteArray("<qxi><list><product listortree=\"1\"/></qxi><list><product listortree=\"0\"/></list>")
        << true << 1;
    // The start tag never ends, so the 1 already visible in it isn't used.
    QTest::newRow("truncated inside the first product")
        << QByteArray("<qxi><list><product listortree=\"1") << true << 5;
    // An empty file counts as read and returns true; only the missing file in the next row returns
    // false. Both leave 5.
    QTest::newRow("empty file") << QByteArray() << true << 5;
    QTest::newRow("no file") << QByteArray("<none>") << false << 5;
}

void TestViewFiles::readListXml()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(int, viewMode);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    // The marker row writes nothing, so the path doesn't exist. Empty content does create a file,
    // which keeps the two cases apart.
    if (content != "<none>")
        QVERIFY(WriteAll(path, content));

    int mode = 5;
    QCOMPARE(CViewFiles::ReadListXml(path, mode), result);
    QCOMPARE(mode, viewMode);
}

void TestViewFiles::readHdcpXml_data()
{
    QTest::addColumn<QByteArray>("content");   // "<none>": no file at all
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("table");        // the table holds "OLD=1" before every read

    // The expected text is in key order, so IPD comes before IPE although the file names them the
    // other way round.
    QTest::newRow("several units")
        << QByteArray("<?xml version=\"1.0\"?>\n<hdcp>\n  <product host_name=\"IPE-TX-01\" hdcp_enable=\"true\"/>\n"
                      "  <product host_name=\"IPD-RX-02\" hdcp_enable=\"0\"/>\n</hdcp>\n")
        << true << "IPD-RX-02=0 IPE-TX-01=1";
    // Host names are stored in upper case, so lookups in the table must use upper case too.
    QTest::newRow("lower-case host name") << QByteArray("<hdcp><product host_name=\"ipe-tx-0a\" hdcp_enable=\"1\"/></hdcp>")
                                          << true << "IPE-TX-0A=1";
    // Case doesn't matter, but blanks do: " yes" with its leading blank is false. An unknown word
    // such as "on" and a missing attribute are false as well, and the unit still gets an entry.
    QTest::newRow("boolean words")
        << QByteArray("<hdcp><product host_name=\"a\" hdcp_enable=\"yes\"/><product host_name=\"b\" hdcp_enable=\"YES\"/>"
                      "<product host_name=\"c\" hdcp_enable=\"Y\"/><product host_name=\"d\" hdcp_enable=\"No\"/>"
                      "<product host_name=\"e\" hdcp_enable=\"on\"/><product host_name=\"f\" hdcp_enable=\" yes\"/>"
                      "<product host_name=\"g\"/></hdcp>")
        << true << "A=1 B=1 C=1 D=0 E=0 F=0 G=0";
    // Both names become TX-1 in upper case, so they share one entry and the later "n" replaces the
    // "y".
    QTest::newRow("second entry counts")
        << QByteArray("<hdcp><product host_name=\"Tx-1\" hdcp_enable=\"y\"/><product host_name=\"TX-1\" hdcp_enable=\"n\"/>"
                      "</hdcp>")
        << true << "TX-1=0";
    // The entry isn't skipped; it is stored under an empty key.
    QTest::newRow("host name missing") << QByteArray("<hdcp><product hdcp_enable=\"y\"/></hdcp>") << true << "=1";
    QTest::newRow("other paths ignored")
        << QByteArray("<hdcp><x><product host_name=\"a\" hdcp_enable=\"y\"/></x><unit host_name=\"b\" hdcp_enable=\"y\"/>"
                      "</hdcp>")
        << true << "";
    // A wrong root returns false, but the old entry is gone all the same: the table is empty, not
    // left as it was.
    QTest::newRow("root qxi")
        << QByteArray("<qxi><hdcp><product host_name=\"a\" hdcp_enable=\"y\"/></hdcp></qxi>") << false << "";
    QTest::newRow("root product") << QByteArray("<product host_name=\"a\" hdcp_enable=\"y\"/>") << false << "";
    QTest::newRow("truncated")
        << QByteArray("<hdcp><product host_name=\"a\" hdcp_enable=\"y\"/><product host_name=\"b\" hdcp_en")
        << true << "A=1";
    // The unit a is kept although its end tag is wrong, so its start tag is enough to record it.
    // Parsing stops at the mismatch and b is never read.
    QTest::newRow("mismatched end tag")
        << QByteArray("<hdcp><product host_name=\"a\" hdcp_enable=\"y\"></item><product host_name=\"b\"/></hdcp>")
        << true << "A=1";
    QTest::newRow("empty root") << QByteArray("<hdcp/>") << true << "";
    QTest::newRow("no file") << QByteArray("<none>") << false << "";
}

void TestViewFiles::readHdcpXml()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(QString, table);
    QTemporaryDir dir;
    const QString path = dir.filePath("hdcp.xml");
    if (content != "<none>")
        QVERIFY(WriteAll(path, content));

    // Every read starts from an empty table, whatever happens next.
    QMap<QString, bool> map{{"OLD", true}};
    QCOMPARE(CViewFiles::ReadHdcpXml(path, map), result);
    QCOMPARE(TableText(map), table);
}

QTEST_GUILESS_MAIN(TestViewFiles)
#include "tst_viewfiles.moc"
