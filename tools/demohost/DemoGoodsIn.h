#pragma once

#include "DemoModule.h"
#include "InColliMessages.h"

// Classic goods in, flavours P and M: transport documents with their expected packages,
// product-package codes, pallets found or created on first use, and the packages booked on
// them. Packages go into the core's "colli" (with the document they came with) and onto the
// core's pallets, so repositioning and pallet positioning see them.
class DemoGoodsIn final : public DemoModule
{
public:
    explicit DemoGoodsIn(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("ingressocolli"); }
    int schemaVersion() const override { return 1; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // "InColli/ClassP/InputDoc", "InColli/ClassM/InputDoc": a document of the company.
    TInColliInputDocResponse inputDoc(const TInColliInputDocRequest &request);
    // ".../InputPallet": a pallet of the document's depositor; a label beginning "PN" that the
    // company does not have yet is a new pallet, created here.
    TInColliInputPalletResponse inputPallet(const TInColliInputPalletRequest &request);
    // "InColli/ClassM/InputProdCollo": a product-package code of the depositor.
    TInColliInputProdColResponse inputProdCollo(const TInColliInputProdColRequest &request);
    // ".../InputCollo": books a package of the document on the pallet and counts it.
    TInColliInputColliResponse inputCollo(const TInColliInputColliRequest &request);

private:
    DemoWarehouse &FWarehouse;
};
