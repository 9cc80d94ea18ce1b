#pragma once
// The environmental-fee rates of the waste products: the list (browsing from the menu
// and the stored-waste part, choosing from a waste line), the rate editor, the delete
// and the import of rates from a workbook.
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QLineEdit;
class QTableView;
class TDbGridModel;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormEnvPriceList : public TSprDialog
{
    Q_OBJECT
public:
    // Chosen null: browsing, no "Ok"; else the chosen rate goes there on OK.
    TFormEnvPriceList(QWidget *Owner, TWasteEnvPrice *Chosen, TWeightOpt *Options);
    ~TFormEnvPriceList() override;

    QLineEdit *edtProduct = nullptr; // its "Tag" property holds the product id
    // The rates of the module's QEnvPriceList; its columns are kept with the window.
    QTableView *gridList = nullptr;
    TDbGridModel *Model = nullptr;
    QWidget *pnlBottom = nullptr;

    void actSearchExecute();
    void actProdSearchExecute();
    void actProdCancelExecute();
    void actItemAddExecute();
    void actItemEditExecute();
    void actItemDelExecute();
    void actListExportExecute();
    void actListImportExecute();
    void actMove(int Where); // 0 first, 1 previous, 2 next, 3 last
    // The rate of a row of the list (its product, code, name, rates and year, and its id).
    TWasteEnvPrice RateAt(int Row) const;

protected:
    bool OnOk() override;

private:
    int chosenRow();
    int currentRow() const;
    TWasteEnvPrice *m_chosen;
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

class TFormEnvPriceLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormEnvPriceLine(QWidget *Owner, TWasteEnvPrice &Price, TWeightOpt *Options);
    ~TFormEnvPriceLine() override;

    QLineEdit *edtProductCode = nullptr;
    QLineEdit *edtProductName = nullptr; // "Tag": the product id
    QPushButton *BitBtn1 = nullptr;
    QSpinBox *seYear = nullptr;
    TDecimalSpinBox *sePrice1 = nullptr;
    TDecimalSpinBox *sePrice2 = nullptr;

    void actProductChooseExecute();

protected:
    bool OnOk() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWasteEnvPrice &m_price;
    TWeightOpt *m_options;
};

extern QPointer<TFormEnvPriceList> FormEnvPriceList;
extern QPointer<TFormEnvPriceLine> FormEnvPriceLine;

// Opens the list; true when a rate was chosen into Chosen (never while browsing).
bool OpenEnvPriceList(QWidget *Owner, TWasteEnvPrice *Chosen, TWeightOpt *Options);

// The workbook the import reads (a file dialog; tests answer it).
std::function<QString(QWidget *Owner)> &EnvPriceFileAsker();

// Imports the workbook's rates; the message says how many were stored.
// False with the reason when the file could not be read.
bool ImportEnvPrices(const QString &FileName, TWeightOpt *Options, int &Read, int &Stored, QString &Error);
