// The clipboard's picture handed to a new document: the packed DIB written
// as a BMP file of the program's own (picture/TemporaryFile: no name in any
// folder), which the new document's descriptor takes over and lets go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes dib (a packed DIB: header, palette, bits) as such a BMP file and
// returns the name its descriptor is made with. A DIB whose header or size is damaged raises QnExcept.
std::string LdWriteDibToTempFile(const std::vector<uint8_t>& dib);
// The clipboard's DIB as such a file; no DIB on the clipboard raises
// "Can't get clipboard data".
std::string WriteClipboardDibToTempFile();
