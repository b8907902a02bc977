#include "DemoSeed.h"

#include "DemoSchema.h"
#include "Passwords.h"
#include "Sqlite.h"

namespace {

// None of these tables use IF NOT EXISTS, so this runs only on an empty database. utente is
// NOCASE, so user names compare regardless of case. The statement ends by setting user_version to
// 1.
const char schema[] = R"sql(
CREATE TABLE ditte (
  codice      TEXT PRIMARY KEY,
  descrizione TEXT NOT NULL
);
CREATE TABLE operatori (
  id              INTEGER PRIMARY KEY,
  utente          TEXT NOT NULL UNIQUE COLLATE NOCASE,
  sale            TEXT NOT NULL,
  password_sha256 TEXT NOT NULL,
  lingua1         INTEGER NOT NULL,
  lingua2         INTEGER NOT NULL,
  ditta           TEXT NOT NULL DEFAULT '',  -- the company the operator works for now
  regole          TEXT NOT NULL DEFAULT ''   -- the sub-menus' button rules
);
CREATE TABLE operatori_ditte (                -- the companies an operator may work for
  operatore INTEGER NOT NULL REFERENCES operatori(id),
  ditta     TEXT NOT NULL REFERENCES ditte(codice),
  ordine    INTEGER NOT NULL,
  PRIMARY KEY (operatore, ditta)
);
CREATE TABLE posizioni (
  codice      TEXT PRIMARY KEY COLLATE NOCASE,
  descrizione TEXT NOT NULL,
  capienza    INTEGER NOT NULL                  -- pallets it holds; 0: no limit
);
CREATE TABLE pallet (
  codice          TEXT PRIMARY KEY,
  ditta           TEXT NOT NULL REFERENCES ditte(codice),
  segnapallet     TEXT NOT NULL COLLATE NOCASE,
  depositante     TEXT NOT NULL,
  posizione       TEXT NOT NULL DEFAULT '',     -- empty: received, not stored yet
  colli_presenti  INTEGER NOT NULL,
  colli_appartati INTEGER NOT NULL,
  UNIQUE (ditta, segnapallet)
);
CREATE TABLE movimenti (                      -- every pallet move, who and when
  id        INTEGER PRIMARY KEY,
  quando    TEXT NOT NULL,
  operatore INTEGER NOT NULL REFERENCES operatori(id),
  ditta     TEXT NOT NULL,
  pallet    TEXT NOT NULL REFERENCES pallet(codice),
  da        TEXT NOT NULL,
  a         TEXT NOT NULL
);
CREATE TABLE lingue (                         -- translations, served in insertion order
  progetto    INTEGER NOT NULL,
  situazione  INTEGER NOT NULL,
  componente  TEXT NOT NULL,
  lingua      INTEGER NOT NULL,
  testo       TEXT NOT NULL,
  PRIMARY KEY (progetto, situazione, componente, lingua)
);
PRAGMA user_version = 1;
)sql";

// Version 2: the workflow modules' versions, and the packages every workflow shares.
const char schema2[] = R"sql(
CREATE TABLE moduli (                         -- each DemoModule's schema version
  nome     TEXT PRIMARY KEY,
  versione INTEGER NOT NULL
);
CREATE TABLE colli (                          -- packages, each on at most one pallet
  ditta       TEXT NOT NULL REFERENCES ditte(codice),
  codice      TEXT NOT NULL,                  -- the label as scanned, case as printed
  depositante TEXT NOT NULL,
  pallet      TEXT NOT NULL DEFAULT '',       -- pallet(codice); empty: on no pallet
  prodotto    TEXT NOT NULL DEFAULT '',
  taglia      TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (ditta, codice)
);
CREATE INDEX colli_pallet ON colli (pallet);
PRAGMA user_version = 2;
)sql";

struct Ditta
{
    const char *codice;
    const char *descrizione;
};
// GAMMA LOGISTICA is enabled only for mario, as the operators below show.
constexpr Ditta ditte[] = {
    {"ALFA SRL", "Alfa S.r.l., magazzino di Milano"},
    {"BETA SPA", "Beta S.p.A., conto deposito"},
    {"GAMMA LOGISTICA", "Gamma Logistica, solo capo magazzino"},
};

// Button rules: SCELTA... keyword, "=", the sub-menu's controls in upper case (in braces:
// hidden), ";". Each keyword comes before any control name that contains it.
constexpr char regoleCapoMagazzino[] =
    "SCELTAINCOLLI=BUTTONSCELTAINCOLLICLASSP,BUTTONSCELTAINCOLLICLASSM,BUTTONSCELTAINCOLLINUOVOA,"
    "BUTTONSCELTAINCOLLICOMMERCE;"
    "SCELTAPOSIZCOLLI=BUTTONSCELTAPOSCOLLI,{BUTTONSCELTAPKCOLLI},{BUTTONSCELTAPOSCARTONI};"
    "SCELTAUSCITACOLLI=BUTTONSCELTAOUTCARTONI,{BUTTONUSCVOLANTE},BUTTONSCELTAOUTCRTLABRIX,"
    "BUTTONSCELTADUMMYLABELPALLET;"
    "SCELTACONTROLLO=BUTTONLABRIX,BUTTONLBXALB,BUTTONLABRIXLISTA,BUTTONLABRIXECOMMMERCE,BUTTONVERPALLET,"
    "BUTTONVERCOLLI;";
// A new operator sees the plain flows only.
constexpr char regoleNuovoOperatore[] =
    "SCELTAINCOLLI=BUTTONSCELTAINCOLLINUOVOA,{BUTTONSCELTAINCOLLICLASSP},{BUTTONSCELTAINCOLLICLASSM},"
    "{BUTTONSCELTAINCOLLICOMMERCE};"
    "SCELTAPOSIZCOLLI=BUTTONSCELTAPOSCOLLI,{BUTTONSCELTAPKCOLLI},{BUTTONSCELTAPOSCARTONI};"
    "SCELTAUSCITACOLLI=BUTTONSCELTAOUTCARTONI,{BUTTONUSCVOLANTE},{BUTTONSCELTAOUTCRTLABRIX},"
    "{BUTTONSCELTADUMMYLABELPALLET};"
    "SCELTACONTROLLO=BUTTONVERCOLLI,BUTTONVERPALLET,{BUTTONLABRIX},{BUTTONLBXALB},{BUTTONLABRIXLISTA},"
    "{BUTTONLABRIXECOMMMERCE};";

struct Operatore
{
    int id;
    const char *utente;
    const char *password;
    // Language codes DemoItaliano or DemoInglese. john reads English first and Italian second.
    int lingua1;
    int lingua2;
    const char *regole;
    const char *abilitate[3]; // companies it may work for; the first is the one the operator starts with
};
// Each demo password equals its user name. Only a salted hash of it is stored, at creation.
constexpr Operatore operatori[] = {
    {1, "mario", "mario", DemoItaliano, DemoItaliano, regoleCapoMagazzino, {"ALFA SRL", "BETA SPA", "GAMMA LOGISTICA"}},
    {2, "john", "john", DemoInglese, DemoItaliano, regoleNuovoOperatore, {"ALFA SRL", "BETA SPA", nullptr}},
};

struct Posizione
{
    const char *codice;
    const char *descrizione;
    int capienza;
};
// Rack cells are the 6-character codes the terminal makes of a 12-character shelf label:
// label characters 5-7 (aisle), 11 (floor), 8-9 (column).
constexpr Posizione posizioni[] = {
    {"BAIA01", "Baia di ricevimento 1", 0},
    {"BAIA02", "Baia di ricevimento 2", 0},
    {"TERRA", "Area a terra", 0},
    {"A01105", "Corsia A01, colonna 05, piano 1", 1},
    {"A01205", "Corsia A01, colonna 05, piano 2", 1},
    {"A01305", "Corsia A01, colonna 05, piano 3", 1},
    {"A01106", "Corsia A01, colonna 06, piano 1", 1},
    {"A01206", "Corsia A01, colonna 06, piano 2", 1},
    {"A01306", "Corsia A01, colonna 06, piano 3", 1},
    {"EFG1HI", "Scaffale di prova EFG, piano 1", 1},
    {"EFG2HI", "Scaffale di prova EFG, piano 2", 1},
    {"EFG3HI", "Scaffale di prova EFG, piano 3", 1},
};

// The fields follow the pallet table's column order, because CreateVersion1 inserts them by
// position.
struct Pallet
{
    const char *codice;
    const char *ditta;
    const char *segnapallet;
    const char *depositante;
    const char *posizione;
    int colliPresenti;
    int colliAppartati;
};
// Pallet 100004 has an empty position, meaning it was received but not yet stored.
constexpr Pallet pallets[] = {
    {"100001", "ALFA SRL", "P1001", "ROSSI", "BAIA01", 12, 0},
    {"100002", "ALFA SRL", "P1002", "ROSSI", "A01105", 48, 2},
    {"100003", "ALFA SRL", "P1003", "BIANCHI", "TERRA", 1234, 5},
    {"100004", "ALFA SRL", "P1004", "BIANCHI", "", 6, 0},
    {"200001", "BETA SPA", "P2001", "VERDI", "BAIA02", 20, 1},
    {"200002", "BETA SPA", "P2002", "VERDI", "A01106", 8, 0},
    {"300001", "GAMMA LOGISTICA", "P3001", "NERI", "BAIA01", 15, 0},
};

// English for the main menu (1) and pallet positioning (15); keys as the screens name their
// controls ("frame.control" inside a step frame) and "#MSG" plus the message number.
constexpr DemoTesto testiInglesi[] = {
    {1, "Button1IngressoColli", "1 - GOODS IN"},
    {1, "Button2RiposizColli", "2 - MOVE PACKAGES"},
    {1, "Button3UscitaColli", "3 - GOODS OUT"},
    {1, "Button4PosizPallet", "4 - PUT AWAY PALLET"},
    {1, "Button5Controlli", "5 - CHECKS"},
    {1, "Button6Chiudi", "6 - CLOSE"},
    {1, "LabelMenuImpostazioni", "Settings"},
    {1, "LabelMenuCambioUtente", "Change user"},
    {1, "LabelMenuCambioDitta", "Change company"},
    {1, "Label1", "MorvelWayPrint settings"},
    {1, "Label2", "Operator localisation"},
    {1, "LabelVersione", "Version"},
    {15, "ButtonChiudi", "Close"},
    {15, "PosizPalletPalletForm.LabelTitolo", "Scan a pallet"},
    {15, "PosizPalletPosizForm.LabelTitolo", "Scan a position"},
    {15, "PosizPalletPosizForm.ButtonAnnulla", "Cancel"},
    {15, "#MSG001", "Change pallet?"},
    {15, "#MSG002", "Owner"},
    {15, "#MSG003", "Pallet"},
    {15, "#MSG004", "Curr. pos."},
    {15, "#MSG005", "Pkgs"},
    {15, "#MSG006", "Set aside"},
};

// Version 3: Italian for the captions whose text built into the terminal is English (goods-out
// menu 5, cartons out 6, print settings 14, placeholder labels 18), so mario reads them in
// Italian; and the English of those two that had none, so john keeps reading them in English
// (his second language is Italian).
constexpr DemoTesto testiItaliani[] = {
    {5, "ButtonSceltaDummyLabelPallet", "4 - Etichette segnaposto pallet"},
    {6, "#MSG007", "Pallet chiusi: %s"},
    {14, "LabelOpzConfHeader", "Configurazione di stampa da"},
    {18, "LabelUltima", "Rif. ultima stampa:"},
};
// The English for the two captions that testiItaliani gives Italian text.
constexpr DemoTesto testiInglesiSenzaTesto[] = {
    {14, "LabelOpzConfHeader", "Conf. print from"},
    {18, "LabelUltima", "Ref. Last print:"},
};

// Version 4: English for the last-scan line of the screens john reads in English: pallet
// positioning (15), the classic goods-in frames (9), the new goods in (8), cartons out (6),
// repositioning (11), the pallet and package checks (16, 17); and for the header of their lists
// of scanned codes.
constexpr DemoTesto testiUltimaLettura[] = {
    {15, "#MSG050", "Pallet %s read, at %s"},
    {15, "#MSG051", "Pallet %s put away in %s"},
    {9, "#MSG050", "Document %s read (%s)"},
    {9, "#MSG051", "Pallet %s read, at %s"},
    {9, "#MSG052", "Product-package %s read"},
    {9, "#MSG053", "Package %s on pallet %s"},
    {8, "#MSG050", "Document %s read (%s)"},
    {8, "#MSG051", "Pallet %s read, at %s"},
    {8, "#MSG052", "Product %s read (order %s)"},
    {8, "#MSG053", "Package %s on pallet %s"},
    {6, "#MSG050", "List %s read (%s)"},
    {6, "#MSG051", "Carton %s out (pallet %s)"},
    {6, "#MSG052", "Carton %s: pallet %s closed"},
    {11, "#MSG050", "Pallet %s read, at %s"},
    {11, "#MSG051", "Package %s on pallet %s"},
    {16, "#MSG050", "Pallet %s read, at %s"},
    {16, "#MSG051", "Package %s checked on pallet %s"},
    {17, "#MSG050", "Package %s on pallet %s"},
    {6, "UscitaColliCartoneForm.GridColli", "Carton"},
    {11, "RiposizColliColliForm.GridColli", "Package"},
    {16, "ControlloPalletColliForm.GridColli", "Package"},
    {9, "InColliInputColliForm.GridColli", "Package"},
    {10, "InColliInputColliForm.GridColli", "Package"},
};

// Version 5: English for what the main menu's table says beyond the menu (situation 1): the wait
// while the network is missing, and the offer of work an unclean end left unsent.
constexpr DemoTesto testiAttesaELavori[] = {
    {1, "AttesaReteForm.LabelTitolo", "No network"},
    {1, "AttesaReteForm.ButtonRinuncia", "Give up"},
    {1, "#MSG090", "Trying to send again (%s s)"},
    {1, "#MSG091", "Giving up..."},
    {1, "#MSG092", "Scan %s not taken: the network is missing, scan it again later."},
    {1, "#MSG072", "Work is not saved on the terminal and cannot be taken up after an interruption: %s"},
    {1, "#MSG073", "Pallet check %s, %s packages read"},
    {1, "#MSG074", "Work interrupted and not sent: %s. Take it up again?"},
    {1, "#MSG075", "Packing of pick list %s, %s articles in %s cartons"},
    {1, "#MSG076", "Printing from the camera, %s codes to print"},
};

// Declared ahead so that MigrateDemoWarehouse can come before it.
void CreateVersion1(SqliteDatabase &db);

} // namespace

// from is the version the database has now. For example, from = 0 runs all five steps, and from =
// 3 runs only 4 and 5.
void MigrateDemoWarehouse(SqliteDatabase &db, int from)
{
    if (from < 1)
        CreateVersion1(db);
    if (from < 2)
        db.exec(schema2);
    // Texts already present are kept, and then the version is raised.
    if (from < 3) {
        AddItalianTexts(db, testiItaliani);
        AddEnglishTexts(db, testiInglesiSenzaTesto);
        db.exec("PRAGMA user_version = 3");
    }
    if (from < 4) {
        AddEnglishTexts(db, testiUltimaLettura);
        db.exec("PRAGMA user_version = 4");
    }
    if (from < 5) {
        AddEnglishTexts(db, testiAttesaELavori);
        db.exec("PRAGMA user_version = 5");
    }
}

namespace {

// Inserts companies before operators, company links and pallets, which reference them.
void CreateVersion1(SqliteDatabase &db)
{
    db.exec(schema);
    for (const Ditta &d : ditte)
        SqliteStatement(db, "INSERT INTO ditte VALUES (?1, ?2)", d.codice, d.descrizione).run();
    for (const Operatore &o : operatori) {
        // Each operator gets a fresh salt, and the salt is stored next to the hash.
        const QString sale = NewPasswordSalt();
        SqliteStatement(db,
                        "INSERT INTO operatori (id, utente, sale, password_sha256, lingua1, lingua2, ditta, regole)"
                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                        o.id, o.utente, sale, PasswordHash(sale, QString::fromUtf8(o.password)), o.lingua1,
                        o.lingua2, o.abilitate[0], o.regole)
            .run();
        // The list stops at three entries or at the first nullptr. ordine is the index, and entry
        // 0 is also the starting company written to operatori.ditta.
        for (int i = 0; i < 3 && o.abilitate[i]; ++i)
            SqliteStatement(db, "INSERT INTO operatori_ditte VALUES (?1, ?2, ?3)", o.id, o.abilitate[i], i).run();
    }
    for (const Posizione &p : posizioni)
        SqliteStatement(db, "INSERT INTO posizioni VALUES (?1, ?2, ?3)", p.codice, p.descrizione, p.capienza).run();
    // Positional VALUES works because this runs before any module adds columns to pallet.
    for (const Pallet &p : pallets)
        SqliteStatement(db, "INSERT INTO pallet VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", p.codice, p.ditta,
                        p.segnapallet, p.depositante, p.posizione, p.colliPresenti, p.colliAppartati)
            .run();
    AddEnglishTexts(db, testiInglesi);
}

} // namespace
