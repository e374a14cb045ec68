#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QIODevice;

namespace Lumavane {

// The name of the events element: Latin letters mixed with the Cyrillic
// р, а, п, е. A name typed with Latin letters only does not match.
inline constexpr char16_t EventsElementName[] = u"\u0440h\u0440_m\u0430i\u043f_fil\u0435";

// The plugin project: an XML tree (libxml2 underneath, never visible here).
// Project files are outside input: no DTD is loaded, no external entity is
// resolved, nothing touches the network.
class ProjectDocument
{
public:
    struct Action
    {
        std::optional<int> id; // the "id" attribute as an integer, when it is one
        QString args;

        friend bool operator==(const Action &, const Action &) = default;
    };
    struct Event
    {
        QString id; // the element name: "ev_1", "ev_2", "ev_3"
        QList<Action> actions;
        // The event element's attributes, names and values in file order:
        // the settings of an event that the project may hold several times
        // (a command, a timer). Other events have none.
        QList<std::pair<QString, QString>> attributes = {};

        friend bool operator==(const Event &, const Event &) = default;
    };

    ProjectDocument();
    ~ProjectDocument();
    ProjectDocument(ProjectDocument &&) noexcept;
    ProjectDocument &operator=(ProjectDocument &&) noexcept;
    ProjectDocument(const ProjectDocument &) = delete;
    ProjectDocument &operator=(const ProjectDocument &) = delete;

    // The new-project text, lines joined by CR LF.
    static QString newProjectText();

    // Discards the tree and takes the new-project text, which cannot fail;
    // it is parsed when first read, on the thread that reads it, so a
    // document is not to be read from two threads at once.
    void resetToNewProject();
    bool isEmpty() const; // no tree: neither made new nor opened
    // Changes whenever the content does (made new, opened, a changed setting,
    // other events), never otherwise; no two contents share one, across all
    // documents of the run.
    quint64 revision() const { return m_revision; }

    // Parses the file at once into this document. On failure returns false,
    // sets *error (the parser's reason, the line and at most 40 characters of
    // the source there) and leaves this document as it was.
    bool openFile(const QString &path, QString *error = nullptr);
    // Parses bytes as a project file (same rules as openFile). Entity
    // references in attribute values are replaced by their text. A document
    // element without a settings element gets an empty one appended, so the
    // readers below only read.
    bool openData(const QByteArray &data, QString *error = nullptr);

    // The bytes a save writes, without its check (empty when the tree cannot
    // be serialized): the declared encoding under its standard name, in the
    // declaration too; characters it lacks as character references;
    // childless elements in the short form.
    QByteArray serialize() const;
    // Every save is checked first: the bytes are parsed again and must give
    // back the settings, events and actions. A tree whose file would not open
    // again, or not to the same values (a character that XML cannot store, a
    // namespace URI the serializer does not escape, ...), is refused with
    // msg11 naming the cause, and nothing is written.
    bool save(QIODevice *device, QString *error = nullptr) const;
    // Atomic: a failed save leaves the old file whole. Where the folder takes
    // no new file and the write in place failed, *error ends with msg17.
    bool saveFile(const QString &path, QString *error = nullptr) const;

    // The attribute of the settings element; empty when it is missing.
    QString setting(const QString &name) const;
    void setSetting(const QString &name, const QString &value);

    // The event elements in document order, each with its attributes and
    // every child element as an action; nullopt when phpscripts or the
    // events element is missing.
    std::optional<QList<Event>> events() const;
    // Replaces the children of the events element by the events given, in
    // order; events without actions and attributes are skipped, an action
    // without id gets no id attribute. False when phpscripts or the events
    // element is missing, or an event id or attribute name is no XML name or
    // an attribute name comes twice (nothing changes then).
    bool writeEvents(const QList<Event> &events);

private:
    bool replaceEvents(const QList<Event> &events);
    void changed();

    // The checked bytes of the document, or nullopt with *reason set.
    std::optional<QByteArray> bytesToSave(QString *reason) const;

    struct Private;
    std::unique_ptr<Private> d;
    quint64 m_revision = 0;
};

} // namespace Lumavane
