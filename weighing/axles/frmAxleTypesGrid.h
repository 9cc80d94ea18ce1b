#pragma once
// The list of the station's own vehicle classes ("Typy pojazdów", axle types of
// country 3) with search, navigation, add, edit and delete by the axle-type rights;
// opened with an item it is a picker that gives the chosen type back.
#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QTableView;
class TDbQuery;
class TFormStorage;
class TGridSaveColumnHelper;
class TDbTransaction;
class TSimpleItem;
class TWeightOpt;
namespace sidewin {
class TSideGrid;
class TSearchBox;
} // namespace sidewin

// What the picker gives back.
struct TAxleTypeChoice
{
    int Id = 0;
    QString Name;
    int CountryId = 0;
    QString Description;
    int PictureNo = 0;
};

class TFormAxleTypesGrid : public QDialog
{
    Q_OBJECT
public:
    // Choice none: the list only; otherwise a picker that fills it on OK.
    TFormAxleTypesGrid(QWidget *Owner, TAxleTypeChoice *Choice, TWeightOpt *Options);
    ~TFormAxleTypesGrid() override;

    static TFormAxleTypesGrid *Instance();
    static constexpr int RightCategory = 23;

    void Refresh();
    void LocateId(int Id);
    int CurrentId() const;
    int RowCount() const;
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDeleteExecute();
    void AkcPickExecute();
    void SetSearchText(const QString &Text);
    // "Szukaj": shows the search bar (focused) or hides and empties it.
    void AkcSearchExecute();

    // The list's actions with their keys: "Zamknij" Esc, "Pierwszy" Ctrl+1,
    // "Poprzedni" Ctrl+2, "Następny" Ctrl+3, "Ostatni" Ctrl+4, "Odśwież" Ctrl+R,
    // "Szukaj" Ctrl+F (checked while the search bar shows).
    QAction *AkcClose, *AkcFirst, *AkcPrior, *AkcNext, *AkcLast, *AkcRefresh, *AkcSearch;
    // The window's size and place and the grid's columns ("axletypes.ini").
    TFormStorage *Storage() const { return m_storage; }

    bool CanAdd = true, CanEdit = true, CanDelete = true;
    QString SearchText;
    int CountryId = 3;

    QTableView *Grid;
    QLineEdit *EdtSearch;
    QPushButton *BtnAdd, *BtnEdit, *BtnDelete, *BtnOk, *BtnCancel;
    QWidget *PnlBottom;

private:
    TAxleTypeChoice *m_choice;
    TWeightOpt *m_options;
    std::unique_ptr<TDbTransaction> m_trans;
    TDbQuery *m_query;
    sidewin::TSideGrid *m_grid = nullptr;
    sidewin::TSearchBox *m_search = nullptr;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_shown = false;

protected:
    void showEvent(QShowEvent *Event) override;
};
