#pragma once
// Which event dispatcher the program's event loop runs on. Called before the application object is made (the
// dispatcher is chosen while it is constructed), by the program and by the benches that measure it.

// Selects Qt's own dispatcher in place of the GLib one. With hundreds of unit connections every event-loop turn
// walks all of their sockets, and GLib's walk costs about a fifth more CPU per command line than Qt's. Left as it
// is when QT_NO_GLIB is set already (the operator's choice), or when the GTK platform theme is requested or
// installed: its native dialogs run GLib's own loop, in which Qt's dispatcher would handle no socket or timer
// while a dialog is open. Returns whether Qt's own dispatcher was selected.
bool ChooseEventDispatcher();
