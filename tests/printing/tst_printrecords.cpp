/*
 * Checks the two records that print requests carry: the pick list's equality, copy, clear and
 * emptiness rules, and the print target's validation, assignment and JSON form, plus the text of
 * each print mode. Everything works on plain values, with no host or session.
 */
#include "Json.h"
#include "PrintingMessages.h"

#include <QTest>

namespace {

// Built from Latin-1 literals; depositor DEP and line L1 unless given.
TLabrixListaUscita lista(qint32 numero, const char *replica, const char *depositante = "DEP", const char *linea = "L1")
{
    TLabrixListaUscita l;
    l.FListaPrelievo = numero;
    l.FListaPrelievoReplica = QLatin1String(replica);
    l.FDepositante = QLatin1String(depositante);
    l.FLinea = QLatin1String(linea);
    return l;
}

} // namespace

// Lets the list be a QTest data column.
Q_DECLARE_METATYPE(TLabrixListaUscita)

// The print target and the pick list that print requests carry.
class TestPrintRecords : public QObject
{
    Q_OBJECT

private slots:
    // As the rows show, two lists with the same non-empty replica are equal whatever their
    // numbers. Without replicas, the numbers decide. A replica on one side only makes them
    // unequal. Replica, depositor and line are compared case by case, letter case included.
    void listaUscita_isEqual_data()
    {
        QTest::addColumn<TLabrixListaUscita>("a");
        QTest::addColumn<TLabrixListaUscita>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("same replica, other numbers") << lista(5, "R9") << lista(6, "R9") << true;
        QTest::newRow("no replicas, other numbers") << lista(5, "") << lista(6, "") << false;
        QTest::newRow("no replicas, same number") << lista(5, "") << lista(5, "") << true;
        QTest::newRow("one replica only, same number") << lista(5, "R9") << lista(5, "") << false;
        QTest::newRow("other replica") << lista(5, "R9") << lista(5, "r9") << false;
        QTest::newRow("other depositor") << lista(5, "R9") << lista(5, "R9", "dep") << false;
        QTest::newRow("other line") << lista(5, "") << lista(5, "", "DEP", "L2") << false;
    }
    // Checked both ways, so each row also requires IsEqual to be symmetric.
    void listaUscita_isEqual()
    {
        QFETCH(TLabrixListaUscita, a);
        QFETCH(TLabrixListaUscita, b);
        QFETCH(bool, equal);
        QCOMPARE(a.IsEqual(b), equal);
        QCOMPARE(b.IsEqual(a), equal);
    }

    void listaUscita_assignCloneClearHasData()
    {
        TLabrixListaUscita l = lista(5, "R9");
        QVERIFY(l.HasData());
        // Clone returns an owning pointer to a separate list that compares equal to its source.
        const auto copy = l.Clone();
        QVERIFY(copy->IsEqual(l));
        QCOMPARE(copy->FListaPrelievo, 5);

        // Assign(nullptr) empties the list: zero number and empty texts, as the JSON below shows.
        l.Assign(nullptr);
        QVERIFY(!l.HasData());
        QCOMPARE(ObjectToJsonString(l),
                 QStringLiteral(R"({"ListaPrelievo":0,"Depositante":"","Linea":"","ListaPrelievoReplica":""})"));
        // Any one field is enough for HasData: here only the line is set.
        QVERIFY(lista(0, "", "", "L").HasData());

        // Assign from a pointer copies every field back, the replica included.
        l.Assign(copy.get());
        QCOMPARE(l.FListaPrelievoReplica, QStringLiteral("R9"));
        copy->Clear();
        QVERIFY(!copy->HasData());
    }

    // Validation goes user, company, server, printer 1, printer 2, and raises the first one that
    // fails. A printer of 0 fails, while a negative one such as -2 passes.
    void printInfo_validate_data()
    {
        QTest::addColumn<qint32>("utente");
        QTest::addColumn<QString>("ditta");
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint32>("stampante1");
        QTest::addColumn<qint32>("stampante2");
        QTest::addColumn<QString>("error");

        QTest::newRow("all set") << 1 << "D" << "S" << 1 << -2 << "";
        QTest::newRow("nothing: the user first") << 0 << "" << "" << 0 << 0 << "Utente mancante o non valido";
        QTest::newRow("company") << 1 << "" << "" << 0 << 0 << "Ditta mancante o non valorizzato";
        QTest::newRow("server") << 1 << "D" << "" << 0 << 0 << "Server mancante o non valorizzato";
        QTest::newRow("printer 1") << 1 << "D" << "S" << 0 << 0 << "Stampante1 mancante o non valida";
        QTest::newRow("printer 2") << 1 << "D" << "S" << 1 << 0 << "Stampante2 mancante o non valida";
    }
    void printInfo_validate()
    {
        QFETCH(qint32, utente);
        QFETCH(QString, ditta);
        QFETCH(QString, server);
        QFETCH(qint32, stampante1);
        QFETCH(qint32, stampante2);
        QFETCH(QString, error);
        TLabrixMorvelWayPrintInfo info;
        info.FUtenteId = utente;
        info.FDitta = ditta;
        info.FServer = server;
        info.FStampante1 = stampante1;
        info.FStampante2 = stampante2;
        QString raised;
        try {
            // Throws ETerminalError on the first invalid field; with no throw, raised stays empty.
            info.Validate();
        } catch (const ETerminalError &e) {
            raised = e.text();
        }
        QCOMPARE(raised, error);
    }

    // Own members first, then the user and company of the print server.
    void printInfo_assignAndJson()
    {
        TLabrixMorvelWayPrintInfo source;
        source.FUtenteId = 90;
        source.FDitta = QStringLiteral("STAMPA");
        source.FServer = QStringLiteral("MW/1");
        source.FStampante1 = 3;
        source.FStampante2 = 4;
        TLabrixMorvelWayPrintInfo target;
        // A default record has zeros and empty texts; every member is written, even when unset.
        QCOMPARE(ObjectToJsonString(target),
                 QStringLiteral(R"({"Server":"","Stampante1":0,"Stampante2":0,"UtenteId":0,"Ditta":""})"));
        target.Assign(source);
        // Assign copies all five fields; the JSON writer escapes "/" as "\/", so MW/1 appears as
        // MW\/1.
        QCOMPARE(ObjectToJsonString(target),
                 QStringLiteral(R"({"Server":"MW\/1","Stampante1":3,"Stampante2":4,"UtenteId":90,"Ditta":"STAMPA"})"));
        // These are the Modo texts that print request bodies carry.
        QCOMPARE(LabrixModoText(TLabrixModo::lbmStandard), QStringLiteral("Standard"));
        QCOMPARE(LabrixModoText(TLabrixModo::lbmAlbaran), QStringLiteral("Albaran"));
    }
};

// A QCoreApplication is enough for these value checks.
QTEST_GUILESS_MAIN(TestPrintRecords)
#include "tst_printrecords.moc"
