#pragma once
// "Magazyn/ Produkty": which products belong to a store. "Dostępne" lists the products
// the store does not hold, "W magazynie" those it holds; rows move between the two and
// OK stores the result in one transaction (every product of "W magazynie" assigned,
// every link no longer there removed with its stock history). Only service users and
// administrators move products out of a store, warned when a product has operations.
// A failed save changes nothing, says so and leaves the dialog open.
//
// At most one exists (FormStoreProduct); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWeightOpt;

class TFormStoreProduct : public QDialog
{
    Q_OBJECT
public:
    TFormStoreProduct(QWidget *Owner, const QString &StoreName, int StoreId, TWeightOpt *Options);
    ~TFormStoreProduct() override;

    QLabel *LblInfoForm;
    QTreeWidget *ListViewProd, *ListViewStore;
    QPushButton *BtnAddOne, *BtnAddAll, *BtnDelOne, *BtnDelAll, *BtnOk, *BtnClose;
    QAction *AkcAddOne, *AkcAddAll, *AkcDelOne, *AkcDelAll, *AkcOk, *AkcClose;

    void LoadProducts();
    void AkcAddOneExecute();
    void AkcAddAllExecute();
    void AkcDelOneExecute();
    void AkcDelAllExecute();
    void AkcOkExecute();

    // Row data: the link id, the product id and the count of the product's operations.
    enum { LinkRole = Qt::UserRole + 1, ProductRole, OperCountRole };

private:
    void moveRows(QTreeWidget *From, QTreeWidget *To, bool All, bool Back);
    bool mayRemove() const;
    int m_storeId;
};

extern QPointer<TFormStoreProduct> FormStoreProduct;
