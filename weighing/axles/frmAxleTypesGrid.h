#pragma once
// The list of the station's own vehicle classes ("Typy pojazdów", axle types of
// country 3) with search, navigation, add, edit and delete by the axle-type rights;
// opened with an item it is a picker that gives the chosen type back.
#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class TDbQuery;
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
};
