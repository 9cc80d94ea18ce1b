#pragma once
// The preview of an import: the read rows in a grid with a check box per row, the
// list of data columns (unticking one paints it red on silver and leaves it out of
// the import), moving a column's mapping up or down, the duplicate rule, and the
// import itself, after which every row shows its outcome as a picture (the row's
// status, see TImportExportManager). The operator may import again, for instance
// after unticking rows; the statuses are overwritten.
#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <QVector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TImportExportManager;

// A small round outcome picture of the import lists: a colour and a sign on it.
QIcon ImportStatusPicture(const QColor &Colour, const QString &Sign);

// The grid over the manager's rows: a column per data column, the row's check box and
// status picture in the first column.
class TImportDataModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TImportDataModel(TImportExportManager *Manager, QObject *Parent = nullptr);

    int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

    // The whole grid anew (columns and rows), or only the captions and pictures.
    void Rebuild();
    void Repaint();
    // The eight status pictures (0 .. 7).
    static const QVector<QIcon> &StatusPictures();

private:
    TImportExportManager *m_manager;
    int m_columns = 0;
};

class TFormImportExportData : public QDialog
{
    Q_OBJECT
public:
    TFormImportExportData(QWidget *Owner, TImportExportManager *Manager);
    ~TFormImportExportData() override;

    QLabel *LblInfoForm = nullptr;
    QTableView *vstData = nullptr;
    QListWidget *lvColumnList = nullptr;
    QToolButton *btnMoveLeft = nullptr;
    QToolButton *btnMoveRight = nullptr;
    QRadioButton *rbCheckNo = nullptr;
    QRadioButton *rbCheckName = nullptr;
    QRadioButton *rbCheckCodeName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QAction *actImport = nullptr, *actMoveUp = nullptr, *actMoveDown = nullptr, *actClose = nullptr;
    TImportDataModel *Model = nullptr;

    void FillGrid();
    // Full: columns, rows and the column list anew; otherwise the captions only.
    void BuildColumns(bool Full);
    void ColumnListItemChecked(QListWidgetItem *Item);
    void actImportExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actCloseExecute();
    // The duplicate rule of the radio buttons: 0, 1 or 2.
    int DuplicateMode() const;

private:
    TImportExportManager *m_manager;
    bool m_filling = false;
};

// The one open preview, if any.
extern TFormImportExportData *FormImportExportData;
