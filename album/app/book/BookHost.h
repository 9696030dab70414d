// What the book's panes share with the window that shows them: the album it
// shows, the pane that holds the mouse, the record being dragged. The
// album's view is the host; the panes know it only through this.
#pragma once

class CAlbumPane;
class COvalbumDoc;
class COvalbumRec;

class BookHost {
public:
    // The album shown, or null.
    virtual COvalbumDoc* GetDocument() const = 0;

    // The pane that takes the mouse's moves while a button is held.
    CAlbumPane* CapturePane() const { return capturePane_; }
    void SetCapturePane(CAlbumPane* pane) { capturePane_ = pane; }
    // The record dragged inside the window, or null.
    const COvalbumRec* DraggedRecord() const { return dragged_; }

protected:
    ~BookHost() = default;

    CAlbumPane* capturePane_ = nullptr;
    COvalbumRec* dragged_ = nullptr;
};
