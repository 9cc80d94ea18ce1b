#include "dictionaries/windows/TabOneWindows.h"

#include <QLineEdit>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmProductNotes.h"
#include "dictionaries/windows/frmTabOneAddOrEdit.h"
#include "shell/vykWeightClasses.h"

void OpenProductEditor(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, int Id)
{
    if (FormTabOneAddOrEdit || !Options)
        return;
    if (!Table)
        Table = Options->DictionaryTables[0].get();
    if (Id <= 0) {
        TFormTabOneAddOrEdit::CreateForAdd(Owner, Options, Table, true)->exec();
        return;
    }
    TItemPrice product;
    EnsureModuleTabOne(Options)->GetProduct(Id, product);
    // A stored product has a name or a code: neither means the read failed, and an
    // editor over empty fields would store them over the product.
    if (product.Name.isEmpty() && product.Code.isEmpty()) {
        ShowWarning(FormatText(strtxtProdNotRead, {Id}), DictMessageCaption());
        return;
    }
    TFormTabOneAddOrEdit::CreateForEdit(Owner, Options, Table, Id, product, true)->exec();
}

void OpenProductEditorFromWeighing(QWidget *Owner, TWeightOpt *Options, const QString &Name)
{
    if (FormTabOneAddOrEdit || !Options)
        return;
    auto *editor = TFormTabOneAddOrEdit::CreateForAdd(Owner, Options, Options->DictionaryTables[0].get(), true, true);
    if (!Name.isEmpty() && editor->Edt1)
        editor->Edt1->setText(Name);
    editor->exec();
}

void OpenProductNotes(QWidget *Owner, int ProductId)
{
    // The built-in "- - -" product (id 1) stands for no product and has no note.
    if (FormProductNotes || ProductId <= 1)
        return;
    (new TFormProductNotes(Owner, ProductId))->exec();
}

TWeighingDirtTarget &WeighingDirtTarget()
{
    static TWeighingDirtTarget target;
    return target;
}
