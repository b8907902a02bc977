#pragma once

#include <QString>

// Texts built the host's way break lines with a lone carriage return, which Qt's labels and
// message boxes do not show as a break: the text with each lone carriage return made a line
// feed, so that it shows as the two lines it was built as.
QString DisplayLines(const QString &text);
