#pragma once
// Runs the console the way an operator does, from a program folder of its own: a temporary folder with a
// copy of the executable (the program reads and writes its files beside itself), a fixture config.xml and
// whatever else a case puts there, and a home folder of its own for the per-user project.
// Also: a test main that reruns the test executable from such a copy of itself, so in-process window
// tests never write into build/bin.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ProgramRunner
{
public:
    // The home folder may be shared by two runners (two copies for one user), else each has its own.
    explicit ProgramRunner(const QString& homeDir = QString());
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    bool IsReady() const { return m_bReady; }
    QString ProgramDir() const { return m_programDir.path(); }
    QString HomeDir() const { return m_strHome; }
    QString ProgramFile(const QString& name) const { return m_programDir.filePath(name); }
    // <home>/QxiLink/<name>: where the per-user project lives.
    QString UserFile(const QString& name) const;
    bool WriteProgramFile(const QString& name, const QByteArray& data);
    bool WriteUserFile(const QString& name, const QByteArray& data);

    // An environment variable of the program, over the test's own (set before Start).
    void SetEnvironment(const QString& name, const QString& value) { m_env.insert(name, value); }

    bool Start();
    // True once the output (stdout and stderr) holds the text, within the time.
    bool WaitForOutput(const QString& text, int msTimeout = 15000);
    // The line that announces the shown window.
    bool WaitForWindow(int msTimeout = 15000) { return WaitForOutput(QStringLiteral("window shown:"), msTimeout); }
    void Terminate();
    void Kill();
    // The exit code (0-255) once the program ended normally within the time; -1 on a crash or time-out.
    int WaitForExit(int msTimeout = 15000);
    QString Output();
    qint64 Pid() const { return m_process.processId(); }

    // A product table with the given root attributes and two products (a TX and an RX).
    static QByteArray ConfigXml(const QString& rootAttributes = QString());

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_homeDir;
    QString m_strHome;
    QProcess m_process;
    QProcessEnvironment m_env;
    QByteArray m_output;
    bool m_bReady = false;
};

// Reruns argv[0] from a temporary program folder holding a copy of it, the files beside the test
// executable that the program reads (translations, data) and the given config.xml; returns its exit code.
// Inside the copy (marked by the environment) returns -2 at once: the caller then runs its tests.
int RerunFromProgramCopy(int argc, char** argv, const QByteArray& configXml);

// A QtTest main for window tests: the tests run in a copy of the executable in a program folder of its own.
#define QXI_PROGRAM_COPY_TEST_MAIN(TestObject, ConfigXml)                                    \
    int main(int argc, char** argv)                                                          \
    {                                                                                        \
        const int rerun = RerunFromProgramCopy(argc, argv, ConfigXml);                       \
        if (rerun != -2)                                                                     \
            return rerun;                                                                    \
        QApplication app(argc, argv);                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                             \
        TestObject tc;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return QTest::qExec(&tc, argc, argv);                                                \
    }
