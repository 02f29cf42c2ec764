// The early check of the buses: which buses it counts as usable (they answered, or the bus
// library refused them at once) and which it gives up on, and for which bus it was waiting, with
// a real bus daemon and with sockets that accept and then say nothing, stop after the
// authentication, or never accept.
#include "platform/qt/session_bus.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(platform::detail::Bus)

namespace {

using platform::detail::Bus;
using platform::detail::BusCheck;

constexpr std::chrono::milliseconds limit{500};

sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
    return address;
}

// A unix socket that never answers a client: it accepts and reads without a word, or answers the
// authentication and then reads without a word, or never accepts, its listen queue full.
class FakeBus {
public:
    enum class Kind { Silent, SilentAfterAuthentication, FullQueue };

    FakeBus(const std::string& path, Kind kind) : kind_(kind) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = SocketAddress(path);
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
              listen(fd_, 0) == 0;
        if (ok_ && kind == Kind::FullQueue) {
            FillQueue(address);
        } else if (ok_) {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~FakeBus() {
        shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) {
            thread_.join();
        }
        for (const int fd : clients_) {
            close(fd);
        }
        close(fd_);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;
    bool ok() const { return ok_; }

private:
    // Connects until the queue takes no more.
    void FillQueue(const sockaddr_un& address) {
        for (int i = 0; i < 64; ++i) {
            const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                close(client);
                return;
            }
            clients_.push_back(client);
        }
        ok_ = false;
    }

    void Serve() {
        for (;;) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            clients_.push_back(client);
            std::string heard;
            char buffer[256];
            for (ssize_t n; (n = recv(client, buffer, sizeof buffer, 0)) > 0;) {
                heard.append(buffer, static_cast<std::size_t>(n));
                if (kind_ == Kind::SilentAfterAuthentication) {
                    Answer(client, heard);
                }
            }
        }
    }

    // Answers each whole line of the authentication heard so far, up to BEGIN.
    static void Answer(int client, std::string& heard) {
        for (std::size_t end; (end = heard.find("\r\n")) != std::string::npos; heard.erase(0, end + 2)) {
            const std::string line = heard.substr(heard[0] == '\0' ? 1 : 0, end - (heard[0] == '\0' ? 1 : 0));
            const char* reply = line.starts_with("AUTH")                ? "OK 0123456789abcdef0123456789abcdef\r\n"
                                : line.starts_with("NEGOTIATE_UNIX_FD") ? "AGREE_UNIX_FD\r\n"
                                                                        : nullptr;
            if (reply != nullptr) {
                (void)send(client, reply, std::strlen(reply), MSG_NOSIGNAL);
            }
        }
    }

    Kind kind_;
    int fd_ = -1;
    bool ok_ = false;
    std::vector<int> clients_;
    std::thread thread_;
};

// A session bus daemon of the system's own, on a socket path.
class Daemon {
public:
    explicit Daemon(const QString& path) {
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1"),
                                                      QStringLiteral("--address=unix:path=") + path});
        ok_ = daemon_.waitForReadyRead(10000) && !daemon_.readLine().trimmed().isEmpty();
    }
    ~Daemon() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;
    bool ok() const { return ok_; }

private:
    QProcess daemon_;
    bool ok_ = false;
};

} // namespace

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void verdict_data() {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("accessibility");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<Bus>("waitingFor");
        // {daemon}, {silent}, {authenticates}, {full} and {missing} stand for the test's sockets;
        // the bus waited for counts where the check gives up.
        QTest::newRow("a bus daemon") << "unix:path={daemon}" << "" << true << Bus::Accessibility;
        QTest::newRow("a bus daemon and its own accessibility bus")
            << "unix:path={daemon}" << "unix:path={daemon}" << true << Bus::Accessibility;
        QTest::newRow("the second alternative answers")
            << "unix:path={missing};unix:path={daemon}" << "" << true << Bus::Accessibility;
        QTest::newRow("no socket at the path") << "unix:path={missing}" << "" << true << Bus::Accessibility;
        QTest::newRow("a malformed address") << "garbage" << "" << true << Bus::Accessibility;
        QTest::newRow("accepts and never answers") << "unix:path={silent}" << "" << false << Bus::Session;
        QTest::newRow("authenticates and never answers Hello")
            << "unix:path={authenticates}" << "" << false << Bus::Session;
        QTest::newRow("a full listen queue") << "unix:path={full}" << "" << false << Bus::Session;
        QTest::newRow("none, then one that never answers")
            << "unix:path={missing};unix:path={silent}" << "" << false << Bus::Session;
        QTest::newRow("an accessibility bus that never answers")
            << "unix:path={daemon}" << "unix:path={silent}" << false << Bus::Accessibility;
        QTest::newRow("an accessibility bus with a full queue")
            << "unix:path={missing}" << "unix:path={full}" << false << Bus::Accessibility;
    }
    // A check that gives up does so at its deadline, whatever its thread is stuck in; the test
    // program then still ends, with such threads left inside the bus library.
    void verdict() {
        QFETCH(QString, session);
        QFETCH(QString, accessibility);
        QFETCH(bool, usable);
        QFETCH(Bus, waitingFor);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string base = folder.path().toStdString();
        const Daemon daemon(folder.filePath(QStringLiteral("daemon")));
        const FakeBus silent(base + "/silent", FakeBus::Kind::Silent);
        const FakeBus authenticates(base + "/authenticates", FakeBus::Kind::SilentAfterAuthentication);
        const FakeBus full(base + "/full", FakeBus::Kind::FullQueue);
        QVERIFY(daemon.ok() && silent.ok() && authenticates.ok() && full.ok());
        for (QString* address : {&session, &accessibility}) {
            for (const char* name : {"daemon", "silent", "authenticates", "full", "missing"}) {
                address->replace(QStringLiteral("{%1}").arg(QLatin1String(name)), folder.filePath(QLatin1String(name)));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        BusCheck check(session.toStdString(), accessibility.toStdString(), limit, false);
        const platform::detail::BusVerdict verdict = check.WaitForAll();
        const auto waited = std::chrono::steady_clock::now() - start;
        QCOMPARE(verdict.usable, usable);
        if (!usable) {
            QCOMPARE(verdict.waitingFor, waitingFor);
        }
        // Not libdbus's 25 s, nor for good.
        QVERIFY2(waited < std::chrono::seconds(5), "the check waited past its deadline");
    }
};

QTEST_GUILESS_MAIN(SessionBusTest)
#include "platform_session_bus_test.moc"
