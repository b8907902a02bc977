/*
 * Translates the host's Italian refusal messages into English by matching them against a fixed
 * table of Italian and English pairs. Each table text becomes an anchored regular expression in
 * which every %N placeholder is a lazy capture group. The Italian patterns are built once, on
 * first use, and kept in a function-local static. tradotto picks the best-fitting Italian pattern
 * and rebuilds the English text from it, translating each captured value in turn. conosciuto
 * checks a message against the patterns of both languages.
 */
#include "DemoRefusals.h"

#include "DemoSchema.h"

#include <QList>
#include <QRegularExpression>

#include <vector>

namespace {

// The English may use the same placeholders in another order, since they are matched by number.
// Placeholders are single digits.
constexpr DemoRifiuto rifiuti[] = {
    // operators and companies (DemoWarehouse, DemoEndpoints)
    {"Utente o password errati", "Wrong user or password"},
    {"Utente non autorizzato", "User not authorised"},
    {"Operatore sconosciuto", "Unknown operator"},
    {"Ditta %1 non abilitata per l'operatore", "Company %1 not enabled for the operator"},
    // pallet positioning
    {"Pallet sconosciuto", "Unknown pallet"},
    {"Posizione sconosciuta", "Unknown position"},
    {"Posizione %1 occupata", "Position %1 is taken"},
    {"Pallet %1 spostato nel frattempo in %2: rileggere il pallet", "Pallet %1 was moved to %2 meanwhile: scan the pallet again"},
    {"nessuna posizione", "no position"},
    // package repositioning
    {"Collo %1 sconosciuto", "Package %1 unknown"},
    {"Collo %1 del depositante %2: il pallet %3 è di %4", "Package %1 belongs to depositor %2: pallet %3 belongs to %4"},
    {"Collo %1 senza lotto: il pallet %2 richiede il lotto", "Package %1 has no lot: pallet %2 requires one"},
    // checks
    {"Collo %1 su nessun pallet", "Package %1 is on no pallet"},
    {"Collo %1 del pallet %2", "Package %1 belongs to pallet %2"},
    {"Pallet %1: letti %2 colli su %3, ne mancano %4. Terminare il controllo?",
     "Pallet %1: %2 packages read of %3, %4 missing. End the check?"},
    // goods in
    {"Documento %1 sconosciuto", "Document %1 unknown"},
    {"Documento %1 con merce sospesa: usare l'ingresso classico", "Document %1 has goods on hold: use the classic goods in"},
    {"Documento %1 senza colli da far entrare", "Document %1 has no packages to take in"},
    {"Documento %1 completo: i %2 colli attesi sono già entrati", "Document %1 is complete: the %2 packages expected are all in"},
    {"Numero documento mancante: leggere prima il documento", "Document number missing: scan the document first"},
    {"Documento numero %1 sconosciuto: leggere di nuovo il documento", "Document number %1 unknown: scan the document again"},
    {"Documento di entrata mancante: leggere prima il documento", "Goods-in document missing: scan the document first"},
    {"Documento di entrata %1 sconosciuto: leggere di nuovo il documento", "Goods-in document %1 unknown: scan the document again"},
    {"Documento di entrata %1 del documento %2, non di %3", "Goods-in document %1 belongs to document %2, not to %3"},
    {"Pallet senza codice", "Pallet without a code"},
    {"Depositante mancante: leggere prima il documento", "Depositor missing: scan the document first"},
    {"Pallet %1 sconosciuto", "Pallet %1 unknown"},
    {"Pallet %1 sconosciuto (i pallet nuovi iniziano con PN)", "Pallet %1 unknown (new pallets begin with PN)"},
    {"Pallet %1 sconosciuto: leggere di nuovo il pallet", "Pallet %1 unknown: scan the pallet again"},
    {"Pallet sconosciuto: leggere di nuovo il pallet", "Unknown pallet: scan the pallet again"},
    {"Pallet %1 del depositante %2, non di %3", "Pallet %1 belongs to depositor %2, not to %3"},
    {"Prodotto collo %1 sconosciuto", "Product-package %1 unknown"},
    {"Prodotto collo %1 del depositante %2, non di %3", "Product-package %1 belongs to depositor %2, not to %3"},
    {"Collo senza codice", "Package without a code"},
    {"Collo %1 già entrato (pallet %2)", "Package %1 already taken in (pallet %2)"},
    {"Collo %1 del prodotto %2, non del prodotto collo %3", "Package %1 is of product %2, not of product-package %3"},
    {"Codice INuovo mancante", "INuovo code missing"},
    {"Codice INuovo %1 sconosciuto", "INuovo code %1 unknown"},
    {"Codice INuovo %1 del depositante %2, non di %3", "INuovo code %1 belongs to depositor %2, not to %3"},
    {"Prodotto %1 non venduto online: usare l'ingresso INuovo", "Product %1 is not sold online: use the INuovo goods in"},
    {"Prodotto mancante: leggere prima il codice INuovo", "Product missing: scan the INuovo code first"},
    {"Prodotto %1 sconosciuto: leggere di nuovo il codice INuovo", "Product %1 unknown: scan the INuovo code again"},
    {"Prodotto %1 del depositante %2, non di %3", "Product %1 belongs to depositor %2, not to %3"},
    // goods out
    {"Lista \"%1\" sconosciuta", "List \"%1\" unknown"},
    {"Lista %1 già spedita", "List %1 already shipped"},
    {"Lista %1: il cliente non vuole etichette sui cartoni", "List %1: the customer wants no labels on the cartons"},
    {"Lista %1: etichette da verificare", "List %1: labels to be checked"},
    {"Pallet chiuso", "Pallet closed"},
    {"Cartone %1 non appartiene alla lista %2", "Carton %1 does not belong to list %2"},
    {"Cartone %1 già uscito", "Carton %1 already out"},
    {"Pallet vuoto: nessun cartone della lista %1 uscito dall'ultima chiusura", "Empty pallet: no carton of list %1 has gone out since the last closing"},
    {"Cartone \"%1\" sconosciuto: nessuna etichetta stampata", "Carton \"%1\" unknown: no label printed"},
    // pallet data and placeholder labels
    {"Codice del pallet mancante", "Pallet code missing"},
    {"Pallet \"%1\" sconosciuto", "Pallet \"%1\" unknown"},
    {"Cartone %1 non ancora uscito: nessun pallet", "Carton %1 not out yet: no pallet"},
    {"Dati del pallet %1 già memorizzati: riaprire il pallet per correggerli",
     "Data of pallet %1 already stored: reopen the pallet to correct them"},
    {"%1 non valido: un pallet non ha misure negative", "%1 not valid: a pallet has no negative measures"},
    {"Nr Colli non valido: non può essere negativo", "Nr Colli not valid: it cannot be negative"},
    {"Codice QRT mancante", "QRT code missing"},
    {"Codice QRT \"%1\" sconosciuto", "QRT code \"%1\" unknown"},
    // printing and scan and print
    {"Spedizione %1 sconosciuta", "Shipment %1 unknown"},
    {"Spedizione %1 Albaran: stamparla da \"2 - Labrix Albaran\"", "Shipment %1 is Albaran: print it from \"2 - Labrix Albaran\""},
    {"Spedizione %1 fuori da ogni lista di prelievo", "Shipment %1 is on no pick list"},
    {"Spedizione %1 della lista %2, non della lista %3", "Shipment %1 is of list %2, not of list %3"},
    {"%1 (%2, linea %3)", "%1 (%2, line %3)"},
    {"Spedizione bloccata: indirizzo del destinatario incompleto", "Shipment blocked: the consignee's address is incomplete"},
    {"Etichette già stampate dal corriere", "Labels already printed by the carrier"},
    {"Spedizione %1 già stampata", "Shipment %1 already printed"},
    {"Nessuna configurazione di stampa %1", "No print configuration %1"},
    {"Configurazione di stampa %1 non abilitata per %2", "Print configuration %1 not enabled for %2"},
    {"Stampa rifiutata dal server di stampa: %1", "Print refused by the print server: %1"},
    {"Utente mancante o non valido", "User missing or not valid"},
    {"Ditta mancante o non valorizzato", "Company missing or empty"},
    {"Server mancante o non valorizzato", "Server missing or empty"},
    {"Stampante1 mancante o non valida", "Printer 1 missing or not valid"},
    {"Stampante2 mancante o non valida", "Printer 2 missing or not valid"},
    // e-commerce packing
    {"Lavorazione %1 sconosciuta", "Pick list %1 unknown"},
    {"Lavorazione %1 già confermata", "Pick list %1 already confirmed"},
    {"Tipo cartone %1 sconosciuto", "Carton type %1 unknown"},
    {"Articolo %1 non richiesto dalla lavorazione %2", "Article %1 is not requested by pick list %2"},
    {"Articolo %1: imballate %2 unità su %3", "Article %1: %2 units packed of %3"},
};

// A refusal's text in one language as a pattern: its fixed text, and a group for each placeholder.
struct Modello
{
    // The table entry this pattern was built from. It points into the static array, so it stays
    // valid for the whole run.
    const DemoRifiuto *rifiuto;
    // Matches the whole message. The fixed text is escaped, and each placeholder is a lazy group,
    // so the earlier placeholders take the shortest text that still lets the rest match.
    QRegularExpression espressione;
    QList<int> segnaposti; // the placeholder number of each group
    // The number of characters outside the placeholders, which ranks competing matches. For
    // "Pallet %1 sconosciuto" it is 7 + 12 = 19.
    qsizetype testoFisso = 0;
};

// Builds one pattern for each table entry in the language that the member pointer lingua selects.
// It walks the placeholders left to right, escaping the text before each one and recording its
// number. For "Posizione %1 occupata" the result matches "Posizione ", then any text, then "
// occupata", with segnaposti [1] and testoFisso 10 + 9 = 19.
std::vector<Modello> modelli(const char *DemoRifiuto::*lingua)
{
    // This is static, so it is compiled once. It captures one digit, so %10 would read as %1
    // followed by "0".
    static const QRegularExpression segnaposto(QStringLiteral("%(\\d)"));
    std::vector<Modello> result;
    for (const DemoRifiuto &r : rifiuti) {
        const QString testo = QString::fromUtf8(r.*lingua);
        Modello m{&r, {}, {}, 0};
        QString pattern;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : segnaposto.globalMatch(testo)) {
            const QString fixed = testo.mid(from, match.capturedStart() - from);
            pattern += QRegularExpression::escape(fixed) + QStringLiteral("(.*?)");
            m.testoFisso += fixed.size();
            m.segnaposti.append(match.captured(1).toInt());
            from = match.capturedEnd();
        }
        // The text after the last placeholder, or the whole text when there is none.
        pattern += QRegularExpression::escape(testo.mid(from));
        m.testoFisso += testo.size() - from;
        // anchoredPattern forces a full match, so a short refusal cannot match inside a longer
        // message.
        m.espressione = QRegularExpression(QRegularExpression::anchoredPattern(pattern));
        result.push_back(std::move(m));
    }
    return result;
}

// The refusal the message is, and what its placeholders stand for. Where two refusals fit, the
// one with more fixed text is the message ("Documento di entrata X sconosciuto: ..." is not a
// document "di entrata X").
const Modello *trovato(const std::vector<Modello> &tutti, const QString &messaggio, QStringList &valori)
{
    const Modello *best = nullptr;
    for (const Modello &m : tutti) {
        // Skips any pattern with no more fixed text than the current best, without running it. On
        // a tie, the earlier table entry therefore wins.
        if (best && best->testoFisso >= m.testoFisso)
            continue;
        const QRegularExpressionMatch match = m.espressione.match(messaggio);
        if (!match.hasMatch())
            continue;
        best = &m;
        // Drops group 0, which is the whole match. valori[i] then pairs with segnaposti[i], and it
        // is overwritten each time a better pattern matches.
        valori = match.capturedTexts().mid(1);
    }
    return best;
}

// Shared by tradotto and conosciuto, and built on the first call of either.
const std::vector<Modello> &modelliItaliani()
{
    static const std::vector<Modello> tutti = modelli(&DemoRifiuto::italiano);
    return tutti;
}

} // namespace

// A span over the static array, so nothing is copied.
std::span<const DemoRifiuto> DemoRifiuti::tabella()
{
    return rifiuti;
}

QString DemoRifiuti::tradotto(const QString &messaggio, int lingua)
{
    // Only English is produced. For any other code the Italian message is returned unchanged.
    if (lingua != DemoInglese)
        return messaggio;
    QStringList valori;
    const Modello *m = trovato(modelliItaliani(), messaggio, valori);
    // A message that fits no table entry passes through as it is.
    if (!m)
        return messaggio;
    const QString inglese = QString::fromUtf8(m->rifiuto->inglese);
    QString result;
    // Copies the English text and replaces each %N with the value captured for placeholder N. For
    // "Pallet P1001 spostato nel frattempo in A01105: rileggere il pallet" this gives "Pallet
    // P1001 was moved to A01105 meanwhile: scan the pallet again".
    for (qsizetype i = 0; i < inglese.size(); ++i) {
        if (inglese[i] == u'%' && i + 1 < inglese.size() && inglese[i + 1].isDigit()) {
            // ++i consumes the digit so it is not copied. A number the Italian text lacks gives
            // index -1 and drops the placeholder.
            const int index = m->segnaposti.indexOf(inglese[++i].digitValue());
            if (index >= 0)
                result += tradotto(valori[index], lingua);
            continue;
        }
        result += inglese[i];
    }
    return result;
}

bool DemoRifiuti::conosciuto(const QString &messaggio)
{
    // The English patterns are built only here, on the first call. A message counts as known if it
    // fits any entry in either language.
    static const std::vector<Modello> inglesi = modelli(&DemoRifiuto::inglese);
    QStringList valori;
    return trovato(modelliItaliani(), messaggio, valori) || trovato(inglesi, messaggio, valori);
}
