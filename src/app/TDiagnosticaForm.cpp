/*
 * Builds the diagnostics window: a scroll area of headed sections for version, host test, settings
 * file, scanner test, scan feedback, recent exchanges and the support log's end, with Chiudi
 * outside the scroll. Every button and memo refuses focus and the focus proxy is the scanner test,
 * so typed keys reach it. A show by the program refreshes the host address, exchanges and log. The
 * host test runs on the background request pool and its results fill the labels back on the
 * user-interface thread. The feedback buttons report an outcome while a scan is marked on the
 * scanner test's line.
 */
#include "TDiagnosticaForm.h"

#include "BackKey.h"
#include "BackgroundRequest.h"
#include "Guard.h"
#include "HandHeld.h"
#include "HostCertificate.h"
#include "HostProbe.h"
#include "ScanFeedback.h"
#include "ScannerKeyTest.h"
#include "ScreenLayout.h"
#include "SettingsStore.h"
#include "SupportLog.h"
#include "Version.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSysInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// How many lines of the support log's end the screen shows.
constexpr int tailLines = 30;

// Carries both results of the background host test back through the single result of one
// QFutureWatcher.
struct THostCheck
{
    THostRoundTrips trips;
    THostCertificate certificate;
};

// A path breaks after each folder: a line of the screen is narrower than most paths.
QString breakable(const QString &path)
{
    // Copies first because replace works in place; the zero-width space after each slash gives
    // word wrap a break point without showing a character, so "a/b" becomes "a/", an invisible
    // break, then "b".
    QString shown = path;
    return shown.replace(u'/', QStringLiteral("/\u200B"));
}

// Lines to read through, in a box of their own that scrolls: as long as the exchanges and the
// log are, the rest of the screen stays a short scroll away.
QPlainTextEdit *readOnlyMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus); // keys go to the scanner test
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A fixed height keeps long text scrolling inside the box instead of lengthening the panel.
    memo->setFixedHeight(240);
    return memo;
}

QString roundTripsText(const THostRoundTrips &trips)
{
    QString text;
    // With no recorded times the statistics line is left out; a failure then becomes the whole
    // text, and otherwise is added on a second line.
    if (!trips.times.isEmpty())
        text = QStringLiteral("%1 richieste: mediana %2 ms, la peggiore %3 ms")
                   .arg(trips.times.size())
                   .arg(trips.median().count())
                   .arg(trips.worst().count());
    if (!trips.failure.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + trips.failure;
    return text;
}

QString certificateText(const THostCertificate &c)
{
    // Checked in order: an http address has no certificate; a failure with no subject means
    // nothing was read; otherwise the details show even if a failure was also recorded, with the
    // trust verdict last.
    if (!c.https)
        return QStringLiteral("Certificato: nessuno (indirizzo http)");
    if (!c.failure.isEmpty() && c.subject.isEmpty())
        return QStringLiteral("Certificato non letto: %1").arg(c.failure);
    QString text = QStringLiteral("Certificato: %1\nEmesso da: %2\nScade: %3\n")
                       .arg(c.subject, c.issuer, c.expires);
    text += c.trusted ? QStringLiteral("Riconosciuto dal terminale")
                      : QStringLiteral("NON riconosciuto dal terminale: %1").arg(c.why);
    return text;
}

QString settingsFileText()
{
    const QString path = SettingsFilePath();
    const QFileInfo file(path);
    // A file not made yet is written where its folder can be.
    const bool writable = file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable();
    return breakable(path) + u'\n' +
           (writable ? QStringLiteral("scrivibile") : QStringLiteral("NON scrivibile: le impostazioni non si possono salvare"));
}

} // namespace

TDiagnosticaForm::TDiagnosticaForm(QWidget *parent, std::shared_ptr<SupportLog> log)
    : QWidget(parent, Qt::Window), FLog(std::move(log))
{
    setObjectName(QStringLiteral("DiagnosticaForm"));
    ScreenLayout screen = ScreenLayout::shellScreen(this, QStringLiteral("Diagnostica"));

    // Longer than the screen: it scrolls under the header, "Chiudi" stays in sight.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollDiagnostica"));
    // A resizable panel with no horizontal bar follows the viewport's width, so labels wrap
    // instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *panel = new QWidget(scroll);
    panel->setObjectName(QStringLiteral("PanelDiagnostica"));
    ScreenLayout rows(panel, QMargins(0, 0, 4, 0), 8);
    const auto noFocus = [](QPushButton *button) {
        button->setFocusPolicy(Qt::NoFocus); // keys go to the scanner test
        return button;
    };

    rows.heading("LabelTitoloVersione", QStringLiteral("Versione"), Qt::AlignLeft);
    rows.dataLabel("LabelVersione", QStringLiteral("%1\nQt %2, %3").arg(VersionText(), QString::fromLatin1(qVersion()),
                                                                        QSysInfo::buildAbi()));

    rows.heading("LabelTitoloHost", QStringLiteral("Host"), Qt::AlignLeft);
    LabelHost = rows.dataLabel("LabelHost");
    // The text uses RoundTrips, the same count the background test passes to
    // MeasureHostRoundTrips.
    ButtonProvaHost = noFocus(rows.textButton("ButtonProvaHost", QStringLiteral("Prova l'host (%1 richieste)").arg(RoundTrips)));
    ConnectClick(ButtonProvaHost, this, &TDiagnosticaForm::ButtonProvaHostClick);
    LabelTempi = rows.dataLabel("LabelTempi");
    LabelCertificato = rows.dataLabel("LabelCertificato");

    rows.heading("LabelTitoloImpostazioni", QStringLiteral("File delle impostazioni"), Qt::AlignLeft);
    rows.dataLabel("LabelFileImpostazioni", settingsFileText());

    rows.heading("LabelTitoloLettore", QStringLiteral("Prova del lettore"), Qt::AlignLeft);
    FScannerTest = new ScannerKeyTest(panel);
    rows.addRow(FScannerTest);

    rows.heading("LabelTitoloSuoni", QStringLiteral("Suoni e lampi della lettura"), Qt::AlignLeft);
    auto *sounds = new QHBoxLayout;
    const struct
    {
        const char *name;
        QString text;
        ScanOutcome outcome;
    } outcomes[] = {
        {"ButtonProvaAccettata", QStringLiteral("Accettata"), ScanOutcome::Accepted},
        {"ButtonProvaRifiutata", QStringLiteral("Rifiutata"), ScanOutcome::Refused},
        {"ButtonProvaErrore", QStringLiteral("Errore"), ScanOutcome::Failed},
    };
    // Buttons are made and connected in one pass, then found by object name in a second to go into
    // the row, so the names in outcomes must differ or one button would be added twice.
    for (const auto &o : outcomes)
        ConnectClick(noFocus(ScreenLayout::textButton(panel, o.name, o.text)), this,
                     [this, outcome = o.outcome] { TryFeedback(outcome); });
    for (const auto &o : outcomes)
        sounds->addWidget(panel->findChild<QPushButton *>(QLatin1String(o.name)));
    rows.addRow(sounds);

    rows.heading("LabelTitoloScambi", QStringLiteral("Ultimi scambi con l'host"), Qt::AlignLeft);
    MemoScambi = readOnlyMemo(panel, "MemoScambi");
    rows.addRow(MemoScambi);
    rows.heading("LabelTitoloRegistro", QStringLiteral("Registro di supporto"), Qt::AlignLeft);
    // Without a log the file label reads "non attivo" and ButtonAggiornaClick returns before
    // filling the log memo.
    rows.dataLabel("LabelFileRegistro", FLog ? breakable(FLog->filePath()) : QStringLiteral("non attivo"));
    MemoRegistro = readOnlyMemo(panel, "MemoRegistro");
    rows.addRow(MemoRegistro);
    ConnectClick(noFocus(rows.textButton("ButtonAggiorna", QStringLiteral("Aggiorna scambi e registro"))), this,
                 &TDiagnosticaForm::ButtonAggiornaClick);
    rows.addStretch();
    scroll->setWidget(panel);
    screen.addRow(scroll, 1);

    ConnectClick(noFocus(screen.touchButton("ButtonChiudi", QStringLiteral("Chiudi"))), this, [this] { close(); });
    OnBackKey(this, [this] { close(); });
    // Focus given to the window passes to the scanner test, so keys typed anywhere on it are read
    // as scanner input.
    setFocusProxy(FScannerTest);
}

TDiagnosticaForm::~TDiagnosticaForm() = default;

void TDiagnosticaForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows coming from the window system are skipped; only a show by the program resets the
    // labels and refreshes the lists.
    if (event->spontaneous())
        return;
    LabelHost->setText(ReadSetting(QStringLiteral("Url")));
    LabelTempi->setText(QStringLiteral("Premere la prova per misurare il tempo di risposta"));
    ButtonAggiornaClick();
    FScannerTest->setFocus();
}

// The address is read at each click and copied into the task, so the label shows exactly what is
// being tested.
void TDiagnosticaForm::ButtonProvaHostClick()
{
    const QString address = ReadSetting(QStringLiteral("Url"));
    LabelHost->setText(address);
    // Stays disabled until the watcher finishes, so only one test runs at a time.
    ButtonProvaHost->setEnabled(false);
    LabelTempi->setText(QStringLiteral("Prova in corso..."));
    LabelCertificato->clear();
    // Off the user-interface thread: a host that does not answer takes its time-outs.
    auto *watcher = new QFutureWatcher<THostCheck>(this);
    // The watcher is a child of the form and its finished signal is handled on the form's thread,
    // so the labels are set there; deleteLater only deletes the watcher later in the event loop,
    // so reading its result afterwards still works.
    connect(watcher, &QFutureWatcherBase::finished, this, GuardedSlot([this, watcher] {
                watcher->deleteLater();
                const THostCheck check = watcher->result();
                LabelTempi->setText(roundTripsText(check.trips));
                LabelCertificato->setText(certificateText(check.certificate));
                ButtonProvaHost->setEnabled(true);
                // Refreshes the exchanges and the log after the test, so what the support log
                // recorded while it ran is shown.
                ButtonAggiornaClick();
            }));
    watcher->setFuture(QtConcurrent::run(BackgroundRequestPool(), [address] {
        return THostCheck{MeasureHostRoundTrips(address, RoundTrips), InspectHostCertificate(address)};
    }));
}

void TDiagnosticaForm::ButtonAggiornaClick()
{
    if (!FLog) {
        MemoScambi->setPlainText(QStringLiteral("Nessun registro"));
        return;
    }
    QStringList lines;
    const QList<TExchangeSummary> recent = FLog->recent();
    // The newest first.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it)
        lines << QStringLiteral("%1 %2 %3 ms: %4")
                     .arg(it->started.toString(QStringLiteral("HH:mm:ss")), it->path)
                     .arg(it->elapsed.count())
                     .arg(it->outcome);
    // An empty list gets a message instead of a blank box.
    MemoScambi->setPlainText(lines.isEmpty() ? QStringLiteral("Nessuno scambio dall'avvio") : lines.join(u'\n'));
    MemoRegistro->setPlainText(FLog->tail(tailLines).join(u'\n'));
    // Moving the cursor to the end scrolls the memo to the newest log line.
    MemoRegistro->moveCursor(QTextCursor::End);
}

void TDiagnosticaForm::TryFeedback(ScanOutcome outcome)
{
    // The scan feedback's own path, as a scan in the scanner test's line would take it.
    const ScanInProgress scan(FScannerTest->keysLine());
    // Reported while scan exists, so the outcome takes the scanner test's line as the one being
    // scanned; scan ends when the method returns.
    ReportScanOutcome(outcome);
}
