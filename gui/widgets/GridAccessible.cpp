/*
 * Presents a cell grid to screen readers as a table of named cells that can be pressed. Qt asks
 * GridFactory for an interface by class name; the table finds a cell by its place, and the cell
 * finds its number back through its label. Neither keeps state of its own: marks, captions and
 * focus are read from the CellGrid at each question, so they cannot fall out of step.
 * InstallGridAccessibility has to run before Qt knows of the factory.
 */
#include "GridAccessible.h"

#include "CellGrid.h"
#include "CellLabel.h"

#include <QAccessibleWidget>

namespace kestrova::gui {

QString MarkWord(CellMark mark) {
    switch (mark) {
    case CellMark::Intact: return QStringLiteral("己方飞机");
    case CellMark::StruckHead: return QStringLiteral("击中机头");
    case CellMark::StruckBody: return QStringLiteral("击中机身");
    case CellMark::Missed: return QStringLiteral("未击中");  // the colour key's word
    case CellMark::Revealed: return QStringLiteral("揭示");
    // A value outside the enumeration reads like an unmarked cell.
    case CellMark::Unmarked:
    default: return QStringLiteral("未攻击");
    }
}

// Puts the numbers in as they are given, without adding 1: column 3 and row 5 read 第3列第5行.
QString CellName(int column, int row) { return QStringLiteral("第%1列第%2行").arg(column).arg(row); }

namespace {

class AccessibleCell final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit AccessibleCell(CellLabel* label) : QAccessibleWidget(label, QAccessible::Cell) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast moves the pointer to the second base class. The result travels as void*, so
        // returning plain this would hand Qt the wrong address.
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        const CellGrid* grid = Grid();
        const int cell = grid ? grid->CellOfLabel(object()) : -1;
        // A label that has no grid, or that the grid does not know, keeps the widget's ordinary
        // text.
        if (cell < 0) return QAccessibleWidget::text(t);
        const GridGeometry& g = grid->Geometry();
        switch (t) {
        case QAccessible::Name: return CellName(g.ColumnOf(cell), g.RowOf(cell));
        case QAccessible::Description: {
            QString words = MarkWord(grid->MarkOf(cell));
            // Caption 0 means none and adds nothing; an intact cell with caption 2 reads 己方飞机，2号.
            if (const int caption = grid->CaptionOf(cell)) words += QStringLiteral("，%1号").arg(caption);
            return words;
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const CellGrid* grid = Grid();
        s.focusable = true;
        // The keyboard focus belongs to the grid widget, not to the label, so a cell counts as
        // focused when the grid has the focus and its focus cell is this one.
        s.focused = grid && grid->hasFocus() && grid->FocusCell() == grid->CellOfLabel(object());
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        CellGrid* grid = Grid();
        // Takes the grid's own ActivateCell by cell number; an action name other than the press
        // action is ignored.
        if (grid && name == pressAction()) grid->ActivateCell(grid->CellOfLabel(object()));
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override {
        const CellGrid* grid = Grid();
        const int place = grid ? grid->PlaceOf(grid->CellOfLabel(object())) : -1;
        // Places count row by row from the top, from 0: in a grid of size 10, place 23 is column
        // 3, row 2.
        return place < 0 ? -1 : place % grid->Geometry().size;
    }
    int rowIndex() const override {
        const CellGrid* grid = Grid();
        const int place = grid ? grid->PlaceOf(grid->CellOfLabel(object())) : -1;
        // The test for a negative place matters here: -1 / 10 is 0 in C++, which would report the
        // top row for an unknown cell.
        return place < 0 ? -1 : place / grid->Geometry().size;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(Grid()); }

private:
    // Null when the parent is not a CellGrid, so the methods that call into the grid test for it
    // first.
    CellGrid* Grid() const { return qobject_cast<CellGrid*>(widget()->parentWidget()); }
};

class AccessibleGrid final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(CellGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Only the cells, row by row from the top, as the table reads.
    int childCount() const override { return Grid()->Geometry().CellCount(); }
    QAccessibleInterface* child(int index) const override {
        const int size = Grid()->Geometry().size;
        // The range is checked here, before cellAt turns the place into a cell. With size 10,
        // index 23 asks for row 2, column 3.
        return index < 0 || index >= size * size ? nullptr : cellAt(index / size, index % size);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The index is the cell's place, the same count child() takes apart, so the two undo each
        // other.
        return child ? Grid()->PlaceOf(Grid()->CellOfLabel(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        // Reports a cell only while the grid itself has the focus, in line with the focused state
        // the cell gives.
        return Grid()->hasFocus() ? child(Grid()->PlaceOf(Grid()->FocusCell())) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Goes from place to cell number, from there to its label, and then asks Qt for the
        // label's interface, which comes from GridFactory.
        return QAccessible::queryAccessibleInterface(Grid()->Cell(Grid()->CellAtPlace(row, column)));
    }
    // Cells can be pressed but not selected, so the selection queries here answer empty and the
    // requests to select are refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return QStringLiteral("第%1列").arg(column + 1); }
    QString rowDescription(int row) const override {
        // Rows are indexed from the top but named from the bottom: with size 10, index 0 reads
        // 第10行 and index 9 reads 第1行. Columns are named from the left, starting at 1.
        return QStringLiteral("第%1行").arg(Grid()->Geometry().size - row);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Grid()->Geometry().size; }
    int rowCount() const override { return Grid()->Geometry().size; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // A static cast is enough, as the constructor accepts nothing but a CellGrid.
    CellGrid* Grid() const { return static_cast<CellGrid*>(widget()); }
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
    // Also makes the cast to QWidget below valid. A null result leaves the object to Qt's other
    // factories.
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("kestrova::gui::CellGrid"))
        return new AccessibleGrid(static_cast<CellGrid*>(object));
    // Only a label placed directly in a grid becomes a table cell, because the cell reaches its
    // grid through the label's parent.
    if (className == QLatin1String("kestrova::gui::CellLabel") &&
        qobject_cast<CellGrid*>(static_cast<QWidget*>(object)->parentWidget()))
        return new AccessibleCell(static_cast<CellLabel*>(object));
    return nullptr;
}

}  // namespace

void InstallGridAccessibility() {
    // The static's initialiser runs once, on the first call, so each screen may call this without
    // registering the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&GridFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace kestrova::gui
