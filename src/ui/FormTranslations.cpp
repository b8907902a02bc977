/*
 * Turns a screen's captions into lines for translation and puts translated texts back.
 * GetControlText and SetControlText handle buttons, labels, group boxes and the scanned-codes grid
 * alike. A dynamic property marks data controls, and both directions skip them.
 * LoadFormTranslations runs only with a logged-in user: it writes the dump file, requests the
 * situation's table, stores it and applies it. The dump keys a control by every frame above it,
 * while applying keys it by the innermost frame only.
 */
#include "FormTranslations.h"

#include "ComponentWalk.h"
#include "Localisation.h"
#include "RequestChannel.h"
#include "ScannedCodesGrid.h"
#include "TerminalError.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringEncoder>

namespace {

QString dumpFileName(QWidget *screen, int situation)
{
    // With situation 7 and a screen named "MainForm_2" the name is "lingue_7_MainForm.csv".
    return QStringLiteral("lingue_%1_%2.csv").arg(situation).arg(FormBaseName(screen));
}

bool writeFile(const QString &path, const QByteArray &data, QString &error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier dump as it was; a short write counts as a failure.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
        return true;
    error = f.errorString();
    return false;
}

// Dynamic property name: KeepOutOfTranslations sets it true, and both the dump and
// ApplyTranslations skip such controls.
const char *const dataProperty = "wmstermData";

bool isData(const QWidget *control)
{
    return control->property(dataProperty).toBool();
}

} // namespace

void KeepOutOfTranslations(QWidget *control)
{
    control->setProperty(dataProperty, true);
}

QString GetControlText(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (auto *grid = qobject_cast<const ScannedCodesGrid *>(control))
        return grid->caption();
    return {};
}

void SetControlText(QWidget *control, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control); label && label->pixmap().isNull())
        label->setText(text); // a label showing a picture is an image, not a text
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (auto *grid = qobject_cast<ScannedCodesGrid *>(control))
        grid->setCaption(text);
}

QString FormBaseName(const QWidget *screen)
{
    QString name = screen->objectName();
    if (name.isEmpty()) {
        // "TMainForm" -> "MainForm", as the screen would be named
        name = QString::fromLatin1(screen->metaObject()->className());
        if (name.startsWith(u'T'))
            name.remove(0, 1);
    }
    // Up to the first underscore: "MainForm_2" gives "MainForm", and a name without one is
    // returned whole.
    return name.section(u'_', 0, 0);
}

QStringList CollectControlTexts(QWidget *screen, int project, int situation)
{
    QStringList lines;
    const QString head = QStringLiteral("%1;%2;").arg(project).arg(situation);
    ForEachOwnedControl(screen, true, [&](QWidget *w, const QStringList &frames) {
        QString text = GetControlText(w);
        // A control without a name would have no key, so it is left out along with empty texts and
        // data controls.
        if (text.isEmpty() || w->objectName().isEmpty() || isData(w))
            return;
        // One control, one line: a text on two lines would split its line in two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Pairs are replaced first, so "\r\n" becomes one space, not two.
        for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
            text.replace(lineBreak, u' ');
        // Frames ["Frame1", "Inner"] and control "Btn", with project 3, situation 7 and text "OK",
        // give "3;7;Frame1.Inner.Btn;1;OK;": the language column is always 1 and the note is left
        // empty.
        const QString key = frames.isEmpty() ? w->objectName()
                                             : frames.join(u'.') + u'.' + w->objectName();
        lines.append(head + key + QStringLiteral(";1;") + text + u';');
    });
    return lines;
}

QString DumpFormTexts(QWidget *screen, int project, int situation)
{
    QString text = QStringLiteral("CodiceProgetto;CodiceSituazione;ComponentName;CodiceLingua;Testo;Note\n");
    for (const QString &line : CollectControlTexts(screen, project, situation))
        text += line + u'\n';
    text += u'\n';
    // Encoded in the system's locale encoding, not UTF-8.
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray data = encoder.encode(text);

    const QString name = dumpFileName(screen, situation);
    QString error;
    // The second attempt's error replaces the first's, so the exception names only the per-user
    // path and its failure.
    const QString besideExecutable = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (writeFile(besideExecutable, data, error))
        return besideExecutable;
    const QString perUser =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(name);
    if (writeFile(perUser, data, error))
        return perUser;
    throw ETerminalError(QStringLiteral("Impossibile scrivere il file %1: %2")
                             .arg(QDir::toNativeSeparators(perUser), error));
}

void ApplyTranslations(QWidget *screen, const TLingueComponentResponse *table)
{
    if (!table || table->FLingue.isEmpty())
        return;
    ForEachOwnedControl(screen, true, [&](QWidget *w, const QStringList &frames) {
        if (w->objectName().isEmpty() || isData(w))
            return;
        // only the frame that holds the control directly names it
        const QString key = frames.isEmpty() ? w->objectName()
                                             : frames.last() + u'.' + w->objectName();
        // For the control traced above, the key looked up is "Inner.Btn"; an empty result keeps
        // the control's current text.
        const QString text = LookupTranslation(key, table->FLingua1, table->FLingua2, table->FLingue);
        if (!text.isEmpty())
            SetControlText(w, text);
    });
}

void LoadFormTranslations(QWidget *screen, int situation, int project)
{
    const std::shared_ptr<const TSessione> session = CurrentSession();
    // Without a user nothing is dumped or requested.
    if (!session || session->FUtente.isEmpty())
        return;
    // The dump comes before the request: an unwritable dump throws before anything is sent, and a
    // failed request still leaves the dump written.
    DumpFormTexts(screen, project, situation);

    TLingueRequest request;
    request.FProgetto = project;
    request.FSituazione = situation;
    QString answer;
    SendRequest(TLingueRequest::endpoint, request, answer);
    const std::unique_ptr<TLingueComponentResponse> table = JsonToObject<TLingueComponentResponse>(answer);
    // The table may be null here; ApplyTranslations returns without change on a null table.
    StoreTranslations(situation, table.get());
    ApplyTranslations(screen, table.get());
}
