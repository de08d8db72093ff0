#pragma once

namespace VtrlUI {

// The QML singleton "GTexts" of every engine (the main window's and the tray's). Each engine
// gets a view of its own on the one table, which follows the table's language switches: Qt
// gives a singleton object a context of the engine that makes it, and refuses that for an
// object another engine already took.
void registerTextsSingleton();

} // namespace VtrlUI
