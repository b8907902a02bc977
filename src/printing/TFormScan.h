#pragma once

#include "FrameDecode.h"
#include "PrintingMessages.h"
#include "ScreenJournal.h"
#include "TFormCamera.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ICameraSource;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QTimer;
class QToolButton;
class TCameraPreview;
class TFrameDecoder;
class TPrintQueue;
struct TPrintOutcome;

// The camera scanner: the preview with its focus frame for linear barcodes or QR codes, every
// new valid shipment code listed with its time and printed in the background, in order, while
// scanning goes on. The list lives as long as the screen; the screen cannot close, nor the list
// be cleared, while codes wait or print. A camera that cannot run is explained, and once the
// operator has read why, the screen closes (when no code waits).
class TFormScan final : public QWidget
{
    Q_OBJECT

public:
    // Item roles of ListView.
    enum Role { RoleId = Qt::UserRole, RoleCode, RoleDetail, RoleIcon };
    // Item icons, by their index in the screen's image list.
    enum Icon { IconQrCode = 5, IconBarcode = 6, IconFailed = 7, IconPrinted = 8, IconNotPrinted = 9 };

    // camera is the screen's own; lista is the opener's pick list, shared and updated after
    // each successful print.
    TFormScan(QWidget *owner, std::unique_ptr<ICameraSource> camera, TLabrixModo modo,
              const TLabrixMorvelWayPrintInfo &printInfo, std::shared_ptr<TLabrixListaUscita> lista,
              bool listaFlag);
    ~TFormScan() override;

    // The journal's kind of work for the codes waiting to print.
    static inline const QString lavoro = QStringLiteral("StampeFotocamera");
    // What the offer to take entry up again names: the codes left to print.
    static QString DescriviLavoro(const JournalEntry &entry);
    // Opens a scanner on entry's print target and sends its codes to print again, first.
    static void Riprendi(QWidget *owner, const JournalEntry &entry);

    TFormCamera *FormCamera() const { return FFormCamera; }
    TFocusLayout CurrentLayout() const { return FCurrentLayout; }
    bool CameraRunning() const;
    // The application became active or went away: the camera follows, but restarts only when
    // it was running as the application went away.
    void ApplicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CameraStarting();
    void CameraStopped();
    void SetLayout(TFocusLayout layout);
    void ChangeLayout(TFocusLayout layout);
    void Decoded(const TDecodedBarcode &code);
    void AddBarcode(const TDecodedBarcode &code);
    void ItemDone(int id, const TPrintOutcome &outcome);
    void BusyChanged(bool busy);
    void ActionBack();
    void ActionClear();
    void ActionCamera();
    void ListViewItemClick(QListWidgetItem *item);
    void ListViewButtonClick(int id);
    QListWidgetItem *itemById(int id) const;
    void setItem(QListWidgetItem *item, int icon, const QString &detail);
    void placeOverlays();

    TCameraPreview *FPreview;
    TFrameDecoder *FDecoder;
    TPrintQueue *FPrintQueue;
    // The codes read and not yet printed, so that a crash does not lose them; the entry is begun
    // with the first code of a busy spell and cleared when the queue runs dry.
    ScreenJournal FJournal;
    QByteArray FJournalHeader;
    bool FJournalBegun = false;
    TFocusLayout FCurrentLayout = TFocusLayout::Barcode;
    int FNextId = 1;
    QTimer *FBlink;
    QPointer<TFormCamera> FFormCamera;

    QToolButton *ButtonBack;
    QLabel *LabelTitle;
    QWidget *RectangleBackground;
    QWidget *LayScanBarcode;
    QWidget *LayScanQrCode;
    QListWidget *ListView;
    QToolButton *ButtonClear;
    QWidget *LayoutProcess;
    QProgressBar *AniIndicator;
    QLabel *LabelContatore;
    QLabel *LabelBarcode;
    QToolButton *ButtonCamera;
};

// "hh:nn:ss.z" as the scanner shows a code's time: milliseconds without leading zeros.
QString ScanTimeText(const QTime &time);
