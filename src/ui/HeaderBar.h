#pragma once

#include <QFrame>

class OperatorLine;
class QLabel;

// The tool bar at the top of a screen (`Header`, 48 high) with its centred title
// (`HeaderLabel`). A screen may lay its own small controls over the left end.
class HeaderBar final : public QFrame
{
    Q_OBJECT

public:
    HeaderBar(const QString &title, QWidget *parent);

    QLabel *titleLabel() const { return FTitle; }
    // Puts the operator and company (OperatorLine) under the title.
    OperatorLine *addOperatorLine();

private:
    QLabel *FTitle;
};
