/*
 * Checks ScannedCodesGrid, a table of scanned codes with one read-only column, through its own API
 * and through real clicks and keys. init gives each test a new 360×400 grid, and cleanup destroys
 * it before the next test. insert returns whether the code went in and refuses exact duplicates.
 * Tests read the result back through rows (top to bottom), rowsReversed, lastRow, count, contains
 * and currentRow. Each code goes in at the current row, so with no selection the newest code
 * stands on top.
 */
#include "ScannedCodesGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// Lets expected row lists be written as brace lists of Latin-1 literals.
QStringList codes(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *c : list)
        out.append(QString::fromLatin1(c));
    return out;
}

// A code of `length` characters ending in `last`.
QString longCode(qsizetype length, QChar last)
{
    // Fills with '7' up to the last character, so longCode(3, u'A') is "77A". Two codes of the
    // same length then differ only at the end, which makes the duplicate check compare the whole
    // string.
    return QString(length - 1, u'7') + last;
}

} // namespace

// The table of codes a scan step has taken in, as the operator sees it in the grid.
class TestScannedCodesGrid : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // With no parent the grid is a top-level window, which is what lets cleanup wait for
        // topLevelWidgets to become empty.
        FGrid = std::make_unique<ScannedCodesGrid>(nullptr);
        FGrid->resize(360, 400);
    }
    void cleanup()
    {
        FGrid.reset();
        // Waits for deferred deletions, so a window a test left behind fails here.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void oneReadOnlyColumnCollo()
    {
        FGrid->insert(QStringLiteral("C1"));
        const QAbstractItemModel *model = FGrid->model();
        QCOMPARE(model->columnCount(), 1);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Collo"));
        // The only column fills most of the 360-pixel width: at least 300.
        QCOMPARE(FGrid->horizontalHeader()->sectionSize(0) >= 300, true);
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(FGrid->editTriggers(), QAbstractItemView::NoEditTriggers);

        FGrid->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGrid.get()));
        const QPoint cell = FGrid->visualRect(model->index(0, 0)).center();
        // A double click and a typed character would open an editor in an editable view; the
        // unchanged row shows that neither did.
        QTest::mouseDClick(FGrid->viewport(), Qt::LeftButton, {}, cell);
        QTest::keyClicks(FGrid.get(), QStringLiteral("X"));
        QCOMPARE(FGrid->rows(), codes({"C1"}));
    }

    // Without a selection by the operator the newest code stands on top.
    void newestCodeOnTop()
    {
        QCOMPARE(FGrid->currentRow(), -1);
        for (const char *c : {"A", "B", "C"})
            QVERIFY(FGrid->insert(QString::fromLatin1(c)));

        QCOMPARE(FGrid->rows(), codes({"C", "B", "A"}));
        QCOMPARE(FGrid->rowsReversed(), codes({"A", "B", "C"}));
        QCOMPARE(FGrid->lastRow(), QStringLiteral("A"));
        QCOMPARE(FGrid->count(), 3);
        // The first insert made row 0, the newest code, current.
        QCOMPARE(FGrid->currentRow(), 0);
    }

    // A row the operator selects becomes the place where the next codes go in, each before it.
    void insertsAtTheRowTheOperatorSelected()
    {
        for (const char *c : {"A", "B", "C"})
            FGrid->insert(QString::fromLatin1(c));
        FGrid->show();
        QVERIFY(QTest::qWaitForWindowExposed(FGrid.get()));

        // The rows are C, B, A, so this click selects A at index 2.
        QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, {},
                          FGrid->visualRect(FGrid->model()->index(2, 0)).center());
        QCOMPARE(FGrid->currentRow(), 2);

        // D goes in at index 2, before A. The current row stays at 2, now on D, so E then goes in
        // before D.
        FGrid->insert(QStringLiteral("D"));
        QCOMPARE(FGrid->rows(), codes({"C", "B", "D", "A"}));
        QCOMPARE(FGrid->currentRow(), 2);
        FGrid->insert(QStringLiteral("E"));
        QCOMPARE(FGrid->rows(), codes({"C", "B", "E", "D", "A"}));
        QCOMPARE(FGrid->rowsReversed(), codes({"A", "D", "E", "B", "C"}));
        // lastRow is the bottom row, and inserting above it never moves it.
        QCOMPARE(FGrid->lastRow(), QStringLiteral("A"));
    }

    // Exact and case-sensitive: only the very same code is a duplicate.
    void duplicateCheck_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same code") << QStringLiteral("PK0001") << QStringLiteral("PK0001") << true;
        QTest::newRow("other case") << QStringLiteral("PK0001") << QStringLiteral("pk0001") << false;
        QTest::newRow("trailing space") << QStringLiteral("PK0001") << QStringLiteral("PK0001 ") << false;
        QTest::newRow("prefix") << QStringLiteral("PK0001") << QStringLiteral("PK000") << false;
        QTest::newRow("accented") << QStringLiteral("CARTONÈ") << QStringLiteral("CARTONÈ") << true;
        QTest::newRow("100 characters") << longCode(100, u'A') << longCode(100, u'A') << true;
        QTest::newRow("100 characters, the last differs") << longCode(100, u'A') << longCode(100, u'B') << false;
        // A code that is a prefix of the taken one, one character shorter, is still a new code.
        QTest::newRow("65 and 64 characters") << longCode(65, u'A') << longCode(64, u'A') << false;
    }
    void duplicateCheck()
    {
        QFETCH(QString, taken);
        QFETCH(QString, scanned);
        QFETCH(bool, duplicate);
        // Inserted first, so the grid holds 2 rows after a refused duplicate and 3 after an
        // accepted code.
        FGrid->insert(QStringLiteral("ALTRO"));
        QVERIFY(FGrid->insert(taken));

        QCOMPARE(FGrid->contains(scanned), duplicate);
        QCOMPARE(FGrid->insert(scanned), !duplicate);
        QCOMPARE(FGrid->count(), duplicate ? 2 : 3);
        // A refused code leaves taken on top; an accepted one goes on top, because no row was
        // selected.
        QCOMPARE(FGrid->rows().constFirst(), duplicate ? taken : scanned);
    }

    // Long codes are kept whole, in the table and on screen.
    void longCodesStoredWhole()
    {
        const QString a = longCode(100, u'A');
        const QString b = longCode(100, u'B');
        QVERIFY(FGrid->insert(a));
        QVERIFY(FGrid->insert(b));
        QCOMPARE(FGrid->rows(), (QStringList{b, a}));
        // The model's display data is the full 100 characters, not an elided text.
        QCOMPARE(FGrid->model()->index(1, 0).data().toString(), a);
        QVERIFY(!FGrid->insert(a));
    }

    // Emptied when the step is entered again: codes taken before are new again.
    void clearEmptiesTableAndCheck()
    {
        for (const char *c : {"A", "B"})
            FGrid->insert(QString::fromLatin1(c));
        FGrid->clear();

        QCOMPARE(FGrid->count(), 0);
        QVERIFY(FGrid->rows().isEmpty());
        QCOMPARE(FGrid->lastRow(), QString());
        QCOMPARE(FGrid->currentRow(), -1);
        QVERIFY(!FGrid->contains(QStringLiteral("A")));
        // After clear, A goes in again, and C lands above it, which shows the current row was
        // reset to none.
        QVERIFY(FGrid->insert(QStringLiteral("A")));
        QVERIFY(FGrid->insert(QStringLiteral("C")));
        QCOMPARE(FGrid->rows(), codes({"C", "A"}));
    }

private:
    std::unique_ptr<ScannedCodesGrid> FGrid;
};

QTEST_MAIN(TestScannedCodesGrid)
#include "tst_scannedcodesgrid.moc"
