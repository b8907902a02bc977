#include <QList>
#include <QString>
#include <QTest>

#include <thread>

// Races on purpose, in the terminal's own kind of code: a QString and a QList written by one
// thread and read by another without a lock, inside a test function as every threaded test
// runs. Built only with ThreadSanitizer, and expected to fail: if it passes, the suppressions
// hide races in the terminal's code.
class TestTsanCanary : public QObject
{
    Q_OBJECT

private slots:
    void unsynchronisedQString()
    {
        QString shared = QStringLiteral("start");
        std::thread writer([&shared] { shared = QStringLiteral("written by another thread"); });
        const qsizetype seen = shared.size();
        writer.join();
        QVERIFY(seen > 0);
    }
    void unsynchronisedQList()
    {
        QList<int> shared{1, 2, 3};
        std::thread writer([&shared] { shared[1] = 7; });
        const int seen = shared.at(1);
        writer.join();
        QVERIFY(seen > 0);
    }
};

QTEST_APPLESS_MAIN(TestTsanCanary)
#include "tst_tsancanary.moc"
