// The early question to the session bus: which address alternatives it tries, and how it tells a
// bus that answers from one that is not there and from one that accepts and stays silent.
#include "platform/qt/session_bus.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

Q_DECLARE_METATYPE(platform::detail::BusAnswer)

namespace {

using platform::detail::AskBus;
using platform::detail::BusAnswer;

// A listening unix socket, by path or abstract name, that accepts connections on a thread and
// either answers the first bytes of each with one line or never answers.
class Listener {
public:
    enum class Kind { Answers, Silent };

    Listener(const std::string& name, bool abstract, Kind kind) : kind_(kind) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.data(), name.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd_, 8) == 0;
        if (ok_) {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~Listener() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) {
            thread_.join();
        }
        close(fd_);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool ok() const { return ok_; }

private:
    void Serve() {
        while (!stop_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char request[256];
            if (kind_ == Kind::Answers && recv(client, request, sizeof request, 0) > 0) {
                const char reply[] = "OK 0123456789abcdef\r\n";
                (void)send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            } else if (kind_ == Kind::Silent) {
                // Holds the connection open without a word until the asker gives up.
                while (recv(client, request, sizeof request, 0) > 0) {
                }
            }
            close(client);
        }
    }

    int fd_ = -1;
    bool ok_ = false;
    Kind kind_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void answer_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<BusAnswer>("expected");
        // {answering}, {silent}, {missing} and {abstract} stand for the test's sockets.
        QTest::newRow("a socket that answers") << "unix:path={answering}" << BusAnswer::Answered;
        QTest::newRow("with a guid after the path") << "unix:path={answering},guid=0123" << BusAnswer::Answered;
        QTest::newRow("escaped characters in the path") << "unix:path={answering-escaped}" << BusAnswer::Answered;
        QTest::newRow("an abstract socket") << "unix:abstract={abstract}" << BusAnswer::Answered;
        QTest::newRow("a socket that accepts and never answers") << "unix:path={silent}" << BusAnswer::Silent;
        QTest::newRow("no socket at the path") << "unix:path={missing}" << BusAnswer::Absent;
        QTest::newRow("the second alternative answers")
            << "unix:path={missing};unix:path={answering}" << BusAnswer::Answered;
        QTest::newRow("the first of two silent") << "unix:path={silent};unix:path={answering}" << BusAnswer::Silent;
        QTest::newRow("no local socket") << "tcp:host=localhost,port=1" << BusAnswer::NotAsked;
        QTest::newRow("a key of the server's") << "unix:tmpdir=/tmp" << BusAnswer::NotAsked;
        QTest::newRow("no address") << "" << BusAnswer::NotAsked;
    }
    void answer() {
        QFETCH(QString, address);
        QFETCH(BusAnswer, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string base = folder.path().toStdString();
        const std::string abstract = "tagwender-test-" + std::to_string(getpid());
        const Listener answering(base + "/a-bus", false, Listener::Kind::Answers);
        const Listener silent(base + "/silent", false, Listener::Kind::Silent);
        const Listener named(abstract, true, Listener::Kind::Answers);
        QVERIFY(answering.ok() && silent.ok() && named.ok());
        address.replace(QLatin1String("{answering-escaped}"), QString::fromStdString(base) + QLatin1String("/a%2dbus"));
        address.replace(QLatin1String("{answering}"), QString::fromStdString(base) + QLatin1String("/a-bus"));
        address.replace(QLatin1String("{silent}"), QString::fromStdString(base) + QLatin1String("/silent"));
        address.replace(QLatin1String("{missing}"), QString::fromStdString(base) + QLatin1String("/none"));
        address.replace(QLatin1String("{abstract}"), QString::fromStdString(abstract));
        QCOMPARE(AskBus(address.toStdString(), std::chrono::milliseconds(300)), expected);
    }
};

QTEST_APPLESS_MAIN(SessionBusTest)
#include "platform_session_bus_test.moc"
