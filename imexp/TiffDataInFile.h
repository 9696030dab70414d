// Whether the rows a TIFF declares can be in its file at all, asked before
// the picture is made: a few hundred bytes of header cannot cost a picture
// of the size they declare before they are found cut short.
#pragma once

#include <tiffio.h>

namespace imexp {

// False where an uncompressed strip or tile of the first plane, which every
// reading takes whole, would end past the end of the file. Compressed data
// always may be there: it can be any amount smaller than its rows.
bool DataCanBeInFile(TIFF* tif);

// Refuses as damaged what DataCanBeInFile finds cannot be in the file.
[[noreturn]] void FailDataPastTheEnd();

} // namespace imexp
