#pragma once

#include <QString>

#include <stdexcept>

// A local failure with a text for the operator. Whatever no screen catches reaches the
// application's top-level handler, which shows text() in an error dialog.
class ETerminalError : public std::runtime_error
{
public:
    explicit ETerminalError(const QString &text)
        : std::runtime_error(text.toStdString()), FText(text) {}
    const QString &text() const noexcept { return FText; }

private:
    QString FText;
};

// An answer that cannot be turned into the expected message object.
class EConversionError : public ETerminalError
{
public:
    using ETerminalError::ETerminalError;
};

// The HTTP exchange with the host failed: transport, time-out or HTTP error status.
class EHttpError : public ETerminalError
{
public:
    using ETerminalError::ETerminalError;
};

// The connection to the host could not be opened (refused, no route, unknown name, none in
// time): the request never left the terminal, so sending it again cannot book anything twice.
class EHostNotReached : public EHttpError
{
public:
    using EHttpError::EHttpError;
};

// The settings file could not be written (permissions, a read-only folder, a full disk); it is
// left as it was. The terminal can go on with the settings it has.
class ESettingsNotWritten : public ETerminalError
{
public:
    using ETerminalError::ETerminalError;
};
