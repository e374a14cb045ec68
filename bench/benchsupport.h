#pragma once

#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace BenchSupport {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] inline void fail(const QString &what)
{
    QTextStream(stderr) << what << Qt::endl;
    std::exit(1);
}

} // namespace BenchSupport
