#pragma once

#include <QSet>
#include <QStringList>
#include <QTableView>

class ScannedCodesModel;

// The codes taken in on this visit of a scan step (packages, cartons), shown in one read-only
// column "Collo". A new code goes in at the current row and becomes current, so the newest
// code stands on top while the operator has not selected another row. Codes are kept whole,
// however long: a shortened code could pass the duplicate check a second time. The check is
// exact and case-sensitive and does not grow with the table (a set beside the rows).
class ScannedCodesGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit ScannedCodesGrid(QWidget *parent);
    ~ScannedCodesGrid() override;

    // The column's caption, "Collo" until a translation changes it.
    QString caption() const;
    void setCaption(const QString &caption);

    bool contains(const QString &code) const;
    // Inserts code at the current row (row 0 when there is none) and makes it current. A code
    // already in the table is not inserted again: returns false.
    bool insert(const QString &code);
    void clear();
    qsizetype count() const;

    // The rows from the top down, and from the bottom up (for codes never reordered by a
    // selection: oldest first).
    QStringList rows() const;
    QStringList rowsReversed() const;
    // The bottom row, empty when the table is empty.
    QString lastRow() const;
    // The current row, -1 when there is none.
    int currentRow() const;

private:
    ScannedCodesModel *FModel;
    QSet<QString> FCodes;
};
