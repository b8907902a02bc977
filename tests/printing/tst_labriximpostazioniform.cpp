/*
 * Tests a settings screen where the operator picks one of four print options, the fourth showing a
 * panel of terminal fields. The tests check how stored values load, how the radio buttons and
 * SetOpzConf drive the panel, what Salva stores, that Annulla writes nothing, and that a failed
 * write keeps the screen open with an error dialog. Each test gets a fresh TestHome in init.
 * Cleanup destroys the screen and any error dialog, then waits until no top-level widget remains.
 */
#include "OpenDialogs.h"
#include "SettingsStore.h"
#include "TLabrixImpostazioniForm.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

// Each entry is "object name=setting key" for one line edit. The tests read only the name before
// '=' to check that every field starts empty.
const QStringList editKeys{"EditServer=MorvelWayPrint_Server", "EditUtente=MorvelWayPrint_Utente",
                           "EditDitta=MorvelWayPrint_Ditta", "EditStampante1=MorvelWayPrint_Stampante1",
                           "EditStampante2=MorvelWayPrint_Stampante2"};

// Returns the visible top-level widget named ErrorDialog. It returns null when there is none, or
// when that widget is not a QMessageBox.
QMessageBox *visibleErrorDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"ErrorDialog" && w->isVisible())
            return qobject_cast<QMessageBox *>(w);
    return nullptr;
}

} // namespace

// The operator chooses where prints go: a host configuration, or the terminal's own fields.
class TestLabrixImpostazioniForm : public QObject
{
    Q_OBJECT

private slots:
    void init() { FHome = std::make_unique<TestHome>(); }
    void cleanup()
    {
        // After Salva or Annulla the form is already gone and the QPointer is null, so this delete
        // does nothing.
        delete FScreen.data();
        // The write-failure test leaves its dialog open, and the top-level check below would fail
        // without this.
        if (QMessageBox *error = visibleErrorDialog())
            delete error;
        FHome.reset();
        // Polls rather than checks once, so widgets that the event loop destroys later have time
        // to go.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void noSettings_srv1CheckedAndPanelHidden()
    {
        open();
        QCOMPARE(FScreen->windowTitle(), QStringLiteral("Impostazioni Labrix"));
        QVERIFY(radio("RadioOpzConf1")->isChecked());
        QVERIFY(!panel()->isVisible());
        QCOMPARE(FScreen->GetOpzConf(), 1);
        for (const QString &pair : editKeys)
            QCOMPARE(edit(pair.section(u'=', 0, 0))->text(), QString());
    }

    // The stored option is shown as given. Values other than 2, 3 or 4, such as 7 or "tre", check
    // RadioOpzConf1. Only the Term row shows the panel.
    void storedValues_areShownRaw_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("panelShown");
        QTest::newRow("Srv 2") << "2" << "RadioOpzConf2" << false;
        QTest::newRow("Srv 3") << "3" << "RadioOpzConf3" << false;
        QTest::newRow("Term") << "4" << "RadioOpzConf4" << true;
        QTest::newRow("hand-edited 7") << "7" << "RadioOpzConf1" << false;
        QTest::newRow("a word") << "tre" << "RadioOpzConf1" << false;
    }
    void storedValues_areShownRaw()
    {
        QFETCH(QString, option);
        QFETCH(QString, checked);
        QFETCH(bool, panelShown);
        // Ditta and Stampante1 are left unset. The remaining values, such as "-3" for a printer,
        // must reach the fields unchanged.
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), option);
        WriteSetting(QStringLiteral("MorvelWayPrint_Server"), QStringLiteral("MW 9"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Utente"), QStringLiteral("abc"));
        WriteSetting(QStringLiteral("MorvelWayPrint_Stampante2"), QStringLiteral("-3"));

        open();

        QVERIFY(radio(checked)->isChecked());
        QCOMPARE(panel()->isVisible(), panelShown);
        QCOMPARE(edit("EditServer")->text(), QStringLiteral("MW 9"));
        QCOMPARE(edit("EditUtente")->text(), QStringLiteral("abc"));
        QCOMPARE(edit("EditStampante2")->text(), QStringLiteral("-3"));
    }

    // Clicks and SetOpzConf both toggle the panel. SetOpzConf(0) is out of range and falls back to
    // RadioOpzConf1 with the panel hidden.
    void radioButtons_hideAndShowThePanel()
    {
        open();
        touch(radio("RadioOpzConf4"), Qt::LeftButton);
        QVERIFY(panel()->isVisible());
        QCOMPARE(FScreen->GetOpzConf(), 4);
        touch(radio("RadioOpzConf3"), Qt::LeftButton);
        QVERIFY(!panel()->isVisible());
        QCOMPARE(FScreen->GetOpzConf(), 3);
        FScreen->SetOpzConf(4);
        QVERIFY(panel()->isVisible());
        FScreen->SetOpzConf(0);
        QVERIFY(radio("RadioOpzConf1")->isChecked());
        QVERIFY(!panel()->isVisible());
    }

    // What was typed is stored as typed, with the option; the terminal's fields also while a
    // host configuration is chosen.
    void salva_storesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Srv 1") << "RadioOpzConf1" << "1";
        QTest::newRow("Srv 2") << "RadioOpzConf2" << "2";
        QTest::newRow("Srv 3") << "RadioOpzConf3" << "3";
        QTest::newRow("Term") << "RadioOpzConf4" << "4";
    }
    void salva_storesWhatWasTyped()
    {
        QFETCH(QString, choice);
        QFETCH(QString, stored);
        open();
        // Option 4 is chosen first so the panel is visible while typing. The row's own choice
        // comes last, so rows 1 to 3 save with the panel hidden.
        touch(radio("RadioOpzConf4"), Qt::LeftButton);
        QTest::keyClicks(edit("EditServer"), QStringLiteral("MW 1"));
        QTest::keyClicks(edit("EditUtente"), QStringLiteral("12a"));
        QTest::keyClicks(edit("EditDitta"), QStringLiteral("dx"));
        QTest::keyClicks(edit("EditStampante1"), QStringLiteral("5"));
        QTest::keyClicks(edit("EditStampante2"), QStringLiteral("-6"));
        touch(radio(choice), Qt::LeftButton);

        QTest::mouseClick(buttonOf(FScreen, "ButtonSalva"), Qt::LeftButton);

        // A successful Salva destroys the form, which nulls the QPointer.
        QTRY_VERIFY(!FScreen);
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Opz_Conf")), stored);
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Server")), QStringLiteral("MW 1"));
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Utente")), QStringLiteral("12a"));
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Ditta")), QStringLiteral("dx"));
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Stampante1")), QStringLiteral("5"));
        QCOMPARE(ReadSetting(QStringLiteral("MorvelWayPrint_Stampante2")), QStringLiteral("-6"));
    }

    void annulla_writesNothing()
    {
        open();
        touch(radio("RadioOpzConf4"), Qt::LeftButton);
        QTest::keyClicks(edit("EditServer"), QStringLiteral("MW1"));
        QTest::mouseClick(buttonOf(FScreen, "ButtonAnnulla"), Qt::LeftButton);
        QTRY_VERIFY(!FScreen);
        // Cancelling must not even create the settings file.
        QVERIFY(!QFile::exists(SettingsFilePath()));
    }

    // The settings file cannot be written: the screen stays with what was typed, and the error
    // dialog says why.
    void salva_writeFailure_keepsTheScreenOpen()
    {
        open();
        touch(radio("RadioOpzConf4"), Qt::LeftButton);
        QTest::keyClicks(edit("EditServer"), QStringLiteral("MW1"));
        // A folder where the file should be: no file can replace it.
        QVERIFY(QDir().mkpath(SettingsFilePath()));

        QTest::mouseClick(buttonOf(FScreen, "ButtonSalva"), Qt::LeftButton);

        // Polls because the dialog may appear only after the click's events are processed.
        QTRY_VERIFY(visibleErrorDialog());
        QVERIFY2(visibleErrorDialog()->text().startsWith(QStringLiteral("Impossibile salvare le impostazioni in ")),
                 qPrintable(visibleErrorDialog()->text()));
        // The screen survives the failure, keeping the typed text and option 4.
        QVERIFY(FScreen);
        QVERIFY(FScreen->isVisible());
        QCOMPARE(edit("EditServer")->text(), QStringLiteral("MW1"));
        QVERIFY(radio("RadioOpzConf4")->isChecked());
    }

    // With option 4 stored, the panel is shown on open and focus goes to the server field. Focus
    // arrives after show and activation, hence the polling compare.
    void onShow_focusInServer()
    {
        WriteSetting(QStringLiteral("MorvelWayPrint_Opz_Conf"), QStringLiteral("4"));
        open();
        QTRY_COMPARE(QApplication::focusWidget(), edit("EditServer"));
    }

private:
    void open()
    {
        // With no parent the form is a top-level widget, so cleanup's empty check covers it.
        // Activation lets it take focus.
        FScreen = new TLabrixImpostazioniForm(nullptr);
        FScreen->show();
        QApplication::setActiveWindow(FScreen);
    }
    // On the round box, where a finger sets the option.
    static void touch(QRadioButton *button, Qt::MouseButton = Qt::LeftButton)
    {
        // Clicks 10 pixels in, halfway down, where the round indicator sits. The button parameter
        // is ignored, and the left button is always used.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    }
    // These lookups search the form's children by object name and return null when no child
    // matches.
    QRadioButton *radio(const QString &name) const { return FScreen->findChild<QRadioButton *>(name); }
    QLineEdit *edit(const QString &name) const { return FScreen->findChild<QLineEdit *>(name); }
    QWidget *panel() const { return FScreen->findChild<QWidget *>(QStringLiteral("PanelConfTerm")); }

    std::unique_ptr<TestHome> FHome;
    // Becomes null when the form is destroyed. Tests use that to see the screen close.
    QPointer<TLabrixImpostazioniForm> FScreen;
};

// Builds the application and runs every private slot as a test, calling init before and cleanup
// after each one.
QTEST_MAIN(TestLabrixImpostazioniForm)
#include "tst_labriximpostazioniform.moc"
