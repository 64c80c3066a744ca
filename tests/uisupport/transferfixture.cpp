#include "transferfixture.h"

#include "fakehttppeer.h"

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
    if (std::getenv("QXI_PRIVATE_COPY"))
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return false;
    std::string tmpl = (fs::temp_directory_path() / "qxiprog.XXXXXX").string();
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
    setenv("QXI_PRIVATE_COPY", "1", 1);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args(argv, argv + argc);
        args.push_back(nullptr);
        execv(copy.c_str(), args.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0)
        status = 127 << 8;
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
    return FakeHttpPeer::multipartBody(
        Boundary(), "form-data; name=\"" + partName + "\"; filename=\"" + fileName + '"', contentType, content);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
        return;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = m_old;
    lim.rlim_cur = rlim_t(bytes);
    m_bSet = setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_bSet)
        setrlimit(RLIMIT_FSIZE, &m_old);
}

} // namespace TransferFixture
