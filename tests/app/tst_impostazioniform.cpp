#include "ConfigSection.h"
#include "HttpClient.h"
#include "LoopbackHost.h"
#include "RecordingMessageBox.h"
#include "SettingsStore.h"
#include "TImpostazioniForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"
#include "Touch.h"
#include "UnansweredAddress.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString savedText = QStringLiteral("Impostazioni salvate. Consigliato riavviare app se già loggati.");
} // namespace

class TestImpostazioniForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // An address that does not answer is given up on soon.
        FTimeouts = CurrentHttpTimeouts();
        SetHttpTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(600)});
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FForm = std::make_unique<TImpostazioniForm>();
        FCallbacks = 0;
        FForm->OnImpostazioniCallback = [this] { ++FCallbacks; };
    }
    void cleanup()
    {
        FForm.reset();
        FMessages.reset();
        FHome.reset();
        SetHttpTimeouts(FTimeouts);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void controlsCarryTheirNamesAndTexts()
    {
        FForm->show();
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Impostazioni"));
        QCOMPARE(FForm->findChild<QLabel *>(QStringLiteral("HeaderLabel"))->text(), QStringLiteral("Impostazioni"));
        QVERIFY(FForm->findChild<QWidget *>(QStringLiteral("Header")));
        QCOMPARE(FForm->findChild<QLabel *>(QStringLiteral("LabelUrl"))->text(), QStringLiteral("Url"));
        QVERIFY(isTouchable(edit()));
        QCOMPARE(check()->text(), QStringLiteral("Terminale No CR"));
        QCOMPARE(salva()->text(), QStringLiteral("Salva"));
        QVERIFY(isTouchable(check()));
        QVERIFY(isTouchable(salva()));
    }

    void showsStoredValues_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("noCr");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << true << QStringLiteral("1") << true;
        QTest::newRow("0") << true << QStringLiteral("0") << false;
        QTest::newRow("empty") << true << QString() << false;
        QTest::newRow("absent") << false << QString() << false;
        QTest::newRow("other text") << true << QStringLiteral("true") << false;
        QTest::newRow("11") << true << QStringLiteral("11") << false;
    }
    void showsStoredValues()
    {
        QFETCH(bool, stored);
        QFETCH(QString, noCr);
        QFETCH(bool, checked);
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        if (stored)
            WriteSetting(QStringLiteral("TerminaleNoCR"), noCr);

        FForm->show();

        QCOMPARE(edit()->text(), QStringLiteral("http://10.0.0.5:8080"));
        QCOMPARE(check()->isChecked(), checked);
    }

    // The start-up instance is shown again and again: each time it shows the file, not what was
    // typed and left unsaved before.
    void everyShowReloadsFromFile()
    {
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://vecchio:1"));
        FForm->show();
        QTest::keyClicks(edit(), QStringLiteral("/non-salvato"));
        TOUCH(check());
        FForm->hide();
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://nuovo:2"));
        FForm->show();
        QCOMPARE(edit()->text(), QStringLiteral("http://nuovo:2"));
        QVERIFY(!check()->isChecked());

        FForm->hide();
        WriteSetting(QStringLiteral("Url"), QString());
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("1"));
        FForm->show();
        QCOMPARE(edit()->text(), QString());
        QVERIFY(check()->isChecked());
    }

    void salva_writesFileShowsMessageAndCloses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("noCr");
        QTest::addColumn<bool>("asked"); // whether a host was tried in vain, and the operator saved anyway
        QTest::newRow("checked") << QStringLiteral("http://192.168.1.20:8080") << true << QStringLiteral("1") << true;
        QTest::newRow("unchecked writes 0") << QStringLiteral("http://192.168.1.20:8080") << false << QStringLiteral("0") << true;
        // Not refused: a wrong address is tried, and saved when the operator says so.
        QTest::newRow("anything typed") << QStringLiteral("wms:80/api/") << false << QStringLiteral("0") << true;
        QTest::newRow("empty address") << QString() << true << QStringLiteral("1") << false;
    }
    void salva_writesFileShowsMessageAndCloses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(QString, noCr);
        QFETCH(bool, asked);
        FForm->show();
        QTest::keyClicks(edit(), typed);
        if (checked)
            TOUCH(check());
        QStringList fileWhenShown;
        FMessages->whileShown = [&](QWidget *, const QString &) {
            fileWhenShown = ConfigSection(FHome->settingsText()).keys();
        };

        TOUCH(salva());
        if (asked)
            AnswerUnansweredAddress();

        const QMap<QString, QString> expected{{QStringLiteral("Url"), typed}, {QStringLiteral("TerminaleNoCR"), noCr}};
        QCOMPARE(ConfigSection(FHome->settingsText()), expected);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
        QCOMPARE(fileWhenShown, expected.keys());
        QVERIFY(!FForm->isVisible());
        QCOMPARE(FCallbacks, 1);
    }

    // A new address is tried before it is saved: the operator learns whether the host answers,
    // and may save one that does not (a host not up yet).
    void salva_newAddress_triedFirst_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QByteArray>("button"); // the answer to the question, when asked
        QTest::addColumn<bool>("saved");
        QTest::newRow("host answers") << true << QByteArray() << true;
        QTest::newRow("refused, saved anyway") << false << QByteArray("ButtonSi") << true;
        QTest::newRow("refused, not saved") << false << QByteArray("ButtonNo") << false;
    }
    void salva_newAddress_triedFirst()
    {
        QFETCH(bool, answers);
        QFETCH(QByteArray, button);
        QFETCH(bool, saved);
        LoopbackHost host;
        host.answerJson("/user/lingue", "{}");
        const QString address = answers ? host.url() : QStringLiteral("http://127.0.0.1:1");
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://vecchio:1"));
        const QByteArray before = FHome->settingsText();
        FForm->show();
        edit()->clear();
        QTest::keyClicks(edit(), address);

        TOUCH(salva());

        if (answers) {
            QCOMPARE(host.requestsTo("/user/lingue"), 1);
            QCOMPARE(host.lastBodyTo("/user/lingue"), QByteArray(R"({"Progetto":532,"Situazione":1,"UtenteId":0,"Ditta":""})"));
            QCOMPARE(FMessages->texts().size(), 1);
            QVERIFY2(FMessages->texts().first().startsWith(QStringLiteral("L'host ha risposto in ")), qPrintable(FMessages->texts().first()));
            QVERIFY(FMessages->texts().first().endsWith(QStringLiteral("ms.\n") + savedText));
        } else {
            const QList<TTermInfoForm *> questions = openDialogs<TTermInfoForm>();
            QCOMPARE(questions.size(), 1);
            QVERIFY2(questions.first()->LabelInfo()->text().contains(QStringLiteral("connessione rifiutata")),
                     qPrintable(questions.first()->LabelInfo()->text()));
            QVERIFY(questions.first()->LabelInfo()->text().endsWith(QStringLiteral("Salvare comunque l'indirizzo?")));
            QCOMPARE(FHome->settingsText(), before); // nothing saved while the question is up
            AnswerUnansweredAddress(button.constData());
            QCOMPARE(FMessages->texts(), saved ? QStringList{savedText} : QStringList());
        }
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("Url")),
                 saved ? address : QStringLiteral("http://vecchio:1"));
        QCOMPARE(FForm->isVisible(), !saved);
    }

    // The address saved already is not tried again when only the keyboard option changes.
    void salva_sameAddress_notTried()
    {
        LoopbackHost host;
        WriteSetting(QStringLiteral("Url"), host.url());
        FForm->show();
        TOUCH(check());

        TOUCH(salva());

        QCOMPARE(host.requestCount(), 0);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
        QCOMPARE(ConfigSection(FHome->settingsText()).value(QStringLiteral("TerminaleNoCR")), QStringLiteral("1"));
    }

    // The address box refuses a paste that would bring a line break or another control
    // character into the settings file: "Salva" keeps the address it held and adds no key.
    void urlBox_refusesControlCharacters_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("CRLF") << QStringLiteral("\r\n");
        QTest::newRow("NUL") << QString(QChar(0));
        QTest::newRow("TAB") << QStringLiteral("\t");
    }
    void urlBox_refusesControlCharacters()
    {
        QFETCH(QString, separator);
        WriteSetting(QStringLiteral("Url"), QStringLiteral("http://10.0.0.5:8080"));
        WriteSetting(QStringLiteral("TerminaleNoCR"), QStringLiteral("0"));
        const QMap<QString, QString> before = ConfigSection(FHome->settingsText());
        FForm->show();

        QGuiApplication::clipboard()->setText(QStringLiteral("http://elsewhere:8080") + separator
                                              + QStringLiteral("Utente=intruso"));
        edit()->setFocus();
        edit()->selectAll();
        QTest::keySequence(edit(), QKeySequence::Paste);
        QCOMPARE(edit()->text(), QStringLiteral("http://10.0.0.5:8080"));
        TOUCH(salva());

        QCOMPARE(ConfigSection(FHome->settingsText()), before);
        QCOMPARE(FMessages->texts(), QStringList{savedText});
    }

    // Logged in, the screen writes its texts for the host's tables top to bottom, as it shows them.
    void loggedIn_dumpsItsTextsTopToBottom()
    {
        LoopbackHost host;
        host.answerJson("/user/lingue", "{}");
        WriteSetting(QStringLiteral("Url"), host.url());
        LogInForTest(QStringLiteral("D01"));
        const QString dump =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lingue_2_ImpostazioniForm.csv"));
        QFile::remove(dump);

        FForm->show();
        ClearCurrentSession();

        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n'),
                 QStringList({"CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note",
                              "532;2;HeaderLabel;1;Impostazioni;", "532;2;LabelUrl;1;Url;",
                              "532;2;CheckTerminaleNoCR;1;Terminale No CR;", "532;2;ButtonSalva;1;Salva;", "", ""}));
        QCOMPARE(host.requestCount(), 1);
    }

    // The window's own close button: nothing is saved, the opener is still told.
    void closingWithoutSalva_writesNothingButCallsBack()
    {
        FForm->show();
        QTest::keyClicks(edit(), QStringLiteral("http://non-salvato:1"));
        TOUCH(check());

        FForm->close();

        QCOMPARE(FHome->settingsText(), QByteArray());
        QCOMPARE(FCallbacks, 1);
        QVERIFY(FMessages->texts().isEmpty());
    }

    void closingWithoutCallback_isHarmless()
    {
        FForm->OnImpostazioniCallback = nullptr;
        FForm->show();
        TOUCH(salva());
        QVERIFY(!FForm->isVisible());
        QCOMPARE(FMessages->texts(), QStringList{savedText});
    }

private:
    QLineEdit *edit() const { return FForm->findChild<QLineEdit *>(QStringLiteral("EditRestUrl")); }
    QCheckBox *check() const { return FForm->findChild<QCheckBox *>(QStringLiteral("CheckTerminaleNoCR")); }
    QPushButton *salva() const { return FForm->findChild<QPushButton *>(QStringLiteral("ButtonSalva")); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    HttpTimeouts FTimeouts;
    std::unique_ptr<TImpostazioniForm> FForm;
    int FCallbacks = 0;
};

QTEST_MAIN(TestImpostazioniForm)
#include "tst_impostazioniform.moc"
