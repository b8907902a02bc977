/*
 * Shows the scanned codes through a one-column read-only model that the grid owns, with a set of
 * the codes kept beside the model's list for the duplicate check. insert and clear change the set
 * and the rows together, so both stay in step only while codes go in and out through them. The
 * view takes no focus, so the scan edit keeps the keyboard.
 */
#include "ScannedCodesGrid.h"

#include "HandHeld.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <algorithm>

// One text column over a plain list; nothing in it can be edited.
class ScannedCodesModel final : public QAbstractTableModel
{
public:
    explicit ScannedCodesModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(FRows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        // Display and tooltip both give the whole code, so a code cut off by the column's width
        // can still be read in full.
        return FRows.at(index.row());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
            return FCaption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    const QString &caption() const { return FCaption; }
    void setCaption(const QString &caption)
    {
        FCaption = caption;
        emit headerDataChanged(Qt::Horizontal, 0, 0);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Cells can be selected but never edited, since no editable flag is set; an invalid index
        // gets no flags.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void insertAt(int row, const QString &code)
    {
        // Inserting between beginInsertRows and endInsertRows lets the view shift its selection
        // and current index along with the rows.
        beginInsertRows({}, row, row);
        FRows.insert(row, code);
        endInsertRows();
    }

    void clear()
    {
        beginResetModel();
        FRows.clear();
        endResetModel();
    }

    const QStringList &rows() const { return FRows; }

private:
    QStringList FRows;
    QString FCaption = QStringLiteral("Collo");
};

ScannedCodesGrid::ScannedCodesGrid(QWidget *parent) : QTableView(parent), FModel(new ScannedCodesModel(this))
{
    setModel(FModel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The scan edit keeps the keyboard; the operator selects a row by touch.
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    SetCodeRows(this);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->resizeSection(0, 300);
    horizontalHeader()->setStretchLastSection(true);
}

ScannedCodesGrid::~ScannedCodesGrid() = default;

QString ScannedCodesGrid::caption() const
{
    return FModel->caption();
}

void ScannedCodesGrid::setCaption(const QString &caption)
{
    FModel->setCaption(caption);
}

bool ScannedCodesGrid::contains(const QString &code) const
{
    return FCodes.contains(code);
}

bool ScannedCodesGrid::insert(const QString &code)
{
    if (FCodes.contains(code))
        return false;
    // With no current row currentRow gives -1 and max turns it into 0, so the code goes on top;
    // with row 2 current, the code goes in at 2 and the old row 2 moves down to 3.
    const int row = std::max(currentRow(), 0);
    FCodes.insert(code);
    FModel->insertAt(row, code);
    setCurrentIndex(FModel->index(row, 0));
    return true;
}

void ScannedCodesGrid::clear()
{
    FModel->clear();
    FCodes.clear();
}

qsizetype ScannedCodesGrid::count() const
{
    return FModel->rows().size();
}

QStringList ScannedCodesGrid::rows() const
{
    return FModel->rows();
}

QStringList ScannedCodesGrid::rowsReversed() const
{
    QStringList reversed = FModel->rows();
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString ScannedCodesGrid::lastRow() const
{
    // The list is read only when it is not empty, so an empty table gives an empty string.
    return FModel->rows().isEmpty() ? QString() : FModel->rows().constLast();
}

int ScannedCodesGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}
