// Reading one picture from an open SANE device: each frame started, its
// parameters taken, its bytes read whole or line by line, and the lines
// turned into the rows a sink takes. Grey, colour and three-pass colour
// frames are read, and devices that learn the height only at the end.
#pragma once

#include <cstdint>

#include "scanner/SaneCalls.h"
#include "scanner/ScanSink.h"

// dpi, the resolution the device gives, goes into the format the sink
// hears of, or 0 (no resolution) when no scanner can have it. Ends the scan
// on the device in every case (also when one raises).
void QnSaneRead(QnSaneCalls& device, int32_t dpi, QnScanTransfer transfer, QnScanSink& sink,
                QnScanProgress* progress);
