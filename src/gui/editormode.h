#pragma once

namespace Lumavane {

// Which editor page of the main window is open (its Window); a page opens
// only from None.
enum class EditorMode {
    None = 0,
    Settings = 1, // the settings editor
    EventScript = 2, // the event script editor
};

} // namespace Lumavane
