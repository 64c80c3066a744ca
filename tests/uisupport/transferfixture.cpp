/*
 * Runs a test program from a folder of its own, builds upload bytes and pictures for it, and
 * drives the modal dialogs it opens. RunFromPrivateCopy() splits the run in two processes: the
 * parent waits and cleans up, and the child finds QXI_PRIVATE_COPY set and goes on to the tests.
 * The dialog helpers poll from timers, so they must be started before the call that opens a dialog
 * blocks. BoxWatcher and FileSizeLimit undo their effect when they go out of scope.
 */
#include "uisupport/transferfixture.h"

#include "support/fakehttppeer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace TransferFixture {

bool RunFromPrivateCopy(int argc, char** argv, int* exitCode)
{
    // False also comes back when the copy can't be prepared; exitCode is then untouched and the
    // caller runs its tests in place.
    if (std::getenv("QXI_PRIVATE_COPY"))
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return false;
    std::string tmpl = (fs::temp_directory_path() / "qxiprog.XXXXXX").string();
    // mkdtemp() overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        return false;
    const fs::path dir(buf.data());
    const fs::path copy = dir / self.filename();
    if (!fs::copy_file(self, copy, ec)) {
        fs::remove_all(dir, ec);
        return false;
    }
    // Set before fork() so that the child inherits it through execv(); without it each copy would
    // start another.
    setenv("QXI_PRIVATE_COPY", "1", 1);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args(argv, argv + argc);
        args.push_back(nullptr);
        execv(copy.c_str(), args.data());
        // _exit() skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    int status = 0;
    // A wait status holds the exit code in its second byte, so a failed fork or wait reads below
    // as a normal exit with 127.
    if (pid < 0 || waitpid(pid, &status, 0) < 0)
        status = 127 << 8;
    // Waits until the child has ended, since it runs from this folder. An exit with 3 is passed on
    // as 3; death by signal 11 becomes 139.
    fs::remove_all(dir, ec);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return true;
}

QByteArray Boundary()
{
    return QByteArrayLiteral("---webkitFormBoundary8ESp7IbP7szByKvn");
}

QByteArray FormContentType()
{
    return "multipart/form-data; boundary=" + Boundary();
}

QByteArray UploadBody(const QByteArray& partName, const QByteArray& fileName, const QByteArray& contentType,
                      const QByteArray& content)
{
    // Both names go in unescaped, so a quote in either would end its parameter early.
    return FakeHttpPeer::multipartBody(
        Boundary(), "form-data; name=\"" + partName + "\"; filename=\"" + fileName + '"', contentType, content);
}

QString WriteBmp(const QString& dir, const QString& name, int width, int height, qint64 padTo)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(40, 90, 160));
    for (int x = 0; x < width; x += 2)
        image.setPixelColor(x, height / 2, Qt::yellow);
    const QString path = QDir(dir).filePath(name);
    if (!image.save(path, "BMP"))
        return QString();
    if (padTo > QFileInfo(path).size()) {
        // Append mode keeps the picture, which plain WriteOnly would truncate. A 10x10 image takes
        // 374 bytes, so padTo 1000 adds 626 zeros, while -1 adds none.
        QFile f(path);
        if (!f.open(QIODevice::Append) || !f.resize(padTo))
            return QString();
    }
    return path;
}

void ChooseFileLater(const QString& path)
{
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path, deadline] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (deadline.hasExpired()) {
                qWarning("no file dialog opened");
                timer->deleteLater();
            }
            return;
        }
        // Stopped before the dialog is touched, so an event loop nested in the steps below can't
        // fire it again.
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        // Typed as the operator would: selectFile() leaves a focused name field alone.
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            qWarning("the file dialog has no name field");
            dlg->reject();
            return;
        }
        // The folder is set first because the bare file name is resolved against it.
        dlg->setDirectory(QFileInfo(path).absolutePath());
        name->setText(QFileInfo(path).fileName());
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dlg, "accept");
        // Still being visible means the name was not accepted; rejecting lets the blocked caller
        // return.
        if (dlg->isVisible()) {
            qWarning("the file dialog refused %s", qPrintable(path));
            dlg->reject();
        }
    });
    timer->start(20);
}

BoxWatcher::BoxWatcher(bool withTitle)
    : m_pTimer(new QTimer)
    , m_bWithTitle(withTitle)
{
    QObject::connect(m_pTimer, &QTimer::timeout, m_pTimer, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_texts << (m_bWithTitle ? box->windowTitle() + QLatin1Char('|') + box->text() : box->text());
        // done() closes the box without a click, so it needs no OK button.
        box->done(QMessageBox::Ok);
    });
    m_pTimer->start(20);
}

BoxWatcher::~BoxWatcher()
{
    delete m_pTimer;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        return;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = m_old;
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
    // without privileges.
    lim.rlim_cur = rlim_t(bytes);
    m_bSet = setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // Without this check, a failed getrlimit() would leave m_old zeroed and restoring it would
    // forbid file growth.
    if (m_bSet)
        setrlimit(RLIMIT_FSIZE, &m_old);
}

} // namespace TransferFixture
