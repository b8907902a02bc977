#pragma once

#include "TPickingControl.h"

#include <QWidget>

class QTreeWidget;

// The lines of a carton: product code, and the quantity at the right.
class TDettCrtFrame final : public QWidget
{
    Q_OBJECT

public:
    explicit TDettCrtFrame(QWidget *parent);

    void Clear();
    // Appends one item per line, in order, then selects the first and scrolls to it.
    void Add(const TDettagliCartone &details);

    QTreeWidget *ListView() const { return FListView; }

private:
    QTreeWidget *FListView;
};
