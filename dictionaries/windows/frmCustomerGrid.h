#pragma once
// The customer list: the customer dictionary of the main menu and the customer
// picker of the program. Its modes hand the chosen customer back as memo lines
// (Card), as the text and "Tag" of an edit (Find), into the weighing windows'
// customer memo (Weighing), as a list (MultiSelect) or into a document's party record
// (Choose, for invoices). The customer right type 13 makes every mode hand back the
// code instead of the name and address. At most one exists (FormCustomerGrid).

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "core/vykTypes.h"
#include "dictionaries/dictData.h"
#include "dictionaries/uCompanyAddress.h"
#include "dictionaries/windows/frmDictGrid.h"

class TFormCustomerGrid : public TFormDictGrid
{
    Q_OBJECT
public:
    TFormCustomerGrid(QWidget *Owner, TWeightOpt *Options);
    ~TFormCustomerGrid() override;

    // Card: the memo gets the lines and its "Tag" the id.
    static TFormCustomerGrid *CreateForCard(QWidget *Owner, QPlainTextEdit *Memo, TWeightOpt *Options);
    static TFormCustomerGrid *CreateForFind(QWidget *Owner, QLineEdit *Edit, TWeightOpt *Options);
    static TFormCustomerGrid *CreateForFindFiltered(QWidget *Owner, QLineEdit *Edit, TElemFilterItem *Filter,
                                                    TWeightOpt *Options);
    static TFormCustomerGrid *CreateForFilter(QWidget *Owner, TWeightOpt *Options, TElemFilterItem *Filter,
                                              QList<TSimpleItem> *Result);
    // The list opens on the customer the weighing window shows (its memo's id; 0 none).
    static TFormCustomerGrid *CreateForWeighing(QWidget *Owner, TWeightOpt *Options, int CurrentId = 0);
    // Choose: OK fills the party (id, code, name, street and post lines, NIP, SK, the
    // identity document and the bank of the chosen customer; under the code-only right
    // the code stands for the name and the address lines stay empty). Shown modally.
    static TFormCustomerGrid *CreateForInvoiceAddress(QWidget *Owner, TInvoiceAddress *Party, TWeightOpt *Options);
    // A waste-card party: OK with a customer writes its own block (only its code into
    // the name under the code-only right) and reads its place of activity.
    static TFormCustomerGrid *CreateForCompanyAddress(QWidget *Owner, TCompanyAddress *Party, TWeightOpt *Options);

    // The caller's filter (not owned; may be null). A refresh keeps it as the caller
    // set it.
    TElemFilterItem *Filter = nullptr;

    // The memo lines of a row in Card mode (the weighing memo takes every field, empty
    // ones included, and no "NIP" label).
    QStringList CardLines(int Row, bool ForWeighing) const;

protected:
    void Search(const QString &OrderBy, int GoToId) override;
    QString ListName() const override;
    int ImportTargetKind() const override { return 1; }
    void AddRecord() override;
    void EditRecord(int Id) override;
    bool DeleteRecord(int Id) override;
    bool AcceptRow(int Row) override;
    TSimpleItem ItemOfRow(int Row) const override;
    QString NothingChosenText() const override;
    void CloseList() override;

private:
    QPointer<QPlainTextEdit> m_memo;
    QPointer<QLineEdit> m_edit;
    TCompanyAddress *m_wasteParty = nullptr;
    QList<TSimpleItem> *m_result = nullptr;
    TInvoiceAddress *m_party = nullptr;
    TSimpleItem itemOfRow(int Row, bool WithEmail) const;
};

extern QPointer<TFormCustomerGrid> FormCustomerGrid;
