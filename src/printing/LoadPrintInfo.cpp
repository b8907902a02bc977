/*
 * Reads the print target from a numbered host configuration or from the terminal's settings,
 * depending on the stored option. Every failure is raised as ETerminalError through fail, with the
 * remote or local prefix. load reads the option once and returns it beside the result, so
 * RequirePrintInfo can name it.
 */
#include "LoadPrintInfo.h"

#include "Json.h"
#include "RequestChannel.h"
#include "ScanExchange.h"
#include "SettingsStore.h"

namespace {

const QString remotePrefix = QStringLiteral("Errore durante il caricamento delle impostazioni remote di stampa");
const QString localPrefix = QStringLiteral("Errore durante il caricamento delle impostazioni locali di stampa");

qint32 settingAsNumber(const QString &key, qint32 fallback)
{
    bool ok = false;
    const qint32 value = ReadSetting(key).toInt(&ok);
    // A missing or non-integer setting gives fallback, so 0 also means "not set" for the user and
    // the printers.
    return ok ? value : fallback;
}

[[noreturn]] void fail(const QString &prefix, const QString &reason)
{
    throw ETerminalError(prefix + QChar(13) + reason);
}

struct Loaded
{
    std::unique_ptr<TLabrixMorvelWayPrintInfo> info;
    qint32 option;
};

Loaded load()
{
    const qint32 option = PrintConfigurationOption();
    // Option 4 reads the settings; any other value, for example 2, asks the host for configuration
    // 2.
    return {option == 4 ? LoadLocalPrintInfo() : LoadRemotePrintInfo(option), option};
}

} // namespace

qint32 PrintConfigurationOption()
{
    return settingAsNumber(QStringLiteral("MorvelWayPrint_Opz_Conf"), 1);
}

std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadPrintInfo()
{
    return load().info;
}

std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadRemotePrintInfo(qint32 configuration)
{
    std::unique_ptr<TLabrixLeggiConfResponse> answer;
    try {
        TLabrixLeggiConfRequest request;
        request.FLocalizzazione = configuration;
        QString text;
        SendRequest(TLabrixLeggiConfRequest::endpoint, request, text);
        answer = JsonToObject<TLabrixLeggiConfResponse>(text);
    } catch (const ETerminalError &e) {
        fail(remotePrefix, e.text());
    }
    if (!answer)
        fail(remotePrefix, NoAnswerText());
    bool isNumber = false;
    // Status is text: "1" gives a target, "0" turns the host's message into a failure, a
    // non-number is a failure, and any other number, for example "2", gives no target.
    const int status = answer->FStatus.toInt(&isNumber);
    if (!isNumber)
        fail(remotePrefix, QStringLiteral("Stato della risposta non valido: \"%1\"").arg(answer->FStatus));
    if (status == 0)
        fail(remotePrefix, answer->FMessaggio);
    if (status != 1)
        return nullptr;
    if (!answer->FMorvelWayPrintInfo)
        fail(remotePrefix, QStringLiteral("La risposta non contiene la configurazione di stampa"));
    auto info = std::make_unique<TLabrixMorvelWayPrintInfo>();
    // Assign copies UtenteId and Ditta too, so the target carries the configuration's user and
    // company.
    info->Assign(*answer->FMorvelWayPrintInfo);
    return info;
}

std::unique_ptr<TLabrixMorvelWayPrintInfo> LoadLocalPrintInfo()
{
    auto info = std::make_unique<TLabrixMorvelWayPrintInfo>();
    info->FServer = ReadSetting(QStringLiteral("MorvelWayPrint_Server"));
    if (info->FServer.isEmpty())
        fail(localPrefix, QStringLiteral("Server MorvelWayPrint non impostato"));
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // A user setting of 0, or no setting, falls back to the session's user; without a session the
    // 0 stays.
    info->FUtenteId = settingAsNumber(QStringLiteral("MorvelWayPrint_Utente"), 0);
    if (info->FUtenteId == 0 && session)
        info->FUtenteId = session->FUserId;
    info->FDitta = ReadSetting(QStringLiteral("MorvelWayPrint_Ditta"));
    if (info->FDitta.isEmpty() && session)
        info->FDitta = session->FDitta;
    info->FStampante1 = settingAsNumber(QStringLiteral("MorvelWayPrint_Stampante1"), 0);
    if (info->FStampante1 == 0)
        fail(localPrefix, QStringLiteral("Stampante 1 MorvelWayPrint non impostata"));
    info->FStampante2 = settingAsNumber(QStringLiteral("MorvelWayPrint_Stampante2"), 0);
    if (info->FStampante2 == 0)
        fail(localPrefix, QStringLiteral("Stampante 2 MorvelWayPrint non impostata"));
    // Both printers are required here; user and company are not checked.
    return info;
}

TLabrixMorvelWayPrintInfo RequirePrintInfo()
{
    // A single load, so the option in the message is the one that gave no target: option 2, for
    // example, reads configuration 2.
    Loaded loaded = load();
    if (!loaded.info)
        fail(remotePrefix, QStringLiteral("La configurazione di stampa %1 del server non indica dove stampare: "
                                          "scegliere un'altra configurazione in \"Impo. MorvelWayPrint\"")
                               .arg(loaded.option));
    return *loaded.info;
}
