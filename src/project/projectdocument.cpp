#include "project/projectdocument.h"

#include "common/savefile.h"
#include "i18n/languagestrings.h"
#include "i18n/placeholders.h"
#include "project/xmlencoding.h"
#include "project/xmlparser.h"
#include "project/xmltree.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <QStringEncoder>

#include <atomic>
#include <charconv>
#include <climits>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Lumavane {

using namespace Xml;

namespace {

std::optional<int> parseInteger(const xmlChar *text)
{
    if (!text || !*text)
        return std::nullopt;
    const char *begin = reinterpret_cast<const char *>(text);
    const char *end = begin + std::strlen(begin);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

quint64 nextRevision()
{
    static std::atomic<quint64> last { 0 };
    return ++last;
}

} // namespace

struct ProjectDocument::Private
{
    DocPtr doc;
    // Found or appended with the tree; only writeEvents() removes nodes, never this one.
    xmlNode *settings = nullptr;

    void replace(DocPtr newDoc)
    {
        doc = std::move(newDoc);
        settings = nullptr;
        if (!doc)
            return;
        xmlNode *root = xmlDocGetRootElement(doc.get());
        settings = firstChildElement(root, xml("settings"));
        if (!settings)
            settings
                = xmlAddChild(root, xmlNewDocNode(doc.get(), nullptr, xml("settings"), nullptr));
    }

    xmlNode *eventsElement() const
    {
        static const QByteArray name = QStringView(EventsElementName).toUtf8();
        xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        return firstChildElement(firstChildElement(root, xml("phpscripts")), xml(name));
    }

    // Every attribute of the element, in order: name and value.
    QList<std::pair<QString, QString>> attributesOf(xmlNode *element) const
    {
        QList<std::pair<QString, QString>> result;
        for (xmlAttr *attr = element ? element->properties : nullptr; attr; attr = attr->next) {
            const QString name = attr->ns && attr->ns->prefix
                ? fromXml(attr->ns->prefix) + u':' + fromXml(attr->name)
                : fromXml(attr->name);
            result.append({ name, attributeValue(doc.get(), attr) });
        }
        return result;
    }

    QList<std::pair<QString, QString>> settingsAttributes() const { return attributesOf(settings); }

    std::optional<QList<Event>> events() const;
    QString readBackDifference(QByteArrayView bytes) const;
};

std::optional<QList<ProjectDocument::Event>> ProjectDocument::Private::events() const
{
    xmlNode *element = eventsElement();
    if (!element)
        return std::nullopt;
    QList<Event> result;
    for (xmlNode *eventNode = element->children; eventNode; eventNode = eventNode->next) {
        if (eventNode->type != XML_ELEMENT_NODE)
            continue;
        Event event;
        event.id = qualifiedName(eventNode);
        event.attributes = attributesOf(eventNode);
        for (xmlNode *actionNode = eventNode->children; actionNode; actionNode = actionNode->next) {
            if (actionNode->type != XML_ELEMENT_NODE)
                continue;
            Action action;
            if (xmlAttr *id = findAttribute(actionNode, xml("id"))) {
                if (id->children && !id->children->next && id->children->type == XML_TEXT_NODE)
                    action.id = parseInteger(id->children->content);
                else
                    action.id = parseInteger(xml(attributeValue(doc.get(), id).toUtf8()));
            }
            action.args = attributeValue(doc.get(), findAttribute(actionNode, xml("args")));
            event.actions.append(std::move(action));
        }
        result.append(std::move(event));
    }
    return result;
}

// What the saved bytes would not give back of the document's settings,
// events and actions; empty when they read back the same.
QString ProjectDocument::Private::readBackDifference(QByteArrayView bytes) const
{
    ParseResult parsed = parse(bytes);
    if (!parsed.doc)
        return u"The saved file would not open again: "_s + parsed.error;
    Private reread;
    reread.replace(std::move(parsed.doc));

    const QList<std::pair<QString, QString>> settings = settingsAttributes();
    const QList<std::pair<QString, QString>> rereadSettings = reread.settingsAttributes();
    for (qsizetype i = 0; i < qMax(settings.size(), rereadSettings.size()); ++i) {
        if (settings.value(i) != rereadSettings.value(i)) {
            const QString name = (i < settings.size() ? settings : rereadSettings).at(i).first;
            return u"The setting \"%1\" would not read back as it is"_s.arg(name);
        }
    }

    const std::optional<QList<Event>> events = this->events();
    const std::optional<QList<Event>> rereadEvents = reread.events();
    if (events == rereadEvents)
        return {};
    if (events && rereadEvents && events->size() == rereadEvents->size()) {
        for (qsizetype i = 0; i < events->size(); ++i) {
            const Event &event = events->at(i);
            const Event &rereadEvent = rereadEvents->at(i);
            if (event.id != rereadEvent.id || event.actions.size() != rereadEvent.actions.size())
                break;
            for (qsizetype k = 0; k < event.actions.size(); ++k) {
                if (event.actions.at(k) != rereadEvent.actions.at(k))
                    return u"Action %1 of %2 would not read back as it is"_s.arg(k + 1).arg(
                        event.id);
            }
        }
    }
    return u"The events would not read back as they are"_s;
}

namespace {

QString refusedSave(const QString &reason)
{
    const QString text = languageString(u"msg11");
    // A translation without the placeholder must not hide the cause.
    if (!text.contains(u"{reason}"_s))
        return text.isEmpty() ? reason : text + u' ' + reason;
    return setTextIntoVarInString(text, u"reason"_s, reason);
}

} // namespace

ProjectDocument::ProjectDocument()
    : d(std::make_unique<Private>())
{
}

ProjectDocument::~ProjectDocument() = default;
ProjectDocument::ProjectDocument(ProjectDocument &&) noexcept = default;
ProjectDocument &ProjectDocument::operator=(ProjectDocument &&) noexcept = default;

QString ProjectDocument::newProjectText()
{
    static const QString text = [] {
        const QString lines[] = {
            u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"_s,
            u"<!--"_s,
            u"Плагин создан на Lumavane"_s,
            u"Автор программы - команда Lumavane"_s,
            u"Ядро - PocketMine"_s,
            u"-->"_s,
            u"<plugin>"_s,
            u"<settings"_s,
            u"name=\"Plugin\""_s,
            u"creator=\"YourName\""_s,
            u"version=\"1.0.0\""_s,
            u"site=\"example.com\""_s,
            u"api=\"5.0.0\""_s,
            u"loading=\"POSTWORLD\""_s,
            u"main=\"Plugin\\Main\""_s,
            u"/>"_s,
            u"<phpscripts>"_s,
            u"<"_s + QStringView(EventsElementName).toString() + u"/>"_s,
            u"</phpscripts>"_s,
            u"</plugin>"_s,
        };
        QString joined;
        for (const QString &line : lines) {
            if (!joined.isEmpty())
                joined += u"\r\n"_s;
            joined += line;
        }
        return joined;
    }();
    return text;
}

void ProjectDocument::resetToNewProject()
{
    // Parsed from the bytes its declaration names, like any project file.
    // A Qt without the code page leaves no document, and every save says so.
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.isValid() ? encoder.encode(newProjectText()) : QByteArray();
    d->replace(bytes.isEmpty() ? nullptr : parse(bytes).doc);
    changed();
}

void ProjectDocument::changed() { m_revision = nextRevision(); }

bool ProjectDocument::isEmpty() const { return !d->doc; }

bool ProjectDocument::openFile(const QString &path, QString *error)
{
    // Refused before reading: the parser takes no more than INT_MAX bytes.
    if (QFileInfo(path).size() > INT_MAX) {
        if (error)
            *error = fileError(path, u"The file is too large for the XML parser"_s);
        return false;
    }
    const std::optional<QByteArray> data = readFile(path, error);
    if (!data)
        return false;
    QString parseError;
    if (!openData(*data, &parseError)) {
        if (error)
            *error = fileError(path, parseError);
        return false;
    }
    return true;
}

bool ProjectDocument::openData(const QByteArray &data, QString *error)
{
    ParseResult parsed = parse(data);
    if (!parsed.doc) {
        if (error)
            *error = parsed.error;
        return false;
    }
    d->replace(std::move(parsed.doc));
    changed();
    return true;
}

QByteArray ProjectDocument::serialize() const
{
    QString reason;
    return d->doc ? Xml::serialize(d->doc.get(), &reason).value_or(QByteArray()) : QByteArray();
}

std::optional<QByteArray> ProjectDocument::bytesToSave(QString *reason) const
{
    if (!d->doc) {
        *reason = u"There is no project document"_s;
        return std::nullopt;
    }
    if (!checkStorable(d->doc->children, reason))
        return std::nullopt;
    std::optional<QByteArray> bytes = Xml::serialize(d->doc.get(), reason);
    if (!bytes)
        return std::nullopt;
    // The serializer can write a file that does not open again, or opens to
    // other values: the bytes are read back before they replace a good file.
    *reason = d->readBackDifference(*bytes);
    if (!reason->isEmpty())
        return std::nullopt;
    return bytes;
}

bool ProjectDocument::save(QIODevice *device, QString *error) const
{
    QString reason;
    const std::optional<QByteArray> bytes = bytesToSave(&reason);
    if (!bytes || device->write(*bytes) != bytes->size()) {
        if (error)
            *error = bytes ? device->errorString() : refusedSave(reason);
        return false;
    }
    return true;
}

bool ProjectDocument::saveFile(const QString &path, QString *error) const
{
    QString reason;
    const std::optional<QByteArray> bytes = bytesToSave(&reason);
    if (!bytes) {
        if (error)
            *error = fileError(path, refusedSave(reason));
        return false;
    }
    bool inPlace = false;
    if (saveToFile(path, *bytes, error, &inPlace))
        return true;
    const QString saveAsHint = languageString(u"msg17");
    if (error && inPlace && !saveAsHint.isEmpty())
        *error += u'\n' + saveAsHint;
    return false;
}

QString ProjectDocument::setting(const QString &name) const
{
    if (!d->settings)
        return {};
    return attributeValue(d->doc.get(), findAttribute(d->settings, xml(name.toUtf8())));
}

void ProjectDocument::setSetting(const QString &name, const QString &value)
{
    if (!d->settings)
        return;
    const QByteArray attribute = name.toUtf8();
    if (findAttribute(d->settings, xml(attribute)) && setting(name) == value)
        return;
    // xmlSetProp keeps an existing attribute where it stands and takes the
    // value as plain text.
    xmlSetProp(d->settings, xml(attribute), xml(value.toUtf8()));
    changed();
}

std::optional<QList<ProjectDocument::Event>> ProjectDocument::events() const { return d->events(); }

bool ProjectDocument::writeEvents(const QList<Event> &events)
{
    // The editor's OK writes the events it read when nothing was edited.
    const std::optional<QList<Event>> before = this->events();
    const bool written = replaceEvents(events);
    if (this->events() != before)
        changed();
    return written;
}

bool ProjectDocument::replaceEvents(const QList<Event> &events)
{
    xmlNode *eventsElement = d->eventsElement();
    if (!eventsElement)
        return false;
    const auto written = [](const Event &event) {
        return !event.actions.isEmpty() || !event.attributes.isEmpty();
    };
    QList<QByteArray> names;
    names.reserve(events.size());
    for (const Event &event : events) {
        names.append(event.id.toUtf8());
        if (!written(event))
            continue;
        // An invalid or repeated name would make a file that does not open again.
        if (xmlValidateName(xml(names.last()), 0) != 0)
            return false;
        QSet<QString> attributeNames;
        for (const auto &[name, value] : event.attributes) {
            if (attributeNames.contains(name) || xmlValidateName(xml(name.toUtf8()), 0) != 0)
                return false;
            attributeNames.insert(name);
        }
    }

    xmlNode *child = eventsElement->children;
    while (child) {
        xmlNode *next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
    xmlDoc *doc = d->doc.get();
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &event = events.at(i);
        if (!written(event))
            continue;
        xmlNode *eventNode
            = xmlAddChild(eventsElement, xmlNewDocNode(doc, nullptr, xml(names.at(i)), nullptr));
        if (!eventNode)
            return false;
        for (const auto &[name, value] : event.attributes) {
            if (!xmlNewProp(eventNode, xml(name.toUtf8()), xml(value.toUtf8())))
                return false;
        }
        for (const Action &action : event.actions) {
            xmlNode *actionNode
                = xmlAddChild(eventNode, xmlNewDocNode(doc, nullptr, xml("actn"), nullptr));
            if (!actionNode)
                return false;
            if (action.id)
                xmlNewProp(actionNode, xml("id"), xml(QByteArray::number(*action.id)));
            xmlNewProp(actionNode, xml("args"), xml(action.args.toUtf8()));
        }
    }
    return true;
}

} // namespace Lumavane
