#pragma once

#include "project/projectdocument.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace BenchSupport {

// A project file whose enable event holds that many message actions, as the
// program writes it.
inline QByteArray eventProject(int actions)
{
    using namespace Qt::StringLiterals;
    const QString events = QStringView(Lumavane::EventsElementName).toString();
    QString elements = u"<ev_1>"_s;
    for (int i = 0; i < actions; ++i)
        elements += u"<actn id=\"1\" args=\"&#8291;:[Сообщение %1]&#8291;\"/>"_s.arg(i);
    elements += u"</ev_1>"_s;
    QString text = Lumavane::ProjectDocument::newProjectText();
    text.replace(u"<%1/>"_s.arg(events), u"<%1>%2</%1>"_s.arg(events, elements));
    return QStringEncoder("windows-1251").encode(text);
}

} // namespace BenchSupport
