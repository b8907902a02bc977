/*
 * Tests the photo screen opened from the scanner, using fake cameras fed frame by frame, plus the
 * picture file name built from a time and a code. A camera factory swapped in at init builds every
 * photo camera, and it keeps a pointer to the latest one so the test can feed it frames, make it
 * fail or check whether it runs. The scanner is built with its own fake camera. Control passes in
 * a fixed order: the scanner's camera button opens the photo screen, the shutter opens the picture
 * screen, and that screen's buttons go back to the live camera or to scanning. The tests check
 * that only one of the two cameras runs at a time.
 */
#include "BarcodeImage.h"
#include "CameraFactory.h"
#include "Controls.h"
#include "FakeCameraSource.h"
#include "LoopbackHost.h"
#include "OpenDialogs.h"
#include "SettingsStore.h"
#include "TFormCamera.h"
#include "TFormPicture.h"
#include "TFormScan.h"
#include "TTermInfoForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Solid 64x48 frames of one colour, compared whole against what a screen shows or keeps, so any
// pixel of another frame breaks the comparison.
QImage colour(Qt::GlobalColor c)
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(c);
    return frame;
}

void click(QWidget *screen, const char *name)
{
    // The named control is looked up as a tool button, so only a tool button of that name matches.
    QTest::mouseClick(controlOf<QToolButton>(screen, QLatin1String(name)), Qt::LeftButton);
}

} // namespace

// The operator takes a photo for the code selected in the scanner: its name, the picture kept,
// taking it again, and back to scanning with the scanner's camera running again.
class TestFormCamera : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FHost = std::make_unique<LoopbackHost>();
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        FHost->answerJson("/Labrix/Stampa", R"({"Status":"1","Messaggio":""})");
        LogInForTest(QStringLiteral("D01"));
        // The photo screen's camera shows what the test feeds it, frame by frame.
        FPrevious = SetCameraFactory([this] {
            auto camera = std::make_unique<TFakeCameraSource>();
            camera->failWith(FPhotoCameraFailure);
            FPhotoCamera = camera.get();
            return camera;
        });
    }
    void cleanup()
    {
        // Puts back the factory saved in init and clears the failure, so that later tests get
        // working cameras.
        SetCameraFactory(FPrevious);
        FPhotoCameraFailure.clear();
        delete FScanner.data();
        FHost.reset();
        FHome.reset();
        ClearCurrentSession();
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void pictureName_isTheTimeThenTheCode_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("name");
        // The time part is 17 digits, date then time down to milliseconds, with zero padding, so 8
        // ms becomes "008". With a code it is followed by an underscore and the code, and with an
        // empty code by nothing at all.
        QTest::newRow("with a code") << "ABC1234567" << "20240305140709008_ABC1234567";
        QTest::newRow("no code selected") << "" << "20240305140709008";
    }
    void pictureName_isTheTimeThenTheCode()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, name);
        QCOMPARE(PictureName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 8)), barcode), name);
    }

    void photoForTheSelectedCode_takeDeleteTakeAgainThenBackToScanning()
    {
        openScanner({MakeBarcodeFrame(QStringLiteral("ABC1234567"), false)});
        auto *list = controlOf<QListWidget>(FScanner, QStringLiteral("ListView"));
        // The frame carrying the barcode must first be read and listed, and marked printed, before
        // the photo can be taken for it.
        QTRY_COMPARE(list->count(), 1);
        QTRY_VERIFY(list->item(0)->data(TFormScan::RoleIcon).toInt() == TFormScan::IconPrinted);

        click(FScanner, "ButtonCamera");
        QPointer<TFormCamera> photo = FScanner->FormCamera();
        QVERIFY(photo);
        QVERIFY(photo->isVisible());
        QCOMPARE(photo->Barcode(), QStringLiteral("ABC1234567"));
        QCOMPARE(controlOf<QLabel>(photo, QStringLiteral("LabelTitle"))->text(), QStringLiteral("ABC1234567"));
        // Opening the photo screen stops the scanner's camera, so that only the photo camera runs.
        QVERIFY(!FScannerCamera->isActive());
        QVERIFY(FPhotoCamera->isActive());
        // Covered by the photo screen, the scanner does not restart when the application returns.
        FScanner->ApplicationStateChanged(Qt::ApplicationInactive);
        FScanner->ApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!FScannerCamera->isActive());

        for (Qt::GlobalColor c : {Qt::red, Qt::blue}) // a few frames
            FPhotoCamera->feed(colour(c));
        // Red then blue were fed, so the live view shows the last frame, blue.
        QCOMPARE(shown(photo), colour(Qt::blue));
        click(photo, "ButtonShutter");
        // The shutter stops the live camera once the picture is taken.
        QVERIFY(!FPhotoCamera->isActive());
        QTRY_VERIFY(photo->FormPicture() && photo->FormPicture()->isVisible());
        QPointer<TFormPicture> picture = photo->FormPicture();
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{17}_ABC1234567$"))
                    .match(controlOf<QLabel>(picture, QStringLiteral("LabelTitle"))->text())
                    .hasMatch());
        // The picture keeps the full frame size rather than a scaled copy.
        QCOMPARE(picture->Picture().size(), QSize(64, 48));
        const QRgb taken = picture->Picture().pixel(0, 0);
        QVERIFY(taken == colour(Qt::red).pixel(0, 0) || taken == colour(Qt::blue).pixel(0, 0));
        // The picture is the last frame shown.
        QCOMPARE(picture->Picture(), colour(Qt::blue));

        // Upload does nothing yet; delete goes back to the live camera for a new photo.
        click(picture, "ButtonShutter");
        QVERIFY(picture->isVisible());
        click(picture, "ButtonBack");
        QVERIFY(!picture->isVisible());
        QVERIFY(photo->isVisible());
        QVERIFY(FPhotoCamera->isActive());

        click(photo, "ButtonShutter");
        QTRY_VERIFY(photo->FormPicture() && photo->FormPicture() != picture);
        // Taking a new picture frees the earlier picture screen, so the QPointer reads null.
        QVERIFY(!picture); // the earlier picture screen is freed
        // From the picture screen, ButtonScan goes straight back to the scanner and restarts its
        // camera.
        click(photo->FormPicture(), "ButtonScan");
        QVERIFY(!photo->isVisible());
        QVERIFY(FScanner->isVisible());
        QVERIFY(FScannerCamera->isActive());
    }

    void photoWithNoCodeSelected_isNamedByTheTimeAlone()
    {
        openScanner({});
        click(FScanner, "ButtonCamera");
        TFormCamera *photo = FScanner->FormCamera();
        QTRY_VERIFY(FPhotoCamera->isActive());
        FPhotoCamera->feed(colour(Qt::red));
        click(photo, "ButtonShutter");
        QTRY_VERIFY(photo->FormPicture() && photo->FormPicture()->isVisible());
        // With no code selected, the name is only the 17-digit time, with no trailing underscore.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{17}$")).match(photo->FormPicture()->NomeImmagine()).hasMatch());
        // Back from the photo screen: the scanner scans again.
        click(photo->FormPicture(), "ButtonBack");
        // Two backs are needed: the first leaves the picture, the second leaves the photo screen
        // for the scanner.
        click(photo, "ButtonBack");
        QVERIFY(FScannerCamera->isActive());
    }

    void pictureEnded_byDeleteOrByClosingItsWindow_backToTheLiveCamera_data()
    {
        QTest::addColumn<bool>("byItsWindow");
        QTest::newRow("delete") << false;
        QTest::newRow("window closed") << true;
    }
    void pictureEnded_byDeleteOrByClosingItsWindow_backToTheLiveCamera()
    {
        QFETCH(bool, byItsWindow);
        openScanner({});
        click(FScanner, "ButtonCamera");
        TFormCamera *photo = FScanner->FormCamera();
        FPhotoCamera->feed(colour(Qt::red));
        QTRY_VERIFY(!shown(photo).isNull());
        click(photo, "ButtonShutter");
        QTRY_VERIFY(photo->FormPicture() && photo->FormPicture()->isVisible());
        TFormPicture *picture = photo->FormPicture();
        if (byItsWindow)
            picture->close();
        else
            click(picture, "ButtonBack");
        // Closing the window must end the picture in the same way as its ButtonBack does.
        QVERIFY(!picture->isVisible());
        QVERIFY(photo->isVisible());
        QVERIFY(FPhotoCamera->isActive());
        // Live again: what the camera sees now shows, not the picture taken.
        FPhotoCamera->setFrames({colour(Qt::green)});
        QTRY_COMPARE(shown(photo), colour(Qt::green));
        // And the shutter takes a new picture.
        click(photo, "ButtonShutter");
        QTRY_VERIFY(photo->FormPicture() && photo->FormPicture()->isVisible());
        // The new picture is taken from the current green frame, not the earlier red one.
        QCOMPARE(photo->FormPicture()->Picture(), colour(Qt::green));
    }

    void photoCameraFailing_saysWhyThenBackToTheScanner_data()
    {
        QTest::addColumn<bool>("whileRunning");
        QTest::addColumn<QString>("message");
        // The prefix tells the operator whether the camera failed to start or stopped while it was
        // running, and the reason given by the camera follows the colon.
        QTest::newRow("at start") << false << "Impossibile avviare la fotocamera: Camera is in use";
        QTest::newRow("while running") << true << "La fotocamera si è fermata: Camera is in use";
    }
    void photoCameraFailing_saysWhyThenBackToTheScanner()
    {
        QFETCH(bool, whileRunning);
        QFETCH(QString, message);
        const QString reason = QStringLiteral("Camera is in use");
        // A failure at start has to be set before the factory builds the camera. A failure while
        // running is triggered on the camera after a frame has shown.
        if (!whileRunning)
            FPhotoCameraFailure = reason;
        openScanner({});
        click(FScanner, "ButtonCamera");
        TFormCamera *photo = FScanner->FormCamera();
        if (whileRunning) {
            FPhotoCamera->feed(colour(Qt::red));
            QTRY_VERIFY(!shown(photo).isNull());
            FPhotoCamera->failWith(reason);
        }
        QTRY_COMPARE(openDialogs<TTermInfoForm>().size(), 1);
        TTermInfoForm *dialog = openDialogs<TTermInfoForm>().constFirst();
        QCOMPARE(dialog->LabelInfo()->text(), message);
        // The failed camera is stopped, and the photo screen waits behind the message until OK is
        // pressed.
        QVERIFY(!FPhotoCamera->isActive());
        QVERIFY(photo->isVisible());
        QTest::mouseClick(buttonOf(dialog, "ButtonOk"), Qt::LeftButton);
        QTRY_VERIFY(!photo->isVisible());
        QVERIFY(FScanner->isVisible());
        // Once the message is dismissed the photo screen closes and the scanner's camera runs
        // again.
        QVERIFY(FScannerCamera->isActive());
    }

private:
    static QImage shown(const TFormCamera *photo)
    {
        // The image shown on the ImageCamera label, which is null until a first frame arrives.
        return controlOf<QLabel>(photo, QStringLiteral("ImageCamera"))->pixmap().toImage();
    }

    void openScanner(QList<QImage> frames)
    {
        // The scanner takes ownership of its camera, and FScannerCamera keeps a raw pointer to it
        // only for the checks.
        auto camera = std::make_unique<TFakeCameraSource>(std::move(frames), 40ms);
        FScannerCamera = camera.get();
        FScanner = new TFormScan(nullptr, std::move(camera), TLabrixModo::lbmStandard, TLabrixMorvelWayPrintInfo(),
                                 nullptr, false);
        FScanner->show();
        // Waits until the scanner window is exposed, so that later clicks and camera checks act on
        // a visible screen.
        QVERIFY(QTest::qWaitForWindowExposed(FScanner));
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<LoopbackHost> FHost;
    TCameraFactory FPrevious;
    QPointer<TFormScan> FScanner;
    TFakeCameraSource *FScannerCamera = nullptr;
    TFakeCameraSource *FPhotoCamera = nullptr;
    QString FPhotoCameraFailure; // the photo screen's camera fails to start for it
};

QTEST_MAIN(TestFormCamera)
#include "tst_formcamera.moc"
