#pragma once

#include "DemoModule.h"
#include "PrintingMessages.h"

// Label printing: each company's numbered print configurations, the shipments whose labels
// scan-and-print prints, and the print log. The demo
// has no printer: every print request is stored with its target ("stampe") and named in the
// host's request log, so a demo shows what would have been printed and where.
class DemoPrinting final : public DemoModule
{
public:
    explicit DemoPrinting(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("stampa"); }
    int schemaVersion() const override { return 3; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // Configuration Localizzazione of the request's company. 1 and 2 name a target, 3 is refused,
    // any other number names none (Status "2").
    TLabrixLeggiConfResponse leggiConf(const TLabrixLeggiConfRequest &request);

    // One label of the scanned shipment of the request's company. A shipment may be refused with
    // its reason, answered "2" (already printed by the carrier: the terminal shows nothing), or
    // kept for Albaran scans; with the pick-list check, a shipment of another list than the one the
    // terminal carries is refused, and the shipment's list is returned.
    TLabrixStampaResponse stampaSpedizione(const TLabrixStampaRequest &request);

    // Stores one print of barcode (what path was asked to print) on target, and returns the
    // text that says where it went; a target the print server could not use is refused, with
    // why, and not stored.
    struct Esito
    {
        bool stampato = false;
        QString messaggio;
    };
    Esito stampa(const QString &path, const TRequest &richiedente, const QString &barcode,
                 const TLabrixMorvelWayPrintInfo &target);

private:
    void migrate2(SqliteDatabase &db);
    void migrate3(SqliteDatabase &db);

    DemoWarehouse &FWarehouse;
};
