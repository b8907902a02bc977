/*
 * Tests ApplyButtonRules against a loopback host. Each case sets the JSON answer for
 * "/user/pulsanti" and applies the rules for one button number to a fresh ProvaScreen. It then
 * checks the returned rule text, the single request body and which named controls end up hidden.
 * init logs in company D01 and points the "Url" setting at the host before building the screen;
 * cleanup tears down in reverse and clears the session. Cases cover brace syntax, another button's
 * keyword, malformed segments, refused, empty and null answers, and the paths that send nothing.
 */
#include "ButtonRules.h"
#include "LoopbackHost.h"
#include "ProvaScreen.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace {

// An accepted answer: Status "1", an empty message, and regole copied verbatim into the "Regole"
// string.
QByteArray answerWithRules(const char *regole)
{
    return QByteArray("{\"Status\":\"1\",\"Messaggio\":\"\",\"Regole\":\"") + regole + "\"}";
}

} // namespace

// The host's rules decide which choices of a sub-menu the operator sees.
class TestButtonRules : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        LogInForTest(QStringLiteral("D01"));
        FScreen = std::make_unique<ProvaScreen>();
    }
    void cleanup()
    {
        FScreen.reset();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
    }

    // The rows map button numbers to keywords: 1 to SCELTAINCOLLI, 2 to SCELTAPOSIZCOLLI, 3 to
    // SCELTAUSCITACOLLI, 5 to SCELTACONTROLLO. The expected lists hide ChiudiSubito whenever a
    // non-empty rule comes back and leave it alone otherwise. CheckQuattro, hidden at the start,
    // is shown again only when named without braces.
    void rulesOfTheButton_showAndHideNamedControls_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("hidden"); // every control hidden afterwards

        const QByteArray goodsOut = answerWithRules("SCELTAINCOLLI=BUTTONUNO;SCELTAUSCITACOLLI=BUTTONCHIUDI,{BUTTONUSCVOLANTE};");
        QTest::newRow("braces hide, close buttons hidden")
            << goodsOut << 3 << QStringLiteral("BUTTONCHIUDI,{BUTTONUSCVOLANTE}")
            << QStringList{QStringLiteral("ChiudiSubito"), QStringLiteral("ButtonUscVolante"), QStringLiteral("CheckQuattro")};
        QTest::newRow("keyword of another button") << goodsOut << 5 << QString() << QStringList{QStringLiteral("CheckQuattro")};
        // The closing brace decides: "BUTTONINTERNO}" hides ButtonInterno inside the frame, while
        // "{BUTTONUSCVOLANTE" without one stays shown. CHECKQUATTRO shows the check box inside
        // inner.
        QTest::newRow("only a closing brace hides, frames searched")
            << answerWithRules("SCELTACONTROLLO={BUTTONUSCVOLANTE,BUTTONINTERNO},CHECKQUATTRO;") << 5
            << QStringLiteral("{BUTTONUSCVOLANTE,BUTTONINTERNO},CHECKQUATTRO")
            << QStringList{QStringLiteral("ChiudiSubito"), QStringLiteral("ButtonInterno")};
        QTest::newRow("lower case and spaces match nothing")
            << answerWithRules("SCELTAPOSIZCOLLI=ButtonUno, {BUTTONUSCVOLANTE};") << 2
            << QStringLiteral("ButtonUno, {BUTTONUSCVOLANTE}")
            << QStringList{QStringLiteral("ChiudiSubito"), QStringLiteral("CheckQuattro")};
        QTest::newRow("empty list") << answerWithRules("SCELTAINCOLLI=;") << 1 << QString()
                                    << QStringList{QStringLiteral("CheckQuattro")};
        // With no "=" the whole segment comes back as the rule; it still hides ChiudiSubito but
        // names no control.
        QTest::newRow("segment without equals")
            << answerWithRules("SCELTAINCOLLI;") << 1 << QStringLiteral("SCELTAINCOLLI")
            << QStringList{QStringLiteral("ChiudiSubito"), QStringLiteral("CheckQuattro")};
        QTest::newRow("last segment without semicolon")
            << answerWithRules("SCELTAINCOLLI={BUTTONUNO") << 1 << QStringLiteral("{BUTTONUNO")
            << QStringList{QStringLiteral("ChiudiSubito"), QStringLiteral("CheckQuattro")};
        QTest::newRow("refused") << QByteArray("{\"Status\":\"0\",\"Regole\":\"SCELTAINCOLLI={BUTTONUNO};\"}") << 1
                                 << QString() << QStringList{QStringLiteral("CheckQuattro")};
        QTest::newRow("empty answer") << QByteArray() << 1 << QString() << QStringList{QStringLiteral("CheckQuattro")};
        QTest::newRow("null answer") << QByteArray("null") << 1 << QString() << QStringList{QStringLiteral("CheckQuattro")};
    }
    void rulesOfTheButton_showAndHideNamedControls()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, button);
        QFETCH(QString, rule);
        QFETCH(QStringList, hidden);
        FHost->answerJson("/user/pulsanti", answer);
        // the screen starts with one control hidden: only the rules can show it
        FScreen->control(QStringLiteral("CheckQuattro"))->hide();

        QCOMPARE(ApplyButtonRules(FScreen.get(), button), rule);

        const auto requests = FHost->requests();
        QCOMPARE(requests.size(), 1);
        // Exactly one request, its body naming the button, user id 7 and company D01 as set up by
        // LogInForTest in init.
        QCOMPARE(requests[0].body, QByteArray("{\"Pulsante\":") + QByteArray::number(button)
                                       + ",\"UtenteId\":7,\"Ditta\":\"D01\"}");
        QStringList actuallyHidden;
        // The nine names span the screen, frame and inner; sorting both lists makes the comparison
        // independent of order.
        for (const char *name : {"ButtonUno", "ChiudiSubito", "ButtonUscVolante", "LabelDue", "EditTre",
                                 "LabelTitolo", "ButtonInterno", "ChiudiFrame", "CheckQuattro"}) {
            if (FScreen->control(QLatin1String(name))->isHidden())
                actuallyHidden.append(QLatin1String(name));
        }
        hidden.sort();
        actuallyHidden.sort();
        QCOMPARE(actuallyHidden, hidden);
    }

    // An item with no name once its braces are gone names nothing: the screen's unnamed helper
    // widgets (scroll bars and the like) keep their visibility.
    void emptyItems_matchNothing_data()
    {
        QTest::addColumn<QByteArray>("regole");
        QTest::newRow("empty braces") << QByteArray("SCELTACONTROLLO=BUTTONUNO,{};");
        QTest::newRow("two commas") << QByteArray("SCELTACONTROLLO=BUTTONUNO,,{BUTTONINTERNO};");
        QTest::newRow("trailing comma") << QByteArray("SCELTACONTROLLO=BUTTONUNO,{BUTTONINTERNO},;");
        QTest::newRow("only braces") << QByteArray("SCELTACONTROLLO={};");
    }
    void emptyItems_matchNothing()
    {
        QFETCH(QByteArray, regole);
        FHost->answerJson("/user/pulsanti", answerWithRules(regole.constData()));
        // Unnamed helpers, a shown one on the screen and a hidden one in the frame: if an empty
        // item matched an empty object name, one of them would flip. ButtonUno starts hidden, so a
        // plain BUTTONUNO item has to show it.
        auto *shownHelper = new QScrollBar(FScreen.get());
        auto *hiddenHelper = new QLabel(QStringLiteral("aiuto"), FScreen->frame);
        hiddenHelper->hide();
        FScreen->control(QStringLiteral("ButtonUno"))->hide();

        ApplyButtonRules(FScreen.get(), 5);

        QVERIFY(!shownHelper->isHidden());
        QVERIFY(hiddenHelper->isHidden());
        // the named items still count
        QVERIFY(FScreen->control(QStringLiteral("ChiudiSubito"))->isHidden());
        QCOMPARE(FScreen->control(QStringLiteral("ButtonUno"))->isHidden(), !regole.contains("BUTTONUNO"));
        QCOMPARE(FScreen->control(QStringLiteral("ButtonInterno"))->isHidden(), regole.contains("{BUTTONINTERNO}"));
    }

    // Button 4 returns an empty rule and never contacts the host, even with a session.
    void button4_sendsNothing()
    {
        QCOMPARE(ApplyButtonRules(FScreen.get(), 4), QString());
        QCOMPARE(FHost->requestCount(), 0);
    }

    void nobodyLoggedIn_sendsNothing()
    {
        // Without a current session no request is made and the rule is empty.
        ClearCurrentSession();
        QCOMPARE(ApplyButtonRules(FScreen.get(), 1), QString());
        QCOMPARE(FHost->requestCount(), 0);
    }

private:
    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    std::unique_ptr<ProvaScreen> FScreen;
};

QTEST_MAIN(TestButtonRules)
#include "tst_buttonrules.moc"
