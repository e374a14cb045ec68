#include "app/requiredfiles.h"

namespace Lumavane {

const std::array<RequiredFile, 24> WindowsRequiredFiles = { {
    { u"", u"design.dll" },
    { u"bin/", u"cygwin1.dll" },
    { u"bin/", u"cygwin-console-helper.exe" },
    { u"bin/", u"mintty.exe" },
    { u"bin/php/", u"libeay32.dll" },
    { u"bin/php/", u"libssh2.dll" },
    { u"bin/php/", u"php.exe" },
    { u"bin/php/", u"php.ini" },
    { u"bin/php/", u"php_com_dotnet.dll" },
    { u"bin/php/", u"php_curl.dll" },
    { u"bin/php/", u"php_gmp.dll" },
    { u"bin/php/", u"php_mbstring.dll" },
    { u"bin/php/", u"php_mysqli.dll" },
    { u"bin/php/", u"php_opcache.dll" },
    { u"bin/php/", u"php_pthreads.dll" },
    { u"bin/php/", u"php_sockets.dll" },
    { u"bin/php/", u"php_sqlite3.dll" },
    { u"bin/php/", u"php_weakref.dll" },
    { u"bin/php/", u"php_xdebug.dll" },
    { u"bin/php/", u"php_yaml.dll" },
    { u"bin/php/", u"php5ts.dll" },
    { u"bin/php/", u"pthreadVC2.dll" },
    { u"bin/php/", u"ssleay32.dll" },
    { u"bin/php/", u"yaml.dll" },
} };

const std::array<RequiredFile, 3> LinuxRequiredFiles = { {
    { u"", u"design.dll" },
    { u"bin/php/", u"php" },
    { u"bin/php/", u"php.ini" },
} };

std::span<const RequiredFile> requiredFiles()
{
#ifdef Q_OS_WIN
    return WindowsRequiredFiles;
#else
    return LinuxRequiredFiles;
#endif
}

QStringList requiredFilePaths(const QString &programDirectory)
{
    QStringList paths;
    for (const RequiredFile &file : requiredFiles())
        paths.append(programDirectory + file.subdirectory.toString() + file.name.toString());
    return paths;
}

} // namespace Lumavane
