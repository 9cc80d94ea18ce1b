#pragma once
#include "core/vykStationSlot.h"
// Custom ticket templates: the templates of the workstation's template folder with
// their descriptions, and the window "Zarządzaj niestandardowym kwitem ważenia" that
// assigns one of them to a product (or all), a customer (or all) and a weighing type
// (or all) for this workstation.

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QTabWidget;
class QTimer;
class QStandardItemModel;
class TWeightOpt;

struct TCustomTicketTemplate
{
    int Tag = 0;
    QString FileName;
    QString Description;
};

// The templates of a folder in listing order: files whose extension is exactly the
// template extension (letter case counts); the description is the first line of the
// ".tinf" file beside it, or the file name.
std::vector<TCustomTicketTemplate> ListCustomTicketTemplates(const QString &Folder);

// One stored assignment; ids of 0 or less are NULL (all), a negative type too.
struct TCustomTicketAssignment
{
    int ProductId = 0, CustomerId = 0, WeighingTypeId = -1;
    bool MultiWeighing = false;
    QString FileName, Description, Station;
};

class QPushButton;

class TFormAdditionalTicket : public QDialog
{
    Q_OBJECT
public:
    TFormAdditionalTicket(QWidget *Owner, TWeightOpt *Options);
    ~TFormAdditionalTicket() override;

    // Stores an assignment (the weighing register's ticket procedure by default).
    static std::function<bool(const TCustomTicketAssignment &)> AddTicket;
    // Fills a grid's rows for a search text: the dictionaries install them
    // (columns ID, then the shown ones).
    static TStationSlot<std::function<void(const QString &Search, QStandardItemModel &Rows)>> SearchProducts;
    static TStationSlot<std::function<void(const QString &Search, QStandardItemModel &Rows)>> SearchCustomers;

    void AkcOkExecute();
    void RunSearch();

    QLineEdit *EdtSearch = nullptr;
    QTabWidget *pcMain = nullptr;
    QTableView *DBGridProd = nullptr, *DBGridCust = nullptr;
    QStandardItemModel *ProductRows = nullptr, *CustomerRows = nullptr;
    QCheckBox *chbAddToAll_Prod = nullptr, *chbAddToAll_Cust = nullptr;
    QCheckBox *chbMultiTicket_Prod = nullptr, *chbMultiTicket_Cust = nullptr;
    QComboBox *CmbBoxTemplate = nullptr, *CmbWgtType = nullptr;
    QTimer *TimerSearch = nullptr;
    std::vector<TCustomTicketTemplate> Templates;

    QPushButton *BtnOk = nullptr;

protected:
    // The keyboard road: Up and Down from the search into the page's list, Enter on to
    // the template and from there to OK.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options = nullptr;
};
