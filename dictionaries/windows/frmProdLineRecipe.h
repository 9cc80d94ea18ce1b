#pragma once
// One line of a product's recipe: which product goes into it (chosen in the product
// picker) and its share in percent. The window edits only the line it is given;
// OK without a chosen product does nothing.

#include <QDialog>
#include <QPointer>

#include "dictionaries/modTabOne.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QLineEdit;
class QPushButton;
class TWeightOpt;

class TFormProdLineRecipe : public QDialog
{
    Q_OBJECT
public:
    TFormProdLineRecipe(QWidget *Owner, TWeightOpt *Options, TRecipeLine *Line);
    ~TFormProdLineRecipe() override;

    void actProcSelExecute();
    void actOkExecute();

    QLineEdit *edtCode = nullptr;
    QLineEdit *edtName = nullptr; // the chosen product's id in "Tag"
    QPushButton *BtnSelect = nullptr;
    TDecimalSpinBox *seAmount = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TWeightOpt *m_options;
    TRecipeLine *m_line;
};

extern QPointer<TFormProdLineRecipe> FormProdLineRecipe;
