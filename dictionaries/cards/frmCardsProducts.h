#pragma once
// The data sets that carry an ordered list of allowed products (elements of the
// first dictionary table), with the list of the selected data set below them:
// the operator adds and removes data sets and products and changes their order.
// Modal, one at a time (FormCardsProducts), freed when it closes; closing ends
// the module's product lists.
#include <QDialog>
#include <QPointer>
#include <QTimer>

class QAction;
class QLineEdit;
class QToolBar;
class TCardGridView;
class TWeightOpt;

class TFormCardsProducts : public QDialog
{
    Q_OBJECT
public:
    TFormCardsProducts(QWidget *Owner, TWeightOpt *Options);
    ~TFormCardsProducts() override;

    QToolBar *ToolBarCards = nullptr;
    QAction *AkcExit = nullptr;
    QAction *AkcFirst = nullptr;
    QAction *AkcPrevious = nullptr;
    QAction *AkcNext = nullptr;
    QAction *AkcLast = nullptr;
    QAction *AkcReload = nullptr;
    QAction *AkcAddCard = nullptr;
    QAction *AkcDelCard = nullptr;
    QAction *AkcFind = nullptr;
    QToolBar *ToolBarProducts = nullptr;
    QAction *AkcAddProduct = nullptr;
    QAction *AkcDelProduct = nullptr;
    QAction *AkcReloadProducts = nullptr;
    QAction *AkcMoveUp = nullptr;
    QAction *AkcMoveDown = nullptr;
    QWidget *PnlSearch = nullptr;
    QLineEdit *EdtSearch = nullptr;
    TCardGridView *GridCards = nullptr;
    TCardGridView *GridProducts = nullptr;
    QTimer *TimerSearch = nullptr;
    QString SearchText;

    // The data-set picker (the card list by default): the picked data set's id and
    // its first dictionary element; false after Cancel.
    static std::function<bool(QWidget *Owner, TWeightOpt *Options, int &CardId, int &Tab1Id)> &CardPicker();
    // The product picker (the dictionaries' product list by default): the id, 0 after Cancel.
    static std::function<int(QWidget *Owner, TWeightOpt *Options)> &ProductPicker();

    void ReloadCards(int CardId);
    void AddCard();
    void DeleteCard();
    void AddProduct();
    void DeleteProduct();
    void MoveProduct(bool Up);
    void RefreshProducts(int LineId);
    int CurrentCardId() const;
    int CurrentLineId() const;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TWeightOpt *m_options;
};

extern QPointer<TFormCardsProducts> FormCardsProducts;
