#include "AppMessages.h"
#include "DemoEndpoints.h"
#include "DemoRefusals.h"
#include "DemoWarehouse.h"
#include "GoodsInMessages.h"
#include "GoodsOutMessages.h"
#include "Json.h"
#include "PositioningMessages.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The host's refusals reach each operator in the operator's language: mario reads them in
// Italian, john in English, whichever module refused.
class TestDemoRefusals : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(u"demo.sqlite"_s));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
    }
    void cleanup()
    {
        FEndpoints.reset();
        FWarehouse.reset();
        FDir.reset();
    }

    // A refusal added without its English, or whose English loses what changes, fails here.
    void everyRefusal_hasItsEnglishText()
    {
        static const QRegularExpression segnaposto(u"%\\d"_s);
        const auto segnaposti = [](const QString &text) {
            QSet<QString> found;
            for (const QRegularExpressionMatch &m : segnaposto.globalMatch(text))
                found.insert(m.captured());
            return found;
        };
        QSet<QString> italiani;
        for (const DemoRifiuto &r : DemoRifiuti::tabella()) {
            const QString italiano = QString::fromUtf8(r.italiano);
            const QString inglese = QString::fromUtf8(r.inglese);
            QVERIFY2(!inglese.isEmpty() && inglese != italiano, r.italiano);
            QCOMPARE(segnaposti(inglese), segnaposti(italiano));
            // a refusal is found by its fixed text: it needs some, and no other refusal the same
            QVERIFY2(!QString(italiano).remove(segnaposto).trimmed().isEmpty(), r.italiano);
            QVERIFY2(!italiani.contains(italiano), r.italiano);
            italiani.insert(italiano);
        }
    }

    void refusal_inTheOperatorsLanguage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("messaggio");

        TOlvanUserLoginRequest login{u"john"_s, u"sbagliata"_s};
        QTest::newRow("login, john") << u"user/login"_s << json(login) << u"Wrong user or password"_s;

        auto pallet = stamped<TPosizPalletPalletRequest>(2);
        pallet.FSegnaPallet = u"P9999"_s;
        QTest::newRow("positioning, john") << u"PosizPallet/InputPallet"_s << json(pallet) << u"Unknown pallet"_s;
        pallet.FUtenteId = 1;
        QTest::newRow("positioning, mario") << u"PosizPallet/InputPallet"_s << json(pallet) << u"Pallet sconosciuto"_s;

        TInColliInputDocRequest doc = stamped<TInColliInputDocRequest>(2);
        doc.FSegnaDoc = u"DDT9"_s;
        QTest::newRow("goods in, john") << u"InColli/INuovo/InputDoc"_s << json(doc) << u"Document DDT9 unknown"_s;

        // the print server's reason, inside the host's own refusal, is translated too
        auto dummy = stamped<TLabrixStampaDummyLabelRequest>(2);
        dummy.FBarcode = u"QRT4201"_s;
        QTest::newRow("printing, john") << u"Labrix/StampaDummyLabel"_s << json(dummy)
                                        << u"Print refused by the print server: User missing or not valid"_s;
        dummy.FUtenteId = 1;
        QTest::newRow("printing, mario") << u"Labrix/StampaDummyLabel"_s << json(dummy)
                                         << u"Stampa rifiutata dal server di stampa: Utente mancante o non valido"_s;
    }
    void refusal_inTheOperatorsLanguage()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, messaggio);

        const DemoReply reply = FEndpoints->post(path, body);

        const auto answer = JsonToObject<TResponse>(QString::fromUtf8(reply.body));
        QVERIFY2(answer, reply.body.constData());
        QCOMPARE(answer->FStatus, u"0"_s);
        QCOMPARE(answer->FMessaggio, messaggio);
    }

    // A message the table does not know goes out as the module wrote it.
    void unknownMessage_staysAsWritten()
    {
        QCOMPARE(DemoRifiuti::tradotto(u"Errore imprevisto 42"_s, 2), u"Errore imprevisto 42"_s);
        QVERIFY(!DemoRifiuti::conosciuto(u"Errore imprevisto 42"_s));
    }

private:
    template <class Request>
    static Request stamped(qint32 utente)
    {
        Request request;
        request.FUtenteId = utente;
        request.FDitta = u"ALFA SRL"_s;
        return request;
    }
    template <class Request>
    static QByteArray json(const Request &request)
    {
        return ObjectToJsonString(request).toUtf8();
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_MAIN(TestDemoRefusals)
#include "tst_demorefusals.moc"
