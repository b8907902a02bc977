/*
 * Runs the scanner: a square camera preview under a barcode or QR focus overlay, a list of codes
 * read, and a footer with count, last code, clear and photo buttons. Shown frames go to a
 * TFrameDecoder; each valid code decoded while the camera runs is added once, queued on a
 * TPrintQueue and journaled, the journal header holding what Riprendi needs to rebuild a scanner.
 * The queue's itemDone updates the row and journal, and busyChanged enables clearing. Closing and
 * clearing wait while it prints, and the photo button lends the camera to a TFormCamera, the
 * preview restarting when it hides.
 */
#include "TFormScan.h"

#include "ElidedLabel.h"
#include "BlockingMessage.h"
#include "CameraFactory.h"
#include "CameraSource.h"
#include "DisplayLines.h"
#include "ErrorDialog.h"
#include "FrameDecoder.h"
#include "Guard.h"
#include "HandHeld.h"
#include "IconButton.h"
#include "Json.h"
#include "Localisation.h"
#include "Quitting.h"
#include "ScanFeedback.h"
#include "ScreenRelease.h"
#include "SettingsStore.h"
#include "Situations.h"
#include "TCameraPreview.h"
#include "TFormCamera.h"
#include "TPrintQueue.h"
#include "TTermInfoForm.h"
#include "TerminalError.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The chosen focus layout is stored under this key as the number of its TFocusLayout value;
// CameraStarting reads it back.
const QString layoutSetting = QStringLiteral("Scan_LayFocus");

// What a scanner's codes waiting to print need to be printed again: where and how they print.
struct TStampeDaRiprendere
{
    qint32 FModo = 0;
    TLabrixMorvelWayPrintInfo FPrintInfo;
    TLabrixListaUscita FLista;
    bool FListaFlag = false;

    // Pairs each member with the JSON name it is written and read under, for the journal header
    // that Riprendi parses.
    static constexpr auto jsonFields()
    {
        return std::tuple(JsonField("Modo", &TStampeDaRiprendere::FModo),
                          JsonField("PrintInfo", &TStampeDaRiprendere::FPrintInfo),
                          JsonField("Lista", &TStampeDaRiprendere::FLista),
                          JsonField("ListaFlag", &TStampeDaRiprendere::FListaFlag));
    }
};

// A band darkens the image outside the focus area and lets mouse events through to what lies
// below.
QWidget *band(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 153);")); // opacity 0.6
    return w;
}

// The focus area is an empty widget placed by placeOverlays; it too lets clicks through.
QWidget *focusArea(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// The outlined button in an overlay's corner switches to the other layout; NoFocus keeps keyboard
// focus off it.
QToolButton *shape(QWidget *parent, const char *name, QSize size)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(size);
    b->setStyleSheet(QStringLiteral("border: 2px solid white; background: transparent;"));
    return b;
}

// Maps the icon number stored in a row to a style icon; IconBarcode, which has no case of its own,
// and any other number take the default.
QIcon itemIcon(const QWidget *w, int icon)
{
    switch (icon) {
    case TFormScan::IconQrCode:
        return w->style()->standardIcon(QStyle::SP_FileDialogContentsView);
    case TFormScan::IconFailed:
        return w->style()->standardIcon(QStyle::SP_DialogCancelButton);
    case TFormScan::IconPrinted:
        return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
    case TFormScan::IconNotPrinted:
        return w->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return w->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
}

} // namespace

// For example, 09:05:03 with 7 ms gives 09:05:03.7, and with 120 ms gives 09:05:03.120.
QString ScanTimeText(const QTime &time)
{
    // Qt's "z" pads to three digits here; the list shows the milliseconds as they are.
    return time.toString(QStringLiteral("hh:mm:ss")) + u'.' + QString::number(time.msec());
}

// FJournalHeader is serialized once here from the print arguments, with a copy of the list, or an
// empty list when lista is null, so every journal this scanner begins carries the same header.
TFormScan::TFormScan(QWidget *owner, std::unique_ptr<ICameraSource> camera, TLabrixModo modo,
                     const TLabrixMorvelWayPrintInfo &printInfo, std::shared_ptr<TLabrixListaUscita> lista,
                     bool listaFlag)
    : QWidget(owner, Qt::Window), FDecoder(new TFrameDecoder(this)),
      FPrintQueue(new TPrintQueue(modo, printInfo, lista, listaFlag, this)), FJournal(this, lavoro),
      FJournalHeader(ObjectToJsonString(TStampeDaRiprendere{static_cast<qint32>(modo), printInfo,
                                                             lista ? *lista : TLabrixListaUscita(), listaFlag})
                         .toUtf8()),
      FBlink(new QTimer(this))
{
    setObjectName(QStringLiteral("FormScan"));
    setWindowTitle(QStringLiteral("Scan"));
    setWindowModality(Qt::ApplicationModal);
    resize(HandHeld::CameraWindow);
    // The focus frame is drawn over the image: the image is made first.
    RectangleBackground = new QWidget(this);
    RectangleBackground->setObjectName(QStringLiteral("RectangleBackground"));
    RectangleBackground->setStyleSheet(QStringLiteral("#RectangleBackground { background-color: black; }"));
    RectangleBackground->setAttribute(Qt::WA_StyledBackground);
    // Square makes the preview show the square of each frame, matching the square area resizeEvent
    // gives RectangleBackground.
    FPreview = new TCameraPreview(this, RectangleBackground, std::move(camera), TCameraPreview::Shape::Square);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    auto *header = new QHBoxLayout;
    ButtonBack = IconButton(this, "ButtonBack", QStyle::SP_ArrowBack, QStringLiteral("Indietro"));
    LabelTitle = new ElidedLabel(QStringLiteral("Scanning"), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignCenter);
    FPreview->torchButton()->setToolTip(QStringLiteral("Torcia"));
    header->addWidget(ButtonBack);
    header->addWidget(LabelTitle, 1);
    header->addWidget(FPreview->torchButton());
    main->addLayout(header);

    // The barcode overlay has bands only above and below its focus area; the QR overlay below has
    // bands on all four sides. SetLayout keeps exactly one of them visible.
    LayScanBarcode = new QWidget(RectangleBackground);
    LayScanBarcode->setObjectName(QStringLiteral("LayScanBarcode"));
    band(LayScanBarcode, "LayScanBarcodeRecTop");
    band(LayScanBarcode, "LayScanBarcodeRecBottom");
    focusArea(LayScanBarcode, "LayScanBarcodeFocus");
    auto *toQr = shape(LayScanBarcode, "LayScanBarcodeRecShape", HandHeld::BarcodeSwitch);

    LayScanQrCode = new QWidget(RectangleBackground);
    LayScanQrCode->setObjectName(QStringLiteral("LayScanQrCode"));
    for (const char *name : {"LayScanQrCodeRecTop", "LayScanQrCodeRecBottom", "LayScanQrCodeRecLeft", "LayScanQrCodeRecRight"})
        band(LayScanQrCode, name);
    focusArea(LayScanQrCode, "LayScanQrCodeFocus");
    auto *toBarcode = shape(LayScanQrCode, "LayScanQrCodeRecShape", HandHeld::QrCodeSwitch);
    main->addWidget(RectangleBackground);

    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setFocusPolicy(Qt::NoFocus);
    main->addWidget(ListView, 1);

    auto *footer = new QHBoxLayout;
    ButtonClear = IconButton(this, "ButtonClear", QStyle::SP_DialogResetButton, QStringLiteral("Azzera"));
    LayoutProcess = new QWidget(this);
    LayoutProcess->setObjectName(QStringLiteral("LayoutProcess"));
    auto *process = new QHBoxLayout(LayoutProcess);
    process->setContentsMargins(0, 0, 0, 0);
    AniIndicator = new QProgressBar(LayoutProcess);
    AniIndicator->setObjectName(QStringLiteral("AniIndicator"));
    AniIndicator->setRange(0, 0); // busy: no end known
    AniIndicator->setTextVisible(false);
    AniIndicator->setFixedWidth(HandHeld::PrintingBarWidth);
    process->addWidget(AniIndicator);
    LayoutProcess->hide();
    LabelContatore = new QLabel(QStringLiteral("0"), this);
    LabelContatore->setObjectName(QStringLiteral("LabelContatore"));
    LabelBarcode = new QLabel(this);
    LabelBarcode->setObjectName(QStringLiteral("LabelBarcode"));
    LabelBarcode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonCamera = IconButton(this, "ButtonCamera", QStyle::SP_DesktopIcon, QStringLiteral("Foto"));
    footer->addWidget(ButtonClear);
    footer->addWidget(LayoutProcess);
    footer->addWidget(LabelContatore);
    footer->addWidget(LabelBarcode, 1);
    footer->addWidget(ButtonCamera);
    main->addLayout(footer);

    // Frames go from the preview to the decoder and codes come back to Decoded; the print queue's
    // answers go to ItemDone and BusyChanged.
    connect(FPreview, &TCameraPreview::starting, this, GuardedSlot(this, &TFormScan::CameraStarting));
    connect(FPreview, &TCameraPreview::started, this, GuardedSlot([this] { FBlink->start(); }));
    connect(FPreview, &TCameraPreview::stopped, this, GuardedSlot(this, &TFormScan::CameraStopped));
    connect(FPreview, &TCameraPreview::frameShown, FDecoder, GuardedSlot(FDecoder, &TFrameDecoder::offer));
    connect(FDecoder, &TFrameDecoder::decoded, this, GuardedSlot(this, &TFormScan::Decoded));
    connect(FPrintQueue, &TPrintQueue::itemDone, this, GuardedSlot(this, &TFormScan::ItemDone));
    connect(FPrintQueue, &TPrintQueue::busyChanged, this, GuardedSlot(this, &TFormScan::BusyChanged));
    connect(ListView, &QListWidget::itemClicked, this, GuardedSlot(this, &TFormScan::ListViewItemClick));
    // While the camera runs, the title blinks: every 500 ms its style sheet toggles between empty
    // and transparent text. CameraStopped stops the timer and empties the style sheet, so the
    // title stays visible.
    FBlink->setInterval(500);
    connect(FBlink, &QTimer::timeout, this, GuardedSlot([this] {
                LabelTitle->setStyleSheet(LabelTitle->styleSheet().isEmpty() ? QStringLiteral("color: transparent;")
                                                                             : QString());
            }));
    ConnectClick(ButtonBack, this, &TFormScan::ActionBack);
    ConnectClick(ButtonClear, this, &TFormScan::ActionClear);
    ConnectClick(ButtonCamera, this, &TFormScan::ActionCamera);
    ConnectClick(toQr, this, [this] { ChangeLayout(TFocusLayout::QrCode); });
    ConnectClick(toBarcode, this, [this] { ChangeLayout(TFocusLayout::Barcode); });
    // Barcode is the layout until the camera starts, when CameraStarting applies the stored one.
    SetLayout(TFocusLayout::Barcode);
}

// Queued prints still in flight are dropped with the queue: their answers find no one. That
// happens only as the application ends (otherwise the scanner does not close while codes wait):
// the codes are named in the terminal's output, so the operator can read them again.
TFormScan::~TFormScan()
{
    if (const QStringList unprinted = FPrintQueue->pendingCodes(); !unprinted.isEmpty())
        qWarning().noquote() << UnprintedCodesText(unprinted);
}

void TFormScan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Guarded([this, event] {
        // Only a show the application asks for starts the preview; the application's return is
        // left to ApplicationStateChanged.
        if (!event->spontaneous())
            FPreview->start();
    });
}

void TFormScan::closeEvent(QCloseEvent *event)
{
    Guarded([this, event] {
        // The application ending goes before the codes waiting: the destructor names them.
        if (FPrintQueue->busy() && !ApplicationQuitting()) {
            // Ignoring the event keeps the window open while the queue is printing.
            event->ignore();
            ShowBlockingMessage(this, PrintQueueBusyText());
            return;
        }
        FPreview->screenClosed();
        event->accept();
    });
}

void TFormScan::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The preview is square.
    RectangleBackground->setFixedHeight(width());
    placeOverlays();
}

void TFormScan::placeOverlays()
{
    // Everything is laid out in a side-by-side square from the top left. For example, with side
    // 480 and a focus rectangle from y 180 to y 299, the top band is 480x180 and the bottom band
    // starts at y 300 and is 180 high.
    const int side = width();
    const QRect all(0, 0, side, side);
    FPreview->image()->setGeometry(all);
    LayScanBarcode->setGeometry(all);
    LayScanQrCode->setGeometry(all);
    const QRect bar = FocusRect(TFocusLayout::Barcode, side);
    LayScanBarcode->findChild<QWidget *>(QStringLiteral("LayScanBarcodeRecTop"))->setGeometry(0, 0, side, bar.top());
    LayScanBarcode->findChild<QWidget *>(QStringLiteral("LayScanBarcodeRecBottom"))
        ->setGeometry(0, bar.bottom() + 1, side, side - bar.bottom() - 1);
    LayScanBarcode->findChild<QWidget *>(QStringLiteral("LayScanBarcodeFocus"))->setGeometry(bar);
    auto *toQr = LayScanBarcode->findChild<QWidget *>(QStringLiteral("LayScanBarcodeRecShape"));
    // The switch button sits 8 pixels in from the bottom right corner.
    toQr->move(side - toQr->width() - 8, side - toQr->height() - 8);
    const QRect qr = FocusRect(TFocusLayout::QrCode, side);
    LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeRecTop"))->setGeometry(0, 0, side, qr.top());
    LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeRecBottom"))
        ->setGeometry(0, qr.bottom() + 1, side, side - qr.bottom() - 1);
    // The side bands cover only the focus rectangle's rows, between the top and bottom bands, so
    // no pixel is darkened twice.
    LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeRecLeft"))->setGeometry(0, qr.top(), qr.left(), qr.height());
    LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeRecRight"))
        ->setGeometry(qr.right() + 1, qr.top(), side - qr.right() - 1, qr.height());
    LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeFocus"))->setGeometry(qr);
    auto *toBarcode = LayScanQrCode->findChild<QWidget *>(QStringLiteral("LayScanQrCodeRecShape"));
    toBarcode->move(side - toBarcode->width() - 8, side - toBarcode->height() - 8);
}

bool TFormScan::CameraRunning() const
{
    return FPreview->running();
}

void TFormScan::ApplicationStateChanged(Qt::ApplicationState state)
{
    FPreview->applicationStateChanged(state);
}

void TFormScan::CameraStarting()
{
    FDecoder->reset();
    bool isNumber = false;
    // The stored layout is read at every start: only the number 1 selects QrCode, and a missing,
    // non-numeric or other value gives Barcode.
    const int layout = ReadSetting(layoutSetting).toInt(&isNumber);
    SetLayout(isNumber && layout == 1 ? TFocusLayout::QrCode : TFocusLayout::Barcode);
}

void TFormScan::CameraStopped()
{
    FDecoder->reset();
    FBlink->stop();
    LabelTitle->setStyleSheet(QString());
}

void TFormScan::SetLayout(TFocusLayout layout)
{
    // The field, the decoder and the visible overlay are set together, so the decoder follows the
    // layout the operator sees.
    FCurrentLayout = layout;
    FDecoder->setLayout(layout);
    LayScanBarcode->setVisible(layout == TFocusLayout::Barcode);
    LayScanQrCode->setVisible(layout == TFocusLayout::QrCode);
}

void TFormScan::ChangeLayout(TFocusLayout layout)
{
    // A decode already running keeps the layout it started with; the next one uses this.
    SetLayout(layout);
    // Only a layout the operator picks is stored; SetLayout alone, as at start, writes nothing.
    WriteSetting(layoutSetting, QString::number(static_cast<int>(layout)));
}

void TFormScan::Decoded(const TDecodedBarcode &code)
{
    // A decode that ends after the camera stopped saw a frame the operator no longer aims at.
    if (FPreview->running() && IsValidBarcode(code.text))
        AddBarcode(code);
}

void TFormScan::AddBarcode(const TDecodedBarcode &code)
{
    // A code already in the list is ignored, so a camera held on one code adds it once; the search
    // runs over every row.
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->data(RoleCode).toString() == code.text)
            return;
    // Rows are found by this id rather than by position, because the queue answers by id and rows
    // can be cleared in between.
    const int id = FNextId++;
    auto *item = new QListWidgetItem(ListView);
    item->setData(RoleId, id);
    item->setData(RoleCode, code.text);
    // The detail starts as the scan time; ItemDone replaces it with the print outcome.
    setItem(item, code.qr ? IconQrCode : IconBarcode, ScanTimeText(QTime::currentTime()));

    // The row widget puts an info button at the item's right; its click captures the id, so it
    // finds the row through itemById or finds nothing.
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    rowLayout->addStretch();
    auto *info = new QToolButton(row);
    info->setObjectName(QStringLiteral("ButtonInfo"));
    info->setText(QStringLiteral("i"));
    info->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(info);
    ListView->setItemWidget(item, row);
    ConnectClick(info, this, [this, id] { ListViewButtonClick(id); });

    ListView->scrollToItem(item);
    ListView->setCurrentItem(item);
    LabelContatore->setText(QString::number(ListView->count()));
    LabelBarcode->setText(code.text);
    FPrintQueue->enqueue(id, code.text);
    // The first code since the journal was last cleared begins it with the header; later codes are
    // appended. BusyChanged clears it once the queue goes idle.
    if (std::exchange(FJournalBegun, true))
        FJournal.append({code.text});
    else
        FJournal.begin(FJournalHeader, {{code.text}});
}

QString TFormScan::DescriviLavoro(const JournalEntry &entry)
{
    // The count of codes is the only argument of the description.
    const QString codici = QString::number(entry.items.size());
    return TranslateFormat(Situazioni::MainForm, 76, {codici},
                           QStringLiteral("Stampa dalla fotocamera, %1 codici da stampare").arg(codici));
}

void TFormScan::Riprendi(QWidget *owner, const JournalEntry &entry)
{
    // A header that does not parse throws ETerminalError, and no scanner is made.
    const auto stampe = JsonToObject<TStampeDaRiprendere>(QString::fromUtf8(entry.header));
    if (!stampe)
        throw ETerminalError(QStringLiteral("Lavoro interrotto illeggibile"));
    auto *scan = new TFormScan(owner, CreateCameraSource(), static_cast<TLabrixModo>(stampe->FModo),
                               stampe->FPrintInfo, std::make_shared<TLabrixListaUscita>(stampe->FLista),
                               stampe->FListaFlag);
    // The rebuilt scanner deletes itself on close. It is shown before its codes are added, and
    // each code goes through AddBarcode as a barcode, so it is queued and journaled again.
    scan->setAttribute(Qt::WA_DeleteOnClose);
    scan->show();
    for (const JournalItem &code : entry.items)
        scan->AddBarcode({code.text, false});
}

void TFormScan::setItem(QListWidgetItem *item, int icon, const QString &detail)
{
    // The icon number and the detail are kept in item roles so that ListViewButtonClick can choose
    // a dialog later; the text is the code, a line break, then the detail's display lines.
    item->setData(RoleIcon, icon);
    item->setData(RoleDetail, detail);
    item->setIcon(itemIcon(this, icon));
    item->setText(item->data(RoleCode).toString() + u'\n' + DisplayLines(detail));
}

QListWidgetItem *TFormScan::itemById(int id) const
{
    // The search is linear; it returns null when the row is gone, as after a clear.
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->data(RoleId).toInt() == id)
            return ListView->item(i);
    return nullptr;
}

void TFormScan::ItemDone(int id, const TPrintOutcome &outcome)
{
    // The item is null when the list was cleared after the code was queued; the outcome is still
    // reported then, with LabelBarcode flashing instead of a row.
    QListWidgetItem *item = itemById(id);
    if (item)
        FJournal.remove(item->data(RoleCode).toString());
    if (item)
        setItem(item, outcome.printed ? IconPrinted : outcome.nothingDone ? IconNotPrinted : IconFailed,
                outcome.detail);
    // A code the camera read is a scan whose outcome comes with its print: its row flashes.
    ScanInProgress scan(item ? ListView->itemWidget(item) : LabelBarcode);
    // Printed takes precedence over the other flags. For example, printed false, nothingDone false
    // and answered true give Refused.
    ReportScanOutcome(outcome.printed       ? ScanOutcome::Accepted
                      : outcome.nothingDone ? ScanOutcome::NotDone
                      : outcome.answered    ? ScanOutcome::Refused
                                            : ScanOutcome::Failed);
}

void TFormScan::BusyChanged(bool busy)
{
    // Clearing is offered only while nothing prints; when the queue goes idle after a journal was
    // begun, that journal is cleared.
    ButtonClear->setEnabled(!busy);
    LayoutProcess->setVisible(busy);
    if (!busy && std::exchange(FJournalBegun, false))
        FJournal.clear();
}

void TFormScan::ActionBack()
{
    close();
}

void TFormScan::ActionClear()
{
    // A busy queue refuses the clear before the question is asked.
    if (FPrintQueue->busy()) {
        ShowBlockingMessage(this, PrintQueueBusyText());
        return;
    }
    AskYesNo(this, QStringLiteral("Azzerare la lista?"), false, [this](TModalResult result) {
        if (result != mrYes)
            return;
        // A code may have been read while the question was up.
        if (FPrintQueue->busy()) {
            ShowBlockingMessage(this, PrintQueueBusyText());
            return;
        }
        // FNextId is not reset, so ids stay distinct across clears and a late ItemDone never
        // matches a newer row.
        ListView->clear();
        LabelContatore->setText(QStringLiteral("0"));
        LabelBarcode->clear();
    });
}

void TFormScan::ActionCamera()
{
    // A new camera source is made for the photo screen; without one, the scanner's own camera is
    // not stopped.
    std::unique_ptr<ICameraSource> camera = CreateCameraSource();
    if (!camera) {
        ShowBlockingMessage(this, QStringLiteral("Funzionalità non disponibile: nessuna fotocamera su questo terminale"));
        return;
    }
    // One camera at a time: the photo screen has it until it closes.
    FPreview->stop();
    // The photo screen gets the selected row's code, or an empty one; the event filter lets the
    // scanner see that screen hide.
    ReplaceWindow(FFormCamera, [&] {
        auto *photo = new TFormCamera(this, std::move(camera));
        const QListWidgetItem *selected = ListView->currentItem();
        photo->SetBarcode(selected ? selected->data(RoleCode).toString() : QString());
        photo->installEventFilter(this);
        return photo;
    });
}

bool TFormScan::eventFilter(QObject *watched, QEvent *event)
{
    // Any hide of the photo screen, whatever closed it, restarts the preview, but only while the
    // scanner is itself shown.
    if (watched == FFormCamera && event->type() == QEvent::Hide && isVisible())
        Guarded([this] { FPreview->start(); });
    return QWidget::eventFilter(watched, event);
}

void TFormScan::ListViewItemClick(QListWidgetItem *item)
{
    LabelBarcode->setText(item->data(RoleCode).toString());
}

void TFormScan::ListViewButtonClick(int id)
{
    const QListWidgetItem *item = itemById(id);
    if (!item)
        return;
    const QString detail = item->data(RoleDetail).toString();
    // Printed and not-needed rows show their detail as information; any other icon, a row still
    // waiting included, opens the error dialog with its detail.
    if (const int icon = item->data(RoleIcon).toInt(); icon == IconPrinted || icon == IconNotPrinted)
        ShowInfoMessage(this, detail);
    else
        ShowErrorDialog(detail);
}
