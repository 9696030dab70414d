/*
 * Implements a document's life cycle. Views attach through AddView, which sets each view's back
 * pointer, and leave through RemoveView; each change passes through OnChangedViewList, which
 * closes an auto-deleting document once its last view goes. Opening reads the file through
 * Serialize and notes the file's version. Saving goes through DoSave, which asks for a name when
 * none is given, then through OnSaveDocument, which first asks MayWriteOverChanges whether another
 * program changed the file since then. OnCloseDocument destroys the frames, detaches the remaining
 * views, empties the document and deletes it when autoDelete is set; the closing_ flag keeps these
 * steps from running twice.
 */
#include "framework/Document.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "framework/App.h"
#include "framework/Archive.h"
#include "framework/CommandIds.h"
#include "framework/DiskFile.h"
#include "framework/DocTemplate.h"
#include "framework/Exception.h"
#include "framework/FrameWnd.h"
#include "framework/LocalPath.h"
#include "framework/MessageBox.h"
#include "framework/View.h"
#include "platform/FileIdentity.h"

namespace fw {

FW_IMPLEMENT_RUNTIMECLASS_NAMED(Document, "CDocument", CmdTarget, RuntimeClass::kNoSchema, nullptr)

Document::Document() = default;

// Views keep a pointer back to their document; clearing it leaves none pointing at a destroyed
// document, and the template drops the document from its list.
Document::~Document()
{
    for (View* view : views_)
        view->document_ = nullptr;
    if (template_)
        template_->RemoveDocument(this);
}

void Document::SetTitle(const std::string& title)
{
    title_ = title;
    UpdateFrameCounts();
}

void Document::SetPathName(const std::string& path, bool addToRecentFiles)
{
    pathName_ = AbsolutePath(path);
    // The title is the absolute path's last component, so "/home/u/a.txt" titles the document
    // "a.txt".
    SetTitle(std::filesystem::path(pathName_).filename());
    if (addToRecentFiles)
        if (App* app = App::Get())
            app->AddToRecentFileList(pathName_);
}

void Document::AddView(View* view)
{
    // Adding a view already in the list does nothing, so OnChangedViewList runs only on a real
    // change.
    if (std::find(views_.begin(), views_.end(), view) != views_.end())
        return;
    views_.push_back(view);
    view->document_ = this;
    OnChangedViewList();
}

void Document::RemoveView(View* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return;
    views_.erase(it);
    view->document_ = nullptr;
    OnChangedViewList();
}

void Document::UpdateAllViews(View* sender, int64_t hint, const void* hintObject)
{
    const std::vector<View*> views = views_;  // a view may close during its update
    // The copy is walked, but each view is checked against the live list again, so a view removed
    // by an earlier view's update gets no call.
    for (View* view : views)
        if (view != sender && std::find(views_.begin(), views_.end(), view) != views_.end())
            view->OnUpdate(sender, hint, hintObject);
}

void Document::OnChangedViewList()
{
    // While OnCloseDocument runs, closing_ stops its own RemoveView calls from starting a second
    // close; a document with no template or with autoDelete off stays open with no views.
    if (views_.empty() && autoDelete && !closing_ && template_) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void Document::UpdateFrameCounts()
{
    // A view without a parent frame is skipped; a frame holding several views of this document is
    // told once per view.
    for (View* view : views_)
        if (FrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(true);
}

bool Document::OnNewDocument()
{
    DeleteContents();
    pathName_.clear();
    fileVersion_.reset();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path)
{
    try {
        // The file is opened and its stamp taken before DeleteContents, so a file that cannot be
        // opened throws before the current contents are touched.
        DiskFile file(path, DiskFile::kRead);
        const std::optional<platform::FileStamp> read = platform::StampOfOpen(file.GetHandle());
        DeleteContents();
        SetModifiedFlag(true);  // dirty while loading
        Archive ar(file, Archive::load);
        Serialize(ar);
        ar.Close();
        SetModifiedFlag(false);
        // Without a stamp of the open file no version is noted, and MayWriteOverChanges will not
        // ask before a later save.
        NoteFileRead(read ? std::optional(platform::VersionAt(path, *read)) : std::nullopt);
        return true;
    } catch (...) {
        // A failed load may leave partial contents; emptying them keeps the document from showing
        // half a file.
        DeleteContents();
        ReportSaveLoadException(path, std::current_exception(), false);
        return false;
    }
}

bool Document::OnSaveDocument(const std::string& path)
{
    // Checked before the file is opened, so a No answer writes nothing at all.
    if (!MayWriteOverChanges(path))
        return false;
    try {
        DiskFile file(path, DiskFile::kSafeSave);
        Archive ar(file, Archive::store);
        Serialize(ar);
        ar.Close();
        // Commit is reached only after Serialize and Close succeeded; an exception before it skips
        // Commit and leaves the modified flag set.
        file.Commit();
        SetModifiedFlag(false);
        return true;
    } catch (...) {
        ReportSaveLoadException(path, std::current_exception(), true);
        return false;
    }
}

void Document::ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool saving)
{
    const std::string fallback = saving ? "Failed to save document." : "Failed to open document.";
    try {
        // Rethrowing sorts the error by type. UserException derives from Exception, so it must be
        // caught first to show nothing. Framework and standard errors show their own text, or the
        // fallback when it is empty. Anything else shows the fallback with the path on a second
        // line.
        std::rethrow_exception(error);
    } catch (const UserException&) {
        // already told
    } catch (const Exception& e) {
        const std::string text = e.GetErrorMessage();
        MessageBox(text.empty() ? fallback : text, MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::exception& e) {
        MessageBox(std::string(e.what()).empty() ? fallback : e.what(), MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        MessageBox(fallback + (path.empty() ? std::string() : "\n" + path), MB_OK | MB_ICONEXCLAMATION);
    }
}

void Document::OnCloseDocument()
{
    if (closing_)
        return;
    // Set before any frame is destroyed, so the RemoveView calls that follow cannot re-enter the
    // close through OnChangedViewList.
    closing_ = true;
    // Frames close first; their views leave the document as they go.
    std::vector<FrameWnd*> frames;
    // Frames are gathered first, each only once, because destroying a frame removes its views from
    // views_ while it would be walked.
    for (View* view : views_)
        if (FrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    for (FrameWnd* frame : frames) {
        PreCloseFrame(frame);
        frame->DestroyWindow();
    }
    // Views whose frames did not remove them are detached here, walked from a copy because
    // RemoveView erases from views_.
    const std::vector<View*> remaining = views_;
    for (View* view : remaining)
        RemoveView(view);
    DeleteContents();
    // After delete this, no member may be touched; a document kept alive clears closing_ so that
    // it can close again later.
    if (autoDelete)
        delete this;
    else
        closing_ = false;
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    // Yes saves and returns the save's result. No falls to default, discarding the changes and
    // letting the close go on.
    switch (MessageBox("Save changes to " + GetPromptName() + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return false;
    case IDYES: return DoFileSave();
    default: return true;
    }
}

std::string Document::GetPromptName() const
{
    const std::string& name = pathName_.empty() ? title_ : pathName_;
    return name.empty() ? "Untitled" : name;
}

bool Document::CanCloseFrame(FrameWnd* frame)
{
    // Only the last frame on the document asks about saving.
    for (View* view : views_)
        if (view->GetParentFrame() != frame)
            return true;
    return SaveModified();
}

bool Document::DoSave(const std::string& path, bool replace)
{
    std::string name = path;
    if (name.empty()) {
        name = pathName_;
        if (replace && name.empty()) {
            // An untitled document saved with replace proposes its title as the name. For example,
            // "My doc" with filter extension ".TXT" proposes "My.txt": the title is cut at the
            // space, and the extension string is appended lower-cased.
            name = title_;
            // Cut the title before characters a file name should not carry.
            const auto bad = name.find_first_of(" #%;/\\*");
            if (bad != std::string::npos)
                name.resize(bad);
            std::string ext;
            if (template_ && template_->GetDocString(ext, DocTemplate::filterExt) && !ext.empty())
                name += QString::fromStdString(ext).toLower().toStdString();
        }
        // Without an App, or when the user cancels the name prompt, nothing is saved and false is
        // returned; replace only picks the dialog's caption.
        App* app = App::Get();
        if (!app || !app->GetDocManager().DoPromptFileName(name, replace ? "Save As" : "Save Copy As", false,
                                                           template_))
            return false;
    }
    // A save that wrote the document's file (under whatever name) makes
    // what it wrote the version later saves compare with; one that wrote
    // nothing leaves the version read.
    const bool ownFile = replace || (!pathName_.empty() && platform::NamesOneFile(name, pathName_));
    // Stamps taken before and after the write tell whether the save changed the file. Only then,
    // and only for the document's own file, does the noted version move to what was written.
    const std::optional<platform::FileStamp> before = platform::StampNow(name);
    if (!OnSaveDocument(name))
        return false;
    // A file with no stamp after the save leaves no noted version, so the next save asks nothing.
    if (const std::optional<platform::FileStamp> after = platform::StampNow(name); ownFile && after != before)
        fileVersion_ = after ? std::optional(platform::VersionAt(name, *after)) : std::nullopt;
    if (replace)
        SetPathName(name);
    return true;
}

bool Document::MayWriteOverChanges(const std::string& path)
{
    // No question is asked without a noted version, without a file of the document's own, or when
    // path names another file, as a copy saved under a new name does.
    if (!fileVersion_ || pathName_.empty() || !platform::NamesOneFile(path, pathName_))
        return true;
    // Gone altogether, it holds nothing of anyone's that a save would lose.
    const std::optional<platform::FileStamp> now = platform::StampNow(path);
    // ContentMayDiffer decides whether the change since the noted version can reach the content;
    // when it cannot, the save goes ahead without asking.
    if (!now || !platform::ContentMayDiffer(*fileVersion_, *now, path))
        return true;
    return MessageBox(path + "\nhas been changed by another program since it was opened or saved.\n"
                             "Saving replaces the file, and those changes are lost.\n\nDo you want to replace it?",
                      MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

bool Document::DoFileSave()
{
    // A document without a file, or whose file exists but cannot be written, goes through the name
    // prompt instead; a file that does not exist yet is written under its name.
    if (pathName_.empty() || (::access(pathName_.c_str(), F_OK) == 0 && ::access(pathName_.c_str(), W_OK) != 0))
        return DoSave({});
    return DoSave(pathName_);
}

bool Document::OnCmdMsg(uint32_t id, CmdCode code, CmdUI* ui)
{
    // Commands the document does not handle go on to its template; a document without a template
    // returns false.
    if (CmdTarget::OnCmdMsg(id, code, ui))
        return true;
    return template_ && template_->OnCmdMsg(id, code, ui);
}

const MessageMap* Document::GetMessageMap() const
{
    // The map chains to CmdTarget's map and is built once, on the first call.
    static const MessageMap map = MessageMap(CmdTarget::GetMessageMap())
                                      .OnCommand(ID_FILE_CLOSE, &Document::OnFileClose)
                                      .OnCommand(ID_FILE_SAVE, &Document::OnFileSave)
                                      .OnCommand(ID_FILE_SAVE_AS, &Document::OnFileSaveAs);
    return &map;
}

void Document::OnFileClose()
{
    // A Cancel or a failed save in SaveModified leaves the document open.
    if (SaveModified())
        OnCloseDocument();
}

void Document::OnFileSave()
{
    DoFileSave();
}

void Document::OnFileSaveAs()
{
    // An empty path prompts for a name, and the default replace makes the document take it.
    DoSave({});
}

}  // namespace fw
