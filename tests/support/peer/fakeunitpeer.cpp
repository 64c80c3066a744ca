// fakeunitpeer: many fake unit shells in a process of their own, so that a benchmark's console process
// shares neither its event loop nor its CPU account with the units it talks to.
//
// Protocol on stdin/stdout, one line each:
//   the parent writes "delay <ms>", then one address per line, then "start";
//   the peer listens on port 24 of every address and answers "ready <listening> <asked>";
//   "count" is answered with "commands <shell lines received by all units>";
//   "cpu" is answered with "cpu <this process's CPU time in microseconds>";
//   end of input (or "quit") ends the peer.
// Run it inside the same network namespace as the console (the benches start it themselves).

#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QSocketNotifier>

#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>

#include "support/fakeunit.h"

namespace {

void Reply(const QByteArray& line)
{
    const QByteArray out = line + '\n';
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) < 0)
        QCoreApplication::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<FakeUnit*> units;
    QList<QHostAddress> addresses;
    int delayMs = 0;
    QByteArray pending;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    const auto handle = [&](const QByteArray& line) {
        if (line.startsWith("delay ")) {
            delayMs = line.mid(6).toInt();
        } else if (line == "start") {
            int listening = 0;
            for (const QHostAddress& addr : qAsConst(addresses)) {
                auto* pUnit = new FakeUnit(&app);
                pUnit->setReplyDelay(delayMs);
                listening += pUnit->listen(addr, 24) ? 1 : 0;
                units.append(pUnit);
            }
            Reply("ready " + QByteArray::number(listening) + ' ' + QByteArray::number(addresses.size()));
        } else if (line == "count") {
            qint64 count = 0;
            for (const FakeUnit* pUnit : qAsConst(units))
                count += pUnit->commands().size();
            Reply("commands " + QByteArray::number(count));
        } else if (line == "cpu") {
            timespec ts{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
            Reply("cpu " + QByteArray::number(qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000));
        } else if (line == "quit") {
            QCoreApplication::quit();
        } else if (!line.isEmpty()) {
            QHostAddress addr;
            if (addr.setAddress(QString::fromLatin1(line)))
                addresses.append(addr);
            else
                fprintf(stderr, "fakeunitpeer: not an address: %s\n", line.constData());
        }
    };
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, int(n));
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            handle(line);
        }
    });
    const int rc = app.exec();
    qDeleteAll(units);
    return rc;
}
