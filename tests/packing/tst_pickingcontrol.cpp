/*
 * Exercises TPickingControl on its own, with no host or session. Pickings are built from a short
 * text form, and lines are printed back in the same form. Scans are applied one at a time, and
 * each refusal is read from the ETerminalError it throws. The tests check how requested lines are
 * summed per product, the exact refusal texts, and that a refused scan or picking leaves the state
 * as it was. They also cover how cartons come and go and the Dettagli list helpers.
 */
#include "TPickingControl.h"
#include "TerminalError.h"

#include <QTest>

namespace {

// "A/EA:2,B/EB:1|A/EA:1": proposed cartons split by "|", lines by ",", each code/EAN:quantity.
TPickingDTO picking(const QString &text, const QString &barcode = QStringLiteral("LAV1"))
{
    // Every carton gets type CT1 "Scatola". A line without "/" gets an empty EAN through value(1).
    // Empty text gives a picking with no cartons.
    TPickingDTO result;
    result.FBarcode = barcode;
    for (const QString &carton : text.split(u'|', Qt::SkipEmptyParts)) {
        TCartoneDTO &c = result.FCartoni.emplace_back();
        c.FTipo = TTipoCartoneDTO{QStringLiteral("CT1"), QStringLiteral("Scatola")};
        for (const QString &line : carton.split(u',', Qt::SkipEmptyParts)) {
            const QStringList codeQta = line.split(u':');
            const QStringList codes = codeQta[0].split(u'/');
            TDettaglioCartoneDTO &d = c.FDettagli.emplace_back();
            d.FProdotto = TProdottoDTO{codes[0], codes.value(1)};
            // toInt keeps a sign, so "A/EA:-1" builds a negative request.
            d.FQuantita = codeQta[1].toInt();
        }
    }
    return result;
}

// "A/EA:2,B/EB:1" for a list of lines.
QString lines(const TDettagliCartone &list)
{
    // Printing in the builder's notation lets expectations be written and compared as the same
    // kind of string.
    QStringList out;
    for (const TDettaglioCartoneDTO &d : list)
        out << QStringLiteral("%1/%2:%3").arg(d.Prodotto().FCodice, d.Prodotto().FEAN).arg(d.FQuantita);
    return out.join(u',');
}

// The refusal text of op, empty when it was accepted.
template <class Op>
QString refusalOf(Op op)
{
    // Only ETerminalError counts as a refusal. Any other exception escapes and fails the test.
    try {
        op();
    } catch (const ETerminalError &e) {
        return e.text();
    }
    return {};
}

} // namespace

// The picking control judges every article scan against what the host requested, with the
// operator's exact texts, and keeps carton and packed lines in step.
class TestPickingControl : public QObject
{
    Q_OBJECT

private slots:
    void requestedLinesSumEqualProductsInFirstAppearanceOrder_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<int>("total");
        // A's 2 and 1 merge into one line of 3 at its first position, giving a total of 3 + 1 = 4.
        QTest::newRow("two cartons, one product") << "A/EA:2,B/EB:1|A/EA:1" << "A/EA:3,B/EB:1" << 4;
        // A product is its code and its EAN together, so A/EA and A/EX stay two lines.
        QTest::newRow("same code, other EAN is another product") << "A/EA:1,A/EX:2" << "A/EA:1,A/EX:2" << 3;
        QTest::newRow("empty carton") << "|B/EB:1" << "B/EB:1" << 1;
    }
    void requestedLinesSumEqualProductsInFirstAppearanceOrder()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, requested);
        QFETCH(int, total);
        TPickingControl control;
        control.Initialize(picking(proposed, QStringLiteral("HOST-LAV")));
        QCOMPARE(control.Barcode(), QStringLiteral("HOST-LAV"));
        QCOMPARE(lines(control.ProdottiRichiesti()), requested);
        QCOMPARE(Dettagli::TotQuantita(control.ProdottiRichiesti()), total);
        // Initialize only sets up what is requested: nothing is packed, no carton is open and no
        // carton is current.
        QVERIFY(control.ProdottiComposizione().isEmpty());
        QVERIFY(control.Cartoni().empty());
        QCOMPARE(control.CartoneCorrente(), nullptr);
    }

    // A pick list with nothing to pack could only be abandoned at its end: refused, and the job
    // before it stays as it was.
    void nothingToPack_refusedAndThePreviousJobStays_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::newRow("no cartons") << "";
        QTest::newRow("only zero quantities") << "A/EA:0";
        // Negative and zero quantities both count as nothing to pack.
        QTest::newRow("nothing above zero") << "A/EA:-1,B/EB:0";
    }
    void nothingToPack_refusedAndThePreviousJobStays()
    {
        QFETCH(QString, proposed);
        TPickingControl control;
        // A valid job first, so the test can show that the refused one replaces nothing.
        control.Initialize(picking(QStringLiteral("A/EA:2"), QStringLiteral("LAV-PRIMA")));
        try {
            control.Initialize(picking(proposed, QStringLiteral("LAV-VUOTA")));
            QFAIL("accepted");
        } catch (const ETerminalError &e) {
            QCOMPARE(e.text(), QStringLiteral("La lavorazione \"LAV-VUOTA\" non contiene articoli da imballare"));
        }
        QCOMPARE(control.Barcode(), QStringLiteral("LAV-PRIMA"));
        QCOMPARE(Dettagli::TotQuantita(control.ProdottiRichiesti()), 2);
    }

    // Each scan in turn ("+" packs one unit, "-" takes one out) with the refusal it gets, then
    // what the carton holds and whether the picking is complete.
    void articleScans_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<QString>("carton");
        QTest::addColumn<bool>("completo");

        // The code and the EAN both find the same line: two scans, two units.
        QTest::newRow("code and EAN are the same product")
            << "A/EA:2" << QStringList{"+A", "+EA"} << QStringList{"", ""} << "A/EA:2" << true;
        QTest::newRow("third of two is already complete")
            << "A/EA:2" << QStringList{"+A", "+A", "+A"}
            << QStringList{"", "", "Articolo \"A\" già completamente evaso"} << "A/EA:2" << true;
        QTest::newRow("not requested")
            << "A/EA:2" << QStringList{"+Z"} << QStringList{"Articolo \"Z\" non riconosciuto o non richiesto"} << ""
            << false;
        QTest::newRow("codes are case-sensitive")
            << "A/EA:1" << QStringList{"+a"} << QStringList{"Articolo \"a\" non riconosciuto o non richiesto"} << ""
            << false;
        QTest::newRow("one of two products is not complete")
            << "A/EA:1,B/EB:1" << QStringList{"+A"} << QStringList{""} << "A/EA:1" << false;
        QTest::newRow("both products complete")
            << "A/EA:1,B/EB:1" << QStringList{"+A", "+EB"} << QStringList{"", ""} << "A/EA:1,B/EB:1" << true;
        // The EAN of A is "B", so both scans go to A's line. The second is refused even though
        // product B was never packed, and the picking stays incomplete.
        QTest::newRow("EAN equal to another code takes the first requested line")
            << "A/B:1,B/EB:1" << QStringList{"+B", "+B"}
            << QStringList{"", "Articolo \"B\" già completamente evaso"} << "A/B:1" << false;
        QTest::newRow("removal of a product never packed")
            << "A/EA:2" << QStringList{"-EA"} << QStringList{"Articolo \"EA\" non presente in questo cartone"} << ""
            << false;
        QTest::newRow("removal of a product not requested")
            << "A/EA:2" << QStringList{"-Z"} << QStringList{"Articolo \"Z\" non riconosciuto o non richiesto"} << ""
            << false;
        QTest::newRow("removal of one of two")
            << "A/EA:2" << QStringList{"+A", "+A", "-A"} << QStringList{"", "", ""} << "A/EA:1" << false;
        QTest::newRow("removal of the last unit deletes the line")
            << "A/EA:2,B/EB:1" << QStringList{"+A", "+B", "-A"} << QStringList{"", "", ""} << "B/EB:1" << false;
        QTest::newRow("removed then packed again")
            << "A/EA:1" << QStringList{"+A", "-A", "+A"} << QStringList{"", "", ""} << "A/EA:1" << true;
        // A request of zero reads as already complete, not as not requested.
        QTest::newRow("nothing requested of a product")
            << "A/EA:0,B/EB:1" << QStringList{"+A"} << QStringList{"Articolo \"A\" già completamente evaso"} << ""
            << false;
        QTest::newRow("negative request is never packed")
            << "A/EA:-1,B/EB:1" << QStringList{"+A"}
            << QStringList{"Per questa lavorazione sono richieste -1 unità di \"A\": non puoi aggiungerne 1"} << ""
            << false;
        // Totals would add up here (-1 + 2 = 1 packed): the picking is still not complete.
        QTest::newRow("negative request does not make a picking look complete")
            << "A/EA:-1,B/EB:2" << QStringList{"+B"} << QStringList{""} << "B/EB:1" << false;
    }
    void articleScans()
    {
        QFETCH(QString, proposed);
        QFETCH(QStringList, scans);
        QFETCH(QStringList, refusals);
        QFETCH(QString, carton);
        QFETCH(bool, completo);
        TPickingControl control;
        control.Initialize(picking(proposed));
        // A carton must be open before any article is accepted.
        control.AddCartone(TTipoCartoneDTO{QStringLiteral("CT9"), QStringLiteral("Grande")});
        for (qsizetype i = 0; i < scans.size(); ++i) {
            const QString code = scans[i].mid(1);
            const bool add = scans[i].startsWith(u'+');
            // Taken before each scan, so that a refused scan can be shown to have changed nothing.
            const QString before = lines(control.ProdottiComposizione());
            const QString refusal = refusalOf([&] {
                if (add)
                    control.AddProdotto(code, 1);
                else
                    control.DelProdotto(code, 1);
            });
            QCOMPARE(refusal, refusals[i]);
            // A refusal must leave the packed lines exactly as they were.
            if (!refusal.isEmpty())
                QCOMPARE(lines(control.ProdottiComposizione()), before);
        }
        QCOMPARE(lines(control.CartoneCorrente()->FDettagli), carton);
        // One carton: the carton and the packed products are the same lines.
        QCOMPARE(lines(control.ProdottiComposizione()), carton);
        QCOMPARE(control.IsCompleto(), completo);
    }

    // Quantities over one unit, as the control allows them.
    void quantityRefusals_data()
    {
        // Every add but the last must be accepted. Only the last one's refusal is compared.
        QTest::addColumn<QStringList>("adds");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("more than requested, none packed")
            << QStringList{"3"} << "Per questa lavorazione sono richieste 2 unità di \"EA\": non puoi aggiungerne 3";
        // 1 of 2 is packed, so adding 2 more would reach 3, and the text names both numbers.
        QTest::newRow("more than requested, some packed")
            << QStringList{"1", "2"}
            << "Per questa lavorazione sono richieste 2 unità di \"EA\": 1 sono già state prelevate, non puoi "
               "aggiungerne altre 2";
    }
    void quantityRefusals()
    {
        QFETCH(QStringList, adds);
        QFETCH(QString, refusal);
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:2")));
        // An empty carton type is enough to open a carton here.
        control.AddCartone({});
        for (qsizetype i = 0; i + 1 < adds.size(); ++i)
            control.AddProdotto(QStringLiteral("EA"), adds[i].toInt());
        QCOMPARE(refusalOf([&] { control.AddProdotto(QStringLiteral("EA"), adds.last().toInt()); }), refusal);
    }

    void removalOfMoreThanPacked()
    {
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:3")));
        control.AddCartone({});
        control.AddProdotto(QStringLiteral("A"), 2);
        // Packed by code and removed by EAN, it is still the same product. The refusal names the
        // code as scanned, and the carton keeps its 2 units.
        QCOMPARE(refusalOf([&] { control.DelProdotto(QStringLiteral("EA"), 3); }),
                 QStringLiteral("In questo cartone ci sono 2 unità di \"EA\": non puoi rimuoverne 3"));
        QCOMPARE(lines(control.CartoneCorrente()->FDettagli), QStringLiteral("A/EA:2"));
    }

    void delCartoneMakesTheLastCurrent()
    {
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:1")));
        control.AddCartone(TTipoCartoneDTO{QStringLiteral("C1"), QStringLiteral("Uno")});
        control.AddCartone(TTipoCartoneDTO{QStringLiteral("C2"), QStringLiteral("Due")});
        QCOMPARE(control.CartoneCorrente()->Modello(), QStringLiteral("Due"));
        // Removing a carton takes the last one and makes the one before it current. Once none is
        // left, the current carton is null.
        control.DelCartone();
        QCOMPARE(control.Cartoni().size(), size_t(1));
        QCOMPARE(control.CartoneCorrente()->Modello(), QStringLiteral("Uno"));
        control.DelCartone();
        QVERIFY(control.Cartoni().empty());
        QCOMPARE(control.CartoneCorrente(), nullptr);
    }

    void newPickingDiscardsThePrevious()
    {
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:1")));
        control.AddCartone({});
        control.AddProdotto(QStringLiteral("A"), 1);
        // Reinitializing drops the cartons and packed lines of the previous job.
        control.Initialize(picking(QStringLiteral("B/EB:2"), QStringLiteral("LAV2")));
        QCOMPARE(control.Barcode(), QStringLiteral("LAV2"));
        QCOMPARE(lines(control.ProdottiRichiesti()), QStringLiteral("B/EB:2"));
        QVERIFY(control.ProdottiComposizione().isEmpty());
        QVERIFY(control.Cartoni().empty());
        QCOMPARE(control.CartoneCorrente(), nullptr);
    }

    // A picking the host sent with holes is refused whole; the picking in hand stays.
    void pickingWithoutProductOrTypeIsRefused_data()
    {
        QTest::addColumn<bool>("withoutType");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("line without product") << false << "La lavorazione \"LAV2\" contiene una riga senza prodotto";
        QTest::newRow("carton without type") << true << "La lavorazione \"LAV2\" contiene un cartone senza tipo";
    }
    void pickingWithoutProductOrTypeIsRefused()
    {
        QFETCH(bool, withoutType);
        QFETCH(QString, refusal);
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:1")));
        control.AddCartone({});
        control.AddProdotto(QStringLiteral("A"), 1);
        // The hole is put in the second carton, so a picking whose first carton is sound is still
        // refused as a whole.
        TPickingDTO broken = picking(QStringLiteral("B/EB:1|C/EC:1"), QStringLiteral("LAV2"));
        if (withoutType)
            broken.FCartoni[1].FTipo.reset();
        else
            broken.FCartoni[1].FDettagli[0].FProdotto.reset();
        QCOMPARE(refusalOf([&] { control.Initialize(broken); }), refusal);
        // The default barcode LAV1 comes from the first picking, which stays in place with its
        // carton and packed unit.
        QCOMPARE(control.Barcode(), QStringLiteral("LAV1"));
        QCOMPARE(lines(control.ProdottiComposizione()), QStringLiteral("A/EA:1"));
        QCOMPARE(control.Cartoni().size(), size_t(1));
    }

    void articleWithoutCartonIsRefused()
    {
        TPickingControl control;
        control.Initialize(picking(QStringLiteral("A/EA:1")));
        // With no carton open, the scan is refused and nothing is counted as packed.
        QCOMPARE(refusalOf([&] { control.AddProdotto(QStringLiteral("A"), 1); }),
                 QStringLiteral("Nessun cartone aperto: scansionare un tipo cartone"));
        QVERIFY(control.ProdottiComposizione().isEmpty());
    }

    void detailListOperations()
    {
        TDettagliCartone list;
        QCOMPARE(Dettagli::TotQuantita(list), 0);
        const TProdottoDTO a{QStringLiteral("A"), QStringLiteral("EA")};
        const TProdottoDTO b{QStringLiteral("B"), QStringLiteral("EB")};
        const TProdottoDTO c{QStringLiteral("C"), QStringLiteral("EC")};
        Dettagli::AddQta(list, a, 2);
        Dettagli::AddQta(list, b, 1);
        Dettagli::AddQta(list, c, 4);
        // Adding to a product already listed raises its quantity in place: A goes to 3 and stays
        // first.
        Dettagli::AddQta(list, a, 1);
        QCOMPARE(lines(list), QStringLiteral("A/EA:3,B/EB:1,C/EC:4"));
        QCOMPARE(Dettagli::IndexOfBarcode(list, QStringLiteral("EC")), 2);
        // The code matches but the EAN differs, so no line is found.
        QCOMPARE(Dettagli::IndexOfProdotto(list, TProdottoDTO{QStringLiteral("A"), QStringLiteral("X")}), -1);
        // Removing a product that is not listed leaves the list unchanged.
        Dettagli::DelQta(list, TProdottoDTO{QStringLiteral("Z"), QString()}, 1);
        // Removing more than the line holds (5 of 1) deletes B's line, leaving 3 + 4 = 7 units.
        Dettagli::DelQta(list, b, 5);
        QCOMPARE(lines(list), QStringLiteral("A/EA:3,C/EC:4"));
        QCOMPARE(Dettagli::TotQuantita(list), 7);
    }
};

QTEST_GUILESS_MAIN(TestPickingControl)
#include "tst_pickingcontrol.moc"
