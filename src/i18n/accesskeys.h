#pragma once

#include <QStringList>

namespace Lumavane {

// The captions of one menu level with their access keys, in order: each
// gets "&" before its first letter (of any script) that no caption before
// it took, letter case aside; one with no such letter left gets none. A "&"
// of a caption's own is doubled, so that it shows as it is.
QStringList withAccessKeys(const QStringList &captions);

} // namespace Lumavane
