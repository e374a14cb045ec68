#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the system's PHP CLI (LUMAVANE_PHP) and keeps what it printed.
struct PhpRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    static PhpRun run(const QStringList &arguments, const QByteArray &input = {})
    {
        PhpRun result;
        QProcess php;
        php.start(QString::fromUtf8(LUMAVANE_PHP), arguments);
        if (!php.waitForStarted())
            return result;
        php.write(input);
        php.closeWriteChannel();
        php.waitForFinished(60000);
        result.exitCode = php.exitStatus() == QProcess::NormalExit ? php.exitCode() : -1;
        result.out = php.readAllStandardOutput();
        result.err = php.readAllStandardError();
        return result;
    }
};
