#pragma once

#include "Exchange.h"

#include <QByteArray>
#include <QString>

// How the support log writes an exchange: one line of time, operator, path, HTTP status, the
// answer's "Status", milliseconds, request and answer sizes and the failure; with bodies, a line
// for each after it, every member that names a password masked.

// The line of an exchange (without its line end).
QString SupportLogLine(const TExchange &exchange);
// The lines of the two bodies, each cut at bodyLimit bytes; passwords masked (MaskPasswords).
QString SupportLogBodies(const TExchange &exchange, qsizetype bodyLimit);

// The answer's "Status", empty when it has none (not a JSON object, no such member).
QString AnswerStatus(const QByteArray &answer);
// Whether a JSON member's name looks like a password's ("Password", "pwd", "PassOperatore",
// "NuovaPassword", whatever the case).
bool NamesPassword(QStringView name);
// body with the value of every member NamesPassword picks masked, at any depth. JSON is written
// again compactly (members in the order of their names); a body that is not JSON is kept only
// while nothing in it looks like a password's name.
QByteArray MaskPasswords(const QByteArray &body);
