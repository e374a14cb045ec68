#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <optional>

namespace Lumavane::Xml {

// Serializes in the declared encoding, under its standard name (also in the
// declaration); characters it lacks become character references; childless
// elements in the short form. On failure nullopt, with *error saying why.
std::optional<QByteArray> serialize(xmlDoc *doc, QString *error);

} // namespace Lumavane::Xml
