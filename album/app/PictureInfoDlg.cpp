/*
 * Shows one album record in a dialog: its path, alias, group, subgroup, comments and two times,
 * with the alias, group and subgroup captions taken from the album's own names. The constructor
 * fills members from the record. CreateControls builds one grid row per field and tags each field
 * with a control id. DoDataExchange binds those same ids to the members, so the two lists must
 * agree. The File Info button, routed through OnCommand, reads the file on disk and reports its
 * format, size and picture size in a message box.
 */
#include "album/app/PictureInfoDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "album/app/AlbumIds.h"
#include "album/app/AlbumTimeText.h"
#include "album/doc/AlbumReadWA.h"
#include "album/doc/OvalbumDoc.h"
#include "drawctx/zvwa/WA.h"
#include "framework/ControlId.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "imexp/ImExp.h"

// Each album caption gets a colon appended; for example, a group caption "Event" shows as
// "Event:". The two times are turned into text once, here.
CPictureInfoDlg::CPictureInfoDlg(const COvalbumDoc& doc, const COvalbumRec& record, QWidget* parent)
    : CAlbumHelpDlg(IDD_PICTURE_INFO, parent),
      path(record.path),
      alias(record.alias),
      comments(record.comments),
      group(record.group),
      subgroup(record.subgroup),
      created(AlbumTimeText(record.creationTime)),
      modified(AlbumTimeText(record.modificationTime)),
      groupLabel_(doc.groupCaption + ":"),
      subgroupLabel_(doc.subgroupCaption + ":"),
      aliasLabel_(doc.aliasCaption + ":")
{
    setWindowTitle("Picture Information");
}

void CPictureInfoDlg::CreateControls()
{
    auto* layout = new QGridLayout(this);
    int row = 0;
    // Puts the caption in column 0 and the field in column 1 of the next row. A zero labelId
    // leaves the caption without an id, so only the three album-named captions get one.
    const auto addRow = [&](uint32_t labelId, const std::string& label, QWidget* field, uint32_t id) {
        auto* caption = new QLabel(QString::fromStdString(label), this);
        if (labelId)
            fw::SetControlId(caption, labelId);
        fw::SetControlId(field, id);
        layout->addWidget(caption, row, 0);
        layout->addWidget(field, row++, 1);
    };
    auto* pathEdit = new QLineEdit(this);
    // The path is shown read-only, while alias, group, subgroup and comments are editable fields.
    pathEdit->setReadOnly(true);
    pathEdit->setMinimumWidth(300);
    addRow(0, "File name:", pathEdit, IDC_INFO_PATH);
    addRow(IDC_ALIAS_LABEL, aliasLabel_, new QLineEdit(this), IDC_INFO_ALIAS);
    addRow(IDC_GROUP_LABEL, groupLabel_, new QLineEdit(this), IDC_INFO_GROUP);
    addRow(IDC_SUBGROUP_LABEL, subgroupLabel_, new QLineEdit(this), IDC_INFO_SUBGROUP);
    addRow(0, "Comments:", new QPlainTextEdit(this), IDC_INFO_COMMENTS);
    // The times go into labels, so they can be shown but not typed over.
    addRow(0, "Created:", new QLabel(this), IDC_INFO_CREATED);
    addRow(0, "Modified:", new QLabel(this), IDC_INFO_MODIFIED);
    // The three buttons sit in column 2, beside the first three field rows.
    layout->addWidget(AddButton(fw::IDOK, "OK"), 0, 2);
    layout->addWidget(AddButton(fw::IDCANCEL, "Cancel"), 1, 2);
    layout->addWidget(AddButton(IDC_FILE_INFO, "File &Info..."), 2, 2);
}

void CPictureInfoDlg::DoDataExchange(fw::DataExchange& dx)
{
    fw::DDX_Text(dx, IDC_INFO_PATH, path);
    fw::DDX_Text(dx, IDC_INFO_ALIAS, alias);
    fw::DDX_Text(dx, IDC_INFO_COMMENTS, comments);
    fw::DDX_Text(dx, IDC_INFO_GROUP, group);
    fw::DDX_Text(dx, IDC_INFO_SUBGROUP, subgroup);
    fw::DDX_Text(dx, IDC_INFO_CREATED, created);
    fw::DDX_Text(dx, IDC_INFO_MODIFIED, modified);
}

// Only IDC_FILE_INFO is handled here, and every other command, OK and Cancel among them, goes to
// the base dialog.
void CPictureInfoDlg::OnCommand(uint32_t id)
{
    if (id == IDC_FILE_INFO)
        OnFileInfo();
    else
        CAlbumHelpDlg::OnCommand(id);
}

void CPictureInfoDlg::OnFileInfo()
{
    std::ifstream file(path, std::ios::binary);
    uint8_t head[64];
    // Reads at most 64 bytes. For a short or missing file gcount is smaller, down to zero, and the
    // format is detected from only the bytes read.
    file.read(reinterpret_cast<char*>(head), sizeof head);
    const imexp::Format format = imexp::DetectFormat(std::span<const uint8_t>(head, size_t(file.gcount())));
    // The error_code form of file_size does not throw, and a failure shows the size as 0.
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(path, missing);
    std::string text = "File: " + path + "\nFormat: " + imexp::FormatName(format) +
                       "\nSize: " + std::to_string(missing ? 0 : size) + " bytes";
    // The picture line is added only when the file reads as a picture. The picture is released
    // right after its size and depth are taken.
    if (WA* picture = ReadAlbumPicture(path)) {
        text += "\nPicture: " + std::to_string(picture->width) + " x " + std::to_string(picture->height) + ", " +
                std::to_string(WA::BitsPerPixelOf(picture->type)) + " bits per pixel";
        WARelease(picture);
    }
    fw::MessageBox(text, fw::MB_OK | fw::MB_ICONINFORMATION);
}
