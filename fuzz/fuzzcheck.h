#pragma once

// What the fuzz targets share: the entry point libFuzzer calls, and how a
// target reports a finding.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace LumavaneFuzz {

// Aborts, so that libFuzzer keeps the input as a crash and a replay stops at it.
[[noreturn]] inline void fail(const QString &what)
{
    std::fprintf(stderr, "finding: %s\n", what.toUtf8().constData());
    std::abort();
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace LumavaneFuzz
