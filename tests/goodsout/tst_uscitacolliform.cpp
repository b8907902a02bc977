/*
 * Qt Test cases drive the goods-out menu form and the pending-cartons list screen against a
 * loopback HTTP host. Each test gets a fresh home, recording message box and host from init, and
 * cleanup tears them all down, so no window or request carries over between tests. open() creates
 * and activates the menu so that typed keys reach it, and screens() counts the carton screens it
 * opened. The checks compare screen counts, recorded message texts, request bodies and grid cells
 * with what each key, button or JSON answer should produce.
 */
#include "LoopbackHost.h"
#include "MenuKeys.h"
#include "OpenDialogs.h"
#include "RecordingMessageBox.h"
#include "SettingsStore.h"
#include "TDummyLabelForm.h"
#include "TUscitaCartoniMainForm.h"
#include "TUscitaColliForm.h"
#include "TUscitaColliInterrogaListaForm.h"
#include "TestHome.h"
#include "TestSession.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

// The goods-out menu, with its own key map, and the cartons of a list still to go out.
class TestUscitaColliForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FHome = std::make_unique<TestHome>();
        FMessages = std::make_unique<RecordingMessageBox>();
        FHost = std::make_unique<LoopbackHost>();
        // Points the code under test at the loopback host, so every request it sends is recorded
        // and answered from the canned replies set up here.
        WriteSetting(QStringLiteral("Url"), FHost->url());
        FHost->answerJson("/user/lingue", "{}");
        // The menu loads these two targets when it is shown, so both need a reply before any test
        // opens it.
        FHost->answerJson("/user/pulsanti", R"({"Status":"1","Regole":""})");
        // The session made here is where the Ditta D01 and UtenteId 7 in later request bodies come
        // from.
        LogInForTest(QStringLiteral("D01"));
    }
    void cleanup()
    {
        // A menu takes the screens it opened with it.
        QList<QPointer<QWidget>> open;
        // The list is taken first because deleting a menu also deletes the screens it owns. Their
        // QPointers then read null, and deleting null does nothing, so no widget is deleted twice.
        for (QWidget *w : QApplication::topLevelWidgets())
            open.append(w);
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        // The helpers are reset in reverse order of creation, and only after every window that
        // might still use them is gone.
        FHost.reset();
        FMessages.reset();
        FHome.reset();
        ClearCurrentSession();
        // Polls, letting deferred deletions run, until no top-level window is left.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void keys_runTheirEntries_data()
    {
        // Each row gives the key typed, the expected number of plain and label-mode carton
        // screens, the message texts shown, and whether the menu is still visible afterwards.
        QTest::addColumn<char>("typed");
        QTest::addColumn<int>("plainScreens");
        QTest::addColumn<int>("printScreens");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("1: cartons") << '1' << 1 << 0 << QStringList() << true;
        // Key 2 opens nothing and only records this one message.
        QTest::newRow("2: not yet") << '2' << 0 << 0 << QStringList{QStringLiteral("Futura implementazione")} << true;
        QTest::newRow("3: cartons with labels") << '3' << 0 << 1 << QStringList() << true;
        QTest::newRow("4: closes the menu") << '4' << 0 << 0 << QStringList() << false;
        // Key 5 has no entry, so nothing changes and the menu stays open.
        QTest::newRow("5: nothing") << '5' << 0 << 0 << QStringList() << true;
    }
    void keys_runTheirEntries()
    {
        QFETCH(char, typed);
        QFETCH(int, plainScreens);
        QFETCH(int, printScreens);
        QFETCH(QStringList, messages);
        QFETCH(bool, menuOpen);
        open();

        PressMenuKey(FMenu.data(), typed);

        QCOMPARE(screens(false), plainScreens);
        QCOMPARE(screens(true), printScreens);
        QCOMPARE(FMessages->texts(), messages);
        // FMenu reads null if the menu was deleted, so a deleted menu counts as closed.
        QCOMPARE(FMenu && FMenu->isVisible(), menuOpen);
    }

    void buttons_openTheirScreens()
    {
        open();
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaOutCrtLabrix"), Qt::LeftButton);
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaOutCartoni"), Qt::LeftButton);
        // The second click on the same button opens another screen rather than reusing the first,
        // giving two plain screens and one in label mode.
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaOutCartoni"), Qt::LeftButton);
        QCOMPARE(screens(false), 2);
        QCOMPARE(screens(true), 1);

        // Each touch opens a new placeholder-label screen, owned by the menu.
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaDummyLabelPallet"), Qt::LeftButton);
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaDummyLabelPallet"), Qt::LeftButton);
        const QList<TDummyLabelForm *> labels = openDialogs<TDummyLabelForm>();
        QCOMPARE(labels.size(), 2);
        // Because the label screen is parented to the menu, the menu's deletion takes it along.
        QCOMPARE(labels[0]->parentWidget(), FMenu.data());

        QTest::mouseClick(buttonOf(FMenu, "ButtonChiudi"), Qt::LeftButton);
        QVERIFY(!FMenu->isVisible());
    }

    // A closed screen is released, but never under a window of its own that is still open: the
    // pallet data half typed in the placeholder-label screen's advanced mode outlives both that
    // screen and the menu, which go when it closes.
    void closedScreens_releasedAfterTheirOpenWindows()
    {
        // Turns on the advanced mode that opens the pallet-data screen; the Carica reply lets that
        // screen load.
        WriteSetting(QStringLiteral("DummyLabelOpAvanzata"), QStringLiteral("1"));
        FHost->answerJson("/DatiPallet/Carica", R"({"Status":"1","Id":0})");
        open();
        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaDummyLabelPallet"), Qt::LeftButton);
        QPointer<TDummyLabelForm> released = openDialogs<TDummyLabelForm>().constFirst();
        QTest::mouseClick(buttonOf(released, "ButtonChiudi"), Qt::LeftButton);
        // The closed screen is released asynchronously, so the test polls until its QPointer
        // clears.
        QTRY_VERIFY(!released);

        QTest::mouseClick(buttonOf(FMenu, "ButtonSceltaDummyLabelPallet"), Qt::LeftButton);
        QPointer<TDummyLabelForm> labels = openDialogs<TDummyLabelForm>().constFirst();
        // The screen must be active for the key clicks to reach its line edit.
        QApplication::setActiveWindow(labels);
        auto *codice = labels->findChild<QLineEdit *>(QStringLiteral("EditCodice"));
        QTest::keyClicks(codice, QStringLiteral("QRT1"));
        // Return on the typed code is what opens the pallet-data screen returned by
        // InsDatiPallet().
        QTest::keyClick(codice, Qt::Key_Return);
        QPointer<TInsDatiPalletForm> pallet = labels->InsDatiPallet();
        QVERIFY(pallet && pallet->isVisible());
        auto *lunghezza = pallet->findChild<QLineEdit *>(QStringLiteral("EditLunghezza"));
        QTest::keyClicks(lunghezza, QStringLiteral("120"));

        QTest::mouseClick(buttonOf(labels, "ButtonChiudi"), Qt::LeftButton);
        QTest::mouseClick(buttonOf(FMenu, "ButtonChiudi"), Qt::LeftButton);
        // Gives deferred deletions time to run. The pallet screen, its typed length "120", the
        // labels screen and the menu must all survive it.
        QTest::qWait(50);
        QVERIFY(pallet && pallet->isVisible());
        QCOMPARE(lunghezza->text(), QStringLiteral("120"));
        QVERIFY(labels && FMenu);

        // Cancelling the last open window lets the held-back labels screen and menu be released
        // too.
        QTest::mouseClick(buttonOf(pallet, "ButtonAnnulla"), Qt::LeftButton);
        QTRY_VERIFY(!FMenu);
        QVERIFY(!labels);
    }

    void onShow_loadsTextsAndRulesOfEntry3()
    {
        open();
        // The requests are sent after showing, so the test waits for at least one.
        QTRY_VERIFY(!FHost->requests().isEmpty());
        QByteArrayList targets;
        for (const auto &r : FHost->requests())
            targets.append(r.target);
        QVERIFY(targets.contains("/user/lingue"));
        QVERIFY(targets.contains("/user/pulsanti"));
    }

    void pendingCartons_lastEntryOnTop_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("cartons");
        QTest::newRow("A, B, C") << QByteArray(R"({"Status":"1","Colli":[{"Cartone":"A","Posiz":"P1","Pallet":"X1"},)"
                                               R"({"Cartone":"B","Posiz":"P2","Pallet":"X2"},)"
                                               R"({"Cartone":"C","Posiz":"P3","Pallet":"X3"}]})")
                                 << QStringList{"C", "B", "A"};
        // A refused answer shows no rows even though it carries a Colli array.
        QTest::newRow("refused") << QByteArray(R"({"Status":"0","Messaggio":"No","Colli":[{"Cartone":"A"}]})")
                                 << QStringList();
        QTest::newRow("no answer") << QByteArray() << QStringList();
        QTest::newRow("no entries") << QByteArray(R"({"Status":"1"})") << QStringList();
    }
    void pendingCartons_lastEntryOnTop()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, cartons);
        FHost->answerJson("/UscitaColli/InterrogaLista", answer);
        // The screen is parentless here, so it is left for cleanup to delete.
        auto *screen = new TUscitaColliInterrogaListaForm(nullptr, QStringLiteral("SL7"));
        // Construction alone sends nothing; the request goes out on show.
        QCOMPARE(FHost->requestCount(), 0); // nothing before it is shown

        screen->show();

        QCOMPARE(FHost->requests().constFirst().body, QByteArray(R"({"Lista":"SL7","UtenteId":7,"Ditta":"D01"})"));
        auto *grid = screen->findChild<QTableView *>(QStringLiteral("GridCartoni"));
        QStringList shown;
        // Reads column 0 of every row. For entries A, B, C the rows come out as C, B, A.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown.append(grid->model()->index(row, 0).data().toString());
        QCOMPARE(shown, cartons);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("POSIZ"));
        if (!cartons.isEmpty()) {
            // Row 0 belongs to the last entry C, so its third column holds C's pallet X3.
            QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("X3"));
            QCOMPARE(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        }

        QTest::mouseClick(buttonOf(screen, "ButtonChiudi"), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
    }

private:
    void open()
    {
        // The menu has no parent; FMenu clears itself when the menu is deleted.
        FMenu = new TUscitaColliForm(nullptr);
        FMenu->show();
        QApplication::setActiveWindow(FMenu);
    }
    int screens(bool print) const
    {
        int n = 0;
        for (auto *screen : openDialogs<TUscitaCartoniMainForm>())
            n += screen->ModalitaLabrix() == print;
        return n;
    }

    std::unique_ptr<TestHome> FHome;
    std::unique_ptr<RecordingMessageBox> FMessages;
    std::unique_ptr<LoopbackHost> FHost;
    QPointer<TUscitaColliForm> FMenu;
};

QTEST_MAIN(TestUscitaColliForm)
#include "tst_uscitacolliform.moc"
