// Times setTextIntoVarInString on a message with many placeholders, as a
// downloaded Language.ini may hold in msg3.
//
//   bench_placeholders [PLACEHOLDERS] [ROUNDS]    (defaults: 40000, 5)
//
// Two values: a field label, and one that is the placeholder itself (each
// copy must be left as it is). Each result is checked against the text with
// every placeholder replaced once; the median of the rounds is printed.

#include "benchsupport.h"
#include "i18n/placeholders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <vector>

using namespace Qt::StringLiterals;
using namespace BenchSupport;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int placeholders = args.size() > 1 ? args.at(1).toInt() : 40000;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 5;
    if (placeholders <= 0 || rounds <= 0)
        fail(u"usage: bench_placeholders [PLACEHOLDERS] [ROUNDS]"_s);

    const QString message = u"{name}"_s.repeated(placeholders);
    QTextStream out(stdout);
    out << "message: " << placeholders << " placeholders, " << message.toUtf8().size()
        << " bytes in UTF-8, " << rounds << " rounds (median)\n";
    for (const QString &value : { u"Имя Плагина"_s, u"{name}"_s }) {
        QString expected = message;
        expected.replace(u"{name}"_s, value);
        std::vector<double> times;
        QElapsedTimer timer;
        for (int round = 0; round < rounds; ++round) {
            timer.start();
            const QString result = Lumavane::setTextIntoVarInString(message, u"name"_s, value);
            times.push_back(timer.nsecsElapsed() / 1e6);
            if (result != expected)
                fail(u"wrong result for the value \"%1\""_s.arg(value));
        }
        out << "value \"" << value << "\": " << Qt::fixed << qSetRealNumberPrecision(2)
            << median(times) << " ms\n";
    }
    return 0;
}
