/*
 * Built-in texts for the album's string ids, held in one QnRcStr that OvAlbumRcStr creates on its
 * first call and returns to every caller after that.
 */
#include "album/doc/AlbumRcStr.h"

namespace {

// Each id is paired with its text. The %lu, %s and %d fields must match the arguments callers
// format them with. In the filter entry and the template entry, '\n' separates the fields.
const QnStringTableEntry kAlbumStrings[] = {
    {IDS_PHYSICAL_MEMORY, "%lu KB"},
    {IDS_FREE_DISK, "%lu KB Free on %s"},
    {IDS_DISK_UNAVAILABLE, "Unavailable"},
    {IDS_GROUP_CAPTION, "Place"},
    {IDS_PICTURE_FILTER, "Pictures (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.gif)\nJPEG Files (*.jpg *.jpeg)\n"
                         "PNG Files (*.png)\nWindows Bitmap Files (*.bmp)\nTIFF Files (*.tif *.tiff)\n"
                         "GIF Files (*.gif)\nAll Files (*)"},
    {IDS_FORMAT_BMP, "Windows Bitmap Files (*.bmp)"},
    {IDS_FORMAT_JPEG, "JPEG Files (*.jpg)"},
    {IDS_FORMAT_TIFF, "TIFF Files (*.tif)"},
    {IDS_CREATE_FOLDER, "Specified folder does not exist!\nCreate it?"},
    {IDS_CANT_CREATE_FOLDER, "Can't create specified folder!!!"},
    {IDS_CREATING_THUMBNAIL, "Creating thumbnail No %d"},
    {IDS_FILE_NOT_FOUND, "File %s not found. Press 'Delete' button to delete item associated with this file, press "
                         "'Assotiate' button to select another file or press 'Ignore' button."},
    {IDS_FILE_CHANGED, "File %s was changed! Update item associated with this file?"},
    {IDS_CANT_WRITE_FOLDER, "Can't write to specified folder!"},
    {IDS_WRONG_VERSION, "Wrong document version!"},
    {IDS_NO_BROWSER, "Can't find Internet browser!"},
    {IDS_CANT_ADD_FILES, "Can't read these files! They were not added to the album:\n%s"},
    {IDS_CANT_SHOW_FILES, "Can't read these pictures! The slide show passed them over:\n%s"},
    {IDS_MORE_FILES, "... and %d more"},
    {IDS_REPLACE_RICHER_FILE, "This file holds %s, which the picture does not keep.\nSaving replaces the file, and "
                              "that is lost for good.\n\nDo you want to replace it?"},
    {IDS_ALBUM_TEMPLATE,
     "Telvy Album v.1.0 \n\nAlbum\nAlbum Files (*.ova)\n.OVA\ntelvyalbum.Document\nTelvy Album Document"},
    {IDS_SUBGROUP_CAPTION, "More info"},
    {IDS_ALIAS_CAPTION, "Alias"},
    {IDS_ALBUM_TITLE, "Telvy Album v.1.0"},
};

struct AlbumStrings {
    // The table is installed in the constructor, so the object comes back from OvAlbumRcStr with
    // the texts already in place.
    AlbumStrings() { rc.SetTable(kAlbumStrings); }
    QnRcStr rc{0};
};

} // namespace

QnRcStr& OvAlbumRcStr()
{
    // A function-local static is built once, on the first call, and every later call returns the
    // same object.
    static AlbumStrings strings;
    return strings.rc;
}
