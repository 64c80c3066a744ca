// A console at rest writes nothing to standard error under the default logging rules: a user search that finds
// and updates units (fake units over real sockets), the online check after it, and the main window's
// construction and save at exit. Traces are there once QT_LOGGING_RULES asks for them. Runs from a copy of
// itself in a program folder of its own, because the window writes list.xml beside the program at exit.

#include <QtTest>

#include <QApplication>
#include <QLoggingCategory>
#include <QMutex>

#include <memory>

#include "console/window/mainwindow.h"
#include "core/manager/qxidevmgr.h"
#include "support/discoveryresponder.h"
#include "support/fakeunit.h"
#include "support/netnschange.h"
#include "uisupport/programrunner.h"

namespace {

QMutex g_lock;
QStringList g_messages;

void Collect(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker locker(&g_lock);
    g_messages << (context.category && qstrcmp(context.category, "default") != 0
                       ? QString::fromLatin1(context.category) + QStringLiteral(": ") + text
                       : text);
}

// Every message of the process while it lives, of any type and category, instead of standard error.
class MessageCounter
{
public:
    MessageCounter()
    {
        const QMutexLocker locker(&g_lock);
        g_messages.clear();
        m_previous = qInstallMessageHandler(Collect);
    }
    ~MessageCounter() { qInstallMessageHandler(m_previous); }
    QStringList Messages() const
    {
        const QMutexLocker locker(&g_lock);
        return g_messages;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// A unit on the bed: it answers discovery from its address and runs its shell there, port 24.
struct Site
{
    explicit Site(const QString& address) : addr(address), responder(QHostAddress(address)) {}
    bool Start(const QString& iface) { return shell.listen(QHostAddress(addr)) && responder.Listen({iface}); }
    QString addr;
    FakeUnit shell;
    CDiscoveryResponder responder;
};

} // namespace

class TestQuietConsole : public QObject
{
    Q_OBJECT

private:
    // A manager with the program folder's product table, quick probe passes and no online check of its own.
    static std::unique_ptr<CQXIDevMgr> NewManager()
    {
        auto mgr = std::make_unique<CQXIDevMgr>();
        mgr->SetOnlineCheckIntervals(3600000, 3600000);
        mgr->m_searcher.SetPassInterval(100);
        return mgr->LoadProductConfig() ? std::move(mgr) : nullptr;
    }
    // A user search, its update of the units found, then one silent online check.
    static void SearchAndCheck(CQXIDevMgr& mgr)
    {
        QSignalSpy log(&mgr, &CQXIDevMgr::OnProgressLog);
        QSignalSpy stop(&mgr, &CQXIDevMgr::OnSearchStop);
        QVERIFY(mgr.SearchDevices(true));
        QVERIFY(stop.wait(15000));
        const auto updated = [&log] {
            for (const QList<QVariant>& args : log) {
                if (args.at(0).toString().endsWith(QLatin1String(" - All devices are updated.")))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(updated(), 15000);
        QCOMPARE(mgr.GetDevCount(), 2);

        QSignalSpy runs(&mgr.m_searcher, &QDeviceSearcher::OnStop);
        mgr.SetOnlineCheckIntervals(10, 3600000);
        QVERIFY(runs.wait(15000));
        for (int i = 0; i < mgr.GetDevCount(); ++i)
            QVERIFY2(mgr.GetDevAt(i)->IsOnline(), qPrintable(mgr.GetDevAt(i)->GetHostName()));
    }

    QString m_if;
    std::unique_ptr<Site> m_tx, m_rx;

private slots:
    void initTestCase()
    {
        QVERIFY(CNetnsChange::InsideTestNamespace());
        m_if = qEnvironmentVariable("QXI_TEST_IF");
        m_tx = std::make_unique<Site>(qEnvironmentVariable("QXI_TEST_ADDR"));
        m_rx = std::make_unique<Site>(qEnvironmentVariable("QXI_TEST_ADDR2"));
        QVERIFY(m_tx->Start(m_if) && m_rx->Start(m_if));
        m_tx->responder.AddUnit("TXA-000001");
        m_rx->responder.AddUnit("RXA-000001");
    }

    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void quietByDefault()
    {
        MessageCounter counter;
        {
            auto mgr = NewManager();
            QVERIFY(mgr);
            g_pDevMgr = mgr.get();
            SearchAndCheck(*mgr);
            if (QTest::currentTestFailed())
                return;
            {
                MainWindow window;
                QCoreApplication::processEvents();
            }
            g_pDevMgr = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList messages = counter.Messages();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // The same search and check with every trace of the core turned on by one rule: the search's traces and the
    // echo of the operator's log lines are there, without source paths.
    void tracesWhenAskedFor()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("roomdesk.core.*=true"));
        MessageCounter counter;
        auto mgr = NewManager();
        QVERIFY(mgr);
        SearchAndCheck(*mgr);
        const QStringList messages = counter.Messages();
        const QString all = messages.join(QLatin1Char('\n'));
        for (const char* trace : {"roomdesk.core.net.search: old udpSocke size:",
                                  "roomdesk.core.net.search: Set new udpSocke size result:",
                                  "roomdesk.core.net.search: multicast found device count =  2",
                                  "roomdesk.core.manager.log: "}) {
            QVERIFY2(all.contains(QLatin1String(trace)), trace);
        }
        QVERIFY2(!all.contains(QLatin1String(".cpp")), qPrintable(all));
    }
};

int main(int argc, char** argv)
{
    const int rerun = RerunFromProgramCopy(argc, argv, ProgramRunner::ConfigXml());
    if (rerun != -2)
        return rerun;
    // The default rules are what this test is about; a runtime folder of its own keeps the toolkit from
    // warning that it has none (a desktop session has one).
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    TestQuietConsole tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_quietconsole.moc"
