#pragma once

#include <QList>
#include <QStringList>

class QAction;

namespace Lumavane {

// Gives the items of one menu level (a menu's actions, or a menu bar's menus
// by their menu actions) their captions, in order, with access keys
// (withAccessKeys): chosen whenever the captions are set, so that every
// language has them without its file saying which.
void setMenuCaptions(const QList<QAction *> &items, const QStringList &captions);

} // namespace Lumavane
