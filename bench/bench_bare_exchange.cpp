// What the machine itself costs for the exchange bench_apply_units measures, with no console in it: a bare
// client that only makes the system calls a line needs (the sockets polled together as the event loop does, the
// size asked and the reply read as the socket class does, the next line sent), against a bare peer process that
// answers each line after the delay, in the same shape (1, 50 and 200 RX, each with the TX: 15 lines a unit
// after its connection), then in the shape of bench_apply_grid (1050 units, the connection attempts alone and
// then 15 lines each). Its figures are the kernel's cost of the bare exchange: what the console spends above
// them is its own. Loopback only, inside the test namespace like every bench.
// Run: tests/netns-run build/bin/bench_bare_exchange [delay ms, default 10]

#include "benchclock.h"
#include "benchfigure.h"
#include "platform/descriptortable.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr int kLinesPerUnit = 15;
constexpr char kLine[] = "e e_reconnect::NRX0001::TX0001\r\n";
constexpr char kReply[] = "e_reconnect\r\n[root@NRX0001 ~]# ";

// The peer: every line read is answered delayMs later, in the order the lines came (one delay for all, so the
// due times are in order too). Never returns.
[[noreturn]] void Serve(int listener, int delayMs)
{
    const int ep = epoll_create1(0);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = listener;
    epoll_ctl(ep, EPOLL_CTL_ADD, listener, &ev);
    struct Due {
        int fd;
        double at;
    };
    std::deque<Due> due;
    char buf[4096];
    for (;;) {
        const double now = MonotonicMs();
        while (!due.empty() && due.front().at <= now) {
            if (write(due.front().fd, kReply, sizeof kReply - 1) < 0 && errno != EPIPE)
                _exit(3);
            due.pop_front();
        }
        timespec wait{};
        timespec* pWait = nullptr;
        if (!due.empty()) {
            const long ns = std::max(0L, static_cast<long>((due.front().at - now) * 1e6));
            wait.tv_sec = ns / 1000000000;
            wait.tv_nsec = ns % 1000000000;
            pWait = &wait;
        }
        epoll_event evs[64];
        const int n = epoll_pwait2(ep, evs, 64, pWait, nullptr);
        for (int i = 0; i < n; ++i) {
            const int fd = evs[i].data.fd;
            if (fd == listener) {
                const int c = accept4(listener, nullptr, nullptr, 0);
                if (c < 0)
                    continue;
                epoll_event cev{};
                cev.events = EPOLLIN;
                cev.data.fd = c;
                epoll_ctl(ep, EPOLL_CTL_ADD, c, &cev);
                continue;
            }
            if (read(fd, buf, sizeof buf) <= 0) {
                close(fd);
                continue;
            }
            if (delayMs == 0)
                (void)!write(fd, kReply, sizeof kReply - 1);
            else
                due.push_back({fd, MonotonicMs() + delayMs});
        }
    }
}

struct T_Run {
    double wallMs = 0;
    double cpuMs = 0;
    double connectCpuMs = 0; // the connection attempts started, before any is answered
    long lines = 0;
};

// One round: units connections, each sending its lines one after the other, every reply awaited.
T_Run RunOnce(const sockaddr_in& peer, int units)
{
    T_Run run;
    const double t0 = MonotonicMs();
    const double c0 = ProcessCpuMs();
    std::vector<pollfd> polled(units);
    std::vector<int> left(units, kLinesPerUnit);
    std::vector<bool> connected(units, false);
    for (int i = 0; i < units; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0 && errno != EINPROGRESS) {
            std::perror("connect");
            std::exit(1);
        }
        polled[i] = {fd, POLLOUT, 0};
    }
    run.connectCpuMs = ProcessCpuMs() - c0;
    int done = 0;
    char buf[4096];
    while (done < units) {
        if (poll(polled.data(), polled.size(), 5000) <= 0) {
            std::fprintf(stderr, "the peer stopped answering\n");
            std::exit(1);
        }
        for (int i = 0; i < units; ++i) {
            pollfd& p = polled[i];
            if (!p.revents)
                continue;
            p.revents = 0;
            if (!connected[i]) {
                connected[i] = true;
                p.events = POLLIN;
            } else {
                int avail = 0;
                ioctl(p.fd, FIONREAD, &avail);
                if (read(p.fd, buf, std::max(1, std::min(avail, int(sizeof buf)))) <= 0)
                    continue;
                ++run.lines;
                if (--left[i] == 0) {
                    ++done;
                    close(p.fd);
                    p.fd = -1; // poll skips it
                    continue;
                }
            }
            if (send(p.fd, kLine, sizeof kLine - 1, MSG_NOSIGNAL) != sizeof kLine - 1) {
                std::perror("send");
                std::exit(1);
            }
        }
    }
    run.cpuMs = ProcessCpuMs() - c0;
    run.wallMs = MonotonicMs() - t0;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    CDescriptorTable::Reserve(); // 1050 sockets on each side, as the console's bench has
    const int delayMs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || listen(listener, 4096) < 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
        std::perror("listen");
        return 1;
    }
    const pid_t peer = fork();
    if (peer == 0)
        Serve(listener, delayMs);
    close(listener);

    std::printf("bare client and bare peer process, replies after %d ms; median of 3 runs\n", delayMs);
    std::printf("%8s %10s %10s %8s %12s\n", "RX units", "wall ms", "x (N=1)", "lines", "CPU/line us");
    double base = 0, ratio = 0, perLine = 0;
    for (int rx : {1, 50, 200}) {
        std::vector<T_Run> runs;
        for (int k = 0; k < 3; ++k)
            runs.push_back(RunOnce(addr, rx + 1)); // the RX and their TX
        std::sort(runs.begin(), runs.end(), [](const T_Run& a, const T_Run& b) { return a.wallMs < b.wallMs; });
        std::vector<double> cpus{runs[0].cpuMs, runs[1].cpuMs, runs[2].cpuMs};
        std::sort(cpus.begin(), cpus.end());
        const T_Run& median = runs[1];
        if (rx == 1)
            base = median.wallMs;
        ratio = median.wallMs / base;
        perLine = cpus[1] * 1e3 / median.lines; // us
        std::printf("%8d %10.1f %10.2f %8ld %12.1f\n", rx, median.wallMs, ratio, median.lines, perLine);
    }
    // The grid's shape: 1000 RX and 50 TX, the worst of 3 runs as bench_apply_grid's figures are.
    double gridPerLine = 0, gridConnect = 0;
    for (int k = 0; k < 3; ++k) {
        const T_Run run = RunOnce(addr, 1050);
        gridPerLine = std::max(gridPerLine, run.cpuMs * 1e3 / run.lines);
        gridConnect = std::max(gridConnect, run.connectCpuMs);
    }
    std::printf("1050 units: %.1f ms CPU to start the connection attempts, %.1f us CPU per line\n", gridConnect,
                gridPerLine);
    kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
    const QByteArray replies = ", replies after " + QByteArray::number(delayMs) + " ms";
    PrintFigure("bare client 200 RX / 1 RX wall time" + replies, ratio, 2, "x",
                "none: the bare exchange beside the console's 1.10 x at 10 ms replies");
    PrintFigure("bare client CPU per line at 200 RX" + replies, perLine, 1, "us",
                "none: the bare exchange beside the console's 10 us at 0 ms replies");
    PrintFigure("bare client CPU per line, 1050 units" + replies + WorstOf(3), gridPerLine, 1, "us",
                "none: the bare exchange beside bench_apply_grid's 10 us");
    PrintFigure("bare client CPU to start 1050 connection attempts" + WorstOf(3), gridConnect, 1, "ms",
                "none: the kernel's part of bench_apply_grid's 50 ms set-up");
    return 0;
}
