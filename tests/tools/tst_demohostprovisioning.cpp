/*
 * Drives a settings-less terminal end to end: the provisioning tool is run as a separate process
 * to print a code and save it as a PNG, the PNG is placed in a camera frame, and a fake camera
 * feeds that frame to the settings screen. The test then confirms the shown changes, applies them,
 * checks every stored setting and the carried certificate, and logs in against a running demo
 * host. The `tool` helper is the only bridge to the provisioning executable. `cleanup` resets the
 * camera factory and session shared across rows, and waits for all windows to close.
 */
#include "CameraFactory.h"
#include "DemoHostProcess.h"
#include "FakeCameraSource.h"
#include "FrameDecode.h"
#include "ProvisioningChanges.h"
#include "QrCodeImage.h"
#include "RecordingMessageBox.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TImpostazioniForm.h"
#include "TLoginForm.h"
#include "TMainForm.h"
#include "TestCertificates.h"
#include "TestHome.h"
#include "Touch.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the first visible top-level widget of that class, or null; it searches only top-level
// windows, so child screens are never found.
template <class Screen>
Screen *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *screen = qobject_cast<Screen *>(w); screen && screen->isVisible())
            return screen;
    return nullptr;
}

// Finds a visible top-level window by object name, for forms whose class the test does not
// include.
QWidget *shown(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// The printed code held up to the camera: the tool's picture in the middle of a frame, inside
// the scanner's QR focus area.
QImage cameraFrame(const QImage &code)
{
    // The 1600x1600 white frame is much larger than the code picture, so the code sits well inside
    // the middle area the scanner focuses on.
    QImage frame(1600, 1600, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    // Integer centring: a 500-pixel code lands at (550, 550).
    painter.drawImage(QPoint((frame.width() - code.width()) / 2, (frame.height() - code.height()) / 2), code);
    return frame;
}

} // namespace

// A terminal without settings, set up against the real demo host process by one code made with
// wmsterm-provision and read by the camera: then an operator logs in.
class TestDemoHostProvisioning : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Clears the fake camera so later rows or tests get the default factory again.
        SetCameraFactory(nullptr);
        ClearCurrentSession();
        // Waits until forms closed by the run are actually destroyed, so the next row starts with
        // no windows left over.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The demo's code, and the largest code a QR code holds: a certificate with the print
    // server's name grown to fill it.
    void codeFromTheTool_setsUpANewTerminalThatLogsIn_data()
    {
        // Two rows: the plain demo code, and a code filled to the QR capacity with a certificate
        // and a padded server name.
        QTest::addColumn<bool>("largest");
        QTest::newRow("demo code") << false;
        QTest::newRow("largest code, with a certificate") << true;
    }
    void codeFromTheTool_setsUpANewTerminalThatLogsIn()
    {
        QFETCH(bool, largest);
        const TestHome home; // no "dati.ini"
        const RecordingMessageBox messages;
        const QTemporaryDir dir;
        const DemoHostProcess host(QStringLiteral(WMS_DEMOHOST), dir.filePath(QStringLiteral("demo.sqlite")));
        QVERIFY2(!host.url().isEmpty(), "the demo host gave no address");
        // These settings become tool arguments of the form Key=Value, and later each is read back
        // from the store.
        QMap<QString, QString> expected{{QStringLiteral("Url"), host.url()},
                                        {QStringLiteral("TerminaleNoCR"), QStringLiteral("0")},
                                        {QStringLiteral("SuoniLettura"), QStringLiteral("0")}};
        QStringList arguments;
        for (auto setting = expected.cbegin(); setting != expected.cend(); ++setting)
            arguments << setting.key() + u'=' + setting.value();
        // The self-signed certificate is always made, but it is only written and passed to the
        // tool in the largest row.
        const QByteArray certificate = TestCertificate::selfSigned(QStringLiteral("wms.azienda.local")).certificatePem;
        if (largest) {
            const QString pemFile = dir.filePath(QStringLiteral("azienda-ca.pem"));
            QVERIFY(WritePemFile(pemFile, certificate));
            arguments << QStringLiteral("--certificato") << pemFile;
            // Asks the tool for a code with an empty server name and subtracts its length from the
            // QR capacity. If the capacity were 100 bytes and that code took 60, the server name
            // gets 40 'S' characters. The later size check confirms that each character adds one
            // byte.
            const qsizetype room = TQrCode::MaxBytes - tool(arguments + QStringList{u"MorvelWayPrint_Server="_qs}).size();
            const QString server(room, u'S');
            // One character more must make the tool exit with code 1 and write an error, so the
            // chosen name is the largest that fits.
            QVERIFY(!tool(arguments + QStringList{u"MorvelWayPrint_Server="_qs + server + u'S'}, 1).isEmpty());
            arguments << u"MorvelWayPrint_Server="_qs + server;
            expected.insert(QStringLiteral("MorvelWayPrint_Server"), server);
            // With a certificate in the code, the stored setting points to the path where the
            // carried certificate is written.
            expected.insert(QStringLiteral("CertificatoCA"), CarriedCertificatePath());
        }
        const QString png = dir.filePath(QStringLiteral("codice.png"));
        const QString code = tool(arguments + QStringList{QStringLiteral("--png"), png});
        if (largest)
            QCOMPARE(code.size(), TQrCode::MaxBytes);
        const QImage frame = cameraFrame(QImage(png));
        // Decodes the frame directly first, so an unreadable picture fails here instead of as a
        // GUI timeout; a failed decode yields empty text and the comparison fails.
        QCOMPARE(DecodeFocus(frame, TFocusLayout::QrCode).value_or(TDecodedBarcode{}).text, code);
        // The lambda copies the frame, so each camera the app creates shows that single frame.
        SetCameraFactory([frame] { return std::make_unique<TFakeCameraSource>(QList<QImage>{frame}); });

        const auto menu = std::make_unique<TMainForm>();
        menu->show();
        menu->activateWindow();
        QTRY_VERIFY(shown<TImpostazioniForm>());
        // Opening the main menu without settings must raise exactly one message box before the
        // settings screen.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Impostazioni mancanti")});
        TOUCH(shown<TImpostazioniForm>()->findChild<QPushButton *>(QStringLiteral("ButtonLeggiCodice")));
        // The long timeout covers camera start-up, decoding and the check against the host.
        QTRY_VERIFY_WITH_TIMEOUT(shown("ConfermaConfigurazioneForm"), 20000);
        QWidget *conferma = shown("ConfermaConfigurazioneForm");
        const QString changes = conferma->findChild<QPlainTextEdit *>()->toPlainText();
        // The change list must begin with Url going from empty to the host address; on failure,
        // the whole text is printed.
        QVERIFY2(changes.startsWith(QStringLiteral("Url\n  (vuoto) -> ") + host.url() + u'\n'), qPrintable(changes));
        // Nothing is written to disk while the confirmation is still on screen.
        QCOMPARE(home.settingsText(), QByteArray());
        TOUCH(conferma->findChild<QPushButton *>(QStringLiteral("ButtonApplica")));

        QTRY_VERIFY(shown<TLoginForm>());
        // After applying, the login form appears and every expected key holds exactly the value
        // given to the tool.
        for (auto setting = expected.cbegin(); setting != expected.cend(); ++setting)
            QCOMPARE(ReadSetting(setting.key()), setting.value());
        if (largest) {
            QFile stored(CarriedCertificatePath());
            QVERIFY(stored.open(QIODevice::ReadOnly));
            // The certificate is stored byte for byte as generated.
            QCOMPARE(stored.readAll(), certificate);
        }
        TLoginForm *login = shown<TLoginForm>();
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("EditUtente")), QStringLiteral("mario"));
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("EditPassword")), QStringLiteral("mario"));
        TOUCH(login->findChild<QPushButton *>(QStringLiteral("ButtonLogin")));
        // Login goes through the real host; the session appears asynchronously, and the login form
        // must then close.
        QTRY_VERIFY(CurrentSession());
        QCOMPARE(CurrentSession()->FUtente, QStringLiteral("mario"));
        QTRY_VERIFY(!shown<TLoginForm>());
    }

private:
    // The code wmsterm-provision prints for arguments when it ends with exitCode; with another
    // exit code, what it said on its error output.
    QString tool(const QStringList &arguments, int exitCode = 0)
    {
        QProcess process;
        process.start(QStringLiteral(WMS_PROVISION), arguments);
        // A timeout or any exit code other than the expected one logs the error output and returns
        // an empty string, which the callers' checks then reject.
        if (!process.waitForFinished(20000) || process.exitCode() != exitCode) {
            qWarning() << process.readAllStandardError();
            return QString();
        }
        // On success the printed code comes from standard output; when a failure is expected, the
        // text comes from standard error. Trailing newlines are trimmed so the length equals the
        // code's size.
        return QString::fromUtf8(exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError())
            .trimmed();
    }
};

QTEST_MAIN(TestDemoHostProvisioning)
#include "tst_demohostprovisioning.moc"
