/*
 * Runs the roomdesk program as a child process from a temporary folder, with a home of its own.
 * The constructor copies the executable and its data files and writes a default config.xml; a test
 * can replace files before Start(), then wait for output and for the exit. What the child prints
 * gathers in m_output, which is not cleared between starts. RerunFromProgramCopy instead runs the
 * calling program again from such a folder.
 */
#include "uisupport/programrunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>

namespace {

// Environment variable that tells a program it already runs as the copy.
const char kCopyMark[] = "QXI_PROGRAM_COPY";

bool WriteBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush();
}

bool CopyExecutable(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so an earlier target has to go first.
    QFile::remove(to);
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                         | QFile::ExeGroup);
}

// The program's files built beside the executables, other than executables and the files a run writes.
void CopyBesideFiles(const QString& fromDir, const QString& toDir)
{
    const QStringList names = QDir(fromDir).entryList({QStringLiteral("*.qm"), QStringLiteral("*.db"),
                                                       QStringLiteral("hdcp.xml"), QStringLiteral("language.ini")},
                                                      QDir::Files);
    // These files are optional: one that is absent or fails to copy is not reported.
    for (const QString& n : names)
        QFile::copy(fromDir + QLatin1Char('/') + n, toDir + QLatin1Char('/') + n);
}

} // namespace

// An empty homeDir selects the runner's own temporary home. m_homeDir must be declared before
// m_strHome, since members are built in declaration order and its path is read here.
ProgramRunner::ProgramRunner(const QString& homeDir)
    : m_strHome(homeDir.isEmpty() ? m_homeDir.path() : homeDir)
{
    const QString binDir = QCoreApplication::applicationDirPath();
    m_bReady = m_programDir.isValid() && m_homeDir.isValid()
        && CopyExecutable(binDir + QStringLiteral("/roomdesk"), ProgramFile(QStringLiteral("roomdesk")))
        && WriteProgramFile(QStringLiteral("config.xml"), ConfigXml());
    if (m_bReady)
        CopyBesideFiles(binDir, ProgramDir());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // readAll() consumes what it returns, so this handler and the direct reads below can both
    // append without doubling any output.
    QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += m_process.readAll(); });
}

ProgramRunner::~ProgramRunner()
{
    // The child must be gone before the members, and with them the temporary folders, are
    // destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ProgramRunner::UserFile(const QString& name) const
{
    return m_strHome + QStringLiteral("/QxiLink/") + name;
}

bool ProgramRunner::WriteProgramFile(const QString& name, const QByteArray& data)
{
    return WriteBytes(ProgramFile(name), data);
}

bool ProgramRunner::WriteUserFile(const QString& name, const QByteArray& data)
{
    return WriteBytes(UserFile(name), data);
}

bool ProgramRunner::Start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_strHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_strHome + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("roomdesk.*=true"));
    // A test that itself runs as a copy has the mark in its environment; the child must not
    // inherit it.
    env.remove(QLatin1String(kCopyMark));
    // Runs without a display unless the caller's environment names a platform.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so the test's own variables win over all those set above.
    env.insert(m_env);
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(ProgramDir());
    m_process.start(ProgramFile(QStringLiteral("roomdesk")), QStringList());
    return m_process.waitForStarted(15000);
}

bool ProgramRunner::WaitForOutput(const QString& text, int msTimeout)
{
    QDeadlineTimer deadline(msTimeout);
    // Searches all output so far, so text printed before the call counts at once. When the child
    // has ended, one last read decides. Waiting in slices of 100 ms keeps the deadline checked
    // while the child is silent.
    while (!Output().contains(text)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return Output().contains(text);
        m_process.waitForReadyRead(100);
    }
    return true;
}

void ProgramRunner::Terminate()
{
    m_process.terminate();
}

void ProgramRunner::Kill()
{
    m_process.kill();
}

int ProgramRunner::WaitForExit(int msTimeout)
{
    // waitForFinished() also returns false for a process that has already ended, so the state
    // tells that apart from a timeout. A timeout and a crash both give -1.
    if (!m_process.waitForFinished(msTimeout) && m_process.state() != QProcess::NotRunning)
        return -1;
    m_output += m_process.readAll();
    if (m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QString ProgramRunner::Output()
{
    m_output += m_process.readAll();
    // Decodes the whole buffer each time, so a multi-byte character split between two reads comes
    // out whole.
    return QString::fromLocal8Bit(m_output);
}

QByteArray ProgramRunner::ConfigXml(const QString& rootAttributes)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qxiprod %1>\n"
               "    <product id=\"TXA\" name=\"Alpha\" type=\"tx\" param_prefix=\"zq\" video_wall=\"RXA\" hisi_enable=\"no\"/>\n"
               "    <product id=\"RXA\" name=\"Rex\" type=\"rx\" param_prefix=\"zq\" tx=\"TXA\" video_wall=\"TXA\" hisi_enable=\"no\"/>\n"
               "</qxiprod>\n")
        .arg(rootAttributes)
        .toUtf8();
}

// Returns -2 inside the copy, where the caller should go on with its work; any other value is the
// result for the caller to exit with.
int RerunFromProgramCopy(int argc, char** argv, const QByteArray& configXml)
{
    if (qEnvironmentVariableIsSet(kCopyMark))
        return -2;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        fprintf(stderr, "cannot make a program folder\n");
        return 1;
    }
    // argv[0] must be a path, absolute or relative to the current folder.
    const QString self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const QString copy = dir.filePath(QFileInfo(self).fileName());
    if (!CopyExecutable(self, copy) || !WriteBytes(dir.filePath(QStringLiteral("config.xml")), configXml)) {
        fprintf(stderr, "cannot fill the program folder %s\n", qPrintable(dir.path()));
        return 1;
    }
    CopyBesideFiles(QFileInfo(self).absolutePath(), dir.path());
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kCopyMark), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(copy, args);
    // The copy has 15 s to start and 280 s to finish. After a timeout, p is destroyed before dir,
    // which kills the copy before its folder is removed.
    if (!p.waitForStarted(15000) || !p.waitForFinished(280000) || p.exitStatus() != QProcess::NormalExit) {
        fprintf(stderr, "the program copy did not end normally\n");
        return 1;
    }
    return p.exitCode();
}
