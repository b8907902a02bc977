/*
 * Exercises TDummyLabelForm, which takes a scanned code and either asks the host to print a label
 * for it or, with DummyLabelOpAvanzata at 1, opens a TInsDatiPalletForm for the code. init gives
 * the loopback host successful replies for the language texts, the print target at
 * /Labrix/LeggiConf, the print and the pallet load. Each test then overrides only the path it
 * makes fail. Results are read from the requests the host recorded, from the form's edit and
 * labels, and from the TTermInfoForm or error dialogs left open.
 */
#include "ErrorDialogs.h"
#include "Json.h"
#include "Localisation.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "Scanner.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "TDummyLabelForm.h"
#include "TInsDatiPalletForm.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Session members that close every request body. They differ from the UtenteId and Ditta inside
// the print target.
const QByteArray stamp = R"("UtenteId":7,"Ditta":"D01")";
// Reply to /Labrix/LeggiConf. Its MorvelWayPrintInfo object is copied unchanged into the print
// request, as scan_printsTheLabel compares.
const QByteArray printTarget = R"({"Status":"1","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                               R"("UtenteId":90,"Ditta":"STAMPA"}})";

} // namespace

// Placeholder labels by scan, or in the advanced mode the pallet's data for the scanned code.
class TestDummyLabel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/Labrix/LeggiConf", printTarget);
        FHost->answerJson("/Labrix/StampaDummyLabel", R"({"Status":"1","Info":{"ShipmentNumber":"SPED-7"}})");
        // This is the load answer for a pallet screen opened in advanced mode, so that screen's
        // store goes out with Id 0.
        FHost->answerJson("/DatiPallet/Carica", R"({"Status":"1","Id":0})");
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // Deleting the form also deletes the pallet screens it owns, which findChildren finds
        // under it.
        delete FForm.data();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void onShow_followsTheSetting_data()
    {
        QTest::addColumn<QString>("setting"); // "-": none
        QTest::addColumn<bool>("checked");
        // Only the exact text 1 checks the box. The values 0 and yes, and a missing setting, all
        // leave it clear.
        QTest::newRow("missing") << "-" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("yes") << "yes" << false;
    }
    void onShow_followsTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, checked);
        if (setting != u"-")
            WriteSetting(QStringLiteral("DummyLabelOpAvanzata"), setting);
        const QByteArray before = FHome->settingsText();

        open();

        QCOMPARE(FForm->windowTitle(), QStringLiteral("DummyLabel"));
        QCOMPARE(checkBox()->isChecked(), checked);
        QCOMPARE(label("LabelUltima")->text(), QString());
        QCOMPARE(label("LabelTitolo")->text(), QStringLiteral("Codice QRT"));
        QCOMPARE(QApplication::focusWidget(), codeEdit());
        QCOMPARE(FHome->settingsText(), before); // showing is not changing
        QVERIFY(targets().contains("/user/lingue"));
        QVERIFY(posted("/user/lingue").contains(R"("Situazione":18)"));
    }

    void checkBox_writesTheSettingAtOnce()
    {
        open();
        // The click lands on indicator(), the box itself. Each toggle writes 1 or 0 straight away,
        // with no separate save step.
        QTest::mouseClick(checkBox(), Qt::LeftButton, {}, indicator());
        QCOMPARE(ReadSetting(QStringLiteral("DummyLabelOpAvanzata")), QStringLiteral("1"));
        QTest::mouseClick(checkBox(), Qt::LeftButton, {}, indicator());
        QCOMPARE(ReadSetting(QStringLiteral("DummyLabelOpAvanzata")), QStringLiteral("0"));
    }

    // Each scan prints the label at once; the last shipment number printed is shown.
    void scan_printsTheLabel()
    {
        open();
        // Drops the requests made while opening, so targets() lists only what the scan causes.
        FHost->clearRequests();

        ScanInto(codeEdit(), QStringLiteral("QRT42001"));

        // A scan reads the print target first and then prints. The print body is the code, then
        // the target object, then the session stamp.
        QCOMPARE(targets(), (QByteArrayList{"/Labrix/LeggiConf", "/Labrix/StampaDummyLabel"}));
        QCOMPARE(posted("/Labrix/StampaDummyLabel"),
                 QByteArray(R"({"Barcode":"QRT42001","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                            R"("UtenteId":90,"Ditta":"STAMPA"},)") + stamp + "}");
        // The caption is followed by SPED-7, the ShipmentNumber from the print reply.
        QCOMPARE(label("LabelUltima")->text(), QStringLiteral("Ref. Last print: SPED-7"));
        QCOMPARE(codeEdit()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), codeEdit());
        QVERIFY(messages().isEmpty());
    }

    // The caption before the shipment number is the one the operator's language gives the label.
    void scan_lastPrintInTheCaptionsLanguage()
    {
        open();
        const QByteArray table = R"({"Lingua1":1,"Lingua2":2,"Lingue":[)"
                                 R"({"ComponentName":"LabelUltima","CodiceLingua":1,"Testo":"Rif. ultima stampa:"}]})";
        // A table for language 1 gives LabelUltima its caption. It is stored before the scan that
        // builds the label text.
        StoreTranslations(Situazioni::DummyLabel, JsonToObject<TLingueComponentResponse>(QString::fromLatin1(table)).get());

        ScanInto(codeEdit(), QStringLiteral("QRT42001"));

        // The table is cleared before the check, so the text tested was composed at scan time and
        // nothing stored outlives this test.
        StoreTranslations(Situazioni::DummyLabel, nullptr);
        QCOMPARE(label("LabelUltima")->text(), QStringLiteral("Rif. ultima stampa: SPED-7"));
    }

    // Status 0 and Status 2 are both treated as not printed, even when Status 2 carries a
    // ShipmentNumber. An empty reply yields a fixed message.
    void printNotDone_messageAndLastPrintKept_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << QByteArray(R"({"Status":"0","Messaggio":"Codice QRT sconosciuto"})")
                           << "Codice QRT sconosciuto";
        QTest::newRow("2") << QByteArray(R"({"Status":"2","Messaggio":"Da verificare","Info":{"ShipmentNumber":"X"}})")
                           << "Da verificare";
        QTest::newRow("no answer") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void printNotDone_messageAndLastPrintKept()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        open();
        // The first scan succeeds with the default reply and sets SPED-7 as the last print. Only
        // then is the reply swapped for the failing one.
        ScanInto(codeEdit(), QStringLiteral("QRT1"));
        FHost->answerJson("/Labrix/StampaDummyLabel", answer);

        ScanInto(codeEdit(), QStringLiteral("QRT2"));

        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(label("LabelUltima")->text(), QStringLiteral("Ref. Last print: SPED-7"));
        // Unlike the transport failure below, a reply that reports the print not done still
        // empties the edit.
        QCOMPARE(codeEdit()->text(), QString());
    }

    // No print target: nothing is printed and the code stays for another try.
    void printTargetFailure_keepsTheScan()
    {
        FHost->answerJson("/Labrix/LeggiConf", R"({"Status":"0","Messaggio":"Nessuna stampante"})");
        open();
        // The code is typed key by key and ended with Return, and it must still be in the edit
        // after the failure.
        QTest::keyClicks(codeEdit(), QStringLiteral("QRT1"));
        QTest::keyClick(codeEdit(), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        QVERIFY(visibleErrorDialog()->text().contains(QStringLiteral("Nessuna stampante")));
        visibleErrorDialog()->close();
        // A refused print target stops the scan before any print request is sent.
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);
        QCOMPARE(codeEdit()->text(), QStringLiteral("QRT1"));
    }

    void transportFailure_keepsTheScan()
    {
        // An HTTP 500 with an HTML body raises an error dialog. The code is kept and the
        // last-print label stays empty.
        FHost->answer("/Labrix/StampaDummyLabel", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        open();
        QTest::keyClicks(codeEdit(), QStringLiteral("QRT1"));
        QTest::keyClick(codeEdit(), Qt::Key_Return);

        QVERIFY(visibleErrorDialog());
        visibleErrorDialog()->close();
        QCOMPARE(codeEdit()->text(), QStringLiteral("QRT1"));
        QCOMPARE(label("LabelUltima")->text(), QString());
    }

    // Advanced mode: each scan opens the pallet's data for the code, and only the last one
    // stays; this screen prints nothing itself.
    void advancedMode_opensPalletData()
    {
        // The setting is written before open, so the box starts checked and the first scan already
        // takes the pallet path.
        WriteSetting(QStringLiteral("DummyLabelOpAvanzata"), QStringLiteral("1"));
        open();

        ScanInto(codeEdit(), QStringLiteral("QRT1"));
        // Held in a QPointer so that the first screen's deletion, on the next scan, shows as null.
        QPointer<TInsDatiPalletForm> first = FForm->InsDatiPallet();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->Barcode, QStringLiteral("QRT1"));
        QCOMPARE(codeEdit()->text(), QString());

        // The second scan replaces the first screen. Exactly one pallet screen stays among the
        // form's children, and it is for QRT2.
        ScanInto(codeEdit(), QStringLiteral("QRT2"));
        QVERIFY(!first);
        QCOMPARE(FForm->findChildren<TInsDatiPalletForm *>().size(), 1);
        TInsDatiPalletForm *second = FForm->InsDatiPallet();
        QCOMPARE(second->Barcode, QStringLiteral("QRT2"));
        QCOMPARE(second->ListaCartoni(), QStringList());
        // Each opened screen loads its pallet once: two loads for two scans.
        QCOMPARE(requestsTo("/DatiPallet/Carica"), 2);
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);

        // Stored without cartons.
        FHost->answerJson("/DatiPallet/Memorizza", R"({"Status":"1","Id":9,"ColloOrdineMadre":"QRT2"})");
        // ButtonStampa on the pallet screen stores and then prints. The print barcode QRT2 is the
        // ColloOrdineMadre from the store reply.
        QTest::mouseClick(second->findChild<QPushButton *>(QStringLiteral("ButtonStampa")), Qt::LeftButton);
        QVERIFY(posted("/DatiPallet/Memorizza").startsWith(R"({"Barcode":"QRT2","Cartoni":[],"Id":0,)"));
        QVERIFY(posted("/Labrix/StampaDummyLabel").startsWith(R"({"Barcode":"QRT2",)"));
        // The pallet screen goes away once its print succeeds, and InsDatiPallet then returns
        // null.
        QTRY_VERIFY(!FForm->InsDatiPallet());
    }

    // Switched on while the screen is up, the advanced mode holds from the next scan.
    void advancedMode_switchedOn_holdsFromTheNextScan()
    {
        open();
        QTest::mouseClick(checkBox(), Qt::LeftButton, {}, indicator());
        ScanInto(codeEdit(), QStringLiteral("QRT1"));
        QVERIFY(FForm->InsDatiPallet());
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);
    }

    void chiudi_closes()
    {
        open();
        QTest::mouseClick(FForm->findChild<QPushButton *>(QStringLiteral("ButtonChiudi")), Qt::LeftButton);
        QVERIFY(!FForm->isVisible());
    }

private:
    void open()
    {
        FForm = new TDummyLabelForm(nullptr);
        FForm->show();
        // Making the form the active window lets QApplication::focusWidget report the focused
        // edit, which the focus checks rely on.
        QApplication::setActiveWindow(FForm);
    }
    QLineEdit *codeEdit() const { return FForm->findChild<QLineEdit *>(QStringLiteral("EditCodice")); }
    QCheckBox *checkBox() const { return FForm->findChild<QCheckBox *>(QStringLiteral("CheckBoxOpAvanazata")); }
    // Where the finger goes on the check box: its box, at the left.
    QPoint indicator() const { return QPoint(8, checkBox()->height() / 2); }
    QLabel *label(const char *name) const { return controlOf<QLabel>(FForm, QLatin1String(name)); }
    // Texts of the TTermInfoForm dialogs still open, in the order openDialogs lists them. An empty
    // list means no message.
    QStringList messages() const
    {
        QStringList texts;
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            texts.append(dialog->LabelInfo()->text());
        return texts;
    }
    QByteArrayList targets() const
    {
        QByteArrayList list;
        for (const auto &r : FHost->requests())
            list.append(r.target);
        return list;
    }
    int requestsTo(const char *target) const { return FHost->requestsTo(target); }
    QByteArray posted(const char *target) const { return FHost->lastBodyTo(target); }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    QPointer<TDummyLabelForm> FForm;
};

QTEST_MAIN(TestDummyLabel)
#include "tst_dummylabel.moc"
