#include "LoopbackHost.h"
#include "RequestChannel.h"
#include "SettingsStore.h"
#include "TestHome.h"

#include <QTest>

namespace {

struct TProvaRequest : TRequest
{
    QString FCodice;

    static constexpr auto jsonFields()
    {
        return std::tuple_cat(std::tuple(JsonField("Codice", &TProvaRequest::FCodice)),
                              TRequest::jsonFields());
    }
};

void logIn(const QString &ditta)
{
    auto s = std::make_shared<TSessione>();
    s->FUserId = 7;
    s->FUtente = QStringLiteral("mario");
    s->FDitta = ditta;
    SetCurrentSession(s);
}

} // namespace

class TestRequestChannel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
    }
    void cleanup()
    {
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    void stampedRequest_goesOutWithSessionIdentityAndExactBytes()
    {
        logIn(QStringLiteral("D01"));
        FHost->answerJson("/Prova/Input", R"({"Status":"1"})");
        TProvaRequest req;
        req.FUtenteId = 99;
        req.FDitta = QStringLiteral("ALTRA");
        req.FCodice = QStringLiteral("à/\"x\n");
        QString answer;
        SendRequest(QStringLiteral("Prova/Input"), req, answer);

        QCOMPARE(answer, QStringLiteral(R"({"Status":"1"})"));
        const auto reqs = FHost->requests();
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].method, QByteArray("POST"));
        QCOMPARE(reqs[0].target, QByteArray("/Prova/Input"));
        QCOMPARE(reqs[0].body, QByteArray("{\"Codice\":\"\\u00E0\\/\\\"x\\n\",\"UtenteId\":7,\"Ditta\":\"D01\"}"));
        QCOMPARE(reqs[0].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY(!reqs[0].hasHeader("Authorization"));
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
};

QTEST_GUILESS_MAIN(TestRequestChannel)
#include "tst_requestchannel.moc"
