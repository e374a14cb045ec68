#pragma once

// PHP's built-in web server on 127.0.0.1, serving tests/data/router.php, as
// a separate process for the HTTP tests.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace LumavaneTest {

class PhpServer
{
public:
    PhpServer() = default;
    PhpServer(const PhpServer &) = delete;
    PhpServer &operator=(const PhpServer &) = delete;
    ~PhpServer() { stop(); }

    // Starts the server on a port the system picks and waits until it
    // accepts connections.
    bool start(QString *error)
    {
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
            { QStringLiteral("-S"), QStringLiteral("127.0.0.1:0"),
                QDir(dataDir).filePath(QStringLiteral("router.php")) });
        if (!m_process.waitForStarted(30000)) {
            *error = m_process.errorString();
            return false;
        }
        // It names the port once it listens: "... (http://127.0.0.1:41805) started".
        static const QRegularExpression started(
            QStringLiteral(R"(\(http://127\.0\.0\.1:(\d+)\) started)"));
        QByteArray output;
        const QDeadlineTimer deadline(60000);
        while (m_port == 0 && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(500);
            output += m_process.read(m_process.bytesAvailable());
            const QRegularExpressionMatch match = started.match(QString::fromLocal8Bit(output));
            if (match.hasMatch())
                m_port = match.captured(1).toUShort();
        }
        if (m_port != 0)
            return true;
        output += m_process.readAll();
        *error = QStringLiteral("the PHP server did not start: %1")
                     .arg(QString::fromLocal8Bit(output));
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
