#include "CounterButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A scan step's corner: its scan edit, another control that may hold the focus, the counter.
class ProvaStep final : public QWidget
{
public:
    ProvaStep()
    {
        auto *layout = new QVBoxLayout(this);
        editCollo = new QLineEdit(this);
        editCollo->setObjectName(QStringLiteral("EditCollo"));
        altro = new QLineEdit(this);
        contatore = new CounterButton(editCollo, this);
        contatore->setObjectName(QStringLiteral("ButtonContatore"));
        layout->addWidget(editCollo);
        layout->addWidget(altro);
        layout->addWidget(contatore);
    }

    QLineEdit *editCollo;
    QLineEdit *altro;
    CounterButton *contatore;
};

} // namespace

class TestCounterButton : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FStep = std::make_unique<ProvaStep>();
        FStep->show();
        QVERIFY(QTest::qWaitForWindowExposed(FStep.get()));
    }
    void cleanup()
    {
        FStep.reset();
        QLocale::setDefault(QLocale::system());
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void squareAndShowingZero()
    {
        CounterButton *b = FStep->contatore;
        QCOMPARE(b->text(), QStringLiteral("0"));
        QCOMPARE(b->value(), 0);
        QCOMPARE(b->width(), b->height());
    }

    // Counts are plain decimal numbers, never grouped.
    void countsInPlainDecimal()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        CounterButton *b = FStep->contatore;
        b->increment();
        b->increment();
        QCOMPARE(b->text(), QStringLiteral("2"));
        b->setValue(1234);
        b->increment();
        QCOMPARE(b->text(), QStringLiteral("1235"));
        QCOMPARE(b->value(), 1235);
    }

    void textColourSetAndRead_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("green") << QColor(0, 128, 0);
        QTest::newRow("red") << QColor(255, 0, 0);
    }
    void textColourSetAndRead()
    {
        QFETCH(QColor, colour);
        CounterButton *b = FStep->contatore;
        b->setTextColor(colour);
        QCOMPARE(b->textColor(), colour);
        QCOMPARE(b->textColor().alpha(), 255);
        QCOMPARE(b->palette().color(QPalette::Inactive, QPalette::ButtonText), colour);
    }

    // A press resets the count and gives the focus back to the scan edit, whatever held it;
    // what else the step resets (the colour) it does on clicked() itself.
    void pressResetsToZeroAndFocusesScanEdit()
    {
        CounterButton *b = FStep->contatore;
        b->setValue(7);
        b->setTextColor(CounterButton::Red);
        connect(b, &QPushButton::clicked, b, [b] { b->setTextColor(CounterButton::Green); });
        FStep->altro->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), FStep->altro);

        QTest::mouseClick(b, Qt::LeftButton);

        QCOMPARE(b->value(), 0);
        QCOMPARE(b->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), FStep->editCollo);
        QCOMPARE(b->textColor(), QColor(0, 128, 0));
        b->increment();
        QCOMPARE(b->text(), QStringLiteral("1"));
    }

    // Without a step of its own to reset the colour, a press leaves it as it was.
    void pressKeepsColourUnlessStepChangesIt()
    {
        CounterButton *b = FStep->contatore;
        b->setTextColor(CounterButton::Red);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(b->textColor(), QColor(255, 0, 0));
    }

private:
    std::unique_ptr<ProvaStep> FStep;
};

QTEST_MAIN(TestCounterButton)
#include "tst_counterbutton.moc"
