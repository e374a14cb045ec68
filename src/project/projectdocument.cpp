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

// The "id" attribute of an action as an integer, when it is one.
std::optional<int> actionIdOf(xmlDoc *doc, const xmlAttr *id)
{
    if (!id)
        return std::nullopt;
    if (id->children && !id->children->next && id->children->type == XML_TEXT_NODE)
        return parseInteger(id->children->content);
    return parseInteger(xml(attributeValue(doc, id).toUtf8()));
}

// The name of the events element, as libxml2 holds it.
const xmlChar *eventsName()
{
    static const QByteArray name = QStringView(EventsElementName).toUtf8();
    return xml(name);
}

using Attributes = QList<std::pair<QString, QString>>;

// Every attribute of the element, in order: name and value.
Attributes attributesOf(const xmlNode *element)
{
    Attributes result;
    for (xmlAttr *attr = element ? element->properties : nullptr; attr; attr = attr->next) {
        const QString name = attr->ns && attr->ns->prefix
            ? fromXml(attr->ns->prefix) + u':' + fromXml(attr->name)
            : fromXml(attr->name);
        result.append({ name, attributeValue(element->doc, attr) });
    }
    return result;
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

    // A new project's tree is parsed when first asked for: a start that
    // shows the window before anything reads the project need not wait for
    // the XML parser and the code page.
    bool newProjectPending = false;
    void settle();

    void replace(DocPtr newDoc)
    {
        newProjectPending = false;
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
        xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        return firstChildElement(firstChildElement(root, xml("phpscripts")), eventsName());
    }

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
            action.id = actionIdOf(doc.get(), findAttribute(actionNode, xml("id")));
            action.args = attributeValue(doc.get(), findAttribute(actionNode, xml("args")));
            event.actions.append(std::move(action));
        }
        result.append(std::move(event));
    }
    return result;
}

namespace {

// The name of the first setting that differs between the two lists.
std::optional<QString> firstDifferentSetting(const Attributes &ours, const Attributes &theirs)
{
    for (qsizetype i = 0; i < qMax(ours.size(), theirs.size()); ++i) {
        if (ours.value(i) != theirs.value(i))
            return (i < ours.size() ? ours : theirs).at(i).first;
    }
    return std::nullopt;
}

// The node itself when it is an element, else its next sibling that is one.
const xmlNode *elementFrom(const xmlNode *node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

// Whether two attributes read as the same text; a missing one reads as empty.
bool sameValue(const xmlAttr *a, const xmlAttr *b)
{
    const auto plainText = [](const xmlAttr *attr) -> std::optional<QByteArrayView> {
        if (!attr || !attr->children)
            return QByteArrayView();
        const xmlNode *only = attr->children;
        if (only->next || only->type != XML_TEXT_NODE)
            return std::nullopt;
        return QByteArrayView(reinterpret_cast<const char *>(only->content));
    };
    const std::optional<QByteArrayView> plainA = plainText(a);
    const std::optional<QByteArrayView> plainB = plainText(b);
    if (plainA && plainB && *plainA == *plainB)
        return true;
    return attributeValue(a ? a->doc : nullptr, a) == attributeValue(b ? b->doc : nullptr, b);
}

bool sameAction(const xmlNode *a, const xmlNode *b)
{
    return actionIdOf(a->doc, findAttribute(a, xml("id")))
        == actionIdOf(b->doc, findAttribute(b, xml("id")))
        && sameValue(findAttribute(a, xml("args")), findAttribute(b, xml("args")));
}

// Compares the settings, events and actions of the saved bytes, element by
// element while they are parsed again, with those of the document, the way
// the readers find them, without a second tree.
class ReadBack final : public ElementReader
{
public:
    ReadBack(const xmlNode *settings, const xmlNode *events)
        : m_settings(attributesOf(settings))
        , m_events(events)
        , m_settingDifference(firstDifferentSetting(m_settings, {}))
    {
    }

    void start(const xmlNode *element) override
    {
        const xmlNode *parent = element->parent;
        if (!m_root) {
            m_root = element;
        } else if (parent == m_root) {
            if (!m_settingsFound && isElement(element, xml("settings"))) {
                m_settingsFound = true;
                m_settingDifference = firstDifferentSetting(m_settings, attributesOf(element));
            } else if (!m_phpscriptsFound && isElement(element, xml("phpscripts"))) {
                m_phpscriptsFound = true;
                m_phpscripts = element;
            }
        } else if (parent == m_phpscripts) {
            if (!m_eventsFound && isElement(element, eventsName())) {
                m_eventsFound = true;
                m_readEvents = element;
            }
        } else if (parent == m_readEvents) {
            startEvent(element);
        } else if (parent == m_readEvent) {
            readAction(element);
        }
    }

    // Ended elements are freed: nothing may point at them any longer.
    void end(const xmlNode *element) override
    {
        if (element == m_readEvent)
            endEvent();
        else if (element == m_readEvents)
            m_readEvents = nullptr;
        else if (element == m_phpscripts)
            m_phpscripts = nullptr;
    }

    // What the bytes would not give back; empty when they read back the same.
    QString difference() const
    {
        if (m_settingDifference)
            return u"The setting \"%1\" would not read back as it is"_s.arg(*m_settingDifference);
        if (!m_events && !m_eventsFound)
            return {};
        qsizetype count = 0;
        for (const xmlNode *event = elementFrom(m_events ? m_events->children : nullptr); event;
             event = elementFrom(event->next))
            ++count;
        if (m_events && m_eventsFound && count == m_eventCount) {
            if (m_allSame)
                return {};
            if (m_actionDifference)
                return *m_actionDifference;
        }
        return u"The events would not read back as they are"_s;
    }

private:
    void startEvent(const xmlNode *event)
    {
        m_readEvent = event;
        m_event = m_eventCount++ == 0 ? elementFrom(m_events ? m_events->children : nullptr)
                                      : elementFrom(m_event ? m_event->next : nullptr);
        m_sameId = m_event && qualifiedName(m_event) == qualifiedName(event);
        // A command's or a timer's settings; they name no action.
        if (m_event && attributesOf(m_event) != attributesOf(event))
            m_allSame = false;
        m_action = elementFrom(m_event ? m_event->children : nullptr);
        m_actionsRead = 0;
        m_actionsMatched = 0;
        m_differentAction.reset();
    }

    void readAction(const xmlNode *action)
    {
        ++m_actionsRead;
        if (!m_action)
            return;
        if (!m_differentAction && !sameAction(m_action, action))
            m_differentAction = m_actionsRead;
        ++m_actionsMatched;
        m_action = elementFrom(m_action->next);
    }

    // As the readers compare event lists: the first action that differs is
    // named when every event up to its own has its id and number of actions.
    void endEvent()
    {
        m_readEvent = nullptr;
        if (!m_sameId || m_action || m_actionsMatched != m_actionsRead) {
            m_allSame = false;
            m_sameShape = false;
        } else if (m_differentAction) {
            m_allSame = false;
            if (m_sameShape && !m_actionDifference)
                m_actionDifference
                    = u"Action %1 of %2 would not read back as it is"_s.arg(*m_differentAction)
                          .arg(qualifiedName(m_event));
        }
    }

    // The document's side.
    const Attributes m_settings;
    const xmlNode *m_events; // the events element, or null
    const xmlNode *m_event = nullptr; // the event at the place of the one read
    const xmlNode *m_action = nullptr; // the action at the place of the next one read

    // The side read back. The pointers are the open elements, null once ended.
    const xmlNode *m_root = nullptr;
    const xmlNode *m_phpscripts = nullptr;
    const xmlNode *m_readEvents = nullptr;
    const xmlNode *m_readEvent = nullptr;
    bool m_settingsFound = false;
    bool m_phpscriptsFound = false;
    bool m_eventsFound = false;
    qsizetype m_eventCount = 0;
    bool m_sameId = false; // of the current event
    qsizetype m_actionsRead = 0; // of the current event
    qsizetype m_actionsMatched = 0; // of those, how many the document's event has
    std::optional<qsizetype> m_differentAction; // the first of the current event, from 1

    std::optional<QString> m_settingDifference;
    bool m_allSame = true;
    bool m_sameShape = true; // every event so far has its id and number of actions
    std::optional<QString> m_actionDifference;
};

} // namespace

// What the saved bytes would not give back of the document's settings,
// events and actions; empty when they read back the same.
QString ProjectDocument::Private::readBackDifference(QByteArrayView bytes) const
{
    ReadBack readBack(settings, eventsElement());
    const QString error = parseElements(bytes, readBack);
    if (!error.isEmpty())
        return u"The saved file would not open again: "_s + error;
    return readBack.difference();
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

void ProjectDocument::Private::settle()
{
    if (!newProjectPending)
        return;
    // Parsed from the bytes its declaration names, like any project file.
    // A Qt without the code page leaves no document, and every save says so.
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.isValid() ? encoder.encode(newProjectText()) : QByteArray();
    replace(bytes.isEmpty() ? nullptr : parse(bytes).doc);
}

void ProjectDocument::resetToNewProject()
{
    d->replace(nullptr);
    d->newProjectPending = true;
    changed();
}

void ProjectDocument::changed() { m_revision = nextRevision(); }

bool ProjectDocument::isEmpty() const
{
    d->settle();
    return !d->doc;
}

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
    d->settle();
    return d->doc ? Xml::serialize(d->doc.get(), &reason).value_or(QByteArray()) : QByteArray();
}

std::optional<QByteArray> ProjectDocument::bytesToSave(QString *reason) const
{
    d->settle();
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
    d->settle();
    if (!d->settings)
        return {};
    return attributeValue(d->doc.get(), findAttribute(d->settings, xml(name.toUtf8())));
}

void ProjectDocument::setSetting(const QString &name, const QString &value)
{
    d->settle();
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

std::optional<QList<ProjectDocument::Event>> ProjectDocument::events() const
{
    d->settle();
    return d->events();
}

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
