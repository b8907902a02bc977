#pragma once

#include <QString>

// Texts built the host's way break lines with a lone carriage return (or CR LF), which Qt's
// labels and message boxes do not show as a break: the text as it is shown, every break a line
// feed. The text itself (sent, stored) stays as it came.
QString DisplayLines(const QString &text);
