// A window's paint writes every page of its backing store, and the first
// write to a page is dear on some machines (on a virtual machine a page
// fault took 10 us: 20 ms for the store of a 1920 x 1080 window, the most
// of the editor's first paint). The store is made at the size the window
// is exposed at and its pages written by several threads at once, before
// the window paints into it.
#pragma once

class QWidget;

// For the top-level window of widget, at each exposure at a size its store
// does not have yet (its first showing, and after it changed size).
void LdPrepareBackingStore(QWidget& widget);
