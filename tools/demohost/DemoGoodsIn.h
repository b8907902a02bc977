#pragma once

#include "DemoModule.h"
#include "GoodsInMessages.h"

// Goods in, classic (flavours P and M), new ("INuovo") and commerce: transport documents with
// their expected packages, product-package codes, pallets found or created on first use, and
// the packages booked on them. Packages go into the core's "colli" (with the document they came
// with and, in the new flows, the operator who took them in) and onto the core's pallets, so
// repositioning and pallet positioning see them. The new flows add INuovo codes (a product of
// an order, with its EAN), and commerce packages get a barcode made here.
class DemoGoodsIn final : public DemoModule
{
public:
    explicit DemoGoodsIn(DemoWarehouse &warehouse) : FWarehouse(warehouse) {}

    QString name() const override { return QStringLiteral("ingressocolli"); }
    int schemaVersion() const override { return 3; }
    void migrate(SqliteDatabase &db, int step) override;
    void addEndpoints(DemoEndpoints &endpoints) override;

    // Classic goods in, both flavours: a document of the company.
    TInColliInputDocResponse inputDoc(const TInColliInputDocRequest &request);
    // A pallet of the document's depositor; a label beginning "PN" that the company does not have
    // yet is a new pallet, created here.
    TInColliInputPalletResponse inputPallet(const TInColliInputPalletRequest &request);
    // Flavour M: a product-package code of the depositor.
    TInColliInputProdColResponse inputProdCollo(const TInColliInputProdColRequest &request);
    // Books a package of the document on the pallet, with the document's date and number, and
    // counts it. In flavour M the package's label must name the product-package chosen, unless the
    // document has the product check off.
    TInColliInputColliResponse inputCollo(const TInColliInputColliRequest &request);

    // New and commerce goods in: a document of the company, with its count of packages in and the
    // count taken in by this operator. Documents with suspended goods stay with the classic flows.
    TInColliINuovoDocEntrataResponse inputDocINuovo(const TInColliInputDocRequest &request);
    // As the classic pallet, once a document of the company is read (its number is sent).
    TInColliINuovoPalletResponse inputPalletINuovo(const TInColliInputPalletRequest &request);
    // An INuovo code (or its product's EAN) of the depositor; in commerce mode only the products
    // sold online.
    TInColliINuovoProdColResponse inputProdColloINuovo(const TInColliInputProdColRequest &request);
    // Books the package of the product on the document and the pallet; in commerce mode without a
    // barcode, the package gets one made here. The goods-in document code the terminal sends must
    // be the scanned document's, and the product of its depositor.
    TInColliINuovoColliResponse inputColloINuovo(const TInColliInputColliRequest &request);

private:
    void migrateINuovo(SqliteDatabase &db);
    void migrateDatiDocumento(SqliteDatabase &db);

    DemoWarehouse &FWarehouse;
};
