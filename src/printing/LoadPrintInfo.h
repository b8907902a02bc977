#pragma once

#include "PrintingMessages.h"

#include <memory>

// Where prints go now, as the operator chose on the print settings screen: one of the host's
// print configurations ("MorvelWayPrint_Opz_Conf" 1 to 3, or any number other than 4, asked
// anew at every call) or the terminal's own settings (4). Raises ETerminalError with the
// source's prefix, a carriage return and the reason. A host configuration that names no target
// (a Status other than "0" and "1") gives none.
std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadPrintInfo();

// The two sources of LoadPrintInfo.
std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadRemotePrintInfo(qint32 configuration);
std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadLocalPrintInfo();

// The print target for a print about to be sent: LoadPrintInfo, where a host configuration
// that names no target is a failure too, since the print request cannot go without one.
TLabrixMorvelWayPrintInfo RequirePrintInfo();

// The option as the settings hold it: 1 when missing or not a number.
qint32 PrintConfigurationOption();
