/*
 * Tests TInsDatiPalletForm. When shown, it loads a pallet's data for a barcode from
 * /DatiPallet/Carica, lets the operator edit six values and a check box, computes the volume from
 * the three measures, and stores through /DatiPallet/Memorizza. ButtonStampa also reads the print
 * target and prints a label for the code named in the store reply. init makes the Italian locale
 * the default and answers the load, store, print target and print paths with success, loading an
 * unknown pallet with Id 0, so each test overrides only the reply it probes. cleanup deletes every
 * top-level widget later, restores the system locale and waits until none is left. The last tests
 * build the screen through CreaInsDatiPalletForm and count the calls of its callback.
 */
#include "ErrorDialogs.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "SettingsStore.h"
#include "TInsDatiPalletForm.h"
#include "TTermInfoForm.h"
#include "TUscitaColliCartoneForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// Session members that close every request body, after the form's own members.
const QByteArray stamp = R"("UtenteId":7,"Ditta":"D01")";
// Id 0 is a pallet the host does not know: ButtonMemorizza is hidden, and a store goes out with Id
// 0.
const QByteArray newPallet = R"({"Status":"1","Messaggio":"","Id":0})";
// A known pallet, Id 31, with Volume 0, so the screen shows the computed 120 × 80 × 1.5 = 14400.
// Altezza 1.5 and Peso 250.25 show how decimals are displayed in each locale.
const QByteArray knownPallet = R"({"Status":"1","Id":31,"Linea":"L1","Depositante":"DEP1","SegnaPalletQRT":"Q",)"
                               R"("Lunghezza":120,"Larghezza":80,"Altezza":1.5,"Volume":0,"Peso":250.25,)"
                               R"("FlagFilmatura":true,"NrColli":12})";
// Store reply. A second store from the same screen uses Id 55, and ColloOrdineMadre QRT42001
// becomes the printed barcode.
const QByteArray stored = R"({"Status":"1","Id":55,"ColloOrdineMadre":"QRT42001"})";
const QByteArray printTarget = R"({"Status":"1","MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                               R"("UtenteId":90,"Ditta":"STAMPA"}})";
// The MorvelWayPrintInfo member of printTarget without Status, as it appears inside a print body.
const QByteArray printedTarget = R"("MorvelWayPrintInfo":{"Server":"MW1","Stampante1":3,"Stampante2":4,)"
                                 R"("UtenteId":90,"Ditta":"STAMPA"})";

QLocale italiano() { return QLocale(QLocale::Italian, QLocale::Italy); }
QLocale inglese() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// The load request sent for any barcode: no cartons, Id 0 and every value zero, whatever the host
// later answers.
QByteArray loadBody(const QByteArray &barcode)
{
    return R"({"Barcode":")" + barcode + R"(","Cartoni":[],"Id":0,"Lunghezza":0,"Larghezza":0,"Altezza":0,"Volume":0,)"
           R"("Peso":0,"FlagFilmatura":false,"NrColli":0,)" + stamp + "}";
}

// Message lines may be broken by \r. Turning them into \n lets the checks match a header line that
// ends in \n.
QString shown(const QString &text)
{
    QString lines = text;
    return lines.replace(u'\r', u'\n');
}

} // namespace

// A closed pallet's data: loaded for its barcode, completed by the operator, stored, and its
// placeholder label printed in the same move.
class TestInsDatiPallet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Set before anything is shown, so tests that pick no locale type and read numbers with a
        // decimal comma, as in 312,5 and 960000,00.
        QLocale::setDefault(italiano());
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/DatiPallet/Carica", newPallet);
        FHost->answerJson("/DatiPallet/Memorizza", stored);
        FHost->answerJson("/Labrix/LeggiConf", printTarget);
        FHost->answerJson("/Labrix/StampaDummyLabel", R"({"Status":"1","Info":{"ShipmentNumber":"S1"}})");
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // Each top-level widget is deleted later, not at once. The QTRY_VERIFY below runs the
        // event loop until those deletions are done.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->deleteLater();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        // Without this, rows that switch to the English locale would leak it into later tests.
        QLocale::setDefault(QLocale::system());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // What the host knows is shown with the device's decimal separator; zeros stay empty.
    void knownPallet_showsItsData_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("edits"); // Lunghezza, Larghezza, Altezza, Volume, Peso, Nr Colli
        // The loaded Volume 0 is shown as the computed 14400 with two decimals. Loaded values keep
        // no trailing zeros: 1,5, not 1,50.
        QTest::newRow("it") << italiano()
                            << QStringList{"120", "80", "1,5", "14400,00", "250,25", "12"};
        QTest::newRow("en") << inglese() << QStringList{"120", "80", "1.5", "14400.00", "250.25", "12"};
    }
    void knownPallet_showsItsData()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, edits);
        // Set before open, because the values are formatted when the load reply arrives.
        QLocale::setDefault(locale);
        FHost->answerJson("/DatiPallet/Carica", knownPallet);

        open(QStringLiteral("PABC1"));

        // The load body does not depend on what the host knows about the pallet.
        QCOMPARE(posted("/DatiPallet/Carica"), loadBody("PABC1"));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("InsDatiPallet"));
        QCOMPARE(editTexts(), edits);
        QVERIFY(FForm->findChild<QCheckBox *>(QStringLiteral("CheckBoxFilmatura"))->isChecked());
        QVERIFY(button("ButtonMemorizza")->isVisible());
        QVERIFY(button("ButtonMemorizza")->isEnabled());
        QVERIFY(button("ButtonStampa")->isEnabled());

        // Stored as shown, under the host's Id: the volume the screen computed for the
        // measures without one.
        QTest::mouseClick(button("ButtonMemorizza"), Qt::LeftButton);
        // Numbers go out with a decimal point whatever the locale, and Id is the host's 31.
        QCOMPARE(posted("/DatiPallet/Memorizza"),
                 QByteArray(R"({"Barcode":"PABC1","Cartoni":[],"Id":31,"Lunghezza":120,"Larghezza":80,"Altezza":1.5,)"
                            R"("Volume":14400,"Peso":250.25,"FlagFilmatura":true,"NrColli":12,)") + stamp + "}");
        // A successful store deletes the screen, and ButtonMemorizza never prints.
        QTRY_VERIFY(!FForm);
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);
    }

    // A pallet the host does not know yet: only "Stampa e chiudi" stores it, with Id 0, then
    // prints its placeholder label under the code the host gave it.
    void newPallet_storedAndPrinted()
    {
        // Cartons A and B, given at construction, travel unchanged in the store's Cartoni.
        open(QStringLiteral("PABC1"), {QStringLiteral("A"), QStringLiteral("B")});
        QVERIFY(!button("ButtonMemorizza")->isVisible());
        // An Id 0 load with all values zero leaves the six edits empty.
        QCOMPARE(editTexts(), QStringList(6, QString()));
        type("EditLunghezza", "120");
        type("EditLarghezza", "80");
        type("EditAltezza", "100");
        type("EditPeso", "312,5");
        type("EditNrColli", "24");
        QCheckBox *filmatura = FForm->findChild<QCheckBox *>(QStringLiteral("CheckBoxFilmatura"));
        // A click at x 8, half the box's height, hits the box and turns FlagFilmatura to true.
        QTest::mouseClick(filmatura, Qt::LeftButton, {}, QPoint(8, filmatura->height() / 2));

        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);

        // After the load, one press of ButtonStampa sends the store, the print target request and
        // the print, in that order.
        QCOMPARE(targets(), (QByteArrayList{"/DatiPallet/Carica", "/DatiPallet/Memorizza", "/Labrix/LeggiConf",
                                            "/Labrix/StampaDummyLabel"}));
        // Volume 960000 is 120 × 80 × 100, computed when Altezza was ended with Return. Peso typed
        // in Italian as 312,5 goes out as 312.5.
        QCOMPARE(posted("/DatiPallet/Memorizza"),
                 QByteArray(R"({"Barcode":"PABC1","Cartoni":["A","B"],"Id":0,"Lunghezza":120,"Larghezza":80,)"
                            R"("Altezza":100,"Volume":960000,"Peso":312.5,"FlagFilmatura":true,"NrColli":24,)") + stamp + "}");
        // The printed barcode is QRT42001 from the store reply's ColloOrdineMadre, not the PABC1
        // the screen was opened with.
        QCOMPARE(posted("/Labrix/StampaDummyLabel"), R"({"Barcode":"QRT42001",)" + printedTarget + "," + stamp + "}");
        QTRY_VERIFY(!FForm);
        QVERIFY(messages().isEmpty());
    }

    void emptyFields_storeZeros()
    {
        open(QStringLiteral("PABC1"));
        // Empty edits count as zero and an unticked box as false. A field of blanks, by contrast,
        // is refused, as the blank row of numberEntry shows.
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        QCOMPARE(posted("/DatiPallet/Memorizza"),
                 QByteArray(R"({"Barcode":"PABC1","Cartoni":[],"Id":0,"Lunghezza":0,"Larghezza":0,"Altezza":0,)"
                            R"("Volume":0,"Peso":0,"FlagFilmatura":false,"NrColli":0,)") + stamp + "}");
        QTRY_VERIFY(!FForm);
    }

    // Numbers as the device writes them, and nothing else: what cannot be read is named, and
    // nothing is sent.
    void numberEntry_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent"); // the member as stored; empty: refused
        QTest::addColumn<QString>("named");   // the field the refusal names

        QTest::newRow("it decimal comma") << italiano() << "EditPeso" << "12,5" << QByteArray(R"("Peso":12.5)") << "";
        // In Italian, 1,500 is one and a half. 1.500 is refused rather than read as 1500, and
        // grouping separators are refused in each field tried.
        QTest::newRow("it 1,500") << italiano() << "EditPeso" << "1,500" << QByteArray(R"("Peso":1.5)") << "";
        QTest::newRow("it 1.500 is not 1500") << italiano() << "EditPeso" << "1.500" << QByteArray() << "Peso";
        QTest::newRow("it grouping") << italiano() << "EditLunghezza" << "1.200,5" << QByteArray() << "Lunghezza";
        QTest::newRow("it unit") << italiano() << "EditPeso" << "12 kg" << QByteArray() << "Peso";
        QTest::newRow("en decimal point") << inglese() << "EditPeso" << "12.5" << QByteArray(R"("Peso":12.5)") << "";
        QTest::newRow("en 1,500 is not 1500") << inglese() << "EditPeso" << "1,500" << QByteArray() << "Peso";
        // inf and nan are refused, as are a field of blanks and negative values.
        QTest::newRow("inf") << italiano() << "EditAltezza" << "inf" << QByteArray() << "Altezza";
        QTest::newRow("nan") << inglese() << "EditVolume" << "nan" << QByteArray() << "Volume";
        QTest::newRow("blank") << italiano() << "EditLarghezza" << "  " << QByteArray() << "Larghezza";
        QTest::newRow("negative weight") << italiano() << "EditPeso" << "-2" << QByteArray() << "Peso";
        QTest::newRow("negative length") << inglese() << "EditLunghezza" << "-0.5" << QByteArray() << "Lunghezza";
        // Nr Colli takes whole numbers only. 3,0 is refused even though it equals 3, and so are
        // 3a, -3 and the grouped 1,000.
        QTest::newRow("nr colli") << italiano() << "EditNrColli" << "30" << QByteArray(R"("NrColli":30)") << "";
        QTest::newRow("nr colli 3a") << italiano() << "EditNrColli" << "3a" << QByteArray() << "Nr Colli";
        QTest::newRow("nr colli 3,0") << italiano() << "EditNrColli" << "3,0" << QByteArray() << "Nr Colli";
        QTest::newRow("nr colli negative") << italiano() << "EditNrColli" << "-3" << QByteArray() << "Nr Colli";
        QTest::newRow("nr colli grouping") << inglese() << "EditNrColli" << "1,000" << QByteArray() << "Nr Colli";
    }
    void numberEntry()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        QFETCH(QString, named);
        QLocale::setDefault(locale);
        // A known pallet makes ButtonMemorizza visible. Its loaded value is cleared before the
        // test text is typed.
        FHost->answerJson("/DatiPallet/Carica", knownPallet);
        open(QStringLiteral("PABC1"));
        edit(field)->clear();
        QTest::keyClicks(edit(field), text);

        // No Return follows the text, so the store button has to take the value as it stands.
        QTest::mouseClick(button("ButtonMemorizza"), Qt::LeftButton);

        if (!sent.isEmpty()) {
            // On success the stored body holds the member written with a decimal point. QVERIFY2
            // prints the body when it does not.
            QVERIFY2(posted("/DatiPallet/Memorizza").contains(sent), posted("/DatiPallet/Memorizza").constData());
            QTRY_VERIFY(!FForm);
            return;
        }
        // On refusal nothing is stored. A single message starts with a fixed header line, then the
        // field's name and a colon, and the screen stays open.
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 0);
        QCOMPARE(messages().size(), 1);
        const QString message = shown(messages().constFirst());
        QVERIFY2(message.startsWith(QStringLiteral("Errore: Controllare i dati inseriti\n") + named + QStringLiteral(": ")),
                 qPrintable(message));
        QVERIFY(FForm);
        QVERIFY(FForm->isVisible());
    }

    // With "Stampa e chiudi" too, a value that cannot be read has one message, naming its field:
    // nothing on top of it hides which field to correct. Nothing is stored or printed.
    void unreadableInput_onPrint_oneMessageNamingTheField()
    {
        open(QStringLiteral("PABC1"));
        type("EditPeso", "12 kg");
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        // Only the load was sent. Neither the store nor the print target nor the print followed
        // the refused value.
        QCOMPARE(targets(), QByteArrayList{"/DatiPallet/Carica"});
        const QStringList shownNow = messages();
        QCOMPARE(shownNow.size(), 1);
        const QString message = shown(shownNow.constFirst());
        QVERIFY2(message.startsWith(QStringLiteral("Errore: Controllare i dati inseriti\nPeso: ")), qPrintable(message));
        QVERIFY(FForm);
    }

    // The operator types the measures one after the other, each ended by Enter, into whatever
    // has the focus: each lands in its own field, and the volume follows.
    void enterInAField_goesOnToTheNext()
    {
        open(QStringLiteral("PABC1"));
        QLineEdit *first = edit(QStringLiteral("EditLunghezza"));
        // The focus and selection are set first, and QTRY_COMPARE waits until the focus has really
        // moved.
        first->setFocus();
        first->selectAll();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        // What a keyboard sends: each key to the widget that has the focus when it arrives.
        for (const QChar c : QStringLiteral("120\r80\r100\r")) {
            // A Return that moves the focus sends the next digits to the next edit, so the three
            // measures land in three fields.
            if (c == u'\r')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QCOMPARE(editTexts().mid(0, 3), (QStringList{QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("100")}));
        // After Altezza's Return, the volume 120 × 80 × 100 = 960000 appears and the focus sits on
        // EditVolume, the fourth field.
        QCOMPARE(edit(QStringLiteral("EditVolume"))->text(), QStringLiteral("960000,00"));
        QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("EditVolume")));
        // Past the volume, the weight.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(QStringLiteral("EditPeso")));
    }

    // The volume follows the measures once each is typed to its end, from their decimal values.
    void volume_computedPerCommittedDimension_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("dimensions");
        QTest::addColumn<QString>("volume");
        QTest::newRow("it 120x80x100") << italiano() << QStringList{"120", "80", "100"} << "960000,00";
        QTest::newRow("en 120x80x100") << inglese() << QStringList{"120", "80", "100"} << "960000.00";
        // Worked values: 2 × 3 × 4 = 24 shows as 24,00, and 1.2 × 0.8 × 1.5 = 1.44. 100000 ×
        // 100000 × 100000 = 10^15 is written in full without grouping separators.
        QTest::newRow("it 2x3x4") << italiano() << QStringList{"2", "3", "4"} << "24,00";
        QTest::newRow("it decimals") << italiano() << QStringList{"1,2", "0,8", "1,5"} << "1,44";
        QTest::newRow("en decimals") << inglese() << QStringList{"1.2", "0.8", "1.5"} << "1.44";
        QTest::newRow("it large, no grouping") << italiano() << QStringList{"100000", "100000", "100000"}
                                               << "1000000000000000,00";
    }
    void volume_computedPerCommittedDimension()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, dimensions);
        QFETCH(QString, volume);
        QLocale::setDefault(locale);
        open(QStringLiteral("PABC1"));
        type("EditLunghezza", dimensions[0]);
        type("EditLarghezza", dimensions[1]);
        // Typing the last measure computes nothing yet.
        QTest::keyClicks(edit("EditAltezza"), dimensions[2]);
        QCOMPARE(edit("EditVolume")->text(), QString());

        // Return commits the last measure and fills the volume in the locale's format with two
        // decimals.
        QTest::keyClick(edit("EditAltezza"), Qt::Key_Return);
        QCOMPARE(edit("EditVolume")->text(), volume);

        // A volume once computed stays when a measure changes.
        edit("EditAltezza")->selectAll();
        // With the text selected, 7 replaces the measure, yet the computed nonzero volume stays.
        // volume_zeroFollowsTheMeasures shows that a computed zero is recomputed.
        type("EditAltezza", "7");
        QCOMPARE(edit("EditVolume")->text(), volume);
    }

    void volume_zeroFollowsTheMeasures()
    {
        open(QStringLiteral("PABC1"));
        type("EditLunghezza", "0");
        type("EditLarghezza", "80");
        type("EditAltezza", "100");
        // Lunghezza 0 gives 0 × 80 × 100 = 0, shown as 0,00. Changing Lunghezza to 120 then
        // replaces it with 960000,00.
        QCOMPARE(edit("EditVolume")->text(), QStringLiteral("0,00"));
        edit("EditLunghezza")->selectAll();
        type("EditLunghezza", "120");
        QCOMPARE(edit("EditVolume")->text(), QStringLiteral("960000,00"));
    }

    void volume_typedByTheOperatorStays()
    {
        open(QStringLiteral("PABC1"));
        // A volume typed first is kept: the measures 2, 3 and 4 would give 24, but 5 stays.
        type("EditVolume", "5");
        type("EditLunghezza", "2");
        type("EditLarghezza", "3");
        type("EditAltezza", "4");
        QCOMPARE(edit("EditVolume")->text(), QStringLiteral("5"));
    }

    // What the operator sees is what is stored: a volume below one (loaded, or typed after the
    // measures) is no zero volume and never turns into the product of the measures.
    void volumeBelowOne_storedAsShown_data()
    {
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<bool>("typedAfterTheMeasures");
        QTest::addColumn<QString>("shown");
        // Measures whose product is 960000, with a loaded Volume of 0.96, which is below one yet
        // not zero.
        const QByteArray measured = R"({"Status":"1","Id":31,"Lunghezza":120,"Larghezza":80,"Altezza":100,)"
                                    R"("Volume":0.96,"Peso":0,"FlagFilmatura":false,"NrColli":0})";
        QTest::newRow("loaded with its volume") << measured << false << "0,96";
        QTest::newRow("typed after the measures") << newPallet << true << "0,96";
    }
    void volumeBelowOne_storedAsShown()
    {
        QFETCH(QByteArray, loaded);
        QFETCH(bool, typedAfterTheMeasures);
        QFETCH(QString, shown);
        FHost->answerJson("/DatiPallet/Carica", loaded);
        open(QStringLiteral("PABC1"));
        if (typedAfterTheMeasures) {
            type("EditLunghezza", "120");
            type("EditLarghezza", "80");
            type("EditAltezza", "100");
            // The product appears first, and the operator then overwrites it with 0,96.
            QCOMPARE(edit("EditVolume")->text(), QStringLiteral("960000,00"));
            edit("EditVolume")->selectAll();
            type("EditVolume", "0,96");
        }
        QCOMPARE(edit("EditVolume")->text(), shown);

        // ButtonStampa stores, and the body must carry 0.96, not the product of the measures.
        button("ButtonStampa")->click();

        QVERIFY2(posted("/DatiPallet/Memorizza").contains(R"("Altezza":100,"Volume":0.96,)"),
                 posted("/DatiPallet/Memorizza").constData());
    }

    // A store button finishes the measure being typed: its volume goes with it.
    void volume_lastMeasureNotCommitted_computedOnStore()
    {
        open(QStringLiteral("PABC1"));
        type("EditLunghezza", "2");
        type("EditLarghezza", "3");
        // Altezza gets 4 with no Return. The press of ButtonStampa commits it, so the stored
        // Volume is 2 × 3 × 4 = 24.
        QTest::keyClicks(edit("EditAltezza"), QStringLiteral("4"));
        button("ButtonStampa")->click();
        QVERIFY(posted("/DatiPallet/Memorizza").contains(R"("Altezza":4,"Volume":24,)"));
    }

    // Released with a measure half typed and the focus in it (its opener going first, say):
    // the edit loses the focus as the screen goes, and no volume is computed on a screen half
    // gone (the sanitizer build catches the call).
    void releasedWhileAMeasureHasTheFocus_computesNothing()
    {
        open(QStringLiteral("PABC1"));
        edit("EditLunghezza")->setFocus();
        QTest::keyClicks(edit("EditLunghezza"), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), edit("EditLunghezza"));
        // The form is deleted straight away while EditLunghezza holds the uncommitted 12 and has
        // the focus.
        delete FForm.data();
        QVERIFY(!FForm);
    }

    void volume_unreadableMeasure_noVolume()
    {
        open(QStringLiteral("PABC1"));
        // In Italian, 1.200 cannot be read, so no volume is computed even though the other two
        // measures are valid.
        type("EditLunghezza", "1.200");
        type("EditLarghezza", "3");
        type("EditAltezza", "4");
        QCOMPARE(edit("EditVolume")->text(), QString());
    }

    // A load that failed leaves nothing to store under Id 0: the operator reads why and the
    // screen closes.
    void loadFailed_closesOnConfirmation_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // Status 0 is a failed load even when an Id is given. An empty reply and a literal null
        // both give the fixed no-answer message.
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"Pallet sconosciuto","Id":4})")
                                 << "Pallet sconosciuto";
        QTest::newRow("no answer") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
        QTest::newRow("null") << QByteArray("null") << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void loadFailed_closesOnConfirmation()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        FHost->answerJson("/DatiPallet/Carica", answer);
        open(QStringLiteral("PABC1"));

        QCOMPARE(messages(), QStringList{message});
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        // The message stays on top of the screen that is about to close.
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Both store buttons are disabled. click() on a disabled button sends nothing, which the
        // count of zero stores confirms.
        QVERIFY(!button("ButtonMemorizza")->isEnabled());
        QVERIFY(!button("ButtonStampa")->isEnabled());
        button("ButtonStampa")->click();
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 0);

        // Confirming the message with ButtonOk closes the screen, still without any store.
        QTest::mouseClick(buttonOf(dialog, "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(!FForm);
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 0);
    }

    void loadTransportFailure_errorShownAndNothingStored()
    {
        // An HTTP 500 with an HTML body shows an error dialog naming the status, and it also
        // disables both store buttons.
        FHost->answer("/DatiPallet/Carica", LoopbackHost::Answer{500, "<html>errore</html>", "text/html", {}, {}, {}});
        open(QStringLiteral("PABC1"));
        QVERIFY(visibleErrorDialog());
        QVERIFY(visibleErrorDialog()->text().contains(QStringLiteral("HTTP 500")));
        visibleErrorDialog()->close();
        QVERIFY(!button("ButtonMemorizza")->isEnabled());
        QVERIFY(!button("ButtonStampa")->isEnabled());
        button("ButtonStampa")->click();
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 0);
    }

    void storeRefused_staysOpen_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"Peso fuori limite"})") << "Peso fuori limite";
        QTest::newRow("no answer") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void storeRefused_staysOpen()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        FHost->answerJson("/DatiPallet/Carica", knownPallet);
        FHost->answerJson("/DatiPallet/Memorizza", answer);
        open(QStringLiteral("PABC1"));

        // A refused store shows the host's message and keeps the screen open.
        QTest::mouseClick(button("ButtonMemorizza"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList{message});
        QVERIFY(FForm);
        closeMessages();

        // After the second refusal, made through ButtonStampa, two messages are open: the host's
        // and Impossibile salvare. Sorting both lists makes the check independent of the order
        // openDialogs returns them in.
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        QStringList both = messages();
        both.sort();
        QStringList expected{message, QStringLiteral("Impossibile salvare")};
        expected.sort();
        QCOMPARE(both, expected);
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);
        QVERIFY(FForm);
    }

    // Stored, then the label failed: the screen stays, and trying again updates the pallet the
    // host has just stored instead of storing it a second time.
    void printFailed_staysAndRetryUpdatesTheSamePallet_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"Stampante spenta"})") << "Stampante spenta";
        QTest::newRow("no answer") << QByteArray() << "Nessuna risposta dal server: ripetere la lettura.";
    }
    void printFailed_staysAndRetryUpdatesTheSamePallet()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        FHost->answerJson("/Labrix/StampaDummyLabel", answer);
        open(QStringLiteral("PABC1"));
        // Peso 10 gives the store a value to carry.
        type("EditPeso", "10");

        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 1);
        QCOMPARE(messages(), QStringList{message});
        QVERIFY(FForm);
        // The first store goes out with Id 0, and its reply carries Id 55.
        QVERIFY(posted("/DatiPallet/Memorizza").contains(R"("Id":0,)"));
        closeMessages();

        FHost->answerJson("/Labrix/StampaDummyLabel", R"({"Status":"1","Info":{"ShipmentNumber":"S1"}})");
        // Pressing again with a working print sends a second store, now with Id 55, and then the
        // print. That makes two stores and two prints in all, and the screen closes.
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 2);
        QVERIFY(posted("/DatiPallet/Memorizza").contains(R"("Id":55,)"));
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 2);
        QTRY_VERIFY(!FForm);
    }

    void printTargetFailure_errorShownDataStored()
    {
        FHost->answerJson("/Labrix/LeggiConf", R"({"Status":"0","Messaggio":"Nessuna stampante"})");
        open(QStringLiteral("PABC1"));
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        // The store has already happened when the print target is refused. The error dialog names
        // the reason, no print is sent, and the screen stays.
        QCOMPARE(requestsTo("/DatiPallet/Memorizza"), 1);
        QVERIFY(visibleErrorDialog());
        QVERIFY(visibleErrorDialog()->text().contains(QStringLiteral("Nessuna stampante")));
        visibleErrorDialog()->close();
        QCOMPARE(requestsTo("/Labrix/StampaDummyLabel"), 0);
        QVERIFY(FForm);
    }

    void storedWithoutColloOrdineMadre_printsWithEmptyBarcode()
    {
        // A store reply with neither Id nor ColloOrdineMadre still counts as stored. The print
        // then goes out with an empty barcode, not the PABC1 the screen was opened with.
        FHost->answerJson("/DatiPallet/Memorizza", R"({"Status":"1"})");
        open(QStringLiteral("PABC1"));
        QTest::mouseClick(button("ButtonStampa"), Qt::LeftButton);
        QCOMPARE(posted("/Labrix/StampaDummyLabel"), R"({"Barcode":"",)" + printedTarget + "," + stamp + "}");
        QTRY_VERIFY(!FForm);
    }

    void annulla_closesWithoutStoring()
    {
        open(QStringLiteral("PABC1"));
        type("EditPeso", "10");
        // Peso was typed, yet ButtonAnnulla closes the screen, and only the load was ever sent.
        QTest::mouseClick(button("ButtonAnnulla"), Qt::LeftButton);
        QTRY_VERIFY(!FForm);
        QCOMPARE(targets(), QByteArrayList{"/DatiPallet/Carica"});
    }

    // The carton step's pallet data screen keeps its own copy of the pallet's cartons.
    void cartonStepScreen_isThisScreenWithItsCartons()
    {
        QStringList cartoni{QStringLiteral("A"), QStringLiteral("B")};
        // The factory's result passes qobject_cast, so it is a TInsDatiPalletForm. The empty
        // lambda is its callback.
        FForm = qobject_cast<TInsDatiPalletForm *>(CreaInsDatiPalletForm(nullptr, cartoni, QStringLiteral("A"), [] {}));
        QVERIFY(FForm);
        // Appending to the caller's list after creation leaves the form's list at A and B.
        cartoni.append(QStringLiteral("C"));
        QCOMPARE(FForm->Barcode, QStringLiteral("A"));
        QCOMPARE(FForm->ListaCartoni(), (QStringList{"A", "B"}));
        QCOMPARE(FHost->requestCount(), 0); // nothing before it is shown
        // The form is deleted without ever being shown.
        delete FForm.data();
    }

    // The carton step keeps a pallet's cartons until the host has stored its data: it hears of
    // a store the host accepted, and of nothing else.
    void cartonStepScreen_reportsOnlyAStoredPallet_data()
    {
        QTest::addColumn<QByteArray>("load");
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("peso");
        // button names the press made after any Peso is typed, and an empty one presses nothing.
        // reports is how many times the callback runs.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("reports");
        QTest::newRow("stored") << knownPallet << stored << "" << QByteArray("ButtonMemorizza") << 1;
        QTest::newRow("stored and printed") << newPallet << stored << "" << QByteArray("ButtonStampa") << 1;
        QTest::newRow("cancelled") << knownPallet << stored << "" << QByteArray("ButtonAnnulla") << 0;
        QTest::newRow("store refused") << knownPallet << QByteArray(R"({"Status":"0","Messaggio":"No"})") << ""
                                       << QByteArray("ButtonMemorizza") << 0;
        QTest::newRow("store not answered") << knownPallet << QByteArray() << "" << QByteArray("ButtonStampa") << 0;
        // An unreadable Peso stops the store before the host is asked, so there is no report.
        QTest::newRow("input unreadable") << knownPallet << stored << "12 kg" << QByteArray("ButtonMemorizza") << 0;
        // A refused load is left alone with no press, and the callback is never called.
        QTest::newRow("load refused") << QByteArray(R"({"Status":"0","Messaggio":"Pallet sconosciuto"})") << stored
                                      << "" << QByteArray() << 0;
    }
    void cartonStepScreen_reportsOnlyAStoredPallet()
    {
        QFETCH(QByteArray, load);
        QFETCH(QByteArray, store);
        QFETCH(QString, peso);
        QFETCH(QByteArray, button);
        QFETCH(int, reports);
        FHost->answerJson("/DatiPallet/Carica", load);
        FHost->answerJson("/DatiPallet/Memorizza", store);
        // Counted by reference from the callback, one increment per report.
        int heard = 0;
        FForm = qobject_cast<TInsDatiPalletForm *>(
            CreaInsDatiPalletForm(nullptr, {QStringLiteral("A")}, QStringLiteral("A"), [&heard] { ++heard; }));
        FForm->show();
        QApplication::setActiveWindow(FForm);
        if (!peso.isEmpty()) {
            edit(QStringLiteral("EditPeso"))->clear();
            type("EditPeso", peso);
        }
        // The local QByteArray named button hides the helper of the same name, so the helper is
        // reached as this->button.
        if (!button.isEmpty())
            QTest::mouseClick(this->button(button.constData()), Qt::LeftButton);
        QCOMPARE(heard, reports);
    }

private:
    // Constructs the form without a parent, so it is a window of its own, and makes it active so
    // the focus checks hold. The load goes out once it is shown.
    void open(const QString &barcode, const QStringList &cartoni = {})
    {
        FForm = new TInsDatiPalletForm(nullptr, cartoni, barcode);
        FForm->show();
        QApplication::setActiveWindow(FForm);
    }
    QLineEdit *edit(const QString &name) const { return FForm->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) const { return FForm->findChild<QPushButton *>(QLatin1String(name)); }
    // The operator types text into the edit and finishes it with Enter.
    void type(const char *name, const QString &text)
    {
        QTest::keyClicks(edit(QLatin1String(name)), text);
        QTest::keyClick(edit(QLatin1String(name)), Qt::Key_Return);
    }
    // Reads the six edits in the order of the edits column of knownPallet_showsItsData_data.
    QStringList editTexts() const
    {
        QStringList texts;
        for (const char *name : {"EditLunghezza", "EditLarghezza", "EditAltezza", "EditVolume", "EditPeso", "EditNrColli"})
            texts.append(edit(QLatin1String(name))->text());
        return texts;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            texts.append(dialog->LabelInfo()->text());
        return texts;
    }
    // Presses ButtonOk on each open message and waits until none is left, so later calls to
    // messages() see only new ones.
    void closeMessages()
    {
        for (TTermInfoForm *dialog : openDialogs<TTermInfoForm>())
            QTest::mouseClick(buttonOf(dialog, "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(openDialogs<TTermInfoForm>().isEmpty());
    }
    // Path of each recorded request, in the order the host received them.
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
    QPointer<TInsDatiPalletForm> FForm;
};

QTEST_MAIN(TestInsDatiPallet)
#include "tst_insdatipallet.moc"
