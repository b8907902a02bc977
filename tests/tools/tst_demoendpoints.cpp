/*
 * Calls DemoEndpoints::post directly, with no socket, against a DemoWarehouse on a fresh SQLite
 * file in a temporary folder made for each test. Each test checks the reply's status, content type
 * and body, and the user and outcome it carries for the request log. The data rows cover leading
 * slashes, bodies that are not the request, an unknown path, and what the log names.
 */
#include "DemoEndpoints.h"
#include "DemoWarehouse.h"
#include "Json.h"

#include <QTemporaryDir>
#include <QTest>

// What goes over HTTP: the body read as the terminal writes it, refused with 400 when it is
// not that, the answer in the terminal's JSON, and what the request log may say.
class TestDemoEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FWarehouse = std::make_unique<DemoWarehouse>(FDir->filePath(QStringLiteral("demo.sqlite")));
        FEndpoints = std::make_unique<DemoEndpoints>(*FWarehouse);
    }
    // Torn down in reverse order of building: the endpoints refer to the warehouse, and the
    // warehouse's database is a file in the folder.
    void cleanup()
    {
        FEndpoints.reset();
        FWarehouse.reset();
        FDir.reset();
    }

    void terminalsRequest_isAnsweredInItsJson_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("as the terminal sends it") << "/user/login";
        // A leading slash, doubled or not, still reaches the login path; the other tests send
        // paths with none.
        QTest::newRow("address saved with a trailing slash") << "//user/login";
    }
    void terminalsRequest_isAnsweredInItsJson()
    {
        QFETCH(QString, path);

        const DemoReply reply = FEndpoints->post(path, R"({"Utente":"mario","Password":"mario"})");

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
        const auto answer = JsonToObject<TLoginResponse>(QString::fromLatin1(reply.body));
        QVERIFY(answer);
        // An accepted login carries status "1" and mario's company.
        QCOMPARE(answer->FStatus, QStringLiteral("1"));
        QCOMPARE(answer->FDitta, QStringLiteral("ALFA SRL"));
        // The log's user is the name the login body carried.
        QCOMPARE(reply.user, QStringLiteral("mario"));
    }

    void bodyThatIsNotTheRequest_getsBadRequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");

        // Empty, blank and literal null bodies all count as no request. JSON that is not an
        // object, is cut short, or is not JSON at all is refused in the same words.
        QTest::newRow("empty") << "user/login" << QByteArray() << "corpo vuoto";
        QTest::newRow("blank") << "user/login" << QByteArray(" \r\n") << "corpo vuoto";
        QTest::newRow("null") << "user/login" << QByteArray("null") << "corpo vuoto";
        QTest::newRow("array") << "user/ditte" << QByteArray("[]") << "non è un oggetto JSON";
        QTest::newRow("string") << "user/lingue" << QByteArray("\"x\"") << "non è un oggetto JSON";
        QTest::newRow("html") << "user/pulsanti" << QByteArray("<html></html>") << "non è un oggetto JSON";
        QTest::newRow("cut short") << "user/login" << QByteArray(R"({"Utente":"mario")") << "non è un oggetto JSON";
        // A member that is missing and one set to null get the same reason; the stamp's UtenteId
        // is required even when the body holds the pallet.
        QTest::newRow("member missing") << "user/login" << QByteArray(R"({"Utente":"mario"})")
                                        << "manca il membro \"Password\"";
        QTest::newRow("member null") << "user/settaDitta" << QByteArray(R"({"UtenteId":1,"Ditta":null})")
                                     << "manca il membro \"Ditta\"";
        QTest::newRow("stamp missing") << "PosizPallet/InputPallet" << QByteArray(R"({"SegnaPallet":"P1001"})")
                                       << "manca il membro \"UtenteId\"";
        // A value of the wrong type gets a reason naming the member in quotes, which is all that
        // why has to match here.
        QTest::newRow("text for a number") << "user/lingue"
                                           << QByteArray(R"({"Progetto":"uno","Situazione":1,"UtenteId":1,"Ditta":"ALFA SRL"})")
                                           << "\"Progetto\"";
        QTest::newRow("object for a text") << "PosizPallet/InputPallet"
                                           << QByteArray(R"({"SegnaPallet":{},"UtenteId":1,"Ditta":"ALFA SRL"})")
                                           << "\"SegnaPallet\"";
    }
    void bodyThatIsNotTheRequest_getsBadRequest()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);

        const DemoReply reply = FEndpoints->post(path, body);

        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.contentType, QByteArray("text/plain; charset=utf-8"));
        const QString text = QString::fromUtf8(reply.body);
        // The reason must start with the path exactly as posted, here with no slash, and need only
        // contain why; the text is shown when the check fails.
        QVERIFY2(text.startsWith(QStringLiteral("Richiesta non valida per ") + path) && text.contains(why), qPrintable(text));
    }

    void unknownPath_getsNotFound()
    {
        const DemoReply reply = FEndpoints->post(QStringLiteral("/InColli/ClassX/InputDoc"), "{}");
        QCOMPARE(reply.status, 404);
        // The body names the path without its leading slash and ends with a newline.
        QCOMPARE(reply.body, QByteArray("Percorso sconosciuto: InColli/ClassX/InputDoc\n"));
    }

    // The log names who asked and what came of it, and never shows a password.
    void logLine_namesTheUserNeverThePassword_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("outcome");

        // A refused login is logged under the name it tried, with the refusal's text as the
        // outcome.
        QTest::newRow("login refused") << "user/login" << QByteArray(R"({"Utente":"mario","Password":"segreta"})")
                                       << "mario" << "refused: Utente o password errati";
        QTest::newRow("company list") << "user/ditte"
                                      << QByteArray(R"({"UserId":1,"Utente":"mario","Password":"segreta","Ditta":""})")
                                      << "mario" << "refused: Utente non autorizzato";
        QTest::newRow("stamped request") << "PosizPallet/InputPallet"
                                         << QByteArray(R"({"SegnaPallet":"P1001","UtenteId":1,"Ditta":"ALFA SRL"})")
                                         << "mario" << "ok: Pallet P1001 in BAIA01";
        // An operator id with no name is logged as #99, while id 2 is logged as john.
        QTest::newRow("unknown operator") << "PosizPallet/InputPallet"
                                          << QByteArray(R"({"SegnaPallet":"P1001","UtenteId":99,"Ditta":"ALFA SRL"})")
                                          << "#99" << "refused: Operatore sconosciuto";
        QTest::newRow("translations") << "user/lingue"
                                      << QByteArray(R"({"Progetto":532,"Situazione":2,"UtenteId":2,"Ditta":"ALFA SRL"})")
                                      << "john" << "0 texts, languages 2 and 1";
    }
    // Both fields are compared whole, so a password sent in the body can appear in neither.
    void logLine_namesTheUserNeverThePassword()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, user);
        QFETCH(QString, outcome);

        const DemoReply reply = FEndpoints->post(path, body);

        QCOMPARE(reply.user, user);
        QCOMPARE(reply.outcome, outcome);
    }

private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DemoWarehouse> FWarehouse;
    std::unique_ptr<DemoEndpoints> FEndpoints;
};

QTEST_GUILESS_MAIN(TestDemoEndpoints)
#include "tst_demoendpoints.moc"
