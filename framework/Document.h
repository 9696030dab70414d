// The data of one open file (or untitled new one) and the views that show
// it. Documents are made by their template, opened, saved and closed through
// the virtual operations below, and route commands to their template.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "framework/CmdTarget.h"
#include "platform/FileVersion.h"

namespace fw {

class Archive;
class DocTemplate;
class FrameWnd;
class View;

class Document : public CmdTarget {
    FW_DECLARE_DYNAMIC(Document)

public:
    Document();
    ~Document() override;

    const std::string& GetTitle() const { return title_; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return pathName_; }
    // Sets the file of the document (made absolute), its title (the file's
    // name) and, when asked, enters it in the recent-file list.
    virtual void SetPathName(const std::string& path, bool addToRecentFiles = true);
    DocTemplate* GetDocTemplate() const { return template_; }

    virtual bool IsModified() { return modified_; }
    virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    // Whether the file of an unmodified document still holds what the
    // document shows: another program may have written into it since. The
    // base cannot tell.
    virtual bool FileHoldsDocument() { return true; }

    // Views, in the order they were added.
    const std::vector<View*>& GetViews() const { return views_; }
    View* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
    void AddView(View* view);
    void RemoveView(View* view);
    // Calls OnUpdate of every view but sender. hintObject is whatever the
    // document and its views agree on (for example a changed rectangle).
    void UpdateAllViews(View* sender, int64_t hint = 0, const void* hintObject = nullptr);

    // Framework operations.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; reports failures and returns false.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the file through Serialize under a temporary name and puts it in
    // place only when complete; reports failures and returns false.
    virtual bool OnSaveDocument(const std::string& path);
    // Closes every frame showing the document, empties it and deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks "Save changes to ...?" for a modified document; false on Cancel
    // or a failed save.
    virtual bool SaveModified();
    // The name the document goes by in that question: its file, else its
    // title, else "Untitled".
    virtual std::string GetPromptName() const;
    virtual bool CanCloseFrame(FrameWnd* frame);
    virtual void PreCloseFrame(FrameWnd*) {}
    // Saves under path, or asks for a name when path is empty; with replace
    // the document takes the new name.
    virtual bool DoSave(const std::string& path, bool replace = true);
    virtual bool DoFileSave();
    // Shows why a load or save failed.
    virtual void ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool saving);
    // Called when a view was added or removed; closes the document when the
    // last view went and it deletes itself.
    virtual void OnChangedViewList();
    // Title changes and modified state reach the frames through this.
    void UpdateFrameCounts();

    bool OnCmdMsg(uint32_t id, CmdCode code, CmdUI* ui) override;
    const MessageMap* GetMessageMap() const override;

    // Commands of every document.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    bool autoDelete = true;

protected:
    // The document's file as it was when the document read it (once the
    // open has settled it: a load that puts back what a save cut short
    // notes the file as it left it).
    void NoteFileRead(const std::optional<platform::FileVersion>& version) { fileVersion_ = version; }
    const std::optional<platform::FileVersion>& FileVersionRead() const { return fileVersion_; }
    // Asked by a save just before it writes path: where path reaches the
    // document's own file and another window or program may have changed
    // its content since the document read or wrote it (not only its mode,
    // links, attributes or times), the user is asked whether to replace it.
    // False when the answer is No: nothing may be written.
    bool MayWriteOverChanges(const std::string& path);

private:
    friend class DocTemplate;
    std::string title_;
    std::string pathName_;
    DocTemplate* template_ = nullptr;
    std::vector<View*> views_;
    bool modified_ = false;
    bool closing_ = false;
    // The file as last read or written here; none for a document without one.
    std::optional<platform::FileVersion> fileVersion_;
};

}  // namespace fw
