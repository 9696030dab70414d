/*
 * Compiles the picture document's message texts into one string resource that is keyed by the ids
 * of LdDocStrId. The table is attached to that resource the first time LdDocRcStr is called. The
 * DocString helper in the header reads through it, so callers never touch the table directly.
 */
#include "editor/document/DocStrings.h"

namespace {

// Each entry pairs an id with its text. Texts holding %d or %s are format strings, so callers must
// pass matching arguments in that order; IDS_REPLACE_RICHER_FILE, for example, takes two strings.
const QnStringTableEntry kDocStrings[] = {
    {IDS_FILL, "Fill"},
    {IDS_NO_VALID_DATA_FILE, "No valid data file.\nUpdate palette with the default picture ?"},
    {IDS_SELECT_FIRST, "You have to select something first."},
    {IDS_PROPERTY_NAME, "Picture name: "},
    {IDS_PROPERTY_MODIFIED, " (modified)"},
    {IDS_PROPERTY_WIDTH, "Width : %d"},
    {IDS_PROPERTY_HEIGHT, "Height: %d"},
    {IDS_PROPERTY_XRES, "X Resolution : %d DPI"},
    {IDS_PROPERTY_YRES, "Y Resolution : %d DPI"},
    {IDS_PROPERTY_1BIT, "Picture type: 1-bit black/white"},
    {IDS_PROPERTY_4BIT, "Picture type: 4-bit paletted"},
    {IDS_PROPERTY_8BIT, "Picture type: 8-bit paletted"},
    {IDS_PROPERTY_GREY, "Picture type: 8-bit gray"},
    {IDS_PROPERTY_24BIT, "Picture type: 24-bit truecolor"},
    {IDS_NOTHING_TO_DO, "Nothing to do!"},
    {IDS_WRONG_PICTURE_TYPE, "Wrong picture type.\nPicture should be truecolor or grayscale"},
    {IDS_CANT_READ_FILE, "Can't read file"},
    {IDS_USE_DEFAULT, "Use default"},
    {IDS_CONVERT_QUESTION,
     "The picture opened is neither grayscale nor truecolor one.\nMost commands from \"Picture\" and \"Effects\" "
     "menu will be disabled!\nDo you want to convert this picture to 24-bit truecolor format?\n\nIf you select "
     "\"No\", you can do it any time later."},
    {IDS_NAME_ALREADY_OPEN, "Can't save since picture with this name is already opened"},
    {IDS_UNKNOWN_SOURCE, "Can't load picture from unknown source"},
    {IDS_NO_CLIPBOARD_DATA, "Can't get clipboard data"},
    {IDS_PAINT, "Paint"},
    {IDS_ADD_TEXT, "Add Text"},
    {IDS_CURRENT, "(current)"},
    {IDS_FAST_UNDO_EXHAUSTED, "Fast undo stack is exhausted and undo operation may be very slow.\nDo you want to continue?"},
    {IDS_CLONE, "Clone"},
    {IDS_REPLACE_RICHER_FILE,
     "%s\nholds %s, which the picture does not keep.\nSaving replaces the file, and that is lost for good.\n\n"
     "Do you want to replace it?"},
};

struct DocStrings {
    // The table is attached in the constructor, so it is in place before any lookup can reach rc.
    DocStrings() { rc.SetTable(kDocStrings); }
    QnRcStr rc{0};
};

}  // namespace

QnRcStr& LdDocRcStr()
{
    // A function-local static is built once, on the first call, and its initialisation is
    // thread-safe in C++11. The table is therefore set whatever order the static objects of other
    // files start in.
    static DocStrings strings;
    return strings.rc;
}
