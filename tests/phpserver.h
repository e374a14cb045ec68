#pragma once

// PHP's built-in web server on 127.0.0.1, serving tests/data/router.php, as
// a separate process for the HTTP tests.

#include <QDeadlineTimer>
#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace LumavaneTest {

// A port on 127.0.0.1 that nothing listens on at the moment of the call.
inline quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class PhpServer
{
public:
    PhpServer() = default;
    PhpServer(const PhpServer &) = delete;
    PhpServer &operator=(const PhpServer &) = delete;
    ~PhpServer() { stop(); }

    // Starts the server and waits until it accepts connections.
    bool start(QString *error)
    {
        m_port = freePort();
        if (m_port == 0) {
            *error = QStringLiteral("no free port");
            return false;
        }
        const QString dataDir = QStringLiteral(LUMAVANE_TEST_DATA);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Several workers, so that a request left sleeping does not hold up the next.
        env.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QStringLiteral("4"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(dataDir);
        // Its request log stays in the pipe; it is shown only when the start fails.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Its own process group, so that stopping it also ends the workers.
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(QStringLiteral(LUMAVANE_PHP),
            { QStringLiteral("-S"), address(),
                QDir(dataDir).filePath(QStringLiteral("router.php")) });
        if (!m_process.waitForStarted(10000)) {
            *error = m_process.errorString();
            return false;
        }
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(500))
                return true;
            if (m_process.state() != QProcess::Running)
                break;
            QThread::msleep(50);
        }
        *error = QStringLiteral("the PHP server did not start on %1: %2")
                     .arg(address(), QString::fromLocal8Bit(m_process.readAll()));
        stop();
        return false;
    }

    void stop()
    {
        const auto group = static_cast<pid_t>(m_process.processId());
        if (m_process.state() == QProcess::NotRunning || group <= 1)
            return;
        ::kill(-group, SIGTERM);
        if (!m_process.waitForFinished(5000)) {
            ::kill(-group, SIGKILL);
            m_process.waitForFinished(5000);
        }
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://") + address() + path);
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace LumavaneTest
